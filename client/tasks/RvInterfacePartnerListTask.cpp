/*
 * Runs the partner list window: shows the player's devils slot by slot and lets the user select,
 * summon, return, move and release them. Most input is only noted when a message arrives; the next
 * Update carries it out, then builds a fresh set of rows from the player data. Those rows are
 * compared with the kept ones, and a slot is redrawn when its row differs. A release passes
 * through a yes/no dialog, and until its answer arrives buttons, drags and icon clicks are
 * ignored. The window is restored as the last step of an Update, after its rows have been drawn.
 */
#include "client/tasks/RvInterfacePartnerListTask.h"
#include "client/game/records/RvSocialMessages.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/KvUI_CtrlStateEvent.h"
#include "client/tasks/RvDialogAnswerMessage.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/GTMLText.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PartnerList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfacePartnerListTask);

namespace {

constexpr uint32_t COMP_MSG_RESET = 282;
constexpr uint32_t COMP_MSG_REFRESH = RvTaskMessage404::CODE;
constexpr uint32_t COMP_MSG_SHOW = RV_TMES_PARTNER_LIST_AGAIN;
constexpr uint32_t COMP_MSG_BUTTON = RV_TMES_PARTNER_LIST_BUTTON;
constexpr uint32_t COMP_MSG_DRAG = RV_TMES_PARTNER_LIST_ICON_DRAG;
constexpr uint32_t COMP_MSG_ICON = RV_TMES_PARTNER_LIST_ICON_CLICK;
constexpr uint32_t COMP_MSG_UNSELECT = RV_TMES_PARTNER_LIST_UNSELECT;
constexpr uint32_t COMP_MSG_RELEASE_ANSWER = 840;
constexpr uint32_t COMP_MSG_DETAIL = RV_TMES_DEVIL_DETAIL_SHOW;
constexpr int32_t COMP_INTERFACE_DETAIL = RV_INTERFACE_NAKAMA;
constexpr int32_t COMP_INTERFACE_YES_NO = RV_INTERFACE_YES_NO;
constexpr int32_t COMP_YES_NO_TASK = RV_TASK_TYPE_INTERFACE_YES_NO;
constexpr int32_t COMP_COMPENDIUM_TASK = RV_TASK_TYPE_INTERFACE_DEVIL_BOOK;
constexpr int32_t COMP_COMPENDIUM_INTERFACE = RV_INTERFACE_DEVIL_BOOK;
constexpr int32_t COMP_KEY_ITEM_TASK = RV_TASK_TYPE_INTERFACE_PRECIOUS;
constexpr int32_t COMP_KEY_ITEM_INTERFACE = RV_INTERFACE_PRECIOUS;
// The release question shows an item icon beside its message, which is why AskRelease also has to
// supply an icon number.
constexpr int32_t COMP_DIALOG_FLAGS = RvUI_Window_YesNo::LAYOUT_ITEM_MESSAGE | RvUI_Window_YesNo::FLAG_DARK_BACKGROUND;
constexpr int32_t COMP_TEXT_SUMMON = 110;
constexpr int32_t COMP_TEXT_RETURN = 111;
constexpr int32_t COMP_TEXT_RELEASE = 25050;
constexpr int32_t COMP_KIND_TABLE = 4;
constexpr int32_t COMP_KIND_CELL = 5;
constexpr int32_t COMP_KIND_BUTTON = 8;
constexpr int32_t COMP_KIND_LABEL = 9;
constexpr int32_t COMP_KIND_COLOR = 14;
// The part numbers are the last component of a row's GCD; -1 in that place addresses the row's
// cell as a whole.
constexpr int32_t COMP_PART_ICON = 0;
constexpr int32_t COMP_PART_LEVEL = 1;
constexpr int32_t COMP_PART_COST = 3;
constexpr int32_t COMP_PART_HP = 4;
constexpr int32_t COMP_PART_MP = 5;
constexpr int32_t COMP_PART_NAME = 6;
// A player in this state makes every filled row neither ready nor usable, so summoning and
// releasing are both blocked.
constexpr uint8_t COMP_STATE_CANNOT_ACT = 6;
constexpr uint32_t COMP_CYAN = 0xFFDCFFFFu;
constexpr uint32_t COMP_GREY = 0xFF808080u;
constexpr uint32_t COMP_YELLOW = 0xFFFFFFB6u;
constexpr uint32_t COMP_RED = 0xFFFF4040u;
constexpr uint32_t COMP_EMPTY_COLOR = 0x1A9EC0E3u;
constexpr size_t COMP_LABEL_UNITS = 10;
constexpr size_t COMP_CAPTION_UNITS = 8;
constexpr size_t COMP_ROW_UNITS = 64;
constexpr size_t COMP_BALLOON_UNITS = 2002;
constexpr size_t COMP_QUESTION_SIZE = 128;
// The two drop values are compared with the first parameter of a drag message, the dropped event
// with the second.
constexpr int32_t COMP_DROP_ON_ICON = 1;
constexpr int32_t COMP_DROP_OUTSIDE = 3;
constexpr int32_t COMP_EVENT_DROPPED = 3;

void CompPostProc(RvTaskMessage* pkMessage)
{
    PostToTaskType(pkMessage, RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Object ids are 64 bits wide but messages carry 32-bit numbers, so an id travels as two halves:
// 0x0000000100000002 becomes low 2 and high 1.
int32_t CompLow(uint64_t ullId)
{
    return static_cast<int32_t>(ullId & 0xFFFFFFFFu);
}

// The upper half keeps its bit pattern as a signed number, so an id with the top bit set gives a
// negative value; OnReleaseAnswer relies on that.
int32_t CompHigh(uint64_t ullId)
{
    return static_cast<int32_t>(ullId >> 32);
}

// A null text becomes an empty one, so the result of a message lookup can be passed in directly.
// The limit counts UTF-16 units, not UTF-8 bytes.
std::u16string CompText(const char* pcText, size_t stUnits)
{
    return KvUI_Utf8ToBoundedText(pcText ? pcText : "", stUnits).Units();
}

// Codes as DrawRow uses them: 0 for a ready row, 1 for the partner that is out, 2 for a row that
// is not ready, 3 for the value that blocks the summon.
uint32_t CompColor(int iCode)
{
    switch (iCode) {
    case 1:
        return COMP_YELLOW;
    case 2:
        return COMP_GREY;
    case 3:
        return COMP_RED;
    default:
        return COMP_CYAN;
    }
}

// The event is posted first and its payload filled afterwards through the returned pointer. If no
// event comes back or the payload has another type, nothing is set.
void CompLabel(const GCD& kGCD, const std::u16string& kText, uint32_t uiColor)
{
    if (KvUI_ControlEvent* pkEvent = KvUI_GFCManager::PostCtrlEventByGCD(kGCD, 10))
        if (KvUI_LabelEventData* pkData = dynamic_cast<KvUI_LabelEventData*>(pkEvent->m_pkPayload)) {
            pkData->SetText(kText);
            pkData->SetColor(uiColor);
        }
}

// Works like CompLabel, but for a bar with a value and a maximum; an empty slot sends 0 for both.
void CompGauge(const GCD& kGCD, int32_t iValue, int32_t iMaximum)
{
    if (KvUI_ControlEvent* pkEvent = KvUI_GFCManager::PostCtrlEventByGCD(kGCD, 12))
        if (KvUI_PointBarEventData* pkData = dynamic_cast<KvUI_PointBarEventData*>(pkEvent->m_pkPayload)) {
            pkData->SetValue(iValue);
            pkData->SetMaximum(iMaximum);
        }
}

// "%d", or "0%d" up to 9.
std::string CompTwoDigits(int32_t iValue)
{
    char acText[16];
    std::snprintf(acText, sizeof(acText), iValue <= 9 ? "0%d" : "%d", iValue);
    return acText;
}

// Decides whether a slot must be redrawn, so a field missing here cannot cause a redraw by itself.
// The cast and cooldown start ticks are left out on purpose of the merge in Update, which takes
// new ones only when the matching end time changes.
bool CompSameRow(const PartnerListRow& a, const PartnerListRow& b)
{
    return a.ready == b.ready && a.devilNo == b.devilNo && a.devilId == b.devilId && a.selected == b.selected &&
           a.active == b.active && a.castEnd == b.castEnd && a.cooldownEnd == b.cooldownEnd && a.level == b.level &&
           a.hp == b.hp && a.maxHp == b.maxHp && a.mp == b.mp && a.maxMp == b.maxMp && a.cost == b.cost &&
           a.blockFlags == b.blockFlags && std::memcmp(a.effects, b.effects, sizeof(a.effects)) == 0;
}

} // namespace

// Takes over the list window if it exists, otherwise creates it. Showing it is left to Update
// through restorePending, because the rows have no content yet.
RvInterfacePartnerListTask::RvInterfacePartnerListTask()
{
    SetName("RvInterfacePartnerListTask");
    SetTypeId(TYPE_ID);
    // A devilNo below 1 marks an empty slot everywhere in this task.
    for (PartnerListRow& kRow : rows)
        kRow.devilNo = 0;
    window = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (window) {
        const KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window);
        if (pkWindow && pkWindow->GetState() != KvUI_WindowCtrl::STATE_NORMAL)
            restorePending = 1;
    } else {
        window = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
        // A new window is closed again at once, so that it stays away until the first complete
        // Update has filled it and restores it.
        if (KvUI_WindowCtrl* pkWindow = window ? KvUI_GFCManager::GetWindowCtrl(window) : nullptr)
            pkWindow->Close(nullptr);
        restorePending = 1;
    }
    if (!window)
        return;
    // Button 1 serves for both summon and return; RefreshButtons changes this caption when the
    // selected row becomes, or stops being, the partner that is out.
    PostButtonCaption(1, COMP_TEXT_SUMMON);
    if (KvUI_ControlEvent* pkEvent = KvUI_GFCManager::PostCtrlEventByGCD(GCD(window, COMP_KIND_TABLE), 0))
        if (auto* pkData = dynamic_cast<KvUI_TableSettingsEventData*>(pkEvent->m_pkPayload))
            pkData->SetRow(-1);
}

// Looks the window up by its id before using the kept handle, since the window may already be
// gone. The end message to the process manager is sent only when there was still a window to
// close.
RvInterfacePartnerListTask::~RvInterfacePartnerListTask()
{
    KvUI_WindowCtrl* pkWindow =
        RvUI_InterfaceManager::GetWindow(WINDOW_ID) ? KvUI_GFCManager::GetWindowCtrl(window) : nullptr;
    if (pkWindow) {
        pkWindow->Close(nullptr);
        CompPostProc(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0));
    }
}

// Drops an action noted before the start, so the first Update does not run it.
bool RvInterfacePartnerListTask::Initialize()
{
    action = ACTION_NONE;
    return true;
}

// Falls back to the global task manager while the task has no manager of its own.
RvPlayerInfoAccess* RvInterfacePartnerListTask::PlayerInfo() const
{
    return FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
}

RvPlayerData* RvInterfacePartnerListTask::PlayerData() const
{
    RvPlayerInfoAccess* pkInfo = PlayerInfo();
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

RvTask* RvInterfacePartnerListTask::FindTaskOfType(int32_t iType) const
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    return pkManager ? pkManager->FindTask(iType) : nullptr;
}

// Uses find instead of the index operator, which would insert an empty entry and so raise the
// devil count shown in the header. The result is null for a missing slot, a slot with an empty
// pointer or missing player data.
const RvUnitData* RvInterfacePartnerListTask::DevilAt(int32_t iSlot) const
{
    const RvPlayerData* pkData = PlayerData();
    if (!pkData)
        return nullptr;
    const auto kAt = pkData->m_devils.find(iSlot);
    return kAt != pkData->m_devils.end() ? kAt->second.Get() : nullptr;
}

// There is room for one action only: a second note before the next Update replaces the first,
// along with its row and drag slots.
void RvInterfacePartnerListTask::Note(int32_t iAction, int32_t iRow, int32_t iFrom, int32_t iTo)
{
    action = iAction;
    actionRow = iRow;
    dragFrom = iFrom;
    dragTo = iTo;
}

// Mode 0 toggles, mode 1 closes, and any other mode opens the window unless it is already in the
// normal state. In mode 0 every state other than closed counts as open, so the window is then
// closed.
void RvInterfacePartnerListTask::ShowWindow(int iMode)
{
    window = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    KvUI_WindowCtrl* pkWindow = window ? KvUI_GFCManager::GetWindowCtrl(window) : nullptr;
    if (pkWindow) {
        const int32_t iState = pkWindow->GetState();
        const bool bClose = iMode == 1 || (iMode == 0 && iState != KvUI_WindowCtrl::STATE_CLOSED);
        if (bClose) {
            pkWindow->Close(nullptr);
            // Closing the window also ends the task, so both happen together here and in the
            // destructor.
            CompPostProc(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0));
        } else if (iMode == 0 || iState != KvUI_WindowCtrl::STATE_NORMAL) {
            // In mode 0 this point is reached only with a closed window, since any other state
            // took the branch above.
            restorePending = 1;
        }
        return;
    }
    // A close request without a window has nothing to do; without this check it would create one.
    if (iMode == 1)
        return;
    window = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    restorePending = 1;
}

// Sets flags or notes an action and leaves the work to Update; showing or closing the window and
// the release answer are handled right here. Every message, null included, returns true.
bool RvInterfacePartnerListTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const int32_t p1 = pkMessage->GetParam1();
    const int32_t p2 = pkMessage->GetParam2();
    switch (pkMessage->GetCode()) {
    case COMP_MSG_RESET:
        // Update then marks the kept rows empty, so each filled slot compares as different and is
        // drawn again in full.
        resetRows = 1;
        break;
    case COMP_MSG_REFRESH:
        refreshFlag = 1;
        break;
    case COMP_MSG_SHOW:
        if (p1 == 0)
            ShowWindow(0);
        break;
    case COMP_MSG_BUTTON:
        // While the release question is open no button works, the close button included; otherwise
        // the selection or slots could change under the pending question.
        if (busy)
            break;
        switch (p1) {
        case 0:
            Note(ACTION_DETAIL, selectedRow);
            break;
        case 1:
            Note(ACTION_SUMMON);
            break;
        case 2:
            Note(ACTION_RELEASE, selectedRow);
            break;
        case 3:
            // Closing happens at once and is not noted, so it does not replace an action that is
            // still waiting.
            ShowWindow(1);
            break;
        case 4:
            Note(ACTION_KEY_ITEMS);
            break;
        case 5:
            Note(ACTION_COMPENDIUM);
            break;
        default:
            break;
        }
        break;
    case COMP_MSG_DRAG: {
        const RvGenericEventMessage* pkEvent = dynamic_cast<const RvGenericEventMessage*>(pkMessage);
        // Only the final drop counts; the other events of a drag are ignored.
        if (busy || !pkEvent || p2 != COMP_EVENT_DROPPED)
            break;
        using W = RvGenericEventMessage;
        const int32_t iRow = pkEvent->GetWord(W::MAIN_INDEX);
        // A drop on an icon is a move only if source and target icon belong to the same window. A
        // drop outside asks for a release instead, and needs a row inside the table that is marked
        // usable.
        if (p1 == COMP_DROP_ON_ICON &&
            pkEvent->GetWord(W::WINDOW_HANDLE) == pkEvent->GetWord(W::TARGET_ICON_WINDOW_HANDLE))
            Note(ACTION_MOVE, -1, iRow, pkEvent->GetWord(W::TARGET_ICON_MAIN_INDEX));
        else if (p1 == COMP_DROP_OUTSIDE && iRow >= 0 && iRow < ROWS && rows[iRow].usable)
            Note(ACTION_RELEASE, iRow);
        break;
    }
    case COMP_MSG_ICON:
        if (busy)
            break;
        // The first click selects and the second summons. With row 2 selected, event 1 on row 5
        // notes the selection and sets the flag, so the following event 3 does nothing. The next
        // event 1 on row 5 clears the flag, and its event 3 notes the summon. Event 4 shows the
        // details of the row.
        if (p2 == 1 && p1 != selectedRow) {
            pressChangedSelection = 1;
            Note(ACTION_SELECT, p1);
        } else if (p2 == 1) {
            pressChangedSelection = 0;
        } else if (p2 == 3 && p1 == selectedRow && !pressChangedSelection) {
            Note(ACTION_SUMMON);
        } else if (p2 == 4) {
            Note(ACTION_DETAIL, p1);
        }
        break;
    case COMP_MSG_UNSELECT:
        if (p1 == 0) {
            selectedRow = -1;
            // -2 matches neither a row nor the -1 for no selection. If row 3 is unselected and
            // selected again before the next Update, it still differs from the posted value and
            // the detail window is told again.
            postedSelection = -2;
        }
        break;
    case COMP_MSG_RELEASE_ANSWER:
        OnReleaseAnswer(*pkMessage);
        break;
    default:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Actions

void RvInterfacePartnerListTask::RunAction()
{
    // The action is taken out before it runs, so each one runs once.
    const int32_t iAction = action;
    action = ACTION_NONE;
    switch (iAction) {
    case ACTION_DETAIL:
        ShowDetail(actionRow);
        break;
    case ACTION_RELEASE:
        // The lock is set only if the question was really sent, because nothing but its answer
        // clears it again.
        if (AskRelease(actionRow)) {
            busy = 1;
            pendingRow = actionRow;
        }
        break;
    case ACTION_SUMMON:
        Summon();
        break;
    case ACTION_SELECT:
        selectedRow = actionRow;
        break;
    case ACTION_MOVE:
        MoveDevil(dragFrom, dragTo);
        break;
    case ACTION_COMPENDIUM:
        Toggle(COMP_COMPENDIUM_TASK, COMP_COMPENDIUM_INTERFACE);
        break;
    case ACTION_KEY_ITEMS:
        Toggle(COMP_KEY_ITEM_TASK, COMP_KEY_ITEM_INTERFACE);
        break;
    default:
        break;
    }
}

// A running detail task is told to switch to the row; otherwise the process manager is asked to
// start it with that row. Rows outside the table or without a devil are ignored.
void RvInterfacePartnerListTask::ShowDetail(int32_t iRow)
{
    if (iRow < 0 || iRow >= ROWS || !DevilAt(iRow))
        return;
    if (FindTaskOfType(DETAIL_TASK))
        PostToTaskType(new RvTaskMessage(COMP_MSG_DETAIL, 1, iRow), DETAIL_TASK);
    else
        CompPostProc(new RvProcRequestMessage(COMP_INTERFACE_DETAIL, iRow, 0, 0, -1));
}

// Sends the summon or return skill for the selected row, or reports why it is blocked. The row is
// the one kept from an earlier Update, as actions run before the rows are rebuilt.
void RvInterfacePartnerListTask::Summon()
{
    if (selectedRow < 0 || selectedRow >= ROWS)
        return;
    const PartnerListRow& kRow = rows[selectedRow];
    const RvPlayerData* pkData = PlayerData();
    // If the selected devil is the partner already out, the same action means return instead of
    // summon.
    const bool bOut = pkData && static_cast<int64_t>(kRow.devilId) == pkData->m_partnerObjectId;
    if (kRow.ready) {
        PostToAllTasks(
            new RvTaskMessage87(bOut ? RETURN_SKILL : SUMMON_SKILL, CompLow(kRow.devilId), CompHigh(kRow.devilId)));
        cursorRow = selectedRow;
        return;
    }
    // Only the first matching reason is reported. Cooldown is tested before skill because an
    // unusable skill that is also cooling down sets both bits, and the cooldown message is the
    // more exact one.
    const uint8_t f = kRow.blockFlags;
    if (bOut) {
        if (f & BLOCK_COOLDOWN)
            RvCoomon::OutputSystemMessage(761, GetMessage(COMP_TEXT_RETURN), nullptr, 0);
        else if (f & BLOCK_SKILL)
            RvCoomon::OutputSystemMessage(762, GetMessage(COMP_TEXT_RETURN), nullptr, 0);
        return;
    }
    // Level and cost are reasons only for a summon; a return does not test them.
    if (f & BLOCK_COOLDOWN)
        RvCoomon::OutputSystemMessage(767, GetMessage(COMP_TEXT_SUMMON), nullptr, 0);
    else if (f & BLOCK_SKILL)
        RvCoomon::OutputSystemMessage(762, GetMessage(COMP_TEXT_SUMMON), nullptr, 0);
    else if (f & BLOCK_LEVEL)
        RvCoomon::OutputSystemMessage(769, nullptr, nullptr, 0);
    else if (f & BLOCK_COST)
        RvCoomon::OutputSystemMessage(766, nullptr, nullptr, 0);
}

// Reports the new slot to the other tasks and makes the same change in the local map. With devils
// in slots 2 and 5, a move from 2 to 5 swaps them; with slot 5 empty, the devil goes there and
// slot 2 disappears from the map.
void RvInterfacePartnerListTask::MoveDevil(int32_t iFrom, int32_t iTo)
{
    // The target is checked against the capacity last shown in the header. The source needs no
    // upper bound here, since DevilAt returns null for a slot that is not in the map.
    if (iTo < 0 || iFrom < 0 || iTo >= shownCapacity || iFrom == iTo)
        return;
    RvPlayerData* pkData = PlayerData();
    const RvUnitData* pkDevil = DevilAt(iFrom);
    if (!pkData || !pkDevil || !pkDevil->m_partnerInfo)
        return;
    const uint64_t ullId = static_cast<uint64_t>(pkDevil->m_partnerInfo->m_objectId);
    PostToAllTasks(new RvTaskMessage197(0, CompLow(ullId), CompHigh(ullId), 0, static_cast<uint8_t>(iTo)));
    // The list shows the move at once; the server's answer replaces the map.
    std::map<int32_t, RvUnitDataPtr>& kMap = pkData->m_devils;
    // The pointer is copied first, because the next steps overwrite or erase the source slot.
    RvUnitDataPtr spMoved = kMap[iFrom];
    const auto kTarget = kMap.find(iTo);
    // An entry with an empty pointer counts as a free slot. Erasing the source instead of leaving
    // an empty entry keeps the map's size equal to the number of devils shown.
    if (kTarget != kMap.end() && kTarget->second)
        kMap[iFrom] = kTarget->second;
    else
        kMap.erase(iFrom);
    kMap[iTo] = spMoved;
    if (cursorRow == iFrom)
        cursorRow = iTo;
}

// Ends the task if it is running, otherwise asks the process manager to open its interface.
void RvInterfacePartnerListTask::Toggle(int32_t iTaskType, int32_t iInterface)
{
    if (FindTaskOfType(iTaskType))
        CompPostProc(new RvTaskMessage(RV_TMES_END_PROCESS, iTaskType, 0));
    else
        CompPostProc(new RvProcRequestMessage(iInterface, 0, 0, 0, -1));
}

// Returns true only if the dialog was requested. All checks come before the pending id is set, so
// a failed attempt leaves an earlier id unchanged.
bool RvInterfacePartnerListTask::AskRelease(int32_t iRow)
{
    const RvUnitData* pkDevil = iRow >= 0 && iRow < ROWS ? DevilAt(iRow) : nullptr;
    RvTask* pkTables = FindTaskOfType(RvGameInfoTask::TYPE_ID);
    const RvGameInfoTask* pkInfo = dynamic_cast<const RvGameInfoTask*>(pkTables);
    if (!pkDevil || !pkDevil->m_status || !pkDevil->m_devilInfo || !pkDevil->m_partnerInfo || !pkInfo)
        return false;
    // The model record supplies the icon for the dialog; without it no question is asked.
    const RvCModelDataRecord* pkModel = pkInfo->GetCModelData2(pkDevil->m_devilInfo->m_modelId);
    if (!pkModel)
        return false;
    pendingReleaseId = static_cast<uint64_t>(pkDevil->m_partnerInfo->m_objectId);
    // The length is bounded by the field size, so a name that fills the whole field without a
    // closing zero is read correctly.
    const std::string kName(pkDevil->m_status->m_name, strnlen(pkDevil->m_status->m_name, RvUnitStatus::NAME_SIZE));
    const std::string kText = RvCoomon::FormatDataText(GetMessage(COMP_TEXT_RELEASE), {kName}, COMP_QUESTION_SIZE - 1);
    const int32_t iIcon = RvRecordValue<int32_t>(*pkModel, RvShortcutDevilField::ICON);
    // The second value is the message code under which the answer returns, and the two id halves
    // come back with it so that OnReleaseAnswer can match them.
    CompPostProc(new RvDialogRequestMessage({.interfaceNumber = COMP_INTERFACE_YES_NO,
                                             .firstValue = COMP_DIALOG_FLAGS,
                                             .secondValue = static_cast<int32_t>(COMP_MSG_RELEASE_ANSWER),
                                             .text1 = kText.c_str(),
                                             .numbers = {iIcon},
                                             .object = window,
                                             .idLow = CompLow(pendingReleaseId),
                                             .idHigh = CompHigh(pendingReleaseId)}));
    // A row dragged out of the window need not have been selected; selecting it shows which devil
    // the question is about.
    selectedRow = iRow;
    return true;
}

// A first parameter of 0 is the consent. The release goes out only if both id halves match the
// pending id and one is pending at all, which ~0 denies.
void RvInterfacePartnerListTask::OnReleaseAnswer(const RvTaskMessage& kAnswer)
{
    const RvDialogAnswerMessage* pkAnswer = dynamic_cast<const RvDialogAnswerMessage*>(&kAnswer);
    if (kAnswer.GetParam1() == 0 && pkAnswer && pkAnswer->passValue1 == CompLow(pendingReleaseId) &&
        pkAnswer->passValue2 == CompHigh(pendingReleaseId) && pendingReleaseId != ~0ull) {
        // An id with its top bit set has a negative upper half and is not sent.
        if (CompHigh(pendingReleaseId) >= 0)
            PostToAllTasks(new RvTaskMessage198(CompLow(pendingReleaseId), CompHigh(pendingReleaseId)));
        // An open detail window gets 0 and row -1, where showing a row would send 1 and its
        // number, so it does not stay on the released devil.
        if (FindTaskOfType(DETAIL_TASK))
            PostToTaskType(new RvTaskMessage(COMP_MSG_DETAIL, 0, -1), DETAIL_TASK);
    }
    // Runs for every answer, refused or unmatched ones too: the pending id is cleared, the dialog
    // task ended and the input unlocked. Skipping it on any path would leave the list locked.
    pendingReleaseId = ~0ull;
    CompPostProc(new RvTaskMessage(RV_TMES_END_PROCESS, COMP_YES_NO_TASK, 0));
    busy = 0;
}

// ---------------------------------------------------------------------------------------------------------------
// The display

bool RvInterfacePartnerListTask::FlagState(const RvPlayerData& kData) const
{
    // One set flag out of 250 to 254 is enough; the result goes to the window's SetFlagState.
    for (uint32_t n = 250; n <= 254; ++n)
        if (kData.TestFlagSet256(n))
            return true;
    return false;
}

void RvInterfacePartnerListTask::ResizeTable(int32_t iCapacity)
{
    // The row count is read from the control itself, so a newly created window is brought to size
    // as well. Going from 5 rows to a capacity of 8 posts operation 1 with 3 rows, and from 8 to 5
    // operation 2 with 3.
    const GCD kTable(window, COMP_KIND_TABLE);
    const int32_t iNow = KvUI_GFCManager::GetTableItemCountByGCD(&kTable, 1);
    // A negative count gives no usable size to compare with, so nothing is posted.
    if (iNow < 0 || iNow == iCapacity)
        return;
    // At the end, so that the rows drawn so far stay on their slots.
    if (iNow < iCapacity)
        KvUI_GFCManager::PostTableEvent(kTable, 1, 1, iCapacity - iNow, 1);
    else
        KvUI_GFCManager::PostTableEvent(kTable, 2, 1, iNow - iCapacity, 1);
}

// Posts the count and the two item counters only when they differ from what was last shown. For 3
// devils and a capacity of 12 the text is "03/12".
void RvInterfacePartnerListTask::RefreshHeader(const RvPlayerData& kData, const RvUnitStatus& kStatus)
{
    const int32_t iCount = static_cast<int32_t>(kData.m_devils.size());
    const int32_t iCapacity = kData.m_devilCapacity;
    if (iCount != shownCount || iCapacity != shownCapacity) {
        shownCount = iCount;
        // MoveDevil checks its target slot against this value too, so it must follow the capacity
        // even if the text were to change.
        shownCapacity = iCapacity;
        const std::string kText = CompTwoDigits(iCount) + "/" + CompTwoDigits(iCapacity);
        if (KvUI_ControlEvent* pkEvent = KvUI_GFCManager::PostCtrlEventByGCD(GCD(window, COMP_KIND_LABEL, 0), 0))
            if (auto* pkData = dynamic_cast<KvUI_BitmapFontEventData*>(pkEvent->m_pkPayload)) {
                pkData->SetText(CompText(kText.c_str(), COMP_LABEL_UNITS));
                pkData->SetColor(static_cast<int32_t>(COMP_CYAN));
            }
    }
    // The second counter is the amount BuildRows compares with the summon cost.
    const int32_t aiValues[2] = {kStatus.m_itemCount799, kStatus.m_itemCount800};
    int32_t* apiShown[2] = {&shownCounterA, &shownCounterB};
    const uint32_t auiColors[2] = {COMP_GREY, COMP_CYAN};
    for (int i = 0; i < 2; ++i) {
        if (aiValues[i] == *apiShown[i])
            continue;
        *apiShown[i] = aiValues[i];
        if (KvUI_ControlEvent* pkEvent = KvUI_GFCManager::PostCtrlEventByGCD(GCD(window, COMP_KIND_COLOR, i), 0))
            if (auto* pkData = dynamic_cast<KvUI_ImageEventData*>(pkEvent->m_pkPayload))
                pkData->SetColor(COMP_CYAN);
        // Label 0 holds the devil count, so counter i uses label i + 1.
        if (KvUI_ControlEvent* pkEvent = KvUI_GFCManager::PostCtrlEventByGCD(GCD(window, COMP_KIND_LABEL, i + 1), 0))
            if (auto* pkData = dynamic_cast<KvUI_BitmapFontEventData*>(pkEvent->m_pkPayload)) {
                pkData->SetText(CompText(FormatNumberWithCommas(aiValues[i]), COMP_LABEL_UNITS));
                pkData->SetColor(static_cast<int32_t>(auiColors[i]));
            }
    }
}

// Fills one fresh row per devil, indexed by its map slot, and leaves the kept rows alone. Slots
// outside the table and devils with incomplete records are skipped and stay empty.
void RvInterfacePartnerListTask::BuildRows(PartnerListRow (&akFresh)[ROWS], const RvPlayerInfoAccess& kInfo,
                                           const RvPlayerData& kData, const RvUnitStatus& kPlayer) const
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    const RvGameSystem* pkClock =
        pkManager ? dynamic_cast<const RvGameSystem*>(pkManager->FindTask(RvGameSystem::TYPE_ID)) : nullptr;
    // Without a clock the time is 0, so any cooldown end above 0 counts as still running.
    const float fNow = pkClock ? pkClock->GetServerTime() : 0.0f;
    const auto kSummon = kData.m_skills.find(static_cast<uint32_t>(SUMMON_SKILL));
    const bool bPlayerCanAct = kPlayer.m_state != COMP_STATE_CANNOT_ACT;
    for (const auto& kEntry : kData.m_devils) {
        const RvUnitData* pkDevil = kEntry.second;
        if (kEntry.first < 0 || kEntry.first >= ROWS || !pkDevil || !pkDevil->m_devilInfo || !pkDevil->m_status ||
            !pkDevil->m_partnerInfo)
            continue;
        const RvUnitStatus& kStatus = *pkDevil->m_status;
        PartnerListRow& kRow = akFresh[kEntry.first];
        kRow.devilNo = pkDevil->m_devilInfo->m_devilId;
        kRow.devilId = static_cast<uint64_t>(pkDevil->m_partnerInfo->m_objectId);
        kRow.level = static_cast<uint8_t>(kStatus.m_level);
        kRow.hp = kStatus.m_hp;
        kRow.maxHp = kStatus.m_maxHp;
        kRow.mp = kStatus.m_mp;
        kRow.maxMp = kStatus.m_maxMp;
        kRow.cost = pkDevil->m_partnerInfo->m_summonCost;
        // One byte is kept back for the closing zero, so a longer name is cut instead of running
        // past the row's buffer.
        const size_t stName = strnlen(kStatus.m_name, sizeof(kRow.name) - 1);
        std::memcpy(kRow.name, kStatus.m_name, stName);
        kRow.name[stName] = '\0';
        int iEffect = 0;
        for (const auto& kEffect : kStatus.m_statusEffects) {
            if (iEffect >= 10)
                break;
            // At most ten effects are taken, and only those that have a record with a flags value
            // of 0. The index advances only for these, so the array has no gaps.
            if (kEffect.second.m_statusData &&
                RvRecordValue<uint8_t>(*kEffect.second.m_statusData, RvStatusField::FLAGS) == 0)
                kRow.effects[iEffect++] = static_cast<int32_t>(kEffect.first);
        }
        // Usable is separate from ready: it governs releasing, by button or by dragging out, while
        // ready governs summoning and returning.
        kRow.usable = !kStatus.HasStatusEffect801() && bPlayerCanAct ? 1 : 0;
        if (kSummon == kData.m_skills.end()) {
            kRow.ready = 0;
            kRow.blockFlags |= BLOCK_SKILL;
        } else {
            kRow.ready = kSummon->second.m_usable && bPlayerCanAct ? 1 : 0;
            kRow.cooldownEnd = kSummon->second.m_cooldownEnd;
            kRow.cooldownStart = static_cast<int32_t>(kSummon->second.m_lastUseTick);
            if (!kRow.ready)
                kRow.blockFlags |= BLOCK_SKILL;
            // The cooldown bit alone does not clear ready; that depends on the skill's own usable
            // mark and the player's state.
            if (fNow < kRow.cooldownEnd)
                kRow.blockFlags |= BLOCK_COOLDOWN;
        }
        // The partner already out is exempt, since it can be returned whatever its level or cost.
        // For the others, a level 25 devil with a level 20 player sets the level bit, and a cost
        // of 300 with 250 items sets the cost bit; either one clears ready.
        if (kStatus.m_unitId != kInfo.GetPartnerUnitId()) {
            if (kStatus.m_level > kPlayer.m_level) {
                kRow.blockFlags |= BLOCK_LEVEL;
                kRow.ready = 0;
            }
            if (kRow.cost > kPlayer.m_itemCount800) {
                kRow.blockFlags |= BLOCK_COST;
                kRow.ready = 0;
            }
        }
    }
    // While the player is using the summon or return skill on a devil, that devil's row carries
    // the progress of the cast.
    if ((kPlayer.m_skillId == SUMMON_SKILL || kPlayer.m_skillId == RETURN_SKILL) && kPlayer.m_actionItemId != -1) {
        for (PartnerListRow& kRow : akFresh) {
            if (kRow.devilNo < 1 || static_cast<int64_t>(kRow.devilId) != kPlayer.m_actionItemId)
                continue;
            if (kPlayer.m_actionState == 1) {
                kRow.castEnd = kPlayer.m_skillCastTime;
                kRow.castStart = kPlayer.m_skillStartTime;
            } else if (kPlayer.m_actionState == 2) {
                // An end of 0 is neither a running cast nor the -1 DrawRow takes as no cast, so it
                // leads there to overlay type 3.
                kRow.castEnd = 0.0f;
            }
        }
    }
}

// Builds the state event by hand and addresses it to the button, unlike the captions, which use
// PostCtrlEventByGCD.
void RvInterfacePartnerListTask::PostButtonState(int32_t iButton, bool bEnabled)
{
    KvUI_CtrlStateData* pkData = new KvUI_CtrlStateData();
    pkData->SetEnabled(bEnabled);
    KvUI_CtrlStateEvent* pkEvent = new KvUI_CtrlStateEvent(pkData);
    pkEvent->m_kGCD = GCD(window, COMP_KIND_BUTTON, 0, iButton);
    KvUI_GFCManager::PostEventMessage(pkEvent, true);
}

void RvInterfacePartnerListTask::PostButtonCaption(int32_t iButton, int32_t iTextId)
{
    if (KvUI_ControlEvent* pkEvent = KvUI_GFCManager::PostCtrlEventByGCD(GCD(window, COMP_KIND_BUTTON, 0, iButton), 0))
        if (auto* pkData = dynamic_cast<KvUI_ButtonEventData*>(pkEvent->m_pkPayload))
            pkData->SetCaption(CompText(GetMessage(iTextId), COMP_CAPTION_UNITS));
}

// Needs activeRow and the checked selection of the same Update, so it must run after both are set.
// Captions and states are posted only when they change.
void RvInterfacePartnerListTask::RefreshButtons(const PartnerListRow (&akFresh)[ROWS])
{
    const bool bSelected = selectedRow >= 0 && selectedRow < ROWS;
    // The caption reads return only while the selected row is the partner that is out; with no
    // selection it reads summon.
    const uint8_t ucSummon = bSelected && selectedRow == activeRow ? 0 : 1;
    if (ucSummon != captionIsSummon) {
        captionIsSummon = ucSummon;
        PostButtonCaption(1, ucSummon ? COMP_TEXT_SUMMON : COMP_TEXT_RETURN);
    }
    // Starting from the kept states means that a selected row without a devil changes only button
    // 1. Update clears such a selection before calling this.
    uint8_t aucWanted[3] = {button0Enabled, button1Enabled, button2Enabled};
    if (!bSelected) {
        aucWanted[0] = aucWanted[1] = aucWanted[2] = 0;
    } else {
        const bool bDevil = akFresh[selectedRow].devilNo >= 1;
        aucWanted[1] = bDevil ? 1 : 0;
        if (bDevil) {
            aucWanted[0] = 1;
            // Releasing needs a usable devil, while the detail button only needs a devil.
            aucWanted[2] = akFresh[selectedRow].usable ? 1 : 0;
        }
    }
    uint8_t* apucKept[3] = {&button0Enabled, &button1Enabled, &button2Enabled};
    for (int i = 0; i < 3; ++i) {
        if (*apucKept[i] == aucWanted[i])
            continue;
        *apucKept[i] = aucWanted[i];
        PostButtonState(i, aucWanted[i] != 0);
    }
}

// Posts the whole content of one slot. The two flags limit the costlier or disturbing parts: the
// cell's enabled state changes only between empty and filled, and the timers only when an end time
// moved.
void RvInterfacePartnerListTask::DrawRow(int32_t iRow, const PartnerListRow& kRow, bool emptinessChanged,
                                         bool timersChanged)
{
    const GCD kIcon(window, COMP_KIND_CELL, 0, iRow, -1, COMP_PART_ICON);
    const GCD kCell(window, COMP_KIND_CELL, 0, iRow, -1, -1);
    KvUI_ControlEvent* pkIconEvent = KvUI_GFCManager::PostCtrlEventByGCD(kIcon, 3);
    KvUI_IconEventData* pkIcon = pkIconEvent ? dynamic_cast<KvUI_IconEventData*>(pkIconEvent->m_pkPayload) : nullptr;
    char acText[64];
    // An empty slot is reset field by field, since the controls would otherwise keep showing the
    // devil that was there before.
    if (kRow.devilNo < 1) {
        if (pkIcon) {
            pkIcon->SetBaseColor(COMP_EMPTY_COLOR);
            if (GFormattedString* pkEmpty = GFormattedString::Create(u"")) {
                pkIcon->SetBalloonHelp(pkEmpty);
                // The local reference is given back once the event has been handed the string; the
                // images and help texts below follow the same pattern.
                pkEmpty->Release();
            }
            pkIcon->SetDragEnable(0);
            pkIcon->SetClickEnable(0);
            pkIcon->SetSelectable(1);
            pkIcon->SetSelected(0);
            pkIcon->SetNumber(-1);
            pkIcon->SetOverlayType(0);
            pkIcon->SetOverlayType(2);
            pkIcon->SetOverlayValues(-1.0f, 0.0f);
            pkIcon->SetSecondOverlay(-1.0f, 0.0f);
            pkIcon->SetText(u"");
        }
        CompGauge(GCD(window, COMP_KIND_CELL, 0, iRow, -1, COMP_PART_HP), 0, 0);
        CompGauge(GCD(window, COMP_KIND_CELL, 0, iRow, -1, COMP_PART_MP), 0, 0);
        std::snprintf(acText, sizeof(acText), "%d", -1);
        CompLabel(GCD(window, COMP_KIND_CELL, 0, iRow, -1, COMP_PART_COST), CompText(acText, COMP_ROW_UNITS),
                  COMP_GREY);
        CompLabel(GCD(window, COMP_KIND_CELL, 0, iRow, -1, COMP_PART_LEVEL), u"Lv  ", COMP_GREY);
        CompLabel(GCD(window, COMP_KIND_CELL, 0, iRow, -1, COMP_PART_NAME), u"NO DATA", COMP_GREY);
        if (emptinessChanged)
            if (RvUI_PartnerListCellCtrl* pkRow =
                    KvUI_Cast<RvUI_PartnerListCellCtrl>(KvUI_GFCManager::GetControlByGCD(kCell)))
                pkRow->SetEnabled(false);
        return;
    }

    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkIcon) {
        // Picture and help text come from the live player data, not from the row, which holds
        // neither.
        const RvUnitData* pkDevil = DevilAt(iRow);
        const RvGameInfoTask* pkInfo =
            pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
        const RvCModelDataRecord* pkModel = pkDevil && pkDevil->m_devilInfo && pkInfo
                                                ? pkInfo->GetCModelData2(pkDevil->m_devilInfo->m_modelId)
                                                : nullptr;
        const int32_t iImage = pkModel ? RvRecordValue<int32_t>(*pkModel, RvShortcutDevilField::ICON) : 0;
        // Image number 0 means there is no picture to load, so the slot's image is left as it is.
        if (iImage != 0)
            if (GBitmap* pkImage = KvUI_GFCManager::GetImageFromPaletteById(iImage)) {
                pkIcon->SetImageOnSlot(pkImage, 0);
                pkImage->Release();
            }
        std::string kHelp;
        if (RvCoomon::GetOwnedItemName(kHelp, iRow))
            if (GFormattedString* pkHelp = CreateGTMLText(CompText(kHelp.c_str(), COMP_BALLOON_UNITS).c_str())) {
                pkIcon->SetBalloonHelp(pkHelp);
                pkHelp->Release();
            }
        pkIcon->SetDragEnable(1);
        pkIcon->SetClickEnable(kRow.ready);
        pkIcon->SetSelectable(1);
        pkIcon->SetSelected(kRow.selected);
        pkIcon->SetText(kRow.active ? u"S" : u"");
        // This is the state without a timer; a cast handled below replaces it.
        pkIcon->SetOverlayType(kRow.ready ? 0 : 1);
        const RvGameSystem* pkClock =
            pkManager ? dynamic_cast<const RvGameSystem*>(pkManager->FindTask(RvGameSystem::TYPE_ID)) : nullptr;
        if (timersChanged && pkClock) {
            const int64_t llNow = pkClock->GetElapsedSinceSync();
            // Overlay times are total and elapsed seconds, made from millisecond ticks. A cast
            // from tick 10000 to 13000 seen at 11000 gives 3.0 and 1.0.
            if (kRow.castEnd > 0.0f && llNow < static_cast<int64_t>(pkClock->ServerTimeToTick(kRow.castEnd))) {
                const int64_t llEnd = pkClock->ServerTimeToTick(kRow.castEnd);
                pkIcon->SetOverlayType(2);
                pkIcon->SetOverlayValues(static_cast<float>(llEnd - kRow.castStart) * 0.001f,
                                         static_cast<float>(llNow - kRow.castStart) * 0.001f);
            } else if (kRow.castEnd == -1.0f && kRow.cooldownEnd > 0.0f) {
                const int64_t llEnd = pkClock->ServerTimeToTick(kRow.cooldownEnd);
                if (llNow < llEnd)
                    pkIcon->SetSecondOverlay(static_cast<float>(llEnd - kRow.cooldownStart) * 0.001f,
                                             static_cast<float>(llNow - kRow.cooldownStart) * 0.001f);
                else
                    pkIcon->SetSecondOverlay(-1.0f, 0.0f);
            } else if (kRow.castEnd != -1.0f) {
                pkIcon->SetOverlayType(3);
            }
        }
    }
    CompGauge(GCD(window, COMP_KIND_CELL, 0, iRow, -1, COMP_PART_HP), kRow.hp, kRow.maxHp);
    CompGauge(GCD(window, COMP_KIND_CELL, 0, iRow, -1, COMP_PART_MP), kRow.mp, kRow.maxMp);
    // Pads the cost with spaces to four characters so the numbers line up: 7 becomes "   7", 45
    // becomes "  45" and 1200 stays as it is.
    const char* pcCost = kRow.cost >= 1000 ? "%d" : kRow.cost >= 100 ? " %d" : kRow.cost >= 10 ? "  %d" : "   %d";
    std::snprintf(acText, sizeof(acText), pcCost, kRow.cost);
    // Being out wins over being ready, so the active partner keeps its colour even while the skill
    // is blocked.
    const int iBase = kRow.active ? 1 : kRow.ready ? 0 : 2;
    // Only the value that blocks the summon turns red; the rest of the row stays grey. The level
    // below follows the same rule.
    const int iCostColor = iBase == 2 && (kRow.blockFlags & BLOCK_COST) ? 3 : iBase;
    CompLabel(GCD(window, COMP_KIND_CELL, 0, iRow, -1, COMP_PART_COST), CompText(acText, COMP_ROW_UNITS),
              CompColor(iCostColor));
    // The level is read as a signed byte, so values from 128 up become negative and show no
    // number. Level 7 gives "Lv 7" and level 12 gives "Lv12".
    const int8_t cLevel = static_cast<int8_t>(kRow.level);
    if (cLevel < 0)
        std::snprintf(acText, sizeof(acText), "Lv  ");
    else
        std::snprintf(acText, sizeof(acText), cLevel >= 10 ? "Lv%d" : "Lv %d", cLevel);
    const int iLevelColor = iBase == 2 && (kRow.blockFlags & BLOCK_LEVEL) ? 3 : iBase;
    CompLabel(GCD(window, COMP_KIND_CELL, 0, iRow, -1, COMP_PART_LEVEL), CompText(acText, COMP_ROW_UNITS),
              CompColor(iLevelColor));
    CompLabel(GCD(window, COMP_KIND_CELL, 0, iRow, -1, COMP_PART_NAME), CompText(kRow.name, COMP_ROW_UNITS),
              CompColor(iBase));
    if (emptinessChanged)
        if (RvUI_PartnerListCellCtrl* pkRow =
                KvUI_Cast<RvUI_PartnerListCellCtrl>(KvUI_GFCManager::GetControlByGCD(kCell)))
            pkRow->SetEnabled(true);
}

// One pass runs flags, the noted action, the header, the fresh rows, the selection, the buttons
// and the changed slots, in that order. Later steps use the results of earlier ones, so the order
// matters.
bool RvInterfacePartnerListTask::Update()
{
    const RvPlayerData* pkFlags = PlayerData();
    const bool bFlagState = pkFlags && FlagState(*pkFlags);
    // The handle is fetched anew each time, because the window can be closed or created again
    // between two updates.
    window = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    RvUI_Window_PartnerList* pkWindow = KvUI_Cast<RvUI_Window_PartnerList>(KvUI_GFCManager::GetCtrl(window));
    if (resetRows) {
        resetRows = 0;
        for (PartnerListRow& kRow : rows)
            kRow.devilNo = 0;
    }
    if (refreshFlag) {
        refreshFlag = 0;
        if (pkWindow)
            pkWindow->SetFlagState(bFlagState);
    }
    // Runs before the rows are rebuilt, so a new selection or a move is already visible in this
    // pass.
    RunAction();

    RvPlayerInfoAccess* pkInfo = PlayerInfo();
    if (!pkInfo)
        return true;
    // A missing player status is the one case that returns false; with no player access, data or
    // window the method returns true and tries again on the next call.
    const RvUnitStatus* pkStatus = pkInfo->GetPlayerStatus();
    if (!pkStatus)
        return false;
    RvPlayerData* pkData = pkInfo->GetPlayerData();
    if (!pkData || !pkWindow)
        return true;

    // The table gets its size first, so that added rows exist before DrawRow posts to them.
    ResizeTable(pkData->m_devilCapacity);
    RefreshHeader(*pkData, *pkStatus);
    PartnerListRow akFresh[ROWS];
    BuildRows(akFresh, *pkInfo, *pkData, *pkStatus);

    // Drops a selection whose slot has become empty, for example after a release. The range test
    // comes first because the row is used as an index.
    if (selectedRow >= 0 && (selectedRow >= ROWS || akFresh[selectedRow].devilNo < 1))
        selectedRow = -1;
    // The mark goes into the fresh row, so the comparison below sees a changed selection and
    // redraws both the old and the new row.
    if (selectedRow >= 0)
        akFresh[selectedRow].selected = 1;
    // An open detail window follows the selection, but is told only once per change.
    if (selectedRow != postedSelection) {
        postedSelection = selectedRow;
        if (selectedRow >= 0 && FindTaskOfType(DETAIL_TASK))
            PostToTaskType(new RvTaskMessage(COMP_MSG_DETAIL, 1, selectedRow), DETAIL_TASK);
    }

    activeRow = -1;
    // The partner that is out is found by its object id on every pass, so the mark follows it when
    // it moves to another slot.
    for (int i = 0; i < ROWS; ++i)
        if (akFresh[i].devilNo >= 1 && static_cast<int64_t>(akFresh[i].devilId) == pkData->m_partnerObjectId) {
            activeRow = i;
            akFresh[i].active = 1;
        }
    RefreshButtons(akFresh);

    // The capacity may exceed the fixed row array, so the smaller of the two limits the loop.
    const int32_t iSlots = std::min<int32_t>(pkData->m_devilCapacity, ROWS);
    for (int i = 0; i < iSlots; ++i) {
        PartnerListRow& kKept = rows[i];
        const PartnerListRow& kFresh = akFresh[i];
        if (CompSameRow(kKept, kFresh))
            continue;
        // True only when a slot turns from empty to filled or back: 0 to 12 counts, while 12 to
        // 30, one devil replaced by another, does not.
        const bool emptinessChanged = kKept.devilNo != kFresh.devilNo && (kKept.devilNo < 1 || kFresh.devilNo < 1);
        const bool bCastChanged = kKept.castEnd != kFresh.castEnd;
        const bool bCooldownChanged = kKept.cooldownEnd != kFresh.cooldownEnd;
        // The start ticks are saved before the fresh row overwrites them, and put back if the
        // matching end time is unchanged. A running timer thus keeps the start it was first drawn
        // with.
        const int32_t iCastStart = kKept.castStart;
        const int32_t iCooldownStart = kKept.cooldownStart;
        kKept = kFresh;
        if (!bCastChanged)
            kKept.castStart = iCastStart;
        if (!bCooldownChanged)
            kKept.cooldownStart = iCooldownStart;
        const bool timersChanged = bCastChanged || bCooldownChanged;
        DrawRow(i, kKept, emptinessChanged, timersChanged);
    }

    // Comes last so the window appears with its rows already filled. The early returns above leave
    // the request pending, so it is served once the player data is there.
    if (restorePending) {
        restorePending = 0;
        if (KvUI_WindowCtrl* pkRestore = KvUI_GFCManager::GetWindowCtrl(window))
            pkRestore->OnRestore(nullptr, nullptr);
        // The flag state is set again for the restored window, even if no refresh message has
        // asked for it.
        if (pkWindow)
            pkWindow->SetFlagState(bFlagState);
    }
    return true;
}
