#include "engine/system/NiAccumulator.h"

#include "engine/system/NiAlphaAccumulator.h"
#include "engine/system/NiBackToFrontAccumulator.h"
#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiDrawVisibleArray.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiVisibleArray.h"

#include "tests/engine/system/NiTestRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace niaccumulator_test {

using talveri::test::NiTestRenderer;

// Stand-ins for the scene graph's geometry and camera, read by the hooks below.
struct AccumTestGeometry
{
    const char* m_pcName;
    NiPoint3 m_kCenter;
    bool m_bBlended = false;
    bool m_bHasBound = true;
};

struct AccumTestCamera
{
    NiPoint3 m_kLocation;
    NiPoint3 m_kDirection;
};

std::vector<std::string> g_kDrawn;
NiRenderer* g_pkDrawnWith = nullptr;

AccumTestGeometry* AccumTestFake(NiGeometry* pkGeometry)
{
    return reinterpret_cast<AccumTestGeometry*>(pkGeometry);
}

NiGeometry* AccumTestGeom(AccumTestGeometry& kGeometry)
{
    return reinterpret_cast<NiGeometry*>(&kGeometry);
}

const NiCamera* AccumTestCam(const AccumTestCamera& kCamera)
{
    return reinterpret_cast<const NiCamera*>(&kCamera);
}

NiSceneHooks AccumTestHooks()
{
    NiSceneHooks kHooks;
    kHooks.m_pfnRenderImmediate = [](NiGeometry* pkGeometry, NiRenderer* pkRenderer) {
        g_kDrawn.push_back(AccumTestFake(pkGeometry)->m_pcName);
        g_pkDrawnWith = pkRenderer;
    };
    kHooks.m_pfnGetWorldBound = [](NiGeometry* pkGeometry, NiBoundSphere& kBound) {
        kBound = NiBoundSphere(AccumTestFake(pkGeometry)->m_kCenter, 1.0f);
        return AccumTestFake(pkGeometry)->m_bHasBound;
    };
    kHooks.m_pfnIsAlphaBlended = [](NiGeometry* pkGeometry) { return AccumTestFake(pkGeometry)->m_bBlended; };
    kHooks.m_pfnGetCameraView = [](const NiCamera* pkCamera, NiPoint3& kLocation, NiPoint3& kDirection) {
        const AccumTestCamera* pkFake = reinterpret_cast<const AccumTestCamera*>(pkCamera);
        kLocation = pkFake->m_kLocation;
        kDirection = pkFake->m_kDirection;
        return true;
    };
    return kHooks;
}

class NiAccumulatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_kSavedHooks = NiRenderer::GetSceneHooks();
        NiRenderer::SetSceneHooks(AccumTestHooks());
        g_kDrawn.clear();
        g_pkDrawnWith = nullptr;
        m_llBlocks = NiMemoryLiveBlocks();
    }
    void TearDown() override
    {
        NiMemorySetFailAfter(-1);
        NiRenderer::SetSceneHooks(m_kSavedHooks);
        EXPECT_EQ(NiMemoryLiveBlocks(), m_llBlocks);
    }

    static void Fill(NiVisibleArray& kArray, std::vector<AccumTestGeometry>& kObjects)
    {
        kArray.RemoveAll();
        for (AccumTestGeometry& kObject : kObjects)
            ASSERT_TRUE(kArray.Add(AccumTestGeom(kObject)));
    }

    NiSceneHooks m_kSavedHooks;
    int64_t m_llBlocks = 0;
};

// Records the calls the engine makes of a sorter.
class RecordingAccumulator : public NiAccumulator
{
    NI_DECLARE_CLASS(RecordingAccumulator);

public:
    NiObject* CreateCopy(NiCopyContext&) override { return nullptr; }
    void RegisterObjects(NiVisibleArray& kArray) override
    {
        m_kArrays.push_back(&kArray);
        m_uiObjects += kArray.GetCount();
    }

    std::vector<NiVisibleArray*> m_kArrays;
    unsigned int m_uiObjects = 0;
};
NI_DEFINE_CLASS(RecordingAccumulator, NiAccumulator)

TEST_F(NiAccumulatorTest, DrawVisibleArrayGoesThroughTheSorterOrDrawsAtOnce)
{
    std::vector<AccumTestGeometry> kObjects = {{"a", {}}, {"b", {}}, {"c", {}}};
    NiVisibleArray kArray;
    Fill(kArray, kObjects);

    // Without a renderer nothing is drawn.
    EXPECT_EQ(NiDrawVisibleArray(kArray), 0u);
    EXPECT_TRUE(g_kDrawn.empty());

    NiTestRenderer kRenderer;
    // Without a sorter every object is drawn at once, in the array's order.
    EXPECT_EQ(NiDrawVisibleArray(kArray), 3u);
    EXPECT_EQ(g_kDrawn, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(g_pkDrawnWith, &kRenderer);

    // With a sorter the array goes to it and nothing is drawn here.
    g_kDrawn.clear();
    RecordingAccumulator* pkSorter = new RecordingAccumulator;
    kRenderer.SetSorter(pkSorter);
    EXPECT_EQ(NiDrawVisibleArray(kArray), 3u);
    EXPECT_TRUE(g_kDrawn.empty());
    EXPECT_EQ(pkSorter->m_kArrays, std::vector<NiVisibleArray*>{&kArray});
    EXPECT_EQ(pkSorter->m_uiObjects, 3u);
    kRenderer.SetSorter(nullptr);

    // Without the scene's draw hook there is nothing to draw with.
    NiRenderer::SetSceneHooks(NiSceneHooks());
    EXPECT_EQ(NiDrawVisibleArray(kArray), 0u);
}

TEST_F(NiAccumulatorTest, AccumulatorRemembersTheCameraForOneFrame)
{
    AccumTestCamera kCamera{{0, 0, 0}, {0, 0, 1}};
    NiAccumulatorPtr spBase = new RecordingAccumulator;
    EXPECT_EQ(spBase->GetCamera(), nullptr);
    spBase->StartAccumulating(AccumTestCam(kCamera));
    EXPECT_EQ(spBase->GetCamera(), AccumTestCam(kCamera));
    spBase->EndAccumulating();
    EXPECT_EQ(spBase->GetCamera(), nullptr);
}

TEST_F(NiAccumulatorTest, BackToFrontDrawsFarthestFirstAtTheEnd)
{
    NiTestRenderer kRenderer;
    // Looking down +z from z = -10: depth is z + 10.
    AccumTestCamera kCamera{{0, 0, -10}, {0, 0, 1}};
    std::vector<AccumTestGeometry> kFirst = {
        {"near", {0, 0, -5}},
        {"far", {0, 0, 50}},
        // Off the axis, only the depth along the view counts.
        {"side", {100, 0, 10}},
    };
    std::vector<AccumTestGeometry> kSecond = {
        // Equal depths keep the order they came in, across arrays.
        {"tie 1", {0, 5, 10}},
        {"behind", {0, 0, -20}},
        {"tie 2", {0, -5, 10}},
        // An object without a bound counts as depth 0, i.e. at the camera.
        {"unbound", {0, 0, 1000}, false, false},
    };
    NiBackToFrontAccumulatorPtr spSorter = new NiBackToFrontAccumulator;
    NiVisibleArray kArray;
    spSorter->StartAccumulating(AccumTestCam(kCamera));
    Fill(kArray, kFirst);
    spSorter->RegisterObjects(kArray);
    Fill(kArray, kSecond);
    spSorter->RegisterObjects(kArray);
    EXPECT_TRUE(g_kDrawn.empty());
    EXPECT_EQ(spSorter->GetHeldCount(), 7u);

    spSorter->EndAccumulating();
    EXPECT_EQ(g_kDrawn, (std::vector<std::string>{"far", "side", "tie 1", "tie 2", "near", "unbound", "behind"}));
    EXPECT_EQ(spSorter->GetHeldCount(), 0u);
    EXPECT_EQ(spSorter->GetCamera(), nullptr);

    // Without a camera nothing can be sorted: the registration order stands.
    g_kDrawn.clear();
    Fill(kArray, kFirst);
    spSorter->RegisterObjects(kArray);
    spSorter->EndAccumulating();
    EXPECT_EQ(g_kDrawn, (std::vector<std::string>{"near", "far", "side"}));

    // Without storage to sort in, the objects are still drawn, in that order.
    g_kDrawn.clear();
    spSorter->StartAccumulating(AccumTestCam(kCamera));
    spSorter->RegisterObjects(kArray);
    NiMemorySetFailAfter(0);
    spSorter->EndAccumulating();
    NiMemorySetFailAfter(-1);
    EXPECT_EQ(g_kDrawn, (std::vector<std::string>{"near", "far", "side"}));
}

TEST_F(NiAccumulatorTest, AlphaDrawsOpaqueAtOnceAndBlendedLastBackToFront)
{
    NiTestRenderer kRenderer;
    AccumTestCamera kCamera{{0, 0, 0}, {1, 0, 0}};
    std::vector<AccumTestGeometry> kObjects = {
        {"glass near", {2, 0, 0}, true},
        {"wall", {9, 0, 0}},
        {"glass far", {7, 0, 0}, true},
        {"floor", {1, 0, 0}},
    };
    NiAlphaAccumulatorPtr spSorter = new NiAlphaAccumulator;
    EXPECT_TRUE(NiIsDerivedFrom(spSorter->GetClassInfo(), &NiBackToFrontAccumulator::ms_kClassInfo));
    NiVisibleArray kArray;
    Fill(kArray, kObjects);

    spSorter->StartAccumulating(AccumTestCam(kCamera));
    spSorter->RegisterObjects(kArray);
    // Opaque objects are drawn as they are registered, in order.
    EXPECT_EQ(g_kDrawn, (std::vector<std::string>{"wall", "floor"}));
    EXPECT_EQ(spSorter->GetHeldCount(), 2u);
    spSorter->EndAccumulating();
    EXPECT_EQ(g_kDrawn, (std::vector<std::string>{"wall", "floor", "glass far", "glass near"}));

    // Through the renderer's sorter, as a frame draws its visible array.
    g_kDrawn.clear();
    kRenderer.SetSorter(spSorter);
    spSorter->StartAccumulating(AccumTestCam(kCamera));
    EXPECT_EQ(NiDrawVisibleArray(kArray), 4u);
    spSorter->EndAccumulating();
    EXPECT_EQ(g_kDrawn, (std::vector<std::string>{"wall", "floor", "glass far", "glass near"}));
    kRenderer.SetSorter(nullptr);
}

TEST_F(NiAccumulatorTest, VisibleArrayGrowsByItsStep)
{
    NiVisibleArray kArray(2, 3);
    EXPECT_EQ(kArray.GetCapacity(), 2u);
    std::vector<AccumTestGeometry> kObjects(6, AccumTestGeometry{"x", {}});
    for (unsigned int i = 0; i < 3; ++i)
        ASSERT_TRUE(kArray.Add(AccumTestGeom(kObjects[i])));
    // Full at 2, grown by 3.
    EXPECT_EQ(kArray.GetCapacity(), 5u);
    EXPECT_EQ(kArray.GetCount(), 3u);
    EXPECT_EQ(kArray.GetAt(2), AccumTestGeom(kObjects[2]));
    EXPECT_EQ(kArray.GetAt(3), nullptr);
    EXPECT_FALSE(kArray.Add(nullptr));
    EXPECT_EQ(kArray.GetCount(), 3u);

    // Emptying keeps the storage for the next frame.
    kArray.RemoveAll();
    EXPECT_EQ(kArray.GetCount(), 0u);
    EXPECT_EQ(kArray.GetCapacity(), 5u);

    for (unsigned int i = 0; i < 5; ++i)
        ASSERT_TRUE(kArray.Add(AccumTestGeom(kObjects[i])));
    // A growth that cannot be had changes nothing.
    NiMemorySetFailAfter(0);
    EXPECT_FALSE(kArray.Add(AccumTestGeom(kObjects[5])));
    NiMemorySetFailAfter(-1);
    EXPECT_EQ(kArray.GetCount(), 5u);
    EXPECT_EQ(kArray.GetAt(4), AccumTestGeom(kObjects[4]));

    // Shrinking drops the entries past the new capacity.
    ASSERT_TRUE(kArray.SetCapacity(2));
    EXPECT_EQ(kArray.GetCount(), 2u);
    EXPECT_EQ(kArray.GetAt(1), AccumTestGeom(kObjects[1]));
    NiVisibleArray kDefault;
    EXPECT_EQ(kDefault.GetCapacity(), 1024u);
    EXPECT_EQ(kDefault.GetGrowBy(), 1024u);
}

} // namespace niaccumulator_test
