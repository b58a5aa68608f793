// Morphing: the weighted sum of relative and absolute targets with the 0.001 threshold,
// weights kept when an interpolator fails, pending morphs, morph data that does not fit its
// geometry, and the records.

#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiGeomMorpherController.h"
#include "engine/animation/NiGeomMorpherTaskManager.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// Checks morphing along both routes an update can take. MakeShape and MakeData build geometry and
// targets with values simple enough to sum by hand. Without a task manager, Update leaves a morph
// pending and OnTargetDraw carries it out; with a frame open, a worker does the work and the test
// waits for it before reading vertices. Other tests cover the save and load of a controller and
// the slot accounting of the task manager. The task manager is one shared instance, so a test that
// creates it must also destroy it.
NiTriShapePtr MakeShape(uint16_t usVerts)
{
    NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(usVerts);
    uint16_t* pusTriangles = NiAllocGeometryArray<uint16_t>(3);
    for (uint16_t us = 0; us < usVerts; ++us)
        pkVertex[us] = NiPoint3(9, 9, 9);
    // The modulo keeps indices in range for shapes of one or two vertices: with 2 vertices the
    // triangle is 0, 1, 0. usVerts must not be 0.
    for (uint16_t us = 0; us < 3; ++us)
        pusTriangles[us] = static_cast<uint16_t>(us % usVerts);
    return new NiTriShape(new NiTriShapeData(usVerts, pkVertex, nullptr, nullptr, nullptr, 0,
                                             NiGeometryData::NBT_METHOD_NONE, 1, pusTriangles));
}

// Targets of 5 vertices; target t vertex k = (t + 1, k, 0).
NiMorphDataPtr MakeData(unsigned int uiTargets, bool bRelative)
{
    NiMorphData::MorphTarget* pkTargets = new NiMorphData::MorphTarget[uiTargets];
    for (unsigned int ui = 0; ui < uiTargets; ++ui) {
        // Raw storage on which no constructor runs, so the loop below assigns each element. The 5
        // must match the vertex count given to SetTargets.
        pkTargets[ui].m_pkVerts = static_cast<NiPoint3*>(NiAllocBytes(sizeof(NiPoint3) * 5));
        for (unsigned int uk = 0; uk < 5; ++uk)
            pkTargets[ui].m_pkVerts[uk] = NiPoint3(float(ui + 1), float(uk), 0);
        // Names are T0, T1 and so on. One character holds the index, so only ten targets get a
        // digit.
        char acName[8] = {'T', char('0' + ui), 0};
        pkTargets[ui].m_pcName = NiSharedString(acName);
    }
    NiMorphDataPtr spData = new NiMorphData;
    spData->SetTargets(pkTargets, uiTargets, 5);
    // Stored as given: the relative flag alone, without converting.
    if (bRelative) {
        // This call converts as well as setting the flag: target 1 vertex 2 goes from (2, 2, 0) to
        // (1, 0, 0) as target 0 is subtracted. The loop then writes the plain values back as
        // offsets. Target 0 is the base and needs no rewrite.
        spData->SetRelativeTargets(true);
        for (unsigned int ui = 1; ui < uiTargets; ++ui)
            for (unsigned int uk = 0; uk < 5; ++uk)
                spData->GetTarget(ui)->m_pkVerts[uk] = NiPoint3(float(ui + 1), float(uk), 0);
    }
    return spData;
}

} // namespace

TEST(NiGeomMorpherControllerTest, WeightedSumOfTargets)
{
    struct Case
    {
        const char* pcWhat;
        bool bRelative;
        // One weight for each target, by index; the loop below reads exactly three.
        std::vector<float> kWeights;
        // Expected x of every vertex and y of vertex 3, by an independent sum.
        float fX, fY3;
    };
    // Vertex 3 has y = 3 in each target, so its expected y is 3 times the sum of the weights that
    // count. In the relative case target 0 counts as 1 although its interpolator says 0: x = 1 + 1
    // + 0.75 = 2.75 and y = 3 x 1.75 = 5.25.
    const Case akCases[] = {
        // Relative: target 0 always counts fully, whatever its interpolator says.
        {"relative", true, {0.0f, 0.5f, 0.25f}, 1.0f + 0.5f * 2 + 0.25f * 3, 3.0f * (1 + 0.5f + 0.25f)},
        // Absolute: every weight from its interpolator.
        {"absolute", false, {0.25f, 0.5f, 0.0f}, 0.25f * 1 + 0.5f * 2, 3.0f * 0.75f},
        // 0.0005 is below the threshold; -0.002 counts.
        {"threshold", false, {1.0f, 0.0005f, -0.002f}, 1.0f - 0.002f * 3, 3.0f * (1 - 0.002f)},
    };
    for (const Case& kCase : akCases) {
        NiTriShapePtr spShape = MakeShape(5);
        NiGeomMorpherControllerPtr spMorpher = new NiGeomMorpherController(MakeData(3, kCase.bRelative));
        for (unsigned int ui = 0; ui < 3; ++ui)
            spMorpher->SetInterpolator(new NiFloatInterpolator(kCase.kWeights[ui]), static_cast<uint16_t>(ui));
        spMorpher->SetTarget(spShape);
        // SetTarget leaves the target null when the vertex counts differ, so stop here rather than
        // read vertices that were never morphed.
        ASSERT_EQ(spMorpher->GetTarget(), spShape.Get());
        spMorpher->RecomputeKeyTimeRange();
        spMorpher->Start(0.0f);
        spMorpher->Update(1.0f);
        EXPECT_TRUE(spMorpher->IsMorphPending()) << kCase.pcWhat;
        // Here the draw performs the morph and clears the pending mark; the vertices are read only
        // after it.
        spMorpher->OnTargetDraw();
        EXPECT_FALSE(spMorpher->IsMorphPending());
        const NiPoint3* pkOut = spShape->GetVertices();
        // The tolerance is fine enough to catch a wrong threshold: the expected x is 0.994, and
        // counting the 0.0005 weight of target 1 would give 0.995.
        for (unsigned int uk = 0; uk < 5; ++uk)
            EXPECT_NEAR(pkOut[uk].x, kCase.fX, 1e-5f) << kCase.pcWhat << " " << uk;
        EXPECT_NEAR(pkOut[3].y, kCase.fY3, 1e-5f) << kCase.pcWhat;
        EXPECT_NE(spShape->GetModelData()->GetDirtyFlags() & NiGeometryData::VERTEX_MASK, 0);
    }
}

TEST(NiGeomMorpherControllerTest, WeightsPendingAndFit)
{
    NiTriShapePtr spShape = MakeShape(5);
    NiGeomMorpherControllerPtr spMorpher = new NiGeomMorpherController(MakeData(2, false));
    // Target 0 gets no interpolator and target 1 gets one without a value, so both depend on these
    // stored weights.
    spMorpher->SetWeight(0, 1.0f);
    spMorpher->SetWeight(1, 0.5f);
    // No keys: the interpolator answers false and the stored weight stays.
    spMorpher->SetInterpolator(new NiFloatInterpolator, 1);
    spMorpher->SetTarget(spShape);
    spMorpher->RecomputeKeyTimeRange();
    spMorpher->Start(0.0f);
    spMorpher->Update(1.0f);
    spMorpher->OnTargetDraw();
    EXPECT_FLOAT_EQ(spShape->GetVertices()[0].x, 1.0f + 0.5f * 2);
    EXPECT_FLOAT_EQ(spMorpher->GetWeight(1), 0.5f);
    // The same time again: nothing to morph, unless always updating.
    spMorpher->Update(1.0f);
    // OnTargetDraw cleared the mark above, so false shows that this Update did not set it again.
    EXPECT_FALSE(spMorpher->IsMorphPending());
    spMorpher->SetAlwaysUpdate(true);
    spMorpher->Update(1.0f);
    EXPECT_TRUE(spMorpher->IsMorphPending());

    // Morph data for 5 vertices does not take a geometry of 3 or of 8.
    for (uint16_t usVerts : {uint16_t(3), uint16_t(8)}) {
        NiTriShapePtr spOther = MakeShape(usVerts);
        NiGeomMorpherControllerPtr spWrong = new NiGeomMorpherController(MakeData(2, false));
        spWrong->SetTarget(spOther);
        EXPECT_EQ(spWrong->GetTarget(), nullptr) << usVerts;
        // With the target refused, updating and drawing must do nothing; the 9 from MakeShape
        // shows the vertices were left alone.
        spWrong->Update(1.0f);
        spWrong->OnTargetDraw();
        EXPECT_FLOAT_EQ(spOther->GetVertices()[0].x, 9.0f) << usVerts;
    }
    // Converting between relative and absolute keeps the morphed positions.
    NiMorphDataPtr spData = MakeData(2, false);
    spData->SetRelativeTargets(true);
    // Target 1 vertex 2 is (2, 2, 0) and target 0 vertex 2 is (1, 2, 0), so the stored offset is
    // (1, 0, 0). Converting back adds the base again and gives x = 2.
    EXPECT_FLOAT_EQ(spData->GetTarget(1)->m_pkVerts[2].x, 1.0f);
    EXPECT_FLOAT_EQ(spData->GetTarget(1)->m_pkVerts[2].y, 0.0f);
    spData->SetRelativeTargets(false);
    EXPECT_FLOAT_EQ(spData->GetTarget(1)->m_pkVerts[2].x, 2.0f);
}

TEST(NiGeomMorpherControllerTest, RecordsRoundTrip)
{
    // Declared first so that it is destroyed last, after the stream and the handles below.
    NiTestEngine kEngine;
    NiTriShapePtr spShape = MakeShape(5);
    NiGeomMorpherControllerPtr spMorpher = new NiGeomMorpherController(MakeData(3, true));
    spMorpher->SetInterpolator(new NiFloatInterpolator(0.5f), 1);
    // Target 2 has no interpolator, so its weight can only come back from the controller's own
    // record.
    spMorpher->SetWeight(2, 0.75f);
    spMorpher->SetMorphFlags(NiGeomMorpherController::UPDATE_NORMALS_MASK);
    // Attaching puts the controller on the shape's list, which is how saving the shape alone also
    // saves the controller.
    spMorpher->SetTarget(spShape);
    std::string kBytes = NiTestSaveToBytes(spShape);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    // Raw pointers take no reference, so kIn has to stay in scope while the loaded objects are
    // used.
    NiTriShape* pkShape = NiDynamicCast<NiTriShape>(kIn.GetObjectAt(0));
    ASSERT_NE(pkShape, nullptr);
    NiGeomMorpherController* pkBack = NiDynamicCast<NiGeomMorpherController>(pkShape->GetControllers());
    ASSERT_NE(pkBack, nullptr);
    EXPECT_TRUE(spMorpher->IsEqual(pkBack));
    EXPECT_FLOAT_EQ(pkBack->GetWeight(2), 0.75f);
    // The lookup ignores case: "t1" finds target T1, while the stored name keeps its capital.
    EXPECT_EQ(pkBack->InterpolatorIndex("t1"), 1);
    EXPECT_STREQ(pkBack->InterpolatorName(2), "T2");
    EXPECT_TRUE(pkBack->GetMorphData()->GetRelativeTargets());
}

namespace {

// A weight that remembers the thread that read it.
class ThreadNotingInterpolator : public NiFloatInterpolator
{
public:
    explicit ThreadNotingInterpolator(float fWeight) : NiFloatInterpolator(fWeight) {}
    bool UpdateFloat(float fTime, NiObjectNET* pkTarget, float& fValue) override
    {
        m_ulThread = GetCurrentThreadId();
        return NiFloatInterpolator::UpdateFloat(fTime, pkTarget, fValue);
    }
    // Atomic because the worker writes it and the test thread reads it. 0 means no read since the
    // last reset.
    std::atomic<DWORD> m_ulThread{0};
};

// Bounds the waits, so a stuck worker fails the test instead of hanging it.
constexpr DWORD MORPH_WAIT_MS = 10000;

} // namespace

TEST(NiGeomMorpherTaskManagerTest, SlotsAndFramesWithoutAWorker)
{
    // No manager: nothing defers, no frame opens.
    NiTriShapePtr spShape = MakeShape(5);
    NiGeomMorpherControllerPtr spMorpher = new NiGeomMorpherController(MakeData(2, false));
    spMorpher->SetTarget(spShape);
    EXPECT_FALSE(NiGeomMorpherTaskManager::CanDefer(spMorpher));
    EXPECT_FALSE(NiGeomMorpherTaskManager::OpenFrame(0));
    EXPECT_FALSE(NiGeomMorpherTaskManager::IsFrameOpen());

    // 40 tasks asked, 32 made; the 33rd acquire finds none.
    NiRefHandle<NiGeomMorpherTaskManager> spManager = new NiGeomMorpherTaskManager(40, false);
    EXPECT_EQ(spManager->GetUpdateTaskCount(), 32u);
    // One bit for each task, set while it is free; 32 tasks fill the mask.
    EXPECT_EQ(spManager->GetFreeSlotMask(), 0xFFFFFFFFu);
    std::vector<NiGeomMorpherUpdateTask*> kTasks;
    for (unsigned int ui = 0; ui < 32; ++ui)
        kTasks.push_back(spManager->AcquireUpdateTask());
    EXPECT_EQ(spManager->AcquireUpdateTask(), nullptr);
    EXPECT_EQ(spManager->GetFreeSlotMask(), 0u);
    spManager->ReleaseUpdateTask(kTasks[5]);
    // The bit number is the task's index. With only slot 5 free, the next acquire has to return
    // that same task.
    EXPECT_EQ(spManager->GetFreeSlotMask(), 1u << 5);
    EXPECT_EQ(spManager->AcquireUpdateTask(), kTasks[5]);

    // A queued task removed unrun lets go of its controller and target and frees its slot.
    unsigned int uiRefs = spMorpher->GetRefCount();
    kTasks[0]->Bind(spMorpher);
    // Binding takes a counted reference, which keeps the controller alive while its task waits in
    // the queue.
    EXPECT_EQ(spMorpher->GetRefCount(), uiRefs + 1);
    ASSERT_TRUE(spManager->Enqueue(kTasks[0], NiGeomMorpherTaskManager::UPDATE_PRIORITY));
    EXPECT_EQ(kTasks[0]->GetState(), NiTask::QUEUED);
    EXPECT_EQ(spManager->GetWorkCount(), 1);
    EXPECT_TRUE(spManager->AbortAll());
    EXPECT_EQ(kTasks[0]->GetState(), NiTask::ABORTED);
    EXPECT_EQ(spMorpher->GetRefCount(), uiRefs);
    EXPECT_EQ(kTasks[0]->GetController(), nullptr);
    // Only bit 0 is set: the abort gave back slot 0 without a ReleaseUpdateTask call, and the test
    // still holds the other 31 tasks.
    EXPECT_EQ(spManager->GetFreeSlotMask(), 1u);
}

TEST(NiGeomMorpherTaskManagerTest, DeferredMorphsRunOnTheWorker)
{
    ASSERT_TRUE(NiGeomMorpherTaskManager::CreateInstance(4, false));
    NiGeomMorpherTaskManager* pkManager = NiGeomMorpherTaskManager::GetInstance();
    ASSERT_NE(pkManager, nullptr);
    // A second creation succeeds but keeps the first manager and its 4 tasks, which is why the
    // free mask below is 0xF.
    EXPECT_TRUE(NiGeomMorpherTaskManager::CreateInstance(8, true));
    EXPECT_EQ(NiGeomMorpherTaskManager::GetInstance(), pkManager);

    NiTriShapePtr spShape = MakeShape(5);
    NiGeomMorpherControllerPtr spMorpher = new NiGeomMorpherController(MakeData(2, false));
    NiRefHandle<ThreadNotingInterpolator> spWeight = new ThreadNotingInterpolator(0.5f);
    spMorpher->SetInterpolator(new NiFloatInterpolator(1.0f), 0);
    spMorpher->SetInterpolator(spWeight, 1);
    spMorpher->SetTarget(spShape);
    // Constant weights: morph every frame all the same.
    spMorpher->SetAlwaysUpdate(true);
    spMorpher->RecomputeKeyTimeRange();
    spMorpher->Start(0.0f);
    for (int iFrame = 0; iFrame < 3; ++iFrame) {
        SCOPED_TRACE(iFrame);
        ASSERT_TRUE(NiGeomMorpherTaskManager::OpenFrame(MORPH_WAIT_MS));
        EXPECT_TRUE(NiGeomMorpherTaskManager::IsFrameOpen());
        EXPECT_TRUE(NiGeomMorpherTaskManager::CanDefer(spMorpher));
        // Spoil the last frame's result and clear the thread note, so a frame that morphs nothing
        // cannot pass on old values. Both must come before Update, which may hand the work to the
        // worker.
        spShape->GetVertices()[0] = NiPoint3(9, 9, 9);
        spWeight->m_ulThread = 0;
        spMorpher->Update(1.0f + float(iFrame));
        ASSERT_TRUE(NiGeomMorpherTaskManager::CloseFrame());
        EXPECT_FALSE(NiGeomMorpherTaskManager::IsFrameOpen());
        // The worker may still be writing until this returns, so vertices, thread note and slots
        // are read only afterwards.
        ASSERT_TRUE(NiGeomMorpherTaskManager::WaitFrame(MORPH_WAIT_MS));
        // Target t vertex k = (t + 1, k, 0): 1 x 1 + 0.5 x 2.
        EXPECT_NEAR(spShape->GetVertices()[0].x, 2.0f, 1e-5f);
        // No OnTargetDraw was called in this loop; the worker's morph cleared the mark.
        EXPECT_FALSE(spMorpher->IsMorphPending());
        EXPECT_NE(spWeight->m_ulThread.load(), 0u);
        EXPECT_NE(spWeight->m_ulThread.load(), GetCurrentThreadId());
        EXPECT_EQ(pkManager->GetSignalTask().GetState(), NiTask::DONE);
        EXPECT_EQ(pkManager->GetFreeSlotMask(), 0xFu);
        // Ends the cycle of open, update, close, wait and release; the next pass opens a new
        // frame.
        ASSERT_TRUE(NiGeomMorpherTaskManager::ReleaseFrame());
    }
    // Shared geometry data stays on the drawing thread.
    NiTriShapePtr spTwin = new NiTriShape(static_cast<NiTriShapeData*>(spShape->GetModelData()));
    EXPECT_FALSE(NiGeomMorpherTaskManager::CanDefer(spMorpher));
    spTwin = nullptr;

    // Shutting down while the worker waits on empty queues returns once it has left its loop.
    NiWorkerThread* pkThread = pkManager->GetWorkerThread();
    ASSERT_NE(pkThread, nullptr);
    EXPECT_EQ(pkManager->ShutDown(), 0);
    // Read before DestroyInstance, since pkThread is a plain pointer obtained from the manager.
    EXPECT_TRUE(pkThread->IsFinished());
    // Also leaves no instance behind for the test above, which expects that nothing can defer
    // without a manager.
    NiGeomMorpherTaskManager::DestroyInstance();
    EXPECT_EQ(NiGeomMorpherTaskManager::GetInstance(), nullptr);
}
