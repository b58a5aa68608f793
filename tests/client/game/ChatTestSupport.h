/*
 * Runs the chat task with no real window drawn: it calls window doubles, which either log the call
 * as a text line or keep the last value for a test to read. SetUp puts the surroundings in place
 * but leaves the chat task out; a test calls StartChat, feeds messages with Send or Receive, then
 * compares what Delivered and TakeCalls return. The logged lines of the chat window and the popup
 * share one list, so their order relative to each other shows. TearDown undoes the setup in a
 * fixed order, because the tasks, the window classes and the message table outlive a single
 * fixture object unless removed.
 */
#pragma once
// The chat task on the UI test host: recording doubles of the chat window, the chat option
// window, the popup menu and the speech balloon window registered under their window classes, a
// player information double with the own player's blocks, the account holder with the world,
// and the client message table written by the test.

#include "client/app/RvUserInfoTask.h"
#include "client/data/RvClientMessageTable.h"
#include "client/game/RvChatWindows.h"
#include "client/game/RvInterfaceChatTask.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvPlayerInfoQueries.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "platform/testing/clock.h"
#include "tests/client/data/EncryptedDataFolder.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/InterfaceTestSupport.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace talveri::test {

// Calls that the window doubles record, in order.
inline std::vector<std::string>& WindowCalls()
{
    // A static local of an inline function is one object for the whole program, so lines left by
    // an earlier test would still be here. SetUp and StartChat clear it for that reason.
    static std::vector<std::string> s_kCalls;
    return s_kCalls;
}

class ChatWindowDouble : public ui_test::TestWindow, public RvChatWindowOps
{
public:
    void AddLine(const char* pcText, int32_t iLine, int32_t iKind, bool bHighlight) override
    {
        WindowCalls().push_back("line " + std::to_string(iLine) + " " + std::to_string(iKind) +
                                (bHighlight ? " * " : " - ") + pcText);
    }
    void SelectTab(int32_t iTab) override
    {
        // The tab is kept as well as logged, since GetSelectedTab has to answer with the latest
        // choice.
        m_iTab = iTab;
        WindowCalls().push_back("tab " + std::to_string(iTab));
    }
    void FocusInput() override {}
    int32_t GetSelectedTab() const override { return m_iTab; }
    void SetMessageText(const char* pcText) override { m_kInput = pcText; }
    size_t GetMessageText(char* pcBuffer, size_t stSize) const override
    {
        // snprintf returns the full text length even when the buffer is too small: a text of 10
        // bytes in a 4-byte buffer stores 3 bytes and a terminator but returns 10. A result of
        // stSize or more therefore means the text was cut.
        return static_cast<size_t>(snprintf(pcBuffer, stSize, "%s", m_kInput.c_str()));
    }
    void SetTargetName(const char* pcName) override { m_kTarget = pcName; }
    size_t GetTargetName(char* pcBuffer, size_t stSize) const override
    {
        return static_cast<size_t>(snprintf(pcBuffer, stSize, "%s", m_kTarget.c_str()));
    }
    void AddTargetName(const char* pcName) override { m_kNames.push_back(pcName); }
    void ClearTargetNames() override { m_kNames.clear(); }
    void ClearLines() override { WindowCalls().push_back("clear"); }
    void SetPartEnabled(int32_t iIndex, bool bOn) override
    {
        WindowCalls().push_back("part " + std::to_string(iIndex) + (bOn ? " on" : " off"));
    }
    // Keeps the last value per index and logs nothing, so a test can check the final flags but not
    // how often or in what order they were set.
    void SetTabFlag(int32_t iIndex, int32_t iValue) override { m_kTabFlags[iIndex] = iValue; }
    void RefreshTabs() override { WindowCalls().push_back("refresh"); }
    void SetExtraControlsShown(int32_t iValue) override { m_iExtra = iValue; }

    int32_t m_iTab = 0;
    std::string m_kInput;
    std::string m_kTarget;
    std::vector<std::string> m_kNames;
    std::map<int32_t, int32_t> m_kTabFlags;
    // Starts at -1 so that a call with 0 can be told from no call at all.
    int32_t m_iExtra = -1;
};

class OptionWindowDouble : public ui_test::TestWindow, public RvChatOptionWindowOps
{
public:
    // The index is not checked; it must lie from 0 to OPTION_COUNT - 1.
    uint8_t GetCheck(int i) const override { return m_aucChecks[i]; }
    void SetCheck(int i, uint8_t uc) override { m_aucChecks[i] = uc; }
    uint8_t m_aucChecks[RvInterfaceChatTask::OPTION_COUNT] = {};
};

class PopupDouble : public ui_test::TestWindow, public RvPopupMenuOps
{
public:
    void SetEntries(const char* pcText, uint32_t uiMask, int32_t iContext) override
    {
        // The text must not be null, as a std::string is built from it. Text "a", mask 5 and
        // context 1 are logged as "entries a 5 1".
        WindowCalls().push_back("entries " + std::string(pcText) + " " + std::to_string(uiMask) + " " +
                                std::to_string(iContext));
    }
    // A fixed answer, whatever context SetEntries was given.
    int32_t GetContext() const override { return 1; }
};

class BalloonDouble : public ui_test::TestWindow, public RvSpeechBalloonOps
{
public:
    void SetText(GFormattedString* pkText, bool) override
    {
        // A null text is stored as "?", so the call still adds an entry and the number of entries
        // equals the number of calls.
        m_kTexts.push_back(pkText ? pkText->GetPlainText().ToUtf8() : "?");
    }
    void SetAnchor(int32_t iX, int32_t iY, bool) override { m_kAnchors.emplace_back(iX, iY); }
    void Place() override { ++m_iPlaced; }
    void SetStyle(int32_t iStyle) override { m_iStyle = iStyle; }
    std::vector<std::string> m_kTexts;
    std::vector<std::pair<int32_t, int32_t>> m_kAnchors;
    int m_iPlaced = 0;
    int32_t m_iStyle = 0;
};

// One factory per window class: the template gives a plain function whose address
// RegisterWindowClass can take. The argument is ignored.
template <class Window> GCtrl* MakeWindow(int32_t)
{
    return new Window;
}

class PlayerDouble : public RvTask, public RvPlayerInfoAccess, public RvPlayerInfoQueries
{
public:
    // The unit data has to be created in the initializer list, because SetPlayerName in the body
    // already writes through its status block.
    PlayerDouble() : m_spData(new RvUnitData(RV_UNIT_STATUS | RV_UNIT_PLAYER_DATA))
    {
        SetTypeId(RV_TASK_TYPE_PLAYER_INFO);
        SetPlayerName("Hero");
    }
    int32_t GetPlayerUnitId() const override { return 1; }
    NiPoint3 GetPlayerPosition() const override { return NiPoint3(0.0f, 0.0f, 0.0f); }
    NiPoint3 GetPlayerFacing() const override { return NiPoint3(0.0f, 1.0f, 0.0f); }
    // A test clears m_bData to act as if the player data were not there yet; the status and the
    // name stay available.
    RvPlayerData* GetPlayerData() const override { return m_bData ? m_spData->m_playerData : nullptr; }
    RvUnitStatus* GetPlayerStatus() const override { return m_spData->m_status; }
    const char* GetPlayerName() const override { return m_spData->m_status->m_name; }
    void SetPlayerName(const char* pcName)
    {
        // Cuts a long name to NAME_SIZE - 1 bytes and always ends it with a zero.
        snprintf(m_spData->m_status->m_name, RvUnitStatus::NAME_SIZE, "%s", pcName);
    }

    RvUnitDataPtr m_spData;
    bool m_bData = true;
};

class ChatTest : public InterfaceTest
{
protected:
    void SetUp() override
    {
        InterfaceTest::SetUp();
        // With a zero offset local time equals UTC, so times in chat texts and logs do not depend
        // on the machine that runs the test.
        plat::testing::SetFakeTimeZoneOffset(0);
        plat::testing::SetFakeSystemTime(1797502830, 0); // 2026-12-17 10:20:30
        m_upData = std::make_unique<datafolder_test::EncryptedDataFolder>();
        WindowCalls().clear();
        AddWindowClass<ChatWindowDouble>("RvUI_Window_Chat");
        AddWindowClass<OptionWindowDouble>("RvUI_Window_ChatOption");
        AddWindowClass<PopupDouble>("RvUI_Window_PopupMenu");
        AddWindowClass<BalloonDouble>("RvUI_Window_SpeechBalloon");
        m_upData->WritePlain("Interface/.keep", "");
        AddProbes({RvInterfaceChatTask::TYPE_ID, RV_TASK_TYPE_USER_INFO, RV_TASK_TYPE_PLAYER_INFO});
        m_pkUser = new RvUserInfoTask;
        m_pkUser->SetWorldName("Lumen");
        m_pkUser->SetWorldId(3);
        m_pkManager->RegisterTask(m_pkUser, "UserInfo", 6, 0.0f, true, true);
        // The flag is read here once, so changing it after SetUp has no effect. When it is off,
        // m_pkPlayer stays null.
        if (m_bPlayerDouble) {
            m_pkPlayer = new PlayerDouble;
            m_pkManager->RegisterTask(m_pkPlayer, "PlayerInfo", 7, 0.0f, true, true);
        }
        Texts({{200, "\xE3\x80\x80"},
               {10450, "Say"},
               {10451, "Shout"},
               {10452, "Party"},
               {10453, "Clan"},
               {10454, "Tell"},
               {25030, "silenced"},
               {25031, "no target"},
               {25032, "to %s: %s"},
               {25033, "%s: %s"},
               {25034, "opened %s\n"},
               {25035, "closed %s\n"},
               {25036, "from %s: %s"},
               {26173, "emotes"}});
    }
    void TearDown() override
    {
        // Closed before Shutdown, while the manager still holds the task, and before the data
        // folder goes away. The pointer is null in a test that did not call StartChat.
        if (m_pkChat)
            m_pkChat->GetChatLog().Close();
        m_pkManager->Shutdown();
        // Unregistered after Shutdown, so the next test can register its own doubles under the
        // same names.
        for (const char* pcName : m_kClasses)
            RvUI_InterfaceManager::UnregisterWindowClass(pcName);
        RvClientMessageTable::DeleteInstance();
        m_upData.reset();
        InterfaceTest::TearDown();
    }
    template <class Window> void AddWindowClass(const char* pcName)
    {
        RvUI_InterfaceManager::RegisterWindowClass(pcName, &MakeWindow<Window>);
        // Keeps the pointer, not a copy, so the name must live until TearDown; string literals do.
        m_kClasses.push_back(pcName);
    }
    void Texts(std::vector<std::pair<int32_t, std::string>> kTexts)
    {
        // Rewrites the whole file: a second call replaces the earlier texts instead of adding to
        // them. Dropping the table instance at the end makes the next lookup read the new file.
        m_upData->WriteEncrypted("BinaryData/Shield/CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        m_upData->WriteEncrypted("BinaryData/Shield/CMessageData_Client.bin",
                                 catalogue_test::MessageRecordFile(kTexts));
        RvClientMessageTable::DeleteInstance();
    }
    // The chat window opened and the chat task started, reset by message 811.
    void StartChat()
    {
        // The window is created before the task starts, so the task finds it from its first tick.
        RvUI_InterfaceManager::CreateWindow(RvInterfaceChatTask::CHAT_WINDOW, nullptr, nullptr, true);
        m_pkChat = new RvInterfaceChatTask;
        m_pkManager->RegisterTask(m_pkChat, "InterfaceChat", 138, 0.0f, true, true);
        Tick();
        Tick(); // the first tab refresh
        Send(new RvTaskMessage(811));
        // Throws away the messages and window calls of the startup, so a test sees just what its
        // own steps cause.
        TakeLog();
        WindowCalls().clear();
    }
    void Send(RvTaskMessage* pkMessage) { m_pkManager->SendMessageToType(pkMessage, RvInterfaceChatTask::TYPE_ID); }
    // A received chat line (message 247) of a chat kind.
    void Receive(int iKind, const char* pcSender, const char* pcText, int32_t iGroup)
    {
        // Kinds 0 to 6 map to codes 41 to 47, kind 7 to 335 and anything higher to 348.
        const int iChannelCode = iKind <= 6 ? 41 + iKind : iKind == 7 ? 335 : 348;
        Send(new RvTaskMessage247(iChannelCode, pcSender, pcText, iGroup));
    }
    // What was posted, delivered.
    std::vector<std::string> Delivered()
    {
        Tick();
        return TakeLog();
    }
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> k;
        // The swap hands over the calls and empties the shared list in one step, so the next
        // TakeCalls starts fresh.
        k.swap(WindowCalls());
        return k;
    }
    template <class Window> Window* WindowOf(int32_t iId)
    {
        // The cast gives null when the window's control is of another class, so asking for the
        // wrong double shows up as a null pointer.
        return dynamic_cast<Window*>(KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(iId)));
    }
    ChatWindowDouble* Chat() { return WindowOf<ChatWindowDouble>(RvInterfaceChatTask::CHAT_WINDOW); }
    std::string DataPath(const std::string& kRelative) const { return m_upData->Folder() / kRelative; }
    std::string ReadFile(const std::string& kRelative) const
    {
        // Binary mode keeps line ends as written. A file that cannot be opened reads as an empty
        // string, the same as an empty file.
        std::ifstream kIn(DataPath(kRelative), std::ios::binary);
        std::stringstream kAll;
        kAll << kIn.rdbuf();
        return kAll.str();
    }

    std::unique_ptr<datafolder_test::EncryptedDataFolder> m_upData;
    RvUserInfoTask* m_pkUser = nullptr;
    // Cleared before SetUp by a test that registers the real player information task.
    bool m_bPlayerDouble = true;
    PlayerDouble* m_pkPlayer = nullptr;
    RvInterfaceChatTask* m_pkChat = nullptr;
    std::vector<const char*> m_kClasses;
};

} // namespace talveri::test
