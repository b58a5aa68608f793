/*
 * Counts the seconds since a time attack began and shows them in a UI window. Initialize opens the
 * window, and Setup fills the fields from the player's timer data and the run's record. Later
 * messages about the start or the zone only set pending flags; Update acts on these before it
 * refreshes the time through Tick, and a flag stays set while the data it needs cannot be read.
 * finished and overTime both freeze the display, and zoneStamp is the reference that tells whether
 * the player has left the run's zone. The task ends by sending a request to the process manager.
 */
#include "client/tasks/RvDungeonTimerTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TimeAttack.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvPlayerUpdateMessages.h"

#include <cmath>
#include <cstdint>
#include <cstring>

RV_INTERFACE_TASK(RvDungeonTimerTask);

namespace {

RvTaskManager* DungeonTimerManager(const RvTask& kTask)
{
    return kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
}

template <class Task> Task* FindDungeonTimerTask(const RvTask& kTask)
{
    RvTaskManager* pkManager = DungeonTimerManager(kTask);
    return pkManager ? dynamic_cast<Task*>(pkManager->FindTask(Task::TYPE_ID)) : nullptr;
}

// Window 326: the existing one, or created; its handle (0 when it could not be had).
int32_t OpenTimeAttackWindow()
{
    int32_t iHandle = RvUI_InterfaceManager::GetWindow(RvDungeonTimerTask::WINDOW_ID);
    if (!iHandle)
        iHandle = RvUI_InterfaceManager::CreateWindow(RvDungeonTimerTask::WINDOW_ID, nullptr, nullptr, true);
    return iHandle && KvUI_GFCManager::GetCtrl(iHandle) ? iHandle : 0;
}

// Seconds truncated toward zero. The times come from the server: a difference beyond the 32-bit range is held at
// its end, one that is not a number counts as none.
int32_t WholeSeconds(float fSeconds)
{
    if (std::isnan(fSeconds))
        return 0;
    // The limits are compared in double because it holds INT32_MAX exactly; as a float that value
    // would round up to 2147483648, and casting such a number to int32_t is undefined.
    const double dWhole = std::trunc(static_cast<double>(fSeconds));
    if (dWhole >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    if (dWhole <= static_cast<double>(INT32_MIN))
        return INT32_MIN;
    return static_cast<int32_t>(dWhole);
}

} // namespace

RvDungeonTimerTask::RvDungeonTimerTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvDungeonTimerTask::~RvDungeonTimerTask()
{
    if (KvUI_WindowCtrl* pkWindow = window ? KvUI_GFCManager::GetWindowCtrl(window) : nullptr)
        pkWindow->Close(nullptr);
    window = 0;
}

// Looks the control up by handle at each call instead of keeping a pointer, so a window that has
// gone or is of another class gives null.
RvUI_Window_TimeAttack* RvDungeonTimerTask::TimerWindow() const
{
    return window ? KvUI_Cast<RvUI_Window_TimeAttack>(KvUI_GFCManager::GetCtrl(window)) : nullptr;
}

// Takes ownership of the message: it goes to the manager or, when there is none, is deleted here.
// A positive iTypeId addresses one task type; 0 posts it without a target type.
void RvDungeonTimerTask::Post(RvTaskMessage* pkMessage, int32_t iTypeId)
{
    RvTaskManager* pkManager = DungeonTimerManager(*this);
    if (!pkManager) {
        delete pkMessage;
        return;
    }
    if (iTypeId > 0)
        pkManager->PostMessageToType(pkMessage, iTypeId);
    else
        pkManager->PostMessage(pkMessage);
}

void RvDungeonTimerTask::EndTask()
{
    Post(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

const RvPlayerData* RvDungeonTimerTask::FindPlayerData() const
{
    const RvPlayerInfo* pkPlayer = FindDungeonTimerTask<RvPlayerInfo>(*this);
    return pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
}

bool RvDungeonTimerTask::ReadZoneStamp(int32_t& iStamp) const
{
    const RvPlayerInfo* pkPlayer = FindDungeonTimerTask<RvPlayerInfo>(*this);
    if (!pkPlayer)
        return false;
    iStamp = pkPlayer->GetZoneStamp();
    return true;
}

bool RvDungeonTimerTask::ReadZoneKind(int32_t& iKind) const
{
    const RvFieldInfoTask* pkField = FindDungeonTimerTask<RvFieldInfoTask>(*this);
    const RvZoneDataRecord* pkZone = pkField ? pkField->GetCurrentZoneRecord() : nullptr;
    if (!pkZone)
        return false;
    iKind = pkZone->Get<uint8_t>(RvZoneField::TYPE);
    return true;
}

bool RvDungeonTimerTask::ReadServerTime(float& fTime) const
{
    const RvGameSystem* pkSystem = FindDungeonTimerTask<RvGameSystem>(*this);
    if (!pkSystem)
        return false;
    fTime = pkSystem->GetServerTime();
    return true;
}

bool RvDungeonTimerTask::ReadRunRecord(int32_t iRunId, std::string& kCaption, int32_t& iLimitSeconds) const
{
    const RvGameInfoTask* pkInfo = FindDungeonTimerTask<RvGameInfoTask>(*this);
    const RvCTimeAttackDataRecord* pkRecord = pkInfo ? pkInfo->GetCTimeAttackData(iRunId) : nullptr;
    if (!pkRecord)
        return false;
    ReadRunFields(*pkRecord, kCaption, iLimitSeconds);
    return true;
}

void RvDungeonTimerTask::ReadRunFields(const RvCTimeAttackDataRecord& kRecord, std::string& kCaption,
                                       int32_t& iLimitSeconds)
{
    // The caption ends at its NUL or at the end of its 100 bytes.
    const std::string_view kText = kRecord.TextAt(RECORD_GROUP_CAPTION);
    kCaption.assign(kText.data(), std::min(kText.size(), RECORD_CAPTION_BYTES));
    iLimitSeconds = kRecord.Get<uint16_t>(RECORD_TIME_LIMIT);
}

void RvDungeonTimerTask::ShowOverMessage()
{
    RvCoomon::OutputSystemMessage(SYSTEM_MESSAGE_OVER, "", "", 0);
}

bool RvDungeonTimerTask::Initialize()
{
    window = 0;
    runId = 255;
    phase = -1;
    startTime = -1.0f;
    shownSeconds = -1;
    zoneStamp = -1;
    limitSeconds = NO_LIMIT_SECONDS;
    overTime = startPending = zonePending = finished = 0;
    // Far enough below a clock that starts at 0 for the first Tick to pass the refresh check at
    // once.
    lastTick = -10.0f;
    window = OpenTimeAttackWindow();
    if (!window)
        return true; // the run goes on without a display
    if (!Setup()) {
        EndTask();
        return true;
    }
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window))
        pkWindow->OnRestore(nullptr, nullptr);
    return true;
}

bool RvDungeonTimerTask::Setup()
{
    RvUI_Window_TimeAttack* pkWindow = TimerWindow();
    if (!pkWindow)
        return false;
    const RvPlayerData* pkData = FindPlayerData();
    if (!pkData)
        return false;
    // Read as a signed byte, so 255 becomes -1 and means that there is no run; 0 to 127 are run
    // ids.
    const int8_t cRun = static_cast<int8_t>(pkData->m_dungeonTimer.m_kind);
    if (cRun < 0)
        return false;
    runId = static_cast<uint8_t>(cRun);
    phase = pkData->m_dungeonTimer.m_value;
    startTime = pkData->m_dungeonTimer.m_timeA;
    ReadZoneStamp(zoneStamp);
    std::string kCaption;
    int32_t iLimit = 0;
    if (!ReadRunRecord(runId, kCaption, iLimit))
        return false;
    limitSeconds = iLimit;
    int32_t iMode = 0;
    const char* pcMode2 = GetMessage(TEXT_GROUP_MODE_2);
    const char* pcMode1 = GetMessage(TEXT_GROUP_MODE_1);
    // The empty check matters because find matches an empty text in any caption. Mode 2 is tested
    // first and so wins when the caption contains both texts.
    if (pcMode2 && *pcMode2 && kCaption.find(pcMode2) != std::string::npos)
        iMode = 2;
    else if (pcMode1 && *pcMode1 && kCaption.find(pcMode1) != std::string::npos)
        iMode = 1;
    pkWindow->SetMode(iMode);
    // Silent, so a run that is already past its limit when the task starts is shown at the limit
    // without the over message.
    Tick(true);
    return true;
}

void RvDungeonTimerTask::Tick(bool bSilent)
{
    if (finished || overTime)
        return;
    const float fNow = GetTaskTime();
    // A task clock that went back (a restarted frame clock) refreshes at once instead of waiting for it.
    if (fNow < lastTick + REFRESH_SECONDS && fNow >= lastTick)
        return;
    float fServerTime = 0.0f;
    if (!ReadServerTime(fServerTime))
        return;
    // With a limit of 600 and a start at 400.2, server time 1000.9 gives 600.7, cut to 600 and
    // still shown in style 0. At 1001.5 the result is 601, so overTime is set and the window stays
    // at 600 in style 2.
    int32_t iElapsed = WholeSeconds(fServerTime - startTime);
    if (iElapsed != shownSeconds) {
        RvUI_Window_TimeAttack* pkWindow = TimerWindow();
        // Leaving before lastTick is set lets the next Update try again without the refresh wait.
        if (!pkWindow)
            return;
        int32_t iStyle = 0;
        if (iElapsed > limitSeconds) {
            overTime = 1;
            if (!bSilent) {
                Post(new RvTaskMessage78(2, 0xFFFF), 0);
                ShowOverMessage();
            }
            iStyle = 2;
            iElapsed = limitSeconds;
        }
        pkWindow->SetElapsed(iElapsed, iStyle);
        shownSeconds = iElapsed;
    }
    lastTick = fNow;
}

bool RvDungeonTimerTask::Update()
{
    // The new start time and stamp are taken first so that the zone check and Tick in this same
    // Update work with them.
    if (startPending)
        RefreshStart();
    if (zonePending)
        ZoneCheck();
    Tick(false);
    return true;
}

void RvDungeonTimerTask::RefreshStart()
{
    const RvPlayerData* pkData = FindPlayerData();
    // Without player data startPending stays set and the next Update tries again.
    if (!pkData)
        return;
    ReadZoneStamp(zoneStamp);
    phase = pkData->m_dungeonTimer.m_value;
    if (pkData->m_dungeonTimer.m_timeA != startTime) {
        startTime = pkData->m_dungeonTimer.m_timeA;
        lastTick = -10.0f;
    }
    startPending = 0;
}

void RvDungeonTimerTask::ZoneCheck()
{
    int32_t iStamp = 0;
    int32_t iKind = 0;
    if (!ReadZoneStamp(iStamp) || !ReadZoneKind(iKind))
        return;
    // Entering a run zone moves the reference stamp along, so going from one run zone to another
    // does not end a finished timer. Other zones leave the stamp alone, and a timer that is still
    // running goes on there.
    if (iKind == RUN_ZONE_KIND)
        zoneStamp = iStamp;
    else if (finished && iStamp != zoneStamp)
        EndTask();
    zonePending = 0;
}

// Result 1 ends the task at once, 0 shows the final time in style 1, and other values freeze what
// is shown. If the player already stands in a zone with another stamp, the end is requested here
// instead of waiting for a further zone change.
void RvDungeonTimerTask::OnRunEnd(float fStartTime, float fEndTime, uint8_t ucResult)
{
    if (ucResult == 1) {
        EndTask();
        return;
    }
    RvUI_Window_TimeAttack* pkWindow = TimerWindow();
    if (!pkWindow)
        return;
    if (ucResult == 0) {
        const uint16_t usSeconds = static_cast<uint16_t>(WholeSeconds(fEndTime - fStartTime));
        pkWindow->SetElapsed(usSeconds, 1);
    }
    finished = 1;
    phase = -1;
    int32_t iStamp = 0;
    if (ReadZoneStamp(iStamp) && iStamp != zoneStamp)
        EndTask();
}

void RvDungeonTimerTask::OpenRunDetail()
{
    // A finished run has no current id or phase to pass on, so -1 goes out for both and the fourth
    // argument changes from 0 to 1.
    if (finished)
        Post(new RvProcRequestMessage(DETAIL_INTERFACE, -1, -1, 1, 1), RV_TASK_TYPE_GAME_PROC_MANAGER);
    else
        Post(new RvProcRequestMessage(DETAIL_INTERFACE, runId, phase, 0, 1), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvDungeonTimerTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RV_TMES_ZONE_CHANGE:
        zonePending = 1;
        break;
    case RvTaskMessage721::CODE:
        startPending = 1;
        break;
    case RvTaskMessage722::CODE:
        if (const RvTaskMessage722* pkEnd = dynamic_cast<const RvTaskMessage722*>(pkMessage))
            OnRunEnd(pkEnd->m_time, pkEnd->m_endTime, pkEnd->m_ended);
        break;
    case RvTaskMessage957::CODE:
        if (const RvTaskMessage957* pkButton = dynamic_cast<const RvTaskMessage957*>(pkMessage))
            if (window && pkButton->GetWindowHandle() == window && pkButton->GetMainIndex() == 0)
                OpenRunDetail();
        break;
    default:
        break;
    }
    return true;
}
