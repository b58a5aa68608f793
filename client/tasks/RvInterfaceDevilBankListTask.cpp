/*
 * Runs the partner side of the devil bank: it shows the player's devils as rows of a window and
 * turns clicks and drops there into deposit, move, withdraw and release messages. RecvMsg mostly
 * notes what was asked in pendingAction and pendingRow, and Update carries it out on its next
 * pass, while drops and withdrawals post their requests at once. Update then builds fresh rows
 * from the player data, compares them with shownRows and redraws just the rows that differ. The
 * request methods read shownRows too, so it serves both as the drawn picture and as the last known
 * state. While a release question is open, busy holds back buttons, drops and cell clicks until
 * OnReleaseAnswer clears it.
 */
#include "client/tasks/RvInterfaceDevilBankListTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PartnerList.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/KvUI_CtrlStateEvent.h"
#include "client/tasks/RvDevilBankMessages.h"
#include "client/tasks/RvDialogAnswerMessage.h"
#include "client/tasks/RvInterfaceDevilBankTask.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"

#include <cstdio>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceDevilBankListTask);

namespace {

// The kinds up to BANK_LIST_COLOR_KIND go into the GCD that addresses a control. The three PART
// kinds are passed beside the GCD of a cell part, and each has to match the payload type the
// posting method casts to.
constexpr int32_t BANK_LIST_TABLE_KIND = 4;
constexpr int32_t BANK_LIST_CELL_KIND = 5;
constexpr int32_t BANK_LIST_BUTTON_KIND = 8;
constexpr int32_t BANK_LIST_TEXT_KIND = 9;
constexpr int32_t BANK_LIST_COLOR_KIND = 14;
constexpr int32_t BANK_LIST_ICON_PART_KIND = 3;
constexpr int32_t BANK_LIST_LABEL_PART_KIND = 10;
constexpr int32_t BANK_LIST_GAUGE_PART_KIND = 12;
constexpr int BANK_LIST_TEXT_UNITS = 64;
constexpr int LOG_CHANNEL = 12;
// Place codes for RvTaskMessage197, which names a place for the devil's origin and another for its
// destination.
constexpr uint8_t BANK_LIST_PLACE_PARTNERS = 0;
constexpr uint8_t BANK_LIST_PLACE_BANK = 1;

// Addresses one part inside a row's cell, where the row is the GCD's main index and the part is
// set separately. DrawRow uses part 0 for the icon, 1 for the level, 3 for the value, 4 and 5 for
// the hp and mp gauges and 6 for the name.
GCD BankListPart(int32_t iHandle, int iRow, int iPart)
{
    GCD kGCD(iHandle, BANK_LIST_CELL_KIND, 0, iRow);
    kGCD.m_iPartIndex = iPart;
    return kGCD;
}

// The messages carry a 64-bit id as two 32-bit halves. The detour over unsigned types keeps the
// bit pattern: id 0x100000002 gives low 2 and high 1, and -1 gives -1 in both halves.
int32_t BankListLow(int64_t llId)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(llId)));
}

int32_t BankListHigh(int64_t llId)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(llId) >> 32));
}

// BuildRows, ConfirmRelease and DrawRow follow these three pointers without further tests, so a
// devil lacking one of them is treated like an empty slot.
bool BankListHasBlocks(const RvUnitData* pkDevil)
{
    return pkDevil && pkDevil->m_status && pkDevil->m_devilInfo && pkDevil->m_partnerInfo;
}

// Two digits at the least ("03"), as the header counts them.
std::string BankListTwoDigits(int32_t iValue)
{
    char acText[16];
    std::snprintf(acText, sizeof(acText), iValue > 9 ? "%d" : "0%d", iValue);
    return acText;
}

} // namespace

// Decides in Update whether a row is redrawn and copied to shownRows, so a field added to the row
// must be compared here or its changes go unnoticed. mayAct is not drawn, but it counts because
// RequestDeposit and Withdraw read it from shownRows.
bool RvInterfaceDevilBankListTask::PartnerListRow::operator==(const PartnerListRow& kOther) const
{
    return typeId == kOther.typeId && devilId == kOther.devilId && usable == kOther.usable &&
           selected == kOther.selected && summoned == kOther.summoned && level == kOther.level && hp == kOther.hp &&
           hpMax == kOther.hpMax && mp == kOther.mp && mpMax == kOther.mpMax && value == kOther.value &&
           std::strncmp(name, kOther.name, NAME_SIZE) == 0 && mayAct[0] == kOther.mayAct[0] &&
           mayAct[1] == kOther.mayAct[1];
}

// Takes over a window that already exists or creates one. Without player data it stops after
// setting name and type, and then no window is looked up or made.
RvInterfaceDevilBankListTask::RvInterfaceDevilBankListTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    const RvPlayerData* pkData = PlayerData();
    if (!pkData)
        return;
    capacity = pkData->m_devilCapacity;
    for (PartnerListRow& kRow : shownRows)
        kRow = PartnerListRow();
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (windowHandle) {
        const KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle);
        // A window that is already in its normal state is left alone; otherwise Update brings it
        // back once.
        restore = pkWindow && pkWindow->GetState() != KvUI_WindowCtrl::STATE_NORMAL;
    } else {
        windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
        // A new window is closed at once and marked for restoring, so that it appears only after
        // Update has posted the contents of its rows.
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle))
            pkWindow->Close(nullptr);
        restore = true;
    }
    if (KvUI_ControlEvent* pkEvent = KvUI_GFCManager::PostCtrlEventByGCD(GCD(windowHandle, BANK_LIST_TABLE_KIND), 0))
        static_cast<KvUI_TableSettingsEventData*>(pkEvent->m_pkPayload)->SetRow(-1);
}

RvInterfaceDevilBankListTask::~RvInterfaceDevilBankListTask()
{
    // The window is looked up by its id again instead of through windowHandle, which the
    // constructor does not assign when there is no player data.
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(WINDOW_ID)))
        pkWindow->Close(nullptr);
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Falls back to the global manager when the task has none of its own. Callers must expect null,
// and they fetch the data anew each time instead of keeping the pointer.
RvPlayerData* RvInterfaceDevilBankListTask::PlayerData() const
{
    const RvPlayerInfoAccess* pkPlayer =
        FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    return pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
}

RvUnitStatus* RvInterfaceDevilBankListTask::PlayerStatus() const
{
    const RvPlayerInfoAccess* pkPlayer =
        FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    return pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
}

bool RvInterfaceDevilBankListTask::TaskRuns(int32_t iTypeId) const
{
    const RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    return pkManager && pkManager->TaskExists(iTypeId);
}

// The devil map is keyed by slot number, and the row number is used as that key. The result is -1
// when player data, map entry, unit or partner block is missing, so callers test for -1 before
// they build a message.
int64_t RvInterfaceDevilBankListTask::PartnerSlotDevilId(int32_t iSlot) const
{
    const RvPlayerData* pkData = PlayerData();
    if (!pkData)
        return -1;
    const auto kAt = pkData->m_devils.find(iSlot);
    if (kAt == pkData->m_devils.end() || !kAt->second || !kAt->second->m_partnerInfo)
        return -1;
    return kAt->second->m_partnerInfo->m_objectId;
}

// TakesMessage first decides from the state whether the code is accepted at all. Buttons, drops
// and cell clicks are ignored while busy is set, but the release answer must pass, since it is
// what clears busy.
bool RvInterfaceDevilBankListTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    if (!RvInterfaceDevilBankTask::TakesMessage(state, uiCode))
        return true;
    switch (uiCode) {
    case MSG_BUTTON:
        if (busy)
            break;
        if (pkMessage->GetParam1() == 0) {
            pendingAction = ACTION_DETAIL;
            pendingRow = selected;
        } else if (pkMessage->GetParam1() == 1) {
            // No row is stored here, because RunPendingAction deposits whichever row is selected
            // when it runs.
            pendingAction = ACTION_DEPOSIT;
        } else if (pkMessage->GetParam1() == 2) {
            pendingAction = ACTION_RELEASE;
            pendingRow = selected;
        }
        break;
    case MSG_ICON:
        if (const RvGenericEventMessage* pkEvent = dynamic_cast<const RvGenericEventMessage*>(pkMessage))
            if (!busy)
                OnDrop(*pkEvent);
        break;
    case MSG_CELL:
        if (!busy)
            OnCell(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case MSG_UNSELECT:
        selected = -1;
        // -2 equals neither a row nor the -1 of no selection. If the same row is selected again
        // before the next Update, it still counts as a change and is announced to the detail task.
        announced = -2;
        break;
    case MSG_RELEASE_ANSWER:
        OnReleaseAnswer(*pkMessage);
        break;
    case RvTaskMessage953::CODE:
        Withdraw(*pkMessage);
        break;
    default:
        break;
    }
    return true;
}

// Handles a devil's icon dropped on another icon (kind 1) or on a window (kind 2). The target
// window decides the request: the bank means a deposit, this window a move between partner slots.
// With kind 2 there is no target icon, so the deposit goes out with slot -1.
void RvInterfaceDevilBankListTask::OnDrop(const RvGenericEventMessage& kEvent)
{
    if (kEvent.GetParam2() != KvUI_IconCtrl::ACTION_DROP)
        return;
    const int32_t iDropKind = kEvent.GetParam1();
    const int32_t iRow = kEvent.GetWord(RvGenericEventMessage::MAIN_INDEX);
    const int32_t iBank = RvUI_InterfaceManager::GetWindow(BANK_WINDOW_ID);
    if (iDropKind == 1) {
        const int32_t iTargetWindow = kEvent.GetWord(RvGenericEventMessage::TARGET_ICON_WINDOW_HANDLE);
        const int32_t iTarget = kEvent.GetWord(RvGenericEventMessage::TARGET_ICON_MAIN_INDEX);
        if (iBank && iTargetWindow == iBank)
            RequestDeposit(iRow, iTarget);
        else if (windowHandle && iTargetWindow == windowHandle)
            RequestPartnerMove(iRow, iTarget);
        // Discards an action still waiting from before the drop, so that the next Update does not
        // select or deposit on top of the request just made.
        pendingAction = ACTION_NOTHING;
    } else if (iDropKind == 2) {
        if (iBank && kEvent.GetWord(RvGenericEventMessage::TARGET_WINDOW_HANDLE) == iBank)
            RequestDeposit(iRow, -1);
    }
    // The selection is cleared after a drop even when no request went out; Update then disables
    // the buttons.
    selected = -1;
}

// Keeps the click that selects a row from also depositing it. With row 2 unselected, kind 1 sets
// selectFlag to 1 and queues the selection, and a following kind 3 does nothing. Another kind 1 on
// the now selected row sets the flag to 0, and only then does kind 3 queue the deposit.
void RvInterfaceDevilBankListTask::OnCell(int32_t iRow, int32_t iKind)
{
    if (iKind == 1 && iRow != selected) {
        selectFlag = 1;
        pendingAction = ACTION_SELECT;
        pendingRow = iRow;
    } else if (iKind == 1) {
        selectFlag = 0;
    } else if (iKind == 3 && iRow == selected && selectFlag == 0) {
        pendingAction = ACTION_DEPOSIT;
    } else if (iKind == 4) {
        pendingAction = ACTION_DETAIL;
        pendingRow = iRow;
    }
}

// Sends a deposit unless one of the guards refuses it: a request already pending, a row outside
// the table, an empty slot, or a devil whose mayAct[1] is 0. A bank slot of -1 means that the
// player named none. STATE_PENDING is set only once the message is posted, so a refused call
// leaves the state as it was.
bool RvInterfaceDevilBankListTask::RequestDeposit(int32_t iRow, int32_t iBankSlot)
{
    if ((state & STATE_PENDING) || iRow < 0 || iRow >= ROWS)
        return false;
    const int64_t llId = PartnerSlotDevilId(iRow);
    if (llId == -1 || shownRows[iRow].mayAct[1] == 0)
        return false;
    PostToAllTasks(new RvTaskMessage952(BankListLow(llId), BankListHigh(llId), iBankSlot));
    state |= STATE_PENDING;
    return true;
}

// Moves a devil within the partner list, so both places in the message are the partners'. It
// shares STATE_PENDING with RequestDeposit, and so neither can start while the other's request is
// pending. The target is checked against capacity before it is narrowed to a byte.
bool RvInterfaceDevilBankListTask::RequestPartnerMove(int32_t iRow, int32_t iTarget)
{
    if ((state & STATE_PENDING) || iRow < 0)
        return false;
    const int64_t llId = PartnerSlotDevilId(iRow);
    if (llId == -1 || iTarget < 0 || iTarget >= capacity)
        return false;
    PostToAllTasks(new RvTaskMessage197(BANK_LIST_PLACE_PARTNERS, BankListLow(llId), BankListHigh(llId),
                                        BANK_LIST_PLACE_PARTNERS, static_cast<uint8_t>(iTarget)));
    state |= STATE_PENDING;
    return true;
}

// Finds a partner slot for a devil coming from the bank and sends the transfer, or tells the bank
// task that it was refused. A slot within capacity is taken as named; an occupied one is turned
// down only if the devil in it may not be moved.
void RvInterfaceDevilBankListTask::Withdraw(const RvTaskMessage& kMessage)
{
    const RvTaskMessage953* pkWithdraw = dynamic_cast<const RvTaskMessage953*>(&kMessage);
    const RvPlayerData* pkData = PlayerData();
    if (!pkWithdraw)
        return;
    int32_t iTarget = pkWithdraw->GetSlot();
    // Any slot outside the capacity asks for the first free one, where free means that the map has
    // no entry for it. With capacity 5 and slots 0, 1 and 3 filled, -1 becomes 2. If the list is
    // full or there is no player data, iTarget stays -1 and the refusal follows.
    if (iTarget < 0 || iTarget >= capacity) {
        iTarget = -1;
        for (int32_t i = 0; pkData && i < capacity && iTarget < 0; ++i)
            if (pkData->m_devils.find(i) == pkData->m_devils.end())
                iTarget = i;
    }
    const bool bBlocked =
        iTarget >= 0 && iTarget < ROWS && shownRows[iTarget].typeId > 0 && shownRows[iTarget].mayAct[1] == 0;
    if (iTarget < 0 || bBlocked) {
        PostToTaskType(new RvTaskMessage(RV_TMES_DEVIL_TRANSFER_REFUSED), BANK_TASK);
        return;
    }
    PostToAllTasks(new RvTaskMessage197(BANK_LIST_PLACE_BANK, pkWithdraw->GetIdLow(), pkWithdraw->GetIdHigh(),
                                        BANK_LIST_PLACE_PARTNERS, static_cast<uint8_t>(iTarget)));
}

// Opens the yes/no question for releasing a devil; nothing is released here. It returns false,
// with no dialog and no change of state, when the slot is empty or the model record or the devil's
// name is missing, since the dialog shows both icon and name.
bool RvInterfaceDevilBankListTask::ConfirmRelease(int32_t iRow)
{
    const int64_t llId = iRow >= 0 ? PartnerSlotDevilId(iRow) : -1;
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvPlayerData* pkData = PlayerData();
    if (llId == -1 || !pkInfo || !pkData)
        return false;
    const auto kAt = pkData->m_devils.find(iRow);
    const RvUnitData* pkDevil = kAt != pkData->m_devils.end() ? kAt->second.Get() : nullptr;
    const RvCModelDataRecord* pkModel =
        BankListHasBlocks(pkDevil) ? pkInfo->GetCModelData2(pkDevil->m_devilInfo->m_modelId) : nullptr;
    if (!pkModel || !pkDevil->m_status->m_name[0])
        return false;
    // The id is kept here and also travels through the dialog as two halves. OnReleaseAnswer
    // compares the two, so an answer that belongs to another question releases nothing.
    releaseId = llId;
    const std::string kText = RvCoomon::FormatDataText(GetMessage(TEXT_RELEASE), {pkDevil->m_status->m_name},
                                                       RvDialogRequestMessage::TEXT_SIZE - 1);
    const int32_t iIcon = RvRecordValue<int32_t>(*pkModel, RvShortcutDevilField::ICON);
    PostToTaskType(new RvDialogRequestMessage({.interfaceNumber = RV_INTERFACE_YES_NO,
                                               .firstValue = DIALOG_STYLE,
                                               .secondValue = static_cast<int32_t>(MSG_RELEASE_ANSWER),
                                               .text1 = kText.c_str(),
                                               .numbers = {iIcon},
                                               .object = windowHandle,
                                               .idLow = BankListLow(llId),
                                               .idHigh = BankListHigh(llId)}),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
    selected = iRow;
    // From here on buttons, drops and cell clicks are ignored until the answer arrives.
    busy = 1;
    releaseRow = iRow;
    return true;
}

void RvInterfaceDevilBankListTask::OnReleaseAnswer(const RvTaskMessage& kAnswer)
{
    const RvDialogAnswerMessage* pkAnswer = dynamic_cast<const RvDialogAnswerMessage*>(&kAnswer);
    // Puts the id together from its halves. The low half goes through uint32_t first, because a
    // negative one would otherwise be sign-extended and overwrite the high half with ones. A
    // message of another type gives -2, which cannot pass the test below.
    const int64_t llId =
        pkAnswer ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(pkAnswer->passValue2)) << 32) |
                                        static_cast<uint32_t>(pkAnswer->passValue1))
                 : -2;
    // Param1 of 0 is the answer that releases; the id must also match a question that is still
    // open, as releaseId is -1 otherwise.
    if (kAnswer.GetParam1() == 0 && llId == releaseId && releaseId >= 0) {
        PostToAllTasks(new RvTaskMessage198(BankListLow(llId), BankListHigh(llId)));
        if (TaskRuns(DETAIL_TASK))
            PostToTaskType(new RvTaskMessage(MSG_DETAIL, 0, -1), DETAIL_TASK);
    }
    // This part runs for each answer, yes or no, matching or not. Without it the dialog task would
    // not be told to end and busy would keep the list from taking input.
    releaseId = -1;
    releaseRow = -1;
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, DIALOG_TASK, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    busy = 0;
}

// Carries out the one action noted since the last Update; a later click replaces an earlier one
// that has not run yet.
void RvInterfaceDevilBankListTask::RunPendingAction()
{
    const int32_t iAction = pendingAction;
    const int32_t iRow = pendingRow;
    // Cleared before the action runs, so that it is carried out once and not again on the next
    // Update.
    pendingAction = ACTION_NONE;
    switch (iAction) {
    case ACTION_DETAIL:
        // pendingRow may be -1 when the detail button was pressed with nothing selected, so the
        // range is tested before shownRows is read.
        if (iRow < 0 || iRow >= ROWS || shownRows[iRow].typeId < 1)
            break;
        // A running detail task is switched to the row; if there is none, the process manager is
        // asked to open one for it.
        if (TaskRuns(DETAIL_TASK))
            PostToTaskType(new RvTaskMessage(MSG_DETAIL, 1, iRow), DETAIL_TASK);
        else
            PostToTaskType(new RvProcRequestMessage(RV_INTERFACE_NAKAMA, iRow, 0, 0, 0),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
        break;
    case ACTION_RELEASE:
        ConfirmRelease(iRow);
        break;
    case ACTION_DEPOSIT:
        // With nothing selected this passes -1, which RequestDeposit refuses.
        RequestDeposit(selected, -1);
        break;
    case ACTION_SELECT:
        selected = iRow;
        break;
    default:
        break;
    }
}

// Does nothing visible until the bank data is loaded, then runs the same sequence on each pass.
// The pending action comes first, so that a new selection is already in the rows drawn in this
// pass. The selected and summoned marks are set before the rows are compared, because they are
// part of what decides a redraw.
bool RvInterfaceDevilBankListTask::Update()
{
    SetStep(10);
    RvPlayerData* pkData = PlayerData();
    if (state & STATE_READY)
        state &= static_cast<uint8_t>(~STATE_REPLY_SEEN);
    else if (pkData && pkData->m_devilBankLoaded == 1)
        state |= STATE_READY;
    if (!(state & STATE_READY))
        return true;
    RunPendingAction();
    if (!pkData)
        return true;
    const int32_t iCapacity = pkData->m_devilCapacity;
    UpdateRowCount(iCapacity);
    UpdateHeader(*pkData);
    PartnerListRow akRows[ROWS];
    BuildRows(*pkData, akRows);
    // A selection whose devil has gone, for example after a deposit, is dropped here before the
    // buttons and the detail task see it.
    if (selected >= 0 && selected < ROWS) {
        if (akRows[selected].typeId < 1)
            selected = -1;
        else
            akRows[selected].selected = 1;
    }
    // Tells the detail task about a selection once, not on every pass. Losing the selection is
    // only noted and sends nothing.
    if (selected != announced) {
        announced = selected;
        if (selected >= 0)
            PostToTaskType(new RvTaskMessage(MSG_DETAIL, 1, selected), DETAIL_TASK);
    }
    // Worked out anew each pass by comparing object ids. The test for -1 keeps a player without a
    // summoned partner from matching a row.
    summoned = -1;
    for (int i = 0; i < ROWS; ++i)
        if (akRows[i].typeId > 0 && pkData->m_partnerObjectId != -1 && akRows[i].devilId == pkData->m_partnerObjectId) {
            akRows[i].summoned = 1;
            summoned = i;
        }
    UpdateButtons(akRows);
    for (int i = 0; i < iCapacity && i < ROWS; ++i) {
        if (akRows[i] == shownRows[i])
            continue;
        // True only if the row changes between empty and filled: typeId -1 to 12 or back, but not
        // 12 to 15, where another devil takes the place and the cell stays enabled.
        const bool bPresence =
            akRows[i].typeId != shownRows[i].typeId && (akRows[i].typeId < 1 || shownRows[i].typeId < 1);
        shownRows[i] = akRows[i];
        DrawRow(i, shownRows[i], bPresence);
    }
    // Comes after the rows, so that the window returns with their contents already posted, and the
    // flag is cleared so that a window closed later is not reopened.
    if (restore) {
        restore = false;
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle))
            pkWindow->OnRestore(nullptr, nullptr);
    }
    return true;
}

// Brings the table to the capacity by posting the difference: 4 rows with a capacity of 6 post
// event 1 with a count of 2, 8 rows post event 2 with a count of 2. A negative count gives no
// number to work from, so nothing is posted.
void RvInterfaceDevilBankListTask::UpdateRowCount(int32_t iCapacity)
{
    const GCD kTable(windowHandle, BANK_LIST_TABLE_KIND);
    const int32_t iCount = KvUI_GFCManager::GetTableItemCountByGCD(&kTable, 1);
    if (iCount < 0)
        return;
    if (iCount < iCapacity)
        KvUI_GFCManager::PostTableEvent(kTable, 1, 1, iCapacity - iCount, 1);
    else if (iCount > iCapacity)
        KvUI_GFCManager::PostTableEvent(kTable, 2, 1, iCount - iCapacity, 1);
}

// Compares each figure with the one shown last and posts only what changed. The devil count reads
// "03/12" for 3 of 12. Without a player status the two amounts keep their last text.
void RvInterfaceDevilBankListTask::UpdateHeader(const RvPlayerData& kData)
{
    const int32_t iCount = static_cast<int32_t>(kData.m_devils.size());
    const int32_t iCapacity = kData.m_devilCapacity;
    if (iCount != shownCount || iCapacity != shownCapacity) {
        shownCount = iCount;
        shownCapacity = iCapacity;
        const std::string kText = BankListTwoDigits(iCount) + "/" + BankListTwoDigits(iCapacity);
        PostHeaderText(0, kText.c_str(), TEXT_COLOR);
    }
    const RvUnitStatus* pkStatus = PlayerStatus();
    if (!pkStatus)
        return;
    if (pkStatus->m_itemCount799 != shownMoney) {
        shownMoney = pkStatus->m_itemCount799;
        PostHeaderColor(0, TEXT_COLOR);
        PostHeaderText(1, FormatNumberWithCommas(shownMoney), GREY_COLOR);
    }
    if (pkStatus->m_itemCount800 != shownSecond) {
        shownSecond = pkStatus->m_itemCount800;
        PostHeaderColor(1, TEXT_COLOR);
        PostHeaderText(2, FormatNumberWithCommas(shownSecond), TEXT_COLOR);
    }
}

// Fills the whole array from the player data without touching the window. A slot with no complete
// devil keeps typeId -1, and the other methods take a typeId below 1 as empty.
void RvInterfaceDevilBankListTask::BuildRows(const RvPlayerData& kData, PartnerListRow (&akRows)[ROWS]) const
{
    for (int i = 0; i < ROWS; ++i) {
        PartnerListRow& kRow = akRows[i];
        kRow = PartnerListRow();
        kRow.typeId = -1;
        const auto kAt = kData.m_devils.find(i);
        const RvUnitData* pkDevil = kAt != kData.m_devils.end() ? kAt->second.Get() : nullptr;
        if (!BankListHasBlocks(pkDevil))
            continue;
        const RvUnitStatus& kStatus = *pkDevil->m_status;
        kRow.typeId = pkDevil->m_devilInfo->m_devilId;
        kRow.devilId = pkDevil->m_partnerInfo->m_objectId;
        kRow.usable = 1;
        kRow.level = static_cast<uint8_t>(kStatus.m_level);
        kRow.hp = kStatus.m_hp;
        kRow.hpMax = kStatus.m_maxHp;
        kRow.mp = kStatus.m_mp;
        kRow.mpMax = kStatus.m_maxMp;
        kRow.value = pkDevil->m_partnerInfo->m_summonCost;
        // Cut between characters to the row's buffer.
        const std::string kName = RvCoomon::CutUtf8(
            std::string(kStatus.m_name, strnlen(kStatus.m_name, RvUnitStatus::NAME_SIZE)), sizeof(kRow.name) - 1);
        std::memcpy(kRow.name, kName.data(), kName.size());
        // Status effect 801 bars both actions: mayAct[0] governs the release button, mayAct[1] the
        // deposit.
        const uint8_t ucMayAct = kStatus.HasStatusEffect801() ? 0 : 1;
        kRow.mayAct[0] = kRow.mayAct[1] = ucMayAct;
    }
}

// Posts an event only if the state differs from the one sent last, since Update asks for the
// buttons on each pass.
void RvInterfaceDevilBankListTask::SetButton(int iButton, uint8_t ucEnabled)
{
    if (buttonStates[iButton] == ucEnabled)
        return;
    buttonStates[iButton] = ucEnabled;
    KvUI_CtrlStateData* pkData = new KvUI_CtrlStateData();
    pkData->SetEnabled(ucEnabled != 0);
    KvUI_GFCManager::PostEventMessage(
        new KvUI_ControlEvent(KvUI_CtrlStateEvent::TYPE, GCD(windowHandle, BANK_LIST_BUTTON_KIND, 0, iButton), pkData),
        false);
}

// Button 0 is detail, 1 deposit and 2 release, the numbers RecvMsg receives. The fresh rows are
// used because shownRows is brought up to date only afterwards.
void RvInterfaceDevilBankListTask::UpdateButtons(const PartnerListRow (&akRows)[ROWS])
{
    if (selected < 0 || selected >= ROWS) {
        SetButton(1, 0);
        SetButton(0, 0);
        SetButton(2, 0);
        return;
    }
    const PartnerListRow& kRow = akRows[selected];
    SetButton(1, kRow.mayAct[1]);
    if (kRow.typeId > 0) {
        SetButton(0, 1);
        SetButton(2, kRow.mayAct[0]);
    }
}

// Hands the event's payload a text cut to BANK_LIST_TEXT_UNITS. When no event can be posted the
// text is simply dropped.
void RvInterfaceDevilBankListTask::PostRowText(int iRow, int iPart, const char* pcText, uint32_t uiColor)
{
    if (KvUI_ControlEvent* pkEvent =
            KvUI_GFCManager::PostCtrlEventByGCD(BankListPart(windowHandle, iRow, iPart), BANK_LIST_LABEL_PART_KIND)) {
        KvUI_LabelEventData* pkData = static_cast<KvUI_LabelEventData*>(pkEvent->m_pkPayload);
        pkData->SetText(KvUI_Utf8ToBoundedText(pcText, BANK_LIST_TEXT_UNITS).GetBuffer());
        pkData->SetColor(uiColor);
    }
}

void RvInterfaceDevilBankListTask::PostRowGauge(int iRow, int iPart, int32_t iValue, int32_t iMaximum)
{
    if (KvUI_ControlEvent* pkEvent =
            KvUI_GFCManager::PostCtrlEventByGCD(BankListPart(windowHandle, iRow, iPart), BANK_LIST_GAUGE_PART_KIND)) {
        KvUI_PointBarEventData* pkData = static_cast<KvUI_PointBarEventData*>(pkEvent->m_pkPayload);
        pkData->SetValue(iValue);
        pkData->SetMaximum(iMaximum);
    }
}

void RvInterfaceDevilBankListTask::PostHeaderText(int32_t iSub, const char* pcText, uint32_t uiColor)
{
    if (KvUI_ControlEvent* pkEvent =
            KvUI_GFCManager::PostCtrlEventByGCD(GCD(windowHandle, BANK_LIST_TEXT_KIND, iSub), 0)) {
        KvUI_BitmapFontEventData* pkData = static_cast<KvUI_BitmapFontEventData*>(pkEvent->m_pkPayload);
        pkData->SetText(KvUI_Utf8ToBoundedText(pcText, BANK_LIST_TEXT_UNITS).GetBuffer());
        pkData->SetColor(static_cast<int32_t>(uiColor));
    }
}

void RvInterfaceDevilBankListTask::PostHeaderColor(int32_t iSub, uint32_t uiColor)
{
    if (KvUI_ControlEvent* pkEvent =
            KvUI_GFCManager::PostCtrlEventByGCD(GCD(windowHandle, BANK_LIST_COLOR_KIND, iSub), 0))
        static_cast<KvUI_ImageEventData*>(pkEvent->m_pkPayload)->SetColor(uiColor);
}

// Writes a whole row, either the empty look or a devil's. The icon's payload may be missing, so it
// is tested separately and the gauges and texts are still posted.
void RvInterfaceDevilBankListTask::DrawRow(int iRow, const PartnerListRow& kRow, bool bPresenceChanged)
{
    KvUI_ControlEvent* pkIcon =
        KvUI_GFCManager::PostCtrlEventByGCD(BankListPart(windowHandle, iRow, 0), BANK_LIST_ICON_PART_KIND);
    KvUI_IconEventData* pkData = pkIcon ? static_cast<KvUI_IconEventData*>(pkIcon->m_pkPayload) : nullptr;
    // Settings made for a devil are reset here, such as dragging, clicking, balloon help and the
    // summoned mark, so that an emptied slot does not keep those of its last devil.
    if (kRow.typeId < 1) {
        if (pkData) {
            pkData->SetBaseColor(EMPTY_SLOT_COLOR);
            pkData->SetBalloonHelpUtf8("");
            pkData->SetDragEnable(0);
            pkData->SetClickEnable(0);
            pkData->SetSelectGroupFlag(1);
            pkData->SetSelected(0);
            pkData->SetNumber(-1);
            pkData->SetOverlayType(2);
            pkData->SetOverlayValues(-1.0f, 0.0f);
            pkData->SetSecondOverlay(-1.0f, 0.0f);
            pkData->SetText(u"");
        }
        PostRowGauge(iRow, 4, 0, 0);
        PostRowGauge(iRow, 5, 0, 0);
        PostRowText(iRow, 3, "-1", GREY_COLOR);
        PostRowText(iRow, 1, "Lv  ", GREY_COLOR);
        PostRowText(iRow, 6, "NO DATA", GREY_COLOR);
    } else {
        if (pkData) {
            const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
            const RvPlayerData* pkPlayer = PlayerData();
            // The value-made iterator only gives both branches one type; the next line tests
            // pkPlayer before it looks at kAt.
            const auto kAt = pkPlayer ? pkPlayer->m_devils.find(iRow) : decltype(pkPlayer->m_devils.end())();
            const RvUnitData* pkDevil = pkPlayer && kAt != pkPlayer->m_devils.end() ? kAt->second.Get() : nullptr;
            const RvCModelDataRecord* pkModel = pkInfo && BankListHasBlocks(pkDevil)
                                                    ? pkInfo->GetCModelData2(pkDevil->m_devilInfo->m_modelId)
                                                    : nullptr;
            // The portrait is the model record's icon, as every other devil list shows it.
            const int32_t iImage = pkModel ? RvRecordValue<int32_t>(*pkModel, RvShortcutDevilField::ICON) : 0;
            if (iImage != 0) {
                GBitmap* pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(iImage);
                pkData->SetImageOnSlot(pkBitmap, 0xFFFFFFFFu);
                // Gives up the reference from the image lookup, which has to wait until the event
                // has been handed the bitmap.
                if (pkBitmap)
                    pkBitmap->Release();
            }
            std::string kHelp;
            RvCoomon::GetOwnedItemName(kHelp, iRow);
            pkData->SetBalloonHelpUtf8(kHelp.c_str());
            pkData->SetDragEnable(1);
            pkData->SetClickEnable(kRow.usable);
            pkData->SetSelectGroupFlag(1);
            pkData->SetSelected(kRow.selected);
            pkData->SetOverlayType(kRow.usable ? 0 : 1);
            pkData->SetText(kRow.summoned ? u"S" : u"");
        }
        PostRowGauge(iRow, 4, kRow.hp, kRow.hpMax);
        PostRowGauge(iRow, 5, kRow.mp, kRow.mpMax);
        // The summoned colour wins over the usable one, so the player's active partner stands out
        // in the value, level and name.
        const uint32_t uiColor = kRow.summoned ? SUMMONED_COLOR : kRow.usable ? TEXT_COLOR : GREY_COLOR;
        char acText[48];
        // Pads with spaces to four characters so that the numbers line up on the right: 7 becomes
        // "   7", 42 "  42", 350 " 350" and 1200 "1200".
        std::snprintf(acText, sizeof(acText),
                      kRow.value < 10     ? "   %d"
                      : kRow.value < 100  ? "  %d"
                      : kRow.value < 1000 ? " %d"
                                          : "%d",
                      kRow.value);
        PostRowText(iRow, 3, acText, uiColor);
        // Levels from 128 up show no number. Below that, one digit gets a space to keep the width:
        // "Lv 5" and "Lv42".
        if (kRow.level >= 128)
            std::snprintf(acText, sizeof(acText), "Lv  ");
        else
            std::snprintf(acText, sizeof(acText), kRow.level <= 9 ? "Lv %d" : "Lv%d", kRow.level);
        PostRowText(iRow, 1, acText, uiColor);
        PostRowText(iRow, 6, kRow.name, uiColor);
    }
    if (bPresenceChanged) {
        GCD kCell(windowHandle, BANK_LIST_CELL_KIND, 0, iRow);
        // Part -1 addresses the cell itself, not one of its parts. The control is then switched
        // directly instead of through a posted event, and a cast that fails leaves it unchanged.
        kCell.m_iPartIndex = -1;
        if (RvUI_PartnerListCellCtrl* pkCell =
                KvUI_Cast<RvUI_PartnerListCellCtrl>(KvUI_GFCManager::GetControlByGCD(kCell)))
            pkCell->SetEnabled(kRow.typeId >= 1);
    }
}
