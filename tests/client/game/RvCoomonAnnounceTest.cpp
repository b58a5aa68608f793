/*
 * Checks the announcement, episode notice, chat input, logout and key code helpers of RvCoomon
 * against window doubles instead of the real windows. The fixture registers a double under each
 * window class name, so a window that RvCoomon opens is a double that writes its calls as text
 * into one shared log. A test writes its message records and swaps window classes first, then
 * calls StartAll, runs the helpers and compares return values and the log. The comparison is
 * exact, so an extra, missing or reordered window call fails the test.
 */
#include "client/game/RvCoomon.h"

#include "client/game/RvAnnounceWindows.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"
#include "tests/client/game/CoomonTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// What the window doubles were asked, in order.
std::vector<std::string>& Calls()
{
    // One log for all doubles, so the order between different windows shows too. It outlives a
    // single test, which is why SetUp empties it.
    static std::vector<std::string> s_kCalls;
    return s_kCalls;
}

std::string Hex(uint32_t uiValue)
{
    char acText[16];
    std::snprintf(acText, sizeof(acText), "%08X", uiValue);
    return acText;
}

class WindowDouble : public KvUI_WindowCtrl
{
public:
    // Keeps the pointer, not a copy of the text: pass a string literal or something that outlives
    // the window.
    explicit WindowDouble(const char* pcName) : KvUI_WindowCtrl(), m_pcName(pcName)
    {
        SetPlacement(0, 10, 10, 200, 100);
    }
    bool OnRestore(const void* pvArg, const WindowRestoreParam* pkParam) override
    {
        // Logged before the base class runs, so anything the base call triggers comes later in the
        // log.
        Calls().push_back(std::string(m_pcName) + " restore");
        return KvUI_WindowCtrl::OnRestore(pvArg, pkParam);
    }
    bool Close(const WindowStateParam* pkParam) override
    {
        Calls().push_back(std::string(m_pcName) + " close");
        return KvUI_WindowCtrl::Close(pkParam);
    }
    const char* m_pcName;
};

class AnnounceDouble : public WindowDouble, public RvAnnounceLines
{
public:
    AnnounceDouble() : WindowDouble("announce") {}
    int32_t AddMessage(const char* pcText, uint32_t uiArgb, float fSeconds, int32_t iValueA, int32_t iValueB,
                       int32_t iMode) override
    {
        // std::to_string prints a float with six decimals, so 5 seconds appear as "5.000000" in
        // the expected logs.
        Calls().push_back("add " + std::string(pcText) + " " + Hex(uiArgb) + " " + std::to_string(fSeconds) + " " +
                          std::to_string(iValueA) + " " + std::to_string(iValueB) + " " + std::to_string(iMode));
        // This text stands for a window that takes no line: the call is logged, but 0 comes back
        // and no id is stored.
        if (std::string(pcText) == "refused")
            return 0;
        m_kLines.push_back(++m_iNext);
        return m_iNext;
    }
    void ClearMessages() override
    {
        Calls().push_back("clear");
        m_kLines.clear();
    }
    // Only logs. The id stays in m_kLines, so HasMessage still finds the line after its removal.
    void RemoveMessage(int32_t iLineId) override { Calls().push_back("remove " + std::to_string(iLineId)); }
    bool HasMessage(int32_t iLineId) const override
    {
        for (int32_t iLine : m_kLines)
            if (iLine == iLineId)
                return true;
        return false;
    }
    int32_t m_iNext = 0;
    std::vector<int32_t> m_kLines;
};

class EpisodeDouble : public WindowDouble, public RvEpisodeNoticeTexts
{
public:
    EpisodeDouble() : WindowDouble("episode") {}
    void SetFirstText(const char* pcText) override { Calls().push_back(std::string("first ") + pcText); }
    void SetSecondText(const char* pcText) override { Calls().push_back(std::string("second ") + pcText); }
};

class CompleteDouble : public WindowDouble, public RvEpisodeCompleteText
{
public:
    CompleteDouble() : WindowDouble("complete") {}
    void ShowText(const char* pcText, float fSeconds) override
    {
        Calls().push_back(std::string("show ") + pcText + " " + std::to_string(fSeconds));
    }
};

class ChatDouble : public WindowDouble, public RvChatInputBox
{
public:
    ChatDouble() : WindowDouble("chat") {}
    void SetInputText(const char* pcText) override { Calls().push_back(std::string("input ") + pcText); }
    void SelectTab(int32_t iTab) override { Calls().push_back("tab " + std::to_string(iTab)); }
    void FocusInput() override { Calls().push_back("focus"); }
};

template <class Window> GCtrl* Make(int32_t)
{
    return new Window;
}
// A window without any of the text interfaces, to be registered in place of a fuller double.
GCtrl* MakePlain(int32_t)
{
    return new WindowDouble("plain");
}

class RvCoomonAnnounceTest : public ui_test::UiTest, public talveri::test::CoomonWorld
{
protected:
    void SetUp() override
    {
        ui_test::UiTest::SetUp();
        // The tables live in this world's folder.
        SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", CoomonWorld::m_kData.Folder().Path().c_str());
        ForgetEnvPaths();
        Calls().clear();
        RegisterWindow("RvUI_Window_Announce2", &Make<AnnounceDouble>);
        RegisterWindow("RvUI_Window_AnnounceEP", &Make<EpisodeDouble>);
        RegisterWindow("RvUI_Window_AnnounceEPComp", &Make<CompleteDouble>);
        RegisterWindow("RvUI_Window_Chat", &Make<ChatDouble>);
    }
    void TearDown() override
    {
        // The world ends while the window classes are still registered; the interface fixture that
        // SetUp started first goes last.
        Finish();
        for (const char* pcName : m_kClasses)
            RvUI_InterfaceManager::UnregisterWindowClass(pcName);
        ui_test::UiTest::TearDown();
    }
    // Remembers the name for TearDown. A name registered twice in a test is listed twice and so
    // unregistered twice.
    void RegisterWindow(const char* pcName, RvUI_InterfaceManager::WindowConstructor pfnMake)
    {
        RvUI_InterfaceManager::RegisterWindowClass(pcName, pfnMake);
        m_kClasses.push_back(pcName);
    }
    // Not part of SetUp, so that a test can still add records or replace window classes before the
    // start.
    void StartAll()
    {
        Start();
        StartUi();
    }
    std::vector<const char*> m_kClasses;
};

TEST_F(RvCoomonAnnounceTest, ShowsLinesOnTheAnnouncementWindows)
{
    StartAll();
    // Window 211 does not exist yet: clearing and asking need no window.
    EXPECT_TRUE(RvCoomon::RemoveAnnounceLine211(0));
    EXPECT_FALSE(RvCoomon::HasAnnounceLine211(1));
    EXPECT_TRUE(RvCoomon::ClearAnnounce210());
    EXPECT_TRUE(RvCoomon::CloseAnnounce215());
    // None of the four calls above may create a window, as its restore would be in the log.
    EXPECT_TRUE(Calls().empty());

    EXPECT_EQ(RvCoomon::ShowFloatingText("hello", 1.0f, 0.5f, 0.0f, 1.0f), 1);
    // The line is refused, yet the log gets its "add" without a second "announce restore": window
    // 210 is reused.
    EXPECT_EQ(RvCoomon::ShowFloatingText("refused", 0.0f, 0.0f, 1.0f, 0.5f), 0);
    const int32_t iLine = RvCoomon::ShowAnnounceText211("second", 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(iLine, 1); // a window of its own
    EXPECT_TRUE(RvCoomon::HasAnnounceLine211(iLine));
    EXPECT_FALSE(RvCoomon::HasAnnounceLine211(iLine + 1));
    // Unlike the other two, this window gets 0 seconds and mode 2, as the "add third" entry shows.
    EXPECT_EQ(RvCoomon::ShowAnnounceText215("third", 0.0f, 0.0f, 0.0f, 1.0f), 1);
    EXPECT_TRUE(RvCoomon::RemoveAnnounceLine211(iLine));
    EXPECT_TRUE(RvCoomon::RemoveAnnounceLine211(0));
    EXPECT_TRUE(RvCoomon::ClearAnnounce210());
    EXPECT_TRUE(RvCoomon::CloseAnnounce215());
    // Each window opens (restores) as it is created on demand.
    const std::vector<std::string> kExpected = {
        "announce restore",
        // (1.0, 0.5, 0.0, 1.0) packs to alpha 255, red 255, green 127, blue 0
        "add hello FFFF7F00 5.000000 0 0 0",
        "add refused 7F0000FF 5.000000 0 0 0",
        "announce restore",
        "add second FFFFFFFF 5.000000 0 0 0",
        "announce restore",
        "add third FF000000 0.000000 0 0 2",
        "announce restore",
        "remove 1",
        "clear",
        "clear",
        "clear",
        "announce close",
    };
    EXPECT_EQ(Calls(), kExpected);
}

TEST_F(RvCoomonAnnounceTest, AWindowWithoutTheOperationsFailsTheClassTest)
{
    // The plain window has to replace the double before StartAll and before the first window is
    // created.
    RvUI_InterfaceManager::UnregisterWindowClass("RvUI_Window_Announce2");
    RegisterWindow("RvUI_Window_Announce2", &MakePlain);
    RvUI_InterfaceManager::UnregisterWindowClass("RvUI_Window_Chat");
    RegisterWindow("RvUI_Window_Chat", &MakePlain);
    StartAll();
    EXPECT_EQ(RvCoomon::ShowFloatingText("x", 1.0f, 1.0f, 1.0f, 1.0f), 0);
    // Clearing succeeds while there is no window, so false here means that the window exists but
    // lacks the operations.
    EXPECT_FALSE(RvCoomon::ClearAnnounce210());
    // ShowChatInputText does not create the chat window. Without this line the false below would
    // only show that the window is missing.
    ASSERT_NE(RvUI_InterfaceManager::CreateWindow(6, nullptr, nullptr, true), 0);
    EXPECT_FALSE(RvCoomon::ShowChatInputText("x"));
}

TEST_F(RvCoomonAnnounceTest, ShowsEventMessagesAndEpisodeNotices)
{
    EventMessage(30, {"one", "two", "three"});
    EventMessage(31, {"only"});
    EventMessage(32, {});
    MessageText(40, "plain message");
    ClientText(21000, "complete!");
    StartAll();
    // All three texts are added, but a message from this record returns 0 and not a line id.
    EXPECT_EQ(RvCoomon::ShowEventMessage210(30), 0);
    EXPECT_EQ(RvCoomon::ShowEventMessage211(40), 1); // a single CMessageData text gives its line
    EXPECT_EQ(RvCoomon::ShowEventMessage210(41), 0); // neither record
    // With one text the second field is set to an empty string, hence the "second " entry with
    // nothing after it.
    EXPECT_TRUE(RvCoomon::ShowEpisodeNotice216(31));
    EXPECT_FALSE(RvCoomon::ShowEpisodeNotice216(32)); // no text
    EXPECT_FALSE(RvCoomon::ShowEpisodeNotice216(40)); // no record
    EXPECT_TRUE(RvCoomon::ShowEpisodeCompleteNotice());
    // Each window opens (restores) as it is created on demand.
    const std::vector<std::string> kExpected = {
        "announce restore",
        "add one FFFFFFFF 5.000000 0 0 0",
        "add two FFFFFFFF 5.000000 0 0 0",
        "add three FFFFFFFF 5.000000 0 0 0",
        "announce restore",
        "add plain message FFFFFFFF 5.000000 0 0 0",
        "episode restore",
        "first only",
        "second ",
        "episode restore",
        "complete restore",
        "complete restore",
        "show complete! 3.000000",
    };
    EXPECT_EQ(Calls(), kExpected);
}

TEST_F(RvCoomonAnnounceTest, PutsTextIntoAnExistingChatInput)
{
    StartAll();
    EXPECT_FALSE(RvCoomon::ShowChatInputText("/tell x")); // the chat window is never created here
    ASSERT_NE(RvUI_InterfaceManager::CreateWindow(6, nullptr, nullptr, true), 0);
    // Drops the entries from creating the window, so that only the chat calls remain.
    Calls().clear();
    // A null text is refused before it reaches the window: the log below starts with the valid
    // text.
    EXPECT_FALSE(RvCoomon::ShowChatInputText(nullptr));
    EXPECT_TRUE(RvCoomon::ShowChatInputText("/tell x"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"input /tell x", "tab 4", "focus"}));
}

TEST_F(RvCoomonAnnounceTest, CancelsARunningLogoutRequestAndPacksKeyCodes)
{
    StartAll();
    EXPECT_FALSE(RvCoomon::CancelLogoutRequest());
    // Gives a posted message the chance to arrive; otherwise the empty list would prove nothing.
    Tick();
    EXPECT_TRUE(m_pkProc->m_kSeen.empty());
    // The request counts as running once a task has this name. The probe's 30 comes back as
    // iParam1 of the end message.
    Register(new talveri::test::MessageProbe(30), "LogoutRequest", 5);
    Tick();
    EXPECT_TRUE(RvCoomon::CancelLogoutRequest());
    Tick();
    ASSERT_EQ(m_pkProc->m_kSeen.size(), 1u);
    EXPECT_EQ(m_pkProc->m_kSeen[0].uiCode, uint32_t{RV_TMES_END_PROCESS});
    EXPECT_EQ(m_pkProc->m_kSeen[0].iParam1, 30);
    EXPECT_EQ(m_pkProc->m_kSeen[0].iTargetType, RV_TASK_TYPE_GAME_PROC_MANAGER);

    // The modifier counts thousands: 2 x 1000 + 65 = 2065. Splitting gives 2 and the remainder 65,
    // so a key has to stay below 1000 to survive the round trip.
    EXPECT_EQ(RvCoomon::MakeKeyCode(65, 2), 2065);
    int32_t iKey = 0;
    uint8_t ucModifier = 0;
    RvCoomon::SplitKeyCode(2065, iKey, ucModifier);
    EXPECT_EQ(iKey, 65);
    EXPECT_EQ(ucModifier, 2);
}

} // namespace
