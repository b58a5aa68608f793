/*
 * Checks the rules NiRenderer applies before it passes a call to a concrete renderer: frame state,
 * group in use, lock depth and null arguments. NiTestRenderer records the name of each operation
 * that reaches it and gives back answers set by the test, so a refused call shows up as an empty
 * list. Draw calls get a small fake geometry behind opaque pointers, which the installed scene
 * hooks turn back to read its states. Later tests cover render target groups, their buffers and
 * depth buffers. Scene hooks, debug sink, last error text and current renderer are shared statics,
 * so tests put them back or end with no renderer alive.
 */
#include "engine/system/NiRenderer.h"

#include "engine/system/NiAlphaAccumulator.h"
#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiViewFrustum.h"

#include "tests/engine/system/NiTestRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace nirenderer_test {

using talveri::test::NiTestRenderer;
using talveri::test::TestBufferData;

// Global because the sink is a plain function with no argument for a context. It is emptied before
// each test of the NiRendererTest fixture, so a line reported in one test cannot be counted in the
// next.
std::vector<std::string> g_kDebugLines;

// Writes the level as its number, then a colon and the text, so one string comparison checks both:
// level 1 with text "x" becomes "1:x". The text is copied into the string, so the pointer need
// only be valid during the call.
void CollectDebugLine(NiDebugLevel eLevel, const char* pcText)
{
    g_kDebugLines.push_back(std::to_string(eLevel) + ":" + pcText);
}

// Stands in for a scene-graph state object.
class RendererTestState : public NiRefObject
{
};

// Stands in for a geometry of the scene graph: the hooks below read it through the opaque
// pointers the renderer passes around.
struct RendererTestGeometry
{
    // A counted handle, so a test can see the renderer's own reference: the count is 1 while only
    // this geometry holds the state and 2 once the renderer has taken it too.
    NiRefHandle<RendererTestState> m_spProperty;
    // May stay null; the batch test uses a geometry without one to check that the previous effect
    // state does not remain current.
    NiRefHandle<RendererTestState> m_spEffect;
};

// Goes through void* because the scene types have no relation to the fake struct. The address does
// not change, so RendererTestFake can turn the result back; until then it must not be read as a
// real NiGeometry.
NiGeometry* RendererTestAsGeometry(void* pvObject)
{
    return static_cast<NiGeometry*>(pvObject);
}

// The reverse of RendererTestAsGeometry. It is valid only for a pointer that began as the address
// of a RendererTestGeometry, so while these hooks are installed draws must be given such objects.
RendererTestGeometry* RendererTestFake(NiGeometry* pkGeometry)
{
    return reinterpret_cast<RendererTestGeometry*>(pkGeometry);
}

// Builds the table that lets the renderer work on fake geometries: four entries turn a typed shape
// pointer into a geometry pointer, and two read the states from it. The lambdas capture nothing,
// which is what lets them become plain function pointers.
NiSceneHooks RendererTestHooks()
{
    NiSceneHooks kHooks;
    kHooks.m_pfnTriShapeGeometry = [](NiTriShape* p) { return RendererTestAsGeometry(p); };
    kHooks.m_pfnTriStripsGeometry = [](NiTriStrips* p) { return RendererTestAsGeometry(p); };
    kHooks.m_pfnParticlesGeometry = [](NiParticles* p) { return RendererTestAsGeometry(p); };
    kHooks.m_pfnLinesGeometry = [](NiLines* p) { return RendererTestAsGeometry(p); };
    // The return type is written out because the lambda would otherwise return a handle by value
    // rather than a raw pointer. The pointer carries no reference of its own; the geometry's
    // handle keeps the state alive while the renderer takes its own.
    kHooks.m_pfnGetPropertyState = [](NiGeometry* p) -> NiRefObject* { return RendererTestFake(p)->m_spProperty; };
    kHooks.m_pfnGetEffectState = [](NiGeometry* p) -> NiRefObject* { return RendererTestFake(p)->m_spEffect; };
    return kHooks;
}

// Keeps the static hooks and the debug sink from leaking between tests, and offers the helpers
// that put a renderer into a chosen state and take it out again.
class NiRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_kSavedHooks = NiRenderer::GetSceneHooks();
        g_kDebugLines.clear();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT has left the test body early, so the hooks are
        // restored on that path as well.
        NiRenderer::SetSceneHooks(m_kSavedHooks);
        // Done for each test, whether or not it set a sink. Otherwise CollectDebugLine would go on
        // gathering the lines of later tests.
        NiDebugSetSink(nullptr);
    }

    // Brings a renderer into a frame state, with or without a group in use.
    static void Prepare(NiTestRenderer& kRenderer, NiRenderTargetGroup* pkGroup, NiRenderer::FrameState eState,
                        bool bGroupActive)
    {
        // A group can be taken into use only in states 1 and 2, so the renderer is put inside a
        // frame first even if the wanted state is another one. The wanted state is set afterwards;
        // that is how a case such as "ended with group" comes about.
        if (bGroupActive) {
            kRenderer.SetState(NiRenderer::FRAME_INSIDE);
            ASSERT_TRUE(kRenderer.BeginUsingRenderTargetGroup(pkGroup, NiRenderer::CLEAR_ALL));
        }
        kRenderer.SetState(eState);
        // Drops the record of the preparation's own BeginUsingRenderTargetGroup, so that the list
        // afterwards holds just what the tested call caused.
        kRenderer.m_kCalls.clear();
    }

    // Leaves the renderer lock a test left held.
    static void Finish(NiTestRenderer& kRenderer)
    {
        // Call this after the checks, since ending the group adds to the recorded calls and
        // changes the lock counts. With no group in use it does nothing.
        if (kRenderer.IsRenderTargetGroupActive()) {
            // Ending a group is refused outside states 1 and 2. A case that stopped in FRAME_ENDED
            // or FRAME_OUTSIDE would keep the group and the lock without this change of state.
            kRenderer.SetState(NiRenderer::FRAME_INSIDE);
            kRenderer.m_bEndGroup = true;
            kRenderer.EndUsingRenderTargetGroup();
        }
    }

    // A copy rather than a reference, so SetSceneHooks during the test cannot alter what TearDown
    // puts back.
    NiSceneHooks m_kSavedHooks;
};

enum class FrontEnd
{
    BEGIN_FRAME,
    END_FRAME,
    PRESENT_FRAME,
    BEGIN_GROUP,
    END_GROUP,
};

// Each row runs on a new renderer, so no state carries over. For "end group fails" a group is in
// use and the renderer answers false: the call returns false and the state stays FRAME_INSIDE, yet
// the group is no longer in use and the lock count is back to 0.
TEST_F(NiRendererTest, FrontEndsFollowTheFrameStates)
{
    using FS = NiRenderer::FrameState;
    struct Case
    {
        const char* pcWhat;
        FS eStart;
        bool bGroupActive;
        FrontEnd eCall;
        // Given to all five operations alike; the row's call decides which one matters. In rows
        // that expect a refusal it is true, so a false result must come from the front end itself.
        bool bRendererAnswer;
        bool bResult;
        FS eEnd;
        // The name the test renderer records when it is asked, or null when the front end must
        // refuse without asking.
        const char* pcCalled;
        // Also gives the expected lock count: 1 while a group is in use, 0 otherwise.
        bool bGroupActiveAfter;
        // The frame number of a new renderer is 0, so 1 means this very call counted a frame.
        unsigned int uiFrameAfter;
    } akCases[] = {
        // Between frames only BeginFrame goes through; the renderer's true starts the frame.
        {"begin", FS::FRAME_OUTSIDE, false, FrontEnd::BEGIN_FRAME, true, true, FS::FRAME_INSIDE, "BeginFrame", false,
         0},
        // The renderer's false leaves the state where it was.
        {"begin fails", FS::FRAME_OUTSIDE, false, FrontEnd::BEGIN_FRAME, false, false, FS::FRAME_OUTSIDE, "BeginFrame",
         false, 0},
        // Every other state refuses BeginFrame without asking the renderer.
        {"begin inside", FS::FRAME_INSIDE, false, FrontEnd::BEGIN_FRAME, true, false, FS::FRAME_INSIDE, nullptr, false,
         0},
        {"begin in 2", FS::FRAME_INSIDE_OTHER, false, FrontEnd::BEGIN_FRAME, true, false, FS::FRAME_INSIDE_OTHER,
         nullptr, false, 0},
        {"begin ended", FS::FRAME_ENDED, false, FrontEnd::BEGIN_FRAME, true, false, FS::FRAME_ENDED, nullptr, false, 0},
        // EndFrame only inside a frame (state 1, not 2).
        {"end", FS::FRAME_INSIDE, false, FrontEnd::END_FRAME, true, true, FS::FRAME_ENDED, "EndFrame", false, 0},
        {"end fails", FS::FRAME_INSIDE, false, FrontEnd::END_FRAME, false, false, FS::FRAME_INSIDE, "EndFrame", false,
         0},
        {"end outside", FS::FRAME_OUTSIDE, false, FrontEnd::END_FRAME, true, false, FS::FRAME_OUTSIDE, nullptr, false,
         0},
        {"end in 2", FS::FRAME_INSIDE_OTHER, false, FrontEnd::END_FRAME, true, false, FS::FRAME_INSIDE_OTHER, nullptr,
         false, 0},
        // A second EndFrame in a row is refused.
        {"end twice", FS::FRAME_ENDED, false, FrontEnd::END_FRAME, true, false, FS::FRAME_ENDED, nullptr, false, 0},
        // PresentFrame only after EndFrame; it counts the frame.
        {"present", FS::FRAME_ENDED, false, FrontEnd::PRESENT_FRAME, true, true, FS::FRAME_OUTSIDE, "PresentFrame",
         false, 1},
        {"present fails", FS::FRAME_ENDED, false, FrontEnd::PRESENT_FRAME, false, false, FS::FRAME_ENDED,
         "PresentFrame", false, 0},
        {"present without end", FS::FRAME_INSIDE, false, FrontEnd::PRESENT_FRAME, true, false, FS::FRAME_INSIDE,
         nullptr, false, 0},
        {"present outside", FS::FRAME_OUTSIDE, false, FrontEnd::PRESENT_FRAME, true, false, FS::FRAME_OUTSIDE, nullptr,
         false, 0},
        {"present in 2", FS::FRAME_INSIDE_OTHER, false, FrontEnd::PRESENT_FRAME, true, false, FS::FRAME_INSIDE_OTHER,
         nullptr, false, 0},
        // A group can be taken into use in states 1 and 2 when none is in use.
        {"group", FS::FRAME_INSIDE, false, FrontEnd::BEGIN_GROUP, true, true, FS::FRAME_INSIDE,
         "BeginUsingRenderTargetGroup", true, 0},
        {"group in 2", FS::FRAME_INSIDE_OTHER, false, FrontEnd::BEGIN_GROUP, true, true, FS::FRAME_INSIDE_OTHER,
         "BeginUsingRenderTargetGroup", true, 0},
        // The renderer's false leaves no group in use.
        {"group fails", FS::FRAME_INSIDE, false, FrontEnd::BEGIN_GROUP, false, false, FS::FRAME_INSIDE,
         "BeginUsingRenderTargetGroup", false, 0},
        {"group outside", FS::FRAME_OUTSIDE, false, FrontEnd::BEGIN_GROUP, true, false, FS::FRAME_OUTSIDE, nullptr,
         false, 0},
        {"group ended", FS::FRAME_ENDED, false, FrontEnd::BEGIN_GROUP, true, false, FS::FRAME_ENDED, nullptr, false, 0},
        {"group while one in use", FS::FRAME_INSIDE, true, FrontEnd::BEGIN_GROUP, true, false, FS::FRAME_INSIDE,
         nullptr, true, 0},
        // Ending a group in use, in states 1 and 2; the renderer's false still ends the use.
        {"end group", FS::FRAME_INSIDE, true, FrontEnd::END_GROUP, true, true, FS::FRAME_INSIDE,
         "EndUsingRenderTargetGroup", false, 0},
        {"end group in 2", FS::FRAME_INSIDE_OTHER, true, FrontEnd::END_GROUP, true, true, FS::FRAME_INSIDE_OTHER,
         "EndUsingRenderTargetGroup", false, 0},
        {"end group fails", FS::FRAME_INSIDE, true, FrontEnd::END_GROUP, false, false, FS::FRAME_INSIDE,
         "EndUsingRenderTargetGroup", false, 0},
        {"end group none in use", FS::FRAME_INSIDE, false, FrontEnd::END_GROUP, true, false, FS::FRAME_INSIDE, nullptr,
         false, 0},
        {"end group after frame end", FS::FRAME_ENDED, true, FrontEnd::END_GROUP, true, false, FS::FRAME_ENDED, nullptr,
         true, 0},
        {"end group outside", FS::FRAME_OUTSIDE, true, FrontEnd::END_GROUP, true, false, FS::FRAME_OUTSIDE, nullptr,
         true, 0},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiTestRenderer kRenderer;
        NiRenderTargetGroupPtr spGroup = NiRenderTargetGroup::CreateEmpty(1, &kRenderer);
        ASSERT_NE(spGroup, nullptr);
        Prepare(kRenderer, spGroup, kCase.eStart, kCase.bGroupActive);
        // Set after Prepare on purpose. Prepare takes the group into use through the same
        // operation and needs a true answer, so setting false earlier would break the preparation
        // of the "end group fails" row.
        kRenderer.m_bBeginFrame = kRenderer.m_bEndFrame = kRenderer.m_bPresentFrame = kCase.bRendererAnswer;
        kRenderer.m_bBeginGroup = kRenderer.m_bEndGroup = kCase.bRendererAnswer;

        bool bResult = false;
        switch (kCase.eCall) {
        case FrontEnd::BEGIN_FRAME:
            bResult = kRenderer.BeginFrame();
            break;
        case FrontEnd::END_FRAME:
            bResult = kRenderer.EndFrame();
            break;
        case FrontEnd::PRESENT_FRAME:
            bResult = kRenderer.PresentFrame();
            break;
        case FrontEnd::BEGIN_GROUP:
            bResult = kRenderer.BeginUsingRenderTargetGroup(spGroup, NiRenderer::CLEAR_ALL);
            break;
        case FrontEnd::END_GROUP:
            bResult = kRenderer.EndUsingRenderTargetGroup();
            break;
        }

        EXPECT_EQ(bResult, kCase.bResult);
        EXPECT_EQ(kRenderer.GetFrameState(), kCase.eEnd);
        EXPECT_EQ(kRenderer.IsRenderTargetGroupActive(), kCase.bGroupActiveAfter);
        EXPECT_EQ(kRenderer.GetFrameID(), kCase.uiFrameAfter);
        // The renderer lock is held exactly while a group is in use.
        EXPECT_EQ(kRenderer.GetRendererLock().GetLockCount(), kCase.bGroupActiveAfter ? 1 : 0);
        // Stays empty when no call is expected, so comparing whole lists catches an unwanted call
        // as well as a call made twice.
        std::vector<std::string> kExpected;
        if (kCase.pcCalled)
            kExpected.push_back(kCase.pcCalled);
        EXPECT_EQ(kRenderer.m_kCalls, kExpected);
        Finish(kRenderer);
    }
}

TEST_F(NiRendererTest, FrameCycleCountsPresentedFrames)
{
    NiTestRenderer kRenderer;
    // Each step must succeed for the next to be allowed, as the states go from outside to inside
    // to ended and back to outside. The number rises once per round, at PresentFrame, so it equals
    // i after each one.
    for (unsigned int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(kRenderer.BeginFrame());
        ASSERT_TRUE(kRenderer.EndFrame());
        ASSERT_TRUE(kRenderer.PresentFrame());
        EXPECT_EQ(kRenderer.GetFrameID(), i);
    }
    EXPECT_EQ(kRenderer.GetFrameState(), NiRenderer::FRAME_OUTSIDE);
    EXPECT_FALSE(kRenderer.GetLoadWorldTransformEveryPass());
}

TEST_F(NiRendererTest, NullGroupIsRefusedWithAWarning)
{
    NiDebugSetSink(&CollectDebugLine);
    NiTestRenderer kRenderer;
    // The state has to allow the call, or the frame state check would refuse it silently and the
    // warning under test would not appear.
    kRenderer.SetState(NiRenderer::FRAME_INSIDE);

    EXPECT_FALSE(kRenderer.BeginUsingRenderTargetGroup(nullptr, NiRenderer::CLEAR_ALL));
    // An ASSERT, because the next check reads element 0 and must not run on an empty list.
    ASSERT_EQ(g_kDebugLines.size(), 1u);
    EXPECT_EQ(g_kDebugLines[0], "1:NiRenderer::BeginUsingRenderTargetGroup> Failed - NULL pointer for render target. "
                                "Call BeginUsingDefaultRenderTargetGroup");
    EXPECT_TRUE(kRenderer.m_kCalls.empty());
    // Zero shows that the null pointer is refused before the lock is entered, so there is nothing
    // to undo on this path.
    EXPECT_EQ(kRenderer.m_uiLockCalls, 0u);
    EXPECT_FALSE(kRenderer.IsRenderTargetGroupActive());

    // The default group is the renderer's own; without one the same refusal applies.
    EXPECT_FALSE(kRenderer.BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
    // With a group in place the call that was just refused succeeds, although the group's one slot
    // has no buffer attached.
    kRenderer.m_spDefaultGroup = NiRenderTargetGroup::CreateEmpty(1, &kRenderer);
    EXPECT_TRUE(kRenderer.BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
    Finish(kRenderer);

    // Outside a frame the refusal comes first and says nothing.
    g_kDebugLines.clear();
    kRenderer.SetState(NiRenderer::FRAME_OUTSIDE);
    EXPECT_FALSE(kRenderer.BeginUsingRenderTargetGroup(nullptr, NiRenderer::CLEAR_ALL));
    EXPECT_TRUE(g_kDebugLines.empty());
}

// Follows the lock depth through one use of a group: 1 after the group is taken, 3 after two
// nested entries, 1 after leaving them and 0 at the end. LockRenderer and UnlockRenderer each run
// once over that whole path.
TEST_F(NiRendererTest, RendererLockCallsLockAndUnlockOnlyAtTheOutermostLevel)
{
    NiTestRenderer kRenderer;
    NiRenderTargetGroupPtr spGroup = NiRenderTargetGroup::CreateEmpty(1, &kRenderer);
    kRenderer.SetState(NiRenderer::FRAME_INSIDE);

    ASSERT_TRUE(kRenderer.BeginUsingRenderTargetGroup(spGroup, 0));
    EXPECT_EQ(kRenderer.m_uiLockCalls, 1u);
    // The depth seen from inside LockRenderer is already 1, so the lock is entered first and the
    // renderer's own operation runs under it.
    EXPECT_EQ(kRenderer.m_lDepthAtLock, 1);

    // Nested entries, as precaching takes the lock from inside a group's use.
    kRenderer.EnterRendererLock();
    kRenderer.EnterRendererLock();
    EXPECT_EQ(kRenderer.GetRendererLock().GetLockCount(), 3);
    kRenderer.LeaveRendererLock();
    kRenderer.LeaveRendererLock();
    EXPECT_EQ(kRenderer.m_uiLockCalls, 1u);
    EXPECT_EQ(kRenderer.m_uiUnlockCalls, 0u);
    // The nested leaves gave back only their own levels; this thread still owns the lock through
    // the group in use.
    EXPECT_EQ(kRenderer.GetRendererLock().GetOwner(), GetCurrentThreadId());

    // A thread that does not hold the lock cannot leave it for the owner.
    struct Other
    {
        // A static member of a local struct, since CreateThread takes a plain function with this
        // calling convention and a void pointer for its argument.
        static DWORD WINAPI Leave(LPVOID pvRenderer)
        {
            static_cast<NiRenderer*>(pvRenderer)->LeaveRendererLock();
            return 0;
        }
    };
    HANDLE hThread = CreateThread(nullptr, 0, &Other::Leave, &kRenderer, 0, nullptr);
    ASSERT_NE(hThread, nullptr);
    // Waits up to 20 seconds, so a thread stuck on the lock fails the test instead of hanging it.
    // The checks below need the thread to have finished.
    ASSERT_EQ(WaitForSingleObject(hThread, 20000), WAIT_OBJECT_0);
    CloseHandle(hThread);
    // Still 1: the other thread's leave took nothing from the owner's count, and UnlockRenderer
    // was not run for it either.
    EXPECT_EQ(kRenderer.GetRendererLock().GetLockCount(), 1);
    EXPECT_EQ(kRenderer.m_uiUnlockCalls, 0u);

    ASSERT_TRUE(kRenderer.EndUsingRenderTargetGroup());
    EXPECT_EQ(kRenderer.m_uiUnlockCalls, 1u);
    // UnlockRenderer runs while the lock is still held, before the last exit.
    EXPECT_EQ(kRenderer.m_lDepthAtUnlock, 1);
    EXPECT_EQ(kRenderer.GetRendererLock().GetLockCount(), 0);
    EXPECT_EQ(kRenderer.GetRendererLock().GetOwner(), 0u);

    // A group the renderer refuses enters and leaves the lock once each.
    kRenderer.m_bBeginGroup = false;
    // Both counters go from 1 to 2 here. The lock is taken before the renderer is asked, so a
    // false answer has to release it again or it would stay held with no group in use.
    EXPECT_FALSE(kRenderer.BeginUsingRenderTargetGroup(spGroup, 0));
    EXPECT_EQ(kRenderer.m_uiLockCalls, 2u);
    EXPECT_EQ(kRenderer.m_uiUnlockCalls, 2u);
    EXPECT_EQ(kRenderer.GetRendererLock().GetLockCount(), 0);
}

enum class DrawCall
{
    SHAPE,
    STRIPS,
    PARTICLES,
    LINES,
    SCREEN_TEXTURE,
    CAMERA,
    SCREEN_CAMERA,
};

// Hands the same fake object to each draw under the type that the call expects. The pointers are
// not real scene objects, so the code under test may pass them on or give them to the hooks but
// must not read their members. The two camera calls ignore the geometry.
void RendererTestDraw(NiRenderer& kRenderer, DrawCall eCall, RendererTestGeometry& kGeometry)
{
    void* pvObject = &kGeometry;
    switch (eCall) {
    case DrawCall::SHAPE:
        kRenderer.RenderShape(static_cast<NiTriShape*>(pvObject));
        break;
    case DrawCall::STRIPS:
        kRenderer.RenderTristrips(static_cast<NiTriStrips*>(pvObject));
        break;
    case DrawCall::PARTICLES:
        kRenderer.RenderParticles(static_cast<NiParticles*>(pvObject));
        break;
    case DrawCall::LINES:
        kRenderer.RenderLines(static_cast<NiLines*>(pvObject));
        break;
    case DrawCall::SCREEN_TEXTURE:
        kRenderer.RenderScreenTexture(static_cast<NiScreenTexture*>(pvObject));
        break;
    case DrawCall::CAMERA:
        kRenderer.SetCameraData(NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0), NiPoint3(0, 0, 1),
                                NiViewFrustum(), NiRect<float>(0, 1, 1, 0));
        break;
    case DrawCall::SCREEN_CAMERA:
        // This front end has another name than the operation it leads to, which is recorded as
        // SetScreenSpaceCameraData.
        kRenderer.UseScreenSpaceCamera();
        break;
    }
}

// Runs seven situations against seven calls, 49 combinations, each with a new renderer and new
// states. The call must reach the renderer exactly when the situation allows it, and the current
// states change only for the four geometry draws.
TEST_F(NiRendererTest, DrawsAndCamerasOnlyInsideAFrameWithAGroupInUse)
{
    NiRenderer::SetSceneHooks(RendererTestHooks());
    using FS = NiRenderer::FrameState;
    struct Situation
    {
        const char* pcWhat;
        FS eState;
        bool bGroupActive;
        bool bAllowed;
    } akSituations[] = {
        // Inside a frame (1 or 2) with a group in use: the renderer is asked.
        {"inside with group", FS::FRAME_INSIDE, true, true},
        {"state 2 with group", FS::FRAME_INSIDE_OTHER, true, true},
        // Inside a frame without a group, or outside a frame: nothing happens.
        {"inside without group", FS::FRAME_INSIDE, false, false},
        {"state 2 without group", FS::FRAME_INSIDE_OTHER, false, false},
        {"between frames", FS::FRAME_OUTSIDE, false, false},
        {"ended with group", FS::FRAME_ENDED, true, false},
        {"between frames with group", FS::FRAME_OUTSIDE, true, false},
    };
    struct Call
    {
        DrawCall eCall;
        // The name of the operation recorded by the test renderer, which is not in each case that
        // of the method called.
        const char* pcVirtual;
        // The object's property and effect state become the current ones.
        bool bTakesStates;
    } akCalls[] = {
        {DrawCall::SHAPE, "RenderShape", true},
        {DrawCall::STRIPS, "RenderTristrips", true},
        {DrawCall::PARTICLES, "RenderParticles", true},
        {DrawCall::LINES, "RenderLines", true},
        {DrawCall::SCREEN_TEXTURE, "RenderScreenTexture", false},
        {DrawCall::CAMERA, "SetCameraData", false},
        {DrawCall::SCREEN_CAMERA, "SetScreenSpaceCameraData", false},
    };
    for (const Situation& kSituation : akSituations) {
        for (const Call& kCall : akCalls) {
            SCOPED_TRACE(std::string(kSituation.pcWhat) + " / " + kCall.pcVirtual);
            NiTestRenderer kRenderer;
            NiRenderTargetGroupPtr spGroup = NiRenderTargetGroup::CreateEmpty(1, &kRenderer);
            Prepare(kRenderer, spGroup, kSituation.eState, kSituation.bGroupActive);
            // Declared after the renderer and so destroyed before it. When the states were taken,
            // the renderer's references are then the last ones and keep them alive until the
            // renderer goes too.
            RendererTestGeometry kGeometry;
            kGeometry.m_spProperty = new RendererTestState;
            kGeometry.m_spEffect = new RendererTestState;

            RendererTestDraw(kRenderer, kCall.eCall, kGeometry);

            std::vector<std::string> kExpected;
            if (kSituation.bAllowed)
                kExpected.push_back(kCall.pcVirtual);
            EXPECT_EQ(kRenderer.m_kCalls, kExpected);
            // Both conditions are needed: a refused draw must leave the states null, and so must
            // an allowed screen texture or camera call.
            bool bTaken = kSituation.bAllowed && kCall.bTakesStates;
            EXPECT_EQ(kRenderer.GetPropertyStateObject(), bTaken ? kGeometry.m_spProperty.Get() : nullptr);
            EXPECT_EQ(kRenderer.GetEffectStateObject(), bTaken ? kGeometry.m_spEffect.Get() : nullptr);
            // The renderer counts its references to the states.
            EXPECT_EQ(kGeometry.m_spProperty->GetRefCount(), bTaken ? 2u : 1u);
            Finish(kRenderer);
        }
    }
}

TEST_F(NiRendererTest, BatchOperationsTakeTheStatesAndDrawAtOnce)
{
    NiRenderer::SetSceneHooks(RendererTestHooks());
    NiTestRenderer kRenderer;
    NiRenderTargetGroupPtr spGroup = NiRenderTargetGroup::CreateEmpty(1, &kRenderer);
    Prepare(kRenderer, spGroup, NiRenderer::FRAME_INSIDE, true);

    RendererTestGeometry kFirst;
    kFirst.m_spProperty = new RendererTestState;
    kFirst.m_spEffect = new RendererTestState;
    // Gets no effect state, so the second draw has to replace the first geometry's effect with
    // null rather than keep it.
    RendererTestGeometry kSecond;
    kSecond.m_spProperty = new RendererTestState;

    kRenderer.BatchRenderShape(reinterpret_cast<NiTriShape*>(&kFirst));
    EXPECT_EQ(kRenderer.GetPropertyStateObject(), kFirst.m_spProperty.Get());
    EXPECT_EQ(kRenderer.GetEffectStateObject(), kFirst.m_spEffect.Get());
    // A geometry without an effect state leaves none current.
    kRenderer.BatchRenderStrips(reinterpret_cast<NiTriStrips*>(&kSecond));
    EXPECT_EQ(kRenderer.GetPropertyStateObject(), kSecond.m_spProperty.Get());
    EXPECT_EQ(kRenderer.GetEffectStateObject(), nullptr);
    // Both names are there already, in call order, with no separate step to flush a batch.
    EXPECT_EQ(kRenderer.m_kCalls, (std::vector<std::string>{"RenderShape", "RenderTristrips"}));
    // The typed view is for code that knows the scene's classes.
    EXPECT_EQ(kRenderer.GetPropertyState<RendererTestState>(), kSecond.m_spProperty.Get());
    Finish(kRenderer);

    // The last references go with the renderer.
    kRenderer.SetPropertyState(nullptr);
    // One reference is left, the geometry's own, which shows that setting null released the
    // renderer's reference.
    EXPECT_EQ(kSecond.m_spProperty->GetRefCount(), 1u);
}

TEST_F(NiRendererTest, CurrentRendererIsTheNewestLiving)
{
    // Requires that each renderer made by an earlier test is gone by now, since the current
    // renderer is shared by the whole process.
    EXPECT_EQ(NiRenderer::GetRenderer(), nullptr);
    // Taken before anything is made; the equal count at the end shows that the renderers and the
    // sorter gave back all their memory.
    int64_t llBlocks = NiMemoryLiveBlocks();
    {
        NiRendererPtr spFirst = new NiTestRenderer;
        EXPECT_EQ(NiRenderer::GetRenderer(), spFirst);
        NiRendererPtr spSecond = new NiTestRenderer;
        EXPECT_EQ(NiRenderer::GetRenderer(), spSecond);
        // An older renderer going away leaves the newer one current.
        spFirst = nullptr;
        EXPECT_EQ(NiRenderer::GetRenderer(), spSecond);
        spSecond = nullptr;
        EXPECT_EQ(NiRenderer::GetRenderer(), nullptr);
    }
    {
        // The sorter is held by the renderer and released with it.
        NiAlphaAccumulatorPtr spSorter = new NiAlphaAccumulator;
        {
            NiTestRenderer kRenderer;
            kRenderer.SetSorter(spSorter);
            // One reference is the test's handle and one the renderer's. When the renderer leaves
            // its scope the count falls back to 1.
            EXPECT_EQ(spSorter->GetRefCount(), 2u);
        }
        EXPECT_EQ(spSorter->GetRefCount(), 1u);
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), llBlocks);
    EXPECT_STREQ(NiRenderer::ms_kClassInfo.GetName(), "NiRenderer");
}

// The forwarders are static and look up the current renderer themselves, so each row is tried with
// no renderer, then with one, then with a null object.
TEST_F(NiRendererTest, PurgeForwardersReachTheCurrentRendererOnly)
{
    // One common signature lets forwarders with different parameter types share a table; each
    // lambda casts the pointer to the type its forwarder takes.
    typedef void (*Forwarder)(void*);
    struct Case
    {
        const char* pcCall;
        Forwarder pfnForward;
    } akCases[] = {
        // Each static forwarder and the operation of the current renderer it reaches.
        {"PurgeEffect", [](void* p) { NiRenderer::PurgeEffect(static_cast<NiDynamicEffect*>(p)); }},
        {"PurgeMaterial", [](void* p) { NiRenderer::PurgeMaterial(static_cast<NiMaterialProperty*>(p)); }},
        {"PurgeScreenTextureRendererData",
         [](void* p) { NiRenderer::PurgeScreenTextureRendererData(static_cast<NiScreenTexture*>(p)); }},
        {"PurgeSkinPartitionRendererData",
         [](void* p) { NiRenderer::PurgeSkinPartitionRendererData(static_cast<NiSkinPartition*>(p)); }},
        {"PurgeSkinInstance", [](void* p) { NiRenderer::PurgeSkinInstance(static_cast<NiSkinInstance*>(p)); }},
        {"PurgeGeometryData", [](void* p) { NiRenderer::PurgeGeometryData(static_cast<NiGeometryData*>(p)); }},
        {"CreatePaletteRendererData",
         [](void* p) { NiRenderer::CreatePaletteRendererData(static_cast<NiPalette*>(p)); }},
    };
    // Only the address matters. It is an int and not an object of the scene, so neither a
    // forwarder nor the renderer may read through it.
    int iObject = 0;
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcCall);
        // Without a renderer nothing happens (the object is never touched).
        ASSERT_EQ(NiRenderer::GetRenderer(), nullptr);
        kCase.pfnForward(&iObject);

        // Lives for one pass of the loop, so the next pass starts without a current renderer
        // again, as its first check demands.
        NiTestRenderer kRenderer;
        kCase.pfnForward(&iObject);
        EXPECT_EQ(kRenderer.m_kCalls, std::vector<std::string>{kCase.pcCall});
        EXPECT_EQ(kRenderer.m_pvLastPurged, &iObject);
        // A null object is not passed on.
        kCase.pfnForward(nullptr);
        EXPECT_EQ(kRenderer.m_kCalls.size(), 1u);
    }
}

TEST_F(NiRendererTest, BaseBodiesAndLastError)
{
    NiTestRenderer kRenderer;
    // This form takes only the layout of the front buffer; the test renderer records the depth and
    // stencil bits that were filled in for it, 32 and 8.
    NiPixelLayout* pkLayout = kRenderer.FindClosestDepthStencilFormat(&NiPixelLayout::X8R8G8B8);
    ASSERT_NE(pkLayout, nullptr);
    EXPECT_EQ(kRenderer.m_uiLastDepthBits, 32u);
    EXPECT_EQ(kRenderer.m_uiLastStencilBits, 8u);
    // The layout belongs to the caller, who has to delete it.
    delete pkLayout;
    EXPECT_TRUE(kRenderer.ReservedQuery(&kRenderer));

    NiRenderer::SetLastErrorString("Creation failed: Invalid Adapter");
    EXPECT_STREQ(NiRenderer::GetLastErrorString(), "Creation failed: Invalid Adapter");
    // A longer text keeps its first 255 characters.
    std::string kLong(300, 'e');
    NiRenderer::SetLastErrorString(kLong.c_str());
    EXPECT_EQ(std::string(NiRenderer::GetLastErrorString()), kLong.substr(0, 255));
    // Null is accepted and acts like an empty text, replacing the long one.
    NiRenderer::SetLastErrorString(nullptr);
    EXPECT_STREQ(NiRenderer::GetLastErrorString(), "");
    // The text is static and would otherwise outlive this test.
    NiRenderer::ClearLastErrorString();
}

class NiRenderTargetGroupTest : public testing::Test
{
};

// The limit is the smaller of the renderer's maximum and four. With a maximum of 2, three buffers
// are refused; with a maximum of 8 the limit stays 4, so five are refused. Zero buffers is a valid
// request and gives a group with no slots.
TEST_F(NiRenderTargetGroupTest, CreateEmptyIsBoundedByTheRenderer)
{
    NiTestRenderer kRenderer;
    struct Case
    {
        const char* pcWhat;
        unsigned int uiRendererMax;
        unsigned int uiBuffers;
        bool bMade;
    } akCases[] = {
        // Up to the renderer's maximum, never past four.
        {"one", 4, 1, true},
        {"four", 4, 4, true},
        {"more than the renderer takes", 2, 3, false},
        {"five with a renderer of eight", 8, 5, false},
        {"none", 4, 0, true},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // Changes the one shared renderer before each row; CreateEmpty must read the maximum at
        // the time of the call.
        kRenderer.m_uiMaxBuffers = kCase.uiRendererMax;
        NiRenderTargetGroupPtr spGroup = NiRenderTargetGroup::CreateEmpty(kCase.uiBuffers, &kRenderer);
        EXPECT_EQ(spGroup != nullptr, kCase.bMade);
        if (spGroup) {
            EXPECT_EQ(spGroup->GetBufferCount(), kCase.uiBuffers);
            for (unsigned int i = 0; i < kCase.uiBuffers; ++i)
                EXPECT_EQ(spGroup->GetBuffer(i), nullptr);
        }
    }
    // Without a renderer there is no maximum to ask for, and the result is null even for a count
    // that would fit.
    EXPECT_EQ(NiRenderTargetGroup::CreateEmpty(1, nullptr), nullptr);
}

TEST_F(NiRenderTargetGroupTest, BuffersAndTheirData)
{
    NiTestRenderer kRenderer;
    // A buffer needs data that knows its layout.
    EXPECT_EQ(Ni2DBuffer::Create(8, 8, nullptr), nullptr);
    // Data without a layout is refused just like no data at all, for colour and depth buffers
    // alike.
    Ni2DBufferDataPtr spBare = new TestBufferData(nullptr);
    EXPECT_EQ(Ni2DBuffer::Create(8, 8, spBare), nullptr);
    EXPECT_EQ(NiDepthStencilBuffer::Create(8, 8, spBare), nullptr);

    Ni2DBufferDataPtr spData = new TestBufferData(&NiPixelLayout::A8R8G8B8);
    Ni2DBufferPtr spBuffer = Ni2DBuffer::Create(64, 32, spData);
    ASSERT_NE(spBuffer, nullptr);
    // Creating the buffer links both ways: the buffer holds the data, and the data points back at
    // the buffer.
    EXPECT_EQ(spData->GetBuffer(), spBuffer);
    EXPECT_EQ(*spBuffer->GetPixelLayout(), NiPixelLayout::A8R8G8B8);

    NiRenderTargetGroupPtr spGroup = NiRenderTargetGroup::CreateEmpty(2, &kRenderer);
    // A group made for two buffers has slots 0 and 1, so index 1 is accepted and index 2 is
    // refused. Slot 0 stays empty for the checks on empty slots.
    EXPECT_TRUE(spGroup->AttachBuffer(spBuffer, 1));
    EXPECT_FALSE(spGroup->AttachBuffer(spBuffer, 2));
    EXPECT_EQ(spGroup->GetBuffer(1), spBuffer);
    EXPECT_EQ(spGroup->GetBufferRendererData(1), spData);
    EXPECT_EQ(spGroup->GetWidth(1), 64u);
    EXPECT_EQ(spGroup->GetHeight(1), 32u);
    EXPECT_EQ(spGroup->GetPixelLayout(1), spData->GetPixelLayout());
    // An empty slot or one past the count has no size and no data.
    EXPECT_EQ(spGroup->GetWidth(0), 0u);
    EXPECT_EQ(spGroup->GetHeight(5), 0u);
    EXPECT_EQ(spGroup->GetBufferRendererData(0), nullptr);
    EXPECT_EQ(spGroup->GetPixelLayout(7), nullptr);
    EXPECT_EQ(spGroup->GetDepthStencilBufferRendererData(), nullptr);

    // New data takes the buffer over; the old data stops pointing at it.
    Ni2DBufferDataPtr spOther = new TestBufferData(&NiPixelLayout::R5G6B5);
    spBuffer->SetRendererData(spOther);
    EXPECT_EQ(spOther->GetBuffer(), spBuffer);
    EXPECT_EQ(spData->GetBuffer(), nullptr);
    // The group reports 16 without being told, since it reads the size from the attached buffer
    // and keeps no copy.
    spBuffer->Resize(16, 8);
    EXPECT_EQ(spGroup->GetWidth(1), 16u);
    // A buffer that dies leaves its data pointing nowhere.
    spGroup = nullptr;
    // The group held a reference too, so the buffer dies only now that both are released. The data
    // lives on through spOther, which is why its back pointer can still be read.
    spBuffer = nullptr;
    EXPECT_EQ(spOther->GetBuffer(), nullptr);
}

// The default depth buffer is tried first if asked for and used only if compatible; otherwise a
// new one is made if that was asked for. In "default else create" the default does not suit, so
// the group gets a new 64 by 32 buffer in D24S8.
TEST_F(NiRenderTargetGroupTest, CreateWithDepthStencilChoices)
{
    NiTestRenderer kRenderer;
    Ni2DBufferPtr spBuffer = Ni2DBuffer::Create(64, 32, new TestBufferData(&NiPixelLayout::X8R8G8B8));
    kRenderer.m_spDefaultDepth = NiDepthStencilBuffer::Create(64, 32, new TestBufferData(&NiPixelLayout::D24S8));
    struct Case
    {
        const char* pcWhat;
        bool bUseDefault;
        bool bCreate;
        bool bCompatible;
        // When false, the renderer cannot make the data for a new depth buffer. This matters only
        // in rows that get as far as making one.
        bool bRendererMakes;
        bool bMade;
        // 0 none, 1 the default one, 2 a new one
        int iDepth;
    } akCases[] = {
        // No depth buffer asked for: none.
        {"plain", false, false, true, true, true, 0},
        // The default one when it suits the buffer.
        {"default", true, false, true, true, true, 1},
        {"default does not suit", true, false, false, true, true, 0},
        // A new one in the closest format, also when the default does not suit.
        {"create", false, true, true, true, true, 2},
        {"default else create", true, true, false, true, true, 2},
        {"default before create", true, true, true, true, true, 1},
        // A depth buffer asked to be made that cannot be made fails the group.
        {"create fails", false, true, true, false, false, 0},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        kRenderer.m_bDepthCompatible = kCase.bCompatible;
        kRenderer.m_bMakeTextureData = kCase.bRendererMakes;
        // Counted for each row, with the group in an inner scope, so that everything made for it
        // is released before the comparison. This also covers the failing row, which must leave
        // nothing behind.
        int64_t llBlocks = NiMemoryLiveBlocks();
        {
            NiRenderTargetGroupPtr spGroup =
                NiRenderTargetGroup::Create(spBuffer, &kRenderer, kCase.bUseDefault, kCase.bCreate);
            ASSERT_EQ(spGroup != nullptr, kCase.bMade);
            if (spGroup) {
                EXPECT_EQ(spGroup->GetBufferCount(), 1u);
                EXPECT_EQ(spGroup->GetBuffer(0), spBuffer);
                NiDepthStencilBuffer* pkDepth = spGroup->GetDepthStencilBuffer();
                switch (kCase.iDepth) {
                case 0:
                    EXPECT_EQ(pkDepth, nullptr);
                    break;
                case 1:
                    EXPECT_EQ(pkDepth, kRenderer.m_spDefaultDepth);
                    break;
                default:
                    ASSERT_NE(pkDepth, nullptr);
                    EXPECT_NE(pkDepth, kRenderer.m_spDefaultDepth);
                    EXPECT_EQ(pkDepth->GetWidth(), 64u);
                    EXPECT_EQ(pkDepth->GetHeight(), 32u);
                    EXPECT_EQ(*spGroup->GetDepthStencilBufferRendererData()->GetPixelLayout(), NiPixelLayout::D24S8);
                    // Tests for the exact class, so a plain Ni2DBuffer in the depth slot would not
                    // pass.
                    EXPECT_TRUE(NiIsExactKindOf(&NiDepthStencilBuffer::ms_kClassInfo, pkDepth));
                }
            }
        }
        // The layout the renderer handed out is not kept.
        EXPECT_EQ(NiMemoryLiveBlocks(), llBlocks);
    }
    // A null buffer or a null renderer gives no group.
    EXPECT_EQ(NiRenderTargetGroup::Create(nullptr, &kRenderer, true), nullptr);
    EXPECT_EQ(NiRenderTargetGroup::Create(spBuffer, nullptr, false), nullptr);
}

// A state whose last release happens while its renderer is being destroyed.
class StateSeeingRenderer : public NiRefObject
{
public:
    // The pointed-to variable must outlive this object, as the destructor writes to it.
    explicit StateSeeingRenderer(NiRenderer** ppkSeen) : m_ppkSeen(ppkSeen) {}
    // Records which renderer is current at the moment of the last release, the one a purge from
    // this destructor would reach.
    ~StateSeeingRenderer() override { *m_ppkSeen = NiRenderer::GetRenderer(); }

private:
    NiRenderer** m_ppkSeen;
};

TEST(NiRendererLifetimeTest, StatesReleasedByADyingRendererDoNotReachIt)
{
    // Starts at a value that is neither null nor a real renderer and is never dereferenced. A null
    // afterwards therefore proves that the state's destructor ran and found no renderer, not that
    // it was skipped.
    NiRenderer* pkSeen = reinterpret_cast<NiRenderer*>(1);
    {
        NiTestRenderer kRenderer;
        ASSERT_EQ(NiRenderer::GetRenderer(), &kRenderer);
        // The renderer holds the only reference, so the state dies during the renderer's own
        // destruction. For the check to hold, the renderer must stop being the current one before
        // it releases its states.
        kRenderer.SetPropertyState(new StateSeeingRenderer(&pkSeen));
    }
    // Whatever the state's destruction purges must find no renderer, not a half-destroyed one.
    EXPECT_EQ(pkSeen, nullptr);
    EXPECT_EQ(NiRenderer::GetRenderer(), nullptr);
}

} // namespace nirenderer_test
