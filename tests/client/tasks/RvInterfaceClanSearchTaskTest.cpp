// The terminal board as a player uses it: interface 40 opens task 112 with window 308 on its top page; the clan
// and member boards page through the search-list cache (page requests 791/793 and their replies 792/794, every
// refill 0.5 s after the reply), a card or row opens the entry's detail (asked for with 599/629 when the cache has
// none), a message goes to the entry's owner (615/645), and the posting form sends a new entry (600/630) or the
// changes of the own one (601/631).

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanSearch.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/records/RvSearchListMessages.h"
#include "client/tasks/RvInterfaceClanSearchTask.h"

#include <gtest/gtest.h>

#include <memory>

namespace window_test {
namespace {
namespace clan_search_test {

// The fixture puts the player in zone 7 and adds its ZoneData record, so the name is there for the
// welcome line. Zone 9 serves only as the clan's home zone and gets no record here; the two must
// differ, or the test of the disabled clan buttons would start with them enabled.
constexpr int32_t ZONE = 7;
constexpr int32_t CLAN_ZONE = 9;

// Keeps the board requests every task is sent, with their payloads.
class BoardProbe : public RvTask
{
public:
    // The same id is added to UnprobedTypes() below, so a change here reaches both uses through
    // the constant.
    static constexpr int32_t TYPE_ID = 4713;
    BoardProbe() { SetTypeId(TYPE_ID); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // The first four branches choose by message class, because their payload lies in the
        // derived type; the last one chooses by code and keeps just the first parameter. Payloads
        // are copied into the vectors, so a test can read them after the frames have run. A code
        // outside the list leaves no trace.
        const uint32_t uiCode = pkMessage->GetCode();
        if (const auto* pkPage = dynamic_cast<const RvBoardPageRequestMessage*>(pkMessage))
            pages.push_back({uiCode, pkPage->m_page, pkPage->m_filter});
        else if (const auto* pkChange = dynamic_cast<const RvClanPostUpdateMessage*>(pkMessage))
            changes.push_back(*pkChange);
        else if (const auto* pkNew = dynamic_cast<const RvSearchRegisterMessage<RvRequestRecord>*>(pkMessage))
            posts.push_back(*pkNew);
        else if (const auto* pkSend = dynamic_cast<const RvSearchSendMessage*>(pkMessage))
            sent.push_back(*pkSend);
        else if (uiCode == 597 || uiCode == 599 || uiCode == 629 || uiCode == 602 || uiCode == 632)
            plain.push_back({uiCode, pkMessage->GetParam1(), 0});
        return true;
    }
    // Holds two kinds of record. In pages it is the list page and filter of a page request; in
    // plain, iPage holds the first message parameter and iFilter is 0. So {791, 1, 0} asks for
    // list page 1, while {599, 21, 0} asks for the detail of entry 21.
    struct Page
    {
        uint32_t uiCode;
        int32_t iPage;
        int32_t iFilter;
        // Lets a test compare a whole vector at once, which checks the number and order of the
        // requests together with their values.
        bool operator==(const Page&) const = default;
    };
    // Called just before the step under test, so that requests from opening the board or earlier
    // paging do not count towards the sizes compared afterwards.
    void Clear()
    {
        pages.clear();
        changes.clear();
        posts.clear();
        sent.clear();
        plain.clear();
    }
    std::vector<Page> pages;
    std::vector<RvClanPostUpdateMessage> changes;
    std::vector<RvSearchRegisterMessage<RvRequestRecord>> posts;
    std::vector<RvSearchSendMessage> sent;
    std::vector<Page> plain;
};

class ClanSearchTask : public ItemTaskTest
{
protected:
    // Extends the base set instead of replacing it: the types the base names stay in, and the real
    // board task and the probe of this test join them.
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert(RvInterfaceClanSearchTask::TYPE_ID);
        kTypes.insert(BoardProbe::TYPE_ID);
        return kTypes;
    }
    // The zone record, message files and texts are put in place before StartItems(). The zone
    // change and the probe come after it, so the probe records nothing of what happens during the
    // start.
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        catalogue_test::RawRecord kZone(sizeof(RvZoneDataRecord));
        // The zone id lies at offset 0 and the name at its own field offset. The raw buffer has
        // the size of the record type, and the same size is passed to AddRecord().
        kZone.Put<int32_t>(0, ZONE).PutText(RvZoneField::NAME, "イケブクロ");
        AddRecord("ZoneData", sizeof(RvZoneDataRecord), kZone);
        const std::string kShield = "BinaryData/Shield/";
        WriteEncrypted(kShield + "CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        // Style ids advance by ten, and 21 is left out on purpose of the check in the first test:
        // a loader that skipped the gap would also take 31 and report three styles instead of two.
        WriteEncrypted(kShield + "CMessageData_klan-playstyle.bin",
                       catalogue_test::MessageRecordFile({{1, "まったり"}, {11, "がっつり"}, {31, "とびとび"}}));
        WriteEncrypted(kShield + "CMessageData_klan-series.bin",
                       catalogue_test::MessageRecordFile({{1, "第一部"}, {2, "第二部"}}));
        WriteEncrypted(kShield + "CMessageData_klan-category.bin",
                       catalogue_test::MessageRecordFile({{1, "戦闘"}, {3, "生産"}}));
        WriteEncrypted(kShield + "CMessageData_klan-character.bin",
                       catalogue_test::MessageRecordFile({{1001, "前衛"}, {1002, "後衛"}, {3001, "鍛冶"}}));
        ClientTexts({{26030, "すべて"}});
        // These are format strings, so the order of their arguments matters: 103113 takes days and
        // then hours, 103108 the start and then the end hour. The four state texts are
        // consecutive, from 103114 for state 0 to 103117 for state 3.
        StartItems({{103104, "%sターミナルヘヨウコソ。"},
                    {103108, "%d時～%d時"},
                    {103109, "スタイル:%s"},
                    {103118, "活動%d時～%d時"},
                    {103112, "まもなく終了"},
                    {103113, "残り%d日%d時間"},
                    {103114, "状態0"},
                    {103115, "状態1"},
                    {103116, "状態2"},
                    {103117, "状態3"}});
        SetZone(ZONE);
        probe = AddTask(new BoardProbe);
    }
    // The zone change as the player information task takes it (message 26).
    void SetZone(int32_t iZoneId)
    {
        Tasks()->SendMessageToType(new RvTaskMessage(RV_TMES_ZONE_CHANGE, iZoneId, 0), RvPlayerInfo::TYPE_ID);
        Frame();
    }
    void Open()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_CLAN_SEARCH, 0, 0, 0, 0));
        Run();
    }
    // Looked up afresh on each call and never stored, because closing the board ends the task. The
    // cast of a null result stays null, which is how the first test sees that the task has gone.
    RvInterfaceClanSearchTask* Task() const
    {
        return dynamic_cast<RvInterfaceClanSearchTask*>(Tasks()->FindTask(RvInterfaceClanSearchTask::TYPE_ID));
    }
    RvUI_Window_ClanSearch* Window() { return WindowById<RvUI_Window_ClanSearch>(RV_WINDOW_CLAN_SEARCH); }
    // The frames run even if the click was refused, and the click's own result is returned, so a
    // caller can tell a press that did not land from one that had no effect.
    bool ClickAndRun(GCtrl* pkControl)
    {
        const bool bClicked = Click(pkControl);
        Run();
        return bClicked;
    }
    // Time for the deferred refill and the cool-down to pass.
    void Wait(double dSeconds = 1.2)
    {
        // The time is spread over four frames: with the default, each takes 0.3 s, so the 0.5 s
        // refill delay has passed by the second (0.6 s). Settle() then lets the follow-up work
        // finish.
        for (int i = 0; i < 4; ++i)
            Frame(dSeconds / 4);
        Settle();
    }
    // A list entry as the search-list task stores it.
    static RvRequestRecord Entry(int32_t iId, const char* pcClan, const char* pcPoster, uint8_t ucEnd = 0)
    {
        // Most fields derive from the id so that a mixed-up entry shows: id 14 gives 140 members,
        // headline number 14 and icon 5 (14 % 9). The detail flag is not set, so such an entry
        // still lacks its detail; a test that wants one sets the flag itself.
        RvRequestRecord k;
        k.m_postId = iId;
        k.m_value1 = 2;
        k.m_clanName = pcClan;
        k.m_memberCount = iId * 10;
        k.m_shortText = std::string("見出し") + std::to_string(iId);
        k.m_value2 = static_cast<uint8_t>(iId % 9);
        k.m_posterName = pcPoster;
        k.m_endOfList = ucEnd;
        return k;
    }
    // The reply carries a code, a result and a page but no entries, so a test must fill the
    // player's board before calling this. Run() delivers the message and Wait() covers the delay
    // before the rows are refilled.
    void Reply(uint32_t uiCode, int32_t iResult, int32_t iPage)
    {
        Tasks()->PostMessage(new RvPageReplyMessage(uiCode, iResult, iPage));
        Run();
        Wait();
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // The entry ids the visible clan cards show, by their name labels.
    std::vector<std::string> ShownClans()
    {
        // Hidden cards are skipped, so a last page with one entry gives a vector of one name and
        // not four.
        std::vector<std::string> kOut;
        for (const auto& kCard : Window()->GetControls().cards)
            if (kCard.button->IsVisible())
                kOut.push_back(Text(kCard.name));
        return kOut;
    }
    bool Enabled(const KvUI_ImgButtonCtrl* pkButton) const { return pkButton->IsEnabledButton(); }

    BoardProbe* probe = nullptr;
};

TEST_F(ClanSearchTask, OpeningTheBoardShowsTheTopPageAndTheClanListIsFirstAskedForOnItsPage)
{
    Open();
    ASSERT_NE(Task(), nullptr);
    RvUI_Window_ClanSearch* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetPage(), 0);
    EXPECT_EQ(Task()->GetMode(), 0);
    // Text 103104 with the name from the zone record in place of %s; this also shows that the zone
    // change of the set-up arrived.
    EXPECT_EQ(Text(pkWindow->GetControls().welcome), "イケブクロターミナルヘヨウコソ。");
    const KvUI_ComboBoxCtrl* pkFilter = pkWindow->GetControls().filter;
    // Id 21 has no text: the play styles stop there, before id 31.
    ASSERT_EQ(pkFilter->GetItemCount(), 3) << "two play styles and text 26030";
    EXPECT_EQ(pkFilter->GetItemText(1).ToUtf8(), "がっつり");
    EXPECT_EQ(pkFilter->GetItemText(2).ToUtf8(), "すべて");
    EXPECT_EQ(Task()->GetPlayStyles().size(), 2u);
    // Being on the top page must not cause a request by itself; the first one belongs to the press
    // of the menu button below.
    EXPECT_TRUE(probe->pages.empty());

    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().menuButtons[0]));
    EXPECT_EQ(pkWindow->GetPage(), 1);
    // The first request carries page -1. Later paging sends the wanted page number itself, 0 or 1
    // in the next test.
    EXPECT_EQ(probe->pages, (std::vector<BoardProbe::Page>{{791, -1, 0}}));

    // Top menu button 1 closes the board and ends the task.
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().crumbs[2]));
    EXPECT_EQ(pkWindow->GetPage(), 0);
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().menuButtons[1]));
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_CLAN_SEARCH), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(ClanSearchTask, TheClanListPagesFourCardsAtATimeAndAFailedPageKeepsThePreviousOne)
{
    Open();
    RvUI_Window_ClanSearch* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().menuButtons[0]));
    const char* apcClans[5] = {"A", "B", "C", "D", "E"};
    // Ids 10 to 14 belong to clans A to E. The list runs from the highest id down, so the end mark
    // has to sit on id 10, the entry shown last.
    for (int i = 0; i < 5; ++i)
        Player().m_clanBoard[10 + i] = Entry(10 + i, apcClans[i], "someone", i == 0 ? 1 : 0);
    Reply(792, 0, 0);
    // Descending entry ids: 14 down to 11 on page 0; next is enabled (4 < 5).
    EXPECT_EQ(ShownClans(), (std::vector<std::string>{"E", "D", "C", "B"}));
    EXPECT_TRUE(Enabled(pkWindow->GetControls().next));
    EXPECT_FALSE(Enabled(pkWindow->GetControls().previous)) << "list page 0";
    EXPECT_EQ(Text(pkWindow->GetControls().cards[0].headline), "見出し14");

    probe->Clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().next));
    EXPECT_EQ(probe->pages, (std::vector<BoardProbe::Page>{{791, 1, 0}}));
    // A second press while the request is outstanding is refused.
    EXPECT_FALSE(Enabled(pkWindow->GetControls().next));
    // The result of this click is ignored on purpose; what counts is that the number of recorded
    // requests stays at one.
    Click(pkWindow->GetControls().next);
    Run();
    EXPECT_EQ(probe->pages.size(), 1u);
    Reply(792, 0, 1);
    EXPECT_EQ(ShownClans(), (std::vector<std::string>{"A"}));
    EXPECT_FALSE(Enabled(pkWindow->GetControls().next)) << "the cache ends and the last entry is shown";
    EXPECT_EQ(Task()->GetListPage(), 1);

    // Back to page 0, then a refused page request (-2) returns to it; the rows stay.
    probe->Clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().previous));
    EXPECT_EQ(probe->pages, (std::vector<BoardProbe::Page>{{791, 0, 0}}));
    Reply(792, 0, 0);
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().next));
    Reply(792, -2, 1);
    EXPECT_EQ(Task()->GetListPage(), 0);
    EXPECT_EQ(ShownClans(), (std::vector<std::string>{"E", "D", "C", "B"}));
    probe->Clear();
    // The failed reply must also clear the outstanding request; otherwise this press would be
    // refused like the second one above.
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().next));
    EXPECT_EQ(probe->pages, (std::vector<BoardProbe::Page>{{791, 1, 0}})) << "the same page is asked again";
}

TEST_F(ClanSearchTask, ACardWithoutItsDetailAsksOnceShowsItAfterTheReplyAndAMessageGoesToItsOwner)
{
    Open();
    RvUI_Window_ClanSearch* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().menuButtons[0]));
    Player().m_clanBoard[21] = Entry(21, "ハヤテ", "Kai");
    Reply(792, 0, 0);
    probe->Clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().cards[0].button));
    EXPECT_EQ(pkWindow->GetPage(), 6);
    EXPECT_EQ(probe->plain, (std::vector<BoardProbe::Page>{{599, 21, 0}}));
    // Opening it again before the reply asks nothing.
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().clanDetail.buttons[0]));
    EXPECT_EQ(pkWindow->GetPage(), 1);
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().cards[0].button));
    EXPECT_EQ(probe->plain.size(), 1u);

    // The detail is written into the player's board and also copied into message 606, so both hold
    // the same values and the outcome does not depend on which of them the window is filled from.
    RvRequestRecord& kEntry = Player().m_clanBoard[21];
    kEntry.m_detailFlag = 1;
    kEntry.m_lowValue = 20;
    kEntry.m_highValue = 23;
    kEntry.m_text = "一緒に遊びましょう";
    kEntry.m_posterValues[4] = 1;
    auto* pkDetail = new RvTaskMessage606(21, 0);
    pkDetail->m_record = kEntry;
    Tasks()->PostMessage(pkDetail);
    Run();
    const RvUI_Window_ClanSearch::Detail& kShown = pkWindow->GetControls().clanDetail;
    EXPECT_EQ(Text(kShown.info[0]), "0時～0時") << "the empty detail until 0.5 s have passed";
    Wait();
    EXPECT_EQ(Text(kShown.name), "ハヤテ");
    EXPECT_EQ(Text(kShown.info[0]), "20時～23時");
    // The stored play style counts from 1: Entry() sets 2, which means the second style of the
    // list, id 11.
    EXPECT_EQ(Text(kShown.info[1]), "スタイル:がっつり");
    EXPECT_EQ(Text(kShown.characterName), "Kai");
    EXPECT_EQ(Text(kShown.state), "状態2") << "state byte 1 shows as 2";
    EXPECT_EQ(GString(kShown.comment->GetText()).ToUtf8(), "一緒に遊びましょう");

    // The right button leads to the message page; the message goes out with the entry's id.
    ASSERT_TRUE(ClickAndRun(kShown.buttons[1]));
    EXPECT_EQ(pkWindow->GetPage(), 9);
    ASSERT_TRUE(Type("ClanSearch/Message/MessageFrame/MessageEdit", u"よろしく"));
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().messageButtons[1]));
    ASSERT_EQ(probe->sent.size(), 1u);
    EXPECT_EQ(probe->sent[0].GetCode(), 615u);
    EXPECT_EQ(probe->sent[0].m_text, "よろしく");
    EXPECT_EQ(probe->sent[0].m_postId, 21);
    EXPECT_EQ(pkWindow->GetPage(), 1);
}

TEST_F(ClanSearchTask, ACharacterWithoutAClanPostsOnTheMemberBoardWithinTheFormsLimits)
{
    Open();
    RvUI_Window_ClanSearch* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().menuButtons[0]));
    Reply(792, 0, 0);
    // Without a clan the clan board's posting button is disabled.
    EXPECT_FALSE(Enabled(pkWindow->GetControls().listButtons[1]));
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().clanHeader));
    EXPECT_EQ(pkWindow->GetPage(), 2);
    EXPECT_EQ(Task()->GetMode(), 1);
    // Only the last request is compared, because the probe still holds the 791 request from
    // opening the clan board.
    EXPECT_EQ(probe->pages.back(), (BoardProbe::Page{793, -1, 0}));
    Reply(794, 0, 0);
    ASSERT_TRUE(Enabled(pkWindow->GetControls().listButtons[1]));
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().listButtons[1]));
    EXPECT_EQ(pkWindow->GetPage(), 4);
    EXPECT_FALSE(pkWindow->GetControls().headlineFrame->IsVisible()) << "no headline on the member board";
    EXPECT_FALSE(pkWindow->GetControls().iconButtons[0]->IsVisible());

    // 110 full-width characters are typed; the comment keeps a string width of 200 columns.
    ASSERT_TRUE(Type("ClanSearch/Form/CommentFrame/Comment", std::u16string(110, u'あ')));
    EXPECT_EQ(pkWindow->GetControls().comment->GetTextLength(), 100);
    // The selection message has the choice in param[0] and the combo box in param[1]. Choice 2 in
    // box 0 is posted as play style 3, and choice 1 in box 4 fills the sub-choices of box 5 and is
    // posted as 1.
    GMessage kSelect;
    kSelect.id = KVUI_MID_COMBOBOX_SELECT;
    kSelect.param[0] = 2;
    kSelect.param[1] = 0;
    pkWindow->SendMessage(kSelect);
    kSelect.param[0] = 1;
    kSelect.param[1] = 4;
    pkWindow->SendMessage(kSelect);
    EXPECT_EQ(pkWindow->GetControls().combos[5]->GetItemCount(), 1) << "category 1 has one sub-choice";
    probe->Clear();
    ASSERT_TRUE(Enabled(pkWindow->GetControls().formButtons[1]));
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().formButtons[1]));
    ASSERT_EQ(probe->posts.size(), 1u);
    EXPECT_EQ(probe->posts[0].GetCode(), 630u);
    EXPECT_EQ(probe->posts[0].m_record.m_value1, 3) << "play style = choice 0 + 1";
    EXPECT_EQ(probe->posts[0].m_record.m_detailValues[2], 1) << "category";
    // Each character takes two columns, so 200 columns leave 100 of the 110 typed. The posted text
    // must be exactly what the field kept.
    std::string kComment;
    for (int i = 0; i < 100; ++i)
        kComment += "あ";
    EXPECT_EQ(probe->posts[0].m_record.m_text, kComment);
    EXPECT_TRUE(probe->changes.empty());
    EXPECT_EQ(pkWindow->GetPage(), 2);
}

TEST_F(ClanSearchTask, AClanMasterChangesTheOwnClanEntryWithEveryFieldOnlyInTheClansZone)
{
    Player().m_clanId = 5;
    Player().m_clanName = "ハヤテ";
    Player().m_clanZoneId = CLAN_ZONE;
    // The player's member map takes over the record. Role 2 is what makes the member the master in
    // this test; together with the clan id and the clan's zone it decides whether the posting
    // buttons can be used.
    auto spMaster = std::make_unique<RvClanMemberRecord>();
    spMaster->m_name = "Aoi";
    spMaster->m_role = 2;
    Player().m_clanMembers[1] = std::move(spMaster);
    RvRequestRecord& kOwn = Player().m_ownClanPost;
    kOwn = Entry(30, "ハヤテ", "Aoi");
    kOwn.m_detailFlag = 1;
    kOwn.m_text = "募集中";
    // Remaining time in seconds: 172800 for two days plus 18000 for five hours, which the detail
    // page splits again into 2 and 5.
    kOwn.m_remainingTime = 2.0f * 86400.0f + 5.0f * 3600.0f;
    Open();
    RvUI_Window_ClanSearch* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().menuButtons[0]));
    Reply(792, 0, 0);
    // Outside the clan's zone the posting, own-entry and send buttons are disabled.
    EXPECT_FALSE(Enabled(pkWindow->GetControls().listButtons[0]));
    EXPECT_FALSE(Enabled(pkWindow->GetControls().listButtons[1]));
    // The board stays open during the zone change, so the buttons must be worked out again while
    // it runs and not just when a page is opened.
    SetZone(CLAN_ZONE);
    Run();
    ASSERT_TRUE(Enabled(pkWindow->GetControls().listButtons[0]));
    ASSERT_TRUE(Enabled(pkWindow->GetControls().listButtons[1]));

    // The own entry (page 5) shows the period; the cool-down has passed, so 597 asks for it.
    probe->Clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().listButtons[0]));
    EXPECT_EQ(pkWindow->GetPage(), 5);
    // No id goes with the request for the own entry, so the parameter is 0, unlike 599, which
    // names the entry it wants.
    EXPECT_EQ(probe->plain, (std::vector<BoardProbe::Page>{{597, 0, 0}}));
    Tasks()->PostMessage(new RvTaskMessage604(0));
    Run();
    Wait();
    EXPECT_EQ(Text(pkWindow->GetControls().clanDetail.period), "残り2日5時間");
    EXPECT_EQ(Text(pkWindow->GetControls().clanDetail.characterName), "Aoi");

    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().clanDetail.buttons[0]));
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().listButtons[1]));
    EXPECT_EQ(pkWindow->GetPage(), 3);
    EXPECT_EQ(GString(pkWindow->GetControls().comment->GetText()).ToUtf8(), "募集中");
    EXPECT_EQ(pkWindow->GetIcon(), 30 % 9);
    // The headline takes 32 characters.
    pkWindow->GetControls().headline->SetText(u"");
    // The field was emptied first, so the limit is reached by the typed text alone and the change
    // below can be compared with exactly 32 x.
    ASSERT_TRUE(Type("ClanSearch/Form/HeadlineFrame/Headline", std::u16string(40, u'x')));
    EXPECT_EQ(pkWindow->GetControls().headline->GetTextLength(), 32);
    probe->Clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().formButtons[1]));
    ASSERT_EQ(probe->changes.size(), 1u);
    const RvClanPostUpdateMessage& kChange = probe->changes[0];
    EXPECT_EQ(kChange.GetCode(), 601u);
    EXPECT_EQ(kChange.m_postId, 30);
    // All seven low bits are set although the play style, icon and comment were not touched: the
    // change names every field, not just the edited ones.
    EXPECT_EQ(kChange.m_changeBits, 0x7F);
    EXPECT_EQ(kChange.m_value1, 2);
    EXPECT_EQ(kChange.m_shortText, std::string(32, 'x'));
    EXPECT_EQ(kChange.m_value2, 30 % 9);
    EXPECT_EQ(kChange.m_text, "募集中");
    EXPECT_EQ(pkWindow->GetPage(), 1);

    // Deleting the own entry sends its id; its button is enabled once the own entry is shown.
    Wait();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().listButtons[0]));
    EXPECT_FALSE(Enabled(pkWindow->GetControls().clanDetail.buttons[1]));
    Tasks()->PostMessage(new RvTaskMessage604(0));
    Run();
    Wait();
    ASSERT_TRUE(Enabled(pkWindow->GetControls().clanDetail.buttons[1]));
    probe->Clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().clanDetail.buttons[1]));
    // Here the parameter is the id of the own entry, 30, taken from the post set up at the start.
    EXPECT_EQ(probe->plain, (std::vector<BoardProbe::Page>{{602, 30, 0}}));
}

} // namespace clan_search_test
} // namespace
} // namespace window_test
