// The window base: states and parking, owner and modal blocking, the 37-pixel rule, input, painting, the
// builders and the selection registry.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Ctrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <gfc/GProperty.h>

namespace ui_test {
namespace {

// Counts by the type number alone, whatever the sub-kind or action of the event, so callers clear
// the queue first when they want the events of one step.
int CountQueued(int32_t iType)
{
    int iCount = 0;
    for (const auto& kEntry : KvUI_GFCManager::GetEventQueue())
        iCount += kEntry.second->m_iType == iType ? 1 : 0;
    return iCount;
}

// The window state events queued (type 23, sub-kind 3).
int CountStateEvents()
{
    int iCount = 0;
    for (const auto& kEntry : KvUI_GFCManager::GetEventQueue()) {
        // The cast gives null for any other kind of event, which then counts as 0. The sub-kind is
        // read only after that check.
        const auto* pkEvent = dynamic_cast<const KvUI_WindowStateEvent*>(kEntry.second);
        iCount += pkEvent && pkEvent->m_iSubKind == KvUI_WindowStateEvent::SUB_STATE_CHANGED ? 1 : 0;
    }
    return iCount;
}

// Each test starts with the UI running, sound on, an empty event queue and no pending sound.
// Windows come from Add, which hands ownership to the manager, and Reset is called again wherever
// a test wants to see the effects of a single step.
class KvUI_WindowCtrlTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
        KvUI_GFCManager::SetSoundEnabled(true);
        Reset();
    }
    // Creates a window of the given class, registers it in the layer and drops the local
    // reference. The returned pointer is looked up again through the handle, so it also proves
    // that the manager knows the window. It is valid until the window is unregistered.
    template <class Window = TestWindow, class... Args>
    Window* Add(int32_t iLayer, Args... args)
    {
        Window* pkWindow = new Window(args...);
        const int32_t iHandle = KvUI_GFCManager::RegisterControl(pkWindow, iLayer);
        pkWindow->Release();
        return static_cast<Window*>(KvUI_GFCManager::GetWindowCtrl(iHandle));
    }
    static void Reset()
    {
        KvUI_GFCManager::ClearEventQueue();
        // -1 stands for no sound asked for, the value the tests expect after a silent step.
        KvUI_GFCManager::SetPendingSound(-1);
    }
    static GColor DimColorOf(KvUI_WindowCtrl* pkWindow)
    {
        // Stays 0 when the window has no overlay, so an expected colour of 0 reads as "not
        // dimmed".
        GColor uiColor = 0;
        if (GImageCtrl* pkOverlay = pkWindow->GetDimOverlay())
            pkOverlay->GetPropertyColor(GFC_Control_Image_Color_Inner, uiColor);
        return uiColor;
    }
};

enum Operation { RESTORE, MINIMIZE, MAXIMIZE, CLOSE };

// Lets a table row name its step. All calls pass null parameters, so a restore here has no owner
// and no show-in-hide-mode request.
void Apply(KvUI_WindowCtrl* pkWindow, Operation eOperation)
{
    switch (eOperation) {
    case RESTORE: pkWindow->OnRestore(nullptr, nullptr); break;
    case MINIMIZE: pkWindow->Minimize(nullptr); break;
    case MAXIMIZE: pkWindow->Maximize(nullptr); break;
    case CLOSE: pkWindow->Close(nullptr); break;
    }
}

// Crosses the five starting states (0 created, 1 normal, 2 minimised, 3 maximised, 4 closed) with
// the four operations. A step that passes through normal first, such as maximising a closed
// window, queues two state events; a step that changes nothing queues none and leaves the sound at
// -1.
TEST_F(KvUI_WindowCtrlTest, StateTransitionsGiveTheirStateParkingIconEventsAndSound)
{
    // Must differ from -1, which is itself an expected result meaning silence.
    constexpr int ANY = -2; // more than one sound is asked for: the frame's choice is the sound table's
    struct Case
    {
        const char* pcWhat;
        int32_t iFrom;
        Operation eOperation;
        int32_t iState;
        bool bParked;
        bool bIconShown;
        int iEvents;
        int32_t iSound;
    };
    const Case akCases[] = {
        {"created: opening plays the opening sound", 0, RESTORE, 1, false, false, 1, 1009},
        {"created: minimising makes the icon", 0, MINIMIZE, 2, true, true, 1, 1002},
        {"created: maximising opens first", 0, MAXIMIZE, 3, false, false, 2, ANY},
        {"created: closing parks", 0, CLOSE, 4, true, false, 1, 1010},
        {"normal: opening again only raises it", 1, RESTORE, 1, false, false, 0, -1},
        {"normal: minimise", 1, MINIMIZE, 2, true, true, 1, 1002},
        {"normal: maximise", 1, MAXIMIZE, 3, false, false, 1, 1003},
        {"normal: close", 1, CLOSE, 4, true, false, 1, 1010},
        {"minimised: restoring hides the icon", 2, RESTORE, 1, false, false, 1, 1004},
        {"minimised: minimising again changes nothing", 2, MINIMIZE, 2, true, true, 0, -1},
        {"minimised: maximise restores first", 2, MAXIMIZE, 3, false, false, 2, ANY},
        {"minimised: close hides the icon", 2, CLOSE, 4, true, false, 1, 1010},
        {"maximised: restore", 3, RESTORE, 1, false, false, 1, 1009},
        {"maximised: minimise", 3, MINIMIZE, 2, true, true, 1, 1002},
        {"maximised: maximising again changes nothing", 3, MAXIMIZE, 3, false, false, 0, -1},
        {"maximised: close", 3, CLOSE, 4, true, false, 1, 1010},
        {"closed: reopen", 4, RESTORE, 1, false, false, 1, 1009},
        {"closed: minimise while parked", 4, MINIMIZE, 2, true, true, 1, 1002},
        {"closed: maximise", 4, MAXIMIZE, 3, false, false, 2, ANY},
        {"closed: closing again changes nothing", 4, CLOSE, 4, true, false, 0, -1},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        TestWindow* pkWindow = Add(2);
        // Every start except "created" goes through normal first and then takes one more step. A
        // window closed here was therefore normal before, which is why reopening it gives state 1
        // and not 3.
        if (kCase.iFrom != 0)
            pkWindow->OnRestore(nullptr, nullptr);
        if (kCase.iFrom == 2)
            pkWindow->Minimize(nullptr);
        if (kCase.iFrom == 3)
            pkWindow->Maximize(nullptr);
        if (kCase.iFrom == 4)
            pkWindow->Close(nullptr);
        // Drops the events and sound of the preparation, so the counts below belong to the tested
        // operation alone.
        Reset();
        Apply(pkWindow, kCase.eOperation);
        EXPECT_EQ(pkWindow->GetState(), kCase.iState);
        // With true the requested state is read. No hide switch is on here, so it has to equal the
        // actual one.
        EXPECT_EQ(pkWindow->GetState(true), kCase.iState);
        // Parking shows in the left edge of the rectangle; a parked window is moved there while
        // its real position is kept apart.
        EXPECT_EQ(pkWindow->GetRect().left == KvUI_WindowCtrl::PARK_POSITION, kCase.bParked);
        GCtrl* pkIcon = pkWindow->GetMinimizedIcon();
        // A window that was never minimised may have no icon at all, and that counts as not shown.
        EXPECT_EQ(pkIcon && pkIcon->IsVisible(), kCase.bIconShown);
        EXPECT_EQ(CountStateEvents(), kCase.iEvents);
        if (kCase.iSound != ANY) {
            EXPECT_EQ(KvUI_GFCManager::GetPendingSound(), kCase.iSound);
        }
        const GPoint kPosition = pkWindow->GetPosition(true);
        EXPECT_EQ(kPosition, (GPoint{10, 10})) << "the real position is kept";
        // Rectangles include their last pixel: the full 800 x 600 screen ends at 799, 599, and a
        // 200 x 100 window at 10, 10 ends at 209, 109.
        if (kCase.iState == 3) {
            EXPECT_EQ(pkWindow->GetRect(), (GRect{0, 0, 799, 599}));
        }
        if (kCase.iState == 1) {
            EXPECT_EQ(pkWindow->GetRect(), (GRect{10, 10, 209, 109}));
        }
        // Takes the window out before the next case, which registers a fresh one in the same
        // layer.
        KvUI_GFCManager::UnregisterControl(pkWindow->GetHandle());
    }
}

TEST_F(KvUI_WindowCtrlTest, AHideSwitchHoldsTheRequestAndReleasingItCarriesItOutSilently)
{
    TestWindow* pkWindow = Add(2);
    pkWindow->OnRestore(nullptr, nullptr);
    // Starts from closed, so that the held state 4 and the requested state 1 can be told apart.
    pkWindow->Close(nullptr);
    KvUI_GFCManager::SetAllWindowsHidden(true);
    // Comes after hiding, so that the zero events and the missing sound further down speak for the
    // held request and its release.
    Reset();
    pkWindow->OnRestore(nullptr, nullptr);
    EXPECT_EQ(pkWindow->GetState(), 4);      // held: nothing happens yet
    EXPECT_EQ(pkWindow->GetState(true), 1);  // but the request is kept
    EXPECT_FALSE(pkWindow->IsVisible());
    EXPECT_EQ(CountStateEvents(), 0);

    KvUI_GFCManager::SetAllWindowsHidden(false);
    EXPECT_EQ(pkWindow->GetState(), 1);
    EXPECT_TRUE(pkWindow->IsVisible());
    EXPECT_EQ(KvUI_GFCManager::GetPendingSound(), -1); // re-applied without sound
    // Sound is suppressed while the request is carried out, and the window's own switch must be
    // back at 1 afterwards, or its later steps would be silent too.
    EXPECT_EQ(pkWindow->m_ucSoundEnabled, 1);

    // A window opened with show-in-hide-mode opens through the switch.
    KvUI_GFCManager::SetAllWindowsHidden(true);
    // Registered while the switch is on. The flag in the restore parameter is what separates this
    // opening from the held one above.
    TestWindow* pkShown = Add(2);
    WindowRestoreParam kParam;
    kParam.m_ucShowInHideMode = 1;
    pkShown->OnRestore(nullptr, &kParam);
    EXPECT_EQ(pkShown->GetState(), 1);
    EXPECT_TRUE(pkShown->IsVisible());
    KvUI_GFCManager::SetAllWindowsHidden(false);
}

// Maximising saves the movable switch and the size, closing saves the state. The first restore
// after the close goes back to maximised, and a second one, now from maximised, gives the old
// rectangle and the movable switch back.
TEST_F(KvUI_WindowCtrlTest, AWindowClosedWhileMaximisedComesBackMaximised)
{
    TestWindow* pkWindow = Add(2);
    pkWindow->OnRestore(nullptr, nullptr);
    pkWindow->Maximize(nullptr);
    EXPECT_FALSE(pkWindow->IsMovable());
    EXPECT_TRUE(pkWindow->IsMovable(true)); // the saved byte
    EXPECT_EQ(pkWindow->GetSize(true), (GSize{200, 100}));
    pkWindow->Close(nullptr);
    // The state the window had when it was closed; the next restore reads it to choose between
    // normal and maximised.
    EXPECT_EQ(pkWindow->GetParkedState(), 3);
    pkWindow->OnRestore(nullptr, nullptr);
    EXPECT_EQ(pkWindow->GetState(), 3);
    EXPECT_EQ(pkWindow->GetRect(), (GRect{0, 0, 799, 599}));
    pkWindow->OnRestore(nullptr, nullptr);
    EXPECT_EQ(pkWindow->GetState(), 1);
    EXPECT_EQ(pkWindow->GetRect(), (GRect{10, 10, 209, 109}));
    EXPECT_TRUE(pkWindow->IsMovable());
}

// Without a pending place the icon goes to the window's top right corner. A pending place wins
// over that and is used up by the first minimising.
TEST_F(KvUI_WindowCtrlTest, TheFirstMinimisedIconGoesToThePendingOrTheDefaultPlace)
{
    TestWindow* pkDefault = Add(2);
    pkDefault->OnRestore(nullptr, nullptr);
    pkDefault->Minimize(nullptr);
    ASSERT_NE(pkDefault->GetMinimizedIcon(), nullptr);
    // The window starts at 10 and is 200 wide, so the icon's left edge is 210 - 37 = 173.
    EXPECT_EQ(pkDefault->GetMinimizedIcon()->GetRect().left, 10 + 200 - 37);
    EXPECT_EQ(pkDefault->GetMinimizedIcon()->GetRect().top, 10);
    // Starts at -1, so a lookup that finds nothing can't pass for layer 2, the layer of the window
    // itself.
    int32_t iLayer = -1;
    KvUI_GFCManager::FindZLayer(pkDefault->GetMinimizedIcon(), &iLayer, nullptr);
    EXPECT_EQ(iLayer, 2);
    const GCD* pkGCD = KvUI_GFCManager::GetControlGCD(pkDefault->GetMinimizedIcon());
    ASSERT_NE(pkGCD, nullptr);
    EXPECT_EQ(pkGCD->m_iKind, GCD::KIND_MINIMIZED_ICON);
    EXPECT_EQ(KvUI_GFCManager::GetOwnerWindow(pkDefault->GetMinimizedIcon()), pkDefault);

    TestWindow* pkPending = Add(2);
    pkPending->SetPendingIconPosition(300, 400);
    pkPending->OnRestore(nullptr, nullptr);
    pkPending->Minimize(nullptr);
    EXPECT_EQ(pkPending->GetMinimizedIcon()->GetRect().left, 300);
    EXPECT_EQ(pkPending->GetMinimizedIcon()->GetRect().top, 400);
    // Back at -1, -1, which means that no place is pending any more.
    EXPECT_EQ(pkPending->GetPendingIconPosition(), (GPoint{-1, -1}));
}

// Opening with an owner handle links the two windows by handle in both directions, centres the new
// one over the owner and blocks the owner's input under an overlay. Closing it has to undo the
// link, the block and the overlay together.
TEST_F(KvUI_WindowCtrlTest, AYesNoWindowSitsOverItsOwnerDimsItAndGivesItsInputBack)
{
    TestWindow* pkOwner = Add(2);
    pkOwner->SetPlacement(0, 0, 0, 100, 100);
    pkOwner->OnRestore(nullptr, nullptr);
    TestWindow* pkYesNo = Add(3);
    pkYesNo->SetPlacement(0, 500, 500, 300, 300);
    WindowRestoreParam kParam;
    kParam.m_iOwnerHandle = pkOwner->GetHandle();
    pkYesNo->OnRestore(nullptr, &kParam);

    // The owner's centre is at 50 and half of the yes/no window is 150, which gives -100; the
    // position is held at 0.
    EXPECT_EQ(pkYesNo->GetRect().left, 0); // 50 - 150 becomes 0
    EXPECT_EQ(pkYesNo->GetRect().top, 0);
    EXPECT_EQ(pkOwner->m_iChildHandle, pkYesNo->GetHandle());
    EXPECT_EQ(pkYesNo->m_iOwnerHandle, pkOwner->GetHandle());
    EXPECT_EQ(pkOwner->m_ucInputEnabled, 0);
    EXPECT_FALSE(pkOwner->AcceptsInput());
    EXPECT_EQ(DimColorOf(pkOwner), 0x33000000u);
    ASSERT_NE(pkOwner->GetDimOverlay(), nullptr);
    // The overlay has to come after all other children of the owner, so that it covers them.
    EXPECT_EQ(pkOwner->GetChildIndex(pkOwner->GetDimOverlay()), pkOwner->GetChildCount() - 1);

    // In pixels: the yes/no window moves away, the owner shows dimmed.
    pkYesNo->SetPlacement(0, 400, 300, 300, 300);
    host->Frame();
    // Read while the owner is still blocked. The same pixel is read again after the close and a
    // new frame, and blending the overlay colour over that second value must give this one.
    const GColor uiDimmed = host->Screen()->GetPixel(50, 50);
    pkYesNo->Close(nullptr);
    EXPECT_EQ(pkOwner->m_ucInputEnabled, 1);
    EXPECT_TRUE(pkOwner->AcceptsInput());
    EXPECT_EQ(pkOwner->GetDimOverlay(), nullptr);
    EXPECT_EQ(pkOwner->m_iChildHandle, 0);
    host->Frame();
    const GColor uiPlain = host->Screen()->GetPixel(50, 50);
    EXPECT_EQ(uiDimmed, GCombinePixel(uiPlain, 0x33000000u, GColorCombine{BlendSource, Disable}, 0xFFFFFFFFu));
    // Over a black pixel the blend would change nothing and the comparison above would hold
    // without any overlay, so the two values must differ as well.
    EXPECT_NE(uiDimmed, uiPlain);
}

TEST_F(KvUI_WindowCtrlTest, ClosingTheOwnerClosesItsChildAndAStaleOwnerIsLogged)
{
    TestWindow* pkOwner = Add(2);
    pkOwner->OnRestore(nullptr, nullptr);
    TestWindow* pkChild = Add(3);
    WindowRestoreParam kParam;
    kParam.m_iOwnerHandle = pkOwner->GetHandle();
    pkChild->OnRestore(nullptr, &kParam);
    // Closing runs down the link to the child, and the owner's child handle returns to 0 with it.
    pkOwner->Close(nullptr);
    EXPECT_EQ(pkChild->GetState(), 4);
    EXPECT_EQ(pkOwner->m_iChildHandle, 0);

    TestWindow* pkLonely = Add(3);
    pkLonely->SetPlacement(0, 40, 50, 100, 100);
    // No window has this handle. The opening still goes ahead, but the owner handle is reset to 0,
    // the window keeps its own place and an error line names the function and the window class.
    kParam.m_iOwnerHandle = 9999;
    pkLonely->OnRestore(nullptr, &kParam);
    EXPECT_EQ(pkLonely->m_iOwnerHandle, 0);
    EXPECT_EQ(pkLonely->GetRect().left, 40); // not moved
    EXPECT_NE(LastLogLine().find("UpdateYesNoWindow Error!"), std::string::npos);
    EXPECT_NE(LastLogLine().find("KvUI_WindowCtrl"), std::string::npos);
}

// A modal window already on the screen keeps a later one from taking over: the late window opens
// without input, lies behind the modal one and doesn't become active. The dim switch decides only
// about the overlay, not about the block.
TEST_F(KvUI_WindowCtrlTest, AWindowOpenedUnderAModalOneOpensBlockedAndBehindIt)
{
    TestWindow* pkModal = Add(2);
    pkModal->m_ucOpensModal = 1;
    pkModal->OnRestore(nullptr, nullptr);
    for (uint8_t ucDim : {1, 0}) {
        SCOPED_TRACE(ucDim);
        TestWindow* pkLate = Add(2);
        pkLate->m_ucDimWhenBlocked = ucDim;
        pkLate->OnRestore(nullptr, nullptr);
        EXPECT_EQ(pkLate->m_ucInputEnabled, 0);
        EXPECT_EQ(DimColorOf(pkLate), ucDim ? 0x33000000u : 0u);
        GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop();
        // A lower child index on the desktop means further back.
        EXPECT_LT(pkDesktop->GetChildIndex(pkLate), pkDesktop->GetChildIndex(pkModal));
        EXPECT_NE(KvUI_GFCManager::GetActiveWindow(), pkLate);
    }
    pkModal->Close(nullptr);
    EXPECT_FALSE(KvUI_GFCManager::IsModalWindowActive());
}

TEST_F(KvUI_WindowCtrlTest, MovesAndResizesKeepThirtySevenPixelsOnTheScreen)
{
    struct Move
    {
        const char* pcWhat;
        int iX, iY;
        GPoint kExpected;
    };
    // With a width of 200 the left edge may go down to 37 - 200 = -163, which leaves columns 0 to
    // 36 visible. To the right it may go up to 763, leaving 763 to 799. The top edge stays between
    // 0 and 563, so 550 is allowed although the window then runs past the bottom.
    const Move akMoves[] = {
        {"inside stays", 100, 100, {100, 100}},
        {"right edge left of 37", -500, 100, {37 - 200, 100}},
        {"left edge past the right", 790, 100, {800 - 37, 100}},
        {"top above 0", 100, -5, {100, 0}},
        {"top past the bottom", 100, 590, {100, 600 - 37}},
        {"the bottom may leave the screen", 100, 550, {100, 550}},
    };
    TestWindow* pkWindow = Add(2);
    pkWindow->OnRestore(nullptr, nullptr);
    for (const Move& kMove : akMoves) {
        SCOPED_TRACE(kMove.pcWhat);
        // Positions are absolute, so a case doesn't depend on where the one before left the
        // window.
        pkWindow->MoveTo(kMove.iX, kMove.iY);
        EXPECT_EQ((GPoint{pkWindow->GetRect().left, pkWindow->GetRect().top}), kMove.kExpected);
    }
    struct Resize
    {
        const char* pcWhat;
        GPoint kAt;
        GSize kSize;
        GRect kExpected;
    };
    // The size is raised, not the position: at x 10 a width of 20 would end at 30, short of 37, so
    // it becomes 27 and the last column is 36. The height follows the same sum.
    const Resize akResizes[] = {
        {"width 20 at x 10 becomes 27", {10, 10}, {20, 100}, {10, 10, 36, 109}},
        {"height 20 at y 10 becomes 27", {10, 10}, {200, 20}, {10, 10, 209, 36}},
        {"a fitting size stays", {10, 10}, {300, 200}, {10, 10, 309, 209}},
    };
    for (const Resize& kResize : akResizes) {
        SCOPED_TRACE(kResize.pcWhat);
        // Runs with the size left by the case before. After the first case the window is 27 wide
        // and ends exactly at 37, so the move to 10 is still allowed as it is.
        pkWindow->MoveTo(kResize.kAt.x, kResize.kAt.y);
        pkWindow->SetSize(kResize.kSize.width, kResize.kSize.height, false);
        EXPECT_EQ(pkWindow->GetRect(), kResize.kExpected);
    }
    // Keep-on-screen off: anything goes; parked windows only remember.
    pkWindow->m_ucKeepOnScreen = 0;
    pkWindow->MoveTo(-500, -500);
    EXPECT_EQ(pkWindow->GetRect().left, -500);
    pkWindow->m_ucKeepOnScreen = 1;
    pkWindow->Close(nullptr);
    pkWindow->MoveTo(-500, 20);
    // The remembered position isn't corrected, even with the rule on again: the window is 300 wide
    // now, and at -500 it would end at -200. The rectangle itself stays at the parking place.
    EXPECT_EQ(pkWindow->GetPosition(false), (GPoint{-500, 20}));
    EXPECT_EQ(pkWindow->GetRect().left, KvUI_WindowCtrl::PARK_POSITION);
}

TEST_F(KvUI_WindowCtrlTest, ATitleBarDragStartsOnlyInItsTopNineteenRowsAndTheKitsCloseIsHeldBack)
{
    // The rows count from 0, so 18 is the nineteenth and last row that drags, and 19 is the first
    // that doesn't.
    for (int iRow : {18, 19}) {
        SCOPED_TRACE(iRow);
        KvUI_WindowCtrl* pkWindow = Add<KvUI_WindowCtrl>(2, KvUI_WindowOptions{.titleBar = 1});
        pkWindow->SetPlacement(0, 100, 100, 200, 100);
        pkWindow->OnRestore(nullptr, nullptr);
        // Draws a frame before the mouse input, so the input meets a window that has been laid out
        // and shown at its new place.
        host->Frame();
        host->Press(150, 100 + iRow);
        // Moves by 100 in both directions from the press, so a drag puts the left edge at 200 and
        // a refused one leaves it at 100.
        host->Move(250, 200 + iRow);
        host->Release(250, 200 + iRow);
        EXPECT_EQ(pkWindow->GetRect().left, iRow == 18 ? 200 : 100);
        // Otherwise the window of row 18 would still be on the screen when the second one is
        // pressed.
        KvUI_GFCManager::UnregisterControl(pkWindow->GetHandle());
    }
    TestWindow* pkPlain = Add(2);
    pkPlain->OnRestore(nullptr, nullptr);
    EXPECT_TRUE(pkPlain->IsDragPoint(5, 90)); // without a title bar every point drags

    GMessage kClose;
    kClose.id = GFC_Control_Window_Message_DoClose;
    // The message is answered with true, yet the window stays visible and normal: the kit's own
    // closing doesn't get through to the window state.
    EXPECT_TRUE(pkPlain->SendMessage(kClose));
    EXPECT_TRUE(pkPlain->IsVisible());
    EXPECT_EQ(pkPlain->GetState(), 1);
}

// Types 2 and 3 have a colour that depends on whether the window is active, and a change of the
// active window applies it without setting the type again. Type 5 leaves the colour to the caller.
TEST_F(KvUI_WindowCtrlTest, BackgroundTypesFollowActivationExceptTheCustomOne)
{
    TestWindow* pkWindow = Add(2);
    pkWindow->OnRestore(nullptr, nullptr);
    KvUI_GFCManager::SetActiveWindow(nullptr, false);
    pkWindow->SetBackgroundType(2, true);
    EXPECT_EQ(pkWindow->GetBackgroundColor(), 0x8000253Cu);
    KvUI_GFCManager::SetActiveWindow(pkWindow, false);
    EXPECT_EQ(pkWindow->GetBackgroundColor(), 0xF000253Cu);
    // The colour is also looked for in the drawing operations, so the background is known to be
    // painted with it and not just stored.
    host->Frame();
    const std::string kOps = host->Operations();
    EXPECT_NE(kOps.find("fill (10,10,209,109) color=F000253C"), std::string::npos) << kOps;

    pkWindow->SetBackgroundType(5, true);
    pkWindow->SetBackgroundColor(0x12345678u);
    // Tries what could overwrite a custom colour: a change of activation, a refresh, and setting
    // type 5 a second time.
    KvUI_GFCManager::SetActiveWindow(nullptr, false);
    pkWindow->RefreshBackgroundColor();
    pkWindow->SetBackgroundType(5, true);
    EXPECT_EQ(pkWindow->GetBackgroundColor(), 0x12345678u);

    // Not activatable: never the active colour.
    pkWindow->m_ucActivatable = 0;
    pkWindow->SetBackgroundType(3, true);
    KvUI_GFCManager::SetActiveWindow(pkWindow, false);
    EXPECT_EQ(pkWindow->GetBackgroundColor(), 0x8C00253Cu);
}

TEST_F(KvUI_WindowCtrlTest, TheTitleImageIsStretchedAcrossAndFramePiecesShowTheirHalves)
{
    // The images are written before the window is made, so they are in place when it looks for
    // them.
    WriteUIImage(KvUI_WindowCtrl::IMAGE_TITLE_BAR, 4, 20, 0xFF00FF00u);
    WriteUIImage(62065, 20, 8, 0xFFFF0000u);
    WriteUIImage(62066, 2, 8, 0xFF0000FFu);
    KvUI_WindowCtrl* pkWindow = Add<KvUI_WindowCtrl>(2, KvUI_WindowOptions{.titleBar = 1});
    pkWindow->SetPlacement(0, 100, 100, 200, 100);
    pkWindow->OnRestore(nullptr, nullptr);
    host->Frame();
    bool bStretched = false;
    GDrawContext kContext;
    // Paints the window once more into a context of its own, where the operations can be searched
    // for the stretched title image: 200 wide like the window and 20 high like the image.
    kContext.Begin(GRect{0, 0, 799, 599});
    pkWindow->Paint(kContext);
    for (const GDrawOp& kOp : kContext.Operations())
        if (kOp.type == GDrawOpType::StretchBlit && kOp.rect == GRect{100, 100, 299, 119})
            bStretched = true;
    EXPECT_TRUE(bStretched) << kContext.Describe();
    // The image is 4 pixels wide and starts at 100, so column 290 is green only if it was
    // stretched.
    EXPECT_EQ(host->Screen()->GetPixel(290, 110), 0xFF00FF00u) << host->SaveScreenPng("title-bar");

    // A set number that isn't known is refused and leaves the window without frame pieces.
    EXPECT_FALSE(pkWindow->SetFrameImages(5));
    EXPECT_EQ(pkWindow->GetFramePiece(0), nullptr);
    ASSERT_TRUE(pkWindow->SetFrameImages(0));
    // The 20 pixel wide corner image serves both ends in halves of 10. The left piece covers 0 to
    // 9, the middle fills 10 to 189, and the right piece covers 190 to 199 with its origin at -10,
    // which brings the second half into view.
    EXPECT_EQ(pkWindow->GetFramePiece(0)->GetRect(), (GRect{0, 0, 9, 7}));
    EXPECT_EQ(pkWindow->GetFramePiece(1)->GetRect(), (GRect{10, 0, 189, 7}));
    EXPECT_EQ(pkWindow->GetFramePiece(2)->GetRect(), (GRect{190, 0, 199, 7}));
    EXPECT_EQ(pkWindow->GetFramePiece(2)->GetImageOrigin(), (GPoint{-10, 0}));
    // A wider window stretches the middle piece by the extra 100 and moves the right one along;
    // the corners keep their 10 pixels.
    pkWindow->SetSize(300, 100, false);
    EXPECT_EQ(pkWindow->GetFramePiece(1)->GetRect(), (GRect{10, 0, 289, 7}));
    EXPECT_EQ(pkWindow->GetFramePiece(2)->GetRect(), (GRect{290, 0, 299, 7}));
}

TEST_F(KvUI_WindowCtrlTest, TheTitleRowBuildsItsButtonsAndAClickOnCloseClosesTheWindow)
{
    TestWindow* pkWindow = Add(2);
    const int32_t iHandle = pkWindow->GetHandle();
    // The handle passed here ends up in the address of each button, and that address is how a
    // click later finds its window.
    pkWindow->BuildTitleRow(pkWindow->GetMainLayout(), iHandle, true, true, true);
    pkWindow->OnRestore(nullptr, nullptr);
    // The divider row, a spacer, the button row, a spacer and the black line.
    EXPECT_EQ(pkWindow->GetMainLayout()->GetItemCount(), 5);
    struct Button
    {
        KvUI_IconCtrl* pkIcon;
        int32_t iSubId;
    };
    const Button akButtons[] = {{pkWindow->GetMinimizeButton(), GCD::SUB_MINIMIZE},
                                {pkWindow->GetMaximizeButton(), GCD::SUB_MAXIMIZE},
                                {pkWindow->GetCloseButton(), GCD::SUB_CLOSE}};
    for (const Button& kButton : akButtons) {
        ASSERT_NE(kButton.pkIcon, nullptr);
        EXPECT_EQ(kButton.pkIcon->GetGCD().m_iWindowHandle, iHandle);
        EXPECT_EQ(kButton.pkIcon->GetGCD().m_iKind, GCD::KIND_WINDOW_PART);
        EXPECT_EQ(kButton.pkIcon->GetGCD().m_iSubId, kButton.iSubId);
        EXPECT_EQ(kButton.pkIcon->GetGCD().m_iMainIndex, -1);
    }
    EXPECT_EQ(pkWindow->GetMaximizeButton()->GetLayerOffset(1, 2), (GPoint{0, 24}));
    pkWindow->Maximize(nullptr);
    EXPECT_EQ(pkWindow->GetMaximizeButton()->GetLayerOffset(1, 1), (GPoint{12, 12}));
    pkWindow->OnRestore(nullptr, nullptr);

    // The button's screen position is read after a frame, once the title row has been laid out.
    host->Frame();
    // Leaves only the events of the click to be counted.
    KvUI_GFCManager::ClearEventQueue();
    const GPoint kClose = pkWindow->GetCloseButton()->GetScreenOrigin();
    EXPECT_EQ(pkWindow->GetCloseButton()->GetWidth(), 12);
    // The button is 12 wide, so an offset of 5 falls well inside it.
    host->Click(kClose.x + 5, kClose.y + 5);
    // The button reports its press, its click and its release; the click closes the window.
    int iClicks = 0;
    // The type is checked before the static cast. Press and release arrive as the same type with
    // other actions and add 0.
    for (const auto& kEntry : KvUI_GFCManager::GetEventQueue())
        if (kEntry.second->m_iType == 3)
            iClicks += static_cast<KvUI_IconNotifyEvent*>(kEntry.second)->m_iAction == KvUI_IconCtrl::ACTION_CLICK;
    ASSERT_EQ(iClicks, 1) << host->Dump();
    // The click is only queued at first. The window closes when the manager's update works through
    // the queue, so the state is checked after this call.
    KvUI_GFCManager::Update(1.0f);
    EXPECT_EQ(pkWindow->GetState(), 4);
}

TEST_F(KvUI_WindowCtrlTest, DividersAndTheHeaderBarArePlacedAsBuilt)
{
    TestWindow* pkWindow = Add(2);
    GVBoxLayout* pkColumn = new GVBoxLayout(1, 0);
    // Both the preferred size and the size in the layout must be 30 + 4 = 34 high and 1 wide.
    pkWindow->AddVerticalDividerToLayout(pkColumn, 0xFFFFFFFFu, 30, 4, -1);
    ASSERT_EQ(pkColumn->GetItemCount(), 1);
    KvUI_Ctrl* pkDivider = dynamic_cast<KvUI_Ctrl*>(pkColumn->GetItem(0)->GetControl());
    ASSERT_NE(pkDivider, nullptr);
    GSize kSize;
    pkDivider->GetPreferredSize(kSize, 1);
    EXPECT_EQ(kSize, (GSize{1, 34}));
    EXPECT_EQ(pkColumn->GetItem(0)->GetSize(), (GSize{1, 34}));
    // The column was never attached to the window, so it is released here, after the last use of
    // the divider it holds.
    pkColumn->Release();

    // The three parts are found relative to this count, whatever children the window already has.
    const int iBefore = pkWindow->GetChildCount();
    pkWindow->AddHeaderBar(5, 6, 100, 30);
    ASSERT_EQ(pkWindow->GetChildCount(), iBefore + 3);
    // The parts are laid from the right: 30 pixels end at 5 + 100 = 105, the next 11 start at 64,
    // and the last takes the remaining 100 - 30 - 11 = 59 from x 5.
    EXPECT_EQ(pkWindow->GetChild(iBefore)->GetRect(), (GRectFromSize(75, 6, 30, 15)));
    EXPECT_EQ(pkWindow->GetChild(iBefore + 1)->GetRect(), (GRectFromSize(64, 6, 11, 15)));
    EXPECT_EQ(pkWindow->GetChild(iBefore + 2)->GetRect(), (GRectFromSize(5, 6, 59, 4)));
}

// Select keeps three things in step: the control's own flag, the window's registry and the queued
// event of type 22. A refused control must change none of them.
TEST_F(KvUI_WindowCtrlTest, TheSelectionRegistryQueuesSelectionEventsAndRefusesTheUnselectable)
{
    TestWindow* pkWindow = Add(2);
    // The window holds the control as its child, so the pointer returned after Release stays valid
    // as long as the window keeps it.
    auto MakeControl = [&](int32_t iSub) {
        KvUI_Ctrl* pkControl = new KvUI_Ctrl(10, 10);
        pkControl->SetGCD(GCD(pkWindow->GetHandle(), 3, iSub));
        pkWindow->AddChild(pkControl);
        pkControl->Release();
        return pkControl;
    };
    KvUI_Ctrl* pkFirst = MakeControl(1);
    KvUI_Ctrl* pkSecond = MakeControl(2);
    KvUI_Ctrl* pkLocked = MakeControl(3);
    pkLocked->Selectable().SetSelectable(0);

    pkWindow->Select(pkFirst, true, 7, true);
    EXPECT_TRUE(pkFirst->Selectable().IsSelected());
    EXPECT_TRUE(pkWindow->IsSelectionRegistered(pkFirst));
    ASSERT_EQ(CountQueued(22), 1);
    auto* pkEvent = static_cast<KvUI_ValueEvent*>(KvUI_GFCManager::FindQueuedEvent(22, 0, nullptr));
    EXPECT_EQ(pkEvent->m_iValue, 1);
    EXPECT_EQ(pkEvent->m_kGCD.m_iSubId, 1);

    pkWindow->Select(pkSecond, true, 7, true); // exclusive: the first goes
    EXPECT_FALSE(pkFirst->Selectable().IsSelected());
    EXPECT_FALSE(pkWindow->IsSelectionRegistered(pkFirst));
    EXPECT_TRUE(pkSecond->Selectable().IsSelected());
    // The queue wasn't cleared: one event from the first selection, one for the first control
    // being deselected and one for the second being selected.
    EXPECT_EQ(CountQueued(22), 3);

    KvUI_GFCManager::ClearEventQueue();
    pkWindow->Select(pkLocked, true, 7, false);
    EXPECT_FALSE(pkLocked->Selectable().IsSelected());
    EXPECT_FALSE(pkWindow->IsSelectionRegistered(pkLocked));
    EXPECT_EQ(CountQueued(22), 0);

    // The second control is still selected from the exclusive call, so the registry now holds two.
    pkWindow->Select(pkFirst, true, 7, false); // not exclusive: both stay
    EXPECT_EQ(pkWindow->GetSelectionCount(), 2u);
    pkWindow->Select(nullptr, true, 7, false); // a null control clears the group
    EXPECT_EQ(pkWindow->GetSelectionCount(), 0u);
    EXPECT_FALSE(pkSecond->Selectable().IsSelected());
}

// The switches the windows set after construction, by their names: each case sets one on a window, opens a
// modal window (or hides all, or moves the window off the screen) and checks what the window then does.
TEST_F(KvUI_WindowCtrlTest, TheSwitchesByTheirNamesDecideModalBlockingHidingAndTheScreenRule)
{
    enum Trial { UNDER_MODAL, HIDE_ALL, HIDE_SECOND, MOVE_OFF };
    struct Row
    {
        const char* pcWhat;
        int iSwitch; // 0 modalExempt, 1 dimUnderModal, 2 secondHideRule, 3 keepOnScreen; -1 all at their defaults
        uint8_t ucValue;
        Trial eTrial;
        bool bExpected; // under a modal: input enabled; hidden: still visible; moved: still at x -500
        uint32_t uiDim; // under a modal: the overlay colour
    };
    const Row akRows[] = {
        {"by default a modal window blocks and dims", -1, 0, UNDER_MODAL, false, 0x33000000u},
        {"modalExempt: left alone by the modal window", 0, 1, UNDER_MODAL, true, 0u},
        {"dimUnderModal off: blocked without overlay", 1, 0, UNDER_MODAL, false, 0u},
        {"by default hiding all hides it", -1, 0, HIDE_ALL, false, 0u},
        {"secondHideRule: hiding all leaves it", 2, 1, HIDE_ALL, true, 0u},
        {"secondHideRule: the second hiding hides it", 2, 1, HIDE_SECOND, false, 0u},
        {"by default the second hiding leaves it", -1, 0, HIDE_SECOND, true, 0u},
        {"by default a move keeps 37 pixels on the screen", -1, 0, MOVE_OFF, false, 0u},
        {"keepOnScreen off: the window may leave the screen", 3, 0, MOVE_OFF, true, 0u},
    };
    for (const Row& kRow : akRows) {
        SCOPED_TRACE(kRow.pcWhat);
        TestWindow* pkWindow = Add(2);
        // The order must match the iSwitch numbers in the table, since the number is used as the
        // index.
        uint8_t* apucSwitches[] = {&pkWindow->modalExempt, &pkWindow->dimUnderModal, &pkWindow->secondHideRule,
                                   &pkWindow->keepOnScreen};
        if (kRow.iSwitch >= 0)
            *apucSwitches[kRow.iSwitch] = kRow.ucValue;
        // The switch is set before the window opens, and the trial starts after that.
        pkWindow->OnRestore(nullptr, nullptr);
        switch (kRow.eTrial) {
        case UNDER_MODAL: {
            TestWindow* pkModal = Add(2);
            pkModal->SetModal(true);
            pkModal->OnRestore(nullptr, nullptr);
            EXPECT_EQ(pkWindow->IsInputEnabled(), kRow.bExpected);
            EXPECT_EQ(DimColorOf(pkWindow), kRow.uiDim);
            pkModal->Close(nullptr);
            // Holds for every modal row: a blocked window gets its input back, and an exempt one
            // never lost it.
            EXPECT_TRUE(pkWindow->IsInputEnabled());
            break;
        }
        case HIDE_ALL:
        case HIDE_SECOND: {
            // Both are static functions with the same signature, so a plain function pointer can
            // choose between the two hide switches.
            auto pfnHide = kRow.eTrial == HIDE_ALL ? &KvUI_GFCManager::SetAllWindowsHidden
                                                   : &KvUI_GFCManager::SetGroupWindowsHidden;
            pfnHide(true);
            EXPECT_EQ(pkWindow->IsVisible(), kRow.bExpected);
            // The hide switches belong to the manager and not to the window. Left on, they would
            // hold back the windows of the following cases.
            pfnHide(false);
            EXPECT_TRUE(pkWindow->IsVisible());
            break;
        }
        case MOVE_OFF:
            // With the rule on, the 200 wide window stops at 37 - 200 = -163, so only a
            // switched-off rule leaves it at -500.
            pkWindow->MoveTo(-500, 10);
            EXPECT_EQ(pkWindow->GetRect().left == -500, kRow.bExpected);
            break;
        }
        pkWindow->Close(nullptr);
    }
}

TEST_F(KvUI_WindowCtrlTest, TheModalSwitchMakesEachOpeningModalAndTurnedOffEndsIt)
{
    TestWindow* pkOther = Add(2);
    pkOther->OnRestore(nullptr, nullptr);
    TestWindow* pkDialog = Add(2);
    EXPECT_FALSE(pkDialog->IsModalOnOpen()); // off by default
    pkDialog->SetModal(true);
    EXPECT_FALSE(KvUI_GFCManager::IsModalWindowActive()); // the switch alone opens nothing
    // Two rounds show that the switch isn't used up by the first opening and that each close fully
    // ends the block on the other window.
    for (int iOpening = 0; iOpening < 2; ++iOpening) {
        SCOPED_TRACE(iOpening);
        pkDialog->OnRestore(nullptr, nullptr);
        EXPECT_TRUE(KvUI_GFCManager::IsModalWindowActive());
        EXPECT_FALSE(pkOther->IsInputEnabled());
        EXPECT_TRUE(pkDialog->IsInputEnabled());
        pkDialog->Close(nullptr);
        EXPECT_FALSE(KvUI_GFCManager::IsModalWindowActive());
        EXPECT_TRUE(pkOther->IsInputEnabled());
    }
    // Switched off while modal, it stops blocking at once: its close would no longer end it.
    pkDialog->OnRestore(nullptr, nullptr);
    pkDialog->SetModal(false);
    EXPECT_FALSE(KvUI_GFCManager::IsModalWindowActive());
    // The count has to return to 0 as well; a leftover entry would keep the other window blocked.
    EXPECT_EQ(KvUI_GFCManager::GetModalWindowCount(), 0);
    EXPECT_TRUE(pkOther->IsInputEnabled());
    pkDialog->Close(nullptr);
    // Opened again with the switch off, the window is an ordinary one.
    pkDialog->OnRestore(nullptr, nullptr);
    EXPECT_FALSE(KvUI_GFCManager::IsModalWindowActive());
}

TEST_F(KvUI_WindowCtrlTest, DisplayDisabledClosesTheWindowKeepingItsRequestAndEnabledAgainReEntersIt)
{
    struct Case
    {
        const char* pcWhat;
        Operation eBefore;
        int32_t iRequested; // kept while display is off, and re-entered
    } akCases[] = {
        {"a normal window", RESTORE, 1},
        {"a minimised window", MINIMIZE, 2},
        {"a maximised window", MAXIMIZE, 3},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        TestWindow* pkWindow = Add(2);
        EXPECT_TRUE(pkWindow->IsDisplayEnabled()); // on after construction
        pkWindow->OnRestore(nullptr, nullptr);
        // For the first case this restores a window that is already normal, which merely raises
        // it.
        Apply(pkWindow, kCase.eBefore);
        EXPECT_EQ(pkWindow->IsHiddenState(), kCase.iRequested == 2);
        // Clears the sounds of the preparation, so the -1 checked after switching display off and
        // on covers both steps.
        Reset();
        pkWindow->SetDisplayEnabled(false, true);
        EXPECT_FALSE(pkWindow->IsDisplayEnabled());
        EXPECT_EQ(pkWindow->GetState(), 4);
        // Closed counts as hidden just as minimised does, while the requested state still names
        // what to return to.
        EXPECT_TRUE(pkWindow->IsHiddenState());
        EXPECT_EQ(pkWindow->GetState(true), kCase.iRequested);
        pkWindow->SetDisplayEnabled(true, true);
        EXPECT_TRUE(pkWindow->IsDisplayEnabled());
        EXPECT_EQ(pkWindow->GetState(), kCase.iRequested);
        EXPECT_EQ(KvUI_GFCManager::GetPendingSound(), -1); // sounds held back meanwhile
        EXPECT_EQ(pkWindow->m_ucSoundEnabled, 1);
        // without apply only the switch changes
        pkWindow->SetDisplayEnabled(false, false);
        EXPECT_EQ(pkWindow->GetState(), kCase.iRequested);
        pkWindow->SetDisplayEnabled(true, false);
        pkWindow->Close(nullptr);
    }
}

// A window that places its background child itself.
class OffsetBackgroundWindow : public TestWindow
{
public:
    // The origin and the size below belong together: they leave 5 pixels free at the left, right
    // and bottom, and 19 at the top.
    void GetDimOverlayOrigin(GPoint& kOut) const override { kOut = {5, 19}; }
    // Worked out from the current size, so the area follows a resize. A 100 x 60 window gives 90 x
    // 36, which from 5, 19 reaches to 94, 54.
    void GetDimOverlaySize(GSize& kOut) const override { kOut = {GetWidth() - 10, GetHeight() - 24}; }
};

TEST_F(KvUI_WindowCtrlTest, TheEnabledStateTheBackgroundAndTheSizableBorderUnderTheirOtherNames)
{
    TestWindow* pkWindow = Add(2);
    pkWindow->OnRestore(nullptr, nullptr);
    // disabled with apply: the overlay shows and the focus switch follows the enabled switch
    pkWindow->SetEnabledState(false, true, 0x33000000u);
    EXPECT_FALSE(pkWindow->IsInputEnabled());
    EXPECT_EQ(pkWindow->m_ucActivatable, 0);
    EXPECT_EQ(DimColorOf(pkWindow), 0x33000000u);
    GPoint kOrigin;
    GSize kSize;
    // An ordinary window reports its whole area here, and the overlay takes exactly that place.
    pkWindow->GetBackgroundOrigin(kOrigin);
    pkWindow->GetBackgroundSize(kSize);
    EXPECT_EQ(kOrigin, (GPoint{0, 0}));
    EXPECT_EQ(kSize, (GSize{200, 100}));
    EXPECT_EQ(pkWindow->GetDimOverlay()->GetRect(), (GRect{0, 0, 199, 99}));
    pkWindow->SetEnabledState(true, true, 0u);
    EXPECT_TRUE(pkWindow->IsInputEnabled());
    EXPECT_EQ(pkWindow->m_ucActivatable, 1);
    EXPECT_EQ(pkWindow->GetDimOverlay(), nullptr);
    // without apply only the switch is stored
    pkWindow->SetEnabledState(false, false, 0x33000000u);
    EXPECT_FALSE(pkWindow->IsInputEnabled());
    EXPECT_EQ(pkWindow->GetDimOverlay(), nullptr);
    // Needed for the colour checks below: a window that can't be activated would never show the
    // active colour.
    pkWindow->SetEnabledState(true, true, 0u);

    OffsetBackgroundWindow* pkOwn = Add<OffsetBackgroundWindow>(2);
    pkOwn->OnRestore(nullptr, nullptr);
    pkOwn->SetEnabledState(false, true, 0x33000000u);
    // The flags keep position and order, so the zeros are ignored and only the size changes, to
    // 100 x 60.
    pkOwn->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, 100, 60);
    pkOwn->UpdateBackgroundPlacement();
    EXPECT_EQ(pkOwn->GetDimOverlay()->GetRect(), (GRect{5, 19, 94, 54}));

    // the background type's colour applied again: type 2 of the active, activatable window
    pkWindow->SetBackgroundType(2, false);
    // Overwrites the type's colour on purpose, so that the colour read below must have come from
    // applying the type again.
    pkWindow->SetBackgroundColor(0x12345678u);
    KvUI_GFCManager::SetActiveWindow(pkWindow, false);
    pkWindow->ApplyBackgroundTypeColor();
    EXPECT_EQ(pkWindow->GetBackgroundColor(), 0xF000253Cu);
    KvUI_GFCManager::SetActiveWindow(nullptr, false);
    pkWindow->ApplyBackgroundTypeColor();
    EXPECT_EQ(pkWindow->GetBackgroundColor(), 0x8000253Cu);

    EXPECT_FALSE(pkWindow->IsResizable());
    pkWindow->SetSizable(true);
    EXPECT_TRUE(pkWindow->IsResizable());
    pkWindow->SetSizable(false);
    EXPECT_FALSE(pkWindow->IsResizable());
}

} // namespace
} // namespace ui_test
