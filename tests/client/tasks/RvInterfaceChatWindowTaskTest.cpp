// The chat task with the real chat window (6), chat option window (7) and pop-up menu (320) on the window test
// host: a line the player types and sends becomes the request the server receives, received and system lines
// reach the log in their categories, the tabs follow the party and the clan and the tab keys, the option
// window's boxes change the option file and the chat window's views, the command button opens the emotes, and a
// full-screen event hides the chat.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"
#include "tests/client/tasks/OwnPlayerStandIn.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Chat.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ChatOption.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PopupMenu.h"
#include "client/app/RvGameSessionMessages.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvKeyInputState.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/TestDataPath.h"
#include "client/game/RvInterfaceChatTask.h"
#include "client/game/RvPlayerInfoQueries.h"
#include "platform/testing/clock.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace window_test {
namespace {

constexpr uint32_t KEY_RETURN = 0xFF0D;

std::string Word(size_t stValue)
{
    return std::string{static_cast<char>(stValue & 0xFF), static_cast<char>((stValue >> 8) & 0xFF)};
}

// The own player as the chat task asks for it: its data, status and name.
class ChatPlayerStandIn : public OwnPlayerStandIn, public RvPlayerInfoQueries
{
public:
    RvPlayerData* GetPlayerData() const override { return m_bData ? m_spData.Get() : nullptr; }
    RvUnitStatus* GetPlayerStatus() const override { return m_spStatus.Get(); }
    const char* GetPlayerName() const override { return m_spStatus->m_name; }
    bool m_bData = true;
};

class ChatWindowTask : public WindowTest
{
protected:
    void StartChat()
    {
        GfcTexts({{31000, "一般"}, {31001, "叫ぶ"}, {31002, "仲間"}, {31003, "クラン"}, {31004, "耳打ち"},
                  {32000, "決定"}, {32001, "取消"}, {32113, "チャット設定"}});
        ClientTexts({{200, "\xE3\x80\x80"},
                     {25030, "silenced"},
                     {25031, "no target"},
                     {25032, "to %s: %s"},
                     {25033, "%s: %s"},
                     {25036, "from %s: %s"},
                     {26173, "emotes"}});
        RegisterListedWindow("RvUI_Window_Chat");
        RegisterListedWindow("RvUI_Window_ChatOption");
        RegisterListedWindow("RvUI_Window_PopupMenu");
        Start();
        m_pkPlayer = AddTask(new ChatPlayerStandIn, 5);
        std::snprintf(m_pkPlayer->m_spStatus->m_name, sizeof(m_pkPlayer->m_spStatus->m_name), "%s", "Talva");
        Open(RvUI_Window_Chat::WINDOW_ID);
        m_pkChatTask = AddTask(new RvInterfaceChatTask, 50);
        Tasks()->PostMessageToType(new RvTaskMessage(811, 0, 0), RvInterfaceChatTask::TYPE_ID);
        Settle();
        TakeMessages();
        TakeRequests();
        m_pkChat =
            KvUI_Cast<RvUI_Window_Chat>(KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_CHAT)));
        m_pkOptions = KvUI_Cast<RvUI_Window_ChatOption>(
            KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_CHAT_OPTION)));
    }
    // The requests the chat line gave, after the frames it takes to reach the network.
    std::vector<RequestRecord> Send(const std::u16string& kText)
    {
        EXPECT_TRUE(Type("Chat/Input", kText));
        EXPECT_TRUE(Key("Chat/Input", KEY_RETURN));
        Settle();
        Settle();
        return TakeRequests();
    }

    // The lines the log holds that arrived since the last call, in arrival order: "category text".
    std::vector<std::string> TakeLines()
    {
        std::map<int32_t, std::string> kAll;
        for (int i = 0; i < RvUI_Window_Chat::LIST_COUNT; ++i)
            for (const RvUI_Window_Chat::ChatLine& kLine : m_pkChat->GetLines(i))
                if (kLine.sequence >= m_iSeenLines)
                    kAll[kLine.sequence] = std::to_string(kLine.category) + " " + kLine.text;
        std::vector<std::string> kOut;
        for (const auto& kLine : kAll) {
            kOut.push_back(kLine.second);
            m_iSeenLines = kLine.first + 1;
        }
        return kOut;
    }
    // The view buttons whose unread marker shows.
    std::set<int> Unread() const
    {
        std::set<int> kOut;
        for (int i = 0; i < RvUI_Window_Chat::VIEW_BUTTONS; ++i)
            if (m_pkChat->GetUnreadMarker(i)->IsVisible())
                kOut.insert(i);
        return kOut;
    }
    // The options checked in the option window and confirmed, as a player does it.
    void ConfirmOptions(const std::set<int>& kOn)
    {
        if (!m_pkOptions->IsOpen()) {
            ASSERT_TRUE(Click("Chat/TabBar/Option"));
            Settle();
        }
        for (int i = 0; i < RvInterfaceChatTask::OPTION_COUNT; ++i) {
            if (m_pkOptions->IsOptionChecked(i) != (kOn.count(i) != 0)) {
                ASSERT_TRUE(Click("ChatOption/Option" + std::to_string(i)));
            }
        }
        ASSERT_TRUE(Click("ChatOption/Bar/Confirm"));
        Settle();
    }
    void ToChat(RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessageToType(pkMessage, RvInterfaceChatTask::TYPE_ID);
        Settle();
    }
    std::vector<std::string> TellBoxNames() const
    {
        std::vector<std::string> kOut;
        for (int i = 0; i < m_pkChat->GetTellTargetBox()->GetItemCount(); ++i)
            kOut.push_back(m_pkChat->GetTellTargetBox()->GetItemText(i).ToUtf8());
        return kOut;
    }
    bool TabEnabled(int i) const { return m_pkChat->GetTab(i)->IsEnabled(); }

    int32_t m_iSeenLines = 0;
    ChatPlayerStandIn* m_pkPlayer = nullptr;
    RvInterfaceChatTask* m_pkChatTask = nullptr;
    RvUI_Window_Chat* m_pkChat = nullptr;
    RvUI_Window_ChatOption* m_pkOptions = nullptr;
};

TEST_F(ChatWindowTask, ATypedLineGoesOutOnTheChannelOfItsTab)
{
    StartChat();
    ASSERT_NE(m_pkChat, nullptr);
    struct Case
    {
        int32_t iTab;
        const char* pcTarget;
        uint16_t usKindCode; // packet 38 carries 41 + the chat kind of the tab (say 4, shout 3)
    };
    // Tab 0 says (kind 4), tab 1 shouts (kind 3).
    for (const Case& kCase : {Case{0, "", 45}, Case{1, "", 44}}) {
        m_pkChat->SelectTab(kCase.iTab);
        const std::vector<RequestRecord> kRequests = Send(u"こんにちは");
        ASSERT_EQ(kRequests.size(), 1u) << kCase.iTab;
        EXPECT_EQ(kRequests[0].uiCode, 171u);
        EXPECT_EQ(kRequests[0].usPacketId, 38) << kCase.iTab;
        // Length, packet 38, the kind code, the text with its terminator and its length, little-endian.
        const std::string kText = "こんにちは";
        const std::string kBody = Word(38) + Word(kCase.usKindCode) + Word(kText.size() + 1) + kText + '\0';
        EXPECT_EQ(kRequests[0].kRecord, Word(kBody.size() + 2) + kBody) << kRequests[0].Hex();
        EXPECT_EQ(m_pkChat->GetMessageInput()->GetText().ToUtf8(), "");
    }

    // Tab 4 with a target: a tell carrying the name and the text; the name joins the recent list.
    m_pkChat->SelectTab(4);
    m_pkChat->SetTellTarget("Aoi");
    std::vector<RequestRecord> kRequests = Send(u"後で");
    ASSERT_EQ(kRequests.size(), 1u);
    EXPECT_EQ(kRequests[0].usPacketId, 39);
    EXPECT_NE(kRequests[0].kRecord.find("Aoi"), std::string::npos) << kRequests[0].Hex();
    EXPECT_NE(kRequests[0].kRecord.find("後で"), std::string::npos) << kRequests[0].Hex();
    ASSERT_FALSE(m_pkChatTask->GetWhisperNames().empty());
    EXPECT_EQ(m_pkChatTask->GetWhisperNames()[0].kName, "Aoi");
    EXPECT_EQ(m_pkChat->GetTellTargetBox()->GetItemCount(), 2); // the empty entry and Aoi
}

TEST_F(ChatWindowTask, TheOptionWindowChangesTheFileAndTheViews)
{
    std::remove(MakeTestDataPath(RvChatOptions::FILE_NAME));
    StartChat();
    ASSERT_NE(m_pkChat, nullptr);
    ASSERT_NE(m_pkOptions, nullptr);
    // The option button opens the option window with the defaults: options 6 and 8 on.
    ASSERT_TRUE(Click("Chat/TabBar/Option"));
    Settle();
    ASSERT_TRUE(m_pkOptions->IsOpen());
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(m_pkOptions->IsOptionChecked(i), i == 6 || i == 8) << i;
    SaveScreen("RvUI_Window_ChatOption-defaults");

    // Checking option 2 and confirming: view button 3 shows, list 2 leaves the general view.
    ASSERT_TRUE(Click("ChatOption/Option2"));
    EXPECT_TRUE(m_pkOptions->IsOptionChecked(2));
    ASSERT_TRUE(Click("ChatOption/Bar/Confirm"));
    Settle();
    EXPECT_FALSE(m_pkOptions->IsOpen());
    EXPECT_TRUE(m_pkChat->GetViewButton(3)->IsVisible());
    EXPECT_EQ(m_pkChat->IsCategoryHidden(2), 1);
    EXPECT_FALSE(m_pkChat->GetViewButton(0)->IsEnabledButton());
    std::ifstream kFile(MakeTestDataPath(RvChatOptions::FILE_NAME), std::ios::binary);
    const std::string kBytes((std::istreambuf_iterator<char>(kFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kBytes, std::string("\0\0\1\0\0\0\1\0\1\0\0", 11));

    // A cancelled change is not shown when the window opens again.
    ASSERT_TRUE(Click("Chat/TabBar/Option"));
    Settle();
    ASSERT_TRUE(Click("ChatOption/Option4"));
    ASSERT_TRUE(Click("ChatOption/Bar/Cancel"));
    Settle();
    ASSERT_TRUE(Click("Chat/TabBar/Option"));
    Settle();
    EXPECT_FALSE(m_pkOptions->IsOptionChecked(4));
    EXPECT_TRUE(m_pkOptions->IsOptionChecked(2));

    // The close button and Escape close the window without saving.
    const std::string kSaved = std::string("\0\0\1\0\0\0\1\0\1\0\0", 11);
    auto kFileBytes = [] {
        std::ifstream kIn(MakeTestDataPath(RvChatOptions::FILE_NAME), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    };
    ASSERT_TRUE(Click("ChatOption/Option5"));
    ASSERT_TRUE(Click(m_pkOptions->GetCloseButton()));
    Settle();
    EXPECT_FALSE(m_pkOptions->IsOpen());
    EXPECT_EQ(kFileBytes(), kSaved);
    ASSERT_TRUE(Click("Chat/TabBar/Option"));
    Settle();
    ASSERT_TRUE(m_pkOptions->IsOpen());
    ASSERT_TRUE(Click("ChatOption/Option5"));
    RvKeyInputState* pkKeys = RvKeyInputState::GetInstance();
    ASSERT_NE(pkKeys, nullptr);
    pkKeys->SetKeyState(1, true, false); // Escape, pressed in this frame
    m_pkChatTask->UpdateKeys();
    pkKeys->SetKeyState(1, false, false);
    Settle();
    EXPECT_FALSE(m_pkOptions->IsOpen());
    EXPECT_EQ(kFileBytes(), kSaved);
}


TEST_F(ChatWindowTask, ReceivedAndSystemLinesReachTheLogInTheirCategories)
{
    StartChat();
    ASSERT_NE(m_pkChat, nullptr);
    m_pkPlayer->m_spData->m_clanId = 12;
    // Every view button shown, the general view chosen: a marked line pulses the marker of its button.
    ConfirmOptions({0, 1, 2, 3, 4, 5, 6, 8});
    m_pkChat->SelectFilterButton(0);
    TakeLines();
    struct Case
    {
        const char* pcWhat;
        int iKind;           // the received chat kind; -1: a system text of the category in iGroup
        const char* pcSender;
        const char* pcText;
        int32_t iGroup;
        std::vector<std::string> kLines; // "category text"
        std::set<int> kUnread;
    };
    const Case akCases[] = {
        {"say", 4, "alice", "hello", -1, {"0 alice: hello"}, {1}},
        {"shout", 3, "alice", "hey", -1, {"1 alice: hey"}, {2}},
        {"party, the line break dropped", 0, "alice", "p\n", -1, {"2 alice: p"}, {3}},
        {"tell", 5, "carol", "psst", -1, {"4 from carol: psst"}, {5}},
        {"notice: the text alone", 6, "", "notice", -1, {"5 notice"}, {6}},
        {"own clan", 7, "dave", "c", 12, {"3 dave: c"}, {4}},
        {"another clan", 7, "dave", "c", 13, {}, {}},
        {"kind 8", 8, "erin", "e", -1, {"3 erin: e"}, {4}},
        {"an own line is not marked", 4, "Talva", "me", -1, {"0 Talva: me"}, {}},
        {"a sender name is no format", 4, "%s%n", "t", -1, {"0 %s%n: t"}, {1}},
        {"system text of category 3", -1, "", "level up", 3, {"8 level up"}, {6}},
        {"category 0", -1, "", "plain", 0, {"5 plain"}, {6}},
        {"an unknown category", -1, "", "odd", 10, {"5 odd"}, {6}},
        {"category 1, not marked", -1, "", "Talva joined", 1, {"6 Talva joined"}, {}},
    };
    for (const Case& k : akCases) {
        m_pkChat->SetUnreadMarkersEnabled(0);
        m_pkChat->SetUnreadMarkersEnabled(1);
        if (k.iKind < 0) {
            ToChat(new RvTaskMessage40(k.pcText, k.iGroup));
        } else {
            const int iChannelCode = k.iKind <= 6 ? 41 + k.iKind : k.iKind == 7 ? 335 : 348;
            ToChat(new RvTaskMessage247(iChannelCode, k.pcSender, k.pcText, k.iGroup));
        }
        EXPECT_EQ(TakeLines(), k.kLines) << k.pcWhat;
        EXPECT_EQ(Unread(), k.kUnread) << k.pcWhat;
    }
    ASSERT_EQ(m_pkChatTask->GetWhisperNames().size(), 1u);
    EXPECT_EQ(m_pkChatTask->GetWhisperNames()[0].kName, "carol");
}

TEST_F(ChatWindowTask, ASilencedPlayerSendsNothingAndATellNeedsATarget)
{
    StartChat();
    ASSERT_NE(m_pkChat, nullptr);
    TakeLines();
    // A tell without a target: a notice, nothing sent.
    m_pkChat->SelectTab(4);
    m_pkChat->SetTellTarget("");
    EXPECT_TRUE(Send(u"w2").empty());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"6 no target"});
    // With a target the tell shows at once in the log.
    m_pkChat->SetTellTarget("bob");
    EXPECT_EQ(Send(u"w").size(), 1u);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"4 to bob: w"});
    // Silenced: a notice instead of the line; the line still enters the history.
    m_pkChat->SelectTab(0);
    m_pkPlayer->m_spStatus->m_statusEffects[902];
    EXPECT_TRUE(Send(u"quiet").empty());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"7 silenced"});
    ASSERT_FALSE(m_pkChatTask->GetHistory().empty());
    EXPECT_EQ(m_pkChatTask->GetHistory().back().kText, "quiet");
}

TEST_F(ChatWindowTask, TheTellBoxKeepsTheSevenNewestNames)
{
    StartChat();
    ASSERT_NE(m_pkChat, nullptr);
    for (const char* pcName : {"a", "b", "c", "d", "e", "f", "g", "h"})
        EXPECT_TRUE(m_pkChatTask->AddWhisperName(pcName));
    // The box's first entry is the empty one.
    EXPECT_EQ(TellBoxNames(), (std::vector<std::string>{"", "h", "g", "f", "e", "d", "c", "b"}));
    m_pkChatTask->AddWhisperName("d");
    EXPECT_EQ(TellBoxNames(), (std::vector<std::string>{"", "d", "h", "g", "f", "e", "c", "b"}));
    std::vector<std::string> kUses;
    for (const auto& kName : m_pkChatTask->GetWhisperNames())
        kUses.push_back(kName.kName + "/" + std::to_string(kName.iUses));
    EXPECT_EQ(kUses, (std::vector<std::string>{"d/2", "h/1", "g/1", "f/1", "e/1", "c/1", "b/1"}));
    EXPECT_FALSE(m_pkChatTask->AddWhisperName(""));
    EXPECT_FALSE(m_pkChatTask->AddWhisperName(nullptr));
    EXPECT_EQ(TellBoxNames().size(), 8u);
}

TEST_F(ChatWindowTask, OptionTenStampsEachLineWithTheTime)
{
    StartChat();
    ASSERT_NE(m_pkChat, nullptr);
    ConfirmOptions({6, 8, 10});
    TakeLines();
    // The frames move the clock on: set just before the line arrives.
    plat::testing::SetFakeTimeZoneOffset(0);
    plat::testing::SetFakeSystemTime(1797502830, 0); // 2026-12-17 10:20:30
    ToChat(new RvTaskMessage247(45, "alice", "hello", -1));
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"0 alice: hello (10:20:30)"});
}

TEST_F(ChatWindowTask, TheOptionsShowTheViewButtonsAndAShortOrMissingFileKeepsWhatItLacks)
{
    std::remove(MakeTestDataPath(RvChatOptions::FILE_NAME));
    StartChat();
    ASSERT_NE(m_pkChat, nullptr);
    ConfirmOptions({0, 2, 5, 7});
    // View buttons 1 to 6 follow options 0 to 5; switches 8 and 9 are options 6 and 7 inverted.
    const std::map<int, int> kSwitches{{1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 0}, {6, 1}, {8, 1}, {9, 0}};
    for (const auto& kSwitch : kSwitches)
        EXPECT_EQ(m_pkChat->GetFilterSwitch(kSwitch.first), kSwitch.second) << kSwitch.first;
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(m_pkChat->GetViewButton(i)->IsVisible(), kSwitches.at(i) == 1) << i;
    // Option 8 off: no unread markers, whatever arrives.
    m_pkChat->SelectFilterButton(0);
    ToChat(new RvTaskMessage247(45, "alice", "hello", -1));
    EXPECT_TRUE(Unread().empty());

    // A short file: the bytes it has, the rest as held before.
    {
        std::ofstream kOut(MakeTestDataPath(RvChatOptions::FILE_NAME), std::ios::binary | std::ios::trunc);
        kOut.write("\x00\x01\x01", 3);
    }
    for (int i = 0; i < RvInterfaceChatTask::OPTION_COUNT; ++i)
        m_pkOptions->SetCheck(i, 1);
    m_pkChatTask->GetChatOptions().Load();
    const std::set<int> kShort{1, 2, 5, 7};
    for (int i = 0; i < RvInterfaceChatTask::OPTION_COUNT; ++i) {
        EXPECT_EQ(m_pkOptions->IsOptionChecked(i), kShort.count(i) != 0) << "short file, option " << i;
        EXPECT_EQ(m_pkChatTask->GetChatOptions().GetAll()[i], kShort.count(i) != 0 ? 1 : 0) << "held, option " << i;
    }
    // No file: the defaults, options 6 and 8.
    std::remove(MakeTestDataPath(RvChatOptions::FILE_NAME));
    m_pkChatTask->GetChatOptions().Load();
    for (int i = 0; i < RvInterfaceChatTask::OPTION_COUNT; ++i)
        EXPECT_EQ(m_pkOptions->IsOptionChecked(i), i == 6 || i == 8) << "no file, option " << i;
}

TEST_F(ChatWindowTask, TheTabsFollowThePartyAndTheClan)
{
    StartChat();
    ASSERT_NE(m_pkChat, nullptr);
    RvPlayerData* pkData = m_pkPlayer->m_spData.Get();
    pkData->m_party.clear();
    pkData->m_clanId = -1;
    m_pkChat->SelectTab(3);
    ToChat(new RvTaskMessage(361));
    ToChat(new RvTaskMessage(490));
    Settle();
    EXPECT_FALSE(TabEnabled(2));
    EXPECT_FALSE(TabEnabled(3));
    EXPECT_EQ(m_pkChat->GetSelectedTab(), 0) << "a tab switched off gives way to tab 0";
    EXPECT_FALSE(m_pkChatTask->IsTab2Enabled());

    pkData->m_party[5];
    pkData->m_clanId = 4;
    ToChat(new RvTaskMessage(366));
    ToChat(new RvTaskMessage(504));
    Settle();
    EXPECT_TRUE(TabEnabled(2));
    EXPECT_TRUE(TabEnabled(3));
    EXPECT_TRUE(m_pkChatTask->IsTab2Enabled() && m_pkChatTask->IsTab3Enabled());
    EXPECT_EQ(m_pkChat->GetSelectedTab(), 0);

    // Without player data the refresh waits: the tabs stay as they are.
    m_pkPlayer->m_bData = false;
    pkData->m_party.clear();
    pkData->m_clanId = -1;
    ToChat(new RvTaskMessage(375));
    Settle();
    EXPECT_TRUE(TabEnabled(2));
    EXPECT_TRUE(TabEnabled(3));
}

TEST_F(ChatWindowTask, TabKeysStepOverSwitchedOffTabsAndWrap)
{
    StartChat();
    ASSERT_NE(m_pkChat, nullptr);
    struct Case
    {
        const char* pcWhat;
        bool bParty, bClan;
        int32_t iFrom;
        int iAction;
        int32_t iTab; // -1: the tab stays
    };
    const Case akCases[] = {
        {"next over switched-off 2 and 3", false, false, 1, 65, 4},
        {"next wraps to 0", true, true, 4, 65, 0},
        {"previous wraps to 4", true, true, 0, 66, 4},
        {"previous over switched-off 3", true, false, 4, 66, 2},
        {"tab 2 directly while switched off", false, true, 0, 69, -1},
        {"tab 2 directly", true, true, 0, 69, 2},
        {"tab 3 directly while switched off", true, false, 0, 70, -1},
        {"tab 4 directly", false, false, 0, 71, 4},
        {"tab 0 directly", false, false, 3, 67, 0},
    };
    RvKeyInputState* pkKeys = RvKeyInputState::GetInstance();
    RvKeyConfig* pkConfig = RvKeyConfig::GetInstance();
    ASSERT_NE(pkKeys, nullptr);
    ASSERT_NE(pkConfig, nullptr);
    // The direct tab actions have no key by default: "1" to "5" for the test.
    for (int iAction = 67; iAction <= 71; ++iAction)
        pkConfig->SetBinding(iAction, iAction - 65, 0);
    const std::pair<uint8_t, int> akModifiers[] = {
        {RvKeyInputState::MODIFIER_SHIFT, RvKeyInputState::KEY_LEFT_SHIFT},
        {RvKeyInputState::MODIFIER_CONTROL, RvKeyInputState::KEY_LEFT_CONTROL},
        {RvKeyInputState::MODIFIER_ALT, RvKeyInputState::KEY_LEFT_ALT}};
    for (const Case& c : akCases) {
        RvPlayerData* pkData = m_pkPlayer->m_spData.Get();
        pkData->m_party.clear();
        if (c.bParty)
            pkData->m_party[5];
        pkData->m_clanId = c.bClan ? 4 : -1;
        ToChat(new RvTaskMessage(361));
        ToChat(new RvTaskMessage(490));
        Settle();
        ASSERT_EQ(m_pkChatTask->IsTab2Enabled(), c.bParty) << c.pcWhat;
        m_pkChat->SelectTab(c.iFrom);
        int iKey = 0;
        uint8_t ucModifiers = 0;
        ASSERT_TRUE(pkConfig->GetBinding(c.iAction, iKey, ucModifiers)) << c.iAction;
        // The binding's modifiers held, its key pressed in this frame.
        for (const auto& kModifier : akModifiers)
            pkKeys->SetKeyState(kModifier.second, (ucModifiers & kModifier.first) != 0,
                                (ucModifiers & kModifier.first) != 0);
        pkKeys->SetKeyState(iKey, true, false);
        m_pkChatTask->UpdateKeys();
        for (const auto& kModifier : akModifiers)
            pkKeys->SetKeyState(kModifier.second, false, false);
        pkKeys->SetKeyState(iKey, false, false);
        EXPECT_EQ(m_pkChat->GetSelectedTab(), c.iTab < 0 ? c.iFrom : c.iTab) << c.pcWhat;
    }
    for (int iAction = 67; iAction <= 71; ++iAction)
        pkConfig->SetBinding(iAction, 0, 0);
}

TEST_F(ChatWindowTask, AFullScreenEventHidesTheChatAndGivesItBackAsItWas)
{
    StartChat();
    ASSERT_NE(m_pkChat, nullptr);
    m_pkChat->Minimize(nullptr);
    ToChat(new RvTaskMessage(RV_TMES_FULL_SCREEN_EVENT, 0, 1));
    EXPECT_TRUE(m_pkChat->IsClosed());
    EXPECT_FALSE(m_pkChat->GetSmallButton(RvUI_Window_Chat::COMMAND_MENU_VALUE)->IsEnabledButton());
    ToChat(new RvTaskMessage(RV_TMES_FULL_SCREEN_EVENT, 1, 0));
    EXPECT_TRUE(m_pkChat->IsMinimized());
    EXPECT_TRUE(m_pkChat->GetSmallButton(RvUI_Window_Chat::COMMAND_MENU_VALUE)->IsEnabledButton());
}

TEST_F(ChatWindowTask, TheCommandButtonOpensAndClosesTheEmotes)
{
    StartChat();
    ASSERT_NE(m_pkChat, nullptr);
    ASSERT_TRUE(Click("Chat/TabBar/CommandMenu"));
    Settle();
    EXPECT_TRUE(m_pkChatTask->IsEmoteMenuOpen());
    auto* pkPopup = KvUI_Cast<RvUI_Window_PopupMenu>(
        KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_POPUP_MENU)));
    ASSERT_NE(pkPopup, nullptr);
    EXPECT_TRUE(pkPopup->IsOpen());
    EXPECT_EQ(GString(pkPopup->GetTitle()->GetText()).ToUtf8(), "emotes");
    EXPECT_EQ(pkPopup->GetContextValue(), 1);
    EXPECT_TRUE(pkPopup->GetEntryButton(RvUI_Window_PopupMenu::SECOND_LAYOUT)->IsVisible()) << "the emote entries";
    ASSERT_TRUE(Click("Chat/TabBar/CommandMenu"));
    Settle();
    EXPECT_FALSE(m_pkChatTask->IsEmoteMenuOpen());
    EXPECT_FALSE(pkPopup->IsOpen());
    // Not while the player changes form.
    m_pkPlayer->m_spStatus->m_statusEffects[801];
    ASSERT_TRUE(Click("Chat/TabBar/CommandMenu"));
    Settle();
    EXPECT_FALSE(m_pkChatTask->IsEmoteMenuOpen());
}

} // namespace
} // namespace window_test
