// The received-offers board as a player uses it: interface 55 opens task 125 with window 291; a tab asks the
// search-list task for its page (799-809, the first with page -1) and shows the rows 0.5 s after the answer; a second
// click on a row opens the reply in its detail task (846 with interfaces 57-62), which asks for a detail the player
// data lacks (packet 300), answers a received reply (packet 309) or withdraws a sent one (packet 306).

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_RecieveDetail.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_RecieveList.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/RvSearchListUpdateTask.h"
#include "client/game/records/RvSearchListMessages.h"
#include "client/tasks/RvInterfaceRecieveDetailTask.h"
#include "client/tasks/RvInterfaceRecieveListTask.h"
#include "client/game/RvInterfaceMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace window_test {
namespace {
namespace recieve_test {

using Board = RvSearchListUpdateTask::Board;

constexpr int32_t SWORD_ID = 5101;

// Keeps the page requests every task is sent.
class PageProbe : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = 4714;
    PageProbe() { SetTypeId(TYPE_ID); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (const auto* pkPage = dynamic_cast<const RvReceivedPageRequestMessage*>(pkMessage))
            pages.push_back({pkMessage->GetCode(), pkPage->m_page});
        return true;
    }
    std::vector<std::pair<uint32_t, int32_t>> pages;
};

class RecieveTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        for (int32_t iType :
             {RV_TASK_TYPE_INTERFACE_RECIEVE_LIST, RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_SELL,
              RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_BUY, RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY,
              RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY_ENTRY, RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN,
              RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN_ENTRY, PageProbe::TYPE_ID})
            kTypes.insert(iType);
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        AddItem({SWORD_ID, 0, 0, 3, 0, 0, 1, 30, 0x10, 0, {}, "鉄の剣", "", 60002});
        ClientTexts({{26152, "いまは受信箱を更新できません"}, {26153, "%s%s"}, {10170, "武器"}});
        StartItems({{19000, "開く"},   {19001, "前へ"},   {19002, "次へ"},     {19003, "閉じる"},
                    {19010, "クラン"}, {19011, "パーティ"}, {19012, "売ります"}, {19013, "買います"},
                    {19020, "受信"},   {19021, "送信"},   {87000, "チャット"}, {87001, "承諾"},
                    {87107, "断る"},   {87108, "未読"},   {87109, "既読"},     {87110, "承諾済"}});
        probe = AddTask(new PageProbe);
    }
    void Open()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_RECIEVE_LIST, 0, 0, 0, 0));
        Run();
    }
    RvInterfaceRecieveListTask* List() const
    {
        return dynamic_cast<RvInterfaceRecieveListTask*>(Tasks()->FindTask(RvInterfaceRecieveListTask::TYPE_ID));
    }
    RvInterfaceRecieveDetailTask* Detail(int32_t iType) const
    {
        return dynamic_cast<RvInterfaceRecieveDetailTask*>(Tasks()->FindTask(iType));
    }
    RvUI_Window_RecieveList* ListWindow() { return WindowById<RvUI_Window_RecieveList>(RV_WINDOW_RECIEVE_LIST); }
    RvUI_Window_RecieveDetail* DetailWindow(int32_t iWindowId)
    {
        return WindowById<RvUI_Window_RecieveDetail>(iWindowId);
    }
    bool ClickAndRun(GCtrl* pkControl)
    {
        const bool bClicked = Click(pkControl);
        Run();
        return bClicked;
    }
    // A button of the list window as its event reaches the task (the detail window lies over the list).
    void ListCommand(int32_t iButton)
    {
        Tasks()->PostMessageToType(new RvTaskMessage(RvTaskMessage957::CODE, iButton, 0),
                                   RvInterfaceRecieveListTask::TYPE_ID);
        Run();
    }
    void Answer(uint32_t uiCode, int32_t iResult, int32_t iPage)
    {
        Tasks()->PostMessage(new RvPageReplyMessage(uiCode, iResult, iPage));
        Run();
        for (int i = 0; i < 4; ++i)
            Frame(0.2);
        Settle();
    }
    static RvReceivedMessageRecord Received(int32_t iId, const char* pcSender, int32_t iPostId, int8_t cState,
                                            uint8_t ucDetail = 0, const char* pcText = "")
    {
        RvReceivedMessageRecord k;
        k.m_messageId = iId;
        k.m_senderName = pcSender;
        k.m_value1 = cState;
        k.m_detailFlag = ucDetail;
        k.m_text = pcText;
        k.m_postId = iPostId;
        k.m_article = SWORD_ID;
        return k;
    }
    static std::string Text(const GLabelCtrl* pkLabel) { return pkLabel ? GString(pkLabel->GetText()).ToUtf8() : ""; }
    std::vector<std::string> ShownNames()
    {
        std::vector<std::string> kOut;
        for (int r = 0; r < RvUI_Window_RecieveList::ROWS; ++r)
            if (ListWindow()->GetRow(r)->IsVisible())
                kOut.push_back(Text(ListWindow()->GetRowName(r)));
        return kOut;
    }
    static std::string Le32(uint32_t v)
    {
        char ac[9];
        std::snprintf(ac, sizeof(ac), "%02x%02x%02x%02x", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, v >> 24);
        return ac;
    }
    // A packet as the server receives it: the length and id (16 bits, low byte first), then the fields.
    static std::string Packet(uint16_t usId, const std::string& kFields)
    {
        const size_t stLength = 4 + kFields.size() / 2;
        char ac[9];
        std::snprintf(ac, sizeof(ac), "%02x%02x%02x%02x", static_cast<unsigned>(stLength & 0xFF),
                      static_cast<unsigned>(stLength >> 8), usId & 0xFF, usId >> 8);
        return ac + kFields;
    }

    PageProbe* probe = nullptr;
};

TEST_F(RecieveTask, TheSellTabAsksForItsPageAndShowsTenRowsAPageAfterTheAnswer)
{
    Open();
    ASSERT_NE(List(), nullptr);
    RvUI_Window_RecieveList* pkWindow = ListWindow();
    ASSERT_NE(pkWindow, nullptr);
    // The clan tab without an own clan or clan-entry post asks for nothing.
    EXPECT_TRUE(probe->pages.empty());
    EXPECT_EQ(List()->GetPage(), 0);

    for (int i = 0; i < 12; ++i)
        Player().m_receivedMessages[Board::SELL][100 + i] =
            Received(100 + i, ("客" + std::to_string(i)).c_str(), 7, static_cast<int8_t>(i % 4));
    ASSERT_TRUE(ClickAndRun(pkWindow->GetRadio(2)));
    EXPECT_EQ(List()->GetTab(), RvInterfaceRecieveListTask::TAB_SELL);
    EXPECT_EQ(probe->pages, (std::vector<std::pair<uint32_t, int32_t>>{{809, -1}}));
    EXPECT_TRUE(List()->GetFlags() & RvInterfaceRecieveListTask::FLAG_BUSY);
    EXPECT_FALSE(pkWindow->GetRadio(0)->IsEnabled()) << "no tab switch while a page is asked for";

    Answer(810, 0, 0);
    // Ascending entry ids from the oldest: the item line of each reply.
    const std::vector<std::string> kTen(10, "鉄の剣");
    EXPECT_EQ(ShownNames(), kTen);
    EXPECT_EQ(List()->GetRowId(0), 100);
    EXPECT_EQ(List()->GetRowId(9), 109);
    EXPECT_EQ(pkWindow->GetList().front().kind, 4);
    EXPECT_EQ(pkWindow->GetList().front().state, 1) << "stored 0 shows 1";
    EXPECT_EQ((++pkWindow->GetList().begin())->state, 2) << "stored 1 shows 2";
    EXPECT_FALSE(pkWindow->GetButton(1)->IsEnabled()) << "first page";
    EXPECT_TRUE(pkWindow->GetButton(2)->IsEnabled());
    EXPECT_FALSE(pkWindow->GetButton(0)->IsEnabled()) << "no row selected";

    probe->pages.clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(2)));
    EXPECT_EQ(probe->pages, (std::vector<std::pair<uint32_t, int32_t>>{{809, 1}}));
    Answer(810, 0, 1);
    EXPECT_EQ(ShownNames().size(), 2u);
    EXPECT_EQ(List()->GetRowId(1), 111);
    EXPECT_FALSE(pkWindow->GetButton(2)->IsEnabled()) << "(1 + 1) x 10 > 12: the last page";

    // A refused page goes back to the confirmed page and says so in the chat.
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(1)));
    EXPECT_EQ(List()->GetPage(), 0);
    TakeMessages();
    Answer(810, -2, 0);
    EXPECT_EQ(List()->GetPage(), 1);
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"いまは受信箱を更新できません"}));
    EXPECT_FALSE(List()->GetFlags() & RvInterfaceRecieveListTask::FLAG_BUSY);

    // Within 3 s of any board request, paging and tabs are held and row clicks are ignored.
    Player().m_searchRequestTime = List()->GetTaskTime();
    Run();
    EXPECT_FALSE(pkWindow->GetButton(1)->IsEnabled());
    EXPECT_FALSE(pkWindow->GetRadio(0)->IsEnabled());
    ASSERT_TRUE(ClickAndRun(pkWindow->GetRow(0)));
    EXPECT_EQ(List()->GetSelectedRow(), -1);
    for (int i = 0; i < 4; ++i)
        Frame(1.0);
    Settle();
    EXPECT_TRUE(pkWindow->GetRadio(0)->IsEnabled());
}

TEST_F(RecieveTask, ASecondClickOnASellRowOpensItsDetailWhichAsksForTheDetailAndAccepts)
{
    Open();
    Player().m_receivedMessages[Board::SELL][21] = Received(21, "ナオキ", 7, 1);
    ASSERT_TRUE(ClickAndRun(ListWindow()->GetRadio(2)));
    Answer(810, 0, 0);
    TakeRequests();

    ASSERT_TRUE(ClickAndRun(ListWindow()->GetRow(0)));
    EXPECT_EQ(List()->GetSelectedRow(), 0);
    EXPECT_EQ(Detail(126), nullptr) << "the first click only selects";
    ASSERT_TRUE(ClickAndRun(ListWindow()->GetRow(0)));
    ASSERT_NE(Detail(126), nullptr);
    EXPECT_EQ(Detail(126)->GetEntryId(), 21);
    EXPECT_EQ(Detail(126)->GetMode(), 0);
    // The detail has not come: packet 300 on board 9 for the reply.
    EXPECT_EQ(SentPackets(), (std::vector<std::string>{"704:" + Packet(300, Le32(9) + Le32(21))}));
    RvUI_Window_RecieveDetail* pkDetail = DetailWindow(RV_WINDOW_RECIEVE_DETAIL_4);
    ASSERT_NE(pkDetail, nullptr);
    EXPECT_EQ(pkDetail->GetKindLabel() ? Text(pkDetail->GetKindLabel()) : "", "") << "cleared: kind -1";

    // The search-list task stores the detail, then the reply reaches the task: shown on the next frame.
    RvReceivedMessageRecord& kStored = Player().m_receivedMessages[Board::SELL][21];
    kStored.m_detailFlag = 1;
    kStored.m_text = "まだありますか？";
    Tasks()->PostMessage(new RvTaskMessage(711, 21, 0));
    Run();
    EXPECT_EQ(Text(pkDetail->GetNameLabel()), "ナオキ");
    EXPECT_EQ(Text(pkDetail->GetStatusLabel()), "承諾済") << "stored 1 shows 2";
    EXPECT_EQ(Text(pkDetail->GetItemNameLabel()), "鉄の剣");
    EXPECT_EQ(Text(pkDetail->GetCategoryLabel()), "武器");
    EXPECT_EQ(GString(pkDetail->GetComment()->GetText()).ToUtf8(), "まだありますか？");

    // While the player has a pending request only the close button works.
    Player().m_pendingRequestKind = 7;
    Run();
    EXPECT_FALSE(pkDetail->GetButton(1)->IsEnabled());
    EXPECT_TRUE(pkDetail->GetButton(2)->IsEnabled());
    Player().m_pendingRequestKind = 0;
    Run();

    TakeRequests();
    ASSERT_TRUE(ClickAndRun(pkDetail->GetButton(1)));
    EXPECT_EQ(SentPackets(), (std::vector<std::string>{"693:" + Packet(309, Le32(8) + Le32(7) + Le32(21) + Le32(1))}));
    EXPECT_EQ(Detail(126), nullptr);
}

TEST_F(RecieveTask, PartyRepliesOpenThePartyOrPartyEntryDetailAndARefusalCloses)
{
    Player().m_ownPartyPost.m_postId = 5;
    Open();
    Player().m_receivedMessages[Board::PARTY][31] = Received(31, "ユカリ", 5, 2, 1, "一緒に行きましょう");
    ASSERT_TRUE(ClickAndRun(ListWindow()->GetRadio(1)));
    EXPECT_EQ(probe->pages, (std::vector<std::pair<uint32_t, int32_t>>{{799, -1}}));
    Answer(800, 0, 0);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"ユカリ"}));
    EXPECT_EQ(ListWindow()->GetList().front().kind, 2);

    TakeRequests();
    ASSERT_TRUE(ClickAndRun(ListWindow()->GetRow(0)));
    ASSERT_TRUE(ClickAndRun(ListWindow()->GetRow(0)));
    ASSERT_NE(Detail(128), nullptr);
    // The detail is there: no request, the window filled on the next frame.
    EXPECT_TRUE(SentPackets().empty());
    RvUI_Window_RecieveDetail* pkDetail = DetailWindow(RV_WINDOW_RECIEVE_DETAIL_2);
    ASSERT_NE(pkDetail, nullptr);
    EXPECT_EQ(Text(pkDetail->GetNameLabel()), "ユカリ");

    // Without the party post the party-entry path applies: its detail opens and the party detail ends.
    Player().m_ownPartyPost.m_postId = -2;
    Player().m_ownPartyEntryPost.m_postId = 3;
    ListCommand(0);
    EXPECT_EQ(Detail(128), nullptr);
    ASSERT_NE(Detail(129), nullptr);
    EXPECT_EQ(Detail(129)->GetEntryId(), 31);

    // Opening again re-targets the open party-entry detail (897).
    Player().m_receivedMessages[Board::PARTY_ENTRY][40] = Received(40, "ミサキ", 3, 0, 1, "加入希望です");
    Tasks()->PostMessageToType(new RvTaskMessage(897, 40, 0), RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY_ENTRY);
    Run();
    EXPECT_EQ(Detail(129)->GetEntryId(), 40);
    RvUI_Window_RecieveDetail* pkEntry = DetailWindow(RV_WINDOW_RECIEVE_DETAIL_3);
    ASSERT_NE(pkEntry, nullptr);
    EXPECT_EQ(Text(pkEntry->GetNameLabel()), "ミサキ");
    TakeRequests();
    ASSERT_TRUE(ClickAndRun(pkEntry->GetButton(0)));
    EXPECT_EQ(SentPackets(), (std::vector<std::string>{"573:" + Packet(309, Le32(0) + Le32(3) + Le32(40) + Le32(0))}));
    EXPECT_EQ(Detail(129), nullptr);
}

TEST_F(RecieveTask, SentRepliesAreShownWithoutARequestAndCanBeWithdrawn)
{
    Open();
    RvSentMessageRecord kSent;
    kSent.m_messageId = 52;
    kSent.m_text = "参加させてください";
    kSent.m_name = "とても長い名前のクランマスターさん";
    Player().m_sentMessages[Board::CLAN][52] = kSent;
    kSent.m_messageId = 51;
    kSent.m_name = "ケン";
    Player().m_sentMessages[Board::CLAN][51] = kSent;

    // The category tab's second item: sent mode.
    GTabCtrl* pkTabs = ListWindow()->GetCategoryTabs();
    const GRect kItem = pkTabs->GetItemRect(1);
    const GPoint kOrigin = pkTabs->GetScreenOrigin();
    Host().Click(kOrigin.x + (kItem.left + kItem.right) / 2, kOrigin.y + (kItem.top + kItem.bottom) / 2);
    Run();
    EXPECT_EQ(List()->GetMode(), 1);
    EXPECT_TRUE(probe->pages.empty());
    // Descending entry ids; names cut to 16 columns.
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"とても長い名前の", "ケン"}));
    EXPECT_FALSE(ListWindow()->GetButton(1)->IsEnabled());
    EXPECT_FALSE(ListWindow()->GetButton(2)->IsEnabled()) << "sent clan and party tabs never page";

    ASSERT_TRUE(ClickAndRun(ListWindow()->GetRow(1)));
    ASSERT_TRUE(ClickAndRun(ListWindow()->GetButton(0)));
    ASSERT_NE(Detail(130), nullptr);
    RvUI_Window_RecieveDetail* pkDetail = DetailWindow(RV_WINDOW_RECIEVE_DETAIL_0);
    ASSERT_NE(pkDetail, nullptr);
    EXPECT_EQ(Text(pkDetail->GetNameLabel()), "Aoi") << "the own name on a sent reply";
    EXPECT_FALSE(pkDetail->GetButton(0)->IsEnabled()) << "nothing to refuse in sent mode";
    TakeRequests();
    ASSERT_TRUE(ClickAndRun(pkDetail->GetButton(1)));
    EXPECT_EQ(SentPackets(), (std::vector<std::string>{"617:" + Packet(306, Le32(7) + Le32(51))}));
    EXPECT_EQ(Detail(130), nullptr);
}

TEST_F(RecieveTask, AClanAnswerCarriesTheSendersNameAndClosingTheListEndsItsDetails)
{
    Player().m_ownClanPost.m_postId = 9;
    Open();
    Player().m_receivedMessages[Board::CLAN][61] = Received(61, "ハル", 9, 0, 1, "入りたいです");
    Answer(804, 0, 0);
    ASSERT_TRUE(ClickAndRun(ListWindow()->GetRow(0)));
    ASSERT_TRUE(ClickAndRun(ListWindow()->GetRow(0)));
    ASSERT_NE(Detail(130), nullptr);
    TakeRequests();
    ASSERT_TRUE(ClickAndRun(DetailWindow(RV_WINDOW_RECIEVE_DETAIL_0)->GetButton(1)));
    // The name as a string field: its length with the terminator, then its bytes.
    const std::string kName = "ハル";
    std::string kNameHex;
    char ac[3];
    for (unsigned char c : kName + std::string(1, '\0')) {
        std::snprintf(ac, sizeof(ac), "%02x", c);
        kNameHex += ac;
    }
    char acLength[5];
    std::snprintf(acLength, sizeof(acLength), "%02x00", static_cast<unsigned>(kName.size() + 1));
    EXPECT_EQ(SentPackets(), (std::vector<std::string>{"603:" + Packet(309, Le32(6) + Le32(9) + Le32(61) + Le32(1) +
                                                                                 acLength + kNameHex)}));

    // Open a detail again and close the list: the detail ends with it.
    ListCommand(0);
    ASSERT_NE(Detail(130), nullptr);
    ListCommand(3);
    EXPECT_EQ(List(), nullptr);
    Run();
    EXPECT_EQ(Detail(130), nullptr);
}

} // namespace recieve_test
} // namespace
} // namespace window_test
