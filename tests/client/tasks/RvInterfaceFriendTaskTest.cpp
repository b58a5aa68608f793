// The friend list as a player uses it: interface 12 opens task 62 with window 252 showing the own line and the
// friends of the player data; the column icons sort the list with a state that outlives the task; the add button
// asks for a name and sends the request, and withdraws it; the row menu deletes a friend after a confirmation;
// the profile window sends what changed; the server's notices refresh one row or the whole list.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Friend.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Friend_Status.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PopupMenu.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/tasks/RvDialogAnswerMessage.h"
#include "client/tasks/RvInterfaceFriendTask.h"
#include "client/graphics/KvInputState.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "platform/testing/dinput.h"
#include "tests/client/game/InputTestSupport.h"
#include "tests/engine/system/NiTestRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace window_test {
namespace {
namespace friend_test {

// One friend as a test states it. The order field is the key of sort column 0 and is independent
// of the sequence in which the friends are added; zone and channel are sort keys too and also
// supply the names shown.
struct FriendSpec
{
    int32_t id;
    int32_t order;
    const char* name;
    uint8_t state;
    int32_t zone;
    int32_t channel;
};

class FriendTask : public ItemTaskTest
{
protected:
    // Adds to the base fixture's set rather than replacing it, so the types listed there stay
    // listed.
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert({RvInterfaceFriendTask::TYPE_ID, RvGameSystem::TYPE_ID});
        return kTypes;
    }
    // Prepares texts, game clock and own record, but adds no friend and opens no window, so each
    // test chooses its list before OpenFriends. The two Take calls at the end drop what the
    // start-up left behind; without them a test's first comparison could include it.
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        const std::string kShield = "BinaryData/Shield/";
        WriteEncrypted(kShield + "CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        WriteEncrypted(kShield + "CMessageData_System.bin",
                       catalogue_test::MessageRecordFile({{501, "%sにフレンド申請しました。"},
                                                          {506, "フレンド申請を取り消しました。"},
                                                          {508, "%sをフレンドから削除しました。"}}));
        ClientTexts({{29050, "%sを削除しますか？"}, {29051, "登録するキャラクター名を入力してください"}});
        StartItems({{6100, "Friends"},
                    {6102, "In game"},
                    {6103, "Away"},
                    {6104, "Busy"},
                    {6105, "Offline"},
                    {6010, "Profile"},
                    {6011, "Add"},
                    {6012, "Refuse"},
                    {6013, "Close"},
                    {6106, "Withdraw"},
                    {7104, "OK"},
                    {7105, "Cancel"},
                    {7010, "In game"},
                    {7011, "Away"},
                    {7012, "Busy"}});
        BitmapFontImages();
        m_pkSystem = AddTask(new RvGameSystem, 1);
        Frame();
        // The raw values matter to later expectations: state 3 is shown as display status 0, and
        // the second flag byte set to 1 is shown as option 0 in the profile window.
        RvFriendRecord& kOwn = Player().m_friendCard;
        kOwn.m_name = "Aoi";
        kOwn.m_state = 3;
        kOwn.m_zoneName = "Shinjuku";
        kOwn.m_worldName = "Ch1";
        kOwn.m_comment = "Hello";
        Player().m_friendCardFlags[1] = 1;
        TakeMessages();
        TakeRequests();
    }
    // Ids have to be unique within a test: the map owns the record while m_friendOrder holds a
    // plain pointer to it, so a second friend with the same id would destroy the first record and
    // leave its pointer in the order list.
    void AddFriend(const FriendSpec& k)
    {
        auto spRecord = std::make_unique<RvFriendRecord>();
        spRecord->m_friendId = k.id;
        spRecord->m_orderIndex = k.order;
        spRecord->m_name = k.name;
        spRecord->m_state = k.state;
        spRecord->m_zoneId = k.zone;
        spRecord->m_zoneName = "Zone" + std::to_string(k.zone);
        spRecord->m_worldId = k.channel;
        spRecord->m_worldName = "Ch" + std::to_string(k.channel);
        spRecord->m_comment = std::string("I am ") + k.name;
        // The pointer is taken before the move below; afterwards spRecord is empty and get() would
        // yield null.
        Player().m_friendOrder.push_back(spRecord.get());
        Player().m_friends[k.id] = std::move(spRecord);
    }
    // Three friends: Ben online, Cid offline, Dan away; their keys differ in every column.
    void MakeFriends()
    {
        // Added as Ben, Cid, Dan, which is also ascending by name. The order keys 2, 0, 1 give
        // Cid, Dan, Ben instead, and the channels 2, 3, 1 give Dan, Ben, Cid, so a sort by either
        // is distinguishable from no sort.
        AddFriend({21, 2, "Ben", 3, 30, 2});
        AddFriend({22, 0, "Cid", 0, 10, 3});
        AddFriend({23, 1, "Dan", 2, 20, 1});
    }
    void OpenFriends()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_FRIEND, 0, 0, 0, 0));
        Run();
    }
    // Null once the task has ended, which is how the tests check for its end; anything read
    // through it needs that check first.
    RvInterfaceFriendTask* Task() const
    {
        return dynamic_cast<RvInterfaceFriendTask*>(Tasks()->FindTask(RvInterfaceFriendTask::TYPE_ID));
    }
    RvUI_Window_Friend* Window() { return WindowById<RvUI_Window_Friend>(RvUI_Window_Friend::WINDOW_ID); }
    // Addresses the message to the friend task's type alone and runs the tasks, so a test can
    // check the effect as soon as this returns.
    void ToFriends(RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessageToType(pkMessage, RvInterfaceFriendTask::TYPE_ID);
        Run();
    }
    // Frames of the game clock until the window has had time for a list push.
    void Wait(double dSeconds)
    {
        // Steps of 50 ms, so Wait(0.4) runs at least eight frames and passes a push due within 300
        // ms. Small steps let the clock advance as in play instead of jumping over the due time in
        // one frame.
        for (double d = 0.0; d < dSeconds; d += 0.05)
            Frame(0.05);
        Settle();
    }
    // Names from the visible row slots, top to bottom. Hidden slots are skipped, so an empty list
    // gives an empty vector, and a list longer than ROWS gives at most ROWS names.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> kOut;
        for (int i = 0; i < RvUI_Window_Friend::ROWS; ++i)
            if (Window()->GetRowSlot(i).entry->IsVisible())
                kOut.push_back(GString(Window()->GetRowSlot(i).name->GetText()).ToUtf8());
        return kOut;
    }
    // The order in the player data, as opposed to Shown(), which reads the window. After a sort
    // the two differ until the next push. The cast is there because this method is const and
    // Player() is reached through a non-const fixture.
    std::vector<std::string> Order() const
    {
        std::vector<std::string> kOut;
        for (const RvFriendRecord* pkFriend : const_cast<FriendTask*>(this)->Player().m_friendOrder)
            kOut.push_back(pkFriend->m_name);
        return kOut;
    }
    // The requests sent, without the game clock's own.
    std::vector<std::string> Sent()
    {
        // The clock's packets depend on how many frames ran, so leaving them in would break the
        // exact comparisons. Reading also consumes: the request test calls this twice and expects
        // one packet each time, not two the second time.
        std::vector<std::string> kOut;
        for (const std::string& kPacket : SentPackets())
            if (kPacket.compare(0, 4, "162:") != 0)
                kOut.push_back(kPacket);
        return kOut;
    }
    // The sort column and directions live in the player's block, not in the task, which is why
    // they are still there after the task has ended.
    RvPlayerUiState& SortState() { return *m_pkPlayer->GetPlayerBlock100(); }
    // Unsigned milliseconds. The tests subtract this from a due time, so a due time already past
    // wraps to a huge number and fails the upper bound instead of passing as a small negative one.
    uint32_t Now() const { return RvGameSystem::GetGameClock(); }
    std::string Text(const std::string& kPath) { return TextOf(kPath); }

    RvGameSystem* m_pkSystem = nullptr;
};

TEST_F(FriendTask, OpensWithTheOwnLineAndTheFriendsInTheListsOrder)
{
    MakeFriends();
    OpenFriends();
    ASSERT_NE(Task(), nullptr);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->GetState(), KvUI_WindowCtrl::STATE_NORMAL) << "opened at the first Update";
    EXPECT_STREQ(Window()->GetOwnLine().name, "Aoi");
    EXPECT_STREQ(Window()->GetOwnLine().zoneName, "Shinjuku");
    EXPECT_EQ(Window()->GetOwnLine().displayStatus, 0) << "status 3 shows as the first state";
    // This is the sequence of adding, although the order keys would give Cid, Dan, Ben: opening
    // the window does not sort.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ben", "Cid", "Dan"}));
    EXPECT_EQ(GString(Window()->GetRowSlot(1).status->GetText()).ToUtf8(), "Offline");
    EXPECT_EQ(GString(Window()->GetCountText()->GetText().c_str()).ToUtf8(), "  3/100");
    EXPECT_EQ(GString(Window()->GetButton(1)->GetText()).ToUtf8(), "Add");
    // The pair of bounds leaves one second for the frames that ran since the opening push set the
    // due time.
    EXPECT_LE(Task()->GetNextListPush() - Now(), RvInterfaceFriendTask::FULL_PUSH_INTERVAL_MS);
    EXPECT_GT(Task()->GetNextListPush() - Now(), RvInterfaceFriendTask::FULL_PUSH_INTERVAL_MS - 1000)
        << "the next whole push five minutes on";
}

TEST_F(FriendTask, AnEmptyListIsPushedAndTheOwnLineStillShows)
{
    OpenFriends();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(GString(Window()->GetCountText()->GetText().c_str()).ToUtf8(), "  0/100");
    EXPECT_STREQ(Window()->GetOwnLine().name, "Aoi");
    // A changed own record is pushed again; an unchanged one is not.
    TakeEvents();
    // The record keeps 60 bytes while the window holds 48. Comparing the full text with the cut
    // copy would find a difference in every frame and push each time, which the event count below
    // would reveal.
    Player().m_friendCard.m_comment = std::string(60, 'c');
    Run();
    EXPECT_EQ(std::string(Window()->GetOwnLine().comment), std::string(48, 'c')) << "the first 48 bytes";
    size_t stOwnEvents = 0;
    Run();
    for (const UiEventRecord& kEvent : TakeEvents())
        stOwnEvents += kEvent.iType == RvUI_FriendProfileEvent::TYPE ? 1 : 0;
    EXPECT_EQ(stOwnEvents, 1u) << "one push for the change, none for the frames after";
}

TEST_F(FriendTask, TheColumnIconsSortTheListAndTheStateOutlivesTheTask)
{
    MakeFriends();
    OpenFriends();
    ASSERT_NE(Task(), nullptr);
    struct Case
    {
        const char* pcIcon;
        std::vector<std::string> kOrder;
        int iColumn;
        bool bAscending;
        const char* pcWhy;
    };
    // The cases build on each other and must stay in this sequence: a first click on a column uses
    // its stored direction, and a second click on the same column flips it. For column 4,
    // ascending means states 3, 2, 0, the highest byte first. The second Sort0 case leaves column
    // 0 descending for the check after reopening.
    const Case akCases[] = {
        {"Friend/Sort1", {"Ben", "Cid", "Dan"}, 1, true, "another column keeps its direction: names ascending"},
        {"Friend/Sort1", {"Dan", "Cid", "Ben"}, 1, false, "the same column again flips it"},
        {"Friend/Sort4", {"Ben", "Dan", "Cid"}, 4, true, "status ascending puts the online friend first"},
        {"Friend/Sort0", {"Cid", "Dan", "Ben"}, 0, true, "the order column"},
        {"Friend/Sort0", {"Ben", "Dan", "Cid"}, 0, false, "descending order"},
        {"Friend/Sort2", {"Cid", "Dan", "Ben"}, 2, true, "zone ids"},
        {"Friend/Sort3", {"Dan", "Ben", "Cid"}, 3, true, "channel ids"},
    };
    for (const Case& k : akCases) {
        ASSERT_TRUE(Click(k.pcIcon)) << k.pcWhy;
        Run();
        EXPECT_EQ(Order(), k.kOrder) << k.pcWhy;
        EXPECT_EQ(SortState().m_sortColumn, k.iColumn) << k.pcWhy;
        EXPECT_EQ(SortState().m_sortAscending[k.iColumn], k.bAscending) << k.pcWhy;
        // Order() has already changed here, but the window still shows the previous rows until the
        // push, hence the wait before Shown() is compared.
        EXPECT_LE(Task()->GetNextListPush() - Now(), 300u) << "the new order is pushed shortly";
        Wait(0.4);
        EXPECT_EQ(Shown(), k.kOrder) << k.pcWhy;
        // The active column's icon is 0 for ascending and 1 for descending; a descending column
        // that is not active shows 3, as checked for column 0 at the end.
        EXPECT_EQ(Window()->GetSortIconState(k.iColumn), k.bAscending ? 0 : 1) << k.pcWhy;
    }
    // Closed and opened again, the list keeps the last column and its direction.
    ASSERT_TRUE(Click("Friend/ButtonBar/Close"));
    Run();
    EXPECT_EQ(Task(), nullptr);
    OpenFriends();
    ASSERT_NE(Task(), nullptr);
    // Column 3 was the last case of the table, sorted ascending.
    EXPECT_EQ(SortState().m_sortColumn, 3);
    EXPECT_EQ(Window()->GetSortIconState(3), 0);
    EXPECT_EQ(Window()->GetSortIconState(0), 3) << "column 0 was left descending";
}

TEST_F(FriendTask, TheServersNoticesRefreshOneRowOrSoonTheWholeList)
{
    MakeFriends();
    OpenFriends();
    ASSERT_NE(Task(), nullptr);
    // 345 for a friend not in the list changes nothing; for Cid only his row.
    Player().m_friendOrder[1]->m_comment = "back soon";
    // Ben's record changes without a notice for him, so his row must keep the old text until the
    // whole list is pushed at the end of the test.
    Player().m_friendOrder[0]->m_comment = "not pushed";
    // Only the id is filled in. The row nevertheless shows "back soon" afterwards, so its text
    // comes from the player's own record and not from the one in the message.
    auto kChange = [](int32_t iId) {
        RvTaskMessage345* pkChange = new RvTaskMessage345();
        pkChange->m_record.m_friendId = iId;
        return pkChange;
    };
    ToFriends(kChange(99));
    EXPECT_STREQ(Window()->GetRows()[1].comment, "I am Cid");
    ToFriends(kChange(22));
    EXPECT_STREQ(Window()->GetRows()[1].comment, "back soon");
    EXPECT_STREQ(Window()->GetRows()[0].comment, "I am Ben") << "the other rows stay as pushed";
    // 341 and 344 bring the whole push to two seconds from now, never later.
    ToFriends(new RvTaskMessage(344, 22, 0));
    // Kept as an absolute time so that the second notice can be compared with it. That notice
    // arrives about 1000 ms later, and two seconds from then would be about 3000, later than the
    // 2000 already set, so the earlier time stands.
    const uint32_t uiDue = Task()->GetNextListPush();
    EXPECT_LE(uiDue - Now(), RvInterfaceFriendTask::SOON_PUSH_MS);
    Wait(1.0);
    ToFriends(new RvTaskMessage341());
    EXPECT_EQ(Task()->GetNextListPush(), uiDue) << "not postponed";
    // Brings the total to about 2500 ms: past the first due time but short of a postponed one, so
    // the check below would also fail if the push had been moved.
    Wait(1.5);
    EXPECT_STREQ(Window()->GetRows()[0].comment, "not pushed") << "the whole list went out";
}

TEST_F(FriendTask, AFriendRequestByNameAndItsWithdrawal)
{
    OpenFriends();
    ASSERT_NE(Task(), nullptr);
    ASSERT_TRUE(Click("Friend/ButtonBar/Add"));
    Run();
    ASSERT_NE(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_YES_NO_EDIT), nullptr) << "the name entry opened";
    // The pending kind is 1 while the name is being typed, 2 once the request is sent and 0 when
    // nothing is pending. The button already reads "Withdraw" at kind 1.
    EXPECT_EQ(Player().m_pendingRequestKind, 1);
    EXPECT_EQ(GString(Window()->GetButton(1)->GetText()).ToUtf8(), "Withdraw");
    TakeRequests();
    ASSERT_TRUE(Type("YesNoEdit/InputBox/Input", u"Eve"));
    Run();
    ASSERT_TRUE(Click("YesNoEdit/AnswerBar/Yes"));
    Run();
    // Packet 192: the name with its length and NUL.
    EXPECT_EQ(Sent(), std::vector<std::string>{"336:0a00c0000400457665"
                                               "00"});
    EXPECT_EQ(Player().m_pendingRequestKind, 2);
    EXPECT_EQ(Player().m_pendingRequestName, "Eve");
    EXPECT_EQ(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_YES_NO_EDIT), nullptr) << "the task ended the dialog";
    TakeMessages();
    // The same control now withdraws, because a request is pending. No dialog opens this time: the
    // name comes from m_pendingRequestName, which is cleared afterwards.
    ASSERT_TRUE(Click("Friend/ButtonBar/Add"));
    Run();
    EXPECT_EQ(Sent(), std::vector<std::string>{"336:0a00c0000400457665"
                                               "00"})
        << "the same name again";
    EXPECT_EQ(Player().m_pendingRequestKind, 0);
    EXPECT_EQ(Player().m_pendingRequestName, "");
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"フレンド申請を取り消しました。"});
    EXPECT_EQ(GString(Window()->GetButton(1)->GetText()).ToUtf8(), "Add");
    // A cancelled name entry sends nothing and withdraws the typing state.
    ASSERT_TRUE(Click("Friend/ButtonBar/Add"));
    Run();
    ASSERT_TRUE(Click("YesNoEdit/AnswerBar/No"));
    Run();
    // Only kind 1 had been reached, so there is no request to take back at the server and the
    // state simply returns to 0.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Player().m_pendingRequestKind, 0);
    EXPECT_EQ(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_YES_NO_EDIT), nullptr);
}

TEST_F(FriendTask, AFullListOrAnotherPendingRequestRefusesTheAddButton)
{
    // The ids run from 100 to 199, all different, as AddFriend needs.
    for (int i = 0; i < 100; ++i)
        AddFriend({100 + i, i, "F", 0, 1, 1});
    OpenFriends();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->GetButton(1)->GetFlagWord1() & 0x2u) << "100 friends";
    // Only the order list gets shorter; the record stays in m_friends. The button is released
    // further down with 99 pointers and still 100 records, so the limit goes by the order list.
    Player().m_friendOrder.pop_back();
    // With 99 friends the list is no longer full, so the button can now be refused only because of
    // the pending kind.
    Player().m_pendingRequestKind = 9;
    Frame();
    EXPECT_TRUE(Window()->GetButton(1)->GetFlagWord1() & 0x2u) << "a party invitation is pending";
    Player().m_pendingRequestKind = 0;
    // One frame is enough, since the button's state follows the player data without any message.
    Frame();
    EXPECT_FALSE(Window()->GetButton(1)->GetFlagWord1() & 0x2u);
}

TEST_F(FriendTask, TheRowMenuDeletesAFriendAfterTheConfirmation)
{
    MakeFriends();
    OpenFriends();
    ASSERT_NE(Task(), nullptr);
    // The menu opens under the pointer: the lower row first, so that it never covers the upper one.
    ASSERT_TRUE(Click("Friend/List/Row2", 1));
    Run();
    auto* pkPopup = WindowById<RvUI_Window_PopupMenu>(RV_WINDOW_POPUP_MENU);
    ASSERT_NE(pkPopup, nullptr);
    // Row 2 is Dan, as the list has not been sorted. The popup carries the same row number as its
    // context value.
    EXPECT_EQ(Task()->GetMenuRow(), 2);
    EXPECT_EQ(pkPopup->GetContextValue(), 2);
    EXPECT_FALSE(Find("PopupMenu/Entry0")->IsVisible()) << "Dan is away: no whisper";
    EXPECT_FALSE(Find("PopupMenu/Entry1")->IsVisible()) << "and no party invitation";
    EXPECT_TRUE(Find("PopupMenu/Entry16")->IsVisible());
    // A right click on another row of the friend window moves the menu there.
    ASSERT_TRUE(Click("Friend/List/Row0", 1));
    Run();
    EXPECT_TRUE(Task()->IsMenuOpen());
    EXPECT_EQ(Task()->GetMenuRow(), 0);
    EXPECT_TRUE(Find("PopupMenu/Entry0")->IsVisible()) << "Ben is online: whisper";
    EXPECT_TRUE(Find("PopupMenu/Entry1")->IsVisible()) << "and a party invitation";
    ASSERT_TRUE(Click("PopupMenu/Entry16"));
    Run();
    EXPECT_FALSE(Task()->IsMenuOpen());
    // The target is Ben's id 21, not his row 0: an id still names the same friend when the rows
    // change places while the confirmation is open.
    EXPECT_EQ(Task()->GetDeleteTarget(), 21);
    ASSERT_NE(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr) << "the confirmation";
    // An answer for another id deletes nothing and still ends the dialog.
    TakeRequests();
    // The answer carries 23, Dan's id, while the target is 21. Since the dialog is ended all the
    // same, the menu has to be opened again for the real deletion.
    ToFriends(new RvDialogAnswerMessage(911, 0, -1, 23, 0));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr);
    ASSERT_TRUE(Click("Friend/List/Row0", 1));
    Run();
    ASSERT_TRUE(Click("PopupMenu/Entry16"));
    Run();
    TakeMessages();
    ASSERT_TRUE(Click("YesNo/AnswerBar/Answers/Yes"));
    Run();
    // Packet 196: Ben's id.
    EXPECT_EQ(Sent(), std::vector<std::string>{"338:0800c40015000000"});
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"Benをフレンドから削除しました。"});
    EXPECT_EQ(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr);
    // The deletion brings the next whole push forward to within two seconds, so the window can
    // still show the old rows at this point.
    EXPECT_LE(Task()->GetNextListPush() - Now(), RvInterfaceFriendTask::SOON_PUSH_MS);
}

TEST_F(FriendTask, TheProfileSendsOnlyWhatChangedAndUncoversTheList)
{
    OpenFriends();
    ASSERT_NE(Task(), nullptr);
    ASSERT_TRUE(Click("Friend/ButtonBar/Profile"));
    Run();
    auto* pkProfile = WindowById<RvUI_Window_Friend_Status>(RvUI_Window_Friend_Status::WINDOW_ID);
    ASSERT_NE(pkProfile, nullptr);
    EXPECT_TRUE(Window()->GetCover()->IsVisible());
    // A copy of what the window shows on opening. Choices count against the stored values: state 3
    // is choice 0 and state 2 is choice 1; flag 1 is option 0 and flag 0 is option 1.
    const RvFriendProfile kShown = pkProfile->GetProfile();
    EXPECT_EQ(kShown.optionChoice, 0) << "the second option byte is set";
    EXPECT_EQ(kShown.statusChoice, 0);
    EXPECT_STREQ(kShown.comment, "Hello");
    TakeRequests();
    ASSERT_TRUE(Click("FriendStatus/AnswerBar/Yes"));
    Run();
    EXPECT_TRUE(Sent().empty()) << "nothing changed";
    // This byte changes although no packet went out, so an empty Sent() does not mean that the
    // player data is untouched.
    EXPECT_EQ(Player().m_friendCardFlags[0], 1) << "the first option byte is set regardless";
    EXPECT_EQ(pkProfile->GetState(), KvUI_WindowCtrl::STATE_CLOSED);
    EXPECT_FALSE(Window()->GetCover()->IsVisible());

    ASSERT_TRUE(Click("Friend/ButtonBar/Profile"));
    Run();
    ASSERT_TRUE(Click("FriendStatus/Status1"));
    ASSERT_TRUE(Click("FriendStatus/Option1"));
    // The field still holds "Hello", and the typed characters are meant to be the whole comment.
    pkProfile->GetCommentEdit()->SetText(u"");
    // Twenty characters of three UTF-8 bytes each make 60 bytes. The limit of 48 falls exactly
    // after the sixteenth, so no character is split.
    ASSERT_TRUE(Type("FriendStatus/CommentBox/Comment", std::u16string(20, u'\u3042')));
    ASSERT_TRUE(Click("FriendStatus/AnswerBar/Yes"));
    Run();
    // Packet 198 (59 bytes): bits 7, status 2, the comment cut to 48 bytes (16 characters), option bytes 1 and 0.
    std::string kComment;
    for (int i = 0; i < 16; ++i)
        kComment += "e38182";
    // The size adds up as 2 for itself, 2 for the packet number, 1 for the bits, 1 for the status,
    // 2 for the length, 48 for the comment, 1 for its NUL and 2 for the options: 59, or 3b. The
    // length 31 is 49, the comment with its NUL.
    EXPECT_EQ(Sent(), std::vector<std::string>{"339:3b00c6000702"
                                               "3100" +
                                               kComment +
                                               "00"
                                               "0100"});
    // Status1 stores state 2 without waiting for any answer from the server; Option1 likewise
    // clears the flag below.
    EXPECT_EQ(Player().m_friendCard.m_state, 2) << "the own record changes at once";
    EXPECT_EQ(Player().m_friendCardFlags[1], 0);
    // The second button closes the window and sends nothing.
    ASSERT_TRUE(Click("Friend/ButtonBar/Profile"));
    Run();
    // A choice is made first so that there is something to discard; with nothing changed, "Yes"
    // would send nothing either and the check would prove little.
    ASSERT_TRUE(Click("FriendStatus/Status2"));
    ASSERT_TRUE(Click("FriendStatus/AnswerBar/No"));
    Run();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(pkProfile->GetState(), KvUI_WindowCtrl::STATE_CLOSED);
}

TEST_F(FriendTask, TheFriendKeyAndTheCloseButtonEndTheTask)
{
    OpenFriends();
    ASSERT_NE(Task(), nullptr);
    ToFriends(new RvTaskMessage(RV_TMES_FRIEND_AGAIN, 0, 0));
    Run();
    EXPECT_EQ(Task(), nullptr) << "906 on the open window ends the task";
    // The window outlives its task: it can still be looked up here, now closed, and the next
    // request opens it again.
    EXPECT_EQ(Window()->GetState(), KvUI_WindowCtrl::STATE_CLOSED);
    OpenFriends();
    ASSERT_NE(Task(), nullptr);
    ASSERT_TRUE(Click(Window()->GetCloseButton()));
    Run();
    EXPECT_EQ(Task(), nullptr) << "the window's close control";
    EXPECT_EQ(Window()->GetState(), KvUI_WindowCtrl::STATE_CLOSED);
}

// The menu's outside click is read from the game's mouse: the input devices over a window of the UI screen's size.
class FriendMenuInput : public FriendTask
{
protected:
    // Has to match the 640 by 480 render target made in StartInput, so that a control's position
    // on the interface is also its position under the game's mouse.
    int ScreenWidth() const override { return 640; }
    int ScreenHeight() const override { return 480; }
    // The input state is shut down while the input system still exists, and both go before the
    // base fixture is torn down. A test that never called StartInput has no window handle and
    // skips this.
    void TearDown() override
    {
        if (m_hWindow) {
            ShutdownInputState();
            m_spInput = nullptr;
        }
        FriendTask::TearDown();
    }
    // Called by the test itself, not by SetUp. Queued input is reset first, and InitInputState
    // comes last because it is handed both the window and the renderer, whose default target group
    // must be set by then.
    void StartInput()
    {
        plat::testing::dinput::ResetInput();
        m_hWindow = CreateInputTestWindow("FriendMenuTestWindow");
        m_spInput = CreateInputTestSystem(m_hWindow);
        ASSERT_NE(m_spInput, nullptr);
        static_cast<NiDI8InputSystem*>(m_spInput.Get())->OpenMouse();
        m_kRenderer.m_spDefaultGroup = NiRenderTargetGroup::Create(
            Ni2DBuffer::Create(640, 480, new talveri::test::TestBufferData(&NiPixelLayout::A8R8G8B8)), &m_kRenderer,
            false);
        InitInputState(&m_kRenderer, m_hWindow, nullptr);
    }
    // The devices are read, then the input state is updated, then the frame runs, so that the
    // tasks see the mouse of this step and not of the one before. The input clock advances by the
    // same 50 ms as the frame.
    void Step()
    {
        plat::testing::BringToForeground(m_hWindow);
        m_spInput->UpdateAllDevices();
        m_dInputTime += 0.05;
        UpdateInputState(m_spInput, static_cast<float>(m_dInputTime));
        Frame(0.05);
    }
    // A click of the game's mouse at the middle of the control; the interface itself sees none.
    void GameClick(const std::string& kPath, int iButton)
    {
        const GPoint kAt = Middle(Find(kPath));
        // Middle gives a point inside the window, but the cursor is placed in screen coordinates,
        // hence the conversion.
        POINT kPoint{kAt.x, kAt.y};
        ClientToScreen(m_hWindow, &kPoint);
        plat::testing::MoveCursor(kPoint.x, kPoint.y);
        // Press and release are queued before separate steps, so that each is seen in an update of
        // its own; the last step gives the task another frame to react.
        plat::testing::dinput::QueueMouseButton(plat::testing::dinput::DefaultMouse(), iButton, true);
        Step();
        plat::testing::dinput::QueueMouseButton(plat::testing::dinput::DefaultMouse(), iButton, false);
        Step();
        Step();
    }

    // Null until StartInput has run; TearDown uses it to tell whether there is input to shut down.
    HWND m_hWindow = nullptr;
    NiInputSystemPtr m_spInput;
    talveri::test::NiTestRenderer m_kRenderer;
    double m_dInputTime = 0.0;
};

TEST_F(FriendMenuInput, ARightClickOnTheFriendWindowKeepsTheMenuALeftClickOutsideClosesIt)
{
    MakeFriends();
    OpenFriends();
    StartInput();
    ASSERT_TRUE(Click("Friend/List/Row2", 1));
    Run();
    ASSERT_TRUE(Task()->IsMenuOpen());
    // The footer band is clicked here with the right button and at the end with the left one. The
    // place is the same, so only the button decides whether the menu stays.
    GameClick("Friend/FooterBand", 1);
    EXPECT_TRUE(Task()->IsMenuOpen()) << "a right click on the friend window";
    GameClick("PopupMenu/Title", 0);
    EXPECT_TRUE(Task()->IsMenuOpen()) << "a left click on the menu itself";
    GameClick("Friend/FooterBand", 0);
    EXPECT_FALSE(Task()->IsMenuOpen()) << "a left click anywhere else";
    EXPECT_FALSE(WindowById<RvUI_Window_PopupMenu>(RV_WINDOW_POPUP_MENU)->IsVisible());
}

} // namespace friend_test
} // namespace
} // namespace window_test
