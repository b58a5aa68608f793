/*
 * Runs the own player's moves, halts, stiffness and turns as processes that send timed requests.
 * Initialize finds the unit, sets up the timing where the kind needs it and takes the first step
 * at once. The walking kinds then work alike: Step moves m_kPosition by up to half the unit's
 * speed, tests the segment against the field's walls, reports it and moves m_uiTimeBase on by the
 * step's duration. They differ at a wall: the camera move slides along it, the direction move
 * ends, and the destination move plans a path around walls beforehand. EndProcess does not leave
 * the method, so a step may call it and still send its last report.
 */
#include "client/game/RvPlayerMoveProc.h"

#include "client/app/RvCameraTask.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/game/RvCameraControlTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvMoveRequests.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvVec3.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "engine/scene/NiCamera.h"

#include <cmath>

namespace {

constexpr const char* PLAYER_MOVE_NAME = "PlayerMoveProc_Move";
constexpr int PLAYER_MOVE_ATTEMPTS = 3;

// Pushes a target that ends closer than the margin to the wall line ahead (the line through the
// contact point along the wall) away from it along the line from the contact point.
void KeepOffWallAhead(RvFieldInfoTask& kField, const NiPoint3& kOrigin, NiPoint3& kTarget)
{
    // The probe runs past the target by LOOK_AHEAD in the direction of travel, so a wall that the
    // step itself does not touch is found as well.
    const NiPoint3 kAhead = RvMoveProc::Flat(kTarget - kOrigin).UnitVector();
    NiPoint3 kContact, kWallA;
    // TestSegment returns true for a free segment; the contact and wall end are used just after a
    // false result.
    if (RvMoveProc::TestSegment(kField, kOrigin, kTarget + kAhead * RvMoveProc::LOOK_AHEAD, &kContact, &kWallA))
        return;
    const NiPoint3 kAlong = RvMoveProc::Flat(kWallA - kContact).UnitVector();
    const NiPoint3 kOff = kTarget - kContact;
    // kAlong has unit length, so this cross product is the signed distance from the wall line.
    // With kAlong (1, 0) and kOff (3, -4) it is -4: four units off, on the right of the wall's
    // direction.
    const float fSide = kOff.y * kAlong.x - kOff.x * kAlong.y;
    // Scaling the offset from the contact scales its distance from the line by the same factor: a
    // target at half the margin gets factor 2 and ends exactly at the margin, on the same side. A
    // target on the line has distance 0, which would divide by zero, so it stays put.
    if (fSide != 0.0f && std::fabs(fSide) < RvMoveProc::WALL_MARGIN)
        kTarget = RvMoveProc::Flat(kContact + kOff * (RvMoveProc::WALL_MARGIN / std::fabs(fSide)));
}

// The signed distance of a point from the wall line through the contact point along the wall
// end A.
float DistanceFromWallLine(const NiPoint3& kPoint, const NiPoint3& kContact, const NiPoint3& kWallA)
{
    // The sign tells the side of the line and depends on which wall end is A, so the callers
    // compare the absolute value.
    const NiPoint3 kAlong = RvMoveProc::Flat(kWallA - kContact).UnitVector();
    const NiPoint3 kOff = kPoint - kContact;
    return kOff.y * kAlong.x - kOff.x * kAlong.y;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Camera direction

RvPlayerMoveProc_CameraDirection::RvPlayerMoveProc_CameraDirection(const NiPoint3& kInput, uint8_t ucShortStep)
    : RvPlayerMoveProc_CameraDirection(TYPE_ID, PLAYER_MOVE_NAME, kInput, ucShortStep)
{
}

// Takes the type and name from the caller, so a derived process can reuse this move under its own
// identity.
RvPlayerMoveProc_CameraDirection::RvPlayerMoveProc_CameraDirection(int32_t iTypeId, const char* pcName,
                                                                   const NiPoint3& kInput, uint8_t ucShortStep)
    : RvMoveProc(iTypeId, pcName), m_ucShortStep(ucShortStep), m_kInput(Flat(kInput))
{
}

bool RvPlayerMoveProc_CameraDirection::Initialize()
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    // A missing player ends the process but still returns true; Step never runs, as m_ucActive has
    // not been set here.
    if (!pkPlayer) {
        EndProcess();
        return true;
    }
    m_iUnitId = pkPlayer->GetPlayerUnitId();
    m_kPosition = Flat(pkPlayer->GetPlayerPosition());
    // Timing and the active flag must be set before Step, which returns at once while inactive and
    // adds its duration to the time base.
    StartStepTiming();
    m_ucActive = 1;
    Step();
    RvCoomon::CancelLogoutRequest();
    return true;
}

bool RvPlayerMoveProc_CameraDirection::GetMoveAngle(float& fAngle)
{
    RvCameraControlTask* pkControl = RvFindTask<RvCameraControlTask>(RvCameraControlTask::TYPE_ID);
    if (!pkControl)
        return false;
    float afReference[3] = {0.0f, 0.0f, 0.0f};
    // A true result means the direction comes from the camera itself, so its world forward
    // replaces the values in afReference; with a false result those values are used as they are.
    if (pkControl->GetReferenceDirection(afReference)) {
        RvCameraTask* pkCameraTask = RvFindTask<RvCameraTask>(RvCameraTask::TYPE_ID);
        NiCamera* pkCamera = pkCameraTask ? pkCameraTask->GetCamera() : nullptr;
        if (!pkCamera)
            return false;
        const NiPoint3 kForward = pkCamera->GetWorldDirection();
        afReference[0] = kForward.x;
        afReference[1] = kForward.y;
    }
    // Input x counts as ahead and y as left. With a reference of (0, 1), which is 90 degrees,
    // input (1, 0) adds 0 and keeps 90, while input (0, 1) adds 90 and gives 180. The sum may pass
    // a full turn, which does no harm because Step takes just its cosine and sine.
    fAngle = std::atan2(afReference[1], afReference[0]) + std::atan2(m_kInput.y, m_kInput.x);
    return true;
}

void RvPlayerMoveProc_CameraDirection::Step()
{
    if (!m_ucActive)
        return;
    // Kept apart from m_kPosition because the wall tests and the report need the step's start
    // after the position has moved.
    const NiPoint3 kOrigin = m_kPosition;
    float fSpeed = 0.0f;
    if (!CheckMovable() || !ReadStepSpeed(fSpeed))
        return;
    float fAngle = 0.0f;
    if (!GetMoveAngle(fAngle))
        return;
    const NiPoint3 kDirection = NiPoint3(std::cos(fAngle), std::sin(fAngle), 0.0f).UnitVector();
    // Speed is in units per second, so a full step covers half a second of travel and a short one
    // a quarter: at speed 300 that is 150 or 75 units.
    float fDistance = fSpeed * 0.5f;
    uint32_t uiDuration = STEP_MS;
    if (m_ucShortStep) {
        fDistance = fSpeed * 0.25f;
        uiDuration = FIRST_STEP_MS;
        EndProcess(); // a short step is the only one
    }
    NiPoint3 kTarget = Flat(kOrigin + kDirection * fDistance);

    if (RvFieldInfoTask* pkField = FindField()) {
        bool bFree = false;
        // Each slide can run into another wall, as in a corner, so the new target is tested again,
        // up to PLAYER_MOVE_ATTEMPTS tests in all.
        for (int iAttempt = 0; iAttempt < PLAYER_MOVE_ATTEMPTS && !bFree; ++iAttempt) {
            // Snapping comes before the test so that the tested point is the one that goes on to
            // the next stage.
            kTarget.x = SnapToInteger(kTarget.x);
            kTarget.y = SnapToInteger(kTarget.y);
            NiPoint3 kContact, kWallA, kWallB;
            if (TestSegment(*pkField, kOrigin, kTarget, &kContact, &kWallA, &kWallB)) {
                bFree = true;
                break;
            }
            // A short step does not slide: a wall in its way drops it without a report.
            if (m_ucShortStep) {
                EndProcess();
                return;
            }
            // Slide along the wall, kept the margin off it on the origin's side.
            const NiPoint3 kWall = kWallB - kWallA;
            const NiPoint3 kAlong = kWall.UnitVector();
            // The sign tells on which side of the line from A to B the origin lies, and the normal
            // is chosen to point there. With A (0, 0), B (10, 0) and origin (0, 5) it is 50, so
            // the normal is (0, 1), towards the origin; the opposite normal would put the target
            // behind the wall.
            const float fSide = kWall.x * (kOrigin - kWallA).y - kWall.y * (kOrigin - kWallA).x;
            const NiPoint3 kNormal = (fSide > 0.0f ? NiPoint3(-kAlong.y, kAlong.x, 0.0f)
                                                   : NiPoint3(kAlong.y, -kAlong.x, 0.0f))
                                         .UnitVector();
            // The part of the blocked movement that runs parallel to the wall is kept. With a wall
            // along x, contact (4, 0) and target (7, -3), fAlong is 3 and the new target is x = 7,
            // one margin off the wall.
            const float fAlong = (kTarget - kContact).Dot(kAlong);
            kTarget = Flat(kContact + kNormal * WALL_MARGIN + kAlong * fAlong);
        }
        // No free target was found: the player stays where he is and nothing is sent, but the time
        // base still moves on, so a later step is not stamped with time that has passed.
        if (!bFree) {
            m_uiTimeBase += uiDuration;
            return;
        }
        KeepOffWallAhead(*pkField, kOrigin, kTarget);
        m_kPosition = kTarget;
    }

    // A failed report leaves the time base where it was.
    if (!ReportSegment(kOrigin, uiDuration))
        return;
    m_uiTimeBase += uiDuration;
}

// ---------------------------------------------------------------------------------------------
// Direction

RvPlayerMoveProc_Direction::RvPlayerMoveProc_Direction(const NiPoint3& kDirection)
    : RvPlayerMoveProc_Direction(TYPE_ID, PLAYER_MOVE_NAME, kDirection)
{
}

RvPlayerMoveProc_Direction::RvPlayerMoveProc_Direction(int32_t iTypeId, const char* pcName,
                                                       const NiPoint3& kDirection)
    : RvMoveProc(iTypeId, pcName), m_kDirection(kDirection)
{
}

bool RvPlayerMoveProc_Direction::Initialize()
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    if (!pkPlayer) {
        EndProcess();
        return true;
    }
    // The facing must replace a zero vector before the normalisation below, since a zero vector
    // has no direction to normalise.
    if (RvVec3::Equal(m_kDirection, NiPoint3(0.0f, 0.0f, 0.0f)))
        m_kDirection = pkPlayer->GetPlayerFacing();
    m_kDirection = Flat(m_kDirection).UnitVector();
    m_iUnitId = pkPlayer->GetPlayerUnitId();
    m_kPosition = Flat(pkPlayer->GetPlayerPosition());
    StartStepTiming();
    m_ucActive = 1;
    Step();
    RvCoomon::CancelLogoutRequest();
    return true;
}

void RvPlayerMoveProc_Direction::Step()
{
    if (!m_ucActive)
        return;
    const NiPoint3 kOrigin = m_kPosition;
    float fSpeed = 0.0f;
    if (!CheckMovable() || !ReadStepSpeed(fSpeed))
        return;
    // The position moves before the checks, and kOrigin keeps the start of the segment for them.
    m_kPosition = Flat(m_kPosition + m_kDirection * (fSpeed * 0.5f));
    RvGameSystem* pkClock = FindGameSystem();
    if (!pkClock)
        return;
    m_kPosition.x = SnapToInteger(m_kPosition.x);
    m_kPosition.y = SnapToInteger(m_kPosition.y);
    RvFieldInfoTask* pkField = FindField();
    // Without a field there are no walls to test: the position and time base advance, but no
    // segment is reported.
    if (!pkField) {
        m_uiTimeBase += STEP_MS;
        return;
    }
    NiPoint3 kContact, kWallA;
    // This move does not slide; a wall across the step ends the process with the step unreported.
    if (!TestSegment(*pkField, kOrigin, m_kPosition, &kContact)) {
        EndProcess();
        return;
    }
    // The longer probe finds a wall just beyond the target. Meeting one is no reason to stop by
    // itself, as the target must also lie nearer to the wall line than the margin.
    if (!TestSegment(*pkField, kOrigin, m_kPosition + m_kDirection * LOOK_AHEAD, &kContact, &kWallA) &&
        std::fabs(DistanceFromWallLine(m_kPosition, kContact, kWallA)) < WALL_MARGIN) {
        EndProcess(); // stops short of the wall ahead
        return;
    }
    // The report has to come before the advance, while the time base still marks the start of this
    // step.
    ReportSegment(*pkClock, kOrigin, STEP_MS);
    m_uiTimeBase += STEP_MS;
}

// ---------------------------------------------------------------------------------------------
// Destination

RvPlayerMoveProc_Destination::RvPlayerMoveProc_Destination(const NiPoint3& kDestination)
    : RvPlayerMoveProc_Destination(TYPE_ID, PLAYER_MOVE_NAME, kDestination)
{
}

RvPlayerMoveProc_Destination::RvPlayerMoveProc_Destination(int32_t iTypeId, const char* pcName,
                                                           const NiPoint3& kDestination)
    : RvMoveProc(iTypeId, pcName), m_kWaypoint(Flat(kDestination)), m_ucWaypointReached(0), m_uiPreviousDuration(0)
{
    // The unit is looked up at construction; an id of 0, when there is no player, later makes
    // Initialize end the process.
    RvPlayerInfo* pkPlayer = FindPlayer();
    m_iUnitId = pkPlayer ? pkPlayer->GetPlayerUnitId() : 0;
}

bool RvPlayerMoveProc_Destination::Initialize()
{
    if (m_iUnitId <= 0) {
        EndProcess();
        return true;
    }
    m_kPosition = NiPoint3(0.0f, 0.0f, 0.0f);
    if (RvUnitInfo* pkUnits = FindUnits())
        m_kPosition = Flat(pkUnits->GetUnitPosition(m_iUnitId));
    // Planning needs m_kPosition as its start and may replace it with the first point of the path,
    // so the position is read first.
    if (!PlanPath()) {
        EndProcess();
        return true;
    }
    StartWalking();
    return true;
}

void RvPlayerMoveProc_Destination::StartWalking()
{
    StartStepTiming();
    // These resets must come before Step, which may set both again if the first waypoint lies
    // within one step.
    m_uiPreviousDuration = 0;
    m_ucWaypointReached = 0;
    m_ucActive = 1;
    Step();
    RvCoomon::CancelLogoutRequest();
}

bool RvPlayerMoveProc_Destination::PlanPath()
{
    // No field means no plan: the waypoint list stays empty and m_kWaypoint still holds the
    // destination, so the walk has one straight leg.
    RvFieldInfoTask* pkField = FindField();
    if (!pkField)
        return true;
    m_kWaypoint.x = SnapToInteger(m_kWaypoint.x);
    m_kWaypoint.y = SnapToInteger(m_kWaypoint.y);
    // A copy is needed because PopWaypoint overwrites m_kWaypoint at the end of the plan.
    const NiPoint3 kDestination = m_kWaypoint;
    if (!FindPath(*pkField, m_kPosition, kDestination, m_kWaypoints) || m_kWaypoints.empty())
        return false;

    const NiPoint3 kEnd = m_kWaypoints.back();
    NiPoint3 kContact, kWallA;
    if ((kDestination - kEnd).Length() > REACH_TOLERANCE) {
        // The path ends short of the destination: end it as near the destination as the walls let.
        const bool bRemoved = m_kWaypoints.size() >= 2;
        // The end is taken off so that the line to the destination can be tried from the waypoint
        // before it. A path of one point keeps that point as its start.
        if (bRemoved)
            m_kWaypoints.pop_back();
        const NiPoint3 kLast = m_kWaypoints.back();
        // When the line is clear, the removed end goes back and the path stays as it was found.
        if (TestSegment(*pkField, kLast, kDestination, &kContact, &kWallA)) {
            if (bRemoved)
                m_kWaypoints.push_back(kEnd);
        } else {
            const NiPoint3 kBack = Flat(kLast - kContact);
            const float fBack = kBack.Length();
            const NiPoint3 kBackUnit = kBack.UnitVector();
            const NiPoint3 kAlong = Flat(kWallA - kContact).UnitVector();
            // This is the sine of the angle between the approach and the wall, taken from two unit
            // vectors.
            const float fSine = kAlong.y * kBackUnit.x - kAlong.x * kBackUnit.y;
            // Backing off along the approach by margin / sine leaves exactly one margin between
            // the point and the wall: head-on (sine 1) takes one margin, 30 degrees (sine 0.5)
            // takes two. Near zero the approach is almost parallel to the wall and the quotient
            // would explode, so no such point is used.
            const float fReach = std::fabs(fSine) >= 0.0001f ? std::fabs(WALL_MARGIN / fSine) : 0.0f;
            // The point must lie between the contact and kLast, or the path would run back past
            // its last waypoint. Otherwise the path ends at kLast, provided that it still has a
            // leg to walk.
            if (std::fabs(fSine) >= 0.0001f && fReach <= fBack)
                m_kWaypoints.push_back(kContact + kBackUnit * fReach);
            else if (m_kWaypoints.size() < 2)
                return false;
        }
    } else {
        // The path reaches the destination: keep its end the margin off a wall just beyond it.
        while (!m_kWaypoints.empty()) {
            // Just the start is left, so no leg remains from which the end could be approached.
            if (m_kWaypoints.size() == 1)
                return false;
            m_kWaypoints.pop_back();
            const NiPoint3 kFrom = m_kWaypoints.back();
            const NiPoint3 kAhead = Flat(kEnd - kFrom).UnitVector();
            // Tests the last leg lengthened by LOOK_AHEAD; when it is free the end goes back
            // unchanged.
            if (TestSegment(*pkField, kFrom, kEnd + kAhead * LOOK_AHEAD, &kContact, &kWallA)) {
                m_kWaypoints.push_back(kEnd);
                break;
            }
            const float fEndSide = DistanceFromWallLine(kEnd, kContact, kWallA);
            // An end on the wall line cannot be pushed off it along itself: it stays.
            if (std::fabs(fEndSide) >= WALL_MARGIN || fEndSide == 0.0f) {
                m_kWaypoints.push_back(kEnd);
                break;
            }
            // On continue the next round drops kFrom too and tries from the waypoint before it,
            // while kEnd stays the same.
            if (std::fabs(DistanceFromWallLine(kFrom, kContact, kWallA)) < WALL_MARGIN)
                continue; // that point is too close to the wall as well
            // The end moves away from the contact until it is one margin off the line: an end at a
            // quarter of the margin has its offset multiplied by 4.
            m_kWaypoints.push_back(Flat(kContact + (kEnd - kContact) * (WALL_MARGIN / std::fabs(fEndSide))));
            break;
        }
    }
    if (m_kWaypoints.empty())
        return false;
    // The front of the list is the start, so it becomes the position and the next point the first
    // waypoint. A list of one point gets here after a clear line test to the destination;
    // PopWaypoint then changes nothing and m_kWaypoint keeps that destination.
    m_kPosition = m_kWaypoints.front();
    m_kWaypoints.pop_front();
    PopWaypoint();
    return true;
}

bool RvPlayerMoveProc_Destination::PopWaypoint()
{
    // On an empty list m_kWaypoint keeps its value, which PlanPath relies on.
    if (m_kWaypoints.empty())
        return false;
    m_kWaypoint = m_kWaypoints.front();
    m_kWaypoints.pop_front();
    return true;
}

void RvPlayerMoveProc_Destination::Step()
{
    if (!m_ucActive)
        return;
    const NiPoint3 kOrigin = m_kPosition;
    if (m_ucWaypointReached) {
        StartStepTiming(); // each waypoint starts a fresh time base
        m_ucWaypointReached = 0;
    }
    float fSpeed = 0.0f;
    if (!CheckMovable() || !ReadStepSpeed(fSpeed))
        return;
    const float fDistance = (m_kWaypoint - m_kPosition).Length();
    const float fHalf = fSpeed * 0.5f;
    uint32_t uiDuration = STEP_MS;
    if (fDistance > fHalf) {
        // The leg is longer than one step: go half the speed towards the waypoint and keep the
        // full step duration.
        m_kPosition = Flat(m_kPosition + Flat(m_kWaypoint - m_kPosition).UnitVector() * fHalf);
    } else {
        m_kPosition = Flat(m_kWaypoint);
        // The last piece of a leg takes only the time its length needs: 100 units at speed 400
        // take 250 ms.
        uiDuration = static_cast<uint32_t>(fDistance / fSpeed * 1000.0f);
        m_ucWaypointReached = 1;
        // The timer gets the mean of this duration and the one before, so 250 after 500 gives 375.
        // The next step then comes sooner after a short piece than after a full one.
        m_kStepTimer.Start((uiDuration + m_uiPreviousDuration) / 2);
        // The position has already taken the old waypoint, so m_kWaypoint may now change to the
        // next one.
        if (!PopWaypoint())
            EndProcess(); // the last segment is reported, then the process ends
    }
    if (RvFieldInfoTask* pkField = FindField()) {
        NiPoint3 kContact;
        if (TestSegment(*pkField, kOrigin, m_kPosition, &kContact)) {
            // A failed report returns before the two updates below, so neither the previous
            // duration nor the time base counts this step.
            if (!ReportSegment(kOrigin, uiDuration))
                return;
        } else {
            EndProcess();
        }
    }
    m_uiPreviousDuration = uiDuration;
    m_uiTimeBase += uiDuration;
}

// ---------------------------------------------------------------------------------------------
// Map auto-run

RvPlayerMoveProc_MapAutoRun::RvPlayerMoveProc_MapAutoRun(int32_t iValue, const NiPoint3& kPoint)
    : RvPlayerMoveProc_Destination(TYPE_ID, "PlayerMoveProc_MapAutoRun", kPoint), m_iValue(iValue),
      m_kRequested(kPoint)
{
}

RvPlayerMoveProc_MapAutoRun::~RvPlayerMoveProc_MapAutoRun()
{
    // The message carries the requested point, while the one sent at the start carries the planned
    // end. It is sent too when Initialize gave up before the start.
    PostToAllTasks(new RvTaskMessage101(0, m_kRequested.x, m_kRequested.y, m_kRequested.z));
}

bool RvPlayerMoveProc_MapAutoRun::Initialize()
{
    if (m_iUnitId <= 0) {
        EndProcess();
        return true;
    }
    if (RvUnitInfo* pkUnits = FindUnits())
        m_kPosition = Flat(pkUnits->GetUnitPosition(m_iUnitId));
    const bool bPlanned = PlanPath();
    // A search limit set for a long run does not outlive the plan.
    if (RvFieldInfoTask* pkField = FindField())
        pkField->ResetPathSearchLimit();
    if (!bPlanned) {
        EndProcess();
        return true;
    }
    // PlanPath has already moved the first leg's end out of the list, so on a path of one leg the
    // list is empty and the end is m_kWaypoint.
    const NiPoint3 kEnd = m_kWaypoints.empty() ? m_kWaypoint : m_kWaypoints.back();
    const float fDx = kEnd.x - m_kRequested.x;
    const float fDy = kEnd.y - m_kRequested.y;
    // PlanPath accepts a path that ends short, but a map run does not. Height is ignored: an end
    // off by (2, 2) is 2.83 away and passes, one off by (3, 1) is 3.16 away and ends the run.
    if (std::sqrt(fDx * fDx + fDy * fDy) > REACH_TOLERANCE) {
        EndProcess(); // the map point cannot be reached
        return true;
    }
    PostToAllTasks(new RvTaskMessage101(1, kEnd.x, kEnd.y, kEnd.z));
    StartWalking();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Stop, stiffness and turn

RvPlayerMoveProc_Stop::RvPlayerMoveProc_Stop() : RvMoveProc(TYPE_ID, "PlayerMoveProc_Stop")
{
}

bool RvPlayerMoveProc_Stop::Initialize()
{
    // Update is overridden to do nothing but return true, so this call sends the single stop
    // report.
    Step();
    return true;
}

void RvPlayerMoveProc_Stop::Step()
{
    RvUnitInfo* pkUnits = FindUnits();
    RvGameSystem* pkClock = FindGameSystem();
    if (!pkUnits || !pkClock) {
        EndProcess();
        return;
    }
    // The id comes from the unit information, so this report does not depend on the player
    // information task.
    m_iUnitId = pkUnits->GetOwnPlayerId();
    const NiPoint3 kAt = pkUnits->GetUnitPosition(m_iUnitId);
    SendUnitStopRequest(m_iUnitId, kAt.x, kAt.y, pkClock->GetServerTime());
}

RvPlayerMoveProc_Stiff::RvPlayerMoveProc_Stiff(float fStiffness)
    : RvPlayerMoveProc_Stiff(TYPE_ID, "PlayerMoveProc_Stiff", fStiffness)
{
}

RvPlayerMoveProc_Stiff::RvPlayerMoveProc_Stiff(int32_t iTypeId, const char* pcName, float fStiffness)
    : RvMoveProc(iTypeId, pcName), m_fStiffness(fStiffness)
{
}

bool RvPlayerMoveProc_Stiff::Initialize()
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    if (!pkPlayer) {
        EndProcess();
        return true;
    }
    m_iUnitId = pkPlayer->GetPlayerUnitId();
    // As with the stop, Update takes no steps, so the stiffness is reported once.
    Step();
    return true;
}

void RvPlayerMoveProc_Stiff::Step()
{
    RvUnitInfo* pkUnits = FindUnits();
    RvGameSystem* pkClock = FindGameSystem();
    if (!pkUnits || !pkClock) {
        EndProcess();
        return;
    }
    const NiPoint3 kAt = pkUnits->GetUnitPosition(m_iUnitId);
    // Goes through the virtual SendStiff, so a derived process can send another request with the
    // same values.
    SendStiff(m_iUnitId, kAt.x, kAt.y, pkClock->GetServerTime(), m_fStiffness);
}

void RvPlayerMoveProc_Stiff::SendStiff(int32_t iUnitId, float fX, float fY, float fServerTime, float fStiffness)
{
    // The order is that of the request: x, y, server time, stiffness.
    const float afValues[4] = {fX, fY, fServerTime, fStiffness};
    SendUnitStiffRequest(iUnitId, afValues);
}

// The interval is both the time between steps and the time one step turns for, so a mode 2 step of
// 250 ms turns half as far as a mode 1 step of 500 ms.
RvPlayerMoveProc_Turn::RvPlayerMoveProc_Turn(int32_t iMode, const NiPoint3& kInput)
    : RvMoveProc(TYPE_ID, "PlayerMoveProc_Turn"), m_iMode(iMode), m_kInput(Flat(kInput).UnitVector()),
      m_kFacing(1.0f, 0.0f, 0.0f), m_uiInterval(iMode == 2 ? 250 : 500)
{
}

bool RvPlayerMoveProc_Turn::Initialize()
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    // Unlike the moves above, a missing player is returned as false here and the process is not
    // ended.
    if (!pkPlayer)
        return false;
    m_iUnitId = pkPlayer->GetPlayerUnitId();
    RvUnitInfo* pkUnits = FindUnits();
    m_kFacing = pkUnits ? Flat(pkUnits->GetOwnPlayerDirection()).UnitVector() : NiPoint3(1.0f, 0.0f, 0.0f);
    if (RvGameSystem* pkClock = FindGameSystem())
        m_uiTimeBase = pkClock->GetElapsedSinceSync();
    // The first wait is half an interval, 250 ms for modes 0 and 1 and 125 ms for mode 2;
    // m_ucFirstStep marks that it is running.
    m_kStepTimer.Start(m_uiInterval / 2);
    m_ucFirstStep = 1;
    Step();
    RvCoomon::CancelLogoutRequest();
    return true;
}

void RvPlayerMoveProc_Turn::Step()
{
    RvUnitInfo* pkUnits = FindUnits();
    // Without unit information the rate is 0, so a keyboard turn reports the facing it already
    // has.
    const float fRate = pkUnits ? pkUnits->GetOwnPlayerTurnRate(0) : 0.0f;
    if (!CheckMovable())
        return;
    float fAngle = 0.0f;
    uint32_t uiDuration = m_uiInterval;
    if (m_iMode == 0) {
        fAngle = std::atan2(m_kInput.y, m_kInput.x);
        // A zero duration gives the request equal start and end times.
        uiDuration = 0;
        EndProcess(); // one report
    } else if (m_iMode == 1 || m_iMode == 2) {
        const float fFrom = std::atan2(m_kFacing.y, m_kFacing.x);
        // The rate is in radians per second: a rate of 3 over 500 ms turns 1.5 radians, over 250
        // ms 0.75.
        const float fTurn = fRate * static_cast<float>(m_uiInterval) * 0.001f;
        // The sign of y chooses the side: a positive y adds to the angle, and zero or a negative y
        // subtracts from it.
        fAngle = m_kInput.y > 0.0f ? fFrom + fTurn : fFrom - fTurn;
        // The facing is stored so that the next step of a mode 1 turn goes on from here.
        m_kFacing = NiPoint3(std::cos(fAngle), std::sin(fAngle), 0.0f).UnitVector();
        if (m_iMode == 2)
            EndProcess(); // one step
    } else {
        EndProcess(); // no such turn
        return;
    }
    if (RvGameSystem* pkClock = FindGameSystem()) {
        // Both times derive from the time base, so it may advance only after the request is sent.
        SendUnitTurnRequest(m_iUnitId, fAngle, pkClock->ToServerTime(m_uiTimeBase),
                            pkClock->ToServerTime(m_uiTimeBase + uiDuration));
        m_uiTimeBase += m_uiInterval;
    }
}
