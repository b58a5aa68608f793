// The party as a player runs it: interface 16 opens task 89 with window 250 listing the party from the player data,
// the column headers sort it, the buttons follow the leader and the pending request, an invitation typed in the
// name dialog goes out and its second press withdraws it, the leader changes the drop rule in window 251, hands the
// leadership over or expels through the member menu, and the party key closes or restores the window.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Party.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Party_DRuleChange.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PopupMenu.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/tasks/RvInterfacePartyOperateTask.h"
#include "client/tasks/RvInterfaceYesNoEditTask.h"
#include "client/graphics/KvInputState.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "platform/testing/dinput.h"
#include "tests/client/game/InputTestSupport.h"
#include "tests/engine/system/NiTestRenderer.h"

#include <gfc/GProperty.h>

#include <gtest/gtest.h>

namespace window_test {
namespace {
namespace party_operate_test {

// The ids rise from Cid to Dan to Bea, while the names run Bea, Cid, Dan and MakeParty gives them
// zones 2, 1 and 9. Sorting by member, name or zone therefore gives a different order each time,
// and a wrong sort key shows up.
constexpr int32_t CID = 1002;
constexpr int32_t DAN = 1003;
constexpr int32_t BEA = 1004;

// Fixture that plays both the player and the server. A test changes the player data through
// Player() or Status() and then posts the matching notice with ToParty, because the task rebuilds
// its list from that data and the notice alone carries no names. The results are read back from
// the task's rows, the window's controls, the sent packets and the chat lines.
class PartyTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        // The base set is extended rather than replaced, so the types that ItemTaskTest lists stay
        // in it.
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert({RvInterfacePartyOperateTask::TYPE_ID, RvInterfaceYesNoEditTask::TYPE_ID});
        return kTypes;
    }
    void SetUp() override
    {
        // The data files and client texts are all written before StartItems. The frames run
        // afterwards then find the message table in place.
        ItemTaskTest::SetUp();
        AddItem({5001, 1, 70, 0, 0, 0, 99, 0, 0, 0, {}, "鉄鉱石", "", 60001});
        WriteEncrypted("BinaryData/Shield/CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        WriteEncrypted("BinaryData/Shield/CMessageData_System.bin",
                       catalogue_test::MessageRecordFile(
                           {{451, "%sを招待しました"}, {457, "招待を取り消しました"}, {465, "パーティーは満員です"}}));
        ClientTexts({{26110, "招待するキャラクター名を入力してください"}});
        // The button and rule texts that the tests compare. Display value 1 of the drop rule reads
        // 4101 and display value 2 reads 4102; the invite button switches between 4011 and 4109.
        StartItems({{4001, "名前"},
                    {4002, "ゾーン"},
                    {4010, "分配変更"},
                    {4011, "招待"},
                    {4012, "解散"},
                    {4013, "脱退"},
                    {4014, "閉じる"},
                    {4100, "ランダム"},
                    {4101, "フリー"},
                    {4102, "リーダー"},
                    {4103, "パーティー"},
                    {4104, "OFF"},
                    {4105, "ON"},
                    {4109, "招待取消"},
                    {5105, "決定"},
                    {5106, "取消"}});
        // The system messages are not there at once, so frames run until text 457 can be read, at
        // most 60 of them. The assertion after the loop stops a test whose chat lines could not
        // appear.
        for (int i = 0; i < 60 && !GameInfo()->GetSystemMessageText(457); ++i)
            Frame();
        ASSERT_NE(GameInfo()->GetSystemMessageText(457), nullptr);
    }
    void AddMember(int32_t iId, const char* pcName, int32_t iZone, bool bLeader)
    {
        // Creates the member or overwrites the one with this id. Only the player data changes: an
        // open window learns of it through a notice, and m_partyLeader is left for the caller to
        // set.
        RvPartyMemberRecord& kMember = Player().m_party[iId];
        kMember.m_unitId = iId;
        kMember.m_name = pcName;
        kMember.m_zoneId = iZone;
        kMember.m_zoneName = "Zone" + std::to_string(iZone);
        kMember.m_leaderFlag = bLeader ? 1 : 0;
    }
    // The own "Aoi" and three others; Cid leads unless the player does.
    void MakeParty(bool bOwnLeader)
    {
        AddMember(OWN, "Aoi", 4, bOwnLeader);
        AddMember(CID, "Cid", 2, !bOwnLeader);
        AddMember(DAN, "Dan", 1, false);
        AddMember(BEA, "Bea", 9, false);
        // Kept in step with the leader flag of the player's own record, since the two are stored
        // separately.
        Player().m_partyLeader = bOwnLeader ? 1 : 0;
    }
    void OpenParty()
    {
        // A party that is already in the player data is listed by the opening itself. One made
        // afterwards needs a notice such as 361.
        Request(new RvProcRequestMessage(RV_INTERFACE_PARTY_OPERATE, 0, 0, 0, 0));
        Run();
    }
    RvInterfacePartyOperateTask* Task() const
    {
        // Gives null once the task has ended, which is how the tests check for the end. Helpers
        // such as Names use the result unchecked and need a running task.
        return dynamic_cast<RvInterfacePartyOperateTask*>(Tasks()->FindTask(RvInterfacePartyOperateTask::TYPE_ID));
    }
    RvUI_Window_Party* Window() { return WindowById<RvUI_Window_Party>(RvUI_Window_Party::WINDOW_ID); }
    RvUI_Window_PopupMenu* Menu() { return WindowById<RvUI_Window_PopupMenu>(RV_WINDOW_POPUP_MENU); }
    // The names in the order of the task's own rows. Compared with Shown, this tells whether the
    // window displays what the task holds.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> kOut;
        for (const RvInterfacePartyOperateTask::PartyRow& k : Task()->GetRows())
            kOut.push_back(k.name);
        return kOut;
    }
    std::vector<std::string> Shown()
    {
        std::vector<std::string> kOut;
        // Goes through the window's fixed set of row controls and skips the hidden ones, so an
        // empty result means that no row is visible, not that the rows are missing.
        for (int i = 0; i < RvUI_Window_Party::ROWS; ++i)
            if (Window()->GetRow(i).entry->IsVisible())
                kOut.push_back(GString(Window()->GetRow(i).name->GetText()).ToUtf8());
        return kOut;
    }
    void ToParty(RvTaskMessage* pkMessage)
    {
        // Posting only queues the message for the task, so the run that follows is what lets a
        // test check the effect on the next line.
        Tasks()->PostMessageToType(pkMessage, RvInterfacePartyOperateTask::TYPE_ID);
        Run();
    }
    // Bit 0x2 of the flag word marks a disabled control, so the test is negated.
    static bool Enabled(const GCtrl* pkControl) { return !(pkControl->GetFlagWord1() & 0x2u); }
    // One digit per button from index 0, with 1 for enabled. Index 1 is invite, 3 is leave and 4
    // is close, so "01001" means that only invite and close can be pressed; 0 and 2 are open to
    // the leader alone.
    std::string ButtonStates()
    {
        std::string kOut;
        for (int i = 0; i < RvUI_Window_Party::BUTTONS; ++i)
            kOut += Enabled(Window()->GetButton(i)) ? '1' : '0';
        return kOut;
    }
    std::string InviteLabel() { return GString(Window()->GetButton(1)->GetText()).ToUtf8(); }
    bool MenuEntryShown(int iEntry)
    {
        // A menu window that does not exist yet and an entry without a button both count as not
        // shown, so this may be called before the menu was ever opened.
        KvUI_ImgButtonCtrl* pkEntry = Menu() ? Menu()->GetEntryButton(iEntry) : nullptr;
        return pkEntry && pkEntry->IsVisible();
    }
    // The player's click on an entry of the open member menu.
    void ChooseMenuEntry(int iEntry)
    {
        // The menu is used without a null check, so it must have been opened before. A failed
        // assertion leaves only this helper and the calling test carries on.
        ASSERT_TRUE(Click(Menu()->GetEntryButton(iEntry)));
        Run();
    }
    // The invitation dialog answered with a name.
    void InviteByName(const char16_t* pcName)
    {
        // Works only while no request is pending, because the same button otherwise withdraws the
        // pending one and opens no dialog. The assertion on the dialog task catches that case.
        ASSERT_TRUE(Click("Party/ButtonBar/Invite"));
        Run();
        ASSERT_NE(Tasks()->FindTask(RvInterfaceYesNoEditTask::TYPE_ID), nullptr);
        ASSERT_TRUE(Type("YesNoEdit/InputBox/Input", pcName));
        Run();
        ASSERT_TRUE(Click("YesNoEdit/AnswerBar/Yes"));
        Run();
    }
};

TEST_F(PartyTask, AloneThePlayerMayInviteAndLookForAParty)
{
    OpenParty();
    ASSERT_NE(Task(), nullptr);
    ASSERT_NE(Window(), nullptr);
    EXPECT_STREQ(Task()->GetName(), "InterfacePartyOperate");
    EXPECT_TRUE(Task()->GetRows().empty());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(ButtonStates(), "01001") << "invite and close; no leave without a party";
    EXPECT_TRUE(Enabled(Window()->GetToggleButton(RvUI_Window_Party::TOGGLE_LOOKING)));
    EXPECT_TRUE(Enabled(Window()->GetToggleButton(RvUI_Window_Party::TOGGLE_RECRUITING))) << "the leader flag is 1";
    EXPECT_EQ(GString(Window()->GetDropRuleLabel()->GetText()).ToUtf8(), "フリー") << "rule 0 shows display value 1";
    // The recruit byte of the unit status sets the toggles; the leader flag cleared disables recruiting.
    Status().m_markFlags = 0x2;
    // The status byte and the leader flag are both set before notice 283, which makes the task
    // read them again. The value 2 turns on looking and leaves recruiting off.
    Player().m_partyLeader = 0;
    ToParty(new RvTaskMessage(283, 0, 2));
    EXPECT_TRUE(Window()->GetToggle(RvUI_Window_Party::TOGGLE_LOOKING));
    EXPECT_FALSE(Window()->GetToggle(RvUI_Window_Party::TOGGLE_RECRUITING));
    EXPECT_FALSE(Enabled(Window()->GetToggleButton(RvUI_Window_Party::TOGGLE_RECRUITING)));
    EXPECT_EQ(Task()->GetRecruitState(), 2);
}

TEST_F(PartyTask, APartyIsListedWithThePlayerFirstAndTheLeaderNext)
{
    OpenParty();
    ASSERT_NE(Task(), nullptr);
    MakeParty(false);
    // The window was opened without a party, so here the notice has to fill the list, not the
    // opening.
    ToParty(new RvTaskMessage(361, 0, 0));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Aoi", "Cid", "Dan", "Bea"})) << "then by unit id";
    EXPECT_EQ(Shown(), Names());
    // Reads the text colour set on the label itself. A label without that property gives 0, which
    // then fails the comparison with the expected colour.
    auto kColor = [](GLabelCtrl* pkLabel) {
        const GPropertyValue* pkValue = pkLabel->Properties().Find(GFC_Control_Label_Color_Text_Default);
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0u;
    };
    // Row 1 is Cid, who leads. The player in row 0 keeps the normal colour although listed first,
    // so the colour follows the leader flag and not the position.
    EXPECT_EQ(kColor(Window()->GetRow(1).name), RvUI_Window_Party::COLOR_LEADER);
    EXPECT_EQ(kColor(Window()->GetRow(0).name), RvUI_Window_Party::COLOR_ROW);
    EXPECT_FALSE(Task()->IsLeader());
    EXPECT_EQ(ButtonStates(), "00011") << "a member of another's party leaves; only the leader invites";
    EXPECT_FALSE(Enabled(Window()->GetToggleButton(RvUI_Window_Party::TOGGLE_LOOKING))) << "already in a party";

    // A member leaving: the player information removed him, the notice rebuilds the list.
    Player().m_party.erase(DAN);
    // Dan is erased before the notice is posted. In the other order the rebuilt list would still
    // contain him.
    ToParty(new RvTaskMessage(364, DAN, 0));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Aoi", "Cid", "Bea"}));
    // The leadership passed to the player.
    Player().m_party[CID].m_leaderFlag = 0;
    Player().m_party[OWN].m_leaderFlag = 1;
    Player().m_partyLeader = 1;
    ToParty(new RvTaskMessage(368, OWN, 0));
    EXPECT_TRUE(Task()->IsLeader());
    EXPECT_EQ(ButtonStates(), "11111");
    EXPECT_EQ(kColor(Window()->GetRow(0).name), RvUI_Window_Party::COLOR_LEADER);
}

TEST_F(PartyTask, HeaderClicksSortByTheColumnAndFlipItsDirection)
{
    // The party exists before the window opens, so the clicks start from the default order: member
    // column, ascending.
    MakeParty(false);
    OpenParty();
    ASSERT_NE(Task(), nullptr);
    struct Case
    {
        const char* pcIcon;
        std::vector<std::string> kNames;
        const char* pcWhy;
    };
    // The cases build on each other and must stay in this order. A click on another column makes
    // it active with the direction it last had, and a click on the active column flips it. Names
    // therefore come back descending after the zone click, as the second case left them.
    const Case akCases[] = {
        {"Party/Sort1", {"Aoi", "Bea", "Cid", "Dan"}, "names ascending"},
        {"Party/Sort1", {"Dan", "Cid", "Bea", "Aoi"}, "the same header again: descending"},
        {"Party/Sort2", {"Dan", "Cid", "Aoi", "Bea"}, "zones 1, 2, 4, 9"},
        {"Party/Sort1", {"Dan", "Cid", "Bea", "Aoi"}, "the name column kept its own direction"},
        {"Party/Sort0", {"Aoi", "Cid", "Dan", "Bea"}, "the member column: own, leader, unit id"},
        {"Party/Sort0", {"Bea", "Dan", "Cid", "Aoi"}, "and reversed"},
    };
    for (const Case& k : akCases) {
        ASSERT_TRUE(Click(k.pcIcon)) << k.pcWhy;
        Run();
        EXPECT_EQ(Names(), k.kNames) << k.pcWhy;
        EXPECT_EQ(Shown(), k.kNames) << k.pcWhy;
    }
    // What the six clicks leave behind: columns 0 and 1 were each flipped once, while column 2 was
    // only activated and is still ascending.
    EXPECT_EQ(Task()->GetSortColumn(), 0);
    EXPECT_FALSE(Task()->IsAscending(0));
    EXPECT_FALSE(Task()->IsAscending(1));
    EXPECT_TRUE(Task()->IsAscending(2));
    EXPECT_EQ(Window()->GetSortIconLook(0), 1) << "the active column descending";
    // Column 2 is no longer the active one and shows look 2, whatever its direction.
    EXPECT_EQ(Window()->GetSortIconLook(2), 2);
}

TEST_F(PartyTask, TheLeaderChangesTheDropRuleInItsWindow)
{
    MakeParty(true);
    // The rule stays 0 through all the cases because no server notice arrives to change it. Each
    // opening of the window therefore starts at display value 1 again, even after rule 2 was sent.
    Player().m_partyItemRule = 0;
    OpenParty();
    ASSERT_NE(Task(), nullptr);
    // Looks the window up on each call, since it does not exist before the first press of the
    // button.
    auto kRule = [this]() {
        return WindowById<RvUI_Window_Party_DRuleChange>(RvUI_Window_Party_DRuleChange::WINDOW_ID);
    };
    struct Case
    {
        const char* pcRadio; // null: the rule as it stands
        const char* pcAnswer;
        std::vector<std::string> kPackets;
        const char* pcWhy;
    };
    // Packet 227: size 5, id 0x00e3, the rule byte; display 0 is rule 1, display 2 rule 2.
    const Case akCases[] = {
        {"DropRule/Rule2", "Yes", {"353:0500e30002"}, "rule 2"},
        {"DropRule/Rule0", "Yes", {"353:0500e30001"}, "display 0 is rule 1"},
        {nullptr, "Yes", {}, "the rule in force is not sent again"},
        {"DropRule/Rule2", "No", {}, "cancelled"},
    };
    for (const Case& k : akCases) {
        ASSERT_TRUE(Click("Party/ButtonBar/DropRule")) << k.pcWhy;
        Run();
        ASSERT_NE(kRule(), nullptr) << k.pcWhy;
        EXPECT_EQ(kRule()->GetState(), KvUI_WindowCtrl::STATE_NORMAL) << k.pcWhy;
        EXPECT_EQ(kRule()->GetRule(), RvInterfacePartyOperateTask::RuleToDisplay(0)) << k.pcWhy;
        // The cover lies over the party window as long as the rule window is open, and must be
        // gone after either answer.
        EXPECT_TRUE(Window()->GetCover()->IsVisible()) << k.pcWhy;
        if (k.pcRadio) {
            ASSERT_TRUE(Click(k.pcRadio)) << k.pcWhy;
            Run();
        }
        // Drops the requests recorded so far, so that the check below sees only what the answer
        // sends.
        TakeRequests();
        ASSERT_TRUE(Click(std::string("DropRule/AnswerBar/") + k.pcAnswer)) << k.pcWhy;
        Run();
        EXPECT_EQ(SentPackets(), k.kPackets) << k.pcWhy;
        EXPECT_EQ(kRule()->GetState(), KvUI_WindowCtrl::STATE_CLOSED) << k.pcWhy;
        EXPECT_FALSE(Window()->GetCover()->IsVisible()) << k.pcWhy;
    }
    // The server's notice of the new rule shows it.
    Player().m_partyItemRule = 2;
    // Only now does the player data hold rule 2, and the label follows this notice. The answers
    // given above did not change it.
    ToParty(new RvTaskMessage(370, 0, 0));
    EXPECT_EQ(GString(Window()->GetDropRuleLabel()->GetText()).ToUtf8(), "リーダー");
    // A member who does not lead opens no drop-rule window.
    Close(RvUI_Window_Party_DRuleChange::WINDOW_ID);
    // Only the member record's flag is cleared while m_partyLeader stays 1, so it is the record
    // that takes away the right to open the window.
    Player().m_party[OWN].m_leaderFlag = 0;
    ToParty(new RvTaskMessage(368, CID, 0));
    // The drop-rule button is disabled for a member, so its message is posted directly: the
    // window's handle with button 0. The task itself has to turn it down.
    ToParty(new RvTaskMessage(RvTaskMessage957::CODE, Window()->GetHandle(), 0));
    EXPECT_NE(kRule()->GetState(), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(PartyTask, AnInvitationTypedInTheDialogGoesOutAndASecondPressWithdrawsIt)
{
    OpenParty();
    ASSERT_NE(Task(), nullptr);
    // Clears the chat lines gathered so far, so that the invitation's line is the only one
    // compared below.
    TakeMessages();
    InviteByName(u"Eve");
    // Packet 210: the name with its length and NUL.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"347:0a00d2000400457665"
                                                      "00"});
    EXPECT_EQ(Player().m_pendingRequestKind, RvInterfacePartyOperateTask::KIND_INVITE_SENT);
    EXPECT_EQ(Player().m_pendingRequestName, "Eve");
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceYesNoEditTask::TYPE_ID), nullptr) << "the dialog is ended";
    EXPECT_EQ(InviteLabel(), "招待取消") << "the invite button became its cancel form";
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"Eveを招待しました"});

    // With a sent invitation pending, the same button withdraws it at once and asks for no name.
    ASSERT_TRUE(Click("Party/ButtonBar/Invite"));
    Run();
    // Packet 216: the name and the value 0.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"349:0e00d8000400457665"
                                                      "00"
                                                      "00000000"});
    EXPECT_EQ(Player().m_pendingRequestKind, 0);
    EXPECT_EQ(Player().m_pendingRequestName, "");
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"招待を取り消しました"});
    EXPECT_EQ(InviteLabel(), "招待");

    // The dialog cancelled: nothing goes out and the dialog ends.
    ASSERT_TRUE(Click("Party/ButtonBar/Invite"));
    Run();
    // The request counts as pending as soon as the dialog opens, before a name was entered.
    EXPECT_EQ(Player().m_pendingRequestKind, RvInterfacePartyOperateTask::KIND_INVITE_TYPING);
    ASSERT_TRUE(Click("YesNoEdit/AnswerBar/No"));
    Run();
    EXPECT_TRUE(SentPackets().empty());
    EXPECT_EQ(Player().m_pendingRequestKind, 0);
    // Closing the dialog reports a withdrawn invitation in the chat although none was sent.
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"招待を取り消しました"});
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceYesNoEditTask::TYPE_ID), nullptr);
}

TEST_F(PartyTask, AnInvitationTheRequestRefusesSendsNothing)
{
    struct Case
    {
        int iMembers; // with the player, who leads
        const char16_t* pcName;
        std::vector<std::string> kChat;
        const char* pcWhy;
    };
    // A count of 0 means no party at all. The own name is refused without a chat line, while the
    // full party is told so with message 465.
    const Case akCases[] = {
        {0, u"Aoi", {}, "the player's own name"},
        {5, u"Eve", {"パーティーは満員です"}, "a full party"},
    };
    // Four ids besides the player's, so iMembers may be at most 5. With 5 the loop below runs for
    // i from 0 to 3 and uses each id once.
    const int32_t aiIds[4] = {CID, DAN, BEA, 1005};
    for (const Case& k : akCases) {
        Player().m_party.clear();
        if (k.iMembers > 0) {
            AddMember(OWN, "Aoi", 4, true);
            for (int i = 0; i + 1 < k.iMembers; ++i)
                AddMember(aiIds[i], ("M" + std::to_string(i)).c_str(), 3, false);
        }
        OpenParty();
        ASSERT_NE(Task(), nullptr) << k.pcWhy;
        EXPECT_TRUE(Enabled(Window()->GetButton(1))) << k.pcWhy << ": the leader may press invite";
        TakeRequests();
        TakeMessages();
        InviteByName(k.pcName);
        EXPECT_TRUE(SentPackets().empty()) << k.pcWhy;
        EXPECT_EQ(ChatLines(), k.kChat) << k.pcWhy;
        // A refused name leaves the request in its typing state rather than clearing it. That is
        // why the button shows its cancel form and the next press withdraws instead of asking
        // again.
        EXPECT_EQ(Player().m_pendingRequestKind, RvInterfacePartyOperateTask::KIND_INVITE_TYPING) << k.pcWhy;
        EXPECT_EQ(InviteLabel(), "招待取消") << k.pcWhy;
        // The pending invitation, never sent, is cancelled without a packet.
        ASSERT_TRUE(Click("Party/ButtonBar/Invite")) << k.pcWhy;
        Run();
        EXPECT_TRUE(SentPackets().empty()) << k.pcWhy;
        EXPECT_EQ(ChatLines(), std::vector<std::string>{"招待を取り消しました"}) << k.pcWhy;
        EXPECT_EQ(Player().m_pendingRequestKind, 0) << k.pcWhy;
        // The task is ended so that the next case opens a new one on its own party.
        EndTask(RvInterfacePartyOperateTask::TYPE_ID);
        Run();
        ASSERT_EQ(Task(), nullptr) << k.pcWhy;
    }
}

TEST_F(PartyTask, TheMemberMenuOffersTheLeadersActionsOnOtherMembers)
{
    MakeParty(true);
    OpenParty();
    ASSERT_NE(Task(), nullptr);
    // Rows: Aoi, Cid, Dan, Bea. A right click on the own row opens nothing.
    ASSERT_TRUE(Click("Party/Members/Row0", 1));
    Run();
    EXPECT_FALSE(Task()->IsMenuOpen());
    // The second argument picks the mouse button: 1 is the right one, and without it the click is
    // a left one.
    ASSERT_TRUE(Click("Party/Members/Row1", 1));
    Run();
    ASSERT_TRUE(Task()->IsMenuOpen());
    EXPECT_EQ(Task()->GetMenuMemberId(), CID);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->GetContextValue(), 3);
    // The leader sees entry 15, which hands over the leadership, and entry 16, which expels,
    // besides the friend request in entry 6.
    for (int iEntry : {0, 6, 15, 16})
        EXPECT_TRUE(MenuEntryShown(iEntry)) << iEntry;
    for (int iEntry : {1, 7, 12})
        EXPECT_FALSE(MenuEntryShown(iEntry)) << iEntry;
    TakeRequests();
    ChooseMenuEntry(15);
    // Packet 224: the member's unit id.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"352:0800e000" + LeHex(CID, 4)});
    EXPECT_FALSE(Task()->IsMenuOpen());
    // Checks only that the menu is no longer in its normal state, without fixing which state it
    // went to.
    EXPECT_NE(Menu()->GetState(), KvUI_WindowCtrl::STATE_NORMAL);

    // The handover was only requested and no notice has come, so the player still leads and the
    // expel entry is still offered. Row 3 is Bea.
    ASSERT_TRUE(Click("Party/Members/Row3", 1));
    Run();
    EXPECT_EQ(Task()->GetMenuMemberId(), BEA);
    ChooseMenuEntry(16);
    // Packet 235: the member's unit id.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"355:0800eb00" + LeHex(BEA, 4)});

    // A member record arriving closes an open menu.
    ASSERT_TRUE(Click("Party/Members/Row2", 1));
    Run();
    ASSERT_TRUE(Task()->IsMenuOpen());
    ToParty(new RvTaskMessage(374, DAN, 0));
    EXPECT_FALSE(Task()->IsMenuOpen());
    EXPECT_NE(Menu()->GetState(), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(PartyTask, AMemberSeesNoLeaderEntriesAndMayAskForFriendship)
{
    MakeParty(false);
    OpenParty();
    ASSERT_NE(Task(), nullptr);
    ASSERT_TRUE(Click("Party/Members/Row2", 1));
    Run();
    ASSERT_TRUE(Task()->IsMenuOpen());
    EXPECT_TRUE(MenuEntryShown(0));
    EXPECT_TRUE(MenuEntryShown(6));
    EXPECT_FALSE(MenuEntryShown(15));
    EXPECT_FALSE(MenuEntryShown(16));
    TakeRequests();
    // The entry is hidden for a member, so its message stands for the press.
    ToParty(new RvTaskMessage(RvTaskMessage957::CODE, Menu()->GetHandle(), 15));
    EXPECT_TRUE(SentPackets().empty()) << "only the leader hands the leadership over";
    ASSERT_TRUE(Click("Party/Members/Row2", 1));
    Run();
    ChooseMenuEntry(6);
    // Packet 192: Dan's name.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"336:0a00c0000400"
                                                      "44616e"
                                                      "00"});
    EXPECT_EQ(Player().m_pendingRequestKind, RvInterfacePartyOperateTask::KIND_FRIEND_SENT);
    // A friend of that name already: no friend request entry.
    Player().m_pendingRequestKind = 0;
    auto spFriend = std::make_unique<RvFriendRecord>();
    spFriend->m_name = "Dan";
    // The order list holds a plain pointer to a record that m_friends owns. It is taken before the
    // move, and moving the unique_ptr leaves the record at the same address.
    Player().m_friendOrder.push_back(spFriend.get());
    Player().m_friends[7] = std::move(spFriend);
    ASSERT_TRUE(Click("Party/Members/Row2", 1));
    Run();
    EXPECT_FALSE(MenuEntryShown(6));
}

TEST_F(PartyTask, LeavingAndDisbandingGoOutAsTheirRequests)
{
    MakeParty(true);
    OpenParty();
    ASSERT_NE(Task(), nullptr);
    TakeRequests();
    ASSERT_TRUE(Click("Party/ButtonBar/Leave"));
    Run();
    // A bare header: size 4 and id 0x00da, which is 218. Disbanding is the same with 0x00dd, 221.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"350:0400da00"});
    // Still possible after the leave request, because the task keeps the party until the server's
    // notice says otherwise.
    ASSERT_TRUE(Click("Party/ButtonBar/Disband"));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"351:0400dd00"});
    // The party dissolved: the player information cleared it.
    Player().m_party.clear();
    Player().m_partyLeader = 1;
    ToParty(new RvTaskMessage(366, 0, 0));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(ButtonStates(), "01001");
}

TEST_F(PartyTask, TheRecruitTogglesAskTheServerAndWaitForItsAnswer)
{
    OpenParty();
    ASSERT_NE(Task(), nullptr);
    TakeRequests();
    ASSERT_TRUE(Click("Party/Toggles/Recruiting"));
    Run();
    // Packet 404: the state byte 1.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"209:05009401"
                                                      "01"});
    // Both toggles are locked while the answer is awaited, not just the one pressed. Notice 283
    // for the player unlocks them.
    EXPECT_FALSE(Enabled(Window()->GetToggleButton(RvUI_Window_Party::TOGGLE_RECRUITING)));
    EXPECT_FALSE(Enabled(Window()->GetToggleButton(RvUI_Window_Party::TOGGLE_LOOKING)));
    Status().m_markFlags = 0x1;
    ToParty(new RvTaskMessage(283, 0, 1));
    EXPECT_TRUE(Window()->GetToggle(RvUI_Window_Party::TOGGLE_RECRUITING));
    EXPECT_TRUE(Enabled(Window()->GetToggleButton(RvUI_Window_Party::TOGGLE_RECRUITING)));
    // Another player's state changes nothing here; the own one marks the list.
    ToParty(new RvTaskMessage(284, CID, 2));
    EXPECT_TRUE(Window()->GetToggle(RvUI_Window_Party::TOGGLE_RECRUITING));
}

TEST_F(PartyTask, AMinimisedWindowComesBackWithAFreshListAndThePartyKeyClosesAnOpenOne)
{
    OpenParty();
    ASSERT_NE(Task(), nullptr);
    ASSERT_TRUE(Click(Window()->GetMinimizeButton()));
    Run();
    EXPECT_TRUE(Task()->IsMinimised());
    EXPECT_EQ(Window()->GetState(), KvUI_WindowCtrl::STATE_MINIMIZED);
    // A party formed while the window is minimised waits for it.
    MakeParty(false);
    ToParty(new RvTaskMessage(361, 0, 0));
    EXPECT_TRUE(Task()->GetRows().empty());
    // The same message does two things: it restores a minimised window, and at the end of the test
    // it closes an open one.
    ToParty(new RvTaskMessage(RV_TMES_FEATURE_AGAIN, 0, 0));
    EXPECT_EQ(Window()->GetState(), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_FALSE(Task()->IsMinimised());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Aoi", "Cid", "Dan", "Bea"}));
    // Restored by the key, later notices refresh the list at once.
    Player().m_party.erase(BEA);
    ToParty(new RvTaskMessage(364, BEA, 0));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Aoi", "Cid", "Dan"}));
    // Minimised again and restored from its icon.
    ASSERT_TRUE(Click(Window()->GetMinimizeButton()));
    Run();
    Player().m_party.erase(DAN);
    ToParty(new RvTaskMessage(364, DAN, 0));
    // Dan has already left the player data, which now holds two members, but the rows are still
    // the three of the last refresh. Restoring the window does the refresh that was held back.
    EXPECT_EQ(Task()->GetRows().size(), 3u) << "minimised: the refresh waits";
    ASSERT_NE(Window()->GetMinimizedIcon(), nullptr);
    ASSERT_TRUE(Click(Window()->GetMinimizedIcon()));
    Run();
    EXPECT_FALSE(Task()->IsMinimised());
    EXPECT_EQ(Window()->GetState(), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Aoi", "Cid"}));
    ToParty(new RvTaskMessage(RV_TMES_FEATURE_AGAIN, 0, 0));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(StateOf(RvUI_Window_Party::WINDOW_ID), KvUI_WindowCtrl::STATE_CLOSED);
}

TEST_F(PartyTask, TheCloseButtonEndsTheTask)
{
    OpenParty();
    ASSERT_NE(Task(), nullptr);
    ASSERT_TRUE(Click("Party/ButtonBar/Close"));
    Run();
    EXPECT_EQ(Task(), nullptr);
    // A new request after the task has ended starts a new one, so the title bar's close is tested
    // on a fresh window.
    OpenParty();
    ASSERT_NE(Task(), nullptr);
    ASSERT_TRUE(Click(Window()->GetCloseButton()));
    Run();
    EXPECT_EQ(Task(), nullptr);
}

// The member menu against clicks anywhere on the screen, read from the input devices as the game reads them.
class PartyMenuClicks : public PartyTask
{
protected:
    void SetUp() override
    {
        // The order matters: the input system is created for the test window, and the input state
        // needs the renderer with its default group. The base fixture comes first because the
        // tests use its game and tasks.
        PartyTask::SetUp();
        plat::testing::dinput::ResetInput();
        m_hWindow = CreateInputTestWindow("PartyMenuTestWindow");
        m_spInput = CreateInputTestSystem(m_hWindow);
        ASSERT_NE(m_spInput, nullptr);
        static_cast<NiDI8InputSystem*>(m_spInput.Get())->OpenMouse();
        // The mouse position is read in pixels of this back buffer of 1024 by 768, not in those of
        // the test window.
        m_kRenderer.m_spDefaultGroup = NiRenderTargetGroup::Create(
            Ni2DBuffer::Create(1024, 768, new talveri::test::TestBufferData(&NiPixelLayout::A8R8G8B8)), &m_kRenderer,
            false);
        InitInputState(&m_kRenderer, m_hWindow, nullptr);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the input state goes first, then the input system and the
        // render group, and the window they were set up with last.
        ShutdownInputState();
        m_spInput = nullptr;
        m_kRenderer.m_spDefaultGroup = nullptr;
        // TearDown also runs when an assertion in SetUp failed, so the window may never have been
        // created.
        if (m_hWindow)
            DestroyWindow(m_hWindow);
        PartyTask::TearDown();
    }
    void Step()
    {
        // One turn of input and game. The devices are polled first, then the input state takes
        // over what they report, and only then does the frame act on it. The input state gets the
        // running total of time, the frame just the step of 0.1.
        plat::testing::BringToForeground(m_hWindow);
        m_spInput->UpdateAllDevices();
        m_dInputTime += 0.1;
        UpdateInputState(m_spInput, static_cast<float>(m_dInputTime));
        Frame(0.1);
    }
    // The pointer to the middle of the game window, and its place in back-buffer pixels.
    GPoint PointToMiddle()
    {
        POINT kPoint{320, 240};
        ClientToScreen(m_hWindow, &kPoint);
        plat::testing::MoveCursor(kPoint.x, kPoint.y);
        Step();
        GPoint kAt{};
        // Read back instead of assumed, since the window's client size and the back buffer may
        // differ. The windows are then placed around this point.
        GetMousePos(kAt.x, kAt.y);
        return kAt;
    }
    void ClickDevice(int iButton)
    {
        // Press and release go into separate steps, so that one frame sees the button down and the
        // next sees it up. Button 0 is the left one, 1 the right.
        plat::testing::dinput::QueueMouseButton(plat::testing::dinput::DefaultMouse(), iButton, true);
        Step();
        plat::testing::dinput::QueueMouseButton(plat::testing::dinput::DefaultMouse(), iButton, false);
        Step();
    }

    HWND m_hWindow = nullptr;
    talveri::test::NiTestRenderer m_kRenderer;
    NiInputSystemPtr m_spInput;
    double m_dInputTime = 0.0;
};

TEST_F(PartyMenuClicks, ALeftClickOutsideTheMenuClosesItARightClickOnThePartyWindowDoesNot)
{
    MakeParty(true);
    OpenParty();
    ASSERT_NE(Task(), nullptr);
    // The pointer stays here for the whole test. The cases move the windows around it.
    const GPoint kAt = PointToMiddle();
    struct Case
    {
        bool bOverParty; // the party window under the pointer, else nothing
        int iButton;
        bool bStaysOpen;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {true, 1, true, "a right click on the party window"},
        {true, 0, false, "a left click on the party window"},
        {false, 1, false, "a right click elsewhere"},
        {false, 0, false, "a left click elsewhere"},
    };
    for (const Case& k : akCases) {
        Window()->MoveTo(0, 0);
        Run();
        // This click goes straight to the row's control and only opens the menu. The click under
        // test comes later through the mouse device.
        ASSERT_TRUE(Click("Party/Members/Row1", 1)) << k.pcWhy;
        Run();
        ASSERT_TRUE(Task()->IsMenuOpen()) << k.pcWhy;
        // Moves the menu up and to the left, away from the pointer, so that the device click is
        // meant to land outside it.
        Menu()->MoveTo(kAt.x - 300, kAt.y - 300);
        // Puts the party window's corner 100 pixels up and left of the pointer, which then lies
        // inside it, or 200 pixels down and right, which leaves the pointer outside. For a pointer
        // at 512, 384 the corners are 412, 284 and 712, 584.
        Window()->MoveTo(k.bOverParty ? kAt.x - 100 : kAt.x + 200, k.bOverParty ? kAt.y - 100 : kAt.y + 200);
        Run();
        // Makes sure the placement worked, because a case that missed the party window would test
        // the wrong rule.
        ASSERT_EQ(KvUI_GFCManager::GetWindowHandleAtPoint(kAt.x, kAt.y) == Window()->GetHandle(), k.bOverParty)
            << k.pcWhy << " at " << kAt.x << "," << kAt.y;
        ClickDevice(k.iButton);
        Run();
        EXPECT_EQ(Task()->IsMenuOpen(), k.bStaysOpen) << k.pcWhy;
        EXPECT_EQ(Menu()->GetState() == KvUI_WindowCtrl::STATE_NORMAL, k.bStaysOpen) << k.pcWhy;
        // The first case leaves the menu open, so it is closed here and each case begins without
        // one.
        Task()->CloseMemberMenu();
    }
}

TEST(PartyRules, RuleAndDisplayValueSwapZeroAndOne)
{
    // One table serves both directions because the swap is its own inverse: rule 0 becomes display
    // 1, and display 1 becomes rule 0 again. Values outside 0 to 2 give -1.
    const int32_t aiRules[][2] = {{0, 1}, {1, 0}, {2, 2}, {3, -1}, {-1, -1}};
    for (const auto& k : aiRules) {
        EXPECT_EQ(RvInterfacePartyOperateTask::RuleToDisplay(k[0]), k[1]) << k[0];
        EXPECT_EQ(RvInterfacePartyOperateTask::DisplayToRule(k[0]), k[1]) << k[0];
    }
}

} // namespace party_operate_test
} // namespace
} // namespace window_test
