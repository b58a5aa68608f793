/*
 * Lets the player pick one item with reduced maximum endurance from a window and posts either a
 * repair request or a cancel for it. Refresh fills the window rows and, in the same order, the
 * records list, so a row number coming back from the window indexes records directly. A second
 * click on the chosen row or the OK button leads to Confirm, which asks through a separate dialog;
 * the answer returns to RecvMsg as a message and leads to RequestRepair. End closes the exchange
 * once, and the window itself goes with the destructor.
 */
#include "client/tasks/RvInterfaceRepairMaxEnduranceTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Repair.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <cstring>
#include <memory>
#include <string>

RV_INTERFACE_TASK(RvInterfaceRepairMaxEnduranceTask);

namespace {
constexpr int32_t REPAIR_WIDE_DIALOG_TASK = RV_TASK_TYPE_INTERFACE_YES_NO_WIDE;
constexpr int32_t REPAIR_WIDE_DIALOG = RV_INTERFACE_YES_NO_WIDE;
constexpr uint32_t REPAIR_END_PROCESS = RV_TMES_END_PROCESS;
constexpr int REPAIR_LOG = 12;
constexpr size_t REPAIR_TEXT_BYTES = 768;

RvPlayerInfo* RepairPlayerInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
}

const RvGameInfoTask* RepairGameInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

// Lower half of a 64-bit serial for messages that carry it as two 32-bit words: 0x0000000500000007
// gives 7 here and 5 from RepairHigh.
int32_t RepairLow(int64_t llValue)
{
    return static_cast<int32_t>(static_cast<uint64_t>(llValue) & 0xFFFFFFFFu);
}

// The cast to unsigned comes before the shift, so the sign bit is moved down like any other bit
// and the two halves join back to the same serial.
int32_t RepairHigh(int64_t llValue)
{
    return static_cast<int32_t>(static_cast<uint64_t>(llValue) >> 32);
}

std::string RepairItemName(const RvCItemDataRecord& kClient)
{
    return std::string(kClient.TextAt(RvTextField::CITEM_NAME));
}

} // namespace

RvInterfaceRepairMaxEnduranceTask::RvInterfaceRepairMaxEnduranceTask(int32_t iSkillId, uint8_t ucRequestByte,
                                                                     int16_t sKind)
    : skillId(iSkillId), requestByte(ucRequestByte), kind(sKind)
{
    SetTypeId(TYPE_ID);
    SetName("InterfaceRepairMaxEndurance");
}

RvInterfaceRepairMaxEnduranceTask::RvInterfaceRepairMaxEnduranceTask(const RvTaskMessage* pkRequest)
    : RvInterfaceRepairMaxEnduranceTask(0, 0, 0)
{
    // Another request leaves kind 0, which no cost text takes: the task ends at its first step.
    if (const RvProcRequest78Message* pkRepair = dynamic_cast<const RvProcRequest78Message*>(pkRequest)) {
        skillId = pkRepair->Get<0>();
        requestByte = pkRepair->Get<1>();
        kind = static_cast<int16_t>(pkRepair->Get<2>());
    }
}

// End only asks the process manager to remove the task, so the window stays up until the object is
// destroyed and is closed here.
RvInterfaceRepairMaxEnduranceTask::~RvInterfaceRepairMaxEnduranceTask()
{
    CloseWindow();
    records.clear();
}

// Resolves the handle anew on each call instead of keeping a pointer; callers must test for null,
// which is also the result while the handle is 0.
RvUI_Window_Repair* RvInterfaceRepairMaxEnduranceTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_Repair>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

bool RvInterfaceRepairMaxEnduranceTask::Initialize()
{
    windowHandle = 0;
    selectedEntry = -1;
    records.clear();
    pendingSerial = -1;
    refreshFlag = 0;
    OpenWindow();
    // A failed OpenWindow shows up here as well, because Refresh returns false without a window.
    // The task still reports a successful start: End has posted the cancel and the request to be
    // removed.
    if (!Refresh())
        End(true);
    return true;
}

// Takes over a window that already exists and restores it; only when there is none is a new one
// created.
bool RvInterfaceRepairMaxEnduranceTask::OpenWindow()
{
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (windowHandle) {
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle))
            pkWindow->OnRestore(nullptr, nullptr);
        return true;
    }
    windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    return windowHandle != 0;
}

void RvInterfaceRepairMaxEnduranceTask::CloseWindow()
{
    if (KvUI_WindowCtrl* pkWindow = windowHandle ? KvUI_GFCManager::GetWindowCtrl(windowHandle) : nullptr)
        pkWindow->Close(nullptr);
    // With the handle at 0 a second call does nothing and Window() yields null.
    windowHandle = 0;
}

// Rebuilds the list at most once per step, however many item lists arrived since the last one. A
// Refresh that fails leaves refreshFlag set, so the next step tries again.
bool RvInterfaceRepairMaxEnduranceTask::Update()
{
    if (refreshFlag && !ended)
        Refresh();
    return true;
}

// Rebuilds rows, costs and selection from the player's current items. It returns false when the
// window, the player status, the skill or its costs are not available; Initialize turns that into
// a cancel.
bool RvInterfaceRepairMaxEnduranceTask::Refresh()
{
    RvUI_Window_Repair* pkWindow = Window();
    RvPlayerInfo* pkPlayer = RepairPlayerInfo();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkWindow || !pkStatus)
        return false;
    // Cleared only after the window and status were found, so an early return leaves the old rows
    // and records still matching each other.
    records.clear();
    std::vector<RepairEntry> kEntries;
    for (const auto& kAt : pkStatus->m_items) {
        const RvItemRecord& kItem = kAt.second;
        // Items without a data record have no base value to compare with, and a nonzero flag byte
        // rules an item out as well.
        if (!kItem.m_itemData || RvRecordValue<uint8_t>(*kItem.m_itemData, RvItemField::FLAG) != 0)
            continue;
        const int32_t iBase = RvRecordValue<uint16_t>(*kItem.m_itemData, RvItemField::MAX_DURABILITY);
        const int32_t iCurrent = kItem.m_valueA;
        // Only a real loss is listed: base 100 with current 80 gets a row, base 100 with current
        // 100 does not.
        if (iCurrent >= iBase)
            continue;
        // Each entry carries a 6 KB description: built in place, never copied on the stack.
        kEntries.emplace_back();
        RepairEntry& kEntry = kEntries.back();
        kEntry.iconId = kItem.m_clientItemData ? kItem.m_clientItemData->Get<uint16_t>(RvTextField::CITEM_ICON) : 0;
        std::string kDescription;
        RvCoomon::BuildOwnedItemDescription(kDescription, kItem, -1, -1, true);
        // The text must be cut before the memcpy, which would otherwise run past the fixed field.
        // The copy adds no terminator; one byte is kept free for it, so the field has to start out
        // zeroed.
        RvCoomon::CutUtf8ToBytes(kDescription, sizeof(kEntry.description) - 1);
        std::memcpy(kEntry.description, kDescription.data(), kDescription.size());
        kEntry.currentMaxEndurance = iCurrent;
        kEntry.baseMaxEndurance = iBase;
        kEntry.flag = kItem.m_equipped;
        // Must stay in step with kEntries: each row added above gets its record here, and skipped
        // items get neither.
        records.push_back({kAt.first, static_cast<int32_t>(kItem.m_itemId), kItem.m_objectId});
    }
    pkWindow->SetItems(kEntries);

    const RvGameInfoTask* pkInfo = RepairGameInfo();
    const RvSkillDataRecord* pkSkill = pkInfo ? pkInfo->GetSkillData(skillId) : nullptr;
    if (!pkSkill)
        return false;
    // Kind 313 needs one cost and kind 314 two. Any other kind, including the 0 left by a foreign
    // request, gives 0 and fails the refresh.
    const size_t stNeeded = kind == KIND_ONE_COST ? 1 : kind == KIND_TWO_COSTS ? 2 : 0;
    if (stNeeded == 0)
        return false;
    if (pkSkill->m_kCosts.size() < stNeeded) {
        NiLogMessage(REPAIR_LOG, "RvInterfaceRepairMaxEnduranceTask::Refresh> skill %d has %u of the %u costs shown\n",
                     skillId, static_cast<unsigned>(pkSkill->m_kCosts.size()), static_cast<unsigned>(stNeeded));
        return false;
    }
    const int32_t iFirst = pkSkill->m_kCosts[0].Get<uint16_t>(RvTextField::COST_VALUE);
    // With a single cost, -1 is passed in place of the second one.
    if (stNeeded == 1)
        pkWindow->SetCost(iFirst, -1);
    else
        pkWindow->SetCost(iFirst, pkSkill->m_kCosts[1].Get<uint16_t>(RvTextField::COST_VALUE));
    // The rows may have moved, so an index chosen before the rebuild could now mean another item.
    // The selection is dropped and OK stays off until a new row is clicked.
    SetOkEnabled(false);
    refreshFlag = 0;
    selectedEntry = -1;
    return true;
}

// Once ended is set, each message is ignored, so a late answer or click cannot send a second
// request.
bool RvInterfaceRepairMaxEnduranceTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || ended)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_ITEMS_CHANGED:
        // Only marks the list as stale; Update does the rebuild. After a request has gone out the
        // list is left alone.
        if (pendingSerial < 0)
            refreshFlag = 1;
        break;
    case RvTaskMessage304::CODE:
    case RvTaskMessage307::CODE: {
        RvPlayerInfo* pkPlayer = RepairPlayerInfo();
        int32_t iUnit = 0;
        uint32_t uiSkill = 0;
        if (const RvTaskMessage304* pk304 = dynamic_cast<const RvTaskMessage304*>(pkMessage)) {
            iUnit = pk304->Get<0>();
            uiSkill = pk304->Get<1>();
        } else if (const RvTaskMessage307* pk307 = dynamic_cast<const RvTaskMessage307*>(pkMessage)) {
            iUnit = pk307->Get<0>();
            uiSkill = pk307->Get<1>();
        } else {
            break;
        }
        // The own unit's action with this skill is already being concluded, so the task ends
        // without posting a cancel. Messages for other units or skills pass by.
        if (pkPlayer && iUnit == pkPlayer->GetPlayerUnitId() && static_cast<int32_t>(uiSkill) == skillId)
            End(false);
        break;
    }
    case MSG_ANSWER:
        // Parameter 0 is the yes. RequestRepair checks the index again, since a rebuild while the
        // dialog was open resets the selection to -1. Another answer gives the OK button back.
        if (pkMessage->GetParam1() == 0)
            RequestRepair(selectedEntry);
        else
            SetOkEnabled(true);
        break;
    case RvTaskMessage956::CODE:
        if (const RvTaskMessage956* pkEvent = dynamic_cast<const RvTaskMessage956*>(pkMessage))
            SelectOrConfirm(*pkEvent);
        break;
    case RvTaskMessage957::CODE:
        if (const RvTaskMessage957* pkButton = dynamic_cast<const RvTaskMessage957*>(pkMessage)) {
            // The second test matters while no window is open: a message with handle 0 would
            // otherwise match the task's own 0.
            if (pkButton->GetWindowHandle() != windowHandle || !windowHandle)
                break;
            if (pkButton->GetMainIndex() == 0)
                End(true);
            else if (pkButton->GetMainIndex() == 1)
                Confirm(selectedEntry);
        }
        break;
    default:
        break;
    }
    return true;
}

// Handles clicks inside the window: the close control cancels, a new row becomes the selection,
// and a click on the row already selected counts as OK.
void RvInterfaceRepairMaxEnduranceTask::SelectOrConfirm(const RvTaskMessage956& kEvent)
{
    if (!windowHandle || kEvent.GetSourceWord(0) != windowHandle || kEvent.GetAction() != 1 ||
        kEvent.GetSourceWord(1) == 2)
        return;
    const int32_t iSub = kEvent.GetSourceWord(4);
    if (iSub == GCD::SUB_MINIMIZE || iSub == GCD::SUB_MAXIMIZE)
        return;
    if (iSub == GCD::SUB_CLOSE) {
        End(true);
        return;
    }
    const int32_t iEntry = kEvent.GetSourceWord(5);
    // Clicking row 3 selects it, clicking row 3 again asks for confirmation. If both values are
    // -1, Confirm refuses the negative index.
    if (iEntry == selectedEntry) {
        Confirm(iEntry);
    } else if (pendingSerial < 0) {
        selectedEntry = iEntry;
        SetOkEnabled(true);
    }
}

// Asks the question for one row and sends nothing to repair yet. It returns silently when a
// request is pending, the index is out of range or the item can no longer be found.
void RvInterfaceRepairMaxEnduranceTask::Confirm(int32_t iEntry)
{
    RvPlayerInfo* pkPlayer = RepairPlayerInfo();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    RvUI_Window_Repair* pkWindow = Window();
    if (pendingSerial >= 0 || !pkStatus || !pkWindow || iEntry < 0 || iEntry >= static_cast<int32_t>(records.size()))
        return;
    const RepairRecord& kRecord = records[static_cast<size_t>(iEntry)];
    // Looked up again by map key, because records holds no pointer into the item map, whose
    // entries may have changed since the refresh.
    const auto kTarget = pkStatus->m_items.find(kRecord.mapKey);
    if (kTarget == pkStatus->m_items.end() || !kTarget->second.m_clientItemData)
        return;
    const std::string kTargetName = RepairItemName(*kTarget->second.m_clientItemData);
    std::string kToolName;
    bool bTool = false;
    // The tool can be named only while the player's current action is this very skill; then the
    // item whose object id equals the action's item id is the tool. Otherwise the shorter text is
    // used.
    if (pkStatus->m_skillId == skillId) {
        for (const auto& kAt : pkStatus->m_items) {
            if (kAt.second.m_objectId == pkStatus->m_actionItemId && kAt.second.m_clientItemData) {
                kToolName = RepairItemName(*kAt.second.m_clientItemData);
                bTool = true;
                break;
            }
        }
    }
    // The client's formats are data: each takes only the names, as texts.
    const std::string kText =
        bTool ? RvCoomon::FormatDataText(GetMessage(TEXT_CONFIRM_WITH_TOOL), {kTargetName, kToolName},
                                         REPAIR_TEXT_BYTES - 1)
              : RvCoomon::FormatDataText(GetMessage(TEXT_CONFIRM), {kTargetName}, REPAIR_TEXT_BYTES - 1);
    // MSG_ANSWER travels along as the code under which the dialog reports back, and End uses the
    // same code to withdraw the question.
    PostToTaskType(new RvDialogRequestMessage({.interfaceNumber = REPAIR_WIDE_DIALOG,
                                               .requesterValue = 0,
                                               .secondValue = static_cast<int32_t>(MSG_ANSWER),
                                               .text1 = kText.c_str(),
                                               .object = windowHandle}),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
    // Keeps the button from asking twice; a no in RecvMsg enables it again.
    SetOkEnabled(false);
}

void RvInterfaceRepairMaxEnduranceTask::RequestRepair(int32_t iEntry)
{
    RvPlayerInfo* pkPlayer = RepairPlayerInfo();
    if (pendingSerial >= 0 || !pkPlayer || iEntry < 0 || iEntry >= static_cast<int32_t>(records.size()))
        return;
    const int64_t llSerial = records[static_cast<size_t>(iEntry)].serial;
    // The item is identified by its serial, not by its row or map key, and the request byte from
    // the opening request goes back with it.
    PostToAllTasks(
        new RvTaskMessage302(pkPlayer->GetPlayerUnitId(), requestByte, RepairLow(llSerial), RepairHigh(llSerial)));
    SetOkEnabled(false);
    pendingSerial = llSerial;
    // No cancel may follow a request that was sent, hence false.
    End(false);
}

// Runs once, guarded by ended. With bCancel it first posts message 296 for the skill action, using
// unit -1 when there is no player, then withdraws the dialog question and asks for the task's
// removal.
void RvInterfaceRepairMaxEnduranceTask::End(bool bCancel)
{
    if (ended)
        return;
    ended = true;
    if (bCancel) {
        RvPlayerInfo* pkPlayer = RepairPlayerInfo();
        PostToAllTasks(
            new RvTaskMessage296(pkPlayer ? pkPlayer->GetPlayerUnitId() : -1, static_cast<int8_t>(requestByte)));
    }
    // The question still open for this task is withdrawn from the wide dialog, not the dialog ended.
    PostToTaskType(new RvTaskMessage(REPAIR_END_PROCESS, REPAIR_WIDE_DIALOG_TASK, static_cast<int32_t>(MSG_ANSWER)),
                   REPAIR_WIDE_DIALOG_TASK);
    PostToTaskType(new RvTaskMessage(REPAIR_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceRepairMaxEnduranceTask::SetOkEnabled(bool bEnabled)
{
    if (RvUI_Window_Repair* pkWindow = Window())
        pkWindow->SetOkEnabled(bEnabled);
}
