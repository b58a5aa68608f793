// The social side: the other players' parties, clans, friends and the block list, mail and the boards. The other
// player beside the player (the field's unit) takes and makes invitations, talks in the party's chat and leaves
// when the run's driver says so.

#include "client/sample/SampleServer/SampleServer.h"
#include "client/sample/SampleFieldWorld.h"
#include "client/sample/SampleSocialWorld.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

namespace {

using namespace sample_social;

// The request results the client reads (the request-result task): delivered and waiting for the other side, then
// accepted; no such player.
constexpr uint16_t INVITE_DELIVERED = 200;
constexpr uint16_t INVITE_ACCEPTED = 202;
constexpr uint16_t INVITE_NO_PLAYER = 203;
// The chat channel code of a party line.
constexpr uint16_t CHAT_PARTY = 41;
// How long the other player takes to answer an invitation.
constexpr double ANSWER_DELAY = 1.0;
// The scene packets: a facility step (the unit, its kind, a value) and the scene's end.
constexpr uint16_t EVENT_FACILITY = 174;
constexpr uint16_t EVENT_END = 187;

// Plays the other side of the social features for one client. Handle routes the client's packets
// to the private handlers, Tick delivers the one answer that comes late, and OnEvent lets the
// run's driver act as the other player or the friend. All three share the flags below: m_bInParty
// with m_bPlayerLeads, m_bInClan, m_bFriendListed and m_bTerminalOpen decide whether a request is
// accepted, and the replies mirror every change of them to the client. Party and clan have exactly
// two members here, the player and OTHER_UNIT, so no member list is kept.
class SampleSocialArea : public SampleArea
{
public:
    explicit SampleSocialArea(SampleServer& kServer) : SampleArea(kServer, "social", Side::Game) {}

    // Returns false for a packet that is not this area's. Otherwise Dispatch looks the id up in
    // the table and calls the member function beside it.
    bool Handle(uint16_t usId, KvUnPacker& kPacket) override
    {
        // The scene's reply (183) is this area's only while the terminal's scene runs.
        if (usId == 183 && !m_bTerminalOpen)
            return false;
        // Each row pairs a packet id with its handler. A new request needs a row here as well as
        // its method. The table is static because it is the same for every call.
        static const Handler<SampleSocialArea> akTable[] = {
            {183, &SampleSocialArea::TerminalClosed}, {210, &SampleSocialArea::PartyInvite},
            {213, &SampleSocialArea::PartyAccept},    {216, &SampleSocialArea::PartyRefuse},
            {218, &SampleSocialArea::PartyLeave},     {221, &SampleSocialArea::PartyDisband},
            {224, &SampleSocialArea::PartyLeader},    {227, &SampleSocialArea::PartyRule},
            {235, &SampleSocialArea::PartyExpel},     {296, &SampleSocialArea::BoardOwn},
            {298, &SampleSocialArea::BoardPage},      {300, &SampleSocialArea::BoardDetail},
            {302, &SampleSocialArea::BoardPost},      {304, &SampleSocialArea::BoardChange},
            {306, &SampleSocialArea::BoardWithdraw},
            {189, &SampleSocialArea::FriendList},     {192, &SampleSocialArea::FriendRequest},
            {196, &SampleSocialArea::FriendDelete},
            {198, &SampleSocialArea::ProfileUpdate},  {342, &SampleSocialArea::ClanFound},
            {334, &SampleSocialArea::ClanChat},       {336, &SampleSocialArea::ClanMembers},
            {338, &SampleSocialArea::ClanMemberDetails},
            {156, &SampleSocialArea::PostList},       {158, &SampleSocialArea::PostReceive},
            {160, &SampleSocialArea::PresentDetail},  {457, &SampleSocialArea::PromotionCode},
            {481, &SampleSocialArea::ClanEmblem},     {328, &SampleSocialArea::ClanRank},
        };
        return Dispatch(*this, akTable, usId, kPacket);
    }

    void Tick(double dNow) override
    {
        // A negative m_dAcceptAt means no invitation is waiting. With an invitation at 12.5 and
        // ANSWER_DELAY of 1.0, the first tick at or after 13.5 gets through.
        if (m_dAcceptAt >= 0.0 && dNow >= m_dAcceptAt) {
            // Cleared before the party is formed, so that the next tick does not accept the same
            // invitation again.
            m_dAcceptAt = -1.0;
            m_kServer.Log("social %s accepts the invitation", OTHER_NAME);
            // The two member records (215) go out before the accepted result (211), so the client
            // already holds the party when it reads the result. The player invited and therefore
            // leads.
            FormParty(true);
            KvPacker kResult;
            kResult.Init(211, "");
            kResult.AddString(OTHER_NAME, "");
            kResult.AddUShort(INVITE_ACCEPTED, "");
            m_kServer.SendToGame(kResult);
        }
    }

    // "invite": the other player invites the player; "say TEXT": the other player speaks in the party's chat;
    // "status HP MP": the other player's gauges; "leave": the other player leaves the party; "expel": the other
    // player, leading, removes the player from it.
    bool OnEvent(const std::string& kEvent, const std::vector<std::string>& kArguments) override
    {
        // Only offers the party. Nothing is stored, and the party forms when the client sends 213
        // with this name and INVITATION_VALUE.
        if (kEvent == "invite") {
            KvPacker kInvite;
            kInvite.Init(212, "");
            kInvite.AddString(OTHER_NAME, "");
            kInvite.AddUInt(INVITATION_VALUE, "");
            return m_kServer.SendToGame(kInvite);
        }
        // The driver's words arrive split, so they are joined again with single spaces: "hello"
        // and "there" become "hello there". No party is required for the line to be sent.
        if (kEvent == "say" && !kArguments.empty()) {
            std::string kText;
            for (const std::string& kWord : kArguments)
                kText += (kText.empty() ? "" : " ") + kWord;
            KvPacker kLine;
            kLine.Init(40, "");
            kLine.AddUShort(CHAT_PARTY, "");
            kLine.AddString(OTHER_NAME, "");
            kLine.AddString(kText, "");
            return m_kServer.SendToGame(kLine);
        }
        // Needs a party and exactly two arguments, or the event falls through to the final false.
        // Both must be numbers, since std::stoi throws on other text. "status 40 10" sends 40 of
        // 100 HP and 10 of 50 MP.
        if (kEvent == "status" && kArguments.size() == 2 && m_bInParty) {
            m_usOtherHp = static_cast<uint16_t>(std::stoi(kArguments[0]));
            m_usOtherMp = static_cast<uint16_t>(std::stoi(kArguments[1]));
            KvPacker kStatus;
            kStatus.Init(231, "");
            kStatus.AddInt(OTHER_UNIT, "");
            kStatus.AddChar(static_cast<int8_t>(OTHER_LEVEL), "");
            kStatus.AddUShort(m_usOtherHp, "");
            kStatus.AddUShort(OTHER_HP_MAX, "");
            kStatus.AddUShort(m_usOtherMp, "");
            kStatus.AddUShort(OTHER_MP_MAX, "");
            kStatus.AddChar(0, "");
            return m_kServer.SendToGame(kStatus);
        }
        // MemberLeft sends the packets and clears the party state, so both driver events that end
        // a party only choose which unit goes.
        if (kEvent == "leave" && m_bInParty) {
            MemberLeft(OTHER_UNIT);
            return true;
        }
        // Only a leader can remove a member, so this works after the player accepted an invitation
        // or handed the lead over with 224, not while the player leads.
        if (kEvent == "expel" && m_bInParty && !m_bPlayerLeads) {
            m_kServer.Log("social %s removes the player from the party", OTHER_NAME);
            MemberLeft(m_kServer.GetPlayer().iUnit);
            return true;
        }
        // "found": the player casts the clan-founding skill (as an item of the sample's NPC would have it cast).
        if (kEvent == "found") {
            // Starts the cast and no more: m_bInClan changes only when the client sends 342 with a
            // name. The sequence is incremented first, so the first cast carries 1. ClanFound ends
            // the cast with the sequence that the client's packet holds.
            return m_kServer.SendCastStart(m_kServer.GetPlayer().iUnit, CLAN_SKILL, ++m_cSequence, 0.5f);
        }
        // "clan-say TEXT": the other player speaks in the clan's chat.
        if (kEvent == "clan-say" && !kArguments.empty() && m_bInClan) {
            SendClanLine(OTHER_NAME, kArguments.front());
            return true;
        }
        // "terminal": the NPC beside the player is a terminal, whose scene opens the terminal board.
        if (kEvent == "terminal") {
            // Opens the gate in Handle, which from here on takes packet 183 for this area until
            // TerminalClosed clears the flag.
            m_bTerminalOpen = true;
            KvPacker kStep;
            kStep.Init(EVENT_FACILITY, "");
            kStep.AddInt(sample_field::NPC_UNIT, "");
            kStep.AddInt(OPEN_TERMINAL, "");
            kStep.AddInt(0, "");
            return m_kServer.SendToGame(kStep);
        }
        // "online": the friend logs in, in the sample zone.
        if (kEvent == "online" && m_bFriendListed) {
            m_bFriendOnline = true;
            KvPacker kChange;
            kChange.Init(199, "");
            kChange.AddInt(FRIEND_ID, "");
            // The two bits together give 3 and stand ahead of the two values that follow the id,
            // the status and the zone.
            kChange.AddChar(0x01 | 0x02, "");
            kChange.AddChar(FRIEND_ONLINE, "");
            kChange.AddInt(m_kServer.GetPlayer().iZone, "");
            return m_kServer.SendToGame(kChange);
        }
        return false;
    }

private:
    // Goes out with the invitation and must come back unchanged in 213, which ties the acceptance
    // to this invitation.
    static constexpr uint32_t INVITATION_VALUE = 77;
    // The player's gauges in the party are fixed values of this area. The player's record shows
    // them full, as both the current value and the maximum.
    static constexpr uint16_t OWN_HP_MAX = 120;
    static constexpr uint16_t OWN_MP_MAX = 60;
    static constexpr uint16_t OTHER_HP_MAX = 100;
    static constexpr uint16_t OTHER_MP_MAX = 50;

    // Answers an invitation in two steps: 211 with 200 at once, then from Tick, one second later,
    // the member records and 211 with 202. An unknown name gets 203 and nothing more.
    void PartyInvite(KvUnPacker& kPacket)
    {
        const std::string kName = SampleServer::ReadString(kPacket);
        m_kServer.Log("game 210 party invite \"%s\"", kName.c_str());
        // An invitation while the party already stands counts as unknown too, because the party
        // has room for this one other player only.
        const bool bKnown = kName == OTHER_NAME && !m_bInParty;
        KvPacker kResult;
        kResult.Init(211, "");
        kResult.AddString(kName, "");
        kResult.AddUShort(bKnown ? INVITE_DELIVERED : INVITE_NO_PLAYER, "");
        m_kServer.SendToGame(kResult);
        // Only a delivered invitation starts the timer, so a refused name leaves any answer
        // already under way as it was.
        if (bKnown)
            m_dAcceptAt = m_kServer.Now() + ANSWER_DELAY;
    }

    // The player takes the other player's invitation: the other player leads.
    void PartyAccept(KvUnPacker& kPacket)
    {
        const std::string kName = SampleServer::ReadString(kPacket);
        const uint32_t uiValue = kPacket.GetUInt();
        m_kServer.Log("game 213 party accept \"%s\" %u", kName.c_str(), uiValue);
        // Name, value and the absence of a party must all fit. Otherwise the packet is logged and
        // gets no reply.
        if (kName == OTHER_NAME && uiValue == INVITATION_VALUE && !m_bInParty)
            FormParty(false);
    }

    // Refusing also stops a pending answer in Tick, so no party forms afterwards from an earlier
    // invitation. The reply repeats the name and is sent whatever the name or value.
    void PartyRefuse(KvUnPacker& kPacket)
    {
        const std::string kName = SampleServer::ReadString(kPacket);
        const uint32_t uiValue = kPacket.GetUInt();
        m_kServer.Log("game 216 party refuse \"%s\" %u", kName.c_str(), uiValue);
        m_dAcceptAt = -1.0;
        KvPacker kAnswer;
        kAnswer.Init(217, "");
        kAnswer.AddString(kName, "");
        m_kServer.SendToGame(kAnswer);
    }

    void PartyLeave(KvUnPacker&)
    {
        m_kServer.Log("game 218 party leave");
        // The result goes out before MemberLeft, which clears m_bInParty. The later test of the
        // flag still sees the state the result was based on. 0 stands for done and 1 for refused,
        // as in the other party results.
        Result(219, m_bInParty ? 0 : 1);
        if (m_bInParty)
            MemberLeft(m_kServer.GetPlayer().iUnit);
    }

    void PartyDisband(KvUnPacker&)
    {
        m_kServer.Log("game 221 party disband");
        // Only the leader may end the party for both. The result (222) is sent either way, and the
        // end of the party (223) only when it was allowed.
        const bool bAllowed = m_bInParty && m_bPlayerLeads;
        Result(222, bAllowed ? 0 : 1);
        if (!bAllowed)
            return;
        // m_bPlayerLeads may keep its old value here, since each test of it also asks for
        // m_bInParty and FormParty sets it anew.
        m_bInParty = false;
        KvPacker kGone;
        kGone.Init(223, "");
        m_kServer.SendToGame(kGone);
    }

    // Hands the lead to the other player, the one unit accepted. Afterwards the player's own
    // disband, rule and expel requests get result 1, and the driver's "expel" starts to work.
    void PartyLeader(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        m_kServer.Log("game 224 party leader %d", iUnit);
        const bool bAllowed = m_bInParty && m_bPlayerLeads && iUnit == OTHER_UNIT;
        Result(225, bAllowed ? 0 : 1);
        if (!bAllowed)
            return;
        m_bPlayerLeads = false;
        KvPacker kLeader;
        kLeader.Init(226, "");
        kLeader.AddInt(iUnit, "");
        m_kServer.SendToGame(kLeader);
    }

    void PartyRule(KvUnPacker& kPacket)
    {
        const uint8_t ucRule = kPacket.GetUChar();
        m_kServer.Log("game 227 party rule %u", ucRule);
        // Rules 0, 1 and 2 are accepted, while 3 and above get result 1. The rule is passed back
        // to the client in 229 and not kept, so a new party starts without one.
        const bool bAllowed = m_bInParty && m_bPlayerLeads && ucRule < 3;
        Result(228, bAllowed ? 0 : 1);
        if (!bAllowed)
            return;
        KvPacker kRule;
        kRule.Init(229, "");
        kRule.AddUChar(ucRule, "");
        m_kServer.SendToGame(kRule);
    }

    // The answer is built here and not by Result, because 236 carries its result as a 32-bit value
    // where Result writes 16 bits. The unit is read unsigned, hence the cast of OTHER_UNIT for the
    // comparison.
    void PartyExpel(KvUnPacker& kPacket)
    {
        const uint32_t uiUnit = kPacket.GetUInt();
        m_kServer.Log("game 235 party expel %u", uiUnit);
        const bool bAllowed = m_bInParty && m_bPlayerLeads && uiUnit == static_cast<uint32_t>(OTHER_UNIT);
        KvPacker kAnswer;
        kAnswer.Init(236, "");
        kAnswer.AddInt(bAllowed ? 0 : 1, "");
        m_kServer.SendToGame(kAnswer);
        if (bAllowed)
            MemberLeft(OTHER_UNIT);
    }

    // The short answer shared by leave, disband, leader and rule: the packet id and a 16-bit
    // result.
    void Result(uint16_t usId, uint16_t usResult)
    {
        KvPacker kAnswer;
        kAnswer.Init(usId, "");
        kAnswer.AddUShort(usResult, "");
        m_kServer.SendToGame(kAnswer);
    }

    // Both members' records, to the player: the player leads when the player invited.
    void FormParty(bool bPlayerLeads)
    {
        m_bInParty = true;
        m_bPlayerLeads = bPlayerLeads;
        m_usOtherHp = OTHER_HP_MAX;
        m_usOtherMp = OTHER_MP_MAX;
        const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        const SampleServer::Character& kOwn = m_kServer.Selected();
        SendMember(kPlayer.iUnit, kOwn.kName, bPlayerLeads, static_cast<uint8_t>(kOwn.cLevel), OWN_HP_MAX, OWN_HP_MAX,
                   OWN_MP_MAX, OWN_MP_MAX);
        SendMember(OTHER_UNIT, OTHER_NAME, !bPlayerLeads, OTHER_LEVEL, m_usOtherHp, OTHER_HP_MAX, m_usOtherMp,
                   OTHER_MP_MAX);
    }

    // Writes one member's record (215). The client reads the fields by position, so their order
    // and widths are fixed and the zero fields must stay even though they carry nothing here. Both
    // members get the player's zone.
    void SendMember(int32_t iUnit, const std::string& kName, bool bLeader, uint8_t ucLevel, uint16_t usHp,
                    uint16_t usHpMax, uint16_t usMp, uint16_t usMpMax)
    {
        KvPacker kRecord;
        kRecord.Init(215, "");
        kRecord.AddInt(iUnit, "");
        kRecord.AddString(kName, "");
        kRecord.AddChar(bLeader ? 1 : 0, "");
        kRecord.AddUChar(ucLevel, "");
        kRecord.AddUShort(usHp, "");
        kRecord.AddUShort(usHpMax, "");
        kRecord.AddUShort(usMp, "");
        kRecord.AddUShort(usMpMax, "");
        kRecord.AddChar(0, ""); // no status effects
        kRecord.AddInt(0, "");  // no partner
        kRecord.AddUInt(0, "");
        kRecord.AddUShort(0, "");
        kRecord.AddUShort(0, "");
        kRecord.AddInt(m_kServer.GetPlayer().iZone, "");
        for (int i = 0; i < 4; ++i)
            kRecord.AddUChar(0, "");
        kRecord.AddChar(0, "");
        m_kServer.SendToGame(kRecord);
    }

    // A member left: the party of two ends with it.
    void MemberLeft(int32_t iUnit)
    {
        KvPacker kLeft;
        kLeft.Init(220, "");
        kLeft.AddInt(iUnit, "");
        m_kServer.SendToGame(kLeft);
        // The player's unit id decides between the two cases, so callers must pass either that id
        // or OTHER_UNIT.
        if (iUnit != m_kServer.GetPlayer().iUnit) {
            KvPacker kGone;
            kGone.Init(223, "");
            m_kServer.SendToGame(kGone);
        }
        m_bInParty = false;
        m_bPlayerLeads = false;
    }

    // ---- friends: the friend the server plays takes a request and is listed offline until the driver logs it in

    static constexpr int8_t FRIEND_ONLINE = 3;

    // The friend list the client asks for once in the zone: the player's own profile (which the friend window's own
    // line shows), then each friend, every one carrying the list's length.
    void FriendList(KvUnPacker&)
    {
        m_kServer.Log("game 189 friend list (%d friends)", m_bFriendListed ? 1 : 0);
        KvPacker kProfile;
        kProfile.Init(190, "");
        kProfile.AddString(m_kServer.Selected().kName, "");
        for (int i = 0; i < 4; ++i)
            kProfile.AddUChar(0, "");
        kProfile.AddChar(0, "");
        kProfile.AddString(OWN_COMMENT, "");
        kProfile.AddChar(1, "");
        kProfile.AddChar(1, "");
        m_kServer.SendToGame(kProfile);
        if (!m_bFriendListed)
            return;
        KvPacker kFriend;
        kFriend.Init(191, "");
        kFriend.AddChar(1, ""); // the list's length
        kFriend.AddChar(0, "");
        // The status comes from the online flag, so a list asked for after the driver's "online"
        // event shows 3, and one asked for before it shows 0.
        AddFriend(kFriend, FRIEND_ID, FRIEND_NAME, m_bFriendOnline ? FRIEND_ONLINE : 0, FRIEND_COMMENT);
        m_kServer.SendToGame(kFriend);
    }

    // A friend's entry from its id on, as the list and an added friend carry it.
    void AddFriend(KvPacker& kPacker, int32_t iId, const std::string& kName, int8_t cStatus, const char* pcComment)
    {
        kPacker.AddInt(iId, "");
        kPacker.AddString(kName, "");
        for (int i = 0; i < 4; ++i)
            kPacker.AddUChar(0, "");
        kPacker.AddChar(0, "");
        kPacker.AddChar(cStatus, "");
        kPacker.AddInt(m_kServer.GetPlayer().iZone, "");
        kPacker.AddChar(0, "");
        kPacker.AddString(pcComment, "");
    }

    // Two names are known, the sample friend and the other player. The answer (193) repeats the
    // name with 0 or -1, and for a known name the new entry follows in 197.
    void FriendRequest(KvUnPacker& kPacket)
    {
        const std::string kName = SampleServer::ReadString(kPacket);
        m_kServer.Log("game 192 friend request \"%s\"", kName.c_str());
        const bool bKnown = kName == FRIEND_NAME || kName == OTHER_NAME;
        KvPacker kAnswer;
        kAnswer.Init(193, "");
        kAnswer.AddString(kName, "");
        kAnswer.AddInt(bKnown ? 0 : -1, "");
        m_kServer.SendToGame(kAnswer);
        if (!bKnown)
            return;
        const bool bFriend = kName == FRIEND_NAME;
        // The old value is kept with the or, so a request that names the other player does not
        // take the listed friend off the list.
        m_bFriendListed = m_bFriendListed || bFriend;
        KvPacker kAdded;
        kAdded.Init(197, "");
        // The first byte of 197 tells its two forms apart: 1 with a whole friend entry for an
        // addition, 0 with only the id for a removal, as FriendDelete sends it.
        kAdded.AddChar(1, "");
        // The friend is not logged in yet; the other player stands in the zone.
        AddFriend(kAdded, bFriend ? FRIEND_ID : OTHER_UNIT, kName, bFriend ? 0 : FRIEND_ONLINE,
                  bFriend ? FRIEND_COMMENT : "");
        m_kServer.SendToGame(kAdded);
    }

    void FriendDelete(KvUnPacker& kPacket)
    {
        const int32_t iFriend = kPacket.GetInt();
        m_kServer.Log("game 196 friend delete %d", iFriend);
        // Only FRIEND_ID clears the flag; another id leaves the list as it is. The removal is
        // confirmed to the client for whatever id it sent.
        m_bFriendListed = m_bFriendListed && iFriend != FRIEND_ID;
        KvPacker kRemoved;
        kRemoved.Init(197, "");
        kRemoved.AddChar(0, "");
        kRemoved.AddInt(iFriend, "");
        m_kServer.SendToGame(kRemoved);
    }

    // Takes note of the update in the log and sends no answer. Only the first byte is read, and
    // the profile in FriendList keeps its fixed comment.
    void ProfileUpdate(KvUnPacker& kPacket)
    {
        const uint8_t ucBits = static_cast<uint8_t>(kPacket.GetChar());
        m_kServer.Log("game 198 profile update %u", ucBits);
    }

    // Set by a request for FRIEND_NAME and cleared by deleting FRIEND_ID. The friend list and the
    // driver's "online" event depend on it.
    bool m_bFriendListed = false;
    bool m_bFriendOnline = false;

    // ---- the post box: the other player's present with its letter, and a parcel

    void PostList(KvUnPacker& kPacket)
    {
        const int32_t iWanted = kPacket.GetInt();
        m_kServer.Log("game 156 post list %d", iWanted);
        KvPacker kList;
        kList.Init(157, "");
        kList.AddInt(0, "");
        // The client's wish is limited to what the box holds: 5 wanted with 2 items gives 2. A
        // negative wish stays negative here, is written as 0 below, and makes the loop stop before
        // its first item, so count and items agree.
        const int32_t iCount = std::min<int32_t>(iWanted, static_cast<int32_t>(m_kPost.size()));
        kList.AddInt(std::max(iCount, 0), "");
        int32_t iSent = 0;
        for (const auto& kItem : m_kPost) {
            // Counts before it writes, so exactly iCount items follow. The map gives them in
            // ascending order of their ids.
            if (iSent++ >= iCount)
                break;
            kList.AddInt(kItem.first, "");
            kList.AddChar(kItem.second.cKind, "");
            kList.AddInt(kItem.second.iKey, "");
            kList.AddInt(kItem.second.iProduct, "");
            kList.AddInt(0, "");
            kList.AddInt(1, "");
        }
        m_kServer.SendToGame(kList);
    }

    void PostReceive(KvUnPacker& kPacket)
    {
        const int32_t iPost = kPacket.GetInt();
        const int32_t iSlot = kPacket.GetInt();
        // erase returns how many entries went, 0 or 1 for a map, so one call both takes the item
        // out and tells whether it was there. Receiving the same item twice gives -1 the second
        // time. The slot is only logged.
        const bool bHeld = m_kPost.erase(iPost) > 0;
        m_kServer.Log("game 158 post receive %d into %d%s", iPost, iSlot, bHeld ? "" : " (no such item)");
        KvPacker kAnswer;
        kAnswer.Init(159, "");
        kAnswer.AddInt(iPost, "");
        kAnswer.AddInt(bHeld ? 0 : -1, "");
        m_kServer.SendToGame(kAnswer);
    }

    void PresentDetail(KvUnPacker& kPacket)
    {
        const int32_t iKey = kPacket.GetInt();
        m_kServer.Log("game 160 present %d", iKey);
        KvPacker kAnswer;
        kAnswer.Init(161, "");
        kAnswer.AddInt(iKey, "");
        kAnswer.AddInt(iKey == PRESENT_KEY ? 0 : -1, "");
        // The sender and the letter follow only a result of 0. For another key the packet ends
        // after -1. The key is compared with the constant and not looked up in the box, so the
        // letter can still be read once the present has been received.
        if (iKey == PRESENT_KEY) {
            kAnswer.AddChar(0, "");
            kAnswer.AddString(OTHER_NAME, "");
            kAnswer.AddString(PRESENT_LETTER, "");
        }
        m_kServer.SendToGame(kAnswer);
    }

    // A promotion code: the sample's code grants its item once, into the post box; any other code is wrong.
    void PromotionCode(KvUnPacker& kPacket)
    {
        const std::string kCode = SampleServer::ReadString(kPacket);
        // The code alone is not enough, it must also be unused. The first use gives result 0 with
        // the item, the same code again gives 4, and another code gives 1.
        const bool bGranted = kCode == PROMOTION_CODE && !m_bPromotionTaken;
        m_kServer.Log("game 457 promotion code \"%s\"%s", kCode.c_str(), bGranted ? " granted" : " refused");
        KvPacker kAnswer;
        kAnswer.Init(458, "");
        kAnswer.AddString(kCode, "");
        kAnswer.AddInt(bGranted ? 0 : (kCode == PROMOTION_CODE ? PROMOTION_USED : PROMOTION_WRONG), "");
        if (bGranted) {
            m_bPromotionTaken = true;
            // Puts the item into the box under its own id before the answer leaves, so a post list
            // asked for after the answer contains it. It has no letter, hence the key of -1.
            m_kPost[PROMOTION_POST] = PostItem{0, -1, PRESENT_PRODUCT};
            kAnswer.AddInt(PROMOTION_POST, "");
            kAnswer.AddInt(PRESENT_PRODUCT, "");
            kAnswer.AddChar(1, "");
        }
        m_kServer.SendToGame(kAnswer);
    }

    // The promotion answers the client tells apart: a code used before, a code the server does not know.
    static constexpr int32_t PROMOTION_USED = 4;
    static constexpr int32_t PROMOTION_WRONG = 1;
    // Stays set after the item has been received. It, and not the content of the box, is what
    // makes the code work only once.
    bool m_bPromotionTaken = false;

    // An item of the post box, whose id is the key of m_kPost. iKey is what the client sends in
    // 160 to read a letter, and it is -1 for items without one.
    struct PostItem
    {
        int8_t cKind;
        int32_t iKey;
        int32_t iProduct;
    };
    std::map<int32_t, PostItem> m_kPost = {{PRESENT_POST, {-2, PRESENT_KEY, PRESENT_PRODUCT}},
                                           {PARCEL_POST, {0, -1, PARCEL_PRODUCT}}};

    // ---- the clan: founded with the name the player gives; the other player joins at once

    void ClanFound(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int8_t cSequence = kPacket.GetChar();
        m_kClanName = SampleServer::ReadString(kPacket);
        m_kServer.Log("game 342 clan found %d %d \"%s\"", iUnit, cSequence, m_kClanName.c_str());
        const bool bFounded = !m_bInClan && !m_kClanName.empty();
        KvPacker kResult;
        kResult.Init(311, "");
        kResult.AddInt(bFounded ? CLAN_ID : -1, "");
        kResult.AddChar(bFounded ? 0 : -2, "");
        m_kServer.SendToGame(kResult);
        // The skill's cast is over.
        m_kServer.SendCastOver(iUnit, CLAN_SKILL, cSequence);
        if (!bFounded)
            return;
        m_bInClan = true;
        const int32_t iOwn = m_kServer.GetPlayer().iUnit;
        m_kServer.Log("social clan \"%s\" founded", m_kClanName.c_str());
        KvPacker kClan;
        kClan.Init(337, "");
        kClan.AddInt(CLAN_ID, "");
        kClan.AddString(m_kClanName, "");
        kClan.AddUInt(static_cast<uint32_t>(m_kServer.GetPlayer().iZone), "");
        // The number of members, followed by that many unit ids. Both have to change together.
        kClan.AddChar(2, "");
        kClan.AddInt(iOwn, "");
        kClan.AddInt(OTHER_UNIT, "");
        kClan.AddChar(CLAN_LEVEL, "");
        for (uint8_t ucByte : m_aucEmblem)
            kClan.AddUChar(ucByte, "");
        // A block of 32 bytes in which the four low bits of bytes 0 and 4 are set and everything
        // else is zero. It is sent with its length through AddVariable.
        uint8_t aucAvailable[32] = {};
        aucAvailable[0] = 0x0F;
        aucAvailable[4] = 0x0F;
        kClan.AddVariable(aucAvailable, sizeof(aucAvailable), "");
        m_kServer.SendToGame(kClan);

        SendClanMembers();
    }

    // The clan task asks for the members again now and then.
    void ClanMembers(KvUnPacker&)
    {
        m_kServer.Log("game 336 clan members");
        if (m_bInClan)
            SendClanMembers();
    }

    // The details of some of the clan's members (338: the clan and their ids), as the member list carries them.
    void ClanMemberDetails(KvUnPacker& kPacket)
    {
        const int32_t iClan = kPacket.GetInt();
        const int8_t cCount = kPacket.GetChar();
        std::vector<int32_t> kIds;
        // A count of 0 or below reads no ids, and the answer then holds no members.
        for (int i = 0; i < cCount; ++i)
            kIds.push_back(kPacket.GetInt());
        m_kServer.Log("game 338 clan member details %d, %d members", iClan, static_cast<int>(kIds.size()));
        // Tests membership in the asked ids, so an id sent twice still gives one entry and an
        // unknown id gives none.
        const auto Asked = [&kIds](int32_t iId) { return std::find(kIds.begin(), kIds.end(), iId) != kIds.end(); };
        KvPacker kMembers;
        kMembers.Init(339, "");
        kMembers.AddInt(iClan, "");
        const bool bOwn = Asked(m_kServer.GetPlayer().iUnit), bOther = Asked(OTHER_UNIT);
        const bool bClan = m_bInClan && iClan == CLAN_ID;
        // The count is the sum of the two flags and must match the entries written below. Asking
        // for the player, the other player and a stranger gives 2; asking in another clan's name
        // gives 0 and no entries.
        kMembers.AddChar(bClan ? static_cast<int8_t>(bOwn + bOther) : 0, "");
        if (bClan && bOwn)
            AddClanMember(kMembers, m_kServer.GetPlayer().iUnit, m_kServer.Selected().kName, OWN_COMMENT, CLAN_MASTER);
        if (bClan && bOther)
            AddClanMember(kMembers, OTHER_UNIT, OTHER_NAME, OTHER_CLAN_COMMENT, m_ucOtherRank);
        m_kServer.SendToGame(kMembers);
    }

    // The whole list in the same packet as the details (339). The fixed count of 2 stands for the
    // two entries after it.
    void SendClanMembers()
    {
        KvPacker kMembers;
        kMembers.Init(339, "");
        kMembers.AddInt(CLAN_ID, "");
        kMembers.AddChar(2, "");
        AddClanMember(kMembers, m_kServer.GetPlayer().iUnit, m_kServer.Selected().kName, OWN_COMMENT, CLAN_MASTER);
        AddClanMember(kMembers, OTHER_UNIT, OTHER_NAME, OTHER_CLAN_COMMENT, m_ucOtherRank);
        m_kServer.SendToGame(kMembers);
    }

    // One member's entry in 339, used by both senders of that packet so that the layouts cannot
    // drift apart. The rank is passed in at the time of sending, so a list sent after a rank
    // change shows the new one.
    void AddClanMember(KvPacker& kPacker, int32_t iMember, const std::string& kName, const char* pcComment,
                       uint8_t ucRank)
    {
        kPacker.AddInt(iMember, "");
        kPacker.AddString(kName, "");
        kPacker.AddString(pcComment, "");
        kPacker.AddUChar(ucRank, "");
        kPacker.AddChar(1, ""); // online
        kPacker.AddChar(3, "");
        kPacker.AddChar(0, "");
        kPacker.AddChar(0, "");
        kPacker.AddUInt(static_cast<uint32_t>(m_kServer.GetPlayer().iZone), "");
        kPacker.AddInt(0, "");
        kPacker.AddChar(0, "");
        kPacker.AddInt(0, "");
    }

    // A clan line the player sends (334): to every member, the player included.
    void ClanChat(KvUnPacker& kPacket)
    {
        const int32_t iClan = kPacket.GetInt();
        const std::string kText = SampleServer::ReadString(kPacket);
        m_kServer.Log("game 334 clan chat %d \"%s\"", iClan, kText.c_str());
        // A line for another clan, or without a clan, is dropped without an answer. The player's
        // own line comes back through 335 like that of the other player.
        if (m_bInClan && iClan == CLAN_ID)
            SendClanLine(m_kServer.Selected().kName, kText);
    }

    void SendClanLine(const std::string& kName, const std::string& kText)
    {
        KvPacker kLine;
        kLine.Init(335, "");
        kLine.AddInt(CLAN_ID, "");
        kLine.AddString(kName, "");
        kLine.AddString(kText, "");
        m_kServer.SendToGame(kLine);
    }

    // The master's new emblem (in the wire's order): answered, then told to the members as the clan's changed data.
    void ClanEmblem(KvUnPacker& kPacket)
    {
        const int32_t iClan = kPacket.GetInt();
        // All eight bytes are read in the order they arrive and kept in that order. As the log
        // groups them, byte 0 belongs with bytes 2 to 4, and byte 1 with bytes 5 to 7.
        uint8_t aucEmblem[8];
        for (uint8_t& ucByte : aucEmblem)
            ucByte = kPacket.GetUChar();
        m_kServer.Log("game 481 clan emblem %d base %u (%u,%u,%u) mark %u (%u,%u,%u)", iClan, aucEmblem[0],
                      aucEmblem[2], aucEmblem[3], aucEmblem[4], aucEmblem[1], aucEmblem[5], aucEmblem[6], aucEmblem[7]);
        const bool bTaken = m_bInClan && iClan == CLAN_ID;
        KvPacker kAnswer;
        kAnswer.Init(484, "");
        kAnswer.AddInt(iClan, "");
        kAnswer.AddChar(bTaken ? 0 : -1, "");
        m_kServer.SendToGame(kAnswer);
        if (!bTaken)
            return;
        // Stored only after the request was accepted, so a refused emblem leaves the clan's data
        // alone.
        std::copy(std::begin(aucEmblem), std::end(aucEmblem), std::begin(m_aucEmblem));
        KvPacker kChanged;
        kChanged.Init(485, "");
        kChanged.AddInt(CLAN_ID, "");
        kChanged.AddChar(4, ""); // the emblem
        for (uint8_t ucByte : m_aucEmblem)
            kChanged.AddUChar(ucByte, "");
        m_kServer.SendToGame(kChanged);
    }

    // The master toggles a member's rank 1 (the sub-master): the answer, then the clan is told the new rank.
    void ClanRank(KvUnPacker& kPacket)
    {
        const int32_t iClan = kPacket.GetInt();
        const int32_t iMember = kPacket.GetInt();
        m_kServer.Log("game 328 clan rank %d member %d", iClan, iMember);
        // Only the other player's rank can change. The master's own id is refused with result 1,
        // like an unknown member or clan.
        const bool bAllowed = m_bInClan && iClan == CLAN_ID && iMember == OTHER_UNIT;
        KvPacker kAnswer;
        kAnswer.Init(329, "");
        kAnswer.AddInt(iClan, "");
        kAnswer.AddChar(bAllowed ? 0 : 1, "");
        m_kServer.SendToGame(kAnswer);
        if (!bAllowed)
            return;
        // The request names no rank, so the new one follows from the old: 0 becomes 1, and the
        // next request turns 1 back into 0. The new value is sent in 330 and appears in later
        // member lists.
        m_ucOtherRank = m_ucOtherRank == 1 ? 0 : 1;
        KvPacker kRank;
        kRank.Init(330, "");
        kRank.AddInt(CLAN_ID, "");
        kRank.AddChar(static_cast<int8_t>(m_ucOtherRank), "");
        kRank.AddInt(OTHER_UNIT, "");
        m_kServer.SendToGame(kRank);
    }

    static constexpr uint8_t CLAN_MASTER = 2;
    uint8_t m_ucOtherRank = 0;
    // Starts as the sample's emblem and is replaced by 481. An array member cannot be initialised
    // from another array, so the bytes are named one by one.
    uint8_t m_aucEmblem[8] = {CLAN_EMBLEM[0], CLAN_EMBLEM[1], CLAN_EMBLEM[2], CLAN_EMBLEM[3],
                              CLAN_EMBLEM[4], CLAN_EMBLEM[5], CLAN_EMBLEM[6], CLAN_EMBLEM[7]};
    // Set when a clan is founded and not cleared again in this class. It opens the clan's chat,
    // emblem and ranks, and decides which terminal entries the player may post.
    bool m_bInClan = false;
    std::string m_kClanName;
    int8_t m_cSequence = 0;

    // ---- the party board: the invite board (kind 2) and the aspire board (kind 0), newest entry first

    struct BoardEntry
    {
        int32_t iKind;
        uint8_t ucPurpose;
        uint8_t ucStyle;
        uint16_t usStart;
        uint16_t usEnd;
        std::string kPoster;
        std::string kComment;
    };

    void BoardOwn(KvUnPacker& kPacket)
    {
        const int32_t iKind = kPacket.GetInt();
        m_kServer.Log("game 296 board own %d", iKind);
        // The client uses the same packets for both boards, and the kind in front decides. Kinds 4
        // and 6 go to the terminal's methods, which build and send their own answers.
        if (IsTerminal(iKind))
            return TerminalOwn(iKind);
        KvPacker kAnswer;
        kAnswer.Init(297, "");
        kAnswer.AddInt(iKind, "");
        kAnswer.AddInt(-1, ""); // nothing of the player's on that board
        m_kServer.SendToGame(kAnswer);
    }

    void BoardPage(KvUnPacker& kPacket)
    {
        const int32_t iKind = kPacket.GetInt();
        const int32_t iStart = kPacket.GetInt();
        // This value is not used, but it must be read because the filter comes after it in the
        // packet.
        kPacket.GetInt();
        const uint8_t ucFilter = kPacket.GetUChar();
        m_kServer.Log("game 298 board page %d from %d filter %u", iKind, iStart, ucFilter);
        if (IsTerminal(iKind))
            return TerminalPage(iKind, iStart, ucFilter);
        KvPacker kAnswer;
        kAnswer.Init(299, "");
        kAnswer.AddInt(iKind, "");
        // For a kind that neither board has, the answer ends after -1, in the place where a page
        // has 0.
        if (iKind != BOARD_INVITE && iKind != BOARD_ASPIRE) {
            kAnswer.AddInt(-1, "");
            m_kServer.SendToGame(kAnswer);
            return;
        }
        kAnswer.AddInt(0, "");
        kAnswer.AddInt(0, "");
        // Ids grow with each post, so walking the map backwards gives the newest entry first.
        for (auto kIt = Board().rbegin(); kIt != Board().rend(); ++kIt) {
            const BoardEntry& kEntry = kIt->second;
            // Filter 0 lets every purpose through, and another value only its own. A start id
            // above 0 is exclusive: from 5, the page begins with the highest id below 5. At 0 or
            // less it starts with the newest entry.
            if (kEntry.iKind != iKind || (ucFilter != 0 && kEntry.ucPurpose != ucFilter) ||
                (iStart > 0 && kIt->first >= iStart))
                continue;
            kAnswer.AddInt(kIt->first, "");
            kAnswer.AddUChar(kEntry.ucPurpose, "");
            kAnswer.AddUChar(kEntry.ucStyle, "");
            kAnswer.AddString(kEntry.kPoster, "");
        }
        kAnswer.AddInt(-1, ""); // the entries end
        kAnswer.AddInt(-1, ""); // and the board with them
        m_kServer.SendToGame(kAnswer);
    }

    void BoardDetail(KvUnPacker& kPacket)
    {
        const int32_t iKind = kPacket.GetInt();
        const int32_t iEntry = kPacket.GetInt();
        m_kServer.Log("game 300 board detail %d entry %d", iKind, iEntry);
        KvPacker kAnswer;
        kAnswer.Init(301, "");
        kAnswer.AddInt(iKind, "");
        kAnswer.AddInt(iEntry, "");
        // Kind and entry id are already in the answer for both boards. TerminalDetail adds the
        // rest, and sending stays here.
        if (IsTerminal(iKind)) {
            TerminalDetail(kAnswer, iKind, iEntry);
            m_kServer.SendToGame(kAnswer);
            return;
        }
        const auto kAt = Board().find(iEntry);
        // The id alone is not enough. An entry of the other kind counts as not found, because the
        // fields that follow depend on the kind. Not found is -10, with no fields after it.
        const bool bFound = kAt != Board().end() && kAt->second.iKind == iKind;
        kAnswer.AddInt(bFound ? 0 : -10, "");
        if (bFound) {
            const BoardEntry& kEntry = kAt->second;
            kAnswer.AddString(kEntry.kComment, "");
            kAnswer.AddString(kEntry.kPoster, "");
            for (int i = 0; i < 5; ++i)
                kAnswer.AddUChar(0, "");
            if (iKind == BOARD_INVITE)
                kAnswer.AddChar(2, ""); // the party's members
            kAnswer.AddUShort(kEntry.usStart, "");
            kAnswer.AddUShort(kEntry.usEnd, "");
            kAnswer.AddUInt(0, "");
            kAnswer.AddUInt(0, "");
        }
        m_kServer.SendToGame(kAnswer);
    }

    void BoardPost(KvUnPacker& kPacket)
    {
        const int32_t iKind = kPacket.GetInt();
        // The kind has been taken from the packet already, so TerminalPost gets it as an argument
        // and goes on reading with the first field.
        if (iKind == BOARD_MEMBER || iKind == BOARD_CLAN)
            return TerminalPost(iKind, kPacket);
        KvPacker kAnswer;
        kAnswer.Init(303, "");
        kAnswer.AddInt(iKind, "");
        if (iKind == BOARD_INVITE || iKind == BOARD_ASPIRE) {
            // The reads must stay inside braces, which C++ evaluates from left to right. As
            // arguments of an ordinary function call their order would not be fixed, and the
            // fields could be taken from the packet in the wrong order. The poster comes from the
            // server's selected character, not from the packet.
            BoardEntry kEntry{iKind,
                              kPacket.GetUChar(),
                              kPacket.GetUChar(),
                              kPacket.GetUShort(),
                              kPacket.GetUShort(),
                              m_kServer.Selected().kName,
                              SampleServer::ReadString(kPacket)};
            m_kServer.Log("game 302 board post %d purpose %u style %u %u-%u \"%s\"", iKind, kEntry.ucPurpose,
                          kEntry.ucStyle, kEntry.usStart, kEntry.usEnd, kEntry.kComment.c_str());
            // One above the highest id in the map, so the new entry is also the first of the next
            // page: after 7 comes 8. Board() fills an empty map from the seeds before rbegin is
            // read.
            const int32_t iId = Board().rbegin()->first + 1;
            Board()[iId] = kEntry;
            kAnswer.AddInt(0, "");
            kAnswer.AddInt(iId, "");
        } else {
            // A message to an entry's poster (kinds 1, 3, 5 and 7): delivered.
            const std::string kText = SampleServer::ReadString(kPacket);
            const int32_t iEntry = kPacket.GetInt();
            m_kServer.Log("game 302 board message %d entry %d \"%s\"", iKind, iEntry, kText.c_str());
            kAnswer.AddInt(0, "");
            kAnswer.AddInt(iEntry, "");
        }
        m_kServer.SendToGame(kAnswer);
    }

    void BoardWithdraw(KvUnPacker& kPacket)
    {
        const int32_t iKind = kPacket.GetInt();
        const int32_t iEntry = kPacket.GetInt();
        m_kServer.Log("game 306 board withdraw %d entry %d", iKind, iEntry);
        // Only an entry whose poster is the selected character may be removed. Another player's
        // entry, or an id that does not exist, gives -1 and changes nothing.
        bool bOwn = false;
        if (IsTerminal(iKind)) {
            const auto kAt = Terminal().find(iEntry);
            bOwn = kAt != Terminal().end() && kAt->second.kPoster == m_kServer.Selected().kName;
            if (bOwn)
                Terminal().erase(kAt);
        } else {
            const auto kAt = Board().find(iEntry);
            bOwn = kAt != Board().end() && kAt->second.kPoster == m_kServer.Selected().kName;
            if (bOwn)
                Board().erase(kAt);
        }
        KvPacker kAnswer;
        kAnswer.Init(307, "");
        kAnswer.AddInt(iKind, "");
        kAnswer.AddInt(iEntry, "");
        kAnswer.AddInt(bOwn ? 0 : -1, "");
        kAnswer.AddInt(0, "");
        m_kServer.SendToGame(kAnswer);
    }

    // The board's entries by id, made on first use from the players the area plays.
    std::map<int32_t, BoardEntry>& Board()
    {
        // The seeds are copied into the map when it is found empty, and handlers then work on the
        // copy. They have to go through this method and not use m_kBoard directly, which is empty
        // before the first call.
        if (m_kBoard.empty())
            for (const BoardSeed& kPost : BOARD_POSTS)
                m_kBoard[kPost.iId] = BoardEntry{kPost.iKind, kPost.ucPurpose, kPost.ucStyle,  kPost.usStart,
                                                 kPost.usEnd, kPost.pcPoster,  kPost.pcComment};
        return m_kBoard;
    }

    // ---- the terminal board: clans recruiting (kind 6) and characters looking for a clan (kind 4)

    struct TerminalEntry
    {
        int32_t iKind;
        uint8_t ucStyle;
        std::string kClan;
        int32_t iNumber;
        std::string kHeadline;
        uint8_t ucIcon;
        uint8_t ucSeries;
        uint8_t ucCategory;
        uint8_t ucChoice;
        uint16_t usStart;
        uint16_t usEnd;
        std::string kPoster;
        std::string kComment;
    };
    // How long an entry stays on the board (seconds), which the own entry's detail shows.
    static constexpr float TERMINAL_PERIOD = 7 * 86400.0f + 5 * 3600.0f;

    static bool IsTerminal(int32_t iKind) { return iKind == BOARD_MEMBER || iKind == BOARD_CLAN; }

    void TerminalClosed(KvUnPacker& kPacket)
    {
        // The reply's value is read inside the log call and used nowhere else. Whatever it is, the
        // scene is ended with 187.
        m_kServer.Log("game 183 scene reply %d (the terminal)", kPacket.GetInt());
        m_bTerminalOpen = false;
        KvPacker kEnd;
        kEnd.Init(EVENT_END, "");
        m_kServer.SendToGame(kEnd);
    }

    // The player's own entry of that board: its fields, or none (an id below 0 at once).
    void TerminalOwn(int32_t iKind)
    {
        KvPacker kAnswer;
        kAnswer.Init(297, "");
        kAnswer.AddInt(iKind, "");
        kAnswer.AddInt(0, "");
        // Stops at the first match, which is enough because TerminalPost lets a player have one
        // entry on each board. Without a match the answer holds just the leading 0 and the closing
        // -1.
        for (const auto& [iId, kEntry] : Terminal()) {
            if (kEntry.iKind != iKind || kEntry.kPoster != m_kServer.Selected().kName)
                continue;
            kAnswer.AddInt(iId, "");
            kAnswer.AddUChar(kEntry.ucStyle, "");
            kAnswer.AddUShort(kEntry.usStart, "");
            kAnswer.AddUShort(kEntry.usEnd, "");
            kAnswer.AddUChar(kEntry.ucSeries, "");
            kAnswer.AddUChar(kEntry.ucChoice, "");
            kAnswer.AddString(kEntry.kComment, "");
            kAnswer.AddUChar(kEntry.ucCategory, "");
            // The headline and the icon exist only for a clan's entry, and they must come between
            // the category and the period.
            if (iKind == BOARD_CLAN) {
                kAnswer.AddString(kEntry.kHeadline, "");
                kAnswer.AddUChar(kEntry.ucIcon, "");
            }
            kAnswer.AddFloat(TERMINAL_PERIOD, "");
            break;
        }
        kAnswer.AddInt(-1, "");
        m_kServer.SendToGame(kAnswer);
    }

    // A page of the board, newest first, from below the start id (0 for the first page). The filter is the
    // terminal's choice: k names play style k + 1, and the choice after the styles ("all") lets every entry
    // through. The whole board fits one page.
    void TerminalPage(int32_t iKind, int32_t iStart, uint8_t ucFilter)
    {
        KvPacker kAnswer;
        kAnswer.Init(299, "");
        kAnswer.AddInt(iKind, "");
        kAnswer.AddInt(0, "");
        kAnswer.AddInt(0, "");
        for (auto kIt = Terminal().rbegin(); kIt != Terminal().rend(); ++kIt) {
            const TerminalEntry& kEntry = kIt->second;
            // The terminal's filter differs from the party board's, where 0 means all. Here 0
            // selects style 1 and 2 selects style 3, while a value equal to the number of styles
            // or above takes everything.
            const bool bAll = ucFilter >= std::size(TERMINAL_STYLES);
            if (kEntry.iKind != iKind || (!bAll && kEntry.ucStyle != ucFilter + 1) ||
                (iStart > 0 && kIt->first >= iStart))
                continue;
            kAnswer.AddInt(kIt->first, "");
            kAnswer.AddUChar(kEntry.ucStyle, "");
            // The two kinds have different rows after the style: a clan shows its name, number,
            // headline and icon, a character only the name.
            if (iKind == BOARD_CLAN) {
                kAnswer.AddString(kEntry.kClan, "");
                kAnswer.AddInt(kEntry.iNumber, "");
                kAnswer.AddString(kEntry.kHeadline, "");
                kAnswer.AddUChar(kEntry.ucIcon, "");
            } else {
                kAnswer.AddString(kEntry.kPoster, "");
            }
        }
        kAnswer.AddInt(-1, ""); // the entries end
        kAnswer.AddInt(-1, ""); // and the board with them
        m_kServer.SendToGame(kAnswer);
    }

    // The result and the fields of an entry's detail, after the kind and the entry id.
    void TerminalDetail(KvPacker& kAnswer, int32_t iKind, int32_t iEntry)
    {
        const auto kAt = Terminal().find(iEntry);
        const bool bFound = kAt != Terminal().end() && kAt->second.iKind == iKind;
        kAnswer.AddInt(bFound ? 0 : -10, "");
        if (bFound) {
            const TerminalEntry& kEntry = kAt->second;
            // The poster's state, as the friend list's: 3 online (the other player stands in the zone), 1 away.
            const uint8_t ucState = kEntry.kPoster == OTHER_NAME ? 3 : 1;
            kAnswer.AddUChar(kEntry.ucSeries, "");
            kAnswer.AddUChar(kEntry.ucChoice, "");
            kAnswer.AddString(kEntry.kComment, "");
            // Both kinds carry nearly the same fields but in a different order. A clan has the
            // times and the category before the names, a character has them after the poster and
            // the state. The branches cannot be merged without changing what the client reads.
            if (iKind == BOARD_CLAN) {
                kAnswer.AddUShort(kEntry.usStart, "");
                kAnswer.AddUShort(kEntry.usEnd, "");
                kAnswer.AddUChar(kEntry.ucCategory, "");
                kAnswer.AddString(kEntry.kClan, "");
                kAnswer.AddString(kEntry.kPoster, "");
                for (int i = 0; i < 4; ++i)
                    kAnswer.AddUChar(0, "");
                kAnswer.AddUChar(ucState, "");
            } else {
                kAnswer.AddString(kEntry.kPoster, "");
                for (int i = 0; i < 4; ++i)
                    kAnswer.AddUChar(0, "");
                kAnswer.AddUChar(ucState, "");
                kAnswer.AddUShort(kEntry.usStart, "");
                kAnswer.AddUShort(kEntry.usEnd, "");
                kAnswer.AddUChar(kEntry.ucCategory, "");
            }
        }
    }

    // A change of the player's own entry: each group of fields comes after a presence byte. The party board's
    // entries are not changed here.
    void BoardChange(KvUnPacker& kPacket)
    {
        const int32_t iKind = kPacket.GetInt();
        const int32_t iEntry = kPacket.GetInt();
        KvPacker kAnswer;
        kAnswer.Init(305, "");
        kAnswer.AddInt(iKind, "");
        kAnswer.AddInt(iEntry, "");
        const auto kAt = Terminal().find(iEntry);
        // Four conditions must hold: a terminal kind, an existing entry, the same kind and the
        // player as poster. The end test stands before the iterator is used. On refusal the rest
        // of the packet is left unread.
        if (!IsTerminal(iKind) || kAt == Terminal().end() || kAt->second.iKind != iKind ||
            kAt->second.kPoster != m_kServer.Selected().kName) {
            m_kServer.Log("game 304 board change %d entry %d: not an own entry of the terminal board", iKind, iEntry);
            kAnswer.AddInt(-1, "");
            m_kServer.SendToGame(kAnswer);
            return;
        }
        // A reference into the map, so each read below changes the held entry directly and groups
        // that are not present keep their old values.
        TerminalEntry& kEntry = kAt->second;
        // Takes one byte from the packet at each call, so the calls must stay in the packet's
        // order. The bytes 0, 1, start, end, 0, 0, 0 change only the two times of a character's
        // entry.
        const auto Present = [&kPacket] { return kPacket.GetChar() != 0; };
        if (Present())
            kEntry.ucStyle = kPacket.GetUChar();
        if (Present()) {
            kEntry.usStart = kPacket.GetUShort();
            kEntry.usEnd = kPacket.GetUShort();
        }
        if (Present())
            kEntry.ucSeries = kPacket.GetUChar();
        // Category comes before choice here, while a new post (302) sends the choice first and the
        // category after the comment. The two readers must not be made alike.
        if (Present()) {
            kEntry.ucCategory = kPacket.GetUChar();
            kEntry.ucChoice = kPacket.GetUChar();
        }
        if (Present())
            kEntry.kComment = SampleServer::ReadString(kPacket);
        // A clan's entry has two more groups, each with its own presence byte. For a character's
        // entry they are not in the packet and must not be asked for.
        if (iKind == BOARD_CLAN) {
            if (Present())
                kEntry.kHeadline = SampleServer::ReadString(kPacket);
            if (Present())
                kEntry.ucIcon = kPacket.GetUChar();
        }
        m_kServer.Log("game 304 board change %d entry %d style %u %u-%u series %u category %u/%u \"%s\" \"%s\" icon %u",
                      iKind, iEntry, kEntry.ucStyle, kEntry.usStart, kEntry.usEnd, kEntry.ucSeries, kEntry.ucCategory,
                      kEntry.ucChoice, kEntry.kComment.c_str(), kEntry.kHeadline.c_str(), kEntry.ucIcon);
        kAnswer.AddInt(0, "");
        m_kServer.SendToGame(kAnswer);
    }

    // A new entry of the player's: a clan's only from its master, one entry a board and player.
    void TerminalPost(int32_t iKind, KvUnPacker& kPacket)
    {
        // Starts with the kind and the selected character as poster, everything else empty or 0.
        // The fields are then read one statement at a time, which fixes their order.
        TerminalEntry kEntry{iKind, 0, "", 0, "", 0, 0, 0, 0, 0, 0, m_kServer.Selected().kName, ""};
        kEntry.ucStyle = kPacket.GetUChar();
        kEntry.usStart = kPacket.GetUShort();
        kEntry.usEnd = kPacket.GetUShort();
        kEntry.ucSeries = kPacket.GetUChar();
        kEntry.ucChoice = kPacket.GetUChar();
        kEntry.kComment = SampleServer::ReadString(kPacket);
        kEntry.ucCategory = kPacket.GetUChar();
        // The headline and the icon are in the packet for a clan only. The clan's name comes from
        // the server's own state, and the number is 2, the size of the clan here.
        if (iKind == BOARD_CLAN) {
            kEntry.kHeadline = SampleServer::ReadString(kPacket);
            kEntry.ucIcon = kPacket.GetUChar();
            kEntry.kClan = m_kClanName;
            kEntry.iNumber = 2;
        }
        m_kServer.Log("game 302 terminal post %d style %u %u-%u series %u category %u/%u \"%s\" \"%s\" icon %u", iKind,
                      kEntry.ucStyle, kEntry.usStart, kEntry.usEnd, kEntry.ucSeries, kEntry.ucCategory, kEntry.ucChoice,
                      kEntry.kComment.c_str(), kEntry.kHeadline.c_str(), kEntry.ucIcon);
        // True when the entry may be placed: the player has none of this kind yet, and the
        // membership fits. A character looking for a clan must be without one, while a recruiting
        // post needs one. The packet has been read in full before this test, so the log shows
        // refused posts too.
        const bool bTaken =
            std::none_of(Terminal().begin(), Terminal().end(),
                         [&](const auto& kHeld) {
                             return kHeld.second.iKind == iKind && kHeld.second.kPoster == kEntry.kPoster;
                         }) &&
            (iKind == BOARD_MEMBER ? !m_bInClan : m_bInClan);
        // One above the highest id held, as on the party board. It is stored and sent only when
        // the post was accepted; a refusal ends after -1.
        const int32_t iId = Terminal().rbegin()->first + 1;
        if (bTaken)
            Terminal()[iId] = kEntry;
        KvPacker kAnswer;
        kAnswer.Init(303, "");
        kAnswer.AddInt(iKind, "");
        kAnswer.AddInt(bTaken ? 0 : -1, "");
        if (bTaken)
            kAnswer.AddInt(iId, "");
        m_kServer.SendToGame(kAnswer);
    }

    std::map<int32_t, TerminalEntry>& Terminal()
    {
        // Fills the map from the seeds when it is empty, as Board does. The seed's fields are
        // copied by position in the order TerminalEntry declares them.
        if (m_kTerminal.empty())
            for (const TerminalSeed& kPost : TERMINAL_POSTS)
                m_kTerminal[kPost.iId] =
                    TerminalEntry{kPost.iKind,  kPost.ucStyle,  kPost.pcClan,     kPost.iNumber,  kPost.pcHeadline,
                                  kPost.ucIcon, kPost.ucSeries, kPost.ucCategory, kPost.ucChoice, kPost.usStart,
                                  kPost.usEnd,  kPost.pcPoster, kPost.pcComment};
        return m_kTerminal;
    }

    std::map<int32_t, BoardEntry> m_kBoard;
    std::map<int32_t, TerminalEntry> m_kTerminal;
    bool m_bTerminalOpen = false;
    // Set by FormParty and cleared by MemberLeft and PartyDisband. The party handlers test it
    // before they look at m_bPlayerLeads, which says nothing without a party.
    bool m_bInParty = false;
    bool m_bPlayerLeads = false;
    // The server time at which Tick accepts the player's invitation, or a negative value when none
    // is waiting.
    double m_dAcceptAt = -1.0;
    // The other player's current gauges, set full by FormParty and changed by the driver's
    // "status" event.
    uint16_t m_usOtherHp = OTHER_HP_MAX;
    uint16_t m_usOtherMp = OTHER_MP_MAX;
};

} // namespace

// The class lives in the unnamed namespace and cannot be named elsewhere, so other sources create
// the area through this function. The caller owns the result.
std::unique_ptr<SampleArea> MakeSampleSocialArea(SampleServer& kServer)
{
    return std::make_unique<SampleSocialArea>(kServer);
}
