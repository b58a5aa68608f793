// The input hook through the kit's synthetic input: number pads, the chat input, compositions, the client's
// per-window mouse messages, presses on empty space and the wheel.

#include "Graphics/GraphicsLib/Gfc/src/InputHook.h"
#include "platform/testing/imm.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <gfc/GEditCtrl.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GScrollPanelCtrl.h>
#include <gfc/GTableCtrl.h>

namespace ui_test {
namespace {

// The callback registered in SetUp captures nothing, so it reads its answer from here. SetUp puts
// it back to false for each test.
bool g_bBazaarFieldFocused = false;

// Counts the wheel messages a kit control gets.
template <class Base>
class WheelSpy : public Base
{
public:
    using Base::Base;
    // Counts before the base class runs, so a wheel message is counted whatever the control then
    // does with it.
    bool HandleInput(GInputMessage& kInput) override
    {
        m_iWheels += kInput.id == GFC_Input_Mouse_Message_OnWheel ? 1 : 0;
        return Base::HandleInput(kInput);
    }
    int m_iWheels = 0;
};

// Starts the interface with five window classes and two sets of window operations, and opens
// windows by their numeric ids. The tests then drive the hook through the host's keys, characters
// and mouse, and read the results from spies, focus and log.
class InputHookTest : public UiTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the registrations, and only then StartUi; the
        // key-input flag is cleared last so that each test begins with typing not redirected.
        UiTest::SetUp();
        plat::testing::ResetImm();
        RegisterClass<0>("RvUI_Window_Chat");
        RegisterClass<1>("RvUI_Window_Shop_ConfirmStack");
        RegisterClass<2>("RvUI_Window_Bazaar");
        RegisterClass<3>("RvUI_Window_Calculator");
        RegisterClass<4>("RvUI_Window_BazaarInventory");
        RvUI_WindowOperations kChat;
        // Finds the edit by the name that OpenChat gives it; the two strings must stay equal.
        kChat.pfnGetInputEdit = [](GCtrl* pkWindow) { return pkWindow->FindChildByName("Input", true); };
        RegisterOperations(6, kChat);
        RvUI_WindowOperations kInventory;
        kInventory.pfnIsInputFieldFocused = [](GCtrl*) { return g_bBazaarFieldFocused; };
        RegisterOperations(312, kInventory);
        g_bBazaarFieldFocused = false;
        StartUi();
        RvUI_InterfaceManager::SetKeyInputFlag(0);
    }
    void TearDown() override
    {
        RvUI_InterfaceManager::SetKeyInputFlag(0);
        // The hook's remembered control is cleared while the interface still stands, so no pointer
        // from this test reaches the next one.
        InputHook::SetLastFocusLostEdit(nullptr);
        UiTest::TearDown();
        plat::testing::ResetImm();
    }
    TestWindow* Open(int32_t iWindowId)
    {
        return Window(RvUI_InterfaceManager::OpenWindow(iWindowId, nullptr, nullptr, true));
    }
    // The chat window with its input edit.
    GEditCtrl* OpenChat()
    {
        TestWindow* pkChat = Open(6);
        GEditCtrl* pkEdit = new GEditCtrl();
        pkEdit->SetName("Input");
        pkEdit->SetPlacement(0, 5, 60, 150, 20);
        pkChat->AddChild(pkEdit);
        // The chat window keeps its own reference from AddChild, so the one from new is given up
        // here. The caller gets a borrowed pointer and must not release it.
        pkEdit->Release();
        return pkEdit;
    }
};

// Expects each number key to arrive at every open pad as a pair of value and 1, while the focused
// control still receives its key messages.
TEST_F(InputHookTest, DigitsAndBackSpaceReachTheNumberPadWindowsAndTheFocusedControl)
{
    TestWindow* pkConfirm = Open(258);
    TestWindow* pkBazaar = Open(309);
    TestWindow* pkCalculator = Open(450);
    plat::testing::GfcSpyCtrl* pkFocused = new plat::testing::GfcSpyCtrl(GRect{0, 0, 9, 9}, GFC_CF_FOCUSABLE);
    KvUI_GFCManager::GetDesktop()->AddChild(pkFocused);
    pkFocused->Release();
    pkFocused->SetFocus(0);

    // The test host types no keypad keys: keypad 7 goes to the installed hook as the kit hands it on.
    GInputMessage kKeypad;
    kKeypad.id = GFC_Input_Keyboard_Message_OnKeyDown;
    kKeypad.keysym = 0xFFB7;
    ASSERT_NE(host->Manager()->GetInputHook(), nullptr);
    // False means the hook does not swallow the key. This call goes to the hook alone, so the
    // focused spy logs nothing for it.
    EXPECT_FALSE(host->Manager()->GetInputHook()->OnPreInput(pkFocused, kKeypad));
    host->Key('3');
    host->Key(0xFF08);
    host->Key('a'); // not a number key
    // A digit arrives as its own value and BackSpace (0xFF08) as 12; the letter adds no entry.
    const std::vector<std::pair<intptr_t, intptr_t>> kAll = {{7, 1}, {3, 1}, {12, 1}};
    EXPECT_EQ(pkConfirm->m_kExecuted, kAll);
    EXPECT_EQ(pkBazaar->m_kExecuted, kAll);
    EXPECT_EQ(pkCalculator->m_kExecuted, kAll);
    int iKeys = 0;
    for (const std::string& kLine : pkFocused->log)
        iKeys += kLine.find("input GFC_Input_Keyboard_Message_OnKeyDown ") == 0 ? 1 : 0;
    // The three are '3', BackSpace and 'a', the keys sent through the host; the letter is no pad
    // key but still reaches the focused control.
    EXPECT_EQ(iKeys, 3);

    // The bazaar inventory's field has the focus: the bazaar is left out; a closed pad gets nothing.
    Open(312);
    // Window 312 must be open as well, since the flag is answered through that window's registered
    // operations.
    g_bBazaarFieldFocused = true;
    pkCalculator->Close(nullptr);
    host->Key('5');
    EXPECT_EQ(pkConfirm->m_kExecuted.back(), (std::pair<intptr_t, intptr_t>{5, 1}));
    EXPECT_EQ(pkBazaar->m_kExecuted.size(), 3u);
    // The calculator is read after Close, so the test relies on the window object outliving its
    // closing.
    EXPECT_EQ(pkCalculator->m_kExecuted.size(), 3u);
}

TEST_F(InputHookTest, ReturnAndTypingMoveTheFocusIntoTheChatInput)
{
    GEditCtrl* pkEdit = OpenChat();
    TestWindow* pkOther = Open(258);
    // Moves the focus away from the chat input first, so that HasFocus below can only come from
    // the key press. The later steps do the same.
    KvUI_GFCManager::GetDesktop()->SetFocus(0);
    EXPECT_NE(KvUI_GFCManager::GetDesktop()->GetChildIndex(pkOther),
              KvUI_GFCManager::GetDesktop()->GetChildIndex(KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(6))));

    host->Key(0xFF0D);
    EXPECT_TRUE(pkEdit->HasFocus());
    EXPECT_EQ(pkEdit->GetTextLength(), 0); // the key itself is not forwarded

    // With the key-input flag set, a typed character lands in the chat input.
    KvUI_GFCManager::GetDesktop()->SetFocus(0);
    // The step before worked with the flag at 0, so Return needs no flag; this one covers a plain
    // character, which is expected to be kept as text.
    RvUI_InterfaceManager::SetKeyInputFlag(1);
    host->Char(u'a');
    EXPECT_TRUE(pkEdit->HasFocus());
    EXPECT_EQ(pkEdit->GetText(), GString(u"a"));

    // A modal window keeps everything where it is.
    KvUI_GFCManager::GetDesktop()->SetFocus(0);
    // Puts the flag back to 0, so the Return below repeats the first step with the modal window as
    // the deciding change.
    RvUI_InterfaceManager::SetKeyInputFlag(0);
    // Set before the window is closed and restored, so that the restore brings it back as a modal
    // one.
    pkOther->m_ucOpensModal = 1;
    pkOther->Close(nullptr);
    pkOther->OnRestore(nullptr, nullptr);
    host->Key(0xFF0D);
    EXPECT_FALSE(pkEdit->HasFocus());
    EXPECT_FALSE(InputHook::CheckDoFocusToChatInputEditCtrl(KvUI_GFCManager::GetDesktop()));
    // A null control is refused with false and a log line; it must be the last call here, because
    // the checks below read only the latest line.
    EXPECT_FALSE(InputHook::CheckDoFocusToChatInputEditCtrl(nullptr));
    EXPECT_NE(LastLogLine().find("CheckDoFocusToChatInputEditCtrl Error!"), std::string::npos);
    EXPECT_NE(LastLogLine().find("InputHook"), std::string::npos);
}

// Composes the same character first into a read-only edit, then into a writable one. SetUp resets
// the input method's counter, so the first count starts from 0.
TEST_F(InputHookTest, ACompositionNoTextFieldTakesIsCancelled)
{
    GEditCtrl* pkReadOnly = new GEditCtrl();
    pkReadOnly->SetEditFlags(GFC_CF_EDIT_READONLY, 0);
    pkReadOnly->SetPlacement(0, 0, 0, 100, 20);
    KvUI_GFCManager::GetDesktop()->AddChild(pkReadOnly);
    pkReadOnly->Release();
    pkReadOnly->SetFocus(0);
    host->Compose(u'x', false);
    EXPECT_EQ(plat::testing::ImmCancelledCompositions(), 1);

    GEditCtrl* pkWritable = new GEditCtrl();
    pkWritable->SetPlacement(0, 0, 30, 100, 20);
    KvUI_GFCManager::GetDesktop()->AddChild(pkWritable);
    pkWritable->Release();
    pkWritable->SetFocus(0);
    host->Compose(u'x', false);
    // The counter runs on from the first half, so an unchanged 1 means that no second cancellation
    // happened.
    EXPECT_EQ(plat::testing::ImmCancelledCompositions(), 1); // the writable field takes it
}

TEST_F(InputHookTest, AWindowGetsOneEnterAndOneLeaveAcrossItsChildren)
{
    TestWindow* pkWindow = Open(258);
    // The window now covers x 100 to 300 and y 100 to 200; its children cover x 110 to 190 and 210
    // to 290, both with y 110 to 190.
    pkWindow->MoveTo(100, 100); // 200 x 100
    for (int iX : {10, 110}) {
        GCtrl* pkChild = new GCtrl(0x1100, GRectFromSize(iX, 10, 80, 80), 0, 0, 0);
        pkWindow->AddChild(pkChild);
        pkChild->Release();
    }
    host->Frame();
    host->Move(50, 50);    // the desktop
    host->Move(130, 130);  // the first child
    host->Move(250, 130);  // the second child
    // At y 195 the point lies below both children but still inside the window, so the window
    // itself is hit.
    host->Move(150, 195);  // the window itself
    host->Press(150, 195);
    host->Release(150, 195);
    host->Move(400, 400);  // out
    // Crossing between the children and the window adds no lines. The press is logged in window
    // coordinates: 150 - 100 = 50 and 195 - 100 = 95. The release leaves no line.
    const std::vector<std::string> kExpected = {"enter", "down 50,95", "leave"};
    EXPECT_EQ(pkWindow->m_kMouse, kExpected);
    EXPECT_EQ(pkWindow->m_ucMouseInside, 0);
}

TEST_F(InputHookTest, APressOnEmptySpaceTakesTheFocusFromTheLastFieldAndLeavesNoWindowActive)
{
    TestWindow* pkWindow = Open(258);
    EXPECT_EQ(KvUI_GFCManager::GetActiveWindow(), pkWindow);
    // The spy stands in for a text field and is never focused itself; the hook knows it only
    // through SetLastFocusLostEdit. The test keeps its own reference until the log has been read.
    plat::testing::GfcSpyCtrl* pkEdit = new plat::testing::GfcSpyCtrl(GRect{0, 0, 9, 9});
    KvUI_GFCManager::GetDesktop()->AddChild(pkEdit);
    InputHook::SetLastFocusLostEdit(pkEdit);
    host->Click(700, 500);
    EXPECT_EQ(KvUI_GFCManager::GetActiveWindow(), nullptr);
    // The whole log is searched, because other messages may stand around the focus message; its 0
    // reports the loss.
    bool bTold = false;
    for (const std::string& kLine : pkEdit->log)
        bTold = bTold || kLine == "message GFC_Control_Message_OnKeyFocus 0";
    EXPECT_TRUE(bTold) << ::testing::PrintToString(pkEdit->log);
    KvUI_GFCManager::GetDesktop()->RemoveChild(pkEdit);
    pkEdit->Release();
}

TEST_F(InputHookTest, TheWheelGoesToTheScrollableControlUnderTheMouse)
{
    TestWindow* pkWindow = Open(258);
    pkWindow->SetPlacement(0, 0, 0, 400, 300);
    // One row per situation: whether the table's bar is shown, the flags of the cell under the
    // mouse, and whether the wheel should go to the table instead of that cell.
    struct Case
    {
        const char* pcWhat;
        bool bScrollBarShown;
        uint32_t uiChildFlags;
        bool bRerouted;
    };
    const Case akCases[] = {
        {"a table with its bar shown takes it", true, 0, true},
        {"a table without a shown bar does not", false, 0, false},
        {"flag 0x100 keeps the wheel", true, 0x100, false},
        {"flag 0x200 keeps the wheel", true, 0x200, false},
    };
    // Each pass builds a fresh table and removes it at the end, so the next pass finds only its
    // own controls under the mouse.
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        auto* pkTable = new WheelSpy<GTableCtrl>();
        pkTable->SetPlacement(0, 10, 10, 200, 200);
        pkWindow->AddChild(pkTable);
        GScrollCtrl* pkBar = new GScrollCtrl();
        pkBar->SetPlacement(0, 190, 0, 10, 200);
        pkBar->SetName("VScroll");
        pkBar->Show(kCase.bScrollBarShown);
        pkTable->AddChild(pkBar);
        pkBar->Release();
        auto* pkCell = new plat::testing::GfcSpyCtrl(GRectFromSize(0, 0, 100, 100), kCase.uiChildFlags);
        // The cell logs its input but does not claim it, so its log shows whether the wheel was
        // sent there at all.
        pkCell->handleInput = false;
        pkTable->AddChild(pkCell);
        host->Frame();
        host->Move(50, 50);
        // The point falls on the cell, well left of the bar at x 190 within the table, so a
        // rerouted wheel is the hook's choice and not a direct hit on the bar.
        host->Wheel(50, 50, 1);
        bool bCellGotIt = false;
        for (const std::string& kLine : pkCell->log)
            bCellGotIt = bCellGotIt || kLine.find("input GFC_Input_Mouse_Message_OnWheel") == 0;
        EXPECT_EQ(bCellGotIt, !kCase.bRerouted);
        // The table's own count matters only for a rerouted wheel; for the other rows the cell's
        // log decides.
        if (kCase.bRerouted) {
            EXPECT_EQ(pkTable->m_iWheels, 1);
        }
        pkCell->Release();
        pkWindow->RemoveChild(pkTable);
        pkTable->Release();
    }

    // An edit inside a scroll panel scrolls the panel's frame.
    auto* pkPanel = new GScrollPanelCtrl();
    pkPanel->SetPlacement(0, 10, 10, 200, 100);
    pkWindow->AddChild(pkPanel);
    auto* pkEdit = new WheelSpy<GEditCtrl>();
    // At 1000 high in a panel of 100, the edit leaves plenty to scroll, and it lies under the
    // mouse at 50, 50.
    pkEdit->SetPlacement(0, 0, 0, 180, 1000);
    pkPanel->AddChild(pkEdit);
    host->Frame();
    host->Move(50, 50);
    host->Wheel(50, 50, -1);
    // Zero means the edit was passed over although it was the control under the mouse.
    EXPECT_EQ(pkEdit->m_iWheels, 0);
    pkEdit->Release();
    pkPanel->Release();
}

} // namespace
} // namespace ui_test
