/*
 * Connects the party window, its member menu, the drop-rule window and the invite prompt to the
 * player data and the server. RecvMsg receives notices and window events; party notices mostly
 * just set listDue or dropRuleDue, and Update does the refresh unless the window is minimised. A
 * refresh copies the party records into rows, sorts them, posts them to the window and then
 * recomputes the buttons and recruit toggles. Row numbers hold only until the next refresh, so the
 * member menu is closed on each one. Invites and friend requests share one pending kind in the
 * player data, which Update watches for changes.
 */
#include "client/tasks/RvInterfacePartyOperateTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceDialogTask.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Party.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Party_DRuleChange.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PopupMenu.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_Edit.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/data/RvClientMessageTable.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvInputState.h"
#include "engine/system/NiLog.h"

#include <algorithm>

RV_INTERFACE_TASK(RvInterfacePartyOperateTask);

namespace {
constexpr uint32_t PARTY_END_PROCESS = RV_TMES_END_PROCESS;
// Three numbers for the same prompt: the task is looked up to end it, the interface number
// requests it, and the window is where the typed name is read.
constexpr int32_t PARTY_INVITE_DIALOG_TASK = RV_TASK_TYPE_INTERFACE_YES_NO_EDIT;
constexpr int32_t PARTY_INVITE_INTERFACE = RV_INTERFACE_YES_NO_EDIT;
constexpr int32_t PARTY_INVITE_WINDOW = RV_WINDOW_YES_NO_EDIT;
constexpr size_t PARTY_MAX_FRIENDS = 100;
constexpr int32_t PARTY_NOTICE_INVITE_CANCELLED = 457;
constexpr int32_t PARTY_NOTICE_FRIEND_CANCELLED = 506;
// The command buttons of the party window.
constexpr int32_t PARTY_BUTTON_DROP_RULE = 0;
constexpr int32_t PARTY_BUTTON_INVITE = 1;
constexpr int32_t PARTY_BUTTON_DISBAND = 2;
constexpr int32_t PARTY_BUTTON_LEAVE = 3;
constexpr int32_t PARTY_BUTTON_CLOSE = 4;
// The entries of the member menu.
constexpr int32_t PARTY_MENU_WHISPER = 0;
// The menu entry numbers are also the indexes into the visibility array that OpenMemberMenu fills,
// so the two must change together.
constexpr int32_t PARTY_MENU_FRIEND_REQUEST = 6;
constexpr int32_t PARTY_MENU_CANCEL_FRIEND_REQUEST = 7;
constexpr int32_t PARTY_MENU_APPOINT_LEADER = 15;
constexpr int32_t PARTY_MENU_EXPEL = 16;
// A list entry of the party or drop-rule window was selected: param1 = window, param2 = row or entry.
constexpr uint32_t PARTY_LIST_EVENT = 959;
// Notices of the server.
constexpr uint32_t PARTY_RECRUIT_STATE_ANSWER = 283;  // the answer to the recruit-state request
constexpr uint32_t PARTY_RECRUIT_STATE_CHANGED = 284; // param1 = the unit whose recruit state changed
constexpr uint32_t PARTY_DROP_RULE_CHANGED = 370;
constexpr uint32_t PARTY_MEMBER_ZONE_CHANGED = 373;
constexpr uint32_t PARTY_MEMBER_STATE = 374;
// Requests to the server.
constexpr uint32_t PARTY_SEND_RECRUIT_STATE = 209; // param1 = the new recruit state
constexpr uint32_t PARTY_SEND_LEAVE = 350;
constexpr uint32_t PARTY_SEND_DISBAND = 351;
constexpr uint32_t PARTY_SEND_APPOINT_LEADER = 352; // param1 = the member's unit id
constexpr uint32_t PARTY_SEND_DROP_RULE = 353;      // param1 = the rule
constexpr uint32_t PARTY_SEND_EXPEL = 355;          // param1 = the member's unit id

RvPlayerInfo* PartyPlayerInfo()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

// Null when either the player-information task or its data is absent; callers treat that as
// nothing to show or send.
RvPlayerData* PartyPlayerData()
{
    RvPlayerInfo* pkInfo = PartyPlayerInfo();
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

const RvUnitStatus* PartyPlayerStatus()
{
    RvPlayerInfo* pkInfo = PartyPlayerInfo();
    return pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
}

// Without the event access task the player counts as not in an event, so invites and friend
// requests are not held back by it.
bool PartyEventPlaying()
{
    const RvEventPlayAccess* pkEvents = RvFindTask<RvEventPlayAccess>(RvEventPlayAccess::TYPE_ID);
    return pkEvents && pkEvents->IsPlaying();
}

// Asks the process manager to end the task of the given type; nothing is destroyed here directly.
void EndPartyProcess(int32_t iTypeId)
{
    PostToTaskType(new RvTaskMessage(PARTY_END_PROCESS, iTypeId, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool IsInviteKind(uint8_t ucKind)
{
    return ucKind == RvInterfacePartyOperateTask::KIND_INVITE_TYPING ||
           ucKind == RvInterfacePartyOperateTask::KIND_INVITE_SENT;
}

// Strict ordering of the member column: the player first, then the leader, then by unit id.
bool PartyMemberBefore(const RvInterfacePartyOperateTask::PartyRow& a, const RvInterfacePartyOperateTask::PartyRow& b)
{
    // With the player as unit 30, a leader 20 and a member 10, the order is 30, 20, 10: the two
    // flags decide before the ids are compared. Equal rows compare false both ways, as std::sort
    // requires.
    if (a.self != b.self)
        return a.self;
    if (a.leader != b.leader)
        return a.leader;
    return a.unitId < b.unitId;
}

} // namespace

RvInterfacePartyOperateTask::RvInterfacePartyOperateTask()
{
    SetTypeId(TYPE_ID);
    SetName("InterfacePartyOperate");
}

// Takes down whatever the task may have on screen. The invite prompt is ended only if it answers
// to this task, and the popup menu is closed only if this task opened it.
RvInterfacePartyOperateTask::~RvInterfacePartyOperateTask()
{
    CloseDropRuleWindow();
    if (RvUI_Window_Party* pkWindow = PartyWindow())
        pkWindow->Close(nullptr);
    partyWindow = 0;
    EndInviteDialog();
    if (menuOpen)
        CloseMemberMenu();
    rows.clear();
}

// Prefers the stored handle and falls back to a lookup by window id, so it also finds the window
// when partyWindow is 0. Null when there is no such window or the control is of another type.
RvUI_Window_Party* RvInterfacePartyOperateTask::PartyWindow() const
{
    const int32_t iHandle = partyWindow ? partyWindow : RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    return iHandle ? KvUI_Cast<RvUI_Window_Party>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
}

RvUI_Window_Party_DRuleChange* RvInterfacePartyOperateTask::RuleWindow() const
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(RULE_WINDOW_ID);
    return iHandle ? KvUI_Cast<RvUI_Window_Party_DRuleChange>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
}

RvUI_Window_PopupMenu* RvInterfacePartyOperateTask::MemberMenu()
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(MENU_WINDOW_ID);
    return iHandle ? KvUI_Cast<RvUI_Window_PopupMenu>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
}

// Swaps 0 and 1 and keeps 2; -1 marks a value without a counterpart, which ApplyDropRule refuses
// to send.
int32_t RvInterfacePartyOperateTask::RuleToDisplay(int32_t iRule)
{
    switch (iRule) {
    case 0:
        return 1;
    case 1:
        return 0;
    case 2:
        return 2;
    default:
        return -1;
    }
}

// The mapping is its own inverse, so one table serves both directions: rule 0 is shown as 1, and
// display value 1 goes back to rule 0.
int32_t RvInterfacePartyOperateTask::DisplayToRule(int32_t iDisplay)
{
    return RuleToDisplay(iDisplay);
}

// Turns the player's mark flags into 0 (neither), 1 (recruiting) or 2 (looking). Without a status
// the last known state is kept, so a missing player does not read as a change.
uint8_t RvInterfacePartyOperateTask::ReadRecruitState() const
{
    const RvUnitStatus* pkStatus = PartyPlayerStatus();
    if (!pkStatus)
        return recruitState;
    // The lowest bit is tested first and wins: flags 0x3 give 1, flags 0x2 give 2.
    if (pkStatus->m_markFlags & 0x1)
        return 1;
    if (pkStatus->m_markFlags & 0x2)
        return 2;
    return 0;
}

// Resets the working state before opening the window. It returns true even without player
// information; in that case the task asks for its own end instead of reporting failure.
bool RvInterfacePartyOperateTask::Initialize()
{
    partyWindow = ruleWindow = 0;
    minimised = leader = false;
    rows.clear();
    listDue = dropRuleDue = false;
    sortColumn = 0;
    std::fill(ascending, ascending + COLUMNS, true);
    lastPendingKind = 0;
    menuRow = menuMemberId = -1;
    menuOpen = false;
    RvPlayerInfo* pkInfo = PartyPlayerInfo();
    if (!pkInfo || !pkInfo->GetPlayerStatus()) {
        NiLogMessage(0, "RvInterfacePartyOperateTask::Initialize> no player information\n");
        EndSelf();
        return true;
    }
    ownUnitId = pkInfo->GetPlayerUnitId();
    recruitState = ReadRecruitState();
    OpenPartyWindow();
    return true;
}

// Creates the window or reuses the existing one, restores it and fills it at once without waiting
// for Update. OnToggleRequest also uses it to bring a minimised window back.
bool RvInterfacePartyOperateTask::OpenPartyWindow()
{
    int32_t iHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!iHandle)
        iHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    partyWindow = iHandle;
    RvUI_Window_Party* pkWindow = PartyWindow();
    if (!pkWindow) {
        partyWindow = 0;
        NiLogMessage(0, "RvInterfacePartyOperateTask::OpenPartyWindow> window %d could not be opened\n", WINDOW_ID);
        return false;
    }
    pkWindow->OnRestore(nullptr, nullptr);
    // Restored by the party key as well as by its own control: the window is shown normally now.
    minimised = false;
    // A window that cannot be filled from player data is closed again, so no empty shell stays on
    // screen.
    if (!RefreshMemberList() || !SendDropRuleDisplay()) {
        pkWindow->Close(nullptr);
        return false;
    }
    return true;
}

void RvInterfacePartyOperateTask::EndSelf()
{
    EndPartyProcess(TYPE_ID);
}

// The yes/no edit dialog is identified by task type alone, so its reply code is compared first:
// only a prompt that answers with INVITE_ANSWER is ended, and one opened for another purpose
// stays.
void RvInterfacePartyOperateTask::EndInviteDialog()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    const RvInterfaceDialogTask* pkDialog =
        pkManager ? dynamic_cast<const RvInterfaceDialogTask*>(pkManager->FindTask(PARTY_INVITE_DIALOG_TASK)) : nullptr;
    if (pkDialog && pkDialog->replyCode == static_cast<int32_t>(INVITE_ANSWER))
        EndPartyProcess(PARTY_INVITE_DIALOG_TASK);
}

bool RvInterfacePartyOperateTask::Update()
{
    // While minimised the flags stay set, so several notices add up to a single refresh once the
    // window is shown again.
    if (!minimised) {
        if (listDue) {
            RefreshMemberList();
            listDue = false;
        }
        if (dropRuleDue) {
            SendDropRuleDisplay();
            dropRuleDue = false;
        }
    }
    if (const RvPlayerData* pkData = PartyPlayerData()) {
        const uint8_t ucKind = pkData->m_pendingRequestKind;
        // The pending kind can change without any message reaching this task, so it is compared
        // with the last value seen and the buttons are recomputed only on a difference.
        if (ucKind != lastPendingKind) {
            RefreshButtons();
            // The prompt has no further use once the request is gone or the name has been sent.
            // Going from 0 to 8 (typing) leaves it open; going on to 9 (sent) or back to 0 ends
            // it.
            if (ucKind == KIND_NONE || ucKind == KIND_INVITE_SENT)
                EndInviteDialog();
            lastPendingKind = ucKind;
        }
    }
    CheckMenuOutsideClick();
    return true;
}

// Column 1 sorts by name, column 2 by zone id rather than by the zone name shown, and any other
// value by the member order. Rows with equal names or zones have no guaranteed order among
// themselves.
void RvInterfacePartyOperateTask::SortRows(std::vector<PartyRow>& kRows, int32_t iColumn, bool bAscending)
{
    auto kBefore = [iColumn](const PartyRow& a, const PartyRow& b) {
        switch (iColumn) {
        case 1:
            return a.name < b.name;
        case 2:
            return a.zoneId < b.zoneId;
        default:
            return PartyMemberBefore(a, b);
        }
    };
    // Sorting through reverse iterators gives the descending order with the same strict
    // comparison; negating it would make equal elements compare true, which std::sort does not
    // allow. Zones 3, 1, 2 become 1, 2, 3 or 3, 2, 1.
    if (bAscending)
        std::sort(kRows.begin(), kRows.end(), kBefore);
    else
        std::sort(kRows.rbegin(), kRows.rend(), kBefore);
}

// An out-of-range column falls back to column 0, which also keeps the index into ascending valid.
void RvInterfacePartyOperateTask::SortMembers()
{
    const int32_t iColumn = sortColumn >= 0 && sortColumn < COLUMNS ? sortColumn : 0;
    SortRows(rows, iColumn, ascending[iColumn]);
}

// Rebuilds rows from the player data and passes the result on to the window. Returns false,
// leaving the old rows in place, when there is no player data.
bool RvInterfacePartyOperateTask::RefreshMemberList()
{
    RvPlayerInfo* pkInfo = PartyPlayerInfo();
    const RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
    if (!pkData)
        return false;
    ownUnitId = pkInfo->GetPlayerUnitId();
    // Derived again on each rebuild: it becomes true only if the player's own record carries the
    // leader flag, so a handed-over leadership is dropped here.
    leader = false;
    rows.clear();
    for (const auto& kEntry : pkData->m_party) {
        const RvPartyMemberRecord& kMember = kEntry.second;
        PartyRow kRow;
        kRow.unitId = kEntry.first;
        kRow.name = kMember.m_name;
        kRow.zoneId = kMember.m_zoneId;
        kRow.zoneName = kMember.m_zoneName;
        kRow.leader = kMember.m_leaderFlag != 0;
        kRow.self = kEntry.first == ownUnitId;
        if (kRow.self && kRow.leader)
            leader = true;
        rows.push_back(kRow);
    }
    SortMembers();
    SendMemberList();
    // The old selection may now point at a different member, so no row stays selected.
    HighlightRow(-1);
    // Must follow the rebuild, because the button flags are taken from rows and leader.
    RefreshButtons();
    RefreshRecruitToggles();
    return true;
}

// Posts a copy of the rows with the sort column and directions. Their order must match rows
// exactly, since the window reports a selection back as a row number.
void RvInterfacePartyOperateTask::SendMemberList()
{
    RvUI_PartyListEvent* pkEvent = new RvUI_PartyListEvent();
    for (const PartyRow& kRow : rows) {
        RvUI_PartyWindowRow kWindowRow;
        RvUI_PartyWindowRow::CopyText(kWindowRow.memberName, kRow.name.c_str());
        RvUI_PartyWindowRow::CopyText(kWindowRow.zoneName, kRow.zoneName.c_str());
        kWindowRow.present = 1;
        kWindowRow.leader = kRow.leader ? 1 : 0;
        pkEvent->rows.push_back(kWindowRow);
    }
    pkEvent->sortColumn = sortColumn;
    for (int i = 0; i < COLUMNS; ++i)
        pkEvent->ascending[i] = ascending[i] ? 1 : 0;
    KvUI_GFCManager::PostEventMessage(pkEvent, false);
    // The menu remembers its member by row number, which may mean someone else after a new sort.
    if (MemberMenu())
        CloseMemberMenu();
}

bool RvInterfacePartyOperateTask::SendDropRuleDisplay()
{
    const RvPlayerData* pkData = PartyPlayerData();
    if (!pkData)
        return false;
    KvUI_GFCManager::PostEventMessage(new RvUI_PartyDropRuleEvent(RuleToDisplay(pkData->m_partyItemRule)), false);
    return true;
}

void RvInterfacePartyOperateTask::HighlightRow(int32_t iRow)
{
    if (RvUI_Window_Party* pkWindow = PartyWindow())
        pkWindow->SelectRow(iRow);
}

// Recomputes all button flags from scratch and keeps a copy in buttonFlags. Returns false and
// changes nothing when the window or the player data is missing.
bool RvInterfacePartyOperateTask::RefreshButtons()
{
    RvUI_Window_Party* pkWindow = PartyWindow();
    const RvPlayerData* pkData = PartyPlayerData();
    if (!pkWindow || !pkData)
        return false;
    uint32_t uiFlags = 0;
    if (rows.empty())
        uiFlags |= RvUI_Window_Party::FLAG_EMPTY;
    if (leader)
        uiFlags |= RvUI_Window_Party::FLAG_LEADER;
    // A pending invite is tested first because the invite button then serves to cancel it. The
    // no-invite flag is set only when there is neither an invite to cancel nor permission to start
    // one.
    if (IsInviteKind(pkData->m_pendingRequestKind))
        uiFlags |= RvUI_Window_Party::FLAG_INVITE_PENDING;
    else if (!CanInvite())
        uiFlags |= RvUI_Window_Party::FLAG_NO_INVITE;
    buttonFlags = uiFlags;
    pkWindow->SetButtonStates(uiFlags);
    return true;
}

// Sets both toggles from the state in the player's status, so a choice the server did not take
// over is put back here.
bool RvInterfacePartyOperateTask::RefreshRecruitToggles()
{
    RvUI_Window_Party* pkWindow = PartyWindow();
    const RvPlayerData* pkData = PartyPlayerData();
    if (!pkWindow || !pkData || !PartyPlayerStatus())
        return false;
    recruitState = ReadRecruitState();
    pkWindow->SetToggle(RvUI_Window_Party::TOGGLE_RECRUITING, recruitState == 1);
    pkWindow->SetToggle(RvUI_Window_Party::TOGGLE_LOOKING, recruitState == 2);
    // Recruiting needs a nonzero m_partyLeader and a free place: with 3 members it can be enabled,
    // with 5 it is not. Looking needs an empty party, so the two are not both enabled for a party
    // with members.
    pkWindow->EnableToggle(RvUI_Window_Party::TOGGLE_RECRUITING,
                           pkData->m_party.size() < MAX_MEMBERS && pkData->m_partyLeader != 0);
    pkWindow->EnableToggle(RvUI_Window_Party::TOGGLE_LOOKING, pkData->m_party.empty());
    return true;
}

// Sends the state the toggles now show, if it differs from the known one. recruitState is left
// alone here; it follows the player's status at the next refresh.
void RvInterfacePartyOperateTask::SendRecruitState()
{
    RvUI_Window_Party* pkWindow = PartyWindow();
    if (!pkWindow)
        return;
    // Recruiting takes precedence if both toggles are on; with both off the state sent is 0.
    const uint8_t ucState = pkWindow->GetToggle(RvUI_Window_Party::TOGGLE_RECRUITING) ? 1
                            : pkWindow->GetToggle(RvUI_Window_Party::TOGGLE_LOOKING)  ? 2
                                                                                      : 0;
    if (ucState == recruitState)
        return;
    PostToAllTasks(new RvTaskMessage(PARTY_SEND_RECRUIT_STATE, ucState, 0));
    // Both wait for the server's answer, whose list refresh enables them again.
    pkWindow->EnableToggle(RvUI_Window_Party::TOGGLE_RECRUITING, false);
    pkWindow->EnableToggle(RvUI_Window_Party::TOGGLE_LOOKING, false);
}

// Only the leader gets this window. It is given the current rule before it is restored, and closed
// again if that rule cannot be read.
bool RvInterfacePartyOperateTask::OpenDropRuleWindow()
{
    if (!leader)
        return false;
    int32_t iHandle = RvUI_InterfaceManager::GetWindow(RULE_WINDOW_ID);
    if (!iHandle)
        iHandle = RvUI_InterfaceManager::CreateWindow(RULE_WINDOW_ID, nullptr, nullptr, true);
    ruleWindow = iHandle;
    RvUI_Window_Party_DRuleChange* pkWindow = RuleWindow();
    if (!pkWindow) {
        ruleWindow = 0;
        NiLogMessage(0, "RvInterfacePartyOperateTask::OpenDropRuleWindow> window %d could not be opened\n",
                     RULE_WINDOW_ID);
        return false;
    }
    if (!SetDropRuleWindowValue()) {
        pkWindow->Close(nullptr);
        return false;
    }
    pkWindow->OnRestore(nullptr, nullptr);
    return true;
}

bool RvInterfacePartyOperateTask::SetDropRuleWindowValue()
{
    RvUI_Window_Party_DRuleChange* pkWindow = RuleWindow();
    const RvPlayerData* pkData = PartyPlayerData();
    if (!pkWindow || !pkData)
        return false;
    pkWindow->SetRule(RuleToDisplay(pkData->m_partyItemRule));
    return true;
}

// Sends the chosen rule only if it is valid and new. With rule 0 in force the window shows 1;
// choosing display value 0 sends rule 1, while leaving it at 1 sends nothing. The player data
// stays unchanged here, and the display follows with the drop-rule notice.
bool RvInterfacePartyOperateTask::ApplyDropRule()
{
    RvUI_Window_Party_DRuleChange* pkWindow = RuleWindow();
    const RvPlayerData* pkData = PartyPlayerData();
    if (!pkWindow || !pkData)
        return false;
    const int32_t iRule = DisplayToRule(pkWindow->GetRule());
    if (iRule < 0 || iRule == pkData->m_partyItemRule)
        return false;
    PostToAllTasks(new RvTaskMessage(PARTY_SEND_DROP_RULE, iRule, 0));
    return true;
}

void RvInterfacePartyOperateTask::CloseDropRuleWindow()
{
    if (RvUI_Window_Party_DRuleChange* pkWindow = RuleWindow())
        pkWindow->Close(nullptr);
    ruleWindow = 0;
}

// Asks whether an invite may be started now: the player must not be down or playing in an event,
// and must be without a party or have m_partyLeader set.
bool RvInterfacePartyOperateTask::CanInvite() const
{
    const RvUnitStatus* pkStatus = PartyPlayerStatus();
    const RvPlayerData* pkData = PartyPlayerData();
    if (!pkStatus || !pkData || pkStatus->m_state == RvUnitStatus::STATE_DOWN || PartyEventPlaying())
        return false;
    const uint8_t ucKind = pkData->m_pendingRequestKind;
    // There is one pending slot for all kinds of request, so a friend request in progress (1 or 2)
    // blocks an invite.
    if (ucKind != KIND_NONE && !IsInviteKind(ucKind))
        return false;
    return pkData->m_party.empty() || (pkData->m_party.size() <= MAX_MEMBERS && pkData->m_partyLeader != 0);
}

// Serves the invite button in both its roles: it cancels an invite that is being typed or already
// sent, and otherwise opens the prompt for a name.
bool RvInterfacePartyOperateTask::ToggleInvite()
{
    RvPlayerData* pkData = PartyPlayerData();
    if (!pkData || !PartyPlayerStatus())
        return false;
    if (IsInviteKind(pkData->m_pendingRequestKind))
        return CancelInvite();
    if (!CanInvite())
        return false;
    // INVITE_ANSWER travels with the request as the reply code; RecvMsg handles that code as the
    // prompt's answer, and EndInviteDialog recognises the prompt by it.
    PostToTaskType(new RvDialogRequestMessage({.interfaceNumber = PARTY_INVITE_INTERFACE,
                                               .secondValue = static_cast<int32_t>(INVITE_ANSWER),
                                               .text1 = GetMessage(TEXT_INVITE_PROMPT)}),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
    // Takes the pending slot while the name is being typed, so a second press of the button
    // cancels instead of opening another prompt.
    pkData->m_pendingRequestKind = KIND_INVITE_TYPING;
    return true;
}

bool RvInterfacePartyOperateTask::CancelInvite()
{
    RvPlayerData* pkData = PartyPlayerData();
    if (!pkData || !PartyPlayerStatus())
        return false;
    // Only a sent invite has to be withdrawn by a message; one still being typed just frees the
    // slot. The stored name goes into that message, so it must be read before it is cleared below.
    if (pkData->m_pendingRequestKind == KIND_INVITE_SENT)
        PostToAllTasks(new RvTaskMessage349(pkData->m_pendingRequestName.c_str(), 0));
    pkData->m_pendingRequestKind = KIND_NONE;
    pkData->m_pendingRequestName.clear();
    RvCoomon::OutputSystemMessage(PARTY_NOTICE_INVITE_CANCELLED, "", "", 0);
    return true;
}

// Answer 0 confirms the name; any other answer cancels the invite. The text is read from the
// window while the prompt still exists, which is why the prompt is ended last. If no text can be
// read, the function returns early and leaves the prompt open.
void RvInterfacePartyOperateTask::OnInviteDialogAnswer(int32_t iAnswer)
{
    if (iAnswer != 0) {
        CancelInvite();
    } else {
        const int32_t iHandle = RvUI_InterfaceManager::GetWindow(PARTY_INVITE_WINDOW);
        RvUI_Window_YesNo_Edit* pkDialog =
            iHandle ? KvUI_Cast<RvUI_Window_YesNo_Edit>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
        const char* pcName = pkDialog ? pkDialog->GetInputText() : nullptr;
        if (!pcName) {
            NiLogMessage(0, "RvInterfacePartyOperateTask::OnInviteDialogAnswer> no name to invite\n");
            return;
        }
        RvCoomon::SendNamedRequest347(0, pcName);
    }
    EndInviteDialog();
}

// Decides whether the member in this row can be asked to be a friend. Both the menu, for showing
// the entry, and RequestFriend, before sending, use it, since conditions may change while the menu
// is open.
bool RvInterfacePartyOperateTask::CanRequestFriend(int32_t iRow) const
{
    const RvPlayerData* pkData = PartyPlayerData();
    const RvUnitStatus* pkStatus = PartyPlayerStatus();
    if (!pkData || !pkStatus || !RvUnitInfo::Find())
        return false;
    if (iRow < 0 || static_cast<size_t>(iRow) >= rows.size())
        return false;
    const PartyRow& kRow = rows[static_cast<size_t>(iRow)];
    if (kRow.unitId == ownUnitId || pkStatus->m_state == RvUnitStatus::STATE_DOWN || PartyEventPlaying())
        return false;
    const uint8_t ucKind = pkData->m_pendingRequestKind;
    // A friend request already in progress does not block here; RequestFriend catches that case
    // earlier and cancels it.
    if (ucKind != KIND_NONE && ucKind != KIND_FRIEND_TYPING && ucKind != KIND_FRIEND_SENT)
        return false;
    if (pkData->m_friendOrder.size() >= PARTY_MAX_FRIENDS)
        return false;
    // Friends are matched by name, not by unit id; null entries in the list are skipped.
    return std::none_of(pkData->m_friendOrder.begin(), pkData->m_friendOrder.end(),
                        [&kRow](const RvFriendRecord* pkFriend) { return pkFriend && pkFriend->m_name == kRow.name; });
}

// The pointer leads into rows and is valid only until the next rebuild; null when no menu row is
// set or the row is out of range.
const RvInterfacePartyOperateTask::PartyRow* RvInterfacePartyOperateTask::MenuTarget() const
{
    return menuRow >= 0 && static_cast<size_t>(menuRow) < rows.size() ? &rows[static_cast<size_t>(menuRow)] : nullptr;
}

// Acts as a toggle like ToggleInvite: with a friend request being typed or sent it cancels that
// one, whichever member it was meant for, and otherwise asks the member of the menu row.
bool RvInterfacePartyOperateTask::RequestFriend()
{
    const RvPlayerData* pkData = PartyPlayerData();
    const PartyRow* pkTarget = MenuTarget();
    if (!pkData || !PartyPlayerStatus() || !pkTarget)
        return false;
    const uint8_t ucKind = pkData->m_pendingRequestKind;
    if (ucKind == KIND_FRIEND_TYPING || ucKind == KIND_FRIEND_SENT)
        return CancelFriendRequest();
    if (!CanRequestFriend(menuRow))
        return false;
    // A copy keeps the name valid during the call, independent of the row it came from.
    const std::string kName = pkTarget->name;
    return RvCoomon::SendNamedRequest336(0, kName.c_str());
}

bool RvInterfacePartyOperateTask::CancelFriendRequest()
{
    RvPlayerData* pkData = PartyPlayerData();
    if (!pkData || !PartyPlayerStatus())
        return false;
    // As with invites, only a request already sent needs a withdrawal message, built from the name
    // before it is cleared.
    if (pkData->m_pendingRequestKind == KIND_FRIEND_SENT)
        PostToAllTasks(new RvTaskMessage336(pkData->m_pendingRequestName.c_str()));
    pkData->m_pendingRequestKind = KIND_NONE;
    pkData->m_pendingRequestName.clear();
    RvCoomon::OutputSystemMessage(PARTY_NOTICE_FRIEND_CANCELLED, "", "", 0);
    return true;
}

// Opens the popup at the mouse position for one member. Returns false for a row out of range, for
// the player's own row, and when the player's data or the menu window is missing.
bool RvInterfacePartyOperateTask::OpenMemberMenu(int32_t iRow)
{
    if (iRow < 0 || static_cast<size_t>(iRow) >= rows.size())
        return false;
    const PartyRow kRow = rows[static_cast<size_t>(iRow)];
    if (kRow.unitId == ownUnitId)
        return false;
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    const RvPlayerData* pkData = pkUnits ? pkUnits->GetPlayerData(ownUnitId) : nullptr;
    if (!pkData)
        return false;
    int32_t iHandle = RvUI_InterfaceManager::GetWindow(MENU_WINDOW_ID);
    if (!iHandle)
        iHandle = RvUI_InterfaceManager::CreateWindow(MENU_WINDOW_ID, nullptr, nullptr, true);
    RvUI_Window_PopupMenu* pkMenu = MemberMenu();
    if (!pkMenu) {
        NiLogMessage(0, "RvInterfacePartyOperateTask::OpenMemberMenu> the member menu could not be opened\n");
        return false;
    }
    // Everything starts hidden; only the whisper entry is always offered.
    uint8_t aucVisible[MENU_ENTRIES] = {};
    aucVisible[0] = 1;
    const uint8_t ucKind = pkData->m_pendingRequestKind;
    if (ucKind == KIND_NONE || ucKind == KIND_FRIEND_TYPING)
        aucVisible[6] = CanRequestFriend(iRow) ? 1 : 0;
    // The cancel entry appears only on the member the pending request was sent to, not on the
    // others.
    if (ucKind == KIND_FRIEND_SENT && pkData->m_pendingRequestTarget == kRow.unitId)
        aucVisible[7] = 1;
    // Handing over the leadership and expelling are offered to the leader only; the handlers test
    // this again before sending.
    if (leader)
        aucVisible[15] = aucVisible[16] = 1;
    // The context value marks the shared popup window as this task's; the later checks against
    // MENU_CONTEXT rely on it.
    pkMenu->SetEntries(kRow.name.c_str(), aucVisible, MENU_CONTEXT);
    pkMenu->OnRestore(nullptr, nullptr);
    int iX = 0;
    int iY = 0;
    GetMousePos(iX, iY);
    pkMenu->MoveTo(iX, iY);
    // Both the row and the unit id are kept: whisper and friend request need the name from the
    // row, while appoint and expel send the id.
    menuRow = iRow;
    menuMemberId = kRow.unitId;
    menuOpen = true;
    return true;
}

// Closes the popup only if it still carries this task's context, so a menu opened by another user
// of that window stays. The remembered member is forgotten in either case.
void RvInterfacePartyOperateTask::CloseMemberMenu()
{
    RvUI_Window_PopupMenu* pkMenu = MemberMenu();
    if (pkMenu && pkMenu->GetContextValue() == MENU_CONTEXT)
        pkMenu->Close(nullptr);
    menuRow = menuMemberId = -1;
    menuOpen = false;
}

void RvInterfacePartyOperateTask::CheckMenuOutsideClick()
{
    if (!menuOpen)
        return;
    RvUI_Window_PopupMenu* pkMenu = MemberMenu();
    if (IsPopupMenuClickedAway(partyWindow) && pkMenu && pkMenu->GetContextValue() == MENU_CONTEXT)
        CloseMemberMenu();
}

bool RvInterfacePartyOperateTask::WhisperToMember()
{
    const PartyRow* pkTarget = MenuTarget();
    if (!pkTarget)
        return false;
    const std::string kName = pkTarget->name;
    return RvCoomon::ShowChatInputText(kName.c_str());
}

// Uses the unit id stored when the menu opened. A cleared menu leaves -1, which the test for a
// positive id rejects, and the player cannot appoint himself.
bool RvInterfacePartyOperateTask::AppointLeader()
{
    if (!leader || menuMemberId <= 0 || menuMemberId == ownUnitId)
        return false;
    PostToAllTasks(new RvTaskMessage(PARTY_SEND_APPOINT_LEADER, menuMemberId, 0));
    return true;
}

bool RvInterfacePartyOperateTask::ExpelMember()
{
    if (!leader || menuMemberId <= 0 || menuMemberId == ownUnitId)
        return false;
    PostToAllTasks(new RvTaskMessage(PARTY_SEND_EXPEL, menuMemberId, 0));
    return true;
}

bool RvInterfacePartyOperateTask::DisbandParty()
{
    if (!leader)
        return false;
    PostToAllTasks(new RvTaskMessage(PARTY_SEND_DISBAND, 0, 0));
    return true;
}

void RvInterfacePartyOperateTask::LeaveParty()
{
    PostToAllTasks(new RvTaskMessage(PARTY_SEND_LEAVE, 0, 0));
}

// Handles clicks on the window frame and the column headers. Events of other windows, and actions
// other than 1, are ignored.
void RvInterfacePartyOperateTask::OnWindowEvent(const RvTaskMessage& kMessage)
{
    const RvTaskMessage956* pkEvent = dynamic_cast<const RvTaskMessage956*>(&kMessage);
    if (!pkEvent || partyWindow == 0 || pkEvent->GetSourceWord(0) != partyWindow || pkEvent->GetAction() != 1)
        return;
    const int32_t iKind = pkEvent->GetSourceWord(1);
    const int32_t iSub = pkEvent->GetSourceWord(4);
    const int32_t iMain = pkEvent->GetSourceWord(5);
    // The icon and the minimise button both flip the same flag. On return the lists are refreshed
    // at once and the due flags cleared, so Update does not repeat the work.
    if (iKind == GCD::KIND_MINIMIZED_ICON || iSub == GCD::SUB_MINIMIZE) {
        minimised = !minimised;
        if (!minimised) {
            RefreshMemberList();
            listDue = false;
            SendDropRuleDisplay();
            dropRuleDue = false;
        }
        return;
    }
    if (iSub == GCD::SUB_CLOSE) {
        EndSelf();
        return;
    }
    if (iSub == GCD::SUB_MAXIMIZE)
        return;
    // Each column keeps its own direction. A first click on column 1 sorts by name ascending, a
    // second click reverses it, and a later click on column 0 uses the direction column 0 last
    // had.
    if (iMain >= 0 && iMain < COLUMNS) {
        if (iMain == sortColumn)
            ascending[iMain] = !ascending[iMain];
        sortColumn = iMain;
        RefreshMemberList();
    }
    NiLogMessage(0, "PartyIconEvent Group[%d] Main[%d]\n", iSub, iMain);
}

// Serves two sources told apart by handle: the party window's buttons and toggles, and the member
// menu, which must also carry this task's context.
void RvInterfacePartyOperateTask::OnCommand(int32_t iHandle, int32_t iValue)
{
    if (iHandle != 0 && iHandle == partyWindow) {
        switch (iValue) {
        case PARTY_BUTTON_DROP_RULE:
            OpenDropRuleWindow();
            break;
        case PARTY_BUTTON_INVITE:
            ToggleInvite();
            break;
        case PARTY_BUTTON_DISBAND:
            DisbandParty();
            break;
        case PARTY_BUTTON_LEAVE:
            LeaveParty();
            break;
        case PARTY_BUTTON_CLOSE:
            EndSelf();
            break;
        case RvUI_Window_Party::TOGGLE_LOOKING:
        case RvUI_Window_Party::TOGGLE_RECRUITING:
            SendRecruitState();
            break;
        default:
            break;
        }
        return;
    }
    RvUI_Window_PopupMenu* pkMenu = MemberMenu();
    if (iHandle == 0 || iHandle != RvUI_InterfaceManager::GetWindow(MENU_WINDOW_ID) || !pkMenu ||
        pkMenu->GetContextValue() != MENU_CONTEXT)
        return;
    switch (iValue) {
    case PARTY_MENU_WHISPER:
        WhisperToMember();
        break;
    case PARTY_MENU_FRIEND_REQUEST:
        RequestFriend();
        break;
    case PARTY_MENU_CANCEL_FRIEND_REQUEST:
        CancelFriendRequest();
        break;
    case PARTY_MENU_APPOINT_LEADER:
        AppointLeader();
        break;
    case PARTY_MENU_EXPEL:
        ExpelMember();
        break;
    default:
        break;
    }
    // Must come after the handlers, because closing resets the row and unit id they work on. It
    // happens after any entry, even one that did nothing.
    CloseMemberMenu();
}

void RvInterfacePartyOperateTask::OnListEvent(int32_t iHandle, int32_t iValue, int32_t iButton)
{
    if (iButton == 1) {
        OpenMemberMenu(iValue);
        return;
    }
    if (iHandle != 0 && iHandle == partyWindow) {
        if (iValue >= 0 && static_cast<size_t>(iValue) < rows.size())
            RefreshButtons();
    } else if (iHandle != 0 && iHandle == RvUI_InterfaceManager::GetWindow(RULE_WINDOW_ID)) {
        // Value 0 confirms and sends the rule, value 1 only closes. The rule has to be read before
        // the window is closed.
        if (iValue == 0) {
            ApplyDropRule();
            CloseDropRuleWindow();
        } else if (iValue == 1) {
            CloseDropRuleWindow();
        }
    }
}

// The party key was used while the task already runs: a normally shown window ends the task, a
// minimised one is restored, and any other window state is left alone.
void RvInterfacePartyOperateTask::OnToggleRequest()
{
    RvUI_Window_Party* pkWindow = PartyWindow();
    if (!pkWindow)
        return;
    switch (pkWindow->GetState()) {
    case KvUI_WindowCtrl::STATE_NORMAL:
        EndSelf();
        break;
    case KvUI_WindowCtrl::STATE_MINIMIZED:
        OpenPartyWindow();
        break;
    default:
        break;
    }
}

// Notices about the party mark work for Update instead of refreshing here, while button, menu and
// prompt answers are carried out immediately. It returns true for every message, including null
// and unknown codes.
bool RvInterfacePartyOperateTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case PARTY_RECRUIT_STATE_ANSWER:
        listDue = true;
        break;
    case PARTY_RECRUIT_STATE_CHANGED:
        // A recruit-state change of another unit does not affect this window.
        if (pkMessage->GetParam1() == ownUnitId)
            listDue = true;
        break;
    case RV_TMES_PLAYER_REQUEST_RESULT:
        RefreshButtons();
        break;
    case RV_TMES_PARTY_MEMBER_RECORD:
    case RV_TMES_PARTY_MEMBER_LEFT:
    case RV_TMES_PARTY_DISSOLVED:
    case RV_TMES_PARTY_NEW_LEADER:
    case PARTY_MEMBER_ZONE_CHANGED:
    case PARTY_MEMBER_STATE:
        listDue = true;
        // Closed at once rather than at the refresh, since the member the menu belongs to may be
        // the one who left.
        CloseMemberMenu();
        break;
    case PARTY_DROP_RULE_CHANGED:
        dropRuleDue = true;
        break;
    case INVITE_ANSWER:
        OnInviteDialogAnswer(pkMessage->GetParam1());
        break;
    case RV_TMES_FEATURE_AGAIN:
        OnToggleRequest();
        break;
    case RvTaskMessage956::CODE:
        OnWindowEvent(*pkMessage);
        break;
    case RvTaskMessage957::CODE:
        OnCommand(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case PARTY_LIST_EVENT:
        if (const RvTaskMessage3Int* pkList = dynamic_cast<const RvTaskMessage3Int*>(pkMessage))
            OnListEvent(pkList->GetParam1(), pkList->GetParam2(), pkList->GetWord(2));
        break;
    default:
        break;
    }
    return true;
}
