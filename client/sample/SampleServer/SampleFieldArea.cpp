// The field: the game server's login, the clock, the own character and the zone change, the units around the
// player (an NPC and another player), movement, the NPC's talk, chat, and the logout.
//
// Steering events ("field EVENT ARGUMENTS..."):
//     status HP MP EXPERIENCE     the own character's HP, MP and experience change (packet 110, state 0)
//     levelup LEVEL EXPERIENCE HPMAX MPMAX   the own character rises to the level (packet 71)
//     say CODE TEXT               the other player speaks on the chat kind code (41 party, 44 shout, 45 normal,
//                                 46 whisper, 47 clan notice; packet 40)
//     gate                        the player steps through the gate into the dune zone (the zone change, 35)
//     talk                        the NPC starts its talk of its own, as when the player comes up to it (167)
//
// The warp skill (48 for sample_field::WARP_SKILL) is cast here; its warp request (362) changes the zone to the
// chosen warp point's.

#include "client/sample/SampleServer/SampleServer.h"

#include "client/sample/SampleFieldWorld.h"

#include <cstdlib>
#include <ctime>

namespace {

using sample_field::OTHER_PLAYER_NAME;
using sample_field::OTHER_PLAYER_UNIT;
constexpr float OTHER_PLAYER_AHEAD = 150.0f;
constexpr float OTHER_PLAYER_ASIDE = 190.0f;
constexpr double GAME_BREAK_AFTER = 4.0;
// The client counts down 10.2 s from the acceptance; the end comes a little after it.
constexpr double LOGOUT_AFTER = 12.0;
// The player's run speed, given back after a cast.
constexpr float WALK_SPEED_AFTER = 300.0f;

class SampleFieldArea : public SampleArea
{
public:
    explicit SampleFieldArea(SampleServer& kServer) : SampleArea(kServer, "field", Side::Game) {}

    bool Handle(uint16_t usId, KvUnPacker& kPacket) override
    {
        // The scene's reply (183) is this area's only while the NPC talks; the player coming up to a unit (186),
        // only when the unit is the NPC.
        if (usId == 183 && !m_bTalking)
            return false;
        if (usId == 186) {
            KvUnPacker kPeek = kPacket;
            if (kPeek.GetInt() != sample_field::NPC_UNIT)
                return false;
        }
        // A skill request (48) is this area's only for the warp skill; the battle takes the others.
        if (usId == 48) {
            KvUnPacker kPeek = kPacket;
            kPeek.GetInt();
            if (kPeek.GetUInt() != static_cast<uint32_t>(sample_field::WARP_SKILL))
                return false;
        }
        static const Handler<SampleFieldArea> akTable[] = {
            {0, &SampleFieldArea::Login},         {2, &SampleFieldArea::Answer},      {4, &SampleFieldArea::Ready},
            {5, &SampleFieldArea::Logout},        {25, &SampleFieldArea::PlayerPop},  {28, &SampleFieldArea::Move},
            {38, &SampleFieldArea::Chat},         {39, &SampleFieldArea::Tell},       {86, &SampleFieldArea::Keepalive},
            {90, &SampleFieldArea::ZoneEntered},  {111, &SampleFieldArea::Stop},      {114, &SampleFieldArea::Clock},
            {243, &SampleFieldArea::ClockSample}, {183, &SampleFieldArea::TalkReply}, {186, &SampleFieldArea::TalkTo},
            {48, &SampleFieldArea::WarpCast},     {362, &SampleFieldArea::Warp},
        };
        return Dispatch(*this, akTable, usId, kPacket);
    }

    void Tick(double dNow) override
    {
        if (m_dLogoutAt >= 0.0 && dNow >= m_dLogoutAt) {
            m_dLogoutAt = -1.0;
            m_kServer.Log("the logout is done");
            m_kServer.SetLoggedOut();
            KvPacker kDone;
            kDone.Init(9, "");
            kDone.AddInt(13, "");
            m_kServer.SendToGame(kDone);
        }
        if (m_kServer.GetSettings().eBreak == SampleServer::Break::GameInZone && m_dZoneTime >= 0.0 &&
            dNow - m_dZoneTime > GAME_BREAK_AFTER) {
            m_kServer.Log("closing the game connection in the zone");
            m_dZoneTime = -1.0;
            m_kServer.CloseGame();
        }
    }

    bool OnEvent(const std::string& kEvent, const std::vector<std::string>& kArguments) override
    {
        const auto Number = [&kArguments](size_t stIndex) {
            return stIndex < kArguments.size() ? std::atoi(kArguments[stIndex].c_str()) : 0;
        };
        const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        if (kEvent == "status" && kArguments.size() == 3) {
            m_kServer.SendUnitState(kPlayer.iUnit, 0, Number(0), Number(1), Number(2));
            return true;
        }
        if (kEvent == "levelup" && kArguments.size() == 4) {
            KvPacker kLevel;
            kLevel.Init(71, "");
            kLevel.AddInt(kPlayer.iUnit, "");
            kLevel.AddChar(0, "");
            kLevel.AddChar(static_cast<int8_t>(Number(0)), "");
            kLevel.AddInt(Number(1), "");
            kLevel.AddShort(static_cast<int16_t>(Number(2)), "");
            kLevel.AddShort(static_cast<int16_t>(Number(3)), "");
            kLevel.AddInt(0, "");
            m_kServer.SendToGame(kLevel);
            return true;
        }
        if (kEvent == "talk" && kArguments.empty())
            return StartTalk();
        if (kEvent == "gate" && kArguments.empty()) {
            ChangeToDunes();
            return true;
        }
        if (kEvent == "say" && kArguments.size() >= 2) {
            std::string kText = kArguments[1];
            for (size_t i = 2; i < kArguments.size(); ++i)
                kText += " " + kArguments[i];
            SendChatLine(static_cast<uint16_t>(Number(0)), OTHER_PLAYER_NAME, kText);
            return true;
        }
        return false;
    }

private:
    void SendChatLine(uint16_t usKind, const std::string& kSpeaker, const std::string& kText)
    {
        KvPacker kLine;
        kLine.Init(40, "");
        kLine.AddUShort(usKind, "");
        kLine.AddString(kSpeaker, "");
        kLine.AddString(kText, "");
        m_kServer.SendToGame(kLine);
    }

    // Into a zone at a place: the zone change (35). The client enters the zone (90) and pops the player there (25),
    // which the units of the zone answer as at login.
    void ChangeZone(int32_t iZone, float fX, float fY, float fDirection)
    {
        SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        kPlayer.iZone = iZone;
        kPlayer.fX = fX;
        kPlayer.fY = fY;
        kPlayer.fDirection = fDirection;
        m_kServer.Log("field zone change to %d", kPlayer.iZone);
        m_kServer.SendZoneChange();
    }

    void ChangeToDunes()
    {
        ChangeZone(sample_field::DUNES_ZONE, sample_field::DUNES_ARRIVAL_X, sample_field::DUNES_ARRIVAL_Y,
                   sample_field::DUNES_ARRIVAL_DIRECTION);
    }

    // The warp skill's request (the own unit, the skill, no arguments): its cast starts now (51) under the warp's
    // sequence number; once it is over the client opens the warp list by itself.
    void WarpCast(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const uint32_t uiSkill = kPacket.GetUInt();
        m_kServer.Log("game 48 skill use %d skill %u warp", iUnit, uiSkill);
        if (iUnit != m_kServer.GetPlayer().iUnit) {
            m_kServer.Log("field warp skill refused: not the own unit");
            return;
        }
        m_kServer.SendCastStart(iUnit, uiSkill,
                                sample_field::WARP_CAST_SEQUENCE, sample_field::WARP_CAST_SECONDS, WALK_SPEED_AFTER);
    }

    // A warp request (the own unit, the sequence of the warp skill's cast, the warp point): the player goes to the
    // point's zone and place.
    void Warp(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int8_t cSequence = kPacket.GetChar();
        const uint32_t uiPoint = kPacket.GetUInt();
        m_kServer.Log("game 362 warp %d sequence %d point %u", iUnit, cSequence, uiPoint);
        if (iUnit != m_kServer.GetPlayer().iUnit) {
            m_kServer.Log("field warp refused: not the own unit");
            return;
        }
        for (const sample_field::WarpPoint& kPoint : sample_field::WARP_POINTS)
            if (static_cast<uint32_t>(kPoint.iId) == uiPoint) {
                // The warp skill's use is over (52, mode 3: ended, no waiting time), then the zone changes.
                KvPacker kEnd;
                kEnd.Init(52, "");
                kEnd.AddInt(iUnit, "");
                kEnd.AddUInt(static_cast<uint32_t>(sample_field::WARP_SKILL), "");
                kEnd.AddChar(cSequence, "");
                kEnd.AddFloat(0.0f, "");
                kEnd.AddUChar(0, "");
                kEnd.AddFloat(WALK_SPEED_AFTER, "");
                kEnd.AddUChar(3, "");
                m_kServer.SendToGame(kEnd);
                ChangeZone(kPoint.iZone, kPoint.fX, kPoint.fY, 0.0f);
                return;
            }
        m_kServer.Log("field warp refused: no warp point %u", uiPoint);
    }

    void Login(KvUnPacker& kPacket)
    {
        const std::string kName = SampleServer::ReadString(kPacket);
        const int32_t iNumber = kPacket.GetInt();
        m_kServer.Log("game 0 login \"%s\" connection %d", kName.c_str(), iNumber);
        m_iChallenge = static_cast<int32_t>(std::time(nullptr) % 100000) + 2000;
        KvPacker kAnswer;
        kAnswer.Init(1, "");
        kAnswer.AddInt(kName == m_kServer.LoginAccount() && iNumber == m_kServer.GetConnectionNumber() ? m_iChallenge
                                                                                                       : -1,
                       "");
        m_kServer.SendToGame(kAnswer);
    }

    void Answer(KvUnPacker& kPacket)
    {
        const bool bGood = SampleServer::ReadString(kPacket) ==
                           SampleServer::Digest(m_iChallenge, m_kServer.LoginAccount(), SampleServer::kPassword);
        m_kServer.Log("game 2 answer %s", bGood ? "accepted" : "refused");
        KvPacker kAnswer;
        kAnswer.Init(3, "");
        kAnswer.AddInt(bGood ? 0 : -1, "");
        m_kServer.SendToGame(kAnswer);
    }

    // A clock sample: the client's tick back with the server's time in seconds.
    void ClockSample(KvUnPacker& kPacket)
    {
        const uint32_t uiTick = kPacket.GetULong();
        m_kServer.Log("game 243 clock sample");
        KvPacker kAnswer;
        kAnswer.Init(244, "");
        kAnswer.AddULong(uiTick, "");
        kAnswer.AddFloat(static_cast<float>(m_kServer.Now()), "");
        m_kServer.SendToGame(kAnswer);
    }

    void Ready(KvUnPacker&)
    {
        m_kServer.Log("game 4 ready");
        SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        kPlayer.iZone = SampleServer::SAMPLE_ZONE;
        kPlayer.fX = sample_field::PLAIN_START_X;
        kPlayer.fY = sample_field::PLAIN_START_Y;
        kPlayer.fDirection = 0.0f;
        SendOwnCharacter();
        m_kServer.SendZoneChange();
        m_kServer.ForEachArea([](SampleArea& kArea) { kArea.OnZoneSent(); });
    }

    void Keepalive(KvUnPacker& kPacket)
    {
        const uint32_t uiStamp = kPacket.GetULong();
        m_kServer.Log("game 86 keepalive");
        KvPacker kAnswer;
        kAnswer.Init(87, "");
        kAnswer.AddULong(uiStamp, "");
        m_kServer.SendToGame(kAnswer);
    }

    void ZoneEntered(KvUnPacker&)
    {
        m_kServer.Log("game 90 zone entered");
        m_dZoneTime = m_kServer.Now();
        m_kServer.ForEachArea([](SampleArea& kArea) { kArea.OnZoneEntered(); });
    }

    void Clock(KvUnPacker&)
    {
        m_kServer.Log("game 114 clock request");
        const std::time_t kNow = std::time(nullptr);
        KvPacker kAnswer;
        kAnswer.Init(115, "");
        kAnswer.AddChar(1, "");
        kAnswer.AddChar(static_cast<int8_t>((kNow / 3600) % 24), "");
        kAnswer.AddChar(static_cast<int8_t>((kNow / 60) % 60), "");
        m_kServer.SendToGame(kAnswer);
    }

    void PlayerPop(KvUnPacker& kPacket)
    {
        m_kServer.Log("game 25 player pop %d", kPacket.GetInt());
        SendUnits();
        m_kServer.ForEachArea([this](SampleArea& kArea) {
            if (&kArea != this)
                kArea.OnPlayerPopped();
        });
    }

    void Move(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        float afFloats[7];
        for (float& fValue : afFloats)
            fValue = kPacket.GetFloat();
        m_kServer.Log("game 28 move %d to %.1f %.1f", iUnit, afFloats[0], afFloats[1]);
        // (The partner's AI moves its own unit through the same request: only the player's moves are the player's.)
        if (iUnit == m_kServer.GetPlayer().iUnit) {
            m_kServer.GetPlayer().fX = afFloats[0];
            m_kServer.GetPlayer().fY = afFloats[1];
        }
        KvPacker kAnswer;
        kAnswer.Init(29, "");
        kAnswer.AddInt(iUnit, "");
        for (float fValue : afFloats)
            kAnswer.AddFloat(fValue, "");
        m_kServer.SendToGame(kAnswer);
    }

    void Stop(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const float fX = kPacket.GetFloat();
        const float fY = kPacket.GetFloat();
        const float fTime = kPacket.GetFloat();
        m_kServer.Log("game 111 stop %d at %.1f %.1f", iUnit, fX, fY);
        KvPacker kAnswer;
        kAnswer.Init(112, "");
        kAnswer.AddInt(iUnit, "");
        kAnswer.AddFloat(fX, "");
        kAnswer.AddFloat(fY, "");
        kAnswer.AddFloat(fTime, "");
        m_kServer.SendToGame(kAnswer);
    }

    void Chat(KvUnPacker& kPacket)
    {
        const uint16_t usKind = kPacket.GetUShort();
        const std::string kText = SampleServer::ReadString(kPacket);
        m_kServer.Log("game 38 chat %u \"%s\"", usKind, kText.c_str());
        SendChatLine(usKind, m_kServer.Selected().kName, kText);
    }

    // A whisper: the other player, its only target here, answers it.
    void Tell(KvUnPacker& kPacket)
    {
        const std::string kTarget = SampleServer::ReadString(kPacket);
        const std::string kText = SampleServer::ReadString(kPacket);
        m_kServer.Log("game 39 tell \"%s\" \"%s\"", kTarget.c_str(), kText.c_str());
        if (kTarget == OTHER_PLAYER_NAME)
            SendChatLine(46, OTHER_PLAYER_NAME, "「" + kText + "」、聞こえたよ。");
    }

    // The player has come up to the NPC: it talks (167: the speaker, the event message, a value the client passes
    // on).
    void TalkTo(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        m_kServer.Log("game 186 talk to %d", iUnit);
        StartTalk();
    }

    bool StartTalk()
    {
        m_bTalking = true;
        KvPacker kTalk;
        kTalk.Init(167, "");
        kTalk.AddInt(sample_field::NPC_UNIT, "");
        kTalk.AddInt(sample_field::NPC_TALK, "");
        kTalk.AddShort(0, "");
        return m_kServer.SendToGame(kTalk);
    }

    // The player has heard the NPC out: the scene ends (187).
    void TalkReply(KvUnPacker& kPacket)
    {
        m_kServer.Log("game 183 talk reply %d", kPacket.GetInt());
        m_bTalking = false;
        KvPacker kEnd;
        kEnd.Init(187, "");
        m_kServer.SendToGame(kEnd);
    }

    void Logout(KvUnPacker& kPacket)
    {
        const int32_t iMode = kPacket.GetInt();
        m_kServer.Log("game 5 logout %d", iMode);
        // Accepted, then done (a cancel, 7, is only accepted).
        KvPacker kAnswer;
        kAnswer.Init(9, "");
        kAnswer.AddInt(10, "");
        m_kServer.SendToGame(kAnswer);
        // The logout itself comes after the client's countdown of ten seconds.
        if (iMode == 6)
            m_dLogoutAt = m_kServer.Now() + LOGOUT_AFTER;
        else
            m_dLogoutAt = -1.0;
    }

    void SendOwnCharacter()
    {
        const SampleServer::Character& kOwn = m_kServer.Selected();
        const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        KvPacker kPacker;
        kPacker.Init(15, "");
        kPacker.AddInt(kPlayer.iUnit, "");
        kPacker.AddString(kOwn.kName, "");
        kPacker.AddUInt(0, "");
        kPacker.AddUChar(0, "");
        SampleServer::AddLooks(kPacker, kOwn);
        kPacker.AddShort(120, "");
        kPacker.AddShort(60, "");
        kPacker.AddShort(120, "");
        kPacker.AddShort(60, "");
        kPacker.AddInt(0, "");
        kPacker.AddInt(0, "");
        kPacker.AddChar(kOwn.cLevel, "");
        kPacker.AddShort(0, "");
        for (int i = 0; i < 24; ++i)
            kPacker.AddShort(10, "");
        kPacker.AddShort(0, "");
        kPacker.AddShort(0, "");
        kPacker.AddUInt(0, ""); // no status effects
        kPacker.AddUInt(0, ""); // no skills
        for (int i = 0; i < 38; ++i) {
            kPacker.AddInt(0, "");
            kPacker.AddChar(0, "");
            kPacker.AddChar(0, "");
        }
        for (int i = 0; i < 4; ++i)
            kPacker.AddChar(0, "");
        kPacker.AddLongLong(0, ""); // no partner
        kPacker.AddLongLong(kPlayer.iUnit, "");
        kPacker.AddLongLong(0, "");
        SampleServer::AddPlacement(kPacker, kPlayer.iZone, kPlayer.fX, kPlayer.fY, kPlayer.fDirection);
        kPacker.AddChar(1, "");
        kPacker.AddInt(kPlayer.iZone, "");
        kPacker.AddFloat(kPlayer.fX, "");
        kPacker.AddFloat(kPlayer.fY, "");
        kPacker.AddChar(0, "");
        kPacker.AddChar(0, "");
        m_kServer.SendToGame(kPacker);
    }

    void SendUnits()
    {
        const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        // The NPC beside the start (a human character of the folder's NPC table).
        KvPacker kNpc;
        kNpc.Init(20, "");
        kNpc.AddInt(sample_field::NPC_UNIT, "");
        kNpc.AddUInt(sample_field::NPC_RECORD, "");
        kNpc.AddInt(0, "");
        kNpc.AddInt(kPlayer.iZone, "");
        kNpc.AddFloat(kPlayer.fX + sample_field::NPC_OFFSET_X, "");
        kNpc.AddFloat(kPlayer.fY + sample_field::NPC_OFFSET_Y, "");
        kNpc.AddFloat(sample_field::NPC_DIRECTION, "");
        m_kServer.SendToGame(kNpc);

        // Another player, with the other character's look.
        const std::vector<SampleServer::Character>& kCharacters = m_kServer.Characters();
        SampleServer::Character kOther =
            kCharacters.size() > 1 ? kCharacters[1 - static_cast<size_t>(m_kServer.GetSelectedIndex() > 0)]
                                   : kCharacters.front();
        kOther.kName = OTHER_PLAYER_NAME;
        KvPacker kPlayerUnit;
        kPlayerUnit.Init(22, "");
        kPlayerUnit.AddInt(OTHER_PLAYER_UNIT, "");
        kPlayerUnit.AddString(kOther.kName, "");
        kPlayerUnit.AddUInt(0, "");
        kPlayerUnit.AddInt(0, "");
        kPlayerUnit.AddUChar(0, "");
        SampleServer::AddLooks(kPlayerUnit, kOther);
        kPlayerUnit.AddShort(100, "");
        kPlayerUnit.AddShort(50, "");
        kPlayerUnit.AddShort(100, "");
        kPlayerUnit.AddShort(50, "");
        kPlayerUnit.AddChar(12, "");
        kPlayerUnit.AddShort(0, "");
        kPlayerUnit.AddUInt(0, "");
        kPlayerUnit.AddLongLong(0, "");
        kPlayerUnit.AddLongLong(0, "");
        // Ahead of the player and to its left, so that it stands in view whole rather than beside the camera.
        SampleServer::AddPlacement(kPlayerUnit, kPlayer.iZone, kPlayer.fX + OTHER_PLAYER_AHEAD,
                                   kPlayer.fY + OTHER_PLAYER_ASIDE, 1.57f);
        kPlayerUnit.AddChar(1, "");
        kPlayerUnit.AddChar(0, "");
        kPlayerUnit.AddString("", "");
        for (int i = 0; i < 3; ++i)
            kPlayerUnit.AddChar(0, "");
        for (int i = 0; i < 8; ++i)
            kPlayerUnit.AddUChar(0, "");
        m_kServer.SendToGame(kPlayerUnit);

        // The own character, the NPC and the other player step into the field (the client shows a unit in the field
        // on this).
        for (int32_t iUnit : {kPlayer.iUnit, sample_field::NPC_UNIT, OTHER_PLAYER_UNIT}) {
            KvPacker kShow;
            kShow.Init(26, "");
            kShow.AddInt(iUnit, "");
            m_kServer.SendToGame(kShow);
        }
    }

    int32_t m_iChallenge = 0;
    double m_dZoneTime = -1.0;
    double m_dLogoutAt = -1.0;
    bool m_bTalking = false;
};

} // namespace

std::unique_ptr<SampleArea> MakeSampleFieldArea(SampleServer& kServer)
{
    return std::make_unique<SampleFieldArea>(kServer);
}
