/*
 * Keeps one target id for the player and one for the partner, together with the markers, gauge and
 * pick sphere that show them. A selection arrives as a message or a direct call, passes the
 * distance and status tests in SelectTarget, and has its markers attached before its id is stored.
 * Update then re-tests both targets on a timer and moves the sphere to the controlled side's
 * target. The stored in-range flags remember which marker is showing, so markers are swapped only
 * when the range result changes. Side arguments are 1 for the player and 0 for the partner, and -1
 * stands for no target.
 */
#include "client/game/RvSelectTargetTask.h"

#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/app/RvTaskMessages.h"
#include "client/data/RvCharacterTables.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvSoundPlayer.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvPlayerControlMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvScreenPickManager.h"
#include "engine/system/NiLog.h"

namespace {

constexpr uint8_t KIND_FIELD_DEVIL = 3;
constexpr uint8_t STATE_DOWN = 6;
constexpr const char* CENTRE_NODE = "h_e_center";
constexpr const char* GROUND_NODE = "h_e_ground";
constexpr const char* GROUND_RING = "effect/eff/G029_07_P00_01H.eff";
// Both marker tables are indexed by side: entry 0 is the partner's look, entry 1 the player's.
constexpr const char* IN_RANGE[2] = {"effect/eff/G036_08_P09_01H.eff", "effect/eff/G034_08_P09_01H.eff"};
constexpr const char* OUT_OF_RANGE[2] = {"effect/eff/G037_08_P09_01H.eff", "effect/eff/G035_08_P09_01H.eff"};

// The sides use separate groups, so clearing one side's markers leaves the other's in place when
// both target the same unit.
int EffectGroup(int iSide)
{
    return iSide ? RvSelectTargetTask::PLAYER_EFFECT_GROUP : RvSelectTargetTask::PARTNER_EFFECT_GROUP;
}

float ModelScale(const RvUnitInfo& kUnits, int32_t iUnitId)
{
    return RvMotionInfo::GetModelScale(kUnits.GetUnitModelData(iUnitId));
}

// A missing status counts as not targetable, so callers can pass the result of a status lookup
// without testing it for null first.
bool IsLiveFieldDevil(const RvUnitStatus* pkStatus)
{
    return pkStatus && pkStatus->m_kind == KIND_FIELD_DEVIL && pkStatus->m_state != STATE_DOWN;
}

} // namespace

RvSelectTargetTask::RvSelectTargetTask()
    : m_iPlayerTarget(-1), m_iPlayerInRange(1), m_iPartnerTarget(-1), m_iPartnerInRange(1), m_fLastCheck(0.0f),
      m_iSphereId(-1)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvSelectTargetTask::~RvSelectTargetTask()
{
    RemoveSphere();
}

bool RvSelectTargetTask::Initialize()
{
    m_iPlayerTarget = -1;
    m_iPlayerInRange = 1;
    m_iPartnerTarget = -1;
    m_iPartnerInRange = 1;
    m_fLastCheck = 0.0f;
    m_iSphereId = -1;
    return true;
}

// Validation comes first: if it drops the controlled side's target, the sphere is already gone and
// the move returns early.
bool RvSelectTargetTask::Update()
{
    CheckTargets();
    UpdateTargetSphere();
    return true;
}

bool RvSelectTargetTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (const RvTaskMessage42* pkSwitch = dynamic_cast<const RvTaskMessage42*>(pkMessage)) {
        const int32_t iTarget = GetTarget(pkSwitch->GetFlag() ? 1 : 0);
        if (iTarget > 0)
            ShowTargetSphere(iTarget);
        return true;
    }
    if (const RvTaskMessage71* pkSelect = dynamic_cast<const RvTaskMessage71*>(pkMessage)) {
        int iSide;
        // The selector picks the side: 0 is whichever side is being controlled, 1 the player, 2
        // the partner. Other values leave both targets as they are.
        switch (pkSelect->Get<1>()) {
        case 0: {
            RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
            if (!pkPlayer)
                return true;
            iSide = pkPlayer->IsPlayerControlled() ? 1 : 0;
            break;
        }
        case 1:
            iSide = 1;
            break;
        case 2:
            iSide = 0;
            break;
        default:
            return true;
        }
        SelectTarget(pkSelect->Get<0>(), iSide, true);
    }
    return true;
}

// Measures in three dimensions from the position of the given side, and a unit exactly at
// fDistance still counts as inside. A missing task or an unknown unit gives false, which makes
// ValidateTarget drop the target.
bool RvSelectTargetTask::IsWithinDistance(int32_t iUnitId, float fDistance, int iSide) const
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkPlayer || !pkUnits || !pkUnits->IsKnownUnit(iUnitId))
        return false;
    const NiPoint3 kFrom = iSide ? pkPlayer->GetPlayerPosition() : pkPlayer->GetPartnerPosition();
    return (pkUnits->GetUnitPosition(iUnitId) - kFrom).Length() <= fDistance;
}

const RvSkillDataRecord* FindSidePreparedSkill(const RvPlayerInfo& kPlayer, int iSide)
{
    const RvUnitStatus* pkStatus = iSide ? kPlayer.GetPlayerStatus() : kPlayer.GetPartnerStatusBlock();
    const RvSkillIdMap* pkSkills = nullptr;
    if (iSide) {
        if (const RvPlayerData* pkData = kPlayer.GetPlayerData())
            pkSkills = &pkData->m_skills;
    } else if (const RvUnitDevilInfo* pkDevil = kPlayer.GetPartnerDevilBlock()) {
        pkSkills = &pkDevil->m_activeSkills;
    }
    if (!pkStatus || !pkSkills)
        return nullptr;
    const auto it = pkSkills->find(pkStatus->m_skillId);
    return it != pkSkills->end() ? it->second.m_skillData : nullptr;
}

// Decides which marker a target gets. It answers true when no range limit applies, and false when
// the side's own unit, its prepared skill or the target's status can't be found.
bool RvSelectTargetTask::IsTargetInSkillRange(int32_t iUnitId, int iSide) const
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkPlayer)
        return false;
    const int32_t iOwnId = iSide ? pkPlayer->GetPlayerUnitId() : pkPlayer->GetPartnerUnitId();
    const RvUnitStatus* pkStatus = iSide ? pkPlayer->GetPlayerStatus() : pkPlayer->GetPartnerStatusBlock();
    if (iOwnId < 0 || !pkStatus)
        return false;
    // Outside action states 2 and 3 no skill is prepared, so there is no range to exceed and the
    // in-range marker is used.
    if (pkStatus->m_actionState != 2 && pkStatus->m_actionState != 3)
        return true;
    const RvSkillDataRecord* pkSkill = FindSidePreparedSkill(*pkPlayer, iSide);
    if (!pkSkill)
        return false;
    const RvSkillDataRecord& kSkill = *pkSkill;
    // Only range types 1, 3, 4 and 11 are measured; a skill of another type counts as in range at
    // whatever distance.
    const int8_t cRangeType = RvRecordValue<int8_t>(kSkill, RvSkillField::RANGE_TYPE);
    if (cRangeType != 1 && cRangeType != 3 && cRangeType != 4 && cRangeType != 11)
        return true;
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    const RvUnitStatus* pkTarget = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    // This also covers a missing unit task, because pkTarget is null then; the position lookups
    // below rely on it.
    if (!pkTarget)
        return false;
    // The range is stored in tens of units, and both body radii are added because positions are
    // unit origins. A range of 30 with radii 20 and 15 reaches 30 * 10 + 20 + 15 = 335.
    const float fReach = RvRecordValue<uint16_t>(kSkill, RvSkillField::RANGE) * 10.0f +
                         static_cast<float>(pkTarget->m_bodyRadius) + static_cast<float>(pkStatus->m_bodyRadius);
    return (pkUnits->GetUnitPosition(iUnitId) - pkUnits->GetUnitPosition(iOwnId)).Length() <= fReach;
}

void RvSelectTargetTask::Announce(int iSide, int32_t iUnitId)
{
    if (RvTaskManager* pkManager = GetManager())
        pkManager->SendMessage(new RvTaskMessage70(static_cast<uint8_t>(iSide ? 1 : 0), iUnitId));
}

// An id of 0 or less clears the side and counts as success. A false result leaves the former
// target and its markers untouched. With bWithEffects false the id and markers still change, but
// sound, sphere and message 70 are left out.
bool RvSelectTargetTask::SelectTarget(int32_t iUnitId, int iSide, bool bWithEffects)
{
    if (iUnitId <= 0) {
        ClearTarget(iSide);
        return true;
    }
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!IsWithinDistance(iUnitId, SELECT_DISTANCE, iSide) || !pkUnits || !IsLiveFieldDevil(pkUnits->GetUnitStatus(iUnitId)))
        return false;
    // Must run before the new id is stored below: it reads the side's old target to remove that
    // unit's markers and gauge. Storing first would leave the old unit marked.
    RefreshTargetEffects(iUnitId, iSide);
    if (bWithEffects) {
        const int32_t iChannel = PlaySoundById(SELECT_SOUND, 0, 1);
        const NiPoint3 kAt = pkUnits->GetUnitPosition(iUnitId);
        SetSoundPosition(iChannel, kAt.x, kAt.y, kAt.z);
        ShowTargetSphere(iUnitId);
        Announce(iSide, iUnitId);
    }
    if (iSide) {
        m_iPlayerTarget = iUnitId;
        RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
        // A player selection is handed on to a partner that exists and has no target. The
        // partner's own distance test may refuse it without affecting the player's target. The
        // nested call takes the partner branch, so it goes no deeper.
        if (pkPlayer && pkPlayer->GetPartnerUnitId() > 0 && pkPlayer->GetPartnerTargetId(false) < 0)
            SelectTarget(iUnitId, 0, false);
    } else {
        m_iPartnerTarget = iUnitId;
    }
    return true;
}

// Serves both a new target and a changed range result. In the second case the previous target and
// iUnitId are the same unit, so its markers are cleared and attached again with the other look.
// Each gauge step to true is matched by a later step to false, here or in ClearTarget.
void RvSelectTargetTask::RefreshTargetEffects(int32_t iUnitId, int iSide)
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkUnits)
        return;
    const int iGroup = EffectGroup(iSide);
    const int32_t iPrevious = GetTarget(iSide);
    if (iPrevious > 0) {
        pkUnits->ClearUnitEffects(iPrevious, iGroup, 0.0f);
        pkUnits->StepUnitGaugeMode(iPrevious, false);
    }
    const float fScale = ModelScale(*pkUnits, iUnitId);
    const bool bInRange = IsTargetInSkillRange(iUnitId, iSide);
    (iSide ? m_iPlayerInRange : m_iPartnerInRange) = bInRange ? 1 : 0;
    const int iIndex = iSide ? 1 : 0;
    pkUnits->AttachUnitEffect(iUnitId, iGroup, bInRange ? IN_RANGE[iIndex] : OUT_OF_RANGE[iIndex], CENTRE_NODE, fScale,
                              0.0f, 0);
    pkUnits->AttachUnitEffect(iUnitId, iGroup, GROUND_RING, GROUND_NODE, fScale, 0.0f, 0);
    pkUnits->StepUnitGaugeMode(iUnitId, true);
}

// The stored id is reset before the announcement, so a receiver that asks for the target meanwhile
// gets -1. The announcement goes out even if the side had no target.
bool RvSelectTargetTask::ClearTarget(int iSide)
{
    int32_t& iTarget = iSide ? m_iPlayerTarget : m_iPartnerTarget;
    const int32_t iOld = iTarget;
    iTarget = -1;
    if (RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID)) {
        if (iOld > 0) {
            pkUnits->ClearUnitEffects(iOld, EffectGroup(iSide), 1.0f);
            pkUnits->StepUnitGaugeMode(iOld, false);
        }
    }
    Announce(iSide, -1);
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    // The sphere belongs to the controlled side, so clearing the other side leaves it alone. Both
    // values are reduced to 0 or 1 before they are compared.
    if (pkPlayer && (pkPlayer->IsPlayerControlled() ? 1 : 0) == (iSide ? 1 : 0))
        RemoveSphere();
    return true;
}

// The id is reset even if there is no pick manager, which makes repeated calls harmless.
void RvSelectTargetTask::RemoveSphere()
{
    if (m_iSphereId >= 0)
        if (KvScreenPickManager* pkPick = KvScreenPickManager::PeekInstance())
            pkPick->Unregister(m_iSphereId);
    m_iSphereId = -1;
}

// The old sphere is removed first, so the task holds one at a time. The new one starts at the
// unit's position, and UpdateTargetSphere moves it to the centre node. Its radius follows the
// model: a scale of 1.5 gives 50 * 1.5 = 75.
void RvSelectTargetTask::ShowTargetSphere(int32_t iUnitId)
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkUnits)
        return;
    RemoveSphere();
    const NiPoint3 kAt = pkUnits->GetUnitPosition(iUnitId);
    const int iId = KvScreenPickManager::GetInstance()->AddSphere(2, iUnitId, kAt,
                                                                  SPHERE_RADIUS * ModelScale(*pkUnits, iUnitId));
    // Other methods treat an id of 0 or more as a registered sphere, so a result of 0 has to
    // become -1 as well.
    m_iSphereId = iId > 0 ? iId : -1;
}

void RvSelectTargetTask::CheckTargets()
{
    if (GetTaskTime() - m_fLastCheck < CHECK_INTERVAL)
        return;
    // The interval counts from the time of this check, so two checks are at least 0.5 s apart and
    // a long frame is not made up for.
    m_fLastCheck = GetTaskTime();
    if (!ValidateTarget(m_iPlayerTarget, 1, m_iPlayerInRange))
        ClearTarget(1);
    if (!ValidateTarget(m_iPartnerTarget, 0, m_iPartnerInRange))
        ClearTarget(0);
}

// Returns false when the target must be dropped. The keep distance is larger than the select
// distance, so a unit picked at 1900 stays targeted until it is more than 5000 away.
bool RvSelectTargetTask::ValidateTarget(int32_t iUnitId, int iSide, int32_t iInRange)
{
    // Having no target is valid. Returning false here would make CheckTargets clear the side and
    // announce -1 at each check.
    if (iUnitId < 1)
        return true;
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!IsWithinDistance(iUnitId, KEEP_DISTANCE, iSide) || !pkUnits)
        return false;
    const RvUnitStatus* pkOwn =
        pkUnits->GetUnitStatus(iSide ? pkUnits->GetOwnPlayerId() : pkUnits->GetPartnerUnitIdOfOwn());
    // The second test looks at the side's own unit, not the target: status effect 801 on it drops
    // the target.
    if (!pkOwn || pkOwn->HasStatusEffect801() || !IsLiveFieldDevil(pkUnits->GetUnitStatus(iUnitId)))
        return false;
    // Markers are rebuilt only if the range result differs from the stored flag; otherwise the
    // effects would be attached anew at each check.
    if ((iInRange != 0) != IsTargetInSkillRange(iUnitId, iSide))
        RefreshTargetEffects(iUnitId, iSide);
    return true;
}

void RvSelectTargetTask::UpdateTargetSphere()
{
    if (m_iSphereId < 0)
        return;
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    KvScreenPickManager* pkPick = KvScreenPickManager::PeekInstance();
    if (!pkPlayer || !pkUnits || !pkPick)
        return;
    const int32_t iTarget = GetTarget(pkPlayer->IsPlayerControlled() ? 1 : 0);
    NiPoint3 kCentre;
    // If the node position isn't available, the sphere stays where it was last placed.
    if (iTarget > 0 && pkUnits->GetUnitNodePosition(iTarget, CENTRE_NODE, kCentre))
        pkPick->MoveSphere(m_iSphereId, kCentre);
}

namespace {

RvTask* CreateSelectTargetTask(const RvTaskMessage*)
{
    return new RvSelectTargetTask;
}

} // namespace

void RegisterSelectTargetTask()
{
    RvTaskFactory::Register(RvSelectTargetTask::TYPE_ID, &CreateSelectTargetTask);
}
