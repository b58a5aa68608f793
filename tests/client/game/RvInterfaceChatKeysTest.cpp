// The chat task's keys read through the input state over the DirectInput stand-in: Enter with a
// modifier sends on a channel, the arrow keys browse the history.

#include "client/graphics/KvInputState.h"
#include "engine/collision/NiDI8InputSystem.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "platform/testing/dinput.h"
#include "platform/testing/windowing.h"
#include "tests/client/game/ChatTestSupport.h"
#include "tests/engine/system/NiTestRenderer.h"

#include <gtest/gtest.h>

#include <dinput.h>

#include <array>
#include <string>
#include <vector>

namespace {

namespace di = plat::testing::dinput;
using talveri::test::ChatTest;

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
        WNDCLASSA kClass{};
        kClass.lpfnWndProc = DefWindowProcA;
        kClass.lpszClassName = "ChatKeysTestWindow";
        ::RegisterClassA(&kClass);
        m_hWindow = CreateWindowExA(0, "ChatKeysTestWindow", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                                    nullptr, nullptr, nullptr, nullptr);
        plat::testing::BringToForeground(m_hWindow);
        NiRefHandle<NiDI8InputSystem::DI8CreateParams> spParams = new NiDI8InputSystem::DI8CreateParams;
        spParams->m_uiKeyboardFlags = 0x90000000;
        spParams->m_uiMouseFlags = 0x90000000;
        spParams->m_uiReserved = 2;
        spParams->m_hOwnerInstance = GetModuleHandleA(nullptr);
        spParams->m_hOwnerWindow = m_hWindow;
        m_spSystem = NiInputSystem::Create(spParams);
        ASSERT_NE(m_spSystem, nullptr);
        static_cast<NiDI8InputSystem*>(m_spSystem.Get())->OpenKeyboard();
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
        ShutdownInputState();
        m_spSystem = nullptr;
        m_kRenderer.m_spDefaultGroup = nullptr;
        DestroyWindow(m_hWindow);
        ChatTest::TearDown();
    }
    // The devices read, the input state updated, then the tasks run.
    void Frame()
    {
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
        di::QueueKeyboardState(di::DefaultKeyboard(), std::array<BYTE, 256>{});
        Frame();
    }

    HWND m_hWindow = nullptr;
    talveri::test::NiTestRenderer m_kRenderer;
    NiInputSystemPtr m_spSystem;
    int m_iFrame = 0;
};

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
        {"plain enter: the window sends", {DIK_RETURN}, false, {}},
        {"shift alone", {DIK_LSHIFT}, false, {}},
    };
    for (const Case& c : akCases) {
        RvPlayerData* pkData = m_pkPlayer->m_spData->m_playerData;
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

} // namespace
