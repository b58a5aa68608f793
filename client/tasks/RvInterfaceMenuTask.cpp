#include "client/tasks/RvInterfaceMenuTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewMenu.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvLogoutRequest.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvInputState.h"

RV_INTERFACE_TASK(RvInterfaceMenuTask);

namespace {
constexpr int32_t MENU_OPTION_TASK = RV_TASK_TYPE_INTERFACE_OPTION;
constexpr uint32_t MENU_OPTION_AGAIN = RV_TMES_OPTION_AGAIN;
constexpr int32_t MENU_GATHERING_TASK = RV_TASK_TYPE_INTERFACE_COLLECT;
constexpr uint32_t MENU_END_TASK = RV_TMES_END_PROCESS;
constexpr uint32_t MENU_OPEN_INTERFACE = RV_TMES_OPEN_PROCESS;
constexpr uint32_t MENU_LOGOUT = 25;

struct MenuEntry
{
    int32_t iGroup;
    int32_t iEntry;
    int32_t iTaskType;
    int32_t iInterface;
    bool bProcRequest;
};

constexpr MenuEntry MENU_ENTRIES[] = {
    {0, 0, 166, 97, false},  {0, 1, 164, 95, true},   {0, 2, 165, 96, true},   {0, 3, 163, 94, false},
    {1, 0, 52, 2, false},    {1, 1, 169, 101, false}, {1, 2, 145, 75, false},  {1, 3, 146, 76, false},
    {2, 0, 59, 6, false},    {2, 1, 98, 26, false},   {2, 2, 97, 23, false},   {2, 3, 162, 93, false},
    {3, 0, 103, 31, true},   {4, 0, 89, 16, false},   {4, 1, 108, 36, false},  {4, 2, 62, 12, false},
    {4, 3, 113, 41, false},  {4, 4, 114, 42, false},  {4, 5, 125, 55, false},  {4, 6, 102, 71, false},
    {5, 0, 82, 11, false},   {5, 3, 148, 79, false},  {6, 0, 100, 30, false},
};

} // namespace

RvInterfaceMenuTask::RvInterfaceMenuTask()
{
    SetTypeId(TYPE_ID);
    SetName(TASK_NAME);
    window = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window))
        pkWindow->OnRestore(nullptr, nullptr);
    if (RvUI_Window_NewMenu* pkBar = Bar()) {
        pkBar->SetSubMenuCaption(5, 1, false);
        pkBar->SetSubMenuCaption(5, 4, false);
        pkBar->SetEntryEnabled(4, 1, true);
        pkBar->SetEntryEnabled(4, -1, true);
        pkBar->SetEntryEnabled(7, -1, true);
    }
}

RvInterfaceMenuTask::~RvInterfaceMenuTask()
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window))
        pkWindow->Close(nullptr);
}

RvTaskManager* RvInterfaceMenuTask::Manager() const
{
    return GetManager() ? GetManager() : RvTaskManager::GetInstance();
}

RvUI_Window_NewMenu* RvInterfaceMenuTask::Bar() const
{
    return KvUI_Cast<RvUI_Window_NewMenu>(KvUI_GFCManager::GetCtrl(window));
}

RvPlayerData* RvInterfaceMenuTask::PlayerData() const
{
    const RvPlayerInfo* pkInfo = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

RvUnitStatus* RvInterfaceMenuTask::PlayerStatus() const
{
    const RvPlayerInfo* pkInfo = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkInfo && pkInfo->GetPlayerUnit() ? pkInfo->GetPlayerStatus() : nullptr;
}

int32_t RvInterfaceMenuTask::ZoneFlagState() const
{
    const RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    return pkField ? (pkField->TestZoneFlags(1) ? 1 : 0) : -1;
}

bool RvInterfaceMenuTask::ClickedThisFrame() const
{
    return IsMouseButtonClicked(0) || IsMouseButtonClicked(1);
}

int32_t RvInterfaceMenuTask::WindowUnderCursor() const
{
    int iX = 0;
    int iY = 0;
    GetMousePos(iX, iY);
    return KvUI_GFCManager::GetWindowHandleAtPoint(iX, iY);
}

bool RvInterfaceMenuTask::Update()
{
    RvUI_Window_NewMenu* pkBar = Bar();
    if (!pkBar)
        return true;
    const RvLogoutRequest* pkLogout = RvFindTask<RvLogoutRequest>(RvLogoutRequest::TYPE_ID);
    if (pkLogout) {
        if (pkLogout->GetMode() == 0 || pkLogout->GetMode() == 1) {
            logoutShown = 1;
            pkBar->SetSubMenuCaption(5, 1, pkLogout->GetMode() == 0);
            pkBar->SetSubMenuCaption(5, 4, pkLogout->GetMode() == 1);
        }
    } else if (logoutShown == 1) {
        logoutShown = 0;
        pkBar->SetSubMenuCaption(5, 1, false);
        pkBar->SetSubMenuCaption(5, 4, false);
    }

    const RvPlayerData* pkData = PlayerData();
    if (!pkData)
        return true;
    if (pkData->m_clanId == -1 && clanEntryEnabled == 1) {
        pkBar->SetEntryEnabled(4, 1, false);
        clanEntryEnabled = 0;
    } else if (pkData->m_clanId != -1 && clanEntryEnabled == 0) {
        pkBar->SetEntryEnabled(4, 1, true);
        clanEntryEnabled = 1;
    }

    const int32_t iZone = ZoneFlagState();
    if (iZone < 0)
        return true;
    if (iZone == 1 && zoneButtonsEnabled == 1) {
        zoneButtonsEnabled = 0;
        for (int32_t iGroup : {4, 7, 6})
            pkBar->SetEntryEnabled(iGroup, -1, false);
    } else if (iZone == 0 && zoneButtonsEnabled == 0) {
        zoneButtonsEnabled = 1;
        for (int32_t iGroup : {4, 7, 6})
            pkBar->SetEntryEnabled(iGroup, -1, true);
    }

    bool bDevilFlag = false;
    for (uint32_t uiFlag = 250; uiFlag <= 254; ++uiFlag)
        bDevilFlag = bDevilFlag || pkData->TestFlagSet256(uiFlag);
    pkBar->SetEntryEnabled(1, 2, bDevilFlag);
    pkBar->SetEntryEnabled(2, 3, pkData->TestFlagSet256(239));
    pkBar->SetEntryEnabled(1, 1, pkData->TestFlagSet256(238));

    if (ClickedThisFrame()) {
        const int32_t iWindowId = RvUI_InterfaceManager::GetWindowIdOfHandle(WindowUnderCursor());
        if (iWindowId < WINDOW_ID || iWindowId > LAST_LIST_WINDOW_ID)
            pkBar->CloseSubMenus();
    }
    return true;
}

bool RvInterfaceMenuTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_CHOICE:
        Choose(pkMessage->GetParam2(), pkMessage->GetParam1());
        break;
    case MSG_BLINK_FIRST:
        if (RvUI_Window_NewMenu* pkBar = Bar())
            pkBar->SetBlinkFirst(pkMessage->GetParam1() == 1);
        break;
    case MSG_BLINK_SECOND:
        if (RvUI_Window_NewMenu* pkBar = Bar())
            pkBar->SetBlinkSecond(pkMessage->GetParam1() == 1);
        break;
    default:
        break;
    }
    return true;
}

void RvInterfaceMenuTask::Toggle(int32_t iTaskType, int32_t iInterface, bool bProcRequest) const
{
    RvTaskManager* pkManager = Manager();
    if (!pkManager)
        return;
    RvTaskMessage* pkMessage = nullptr;
    if (pkManager->TaskExists(iTaskType))
        pkMessage = new RvTaskMessage(MENU_END_TASK, iTaskType, 0);
    else if (bProcRequest)
        pkMessage = new RvProcRequestMessage(iInterface, 0, -1, 0, 0);
    else
        pkMessage = new RvTaskMessage(MENU_OPEN_INTERFACE, iInterface, 0);
    pkManager->PostMessageToType(pkMessage, RV_TASK_TYPE_GAME_PROC_MANAGER, 0.0f, GetSerial());
}

// The entry of a mode cancels a pending request of that mode, and asks for one of that mode when none is pending
// or one of the other mode is (which the game process manager then ignores).
void RvInterfaceMenuTask::Logout(int32_t iMode) const
{
    RvTaskManager* pkManager = Manager();
    if (!pkManager)
        return;
    const RvLogoutRequest* pkLogout = RvFindTask<RvLogoutRequest>(RvLogoutRequest::TYPE_ID);
    if (pkLogout && pkLogout->GetMode() == iMode)
        pkManager->PostMessageToType(new RvTaskMessage(MENU_END_TASK, RvLogoutRequest::TYPE_ID, 0),
                                     RV_TASK_TYPE_GAME_PROC_MANAGER, 0.0f, GetSerial());
    else if (!pkLogout || pkLogout->GetMode() == 1 - iMode)
        pkManager->PostMessage(new RvTaskMessage(MENU_LOGOUT, iMode, 0), 0.0f, GetSerial());
}

void RvInterfaceMenuTask::Examine() const
{
    RvTaskManager* pkManager = Manager();
    if (!pkManager || !pkManager->TaskExists(RvPlayerInfo::TYPE_ID))
        return;
    const RvUnitStatus* pkStatus = PlayerStatus();
    if (!pkStatus)
        return;
    if (pkStatus->m_state == 4 || pkStatus->m_state == 1 || pkStatus->m_actionState == 5)
        return;
    if (pkStatus->m_state == 6) {
        RvCoomon::OutputSystemMessage(TEXT_DOWN, nullptr, nullptr, 0);
        return;
    }
    const RvEventPlayAccess* pkEvents = RvFindTask<RvEventPlayAccess>(RvEventPlayAccess::TYPE_ID);
    if (!pkEvents || pkEvents->IsPlaying())
        return;
    if (pkEvents->GetLastEventTime() > GetTaskTime() - 1.0f)
        return;
    if (pkManager->TaskExists(MENU_GATHERING_TASK))
        return;
    pkManager->PostMessage(new RvTaskMessage(MSG_EXAMINE, 0, 0), 0.0f, GetSerial());
}

void RvInterfaceMenuTask::Choose(int32_t iGroup, int32_t iEntry)
{
    if (iGroup == 5 && iEntry == 1) {
        Logout(0);
        return;
    }
    if (iGroup == 5 && iEntry == 4) {
        Logout(1);
        return;
    }
    if (iGroup == 5 && iEntry == 2) {
        RvTaskManager* pkManager = Manager();
        if (pkManager && pkManager->TaskExists(MENU_OPTION_TASK))
            pkManager->PostMessageToType(new RvTaskMessage(MENU_OPTION_AGAIN, 0, 0), MENU_OPTION_TASK, 0.0f,
                                         GetSerial());
        else if (pkManager)
            pkManager->PostMessageToType(new RvTaskMessage(MENU_OPEN_INTERFACE, 18, 0), RV_TASK_TYPE_GAME_PROC_MANAGER,
                                         0.0f, GetSerial());
        return;
    }
    if (iGroup == 7 && iEntry == 0) {
        Examine();
        return;
    }
    for (const MenuEntry& kEntry : MENU_ENTRIES)
        if (kEntry.iGroup == iGroup && kEntry.iEntry == iEntry) {
            Toggle(kEntry.iTaskType, kEntry.iInterface, kEntry.bProcRequest);
            return;
        }
}
