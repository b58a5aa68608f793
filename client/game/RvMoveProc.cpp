/*
 * Shared base for the tasks that move a unit step by step: it supplies the step timing, the checks
 * that end a move, the path and collision calls, and the report to the server. StartStepTiming
 * arms the timer and records the time base; Update then runs Step whenever the timer is due and
 * the task is ready. ReportSegment measures its times from that base and treats m_kPosition as the
 * end of the segment. Other tasks are looked up at each use, so a missing one is handled where it
 * is needed.
 */
#include "client/game/RvMoveProc.h"

#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvMoveRequests.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvUnitData.h"

#include <cmath>
#include <limits>

namespace {

constexpr uint8_t MOVE_NPC_KIND_BAZAAR = 11;
constexpr uint8_t MOVE_NPC_KIND_PICKING = 12;

// A map coordinate from a float: the integer part, clamped into the map's 32-bit range (a NaN
// gives 0), so that a stray value can never overflow the conversion.
int32_t MoveProcMapCoord(float fValue)
{
    // NaN is the one value unequal to itself. It would fail both range tests below and reach the
    // cast, where the conversion is undefined.
    if (!(fValue == fValue))
        return 0;
    // This is the largest float below 2^31; the next one up no longer fits an int32_t.
    if (fValue >= 2147483520.0f)
        return std::numeric_limits<int32_t>::max();
    if (fValue <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(fValue);
}

} // namespace

RvMoveProc::RvMoveProc(int32_t iTypeId, const char* pcName)
    : m_ucActive(0), m_iUnitId(0), m_kPosition(0.0f, 0.0f, 0.0f), m_uiTimeBase(0), m_ucFirstStep(0), m_ucEndPosted(0)
{
    SetName(pcName);
    SetTypeId(iTypeId);
}

RvMoveProc::~RvMoveProc() = default;

bool RvMoveProc::Update()
{
    if (!m_kStepTimer.IsDue())
        return true;
    // The timer was armed with the short first delay, so the regular interval is set once, when
    // that delay has passed.
    if (m_ucFirstStep) {
        m_kStepTimer.Start(StepInterval());
        m_ucFirstStep = 0;
    }
    if (IsReadyToStep())
        Step();
    return true;
}

bool RvMoveProc::GetMoveAngle(float& fAngle)
{
    fAngle = 0.0f;
    return false;
}

void RvMoveProc::SendMove(float fX, float fY, float fFromX, float fFromY, float fSpeed, float fStartTime,
                          float fEndTime)
{
    // The receiver reads the values by position: destination, origin, speed, then start and end
    // time.
    const float afValues[7] = {fX, fY, fFromX, fFromY, fSpeed, fStartTime, fEndTime};
    SendUnitMoveRequest(m_iUnitId, afValues);
}

bool RvMoveProc::PlanPath()
{
    return true;
}

void RvMoveProc::StartStepTiming()
{
    // Without the clock task the old time base stays, but the timer is still started.
    if (RvGameSystem* pkClock = FindGameSystem())
        m_uiTimeBase = pkClock->GetElapsedSinceSync();
    m_kStepTimer.Start(FIRST_STEP_MS);
    m_ucFirstStep = 1;
}

void RvMoveProc::EndProcess()
{
    // Several checks can fail before the manager acts, so the flag keeps the end message from
    // being posted twice.
    if (m_ucEndPosted)
        return;
    m_ucEndPosted = 1;
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, GetTypeId()), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvMoveProc::CheckMovable()
{
    RvUnitInfo* pkUnits = FindUnits();
    const RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(m_iUnitId) : nullptr;
    // A missing unit task or an unknown unit counts as unable to act and ends the move as well.
    if (pkStatus && pkStatus->m_canAct)
        return true;
    EndProcess();
    return false;
}

bool RvMoveProc::ReadStepSpeed(float& fSpeed)
{
    RvUnitInfo* pkUnits = FindUnits();
    // Without the unit task the speed falls back to 1, which passes the test below.
    fSpeed = pkUnits ? pkUnits->GetUnitMoveSpeed(m_iUnitId, 2) : 1.0f;
    // The speed comes from the server: a step cannot be timed without a positive one.
    if (fSpeed > 0.0f && std::isfinite(fSpeed))
        return true;
    EndProcess();
    return false;
}

bool RvMoveProc::ReportSegment(const NiPoint3& kOrigin, uint32_t uiDurationMs)
{
    // False means only that the clock is missing; a segment too short to send still returns true.
    RvGameSystem* pkClock = FindGameSystem();
    if (!pkClock)
        return false;
    ReportSegment(*pkClock, kOrigin, uiDurationMs);
    return true;
}

void RvMoveProc::ReportSegment(const RvGameSystem& kClock, const NiPoint3& kOrigin, uint32_t uiDurationMs)
{
    const float fStart = kClock.ToServerTime(m_uiTimeBase);
    const float fEnd = kClock.ToServerTime(m_uiTimeBase + uiDurationMs);
    // An empty interval, or a NaN time, sends nothing, which also keeps the division below from
    // using zero.
    if (!(fEnd > fStart))
        return;
    // The speed is derived from the distance covered, not from the unit's own speed: from (0, 0)
    // to (300, 400) in 2 time units gives 250.
    const float fSpeed = (kOrigin - m_kPosition).Length() / (fEnd - fStart);
    SendMove(m_kPosition.x, m_kPosition.y, kOrigin.x, kOrigin.y, fSpeed, fStart, fEnd);
}

NiPoint3 RvMoveProc::GetTargetPoint(int32_t iTargetId, int32_t iSubId)
{
    RvUnitInfo* pkUnits = FindUnits();
    if (!pkUnits)
        return NiPoint3(0.0f, 0.0f, 0.0f);
    const RvUnitNpcInfo* pkNpc = pkUnits->GetUnitBlock40(iTargetId);
    // For these two kinds the unit's own position is not the target; iSubId selects the spot.
    // Other targets ignore iSubId.
    if (pkNpc && pkNpc->m_npcType == MOVE_NPC_KIND_BAZAAR)
        return Flat(pkUnits->GetBazaarSpotPosition(iSubId));
    if (pkNpc && pkNpc->m_npcType == MOVE_NPC_KIND_PICKING)
        return Flat(pkUnits->GetPickSpotPosition(iTargetId, iSubId));
    return Flat(pkUnits->GetUnitPosition(iTargetId));
}

float RvMoveProc::SnapToInteger(float fValue)
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return fValue >= 0.0f ? std::floor(fValue + 0.5f) : std::ceil(fValue - 0.5f);
}

bool RvMoveProc::TestSegment(RvFieldInfoTask& kField, const NiPoint3& kFrom, const NiPoint3& kTo, NiPoint3* pkContact,
                             NiPoint3* pkWallA, NiPoint3* pkWallB)
{
    NiPoint3 kContact(0.0f, 0.0f, 0.0f), kWallA(0.0f, 0.0f, 0.0f), kWallB(0.0f, 0.0f, 0.0f);
    // The field works on whole coordinates, so both ends are cut towards zero: 12.9 becomes 12 and
    // -12.9 becomes -12. Each of the three output pointers may be null.
    const bool bFree = kField.TestSegment(MoveProcMapCoord(kFrom.x), MoveProcMapCoord(kFrom.y),
                                          MoveProcMapCoord(kTo.x), MoveProcMapCoord(kTo.y), &kWallA, &kWallB, &kContact);
    if (pkContact)
        *pkContact = Flat(kContact);
    if (pkWallA)
        *pkWallA = Flat(kWallA);
    if (pkWallB)
        *pkWallB = Flat(kWallB);
    return bFree;
}

bool RvMoveProc::FindPath(RvFieldInfoTask& kField, const NiPoint3& kFrom, const NiPoint3& kTo,
                          std::list<NiPoint3>& kPoints)
{
    kPoints.clear();
    return kField.FindPath(MoveProcMapCoord(kFrom.x), MoveProcMapCoord(kFrom.y), MoveProcMapCoord(kTo.x),
                           MoveProcMapCoord(kTo.y), kPoints);
}

bool RvMoveProc::TakeNextWaypoint(std::list<NiPoint3>& kPoints, NiPoint3& kWaypoint, const NiPoint3& kFallback)
{
    // Taken before the pop, so true means that the point handed out is the last one. A list of two
    // gives false, then true; an empty list gives the fallback and true.
    const bool bLast = kPoints.size() < 2;
    if (kPoints.empty()) {
        kWaypoint = kFallback;
        return bLast;
    }
    kWaypoint = kPoints.front();
    kPoints.pop_front();
    return bLast;
}

RvUnitInfo* RvMoveProc::FindUnits()
{
    return RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
}

RvPlayerInfo* RvMoveProc::FindPlayer()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

RvFieldInfoTask* RvMoveProc::FindField()
{
    return RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
}

RvGameSystem* RvMoveProc::FindGameSystem()
{
    return RvFindTask<RvGameSystem>(RvGameSystem::TYPE_ID);
}
