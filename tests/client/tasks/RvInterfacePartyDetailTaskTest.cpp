// The party board's detail task as a player uses it: interface 63 (or a row of the search window) opens task 135 with
// window 301; another player's entry is asked for once (539 invite / 569 aspire) and shown half a second after its
// details arrived (546 / 576), the own entry is shown from the own-entry record and can be withdrawn (542 / 572); the
// lines use the search task's purpose and play-style names; the buttons follow the party and the pending request;
// the message button opens and ends the message task, and message 898 shows another entry.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Comment.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PTDetail.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessage219.h"
#include "client/game/records/RvPartyBoardRecords.h"
#include "client/game/records/RvSearchListMessages.h"
#include "client/tasks/RvInterfacePartyDetailTask.h"
#include "client/tasks/RvInterfacePartyMessageTask.h"
#include "client/tasks/RvInterfacePartySearchTask.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace window_test {
namespace {
namespace party_detail_test {

// Keeps the detail and withdrawal requests every task is sent, with the entry id.
class DetailRequestProbe : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = 4715;
    DetailRequestProbe() { SetTypeId(TYPE_ID); }
    struct Request
    {
        uint32_t uiCode;
        int32_t iEntryId;
        bool operator==(const Request&) const = default;
    };
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        const uint32_t uiCode = pkMessage->GetCode();
        if (uiCode == 539 || uiCode == 569 || uiCode == 542 || uiCode == 572)
            plain.push_back({uiCode, pkMessage->GetParam1()});
        return true;
    }
    std::vector<Request> plain;
};

using Sent = DetailRequestProbe::Request;

class PartyDetailTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        for (int32_t iType : {RvInterfacePartySearchTask::TYPE_ID, RvInterfacePartyDetailTask::TYPE_ID,
                              RvInterfacePartyMessageTask::TYPE_ID, DetailRequestProbe::TYPE_ID})
            kTypes.insert(iType);
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        const std::string kShield = "BinaryData/Shield/";
        WriteEncrypted(kShield + "CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        WriteEncrypted(kShield + "CMessageData_party-purpose.bin",
                       catalogue_test::MessageRecordFile({{1, "レベル上げ"}, {2, "クエスト"}, {3, "素材集め"}}));
        WriteEncrypted(kShield + "CMessageData_party-playstyle.bin",
                       catalogue_test::MessageRecordFile({{1, "のんびり"}, {2, "がっつり"}}));
        ClientTexts({{RvInterfacePartyDetailTask::TEXT_TIME, "%d:%02d"}, {26120, "指定なし"}});
        StartItems({{96000, "メッセージ"},
                    {96001, "取り下げ"},
                    {94004, "閉じる"},
                    {96100, "パーティ募集の詳細"},
                    {96110, "パーティ希望の詳細"},
                    {96104, "募集"},
                    {94011, "希望"},
                    {96112, "目的：%s"},
                    {96113, "プレイスタイル：%s"},
                    {96114, "時間：%s ～ %s"},
                    {RvUI_Window_Comment::TEXT_SEND, "送信"},
                    {RvUI_Window_Comment::TEXT_CANCEL, "キャンセル"}});
        probe = AddTask(new DetailRequestProbe);
    }

    // The party board opened from the menu, and the world's channel list that the user-info task answers with.
    void OpenBoard(bool bChannels = true)
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_PARTY_SEARCH, 0, 0, 0, 0));
        ASSERT_NE(RvInterfacePartySearchTask::Find(), nullptr);
        if (bChannels)
            PostChannels();
    }
    void PostChannels()
    {
        Tasks()->PostMessage(new RvTaskMessage219(std::vector<RvTaskMessage219::Entry>{{1, "ch.1", false, 0}}));
        Run();
    }
    void OpenDetail(int32_t iEntryId, uint8_t ucMode, uint8_t ucOwnership)
    {
        Request(RvInterfacePartyDetailTask::MakeOpenRequest(iEntryId, ucMode, ucOwnership));
    }
    RvInterfacePartyDetailTask* Detail() const
    {
        return dynamic_cast<RvInterfacePartyDetailTask*>(Tasks()->FindTask(RvInterfacePartyDetailTask::TYPE_ID));
    }
    bool MessageTaskRuns() const { return Tasks()->TaskExists(RvInterfacePartyMessageTask::TYPE_ID); }
    RvUI_Window_PTDetail* DetailWindow() { return WindowById<RvUI_Window_PTDetail>(RvUI_Window_PTDetail::WINDOW_ID); }
    void Wait(double dSeconds = 0.8)
    {
        for (int i = 0; i < 4; ++i)
            Frame(dSeconds / 4);
        Settle();
    }
    // An entry of a board's cache: purpose 2, play style 1, 20:00 to 23:30.
    static RvSearchListRecord Entry(int32_t iId, const char* pcPoster, uint8_t ucDetails)
    {
        RvSearchListRecord kEntry;
        kEntry.m_postId = iId;
        kEntry.m_posterName = pcPoster;
        kEntry.m_firstChoice = 2;
        kEntry.m_secondChoice = 1;
        kEntry.m_timeFrom = 20 * 60;
        kEntry.m_timeTo = 23 * 60 + 30;
        kEntry.m_detailFlag = ucDetails;
        kEntry.m_text = ucDetails ? "初心者歓迎です" : "";
        return kEntry;
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    static bool Enabled(const GCtrl* pkControl) { return pkControl && pkControl->IsEnabled(); }
    // Message, withdraw and close buttons enabled.
    std::array<bool, 3> Buttons()
    {
        const RvUI_Window_PTDetail::Controls& c = DetailWindow()->GetControls();
        return {Enabled(c.buttons[0]), Enabled(c.buttons[1]), Enabled(c.buttons[2])};
    }

    DetailRequestProbe* probe = nullptr;
};

TEST_F(PartyDetailTask, AnotherPlayersEntryIsAskedForOnceAndShownHalfASecondAfterItsDetails)
{
    OpenBoard();
    Player().m_partyBoard[301] = Entry(301, "Kai", 0);
    OpenDetail(301, 0, RvInterfacePartyDetailTask::OTHER_ENTRY);
    ASSERT_NE(Detail(), nullptr);
    ASSERT_NE(DetailWindow(), nullptr);
    const RvUI_Window_PTDetail::Controls& c = DetailWindow()->GetControls();
    EXPECT_EQ(probe->plain, (std::vector<Sent>{{539, 301}}));
    EXPECT_EQ(Buttons(), (std::array<bool, 3>{false, false, true})) << "no message before the details";
    EXPECT_EQ(Text(c.name), "");
    EXPECT_EQ(Text(c.title), "パーティ募集の詳細") << "the empty record of the invite board";
    Wait();
    EXPECT_EQ(probe->plain.size(), 1u) << "no second request";

    // The search-list task stores the details, then the answer reaches the tasks.
    Player().m_partyBoard[301] = Entry(301, "Kai", 1);
    Tasks()->PostMessage(new RvTaskMessage546(301, 0));
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(Text(c.name), "Kai") << "the details at hand fill the window at once";
    // Half a second after the answer the window is filled again from the cache.
    Player().m_partyBoard[301].m_text = "いつでもどうぞ";
    Player().m_partyBoard[301].m_firstChoice = 1;
    Frame(0.1);
    EXPECT_EQ(Text(c.purpose), "目的：クエスト") << "not before half a second";
    Wait();
    EXPECT_EQ(Text(c.name), "Kai");
    EXPECT_EQ(Text(c.purpose), "目的：レベル上げ");
    EXPECT_EQ(Text(c.playStyle), "プレイスタイル：のんびり");
    EXPECT_EQ(Text(c.time), "時間：20:00 ～ 23:30");
    EXPECT_EQ(Text(c.channel), "");
    EXPECT_EQ(Text(c.zone), "");
    EXPECT_EQ(GString(c.comment->GetText()).ToUtf8(), "いつでもどうぞ");
    EXPECT_EQ(Buttons(), (std::array<bool, 3>{true, false, true}));

    // The close button ends the task and closes the window; the search window stays.
    ASSERT_TRUE(Click(c.buttons[2]));
    Run();
    EXPECT_EQ(Detail(), nullptr);
    EXPECT_EQ(StateOf(RvUI_Window_PTDetail::WINDOW_ID), KvUI_WindowCtrl::STATE_CLOSED);
    EXPECT_NE(RvInterfacePartySearchTask::Find(), nullptr);
}

TEST_F(PartyDetailTask, TheOwnEntryIsShownWithoutARequestAndWithdrawnFromItsBoard)
{
    struct Case
    {
        uint8_t ucMode;
        const char* pcTitle;
        uint32_t uiWithdraw;
    };
    for (const Case& k : {Case{0, "パーティ募集の詳細", 542}, Case{1, "パーティ希望の詳細", 572}}) {
        SCOPED_TRACE(k.uiWithdraw);
        OpenBoard();
        probe->plain.clear();
        RvSearchListRecord& kOwn = k.ucMode == 1 ? Player().m_ownPartyEntryPost : Player().m_ownPartyPost;
        kOwn = Entry(401, "", 1);
        OpenDetail(401, k.ucMode, RvInterfacePartyDetailTask::OWN_ENTRY);
        ASSERT_NE(Detail(), nullptr);
        Wait();
        const RvUI_Window_PTDetail::Controls& c = DetailWindow()->GetControls();
        EXPECT_TRUE(probe->plain.empty());
        EXPECT_EQ(Text(c.name), "Aoi") << "the own character's name";
        EXPECT_EQ(Text(c.title), k.pcTitle);
        EXPECT_EQ(Text(c.purpose), "目的：クエスト");
        EXPECT_EQ(Buttons(), (std::array<bool, 3>{false, true, true}));

        ASSERT_TRUE(Click(c.buttons[1]));
        Run();
        EXPECT_EQ(probe->plain, (std::vector<Sent>{{k.uiWithdraw, 401}})) << "no confirmation is asked";
        EXPECT_EQ(Detail(), nullptr);
        EXPECT_EQ(StateOf(RvUI_Window_PTDetail::WINDOW_ID), KvUI_WindowCtrl::STATE_CLOSED);
        kOwn = RvSearchListRecord();
        kOwn.m_postId = -1;
        EndTask(RvInterfacePartySearchTask::TYPE_ID);
    }
}

TEST_F(PartyDetailTask, TheWindowWaitsForTheSearchTasksListsAndAnEntryUnderTheOwnNameBecomesOwn)
{
    // Details downloaded earlier, under the player's own name, on the aspire board; the search task is not there yet.
    Player().m_partyEntryBoard[402] = Entry(402, "Aoi", 1);
    Player().m_ownPartyEntryPost = Entry(402, "", 1);
    OpenDetail(402, 1, RvInterfacePartyDetailTask::OTHER_ENTRY);
    ASSERT_NE(Detail(), nullptr);
    Wait();
    const RvUI_Window_PTDetail::Controls& c = DetailWindow()->GetControls();
    EXPECT_TRUE(probe->plain.empty()) << "the cache holds the details";
    EXPECT_EQ(Text(c.name), "") << "no lists to copy yet";
    EXPECT_EQ(Detail()->GetOwnership(), RvInterfacePartyDetailTask::OWN_ENTRY) << "the poster is the player";

    // The board brings the names, but the window waits for the channel list as well.
    OpenBoard(false);
    Wait();
    EXPECT_EQ(Text(c.name), "");
    PostChannels();
    Wait();
    EXPECT_EQ(Text(c.name), "Aoi");
    EXPECT_EQ(Text(c.title), "パーティ希望の詳細");
    EXPECT_EQ(Text(c.subtitle), "希望");
    EXPECT_EQ(Text(c.playStyle), "プレイスタイル：のんびり");
    EXPECT_EQ(Buttons(), (std::array<bool, 3>{false, true, true})) << "withdraw on, message off";

    // An entry that is not in the cache is neither asked for nor shown: the window keeps its contents cleared.
    Tasks()->SendMessageToType(new RvPartyDetailMessage(999, 0, RvInterfacePartyDetailTask::OTHER_ENTRY),
                               RvInterfacePartyDetailTask::TYPE_ID);
    Run();
    Wait();
    EXPECT_TRUE(probe->plain.empty());
    EXPECT_EQ(Detail()->GetEntryId(), 999);
    EXPECT_EQ(Text(c.name), "");
    EXPECT_EQ(Buttons(), (std::array<bool, 3>{false, false, true}));

    // The title bar's close control ends the task.
    ASSERT_NE(DetailWindow()->GetCloseButton(), nullptr);
    ASSERT_TRUE(Click(DetailWindow()->GetCloseButton()));
    Run();
    EXPECT_EQ(Detail(), nullptr);
    EXPECT_EQ(StateOf(RvUI_Window_PTDetail::WINDOW_ID), KvUI_WindowCtrl::STATE_CLOSED);
}

TEST_F(PartyDetailTask, TheButtonsFollowThePartyThePendingRequestAndTheSentMessage)
{
    OpenBoard();
    Player().m_partyBoard[301] = Entry(301, "Kai", 1);
    Player().m_partyEntryBoard[302] = Entry(302, "Ben", 1);
    OpenDetail(301, 0, RvInterfacePartyDetailTask::OTHER_ENTRY);
    ASSERT_NE(Detail(), nullptr);
    Wait();
    RvPartyMemberRecord kMe;
    kMe.m_name = "Aoi";
    RvSentMessageRecord kSent;
    kSent.m_postId = 77;
    RvSentMessageRecord kNone;
    kNone.m_postId = -1;
    struct Case
    {
        const char* pcWhat;
        uint8_t ucMode;
        bool bParty;
        uint8_t ucLeader;
        uint8_t ucPending;
        const RvSentMessageRecord* pkSent;
        bool bMessage;
        bool bWithdraw;
    } akCases[] = {
        {"another player's invite entry", 0, false, 1, 0, nullptr, true, false},
        {"a request to another player is pending", 0, false, 1, 9, nullptr, false, false},
        {"a party leader on the invite board", 0, true, 1, 0, nullptr, false, false},
        {"a party leader on the aspire board", 1, true, 1, 0, nullptr, true, false},
        {"a member who does not lead, aspire board", 1, true, 0, 0, nullptr, false, false},
        {"a member who does not lead, invite board", 0, true, 0, 0, nullptr, false, false},
        {"a message already sent on the invite board", 0, false, 1, 0, &kSent, false, false},
        {"a sent message is not the aspire board's", 1, false, 1, 0, &kSent, true, false},
        {"a sent-message record without an entry", 0, false, 1, 0, &kNone, true, false},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcWhat);
        const int32_t iEntry = k.ucMode == 0 ? 301 : 302;
        if (Detail()->GetEntryId() != iEntry) {
            Tasks()->SendMessageToType(new RvPartyDetailMessage(iEntry, k.ucMode, 2),
                                       RvInterfacePartyDetailTask::TYPE_ID);
            Run();
        }
        Player().m_party.clear();
        if (k.bParty)
            Player().m_party[1] = kMe;
        Player().m_partyLeader = k.ucLeader;
        Player().m_pendingRequestKind = k.ucPending;
        Player().m_latestSent.clear();
        if (k.pkSent)
            Player().m_latestSent[1] = *k.pkSent;
        Wait();
        EXPECT_EQ(Buttons(), (std::array<bool, 3>{k.bMessage, k.bWithdraw, true}));
    }
    EXPECT_TRUE(probe->plain.empty());
}

TEST_F(PartyDetailTask, TheMessageButtonTogglesTheMessageTaskAndAnotherEntryEndsIt)
{
    OpenBoard();
    Player().m_partyBoard[301] = Entry(301, "Kai", 1);
    Player().m_partyBoard[303] = Entry(303, "Ben", 1);
    OpenDetail(301, 0, RvInterfacePartyDetailTask::OTHER_ENTRY);
    Wait();
    const RvUI_Window_PTDetail::Controls& c = DetailWindow()->GetControls();
    ASSERT_TRUE(Enabled(c.buttons[0]));

    // The first press opens the message task with the comment window, the second ends it, a third opens it again.
    for (bool bRuns : {true, false, true}) {
        ASSERT_TRUE(Click(c.buttons[0]));
        Run();
        // The comment window opens over the detail's bottom bar: it is moved aside for the next press.
        if (RvUI_Window_Comment* pkComment = WindowById<RvUI_Window_Comment>(RvUI_Window_Comment::WINDOW_ID))
            pkComment->MoveTo(0, 0);
        EXPECT_EQ(MessageTaskRuns(), bRuns);
        EXPECT_EQ(StateOf(RvUI_Window_Comment::WINDOW_ID),
                  bRuns ? KvUI_WindowCtrl::STATE_NORMAL : KvUI_WindowCtrl::STATE_CLOSED);
    }
    const auto* pkMessage =
        dynamic_cast<RvInterfacePartyMessageTask*>(Tasks()->FindTask(RvInterfacePartyMessageTask::TYPE_ID));
    ASSERT_NE(pkMessage, nullptr);
    EXPECT_EQ(pkMessage->GetEntryId(), 301);
    EXPECT_EQ(pkMessage->GetMode(), 0);

    // The search window's next selection shows another entry: the message being written is dropped.
    Tasks()->SendMessageToType(new RvPartyDetailMessage(303, 0, 2), RvInterfacePartyDetailTask::TYPE_ID);
    Run();
    Wait();
    EXPECT_FALSE(MessageTaskRuns());
    EXPECT_EQ(Detail()->GetEntryId(), 303);
    EXPECT_EQ(Text(c.name), "Ben");

    // Closing the board ends the detail and the message task with it.
    ASSERT_TRUE(Click(c.buttons[0]));
    Run();
    ASSERT_TRUE(MessageTaskRuns());
    EXPECT_EQ(dynamic_cast<RvInterfacePartyMessageTask*>(Tasks()->FindTask(RvInterfacePartyMessageTask::TYPE_ID))
                  ->GetEntryId(),
              303);
    EndTask(RvInterfacePartySearchTask::TYPE_ID);
    Run();
    EXPECT_EQ(Detail(), nullptr);
    EXPECT_FALSE(MessageTaskRuns());
    EXPECT_EQ(StateOf(RvUI_Window_PTDetail::WINDOW_ID), KvUI_WindowCtrl::STATE_CLOSED);
    EXPECT_EQ(StateOf(RvUI_Window_Comment::WINDOW_ID), KvUI_WindowCtrl::STATE_CLOSED);
}

} // namespace party_detail_test
} // namespace
} // namespace window_test
