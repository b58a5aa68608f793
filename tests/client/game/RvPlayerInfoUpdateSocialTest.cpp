// The clan, friend and party handlers of the player information update task through the real
// task manager: friend login notices and their one-minute suppression, the friend order, the
// clan join states that message 504 consumes, leaving a clan as master or member, and the
// party table from the first member to its dissolution.

#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/game/records/RvSocialMessages.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/PlayerInfoUpdateTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using talveri::test::PlayerInfoUpdateTest;
using talveri::test::SeenMessage;

// Wraps the social messages in short helpers and gathers what they cause in two places: chat lines
// through Shown() and posted messages through Posted(). The tests compare both with the player
// data after a step.
class RvPlayerInfoUpdateSocialTest : public PlayerInfoUpdateTest
{
protected:
    void SetUp() override
    {
        PlayerInfoUpdateTest::SetUp();
        // The id in the text tells similar notices apart: s666Ben/Clan is text 666 with two
        // arguments, and s461/ is text 461 with none filled in.
        for (int32_t iId : {454, 455, 459, 460, 461, 469, 513, 651, 653, 654, 659, 660,
                            665, 666, 669, 670, 671, 672, 673, 674, 675, 676, 677, 681})
            SystemText(iId, "s" + std::to_string(iId) + "<R:1>/<R:2>");
        NamedRecord("ZoneData", 1384, 77, "Plains");
        // Devils 3, 4 and 5 of the chaos side, the law side and just inside neutral.
        const int16_t asAlignments[] = {-5000, 5000, 4999};
        // Gives devil 3 the alignment -5000, devil 4 5000 and devil 5 4999, stored as a 16-bit
        // value at offset 104.
        for (int i = 0; i < 3; ++i)
            AddRecord("DevilData", 2208,
                      catalogue_test::RawRecord(2208).Put<int32_t>(0, 3 + i).Put<int16_t>(104, asAlignments[i]));
        // The texts, zone and devils have to be recorded before the world starts.
        StartWorld();
    }
    // The system messages shown since the last call, without their categories.
    std::vector<std::string> Shown()
    {
        Tick();
        std::vector<std::string> kShown;
        for (const std::string& kLine : m_pkChat->ChatLines())
            kShown.push_back(kLine.substr(kLine.find(':') + 1));
        // Because reading also empties the list, a bare Shown() serves to discard the lines of a
        // preparation.
        m_pkChat->m_kSeen.clear();
        return kShown;
    }
    // The messages of a code posted to every task since the last ClearAll, by first parameter.
    std::vector<int32_t> Posted(uint32_t uiCode)
    {
        // Unlike Shown(), this leaves the list as it is, so several codes can be asked for in a
        // row. ClearAll has to come before the step under test.
        Tick();
        std::vector<int32_t> kParams;
        for (const SeenMessage& kSeen : m_pkAll->m_kSeen)
            if (kSeen.uiCode == uiCode)
                kParams.push_back(kSeen.iParam1);
        return kParams;
    }
    // An order of -1 leaves the choice of the index to the handler.
    void AddFriend(int32_t iFriendId, const char* pcName, int32_t iOrder, uint8_t ucState)
    {
        RvTaskMessage341* pkAdded = new RvTaskMessage341();
        pkAdded->m_record.m_friendId = iFriendId;
        pkAdded->m_record.m_name = pcName;
        pkAdded->m_record.m_orderIndex = iOrder;
        pkAdded->m_record.m_state = ucState;
        Send(pkAdded);
    }
    void FriendState(int32_t iFriendId, uint8_t ucState)
    {
        RvTaskMessage345* pkDetails = new RvTaskMessage345();
        // Mask bit 1 announces the state; without it the handler leaves the friend's state alone.
        pkDetails->m_mask = 1;
        pkDetails->m_record.m_friendId = iFriendId;
        pkDetails->m_record.m_state = ucState;
        Send(pkDetails);
    }
    static constexpr uint32_t CLAN_ZONE = 1001;
    void ClanInformation(int32_t iClanId, const char* pcName, std::vector<int32_t> kMembers)
    {
        RvTaskMessage504* pkInfo = new RvTaskMessage504();
        pkInfo->m_clanId = iClanId;
        pkInfo->m_clanName = pcName;
        pkInfo->m_memberCount = CLAN_ZONE; // the clan's zone, which the packet carries before the member ids
        // Members arrive here as bare ids. Names and roles follow with ClanMember, which therefore
        // has to be called afterwards.
        pkInfo->m_memberIds = kMembers;
        pkInfo->m_emblemLevel = 3;
        Send(pkInfo);
    }
    void ClanMember(int32_t iClanId, int32_t iMemberId, const char* pcName, uint8_t ucRole)
    {
        RvTaskMessage505* pkDetails = new RvTaskMessage505();
        pkDetails->m_clanId = iClanId;
        RvClanMemberRecord kRecord;
        kRecord.m_memberId = iMemberId;
        kRecord.m_name = pcName;
        kRecord.m_role = ucRole;
        pkDetails->m_records.push_back(kRecord);
        Send(pkDetails);
    }
    void PartyMember(int32_t iUnitId, const char* pcName, uint8_t ucLeader)
    {
        RvTaskMessage361* pkMember = new RvTaskMessage361();
        pkMember->m_record.m_unitId = iUnitId;
        pkMember->m_record.m_name = pcName;
        pkMember->m_record.m_leaderFlag = ucLeader;
        pkMember->m_record.m_partnerDevilId = RvPartyMemberRecord::NO_PARTNER_DEVIL;
        Send(pkMember);
    }
    void AdvanceSeconds(float fSeconds)
    {
        // The clock moves before the tick, so that the tick already runs at the new time.
        m_fTime += fSeconds;
        Tick();
    }
};

// A notice needs a change from state 0 to 3, and for the same name more than a minute since the
// last one.
TEST_F(RvPlayerInfoUpdateSocialTest, FriendLoginNoticesOncePerMinute)
{
    AddFriend(7, "Ben", -1, 0);
    struct Step
    {
        const char* pcWhat;
        float fAdvance;
        uint8_t ucFrom;
        uint8_t ucTo;
        std::vector<std::string> kShown;
    };
    // The second login comes 10 seconds after the first notice and stays silent. Another 61
    // seconds later the change from state 1 is no login and does not start a new minute either, so
    // the fourth step, with no time added, shows its notice.
    const Step akSteps[] = {
        {"first login", 0.0f, 0, 3, {"s513Ben/"}},
        {"again within the minute", 10.0f, 0, 3, {}},
        {"from state 1", 61.0f, 1, 3, {}},
        {"after more than a minute", 0.0f, 0, 3, {"s513Ben/"}},
        {"logging out shows nothing", 0.0f, 3, 0, {}},
    };
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(kStep.pcWhat);
        // The old state is written directly, which sets up the step without a message that could
        // itself raise a notice.
        Data().m_friends[7]->m_state = kStep.ucFrom;
        AdvanceSeconds(kStep.fAdvance);
        // Drops whatever the passing time produced, leaving the lines of the state change.
        Shown();
        FriendState(7, kStep.ucTo);
        EXPECT_EQ(Shown(), kStep.kShown);
        EXPECT_EQ(Data().m_friends[7]->m_state, kStep.ucTo);
    }
    // A clan member's login shares the suppression with the friend of the same name.
    ClanInformation(40, "Clan", {1});
    // The member has id 1 and the friend id 7; the name Ben is what they share, so the suppression
    // goes by name.
    RvTaskMessage506* pkStatus = new RvTaskMessage506();
    ClanMember(40, 1, "Ben", 0);
    Shown();
    pkStatus->m_clanId = 40;
    pkStatus->m_memberId = 1;
    pkStatus->m_mask = 1;
    pkStatus->m_record.m_state = 3;
    Send(pkStatus);
    // No time has been added since the friend's second notice, so this login is silent, yet the
    // new state is still stored.
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_EQ(Data().m_clanMembers[1]->m_state, 3);
}

// An order of -1 becomes one more than the highest index in use: Ben starts at 0, and Cid2 gets 6
// because Dan holds 5. The list itself is not sorted by index, and a replaced friend keeps its
// position.
TEST_F(RvPlayerInfoUpdateSocialTest, FriendOrderAddReplaceRemove)
{
    AddFriend(7, "Ben", -1, 0);
    AddFriend(8, "Cid", -1, 0);
    AddFriend(9, "Dan", 5, 0);
    AddFriend(8, "Cid2", -1, 0); // replaces Cid in its place
    Tick();
    std::vector<std::string> kOrder;
    for (const RvFriendRecord* pkFriend : Data().m_friendOrder)
        kOrder.push_back(pkFriend->m_name + "@" + std::to_string(pkFriend->m_orderIndex));
    EXPECT_EQ(kOrder, (std::vector<std::string>{"Ben@0", "Cid2@6", "Dan@5"}));
    // The order list holds plain pointers to records kept in the friend table. Replacing a friend
    // has to renew the pointer, or the list would point at the old record.
    EXPECT_EQ(Data().m_friends.at(8).get(), Data().m_friendOrder[1]);
    Send(new RvTaskMessage(344, 7, 0));
    Send(new RvTaskMessage(344, 70, 0)); // unknown: nothing
    Tick();
    // Has to stop the test on failure, because the first entry is read below.
    ASSERT_EQ(Data().m_friendOrder.size(), 2u);
    EXPECT_EQ(Data().m_friends.count(7), 0u);
    EXPECT_EQ(Data().m_friendOrder[0]->m_name, "Cid2");
}

// Messages 488 and 493 record how the player joined; the clan information that follows picks its
// notice by that state and then resets it.
TEST_F(RvPlayerInfoUpdateSocialTest, ClanJoinStatesConsumedByClanInformation)
{
    struct Case
    {
        const char* pcWhat;
        int iJoin; // 0 none, 1 invitation accepted (488), 2 own application accepted (493)
        std::vector<std::string> kShown;
        // First parameters expected in the posted messages 75: the clan id after a join.
        std::vector<int32_t> kRequests;
    };
    const Case akCases[] = {
        {"no join", 0, {}, {}},
        {"after an invitation", 1, {"s651Clan/", "s681/"}, {40}},
        {"after the own application", 2, {"s660Clan/"}, {40}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // Leaves the clan of the previous case, so that a case starts with the player in no clan.
        Send(new RvTaskMessage(490, Data().m_clanId, 0));
        Shown();
        ClearAll();
        if (kCase.iJoin == 1)
            Send(new RvTaskMessage(488, 40, 0));
        if (kCase.iJoin == 2) {
            RvTaskMessage493* pkJoined = new RvTaskMessage493();
            // The joining player is recognised by name. Aoi is the player, so this counts as the
            // own join although the clan is not yet known; the same message with Ben does nothing
            // further down.
            pkJoined->m_clanId = 40;
            pkJoined->m_record.m_name = "Aoi";
            Send(pkJoined);
        }
        // The message 75 goes out with the join itself, before the clan information arrives, while
        // the join state keeps waiting for it.
        EXPECT_EQ(Posted(75), kCase.kRequests);
        EXPECT_EQ(m_pkTask->GetClanJoinState(), kCase.iJoin);
        ClanInformation(40, "Clan", {});
        EXPECT_EQ(Shown(), kCase.kShown);
        // Resetting the state keeps a later clan information from announcing the join once more.
        EXPECT_EQ(m_pkTask->GetClanJoinState(), 0);
        // A clan of no members keeps an empty table but shows its label.
        EXPECT_EQ(Data().m_clanId, 40);
        EXPECT_TRUE(Data().m_clanMembers.empty());
        EXPECT_STREQ(Own().m_titleText, "[Clan]");
        EXPECT_EQ(Own().m_clanName, "Clan");
        EXPECT_EQ(Own().m_emblemLevel, 3);
    }
    // Another player's join into a clan the player is not in changes nothing.
    Send(new RvTaskMessage(490, 40, 0));
    // Leaving the clan posts a message 75 of its own, so it has to be delivered and cleared before
    // the check that none follows.
    Tick();
    ClearAll();
    RvTaskMessage493* pkOther = new RvTaskMessage493();
    pkOther->m_clanId = 41;
    pkOther->m_record.m_name = "Ben";
    Send(pkOther);
    EXPECT_TRUE(Posted(75).empty());
    EXPECT_EQ(m_pkTask->GetClanJoinState(), 0);
}

// The player's role decides between texts 653 and 654 when the clan is left through 490. Message
// 496 names a member, and with the player's id, 1, it has the same effect as leaving.
TEST_F(RvPlayerInfoUpdateSocialTest, LeavingTheClanAsMasterOrMember)
{
    struct Case
    {
        const char* pcWhat;
        uint8_t ucOwnRole;
        uint32_t uiCode;
        int32_t iMemberId;
        std::vector<std::string> kShown;
        bool bStillInClan;
    };
    const Case akCases[] = {
        {"490 as master", 2, 490, 0, {"s653Clan/"}, false},
        {"490 as member", 0, 490, 0, {"s654Clan/"}, false},
        {"496 of the player", 0, 496, 1, {"s665Clan/"}, false},
        {"496 of another member", 0, 496, 2, {"s666Ben/Clan"}, true},
        {"490 of another clan", 2, 490, -5, {}, true},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // Sets the clan up afresh, since most of the earlier cases have taken the player out of
        // it.
        ClanInformation(40, "Clan", {1, 2});
        // The members are counted from their ids; the clan's zone is the zone the data names.
        EXPECT_EQ(Data().m_clanMemberCount, 2);
        EXPECT_EQ(Data().m_clanZoneId, static_cast<int32_t>(CLAN_ZONE));
        ClanMember(40, 1, "Aoi", kCase.ucOwnRole);
        ClanMember(40, 2, "Ben", 0);
        Shown();
        ClearAll();
        // A negative member id in the table selects the foreign clan 41, whose end must not touch
        // the player's clan.
        const int32_t iClanId = kCase.iMemberId < 0 ? 41 : 40;
        Send(new RvTaskMessage(kCase.uiCode, iClanId, kCase.iMemberId));
        EXPECT_EQ(Shown(), kCase.kShown);
        EXPECT_EQ(Data().m_clanId, kCase.bStillInClan ? 40 : -1);
        // Leaving is announced with -1 in place of a clan id; a case that stays in the clan posts
        // no such message.
        EXPECT_EQ(Posted(75), kCase.bStillInClan ? std::vector<int32_t>{} : std::vector<int32_t>{-1});
        if (kCase.bStillInClan)
            continue;
        EXPECT_TRUE(Data().m_clanMembers.empty());
        EXPECT_TRUE(Data().m_clanMemberOrder.empty());
        // The count falls back to -1, which keeps having no clan apart from a clan of no members.
        EXPECT_EQ(Data().m_clanMemberCount, -1);
        EXPECT_STREQ(Own().m_titleText, "");
        EXPECT_EQ(Own().m_emblemLevel, 0);
    }
}

// Follows partial records: masked friend details, members known by id alone, and the point at
// which their details arrive.
TEST_F(RvPlayerInfoUpdateSocialTest, ZoneNamesOfFriendsAndMembers)
{
    AddFriend(7, "Ben", -1, 0);
    RvTaskMessage345* pkDetails = new RvTaskMessage345();
    // Bits 2 and 8 announce the zone and the comment. The state is filled in as well, to show that
    // a field without its bit is ignored.
    pkDetails->m_mask = 2 | 8;
    pkDetails->m_record.m_friendId = 7;
    pkDetails->m_record.m_zoneId = 77;
    pkDetails->m_record.m_comment = "away";
    pkDetails->m_record.m_state = 3; // bit 1 absent: not taken
    Send(pkDetails);
    const RvFriendRecord& kBen = *Data().m_friends.at(7);
    // The message carries just the zone id; the name comes from the zone record 77.
    EXPECT_EQ(kBen.m_zoneName, "Plains");
    EXPECT_EQ(kBen.m_comment, "away");
    EXPECT_EQ(kBen.m_state, 0);

    ClanInformation(40, "Clan", {1});
    Shown();
    // The player is already in clan 40, so here 493 adds another member, complete with details, at
    // the end of the order.
    RvTaskMessage493* pkJoined = new RvTaskMessage493();
    pkJoined->m_clanId = 40;
    pkJoined->m_record.m_memberId = 2;
    pkJoined->m_record.m_name = "Cid";
    pkJoined->m_record.m_zoneId = 77;
    Send(pkJoined);
    EXPECT_EQ(Shown(), std::vector<std::string>{"s659Cid/Clan"});
    ASSERT_EQ(Data().m_clanMemberOrder.size(), 2u);
    EXPECT_EQ(Data().m_clanMemberOrder[1]->m_zoneName, "Plains");
    EXPECT_EQ(Data().m_clanMemberOrder[1]->m_detailsFlag, 1);
    EXPECT_EQ(Data().m_clanMemberOrder[0]->m_detailsFlag, 0); // known by id only
    ClanMember(40, 1, "Dan", 0);
    EXPECT_EQ(Data().m_clanMemberOrder[0]->m_name, "Dan");
    EXPECT_EQ(Data().m_clanMemberOrder[0]->m_detailsFlag, 1);
    // Uses the id of a known member, so the clan id alone has to keep Eve from overwriting Dan.
    ClanMember(41, 1, "Eve", 0); // another clan
    EXPECT_EQ(Data().m_clanMemberOrder[0]->m_name, "Dan");
}

// Each case checks both the notice and the roles of all three members, as handing over changes two
// of them.
TEST_F(RvPlayerInfoUpdateSocialTest, MasterAndRoleChanges)
{
    struct Case
    {
        const char* pcWhat;
        uint8_t ucOwnRole;
        uint32_t uiCode;
        int32_t iMemberId;
        int8_t cRole; // for 500
        std::vector<std::string> kShown;
        std::vector<int> kRoles; // Aoi, Ben, Cid afterwards
    };
    // A clan has one master, role 2: when 498 names a new one, the old master drops to 0. The text
    // depends on whether the player is master, is the one named, or merely looks on: 669, 670 and
    // 671 for a handover, 672 to 674 for role 1, and 675 to 677 for other roles. Setting the role
    // a member already has shows nothing.
    const Case akCases[] = {
        {"the player becomes master", 0, 498, 1, 0, {"s670Clan/"}, {2, 0, 0}},
        {"the player hands over", 2, 498, 2, 0, {"s669Ben/Clan"}, {0, 2, 0}},
        {"others hand over", 0, 498, 3, 0, {"s671Cid/Clan"}, {0, 0, 2}},
        {"master names a sub-master", 2, 500, 2, 1, {"s672Ben/Clan"}, {2, 1, 0}},
        {"the player named sub-master", 0, 500, 1, 1, {"s673Clan/"}, {1, 2, 0}},
        {"another named sub-master", 0, 500, 3, 1, {"s674Cid/Clan"}, {0, 2, 1}},
        {"master demotes", 2, 500, 3, 0, {}, {2, 0, 0}}, // already a member: nothing
        {"master sets a role", 2, 500, 2, 3, {"s675Ben/Clan"}, {2, 3, 0}},
        {"the player's role set", 1, 500, 1, 0, {"s676Clan/"}, {0, 2, 0}},
        {"another's role set", 0, 500, 3, 3, {"s677Cid/Clan"}, {0, 2, 3}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        ClanInformation(40, "Clan", {1, 2, 3});
        ClanMember(40, 1, "Aoi", kCase.ucOwnRole);
        // Ben is master whenever the player is not, so there is exactly one master at the start of
        // a case.
        ClanMember(40, 2, "Ben", kCase.ucOwnRole == 2 ? 0 : 2);
        ClanMember(40, 3, "Cid", 0);
        Shown();
        // The parameters differ in order: 498 takes the member right after the clan, while 500
        // takes the role first.
        if (kCase.uiCode == 498)
            Send(new RvTaskMessage(498, 40, kCase.iMemberId));
        else
            Send(new RvTaskMessage500(40, kCase.cRole, kCase.iMemberId));
        EXPECT_EQ(Shown(), kCase.kShown);
        std::vector<int> kRoles;
        for (int32_t iId : {1, 2, 3})
            kRoles.push_back(Data().m_clanMembers.at(iId)->m_role);
        EXPECT_EQ(kRoles, kCase.kRoles);
    }
}

// Both messages carry flags that say which fields count. Fields are also filled without their
// flag, to show that they are passed over.
TEST_F(RvPlayerInfoUpdateSocialTest, ClanEmblemAndMemberStatus)
{
    ClanInformation(40, "Clan", {1});
    ClanMember(40, 1, "Ben", 2);
    Data().m_ownClanPost.m_postId = 9;
    RvTaskMessage511* pkEmblem = new RvTaskMessage511();
    pkEmblem->m_clanId = 40;
    pkEmblem->m_flags = 2 | 8;
    // Bits are set first and cleared afterwards, so 9, found in both lists, ends up cleared. Bit
    // 255 is the top bit of byte 31, hence 0x80.
    pkEmblem->m_setBits = {0, 9, 255};
    pkEmblem->m_clearBits = {9};
    pkEmblem->m_emblem[0] = 7;
    pkEmblem->m_clanByte = 4;
    Send(pkEmblem);
    EXPECT_EQ(Data().m_emblemBits[0], 1);
    EXPECT_EQ(Data().m_emblemBits[1], 0);
    EXPECT_EQ(Data().m_emblemBits[31], 0x80);
    EXPECT_EQ(Data().m_emblemPart1[0], 0); // bit 4 absent
    // The clan byte reaches the player's unit as its emblem level and replaces the 3 from the clan
    // information.
    EXPECT_EQ(Own().m_emblemLevel, 4);
    RvTaskMessage511* pkParts = new RvTaskMessage511();
    pkParts->m_clanId = 40;
    pkParts->m_flags = 4;
    pkParts->m_emblem[0] = 7;
    // The emblem splits after four entries, so entry 7 becomes entry 3 of the second part.
    pkParts->m_emblem[7] = 8;
    Send(pkParts);
    EXPECT_EQ(Own().m_emblemPart1[0], 7);
    EXPECT_EQ(Own().m_emblemPart2[3], 8);

    RvTaskMessage506* pkStatus = new RvTaskMessage506();
    pkStatus->m_clanId = 40;
    pkStatus->m_memberId = 1;
    // Bits 1, 8 and 32 announce the state, the comment and the second value. The zone and the
    // third value are filled in without their bits and have to stay 0.
    pkStatus->m_mask = 1 | 8 | 32;
    pkStatus->m_record.m_state = 3;
    pkStatus->m_record.m_comment = "hi";
    pkStatus->m_record.m_zoneId = 5;
    pkStatus->m_record.m_value2 = 11;
    pkStatus->m_record.m_value3 = 12;
    Send(pkStatus);
    // Going from state 0 to 3 counts as a login here too, with the same text as for a friend.
    EXPECT_EQ(Shown(), std::vector<std::string>{"s513Ben/"});
    const RvClanMemberRecord& kBen = *Data().m_clanMembers.at(1);
    EXPECT_EQ(kBen.m_state, 3);
    EXPECT_EQ(kBen.m_comment, "hi");
    EXPECT_EQ(kBen.m_zoneId, 0);
    EXPECT_EQ(kBen.m_value2, 11);
    EXPECT_EQ(kBen.m_value3, 0);
    EXPECT_EQ(Data().m_ownClanPost.m_posterValues[4], 3); // the master's state on the own post
}

// The steps share one party and depend on their order. Entering an empty table, opening the window
// and the end of the party are seen as changes between steps.
TEST_F(RvPlayerInfoUpdateSocialTest, PartyFromFirstMemberToDissolution)
{
    struct Step
    {
        const char* pcWhat;
        std::function<void()> fnDo;
        std::vector<std::string> kShown;
        std::vector<int32_t> kOpened;  // 846 interface numbers
        std::vector<int32_t> kChanged; // 76 values
        std::vector<int32_t> kMembers;
        // Goes to 0 or 1 with the player's own record, and back to 1 when the party ends, as the
        // last step shows.
        uint8_t ucLeader;
    };
    // The first record in an empty table opens interface 15 and posts 76 with 0; the end of the
    // party posts 76 with -1. A joining leader gets text 455 and another member 454, while the
    // player's own record shows no text. If the player has no record in the table, a message that
    // the player leaves changes nothing, and member 9 stays.
    const Step akSteps[] = {
        {"own record first opens the party window", [&] { PartyMember(OWN, "Aoi", 0); }, {}, {15}, {0}, {OWN}, 0},
        {"a member joins", [&] { PartyMember(9, "Ben", 1); }, {"s455Ben/"}, {}, {}, {OWN, 9}, 0},
        {"another member", [&] { PartyMember(11, "Cid", 0); }, {"s454Cid/"}, {}, {}, {OWN, 9, 11}, 0},
        {"leader moves to the player",
         [&] { Send(new RvTaskMessage(368, OWN, 0)); },
         {"s469Aoi/"},
         {},
         {},
         {OWN, 9, 11},
         1},
        {"a member leaves", [&] { Send(new RvTaskMessage(364, 11, 0)); }, {"s459Cid/"}, {}, {}, {OWN, 9}, 1},
        {"an unknown member leaves", [&] { Send(new RvTaskMessage(364, 12, 0)); }, {}, {}, {}, {OWN, 9}, 1},
        {"the party dissolves", [&] { Send(new RvTaskMessage(366, 0, 0)); }, {"s461/"}, {}, {-1}, {}, 1},
        {"a new party", [&] { PartyMember(9, "Ben", 1); }, {"s455Ben/"}, {15}, {0}, {9}, 1},
        {"the player leaves it", [&] { Send(new RvTaskMessage(364, OWN, 0)); }, {}, {}, {}, {9}, 1},
        {"own record", [&] { PartyMember(OWN, "Aoi", 0); }, {}, {}, {}, {OWN, 9}, 0},
        {"the player leaves it", [&] { Send(new RvTaskMessage(364, OWN, 0)); }, {"s460/"}, {}, {-1}, {}, 1},
    };
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(kStep.pcWhat);
        // Clears the collected messages but not the party, which carries over from step to step.
        ClearAll();
        kStep.fnDo();
        EXPECT_EQ(Shown(), kStep.kShown);
        EXPECT_EQ(Posted(846), kStep.kOpened);
        EXPECT_EQ(Posted(76), kStep.kChanged);
        std::vector<int32_t> kMembers;
        // The table is walked by unit id and not by arrival, so the player's record comes first
        // even when added after member 9.
        for (const auto& kPair : Data().m_party)
            kMembers.push_back(kPair.first);
        EXPECT_EQ(kMembers, kStep.kMembers);
        EXPECT_EQ(Data().m_partyLeader, kStep.ucLeader);
    }
}

// The alignment class is worked out from the devil's record: -5000 gives 255, 5000 gives 1, and
// 4999 gives 0. The 7 sent in the message is overwritten.
TEST_F(RvPlayerInfoUpdateSocialTest, PartyPartnerAlignmentClass)
{
    RvTaskMessage361* pkMember = new RvTaskMessage361();
    pkMember->m_record.m_unitId = 9;
    pkMember->m_record.m_partnerDevilId = 3;
    pkMember->m_record.m_partnerAlignment = 7;
    Send(pkMember);
    EXPECT_EQ(Data().m_party.at(9).m_partnerAlignment, 255);
    struct Case
    {
        int32_t iDevilId;
        uint8_t ucClass;
    };
    // The ids -1 and 99 have no devil record and fall back to class 0. Devil 3 comes directly
    // before them, so its 255 must not linger.
    const Case akCases[] = {{4, 1}, {5, 0}, {3, 255}, {-1, 0}, {99, 0}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iDevilId);
        Send(new RvTaskMessage372(9, 14, static_cast<uint32_t>(kCase.iDevilId), 20, 19));
        EXPECT_EQ(Data().m_party.at(9).m_partnerDevilId, static_cast<uint32_t>(kCase.iDevilId));
        EXPECT_EQ(Data().m_party.at(9).m_partnerAlignment, kCase.ucClass);
    }
    EXPECT_EQ(Data().m_party.at(9).m_partnerModelId, -1);
}

// Status messages find their target by unit id, which may be a member's own or that of a member's
// partner.
TEST_F(RvPlayerInfoUpdateSocialTest, PartyMemberStatusAndPartner)
{
    PartyMember(9, "Ben", 0);
    RvTaskMessage361* pkMember = new RvTaskMessage361();
    pkMember->m_record.m_unitId = 11;
    // Links unit 12 to member 11. Without this id the partner status below would have no member to
    // go to.
    pkMember->m_record.m_partnerUnitId = 12;
    pkMember->m_record.m_partnerDevilId = RvPartyMemberRecord::NO_PARTNER_DEVIL;
    pkMember->m_record.m_value2 = 4;
    Send(pkMember);
    RvTaskMessage371* pkStatus = new RvTaskMessage371();
    pkStatus->m_unitId = 9;
    pkStatus->m_hp = 40;
    pkStatus->m_maxHp = 50;
    pkStatus->m_mp = 7;
    pkStatus->m_maxMp = 8;
    // An entry with default values is enough, as the check asks just whether key 801 arrived.
    pkStatus->m_statusEffects[801] = {};
    Send(pkStatus);
    RvTaskMessage371* pkPartnerStatus = new RvTaskMessage371();
    pkPartnerStatus->m_unitId = 12;
    pkPartnerStatus->m_hp = 3;
    pkPartnerStatus->m_maxHp = 9;
    Send(pkPartnerStatus);
    // The maximum HP, 20, comes before the current HP, 19.
    Send(new RvTaskMessage372(9, 14, static_cast<uint32_t>(-1), 20, 19));
    Send(new RvTaskMessage374(11, 1, 2, 3, 4, -1));
    Send(new RvTaskMessage374(13, 1, 2, 3, 4, 5)); // no such member
    Send(new RvTaskMessage(373, 9, 77));
    Tick();
    const RvPartyMemberRecord& kBen = Data().m_party.at(9);
    EXPECT_EQ(kBen.m_hp, 40);
    EXPECT_EQ(kBen.m_maxHp, 50);
    EXPECT_EQ(kBen.m_mp, 7);
    EXPECT_EQ(kBen.m_maxMp, 8);
    EXPECT_EQ(kBen.m_statusEffects.count(801), 1u);
    EXPECT_EQ(kBen.m_partnerUnitId, 14);
    EXPECT_EQ(kBen.m_partnerMaxHp, 20);
    EXPECT_EQ(kBen.m_partnerHp, 19);
    EXPECT_EQ(kBen.m_zoneId, 77);
    const RvPartyMemberRecord& kOther = Data().m_party.at(11);
    // The member record was sent with 4 here, but that value does not last.
    EXPECT_EQ(kOther.m_value2, -1);
    EXPECT_EQ(kOther.m_partnerHp, 3);
    EXPECT_EQ(kOther.m_partnerMaxHp, 9);
    EXPECT_EQ(kOther.m_partnerValues[3], 4);
    EXPECT_EQ(kOther.m_partnerValue4, -1);
    // The messages for the units 12 and 13 must not have added members of their own.
    EXPECT_EQ(Data().m_party.size(), 2u);
}

} // namespace
