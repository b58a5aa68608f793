/*
 * Walks the player's unit to a target unit in timed steps and acts on arrival. The follow process
 * plans waypoints in Initialize; each Step then moves along them, replans when the target point
 * changes and reports the segment walked. The move-to-activate process adds reports about skill
 * range, and the open-loot process checks before each step whether it can already interact. They
 * share the follow process's position, target point and waypoint queue, which have to be set
 * before the first Step.
 */
#include "client/game/RvApproachProc.h"
#include "client/app/RvInterfaceNumbers.h"

#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessage83.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvVec3.h"
#include "client/game/records/RvCollectRequestMessage.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitData.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t APPROACH_INTERFACE_LOOT = RV_INTERFACE_LOOT;
constexpr int32_t APPROACH_INTERFACE_ITEM_GIFT = RV_INTERFACE_ITEM_GIFT;
constexpr int32_t APPROACH_INTERFACE_DEVIL_GIFT = RV_INTERFACE_DEVIL_GIFT;
constexpr int32_t APPROACH_INTERFACE_BOSS_CHEST = RV_INTERFACE_BOSS_CHEST;
constexpr int32_t APPROACH_INTERFACE_COLLECT = RV_INTERFACE_COLLECT;
constexpr int32_t APPROACH_INTERFACE_PICK_ITEM = RV_INTERFACE_PICK_ITEM;
constexpr int32_t APPROACH_BAZAAR_CHAT_CATEGORY = 6;
// Seconds that must have passed since the last event before TryInteract starts another
// interaction.
constexpr float APPROACH_EVENT_GAP_SECONDS = 1.0f;

// Gives 0 without a player, which the Initialize methods reject as a unit id below 1.
int32_t ApproachPlayerUnitId()
{
    RvPlayerInfo* pkPlayer = RvMoveProc::FindPlayer();
    return pkPlayer ? pkPlayer->GetPlayerUnitId() : 0;
}

// A target id of 0 or less stands for the player's current target. Without a player the id is
// passed on unchanged and Initialize ends the process.
int32_t ApproachTargetOrPlayerTarget(int32_t iTargetId)
{
    if (iTargetId > 0)
        return iTargetId;
    RvPlayerInfo* pkPlayer = RvMoveProc::FindPlayer();
    return pkPlayer ? pkPlayer->GetPlayerTargetId() : iTargetId;
}

// The skill execution task's reports of an approach: 84 in range, 100 given up.
void PostApproachInRange(int32_t iUnitId, int32_t iSkillId, int32_t iTargetId)
{
    PostToAllTasks(new RvTaskMessage84(iUnitId, iSkillId, iTargetId));
}

void PostApproachEnded(int32_t iUnitId, int32_t iSkillId, int32_t iTargetId)
{
    PostToAllTasks(new RvTaskMessage100(iUnitId, iSkillId, iTargetId));
}

// The caller allocates the message; when there is no manager to hand it to, it is deleted here so
// that it does not leak.
void SendApproachRequest(RvTaskMessage* pkMessage)
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->SendMessage(pkMessage);
    else
        delete pkMessage;
}

// Addresses the game process manager's task type, which the requests to open an interface use;
// ownership works as in SendApproachRequest.
void SendApproachProcRequest(RvTaskMessage* pkMessage)
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->SendMessageToType(pkMessage, RV_TASK_TYPE_GAME_PROC_MANAGER);
    else
        delete pkMessage;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Follow

RvPlayerMoveProc_Follow::RvPlayerMoveProc_Follow(int32_t iTargetId, float fStopDistance, int32_t iSubId)
    : RvPlayerMoveProc_Follow(TYPE_ID, "PlayerMoveProc_Follow", ApproachPlayerUnitId(), iTargetId, fStopDistance,
                              iSubId)
{
}

// The target is settled once, here, so a later change of the player's own target does not redirect
// a running walk.
RvPlayerMoveProc_Follow::RvPlayerMoveProc_Follow(int32_t iTypeId, const char* pcName, int32_t iUnitId,
                                                 int32_t iTargetId, float fStopDistance, int32_t iSubId)
    : RvMoveProc(iTypeId, pcName), m_iTargetId(ApproachTargetOrPlayerTarget(iTargetId)), m_fStopDistance(fStopDistance),
      m_iSubId(iSubId), m_kTargetPoint(0.0f, 0.0f, 0.0f), m_kWaypoint(0.0f, 0.0f, 0.0f), m_ucWaiting(0),
      m_uiPreviousDuration(0), m_ucLastWaypoint(0)
{
    m_iUnitId = iUnitId;
}

bool RvPlayerMoveProc_Follow::Initialize()
{
    // The result is true on failure as well; a walk that cannot start shows only through
    // EndProcess.
    if (m_iUnitId < 1 || m_iTargetId < 1) {
        EndProcess();
        return true;
    }
    m_kPosition = NiPoint3(0.0f, 0.0f, 0.0f);
    RvUnitInfo* pkUnits = FindUnits();
    if (pkUnits)
        m_kPosition = Flat(pkUnits->GetUnitPosition(m_iUnitId));
    if (!pkUnits || !pkUnits->IsKnownUnit(m_iTargetId)) {
        EndProcess();
        return true;
    }
    m_kTargetPoint = RvMoveProc::GetTargetPoint(m_iTargetId, m_iSubId);
    // Without a field task PlanPath returns early and leaves this waypoint in place, so there is
    // still a point to walk to.
    m_kWaypoint = m_kTargetPoint;
    PlanPath();
    StartStepTiming();
    m_uiPreviousDuration = 0;
    // Has to be set before the Step below, which returns at once while the process is inactive.
    m_ucActive = 1;
    Step();
    RvCoomon::CancelLogoutRequest();
    return true;
}

// Needs at least two waypoints, because it removes the last and then reads the one before it;
// PlanPath checks this before calling.
void RvPlayerMoveProc_Follow::CorrectPathEnd(RvFieldInfoTask& kField)
{
    const NiPoint3 kEnd = m_kWaypoints.back();
    // Compares whole units only: ends at (120.9, 40.2) and (120.1, 40.7) count as the same point,
    // so small fractions do not change the path.
    if (static_cast<int64_t>(kEnd.x) == static_cast<int64_t>(m_kTargetPoint.x) &&
        static_cast<int64_t>(kEnd.y) == static_cast<int64_t>(m_kTargetPoint.y))
        return;
    m_kWaypoints.pop_back();
    const NiPoint3 kLast = m_kWaypoints.back();
    NiPoint3 kContact;
    if (TestSegment(kField, kLast, m_kTargetPoint, &kContact))
        m_kWaypoints.push_back(kEnd);
    else if ((kLast - kContact).Length() > WALL_MARGIN)
        m_kWaypoints.push_back(kLast + (kContact - kLast).UnitVector() * WALL_MARGIN);
}

// Queues the own position as the start of the path. If the way is clear, nothing follows it, and
// TakeFirstWaypoints then falls back to the target point. If it is blocked, one point WALL_MARGIN
// towards the contact is added, but only when the contact is farther away than that, so the point
// never lies beyond it.
void RvPlayerMoveProc_Follow::StartPathTowards(bool bBlocked, const NiPoint3& kContact)
{
    m_kWaypoints.assign(1, m_kPosition);
    if (bBlocked && (m_kPosition - kContact).Length() > WALL_MARGIN)
        m_kWaypoints.push_back(m_kPosition + (kContact - m_kPosition).UnitVector() * WALL_MARGIN);
}

// The front entry is where the path starts, so it becomes the position and not a point to walk to.
// The queue must not be empty; each branch of the PlanPath methods leaves at least one entry.
void RvPlayerMoveProc_Follow::TakeFirstWaypoints()
{
    m_kPosition = m_kWaypoints.front();
    m_kWaypoints.pop_front();
    // With nothing left the target point itself is the last waypoint.
    m_ucLastWaypoint = TakeNextWaypoint(m_kWaypoints, m_kWaypoint, m_kTargetPoint) ? 1 : 0;
}

bool RvPlayerMoveProc_Follow::PlanPath()
{
    RvFieldInfoTask* pkField = FindField();
    if (!pkField)
        return true;
    // A usable path has a start and an end; anything shorter is treated like a failed search and
    // replaced by the straight way.
    if (FindPath(*pkField, m_kPosition, m_kTargetPoint, m_kWaypoints) && m_kWaypoints.size() >= 2) {
        CorrectPathEnd(*pkField);
    } else {
        NiPoint3 kContact;
        // TestSegment gives true for a clear way. The contact goes in by reference, so the called
        // method sees what TestSegment wrote, whatever the order in which the arguments are
        // evaluated.
        StartPathTowards(!TestSegment(*pkField, m_kPosition, m_kTargetPoint, &kContact), kContact);
    }
    TakeFirstWaypoints();
    return true;
}

void RvPlayerMoveProc_Follow::Step()
{
    if (!m_ucActive)
        return;
    // Kept so that the movement of this step can be tested and reported as one segment.
    const NiPoint3 kOrigin = m_kPosition;
    RvUnitInfo* pkUnits = FindUnits();
    // If the target is no longer a known unit, the walk goes on to its last known point.
    NiPoint3 kCandidate = m_kTargetPoint;
    if (pkUnits && pkUnits->IsKnownUnit(m_iTargetId))
        kCandidate = RvMoveProc::GetTargetPoint(m_iTargetId, m_iSubId);
    const RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(m_iUnitId) : nullptr;
    if (!pkStatus) {
        EndProcess();
        return;
    }
    if (!pkStatus->m_canAct || pkStatus->m_busy) {
        // Cannot move now: wait in the normal state, give up in any other.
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
    if (RvVec3::NotEqual(kCandidate, m_kTargetPoint)) {
        m_kTargetPoint = kCandidate;
        PlanPath(); // the target moved
    }
    if (m_ucWaiting) {
        // Arrival leaves the unit one stop distance from the last waypoint, and it sets off again
        // only beyond twice that distance. With a stop distance of 100, a target that drifts from
        // 100 to 180 away causes no new walk. After an intermediate waypoint the wait ends here
        // and the step timing starts afresh.
        if (m_ucLastWaypoint && (m_kWaypoint - m_kPosition).Length() <= 2.0f * m_fStopDistance) {
            m_kStepTimer.Start(WAIT_STEP_MS);
            return;
        }
        StartStepTiming();
        m_ucWaiting = 0;
    }
    // The distance of a full step, half of what the unit covers in a second.
    const float fHalf = fSpeed * 0.5f;
    const NiPoint3 kHeading = (m_kWaypoint - m_kPosition).UnitVector();
    // Only the last waypoint is approached to the stop distance; the others are walked to exactly.
    // With the last waypoint 900 ahead, a stop distance of 200 and a speed of 400, the goal is 700
    // ahead: three steps of 200 follow, then a final 100 that takes 250 ms.
    const NiPoint3 kGoal = m_ucLastWaypoint ? m_kWaypoint - kHeading * m_fStopDistance : m_kWaypoint;
    const float fDistance = (kGoal - m_kPosition).Length();
    uint32_t uiDuration = STEP_MS;
    if (fDistance > fHalf) {
        m_kPosition += kHeading * fHalf;
    } else {
        m_kPosition = kGoal;
        m_ucWaiting = 1;
        uiDuration = static_cast<uint32_t>(fDistance / fSpeed * 1000.0f);
        // The next step comes after the mean of this segment's duration and the previous one: 250
        // ms after a 450 ms segment gives 350 ms.
        m_kStepTimer.Start((uiDuration + m_uiPreviousDuration) / 2);
        // Passing the current waypoint as the fallback keeps it as the last one when the queue is
        // empty.
        m_ucLastWaypoint = TakeNextWaypoint(m_kWaypoints, m_kWaypoint, m_kWaypoint) ? 1 : 0;
    }
    // Movement is flat, so height is dropped before the position is compared, tested and reported.
    m_kPosition.z = 0.0f;
    if (RvVec3::NotEqual(m_kPosition, kOrigin)) {
        if (RvFieldInfoTask* pkField = FindField()) {
            RvGameSystem* pkClock = FindGameSystem();
            if (!pkClock)
                return;
            NiPoint3 kContact;
            // Only a clear segment is reported; a step that would cross an obstacle ends the
            // process.
            if (TestSegment(*pkField, kOrigin, m_kPosition, &kContact))
                ReportSegment(*pkClock, kOrigin, uiDuration);
            else
                EndProcess();
        }
    }
    m_uiPreviousDuration = uiDuration;
    m_uiTimeBase += STEP_MS; // also after a shorter arrival segment
}

// ---------------------------------------------------------------------------------------------
// Move-to-activate

RvPlayerMoveProc_MoveActivate::RvPlayerMoveProc_MoveActivate(int32_t iSkillId, int32_t iTargetId, float fRange)
    : RvPlayerMoveProc_MoveActivate(TYPE_ID, "PlayerMoveProc_MoveActivate", ApproachPlayerUnitId(), 0, iSkillId,
                                    iTargetId, fRange)
{
}

// Half the range becomes the stop distance, so the unit halts well inside it: a range of 300 stops
// at 150. Follow's limit of twice the stop distance then equals the range, and a waiting unit
// moves again once the target leaves it.
RvPlayerMoveProc_MoveActivate::RvPlayerMoveProc_MoveActivate(int32_t iTypeId, const char* pcName, int32_t iUnitId,
                                                             int32_t iKind, int32_t iSkillId, int32_t iTargetId,
                                                             float fRange)
    : RvPlayerMoveProc_Follow(iTypeId, pcName, iUnitId, iTargetId, fRange * 0.5f, -1), m_iSkillId(iSkillId),
      m_fRange(fRange), m_iKind(iKind)
{
}

// Posts the end report however the process came to an end, even if the target was in range before,
// with the skill and target held at that moment.
RvPlayerMoveProc_MoveActivate::~RvPlayerMoveProc_MoveActivate()
{
    PostApproachEnded(m_iUnitId, m_iSkillId, m_iTargetId);
}

bool RvPlayerMoveProc_MoveActivate::Initialize()
{
    RvPlayerMoveProc_Follow::Initialize();
    // Posted even if the base class has just ended the process, and again whenever RecvMsg
    // restarts the approach.
    PostToAllTasks(new RvTaskMessage(RV_TMES_ACTIVATION_TARGET, m_iUnitId, m_iTargetId));
    return true;
}

bool RvPlayerMoveProc_MoveActivate::RecvMsg(RvTaskMessage* pkMessage)
{
    const RvTaskMessage83* pk83 = pkMessage ? dynamic_cast<const RvTaskMessage83*>(pkMessage) : nullptr;
    if (!pk83 || pk83->GetKind() != m_iKind)
        return true;
    // A repeated request for the same target and skill must not restart the walk already under
    // way.
    if (pk83->GetTargetUnitId() == m_iTargetId && pk83->GetSkillId() == m_iSkillId)
        return true;
    // Both fields have to change before Initialize, which plans the path and announces the target
    // from them. The id is used as given, without falling back to the player's target.
    m_iTargetId = pk83->GetTargetUnitId();
    m_iSkillId = pk83->GetSkillId();
    Initialize();
    return true;
}

void RvPlayerMoveProc_MoveActivate::Step()
{
    RvPlayerMoveProc_Follow::Step();
    // Checked after each step, including those spent waiting, so the in-range report can be posted
    // many times during one approach.
    if (m_ucActive && (m_kTargetPoint - m_kPosition).Length() <= m_fRange)
        PostApproachInRange(m_iUnitId, m_iSkillId, m_iTargetId);
}

// ---------------------------------------------------------------------------------------------
// Open-loot

RvPlayerMoveProc_OpenLoot::RvPlayerMoveProc_OpenLoot(int32_t iTargetId, int32_t iSubId)
    : RvPlayerMoveProc_Follow(TYPE_ID, "PlayerMoveProc_OpenLoot", ApproachPlayerUnitId(), iTargetId, STOP_DISTANCE,
                              iSubId),
      m_ucDone(0)
{
}

bool RvPlayerMoveProc_OpenLoot::Initialize()
{
    m_ucDone = 0;
    RvUnitInfo* pkUnits = FindUnits();
    if (m_iUnitId < 1 || m_iTargetId < 1 || !pkUnits) {
        EndProcess();
        m_ucDone = 1;
        return true;
    }
    m_kPosition = Flat(pkUnits->GetUnitPosition(m_iUnitId));
    m_kTargetPoint = RvMoveProc::GetTargetPoint(m_iTargetId, m_iSubId);
    // Tried before any planning, so a target already within reach is used without a walk. False
    // means there is nothing to walk for.
    if (!TryInteract())
        return true;
    PlanPath();
    StartStepTiming();
    m_ucActive = 1;
    Step();
    RvCoomon::CancelLogoutRequest();
    return true;
}

void RvPlayerMoveProc_OpenLoot::Step()
{
    // The distance check comes first, so the unit stops walking as soon as it is close enough.
    if (TryInteract())
        RvPlayerMoveProc_Follow::Step();
}

bool RvPlayerMoveProc_OpenLoot::PlanPath()
{
    RvFieldInfoTask* pkField = FindField();
    if (!pkField)
        return true;
    NiPoint3 kContact;
    // Tries the straight line first and searches for a path only if that is blocked and the
    // obstacle is not near the target. A contact closer to the target than INTERACT_DISTANCE makes
    // a detour needless, so the unit heads for the contact.
    if (TestSegment(*pkField, m_kPosition, m_kTargetPoint, &kContact)) {
        m_kWaypoints.assign({m_kPosition, m_kTargetPoint});
    } else if ((kContact - m_kTargetPoint).Length() < INTERACT_DISTANCE) {
        StartPathTowards(true, kContact);
    } else if (FindPath(*pkField, m_kPosition, m_kTargetPoint, m_kWaypoints) && m_kWaypoints.size() >= 2) {
        CorrectPathEnd(*pkField);
    } else {
        StartPathTowards(true, kContact);
    }
    TakeFirstWaypoints();
    return true;
}

// True means keep walking. False means the interaction is over or a task it needs is not there.
bool RvPlayerMoveProc_OpenLoot::TryInteract()
{
    if (m_ucDone)
        return false;
    RvUnitInfo* pkUnits = FindUnits();
    if (!pkUnits)
        return false;
    // Measures from the own player's position in the unit data, not from m_kPosition, which this
    // process advances itself.
    const NiPoint3 kOwn = pkUnits->GetOwnPlayerPosition();
    const float fDx = kOwn.x - m_kTargetPoint.x;
    const float fDy = kOwn.y - m_kTargetPoint.y;
    // Height is left out, and a distance of exactly INTERACT_DISTANCE still counts as too far.
    if (std::sqrt(fDx * fDx + fDy * fDy) >= INTERACT_DISTANCE)
        return true;
    const RvEventPlayAccess* pkEvents = RvFindTask<RvEventPlayAccess>(RvEventPlayAccess::TYPE_ID);
    if (!pkEvents)
        return false;
    const float fNow = GetTaskTime();
    const float fLastEvent = pkEvents->GetLastEventTime();
    // With the last event at 10.0, a request at 11.0 is refused because 10.0 is not below 10.0,
    // while one at 11.5 passes.
    if (pkEvents->IsPlaying() || !(fLastEvent < fNow - APPROACH_EVENT_GAP_SECONDS)) {
        char acText[160];
        std::snprintf(acText, sizeof(acText), "イベントの連続要求はできません。(１) Time[%5.2f] Now[%5.2f]",
                      static_cast<double>(fLastEvent), static_cast<double>(fNow));
        RvCoomon::Nothing(acText);
    } else {
        Interact();
    }
    // A refused request ends the process just like a completed one, so there is at most one
    // attempt for each Initialize.
    EndProcess();
    m_ucDone = 1;
    return false;
}

void RvPlayerMoveProc_OpenLoot::Interact()
{
    RvUnitInfo* pkUnits = FindUnits();
    const RvUnitNpcInfo* pkNpc = pkUnits ? pkUnits->GetUnitBlock40(m_iTargetId) : nullptr;
    if (!pkNpc)
        return;
    // The NPC type decides which request goes out; a type without a case does nothing, and the
    // process still ends in TryInteract.
    switch (pkNpc->m_npcType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 10:
        SendApproachRequest(new RvTaskMessage(RV_TMES_NPC_TALK_REQUEST, m_iTargetId));
        break;
    case 5:
        SendApproachProcRequest(new RvTaskMessage(RV_TMES_OPEN_PROCESS, APPROACH_INTERFACE_LOOT, m_iTargetId));
        break;
    case 6:
        SendApproachProcRequest(new RvTaskMessage(RV_TMES_OPEN_PROCESS, APPROACH_INTERFACE_ITEM_GIFT, m_iTargetId));
        break;
    case 7:
        SendApproachProcRequest(new RvTaskMessage(RV_TMES_OPEN_PROCESS, APPROACH_INTERFACE_DEVIL_GIFT, m_iTargetId));
        break;
    case 8:
    case 9:
        // Types 8 and 9 open the chest interface only while this flag is set.
        if (pkNpc->m_flagA)
            SendApproachProcRequest(
                new RvTaskMessage(RV_TMES_OPEN_PROCESS, APPROACH_INTERFACE_BOSS_CHEST, m_iTargetId));
        break;
    case 11: {
        const RvPlayerData* pkOwn = pkUnits->GetPlayerData(pkUnits->GetOwnPlayerId());
        if (!pkOwn)
            break;
        // The timer belongs to the own player, not to the bazaar visited. Until it lies in the
        // past, the player gets a chat notice and no visit request is sent.
        if (pkOwn->m_bazaarTimer < GetTaskTime())
            SendApproachRequest(new RvTaskMessage(RV_TMES_BAZAAR_VISIT_REQUEST, m_iTargetId, m_iSubId));
        else
            RvCoomon::PostChatText("閉店処理中です。しばらくお待ちください。", APPROACH_BAZAAR_CHAT_CATEGORY);
        break;
    }
    case 12: {
        const RvUnitPickContents* pkPick = pkUnits->GetUnitPickContents(m_iTargetId);
        if (!pkPick)
            break;
        // The entries are keyed by a signed byte, so the sub id has to fit -128 to 127 to find its
        // own entry.
        const auto it = pkPick->m_entries.find(static_cast<int8_t>(m_iSubId));
        if (it == pkPick->m_entries.end())
            break;
        // State 0 sends a collect request with the pick data, and state 3 opens the pick-item
        // interface; in other states nothing is sent.
        if (it->second.m_state == 0)
            SendApproachRequest(
                new RvCollectRequestMessage(RV_TMES_OPEN_PROCESS, APPROACH_INTERFACE_COLLECT, m_iTargetId,
                                            static_cast<uint8_t>(m_iSubId), static_cast<uint8_t>(pkPick->m_modelNumber),
                                            pkPick->m_byteB, pkPick->m_byteC, static_cast<uint16_t>(pkPick->m_value)));
        else if (it->second.m_state == 3)
            SendApproachProcRequest(
                new RvProcRequestMessage(APPROACH_INTERFACE_PICK_ITEM, m_iTargetId, m_iSubId, 0, 0));
        break;
    }
    default:
        break;
    }
}
