// The bridge on the kit's test host: registry and layers, the event queue, geometry and the hit test.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ZPosCtrl.h"

#include <gfc/GLayout.h>
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <regex>

namespace ui_test {
namespace {

// Tests how the manager keeps top-level windows and applies events to them. Registration puts a
// control under the desktop at a layer from 0 to 8 and gives it a handle; lookups, hit tests and
// events then reach it through that handle or a GCD. Events go either straight to
// ProcessEventMessage or through the queue, which Update works off and ClearEventQueue empties.
// Refusals show as a 0, null or false result, in several cases with a log line, so tests compare
// log counts before and after.
class KvUI_GFCManagerTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
    }
    // A registered test window of a size at a layer; the registry keeps it.
    TestWindow* AddWindow(int32_t iLayer, int iX = 10, int iY = 10, int iWidth = 200, int iHeight = 100)
    {
        TestWindow* pkWindow = new TestWindow;
        pkWindow->SetPlacement(0x4, iX, iY, iWidth, iHeight);
        // Creates the inner control that tests reach through m_pkChild, so it has to happen before
        // the window is handed out.
        pkWindow->BuildContents(0);
        const int32_t iHandle = KvUI_GFCManager::RegisterControl(pkWindow, iLayer);
        pkWindow->Release();
        // A handle of 0 means the registration was refused. The window is then no longer held by
        // anyone, so null is returned and pkWindow is not touched again.
        return iHandle ? Window(iHandle) : nullptr;
    }
    // Reads the layer from the manager's view of the desktop, not from the window's own GetLayer.
    // The -1 stays if nothing is written, so a failed lookup is not mistaken for layer 0.
    static int32_t LayerOf(GCtrl* pkControl)
    {
        int32_t iLayer = -1;
        KvUI_GFCManager::FindZLayer(pkControl, &iLayer, nullptr);
        return iLayer;
    }
    // Depth counts downwards within one layer: 0 is the topmost window there, 1 the one below it.
    static int32_t DepthOf(GCtrl* pkControl)
    {
        int32_t iDepth = -1;
        KvUI_GFCManager::FindZLayer(pkControl, nullptr, &iDepth);
        return iDepth;
    }
};

TEST_F(KvUI_GFCManagerTest, HandlesRiseAcrossARestartAndARefusedControlUsesNone)
{
    TestWindow* pkFirst = AddWindow(2);
    ASSERT_NE(pkFirst, nullptr);
    const int32_t iFirst = pkFirst->GetHandle();
    EXPECT_GT(iFirst, 10); // the nine layer markers and the balloon came first

    // A control that already has a parent is refused, logged, and takes no handle.
    GCtrl* pkChild = pkFirst->m_pkChild;
    // The child's parent is the window, not the desktop, and moving it would tear it out of there.
    EXPECT_EQ(KvUI_GFCManager::RegisterControl(pkChild, 2), 0);
    EXPECT_NE(LastLogLine().find("AddControlToMainFormWithZPos Error!"), std::string::npos);
    // So is a layer outside 0-8.
    GCtrl* pkLoose = new GCtrl(0x1100, GRect{0, 0, 9, 9}, 0, 0, 0);
    EXPECT_EQ(KvUI_GFCManager::RegisterControl(pkLoose, 9), 0);
    EXPECT_EQ(KvUI_GFCManager::RegisterControl(pkLoose, -1), 0);
    // The next number after iFirst, although three attempts were refused in between. A refusal
    // must therefore be decided before a handle is drawn.
    EXPECT_EQ(KvUI_GFCManager::RegisterControl(pkLoose, 2), iFirst + 1);
    // The registry has its own reference by now; this drops the one from new.
    pkLoose->Release();

    // Shutdown empties the registry and drops the desktop, but the handle counter runs on, so an
    // old handle cannot name a new window.
    RvUI_InterfaceManager::Shutdown();
    EXPECT_EQ(KvUI_GFCManager::GetCtrl(iFirst), nullptr);
    EXPECT_EQ(KvUI_GFCManager::GetDesktop(), nullptr);
    StartUi();
    TestWindow* pkAgain = AddWindow(2);
    ASSERT_NE(pkAgain, nullptr);
    // The last handle given out was iFirst + 1. The restart takes ten, iFirst + 2 to iFirst + 11,
    // which leaves iFirst + 12 for this window.
    EXPECT_EQ(pkAgain->GetHandle(), iFirst + 2 + 10); // nine new markers and the balloon, then this one
}

TEST_F(KvUI_GFCManagerTest, LayersOrderDrawingHitTestAndDepthsWhateverTheOrderOfAdding)
{
    // Windows over one point, added in mixed order of layers.
    const int32_t aiLayers[] = {5, 2, 3, 2, 0, 1};
    std::vector<TestWindow*> kWindows;
    for (int32_t iLayer : aiLayers)
        kWindows.push_back(AddWindow(iLayer, 100, 100, 200, 100));
    // The layer found from the position among the desktop's children and the one stored in the
    // window have to agree.
    for (size_t i = 0; i < kWindows.size(); ++i) {
        ASSERT_NE(kWindows[i], nullptr);
        EXPECT_EQ(LayerOf(kWindows[i]), aiLayers[i]) << i;
        EXPECT_EQ(kWindows[i]->GetLayer(), aiLayers[i]) << i;
    }
    // Within layer 2 the later one is on top.
    EXPECT_EQ(DepthOf(kWindows[3]), 0);
    EXPECT_EQ(DepthOf(kWindows[1]), 1);
    // Drawing order (children from the bottom) never goes down a layer.
    GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop();
    int32_t iPrevious = -1;
    for (int i = 0; i < pkDesktop->GetChildCount(); ++i) {
        GCtrl* pkChild = pkDesktop->GetChild(i);
        // The layer markers are children of the desktop too, but they separate the layers and are
        // no windows, so they are left out of the comparison.
        if (KvUI_IsKindOf<KvUI_ZPosCtrl>(pkChild))
            continue;
        const int32_t iLayer = LayerOf(pkChild);
        // Equal is allowed, since several windows may share a layer. The balloon window takes part
        // as well, at its own layer.
        EXPECT_GE(iLayer, iPrevious);
        iPrevious = iLayer;
    }
    // The highest layer is hit first.
    EXPECT_EQ(KvUI_GFCManager::GetWindowHandleAtPoint(150, 150), kWindows[0]->GetHandle());

    // Raised at its own layer: the top of layer 2, still below layers 3 and 5.
    WindowRestoreOption kKeep(-1, 0);
    EXPECT_TRUE(KvUI_GFCManager::BringToFront(kWindows[1], &kKeep));
    EXPECT_EQ(LayerOf(kWindows[1]), 2);
    EXPECT_EQ(DepthOf(kWindows[1]), 0);
    // A smaller child index is drawn earlier and so lies beneath.
    EXPECT_LT(pkDesktop->GetChildIndex(kWindows[1]), pkDesktop->GetChildIndex(kWindows[2]));
    // Raised into layer 8: now hit first; a layer outside 0-8 is refused.
    WindowRestoreOption kTop(8, 1);
    EXPECT_TRUE(KvUI_GFCManager::BringToFront(kWindows[4], &kTop));
    EXPECT_EQ(LayerOf(kWindows[4]), 8);
    EXPECT_EQ(kWindows[4]->GetLayer(), 8);
    EXPECT_EQ(KvUI_GFCManager::GetActiveWindow(), kWindows[4]);
    EXPECT_EQ(KvUI_GFCManager::GetWindowHandleAtPoint(150, 150), kWindows[4]->GetHandle());
    WindowRestoreOption kBad(9, 1);
    EXPECT_FALSE(KvUI_GFCManager::BringToFront(kWindows[2], &kBad));
    // The refusal must come before anything is moved: the window is still in layer 3.
    EXPECT_EQ(LayerOf(kWindows[2]), 3);
    EXPECT_NE(LastLogLine().find("BringToFront Error!"), std::string::npos);
}

TEST_F(KvUI_GFCManagerTest, HitTestFindsTheWindowOfAChildAndLooksThroughTheFade)
{
    // The child sits at (20, 20) inside the window, so at (30, 30) on the screen, and the point
    // (40, 40) of the second case falls on it. The answer is the window's handle, since the child
    // has none.
    TestWindow* pkWindow = AddWindow(2, 10, 10, 200, 100);
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int x, y;
        int32_t iExpected;
    } akCases[] = {
        {15, 15, pkWindow->GetHandle()}, // the window itself
        {40, 40, pkWindow->GetHandle()}, // its child control at (20, 20) inside it
        {400, 400, 0},                    // nothing
    };
    // The fade window covers the whole screen above the window's layer. If the hit test did not
    // pass through it, it would be found at each of the three points, even at (400, 400), where 0
    // is expected.
    KvUI_GFCManager::StartScreenFadeOut(0, 1.0f);
    ASSERT_NE(KvUI_GFCManager::GetFadeWindow(), nullptr);
    for (const Case& kCase : akCases)
        EXPECT_EQ(KvUI_GFCManager::GetWindowHandleAtPoint(kCase.x, kCase.y), kCase.iExpected) << kCase.x;
}

TEST_F(KvUI_GFCManagerTest, ScreenGeometry)
{
    int iX = 0;
    int iY = 0;
    // Odd sizes pin down the rounding: 400 - 50 = 350 and 300 - 25 = 275, where each half is cut
    // separately. Halving the difference, (800 - 101) / 2, would give 349.
    KvUI_GFCManager::CalcCenteredPosition(101, 51, 800, 600, iX, iY);
    EXPECT_EQ(iX, 350);
    EXPECT_EQ(iY, 275);
    KvUI_GFCManager::CalcCenteredPosition(100, 50, -1, -1, iX, iY); // the screen as the area
    EXPECT_EQ(iX, 350);
    EXPECT_EQ(iY, 275);
    struct Case
    {
        int iWidth, iHeight, iType;
        bool bLogged;
    } akCases[] = {
        {800, 600, 0, false},
        {1024, 768, 1, false},
        {1280, 1011, 2, false},
        {1280, 1024, 0, true}, // not a size of the game: reported
    };
    for (const Case& kCase : akCases) {
        // The rectangle includes its right and bottom edges, so a width of 800 ends at 799. Being
        // one off here would turn a known size into an unknown one.
        host->Application().SetMainFormRect(GRect{0, 0, kCase.iWidth - 1, kCase.iHeight - 1});
        const size_t uiLines = LogLines().size();
        // An unknown size still gets an answer, type 0, the same as 800 by 600. Just the extra log
        // line tells the two apart.
        EXPECT_EQ(KvUI_GFCManager::GetScreenSizeType(), kCase.iType) << kCase.iWidth;
        EXPECT_EQ(LogLines().size(), uiLines + (kCase.bLogged ? 1 : 0)) << kCase.iWidth;
    }
}

TEST_F(KvUI_GFCManagerTest, AMissingWindowWritesOneLogRecord)
{
    const size_t uiLines = LogLines().size();
    // A handle far above any given out in a test, so the lookup has to fail.
    EXPECT_EQ(KvUI_GFCManager::GetControlByGCD(GCD(987654, GCD::KIND_WINDOW)), nullptr);
    const std::vector<std::string> kLines = LogLines();
    ASSERT_EQ(kLines.size(), uiLines + 1);
    // regex_match compares the complete record, so the tab, the spelling and the order of the
    // fields are all fixed by this test. The line number is left open, as it shifts with edits to
    // the source.
    EXPECT_TRUE(std::regex_match(kLines.back(),
                                 std::regex("GetControlByGCD error\tFileName=KvUI_GFCManager, Line=[0-9]+ "
                                            "Calender=[0-9]+ [0-9]{2}/[0-9]{2}, Time=[0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << kLines.back();
    // With the switch off nothing is written.
    SetInterfaceErrorLogEnabled(false);
    KvUI_GFCManager::GetControlByGCD(GCD(987654, GCD::KIND_WINDOW));
    // Still the count from the first lookup, so the second one added nothing.
    EXPECT_EQ(LogLines().size(), uiLines + 1);
}

// Builds a type 16 event that shows or hides a window. Ownership depends on the path: a test that
// calls ProcessEventMessage itself deletes the event, while one that posts it hands it over.
KvUI_ControlEvent* ShowEvent(int32_t iHandle, bool bVisible)
{
    KvUI_ControlEventData* pkData = new KvUI_ControlEventData;
    // The flag marks which field of the data is to be applied. Without it m_ucVisible would be a
    // value nobody asked to set.
    pkData->m_uiFlags = KvUI_ControlEventData::FLAG_VISIBLE;
    pkData->m_ucVisible = bVisible ? 1 : 0;
    return new KvUI_ControlEvent(16, GCD(iHandle, GCD::KIND_WINDOW), pkData);
}

TEST_F(KvUI_GFCManagerTest, EventTypesAgainstTheRightClassAWrongClassAndAMissingWindow)
{
    TestWindow* pkWindow = AddWindow(2);
    ASSERT_NE(pkWindow, nullptr);
    const int32_t iHandle = pkWindow->GetHandle();
    struct Case
    {
        const char* pcWhat;
        KvUI_UIEvent* pkEvent;
        bool bResult;
        const char* pcLastLog; // null: nothing logged
    } akCases[] = {
        {"control event on the window", ShowEvent(iHandle, false), true, nullptr},
        {"control event on a missing window", ShowEvent(iHandle + 100, true), false, "ProcessEventMessage error"},
        {"icon event on a window (not an icon)",
         new KvUI_ControlEvent(2, GCD(iHandle, GCD::KIND_WINDOW), new KvUI_EventPayload(1)), false,
         "ProcessEventMessage error"},
        {"table cell notification", new KvUI_ValueEvent(4, GCD(iHandle, 5), 1), true, nullptr},
        {"button caption notification", new KvUI_UIEvent(6), true, nullptr},
        {"animation notification", new KvUI_UIEvent(19), true, nullptr},
    };
    // The false argument goes round the hook, so the manager's own handling is what gets tested.
    // The three notifications are accepted without any effect or log line, unlike the two events
    // whose target is missing or of the wrong class.
    for (Case& kCase : akCases) {
        const size_t uiLines = LogLines().size();
        EXPECT_EQ(KvUI_GFCManager::ProcessEventMessage(kCase.pkEvent, false), kCase.bResult) << kCase.pcWhat;
        if (kCase.pcLastLog)
            EXPECT_NE(LastLogLine().find(kCase.pcLastLog), std::string::npos) << kCase.pcWhat;
        else
            EXPECT_EQ(LogLines().size(), uiLines) << kCase.pcWhat;
        // Processing leaves the event with the caller, and each event is used in one case only.
        delete kCase.pkEvent;
    }
    // The first case hid the window. The show event of the second was aimed at another handle and
    // must not have reached this one.
    EXPECT_FALSE(pkWindow->IsVisible());

    // With a hook the hook's answer is the result.
    KvUI_GFCManager::SetEventHook([](KvUI_UIEvent*) { return false; });
    // Lives on the stack, which works because ProcessEventMessage does not take the event over.
    KvUI_UIEvent kNothing(19);
    EXPECT_FALSE(KvUI_GFCManager::ProcessEventMessage(&kNothing, true));
    // The same event with the hook left out gets the manager's own answer, true, even though the
    // hook is still set.
    EXPECT_TRUE(KvUI_GFCManager::ProcessEventMessage(&kNothing, false));
}

// The hook is a free function, so its calls are counted here; the test sets the count back before
// it relies on it.
int g_iHookCalls = 0;
// On type 30 it posts a type 31 event while the queue is being worked off. Type 31 posts nothing
// more, so the pass comes to an end.
bool PostingHook(KvUI_UIEvent* pkEvent)
{
    ++g_iHookCalls;
    if (pkEvent->m_iType == 30)
        KvUI_GFCManager::PostEventMessage(new KvUI_UIEvent(31), false); // joins this pass
    // Passes false so that the manager handles the event itself; true would call this hook again
    // without end.
    return KvUI_GFCManager::ProcessEventMessage(pkEvent, false);
}

TEST_F(KvUI_GFCManagerTest, TheQueueAppliesEverythingInOnePassAndKeepsItForTheConsumer)
{
    TestWindow* pkWindow = AddWindow(2);
    ASSERT_NE(pkWindow, nullptr);
    KvUI_GFCManager::SetEventHook(&PostingHook);
    g_iHookCalls = 0;
    // Empties the queue so that the keys checked below belong to this test's events.
    KvUI_GFCManager::ClearEventQueue();

    // Immediate events are applied at once and never queued.
    EXPECT_TRUE(KvUI_GFCManager::PostEventMessage(ShowEvent(pkWindow->GetHandle(), false), true));
    EXPECT_FALSE(pkWindow->IsVisible());
    EXPECT_TRUE(KvUI_GFCManager::GetEventQueue().empty());
    EXPECT_FALSE(KvUI_GFCManager::PostEventMessage(nullptr, false));

    // A failing event does not stop the ones after it.
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(2, GCD(pkWindow->GetHandle(), 1), nullptr), false);
    KvUI_GFCManager::PostEventMessage(new KvUI_UIEvent(30), false);
    KvUI_GFCManager::PostEventMessage(ShowEvent(pkWindow->GetHandle(), true), false);
    // The immediate post above may have gone through the hook, so the count starts afresh for the
    // queued pass.
    g_iHookCalls = 0;
    // One failed event is enough to make the whole pass report false, yet the show event behind it
    // has still taken effect.
    EXPECT_FALSE(KvUI_GFCManager::Update(1.0f));
    EXPECT_EQ(g_iHookCalls, 4); // the three and the one posted meanwhile
    EXPECT_TRUE(pkWindow->IsVisible());
    EXPECT_FLOAT_EQ(KvUI_GFCManager::GetFrameTime(), 1.0f);

    // The events stay for the consumer, keyed in posting order.
    ASSERT_EQ(KvUI_GFCManager::GetEventQueue().size(), 4u);
    int32_t iKey = -1;
    EXPECT_NE(KvUI_GFCManager::FindQueuedEvent(31, 0, &iKey), nullptr);
    EXPECT_EQ(iKey, 3);
    // The second argument is the key to start from. The type 2 event sits at key 0, so a search
    // from 1 passes it by.
    EXPECT_EQ(KvUI_GFCManager::FindQueuedEvent(2, 1, &iKey), nullptr); // key 0 is below the start
    KvUI_GFCManager::ClearEventQueue();
    EXPECT_TRUE(KvUI_GFCManager::GetEventQueue().empty());
    // With nothing queued there is nothing to fail, so the result is true.
    EXPECT_TRUE(KvUI_GFCManager::Update(2.0f));
}

TEST_F(KvUI_GFCManagerTest, ALeftClickOnTheCloseButtonClosesTheWindow)
{
    TestWindow* pkWindow = AddWindow(2);
    ASSERT_NE(pkWindow, nullptr);
    // Opened first, as a window that is already closed would make the three ignored clicks look
    // wrong.
    pkWindow->OnRestore(nullptr, nullptr);
    struct Case
    {
        int32_t iButton, iAction, iSubId;
        bool bCloses;
    } akCases[] = {
        {1, 1, GCD::SUB_CLOSE, false},     // the right button
        {0, 2, GCD::SUB_CLOSE, false},     // a double click
        {0, 1, GCD::SUB_TITLE_ICON, false}, // another part
        {0, 1, GCD::SUB_CLOSE, true},
    };
    // The closing click has to stay last, because nothing opens the window again between the
    // cases.
    for (const Case& kCase : akCases) {
        KvUI_IconNotifyEvent* pkEvent = new KvUI_IconNotifyEvent;
        pkEvent->m_iButton = kCase.iButton;
        pkEvent->m_iAction = kCase.iAction;
        pkEvent->m_kGCD = GCD(pkWindow->GetHandle(), GCD::KIND_WINDOW_PART, kCase.iSubId);
        KvUI_GFCManager::PostEventMessage(pkEvent, false);
        // True in the ignored cases as well: a click that closes nothing is handled, not failed.
        EXPECT_TRUE(KvUI_GFCManager::Update(1.0f));
        // Applied events stay in the queue, so it is emptied to leave one click for each case.
        KvUI_GFCManager::ClearEventQueue();
        EXPECT_EQ(pkWindow->IsClosed(), kCase.bCloses) << kCase.iButton << kCase.iAction;
    }
}

// A window whose one icon is addressed by kind 3.
class IconHolder : public TestWindow
{
public:
    IconHolder()
    {
        m_pkIcon = new KvUI_IconCtrl(0, false, -1);
        m_pkIcon->SetPlacement(0, 5, 5, 32, 32);
        AddChild(m_pkIcon);
        // The holder keeps the icon alive as its parent, so m_pkIcon is a borrowed pointer that
        // lasts as long as the holder.
        m_pkIcon->Release();
    }
    // This is how a GCD inside a window is resolved: the handle leads to the window, and the
    // window is asked for the part. Kinds it does not know go on to the base class.
    GCtrl* GetControlByGCD(const GCD& kGCD) override
    {
        return kGCD.m_iKind == KvUI_IconCtrl::GCD_KIND ? m_pkIcon : TestWindow::GetControlByGCD(kGCD);
    }
    KvUI_IconCtrl* m_pkIcon;
};

TEST_F(KvUI_GFCManagerTest, ADroppedMinimisedIconMovesUnlessItFellOnAShortcutSlot)
{
    TestWindow* pkWindow = AddWindow(2);
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->OnRestore(nullptr, nullptr);
    // The minimised icon comes into being here, and it is what gets dragged, not the window.
    pkWindow->Minimize(nullptr);
    GCtrl* pkMinimised = pkWindow->GetMinimizedIcon();
    ASSERT_NE(pkMinimised, nullptr);
    IconHolder* pkHolder = new IconHolder;
    const int32_t iHolder = KvUI_GFCManager::RegisterControl(pkHolder, 2);
    pkHolder->Release();
    // Names the holder's icon by handle and kind, as the drop event does with its target.
    const GCD kSlot(iHolder, KvUI_IconCtrl::GCD_KIND);
    struct Case
    {
        const char* pcWhat;
        int32_t iTargetKind;
        GCD kTarget;
        bool bShortcutSlot;
        bool bMoves;
    } akCases[] = {
        {"onto the desktop", KvUI_IconNotifyEvent::TARGET_NOTHING, GCD(), false, true},
        {"onto a window", KvUI_IconNotifyEvent::TARGET_WINDOW, GCD(), false, true},
        {"onto an icon", KvUI_IconNotifyEvent::TARGET_ICON, kSlot, false, true},
        {"onto an icon of a missing window", KvUI_IconNotifyEvent::TARGET_ICON, GCD(iHolder + 100, 3), false, true},
        {"onto a shortcut slot", KvUI_IconNotifyEvent::TARGET_ICON, kSlot, true, false},
    };
    int iX = 100;
    // Third and fifth case aim at the same icon and differ in the shortcut flag alone, so it is
    // the flag that stops the move.
    for (const Case& kCase : akCases) {
        pkHolder->m_pkIcon->SetShortcutSlot(kCase.bShortcutSlot);
        const GRect kBefore = pkMinimised->GetRect();
        KvUI_IconNotifyEvent* pkEvent = new KvUI_IconNotifyEvent;
        pkEvent->m_iAction = KvUI_IconNotifyEvent::ACTION_DROPPED;
        // The icon that was dragged is the source; the target has a GCD of its own in the event.
        pkEvent->m_kGCD = *KvUI_GFCManager::GetControlGCD(pkMinimised);
        pkEvent->m_iTargetKind = kCase.iTargetKind;
        pkEvent->m_kTargetGCD = kCase.kTarget;
        pkEvent->m_iMouseX = iX;
        pkEvent->m_iMouseY = 150;
        pkEvent->m_iDragOffsetX = 5;
        pkEvent->m_iDragOffsetY = 6;
        const size_t uiLines = LogLines().size();
        // A target whose window is missing is no error here: the icon moves, the result is true
        // and the log does not grow.
        EXPECT_TRUE(KvUI_GFCManager::PostEventMessage(pkEvent, true)) << kCase.pcWhat;
        EXPECT_EQ(LogLines().size(), uiLines) << kCase.pcWhat;
        const GRect kAfter = pkMinimised->GetRect();
        // The new corner is the mouse less the drag offset: 100 - 5 = 95 and 150 - 6 = 144. The
        // size must not change with it.
        if (kCase.bMoves) {
            EXPECT_EQ(kAfter.left, iX - 5) << kCase.pcWhat;
            EXPECT_EQ(kAfter.top, 144) << kCase.pcWhat;
            EXPECT_EQ(kAfter.right - kAfter.left, kBefore.right - kBefore.left) << kCase.pcWhat;
        } else {
            EXPECT_EQ(kAfter, kBefore) << kCase.pcWhat;
        }
        // Shifts the drop point so that a move is visible in the next case. The slot case drops at
        // 180, which would give 175, but the icon stays at the 155 it got before.
        iX += 20;
    }
}

TEST_F(KvUI_GFCManagerTest, TheMinimisedIconRestoresItsOwnWindowOnly)
{
    TestWindow* pkFirst = AddWindow(2);
    TestWindow* pkSecond = AddWindow(2);
    ASSERT_TRUE(pkFirst && pkSecond);
    for (TestWindow* pkWindow : {pkFirst, pkSecond}) {
        pkWindow->OnRestore(nullptr, nullptr);
        pkWindow->Minimize(nullptr);
    }
    EXPECT_FALSE(KvUI_GFCManager::RestoreMinimizedWindow(nullptr, 0));
    EXPECT_FALSE(KvUI_GFCManager::RestoreMinimizedWindow(pkFirst, 0)); // a window is not its icon
    // The icon alone has to lead to its window. With two windows minimised, picking the wrong one
    // or restoring both would show in the checks that follow.
    EXPECT_TRUE(KvUI_GFCManager::RestoreMinimizedWindow(pkSecond->GetMinimizedIcon(), 0));
    EXPECT_TRUE(pkFirst->IsMinimized());
    EXPECT_FALSE(pkSecond->IsMinimized());
    EXPECT_FALSE(pkSecond->IsClosed());
}

TEST_F(KvUI_GFCManagerTest, RegistryLookups)
{
    TestWindow* pkWindow = AddWindow(2);
    ASSERT_NE(pkWindow, nullptr);
    GCtrl* pkChild = pkWindow->m_pkChild;
    // All three lookups climb from the child to the registered window above it.
    EXPECT_EQ(KvUI_GFCManager::GetTopLevelControl(pkChild), pkWindow);
    EXPECT_EQ(KvUI_GFCManager::GetOwnerWindow(pkChild), pkWindow);
    EXPECT_EQ(KvUI_GFCManager::GetSelectionWindow(pkChild), pkWindow);
    EXPECT_EQ(KvUI_GFCManager::GetControlHandle(pkWindow), pkWindow->GetHandle());
    // No climbing here: a handle belongs to the registered control itself, so its child answers 0.
    EXPECT_EQ(KvUI_GFCManager::GetControlHandle(pkChild), 0);
    EXPECT_EQ(KvUI_GFCManager::GetControlByGCD(GCD(pkWindow->GetHandle(), GCD::KIND_WINDOW)), pkWindow);
    // The window exists but knows no part of kind 7, so the result is null just as for a missing
    // window.
    EXPECT_EQ(KvUI_GFCManager::GetControlByGCD(GCD(pkWindow->GetHandle(), 7)), nullptr);
    EXPECT_FALSE(KvUI_GFCManager::CheckControlStatus(GCD(pkWindow->GetHandle(), GCD::KIND_WINDOW), 2));
    EXPECT_FALSE(KvUI_GFCManager::CheckControlStatus(GCD(pkWindow->GetHandle(), GCD::KIND_WINDOW), 5));
    EXPECT_NE(LastLogLine().find("CheckControlStatus error"), std::string::npos);
    EXPECT_FALSE(KvUI_GFCManager::HasFocusedControl());
    EXPECT_EQ(KvUI_GFCManager::GetControlGCD(pkChild), nullptr);

    // The window's input switch sets the UI's flag and the window's no-input bit.
    pkWindow->SetInputDisabled(true);
    EXPECT_TRUE(KvUI_GFCManager::GetInputDisabledFlag());
    EXPECT_FALSE(pkWindow->AcceptsInput());
    pkWindow->SetInputDisabled(false);
    EXPECT_FALSE(KvUI_GFCManager::GetInputDisabledFlag());
    EXPECT_TRUE(pkWindow->AcceptsInput());

    // Markers exist for the layers 0 to 8, so 9 is one past the end.
    EXPECT_FALSE(KvUI_GFCManager::SetZLayerMarker(9, nullptr));
    // Handles by control follow registration: a second window has its own; once the first is let go, only the
    // second is found, and after a restart neither.
    TestWindow* pkSecond = AddWindow(3);
    ASSERT_NE(pkSecond, nullptr);
    EXPECT_EQ(KvUI_GFCManager::GetControlHandle(pkSecond), pkSecond->GetHandle());
    EXPECT_NE(pkSecond->GetHandle(), pkWindow->GetHandle());
    // Kept just as an address to look up. The registry held the window, so it may be destroyed by
    // the next call, and the pointer must not be dereferenced afterwards.
    const GCtrl* pkGone = pkWindow;
    EXPECT_TRUE(KvUI_GFCManager::UnregisterControlByObject(pkWindow));
    EXPECT_FALSE(KvUI_GFCManager::UnregisterControlByObject(pkChild));
    // The entry by control has to go together with the one by handle, or an old address would
    // still answer.
    EXPECT_EQ(KvUI_GFCManager::GetControlHandle(const_cast<GCtrl*>(pkGone)), 0);
    EXPECT_EQ(KvUI_GFCManager::GetControlHandle(pkSecond), pkSecond->GetHandle());
    RvUI_InterfaceManager::Shutdown();
    EXPECT_EQ(KvUI_GFCManager::GetControlHandle(pkSecond), 0);
    StartUi();
}

TEST_F(KvUI_GFCManagerTest, AddCtrlToLayoutFixesTheSidesGiven)
{
    GVBoxLayout* pkLayout = new GVBoxLayout(1, 0);
    GCtrl* pkFirst = new GCtrl(0x1100, GRect{0, 0, 9, 9}, 0, 0, 0);
    GCtrl* pkSecond = new GCtrl(0x1100, GRect{0, 0, 9, 9}, 0, 0, 0);
    // A side of 0 is left free, so only the width is fixed at 40. The index -1 appends.
    GLayoutItem* pkItem = AddCtrlToLayout(pkLayout, pkFirst, 40, 0, kGLayoutItemStretch, -1);
    ASSERT_NE(pkItem, nullptr);
    EXPECT_EQ(pkItem->GetSizePolicy(), kGLayoutFixedWidth);
    EXPECT_EQ(pkItem->GetFixedSize().width, 40);
    EXPECT_EQ(pkItem->GetItemFlags(), kGLayoutItemStretch);
    // The other way round: no width, a height of 12, and index 0, which puts it ahead of the item
    // added before.
    GLayoutItem* pkFront = AddCtrlToLayout(pkLayout, pkSecond, 0, 12, 0, 0);
    EXPECT_EQ(pkFront->GetSizePolicy(), kGLayoutFixedHeight);
    EXPECT_EQ(pkLayout->GetItem(0), pkFront); // inserted at the index
    // Without a control no item is made, even though both sides are given.
    EXPECT_EQ(AddCtrlToLayout(pkLayout, nullptr, 1, 1, 0, -1), nullptr);
    // Drops the test's own references from new, first those of the controls and then that of the
    // layout.
    pkFirst->Release();
    pkSecond->Release();
    pkLayout->Release();
}

} // namespace
} // namespace ui_test
