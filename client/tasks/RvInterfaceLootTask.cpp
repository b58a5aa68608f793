/*
 * Runs a window over the contents of one unit. Initialize binds and fills it, Update polls
 * validity and pending redraws, and RecvMsg routes clicks, drags, buttons and answers to virtual
 * handlers. Taking is a round trip: a request is posted and the cells are locked, then the answer
 * schedules a rebuild. refreshRequest carries this between ticks: 0 is nothing pending, 1 a
 * rebuild with usable cells, 2 a rebuild with locked cells. The window and the other tasks are
 * looked up on use and not held as pointers, so callers test for null.
 */
#include "client/tasks/RvInterfaceLootTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Treasure.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiPoint3.h"

#include <cstring>
#include <string>
#include <vector>

RV_INTERFACE_TASK(RvInterfaceLootTask);

RvInterfaceLootTask::RvInterfaceLootTask(const RvTaskMessage* pkRequest)
    : RvInterfaceLootTask(pkRequest, TYPE_ID, TASK_NAME)
{
}

// Derived tasks come in here with their own type and name. The type id matters later: EndTask
// sends it, and the loot mark handling compares it with TYPE_ID.
RvInterfaceLootTask::RvInterfaceLootTask(const RvTaskMessage* pkRequest, int32_t iTypeId, const char* pcName)
    : unitId(pkRequest ? pkRequest->GetParam2() : -1)
{
    SetTypeId(iTypeId);
    SetName(pcName);
}

RvInterfaceLootTask::~RvInterfaceLootTask()
{
    // A virtual call from a destructor runs this class's CloseWindow, even when the object was a
    // derived task.
    CloseWindow();
}

// ---- what the task finds around it

RvUnitInfo* RvInterfaceLootTask::Units() const
{
    // Falls back on the global manager while the task has none of its own, as the other lookups
    // here do.
    const RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvUnitInfo*>(pkManager->FindTask(RvUnitInfo::TYPE_ID)) : nullptr;
}

const RvGameInfoTask* RvInterfaceLootTask::GameInfo() const
{
    const RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

const RvGameSystem* RvInterfaceLootTask::GameSystem() const
{
    const RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<const RvGameSystem*>(pkManager->FindTask(RvGameSystem::TYPE_ID)) : nullptr;
}

RvPlayerInfoAccess* RvInterfaceLootTask::PlayerInfo() const
{
    return FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
}

RvUnitStatus* RvInterfaceLootTask::OwnStatus() const
{
    const RvPlayerInfoAccess* pkPlayer = PlayerInfo();
    return pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
}

int32_t RvInterfaceLootTask::OwnUnitId() const
{
    const RvPlayerInfoAccess* pkPlayer = PlayerInfo();
    return pkPlayer ? pkPlayer->GetPlayerUnitId() : -1;
}

float RvInterfaceLootTask::ServerNow() const
{
    // Without a clock the time reads 0, which would never look past a limit; UnitStillValid
    // therefore tests GameSystem() itself.
    const RvGameSystem* pkClock = GameSystem();
    return pkClock ? pkClock->GetServerTime() : 0.0f;
}

// Not a plain getter: a positive linked id replaces unitId for good, so later requests and
// comparisons use the new id. Code that reads unitId directly gets the current value if
// UnitStatus() ran before it.
int32_t RvInterfaceLootTask::GetUnitId()
{
    if (const RvUnitInfo* pkUnits = Units()) {
        const int32_t iLinked = pkUnits->GetLinkedUnitId(unitId);
        if (iLinked > 0)
            unitId = iLinked;
    }
    return unitId;
}

RvUnitStatus* RvInterfaceLootTask::UnitStatus()
{
    const RvUnitInfo* pkUnits = Units();
    return pkUnits ? pkUnits->GetUnitStatus(GetUnitId()) : nullptr;
}

RvUI_Window_Treasure* RvInterfaceLootTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_Treasure>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

bool RvInterfaceLootTask::InRangeOfOwnPlayer(const NiPoint3& kAt) const
{
    const RvUnitInfo* pkUnits = Units();
    return pkUnits && (kAt - pkUnits->GetOwnPlayerPosition()).Length() <= RANGE;
}

bool RvInterfaceLootTask::OwnBagHasRoom() const
{
    const RvUnitStatus* pkOwn = OwnStatus();
    // The test is on entries, not on stack sizes: 49 entries still leave room, 50 do not. An
    // unknown own status counts as no room.
    return pkOwn && pkOwn->m_items.size() < BAG_LIMIT;
}

void RvInterfaceLootTask::EndTask()
{
    if (ending)
        return;
    // Set before posting so that the end message goes out once. From here on Update and RecvMsg do
    // nothing while the task waits to be removed.
    ending = true;
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, GetTypeId(), 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// ---- the life of the task

bool RvInterfaceLootTask::Initialize()
{
    // The defaults come before OpenWindow, because loading the contents overwrites timeLimit and
    // lootMark. The buttons follow it, because SetButtonEnabled has no effect without a window.
    selectedSlot = NO_SELECTION;
    refreshRequest = 0;
    lootMark = 0;
    timeLimit = 0.0f;
    OpenWindow();
    SetButtonEnabled(0, BUTTON_TAKE, false);
    SetButtonEnabled(0, BUTTON_CLOSE, true);
    SetButtonEnabled(0, BUTTON_TAKE_ALL, true);
    checkTimer.Start(CHECK_INTERVAL_MS);
    return true;
}

bool RvInterfaceLootTask::Update()
{
    if (ending)
        return true;
    // After a take request answerTime is still an older tick, so the locked redraw (2) comes with
    // the next update. After an answer it is the current tick, so the usable redraw (1) waits for
    // a later one.
    if (refreshRequest != 0 && Now() > answerTime)
        RefreshItemList(refreshRequest == 1);
    if (checkTimer.IsDue()) {
        if (!GameSystem())
            return false;
        if (IsStillValid())
            UpdateTimer(ServerNow());
        else
            EndTask();
    }
    return true;
}

bool RvInterfaceLootTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || ending)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_LOOT_OPTION:
        OnLootOptionChanged(pkMessage->GetParam1());
        break;
    case MSG_TAKEN:
        OnItemsTaken(*pkMessage);
        break;
    case MSG_CONTROL:
        // The code arrives in two shapes: a full control event, or a plain message whose first
        // parameter alone says close.
        if (const RvTaskMessage956* pkEvent = dynamic_cast<const RvTaskMessage956*>(pkMessage))
            OnControlEvent(*pkEvent);
        else if (pkMessage->GetParam1() == SUB_CLOSE)
            EndTask();
        break;
    case MSG_BUTTON:
        OnButton(pkMessage->GetParam1());
        break;
    default:
        break;
    }
    return true;
}

KvUI_WindowCtrl* RvInterfaceLootTask::BindWindowId(int32_t iWindowId)
{
    // An existing window of this id is reused before a new one is made. If neither yields a
    // control, the handle goes back to 0, so Window() answers null from then on.
    windowHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
    KvUI_WindowCtrl* pkWindow = windowHandle ? KvUI_GFCManager::GetWindowCtrl(windowHandle) : nullptr;
    if (!pkWindow) {
        NiLogMessage(LOG_CHANNEL, "%s> no window %d\n", GetName(), iWindowId);
        windowHandle = 0;
        EndTask();
    }
    return pkWindow;
}

RvUI_Window_Treasure* RvInterfaceLootTask::BindWindow(int32_t iWindowId)
{
    if (!BindWindowId(iWindowId))
        return nullptr;
    // The id may resolve to a control that is not a treasure window; the cast in Window() then
    // gives null and the task ends.
    RvUI_Window_Treasure* pkWindow = Window();
    if (!pkWindow)
        EndTask();
    return pkWindow;
}

bool RvInterfaceLootTask::OpenWindow()
{
    RvUI_Window_Treasure* pkWindow = BindWindow(WINDOW_ID);
    // LoadContents is virtual and must run before the next step, since it is what reads lootMark.
    if (!pkWindow || !LoadContents())
        return false;
    pkWindow->SetLootMarkState(lootMark != 0);
    pkWindow->OnRestore(nullptr, nullptr);
    return true;
}

bool RvInterfaceLootTask::LoadContents()
{
    return LoadUnitContents(true);
}

bool RvInterfaceLootTask::LoadUnitContents(bool bLootMark)
{
    // Looking up the status first also settles unitId on a linked unit before the checks and the
    // list use it.
    RvUnitStatus* pkStatus = UnitStatus();
    if (!windowHandle || !KvUI_GFCManager::GetWindowCtrl(windowHandle) || !pkStatus || !GameInfo()) {
        EndTask();
        return false;
    }
    // Must precede IsStillValid: against the initial limit of 0 a timed unit would count as
    // expired at once.
    timeLimit = static_cast<float>(pkStatus->m_itemsValue);
    if (!IsStillValid()) {
        EndTask();
        return false;
    }
    if (bLootMark) {
        const RvUnitStatus* pkOwn = OwnStatus();
        // The mark moves from the unit to the task: the check box starts from the player's own
        // option, and the unit's flag stays off until Finish sets it again.
        lootMark = pkOwn && pkOwn->m_lootMode ? 1 : 0;
        pkStatus->m_lootMode = false;
    }
    RefreshItemList(true);
    UpdateTimer(ServerNow());
    return true;
}

bool RvInterfaceLootTask::IsStillValid()
{
    return UnitStillValid(true, true);
}

bool RvInterfaceLootTask::UnitStillValid(bool bMustBeDown, bool bTimed)
{
    const RvUnitInfo* pkUnits = Units();
    const RvUnitStatus* pkOwn = OwnStatus();
    // UnitStatus() may change unitId, so it has to run before the position of unitId is asked for
    // below.
    const RvUnitStatus* pkStatus = UnitStatus();
    if (!pkUnits || !GameSystem() || !pkOwn || pkOwn->m_state == STATE_DOWN || !pkStatus)
        return false;
    if (bMustBeDown && pkStatus->m_state != STATE_DOWN)
        return false;
    // The limit itself still counts as valid; a timed unit expires once the server time is
    // greater.
    return !pkStatus->m_items.empty() && InRangeOfOwnPlayer(pkUnits->GetUnitPosition(unitId)) &&
           !(bTimed && ServerNow() > timeLimit);
}

void RvInterfaceLootTask::CloseWindow()
{
    if (windowHandle)
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle))
            pkWindow->Close(nullptr);
}

RvInterfaceLootTask::SlotItems RvInterfaceLootTask::ItemsOf(const RvUnitStatus& kStatus)
{
    SlotItems kItems;
    for (const auto& kEntry : kStatus.m_items)
        kItems[kEntry.first] = {static_cast<int32_t>(kEntry.second.m_itemId), kEntry.second.m_count};
    return kItems;
}

void RvInterfaceLootTask::RefreshItemList(bool bEnabled)
{
    // Cleared before the checks, so a request that cannot be served is dropped and not retried on
    // the next tick.
    refreshRequest = 0;
    const RvUnitStatus* pkStatus = UnitStatus();
    if (!Window() || !pkStatus || !GameInfo())
        return;
    ShowItems(ItemsOf(*pkStatus), bEnabled);
}

void RvInterfaceLootTask::ShowItems(const SlotItems& kItems, bool bEnabled)
{
    RvUI_Window_Treasure* pkWindow = Window();
    const RvGameInfoTask* pkInfo = GameInfo();
    if (!pkWindow || !pkInfo)
        return;
    // One entry per cell, with the index as the slot number: a gap stays a default entry and later
    // items do not move up. Items keyed outside 0 to 7 are not shown.
    std::vector<LootEntry> kEntries(SLOT_COUNT);
    for (int iSlot = 0; iSlot < SLOT_COUNT; ++iSlot) {
        const auto kAt = kItems.find(iSlot);
        if (kAt == kItems.end())
            continue;
        const int32_t iItemId = kAt->second.first;
        const RvItemDataRecord* pkData = pkInfo->GetItemData(iItemId);
        const RvCItemDataRecord* pkClient = pkInfo->GetCItemData(iItemId);
        // Both records are needed, one for the stack limit and one for the icon. If either is
        // absent the cell stays blank and the others are still filled.
        if (!pkData || !pkClient) {
            NiLogMessage(LOG_CHANNEL, "不正 アイテムデータ(戦利品) idx[%d] ID[%d]\n", iSlot, iItemId);
            continue;
        }
        LootEntry& kEntry = kEntries[iSlot];
        kEntry.iconImageId = pkClient->Get<uint16_t>(RvTextField::CITEM_ICON);
        // An item that cannot stack passes -1 in place of its count. With a maximum of 1 the entry
        // gets -1; with a maximum of 20 and 5 held it gets 5.
        kEntry.count = RvRecordValue<uint16_t>(*pkData, RvItemField::MAX_STACK) <= 1 ? -1 : kAt->second.second;
        std::string kText;
        RvCoomon::BuildItemDescription(kText, iItemId, -1, true);
        // The copy below writes no terminator, so the text is cut one byte short of the buffer and
        // the last byte is left untouched.
        RvCoomon::CutUtf8ToBytes(kText, LootEntry::DESCRIPTION_SIZE - 1);
        std::memcpy(kEntry.description, kText.data(), kText.size());
        kEntry.clickable = kEntry.draggable = bEnabled ? 1 : 0;
    }
    pkWindow->SetItems(kEntries);
}

bool RvInterfaceLootTask::Reserved(int32_t)
{
    return true;
}

void RvInterfaceLootTask::UpdateTimer(float fNow)
{
    RvUI_Window_Treasure* pkWindow = Window();
    // Past the limit the last shown time stays, which also keeps negative values out of the
    // division below.
    if (!pkWindow || fNow > timeLimit)
        return;
    // The fraction is dropped: with a limit of 1000.0 at time 874.5, 125.5 seconds remain, giving
    // 125 and so 2 minutes 5 seconds.
    const int32_t iSeconds = static_cast<int32_t>(timeLimit - fNow);
    pkWindow->SetRemainingTime(iSeconds / 60, iSeconds % 60);
}

void RvInterfaceLootTask::SelectHeld(bool bHeld, int32_t iSlot)
{
    SetButtonEnabled(0, BUTTON_TAKE, bHeld);
    selectedSlot = bHeld ? iSlot : NO_SELECTION;
}

void RvInterfaceLootTask::SelectItem(int32_t iSlot)
{
    const RvUnitStatus* pkStatus = UnitStatus();
    // A slot that holds nothing clears the selection and disables the take button; AfterTaken uses
    // this by passing NO_SELECTION.
    SelectHeld(pkStatus && pkStatus->m_items.count(iSlot) != 0, iSlot);
}

void RvInterfaceLootTask::LockForAnswer()
{
    // 2 makes the next Update redraw the cells as neither clickable nor draggable. The selection
    // is kept, since the answer decides whether it goes.
    refreshRequest = 2;
    SetButtonEnabled(0, BUTTON_TAKE, false);
    SetButtonEnabled(0, BUTTON_TAKE_ALL, false);
}

void RvInterfaceLootTask::TakeItem(int32_t iSlot, int32_t iDestination)
{
    // The range check also catches NO_SELECTION (-2), so the take button without a selection sends
    // nothing.
    if (!PlayerInfo() || iSlot < 0 || iSlot >= SLOT_COUNT || !OwnBagHasRoom())
        return;
    // Both slots travel as int8_t: a destination of ANY_SLOT (255) becomes -1 in the message.
    PostToAllTasks(
        new RvTaskMessage192(OwnUnitId(), unitId, static_cast<int8_t>(iSlot), static_cast<int8_t>(iDestination)));
    LockForAnswer();
}

void RvInterfaceLootTask::TakeAll()
{
    // Room for a single entry is enough to send the request, however many items the unit holds.
    if (!UnitStatus() || !OwnBagHasRoom())
        return;
    PostToAllTasks(
        new RvTaskMessage192(OwnUnitId(), unitId, static_cast<int8_t>(ANY_SLOT), static_cast<int8_t>(ANY_SLOT)));
    LockForAnswer();
}

void RvInterfaceLootTask::AfterTaken(bool bSucceeded, const std::map<int8_t, int8_t>& kTaken)
{
    if (bSucceeded)
        for (const auto& kSlot : kTaken)
            if (kSlot.first == selectedSlot)
                SelectItem(NO_SELECTION);
    // Replaces a locked redraw that may still be pending, so a quick answer does not leave the
    // cells locked.
    refreshRequest = 1;
    answerTime = Now();
    SetButtonEnabled(0, BUTTON_TAKE_ALL, true);
}

void RvInterfaceLootTask::OnItemsTaken(const RvTaskMessage& kMessage)
{
    const RvTaskMessage267* pkTaken = dynamic_cast<const RvTaskMessage267*>(&kMessage);
    // The message goes by unit, so answers about other chests are ignored. unitId may by now be
    // the linked id, not the one the task was opened with.
    if (!pkTaken || pkTaken->m_chestId != unitId)
        return;
    AfterTaken(pkTaken->m_result == 0, pkTaken->m_taken);
}

void RvInterfaceLootTask::OnControlEvent(const RvTaskMessage956& kEvent)
{
    const int32_t iAction = kEvent.GetAction();
    // 1 is handled as a click on a cell and 3 as a drop onto another window; other actions are
    // ignored.
    if (iAction != 1 && iAction != 3)
        return;
    const int32_t iSubId = kEvent.GetSourceWord(4);
    if (kEvent.GetSourceWord(1) == KIND_MINIMIZED_ICON || iSubId == SUB_MINIMIZE || iSubId == SUB_MAXIMIZE)
        return;
    if (iSubId == SUB_CLOSE) {
        EndTask();
        return;
    }
    const int32_t iCell = kEvent.GetSourceWord(5);
    if (iAction == 1) {
        // The first click on a filled cell selects it and a second click on the same cell takes
        // it. A click on an empty cell clears the selection.
        if (iCell == selectedSlot)
            TakeItem(iCell, ANY_SLOT);
        else
            SelectItem(iCell);
        return;
    }
    // A drop on an inventory icon asks for that icon's position; a drop elsewhere on the inventory
    // window leaves the destination open. A drop on anything else does nothing.
    if (RvUI_InterfaceManager::GetWindowIdOfHandle(kEvent.GetTargetIconWindowHandle()) == INVENTORY_WINDOW_ID)
        TakeItem(iCell, kEvent.GetTargetIconMainIndex());
    else if (RvUI_InterfaceManager::GetWindowIdOfHandle(static_cast<int32_t>(kEvent.GetTargetWindowHandle())) ==
             INVENTORY_WINDOW_ID)
        TakeItem(iCell, ANY_SLOT);
}

void RvInterfaceLootTask::OnButton(int32_t iButton)
{
    switch (iButton) {
    case BUTTON_TAKE:
        TakeItem(selectedSlot, ANY_SLOT);
        break;
    case BUTTON_CLOSE:
        Finish();
        break;
    case BUTTON_TAKE_ALL:
        TakeAll();
        break;
    default:
        break;
    }
}

void RvInterfaceLootTask::OnLootOptionChanged(int32_t iValue)
{
    // Derived tasks carry another type id and so ignore the option.
    if (GetTypeId() != TYPE_ID)
        return;
    lootMark = iValue != 0 ? 1 : 0;
    if (RvUI_Window_Treasure* pkWindow = Window())
        pkWindow->SetLootMarkState(lootMark != 0);
}

// The close button comes through here, while the window's own close control goes straight to
// EndTask and leaves the unit's mark off. Refreshing follows setting the flag, so the unit is
// refreshed with the new value.
void RvInterfaceLootTask::Finish()
{
    if (GetTypeId() == TYPE_ID && lootMark != 0) {
        if (RvUnitStatus* pkStatus = UnitStatus()) {
            pkStatus->m_lootMode = true;
            if (RvUnitInfo* pkUnits = Units())
                pkUnits->RefreshUnit(unitId);
        }
    }
    EndTask();
}

void RvInterfaceLootTask::SetButtonEnabled(int32_t, int32_t iButton, bool bEnabled)
{
    if (RvUI_Window_Treasure* pkWindow = Window())
        pkWindow->SetButtonEnabled(iButton, bEnabled);
}
