/*
 * Lists the zones whose maps the player holds and drives the map screen from that list. The
 * constructor obtains the window and Initialize fills its table, leaving in zoneIds the zone
 * behind each written row. RecvMsg mostly just notes a click in action and actionArg; the next
 * Update carries it out through RunAction and then refreshes the map button. The map screen is a
 * separate task, reached by messages, and whether it runs is asked of the task manager each time.
 */
#include "client/tasks/RvInterfaceZoneFlagListTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvTaskMessage884.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvMapRecordFields.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvZoneMapRequestMessage.h"
#include "client/game/records/RvPlayerData.h"
#include "engine/system/NiLog.h"

#include <string>

RV_INTERFACE_TASK(RvInterfaceZoneFlagListTask);

namespace {

constexpr uint32_t ZL_MSG_ROW = 882;
constexpr uint32_t ZL_MSG_BUTTON = 883;
constexpr uint32_t ZL_MSG_SHOW_ZONE = 884;
constexpr uint32_t ZL_MSG_CLOSE_MAP = RV_TMES_MAP_AGAIN;
constexpr int32_t ZL_ROW_CLICKED = 3;
constexpr int32_t ZL_BUTTON_MAP = 0;
constexpr int32_t ZL_BUTTON_CLOSE = 1;
constexpr int32_t ZL_KIND_TABLE = 4;
constexpr int32_t ZL_KIND_CELL = 5;
constexpr int32_t ZL_KIND_BUTTON = 8;
constexpr int32_t ZL_ROWS = 1;
constexpr int32_t ZL_NAME_UNITS = 64;    // 63 characters and the terminator
constexpr int32_t ZL_CAPTION_UNITS = 48; // 47 characters and the terminator
constexpr int32_t ZL_EVENT_BUTTON = 5;
constexpr int32_t ZL_EVENT_EDIT = 15;
constexpr int32_t ZL_EVENT_CONTROL = 16;
constexpr int ZL_LOG_CHANNEL = 12;

// Uses the global manager while the task is not attached to one; the result may still be null.
RvTaskManager* ZoneListManager(const RvTask& kTask)
{
    return kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
}

// Applied at once, as the other table tasks do: an event queued before the interface-event task's turn would be
// cleared with the others.
void ApplyZoneListEvent(int32_t iEventType, const GCD& kGCD, KvUI_EventPayload* pkPayload)
{
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(iEventType, kGCD, pkPayload), true);
}

} // namespace

// The window handle has to be known before Initialize, because FillList addresses its table events
// to it. A window already in the normal state is taken as it is; one that is missing or in another
// state is restored by the first Update, after the table has been filled.
RvInterfaceZoneFlagListTask::RvInterfaceZoneFlagListTask()
{
    SetName("RvInterfaceZoneFlagListTask");
    SetTypeId(TYPE_ID);
    window = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window);
    if (pkWindow && pkWindow->GetState() == KvUI_WindowCtrl::STATE_NORMAL)
        return;
    if (!pkWindow)
        window = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    restorePending = 1;
}

RvInterfaceZoneFlagListTask::~RvInterfaceZoneFlagListTask()
{
    // Looks the window up by its id instead of using the stored handle, and does nothing when the
    // window is gone.
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(WINDOW_ID))) {
        pkWindow->Close(nullptr);
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    }
}

const RvGameInfoTask* RvInterfaceZoneFlagListTask::FindGameInfo() const
{
    RvTaskManager* pkManager = ZoneListManager(*this);
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RV_TASK_TYPE_GAME_INFO)) : nullptr;
}

const RvPlayerData* RvInterfaceZoneFlagListTask::FindPlayerData() const
{
    RvTaskManager* pkManager = ZoneListManager(*this);
    const RvPlayerInfo* pkPlayer =
        pkManager ? dynamic_cast<RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
    return pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
}

int32_t RvInterfaceZoneFlagListTask::FindZoneId() const
{
    RvTaskManager* pkManager = ZoneListManager(*this);
    const RvPlayerInfo* pkPlayer =
        pkManager ? dynamic_cast<RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
    return pkPlayer ? pkPlayer->GetZoneId() : -1;
}

bool RvInterfaceZoneFlagListTask::MapTaskRuns() const
{
    RvTaskManager* pkManager = ZoneListManager(*this);
    return pkManager && pkManager->FindTask(MAP_TASK) != nullptr;
}

bool RvInterfaceZoneFlagListTask::Initialize()
{
    const RvGameInfoTask* pkGame = FindGameInfo();
    // Checks the same three things FillList needs, so a task that starts has what it takes to fill
    // its list.
    if (!pkGame || !FindPlayerData() || !pkGame->GetCMapTable()) {
        NiLogMessage(ZL_LOG_CHANNEL, "RvInterfaceZoneFlagListTask> no tables or player data: the map list ends\n");
        return false;
    }
    FillList();
    return true;
}

void RvInterfaceZoneFlagListTask::FillList()
{
    const RvGameInfoTask* pkGame = FindGameInfo();
    const RvPlayerData* pkData = FindPlayerData();
    const RvCMapDataTable* pkMaps = pkGame ? pkGame->GetCMapTable() : nullptr;
    if (!pkGame || !pkData || !pkMaps)
        return;
    // The set flags are collected first because the table event below needs the row count before
    // any cell is sent.
    std::vector<uint32_t> kFlags;
    for (uint32_t n = 0; n < MAP_FLAG_COUNT; ++n)
        if (pkData->TestMapFlag(n))
            kFlags.push_back(n);
    KvUI_GFCManager::PostTableEvent(GCD(window, ZL_KIND_TABLE), 4, ZL_ROWS, static_cast<int32_t>(kFlags.size()), 1);
    zoneIds.clear();
    int32_t k = 0;
    for (uint32_t n : kFlags) {
        const RvCMapDataRecord* pkMap = nullptr;
        // Takes the first map record that requires this flag; later records with the same flag get
        // no row.
        for (int32_t i = 0; i < pkMaps->GetCount() && !pkMap; ++i) {
            const RvCMapDataRecord* pkRecord = pkMaps->GetRecord(i);
            if (pkRecord && pkRecord->Get<uint16_t>(RvCMapField::REQUIRED_FLAG) == n)
                pkMap = pkRecord;
        }
        const int32_t iZone = pkMap ? pkMap->Get<int32_t>(RvCMapField::ZONE_ID) : 0;
        const RvZoneDataRecord* pkZone = pkMap ? pkGame->GetZoneData(iZone) : nullptr;
        if (!pkZone) {
            NiLogMessage(ZL_LOG_CHANNEL, "RvInterfaceZoneFlagListTask> map flag %u names no map or zone\n", n);
            // k does not advance for a skipped flag, so row k and zoneIds[k] stay paired. With
            // flags 3, 7 and 9 set and no map for 7, the table is sized for 3 rows, rows 0 and 1
            // show the zones of 3 and 9, and zoneIds holds 2 entries.
            continue;
        }
        const std::string kName(pkZone->TextAt(RvZoneField::NAME));
        const GString kText = KvUI_Utf8ToBoundedText(kName.c_str(), ZL_NAME_UNITS);
        if (GFormattedString* pkText = CreateGTMLText(kText.GetBuffer() ? kText.GetBuffer() : u"")) {
            KvUI_EditEventData* pkCell = new KvUI_EditEventData();
            pkCell->SetText(pkText);
            pkText->Release();
            ApplyZoneListEvent(ZL_EVENT_EDIT, GCD(window, ZL_KIND_CELL, 0, k, 0), pkCell);
        }
        zoneIds.push_back(iZone);
        ++k;
    }
}

// Keeps one pending action: a later click before the next Update replaces the earlier one. Null
// and unknown messages are ignored.
bool RvInterfaceZoneFlagListTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case ZL_MSG_ROW:
        if (pkMessage->GetParam2() == ZL_ROW_CLICKED) {
            // Compares with the row selected by the last RunAction. Starting from -1, a click on
            // row 2 is a select; once Update has run it, another click on row 2 opens the row.
            action = pkMessage->GetParam1() == selectedRow ? ACTION_OPEN_ROW : ACTION_SELECT;
            actionArg = pkMessage->GetParam1();
        }
        break;
    case ZL_MSG_BUTTON:
        if (pkMessage->GetParam1() == ZL_BUTTON_MAP) {
            action = ACTION_TOGGLE;
            // May be -1 when no row is selected, which RunAction reads as the player's own zone.
            actionArg = selectedRow;
        } else if (pkMessage->GetParam1() == ZL_BUTTON_CLOSE) {
            if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window))
                pkWindow->Close(nullptr);
            EndSelf();
        }
        break;
    default:
        break;
    }
    return true;
}

void RvInterfaceZoneFlagListTask::EndSelf() const
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceZoneFlagListTask::RequestMap(int32_t iZoneId) const
{
    const RvGameInfoTask* pkGame = FindGameInfo();
    const RvZoneDataRecord* pkZone = pkGame ? pkGame->GetZoneData(iZoneId) : nullptr;
    if (!pkZone)
        return false;
    const std::string kName(pkZone->TextAt(RvZoneField::NAME));
    PostToTaskType(new RvZoneMapRequestMessage(iZoneId, pkZone->Get<uint8_t>(RvZoneField::TYPE), kName.c_str()),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
    return true;
}

// Carries out the noted click. With the map screen running, the button closes it, a second click
// on the selected row does nothing, and a newly selected row sends its zone there. With it not
// running, the button and the second click request a map, and selecting just stores the row.
void RvInterfaceZoneFlagListTask::RunAction()
{
    const int32_t iAction = action;
    const int32_t r = actionArg;
    // Cleared before the work, so the early returns below cannot leave the action to run again.
    action = ACTION_NONE;
    // Also true for r = -1, because the comparison is signed; the uses below therefore test r < 0
    // before indexing zoneIds. It is false for table rows beyond the written ones, such as row 2
    // with 2 entries.
    const bool bNamesZone = r < static_cast<int32_t>(zoneIds.size());
    if (iAction == ACTION_OPEN_ROW || iAction == ACTION_TOGGLE) {
        if (MapTaskRuns()) {
            if (iAction == ACTION_TOGGLE)
                PostToTaskType(new RvTaskMessage(ZL_MSG_CLOSE_MAP), MAP_TASK);
        } else if (bNamesZone) {
            RequestMap(r < 0 ? FindZoneId() : zoneIds[r]);
        }
    } else if (iAction == ACTION_SELECT) {
        // Stored before the checks, so the row counts as selected even when no map is running or
        // the row names no zone.
        selectedRow = r;
        if (r < 0 || !bNamesZone || !MapTaskRuns())
            return;
        const RvGameInfoTask* pkGame = FindGameInfo();
        const RvZoneDataRecord* pkZone = pkGame && FindPlayerData() ? pkGame->GetZoneData(zoneIds[r]) : nullptr;
        if (!pkZone)
            return;
        const std::string kName(pkZone->TextAt(RvZoneField::NAME));
        PostToTaskType(new RvTaskMessage884(zoneIds[r], pkZone->Get<uint8_t>(RvZoneField::TYPE), kName.c_str()),
                       MAP_TASK);
    }
}

// A selected row, or a running map that can be closed, is enough. Otherwise the button stands for
// the player's own zone, whose map record must have MAP_ENABLED at 1 and either require no flag
// (0) or one the player holds.
bool RvInterfaceZoneFlagListTask::IsMapButtonEnabled() const
{
    if (selectedRow >= 0 || MapTaskRuns())
        return true;
    const RvGameInfoTask* pkGame = FindGameInfo();
    const RvPlayerData* pkData = FindPlayerData();
    const RvCMapDataRecord* pkMap = pkGame ? pkGame->GetCMapData(FindZoneId()) : nullptr;
    if (!pkMap || pkMap->Get<uint8_t>(RvCMapField::MAP_ENABLED) != 1)
        return false;
    const uint16_t usFlag = pkMap->Get<uint16_t>(RvCMapField::REQUIRED_FLAG);
    return usFlag == 0 || (pkData && pkData->TestMapFlag(usFlag));
}

// Called in every Update, so the button follows the map task even when that starts or ends without
// a click here. State and caption go out as two separate events for the same control.
void RvInterfaceZoneFlagListTask::ShowMapButton() const
{
    const GCD kButton(window, ZL_KIND_BUTTON, 0, ZL_BUTTON_MAP);
    KvUI_ControlEventData* pkState = new KvUI_ControlEventData();
    pkState->m_uiFlags = KvUI_ControlEventData::FLAG_ENABLED;
    pkState->m_ucEnabled = IsMapButtonEnabled() ? 1 : 0;
    ApplyZoneListEvent(ZL_EVENT_CONTROL, kButton, pkState);
    const GString kCaption =
        KvUI_Utf8ToBoundedText(GetMessage(MapTaskRuns() ? TEXT_CLOSE : TEXT_OPEN), ZL_CAPTION_UNITS);
    KvUI_ButtonEventData* pkText = new KvUI_ButtonEventData();
    // The buffer may be null, and a u16string cannot be built from a null pointer.
    pkText->SetCaption(kCaption.GetBuffer() ? std::u16string(kCaption.GetBuffer()) : std::u16string());
    ApplyZoneListEvent(ZL_EVENT_BUTTON, kButton, pkText);
}

bool RvInterfaceZoneFlagListTask::Update()
{
    // Runs before the button is refreshed, so a row selected just now already enables it in this
    // pass.
    if (action != ACTION_NONE)
        RunAction();
    ShowMapButton();
    if (restorePending) {
        restorePending = 0;
        // Done once; the flag is dropped even if the window no longer exists.
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window))
            pkWindow->OnRestore(nullptr, nullptr);
    }
    return true;
}
