/*
 * Keeps the bank window in step with the banked devils in the player data and turns its clicks,
 * drags and buttons into transfer requests. Update copies changed slots into the task's own
 * entries and hands the window a new view; requests take the devil id from those entries, not from
 * the player data. A withdraw or move sets a pending bit in the state, and further input is then
 * dropped until a reply has come and Update has run again. A reply changes no entry itself: the
 * new slot contents are picked up by the next Synchronise.
 */
#include "client/tasks/RvInterfaceDevilBankTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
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
#include "client/tasks/RvDevilBankMessages.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceDevilBankTask);

namespace {

constexpr uint8_t DEVIL_PLACE_PARTNERS = 0;
constexpr uint8_t DEVIL_PLACE_BANK = 1;

// Requests carry the 64-bit devil id as two 32-bit halves; the unsigned casts keep the bits
// unchanged. Id 0x100000002 gives low 2 and high 1, and id -1 gives -1 in both halves.
int32_t DevilBankLow(int64_t llId)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(llId)));
}

int32_t DevilBankHigh(int64_t llId)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(llId) >> 32));
}

} // namespace

RvInterfaceDevilBankTask::RvInterfaceDevilBankTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvInterfaceDevilBankTask::~RvInterfaceDevilBankTask()
{
    // The window may have been closed already, so the handle is looked up again rather than using
    // the stored pointer.
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle))
        pkWindow->Close(nullptr);
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, LIST_TASK, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    if (TaskRuns(TICKET_TASK))
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TICKET_TASK, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    // The detail task is not ended. It gets 0 and -1, in place of the 1 and the packed slot that
    // ShowDetail sends.
    if (TaskRuns(DETAIL_TASK))
        PostToTaskType(new RvTaskMessage(MSG_DETAIL, 0, -1), DETAIL_TASK);
    PostToAllTasks(new RvTaskMessage(MSG_INTERFACE_ENDED));
}

RvPlayerData* RvInterfaceDevilBankTask::PlayerData() const
{
    // Without a manager of its own the task falls back to the global one. The result is null while
    // there is no player, so each caller tests it.
    const RvPlayerInfoAccess* pkPlayer =
        FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    return pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
}

// Resolves the handle on each call and checks the control's class, so a window that has gone gives
// null instead of a stale pointer.
RvUI_Window_DevilBank* RvInterfaceDevilBankTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_DevilBank>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

bool RvInterfaceDevilBankTask::TaskRuns(int32_t iTypeId) const
{
    const RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    return pkManager && pkManager->TaskExists(iTypeId);
}

// Synchronise reads the object id and the model id through these blocks, so it must ask here
// first.
bool RvInterfaceDevilBankTask::HasDevilBlocks(const RvUnitData* pkDevil)
{
    return pkDevil && pkDevil->m_status && pkDevil->m_devilInfo && pkDevil->m_partnerInfo;
}

// The range is tested before the array is touched, so callers may pass a slot straight from a
// window event, -1 included.
bool RvInterfaceDevilBankTask::IsEntryValid(int32_t iSlot) const
{
    return iSlot >= 0 && iSlot < SLOTS && entries[iSlot].valid && entries[iSlot].devilId != -1;
}

bool RvInterfaceDevilBankTask::Initialize()
{
    SetStep(1);
    windowHandle = 0;
    window = nullptr;
    selected = -1;
    daysShown = 0;
    lastSync = 0.0f;
    state = 0;
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    window = Window();
    // Returns true even on failure: the task stays alive until the process manager handles the end
    // request, so the later code has to cope with a null window.
    if (!window) {
        windowHandle = 0;
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        return true;
    }
    window->OnRestore(nullptr, nullptr);
    SetStep(2);
    if (RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance())
        pkManager->SendMessageToType(new RvProcRequestMessage(LIST_INTERFACE, 0, 0, 0, 0),
                                     RV_TASK_TYPE_GAME_PROC_MANAGER);
    const RvPlayerData* pkData = PlayerData();
    // The list is requested only when the player data does not have it yet; otherwise the first
    // Update fills the window from what is there.
    if (!pkData || pkData->m_devilBankLoaded == 0)
        PostToAllTasks(new RvTaskMessage(MSG_LIST_REQUEST, 1, 0));
    // Emptied entries hold devil id 0 and are not valid, so the next Synchronise takes up each
    // banked devil with another id as new.
    for (DevilBankEntry& kEntry : entries)
        kEntry = DevilBankEntry();
    view = DevilBankView();
    window->SetContents(view);
    SetStep(3);
    return true;
}

bool RvInterfaceDevilBankTask::Update()
{
    SetStep(10);
    const RvPlayerData* pkData = PlayerData();
    // The reply bit is cleared only here, one update after the reply. A withdraw runs through 0x1,
    // 0x3 (pending), 0x5 (reply seen) and back to 0x1, so no click acts on entries from before the
    // reply.
    if (state & STATE_READY)
        state &= static_cast<uint8_t>(~STATE_REPLY_SEEN);
    else if (pkData && pkData->m_devilBankLoaded == 1)
        state |= STATE_READY;
    if (!pkData)
        return true;
    const float fNow = GetTaskTime();
    // Several updates at the same task time synchronise only once.
    if (lastSync < fNow) {
        Synchronise(*pkData);
        UpdateDays(*pkData);
        lastSync = fNow;
    }
    return true;
}

void RvInterfaceDevilBankTask::Synchronise(const RvPlayerData& kData)
{
    if (kData.m_devilBankLoaded != 1)
        return;
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    bool bChanged = false;
    for (int iSlot = 0; iSlot < SLOTS; ++iSlot) {
        DevilBankEntry& kEntry = entries[iSlot];
        const auto kAt = kData.m_devilBank.find(iSlot);
        // A slot missing from the map is empty. Only an entry that was valid counts as a change,
        // so slots that stay empty cause no redraw.
        if (kAt == kData.m_devilBank.end()) {
            bChanged = bChanged || kEntry.valid != 0;
            kEntry = DevilBankEntry();
            continue;
        }
        const RvUnitData* pkDevil = kAt->second;
        // The same object id means the slot is unchanged and nothing is read again. A devil whose
        // blocks are incomplete leaves the old entry in place and is tried again at the next pass.
        if (!HasDevilBlocks(pkDevil) || pkDevil->m_partnerInfo->m_objectId == kEntry.devilId)
            continue;
        // Clearing the whole entry also zeroes the description buffer. The copy below writes no
        // terminator and relies on these zeros, with one byte kept free by the cut.
        kEntry = DevilBankEntry();
        kEntry.devilId = pkDevil->m_partnerInfo->m_objectId;
        const RvCModelDataRecord* pkModel = pkInfo ? pkInfo->GetCModelData2(pkDevil->m_devilInfo->m_modelId) : nullptr;
        if (pkModel)
            kEntry.iconId = RvRecordValue<int32_t>(*pkModel, RvShortcutDevilField::ICON);
        std::string kText;
        if (!RvCoomon::BuildDevilDescription(kText, kAt->second))
            kText.clear();
        // A longer description is cut between characters to the entry's buffer.
        const std::string kCut = RvCoomon::CutUtf8(kText, sizeof(kEntry.description) - 1);
        std::memcpy(kEntry.description, kCut.data(), kCut.size());
        kEntry.valid = 1;
        bChanged = true;
    }
    if (bChanged && Window())
        SendView();
}

void RvInterfaceDevilBankTask::UpdateDays(const RvPlayerData& kData)
{
    if (kData.m_devilBankLoaded != 1)
        return;
    int32_t iDays = -1;
    if (kData.m_devilBankTime.m_seconds != -1) {
        const float fRemaining = kData.m_devilBankTime.m_endTime - GetTaskTime();
        if (fRemaining <= 0.0f)
            iDays = 0;
        else
            iDays = std::min(MAX_DAYS, 1 + static_cast<int32_t>(std::floor(fRemaining / SECONDS_PER_DAY)));
    }
    // This runs at each synchronisation, so the window is only touched when the number of days
    // changes.
    if (iDays == daysShown)
        return;
    daysShown = iDays;
    view.daysLeft = iDays;
    if (Window())
        Window()->SetContents(view);
}

void RvInterfaceDevilBankTask::SendView()
{
    view.daysLeft = daysShown;
    for (int i = 0; i < SLOTS; ++i) {
        DevilBankView::Row& kRow = view.rows[i];
        // An empty slot gets icon -1, while a devil without a model record keeps icon 0, so the
        // two stay distinct in the view.
        kRow.iconId = entries[i].valid ? entries[i].iconId : -1;
        kRow.usable = 1;
        std::memcpy(kRow.description, entries[i].description, sizeof(kRow.description));
    }
    if (RvUI_Window_DevilBank* pkWindow = Window())
        pkWindow->SetContents(view);
}

bool RvInterfaceDevilBankTask::TakesMessage(uint8_t& ucState, uint32_t uiCode)
{
    if (uiCode == MSG_DEVIL_LIST || uiCode == RV_TMES_DEVIL_TRANSFER_REFUSED) {
        // A reply is recorded in any state, even before the bank is ready, and the caller is told
        // not to handle it further.
        ucState &= static_cast<uint8_t>(~STATE_PENDING);
        ucState |= STATE_REPLY_SEEN;
        return false;
    }
    // Messages refused here are dropped, not queued: state 0x1 lets them through, 0x3 and 0x5 do
    // not.
    return (ucState & STATE_READY) && !(ucState & (STATE_PENDING | STATE_REPLY_SEEN));
}

bool RvInterfaceDevilBankTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    if (!TakesMessage(state, uiCode))
        return true;
    switch (uiCode) {
    case MSG_BUTTON:
        OnCommand(pkMessage->GetParam1());
        break;
    case RvTaskMessage952::CODE:
        Deposit(*pkMessage);
        break;
    case RvTaskMessage956::CODE:
        if (const RvTaskMessage956* pkEvent = dynamic_cast<const RvTaskMessage956*>(pkMessage))
            OnIconEvent(*pkEvent);
        break;
    default:
        break;
    }
    return true;
}

void RvInterfaceDevilBankTask::OnCommand(int32_t iButton)
{
    switch (iButton) {
    case 0:
        if (selected >= 0 && selected < SLOTS)
            RequestWithdraw(selected, -1);
        break;
    case 1:
        if (!TaskRuns(TICKET_TASK))
            if (RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance())
                pkManager->SendMessageToType(new RvProcRequestMessage(TICKET_INTERFACE, 0, 0, 0, 0),
                                             RV_TASK_TYPE_GAME_PROC_MANAGER);
        break;
    case 2:
        if (selected >= 0 && selected < SLOTS) {
            if (TaskRuns(DETAIL_TASK))
                ShowDetail(selected);
            else
                OpenDetail(selected);
        }
        break;
    case 3:
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        break;
    default:
        break;
    }
}

void RvInterfaceDevilBankTask::OnIconEvent(const RvTaskMessage956& kEvent)
{
    const int32_t iSubId = kEvent.GetSourceWord(4);
    // Source word 0 is the window handle, word 4 the control's sub id and word 5 the slot. The
    // title bar controls report through the same message and must not be taken for slots.
    if (!windowHandle || kEvent.GetSourceWord(0) != windowHandle || kEvent.GetSourceWord(1) == 2 ||
        iSubId == GCD::SUB_MINIMIZE || iSubId == GCD::SUB_MAXIMIZE || iSubId == GCD::SUB_CLOSE)
        return;
    const int32_t iSlot = kEvent.GetSourceWord(5);
    const int32_t iListWindow = RvUI_InterfaceManager::GetWindow(LIST_WINDOW_ID);
    const int32_t iButton = kEvent.GetButton();
    const int32_t iAction = kEvent.GetAction();
    if (iButton == 0 && iAction == KvUI_IconCtrl::ACTION_CLICK) {
        // A second click on the selected slot withdraws its devil. The selection is cleared even
        // if nothing was sent, so the click after that selects again. With nothing selected, slot
        // -1 matches too, but RequestWithdraw refuses it.
        if (iSlot == selected) {
            RequestWithdraw(iSlot, -1);
            selected = -1;
        } else if (iSlot >= 0 && iSlot < SLOTS) {
            selected = iSlot;
            if (TaskRuns(DETAIL_TASK))
                ShowDetail(iSlot);
        }
    } else if (iButton == 0 && iAction == KvUI_IconCtrl::ACTION_DROP && kEvent.GetTargetKind() == 1) {
        const int32_t iTargetWindow = kEvent.GetTargetIconWindowHandle();
        const int32_t iTarget = kEvent.GetTargetIconMainIndex();
        // The handle is also tested for 0, so that a partner list that is not open cannot match a
        // target handle of 0.
        if (iListWindow && iTargetWindow == iListWindow) {
            RequestWithdraw(iSlot, iTarget);
            selected = -1;
        } else if (iTargetWindow == windowHandle && iTarget != iSlot) {
            // Only a drop on another slot of the bank moves the devil: an index of another window's control is
            // no bank slot.
            RequestMove(iSlot, iTarget);
            selected = -1;
        }
    } else if (iButton == 0 && iAction == KvUI_IconCtrl::ACTION_DROP && kEvent.GetTargetKind() == 2) {
        // A drop on the list window itself names no partner slot, so the target is -1, as for a
        // withdraw by click.
        if (iListWindow && kEvent.GetTargetWindowHandle() == iListWindow) {
            RequestWithdraw(iSlot, -1);
            selected = -1;
        }
    } else if (iButton == 1 && iAction == KvUI_IconCtrl::ACTION_CLICK && iSlot >= 0 && iSlot < SLOTS) {
        if (TaskRuns(DETAIL_TASK))
            ShowDetail(iSlot);
        else
            OpenDetail(iSlot);
    }
}

// The pending bit is set only when a message was posted; a refused call leaves the bank open for
// the next input.
bool RvInterfaceDevilBankTask::RequestWithdraw(int32_t iSlot, int32_t iTarget)
{
    if (!IsEntryValid(iSlot))
        return false;
    const int64_t llId = entries[iSlot].devilId;
    PostToAllTasks(new RvTaskMessage953(DevilBankLow(llId), DevilBankHigh(llId), iTarget));
    state |= STATE_PENDING;
    return true;
}

bool RvInterfaceDevilBankTask::RequestMove(int32_t iSlot, int32_t iTarget)
{
    // The target must be checked before it is narrowed to a byte below: -1 would otherwise go out
    // as slot 255.
    if (!IsEntryValid(iSlot) || iTarget < 0 || iTarget >= SLOTS)
        return false;
    const int64_t llId = entries[iSlot].devilId;
    PostToAllTasks(new RvTaskMessage197(DEVIL_PLACE_BANK, DevilBankLow(llId), DevilBankHigh(llId), DEVIL_PLACE_BANK,
                                        static_cast<uint8_t>(iTarget)));
    state |= STATE_PENDING;
    return true;
}

bool RvInterfaceDevilBankTask::ShowDetail(int32_t iSlot)
{
    if (!IsEntryValid(iSlot))
        return false;
    // Slot and source share one parameter, the source in the upper 16 bits: slot 7 gives 7 + 3 *
    // 65536 = 196615.
    return PostToTaskType(new RvTaskMessage(MSG_DETAIL, 1, iSlot | (BANK_SOURCE << 16)), DETAIL_TASK);
}

bool RvInterfaceDevilBankTask::OpenDetail(int32_t iSlot)
{
    if (!IsEntryValid(iSlot))
        return false;
    // The start request carries slot and source as separate parameters. If the task already runs,
    // it gets the same 0 and -1 as from the destructor; callers that want to show a devil there
    // use ShowDetail.
    if (!TaskRuns(DETAIL_TASK))
        return PostToTaskType(new RvProcRequestMessage(DETAIL_INTERFACE, iSlot, BANK_SOURCE, 0, 0),
                              RV_TASK_TYPE_GAME_PROC_MANAGER);
    return PostToTaskType(new RvTaskMessage(MSG_DETAIL, 0, -1), DETAIL_TASK);
}

bool RvInterfaceDevilBankTask::Deposit(const RvTaskMessage& kMessage)
{
    const RvTaskMessage952* pkDeposit = dynamic_cast<const RvTaskMessage952*>(&kMessage);
    const RvPlayerData* pkData = PlayerData();
    if (!pkDeposit || !pkData || pkData->m_devilBankLoaded != 1)
        return false;
    int32_t iTarget = pkDeposit->GetSlot();
    // A slot out of range stands for no choice, and the lowest free one is taken: with 0 to 2
    // filled, that is 3. A slot within range is passed on as it is, filled or not.
    if (iTarget < 0 || iTarget >= SLOTS) {
        iTarget = -1;
        for (int i = 0; i < SLOTS && iTarget < 0; ++i)
            if (!entries[i].valid)
                iTarget = i;
    }
    if (iTarget < 0) {
        // With the bank full no request goes out, so no reply would come either. The refusal is
        // posted to the list task directly to end its wait.
        PostToTaskType(new RvTaskMessage(RV_TMES_DEVIL_TRANSFER_REFUSED), LIST_TASK);
        return false;
    }
    PostToAllTasks(new RvTaskMessage197(DEVIL_PLACE_PARTNERS, pkDeposit->GetIdLow(), pkDeposit->GetIdHigh(),
                                        DEVIL_PLACE_BANK, static_cast<uint8_t>(iTarget)));
    return true;
}
