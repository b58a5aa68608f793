// The chat task with the real chat window (6) and chat option window (7) on the window test host: a line the
// player types and sends becomes the request the server receives, the option window's boxes change the option
// file and the chat window's views.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"
#include "tests/client/tasks/OwnPlayerStandIn.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Chat.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ChatOption.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/TestDataPath.h"
#include "client/game/RvInterfaceChatTask.h"
#include "client/game/RvPlayerInfoQueries.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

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
    RvPlayerData* GetPlayerData() const override { return m_spData.Get(); }
    RvUnitStatus* GetPlayerStatus() const override { return m_spStatus.Get(); }
    const char* GetPlayerName() const override { return m_spStatus->m_name; }
};

class ChatWindowTask : public WindowTest
{
protected:
    void StartChat()
    {
        GfcTexts({{31000, "一般"}, {31001, "叫ぶ"}, {31002, "仲間"}, {31003, "クラン"}, {31004, "耳打ち"},
                  {32000, "決定"}, {32001, "取消"}, {32113, "チャット設定"}});
        RegisterListedWindow("RvUI_Window_Chat");
        RegisterListedWindow("RvUI_Window_ChatOption");
        Start();
        m_pkPlayer = AddTask(new ChatPlayerStandIn, 5);
        std::snprintf(m_pkPlayer->m_spStatus->m_name, sizeof(m_pkPlayer->m_spStatus->m_name), "%s", "Talva");
        Open(RvUI_Window_Chat::WINDOW_ID);
        m_pkChatTask = AddTask(new RvInterfaceChatTask, 50);
        Tasks()->PostMessageToType(new RvTaskMessage(811, 0, 0), RvInterfaceChatTask::TYPE_ID);
        Settle();
        TakeMessages();
        TakeRequests();
        m_pkChat = KvUI_Cast<RvUI_Window_Chat>(KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(6)));
        m_pkOptions =
            KvUI_Cast<RvUI_Window_ChatOption>(KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(7)));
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
}

} // namespace
} // namespace window_test
