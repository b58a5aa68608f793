// The unit's timed path: queued segments, the per-frame sub-steps, turning and the ground.
#include "client/game/RvBaseUnit.h"

#include "client/graphics/KvHeadInfoManager.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kPathPi = std::numbers::pi_v<float>;
constexpr float kProbeUp = 10000.0f;
constexpr float kProbeLength = 30000.0f;
constexpr uint32_t kOutOfViewProbeMs = 5000;
constexpr float kCorrectionSlideDistance = 50.0f;
constexpr uint32_t kCorrectionSlideMs = 300;

// One wrap is enough for the difference of two atan2 results, which stays within two pi either
// way. It picks the short way round: from -3.0 to 3.0 the difference 6.0 becomes about -0.28.
float NormaliseAngle(float fAngle)
{
    if (fAngle > kPathPi)
        return fAngle - 2.0f * kPathPi;
    if (fAngle < -kPathPi)
        return fAngle + 2.0f * kPathPi;
    return fAngle;
}

float PlanarDistance(const NiPoint3& kA, const NiPoint3& kB)
{
    return std::hypot(kB.x - kA.x, kB.y - kA.y);
}

} // namespace

// Keeps the queue ordered by start time, which AdvanceSegment needs because it looks only at the
// front. With starts 100, 200 and 300, a new segment at 200 drops the last one and goes in behind
// the equal one.
void RvBaseUnit::TrimQueueAfter(uint32_t uiStart)
{
    while (!m_pathQueue.empty() && m_pathQueue.back()->m_startTime > uiStart)
        m_pathQueue.pop_back();
}

bool RvBaseUnit::QueuePathPoint(const NiPoint3& kTarget, int iKind, uint32_t uiStart, uint32_t uiEnd)
{
    TrimQueueAfter(uiStart);
    RvPathSegmentPtr spSegment = new RvPathSegment;
    spSegment->m_startTime = uiStart;
    spSegment->m_endTime = uiEnd;
    spSegment->m_target = NiPoint3(kTarget.x, kTarget.y, 0.0f);
    spSegment->m_kind = iKind;
    // This start is provisional; AdvanceSegment replaces it with the unit's position when the
    // segment becomes current.
    spSegment->m_start = NiPoint3(m_position.x, m_position.y, 0.0f);
    m_pathQueue.push_back(spSegment);
    return true;
}

bool RvBaseUnit::SetPath(uint32_t uiStart, uint32_t uiEnd, const NiPoint3& kTarget, int iKind)
{
    ClearPath();
    return QueuePathPoint(kTarget, iKind, uiStart, uiEnd);
}

// Queues a segment of kind 0, whose target is a direction and not a point. Its length comes from
// the facing at the time of this call: a quarter turn (1.57) at a rate of 3.14 radians per second
// lasts 500 ms.
bool RvBaseUnit::QueueTurn(const NiPoint3& kDirection, uint32_t uiStart, int iRateIndex)
{
    const float fTurn =
        NormaliseAngle(std::atan2(kDirection.y, kDirection.x) - std::atan2(m_direction.y, m_direction.x));
    const float fRate = GetTurnRate(iRateIndex);
    // A rate of zero would make the division below fail.
    if (iRateIndex < 0 || fRate <= 0.0f)
        return false;
    const uint32_t uiDuration = static_cast<uint32_t>(std::fabs(fTurn) / fRate * 1000.0f);
    TrimQueueAfter(uiStart);
    RvPathSegmentPtr spSegment = new RvPathSegment;
    spSegment->m_startTime = uiStart;
    spSegment->m_endTime = uiStart + uiDuration;
    spSegment->m_target = NiPoint3(kDirection.x, kDirection.y, 0.0f);
    spSegment->m_kind = 0;
    spSegment->m_start = NiPoint3(m_direction.x, m_direction.y, 0.0f);
    m_pathQueue.push_back(spSegment);
    return true;
}

bool RvBaseUnit::QueueTurnDegrees(float fDegrees, uint32_t uiStart, int iRateIndex)
{
    return QueueTurnRadians(fDegrees * (1.0f / 180.0f) * kPathPi, uiStart, iRateIndex);
}

bool RvBaseUnit::QueueTurnRadians(float fRadians, uint32_t uiStart, int iRateIndex)
{
    return QueueTurn(NiPoint3(std::cos(fRadians), std::sin(fRadians), 0.0f), uiStart, iRateIndex);
}

void RvBaseUnit::ClearPath()
{
    m_currentSegment = nullptr;
    m_pathQueue.clear();
}

// Corrections older than the last accepted one are ignored, while one with an equal stamp still
// applies. Beyond 50 units the unit slides to the point over 300 ms; at 50 or less it is put there
// directly. Both ways discard the queued path.
bool RvBaseUnit::CorrectPosition(uint32_t uiStamp, const NiPoint3& kPoint)
{
    if (uiStamp < m_lastCorrectionTime)
        return false;
    if (PlanarDistance(m_position, kPoint) > kCorrectionSlideDistance) {
        SetPath(m_lastUpdateTime, m_lastUpdateTime + kCorrectionSlideMs, kPoint, 5);
    } else {
        ClearPath();
        m_position.x = kPoint.x;
        m_position.y = kPoint.y;
    }
    m_lastCorrectionTime = uiStamp;
    return true;
}

// Clearing the current segment first means that a false return leaves the unit with none, even if
// one was running before.
bool RvBaseUnit::AdvanceSegment(uint32_t uiNow)
{
    m_currentSegment = nullptr;
    if (m_pathQueue.empty() || m_pathQueue.front()->m_startTime > uiNow)
        return false;
    m_currentSegment = m_pathQueue.front();
    m_pathQueue.pop_front();
    RvPathSegment& kSegment = *m_currentSegment;
    // Starting from where the unit really stands keeps the direction and speed right when an
    // earlier segment was cut short.
    kSegment.m_start = NiPoint3(m_position.x, m_position.y, 0.0f);
    // A segment without length in time gets no speed; it puts the unit on its target at once.
    const float fSeconds = static_cast<float>(kSegment.m_endTime - kSegment.m_startTime) * 0.001f;
    const float fDistance = PlanarDistance(kSegment.m_start, kSegment.m_target);
    // For example, 150 units in 500 ms give a speed of 300 per second, which PlayMoveAnimation
    // uses to choose between walk and run.
    kSegment.m_speed = kSegment.m_endTime > kSegment.m_startTime ? fDistance / fSeconds : 0.0f;
    return true;
}

// Cuts the time since the last update into sub-steps, so that each segment moves the unit only
// during its own time. UpdateMove calls it until it returns false, passing the end of the previous
// sub-step as uiPrevious.
bool RvBaseUnit::NextStepTime(uint32_t uiNow, uint32_t uiPrevious, uint32_t& uiStep)
{
    if (uiNow <= uiPrevious)
        return false;
    uiStep = uiNow;
    bool bTaken = false;
    if (!m_currentSegment) {
        if (!AdvanceSegment(uiNow))
            return false;
        bTaken = true;
    }
    if (!m_pathQueue.empty() && m_pathQueue.front()->m_startTime <= uiNow) {
        const uint32_t uiNext = m_pathQueue.front()->m_startTime;
        const uint32_t uiEnd = m_currentSegment->m_endTime;
        // With an update from 1000 to 1100 and a current segment ending at 1080, a next start of
        // 1050 gives sub-steps ending at 1050 and 1100; a next start of 1090 gives 1080 and 1100.
        if (uiNext > uiPrevious && uiNext < uiEnd) {
            uiStep = uiNext;
            return true;
        }
        if (uiEnd > uiPrevious && uiNext > uiPrevious) {
            uiStep = uiEnd;
            return true;
        }
        AdvanceSegment(uiNow);
        // If yet another segment is already due, this sub-step stops at its start, so a long frame
        // does not skip over it.
        if (!m_pathQueue.empty() && m_pathQueue.front()->m_startTime <= uiNow)
            uiStep = m_pathQueue.front()->m_startTime;
        return true;
    }
    // A segment that ended within this frame is kept so that MoveStep can put the unit on its
    // target; it is dropped on a later update. One with start time 0 stays current until another
    // replaces it.
    if (bTaken || m_currentSegment->m_endTime >= uiPrevious || m_currentSegment->m_startTime == 0)
        return true;
    m_currentSegment = nullptr;
    return false;
}

bool RvBaseUnit::UpdateMove(uint32_t uiNow, bool bInView)
{
    if (!m_model || m_lastUpdateTime >= uiNow)
        return false;
    uint32_t uiPrevious = m_lastUpdateTime;
    uint32_t uiStep = uiNow;
    while (NextStepTime(uiNow, uiPrevious, uiStep)) {
        if (m_currentSegment) {
            if (m_currentSegment->m_kind != 0)
                MoveStep(uiStep, uiPrevious, bInView);
            else
                TurnTowards(m_currentSegment->m_target, uiStep, uiPrevious, 0);
        }
        uiPrevious = uiStep;
    }
    KvHeadInfoManager* pkHeadInfo = m_headInfoId > 0 ? KvHeadInfoManager::GetInstance() : nullptr;
    if (bInView) {
        // Out of view the ground height is refreshed only now and then, so the unit is set on the
        // ground as it comes into view. m_inView still holds the last frame's value here.
        if (!m_inView)
            SnapToGround();
        PlayAction(uiNow, true);
        RefreshHeadInfo(m_headInfoDirty);
        const bool bShow = m_headInfoEnabled && m_visible;
        if (pkHeadInfo && (pkHeadInfo->IsVisible(m_headInfoId) != 0) != bShow)
            pkHeadInfo->SetVisible(m_headInfoId, bShow);
    } else {
        PlayAction(uiNow, false);
        if (pkHeadInfo && pkHeadInfo->IsVisible(m_headInfoId))
            pkHeadInfo->SetVisible(m_headInfoId, 0);
    }
    if (m_deleteTime != 0 && m_deleteTime < uiNow)
        DelFieldSystem(0.0f);
    m_inView = bInView;
    m_lastUpdateTime = uiNow;
    return true;
}

bool RvBaseUnit::MoveStep(uint32_t uiTime, uint32_t uiPrevious, bool bInView)
{
    if (!m_currentSegment)
        return true;
    const RvPathSegment& kSegment = *m_currentSegment;
    const NiPoint3 kTarget(kSegment.m_target.x, kSegment.m_target.y, 0.0f);
    const float fDistance = PlanarDistance(m_position, kTarget);
    if (fDistance == 0.0f)
        return true;
    // Taken from the segment's start and not from the current position, so the heading holds
    // steady over the whole segment.
    NiPoint3 kDirection(kTarget.x - kSegment.m_start.x, kTarget.y - kSegment.m_start.y, 0.0f);
    const float fLength = std::hypot(kDirection.x, kDirection.y);
    if (fLength > 0.0f)
        kDirection = NiPoint3(kDirection.x / fLength, kDirection.y / fLength, 0.0f);
    // A playing action keeps its facing while the unit moves.
    if (kSegment.m_kind != 3 && m_action == ACTION_NONE)
        TurnTowards(kDirection, uiTime, uiPrevious, 1);

    NiPoint3 kNext;
    if (kSegment.m_endTime <= uiPrevious) {
        kNext = kTarget;
    } else if (uiTime < uiPrevious) {
        return true;
    } else if (kSegment.m_kind == 3) {
        // Testing the end first also keeps a segment without length in time from dividing by zero.
        const float fRemaining = kSegment.m_endTime <= uiTime
                                     ? 0.0f
                                     : 1.0f - static_cast<float>(uiTime - kSegment.m_startTime) /
                                                  static_cast<float>(kSegment.m_endTime - kSegment.m_startTime);
        if (fRemaining <= 0.05f) {
            kNext = kTarget;
        } else {
            // The cube makes the move fast at first and slow at the end: halfway through the time,
            // 0.875 of the distance is done.
            const float fDone = fLength * (1.0f - fRemaining * fRemaining * fRemaining);
            kNext =
                NiPoint3(kSegment.m_start.x + kDirection.x * fDone, kSegment.m_start.y + kDirection.y * fDone, 0.0f);
        }
    } else if (kSegment.m_endTime <= uiTime) {
        kNext = kTarget;
    } else {
        // Working from the remaining distance and time brings the unit in on schedule whatever the
        // frame length: 30 units with 300 ms left, over a 50 ms step, move it 5 units.
        const float fSpeed = fDistance / (static_cast<float>(kSegment.m_endTime - uiPrevious) * 0.001f);
        const float fStep = fSpeed * static_cast<float>(uiTime - uiPrevious) * 0.001f;
        kNext = NiPoint3(m_position.x + kDirection.x * fStep, m_position.y + kDirection.y * fStep, 0.0f);
    }
    // Targets carry no height, so the old one is kept until the ground is probed.
    kNext.z = m_position.z;

    if (bInView) {
        ProbeGround(kNext, kProbeUp, kProbeLength);
        m_lastGroundProbe = uiTime;
    } else if (m_lastGroundProbe + kOutOfViewProbeMs < uiTime) {
        ProbeGround(kNext, kProbeUp, kProbeLength);
        m_lastGroundProbe = uiTime;
    }
    m_position = kNext;
    MoveModelTo(m_position);
    return true;
}

bool RvBaseUnit::TurnTowards(const NiPoint3& kDirection, uint32_t uiTime, uint32_t uiPrevious, int iRateIndex)
{
    const float fTarget = std::atan2(kDirection.y, kDirection.x);
    const float fCurrent = std::atan2(m_direction.y, m_direction.x);
    if (fTarget == fCurrent || uiPrevious > uiTime)
        return true;
    const float fTurn = NormaliseAngle(fTarget - fCurrent);
    float fRate = 0.0f;
    // Index 1 picks the rate by the size of the turn: below 0.5 radians, about 29 degrees, the
    // first rate applies, otherwise the second.
    if (iRateIndex == 1)
        fRate = std::fabs(fTurn) < 0.5f ? m_turnRates[0] : m_turnRates[1];
    else
        fRate = GetTurnRate(iRateIndex);
    const float fMax = static_cast<float>(uiTime - uiPrevious) * 0.001f * fRate;
    float fStep = fTurn;
    // At a rate of 4 over 50 ms the limit is 0.2 radians, so a turn of 0.7 is spread over several
    // steps, while a smaller one lands exactly on the target.
    if (std::fabs(fTurn) > fMax)
        fStep = fTurn > 0.0f ? fMax : -fMax;
    SetFacingAngle(fCurrent + fStep);
    return true;
}
