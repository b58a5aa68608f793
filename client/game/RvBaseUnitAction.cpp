// The unit's motions: movement motions chosen from the current segment, and the steps of the
// action set on the unit, read from the class-wide action table through the unit's motion map.
#include "client/game/RvBaseUnit.h"

#include "engine/system/NiLog.h"

#include <algorithm>

namespace {

// A segment breaks an action only if it starts more than this long after the last step motion
// began: with a step begun at 1000, a segment starting at 1250 leaves it running and one at 1251
// breaks it.
constexpr uint32_t kBreakOnMoveGraceMs = 250;

// These are the walk and run keys GetMotionIds can hand out. Key 120 is in neither this set nor
// the resting one, so ReadyToSwitchMotion lets a change to it through at once.
bool IsMovingKey(int iKey)
{
    return iKey == 1 || iKey == 2 || iKey == 6;
}

bool IsRestingKey(int iKey)
{
    return iKey == 0 || iKey == 5 || iKey == 100;
}

} // namespace

bool RvBaseUnit::FindMotionInfo(int iMotionId, RvMotionInfo& kInfo) const
{
    return m_unitData && RvMotionInfo::Find(m_unitData->m_modelData, iMotionId, kInfo);
}

// A motion of -1 makes the next motion start even if the same one is already running, and an entry
// id of -1 sends PlayAction back to step 0. Setting the current action again therefore restarts
// it.
bool RvBaseUnit::SetAction(int iAction)
{
    m_action = iAction;
    m_currentMotion = -1;
    m_actionEntryId = -1;
    m_actionStep = -1;
    return true;
}

bool RvBaseUnit::ClearAction()
{
    if (!m_model)
        return false;
    SetAction(ACTION_NONE);
    return true;
}

// Effect 801 wins over the visual effect count, which wins over resting. Only 801 also replaces
// the walk and run keys; without a status the plain 0, 1 and 2 stand.
bool RvBaseUnit::GetMotionIds(int& iRest, int& iWalk, int& iRun)
{
    iRest = 0;
    iWalk = 1;
    iRun = 2;
    RvUnitStatus* pkStatus = GetStatus();
    if (!pkStatus)
        return true;
    if (pkStatus->HasStatusEffect801()) {
        iRest = 5;
        iWalk = 6;
        iRun = 6;
    } else if (pkStatus->m_effectCountVisual > 0) {
        iRest = 120;
    } else if (pkStatus->m_resting) {
        iRest = 100;
    }
    return true;
}

// Zero in either field means nothing is pending, so clearing both after playing keeps the sound
// from repeating on the next frame.
void RvBaseUnit::PlayPendingSound(uint32_t uiNow)
{
    if (m_soundId != 0 && m_soundTime != 0 && m_soundTime <= uiNow) {
        m_soundHandle = PlayUnitSound(m_soundId, 0, true, true);
        m_soundId = 0;
        m_soundTime = 0;
    }
}

// Only a change from a moving key to a resting one has to wait. The first request starts the timer
// and is refused; with a start at 1000 and a delay of 200, a request at 1200 is still refused and
// one at 1201 passes.
bool RvBaseUnit::ReadyToSwitchMotion(int iKey, uint32_t uiNow)
{
    if (!IsMovingKey(m_currentMotionKey) || !IsRestingKey(iKey))
        return true;
    if (m_idleWaitStart == 0) {
        m_idleWaitStart = uiNow;
        return false;
    }
    return m_idleWaitStart + m_idleDelay < uiNow;
}

void RvBaseUnit::StartMoveMotion(int iMotion, int iKey, float fFactor, float fRate)
{
    // A motion that is already running only gets a new speed, so its loop does not jump back to
    // the beginning. m_motionRate holds the rate without the motion's own factor, which is why
    // fRate is compared on its own.
    if (iMotion == m_currentMotion) {
        if (fRate != m_motionRate) {
            m_model->SetMotionSpeed(fFactor * fRate);
            m_motionRate = fRate;
            m_idleWaitStart = 0;
        }
        return;
    }
    m_model->PlayMotion(iMotion, 1, 0, fFactor * fRate, 0.0f, 1);
    m_currentMotion = iMotion;
    m_currentMotionKey = iKey;
    m_motionRate = fRate;
    m_idleWaitStart = 0;
}

bool RvBaseUnit::PlayMoveAnimation(uint32_t uiNow)
{
    int iRest, iWalk, iRun;
    GetMotionIds(iRest, iWalk, iRun);
    float fRate = 1.0f;
    int iKey = iRest;
    if (const RvPathSegment* pkSegment = m_currentSegment) {
        switch (pkSegment->m_kind) {
        case 0:
        case 1:
            iKey = iWalk;
            break;
        case 2:
            // Speed 250 runs at rate 1.0, 390 at rate 1.3, and from 450 up the rate stays at 1.5.
            // The raised rates also need m_moveSpeeds[2] above 300.1.
            if (pkSegment->m_speed > 200.1f) {
                iKey = iRun;
                if (m_moveSpeeds[2] > 300.1f && pkSegment->m_speed > 300.1f)
                    fRate = std::min(pkSegment->m_speed / 300.0f, 1.5f);
            } else {
                iKey = iWalk;
            }
            break;
        case 4:
            iKey = iRun;
            fRate = 2.0f;
            break;
        // Other kinds, such as the kind 5 slide from CorrectPosition, move the unit while it keeps
        // its rest motion.
        default:
            break;
        }
    }
    const int iMotion = GetMotion(iKey);
    if (iMotion < 0 || !m_model)
        return false;

    float fFactor = 1.0f;
    bool bShowItems = true;
    RvMotionInfo kInfo;
    const bool bHasInfo = FindMotionInfo(iMotion, kInfo);
    if (bHasInfo) {
        if (kInfo.m_speedFactor != 0.0f)
            fFactor = kInfo.m_speedFactor;
        bShowItems = !kInfo.m_hideHeldItems;
    }
    if (iKey == 5 || iKey == 6)
        bShowItems = false;

    // An unchanged motion passes too, so that StartMoveMotion can follow a change of speed.
    if (iMotion == m_currentMotion || ReadyToSwitchMotion(iKey, uiNow)) {
        if (iMotion != m_currentMotion) {
            // The motion's sound is due its delay after the motion starts; scheduling it on
            // every frame would put it off for as long as the motion runs.
            if (bHasInfo && kInfo.m_soundId != 0) {
                m_soundId = kInfo.m_soundId;
                m_soundTime = uiNow + static_cast<uint32_t>(kInfo.m_soundDelay * 1000.0f);
            }
            SetHandItemsVisible(bShowItems);
        }
        StartMoveMotion(iMotion, iKey, fFactor, fRate);
    }
    PlayPendingSound(uiNow);
    return true;
}

bool RvBaseUnit::PlayAction(uint32_t uiNow, bool bInView)
{
    if (m_action == ACTION_NONE)
        return bInView ? PlayMoveAnimation(uiNow) : true;
    if (m_action == ACTION_HOLD)
        return true;
    const RvActionEntry* pkEntry = nullptr;
    if (m_actionTable) {
        auto kFound = m_actionTable->find(m_action);
        if (kFound != m_actionTable->end())
            pkEntry = kFound->second;
    }
    if (!pkEntry) {
        NiLogMessage(LOG_DATA, "Not ActionID![%d]", m_action);
        return false;
    }

    RvUnitStatus* pkStatus = GetStatus();
    const RvPathSegment* pkSegment = m_currentSegment;
    // Segments of kind 3, 4 or 5 never break an action, and neither does a unit without a status.
    if (pkEntry->m_breakOnMove && pkSegment && m_stepStartTime + kBreakOnMoveGraceMs < pkSegment->m_startTime &&
        pkSegment->m_kind != 3 && pkSegment->m_kind != 4 && pkSegment->m_kind != 5 && pkStatus &&
        (pkStatus->m_actionState == 0 || pkStatus->m_actionState == 1 || pkStatus->m_actionState == 7)) {
        SetAction(ACTION_NONE);
        return PlayMoveAnimation(uiNow);
    }

    // The ids differ on the first call after SetAction, which is when the steps begin at 0.
    if (m_actionEntryId != m_action) {
        m_actionStep = 0;
        m_actionEntryId = m_action;
    }
    if (m_actionStep < 0 || m_actionStep >= static_cast<int>(pkEntry->m_steps.size()) ||
        !pkEntry->m_steps[m_actionStep]) {
        NiLogMessage(LOG_DATA, "Not AnimationInfo!");
        return false;
    }
    const RvActionStep& kStep = *pkEntry->m_steps[m_actionStep];
    const int iMotion = GetMotion(kStep.m_motionKey);
    if (iMotion < 0) {
        NiLogMessage(LOG_DATA, "Not Animation![%d]", kStep.m_motionKey);
        return false;
    }
    if (!m_model)
        return false;

    // A new motion drops the sound still pending from the one before it.
    if (iMotion != m_currentMotion) {
        m_soundTime = 0;
        m_soundId = 0;
        float fRate = 1.0f;
        RvMotionInfo kInfo;
        if (FindMotionInfo(iMotion, kInfo)) {
            if (kInfo.m_speedFactor != 0.0f)
                fRate = kInfo.m_speedFactor;
            // A step may start part way into its motion, so a sound placed before that point is
            // skipped and a later one comes sooner: delay 0.8 with start 0.3 plays after 500 ms.
            if (kInfo.m_soundId != 0 && kInfo.m_soundDelay >= kStep.m_startTime) {
                m_soundId = kInfo.m_soundId;
                m_soundTime = uiNow + static_cast<uint32_t>((kInfo.m_soundDelay - kStep.m_startTime) * 1000.0f);
            }
            SetHandItemsVisible(!kInfo.m_hideHeldItems);
        }
        m_model->PlayMotion(iMotion, kStep.m_loop ? 1 : 0, kStep.m_restart ? 1 : 0, fRate * kStep.m_speed,
                            kStep.m_startTime, 0);
        m_currentMotion = iMotion;
        m_currentMotionKey = kStep.m_motionKey;
        m_stepStartTime = uiNow;
    } else if (!kStep.m_loop) {
        const bool bEnded =
            (kStep.m_duration > 0.0f && static_cast<float>(uiNow - m_stepStartTime) > kStep.m_duration * 1000.0f) ||
            m_model->HasMotion(kStep.m_endKey) || (pkStatus && pkStatus->HasStatusEffect801());
        if (bEnded) {
            ++m_actionStep;
            // Calling again starts the next step's motion in this same frame. The step index grows
            // with each nested call, so the recursion stops at the last step.
            if (m_actionStep < static_cast<int>(pkEntry->m_steps.size()))
                return PlayAction(uiNow, bInView);
            if (pkEntry->m_repeat)
                m_actionStep = 0;
            else
                SetAction(pkEntry->m_nextAction > 0 ? pkEntry->m_nextAction : ACTION_NONE);
        }
    }
    PlayPendingSound(uiNow);
    return true;
}

bool RvBaseUnit::PlayAttackMotion(int iMotionId, bool bTrail, bool bVariantA, bool bMuzzle, bool bVariantB)
{
    if (!m_model)
        return false;
    // The steps find their motion by key, so storing the id under 110 lets one shared action entry
    // play a different attack on each unit.
    m_motionMap[110] = iMotionId;
    const RvCModelDataRecord* pkRecord = m_unitData ? m_unitData->m_modelData : nullptr;
    if (bTrail && pkRecord) {
        RvMotionInfo kInfo;
        if (RvMotionInfo::Find(pkRecord, iMotionId, kInfo))
            m_model->SetTrailWindow(iMotionId, kInfo.m_trailStart, kInfo.m_trailEnd);
        else
            m_model->SetTrailWindow(iMotionId, 0.5f, 0.8f);
    }
    // Variant A wins if both variants are asked for.
    SetAction(bVariantA ? 115 : (bVariantB ? 111 : 110));
    if (bMuzzle)
        m_model->AddMuzzleMotion("muzzle", iMotionId);
    return true;
}
