// The clan as a member uses it: interface 36 opens task 108 with window 274 listing the clan's members from the
// player data (the own entry apart), the header columns sort the list, the buttons follow the own rank and the
// pending operation, a confirmed disband or expel goes out as its request, the comment goes out when it changed,
// and the clan notices rebuild the list half a second later.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Clan.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvInterfaceMessages.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanConfirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanConfirmEdit.h"
#include "client/tasks/RvInterfaceClanBandTask.h"
#include "client/tasks/RvInterfaceClanConfirmEditTask.h"
#include "client/tasks/RvInterfaceClanConfirmTask.h"
#include "client/tasks/RvInterfaceClanTask.h"

#include <gtest/gtest.h>

#include <memory>

namespace window_test {
namespace {
namespace clan_test {

// Exercises the clan window end to end: the tests fill the player's clan data, open the interface,
// click buttons or post messages, then compare the task's state, the window's controls and the
// packets sent. The helpers rely on an order: members first, then the opening request and a Run,
// after which task and window can be read. Packets are compared as text: a number, a colon, then
// the bytes in hex with the low byte first. Questions and names are asked by separate dialog tasks
// whose answers lead to the request. The founding and name rule tests work without the clan
// window.
constexpr int32_t CLAN = 7;
// Differs from the zones given to the members (5, 4, 9 and 1), so the clan's own zone name cannot
// be confused with a member's.
constexpr int32_t CLAN_ZONE = 30;

// Writes a 32-bit value as eight hex digits, low byte first, to match the packet texts: 7 becomes
// "07000000".
std::string Hex32(int32_t iValue)
{
    // Eight digits and the closing NUL.
    char acHex[9];
    const uint32_t u = static_cast<uint32_t>(iValue);
    // The unsigned copy matters for negative values: shifting a signed one right by 24 would keep
    // the sign and print more than two digits.
    std::snprintf(acHex, sizeof(acHex), "%02x%02x%02x%02x", u & 0xFF, (u >> 8) & 0xFF, (u >> 16) & 0xFF, u >> 24);
    return acHex;
}

// Filled by position in the tests, so the field order is part of its use: rank, online and state
// have the same type, and swapping them would still compile.
struct MemberSpec
{
    int32_t id;
    const char* name;
    uint8_t rank;
    uint8_t online;
    uint8_t state;
    int32_t zone;
    int32_t channel;
    int32_t points;
};

class ClanTask : public ItemTaskTest
{
protected:
    // Extends the base fixture's set rather than replacing it, so the types exempted there stay
    // exempted.
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert({RvInterfaceClanTask::TYPE_ID, RvInterfaceClanConfirmTask::TYPE_ID,
                       RvInterfaceClanBandTask::TYPE_ID, RvInterfaceClanConfirmEditTask::TYPE_ID});
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        AddItem({5001, 1, 70, 0, 0, 0, 99, 0, 0, 0, {}, "鉄鉱石", "", 60001});
        // The zone record is put in place before StartItems, and the loop at the end of the set-up
        // waits until it can be looked up.
        catalogue_test::RawRecord kZone(sizeof(RvZoneDataRecord));
        kZone.Put<int32_t>(0, CLAN_ZONE).PutText(RvZoneField::NAME, "Shinjuku");
        AddRecord("ZoneData", sizeof(RvZoneDataRecord), kZone);
        ClientTexts({{29000, "Disband the clan?"}, {29001, "Expel %s?"}, {29002, "Leave the clan?"}});
        StartItems({{9100, "Clan"},
                    {9102, "Clan: %s"},
                    {9103, "Zone: %s"},
                    {9104, "In game"},
                    {9107, "Offline"},
                    {9010, "Info"},
                    {9011, "Invite"},
                    {9012, "Disband"},
                    {9013, "Leave"},
                    {9014, "Close"},
                    {9108, "Cancel"}});
        // Loading takes some frames. The limit of 60 keeps a record that never arrives from
        // hanging the run; the zone name checks would then fail instead.
        for (int i = 0; i < 60 && !GameInfo()->GetZoneData(CLAN_ZONE); ++i)
            Frame();
        BitmapFontImages();
    }
    // Appends one member to both containers of the player data. Ids must be unique: a repeated id
    // replaces the map's record and leaves the earlier pointer in the order list dangling. Zone
    // and channel names are built from their numbers, so zone 5 reads "Zone5".
    void AddMember(const MemberSpec& k)
    {
        auto spRecord = std::make_unique<RvClanMemberData>();
        spRecord->m_memberId = k.id;
        spRecord->m_name = k.name;
        spRecord->m_role = k.rank;
        spRecord->m_valueA = k.online;
        spRecord->m_state = k.state;
        spRecord->m_zoneId = k.zone;
        spRecord->m_zoneName = "Zone" + std::to_string(k.zone);
        spRecord->m_worldId = k.channel;
        spRecord->m_worldName = "Ch" + std::to_string(k.channel);
        spRecord->m_comment = std::string("I am ") + k.name;
        spRecord->m_value3 = k.points;
        // The order list takes the raw pointer before the move on the next line; afterwards
        // spRecord is empty and get() would return null. The map owns the record.
        Player().m_clanMemberOrder.push_back(spRecord.get());
        Player().m_clanMembers[k.id] = std::move(spRecord);
    }
    // The own character "Aoi" at the given rank and three others.
    void MakeClan(uint8_t ucOwnRank)
    {
        Player().m_clanId = CLAN;
        Player().m_clanName = "Moon";
        Player().m_clanZoneId = CLAN_ZONE;
        // The own entry comes second, so leaving it out must work from the middle of the list.
        // Points, names and states are chosen so that each sort tested gives an order that differs
        // from this one.
        AddMember({11, "Bea", 0, 1, 3, 5, 2, 300});
        AddMember({10, "Aoi", ucOwnRank, 1, 3, 4, 1, 50});
        AddMember({12, "Cid", 1, 0, 0, 9, 3, 900});
        AddMember({13, "Dan", 0, 1, 2, 1, 1, 10});
    }
    // The player's clan data must be filled before this call, since the window is built from it.
    void OpenClan()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_CLAN, 0, 0, 0, 0));
        Run();
    }
    // Gives null once the task has ended, which the tests use to check for its end.
    RvInterfaceClanTask* Task() const
    {
        return dynamic_cast<RvInterfaceClanTask*>(Tasks()->FindTask(RvInterfaceClanTask::TYPE_ID));
    }
    RvUI_Window_Clan* Window() { return WindowById<RvUI_Window_Clan>(RvUI_Window_Clan::WINDOW_ID); }
    // Reads the task's list, not the window's rows, and needs a running task: Task() is not
    // checked here, so callers assert it first.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> kOut;
        for (const RvClanMemberEntry& k : Task()->GetEntries())
            kOut.push_back(k.name);
        return kOut;
    }
    void ToClan(RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessageToType(pkMessage, RvInterfaceClanTask::TYPE_ID);
        Run();
    }
    // Stands in for a mouse click on a column header: the column number travels in the SUB_ID word
    // and the other words stay zero.
    void Header(int iColumn)
    {
        int32_t aiWords[RvGenericEventMessage::WORD_COUNT] = {};
        aiWords[RvGenericEventMessage::SUB_ID] = iColumn;
        ToClan(new RvGenericEventMessage(930, 0, 1, aiWords));
    }
    // Bit 0x2 of the flag word marks a control as disabled, so a clear bit means enabled.
    static bool Enabled(const KvUI_ButtonCtrl* pkButton) { return !(pkButton->GetFlagWord1() & 0x2u); }
    // One digit per button in index order: info, invite, disband, leave, close. "10011" therefore
    // means that invite and disband are disabled. The window must be open.
    std::string ButtonStates()
    {
        std::string kOut;
        for (int i = 0; i < RvUI_Window_Clan::BUTTONS; ++i)
            kOut += Enabled(Window()->GetButton(i)) ? '1' : '0';
        return kOut;
    }
};

TEST_F(ClanTask, OpensWithTheOwnEntryApartAndTheOthersListed)
{
    MakeClan(2);
    OpenClan();
    ASSERT_NE(Task(), nullptr);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bea", "Cid", "Dan"})) << "the vector's order, without the own";
    EXPECT_STREQ(Task()->GetOwnEntry().name, "Aoi");
    EXPECT_STREQ(Window()->GetOwnEntry().clanZoneName, "Shinjuku");
    EXPECT_EQ(Window()->GetOwnEntry().memberId, 0) << "the window keeps the own entry without its id";
    EXPECT_EQ(GString(Window()->GetHeaderLabel(0)->GetText()).ToUtf8(), "Clan: Moon");
    EXPECT_EQ(GString(Window()->GetHeaderLabel(1)->GetText()).ToUtf8(), "Zone: Shinjuku");
    // The count includes the own entry, hence 4 although only three rows are listed; the number is
    // padded to three places.
    EXPECT_EQ(GString(Window()->GetCountText()->GetText().c_str()).ToUtf8(), "  4/100");
    // Status classes: in game 0, offline 3 (online byte 0), state 2 gives 1.
    ASSERT_EQ(Task()->GetEntries().size(), 3u);
    EXPECT_EQ(Task()->GetEntries()[0].statusClass, 0u);
    EXPECT_EQ(Task()->GetEntries()[1].statusClass, 3u);
    EXPECT_EQ(Task()->GetEntries()[2].statusClass, 1u);
    EXPECT_TRUE(Window()->GetRow(2).entry->IsVisible());
    EXPECT_FALSE(Window()->GetRow(3).entry->IsVisible()) << "three others fill three rows";
    // The master: 2 | 0x08, member actions allowed: every button.
    EXPECT_EQ(Task()->GetButtonFlags(), 0x0A);
    EXPECT_EQ(ButtonStates(), "11111");
}

TEST_F(ClanTask, ButtonsFollowTheRankAndAClanOfOne)
{
    struct Case
    {
        uint8_t ucRank;
        bool bAlone;
        const char* pcStates;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {0, false, "10011", "a member: info, leave, close"},
        {1, false, "11011", "rank 1 invites too"},
        {2, false, "11111", "the master disbands"},
        {2, true, "11101", "alone the master may disband but not leave"},
    };
    for (const Case& k : akCases) {
        // MakeClan and AddMember only append, so without clearing both containers the next case
        // would add the same ids again.
        Player().m_clanMembers.clear();
        Player().m_clanMemberOrder.clear();
        // Built by hand because MakeClan would bring in the three other members.
        if (k.bAlone) {
            Player().m_clanId = CLAN;
            Player().m_clanZoneId = CLAN_ZONE;
            AddMember({10, "Aoi", k.ucRank, 1, 3, 4, 1, 50});
        } else {
            MakeClan(k.ucRank);
        }
        OpenClan();
        ASSERT_NE(Task(), nullptr) << k.pcWhy;
        EXPECT_EQ(ButtonStates(), k.pcStates) << k.pcWhy;
        // The old task has to be gone before the next round, or its buttons could be read as the
        // result of the next rank.
        EndTask(RvInterfaceClanTask::TYPE_ID);
        Run();
        ASSERT_EQ(Task(), nullptr) << k.pcWhy;
    }
}

TEST_F(ClanTask, HeaderClicksSortByTheColumnAndFlipItsDirection)
{
    MakeClan(0);
    OpenClan();
    ASSERT_NE(Task(), nullptr);
    // Column 0 (points): first click flips 1 -> 0, descending points.
    Header(0);
    // Points 900, 300 and 10.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Cid", "Bea", "Dan"}));
    EXPECT_EQ(Task()->GetDirection(0), 0);
    EXPECT_EQ(Window()->GetSortIconState(0), 1) << "the active column with flag 0";
    EXPECT_EQ(Window()->GetSortIconState(1), 2) << "another column keeps flag 1";
    Header(0);
    // The second click flips the flag back to 1, which sorts ascending: 10, 300, 900.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dan", "Bea", "Cid"}));
    // State 0 marks the active column with flag 1.
    EXPECT_EQ(Window()->GetSortIconState(0), 0);
    // Column 1 (name, byte-wise descending at flag 0); column 0 keeps its own flag.
    Header(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dan", "Cid", "Bea"}));
    // Column 0 was left at 1 by its second click, and sorting by the name did not touch it.
    EXPECT_EQ(Task()->GetDirection(0), 1);
    // Column 4 (state byte ascending at flag 0): Cid 0, Dan 2, Bea 3.
    Header(4);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Cid", "Dan", "Bea"}));
    EXPECT_EQ(GString(Window()->GetRow(0).name->GetText()).ToUtf8(), "Cid") << "the window shows the new order";
}

TEST_F(ClanTask, AConfirmedDisbandSendsItsRequestAndHoldsTheActions)
{
    MakeClan(2);
    OpenClan();
    ASSERT_NE(Task(), nullptr);
    TakeMessages();
    ASSERT_TRUE(Click("Clan/ButtonBar/Disband"));
    Run();
    EXPECT_EQ(Task()->GetConfirmType(), RvInterfaceClanTask::CONFIRM_DISBAND);
    // Empties the queue so that the comparison below holds only what the Yes click sends.
    TakeRequests();
    ASSERT_TRUE(Click("ClanConfirm/AnswerBar/Yes"));
    Run();
    // Packet 312: size 8, id 0x0138, the clan id.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"475:0800380107000000"});
    EXPECT_EQ(Task()->GetPendingOperation(), RvInterfaceClanTask::PENDING_DISBAND);
    EXPECT_EQ(ButtonStates(), "10011") << "word 2 during the operation: info, leave, close";
    // Leave is refused while an operation is pending.
    ASSERT_TRUE(Click("Clan/ButtonBar/Leave"));
    Run();
    // The type still reads disband, so the click on Leave raised no question of its own, even
    // though that button is enabled.
    EXPECT_EQ(Task()->GetConfirmType(), RvInterfaceClanTask::CONFIRM_DISBAND);
    // A clan notice clears the pending operation at once and rebuilds after half a second.
    ToClan(new RvTaskMessage(496, CLAN, 11));
    EXPECT_EQ(Task()->GetPendingOperation(), RvInterfaceClanTask::PENDING_NONE);
    EXPECT_TRUE(Task()->IsRefreshArmed());
    // The refresh needs half a second of frames; the bound stops the loop if it never fires, and
    // the next check reports it.
    for (int i = 0; i < 60 && Task()->IsRefreshArmed(); ++i)
        Frame();
    EXPECT_FALSE(Task()->IsRefreshArmed());
    EXPECT_EQ(ButtonStates(), "11111");
    // The disband answer closes the window and ends the task.
    ToClan(new RvTaskMessage(489, CLAN, 0));
    Run();
    EXPECT_EQ(Task(), nullptr);
}

TEST_F(ClanTask, ARefusedConfirmationOrAVanishedMemberSendsNothing)
{
    MakeClan(2);
    OpenClan();
    ASSERT_NE(Task(), nullptr);
    ASSERT_TRUE(Click("Clan/ButtonBar/Leave"));
    Run();
    TakeRequests();
    ASSERT_TRUE(Click("ClanConfirm/AnswerBar/No"));
    Run();
    EXPECT_TRUE(SentPackets().empty()) << "no";
    EXPECT_EQ(Task()->GetPendingOperation(), RvInterfaceClanTask::PENDING_NONE);
    // An expel answered for a member id the list no longer holds.
    ToClan(new RvTaskMessage3Int(RV_TMES_LIST_ENTRY_EVENT, 0, 0, 0, 0, 1));
    EXPECT_EQ(Task()->GetPopupTarget(), 0) << "the right click opened the popup on Bea";
    // Command 16 of the popup menu is the expel entry; it leads to the confirmation rather than
    // sending anything itself.
    ToClan(new RvTaskMessage(RvTaskMessage957::CODE, RvUI_InterfaceManager::GetWindow(RV_WINDOW_POPUP_MENU), 16));
    EXPECT_EQ(Task()->GetConfirmType(), RvInterfaceClanTask::CONFIRM_EXPEL);
    EXPECT_EQ(Task()->GetPopupTarget(), -1) << "a popup command clears the target";
    TakeRequests();
    // The members' ids run from 10 to 13, so 99 matches nobody and no packet may go out.
    ToClan(new RvTaskMessage(RvInterfaceClanTask::CONFIRM_ANSWER, 0, 99));
    EXPECT_TRUE(SentPackets().empty());
    // The same with Bea's id goes out as packet 322 (clan id, member id).
    ToClan(new RvTaskMessage3Int(RV_TMES_LIST_ENTRY_EVENT, 0, 0, 0, 0, 1));
    ToClan(new RvTaskMessage(RvTaskMessage957::CODE, RvUI_InterfaceManager::GetWindow(RV_WINDOW_POPUP_MENU), 16));
    ToClan(new RvTaskMessage(RvInterfaceClanTask::CONFIRM_ANSWER, 0, 11));
    // Size 12 (0c00), id 0x0142 = 322, clan 7, member 11 (0b).
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"479:0c004201070000000b000000"});
}

TEST_F(ClanTask, AChangedCommentGoesOutWithTheStatusByte)
{
    MakeClan(0);
    // The status byte that travels with the comment; it shows up in the packet as 03.
    Player().m_friendCard.m_state = 3;
    OpenClan();
    ASSERT_NE(Task(), nullptr);
    TakeRequests();
    ToClan(new RvTaskMessage(963, 0, 0));
    EXPECT_TRUE(SentPackets().empty()) << "the comment is unchanged";
    Window()->GetCommentEdit()->SetText(u"Hi");
    ToClan(new RvTaskMessage(963, 0, 0));
    // Packet 340: clan id, mask 3, the byte, the text with its length and NUL.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"486:0f00540107000000030303004869"
                                                      "00"});
}

TEST_F(ClanTask, DisbandConfirmedInTheDialogWhileTheClanWindowIsCovered)
{
    MakeClan(2);
    OpenClan();
    ASSERT_NE(Task(), nullptr);
    ASSERT_TRUE(Click("Clan/ButtonBar/Disband"));
    Run();
    ASSERT_NE(Tasks()->FindTask(RvInterfaceClanConfirmTask::TYPE_ID), nullptr);
    EXPECT_TRUE(Window()->GetCover()->IsVisible()) << "the dialog covers the clan window";
    // While the dialog is open the whole clan window is disabled through the same flag bit as a
    // single button; both this and the cover must be undone after the answer.
    EXPECT_TRUE(Window()->GetFlagWord1() & 0x2u);
    TakeRequests();
    ASSERT_TRUE(Click("ClanConfirm/AnswerBar/Yes"));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"475:0800380107000000"});
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceClanConfirmTask::TYPE_ID), nullptr) << "the clan task ended it";
    EXPECT_FALSE(Window()->GetCover()->IsVisible());
    EXPECT_FALSE(Window()->GetFlagWord1() & 0x2u);
    // The Disband button that was clicked must not stay pressed once the dialog is gone.
    for (int i = 0; i < RvUI_Window_Clan::BUTTONS; ++i)
        EXPECT_FALSE(Window()->GetButton(i)->IsChecked()) << i;
}

TEST_F(ClanTask, AnInvitationTypedInTheNameDialogGoesOut)
{
    // Rank 1 is the lowest rank whose invite button is enabled.
    MakeClan(1);
    OpenClan();
    ASSERT_NE(Task(), nullptr);
    ASSERT_TRUE(Click("Clan/ButtonBar/Invite"));
    Run();
    ASSERT_NE(Tasks()->FindTask(RvInterfaceClanConfirmEditTask::TYPE_ID), nullptr);
    // The pending kind is 14 while the name is being asked and becomes 15 once the invitation has
    // been sent.
    EXPECT_EQ(Player().m_pendingRequestKind, 14);
    auto* pkEdit = WindowById<RvUI_Window_ClanConfirmEdit>(RvUI_Window_ClanConfirmEdit::WINDOW_ID);
    ASSERT_NE(pkEdit, nullptr);
    EXPECT_EQ(pkEdit->GetInputMode(), 1);
    TakeRequests();
    ASSERT_TRUE(Type("ClanConfirmEdit/InputBox/Input", u"Eve"));
    Run();
    ASSERT_TRUE(Click("ClanConfirmEdit/AnswerBar/Yes"));
    Run();
    // Packet 315: clan id, the name with its length and NUL.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"476:0e003b01070000000400457665"
                                                      "00"});
    EXPECT_EQ(Task()->GetInviteName(), "Eve");
    EXPECT_EQ(Player().m_pendingRequestKind, 15);
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceClanConfirmEditTask::TYPE_ID), nullptr);
    EXPECT_EQ(GString(Window()->GetButton(1)->GetText()).ToUtf8(), "Cancel") << "the invite button cancels now";
    // The invitation refused by the server: -7 names the invited character.
    TakeMessages();
    ToClan(new RvTaskMessage(491, CLAN, -7));
    // The refusal clears the stored name, so the invitation no longer counts as running.
    EXPECT_EQ(Task()->GetInviteName(), "");
}

TEST_F(ClanTask, FoundingSendsTheNameCutTo48BytesAndKeepsItWholeOnSuccess)
{
    // Looks the task up afresh at each use, so no pointer is kept to a task that has ended in
    // between.
    auto kBand = [this]() {
        return dynamic_cast<RvInterfaceClanBandTask*>(Tasks()->FindTask(RvInterfaceClanBandTask::TYPE_ID));
    };
    // Already in a clan: the skill is cancelled (packet 50: caster, skill byte) and no dialog opens.
    Player().m_clanId = CLAN;
    TakeRequests();
    Request(new RvProcRequestMessage(RV_INTERFACE_CLAN_BAND, OWN, 5, 0, 0));
    Run();
    EXPECT_EQ(kBand(), nullptr);
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceClanConfirmEditTask::TYPE_ID), nullptr);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"296:09003200" + Hex32(OWN) + "05"});

    // An id of -1 stands for no clan, which lets the same request open the name dialog this time.
    Player().m_clanId = -1;
    Request(new RvProcRequestMessage(RV_INTERFACE_CLAN_BAND, OWN, 5, 0, 0));
    Run();
    ASSERT_NE(kBand(), nullptr);
    ASSERT_NE(Tasks()->FindTask(RvInterfaceClanConfirmEditTask::TYPE_ID), nullptr) << "the name is asked";
    // Two characters over the limit of 48, so the cut shows in the packet and the uncut text in
    // the stored name.
    const std::string kLong(50, 'a');
    TakeRequests();
    Tasks()->PostMessageToType(new RvTwoTextTaskMessage(RV_TMES_CLAN_NAME_ANSWER, 0, kLong.c_str(), ""),
                               RvInterfaceClanBandTask::TYPE_ID);
    Run();
    // Packet 342: caster, skill byte, the first 48 bytes with their length and NUL.
    std::string kName;
    for (int i = 0; i < 48; ++i)
        kName += "61";
    // The length is 49 (3100), 48 letters and the NUL; with 11 bytes before the text that makes 60
    // (3c00).
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"299:3c005601" + Hex32(OWN) + "05" + "3100" + kName + "00"});
    ASSERT_NE(kBand(), nullptr);
    // Sending does not end the task: it stays until the reply, while the name dialog is already
    // closed.
    EXPECT_TRUE(kBand()->IsSent());
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceClanConfirmEditTask::TYPE_ID), nullptr);
    // The last value 0 reports success; only then is the clan's name set and the task ended.
    Tasks()->PostMessageToType(new RvTaskMessage(488, 21, 0), RvInterfaceClanBandTask::TYPE_ID);
    Run();
    EXPECT_EQ(Player().m_clanName, kLong) << "the whole text is the clan's name";
    EXPECT_EQ(kBand(), nullptr);
}

TEST(ClanConfirmEdit, OnlyATextThatDoesNotStartBlankIsAccepted)
{
    struct Case
    {
        const char* pcText;
        bool bOk;
    };
    // A single leading space passes when a letter follows, but a lone space, two leading spaces
    // and the empty text are refused. The bytes E3 80 80 before a letter are refused too; that
    // literal is split because the compiler would otherwise read the "a" as a further digit of the
    // hex escape.
    const Case akCases[] = {{"", false},
                            {" ", false},
                            {"  a", false},
                            {"\xE3\x80\x80"
                             "a",
                             false},
                            {" a", true},
                            {"a  ", true},
                            {"Eve", true},
                            {"\xE6\x9C\x88", true}};
    // The text is added to the failure message in brackets so that blanks can be seen.
    for (const Case& k : akCases)
        EXPECT_EQ(RvInterfaceClanConfirmEditTask::IsAcceptable(k.pcText), k.bOk) << "[" << k.pcText << "]";
}

} // namespace clan_test
} // namespace
} // namespace window_test
