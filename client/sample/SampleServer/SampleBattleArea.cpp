// Battle, skills and devils: the devils of the field, fights, skills, partner devils and fusion.
//
// A fight: the player's skill use (48) is answered with the cast (51); its execute request (49) with the
// activation (54) and the result on the target (56), the damage taken off the devil's HP. A devil brought to 0 HP
// is downed; a moment later the server gives the player its experience (70), turns the devil into its body (18), with
// what the body holds for the player (141), and raises the player a level (71). The devil strikes back when the run's driver says so ("battle attack").
//
// The talk skill used on the devil is a negotiation: each turn's result (56) carries the devil's answer as its hit
// kind; after the last one the contract (397) makes the devil the player's own (a new list, 93) and it leaves the
// field. The summoned partner's AI attacks with the devil's claw (48/49 from the partner's unit).
//
// Three-way fusion: the NPC's scene opens it as the host's; the server plays the two other players as its guests. They
// show the devils they lend (463) once the host's client has its own list (486); the host's fusion
// request (464) is accepted with the plan (465, 466), the items it puts on the guests' pages are taken (467: 468), the
// rewards' end (470: 471) brings both guests' agreement (475), and the host's own (473: 474) the fusion (476) and its
// outcome (477, and the new own list; the items offered leave the bag, the cost the money); the end request (478)
// closes the session (480). The player may be a guest too: the field's other player invites it (460) and the NPC's scene
// opens the fusion; its yes (461) is taken (462), the host's plan puts the player's angel in (466) and offers it a potion
// (469); once the host's rewards are set (472), the player's agreement (473) brings the others' and the fusion.

#include "client/sample/SampleBattleWorld.h"
#include "client/sample/SampleDevilWorld.h"
#include "client/sample/SampleFieldWorld.h"
#include "client/sample/SampleItemWorld.h"
#include "client/sample/SampleQuestWorld.h"
#include "client/sample/SampleServer/SampleItemBag.h"
#include "client/sample/SampleServer/SampleOwnDevils.h"
#include "client/sample/SampleServer/SampleServer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using namespace sample_battle;

// How long a cast takes, how long a skill's group then needs before it is ready again, how long the caster stands
// after the blow, and how long after the blow that downs it a devil lies before its body replaces it (seconds).
constexpr float CAST_SECONDS = 0.4f;
// A fusion skill's cast is longer: the devils come beside the player and charge for as long as it lasts. The great
// devil's comes as the cast ends, once the devils that call it have gone into their lights (3 s in); the pair needs
// less.
constexpr float FUSION_CAST_SECONDS = 2.5f;
constexpr float GREAT_FUSION_CAST_SECONDS = 3.2f;
constexpr float PAIR_FUSION_CAST_SECONDS = 1.6f;
constexpr float READY_SECONDS = 1.0f;
constexpr float STIFF_SECONDS = 0.5f;
constexpr double BODY_AFTER = 2.0;
constexpr float RUN_SPEED = 300.0f;
constexpr float DEVIL_FACING = 2.66f;
// How long after the talk's last answer the contract is made, and how long after it the devil leaves the field (its
// light's flight and hold in the player's hand).
constexpr double CONTRACT_AFTER = 1.0;
constexpr double DEPART_AFTER = 3.0;
// A defeated player is offered the ways to continue after this long (seconds).
constexpr double DEFEAT_AFTER = 1.5;
// The unit states of packet 110: offered the ways to continue, and back on its feet.
constexpr int8_t STATE_DEFEATED = 4;
constexpr int8_t STATE_RETURNED = 0;
constexpr int8_t STATE_REVIVED = 2;
constexpr int8_t STATE_REVIVED_BY_ITEM = 3;
// The ways the continue window's rows send: on the spot, and with a revival item (the town and the entrance bring
// the player back to the start).
constexpr int32_t CONTINUE_HERE = 104;
constexpr int32_t CONTINUE_ITEM = 107;
// The scene step that opens the two-way fusion at the NPC, and the fusion replies: done, refused.
constexpr int32_t FACILITY_FUSION = 178;
constexpr int32_t FACILITY_TRI_FUSION = 179;
// The other players of a three-way fusion, in the order they join: the field's other player and the devil area's
// visitor (which the run's driver brings into the field first).
constexpr int32_t TRI_FUSION_GUESTS[2] = {sample_field::OTHER_PLAYER_UNIT, sample_devil::VISITOR_UNIT};
// How long the guests take to agree once the host's rewards are set (seconds).
constexpr double GUESTS_AGREE_AFTER = 0.5;
constexpr int32_t FUSION_DONE = 0;
constexpr int32_t FUSION_REFUSED = -1;
// The own devils' gauges, loyalty and list size, and the level of a fused devil.
constexpr int16_t DEVIL_HP = 60;
constexpr int16_t DEVIL_MP = 30;
constexpr uint16_t DEVIL_LOYALTY = 1000;
constexpr uint8_t OWN_CAPACITY = 6;
constexpr int8_t FUSED_LEVEL = 8;
// The size of the devils' flags the player's records carry.
constexpr size_t DEVIL_FLAG_BYTES = 32;
// The points of one rank of an expert (hundredths).
constexpr int32_t RANK_POINTS = 10000;
// A dungeon's best time not yet set.
constexpr uint16_t NO_BEST_TIME = 0xFFFF;
// Where a player who chose to go back comes back to: the field's start.
constexpr float START_X = 100.0f;
constexpr float START_Y = 100.0f;

class SampleBattleArea : public SampleArea, public SampleOwnDevils
{
public:
    explicit SampleBattleArea(SampleServer& kServer) : SampleArea(kServer, "battle", Side::Game) {}

    bool Handle(uint16_t usId, KvUnPacker& kPacket) override
    {
        // The scene's reply (183) is this area's only while one of its scenes runs.
        if (usId == 183 && !m_bSceneOpen)
            return false;
        static const Handler<SampleBattleArea> akTable[] = {
            {48, &SampleBattleArea::SkillUse},       {49, &SampleBattleArea::SkillExecute},
            {50, &SampleBattleArea::SkillCancel},    {92, &SampleBattleArea::DevilListRequest},
            {94, &SampleBattleArea::DevilRequest},   {103, &SampleBattleArea::Continue},
            {183, &SampleBattleArea::SceneReply},    {239, &SampleBattleArea::Fusion},
            {162, &SampleBattleArea::ShortcutPage},  {164, &SampleBattleArea::ShortcutSave},
            {254, &SampleBattleArea::SkillMarks},    {81, &SampleBattleArea::LearnSkill},
            {142, &SampleBattleArea::TakeLoot},      {99, &SampleBattleArea::ChannelList},
            {256, &SampleBattleArea::OwnText},       {184, &SampleBattleArea::EventFlags},
            {407, &SampleBattleArea::DevilFlags},    {452, &SampleBattleArea::DungeonTimes},
            {535, &SampleBattleArea::FusionGauge},
            {66, &SampleBattleArea::RankDown},       {91, &SampleBattleArea::PartnerRequest},
            {88, &SampleBattleArea::PartnerPop},     {505, &SampleBattleArea::TimeLimitLeft},
            {390, &SampleBattleArea::ForgetSkill},
            {486, &SampleBattleArea::TriFusionOpened},   {464, &SampleBattleArea::TriFusionRequest},
            {467, &SampleBattleArea::TriFusionReward},   {470, &SampleBattleArea::TriFusionRewardsDone},
            {473, &SampleBattleArea::TriFusionAgreement}, {478, &SampleBattleArea::TriFusionEnd},
            {461, &SampleBattleArea::TriFusionJoin},
        };
        return Dispatch(*this, akTable, usId, kPacket);
    }

    void OnZoneEntered() override { SendSkills(); }

    void OnPlayerPopped() override
    {
        // The player's standing in the sword expert: its points (77).
        SendExpertPoints();

        // A devil of its own HP in every field the player comes into, not yet talked to; the player keeps its own.
        m_sDevilHp = WILD_DEVIL_HP;
        m_iTalkTurn = 0;
        m_bContracted = false;
        SendWildDevil();
        SendDevilList();
    }

    void Tick(double dNow) override
    {
        if (m_dGuestsAgreeAt >= 0.0 && dNow >= m_dGuestsAgreeAt) {
            m_dGuestsAgreeAt = -1.0;
            for (int32_t iGuest : TRI_FUSION_GUESTS) {
                KvPacker kAgreed;
                kAgreed.Init(475, "");
                kAgreed.AddInt(iGuest, "");
                kAgreed.AddChar(1, "");
                m_kServer.SendToGame(kAgreed);
                m_kServer.Log("battle three-way fusion guest %d agrees", iGuest);
            }
        }
        if (m_dContractAt >= 0.0 && dNow >= m_dContractAt) {
            m_dContractAt = -1.0;
            Contract();
        }
        if (m_dDepartAt >= 0.0 && dNow >= m_dDepartAt) {
            m_dDepartAt = -1.0;
            RemoveUnit(WILD_DEVIL_UNIT);
            m_kServer.Log("battle devil %d left the field with the player", WILD_DEVIL_UNIT);
        }
        if (m_dSummonAt >= 0.0 && dNow >= m_dSummonAt) {
            m_dSummonAt = -1.0;
            PartnerOut();
        }
        if (m_dFusionHitAt >= 0.0 && dNow >= m_dFusionHitAt) {
            m_dFusionHitAt = -1.0;
            FusionSkillHits();
        }
        if (m_dBodyAt >= 0.0 && dNow >= m_dBodyAt) {
            m_dBodyAt = -1.0;
            DevilDefeated();
        }
        if (m_dDefeatAt >= 0.0 && dNow >= m_dDefeatAt) {
            m_dDefeatAt = -1.0;
            // The player lies defeated: the ways to continue are offered.
            SendUnitState(m_kServer.GetPlayer().iUnit, STATE_DEFEATED, 0, 0);
            m_kServer.Log("battle player %d defeated", m_kServer.GetPlayer().iUnit);
        }
    }

    // "attack [DAMAGE]": the devil strikes the player (for the devil's own damage when none is given).
    // "fusion": the NPC's scene opens the two-way fusion; "fusion three": the three-way fusion, the player its host;
    // "fusion guest": the field's other player invites the player to its three-way fusion, and the NPC's scene opens
    // it; "fusion plan": that host's plan and its offer to the player; "fusion rewards [cancel]": its rewards are set
    // (or the host cancels them, and its guests go back to the selection).
    // "gauge": the fusion gauge rises as a fusion raises it.
    // "stand": the devil walks to where a fusion skill's devils, which come beside the player towards its target,
    // show whole beside it as the camera sees them.
    // "dungeon [end]": the dungeon's time attack starts (or is run through).
    // "limit": a time limit starts.
    bool OnEvent(const std::string& kEvent, const std::vector<std::string>& kArguments) override
    {
        if (kEvent == "fusion") {
            const std::string kWhich = kArguments.empty() ? "" : kArguments.front();
            if (kWhich == "guest")
                InviteToTriFusion();
            else if (kWhich == "plan")
                GuestSessionPlan();
            else if (kWhich == "rewards")
                GuestSessionRewardsSet(kArguments.size() < 2 || kArguments[1] != "cancel");
            else
                OpenFacility(kWhich == "three" ? FACILITY_TRI_FUSION : FACILITY_FUSION);
            return true;
        }
        if (kEvent == "gauge") {
            RaiseFusionGauge();
            return true;
        }
        if (kEvent == "stand") {
            DevilStands();
            return true;
        }
        if (kEvent == "dungeon") {
            if (!kArguments.empty() && kArguments.front() == "end")
                EndTimeAttack();
            else
                StartTimeAttack();
            return true;
        }
        if (kEvent == "limit") {
            StartTimeLimit();
            return true;
        }
        if (kEvent == "attack") {
            int32_t iDamage = DEVIL_DAMAGE;
            if (!kArguments.empty())
                iDamage = std::max(1, std::atoi(kArguments.front().c_str()));
            DevilAttacks(iDamage);
            return true;
        }
        return false;
    }

private:
    struct Cast
    {
        int32_t iUnit = 0;
        uint32_t uiSkill = 0;
        int8_t cSequence = 0;
    };

    void SendWildDevil()
    {
        const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        KvPacker kDevil;
        kDevil.Init(17, "");
        kDevil.AddInt(WILD_DEVIL_UNIT, "");
        kDevil.AddInt(WILD_DEVIL_ID, "");
        kDevil.AddShort(WILD_DEVIL_HP, "");
        kDevil.AddShort(m_sDevilHp, "");
        kDevil.AddChar(WILD_DEVIL_LEVEL, "");
        m_fDevilX = kPlayer.fX + WILD_DEVIL_OFFSET_X;
        m_fDevilY = kPlayer.fY + WILD_DEVIL_OFFSET_Y;
        // Facing the player's start.
        SampleServer::AddPlacement(kDevil, kPlayer.iZone, m_fDevilX, m_fDevilY, DEVIL_FACING);
        kDevil.AddUInt(0, "");
        m_kServer.SendToGame(kDevil);
        Show(WILD_DEVIL_UNIT);
    }

    // The devil walks from where it stands to its place for a fusion skill (29: to, from, speed, the start and
    // arrival in server seconds).
    void DevilStands()
    {
        const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        const float fToX = kPlayer.fX + FUSION_STAND_OFFSET_X;
        const float fToY = kPlayer.fY + FUSION_STAND_OFFSET_Y;
        const double dNow = m_kServer.Now();
        const double dArrival = dNow + std::hypot(fToX - m_fDevilX, fToY - m_fDevilY) / RUN_SPEED;
        KvPacker kMove;
        kMove.Init(29, "");
        kMove.AddInt(WILD_DEVIL_UNIT, "");
        kMove.AddFloat(fToX, "");
        kMove.AddFloat(fToY, "");
        kMove.AddFloat(m_fDevilX, "");
        kMove.AddFloat(m_fDevilY, "");
        kMove.AddFloat(RUN_SPEED, "");
        kMove.AddFloat(static_cast<float>(dNow), "");
        kMove.AddFloat(static_cast<float>(dArrival), "");
        m_kServer.SendToGame(kMove);
        m_fDevilX = fToX;
        m_fDevilY = fToY;
        m_kServer.Log("battle devil %d stands at %.1f %.1f", WILD_DEVIL_UNIT, fToX, fToY);
    }

    void Show(int32_t iUnit)
    {
        KvPacker kShow;
        kShow.Init(26, "");
        kShow.AddInt(iUnit, "");
        m_kServer.SendToGame(kShow);
    }

    float ServerTime(float fAfter) const { return static_cast<float>(m_kServer.Now()) + fAfter; }

    // The cast of a skill starting now and ending after CAST_SECONDS (51).
    void SendCastStart(const Cast& kCast)
    {
        m_kServer.SendCastStart(kCast.iUnit, kCast.uiSkill, kCast.cSequence, CAST_SECONDS, RUN_SPEED);
    }

    // The skill fires (54) and hits the target for the damage (56); bDowns when the hit takes the last HP. A talk
    // takes no HP (mode 2) and carries the target's answer as the hit's kind.
    void SendHit(const Cast& kCast, int32_t iTarget, int32_t iDamage, bool bDowns, int16_t sCasterHp,
                 uint8_t ucHpMode = 0, uint8_t ucHitKind = 0)
    {
        KvPacker kFire;
        kFire.Init(54, "");
        kFire.AddInt(kCast.iUnit, "");
        kFire.AddUInt(kCast.uiSkill, "");
        kFire.AddChar(kCast.cSequence, "");
        kFire.AddInt(iTarget, "");
        kFire.AddFloat(ServerTime(READY_SECONDS), "");
        kFire.AddFloat(ServerTime(STIFF_SECONDS), ""); // the caster stands still until then
        kFire.AddUInt(static_cast<uint32_t>(sCasterHp), "");
        kFire.AddUInt(60, "");
        kFire.AddUChar(0, ""); // not delayed
        for (int i = 0; i < 5; ++i)
            kFire.AddFloat(0.0f, "");
        kFire.AddUChar(0, "");
        m_kServer.SendToGame(kFire);

        KvPacker kResult;
        kResult.Init(56, "");
        kResult.AddInt(kCast.iUnit, "");
        kResult.AddUInt(kCast.uiSkill, "");
        kResult.AddChar(kCast.cSequence, "");
        kResult.AddUInt(1, "");
        kResult.AddInt(iTarget, "");
        kResult.AddInt(iDamage, "");
        kResult.AddUChar(ucHpMode, ""); // 0: HP taken off
        kResult.AddInt(0, "");
        kResult.AddUChar(2, "");                    // MP unchanged, no number
        kResult.AddUShort(bDowns ? 1 : 0, "");      // outcome bit 0: downed
        kResult.AddUChar(0, "");
        kResult.AddInt(0, "");
        for (int i = 0; i < 6; ++i)
            kResult.AddFloat(0.0f, "");
        kResult.AddUChar(ucHitKind, "");
        kResult.AddUInt(0, ""); // no status effects added
        kResult.AddUInt(0, ""); // none removed
        m_kServer.SendToGame(kResult);
    }

    void SkillUse(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const uint32_t uiSkill = kPacket.GetUInt();
        const uint32_t uiCount = kPacket.GetUInt();
        std::vector<int32_t> kArguments;
        for (uint32_t i = 0; i < uiCount && kPacket.GetRemaining() >= 4; ++i)
            kArguments.push_back(kPacket.GetInt());
        m_kServer.Log("game 48 skill use %d skill %u target %d", iUnit, uiSkill,
                      kArguments.empty() ? -1 : kArguments.front());
        Cast kCast;
        kCast.iUnit = iUnit;
        kCast.uiSkill = uiSkill;
        kCast.cSequence = static_cast<int8_t>(++m_ucSequence % 100);
        // The partner's attack, as its AI chose it (the AI names the target once the cast is over, with the blow).
        if (iUnit == PARTNER_UNIT && m_llPartner != 0) {
            if (uiSkill != DEVIL_ATTACK || m_sDevilHp <= 0 || m_bContracted) {
                SendRefusal(kCast);
                return;
            }
            m_kPartnerCast = kCast;
            SendCastStart(kCast);
            m_kServer.Log("battle partner %d attacks %d", iUnit, WILD_DEVIL_UNIT);
            return;
        }
        // A fusion skill through its command: the target, the participants' objects (two words each) and the point
        // the devils gather at; the player casts the fusion skill itself.
        if (iUnit == m_kServer.GetPlayer().iUnit && uiSkill == static_cast<uint32_t>(FUSION_COMMAND_SKILL)) {
            m_kServer.Log("game 48 fusion skill target %d with %zu words",
                          kArguments.empty() ? -1 : kArguments.front(), kArguments.size());
            // Where the player stands and the devil it targets, for the point the client names.
            m_kServer.Log("battle fusion skill from %.3f %.3f towards %.3f %.3f", m_kServer.GetPlayer().fX,
                          m_kServer.GetPlayer().fY, m_fDevilX, m_fDevilY);
            const FusionSkill* pkFusion = FusionSkillOf(kArguments);
            if (m_llPartner == 0 || !pkFusion) {
                SendRefusal(kCast);
                return;
            }
            kCast.uiSkill = static_cast<uint32_t>(pkFusion->iId);
            m_kPlayerCast = kCast;
            const float fCast = pkFusion->iId == GREAT_FUSION_SKILL  ? GREAT_FUSION_CAST_SECONDS
                                : pkFusion->iId == PAIR_FUSION_SKILL ? PAIR_FUSION_CAST_SECONDS
                                                                     : FUSION_CAST_SECONDS;
            m_kServer.SendCastStart(kCast.iUnit, kCast.uiSkill, kCast.cSequence, fCast, RUN_SPEED);
            m_kServer.Log("battle fusion skill %d cast", pkFusion->iId);
            m_iFusionTarget = kArguments.front();
            m_dFusionHitAt = m_kServer.Now() + fCast;
            return;
        }
        if (iUnit != m_kServer.GetPlayer().iUnit ||
            (uiSkill != BASIC_ATTACK && uiSkill != STRIKE_SKILL && !FindReset(uiSkill) && uiSkill != SUMMON_SKILL &&
             uiSkill != RETURN_SKILL && uiSkill != TALK_SKILL)) {
            SendRefusal(kCast);
            return;
        }
        if (uiSkill == SUMMON_SKILL || uiSkill == RETURN_SKILL) {
            Summon(kCast, kArguments);
            return;
        }
        m_kPlayerCast = kCast;
        SendCastStart(kCast);
    }

    // The fusion skill the command's devils perform: the own devils its objects name (after the target, two words
    // each, before the point's two) are those of the skill's record, in any order. None when they are not.
    const FusionSkill* FusionSkillOf(const std::vector<int32_t>& kArguments) const
    {
        if (kArguments.size() < 5 || (kArguments.size() - 3) % 2 != 0)
            return nullptr;
        std::vector<int32_t> kDevils;
        for (size_t i = 1; i + 2 < kArguments.size(); i += 2) {
            const int64_t llObject = static_cast<int64_t>(static_cast<uint32_t>(kArguments[i])) |
                                     static_cast<int64_t>(static_cast<uint32_t>(kArguments[i + 1])) << 32;
            Owned kOwn;
            if (!FindOwnDevil(llObject, kOwn))
                return nullptr;
            kDevils.push_back(kOwn.iDevil);
        }
        std::sort(kDevils.begin(), kDevils.end());
        for (const FusionSkill& kFusion : FUSION_SKILLS) {
            std::vector<int32_t> kListed;
            for (int32_t iDevil : kFusion.aiDevils)
                if (iDevil != -1)
                    kListed.push_back(iDevil);
            std::sort(kListed.begin(), kListed.end());
            if (kListed == kDevils)
                return &kFusion;
        }
        return nullptr;
    }

    // The fusion skill's cast is over: it fires on the player's target and strikes it (a blow that leaves the devil
    // standing), and the cast is performed (52, mode 0), which ends the devils' staging and gives the partner back.
    void FusionSkillHits()
    {
        const Cast kCast = m_kPlayerCast;
        m_kPlayerCast = Cast{};
        const auto IsCast = [&kCast](const FusionSkill& kFusion) {
            return kCast.uiSkill == static_cast<uint32_t>(kFusion.iId);
        };
        if (std::none_of(std::begin(FUSION_SKILLS), std::end(FUSION_SKILLS), IsCast))
            return;
        if (m_iFusionTarget != WILD_DEVIL_UNIT || m_sDevilHp <= FUSION_SKILL_DAMAGE) {
            SendRefusal(kCast);
            return;
        }
        m_sDevilHp = static_cast<int16_t>(m_sDevilHp - FUSION_SKILL_DAMAGE);
        SendHit(kCast, m_iFusionTarget, FUSION_SKILL_DAMAGE, false, m_sPlayerHp);
        SendCastEnd(kCast, 0);
        m_kServer.Log("battle fusion skill %u hits devil %d HP %d", kCast.uiSkill, m_iFusionTarget, m_sDevilHp);
    }

    void SkillExecute(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int8_t cSequence = kPacket.GetChar();
        const int32_t iTarget = kPacket.GetInt();
        m_kServer.Log("game 49 skill execute %d sequence %d target %d", iUnit, cSequence, iTarget);
        if (iUnit == PARTNER_UNIT && m_kPartnerCast.iUnit == iUnit && cSequence == m_kPartnerCast.cSequence) {
            PartnerStrikes(iTarget);
            return;
        }
        if (iUnit != m_kPlayerCast.iUnit || cSequence != m_kPlayerCast.cSequence) {
            SendRefusal(Cast{iUnit, 0, cSequence});
            return;
        }
        if (const ResetSkill* pkReset = FindReset(m_kPlayerCast.uiSkill)) {
            Reset(*pkReset, iTarget);
            return;
        }
        if (iTarget != WILD_DEVIL_UNIT || m_sDevilHp <= 0 || m_bContracted) {
            SendRefusal(m_kPlayerCast);
            m_kPlayerCast = Cast{};
            return;
        }
        if (m_kPlayerCast.uiSkill == TALK_SKILL) {
            Talk();
            return;
        }
        const int32_t iDamage =
            std::min<int32_t>(m_kPlayerCast.uiSkill == STRIKE_SKILL ? STRIKE_DAMAGE : BASIC_DAMAGE, m_sDevilHp);
        m_sDevilHp = static_cast<int16_t>(m_sDevilHp - iDamage);
        const bool bDowns = m_sDevilHp <= 0;
        SendHit(m_kPlayerCast, iTarget, iDamage, bDowns, m_sPlayerHp);
        m_kServer.Log("battle devil %d HP %d", WILD_DEVIL_UNIT, m_sDevilHp);
        if (bDowns)
            m_dBodyAt = m_kServer.Now() + BODY_AFTER;
        m_kPlayerCast = Cast{};
    }

    void SkillCancel(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int8_t cSequence = kPacket.GetChar();
        m_kServer.Log("game 50 skill cancel %d sequence %d", iUnit, cSequence);
        if (iUnit == m_kPlayerCast.iUnit && cSequence == m_kPlayerCast.cSequence) {
            SendCastEnd(m_kPlayerCast);
            m_kPlayerCast = Cast{};
        }
    }

    // The cast over (52): mode 1 broken off, 0 performed.
    void SendCastEnd(const Cast& kCast, uint8_t ucMode = 1)
    {
        KvPacker kEnd;
        kEnd.Init(52, "");
        kEnd.AddInt(kCast.iUnit, "");
        kEnd.AddUInt(kCast.uiSkill, "");
        kEnd.AddChar(kCast.cSequence, "");
        kEnd.AddFloat(ServerTime(0.0f), "");
        kEnd.AddUChar(0, "");
        kEnd.AddFloat(RUN_SPEED, "");
        kEnd.AddUChar(ucMode, "");
        m_kServer.SendToGame(kEnd);
    }

    // A request the server does not take (55).
    void SendRefusal(const Cast& kCast)
    {
        KvPacker kRefusal;
        kRefusal.Init(55, "");
        kRefusal.AddInt(kCast.iUnit, "");
        kRefusal.AddUInt(kCast.uiSkill, "");
        kRefusal.AddChar(kCast.cSequence, "");
        kRefusal.AddUChar(0, "");
        kRefusal.AddUChar(1, "");
        m_kServer.SendToGame(kRefusal);
    }

    // The devil claws the player: its cast and, at once, the blow.
    void DevilAttacks(int32_t iBlow)
    {
        if (m_sDevilHp <= 0 || m_bContracted)
            return;
        Cast kCast;
        kCast.iUnit = WILD_DEVIL_UNIT;
        kCast.uiSkill = DEVIL_ATTACK;
        kCast.cSequence = static_cast<int8_t>(++m_ucSequence % 100);
        SendCastStart(kCast);
        if (m_sPlayerHp <= 0)
            return;
        const int32_t iDamage = std::min<int32_t>(iBlow, m_sPlayerHp);
        m_sPlayerHp = static_cast<int16_t>(m_sPlayerHp - iDamage);
        SendHit(kCast, m_kServer.GetPlayer().iUnit, iDamage, m_sPlayerHp <= 0, m_sDevilHp);
        m_kServer.Log("battle player %d HP %d", m_kServer.GetPlayer().iUnit, m_sPlayerHp);
        if (m_sPlayerHp <= 0)
            m_dDefeatAt = m_kServer.Now() + DEFEAT_AFTER;
    }

    // ---- talking the devil into a contract

    // A turn of the talk the player confirmed (49 on the talk's cast): the skill fires and the devil answers with its
    // turn's situation (the hit's kind; the client shows the line of it). After the last turn it makes the contract.
    void Talk()
    {
        const Cast kCast = m_kPlayerCast;
        m_kPlayerCast = Cast{};
        const int iTurns = static_cast<int>(std::size(DEVIL_TALK_TURNS));
        const TalkTurn& kTurn = DEVIL_TALK_TURNS[std::min(m_iTalkTurn, iTurns - 1)];
        SendHit(kCast, WILD_DEVIL_UNIT, 0, false, m_sPlayerHp, 2, kTurn.ucSituation);
        ++m_iTalkTurn;
        m_kServer.Log("battle devil %d answers talk %d with situation %d", WILD_DEVIL_UNIT, m_iTalkTurn,
                      kTurn.ucSituation);
        if (m_iTalkTurn == iTurns)
            m_dContractAt = m_kServer.Now() + CONTRACT_AFTER;
    }

    // The contract (397: the devil, the player): the devil joins the player's list in its next slot, and leaves the
    // field once its light has flown into the player's hand.
    void Contract()
    {
        m_bContracted = true;
        KvPacker kNotice;
        kNotice.Init(397, "");
        kNotice.AddInt(WILD_DEVIL_UNIT, "");
        kNotice.AddInt(m_kServer.GetPlayer().iUnit, "");
        m_kServer.SendToGame(kNotice);
        m_kOwned.push_back(Owned{CONTRACTED_DEVIL.cSlot, CONTRACTED_DEVIL.llObject, CONTRACTED_DEVIL.iDevil,
                                 CONTRACTED_DEVIL.cLevel});
        SendDevilList();
        m_dDepartAt = m_kServer.Now() + DEPART_AFTER;
        m_kServer.Log("battle contract with devil %d: own devil %lld", WILD_DEVIL_UNIT,
                      static_cast<long long>(CONTRACTED_DEVIL.llObject));
    }

    // The partner's blow (49 on its cast): a little off the devil's HP.
    void PartnerStrikes(int32_t iTarget)
    {
        const Cast kCast = m_kPartnerCast;
        m_kPartnerCast = Cast{};
        if (iTarget != WILD_DEVIL_UNIT || m_sDevilHp <= 0 || m_bContracted) {
            SendRefusal(kCast);
            return;
        }
        const int32_t iDamage = std::min<int32_t>(PARTNER_DAMAGE, m_sDevilHp);
        m_sDevilHp = static_cast<int16_t>(m_sDevilHp - iDamage);
        SendHit(kCast, iTarget, iDamage, m_sDevilHp <= 0, DEVIL_HP);
        m_kServer.Log("battle partner %d strikes devil %d: HP %d", kCast.iUnit, iTarget, m_sDevilHp);
        if (m_sDevilHp <= 0)
            m_dBodyAt = m_kServer.Now() + BODY_AFTER;
    }

    void RemoveUnit(int32_t iUnit)
    {
        KvPacker kGone;
        kGone.Init(24, "");
        kGone.AddInt(iUnit, "");
        m_kServer.SendToGame(kGone);
    }

    // A unit's state of life (110): HP, MP and the player's experience with it.
    void SendUnitState(int32_t iUnit, int8_t cState, int32_t iHp, int32_t iMp)
    {
        m_kServer.SendUnitState(iUnit, cState, iHp, iMp, m_iExperience);
    }

    // The defeated player's choice of how to go on (103): it comes back to the field's start, whole.
    void Continue(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int32_t iChoice = kPacket.GetInt();
        m_kServer.Log("game 103 continue %d choice %d", iUnit, iChoice);
        SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        if (iUnit != kPlayer.iUnit || m_sPlayerHp > 0)
            return;
        // Back with three tenths of the HP (what the client's question names), the MP whole.
        m_sPlayerHp = static_cast<int16_t>(PLAYER_HP * 3 / 10);
        if (iChoice == CONTINUE_HERE || iChoice == CONTINUE_ITEM) {
            // Back on its feet where it fell.
            SendUnitState(iUnit, iChoice == CONTINUE_HERE ? STATE_REVIVED : STATE_REVIVED_BY_ITEM, m_sPlayerHp,
                          PLAYER_MP);
            return;
        }
        SendUnitState(iUnit, STATE_RETURNED, m_sPlayerHp, PLAYER_MP);
        kPlayer.fX = START_X;
        kPlayer.fY = START_Y;
        kPlayer.fDirection = 0.0f;
        m_kServer.SendZoneChange();
    }

    // The downed devil's experience goes to the player, and its body takes its place.
    void DevilDefeated()
    {
        m_iExperience += WILD_DEVIL_EXPERIENCE;
        KvPacker kExperience;
        kExperience.Init(70, "");
        kExperience.AddInt(m_kServer.GetPlayer().iUnit, "");
        kExperience.AddInt(m_iExperience, "");
        kExperience.AddInt(WILD_DEVIL_EXPERIENCE, "");
        m_kServer.SendToGame(kExperience);

        // The body replaces the downed devil (the devil's unit becomes it, under the body's id).
        KvPacker kBody;
        kBody.Init(18, "");
        kBody.AddInt(DEVIL_BODY_UNIT, "");
        kBody.AddInt(WILD_DEVIL_UNIT, "");
        kBody.AddInt(WILD_DEVIL_ID, "");
        SampleServer::AddPlacement(kBody, m_kServer.GetPlayer().iZone, m_fDevilX, m_fDevilY, DEVIL_FACING);
        m_kServer.SendToGame(kBody);
        Show(DEVIL_BODY_UNIT);
        SendLoot();
        m_kServer.Log("battle devil %d defeated, experience %d", WILD_DEVIL_UNIT, m_iExperience);
        if (SampleArea* pkQuest = m_kServer.FindArea("quest")) // the quests count the devil
            pkQuest->OnEvent("defeated", {std::to_string(WILD_DEVIL_ID)});

        // Enough for the next level (71): once.
        if (m_bLevelledUp)
            return;
        m_bLevelledUp = true;
        KvPacker kLevel;
        kLevel.Init(71, "");
        kLevel.AddInt(m_kServer.GetPlayer().iUnit, "");
        kLevel.AddChar(0, ""); // no bonus points
        kLevel.AddChar(LEVEL_AFTER_FIGHT, "");
        kLevel.AddInt(m_iExperience, "");
        kLevel.AddShort(PLAYER_HP_AFTER_FIGHT, "");
        kLevel.AddShort(PLAYER_MP_AFTER_FIGHT, "");
        kLevel.AddInt(LEVEL_UP_POINTS, "");
        m_kServer.SendToGame(kLevel);
        m_kServer.Log("battle player %d level %d", m_kServer.GetPlayer().iUnit, LEVEL_AFTER_FIGHT);
    }

    // ---- the body's loot

    // What the body holds for the player, and until when (141): its eight slots, an item id and a count each.
    void SendLoot()
    {
        m_kLoot.assign(std::begin(BODY_LOOT), std::end(BODY_LOOT));
        KvPacker kLoot;
        kLoot.Init(141, "");
        kLoot.AddInt(m_kServer.GetPlayer().iUnit, "");
        kLoot.AddInt(DEVIL_BODY_UNIT, "");
        kLoot.AddFloat(ServerTime(LOOT_SECONDS), "");
        for (int8_t cSlot = 0; cSlot < LOOT_SLOTS; ++cSlot) {
            const auto kHeld = std::find_if(m_kLoot.begin(), m_kLoot.end(),
                                            [cSlot](const LootSlot& kSlot) { return kSlot.cSlot == cSlot; });
            kLoot.AddUInt(kHeld == m_kLoot.end() ? 0xFFFFFFFFu : static_cast<uint32_t>(kHeld->iItem), "");
            kLoot.AddUShort(kHeld == m_kLoot.end() ? 0 : kHeld->usCount, "");
        }
        m_kServer.SendToGame(kLoot);
    }

    // The player takes a slot of the body, or all of them (142): what the bag has room for goes into it (the item
    // area's changed slots, 122), and the slots taken leave the body (143).
    void TakeLoot(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int32_t iBody = kPacket.GetInt();
        const int8_t cSlot = kPacket.GetChar();
        const int8_t cDestination = kPacket.GetChar();
        m_kServer.Log("game 142 take loot %d body %d slot %d to %d", iUnit, iBody, cSlot, cDestination);
        std::vector<int8_t> kTaken;
        SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        if (iUnit == m_kServer.GetPlayer().iUnit && iBody == DEVIL_BODY_UNIT && pkBag) {
            for (auto kHeld = m_kLoot.begin(); kHeld != m_kLoot.end();) {
                if ((cSlot == -1 || kHeld->cSlot == cSlot) && pkBag->GiveItem(kHeld->iItem, kHeld->usCount)) {
                    kTaken.push_back(kHeld->cSlot);
                    kHeld = m_kLoot.erase(kHeld);
                } else {
                    ++kHeld;
                }
            }
        }
        KvPacker kReply;
        kReply.Init(143, "");
        kReply.AddInt(iUnit, "");
        kReply.AddInt(iBody, "");
        kReply.AddChar(kTaken.empty() ? -1 : 0, "");
        kReply.AddChar(static_cast<int8_t>(kTaken.size()), "");
        for (int8_t cTaken : kTaken) {
            kReply.AddChar(cTaken, "");
            kReply.AddChar(1, "");
        }
        m_kServer.SendToGame(kReply);
        m_kServer.Log("battle loot taken %zu, %zu left", kTaken.size(), m_kLoot.size());
    }

    // ---- the player's records the client asks for on entering the world, one after the other

    // The channels of the world (100), as the lobby lists them.
    void ChannelList(KvUnPacker&)
    {
        m_kServer.Log("game 99 channel list");
        KvPacker kList;
        kList.Init(100, "");
        SampleServer::AddChannels(kList);
        m_kServer.SendToGame(kList);
    }

    // The player's own line of text (257): none written.
    void OwnText(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        m_kServer.Log("game 256 own text %d", iUnit);
        KvPacker kText;
        kText.Init(257, "");
        kText.AddInt(iUnit, "");
        kText.AddString("", "");
        m_kServer.SendToGame(kText);
    }

    // The event flags the player has raised (185, 256 bits), as the areas raised them.
    void EventFlags(KvUnPacker&)
    {
        m_kServer.Log("game 184 event flags");
        m_kServer.SendEventFlags();
    }

    // The devils' flags (408, 32 bytes): none set.
    void DevilFlags(KvUnPacker&)
    {
        m_kServer.Log("game 407 devil flags");
        const std::vector<uint8_t> kFlags(DEVIL_FLAG_BYTES, 0);
        KvPacker kAnswer;
        kAnswer.Init(408, "");
        kAnswer.AddVariable(kFlags.data(), static_cast<uint16_t>(kFlags.size()), "");
        m_kServer.SendToGame(kAnswer);
    }

    // The player's dungeon records (453): done, in no dungeon, the best time of the one dungeon run (none yet).
    void DungeonTimes(KvUnPacker&)
    {
        m_kServer.Log("game 452 dungeon times");
        KvPacker kTimes;
        kTimes.Init(453, "");
        kTimes.AddChar(0, "");
        kTimes.AddChar(0, "");
        kTimes.AddUShort(0, "");
        kTimes.AddChar(1, "");
        kTimes.AddUShort(NO_BEST_TIME, "");
        m_kServer.SendToGame(kTimes);
    }

    // The fusion gauge asked for (535): as it stands.
    void FusionGauge(KvUnPacker&)
    {
        m_kServer.Log("game 535 fusion gauge %d", m_iFusionGauge);
        SendFusionGauge();
    }

    // The fusion gauge (536): its value (full stocks x 10000 + the fill of the next) and the stocks it holds.
    void SendFusionGauge()
    {
        KvPacker kGauge;
        kGauge.Init(536, "");
        kGauge.AddInt(m_iFusionGauge, "");
        kGauge.AddUChar(FUSION_GAUGE_STOCKS, "");
        m_kServer.SendToGame(kGauge);
    }

    // ---- the dungeon's time attack

    // The time attack starts now (423: the run, its start, its phase, eight values, no banner).
    void StartTimeAttack()
    {
        KvPacker kStart;
        kStart.Init(423, "");
        kStart.AddChar(TIME_ATTACK, "");
        kStart.AddFloat(ServerTime(0.0f), "");
        kStart.AddInt(0, "");
        for (int i = 0; i < 8; ++i)
            kStart.AddInt(0, "");
        kStart.AddChar(0, "");
        m_kServer.SendToGame(kStart);
        m_dTimeAttackStart = m_kServer.Now();
        m_kServer.Log("battle time attack %d started", TIME_ATTACK);
    }

    // The run through (424: the run, its start and end, not broken off), then its record and reward (425: a new
    // record, the run, the whole seconds it took, a potion).
    void EndTimeAttack()
    {
        if (m_dTimeAttackStart < 0.0) {
            m_kServer.Log("battle has no time attack to end");
            return;
        }
        const float fStart = static_cast<float>(m_dTimeAttackStart);
        const float fEnd = ServerTime(0.0f);
        m_dTimeAttackStart = -1.0;
        KvPacker kEnd;
        kEnd.Init(424, "");
        kEnd.AddChar(TIME_ATTACK, "");
        kEnd.AddFloat(fStart, "");
        kEnd.AddFloat(fEnd, "");
        kEnd.AddChar(0, "");
        m_kServer.SendToGame(kEnd);
        const uint16_t usSeconds = static_cast<uint16_t>(fEnd - fStart);
        KvPacker kRecord;
        kRecord.Init(425, "");
        kRecord.AddChar(1, "");
        kRecord.AddChar(TIME_ATTACK, "");
        kRecord.AddUShort(usSeconds, "");
        kRecord.AddUInt(static_cast<uint32_t>(SampleItemWorld::POTION), "");
        kRecord.AddUShort(TIME_ATTACK_REWARD_COUNT, "");
        m_kServer.SendToGame(kRecord);
        m_kServer.Log("battle time attack %d ended after %u s", TIME_ATTACK, usSeconds);
    }

    // ---- a time limit

    // The limit starts now (503: its record, its start, the start text shown, not waiting for a zone entry).
    void StartTimeLimit()
    {
        m_dTimeLimitStart = m_kServer.Now();
        KvPacker kStart;
        kStart.Init(503, "");
        kStart.AddChar(TIME_LIMIT, "");
        kStart.AddFloat(ServerTime(0.0f), "");
        kStart.AddChar(1, "");
        kStart.AddChar(0, "");
        m_kServer.SendToGame(kStart);
        m_kServer.Log("battle time limit %d started", TIME_LIMIT);
    }

    // Whether the limit is over (505), once the client's clock ran out: answered (506) with -1 (over) once its time
    // has passed, else with its length, and with result 0 when no limit runs.
    void TimeLimitLeft(KvUnPacker&)
    {
        m_kServer.Log("game 505 time limit left");
        KvPacker kAnswer;
        kAnswer.Init(506, "");
        if (m_dTimeLimitStart < 0.0) {
            kAnswer.AddChar(0, "");
            m_kServer.SendToGame(kAnswer);
            return;
        }
        const bool bOver = m_kServer.Now() - m_dTimeLimitStart >= TIME_LIMIT_SECONDS - 0.5;
        kAnswer.AddChar(1, "");
        kAnswer.AddFloat(bOver ? -1.0f : static_cast<float>(TIME_LIMIT_SECONDS), "");
        m_kServer.SendToGame(kAnswer);
        if (bOver)
            m_dTimeLimitStart = -1.0;
        m_kServer.Log("battle time limit %d %s", TIME_LIMIT, bOver ? "over" : "not over yet");
    }

    // ---- the partner

    // A summon or a return (48 of the summon or the return skill, on an own devil's object in two words): its cast,
    // then the devil comes out, or goes back.
    void Summon(const Cast& kCast, const std::vector<int32_t>& kArguments)
    {
        const int64_t llObject =
            kArguments.size() < 2
                ? -1
                : static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(kArguments[1])) << 32) |
                                       static_cast<uint32_t>(kArguments[0]));
        const auto kDevil = std::find_if(m_kOwned.begin(), m_kOwned.end(),
                                         [llObject](const Owned& kOne) { return kOne.llObject == llObject; });
        const bool bReturn = kCast.uiSkill == RETURN_SKILL;
        if (kDevil == m_kOwned.end() || (bReturn ? m_llPartner != llObject : m_llPartner != 0)) {
            m_kServer.Log("battle cannot %s %lld", bReturn ? "return" : "summon", static_cast<long long>(llObject));
            SendRefusal(kCast);
            return;
        }
        m_kSummonCast = kCast;
        m_llPartner = llObject;
        SendCastStart(kCast);
        m_dSummonAt = m_kServer.Now() + CAST_SECONDS;
    }

    // The summon performed: the activation (54) and the devil to summon (96), which the client asks to come out
    // (91: answered with the own partner, 16) and places (88: shown); a returned devil leaves the field (54, then the
    // unit removed, 24).
    void PartnerOut()
    {
        const auto kDevil = std::find_if(m_kOwned.begin(), m_kOwned.end(),
                                         [this](const Owned& kOne) { return kOne.llObject == m_llPartner; });
        if (kDevil == m_kOwned.end())
            return;
        const bool bReturn = m_kSummonCast.uiSkill == RETURN_SKILL;
        KvPacker kFire;
        kFire.Init(54, "");
        kFire.AddInt(m_kSummonCast.iUnit, "");
        kFire.AddUInt(m_kSummonCast.uiSkill, "");
        kFire.AddChar(m_kSummonCast.cSequence, "");
        kFire.AddInt(PARTNER_UNIT, "");
        kFire.AddFloat(ServerTime(READY_SECONDS), "");
        kFire.AddFloat(0.0f, "");
        kFire.AddUInt(static_cast<uint32_t>(m_sPlayerHp), "");
        kFire.AddUInt(static_cast<uint32_t>(PLAYER_MP), "");
        kFire.AddUChar(0, "");
        for (int i = 0; i < 5; ++i)
            kFire.AddFloat(0.0f, "");
        kFire.AddUChar(0, "");
        m_kServer.SendToGame(kFire);
        if (bReturn) {
            RemoveUnit(PARTNER_UNIT);
            m_kServer.Log("battle partner %d returned: %lld", PARTNER_UNIT, static_cast<long long>(m_llPartner));
            m_llPartner = 0;
            return;
        }
        KvPacker kSummon;
        kSummon.Init(96, "");
        kSummon.AddLongLong(m_llPartner, "");
        m_kServer.SendToGame(kSummon);
    }

    // The client asks for the partner it was told to summon (91): the own partner (16) beside the player.
    void PartnerRequest(KvUnPacker&)
    {
        m_kServer.Log("game 91 partner request");
        const auto kDevil = std::find_if(m_kOwned.begin(), m_kOwned.end(),
                                         [this](const Owned& kOne) { return kOne.llObject == m_llPartner; });
        if (m_llPartner == 0 || kDevil == m_kOwned.end()) {
            m_kServer.Log("battle has no partner to send");
            return;
        }
        const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        KvPacker kPartner;
        kPartner.Init(16, "");
        kPartner.AddInt(PARTNER_UNIT, "");
        kPartner.AddChar(kDevil->cSlot, "");
        kPartner.AddLongLong(kDevil->llObject, "");
        kPartner.AddInt(kDevil->iDevil, "");
        kPartner.AddShort(DEVIL_HP, "");
        kPartner.AddShort(DEVIL_MP, "");
        kPartner.AddShort(DEVIL_HP, "");
        kPartner.AddShort(DEVIL_MP, "");
        kPartner.AddInt(0, ""); // experience
        kPartner.AddChar(kDevil->cLevel, "");
        kPartner.AddShort(0, "");
        for (int i = 0; i < 24; ++i)
            kPartner.AddShort(10, "");
        kPartner.AddUInt(0, ""); // no status effects
        kPartner.AddUInt(static_cast<uint32_t>(DEVIL_ATTACK), "");
        for (int i = 1; i < 8; ++i)
            kPartner.AddUInt(0xFFFFFFFFu, "");
        kPartner.AddUInt(0, "");
        kPartner.AddUInt(0, "");
        kPartner.AddLongLong(0, "");
        kPartner.AddLongLong(0, "");
        SampleServer::AddPlacement(kPartner, kPlayer.iZone, kPlayer.fX + PARTNER_OFFSET_X, kPlayer.fY + PARTNER_OFFSET_Y,
                                   kPlayer.fDirection);
        kPartner.AddChar(1, "");                     // shown
        kPartner.AddUShort(PARTNER_AI_SWITCHES, ""); // its AI's switches, all on
        kPartner.AddUChar(DEVIL_GROWTH, "");
        kPartner.AddUShort(DEVIL_LOYALTY, "");
        m_kServer.SendToGame(kPartner);
    }

    // The partner placed (88: its unit, x, y, direction): shown there.
    void PartnerPop(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        m_kServer.Log("game 88 partner pop %d", iUnit);
        if (iUnit != PARTNER_UNIT || m_llPartner == 0)
            return;
        Show(PARTNER_UNIT);
        m_kServer.Log("battle partner %d out: %lld", PARTNER_UNIT, static_cast<long long>(m_llPartner));
    }

    // ---- the resets

    static const ResetSkill* FindReset(uint32_t uiSkill)
    {
        for (const ResetSkill& kReset : RESET_SKILLS)
            if (static_cast<uint32_t>(kReset.iId) == uiSkill)
                return &kReset;
        return nullptr;
    }

    // The player's skills (391): the basic attack, the strike, the field's warp, the sonic blade once learnt, and the
    // resets.
    void SendSkills()
    {
        std::vector<uint32_t> kSkills = {static_cast<uint32_t>(BASIC_ATTACK), static_cast<uint32_t>(sample_field::WARP_SKILL)};
        if (!m_bStrikeForgotten)
            kSkills.push_back(static_cast<uint32_t>(STRIKE_SKILL));
        if (m_bSonicLearnt)
            kSkills.push_back(static_cast<uint32_t>(SONIC_SKILL));
        for (const ResetSkill& kReset : RESET_SKILLS)
            kSkills.push_back(static_cast<uint32_t>(kReset.iId));
        for (int32_t iSkill :
             {SUMMON_SKILL, RETURN_SKILL, TALK_SKILL, PARTNER_ATTACK_ORDER, PARTNER_WAIT_ORDER, FUSION_COMMAND_SKILL})
            kSkills.push_back(static_cast<uint32_t>(iSkill));
        KvPacker kList;
        kList.Init(391, "");
        kList.AddInt(m_kServer.GetPlayer().iUnit, "");
        kList.AddUInt(static_cast<uint32_t>(kSkills.size()), "");
        for (uint32_t uiSkill : kSkills)
            kList.AddUInt(uiSkill, "");
        m_kServer.SendToGame(kList);
    }

    // The player's standing in the sword expert (77).
    void SendExpertPoints()
    {
        KvPacker kPoints;
        kPoints.Init(77, "");
        kPoints.AddInt(m_kServer.GetPlayer().iUnit, "");
        kPoints.AddInt(1, "");
        kPoints.AddChar(static_cast<int8_t>(SWORD_EXPERT), "");
        kPoints.AddInt(m_iExpertPoints, "");
        m_kServer.SendToGame(kPoints);
    }

    // A reset the player confirmed (49 on its own cast, on itself): the status points or every learnt skill given
    // back; the cast is over (52, mode 0: performed).
    void Reset(const ResetSkill& kReset, int32_t iTarget)
    {
        const Cast kCast = m_kPlayerCast;
        m_kPlayerCast = Cast{};
        if (iTarget != kCast.iUnit || kReset.usFunction == RANK_DOWN_FUNCTION || kReset.usFunction == FORGET_FUNCTION) {
            SendRefusal(kCast);
            return;
        }
        if (kReset.usFunction == SKILL_RESET_FUNCTION) {
            m_bSonicLearnt = false;
            SendSkills();
            m_kServer.Log("battle player %d forgot every learnt skill", kCast.iUnit);
        } else {
            // The points the player spent are not kept by this server: there is nothing to give back.
            m_kServer.Log("battle player %d status reset: no spent status points are kept to give back", kCast.iUnit);
        }
        SendCastEnd(kCast, 0);
    }

    // The rank-down the player confirmed (66: the player, its cast's sequence, the expert): the expert one rank
    // lower (77), the skills of the rank given up forgotten, and the cast over (52, mode 1).
    void RankDown(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int8_t cSequence = kPacket.GetChar();
        const int32_t iExpert = kPacket.GetInt();
        m_kServer.Log("game 66 rank down %d sequence %d expert %d", iUnit, cSequence, iExpert);
        const Cast kCast = m_kPlayerCast;
        if (iUnit != kCast.iUnit || cSequence != kCast.cSequence || kCast.uiSkill != RANK_DOWN_SKILL ||
            iExpert != SWORD_EXPERT || m_iExpertPoints < RANK_POINTS) {
            SendRefusal(kCast.iUnit == iUnit ? kCast : Cast{iUnit, RANK_DOWN_SKILL, cSequence});
            m_kPlayerCast = Cast{};
            return;
        }
        m_kPlayerCast = Cast{};
        m_iExpertPoints -= RANK_POINTS;
        SendExpertPoints();
        if (m_bSonicLearnt) {
            m_bSonicLearnt = false;
            SendSkills();
        }
        SendCastEnd(kCast, 1);
        m_kServer.Log("battle expert %d lowered to %d points", iExpert, m_iExpertPoints);
    }

    // A learnt skill the player chose to forget (390: the player, its cast's sequence, the skill): the strike, the one
    // such skill the sword expert's ranks hold; the list without it (391) and the cast over (52, mode 0: performed).
    void ForgetSkill(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int8_t cSequence = kPacket.GetChar();
        const uint32_t uiSkill = kPacket.GetUInt();
        m_kServer.Log("game 390 forget skill %d sequence %d skill %u", iUnit, cSequence, uiSkill);
        const Cast kCast = m_kPlayerCast;
        m_kPlayerCast = Cast{};
        if (iUnit != kCast.iUnit || cSequence != kCast.cSequence || kCast.uiSkill != FORGET_SKILL ||
            uiSkill != static_cast<uint32_t>(STRIKE_SKILL) || m_bStrikeForgotten) {
            SendRefusal(kCast.iUnit == iUnit ? kCast : Cast{iUnit, FORGET_SKILL, cSequence});
            return;
        }
        m_bStrikeForgotten = true;
        SendSkills();
        SendCastEnd(kCast, 0);
        m_kServer.Log("battle player %d forgot skill %u", iUnit, uiSkill);
    }

    // ---- skills the player learns

    // The skills the player may learn (255): a bit per skill id from 5000 on, in 128 bytes.
    void SkillMarks(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        m_kServer.Log("game 254 skill marks %d", iUnit);
        uint8_t aucMarks[128] = {};
        const int iBit = SONIC_SKILL - 5000;
        aucMarks[iBit / 8] = static_cast<uint8_t>(aucMarks[iBit / 8] | 1u << (iBit % 8));
        KvPacker kReply;
        kReply.Init(255, "");
        kReply.AddInt(iUnit, "");
        kReply.AddVariable(aucMarks, sizeof(aucMarks), "");
        m_kServer.SendToGame(kReply);
    }

    // A skill learnt (81): the sonic blade, once; the client is told (82).
    void LearnSkill(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const uint32_t uiSkill = kPacket.GetUInt();
        m_kServer.Log("game 81 learn skill %d skill %u", iUnit, uiSkill);
        if (iUnit != m_kServer.GetPlayer().iUnit || uiSkill != static_cast<uint32_t>(SONIC_SKILL) || m_bSonicLearnt) {
            m_kServer.Log("battle refuses to teach skill %u", uiSkill);
            return;
        }
        m_bSonicLearnt = true;
        KvPacker kLearnt;
        kLearnt.Init(82, "");
        kLearnt.AddInt(iUnit, "");
        kLearnt.AddUInt(uiSkill, "");
        m_kServer.SendToGame(kLearnt);
        m_kServer.Log("battle player %d learnt skill %u", iUnit, uiSkill);
    }

    // ---- the shortcut bar's pages, kept for the player

    // A page of the bar (163): its 16 slots, each a kind and a value (the id, the second id above it).
    void ShortcutPage(KvUnPacker& kPacket)
    {
        const int8_t cPage = kPacket.GetChar();
        m_kServer.Log("game 162 shortcut page %d", cPage);
        KvPacker kReply;
        kReply.Init(163, "");
        kReply.AddChar(cPage, "");
        if (cPage < 0 || cPage >= SHORTCUT_PAGES) {
            kReply.AddInt(-1, "");
            m_kServer.SendToGame(kReply);
            return;
        }
        kReply.AddInt(0, "");
        for (const ShortcutSlot& kSlot : m_aakShortcuts[cPage]) {
            kReply.AddChar(kSlot.cKind, "");
            kReply.AddLongLong(kSlot.llValue, "");
        }
        m_kServer.SendToGame(kReply);
    }

    // A page the player changed (164): kept, and the save confirmed (165).
    void ShortcutSave(KvUnPacker& kPacket)
    {
        const int8_t cPage = kPacket.GetChar();
        const bool bPage = cPage >= 0 && cPage < SHORTCUT_PAGES;
        for (int i = 0; i < SHORTCUT_SLOTS; ++i) {
            ShortcutSlot kSlot;
            kSlot.cKind = kPacket.GetChar();
            kSlot.llValue = kPacket.GetLongLong();
            if (bPage)
                m_aakShortcuts[cPage][i] = kSlot;
        }
        m_kServer.Log("game 164 shortcut save %d", cPage);
        KvPacker kReply;
        kReply.Init(165, "");
        kReply.AddChar(cPage, "");
        kReply.AddInt(bPage ? 0 : -1, "");
        m_kServer.SendToGame(kReply);
    }

    // ---- the player's own devils and fusion

    using Owned = SampleOwnDevils::Devil;

    void SendDevilList()
    {
        KvPacker kList;
        kList.Init(93, "");
        kList.AddChar(0, ""); // the own list
        kList.AddInt(0, "");  // done
        kList.AddInt(0, "");
        kList.AddInt(static_cast<int32_t>(m_kOwned.size()), "");
        for (const Owned& kDevil : m_kOwned)
            SampleServer::AddListedDevil(kList, kDevil.cSlot, kDevil.llObject, kDevil.iDevil, DEVIL_HP, DEVIL_MP,
                                         kDevil.cLevel);
        kList.AddUChar(OWN_CAPACITY, "");
        m_kServer.SendToGame(kList);
    }

    void DevilListRequest(KvUnPacker& kPacket)
    {
        const int8_t cList = kPacket.GetChar();
        m_kServer.Log("game 92 devil list %d", cList);
        if (cList == 0)
            SendDevilList();
    }

    // The list as the other areas change it (the devil bank).
    bool FindOwnDevil(int64_t llObject, Devil& kDevil) const override
    {
        const auto kAt = std::find_if(m_kOwned.begin(), m_kOwned.end(),
                                      [llObject](const Owned& kOne) { return kOne.llObject == llObject; });
        if (kAt == m_kOwned.end())
            return false;
        kDevil = *kAt;
        return true;
    }

    bool TakeOwnDevil(int64_t llObject) override
    {
        const auto kAt = std::find_if(m_kOwned.begin(), m_kOwned.end(),
                                      [llObject](const Owned& kOne) { return kOne.llObject == llObject; });
        if (kAt == m_kOwned.end() || llObject == m_llPartner)
            return false;
        m_kOwned.erase(kAt);
        SendDevilList();
        return true;
    }

    bool PutOwnDevil(const Devil& kDevil) override
    {
        const int8_t cSlot = kDevil.cSlot;
        if (cSlot < 0 || cSlot >= static_cast<int8_t>(OWN_CAPACITY) ||
            std::any_of(m_kOwned.begin(), m_kOwned.end(), [cSlot](const Owned& kOne) { return kOne.cSlot == cSlot; }))
            return false;
        m_kOwned.push_back(kDevil);
        SendDevilList();
        return true;
    }

    bool MoveOwnDevil(int64_t llObject, int8_t cSlot) override
    {
        const auto kAt = std::find_if(m_kOwned.begin(), m_kOwned.end(),
                                      [llObject](const Owned& kOne) { return kOne.llObject == llObject; });
        if (kAt == m_kOwned.end() || cSlot < 0 || cSlot >= static_cast<int8_t>(OWN_CAPACITY))
            return false;
        for (Owned& kOther : m_kOwned)
            if (kOther.cSlot == cSlot)
                kOther.cSlot = kAt->cSlot;
        kAt->cSlot = cSlot;
        SendDevilList();
        return true;
    }

    // One devil's details (95).
    void DevilRequest(KvUnPacker& kPacket)
    {
        const int8_t cList = kPacket.GetChar();
        const int8_t cSlot = kPacket.GetChar();
        const int64_t llObject = kPacket.GetLongLong();
        m_kServer.Log("game 94 devil %d slot %d object %lld", cList, cSlot, static_cast<long long>(llObject));
        for (const Owned& kDevil : m_kOwned) {
            if (kDevil.cSlot != cSlot || kDevil.llObject != llObject)
                continue;
            m_kServer.SendDevilDetail(cList, kDevil.cSlot, kDevil.llObject, kDevil.iDevil, DEVIL_HP, DEVIL_MP,
                                      kDevil.cLevel, DEVIL_ATTACK, DEVIL_GROWTH, DEVIL_LOYALTY);
            return;
        }
    }

    // A step of the NPC's scene that opens a facility (174).
    void OpenFacility(int32_t iAction)
    {
        m_bSceneOpen = true;
        m_bSceneEnding = false;
        KvPacker kStep;
        kStep.Init(174, "");
        kStep.AddInt(FUSION_NPC_UNIT, "");
        kStep.AddInt(iAction, "");
        kStep.AddInt(FUSION_NPC_UNIT, "");
        m_kServer.SendToGame(kStep);
        m_kServer.Log("battle opens the facility %d", iAction);
    }

    void SceneReply(KvUnPacker& kPacket)
    {
        m_kServer.Log("game 183 scene reply %d", kPacket.GetInt());
        // The reply to the scene's end closes it.
        if (m_bSceneEnding)
            m_bSceneOpen = m_bSceneEnding = false;
    }

    void EndScene()
    {
        m_bSceneEnding = true;
        KvPacker kEnd;
        kEnd.Init(187, "");
        m_kServer.SendToGame(kEnd);
    }

    // A fusion of two or three own devils (239): the sources leave the list, the result takes the first one's slot.
    void Fusion(KvUnPacker& kPacket)
    {
        const int32_t iNpc = kPacket.GetInt();
        int64_t allSources[3];
        for (int64_t& llSource : allSources)
            llSource = kPacket.GetLongLong();
        m_kServer.Log("game 239 fusion npc %d sources %lld %lld %lld", iNpc, static_cast<long long>(allSources[0]),
                      static_cast<long long>(allSources[1]), static_cast<long long>(allSources[2]));
        // The sources of the list; a fusion of fewer than two, elsewhere than at the NPC or that the bag's money
        // cannot pay is refused with the list as it was.
        std::vector<Owned> kLeft;
        int8_t cSlot = -1;
        for (const Owned& kDevil : m_kOwned)
            if (kDevil.llObject == 0 || std::find(std::begin(allSources), std::end(allSources), kDevil.llObject) ==
                                            std::end(allSources))
                kLeft.push_back(kDevil);
            else if (kDevil.llObject == allSources[0])
                cSlot = kDevil.cSlot;
        const size_t stFound = m_kOwned.size() - kLeft.size();
        KvPacker kReply;
        kReply.Init(240, "");
        if (iNpc != FUSION_NPC_UNIT || stFound < 2 || cSlot < 0 || !CanPayFusion(TWO_WAY_FUSION_COST)) {
            kReply.AddInt(FUSION_REFUSED, "");
            m_kServer.SendToGame(kReply);
            return;
        }
        m_kOwned = std::move(kLeft);
        m_kOwned.push_back(Owned{cSlot, FUSED_DEVIL_OBJECT + m_iFusions++, FUSED_DEVIL_ID, FUSED_LEVEL});
        kReply.AddInt(FUSION_DONE, "");
        kReply.AddUInt(static_cast<uint32_t>(FUSED_DEVIL_ID), "");
        m_kServer.SendToGame(kReply);
        PayFusion(TWO_WAY_FUSION_COST);
        SendDevilList();
        RaiseFusionGauge();
        EndScene();
    }

    // ---- three-way fusion, the player its host

    // The host's client has built its own list (486): the own devils' loyalty (487), then each guest shows the devil it
    // lends (463: its expert value 0, one devil with its one skill).
    void TriFusionOpened(KvUnPacker&)
    {
        m_kServer.Log("game 486 three-way fusion opened");
        m_bTriFusion = true;
        KvPacker kLoyalty;
        kLoyalty.Init(487, "");
        kLoyalty.AddChar(static_cast<int8_t>(m_kOwned.size()), "");
        for (const Owned& kDevil : m_kOwned) {
            kLoyalty.AddLongLong(kDevil.llObject, "");
            kLoyalty.AddUShort(TRI_FUSION_LOYALTY, "");
        }
        m_kServer.SendToGame(kLoyalty);
        // (In the field's other player's session, that host and the visitor show theirs.)
        for (size_t i = 0; i < std::size(TRI_FUSION_GUESTS); ++i) {
            const LentDevil& kLent = IsGuestSession() ? TRI_GUEST_SESSION_DEVILS[i] : TRI_FUSION_GUEST_DEVILS[i];
            KvPacker kList;
            kList.Init(463, "");
            kList.AddInt(TRI_FUSION_GUESTS[i], "");
            kList.AddInt(0, "");
            kList.AddChar(1, "");
            kList.AddLongLong(kLent.llObject, "");
            kList.AddUInt(static_cast<uint32_t>(kLent.iDevil), "");
            kList.AddChar(kLent.cLevel, "");
            kList.AddUShort(TRI_FUSION_LOYALTY, "");
            kList.AddChar(1, "");
            kList.AddUInt(static_cast<uint32_t>(DEVIL_ATTACK), "");
            m_kServer.SendToGame(kList);
        }
    }

    // The host's fusion request (464): the three slots (kind, owner, devil) and the special flag. Accepted when each
    // slot holds a devil its owner lends: every owner with its reward page's limit (465), then the plan (466: the
    // slot, the owner and the devil of each, and the devil they make).
    void TriFusionRequest(KvUnPacker& kPacket)
    {
        std::array<int32_t, 3> aiOwners{};
        std::array<int64_t, 3> allDevils{};
        bool bKnown = m_bTriFusion;
        for (size_t t = 0; t < 3; ++t) {
            kPacket.GetChar();
            aiOwners[t] = kPacket.GetInt();
            allDevils[t] = kPacket.GetLongLong();
            bKnown = bKnown && IsLent(aiOwners[t], allDevils[t]);
        }
        const int8_t cSpecial = kPacket.GetChar();
        m_kServer.Log("game 464 three-way fusion %d:%lld %d:%lld %d:%lld special %d", aiOwners[0],
                      static_cast<long long>(allDevils[0]), aiOwners[1], static_cast<long long>(allDevils[1]),
                      aiOwners[2], static_cast<long long>(allDevils[2]), cSpecial);
        KvPacker kReply;
        kReply.Init(465, "");
        if (!bKnown || aiOwners[0] != m_kServer.GetPlayer().iUnit) {
            kReply.AddChar(1, "");
            m_kServer.SendToGame(kReply);
            return;
        }
        kReply.AddChar(0, "");
        for (int32_t iOwner : aiOwners) {
            kReply.AddInt(iOwner, "");
            kReply.AddChar(TRI_FUSION_PAGE_LIMIT, "");
        }
        m_kServer.SendToGame(kReply);
        m_aiTriOwners = aiOwners;
        m_allTriDevils = allDevils;
        SendTriPlan();
    }

    // The field's other player invites the player (460) to its three-way fusion; the NPC's scene opens it, and the
    // player's client, invited, joins it as a guest.
    void InviteToTriFusion()
    {
        m_iTriHost = TRI_FUSION_GUESTS[0];
        KvPacker kInvitation;
        kInvitation.Init(460, "");
        kInvitation.AddInt(m_iTriHost, "");
        m_kServer.SendToGame(kInvitation);
        m_kServer.Log("battle three-way fusion host %d invites the player", m_iTriHost);
        OpenFacility(FACILITY_TRI_FUSION);
    }

    bool IsGuestSession() const { return m_iTriHost != 0; }

    // The invited player's answer (461 with 1: it joins): taken (462 with 0).
    void TriFusionJoin(KvUnPacker& kPacket)
    {
        const int8_t cJoin = kPacket.GetChar();
        m_kServer.Log("game 461 three-way fusion join %d", cJoin);
        KvPacker kReply;
        kReply.Init(462, "");
        kReply.AddChar(IsGuestSession() && cJoin == 1 ? 0 : 1, "");
        m_kServer.SendToGame(kReply);
    }

    // The host of the player's session has put in its cait, the player's angel and the visitor's sprite and asked for
    // the fusion: the plan (466) to every one of the three, then its offer on the player's page (469: the potion).
    void GuestSessionPlan()
    {
        if (!IsGuestSession() || !m_bTriFusion) {
            m_kServer.Log("battle three-way fusion plan: the player is no guest of a session");
            return;
        }
        m_aiTriOwners = {m_iTriHost, m_kServer.GetPlayer().iUnit, TRI_FUSION_GUESTS[1]};
        m_allTriDevils = {TRI_GUEST_SESSION_DEVILS[0].llObject, TRI_GUEST_SESSION_PLAYER_DEVIL,
                          TRI_GUEST_SESSION_DEVILS[1].llObject};
        SendTriPlan();
        KvPacker kOffer;
        kOffer.Init(469, "");
        kOffer.AddInt(m_kServer.GetPlayer().iUnit, "");
        kOffer.AddChar(0, "");
        kOffer.AddLongLong(TRI_GUEST_SESSION_REWARD_OBJECT, "");
        SampleServer::AddPlainItem(kOffer, static_cast<uint32_t>(SampleItemWorld::POTION), 1);
        m_kServer.SendToGame(kOffer);
        m_kServer.Log("battle three-way fusion host %d offers the player a potion", m_iTriHost);
    }

    // The host's rewards are set (472 with 1): the guests are asked to agree.
    void GuestSessionRewardsSet(bool bSet)
    {
        KvPacker kSet;
        kSet.Init(472, "");
        kSet.AddInt(m_iTriHost, "");
        kSet.AddChar(bSet ? 1 : 0, "");
        m_kServer.SendToGame(kSet);
        m_kServer.Log("battle three-way fusion host %d %s its rewards", m_iTriHost, bSet ? "set" : "cancelled");
    }

    void SendTriPlan()
    {
        KvPacker kPlan;
        kPlan.Init(466, "");
        for (size_t t = 0; t < 3; ++t) {
            kPlan.AddChar(static_cast<int8_t>(t), "");
            kPlan.AddInt(m_aiTriOwners[t], "");
            kPlan.AddLongLong(m_allTriDevils[t], "");
        }
        kPlan.AddUInt(static_cast<uint32_t>(FUSED_DEVIL_ID), "");
        m_kServer.SendToGame(kPlan);
    }

    // Whether the bag's money pays a fusion's cost; the cost taken out of it once the fusion is done.
    bool CanPayFusion(int32_t iCost) const
    {
        const SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        if (pkBag && pkBag->Money() >= iCost)
            return true;
        m_kServer.Log("battle fusion cost %d: the bag cannot pay it", iCost);
        return false;
    }

    bool PayFusion(int32_t iCost)
    {
        SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        if (!pkBag || !pkBag->TakeMoney(iCost)) {
            m_kServer.Log("battle fusion cost %d not paid", iCost);
            return false;
        }
        m_kServer.Log("battle fusion cost %d paid", iCost);
        return true;
    }

    // Whether the owner lends the devil: the player one of its own, a guest the one it showed.
    bool IsLent(int32_t iOwner, int64_t llDevil) const
    {
        if (iOwner == m_kServer.GetPlayer().iUnit)
            return std::any_of(m_kOwned.begin(), m_kOwned.end(),
                               [llDevil](const Owned& kOne) { return kOne.llObject == llDevil; });
        for (size_t i = 0; i < std::size(TRI_FUSION_GUESTS); ++i)
            if (TRI_FUSION_GUESTS[i] == iOwner && TRI_FUSION_GUEST_DEVILS[i].llObject == llDevil)
                return true;
        return false;
    }

    // An item of the host's bag put on a guest's reward page, moved or taken off (467): taken as it is (468).
    void TriFusionReward(KvUnPacker& kPacket)
    {
        const int64_t llItem = kPacket.GetLongLong();
        const int32_t iOwner = kPacket.GetInt();
        const int8_t cPlace = kPacket.GetChar();
        m_kServer.Log("game 467 three-way fusion reward %lld for %d place %d", static_cast<long long>(llItem), iOwner,
                      cPlace);
        // What the host offers leaves its bag with the fusion.
        if (cPlace == -2)
            m_kTriOffered.clear();
        else
            m_kTriOffered.erase(std::remove(m_kTriOffered.begin(), m_kTriOffered.end(), llItem), m_kTriOffered.end());
        if (cPlace >= 0)
            m_kTriOffered.push_back(llItem);
        KvPacker kReply;
        kReply.Init(468, "");
        kReply.AddChar(0, "");
        kReply.AddLongLong(llItem, "");
        kReply.AddInt(iOwner, "");
        kReply.AddChar(cPlace, "");
        m_kServer.SendToGame(kReply);
    }

    // The host's rewards are set (470 with 1) or taken back (0): taken (471); once set, both guests agree a moment
    // later.
    void TriFusionRewardsDone(KvUnPacker& kPacket)
    {
        const int8_t cDone = kPacket.GetChar();
        m_kServer.Log("game 470 three-way fusion rewards %d", cDone);
        KvPacker kReply;
        kReply.Init(471, "");
        kReply.AddChar(0, "");
        m_kServer.SendToGame(kReply);
        if (cDone == 1)
            m_dGuestsAgreeAt = m_kServer.Now() + GUESTS_AGREE_AFTER;
    }

    // The host agrees (473 with 1 and the NPC): taken (474), and the fusion is done (476: the devil made); its outcome
    // (477: the new devil the host's, the three lent ones used up), and the host's new list: its devil leaves it, the
    // new one takes its slot.
    void TriFusionAgreement(KvUnPacker& kPacket)
    {
        const int8_t cAgreed = kPacket.GetChar();
        const int32_t iNpc = kPacket.GetInt();
        m_kServer.Log("game 473 three-way fusion agreement %d npc %d", cAgreed, iNpc);
        if (IsGuestSession()) {
            GuestAgreement(cAgreed, iNpc);
            return;
        }
        // The host pays the fusion's cost with it; a bag that cannot pay it refuses the agreement.
        const bool bPlanned = cAgreed == 1 && iNpc == FUSION_NPC_UNIT && m_aiTriOwners[0] == m_kServer.GetPlayer().iUnit;
        const bool bPays = bPlanned && CanPayFusion(TRI_FUSION_COST);
        KvPacker kReply;
        kReply.Init(474, "");
        kReply.AddChar(bPlanned && !bPays ? 1 : 0, "");
        m_kServer.SendToGame(kReply);
        if (!bPays)
            return;
        SendTriOutcome();
        PayFusion(TRI_FUSION_COST);
        const auto kUsed = std::find_if(m_kOwned.begin(), m_kOwned.end(),
                                        [this](const Owned& kOne) { return kOne.llObject == m_allTriDevils[0]; });
        if (kUsed != m_kOwned.end()) {
            const int8_t cSlot = kUsed->cSlot;
            m_kOwned.erase(kUsed);
            m_kOwned.push_back(Owned{cSlot, TRI_FUSED_DEVIL_OBJECT, FUSED_DEVIL_ID, FUSED_LEVEL});
        }
        // The items offered go to the guests: out of the host's bag, the whole stack.
        if (SampleItemBag* pkBag = FindSampleItemBag(m_kServer))
            for (int64_t llOffered : m_kTriOffered) {
                while (pkBag->ItemOfObject(llOffered) != 0 && pkBag->TakeOne(llOffered)) {
                }
                m_kServer.Log("battle three-way fusion gave %lld to its guest", static_cast<long long>(llOffered));
            }
        m_kTriOffered.clear();
        m_aiTriOwners = {};
        m_kServer.Log("battle three-way fusion made %d", FUSED_DEVIL_ID);
        SendDevilList();
    }

    // The player, a guest, agrees (473 with 1 and the NPC): taken (474); the visitor agrees (475), then the host, and
    // the host's fusion is done (476, 477: the new devil the host's). The player's angel leaves its list and the
    // host's potion comes into its bag.
    void GuestAgreement(int8_t cAgreed, int32_t iNpc)
    {
        KvPacker kReply;
        kReply.Init(474, "");
        kReply.AddChar(0, "");
        m_kServer.SendToGame(kReply);
        if (cAgreed != 1 || iNpc != FUSION_NPC_UNIT || m_aiTriOwners[1] != m_kServer.GetPlayer().iUnit)
            return;
        for (int32_t iOther : {TRI_FUSION_GUESTS[1], m_iTriHost}) {
            KvPacker kAgreed;
            kAgreed.Init(475, "");
            kAgreed.AddInt(iOther, "");
            kAgreed.AddChar(1, "");
            m_kServer.SendToGame(kAgreed);
        }
        SendTriOutcome();
        m_kOwned.erase(std::remove_if(m_kOwned.begin(), m_kOwned.end(),
                                      [](const Owned& kOne) { return kOne.llObject == TRI_GUEST_SESSION_PLAYER_DEVIL; }),
                       m_kOwned.end());
        if (SampleItemBag* pkBag = FindSampleItemBag(m_kServer))
            pkBag->GiveItem(SampleItemWorld::POTION, 1);
        m_aiTriOwners = {};
        m_kServer.Log("battle three-way fusion of host %d made %d", m_iTriHost, FUSED_DEVIL_ID);
        SendDevilList();
    }

    // The fusion is done (476: the devil made) and its outcome (477: the new devil its host's, the three used up).
    void SendTriOutcome()
    {
        KvPacker kResult;
        kResult.Init(476, "");
        kResult.AddChar(0, "");
        kResult.AddUInt(static_cast<uint32_t>(FUSED_DEVIL_ID), "");
        kResult.AddUInt(0, "");
        m_kServer.SendToGame(kResult);
        KvPacker kDone;
        kDone.Init(477, "");
        kDone.AddInt(m_aiTriOwners[0], "");
        kDone.AddLongLong(IsGuestSession() ? TRI_GUEST_SESSION_FUSED_OBJECT : TRI_FUSED_DEVIL_OBJECT, "");
        kDone.AddUInt(static_cast<uint32_t>(FUSED_DEVIL_ID), "");
        kDone.AddChar(FUSED_LEVEL, "");
        kDone.AddUShort(TRI_FUSION_LOYALTY, "");
        kDone.AddChar(1, "");
        kDone.AddUInt(static_cast<uint32_t>(DEVIL_ATTACK), "");
        for (size_t t = 0; t < 3; ++t) {
            kDone.AddInt(m_aiTriOwners[t], "");
            kDone.AddLongLong(m_allTriDevils[t], "");
        }
        m_kServer.SendToGame(kDone);
    }

    // The host ends the session (478): closed (480), and the NPC's scene with it.
    void TriFusionEnd(KvUnPacker&)
    {
        m_kServer.Log("game 478 three-way fusion end");
        m_bTriFusion = false;
        m_iTriHost = 0;
        m_dGuestsAgreeAt = -1.0;
        KvPacker kClosed;
        kClosed.Init(480, "");
        kClosed.AddChar(0, "");
        m_kServer.SendToGame(kClosed);
        EndScene();
    }

    // The gauge rises (with a fusion), and the menu's gauge entry opens.
    void RaiseFusionGauge()
    {
        m_iFusionGauge += FUSION_GAUGE_RISE;
        m_kServer.Log("battle fusion gauge %d", m_iFusionGauge);
        SendFusionGauge();
        m_kServer.RaiseEventFlag(FUSION_GAUGE_FLAG);
        m_kServer.SendEventFlags();
    }

    struct ShortcutSlot
    {
        int8_t cKind = 0;
        int64_t llValue = 0;
    };
    // The bar's pages: the strike on the slot of the key "1", the field's warp on that of "2", the resets on "3"
    // to "5".
    std::array<std::array<ShortcutSlot, SHORTCUT_SLOTS>, SHORTCUT_PAGES> m_aakShortcuts = [] {
        std::array<std::array<ShortcutSlot, SHORTCUT_SLOTS>, SHORTCUT_PAGES> aakPages{};
        aakPages[0][STRIKE_SHORTCUT_SLOT] = ShortcutSlot{SHORTCUT_SKILL, STRIKE_SKILL};
        aakPages[0][sample_field::WARP_SHORTCUT_SLOT] = ShortcutSlot{SHORTCUT_SKILL, sample_field::WARP_SKILL};
        for (const ResetSkill& kReset : RESET_SKILLS)
            aakPages[0][kReset.iShortcutSlot] = ShortcutSlot{SHORTCUT_SKILL, kReset.iId};
        aakPages[0][DEVIL_SHORTCUT_SLOT] = ShortcutSlot{SHORTCUT_DEVIL, OWN_DEVILS[0].llObject};
        aakPages[0][TALK_SHORTCUT_SLOT] = ShortcutSlot{SHORTCUT_SKILL, TALK_SKILL};
        aakPages[0][ATTACK_ORDER_SHORTCUT_SLOT] = ShortcutSlot{SHORTCUT_COMMAND, ATTACK_ORDER_COMMAND};
        aakPages[0][WAIT_ORDER_SHORTCUT_SLOT] = ShortcutSlot{SHORTCUT_COMMAND, WAIT_ORDER_COMMAND};
        aakPages[0][sample_quest::CLASS_DOWN_SHORTCUT_SLOT] = ShortcutSlot{SHORTCUT_SKILL, sample_quest::CLASS_DOWN_SKILL};
        return aakPages;
    }();
    std::vector<Owned> m_kOwned = [] {
        std::vector<Owned> kOwned;
        for (const OwnDevil& kDevil : OWN_DEVILS)
            kOwned.push_back(Owned{kDevil.cSlot, kDevil.llObject, kDevil.iDevil, kDevil.cLevel});
        return kOwned;
    }();
    std::vector<LootSlot> m_kLoot;
    bool m_bSonicLearnt = false;
    bool m_bStrikeForgotten = false;
    int32_t m_iExpertPoints = SWORD_EXPERT_POINTS;
    int64_t m_llPartner = 0;
    Cast m_kSummonCast;
    double m_dSummonAt = -1.0;
    bool m_bSceneOpen = false;
    bool m_bSceneEnding = false;
    int m_iFusions = 0;
    bool m_bTriFusion = false;             // a three-way fusion's session is open
    int32_t m_iTriHost = 0;                // the host of the session the player is a guest of (0: the player hosts)
    std::array<int32_t, 3> m_aiTriOwners{}; // the accepted plan: each slot's owner and devil
    std::array<int64_t, 3> m_allTriDevils{};
    double m_dGuestsAgreeAt = -1.0;
    std::vector<int64_t> m_kTriOffered; // the bag's objects the host has put on the guests' pages
    int32_t m_iFusionGauge = 0;
    int16_t m_sDevilHp = WILD_DEVIL_HP;
    int16_t m_sPlayerHp = PLAYER_HP;
    float m_fDevilX = 0.0f;
    float m_fDevilY = 0.0f;
    uint8_t m_ucSequence = 0;
    Cast m_kPlayerCast;
    Cast m_kPartnerCast;
    int m_iTalkTurn = 0;
    bool m_bContracted = false;
    double m_dContractAt = -1.0;
    double m_dDepartAt = -1.0;
    double m_dBodyAt = -1.0;
    double m_dFusionHitAt = -1.0; // the fusion skill's blow, once its cast is over
    int32_t m_iFusionTarget = 0;
    double m_dTimeAttackStart = -1.0;
    double m_dTimeLimitStart = -1.0;
    double m_dDefeatAt = -1.0;
    int32_t m_iExperience = 0;
    bool m_bLevelledUp = false;
};

} // namespace

std::unique_ptr<SampleArea> MakeSampleBattleArea(SampleServer& kServer)
{
    return std::make_unique<SampleBattleArea>(kServer);
}

SampleOwnDevils* FindSampleOwnDevils(const SampleServer& kServer)
{
    return dynamic_cast<SampleOwnDevils*>(kServer.FindArea("battle"));
}
