// The chat task's keys and clicks read through the input state over the DirectInput stand-in:
// Enter with a modifier sends on a channel, the arrow keys browse the history, a click elsewhere
// closes the emote menu.

#include "client/graphics/KvInputState.h"
#include "engine/collision/NiDI8InputSystem.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "platform/testing/dinput.h"
#include "platform/testing/windowing.h"
#include "tests/client/game/ChatTestSupport.h"
#include "tests/client/game/InputTestSupport.h"
#include "tests/engine/system/NiTestRenderer.h"
#include "client/game/RvInterfaceMessages.h"

#include <gtest/gtest.h>

#include <dinput.h>

#include <array>
#include <string>
#include <vector>

namespace {

namespace di = plat::testing::dinput;
using talveri::test::ChatTest;

// Tests steer the chat through fake devices instead of calling it: Press, MoveTo and Click queue
// device data, and Frame carries it through the input system and the input state to the tasks.
// SetUp leaves the input edit focused and the logs empty, so a test sees just what its own input
// caused.
class ChatKeysTest : public ChatTest
{
protected:
    void SetUp() override
    {
        ChatTest::SetUp();
        m_pkPlayer->m_spData->m_playerData->m_clanId = 12;
        StartChat();
        // The chat window's input edit, focused.
        RvUI_WindowOperations kOperations;
        // The test window's child stands for the input edit. It is the same control that takes the
        // focus below, which lets the interface manager find the chat input focused.
        kOperations.pfnGetInputEdit = [](GCtrl* pkWindow) {
            return static_cast<ui_test::TestWindow*>(pkWindow)->m_pkChild;
        };
        RegisterOperations(RvInterfaceChatTask::CHAT_WINDOW, kOperations);
        GCtrl* pkEdit = Chat()->m_pkChild;
        pkEdit->SetCtrlFlags(pkEdit->GetFlagWord1() | GFC_CF_FOCUSABLE, 0);
        ASSERT_TRUE(pkEdit->SetFocus(0));
        ASSERT_TRUE(RvUI_InterfaceManager::IsChatInputFocused());
        // The keyboard.
        di::ResetInput();
        m_hWindow = CreateInputTestWindow("ChatKeysTestWindow");
        m_spSystem = CreateInputTestSystem(m_hWindow);
        ASSERT_NE(m_spSystem, nullptr);
        // Client area and back buffer are both 800 by 600, so client points and interface
        // positions share their numbers and the mouse checks can compare them directly.
        plat::testing::ResizeWindow(m_hWindow, 800, 600);
        static_cast<NiDI8InputSystem*>(m_spSystem.Get())->OpenKeyboard();
        static_cast<NiDI8InputSystem*>(m_spSystem.Get())->OpenMouse();
        m_kRenderer.m_spDefaultGroup = NiRenderTargetGroup::Create(
            Ni2DBuffer::Create(800, 600, new talveri::test::TestBufferData(&NiPixelLayout::A8R8G8B8)), &m_kRenderer,
            false);
        InitInputState(&m_kRenderer, m_hWindow, nullptr); // without a cursor image: no software cursor
        Frame();
        TakeLog();
        TakeCalls();
    }
    void TearDown() override
    {
        // The input state was given the renderer and the window, so it stops before the default
        // group and the window go. The input system is released before the window it was created
        // on.
        ShutdownInputState();
        m_spSystem = nullptr;
        m_kRenderer.m_spDefaultGroup = nullptr;
        DestroyWindow(m_hWindow);
        ChatTest::TearDown();
    }
    // The devices read, the input state updated, then the tasks run.
    void Frame()
    {
        // The update reads what the devices have just delivered, and the tasks then see that state
        // in the same frame. Run the other way, they would work with the previous frame's input.
        m_spSystem->UpdateAllDevices();
        ++m_iFrame;
        UpdateInputState(m_spSystem, static_cast<float>(m_iFrame) / 60.0f);
        Tick();
    }
    // The keys held down together for one frame, then let go.
    void Press(std::vector<BYTE> kKeys)
    {
        std::array<BYTE, 256> aucState{};
        for (BYTE ucKey : kKeys)
            aucState[ucKey] = 0x80;
        di::QueueKeyboardState(di::DefaultKeyboard(), aucState);
        Frame();
        // The all-up state gets a frame of its own, so a second Press of the same key counts as a
        // new press and not as a key still held.
        di::QueueKeyboardState(di::DefaultKeyboard(), std::array<BYTE, 256>{});
        Frame();
    }

    // The cursor at a point of the client area, which matches the back buffer.
    void MoveTo(int iX, int iY)
    {
        POINT kPoint{iX, iY};
        ClientToScreen(m_hWindow, &kPoint);
        plat::testing::MoveCursor(kPoint.x, kPoint.y);
    }
    void Click(int iButton)
    {
        di::QueueMouseButton(di::DefaultMouse(), iButton, true);
        Frame();
        di::QueueMouseButton(di::DefaultMouse(), iButton, false);
        Frame();
    }
    // A point of the desktop over the given window handle (0: over no window), found on a grid.
    POINT PointOver(int32_t iHandle)
    {
        // The grid starts at (5,5) and steps by 10, so a window under 10 pixels wide or high can
        // be missed. Without a hit the test is marked failed but goes on with (0,0).
        for (int iY = 5; iY < 600; iY += 10)
            for (int iX = 5; iX < 800; iX += 10)
                if (KvUI_GFCManager::GetWindowHandleAtPoint(iX, iY) == iHandle)
                    return POINT{iX, iY};
        ADD_FAILURE() << "no point over " << iHandle;
        return POINT{0, 0};
    }

    HWND m_hWindow = nullptr;
    talveri::test::NiTestRenderer m_kRenderer;
    NiInputSystemPtr m_spSystem;
    int m_iFrame = 0;
};

// An expected entry is message 171 with kind, text, target and clan id: {4,hi,,-1} is kind 4,
// "hi", no target, no clan. Ctrl wins over alt, but ctrl without a party falls through to shift,
// so the row with both still sends kind 4.
TEST_F(ChatKeysTest, EnterWithAModifierSendsOnItsChannel)
{
    struct Case
    {
        const char* pcWhat;
        std::vector<BYTE> kKeys;
        bool bParty;
        std::vector<std::string> kPosted;
    };
    const Case akCases[] = {
        {"shift: say", {DIK_LSHIFT, DIK_RETURN}, false, {"all:171(0,0){4,hi,,-1}"}},
        {"right shift, pad enter", {DIK_RSHIFT, DIK_NUMPADENTER}, false, {"all:171(0,0){4,hi,,-1}"}},
        {"ctrl with a party: party", {DIK_LCONTROL, DIK_RETURN}, true, {"all:171(0,0){0,hi,,-1}"}},
        {"ctrl without a party: nothing", {DIK_LCONTROL, DIK_RETURN}, false, {}},
        {"ctrl without a party, shift too: say",
         {DIK_LCONTROL, DIK_LSHIFT, DIK_RETURN},
         false,
         {"all:171(0,0){4,hi,,-1}"}},
        {"alt with a clan: clan", {DIK_LMENU, DIK_RETURN}, false, {"all:171(0,0){7,hi,,12}"}},
        {"ctrl before alt", {DIK_LCONTROL, DIK_LMENU, DIK_RETURN}, true, {"all:171(0,0){0,hi,,-1}"}},
        {"plain enter: nothing from the task", {DIK_RETURN}, false, {}},
        {"shift alone", {DIK_LSHIFT}, false, {}},
    };
    for (const Case& c : akCases) {
        RvPlayerData* pkData = m_pkPlayer->m_spData->m_playerData;
        // The player data lives on between rows, so the party is emptied first; indexing the map
        // with 5 then inserts one default member. After message 361 the tab check confirms that
        // the chat has noticed, before a key is pressed.
        pkData->m_party.clear();
        if (c.bParty)
            pkData->m_party[5];
        Send(new RvTaskMessage(361));
        Tick();
        ASSERT_EQ(m_pkChat->IsTab2Enabled(), c.bParty) << c.pcWhat;
        Chat()->m_kInput = "hi";
        TakeLog();
        Press(c.kKeys);
        EXPECT_EQ(TakeLog(), c.kPosted) << c.pcWhat;
        // The input is emptied exactly when something was sent; a refused "hi" stays in the edit.
        EXPECT_EQ(Chat()->m_kInput, c.kPosted.empty() ? "hi" : "") << c.pcWhat;
    }
    // An empty input sends nothing.
    Chat()->m_kInput.clear();
    Press({DIK_LSHIFT, DIK_RETURN});
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});
}

TEST_F(ChatKeysTest, ArrowKeysBrowseTheHistoryAndComeBackToTheUnsentInput)
{
    m_pkChat->SendChat(0, "first", nullptr);
    m_pkChat->SendChat(4, "psst", "bob");
    m_pkChat->SendChat(1, "loud", nullptr);
    Chat()->m_iTab = 4;
    Chat()->m_kInput = "draft";
    Chat()->m_kTarget = "carol";
    struct Step
    {
        BYTE ucKey;
        int32_t iTab;
        const char* pcInput;
        const char* pcTarget;
    };
    // A line without a target leaves the target field alone: "loud" keeps "carol", while "psst"
    // sets "bob", which stays through "first" and "loud" until the draft brings "carol" back.
    const Step akSteps[] = {
        {DIK_UP, 1, "loud", "carol"},    // the newest
        {DIK_UP, 4, "psst", "bob"},      // a whisper brings its target
        {DIK_UP, 0, "first", "bob"},     // the oldest
        {DIK_UP, 0, "first", "bob"},     // no further
        {DIK_DOWN, 4, "psst", "bob"},    // back
        {DIK_DOWN, 1, "loud", "bob"},    //
        {DIK_DOWN, 4, "draft", "carol"}, // the unsent input, on its tab with its target
        {DIK_DOWN, 4, "draft", "carol"}, // no further
    };
    for (const Step& kStep : akSteps) {
        Press({kStep.ucKey});
        const size_t stStep = static_cast<size_t>(&kStep - akSteps);
        EXPECT_EQ(Chat()->m_iTab, kStep.iTab) << stStep;
        EXPECT_EQ(Chat()->m_kInput, kStep.pcInput) << stStep;
        EXPECT_EQ(Chat()->m_kTarget, kStep.pcTarget) << stStep;
    }
    // Not while the input is not focused.
    KvUI_GFCManager::GetDesktop()->SetFocus(0);
    ASSERT_FALSE(RvUI_InterfaceManager::IsChatInputFocused());
    Press({DIK_UP});
    EXPECT_EQ(Chat()->m_kInput, "draft");
}

TEST_F(ChatKeysTest, AClickOutsideTheChatAndTheMenuClosesTheEmoteMenu)
{
    const int32_t iChat = RvUI_InterfaceManager::GetWindow(RvInterfaceChatTask::CHAT_WINDOW);
    Send(new RvTaskMessage(RvTaskMessage957::CODE, iChat, 5));
    ASSERT_TRUE(m_pkChat->IsEmoteMenuOpen());
    const int32_t iMenu = RvUI_InterfaceManager::GetWindow(RvInterfaceChatTask::POPUP_WINDOW);
    ASSERT_NE(iMenu, 0);
    struct Case
    {
        const char* pcWhat;
        int32_t iOver;
        int iButton; // -1: the cursor only moves
        bool bOpen;
    };
    const Case akCases[] = {
        {"left click on the menu", iMenu, 0, true},
        {"left click on the chat", iChat, 0, true},
        {"moving outside", 0, -1, true},
        {"middle click outside", 0, 2, true},
        {"right click outside", 0, 1, false},
        {"left click outside", 0, 0, false},
    };
    for (const Case& c : akCases) {
        // The right click is the one row that closes the menu with another row to follow, so the
        // reopening serves the last left click. The menu's handle was read before the loop, and
        // its row runs while that first menu is still open.
        if (!m_pkChat->IsEmoteMenuOpen())
            Send(new RvTaskMessage(RvTaskMessage957::CODE, iChat, 5));
        ASSERT_TRUE(m_pkChat->IsEmoteMenuOpen()) << c.pcWhat;
        const POINT kAt = PointOver(c.iOver);
        MoveTo(kAt.x, kAt.y);
        // The position has to arrive before the button does, or the click would be judged at the
        // previous row's point.
        Frame();
        ASSERT_EQ(GetMouseX(), kAt.x) << c.pcWhat;
        ASSERT_EQ(GetMouseY(), kAt.y) << c.pcWhat;
        if (c.iButton >= 0)
            Click(c.iButton);
        else
            Frame();
        EXPECT_EQ(m_pkChat->IsEmoteMenuOpen(), c.bOpen) << c.pcWhat;
    }
}

} // namespace
