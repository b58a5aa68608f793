// The playback of the skill play task: the run of each frame, the presentation of each mode
// and the per-frame steps of the modes that have one.

#include "client/game/RvSkillPlayTask.h"

#include "client/app/RvGameSystem.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvSkillPlacement.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvUnitData.h"
#include "client/game/records/RvUnitUpdateMessages.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvPopupNumber.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/system/NiMatrix3.h"

#include <string>

namespace {

// Plays one skill request on the units of the field, first as a presentation and then as a step
// per frame. Update holds back until the start time, calls Present, and from the next run on hands
// control to the step of m_mode; only the two hit modes come back to Present, for their repeats.
// Presentation and step work together through members: the first sets times such as m_waitUntil,
// m_deadline and m_timeout, the second compares them with m_now and sets m_finished. A finished
// hit still lives while m_waiting is set, because repeats are then due.
constexpr int PLAY_ACTION_CAST_LOOP = 108;
constexpr int PLAY_ACTION_CAST_ONCE = 109;
// Set on a unit that is knocked down. The hit code leaves a target in this action alone, so a
// later hit neither replaces nor clears the fall.
constexpr int PLAY_ACTION_DOWN = 154;
// StepDownHit takes this action on the target as the sign that the fall has played out, and stops
// waiting before its deadline.
constexpr int PLAY_ACTION_DOWN_DONE = 256;

// Gives null both for a missing info task and for a missing record, so callers test a single
// pointer.
const RvCSkillDataRecord* PlayClientSkill(const RvGameInfoTask* pkInfo, int32_t iSkillId)
{
    return pkInfo ? pkInfo->GetCSkillData(iSkillId) : nullptr;
}

bool IsCastingAction(int iAction)
{
    return iAction == PLAY_ACTION_CAST_LOOP || iAction == PLAY_ACTION_CAST_ONCE;
}

float PlayModelScale(const RvUnitInfo* pkUnits, int32_t iUnitId)
{
    return RvMotionInfo::GetModelScale(pkUnits->GetUnitModelData(iUnitId));
}

// A unit without a status counts as a player here, which sends it to the player fields of the
// skill record.
bool IsDevilUnit(const RvUnitInfo* pkUnits, int32_t iUnitId)
{
    const RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(iUnitId);
    return pkStatus && pkStatus->m_kind != 0;
}

// The form block of the caster: 0 for a devil; for a player its body type's block when the
// record has per-body-type blocks, else block 1.
size_t PlayFormOfCaster(const RvUnitInfo* pkUnits, int32_t iCasterId, const RvCSkillDataRecord& kRecord)
{
    if (IsDevilUnit(pkUnits, iCasterId))
        return RvCSkillField::FormOffset(0);
    // The appearance may be missing; the player then falls through to block 1 even when the record
    // has a block per body type.
    const RvUnitAppearance* pkLook = pkUnits->GetUnitAppearance(iCasterId);
    if (RvCSkillField::Value<uint8_t>(kRecord, RvCSkillField::PLAYER_FORMS) == 1 && pkLook)
        return RvCSkillField::FormOffset(pkLook->m_bodyType);
    return RvCSkillField::FormOffset(1);
}

void FadePlayEffects(RvUnitInfo* pkUnits, int32_t iUnitId, int iEffectId, float fSeconds)
{
    pkUnits->StopUnitEffect(iUnitId, iEffectId, fSeconds);
}

void AttachPlayEffect(RvUnitInfo* pkUnits, int32_t iUnitId, int iEffectId, const char* pcFile, const char* pcNode,
                      float fScale, float fFadeOut)
{
    pkUnits->AttachUnitEffect(iUnitId, iEffectId, MakeTestDataPath(pcFile), pcNode, fScale, 0.0f,
                              static_cast<int>(fFadeOut));
}

// Callers pass a freshly allocated message and must not use it afterwards: it goes to the task
// manager, or is deleted here when there is none.
void PostPlayNotice(RvTaskMessage* pkMessage)
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->PostMessage(pkMessage, 0.0f);
    else
        delete pkMessage;
}

void PostPlayNoticeToType(RvTaskMessage* pkMessage, int32_t iType)
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->PostMessageToType(pkMessage, iType, 0.0f, 0);
    else
        delete pkMessage;
}

} // namespace

// The first run past the start time only presents; steps begin with the run after it. m_started is
// set even when Present returned early, so a presentation that found no data is not tried again,
// apart from the repeats of hits.
bool RvSkillPlayTask::Update()
{
    RvGameSystem* pkSystem = RvGameSystem::Find();
    if (!pkSystem)
        return true;
    m_now = pkSystem->GetElapsedSinceSync();
    // The comparison is inclusive: at the start time itself the task still waits, and it presents
    // at the first run later than that.
    if (m_now <= m_startTime)
        return true;
    if (!FindPlayerInfoAccess(GetManager()))
        return false;
    if (!m_started) {
        Present();
        m_started = 1;
    } else {
        // A due repeat is presented before the step and regardless of m_finished, because StepHit
        // may have finished its part while repeats were still outstanding.
        if (m_waiting && m_now > m_waitUntil && (m_mode == MODE_HIT || m_mode == MODE_DOWN_HIT))
            Present();
        RvUnitInfo* pkUnits = RvUnitInfo::Find();
        // This test makes the closing actions of a step, such as its notices, happen once: after a
        // step sets m_finished it is not entered again, even if repeats keep the task alive.
        if (pkUnits && !m_finished) {
            switch (m_mode) {
            case MODE_CAST:
                StepCast(pkUnits);
                break;
            case MODE_HIT:
                StepHit(pkUnits);
                break;
            case MODE_DOWN_HIT:
                StepDownHit(pkUnits);
                break;
            case MODE_STANCE:
                StepStance(pkUnits);
                break;
            case MODE_NUMBERS:
                StepNumbers(pkUnits);
                break;
            case MODE_FORCED_MOVE:
                StepForcedMove(pkUnits);
                break;
            default:
                break;
            }
        }
    }
    // Finishing is not enough while a repeat is pending. The timeout ends the task in either case,
    // so a step whose condition never comes true cannot hold it for good.
    if ((m_finished && !m_waiting) || m_now > m_timeout)
        End();
    return true;
}

// Checks the data that the modes share, works out the caster's scale and branches by mode. An
// early return for missing tables or a missing model leaves m_finished as it was, whereas an
// unknown caster finishes the task, except in the two hit modes.
void RvSkillPlayTask::Present()
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    // Skill id 0 stands for a request without a skill and passes; any other id must be in the
    // skill table.
    if (!pkInfo || (m_skillId != 0 && !pkInfo->GetSkillData(m_skillId)))
        return;
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    if (!pkUnits)
        return;
    float fScale = 1.0f;
    if (!pkUnits->IsKnownUnit(m_unitId)) {
        // Hits go on without a known caster because they are shown on the target. The scale then
        // stays 1.0, and AttachHitEffects skips the effects taken from the skill record, but the
        // repeats are still counted.
        if (m_mode != MODE_HIT && m_mode != MODE_DOWN_HIT) {
            m_finished = 1;
            m_waiting = 0;
            return;
        }
    } else {
        const RvCModelDataRecord* pkModel = pkUnits->GetUnitModelData(m_unitId);
        if (!pkModel)
            return;
        fScale = RvMotionInfo::GetModelScale(pkModel);
    }

    switch (m_mode) {
    case MODE_CAST:
        PresentCast(pkUnits, fScale);
        break;
    case MODE_CAST_END:
        PresentCastEnd(pkUnits);
        break;
    case MODE_RUSH_BLUR:
        if (m_rushBlurOff == 0)
            AttachPlayEffect(pkUnits, m_unitId, EFFECT_RUSH_BLUR, "effect/eff/O023_07_P09_01H.eff", "h_e_rushblur",
                             1.0f, 0.0f);
        else if (m_rushBlurOff == 1)
            FadePlayEffects(pkUnits, m_unitId, EFFECT_RUSH_BLUR, 0.5f);
        break;
    case MODE_HIT:
        PresentHit(pkUnits, fScale);
        break;
    case MODE_DOWN_HIT:
        PresentDownHit(pkUnits, fScale);
        break;
    case MODE_UNIT_EFFECT: {
        static const char* const apcFiles[] = {"effect/eff/O007_07_P09_01H.eff", "effect/eff/O008_07_P09_01H.eff",
                                               "effect/eff/F045_07_P02_01H.eff", "effect/eff/O030_07_P09_01H.eff"};
        // Kinds count from 1 and the table from 0, so kind 1 takes the first file and kind 4 the
        // last. The range test guards the index.
        if (m_unitEffectKind >= 1 && m_unitEffectKind <= 4)
            AttachPlayEffect(pkUnits, m_unitId, EFFECT_HIT, apcFiles[m_unitEffectKind - 1], "h_e_center", fScale, 3.0f);
        break;
    }
    case MODE_STATE_EFFECT: {
        static const char* const apcFiles[] = {"effect/eff/F021_07_P02_01H.eff", "effect/eff/F023_07_P02_01H.eff",
                                               "effect/eff/F024_07_P02_01H.eff", "effect/eff/F025_07_P02_01H.eff"};
        if (m_stateEffectOff == 0 && m_markerEffect >= 1 && m_markerEffect <= 4)
            AttachPlayEffect(pkUnits, m_unitId, EFFECT_STATE, apcFiles[m_markerEffect - 1], "h_e_center", fScale, 0.0f);
        else if (m_stateEffectOff == 1)
            FadePlayEffects(pkUnits, m_unitId, EFFECT_STATE, 1.0f);
        break;
    }
    case MODE_STANCE:
        if (m_stanceStep == 0) {
            // An unfinished cast is cleared before the stance action is set, and the caster's
            // effect is faded with it so that it does not play on through the stance.
            if (IsCastingAction(pkUnits->GetUnitAction(m_unitId)))
                pkUnits->ClearUnitAction(m_unitId);
            FadePlayEffects(pkUnits, m_unitId, EFFECT_CASTER, 1.0f);
            pkUnits->SetUnitAction(m_unitId, 11);
        } else if (m_stanceStep == 1) {
            pkUnits->SetUnitAction(m_unitId, 12);
            m_timeout = m_now + TIMEOUT_MS;
            // Upper limit for the stance: StepStance finishes after 3.5 s even if the unit is
            // still in action 12. Clearing m_finished below is what lets that step run at all.
            m_deadline = m_now + 3500;
            m_finished = 0;
        }
        break;
    case MODE_NUMBERS:
        PresentNumbers();
        break;
    case MODE_GAUGES:
        PresentGauges(pkUnits);
        break;
    case MODE_FORCED_MOVE:
        // Nothing moves yet. This opens the task again with a new timeout, and StepForcedMove
        // starts the movement once m_moveStart has passed.
        m_timeout = m_now + TIMEOUT_MS;
        m_finished = 0;
        break;
    case MODE_AREA_EFFECT:
        PresentAreaEffect(pkUnits);
        break;
    default:
        break;
    }
}

// Requests the skill's effect files, ends a cast that is still running, then starts the new
// motion, effects and sound. The old cast must be faded first, since the new effects use the same
// id, EFFECT_CASTER, and a later fade would take them too.
void RvSkillPlayTask::PresentCast(RvUnitInfo* pkUnits, float fScale)
{
    RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(m_unitId);
    if (pkStatus && pkStatus->m_state == 6)
        return;
    const RvCSkillDataRecord* pkSkill = PlayClientSkill(RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID), m_skillId);
    if (pkSkill)
        Preload(*pkSkill, pkUnits);
    if (IsCastingAction(pkUnits->GetUnitAction(m_unitId))) {
        pkUnits->ClearUnitAction(m_unitId);
        FadePlayEffects(pkUnits, m_unitId, EFFECT_CASTER, 1.0f);
    }
    if (pkSkill) {
        using namespace RvCSkillField;
        const bool bDevil = IsDevilUnit(pkUnits, m_unitId);
        // A unit in state 1 gets no cast motion but still gets the effects and the sound. A start
        // motion of 0 also means that no motion is played.
        if (!pkStatus || pkStatus->m_state != 1) {
            const int iStart = Value<uint16_t>(*pkSkill, bDevil ? DEVIL_CAST_START : PLAYER_CAST_START);
            const int iLoop = Value<uint16_t>(*pkSkill, bDevil ? DEVIL_CAST_LOOP : PLAYER_CAST_LOOP);
            if (iStart != 0)
                pkUnits->PlayUnitCastMotion(m_unitId, iStart, iLoop);
        }
        const float fCasterScale = Value<float>(*pkSkill, CASTER_SCALE);
        // Zero or more replaces the scale of the caster's model; a negative value in the record
        // keeps the model's scale.
        if (fCasterScale >= 0.0f)
            fScale = fCasterScale;
        // For a player with this status the effect is not attached to the unit. The own player's
        // is played in the field, 10 units above the partner's position, and only from the first
        // effect slot; for another player no caster effect is shown.
        if (!bDevil && pkStatus && pkStatus->HasStatusEffect801()) {
            if (m_unitId == OwnPlayerId()) {
                RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
                const std::string kName = EffectName(*pkSkill, CASTER_EFFECTS, 0);
                if (pkField && !kName.empty()) {
                    NiPoint3 kAt = pkUnits->GetUnitPosition(pkStatus->m_partnerUnitId);
                    kAt.z += 10.0f;
                    pkField->PlayEffect(EFFECT_CASTER, EffectPath(kName).c_str(), kAt, false, fScale, 0.0f, 0, 0);
                    // The flag is shared by all skill play tasks, because the cast end arrives as
                    // a separate task and has to know that there is a field effect to stop.
                    ms_joinedCastEffectOn = true;
                }
            }
        } else {
            AttachSet(pkUnits, m_unitId, EFFECT_CASTER, *pkSkill, CASTER_EFFECTS, fScale, 0.0f);
        }
        pkUnits->PlaySoundAtUnit(m_unitId, Value<int32_t>(*pkSkill, CASTER_SOUND), 0, true, false);
    }
    if (m_waitCast) {
        m_timeout = m_now + TIMEOUT_MS;
        // Longest wait for the cast to end by itself. Presented at 10000, StepCast lets the
        // casting action run through 13000 and clears it at the first run after that.
        m_waitUntil = m_now + 3000;
    }
}

// Holds the task open only while m_waitCast is 1 and the unit is still casting. In all other cases
// the task finishes at its first step and leaves motion and effects running for a later cast end.
void RvSkillPlayTask::StepCast(RvUnitInfo* pkUnits)
{
    if (m_waitCast == 1 && IsCastingAction(pkUnits->GetUnitAction(m_unitId))) {
        if (m_now <= m_waitUntil)
            return;
        pkUnits->ClearUnitAction(m_unitId);
        FadePlayEffects(pkUnits, m_unitId, EFFECT_CASTER, 1.0f);
    }
    m_finished = 1;
}

void RvSkillPlayTask::PresentCastEnd(RvUnitInfo* pkUnits)
{
    if (IsCastingAction(pkUnits->GetUnitAction(m_unitId)))
        pkUnits->ClearUnitAction(m_unitId);
    FadePlayEffects(pkUnits, m_unitId, EFFECT_CASTER, 1.0f);
    // The fade above reaches effects attached to the unit, not the one played in the field, so
    // that one is stopped through the field task. Casts ended by other units must leave the flag
    // alone.
    if (ms_joinedCastEffectOn && m_unitId == OwnPlayerId()) {
        if (RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID))
            pkField->StopEffect(EFFECT_CASTER, 1.0f);
        ms_joinedCastEffectOn = false;
    }
}

// Shakes the view only when the own player is one side of the hit, and never when caster and
// target are the same unit.
void RvSkillPlayTask::StartHitQuake()
{
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    if (!pkField)
        return;
    const int32_t iOwn = OwnPlayerId();
    if (iOwn == m_unitId && m_unitId != m_targetId) {
        const RvCSkillDataRecord* pkSkill =
            PlayClientSkill(RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID), m_skillId);
        const uint8_t ucLevel = pkSkill ? RvCSkillField::Value<uint8_t>(*pkSkill, RvCSkillField::QUAKE_LEVEL) : 0;
        static const float afAmplitudes[] = {0.1f, 0.05f, 0.025f};
        // A higher level shakes less: level 1 gives 0.1, level 2 gives 0.05 and level 3 gives
        // 0.025. Level 0, also used when the record is missing, gives no quake.
        if (ucLevel >= 1 && ucLevel <= 3)
            pkField->StartQuake(0.6f, afAmplitudes[ucLevel - 1], false);
    } else if (iOwn == m_targetId && m_unitId != m_targetId && m_ownTargetQuake == 1) {
        pkField->StartQuake(0.6f, 0.05f, false);
    }
}

bool RvSkillPlayTask::AttachHitEffects(RvUnitInfo* pkUnits, float fCasterScale, bool bHitSound, bool bFirst)
{
    using namespace RvCSkillField;
    // The target is looked up again at each repeat, since it can leave between two of them.
    // Clearing m_waiting as well drops the remaining repeats, otherwise Update would keep the
    // task.
    if (!pkUnits->IsKnownUnit(m_targetId)) {
        m_finished = 1;
        m_waiting = 0;
        return false;
    }
    const RvCModelDataRecord* pkTargetModel = pkUnits->GetUnitModelData(m_targetId);
    // A known target without model data shows nothing but still counts as presented, so the caller
    // goes on to FinishRepeat.
    if (!pkTargetModel)
        return true;
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvCSkillDataRecord* pkSkill = PlayClientSkill(pkInfo, m_skillId);
    if (pkUnits->IsKnownUnit(m_unitId) && pkSkill) {
        float fScale = Value<float>(*pkSkill, TARGET_SCALE);
        // A negative scale hands the choice to the mode field: -1 takes the target's model scale,
        // -2 the caster's, and any other value the scale passed in by the caller. The exact
        // comparison works because both are marker values, not computed ones.
        if (fScale < 0.0f) {
            const float fMode = Value<float>(*pkSkill, TARGET_SCALE_MODE);
            if (fMode == -1.0f)
                fScale = RvMotionInfo::GetModelScale(pkTargetModel);
            else if (fMode == -2.0f)
                fScale = PlayModelScale(pkUnits, m_unitId);
            else
                fScale = fCasterScale;
        }
        const size_t stForm = PlayFormOfCaster(pkUnits, m_unitId, *pkSkill);
        AttachSet(pkUnits, m_targetId, EFFECT_HIT, *pkSkill, stForm + FORM_HIT_EFFECTS, fScale, 3.0f);
        if (bHitSound)
            pkUnits->PlaySoundAtUnit(m_targetId, Value<int32_t>(*pkSkill, stForm + FORM_HIT_SOUND), 0, true, false);
        // The second skill's effects and sound come with the first presentation only and at scale
        // 1.0; the repeats show just the main skill.
        if (bFirst && m_extraSkillFlag) {
            if (const RvCSkillDataRecord* pkExtra = PlayClientSkill(pkInfo, m_extraSkillId)) {
                AttachSet(pkUnits, m_targetId, EFFECT_HIT, *pkExtra, CHAINED_EFFECTS, 1.0f, 3.0f);
                pkUnits->PlaySoundAtUnit(m_targetId, Value<int32_t>(*pkExtra, CHAINED_SOUND), 0, true, false);
            }
        }
    }
    return true;
}

// Counts one presentation and plans the next. With a count of 3 and an interval of 200, a first
// show at 1000 sets m_waitUntil to 1200; the third show makes the counter reach 3 and clears
// m_waiting. bSetTimeout matters only when the first show is also the last, as planning a repeat
// renews the timeout anyway.
void RvSkillPlayTask::FinishRepeat(bool bSetTimeout)
{
    if (m_repeatCounter == 0 && bSetTimeout)
        m_timeout = m_now + TIMEOUT_MS;
    ++m_repeatCounter;
    if (m_repeatCounter == m_repeatCount) {
        m_waiting = 0;
    } else {
        m_waitUntil = m_now + static_cast<uint32_t>(m_repeatInterval);
        m_timeout = m_now + TIMEOUT_MS;
        m_waiting = 1;
    }
}

// The target's reaction, the quake and the hit sound belong to the first presentation; repeats add
// only effects, and the extra hit effect with its sound.
void RvSkillPlayTask::PresentHit(RvUnitInfo* pkUnits, float fCasterScale)
{
    const bool bFirst = m_repeatCounter == 0;
    if (bFirst) {
        if (m_setTargetAction && pkUnits->GetUnitAction(m_targetId) != PLAY_ACTION_DOWN) {
            // These kinds get reaction 107 and the others 106. StepHit clears the reaction again
            // after the deadline.
            const bool bHeavy = m_hitKind == 5 || m_hitKind == 6 || m_hitKind == 9 || m_hitKind == 10;
            pkUnits->SetUnitAction(m_targetId, bHeavy ? 107 : 106);
        }
        StartHitQuake();
    }
    if (m_playTargetEffects == 1 && !AttachHitEffects(pkUnits, fCasterScale, bFirst, bFirst))
        return;
    if (m_extraHitEffect == 1 || m_extraHitEffect == 2) {
        AttachPlayEffect(pkUnits, m_targetId, EFFECT_EXTRA_HIT,
                         m_extraHitEffect == 1 ? "effect/eff/G050_05_P00_01H.eff" : "effect/eff/G051_05_P00_01H.eff",
                         "h_e_center", 1.0f, 3.0f);
        pkUnits->PlaySoundAtUnit(m_targetId, 2036, 0, true, false);
    }
    // The timeout is left alone when the task is already finished before this first show.
    FinishRepeat(!m_finished);
}

// Waits for m_deadline, clears the target's reaction and, for the listed kinds, posts that the
// target is done. Repeats may still follow, as they depend on m_waiting.
void RvSkillPlayTask::StepHit(RvUnitInfo* pkUnits)
{
    if (m_now <= m_deadline)
        return;
    if (m_setTargetAction && pkUnits->GetUnitAction(m_targetId) != PLAY_ACTION_DOWN)
        pkUnits->ClearUnitAction(m_targetId);
    switch (m_hitKind) {
    case 5:
    case 6:
    case 8:
    case 9:
    case 10:
    case 12:
        PostPlayNotice(new RvTaskMessage(RV_TMES_SKILL_PLAY_TARGET_DONE, m_targetId, 0));
        break;
    default:
        break;
    }
    m_finished = 1;
}

void RvSkillPlayTask::PresentDownHit(RvUnitInfo* pkUnits, float fCasterScale)
{
    const bool bFirst = m_repeatCounter == 0;
    if (bFirst) {
        if (OwnPlayerId() == m_targetId)
            PostPlayNoticeToType(new RvProcRequestMessage(RV_INTERFACE_CONTINUE, 0, 0, 0, 0),
                                 RV_TASK_TYPE_GAME_PROC_MANAGER);
        // Bit 0 postpones the fall: StepDownHit then starts it once the target has left action
        // 110. Without the bit the fall starts here, with 3600 ms as its limit.
        if ((m_downFlags & 1u) == 0) {
            FadePlayEffects(pkUnits, m_targetId, EFFECT_CASTER, 1.0f);
            pkUnits->SetUnitAction(m_targetId, PLAY_ACTION_DOWN);
            m_deadline = m_now + 3600;
        }
        StartHitQuake();
    }
    // Unlike in PresentHit, the hit sound is played with each repeat.
    if (!AttachHitEffects(pkUnits, fCasterScale, true, bFirst))
        return;
    if (m_extraHitEffect == 1 || m_extraHitEffect == 2) {
        AttachPlayEffect(pkUnits, m_targetId, EFFECT_EXTRA_HIT,
                         m_extraHitEffect == 1 ? "effect/eff/G050_05_P00_01H.eff" : "effect/eff/G051_05_P00_01H.eff",
                         "h_e_center", 1.0f, 3.0f);
        pkUnits->PlaySoundAtUnit(m_targetId, 2036, 0, true, false);
    }
    FinishRepeat(true);
}

// Runs in two stages: start a postponed fall, then wait until it is done or its deadline has
// passed. After that it reports the target and shows a closing effect for some kinds of unit.
void RvSkillPlayTask::StepDownHit(RvUnitInfo* pkUnits)
{
    if (m_downFlags & 1u) {
        if (pkUnits->GetUnitAction(m_targetId) == 110)
            return;
        FadePlayEffects(pkUnits, m_targetId, EFFECT_CASTER, 1.0f);
        pkUnits->SetUnitAction(m_targetId, PLAY_ACTION_DOWN);
        m_deadline = m_now + 3600;
        // Clearing the bit keeps the fall from being started again at the next frame, which would
        // also push the deadline forward each time.
        m_downFlags &= ~1u;
    }
    if (pkUnits->GetUnitAction(m_targetId) != PLAY_ACTION_DOWN_DONE && m_now <= m_deadline)
        return;
    if (OwnPlayerId() == m_targetId)
        PostPlayNoticeToType(new RvTaskMessage(RV_TMES_CONTINUE_AGAIN), RV_TASK_TYPE_CONTINUE);
    PostPlayNotice(new RvTaskMessage39(m_targetId));
    m_finished = 1;
    const RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(m_targetId);
    // A target without a status counts as kind 0 and gets no closing effect, like the kinds
    // outside 2 to 5.
    const uint8_t ucKind = pkStatus ? pkStatus->m_kind : 0;
    const char* pcFile = nullptr;
    if (ucKind >= 2 && ucKind <= 4)
        pcFile = "effect/eff/O004_07_P02_01H.eff";
    else if (ucKind == 5)
        pcFile = "effect/eff/O005_07_P02_01H.eff";
    if (pcFile)
        AttachPlayEffect(pkUnits, m_targetId, EFFECT_HIT, pcFile, "h_e_center", PlayModelScale(pkUnits, m_targetId),
                         3.0f);
}

void RvSkillPlayTask::StepStance(RvUnitInfo* pkUnits)
{
    if (m_stanceStep != 1)
        return;
    // The action changes when the stance ends or something else replaces it; either way the notice
    // goes out once and the task finishes.
    if (pkUnits->GetUnitAction(m_unitId) != 12 || m_now > m_deadline) {
        PostPlayNotice(new RvTaskMessage112(m_unitId));
        m_finished = 1;
    }
}

void RvSkillPlayTask::PresentNumbers()
{
    for (RvPopupNumberEntry& kEntry : m_numbers) {
        // Turns the delay from an offset into a point in time: 300 presented at 5000 becomes 5300.
        // This must run once per request, as a second pass would add the time again.
        kEntry.m_delay = static_cast<int32_t>(m_now + static_cast<uint32_t>(kEntry.m_delay));
        kEntry.m_shown = 0;
    }
    m_timeout = m_now + TIMEOUT_MS;
}

// Shows the entries that are due and finishes when none is left. Entries that are not to be
// displayed are marked as shown too, otherwise they would hold the task until its timeout.
void RvSkillPlayTask::StepNumbers(RvUnitInfo* pkUnits)
{
    RvTaskManager* pkManager = GetManager();
    const RvEventPlayAccess* pkEvent =
        pkManager ? dynamic_cast<RvEventPlayAccess*>(pkManager->FindTask(RvEventPlayAccess::TYPE_ID)) : nullptr;
    if (!pkEvent)
        return;
    const int32_t iOwn = OwnPlayerId();
    bool bAllShown = true;
    for (RvPopupNumberEntry& kEntry : m_numbers) {
        if (kEntry.m_shown)
            continue;
        // Numbers are dropped, not postponed, while an event plays, even those that are not due
        // yet.
        if (pkEvent->IsPlaying()) {
            kEntry.m_shown = 1;
            continue;
        }
        if (m_now < static_cast<uint32_t>(kEntry.m_delay)) {
            bAllShown = false;
            continue;
        }
        if ((kEntry.m_flags & 0x3) == 0) {
            kEntry.m_shown = 1;
            continue;
        }
        // This style, chosen by bit 0, stays for relations 1 and 5. Relations 0 and 3 replace it
        // with 0 for the own player's unit and 1 for others, and an unlisted relation repeats the
        // style of the number before.
        int iStyle = (kEntry.m_flags & 0x1) ? 2 : 3;
        switch (kEntry.m_relation) {
        case 0:
        case 3:
            iStyle = m_unitId != iOwn ? 1 : 0;
            break;
        case 1:
        case 5:
            break;
        case 2:
            kEntry.m_shown = 1;
            // Inside the switch this moves on to the next entry of the loop, so relation 2 creates
            // no number and leaves m_lastNumberStyle unchanged.
            continue;
        default:
            iStyle = m_lastNumberStyle;
            break;
        }
        m_lastNumberStyle = iStyle;
        static const struct
        {
            uint16_t usFlag;
            // The order of the table is the priority, since the search stops at the first match.
            // Flags 0x29 contain both 0x20 and 0x08 and give colour 3, because 0x20 is listed
            // first; without a match the colour stays 0.
            int iColour;
        } akColours[] = {{0x04, 1}, {0x10, 4}, {0x20, 3}, {0x08, 2}, {0x40, 5}, {0x80, 6}, {0x100, 7}};
        int iColour = 0;
        for (const auto& kColour : akColours) {
            if (kEntry.m_flags & kColour.usFlag) {
                iColour = kColour.iColour;
                break;
            }
        }
        KvPopupNumberManager* pkNumbers = KvPopupNumberManager::GetInstance();
        const int iId = pkNumbers->CreateNumber(kEntry.m_value, 0.02f, iStyle, iColour);
        // Id 0 means no number was created, so there is nothing to attach; the entry still counts
        // as shown.
        if (iId != 0)
            pkNumbers->AttachToNode(iId, pkUnits->GetUnitCharacterId(m_unitId), "h_e_if");
        kEntry.m_shown = 1;
    }
    if (bAllShown)
        m_finished = 1;
}

void RvSkillPlayTask::PresentGauges(RvUnitInfo* pkUnits)
{
    RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(m_unitId);
    if (!pkStatus)
        return;
    // Mode 0 subtracts down to 0, modes 1 and 5 add up to the maximum, and any other mode leaves
    // the value alone and returns false. With a maximum of 100, 30 less 50 gives 0 and 80 plus 50
    // gives 100. The sums are made in 32 bits and limited before they are stored in 16.
    auto apply = [](int16_t& sValue, int16_t sMaximum, int32_t iChange, uint8_t ucMode) {
        const int32_t iValue = sValue;
        if (ucMode == 0)
            sValue = static_cast<int16_t>(iValue - iChange < 0 ? 0 : iValue - iChange);
        else if (ucMode == 1 || ucMode == 5)
            sValue = static_cast<int16_t>(iValue + iChange > sMaximum ? sMaximum : iValue + iChange);
        else
            return false;
        return true;
    };
    // The gauge is shown only when the HP mode was one that applies; a change of MP alone does not
    // bring it up.
    if (apply(pkStatus->m_hp, pkStatus->m_maxHp, m_hpChange, m_hpMode))
        pkUnits->ShowUnitGauge(m_unitId, false);
    apply(pkStatus->m_mp, pkStatus->m_maxMp, m_mpChange, m_mpMode);
}

// Kinds 1 and 2 hand the whole movement to the unit and finish at once. Kind 0 stays until the
// arrival time, because it has an effect to fade at the end.
void RvSkillPlayTask::StepForcedMove(RvUnitInfo* pkUnits)
{
    if (m_now <= m_moveStart)
        return;
    if (m_moveKind == 1) {
        pkUnits->DashUnit(m_unitId, m_moveTarget, m_moveArrival);
        m_finished = 1;
    } else if (m_moveKind == 2) {
        // The arrival is moved by the time lost since the planned start, which keeps the full
        // duration: start 1000, arrival 1500 and a run at 1020 give 1520.
        pkUnits->ShiftUnit(m_unitId, m_moveTarget, m_moveArrival + (m_now - m_moveStart));
        m_finished = 1;
    } else if (m_moveKind == 0) {
        if (!m_moveQueued) {
            // Checked again because the start can lie well after the presentation, and the unit
            // may have gone in between.
            if (!pkUnits->IsKnownUnit(m_unitId)) {
                m_finished = 1;
                return;
            }
            pkUnits->SlideUnit(m_unitId, m_moveTarget, m_moveArrival);
            AttachPlayEffect(pkUnits, m_unitId, EFFECT_FORCED_MOVE, "effect/eff/O011_07_P00_01H.eff", "h_e_ground",
                             PlayModelScale(pkUnits, m_unitId), 3.0f);
            m_moveQueued = 1;
        } else if (m_now > m_moveArrival) {
            FadePlayEffects(pkUnits, m_unitId, EFFECT_FORCED_MOVE, 1.0f);
            m_finished = 1;
        }
    }
}

void RvSkillPlayTask::PresentAreaEffect(RvUnitInfo* pkUnits)
{
    if (m_areaKind > 1 || m_areaIndex < 0 || m_areaIndex > 6)
        return;
    // The motion plays for each index that passes the test above, also for those that have no
    // effect file below.
    pkUnits->PlayUseMotion(m_unitId, m_areaKind == 0 ? 437 : 3, false, false, false);
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    KvWorldRenderer* pkScene = pkField ? pkField->GetFieldSystem() : nullptr;
    if (!pkScene)
        return;
    std::string kFile;
    // Kind 0 uses the index as the file number, so index 0 has no file. Kind 1 counts from 0: its
    // index 0 gives M623_01_P00_01H.eff, and an index above 1 gives none. The limit of 6 keeps the
    // number to one digit, as the names need.
    if (m_areaKind == 0 && m_areaIndex >= 1)
        kFile = "effect/eff/M622_01_P00_0" + std::to_string(m_areaIndex) + "H.eff";
    else if (m_areaKind == 1 && m_areaIndex <= 1)
        kFile = "effect/eff/M623_01_P00_0" + std::to_string(m_areaIndex + 1) + "H.eff";
    if (kFile.empty())
        return;
    const NiPoint3 kAt = pkUnits->GetUnitPosition(m_unitId);
    const NiMatrix3 kRotation = RvFacingRotation(pkUnits->GetUnitDirection(m_unitId));
    pkScene->PlayEffect(EFFECT_AREA, MakeTestDataPath(kFile.c_str()), &kAt, &kRotation, 1.0f, 2, 1, 0.0f, 3);
}

// Each slot of a set has its own node on the unit, and empty slots are skipped. All effects share
// one id, so a single stop by that id reaches the whole set.
void RvSkillPlayTask::AttachSet(RvUnitInfo* pkUnits, int32_t iUnitId, int iEffectId, const RvCSkillDataRecord& kRecord,
                                size_t stSet, float fScale, float fFadeOut)
{
    for (int i = 0; i < RvCSkillField::EFFECT_COUNT; ++i) {
        const std::string kName = RvCSkillField::EffectName(kRecord, stSet, i);
        if (!kName.empty())
            pkUnits->AttachUnitEffect(iUnitId, iEffectId, RvCSkillField::EffectPath(kName).c_str(),
                                      RvCSkillField::EFFECT_NODES[i], fScale, 0.0f, static_cast<int>(fFadeOut));
    }
}

// Called at the start of a cast so that files needed by the later hit are already being loaded.
// The requests are asynchronous and nothing here waits for them.
void RvSkillPlayTask::Preload(const RvCSkillDataRecord& kRecord, RvUnitInfo* pkUnits)
{
    using namespace RvCSkillField;
    auto request = [](const std::string& kName) {
        if (!kName.empty())
            LoadResourceAsync(EffectPath(kName).c_str(), nullptr, 2, 0, 2, 0);
    };
    if (Value<uint8_t>(kRecord, SHOT) == 1)
        request(Name(kRecord, SHOT_EFFECT));
    // Must be the same choice as in AttachHitEffects, or the files of another form block would be
    // loaded ahead.
    const size_t stForm = PlayFormOfCaster(pkUnits, m_unitId, kRecord);
    for (int i = 0; i < EFFECT_COUNT; ++i) {
        request(EffectName(kRecord, SECOND_EFFECTS, i));
        request(EffectName(kRecord, CHAINED_EFFECTS, i));
        request(EffectName(kRecord, stForm + FORM_HIT_EFFECTS, i));
    }
    // For this one skill the bone files of the participants are requested as well; participants
    // without a devil record are skipped.
    if (m_skillId != 5700)
        return;
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    for (int32_t iDevil : m_participants) {
        const RvDevilDataRecord* pkDevil = pkInfo ? pkInfo->GetDevilData(iDevil) : nullptr;
        if (!pkDevil)
            continue;
        const std::string kBone = RvMotionInfo::GetModelName(pkInfo->GetCModelData2(RvDevilModelId(*pkDevil)));
        if (!kBone.empty())
            LoadResourceAsync(MakeTestDataPath(("Devil/bone/" + kBone).c_str()), nullptr, 2, 0, 2, 0);
    }
}
