// The per-pass unit checks of the player information update task: the can-act flags, the
// stale status effects and the in-reach targets of the player and the partner.

#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"

#include <cmath>
#include <map>

namespace {

// An end time of 100 is stale at server time 110.5 but not yet at 110, since the comparison is
// strict.
constexpr float STALE_GRACE_SECONDS = 10.0f;
// Measured in task time per unit: after a request at 50 the next may go out only past 65, unless
// OnStatusRefreshed has dropped the entry.
constexpr float STATUS_REFRESH_SECONDS = 15.0f;
constexpr int ENEMY_KIND_MASK = 16;

// One side of the reach scan: whether it performs a single-target attack, and its reach.
struct ReachSide
{
    bool m_bAttacking = false;
    // Set by SetUpSide and cleared by TestSelectedTarget on a hit. It is false by default, so a
    // side without an attack never asks for the enemy scan.
    bool m_bNeedsTarget = false;
    float m_fReachBase = 0.0f;
    float m_fHalfWidth = -1.0f;
    float m_fFacing = 0.0f;
    NiPoint3 m_kPosition;
    int32_t m_iFound = -1;

    bool InReach(float fReach, const NiPoint3& kTarget) const
    {
        return RvPlayerInfoUpdateTask::ConeRangeTest(fReach, m_fHalfWidth, m_fFacing, m_kPosition, kTarget) > 0.0f;
    }
};

// Fills the side from the unit's status and its skill table; false when it performs no
// single-target attack.
bool SetUpSide(ReachSide& kSide, const RvUnitInfo& kUnits, int32_t iUnitId, const RvUnitStatus& kStatus,
               const RvSkillIdMap& kSkills)
{
    // Only action states 2 and 3 go on to the skill lookup.
    if (kStatus.m_actionState != 2 && kStatus.m_actionState != 3)
        return false;
    auto kSkill = kSkills.find(kStatus.m_skillId);
    if (kSkill == kSkills.end() || !kSkill->second.m_skillData)
        return false;
    const RvSkillDataRecord& kData = *kSkill->second.m_skillData;
    if (RvRecordValue<uint8_t>(kData, RvSkillField::NEEDS_TARGET) != 1)
        return false;
    kSide.m_fHalfWidth =
        RvPlayerInfoUpdateTask::GetAttackConeWidth(RvRecordValue<uint8_t>(kData, RvSkillField::AREA_TYPE));
    if (!(kSide.m_fHalfWidth > 0.0f))
        return false;
    // Set only after the checks above have passed, so a false return leaves both flags off and the
    // side takes no part in the scan.
    kSide.m_bAttacking = true;
    kSide.m_bNeedsTarget = true;
    // The range field counts in steps of 10 units: a range of 30 and an own body radius of 5 give
    // a base of 305.
    kSide.m_fReachBase = static_cast<float>(RvRecordValue<uint16_t>(kData, RvSkillField::RANGE)) * 10.0f +
                         static_cast<float>(kStatus.m_bodyRadius);
    const NiPoint3 kDirection = kUnits.GetUnitDirection(iUnitId);
    // The facing is an angle in the XY plane; the height part of the direction plays no role.
    kSide.m_fFacing = std::atan2(kDirection.y, kDirection.x);
    kSide.m_kPosition = kUnits.GetUnitPosition(iUnitId);
    return true;
}

// Tests the side's selected target with reach = its radius + the side's reach base.
void TestSelectedTarget(ReachSide& kSide, const RvUnitInfo& kUnits, int32_t iTargetId)
{
    // Ids of zero or below mean no selection, and a unit in state 6 is not accepted as a target,
    // here or in the enemy scan.
    const RvUnitStatus* pkTarget = iTargetId > 0 ? kUnits.GetUnitStatus(iTargetId) : nullptr;
    if (!kSide.m_bAttacking || !pkTarget || pkTarget->m_state == 6)
        return;
    if (kSide.InReach(static_cast<float>(pkTarget->m_bodyRadius) + kSide.m_fReachBase,
                      kUnits.GetUnitPosition(iTargetId))) {
        kSide.m_iFound = iTargetId;
        kSide.m_bNeedsTarget = false;
    }
}

} // namespace

// Forgets when the unit was last asked about, so the next stale effect on it is reported at once
// instead of after the waiting time.
bool RvPlayerInfoUpdateTask::OnStatusRefreshed(const RvTaskMessage& kMessage)
{
    if (const auto* pkRefreshed = dynamic_cast<const RvTaskMessage281*>(&kMessage))
        m_kStatusRefreshTimes.erase(pkRefreshed->m_valueA);
    return true;
}

void RvPlayerInfoUpdateTask::EvaluateCanAct(RvPlayerInfo& kPlayerInfo)
{
    CheckUnitCanAct(kPlayerInfo.GetPlayerUnitId());
    CheckUnitCanAct(kPlayerInfo.GetPartnerUnitId());
}

// Posts one expiry message for the unit when at least one of its effects is stale, at most once
// per waiting time.
void RvPlayerInfoUpdateTask::CheckStaleEffects(int32_t iUnitId)
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    const RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    if (!pkStatus)
        return;
    const float fServerTime = GetServerSeconds();
    bool bStale = false;
    for (const auto& kPair : pkStatus->m_statusEffects) {
        const RvStatusEffectEntry& kEffect = kPair.second;
        // An effect without a table record counts as kind 0 and is therefore still tested. Kinds 1
        // and 4 and end times of zero or less never make a unit stale.
        const uint8_t ucKind =
            kEffect.m_statusData ? RvRecordValue<uint8_t>(*kEffect.m_statusData, RvStatusField::TIME_KIND) : 0;
        if (ucKind != 1 && ucKind != 4 && kEffect.m_endTime > 0.0f &&
            kEffect.m_endTime + STALE_GRACE_SECONDS < fServerTime) {
            bStale = true;
            break;
        }
    }
    if (!bStale)
        return;
    // Staleness is judged by server time, the waiting time by task time; the two clocks must not
    // be mixed.
    const float fNow = GetTaskTime();
    auto kAsked = m_kStatusRefreshTimes.find(iUnitId);
    if (kAsked != m_kStatusRefreshTimes.end() && !(kAsked->second + STATUS_REFRESH_SECONDS < fNow))
        return;
    PostToAllTasks(new RvTaskMessage(RV_TMES_STATUS_EFFECT_EXPIRED, iUnitId, 0));
    m_kStatusRefreshTimes[iUnitId] = fNow;
}

// Gives each attacking side its selected target if that is in reach, and otherwise looks for an
// enemy in reach.
void RvPlayerInfoUpdateTask::RunReachScan(RvPlayerInfo& kPlayerInfo)
{
    // Reset first, so that the early return without a unit task leaves no target from an earlier
    // pass.
    kPlayerInfo.SetPlayerTargetInReach(-1);
    kPlayerInfo.SetPartnerTargetInReach(-1);
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkUnits)
        return;
    ReachSide kPlayer;
    ReachSide kPartner;
    const int32_t iOwnId = kPlayerInfo.GetPlayerUnitId();
    const RvUnitStatus* pkOwn = pkUnits->GetUnitStatus(iOwnId);
    const RvPlayerData* pkData = kPlayerInfo.GetPlayerData();
    if (pkOwn && pkData && SetUpSide(kPlayer, *pkUnits, iOwnId, *pkOwn, pkData->m_skills))
        TestSelectedTarget(kPlayer, *pkUnits, kPlayerInfo.GetPlayerTargetId());
    const int32_t iPartnerId = kPlayerInfo.GetPartnerUnitId();
    const RvUnitStatus* pkPartner = iPartnerId > 0 ? pkUnits->GetUnitStatus(iPartnerId) : nullptr;
    // The partner's skills come from its devil block, so without that block the partner side stays
    // inactive.
    const RvUnitDevilInfo* pkDevil = iPartnerId > 0 ? pkUnits->GetUnitDevilBlock(iPartnerId) : nullptr;
    if (pkPartner && pkDevil && SetUpSide(kPartner, *pkUnits, iPartnerId, *pkPartner, pkDevil->m_activeSkills))
        TestSelectedTarget(kPartner, *pkUnits, kPlayerInfo.GetPartnerTargetId(true));
    // Skipped when each side is either idle or already has its selected target, which saves
    // collecting the units.
    if (kPlayer.m_bNeedsTarget || kPartner.m_bNeedsTarget) {
        std::map<int32_t, int> kEnemies;
        pkUnits->CollectKinds(ENEMY_KIND_MASK, kEnemies);
        for (const auto& kPair : kEnemies) {
            const RvUnitStatus* pkEnemy = pkUnits->GetUnitStatus(kPair.first);
            if (!pkEnemy || pkEnemy->m_state == 6)
                continue;
            const NiPoint3 kAt = pkUnits->GetUnitPosition(kPair.first);
            // There is no early exit: a later match replaces an earlier one, so the highest
            // matching unit id is kept.
            if (kPlayer.m_bNeedsTarget &&
                kPlayer.InReach(static_cast<float>(pkEnemy->m_bodyRadius) + kPlayer.m_fReachBase, kAt))
                kPlayer.m_iFound = kPair.first;
            if (kPartner.m_bNeedsTarget && kPartner.InReach(kPartner.m_fReachBase, kAt))
                kPartner.m_iFound = kPair.first;
        }
    }
    kPlayerInfo.SetPlayerTargetInReach(kPlayer.m_iFound);
    kPlayerInfo.SetPartnerTargetInReach(kPartner.m_iFound);
}
