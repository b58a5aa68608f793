/*
 * Translates task messages into calls on the unit manager and keeps the queues that later ticks
 * work through. RecvMsg hands skill codes to a task of their own, deals with movement, placement
 * and zone messages in its switch, and offers what is left to HandlePop, HandleLife, HandleParams
 * and HandleLooks, in that order, until one claims it. ResetZone and the load-finished message
 * toggle the flag that holds back ProcessPendingShows, so both handlers and Update depend on it.
 * Times from the server go through the game system task before they reach the manager.
 */
#include "client/game/RvUnitInfoUpdateTask.h"

#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/TestDataPath.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvSkillPlayTask.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/game/records/RvUnitUpdateMessages.h"
#include "client/graphics/KvLoadItemManager.h"
#include "engine/system/NiLog.h"

#include <cmath>

namespace {

constexpr const char* POINT_EFFECT = "effect/eff/G001_07_P09_01H.eff";
constexpr int32_t POINT_EFFECT_GROUP = 504;
constexpr int LOG_UNITS = 12;

// The message is ignored because the task takes its start values in Initialize, unlike the skill
// play task, which is built from its message.
RvTask* CreateUnitInfoUpdateTask(const RvTaskMessage*)
{
    return new UnitInfoUpdateTask;
}

bool IsSkillMessage(uint32_t uiCode)
{
    // Accepts 102 to 116 except 104, 110 and 112. For example, 111 passes by the middle test,
    // while 112 fails all three.
    return (uiCode >= 102 && uiCode <= 109 && uiCode != 104) || uiCode == 111 || (uiCode >= 113 && uiCode <= 116);
}

// One skill play task for each skill message, registered under its own name, run order and
// auto-delete, running from the next tick; false when no manager takes it.
bool CreateSkillPlayTask(const RvTaskMessage& kMessage)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (!pkManager) {
        NiLogMessage(LOG_UNITS, "SkillPlay: no task manager (message %u)\n", kMessage.GetCode());
        return false;
    }
    RvSkillPlayTask* pkTask = new RvSkillPlayTask(&kMessage);
    // A result of 0 means the manager refused the task, which then still belongs to this function
    // and is deleted below. After a success it must not be deleted here.
    if (pkManager->RegisterTask(pkTask, RvSkillPlayTask::REGISTERED_NAME, RvSkillPlayTask::RUN_ORDER, 0.0f, true,
                                false) == 0) {
        NiLogMessage(LOG_UNITS, "SkillPlay: not registered (message %u)\n", kMessage.GetCode());
        delete pkTask;
        return false;
    }
    return true;
}

} // namespace

UnitInfoUpdateTask::UnitInfoUpdateTask()
{
    SetName("UnitInfoUpdateTask");
    SetTypeId(TYPE_ID);
}

UnitInfoUpdateTask::~UnitInfoUpdateTask()
{
    SetStep(300);
    m_pendingShows.clear();
    m_replacements.clear();
    m_sourceMap.clear();
    m_pendingRides.clear();
    m_fadeBackTimes.clear();
    m_corpses.clear();
    m_appearTimers.clear();
    SetStep(399);
}

bool UnitInfoUpdateTask::Initialize()
{
    SetStep(100);
    const float fNow = GetTaskTime();
    m_pendingShows.clear();
    m_replacements.clear();
    m_sourceMap.clear();
    // Starts as loading, so shows that arrive before the first load-finished message are held
    // back.
    m_zoneLoading = 1;
    m_zoneStamp = 0;
    m_corpses.clear();
    // The first corpse check is due one second from now, as is the first timer check below.
    m_nextCorpseCheck = fNow + 1.0f;
    m_pendingRides.clear();
    m_fadeBackTimes.clear();
    m_nextTimerCheck = fNow + 1.0f;
    m_appearTimers.clear();
    SetStep(200);
    // Requests the effect file ahead of its first use in PlayPointEffect.
    LoadResourceAsync(MakeTestDataPath(POINT_EFFECT), nullptr, 2, 0, 0, 1);
    SetStep(199);
    return true;
}

bool UnitInfoUpdateTask::Update()
{
    ProcessPendingShows();
    ProcessCorpses();
    ProcessPendingRides();
    ProcessAppearTimers();
    return true;
}

void UnitInfoUpdateTask::ProcessPendingShows()
{
    // While the zone loads, the queue is left as it is and tested again on the next tick.
    if (m_zoneLoading || m_pendingShows.empty())
        return;
    SetStep(400);
    // Works on a copy and empties the member first. An id queued again during ShowUnit then lands
    // in the fresh list for the next tick, instead of changing the vector under this loop.
    const std::vector<int32_t> kIds = m_pendingShows;
    m_pendingShows.clear();
    for (int32_t iId : kIds)
        ShowUnit(iId, 0.0f);
}

// Every path returns true, whether or not the message had an effect.
bool UnitInfoUpdateTask::RecvMsg(RvTaskMessage* pkMessage)
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkMessage || !pkUnits)
        return true;
    RvUnitInfo& kUnits = *pkUnits;
    RvTaskMessage& kMessage = *pkMessage;
    const uint32_t uiCode = kMessage.GetCode();
    // Tested before the switch, so skill codes never reach the cases or the handlers below.
    if (IsSkillMessage(uiCode)) {
        SetStep(2600);
        StartSkillPerform(kMessage);
        return true;
    }
    switch (uiCode) {
    case RV_TMES_ZONEDATA_FINISHLOAD:
        m_zoneLoading = 0;
        return true;
    case RvTaskMessage97::CODE:
        // The code picks the case, but the cast decides whether the fields can be read. A message
        // of another class is consumed without effect, and the other casts in this switch work the
        // same way.
        if (const RvTaskMessage97* pkPlace = dynamic_cast<const RvTaskMessage97*>(pkMessage)) {
            SetStep(2400);
            PlaceUnit(kUnits, pkPlace->GetUnitId(), pkPlace->GetX(), pkPlace->GetY(), pkPlace->GetDirection());
        }
        return true;
    case RV_TMES_UNIT_PLACE_REQUEST:
        if (const RvTaskMessage179* pkPlace = dynamic_cast<const RvTaskMessage179*>(pkMessage)) {
            SetStep(2400);
            PlaceUnit(kUnits, pkPlace->GetUnitId(), pkPlace->GetX(), pkPlace->GetY(), pkPlace->GetAngle());
        }
        return true;
    case RV_TMES_UNIT_PLACED:
        if (const RvTaskMessage243* pkPlace = dynamic_cast<const RvTaskMessage243*>(pkMessage)) {
            SetStep(2400);
            // The angle is the fourth float of this message; the third is not used here.
            PlaceUnit(kUnits, pkPlace->GetUnitId(), pkPlace->GetFloat(0), pkPlace->GetFloat(1), pkPlace->GetFloat(3));
        }
        return true;
    case RvTaskMessage98::CODE:
        if (const RvTaskMessage98* pkPoint = dynamic_cast<const RvTaskMessage98*>(pkMessage)) {
            SetStep(2500);
            PlayPointEffect(pkPoint->GetX(), pkPoint->GetY(), pkPoint->GetZ());
            SetStep(2599);
        }
        return true;
    case RvTaskMessage99::CODE:
        if (const RvTaskMessage99* pkTurn = dynamic_cast<const RvTaskMessage99*>(pkMessage)) {
            SetStep(2800);
            kUnits.TurnUnitToUnit(pkTurn->GetUnitId(), pkTurn->GetOtherId(), 2);
            SetStep(2899);
        }
        return true;
    case RV_TMES_OWN_MOVE_STEP:
    case RV_TMES_PARTNER_MOVE_STEP:
    case 237:
        if (const RvUnitMoveMessage* pkMove = dynamic_cast<const RvUnitMoveMessage*>(pkMessage)) {
            SetStep(2100);
            // Floats 0 and 1 are the target, 5 and 6 the start and end in server time, which
            // MoveUnit converts.
            MoveUnit(kUnits, pkMove->GetUnitId(), pkMove->GetFloat(0), pkMove->GetFloat(1), pkMove->GetFloat(5),
                     pkMove->GetFloat(6));
        }
        return true;
    case RV_TMES_OWN_MOVE_STOP:
    case RV_TMES_PARTNER_MOVE_STOP:
    case 242:
        if (const RvUnitStopMessage* pkStop = dynamic_cast<const RvUnitStopMessage*>(pkMessage)) {
            SetStep(2300);
            // The third float is the server time of the correction, not a height.
            CorrectUnitPosition(kUnits, pkStop->GetUnitId(), pkStop->GetFloat(0), pkStop->GetFloat(1),
                                pkStop->GetFloat(2));
        }
        return true;
    case RV_TMES_OWN_STIFF:
    case RV_TMES_PARTNER_STIFF:
        if (const RvUnitStiffMessage* pkStiff = dynamic_cast<const RvUnitStiffMessage*>(pkMessage)) {
            SetStep(2300);
            CorrectUnitPosition(kUnits, pkStiff->GetUnitId(), pkStiff->GetFloat(0), pkStiff->GetFloat(1),
                                pkStiff->GetFloat(2));
        }
        return true;
    case 241:
        if (const RvTaskMessage241* pkCorrect = dynamic_cast<const RvTaskMessage241*>(pkMessage)) {
            SetStep(2300);
            // The time is the fourth float here, while the stop and stiff messages have it third.
            CorrectUnitPosition(kUnits, pkCorrect->GetUnitId(), pkCorrect->GetFloat(0), pkCorrect->GetFloat(1),
                                pkCorrect->GetFloat(3));
        }
        return true;
    case RvTaskMessage177::CODE:
    case 238:
        // Both codes are read through the shared three-float class: the angle first, then the
        // time.
        if (const RvUnitFloatsMessage<3>* pkTurn = dynamic_cast<const RvUnitFloatsMessage<3>*>(pkMessage)) {
            SetStep(2200);
            TurnUnit(kUnits, pkTurn->GetUnitId(), pkTurn->GetFloat(0), pkTurn->GetFloat(1));
        }
        return true;
    case RvTaskMessage244::CODE:
        if (const RvTaskMessage244* pkZone = dynamic_cast<const RvTaskMessage244*>(pkMessage))
            ResetZone(pkZone->GetZoneId());
        return true;
    case SET_ACTION_CODE:
        kUnits.SetUnitAction(kMessage.GetParam1(), kMessage.GetParam2());
        return true;
    case STATE_8_END_CODE:
        if (RvUnitStatus* pkStatus = kUnits.GetUnitStatus(kMessage.GetParam1())) {
            // This message is posted with a delay, so the state may have changed meanwhile. A unit
            // that has gone from 8 to 6, for instance, keeps 6.
            if (pkStatus->m_state == 8)
                pkStatus->m_state = 0;
        }
        return true;
    case 271:
        SetStep(3400);
        RvCoomon::OutputSystemMessage(959, nullptr, nullptr, 0);
        SetStep(3499);
        return true;
    case RvTaskMessage726::CODE:
        if (const RvTaskMessage726* pkText = dynamic_cast<const RvTaskMessage726*>(pkMessage))
            RvCoomon::OutputSystemMessage(182, pkText->m_text.c_str(), nullptr, 0);
        return true;
    default:
        break;
    }
    // The short circuit matters: HandleLife sees only what HandlePop did not claim, and the two
    // handlers below only what both left.
    if (HandlePop(kUnits, kMessage) || HandleLife(kUnits, kMessage))
        return true;
    if (!HandleParams(kUnits, kMessage))
        HandleLooks(kUnits, kMessage);
    return true;
}

void UnitInfoUpdateTask::ResetZone(int32_t iStamp)
{
    m_zoneLoading = 1;
    if (RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID))
        pkUnits->ClearUnits(false);
    // The queued entries name units of the zone being left. If kept, they would be applied to
    // whatever unit carries the same id next.
    m_pendingShows.clear();
    m_replacements.clear();
    m_sourceMap.clear();
    m_zoneStamp = iStamp;
    m_corpses.clear();
    m_pendingRides.clear();
    m_appearTimers.clear();
}

void UnitInfoUpdateTask::MoveUnit(RvUnitInfo& kUnits, int32_t iUnitId, float fX, float fY, float fStart, float fEnd)
{
    RvGameSystem* pkClock = RvFindTask<RvGameSystem>(RvGameSystem::TYPE_ID);
    // Without the game system task the times cannot be converted, so the move is dropped.
    // CorrectUnitPosition and TurnUnit do the same.
    if (!pkClock)
        return;
    // The message supplies only x and y, so the height is passed as 0.
    kUnits.AddUnitPathPoint(iUnitId, NiPoint3(fX, fY, 0.0f), 2, pkClock->ServerTimeToTick(fStart),
                            pkClock->ServerTimeToTick(fEnd));
    SetStep(2199);
}

void UnitInfoUpdateTask::CorrectUnitPosition(RvUnitInfo& kUnits, int32_t iUnitId, float fX, float fY, float fTime)
{
    RvGameSystem* pkClock = RvFindTask<RvGameSystem>(RvGameSystem::TYPE_ID);
    if (!pkClock)
        return;
    kUnits.CorrectUnitPosition(iUnitId, pkClock->ServerTimeToTick(fTime), NiPoint3(fX, fY, 0.0f));
    SetStep(2399);
}

void UnitInfoUpdateTask::TurnUnit(RvUnitInfo& kUnits, int32_t iUnitId, float fAngle, float fTime)
{
    RvGameSystem* pkClock = RvFindTask<RvGameSystem>(RvGameSystem::TYPE_ID);
    if (!pkClock)
        return;
    kUnits.TurnUnitToAngle(iUnitId, fAngle, pkClock->ServerTimeToTick(fTime), 0);
    SetStep(2299);
}

void UnitInfoUpdateTask::PlaceUnit(RvUnitInfo& kUnits, int32_t iUnitId, float fX, float fY, float fAngle)
{
    kUnits.PlaceUnitAt(iUnitId, NiPoint3(fX, fY, 0.0f));
    SetStep(2401);
    // Turns the angle, in radians, into a unit vector on the ground plane: 0 gives (1, 0, 0) and a
    // quarter turn gives (0, 1, 0).
    kUnits.SetUnitFacing(iUnitId, NiPoint3(std::cos(fAngle), std::sin(fAngle), 0.0f));
    const RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iUnitId);
    // A unit placed while in state 6 is noted for ProcessCorpses, but only if its kind is 0 or 1.
    // The container is a set, so placing it again adds no second entry.
    if (pkStatus && pkStatus->m_state == 6 && (pkStatus->m_kind == 0 || pkStatus->m_kind == 1))
        m_corpses.insert(iUnitId);
    SetStep(2499);
}

void UnitInfoUpdateTask::PlayPointEffect(float fX, float fY, float fZ)
{
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    if (!pkField)
        return;
    // The group is stopped first, so a new point replaces the effect of the previous one.
    pkField->StopEffect(POINT_EFFECT_GROUP, 0.0f);
    pkField->PlayEffect(POINT_EFFECT_GROUP, MakeTestDataPath(POINT_EFFECT), NiPoint3(fX, fY, fZ), true, 1.0f, 0.0f, 3,
                        3);
}

void UnitInfoUpdateTask::StartSkillPerform(const RvTaskMessage& kMessage)
{
    // The step moves on only if the manager accepted the task.
    if (CreateSkillPlayTask(kMessage))
        SetStep(2699);
}

// Takes ownership of the message: it goes to the manager, or is deleted here when there is none.
// Callers must not use it afterwards. A null message is ignored.
void UnitInfoUpdateTask::PostToSelf(RvTaskMessage* pkMessage, float fDelay)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (!pkMessage)
        return;
    if (!pkManager) {
        delete pkMessage;
        return;
    }
    pkManager->PostMessageToType(pkMessage, TYPE_ID, fDelay, GetSerial());
}

bool UnitInfoUpdateTask::IsEventPlaying() const
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    // Looks the task up by type and reads it through the access interface. A missing manager, a
    // missing task or a failed cast all count as not playing.
    const RvEventPlayAccess* pkEvents =
        pkManager ? dynamic_cast<const RvEventPlayAccess*>(pkManager->FindTask(RvEventPlayAccess::TYPE_ID)) : nullptr;
    return pkEvents && pkEvents->IsPlaying();
}

// Must run before the factory is asked for this task type, since it supplies the creation
// function.
void RegisterUnitInfoUpdateTask()
{
    RvTaskFactory::Register(UnitInfoUpdateTask::TYPE_ID, &CreateUnitInfoUpdateTask);
}
