/*
 * Drives the player's partner unit from the client. The first group of processes reuses the
 * player's own movement processes, overriding how a segment or stiff is sent so that it goes out
 * as a partner request, and in some cases where the unit id and start position come from. The
 * follow process plans a path to a point near the player and walks it in timed segments,
 * replanning when the player moves. The summon task stores an object id in the player data,
 * broadcasts a request, waits for the partner to appear and then places it in front of the player.
 */
#include "client/game/RvPartnerMoveProc.h"

#include "client/app/RvCameraTask.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvMoveRequests.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvVec3.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/game/records/RvUnitMessages.h"
#include "engine/scene/NiCamera.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t PARTNER_APPEARED = 224;
constexpr uint32_t PARTNER_SUMMON_REQUEST = 181;

// Returns 0 when there is no player; the Initialize methods that check the id treat 0 or less as
// having no partner.
int32_t PartnerUnitIdOfPlayer()
{
    RvPlayerInfo* pkPlayer = RvMoveProc::FindPlayer();
    return pkPlayer ? pkPlayer->GetPartnerUnitId() : 0;
}

// The values are passed by position alone: target, origin, speed, then start and end time. Keep
// this order when changing the array.
void SendPartnerMove(int32_t iUnitId, float fX, float fY, float fFromX, float fFromY, float fSpeed, float fStart,
                     float fEnd)
{
    const float afValues[7] = {fX, fY, fFromX, fFromY, fSpeed, fStart, fEnd};
    SendPartnerMoveRequest(iUnitId, afValues);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The player's processes for the partner

RvPartner_Activate::RvPartner_Activate(int32_t iSkillId, int32_t iTargetId, float fRange)
    : RvPlayerMoveProc_MoveActivate(TYPE_ID, "Partner_Activate", PartnerUnitIdOfPlayer(), 1, iSkillId, iTargetId,
                                    fRange)
{
}

// Base class movement leaves through this override, which is what turns a player move into a
// partner move.
void RvPartner_Activate::SendMove(float fX, float fY, float fFromX, float fFromY, float fSpeed, float fStartTime,
                                  float fEndTime)
{
    SendPartnerMove(m_iUnitId, fX, fY, fFromX, fFromY, fSpeed, fStartTime, fEndTime);
}

RvPartner_CameraDirection::RvPartner_CameraDirection(const NiPoint3& kInput, uint8_t ucShortStep)
    : RvPlayerMoveProc_CameraDirection(TYPE_ID, "Partner_CameraDirection", kInput, ucShortStep), m_fHeading(0.0f)
{
}

// Failure is signalled through EndProcess, not through the return value, which is true on all
// paths. Past the id check pkPlayer cannot be null, because a positive id can only have come from
// it.
bool RvPartner_CameraDirection::Initialize()
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    m_iUnitId = pkPlayer ? pkPlayer->GetPartnerUnitId() : 0;
    if (m_iUnitId <= 0) {
        EndProcess();
        return true;
    }
    m_kPosition = Flat(pkPlayer->GetPartnerPosition());
    RvCameraTask* pkCameraTask = RvFindTask<RvCameraTask>(RvCameraTask::TYPE_ID);
    NiCamera* pkCamera = pkCameraTask ? pkCameraTask->GetCamera() : nullptr;
    if (!pkCamera) {
        EndProcess();
        return true;
    }
    const NiPoint3 kForward = pkCamera->GetWorldDirection();
    // Adds the input's angle to the camera's, so input along +x means straight ahead. With the
    // camera looking along (0, 1), which is 90 degrees, input (0, 1) adds another 90 and gives
    // 180, a heading of (-1, 0). The sum is not wrapped to one turn. It is taken once here, so
    // turning the camera later does not bend this move.
    m_fHeading = std::atan2(m_kInput.y, m_kInput.x) + std::atan2(kForward.y, kForward.x);
    StartStepTiming();
    m_ucActive = 1;
    Step();
    return true;
}

bool RvPartner_CameraDirection::GetMoveAngle(float& fAngle)
{
    fAngle = m_fHeading;
    return true;
}

void RvPartner_CameraDirection::SendMove(float fX, float fY, float fFromX, float fFromY, float fSpeed,
                                         float fStartTime, float fEndTime)
{
    SendPartnerMove(m_iUnitId, fX, fY, fFromX, fFromY, fSpeed, fStartTime, fEndTime);
}

RvPartner_Destination::RvPartner_Destination(const NiPoint3& kDestination)
    : RvPlayerMoveProc_Destination(TYPE_ID, "Partner_Destination", kDestination)
{
    // The id is looked up at construction here, whereas the camera, direction and stiff processes
    // look it up in Initialize.
    m_iUnitId = PartnerUnitIdOfPlayer();
}

void RvPartner_Destination::SendMove(float fX, float fY, float fFromX, float fFromY, float fSpeed, float fStartTime,
                                     float fEndTime)
{
    SendPartnerMove(m_iUnitId, fX, fY, fFromX, fFromY, fSpeed, fStartTime, fEndTime);
}

RvPartner_Direction::RvPartner_Direction(const NiPoint3& kDirection)
    : RvPlayerMoveProc_Direction(TYPE_ID, "Partner_Direction", kDirection)
{
}

bool RvPartner_Direction::Initialize()
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    m_iUnitId = pkPlayer ? pkPlayer->GetPartnerUnitId() : 0;
    if (m_iUnitId <= 0) {
        EndProcess();
        return true;
    }
    // A zero direction means "the way the partner already faces". It must be replaced before the
    // vector is normalised, since a zero vector has no direction to keep.
    if (RvVec3::Equal(m_kDirection, NiPoint3(0.0f, 0.0f, 0.0f)))
        m_kDirection = pkPlayer->GetPartnerFacing();
    m_kDirection = Flat(m_kDirection).UnitVector();
    m_kPosition = Flat(pkPlayer->GetPartnerPosition());
    StartStepTiming();
    m_ucActive = 1;
    Step();
    return true;
}

void RvPartner_Direction::SendMove(float fX, float fY, float fFromX, float fFromY, float fSpeed, float fStartTime,
                                   float fEndTime)
{
    SendPartnerMove(m_iUnitId, fX, fY, fFromX, fFromY, fSpeed, fStartTime, fEndTime);
}

RvPartner_Stiff::RvPartner_Stiff(float fStiffness) : RvPlayerMoveProc_Stiff(TYPE_ID, "Partner_Stiff", fStiffness)
{
}

bool RvPartner_Stiff::Initialize()
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    if (!pkPlayer) {
        EndProcess();
        return true;
    }
    m_iUnitId = pkPlayer->GetPartnerUnitId();
    Step();
    return true;
}

void RvPartner_Stiff::SendStiff(int32_t iUnitId, float fX, float fY, float fServerTime, float fStiffness)
{
    const float afValues[4] = {fX, fY, fServerTime, fStiffness};
    SendPartnerStiffRequest(iUnitId, afValues);
}

// ---------------------------------------------------------------------------------------------
// Follow

RvPartner_Follow::RvPartner_Follow()
    : RvMoveProc(TYPE_ID, "Partner_Follow"), m_iPlayerUnitId(0), m_fStopDistance(STOP_DISTANCE),
      m_kLastPlayerPosition(0.0f, 0.0f, 0.0f), m_kWaypoint(0.0f, 0.0f, 0.0f), m_ucWaiting(0), m_uiPreviousDuration(0),
      m_ucLastWaypoint(0)
{
}

// Needs both units to be known, as their positions seed the path. m_kPosition is set before
// PlanPath, which searches from it. Starting in the waiting state makes the first Step compare
// distances before it walks, and m_ucActive must be set first or Step returns at once.
bool RvPartner_Follow::Initialize()
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    RvUnitInfo* pkUnits = FindUnits();
    m_iUnitId = pkPlayer ? pkPlayer->GetPartnerUnitId() : 0;
    m_iPlayerUnitId = pkPlayer ? pkPlayer->GetPlayerUnitId() : 0;
    if (m_iUnitId <= 0 || m_iPlayerUnitId <= 0 || !pkUnits || !pkUnits->IsKnownUnit(m_iUnitId) ||
        !pkUnits->IsKnownUnit(m_iPlayerUnitId)) {
        EndProcess();
        return true;
    }
    m_kPosition = Flat(pkUnits->GetUnitPosition(m_iUnitId));
    m_kLastPlayerPosition = Flat(pkUnits->GetUnitPosition(m_iPlayerUnitId));
    m_kWaypoint = m_kLastPlayerPosition;
    PlanPath(GetFollowPoint(m_kLastPlayerPosition));
    m_ucWaiting = 1;
    m_ucActive = 1;
    Step();
    return true;
}

// FOLLOW_TURN counts half turns, being multiplied by pi: 0 would be straight ahead of the player
// and 1 straight behind. If the units cannot be found, a facing of (0, 1) is assumed.
NiPoint3 RvPartner_Follow::GetFollowPoint(const NiPoint3& kPlayerPosition) const
{
    RvUnitInfo* pkUnits = FindUnits();
    const NiPoint3 kFacing = pkUnits ? pkUnits->GetUnitDirection(m_iPlayerUnitId) : NiPoint3(0.0f, 1.0f, 0.0f);
    const float fAngle = std::atan2(kFacing.y, kFacing.x) + FOLLOW_TURN * 3.14159265f;
    return Flat(kPlayerPosition + NiPoint3(std::cos(fAngle), std::sin(fAngle), 0.0f).UnitVector() * FOLLOW_DISTANCE);
}

// Returns false when there is no usable route, and then heads straight for the goal as the last
// waypoint. An incomplete path is still walked if it has at least two points. Without a field the
// current waypoint is left as it is.
bool RvPartner_Follow::PlanPath(const NiPoint3& kGoal)
{
    RvFieldInfoTask* pkField = FindField();
    if (!pkField)
        return true;
    const bool bFound = FindPath(*pkField, m_kPosition, kGoal, m_kWaypoints);
    if ((!bFound && m_kWaypoints.size() < 2) || m_kWaypoints.empty()) {
        m_kWaypoint = kGoal;
        m_ucLastWaypoint = 1;
        return false;
    }
    // The path's first point is the start, so it becomes the position and is removed before the
    // next waypoint is taken.
    m_kPosition = m_kWaypoints.front();
    m_kWaypoints.pop_front();
    m_ucLastWaypoint = TakeNextWaypoint(m_kWaypoints, m_kWaypoint, kGoal) ? 1 : 0;
    return true;
}

void RvPartner_Follow::SendMove(float fX, float fY, float fFromX, float fFromY, float fSpeed, float fStartTime,
                                float fEndTime)
{
    SendPartnerMove(m_iUnitId, fX, fY, fFromX, fFromY, fSpeed, fStartTime, fEndTime);
}

// Ready means unit state 0; a unit without data or status is not ready.
bool RvPartner_Follow::IsReadyToStep()
{
    RvUnitInfo* pkUnits = FindUnits();
    const RvUnitStatus* pkStatus = pkUnits && pkUnits->GetUnitData(m_iUnitId) ? pkUnits->GetUnitStatus(m_iUnitId)
                                                                               : nullptr;
    return pkStatus && pkStatus->m_state == 0;
}

void RvPartner_Follow::Step()
{
    if (!m_ucActive)
        return;
    // Taken before replanning or the waiting branch can change m_kPosition, so the segment tested
    // below begins where the previous step ended.
    const NiPoint3 kOrigin = m_kPosition;
    RvUnitInfo* pkUnits = FindUnits();
    NiPoint3 kCandidate = m_kLastPlayerPosition;
    if (pkUnits && pkUnits->IsKnownUnit(m_iPlayerUnitId))
        kCandidate = Flat(pkUnits->GetUnitPosition(m_iPlayerUnitId));
    const RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(m_iUnitId) : nullptr;
    if (!pkStatus) {
        EndProcess();
        return;
    }
    // A partner that cannot act but is in state 0 is retried after a pause; in another state the
    // process ends.
    if (!pkStatus->m_canAct) {
        if (pkStatus->m_state == 0) {
            m_kStepTimer.Start(WAIT_STEP_MS);
            m_ucWaiting = 1;
        } else {
            EndProcess();
        }
        return;
    }
    float fSpeed = 0.0f; // the one read the step is timed by
    if (!ReadStepSpeed(fSpeed))
        return;
    if (RvVec3::NotEqual(kCandidate, m_kLastPlayerPosition)) {
        PlanPath(GetFollowPoint(kCandidate)); // the player moved
        m_kLastPlayerPosition = kCandidate;
    }
    if (m_ucWaiting) {
        m_kPosition = Flat(pkUnits->GetUnitPosition(m_iUnitId));
        // Walking stops at one stop distance but resumes only beyond two, which keeps the partner
        // from twitching at small player movements. With a stop distance of 50 it stays put until
        // the waypoint is more than 100 away.
        if (m_ucLastWaypoint && (m_kWaypoint - m_kPosition).Length() <= 2.0f * m_fStopDistance) {
            m_kStepTimer.Start(WAIT_STEP_MS);
            return;
        }
        StartStepTiming();
        m_ucWaiting = 0;
    }
    // Distance covered in half a second. At speed 200 this is 100: with 250 left the partner
    // advances 100, with 80 left it covers all 80, and with 40 left it takes the arrival branch.
    // The waypoint advances only in that last branch, so after the 80 the next step handles
    // arrival.
    const float fHalf = fSpeed * 0.5f;
    const NiPoint3 kHeading = (m_kWaypoint - m_kPosition).UnitVector();
    const NiPoint3 kGoal = m_ucLastWaypoint ? m_kWaypoint - kHeading * m_fStopDistance : m_kWaypoint;
    const float fDistance = (kGoal - m_kPosition).Length();
    uint32_t uiDuration = STEP_MS;
    if (fDistance > fHalf) {
        m_kPosition += kHeading * fHalf;
        m_uiPreviousDuration = STEP_MS;
    } else if (fDistance > fHalf * 0.5f) {
        m_kPosition += kHeading * fDistance; // the rest of the way in one half-second segment
        m_uiPreviousDuration = STEP_MS;
    } else {
        m_kPosition = kGoal;
        m_ucWaiting = 1;
        // Arrival is timed by the real distance: 40 at speed 200 gives 200 ms. After a 500 ms
        // segment the timer is set to (200 + 500) / 2 = 350 ms. The unpadded 200 is remembered for
        // the next average, while the reported segment gets 50 ms more, 250.
        uiDuration = static_cast<uint32_t>(fDistance / fSpeed * 1000.0f);
        m_kStepTimer.Start((uiDuration + m_uiPreviousDuration) / 2);
        m_ucLastWaypoint = TakeNextWaypoint(m_kWaypoints, m_kWaypoint, m_kWaypoint) ? 1 : 0;
        m_uiPreviousDuration = uiDuration;
        uiDuration += 50;
    }
    m_kPosition.z = 0.0f;
    if (RvVec3::NotEqual(m_kPosition, kOrigin)) {
        if (RvFieldInfoTask* pkField = FindField()) {
            RvGameSystem* pkClock = FindGameSystem();
            if (!pkClock)
                return;
            NiPoint3 kContact;
            // TestSegment returns true when the way is clear, so only an unobstructed segment is
            // reported.
            if (TestSegment(*pkField, kOrigin, m_kPosition, &kContact)) {
                // Pulls the time base up to the synced clock if it lags, and otherwise keeps it so
                // segments follow one another. A base of 1000 with the clock at 1200 becomes 1200.
                m_uiTimeBase = std::max(m_uiTimeBase, pkClock->GetElapsedSinceSync());
                ReportSegment(*pkClock, kOrigin, uiDuration);
            } else {
                m_kPosition = kOrigin; // the step is dropped; the next one tries again
            }
        }
    }
    // Time advances by the segment's length even if the step was dropped or the partner did not
    // move.
    m_uiTimeBase += uiDuration;
}

// ---------------------------------------------------------------------------------------------
// Summon

RvPartnerSummonTask::RvPartnerSummonTask(int32_t iObjectIdLow, int32_t iObjectIdHigh)
    : m_iObjectIdLow(iObjectIdLow), m_iObjectIdHigh(iObjectIdHigh)
{
    SetName("PartnerSummon");
    SetTypeId(TYPE_ID);
}

// Both halves go through uint32_t to avoid sign extension. With low -1 and high 1 the result is
// 0x1FFFFFFFF; a sign-extended low half would overwrite the high one with ones.
int64_t RvPartnerSummonTask::GetObjectId() const
{
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(m_iObjectIdHigh)) << 32) |
                                static_cast<uint32_t>(m_iObjectIdLow));
}

// The task does not remove itself; it asks the process manager to end it by type id.
void RvPartnerSummonTask::EndSummon()
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvPartnerSummonTask::Initialize()
{
    RvPlayerInfo* pkPlayer = RvMoveProc::FindPlayer();
    if (!pkPlayer) {
        EndSummon();
        return true;
    }
    // Stored before the broadcast, because the request message is built from its code alone and
    // carries no object id.
    if (RvPlayerData* pkData = pkPlayer->GetPlayerData())
        pkData->m_partnerObjectId = GetObjectId();
    PostToAllTasks(new RvTaskMessage(PARTNER_SUMMON_REQUEST));
    return true;
}

// Other messages are ignored, so the task stays until the partner appears. If the message has the
// right code but another type, nothing is placed, yet the summon still ends.
bool RvPartnerSummonTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || pkMessage->GetCode() != PARTNER_APPEARED)
        return true;
    if (const RvUnitPopMessage* pkPop = dynamic_cast<const RvUnitPopMessage*>(pkMessage))
        PlacePartner(pkPop->GetUnitId());
    EndSummon();
    return true;
}

void RvPartnerSummonTask::PlacePartner(int32_t iUnitId)
{
    RvPlayerInfo* pkPlayer = RvMoveProc::FindPlayer();
    RvFieldInfoTask* pkField = RvMoveProc::FindField();
    if (!pkPlayer || !pkField)
        return;
    const NiPoint3 kPlayer = RvMoveProc::Flat(pkPlayer->GetPlayerPosition());
    const NiPoint3 kFacing = RvMoveProc::Flat(pkPlayer->GetPlayerFacing()).UnitVector();
    NiPoint3 kSpot = kPlayer + kFacing * PLACE_DISTANCE;
    NiPoint3 kContact;
    // When a wall is in the way the spot is pulled back from the contact point by the margin. With
    // a margin of 10, a contact 30 ahead gives a spot 20 ahead; a contact 8 ahead leaves no room,
    // so the player's own position is used.
    if (!RvMoveProc::TestSegment(*pkField, kPlayer, kSpot, &kContact))
        kSpot = (kPlayer - kContact).Length() > RvMoveProc::WALL_MARGIN ? kContact - kFacing * RvMoveProc::WALL_MARGIN
                                                                       : kPlayer;
    // The facing is negated so the partner looks back at the player: for a player facing (0, 1)
    // the angle is -90 degrees.
    PostToAllTasks(new RvTaskMessage179(iUnitId, kSpot.x, kSpot.y, std::atan2(-kFacing.y, -kFacing.x)));
}
