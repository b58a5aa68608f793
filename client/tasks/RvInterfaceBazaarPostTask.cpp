/*
 * Shows the player's own bazaar stock in a window and sends the requests that take left-over items
 * back or collect the proceeds of sold ones. The stock lives in the player's data record; the task
 * keeps the selection, the expiry time and three dirty flags. Messages and clicks set the flags,
 * and Update turns them into window calls. If the record is not loaded yet, OpenWindow asks for it
 * and the answering message fills the list. A request changes nothing locally: the entry stays as
 * it is until an answer marks the list dirty.
 */
#include "client/tasks/RvInterfaceBazaarPostTask.h"
#include "client/app/RvInterfaceNumbers.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Bazaar.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkillExecuteSupport.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvBazaarMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvBazaarSlotViews.h"
#include "client/tasks/RvInterfaceBazaarTask.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

RV_INTERFACE_TASK(RvInterfaceBazaarPostTask);

namespace {

// The largest amount that is collected into an inventory slot: 50000 still needs a free one, 50001
// is requested with slot -1.
constexpr int32_t POST_COLLECT_LIMIT = 50000;
constexpr int32_t POST_INVENTORY_WINDOW = RV_WINDOW_ICON_TABLE_1;
constexpr int32_t POST_DETAIL_INTERFACE = RV_INTERFACE_ITEM_DETAIL;
constexpr int32_t POST_SUB_MINIMIZE = 0x10000;
constexpr int32_t POST_SUB_MAXIMIZE = 0x20000;
constexpr int32_t POST_SUB_CLOSE = 0x40000;
// The entry states decide what the owner can do: an entry on sale is only shown, a left one goes
// through TakeBack and a sold one through Collect.
constexpr uint8_t POST_STATE_ON_SALE = 0;
constexpr uint8_t POST_STATE_LEFT = 1;
constexpr uint8_t POST_STATE_SOLD = 2;

// Null when the player task is not running, so callers test the result before they touch the
// stock.
RvPlayerData* PostOwnData()
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
}

RvUnitStatus* PostOwnStatus()
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
}

} // namespace

RvInterfaceBazaarPostTask::RvInterfaceBazaarPostTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvInterfaceBazaarPostTask::~RvInterfaceBazaarPostTask()
{
    if (KvUI_WindowCtrl* pkWindow = window ? KvUI_GFCManager::GetWindowCtrl(window) : nullptr)
        pkWindow->Close(nullptr);
}

// Takes over the message: it goes to the manager, or is deleted here when there is none, so the
// caller must not use it afterwards.
void RvInterfaceBazaarPostTask::PostToAll(RvTaskMessage* pkMessage)
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

// Asks the process manager to end this task instead of destroying it here, so the callers'
// remaining code still runs on a live object.
void RvInterfaceBazaarPostTask::End()
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessageToType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0),
                                     RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceBazaarPostTask::Initialize()
{
    // The fields are reset before OpenWindow because that call already sets the dirty flags and
    // the expiry time; resetting afterwards would lose them.
    window = 0;
    listDirty = detailDirty = timeDirty = 0;
    minutesLeft = 0;
    expiryTime = latestSaleWait = -1.0f;
    selectedSlot = -1;
    OpenWindow();
    return true;
}

// Takes the closing time from the record and derives the minutes to show, rounded up to the minute
// that has begun: with 125 seconds left, 125 / 60 + 1 gives 3. A closing time of 0 or less means
// not open, which is kept as 0 minutes and an expiry of -1.
void RvInterfaceBazaarPostTask::ExpiryFromRecord()
{
    const RvPlayerData* pkData = PostOwnData();
    const float fExpiry = pkData ? pkData->m_bazaarSettings.m_closeTime : -1.0f;
    if (fExpiry > 0.0f) {
        expiryTime = fExpiry;
        // Seconds beyond what an int holds (the server's count is one) count as the most it holds.
        minutesLeft = RvSkillExecute::SaturateToInt(fExpiry - GetTaskTime()) / 60 + 1;
    } else {
        minutesLeft = 0;
        expiryTime = -1.0f;
    }
}

// Opens the window with blank slots first, so that it shows an empty stall until the record is
// there. With the record loaded, the list is drawn by the next Update; otherwise
// RV_TMES_BAZAAR_RECORD sets the same flags later.
void RvInterfaceBazaarPostTask::OpenWindow()
{
    window = OpenInterfaceWindow(WINDOW_ID);
    RvUI_Window_Bazaar* pkWindow = KvUI_Cast<RvUI_Window_Bazaar>(KvUI_GFCManager::GetCtrl(window));
    if (!pkWindow)
        return;
    std::unique_ptr<BazaarSlotView[]> spViews(new BazaarSlotView[SLOTS]);
    for (int i = 0; i < SLOTS; ++i)
        spViews[i].enabled = 0;
    pkWindow->SetSlots(spViews.get());
    const RvPlayerData* pkData = PostOwnData();
    if (!pkData)
        return;
    timeDirty = detailDirty = 1;
    if (pkData->m_bazaarOpen) {
        listDirty = 1;
        RecomputeSaleTimes();
        ExpiryFromRecord();
    } else {
        PostToAll(new RvTaskMessage(RV_TMES_BAZAAR_ASK_RECORD));
    }
}

// For sold entries m_time is the task time up to which the proceeds are held back. Times that have
// passed become -1, and the latest of the others is kept for Update to wait on. At time 100 with
// 90, 130 and 160, the first becomes -1 and latestSaleWait is 160.
void RvInterfaceBazaarPostTask::RecomputeSaleTimes()
{
    latestSaleWait = -1.0f;
    if (RvPlayerData* pkData = PostOwnData()) {
        const float fNow = GetTaskTime();
        for (auto& kEntry : pkData->m_bazaarStock) {
            RvItemRecord& kItem = kEntry.second;
            if (kItem.m_state != POST_STATE_SOLD)
                continue;
            if (kItem.m_time <= fNow)
                kItem.m_time = -1.0f;
            else
                latestSaleWait = std::max(latestSaleWait, kItem.m_time);
        }
    }
    // Set even without player data; RefreshList then leaves the flag standing until it can draw.
    listDirty = 1;
}

bool RvInterfaceBazaarPostTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RV_TMES_BAZAAR_CLOSED:
        // After closing there is no time left to count, and -1 stops the countdown in Update. The
        // detail is redrawn too, since the selected entry may now be one that can be taken back.
        minutesLeft = 0;
        expiryTime = -1.0f;
        listDirty = detailDirty = timeDirty = 1;
        break;
    case RV_TMES_BAZAAR_ENTRY_REGISTERED:
        listDirty = 1;
        break;
    case RV_TMES_BAZAAR_ENTRY_WITHDRAWN:
    case RV_TMES_BAZAAR_PRICE_CHANGED:
        listDirty = detailDirty = 1;
        break;
    case RV_TMES_BAZAAR_ENTRY_SOLD:
    case RV_TMES_BAZAAR_PROCEEDS_COLLECTED:
        listDirty = detailDirty = 1;
        RecomputeSaleTimes();
        break;
    case RV_TMES_BAZAAR_RECORD:
        // The record brings both the closing time and the stock, so the expiry is read again and
        // the waiting times are worked out anew.
        ExpiryFromRecord();
        listDirty = detailDirty = timeDirty = 1;
        RecomputeSaleTimes();
        break;
    case RV_TMES_FEATURE_AGAIN: {
        KvUI_WindowCtrl* pkWindow = window ? KvUI_GFCManager::GetWindowCtrl(window) : nullptr;
        // Asking for the feature again toggles it: a minimized window is restored, an open one
        // ends the task.
        if (pkWindow && pkWindow->IsMinimized()) {
            pkWindow->OnRestore(nullptr, nullptr);
            PostToAll(new RvTaskMessage(RV_TMES_BAZAAR_SALE_INDICATOR, 0, 0));
        } else {
            End();
        }
        break;
    }
    case RvTaskMessage956::CODE:
        OnControlEvent(*pkMessage);
        break;
    case RvTaskMessage957::CODE:
        OnWindowClosed(*pkMessage);
        break;
    default:
        break;
    }
    return true;
}

// Counts down, then draws what is marked. The refresh methods clear their own flags, and only
// after they have found the window and the data, so a refresh that comes too early is tried again
// on the next update.
bool RvInterfaceBazaarPostTask::Update()
{
    if (expiryTime > 0.0f) {
        const int32_t iSeconds = RvSkillExecute::SaturateToInt(expiryTime - GetTaskTime());
        if (iSeconds < 0) {
            expiryTime = -1.0f;
            minutesLeft = 0;
            // The window is told about the time only when the shown minute changes, not on each
            // update. Going from 120 to 119 seconds changes the value from 3 to 2.
            timeDirty = 1;
        } else if (iSeconds / 60 + 1 != minutesLeft) {
            minutesLeft = iSeconds / 60 + 1;
            timeDirty = 1;
        }
    }
    // -1 means that no sold entry is waiting. Once the latest time is reached, the pass clears the
    // times that have run out and marks the list.
    if (latestSaleWait > 0.0f && latestSaleWait <= GetTaskTime())
        RecomputeSaleTimes();
    if (listDirty)
        RefreshList();
    if (detailDirty)
        RefreshDetail();
    if (timeDirty) {
        if (RvUI_Window_Bazaar* pkWindow = KvUI_Cast<RvUI_Window_Bazaar>(KvUI_GFCManager::GetCtrl(window))) {
            pkWindow->SetRemainingTime(minutesLeft);
            timeDirty = 0;
        }
    }
    return true;
}

void RvInterfaceBazaarPostTask::RefreshList()
{
    RvUI_Window_Bazaar* pkWindow = KvUI_Cast<RvUI_Window_Bazaar>(KvUI_GFCManager::GetCtrl(window));
    const RvPlayerData* pkData = PostOwnData();
    if (!pkWindow || !pkData)
        return;
    std::unique_ptr<BazaarSlotView[]> spViews = BuildBazaarSlotViews(*pkData, GetTaskTime(), true);
    pkWindow->SetSlots(spViews.get());
    pkWindow->SetRemainingTime(minutesLeft);
    // The selection is put back after the slots have been set; -1 stands for none.
    if (selectedSlot >= 0)
        pkWindow->SelectSlot(selectedSlot);
    listDirty = 0;
    // While the window is minimized the sale indicator is left as it is; it is posted when the
    // window is restored.
    if (!pkWindow->IsMinimized())
        PostToAll(new RvTaskMessage(RV_TMES_BAZAAR_SALE_INDICATOR, 0, 0));
}

// Sets price field, keypad and action button for the selected entry. No entry, also with selection
// -1, turns keypad and button off. A sold entry lets the owner type an amount between 0 and its
// proceeds. Others show their price unchangeably, and the button works unless the entry is still
// on sale.
void RvInterfaceBazaarPostTask::RefreshDetail()
{
    RvUI_Window_Bazaar* pkWindow = KvUI_Cast<RvUI_Window_Bazaar>(KvUI_GFCManager::GetCtrl(window));
    const RvPlayerData* pkData = PostOwnData();
    if (!pkWindow || !pkData)
        return;
    const auto kAt = pkData->m_bazaarStock.find(selectedSlot);
    if (kAt == pkData->m_bazaarStock.end()) {
        pkWindow->SetKeypadEnabled(0);
        pkWindow->SetActionEnabled(0);
        pkWindow->SetPrice(0);
        pkWindow->SetPriceRange(-1, -1);
    } else if (kAt->second.m_state == POST_STATE_SOLD) {
        pkWindow->SetCollectMode(1);
        pkWindow->SetKeypadEnabled(1);
        pkWindow->SetActionEnabled(1);
        pkWindow->SetPrice(0);
        // The upper end is the whole amount of the sale. The range -1, -1 in the other cases goes
        // with a disabled keypad.
        pkWindow->SetPriceRange(0, kAt->second.m_amount);
    } else {
        pkWindow->SetCollectMode(0);
        pkWindow->SetKeypadEnabled(0);
        pkWindow->SetActionEnabled(kAt->second.m_state != POST_STATE_ON_SALE ? 1 : 0);
        pkWindow->SetPrice(kAt->second.m_amount);
        pkWindow->SetPriceRange(-1, -1);
    }
    detailDirty = 0;
}

// Requests a left-over item back. The entry is looked up and its state tested again here, because
// the stock may have changed since the row was drawn.
void RvInterfaceBazaarPostTask::TakeBack(int32_t iSlot, int32_t iInventory)
{
    const RvPlayerData* pkData = PostOwnData();
    const RvUnitStatus* pkStatus = PostOwnStatus();
    if (!pkData || !pkStatus)
        return;
    const auto kAt = pkData->m_bazaarStock.find(iSlot);
    if (kAt == pkData->m_bazaarStock.end() || kAt->second.m_state != POST_STATE_LEFT)
        return;
    // -1 asks for the first free slot. A slot that was named must lie in 0 to 49 and be empty;
    // otherwise nothing is sent, and no other slot is chosen in its place.
    if (iInventory == -1)
        iInventory = RvInterfaceBazaarTask::FirstFreeInventorySlot(*pkStatus);
    else if (iInventory < 0 || iInventory >= 50 || pkStatus->m_items.count(iInventory) != 0)
        return;
    if (iInventory < 0)
        return;
    PostToAll(
        new RvTaskMessage446(static_cast<int8_t>(iSlot), kAt->second.m_objectId, static_cast<int8_t>(iInventory)));
}

// Requests the proceeds of a sold entry, in full or in part. iAmount is the typed amount, or -1
// from Act, where nothing was typed; CollectAmount makes the amount to request out of it and the
// entry's own amount.
void RvInterfaceBazaarPostTask::Collect(int32_t iSlot, int32_t iInventory, int32_t iAmount)
{
    const RvPlayerData* pkData = PostOwnData();
    const RvUnitStatus* pkStatus = PostOwnStatus();
    if (!pkData || !pkStatus)
        return;
    const auto kAt = pkData->m_bazaarStock.find(iSlot);
    if (kAt == pkData->m_bazaarStock.end() || kAt->second.m_state != POST_STATE_SOLD)
        return;
    const int32_t iTake = RvInterfaceBazaarTask::CollectAmount(iAmount, kAt->second.m_amount);
    int32_t iTarget = -1;
    // An amount above the limit keeps target -1 and needs no free slot. Below it, an occupied slot
    // that was named stops the request, while an index outside 0 to 49 falls back to the first
    // free slot.
    if (iTake <= POST_COLLECT_LIMIT) {
        if (iInventory >= 0 && iInventory < 50) {
            if (pkStatus->m_items.count(iInventory) != 0)
                return;
            iTarget = iInventory;
        } else {
            iTarget = RvInterfaceBazaarTask::FirstFreeInventorySlot(*pkStatus);
            if (iTarget < 0)
                return;
        }
    }
    PostToAll(new RvTaskMessage449(static_cast<int8_t>(iSlot), iTake, static_cast<int8_t>(iTarget)));
}

// The common action for a second click and for a drop: the state picks TakeBack or Collect, and an
// entry on sale is left alone.
void RvInterfaceBazaarPostTask::Act(int32_t iSlot, int32_t iInventory)
{
    const RvPlayerData* pkData = PostOwnData();
    // Without data the iterator is a default one that must not be compared; the test of pkData
    // comes first in the next condition for that reason.
    const auto kAt = pkData ? pkData->m_bazaarStock.find(iSlot) : decltype(pkData->m_bazaarStock.end()){};
    if (!pkData || kAt == pkData->m_bazaarStock.end())
        return;
    if (kAt->second.m_state == POST_STATE_LEFT)
        TakeBack(iSlot, iInventory);
    else if (kAt->second.m_state == POST_STATE_SOLD)
        Collect(iSlot, iInventory, -1);
}

// Handles events whose source is this task's own window. Button 1 with action 4 opens the item
// detail, button 0 selects, acts or drops, and other buttons are ignored.
void RvInterfaceBazaarPostTask::OnControlEvent(const RvTaskMessage& kMessage)
{
    const RvTaskMessage956* pkEvent = dynamic_cast<const RvTaskMessage956*>(&kMessage);
    if (!pkEvent || !window || pkEvent->GetSourceWord(0) != window)
        return;
    const int32_t iSubId = pkEvent->GetSourceWord(4);
    const int32_t iIndex = pkEvent->GetSourceWord(5);
    const int32_t iAction = pkEvent->GetAction();
    if (pkEvent->GetButton() == 1) {
        if (iAction == 4) {
            RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
            RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
            if (pkPlayer && pkManager)
                pkManager->PostMessageToType(
                    new RvProcRequestMessage(POST_DETAIL_INTERFACE, pkPlayer->GetPlayerUnitId(), iIndex, 2, 0),
                    RV_TASK_TYPE_GAME_PROC_MANAGER);
        }
        return;
    }
    if (pkEvent->GetButton() != 0)
        return;
    const bool bKind2 = pkEvent->GetSourceWord(1) == 2;
    if (iAction == 1 && bKind2) {
        PostToAll(new RvTaskMessage(RV_TMES_BAZAAR_SALE_INDICATOR, 0, 0));
        return;
    }
    if ((iAction != 1 && iAction != 3) || bKind2 || iSubId == POST_SUB_MINIMIZE || iSubId == POST_SUB_MAXIMIZE)
        return;
    if (iSubId == POST_SUB_CLOSE) {
        End();
        return;
    }
    if (iAction == 1) {
        // The first click selects and the second one on the same slot acts. Act tests the slot
        // itself, so a repeated click on an empty one does nothing.
        if (iIndex == selectedSlot) {
            Act(iIndex, -1);
        } else {
            selectedSlot = iIndex;
            detailDirty = 1;
        }
        return;
    }
    // Action 3 is a drop, which counts only over the inventory window. Dropped on an icon, that
    // icon's index becomes the target slot; dropped on the window itself, the first free slot is
    // used.
    const int32_t iInventoryWindow = RvUI_InterfaceManager::GetWindow(POST_INVENTORY_WINDOW);
    if (!iInventoryWindow)
        return;
    if (pkEvent->GetTargetKind() == 1 && pkEvent->GetTargetIconWindowHandle() == iInventoryWindow)
        Act(iIndex, pkEvent->GetTargetIconMainIndex());
    else if (pkEvent->GetTargetKind() == 2 && pkEvent->GetTargetWindowHandle() == iInventoryWindow)
        Act(iIndex, -1);
}

// Button 1 ends the task. Button 0 acts on the selected entry and, unlike a click on the row,
// collects the typed amount.
void RvInterfaceBazaarPostTask::OnWindowClosed(const RvTaskMessage& kMessage)
{
    const RvTaskMessage957* pkButton = dynamic_cast<const RvTaskMessage957*>(&kMessage);
    if (!pkButton || !window || pkButton->GetWindowHandle() != window || pkButton->GetSubId() != 0)
        return;
    if (pkButton->GetMainIndex() == 1) {
        End();
        return;
    }
    if (pkButton->GetMainIndex() != 0)
        return;
    const RvPlayerData* pkData = PostOwnData();
    const auto kAt = pkData ? pkData->m_bazaarStock.find(selectedSlot) : decltype(pkData->m_bazaarStock.end()){};
    if (!pkData || kAt == pkData->m_bazaarStock.end())
        return;
    if (kAt->second.m_state == POST_STATE_LEFT) {
        TakeBack(selectedSlot, -1);
    } else if (kAt->second.m_state == POST_STATE_SOLD) {
        const RvUI_Window_Bazaar* pkWindow = KvUI_Cast<RvUI_Window_Bazaar>(KvUI_GFCManager::GetCtrl(window));
        // Without the window the amount counts as 0, and amounts below 1 send nothing.
        const int32_t iAmount = pkWindow ? pkWindow->GetPrice() : 0;
        if (iAmount >= 1)
            Collect(selectedSlot, -1, iAmount);
    }
}
