/*
 * Runs the player's storage: a list window with one row per box, a window for each box and the bag
 * window, all addressed by one index in which the boxes come first, then the bag, then the list.
 * Window messages mostly just record one pending action, which the next Update carries out before
 * it redraws the windows. A transfer is posted to the other tasks and applied to the player's item
 * maps at once, without waiting for an answer. Splitting and discarding go through dialogs, and
 * while one is open the busy flag makes window events be dropped. Closing the list ends the task,
 * after which Update and RecvMsg do nothing.
 */
#include "client/tasks/RvInterfaceBankTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvDialogAnswerMessage.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvItemSlots.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessages.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvItemMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"

#include <gfc/GString.h>

#include <string>

RV_INTERFACE_TASK(RvInterfaceBankTask);

namespace {
constexpr int32_t STORE_TICKET_TASK = RV_TASK_TYPE_INTERFACE_BANK_TICKET;
constexpr int32_t STORE_YES_NO_TASK = RV_TASK_TYPE_INTERFACE_YES_NO;
constexpr int32_t STORE_KEYPAD_TASK = RV_TASK_TYPE_INTERFACE_CALCULATOR;
constexpr uint32_t STORE_END_PROCESS = RV_TMES_END_PROCESS;
constexpr uint32_t STORE_SERVICE_ENDED = RV_TMES_SERVICE_ENDED;
constexpr uint32_t STORE_MSG_BOX_INFO = RvTaskMessage279::CODE;
constexpr uint32_t STORE_MSG_TICKET_USED = RV_TMES_BANK_TICKET_USED;
constexpr uint32_t STORE_MSG_COMMAND = RV_TMES_BANK_BUTTON;
constexpr uint32_t STORE_MSG_ICON = RV_TMES_BANK_ICON;
constexpr uint32_t STORE_MSG_ROW = RV_TMES_BANK_ROW;
constexpr uint32_t STORE_MSG_DISCARD_ANSWER = 876;
constexpr uint32_t STORE_MSG_SPLIT_ANSWER = 877;
constexpr uint32_t STORE_MSG_TICKET_BOX = RV_TMES_BANK_TICKET_BOX;
constexpr uint32_t STORE_REQUEST_BOX_INFO = 203;
constexpr int32_t STORE_TICKET_INTERFACE = RV_INTERFACE_BANK_TICKET;
constexpr uint8_t STORE_KIND_BAG = 0;
constexpr uint8_t STORE_KIND_BOX = 2;
constexpr int STORE_EVENT_ACTIVATE = 1;
constexpr int STORE_EVENT_DROPPED = 3;
constexpr int STORE_EVENT_SELECTED = 4;
constexpr int STORE_DROP_ON_ICON = 1;
constexpr int STORE_DROP_ON_WINDOW = 2;
constexpr int STORE_DROP_OUTSIDE = 3;

// False for an item without item data, so callers that treat unknown items differently have to
// test m_itemData themselves.
bool StoreHasFlag(const RvItemRecord& kItem, uint32_t uiFlag)
{
    return kItem.m_itemData && (RvRecordValue<uint32_t>(*kItem.m_itemData, RvItemField::FLAG_WORD) & uiFlag) != 0;
}

// Refused only when the item's rules are known and forbid storing it.
bool StoreMayStore(const RvItemRecord& kItem)
{
    return !kItem.m_itemData || StoreHasFlag(kItem, RvItemField::FLAG_STORABLE);
}

// An item without data counts as a stack of at most 1, so MoveInBag sees any such item as full and
// swaps instead of merging.
uint16_t StoreStackLimit(const RvItemRecord& kItem)
{
    return kItem.m_itemData ? RvRecordValue<uint16_t>(*kItem.m_itemData, RvItemField::MAX_STACK) : 1;
}

// The lowest free place: with 0, 1 and 3 taken it returns 2. Keys outside 0 to SLOTS - 1 play no
// part, and a full map gives -1.
int32_t StoreFirstFreeSlot(const std::map<int32_t, RvItemRecord>& kMap)
{
    for (int32_t i = 0; i < RvInterfaceBankTask::SLOTS; ++i)
        if (kMap.find(i) == kMap.end())
            return i;
    return -1;
}

void StorePostProc(RvTaskMessage* pkMessage)
{
    PostToTaskType(pkMessage, RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Handle 0 stands for "no window" throughout the task and is never looked up.
KvUI_WindowCtrl* StoreWindow(int32_t iHandle)
{
    return iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr;
}

} // namespace

RvInterfaceBankTask::RvInterfaceBankTask()
{
    SetTypeId(TYPE_ID);
    SetName("InterfaceWarehouse");
    StorageSlotView kFirst;
    kFirst.uniqueIdLow = kFirst.uniqueIdHigh = -1;
    for (StorageSlotView& kView : bagViews)
        kView = kFirst;
    for (auto& akBox : boxViews)
        for (StorageSlotView& kView : akBox)
            kView = kFirst;
}

RvInterfaceBankTask::~RvInterfaceBankTask()
{
    // A list still shown means the task is ended from outside: the ending is posted as the list's close posts it.
    KvUI_WindowCtrl* pkList = StoreWindow(RvUI_InterfaceManager::GetWindow(WINDOW_IDS[LIST]));
    // When the list was closed through ToggleWindow, EndWithList has already posted the ending;
    // the test for a closed list keeps it from being posted twice.
    if (pkList && !pkList->IsClosed()) {
        pkList->Close(nullptr);
        StorePostProc(new RvTaskMessage(STORE_END_PROCESS, TYPE_ID, 0));
    }
    listHandle = 0;
    if (KvUI_WindowCtrl* pkBag = StoreWindow(RvUI_InterfaceManager::GetWindow(WINDOW_IDS[BAG])))
        pkBag->Close(nullptr);
    bagHandle = 0;
    for (int i = 0; i < BOXES; ++i) {
        if (KvUI_WindowCtrl* pkBox = StoreWindow(RvUI_InterfaceManager::GetWindow(WINDOW_IDS[i]))) {
            pkBox->Close(nullptr);
            SetRowLook(i, false);
        }
        boxes[i].handle = 0;
    }
    // Posted on every way out, whether or not the list was still shown, and the ticket task is
    // ended along with this one.
    PostToAllTasks(new RvTaskMessage(STORE_SERVICE_ENDED, 0, 0));
    StorePostProc(new RvTaskMessage(STORE_END_PROCESS, STORE_TICKET_TASK, 0));
}

// Falls back to the global manager while the task has none of its own. The result can be null, so
// each caller checks it before use.
RvPlayerData* RvInterfaceBankTask::PlayerData() const
{
    const RvPlayerInfoAccess* pkPlayer =
        FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    return pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
}

RvUnitStatus* RvInterfaceBankTask::PlayerStatus() const
{
    const RvPlayerInfoAccess* pkPlayer =
        FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    return pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
}

// Hands out the live map, not a copy: the bag's lies in the unit status, a box's in the player
// data, and a change through the pointer changes the player's items directly. The list and any
// index out of range give null, which TransferItem relies on to reject bad windows.
std::map<int32_t, RvItemRecord>* RvInterfaceBankTask::MapOf(int iIndex) const
{
    if (iIndex == BAG) {
        RvUnitStatus* pkStatus = PlayerStatus();
        return pkStatus ? &pkStatus->m_items : nullptr;
    }
    RvPlayerData* pkData = iIndex >= 0 && iIndex < BOXES ? PlayerData() : nullptr;
    return pkData ? &pkData->m_bankBoxes[iIndex] : nullptr;
}

// Goes from the handle to the window id and from there to the position in WINDOW_IDS, so events
// can be matched without comparing stored handles.
int RvInterfaceBankTask::IndexOfHandle(int32_t iHandle) const
{
    if (iHandle == 0)
        return NO_WINDOW;
    const int32_t iId = RvUI_InterfaceManager::GetWindowIdOfHandle(iHandle);
    for (int i = 0; i <= LIST; ++i)
        if (WINDOW_IDS[i] == iId)
            return i;
    return NO_WINDOW;
}

int32_t RvInterfaceBankTask::HandleOf(int iIndex) const
{
    return iIndex >= 0 && iIndex <= LIST ? RvUI_InterfaceManager::GetWindow(WINDOW_IDS[iIndex]) : 0;
}

// Counts just the places 0 to SLOTS - 1; entries of the same map under other keys do not use up
// bag space.
int32_t RvInterfaceBankTask::BagCount() const
{
    const RvUnitStatus* pkStatus = PlayerStatus();
    int32_t iCount = 0;
    if (pkStatus)
        for (const auto& kEntry : pkStatus->m_items)
            if (kEntry.first >= 0 && kEntry.first < SLOTS)
                ++iCount;
    return iCount;
}

// Fails without player data. The box times and the contents of box 0 are requested only if they
// have not come yet; the other boxes are requested by OpenBox when they are first needed.
bool RvInterfaceBankTask::Initialize()
{
    RvPlayerData* pkData = PlayerData();
    if (!pkData)
        return false;
    listRestore = ToggleWindow(TOGGLE_OPEN, LIST, listHandle);
    if (!pkData->m_bankTimesReceived)
        PostToAllTasks(new RvTaskMessage(STORE_REQUEST_BOX_INFO, 0, 0));
    if (!pkData->m_bankLoaded[0])
        PostToAllTasks(new RvTaskMessage187(STORE_KIND_BOX, 0));
    return true;
}

// The order matters: the recorded action runs first so that the refreshes show its result, and
// windows are restored after they have been filled.
bool RvInterfaceBankTask::Update()
{
    if (ended)
        return true;
    RunPendingAction();
    RefreshBagWindow();
    for (int i = 0; i < BOXES; ++i)
        RefreshBoxWindow(i);
    RefreshListButtons(listSelected);
    struct Restore
    {
        bool* pbFlag;
        int32_t iHandle;
    };
    // Built after the pending action has run, because that action may have changed the handles and
    // set the flags. The pointers lead back to the members, so clearing a flag here clears it for
    // the next pass; it is cleared even if the window has gone.
    Restore akRestores[2 + BOXES] = {{&listRestore, listHandle}, {&bagRestore, bagHandle}};
    for (int i = 0; i < BOXES; ++i)
        akRestores[2 + i] = {&boxes[i].restore, boxes[i].handle};
    for (const Restore& kRestore : akRestores) {
        if (!*kRestore.pbFlag)
            continue;
        *kRestore.pbFlag = false;
        if (KvUI_WindowCtrl* pkWindow = StoreWindow(kRestore.iHandle))
            pkWindow->OnRestore(nullptr, nullptr);
    }
    // The ticket message sets nextListRefresh to the present task time, so the list is redrawn in
    // the first Update whose time is past it.
    if (GetTaskTime() > nextListRefresh)
        RefreshListWindow();
    return true;
}

// While busy, the three kinds of window events are dropped, so nothing can move the item a dialog
// is asking about through these windows. The two dialog answers are not held back, since they are
// what clears busy.
bool RvInterfaceBankTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || ended)
        return true;
    switch (pkMessage->GetCode()) {
    case STORE_MSG_BOX_INFO:
        RefreshListWindow();
        break;
    case STORE_MSG_TICKET_USED:
        if (const RvTaskMessage280* pkUsed = dynamic_cast<const RvTaskMessage280*>(pkMessage))
            if (pkUsed->Get<2>() == 0 && pkUsed->Get<0>() != 1)
                nextListRefresh = GetTaskTime();
        break;
    case STORE_MSG_COMMAND:
        if (!busy)
            OnWindowCommand(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case STORE_MSG_ICON:
        if (const RvGenericEventMessage* pkEvent = dynamic_cast<const RvGenericEventMessage*>(pkMessage))
            if (!busy)
                OnIconEvent(*pkEvent);
        break;
    case STORE_MSG_ROW:
        if (!busy)
            OnListEvent(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case STORE_MSG_DISCARD_ANSWER:
        OnDiscardAnswer(*pkMessage);
        break;
    case STORE_MSG_SPLIT_ANSWER:
        OnSplitAnswer(pkMessage->GetParam1(), pkMessage->GetParam2() != 0);
        break;
    default:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Windows

bool RvInterfaceBankTask::ToggleWindow(ToggleMode eMode, int iIndex, int32_t& iHandle)
{
    // The result tells the caller whether the window still has to be restored; callers keep it in
    // a restore flag that Update works off. iHandle is set to the window's handle, or to 0 when
    // there is none or it has just been closed.
    if (iIndex < 0 || iIndex > LIST)
        return false;
    const int32_t iWindowId = WINDOW_IDS[iIndex];
    iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    KvUI_WindowCtrl* pkWindow = StoreWindow(iHandle);
    if (!pkWindow) {
        iHandle = 0;
        if (eMode == TOGGLE_CLOSE)
            return false;
        iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
        if (KvUI_WindowCtrl* pkMade = StoreWindow(iHandle)) {
            // A new window is closed straight away and reported as needing a restore, so it
            // appears in Update once its contents have been filled in.
            pkMade->Close(nullptr);
            return true;
        }
        iHandle = 0;
        return false;
    }
    // Opening never closes: a window already in its normal state is left alone and needs no
    // restore.
    if (eMode == TOGGLE_OPEN) {
        if (iIndex <= BAG && listSelected >= 0 && listSelected < BOXES)
            SetRowLook(listSelected, true);
        return pkWindow->GetState() != KvUI_WindowCtrl::STATE_NORMAL;
    }
    // Switching brings back a closed window; in any other state it goes on to the closing below.
    if (eMode == TOGGLE_SWITCH && pkWindow->GetState() == KvUI_WindowCtrl::STATE_CLOSED)
        return true;
    // Closing has consequences by index: the list ends the whole task, a box gives its row the
    // closed look, and the bag has none.
    pkWindow->Close(nullptr);
    iHandle = 0;
    if (iIndex == LIST)
        EndWithList();
    else if (iIndex < BOXES)
        SetRowLook(iIndex, false);
    return false;
}

// The flag makes a second call harmless, so the end message goes out once from here.
void RvInterfaceBankTask::EndWithList()
{
    if (ended)
        return;
    ended = true;
    StorePostProc(new RvTaskMessage(STORE_END_PROCESS, TYPE_ID, 0));
}

// Contents are requested as long as the box is not marked as loaded. The window is switched, not
// merely opened, so opening a box that is already shown closes it.
void RvInterfaceBankTask::OpenBox(int iBox)
{
    RvPlayerData* pkData = PlayerData();
    if (iBox < 0 || iBox >= BOXES || !pkData)
        return;
    if (!pkData->m_bankLoaded[iBox])
        PostToAllTasks(new RvTaskMessage187(STORE_KIND_BOX, iBox));
    boxes[iBox].restore = ToggleWindow(TOGGLE_SWITCH, iBox, boxes[iBox].handle);
}

bool RvInterfaceBankTask::IsBoxWindowOpen(int iBox) const
{
    const KvUI_WindowCtrl* pkWindow = StoreWindow(HandleOf(iBox));
    return pkWindow && pkWindow->GetState() == KvUI_WindowCtrl::STATE_NORMAL;
}

// ---------------------------------------------------------------------------------------------------------------
// Events: recorded, carried out by the next Update

void RvInterfaceBankTask::Record(int32_t iAction, int32_t a, int32_t b, int32_t c, int32_t d)
{
    // There is room for one action: a second event before the next Update replaces the first. For
    // a transfer, a is the source place, b the source window, c the target place (-1 for the first
    // free one) and d the target window; other actions use fewer of them.
    pendingAction = iAction;
    argA = a;
    argB = b;
    argC = c;
    argD = d;
}

void RvInterfaceBankTask::RunPendingAction()
{
    // Taken and cleared before it is carried out, so an action runs once.
    const int32_t iAction = pendingAction;
    pendingAction = ACTION_NONE;
    switch (iAction) {
    case ACTION_GATHER:
        GatherStacks();
        break;
    case ACTION_SPLIT:
        // Busy is set only if the dialog was really requested. Otherwise no answer would come to
        // clear it and the windows would stay blocked. The slot is kept apart from the selection
        // for the answer.
        if (AskSplit(bagSelected)) {
            busy = 1;
            splitSlot = bagSelected;
        }
        break;
    case ACTION_DISCARD:
        bagSelected = argA;
        if (AskDiscard(argA))
            busy = 1;
        break;
    case ACTION_SELECT:
        if (argB == BAG)
            bagSelected = argA;
        else if (argB >= 0 && argB < BOXES)
            boxes[argB].selected = argA;
        break;
    case ACTION_MOVE_IN_BAG:
        MoveInBag(argC, argA);
        break;
    case ACTION_TRANSFER:
        // Nothing goes into a box whose row is expired or was never rented. The bag lies outside
        // this range as a target, and taking items out of such a box is judged in TransferItem.
        if (argD >= 0 && argD < BOXES && (rowStates[argD] == ROW_EXPIRED || rowStates[argD] == ROW_NEVER_RENTED))
            break;
        TransferItem(argD, argC, argB, argA);
        // Both ends are recounted so that the list shows the new totals; the bag has no such
        // totals and is skipped.
        if (argB >= 0 && argB < BOXES)
            RecountBoxes(argB);
        if (argD >= 0 && argD < BOXES)
            RecountBoxes(argD);
        RefreshListWindow();
        break;
    case ACTION_SELECT_ROW:
        listSelected = argA;
        break;
    case ACTION_OPEN_BOX:
        if (argA < 0 || argA >= BOXES)
            break;
        // The bag is opened along with the box but never closed by this, while OpenBox may close a
        // box that is already shown.
        bagRestore = ToggleWindow(TOGGLE_OPEN, BAG, bagHandle);
        OpenBox(argA);
        break;
    default:
        break;
    }
}

// An event of kind 3 opens a box only if its row is already selected; on another row the same
// event merely selects it. The selection itself changes in the next Update.
void RvInterfaceBankTask::OnListEvent(int32_t iRow, int32_t iKind)
{
    if (iRow == listSelected) {
        if (iKind == 3)
            Record(ACTION_OPEN_BOX, iRow);
    } else {
        Record(ACTION_SELECT_ROW, iRow);
    }
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (pkManager && pkManager->TaskExists(STORE_TICKET_TASK)) {
        SetBoxButtonCaption(argA);
        PostToTaskType(new RvTaskMessage(STORE_MSG_TICKET_BOX, argA, 0), STORE_TICKET_TASK);
    }
}

void RvInterfaceBankTask::OnWindowCommand(int32_t iButton, int32_t iWindowHandle)
{
    const int iIndex = IndexOfHandle(iWindowHandle);
    if (iIndex == BAG) {
        switch (iButton) {
        case 0:
            Record(ACTION_GATHER);
            break;
        case 1:
        case 2:
            // If the icon of the remembered place is no longer selected, the button just clears
            // the selection instead of acting on whatever lies there now.
            if (!IsBagIconSelected(bagSelected)) {
                bagSelected = -1;
                ClearBagSelection();
            } else if (iButton == 1) {
                Record(ACTION_SPLIT);
            } else {
                Record(ACTION_DISCARD, bagSelected);
            }
            break;
        case 3: {
            // The button always stores into box 0 and does nothing when that box is full. The
            // place itself is chosen later, when the transfer runs.
            const std::map<int32_t, RvItemRecord>* pkBox = MapOf(0);
            if (pkBox && pkBox->size() < SLOTS)
                Record(ACTION_TRANSFER, bagSelected, BAG, -1, 0);
            break;
        }
        default:
            break;
        }
    } else if (iIndex == LIST) {
        if (iButton == 0) {
            Record(ACTION_OPEN_BOX, listSelected);
        } else if (iButton == 1) {
            // At once, not queued: the ticket task opens for the row selected now.
            if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
                pkManager->SendMessageToType(new RvProcRequestMessage(STORE_TICKET_INTERFACE, listSelected, 0, 0, 0),
                                             RV_TASK_TYPE_GAME_PROC_MANAGER);
        } else if (iButton == 2) {
            // Carried out at once rather than recorded; through ToggleWindow this also ends the
            // task.
            ToggleWindow(TOGGLE_CLOSE, LIST, listHandle);
        }
    } else if (iIndex >= 0 && iIndex < BOXES) {
        // Button 0 sends the box's selected item to the first free place of the bag, button 1
        // closes the box at once.
        if (iButton == 0)
            Record(ACTION_TRANSFER, boxes[iIndex].selected, iIndex, -1, BAG);
        else if (iButton == 1)
            ToggleWindow(TOGGLE_CLOSE, iIndex, boxes[iIndex].handle);
    }
}

void RvInterfaceBankTask::OnIconEvent(const RvGenericEventMessage& kEvent)
{
    using W = RvGenericEventMessage;
    const int iSource = IndexOfHandle(kEvent.GetWord(W::WINDOW_HANDLE));
    const int32_t iSlot = kEvent.GetWord(W::MAIN_INDEX);
    const int32_t iKind = kEvent.GetParam2();
    const int32_t iDrop = kEvent.GetParam1();
    const int iOnIcon = IndexOfHandle(kEvent.GetWord(W::TARGET_ICON_WINDOW_HANDLE));
    const int32_t iOnSlot = kEvent.GetWord(W::TARGET_ICON_MAIN_INDEX);
    const int iOnWindow = IndexOfHandle(kEvent.GetWord(W::TARGET_WINDOW_HANDLE));
    // Icons can come from a box or the bag; the list is no source.
    if (iSource > BAG)
        return;
    if (iKind == STORE_EVENT_SELECTED) {
        int32_t& iSelected = iSource == BAG ? bagSelected : boxes[iSource].selected;
        uint8_t& ucChanged = iSource == BAG ? bagSelectionChanged : boxes[iSource].selectionChanged;
        // selectionChanged tells a fresh selection from a repeated one. With place 4 selected,
        // selecting 5 sets it to 1 and records the change; selecting 5 again sets it to 0, and
        // only then does an activation of place 5 move the item to the bag.
        if (iSlot == iSelected) {
            ucChanged = 0;
        } else {
            ucChanged = 1;
            Record(ACTION_SELECT, iSlot, iSource);
        }
        return;
    }
    if (iSource == BAG) {
        if (iKind != STORE_EVENT_DROPPED)
            return;
        // A drop on an icon names the exact place, a drop on the window body leaves it to the
        // first free one, and a drop outside all windows asks to discard.
        if (iDrop == STORE_DROP_ON_ICON) {
            if (iOnIcon == BAG)
                Record(ACTION_MOVE_IN_BAG, iSlot, -1, iOnSlot);
            else if (iOnIcon < BOXES)
                Record(ACTION_TRANSFER, iSlot, BAG, iOnSlot, iOnIcon);
        } else if (iDrop == STORE_DROP_ON_WINDOW) {
            if (iOnWindow < BOXES)
                Record(ACTION_TRANSFER, iSlot, BAG, -1, iOnWindow);
        } else if (iDrop == STORE_DROP_OUTSIDE) {
            // The range is tested first because the place indexes bagViews.
            if (iSlot >= 0 && iSlot < SLOTS && bagViews[iSlot].discardable)
                Record(ACTION_DISCARD, iSlot);
        }
        return;
    }
    BoxWindow& kBox = boxes[iSource];
    if (iKind == STORE_EVENT_ACTIVATE) {
        if (iSlot == kBox.selected && !kBox.selectionChanged)
            Record(ACTION_TRANSFER, iSlot, iSource, -1, BAG);
        return;
    }
    if (iKind != STORE_EVENT_DROPPED)
        return;
    if (iDrop == STORE_DROP_ON_ICON) {
        // A drop within the same box is ignored, so items are not rearranged inside a box.
        if (iOnIcon == iSource || iOnIcon > BAG)
            return;
        // Box 0 is left out because its remaining time is not considered. Missing player data
        // counts as -1, the same as no rental.
        if (iOnIcon == BAG && iSource != 0) {
            const RvPlayerData* pkData = PlayerData();
            const std::map<int32_t, RvItemRecord>* pkBag = MapOf(BAG);
            const int32_t iRemaining = pkData ? pkData->m_bankTimes[iSource].m_seconds : -1;
            // From an expired box items only come out, onto free places.
            if (pkBag && pkBag->count(iOnSlot) && (iRemaining == 0 || iRemaining == -1))
                return;
        }
        Record(ACTION_TRANSFER, iSlot, iSource, iOnSlot, iOnIcon);
    } else if (iDrop == STORE_DROP_ON_WINDOW) {
        if (iOnWindow != iSource && iOnWindow <= BAG)
            Record(ACTION_TRANSFER, iSlot, iSource, -1, iOnWindow);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Moves

void RvInterfaceBankTask::TransferItem(int iTarget, int32_t iTargetSlot, int iSource, int32_t iSourceSlot)
{
    // Moves one item, or swaps two, between any two of the boxes and the bag. Every check comes
    // before the message, so a refused move leaves both the maps and the other tasks untouched.
    // Both windows must exist, though they need not be open.
    std::map<int32_t, RvItemRecord>* pkSource = MapOf(iSource);
    std::map<int32_t, RvItemRecord>* pkTarget = MapOf(iTarget);
    if (!pkSource || !pkTarget || !StoreWindow(HandleOf(iSource)) || !StoreWindow(HandleOf(iTarget)) || iSourceSlot < 0)
        return;
    if (iSource == iTarget && iSourceSlot == iTargetSlot)
        return;
    const auto kFrom = pkSource->find(iSourceSlot);
    if (kFrom == pkSource->end() || !StoreMayStore(kFrom->second))
        return;
    // A negative place means the first free one; if the target is full, nothing happens.
    if (iTargetSlot < 0) {
        iTargetSlot = StoreFirstFreeSlot(*pkTarget);
        if (iTargetSlot < 0)
            return;
    }
    if (iTargetSlot >= SLOTS)
        return;
    const auto kTo = pkTarget->find(iTargetSlot);
    const bool bSwap = kTo != pkTarget->end();
    // Stricter than the test for the moved item: the item pushed back must have known data and be
    // storable, whereas a moved item without data is let through.
    if (bSwap && !(kTo->second.m_itemData && StoreHasFlag(kTo->second, RvItemField::FLAG_STORABLE)))
        return;
    if (iSource != BAG && iSource != 0) {
        const RvPlayerData* pkData = PlayerData();
        const int32_t iRemaining = pkData ? pkData->m_bankTimes[iSource].m_seconds : -1;
        // With 0 or -1 seconds left, an item may leave only for a free place of the bag. A swap
        // would put another item into the box, and another box as target is refused as well.
        if ((iRemaining == -1 || iRemaining == 0) && (iTarget != BAG || bSwap))
            return;
    }
    // Read before the maps change, since the iterator is no longer valid after the erase below.
    // The message carries the 64-bit id as two halves.
    const int64_t llSerial = kFrom->second.m_objectId;
    const int32_t iSourceBox = iSource == BAG ? 0 : iSource;
    const int32_t iTargetBox = iTarget == BAG ? 0 : iTarget;
    PostToAllTasks(new RvTaskMessage188(iSource == BAG ? STORE_KIND_BAG : STORE_KIND_BOX, iSourceBox, 0,
                                        RvItemSlots::Low(llSerial), RvItemSlots::High(llSerial),
                                        iTarget == BAG ? STORE_KIND_BAG : STORE_KIND_BOX, iTargetBox, 0, iTargetSlot));
    if (bSwap) {
        // The records change places while the map keys stay, so each m_slot is set again to match
        // its key.
        std::swap(kFrom->second, kTo->second);
        kFrom->second.m_slot = iSourceSlot;
        kTo->second.m_slot = iTargetSlot;
    } else {
        // Copied before the erase, which destroys the record in the source map.
        RvItemRecord kMoved = kFrom->second;
        kMoved.m_slot = iTargetSlot;
        pkSource->erase(kFrom);
        (*pkTarget)[iTargetSlot] = kMoved;
    }
}

// Merges when both places hold the same item and the target stack has room, otherwise moves or
// swaps. With a limit of 10, a target of 7 is merged into, while a target of 10 is swapped. Items
// of a worn kind are never merged.
void RvInterfaceBankTask::MoveInBag(int32_t iTarget, int32_t iSource)
{
    std::map<int32_t, RvItemRecord>* pkBag = MapOf(BAG);
    if (!pkBag || iTarget < 0 || iSource < 0 || iTarget >= SLOTS || iSource >= SLOTS)
        return;
    const auto kSource = pkBag->find(iSource);
    if (kSource == pkBag->end() || iTarget == iSource)
        return;
    const auto kTarget = pkBag->find(iTarget);
    if (kTarget == pkBag->end() || kTarget->second.m_itemId != kSource->second.m_itemId ||
        kTarget->second.m_count >= StoreStackLimit(kTarget->second) || RvItemSlots::IsWornKind(kSource->second) ||
        RvItemSlots::IsWornKind(kTarget->second))
        SwapInBag(iTarget, iSource);
    else
        MergeInBag(iTarget, iSource);
}

void RvInterfaceBankTask::SwapInBag(int32_t iTarget, int32_t iSource)
{
    if (std::map<int32_t, RvItemRecord>* pkBag = MapOf(BAG))
        RvItemSlots::MoveOrSwap(*pkBag, iSource, iTarget);
}

void RvInterfaceBankTask::MergeInBag(int32_t iTarget, int32_t iSource)
{
    std::map<int32_t, RvItemRecord>* pkBag = MapOf(BAG);
    const auto kTarget = pkBag ? pkBag->find(iTarget) : std::map<int32_t, RvItemRecord>::iterator();
    // The bag is tested first because without it kTarget is an empty iterator that must not be
    // compared.
    if (pkBag && kTarget != pkBag->end())
        RvItemSlots::MergeInto(*pkBag, iTarget, iSource, StoreStackLimit(kTarget->second));
}

void RvInterfaceBankTask::GatherStacks()
{
    if (std::map<int32_t, RvItemRecord>* pkBag = MapOf(BAG))
        RvItemSlots::GatherStacks(*pkBag);
}

// ---------------------------------------------------------------------------------------------------------------
// Split and discard through the dialogs

bool RvInterfaceBankTask::AskSplit(int32_t iSlot)
{
    // Returns true only when the number dialog was requested. Splitting needs a free place in the
    // bag, a stack of at least 2 and known data for the item.
    const std::map<int32_t, RvItemRecord>* pkBag = MapOf(BAG);
    const RvGameInfoTask* pkInfo = RvItemSlots::GameInfo();
    if (iSlot < 0 || !pkBag || !pkInfo || BagCount() >= SLOTS)
        return false;
    const auto kAt = pkBag->find(iSlot);
    if (kAt == pkBag->end() || kAt->second.m_count <= 1 || !kAt->second.m_itemData ||
        RvItemSlots::IsWornKind(kAt->second))
        return false;
    const int32_t iItemId = static_cast<int32_t>(kAt->second.m_itemId);
    const RvCItemDataRecord* pkClient = pkInfo->GetCItemData(iItemId);
    if (!pkClient || !pkInfo->GetItemData(iItemId))
        return false;
    const int32_t iCount = kAt->second.m_count;
    // At least one piece has to stay behind: a stack of 10 allows 1 to 9.
    splitLimit = iCount - 1;
    const std::string kName(pkClient->TextAt(RvTextField::CITEM_NAME));
    // The client's format is data: it takes the name and nothing else.
    const std::string kText = RvCoomon::FormatDataText(GetMessage(RvItemSlots::TEXT_SPLIT), {kName}, 1535);
    StorePostProc(RvItemSlots::SplitRequest(iCount, kText, kName, *pkClient, STORE_MSG_SPLIT_ANSWER, bagHandle));
    return true;
}

// Whatever the answer, the keypad is ended and busy cleared, so the windows react again.
void RvInterfaceBankTask::OnSplitAnswer(int32_t iNumber, bool bConfirmed)
{
    if (bConfirmed)
        SplitStack(splitSlot, iNumber);
    StorePostProc(new RvTaskMessage(STORE_END_PROCESS, STORE_KEYPAD_TASK, 0));
    busy = 0;
    splitSlot = -1;
}

void RvInterfaceBankTask::SplitStack(int32_t iSlot, int32_t iNumber)
{
    const std::map<int32_t, RvItemRecord>* pkBag = MapOf(BAG);
    // The free place is looked up anew, as the bag may have changed while the dialog was open, and
    // the number is checked against the limit set by AskSplit. The bag map itself is not changed
    // here.
    const int32_t iFree = pkBag ? StoreFirstFreeSlot(*pkBag) : -1;
    if (iNumber <= 0 || iNumber > splitLimit || iSlot < 0 || iFree < 0)
        return;
    // The server's item list brings the new stack.
    RvTaskMessage190* pkSplit = new RvTaskMessage190(iFree);
    pkSplit->SetItemCount(iSlot, static_cast<uint16_t>(iNumber));
    PostToAllTasks(pkSplit);
}

bool RvInterfaceBankTask::AskDiscard(int32_t iSlot)
{
    const std::map<int32_t, RvItemRecord>* pkBag = MapOf(BAG);
    const RvGameInfoTask* pkInfo = RvItemSlots::GameInfo();
    if (iSlot < 0 || iSlot >= SLOTS || !pkBag || !pkInfo)
        return false;
    const auto kAt = pkBag->find(iSlot);
    if (kAt == pkBag->end())
        return false;
    const int32_t iItemId = static_cast<int32_t>(kAt->second.m_itemId);
    const RvCItemDataRecord* pkClient = pkInfo->GetCItemData(iItemId);
    const RvItemDataRecord* pkItemData = pkInfo->GetItemData(iItemId);
    if (!pkClient || !pkItemData || !RvItemSlots::IsDiscardable(*pkItemData))
        return false;
    // Place and id are kept so that the answer can be matched to this very item.
    discardSlot = iSlot;
    discardLow = RvItemSlots::Low(kAt->second.m_objectId);
    discardHigh = RvItemSlots::High(kAt->second.m_objectId);
    const std::string kText = RvCoomon::FormatDataText(GetMessage(RvItemSlots::TEXT_DISCARD),
                                                       {std::string(pkClient->TextAt(RvTextField::CITEM_NAME))}, 1535);
    // -1 is passed instead of a count for an item whose icon shows none.
    const int32_t iCount = bagViews[iSlot].showsCount ? kAt->second.m_count : -1;
    StorePostProc(RvItemSlots::DiscardRequest(iCount, kText, *pkClient, STORE_MSG_DISCARD_ANSWER, bagHandle, discardLow,
                                              discardHigh));
    return true;
}

void RvInterfaceBankTask::OnDiscardAnswer(const RvTaskMessage& kAnswer)
{
    const RvDialogAnswerMessage* pkAnswer = dynamic_cast<const RvDialogAnswerMessage*>(&kAnswer);
    // A first parameter of 0 confirms. The id must match the one asked about, and the test for a
    // non-negative high half rejects an answer when no question is open: the stored halves are
    // then both -1, and an answer carrying -1 and -1 would otherwise match.
    if (kAnswer.GetParam1() == 0 && pkAnswer && pkAnswer->passValue1 == discardLow &&
        pkAnswer->passValue2 == discardHigh && discardHigh >= 0) {
        PostToAllTasks(new RvTaskMessage189(discardLow, discardHigh));
        if (std::map<int32_t, RvItemRecord>* pkBag = MapOf(BAG))
            pkBag->erase(discardSlot);
    }
    // Reset after a refusal too, so that a late second answer finds nothing to discard.
    discardSlot = discardLow = discardHigh = -1;
    StorePostProc(new RvTaskMessage(STORE_END_PROCESS, STORE_YES_NO_TASK, 0));
    busy = 0;
}

// Recounts one box, or all of them for a negative index.
void RvInterfaceBankTask::RecountBoxes(int iBox)
{
    RvPlayerData* pkData = PlayerData();
    if (!pkData)
        return;
    for (int i = iBox < 0 ? 0 : iBox; i < BOXES && (iBox < 0 || i == iBox); ++i) {
        StorageBoxInfo& kInfo = pkData->m_bankTimes[i];
        const std::map<int32_t, RvItemRecord>& kBox = pkData->m_bankBoxes[i];
        // The first value is the number of occupied places, the other two are piece totals of two
        // particular items. Stacks of 5 and 7 of ITEM_A and one of 2 of ITEM_B give 3, 12 and 2.
        kInfo.m_valueA = static_cast<int32_t>(kBox.size());
        kInfo.m_valueB = kInfo.m_valueC = 0;
        for (const auto& kEntry : kBox) {
            if (kEntry.second.m_itemId == static_cast<uint32_t>(ITEM_A))
                kInfo.m_valueB += kEntry.second.m_count;
            else if (kEntry.second.m_itemId == static_cast<uint32_t>(ITEM_B))
                kInfo.m_valueC += kEntry.second.m_count;
        }
    }
}
