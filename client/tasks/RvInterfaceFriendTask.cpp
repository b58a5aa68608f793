/*
 * Runs the friend window on the client: it turns window messages into actions on the own player's
 * data and pushes the results back to the window as events. RecvMsg dispatches the messages, and
 * the slower actions (opening the profile, asking for a name, sorting) are only noted there and
 * carried out by the next Update. Update also compares the own profile and the pending request
 * kind with what it last saw, so changes made elsewhere reach the window without a message. Friend
 * rows are resent when the clock passes nextListPush, which the handlers move to ask for an
 * earlier refresh. Questions to the player are separate dialog tasks whose answers return as
 * messages with the codes 911 and 912. Without player data both Update and RecvMsg do nothing.
 */
#include "client/tasks/RvInterfaceFriendTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvDialogAnswerMessage.h"
#include "client/tasks/RvInterfaceDialogTask.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Friend.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Friend_Status.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PopupMenu.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_Edit.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvGameSystem.h"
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
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvInputState.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstring>
#include <string>

// The variable exists only so that Add runs during static initialization; nothing reads its value,
// hence maybe_unused.
[[maybe_unused]] static const bool g_bFriendTaskListed =
    RvInterfaceTaskList::Add(RvInterfaceFriendTask::TYPE_ID, "InterfaceFriendList", &RvInterfaceFriendTask::Create);

namespace {
// The task types find and end a dialog, while the interface numbers further down go into the
// request that opens it.
constexpr int32_t FRIEND_YES_NO_TASK = RV_TASK_TYPE_INTERFACE_YES_NO;
constexpr int32_t FRIEND_NAME_TASK = RV_TASK_TYPE_INTERFACE_YES_NO_EDIT;
constexpr int32_t FRIEND_YES_NO_INTERFACE = RV_INTERFACE_YES_NO;
constexpr int32_t FRIEND_NAME_INTERFACE = RV_INTERFACE_YES_NO_EDIT;
constexpr int32_t FRIEND_DELETE_STYLE = RvUI_Window_YesNo::LAYOUT_MESSAGE | RvUI_Window_YesNo::FLAG_DARK_BACKGROUND;
constexpr int32_t FRIEND_TEXT_DELETE = 29050;
constexpr int32_t FRIEND_TEXT_NAME = 29051;
// Byte limit handed to FormatDataText for the finished question, with the friend's name already
// filled in.
constexpr size_t FRIEND_QUESTION_BYTES = 383;
// Compared with the raw m_state of a record, not with the value that DisplayStatusOf yields for
// the window.
constexpr uint8_t STATUS_ONLINE = 3;
constexpr int FRIEND_LOG = 12;
// The friend window's buttons.
constexpr int32_t FRIEND_BUTTON_PROFILE = 0;
constexpr int32_t FRIEND_BUTTON_ADD = 1;
constexpr int32_t FRIEND_BUTTON_CLOSE = 3;
// The entries of the friend popup.
constexpr int32_t FRIEND_POPUP_TELL = 0;
constexpr int32_t FRIEND_POPUP_PARTY_INVITE = 1;
constexpr int32_t FRIEND_POPUP_DELETE = 16;

RvPlayerInfo* FriendPlayerInfo()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

// Null while the player info task or its data is absent, so callers have to test the result.
RvPlayerData* FriendPlayerData()
{
    RvPlayerInfo* pkInfo = FriendPlayerInfo();
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

uint32_t FriendClock()
{
    return RvGameSystem::GetGameClock();
}

// Times are of a wrapping millisecond clock: "past" and "away" are read from the signed difference.
bool ClockReached(uint32_t uiNow, uint32_t uiDue)
{
    // Unsigned subtraction wraps, so the test still holds across the clock's overflow: with now 5
    // and due 0xFFFFFFF0 the difference is 21, and the time counts as reached. The two times must
    // lie less than 2^31 ms (about 24 days) apart.
    return static_cast<int32_t>(uiNow - uiDue) >= 0;
}

// Negative once the due time has passed, so an overdue time compares as smaller than any positive
// limit.
int32_t MsUntil(uint32_t uiNow, uint32_t uiDue)
{
    return static_cast<int32_t>(uiDue - uiNow);
}

// The end is only requested by message from the process manager; the task is not destroyed inside
// this call.
void EndFriendProcess(int32_t iTypeId)
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, iTypeId, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool FriendEventPlaying()
{
    // Without an event task nothing counts as playing, so its absence does not block requests.
    const RvEventPlayAccess* pkEvents = RvFindTask<RvEventPlayAccess>(RvEventPlayAccess::TYPE_ID);
    return pkEvents && pkEvents->IsPlaying();
}

// The name-entry dialog this task opened, when it still runs.
bool NameEntryOpen()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    const RvInterfaceDialogTask* pkDialog =
        pkManager ? dynamic_cast<const RvInterfaceDialogTask*>(pkManager->FindTask(FRIEND_NAME_TASK)) : nullptr;
    // Other code can run a dialog of the same task type, so the reply code tells whether the
    // answer is meant for this task.
    return pkDialog && pkDialog->replyCode == static_cast<int32_t>(RvInterfaceFriendTask::NAME_ANSWER);
}

// Whether the own character can take part in requests: its status must be known and not down.
bool OwnCanAct()
{
    RvPlayerInfo* pkInfo = FriendPlayerInfo();
    const RvUnitStatus* pkStatus = pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
    return pkStatus && pkInfo->GetPlayerData() && pkStatus->m_state != RvUnitStatus::STATE_DOWN;
}

// stBytes leaves out the terminator: a 64-byte name field is cut to 63 bytes, and a comment to 48
// for its 49-byte field.
std::string CutTo(const std::string& kText, size_t stBytes)
{
    return RvCoomon::CutUtf8(kText, stBytes);
}

} // namespace

// ShowWindow may set restoreDue here. The window is really shown by the first Update that finds
// player data, and Initialize must therefore leave that flag alone.
RvInterfaceFriendTask::RvInterfaceFriendTask()
{
    SetTypeId(TYPE_ID);
    SetName("InterfaceFriendList");
    ShowWindow(SHOW_OPEN);
}

// Takes down what the task may have left on screen. Each part is tested first, because the
// profile, the name entry and the popup may be closed already or be in use by someone else.
RvInterfaceFriendTask::~RvInterfaceFriendTask()
{
    const int32_t iProfile = RvUI_InterfaceManager::GetWindow(PROFILE_WINDOW_ID);
    if (KvUI_WindowCtrl* pkProfile = KvUI_Cast<KvUI_WindowCtrl>(KvUI_GFCManager::GetCtrl(iProfile)))
        if (pkProfile->GetState() == KvUI_WindowCtrl::STATE_NORMAL)
            pkProfile->Close(nullptr);
    ShowWindow(SHOW_CLOSE);
    if (NameEntryOpen())
        EndFriendProcess(FRIEND_NAME_TASK);
    if (menuOpen)
        ClosePopup();
}

RvTask* RvInterfaceFriendTask::Create(const RvTaskMessage*)
{
    return new RvInterfaceFriendTask();
}

bool RvInterfaceFriendTask::Initialize()
{
    // Only the menu state is reset; restoreDue and nextListPush keep what construction gave them.
    menuRow = -1;
    menuOpen = false;
    return true;
}

// Looked up by window id on each call instead of through a kept handle, so a window that has gone
// yields null and callers must test for it.
RvUI_Window_Friend* RvInterfaceFriendTask::Window() const
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    return iHandle ? KvUI_Cast<RvUI_Window_Friend>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
}

RvUI_Window_PopupMenu* RvInterfaceFriendTask::Popup() const
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(POPUP_WINDOW_ID);
    return iHandle ? KvUI_Cast<RvUI_Window_PopupMenu>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
}

// Never restores the window itself; opening only sets restoreDue for Update. SHOW_TOGGLE on a
// window that is not closed also ends the whole task, while SHOW_CLOSE closes the window alone and
// is what the destructor uses.
void RvInterfaceFriendTask::ShowWindow(ShowMode eMode)
{
    if (RvUI_Window_Friend* pkWindow = Window()) {
        windowHandle = pkWindow->GetHandle();
        const int32_t iState = pkWindow->GetState();
        if (eMode == SHOW_CLOSE) {
            pkWindow->Close(nullptr);
        } else if (eMode == SHOW_OPEN) {
            // A window already in the normal state is left as it is, so opening twice causes no
            // second restore.
            if (iState != KvUI_WindowCtrl::STATE_NORMAL)
                restoreDue = true;
        } else if (iState == KvUI_WindowCtrl::STATE_CLOSED) {
            restoreDue = true;
        } else {
            pkWindow->Close(nullptr);
            EndFriendProcess(TYPE_ID);
        }
        return;
    }
    // Closing must not create a window just to close it again.
    if (eMode == SHOW_CLOSE)
        return;
    windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    if (RvUI_Window_Friend* pkWindow = Window()) {
        // A new window is closed at once and then shown through restoreDue, so it takes the same
        // path as one that already existed, including the button refresh after the restore.
        pkWindow->Close(nullptr);
        restoreDue = true;
    } else {
        NiLogMessage(FRIEND_LOG, "RvInterfaceFriendTask> the friend window could not be created\n");
    }
}

bool RvInterfaceFriendTask::Update()
{
    // Returning here keeps pendingAction and restoreDue as they are, so they are carried out once
    // player data is there.
    RvPlayerData* pkData = FriendPlayerData();
    if (!pkData)
        return true;
    // Runs before the request kind is compared below: a name entry started here sets the kind to
    // typing, and the buttons change in the same pass.
    RunPendingAction();
    SyncOwnLine(*pkData);
    const uint32_t uiNow = FriendClock();
    if (ClockReached(uiNow, nextListPush)) {
        // The due time moves on before the push. 300000 ms makes a full refresh every five minutes
        // unless a handler changes nextListPush.
        nextListPush = uiNow + FULL_PUSH_INTERVAL_MS;
        PushList();
    }
    if (restoreDue) {
        // Cleared first, so one request gives one restore attempt, even when the window is
        // missing.
        restoreDue = false;
        if (RvUI_Window_Friend* pkWindow = Window())
            pkWindow->OnRestore(nullptr, nullptr);
        RefreshButtons();
    }
    const uint8_t ucKind = pkData->m_pendingRequestKind;
    // Reacts to the change of kind, whoever made it. For example, pressing the add button while a
    // name is being typed sets the kind to 0; the next pass sees it differ from the typing value,
    // refreshes the buttons and ends the name entry dialog that is still open.
    if (ucKind != lastRequestKind) {
        RefreshButtons();
        if ((ucKind == 0 || ucKind == RvPlayerData::PENDING_FRIEND_SENT) && NameEntryOpen())
            EndFriendProcess(FRIEND_NAME_TASK);
        lastRequestKind = ucKind;
    }
    CheckPopupClick();
    return true;
}

void RvInterfaceFriendTask::RunPendingAction()
{
    // The action is taken and cleared before it runs. There is one slot only, so of two actions
    // noted between two Updates the later one wins.
    const int32_t iAction = pendingAction;
    pendingAction = ACTION_NONE;
    switch (iAction) {
    case ACTION_PROFILE:
        OpenProfile();
        break;
    case ACTION_NAME_ENTRY:
        if (RvPlayerData* pkData = FriendPlayerData()) {
            const std::string kPrompt = GetMessage(FRIEND_TEXT_NAME);
            // NAME_ANSWER travels as the second value: the dialog's answer arrives in RecvMsg
            // under that code, and NameEntryOpen recognises the dialog by it.
            PostToTaskType(new RvDialogRequestMessage({.interfaceNumber = FRIEND_NAME_INTERFACE,
                                                       .secondValue = static_cast<int32_t>(NAME_ANSWER),
                                                       .text1 = kPrompt.c_str()}),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
            // Set as soon as the dialog is requested, so the add button already acts as withdraw
            // while the player types.
            pkData->m_pendingRequestKind = RvPlayerData::PENDING_FRIEND_TYPING;
        }
        break;
    case ACTION_SORT:
        Sort(actionArgument);
        break;
    default:
        break;
    }
}

// Sends the own profile to the window only when it differs from the last one sent, since this runs
// in each Update that has player data.
void RvInterfaceFriendTask::SyncOwnLine(const RvPlayerData& kData)
{
    const RvFriendRecord& kOwn = kData.m_friendCard;
    // The texts are cut before the comparison because ownLine holds cut texts. An uncut name of 70
    // bytes would never equal its stored 63 bytes, and an event would be posted in each pass.
    const std::string kName = CutTo(kOwn.m_name, sizeof(ownLine.name) - 1);
    const std::string kChannel = CutTo(kOwn.m_worldName, sizeof(ownLine.channelName) - 1);
    const std::string kZone = CutTo(kOwn.m_zoneName, sizeof(ownLine.zoneName) - 1);
    const std::string kComment = CutTo(kOwn.m_comment, COMMENT_BYTES);
    // The raw state is compared and stored, not the display status. The zone's starting byte 0xFF
    // cannot occur in valid UTF-8, so the first comparison fails even for an empty profile.
    if (kName == ownLine.name && kChannel == ownLine.channelName &&
        std::strncmp(kZone.c_str(), ownLine.zoneName, sizeof(ownLine.zoneName)) == 0 && kComment == ownLine.comment &&
        kOwn.m_state == ownLine.status)
        return;
    RvFriendRow::CopyText(ownLine.name, sizeof(ownLine.name), kName.c_str());
    RvFriendRow::CopyText(ownLine.channelName, sizeof(ownLine.channelName), kChannel.c_str());
    RvFriendRow::CopyText(ownLine.zoneName, sizeof(ownLine.zoneName), kZone.c_str());
    RvFriendRow::CopyText(ownLine.comment, sizeof(ownLine.comment), kComment.c_str());
    ownLine.status = kOwn.m_state;
    // The event gets its own copy of the texts and is handed over by PostEventMessage; it is not
    // used or deleted here afterwards.
    RvUI_FriendProfileEvent* pkEvent = new RvUI_FriendProfileEvent();
    RvFriendRow::CopyText(pkEvent->row.name, sizeof(pkEvent->row.name), ownLine.name);
    RvFriendRow::CopyText(pkEvent->row.zoneName, sizeof(pkEvent->row.zoneName), ownLine.zoneName);
    RvFriendRow::CopyText(pkEvent->row.channelName, sizeof(pkEvent->row.channelName), ownLine.channelName);
    RvFriendRow::CopyText(pkEvent->row.comment, sizeof(pkEvent->row.comment), ownLine.comment);
    pkEvent->row.displayStatus = RvFriendRow::DisplayStatusOf(ownLine.status);
    KvUI_GFCManager::PostEventMessage(pkEvent, false);
}

// Each copy is bounded by its target field. The record's world name fills the row's channel name,
// as it does in the own line.
RvFriendRow RvInterfaceFriendTask::MakeRow(const RvFriendRecord& kRecord)
{
    RvFriendRow kRow;
    RvFriendRow::CopyText(kRow.name, sizeof(kRow.name), kRecord.m_name.c_str());
    RvFriendRow::CopyText(kRow.zoneName, sizeof(kRow.zoneName), kRecord.m_zoneName.c_str());
    RvFriendRow::CopyText(kRow.channelName, sizeof(kRow.channelName), kRecord.m_worldName.c_str());
    RvFriendRow::CopyText(kRow.comment, sizeof(kRow.comment), kRecord.m_comment.c_str());
    kRow.displayStatus = RvFriendRow::DisplayStatusOf(kRecord.m_state);
    return kRow;
}

void RvInterfaceFriendTask::PushList()
{
    RvPlayerInfo* pkInfo = FriendPlayerInfo();
    const RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
    const RvPlayerUiState* pkSort = pkInfo ? pkInfo->GetPlayerBlock100() : nullptr;
    if (!pkData || !pkSort)
        return;
    RvUI_FriendListEvent* pkEvent = new RvUI_FriendListEvent();
    // A row index of -1 marks an event that carries the whole list in rows; PushFriend instead
    // sends one row with an index from 0 up.
    pkEvent->rowIndex = -1;
    for (const RvFriendRecord* pkFriend : pkData->m_friendOrder)
        if (pkFriend)
            pkEvent->rows.push_back(MakeRow(*pkFriend));
    // The sort column and all five directions go with the rows, as 1 for ascending and 0 for
    // descending.
    pkEvent->sortColumn = pkSort->m_sortColumn;
    for (int i = 0; i < COLUMNS; ++i)
        pkEvent->directions[i] = pkSort->m_sortAscending[i] ? 1 : 0;
    KvUI_GFCManager::PostEventMessage(pkEvent, false);
}

// Updates a single row without touching nextListPush. An id that is not in the list posts nothing.
void RvInterfaceFriendTask::PushFriend(int32_t iFriendId)
{
    const RvPlayerData* pkData = FriendPlayerData();
    if (!pkData)
        return;
    const std::vector<RvFriendRecord*>& kOrder = pkData->m_friendOrder;
    for (size_t i = 0; i < kOrder.size(); ++i) {
        if (!kOrder[i] || kOrder[i]->m_friendId != iFriendId)
            continue;
        RvUI_FriendListEvent* pkEvent = new RvUI_FriendListEvent();
        pkEvent->rowIndex = static_cast<int32_t>(i);
        pkEvent->row = MakeRow(*kOrder[i]);
        KvUI_GFCManager::PostEventMessage(pkEvent, false);
        RefreshButtons();
        return;
    }
}

void RvInterfaceFriendTask::RefreshButtons()
{
    RvUI_Window_Friend* pkWindow = Window();
    const RvPlayerData* pkData = FriendPlayerData();
    if (!pkWindow || !pkData)
        return;
    // The bits exclude each other: an own friend request that is being typed or was sent gives
    // withdraw, otherwise a refusal by AddAllowed gives refused, otherwise 0 leaves adding open.
    // OnButton decides in the same order and must stay in step with this.
    int32_t iBits = 0;
    const uint8_t ucKind = pkData->m_pendingRequestKind;
    if (ucKind == RvPlayerData::PENDING_FRIEND_TYPING || ucKind == RvPlayerData::PENDING_FRIEND_SENT)
        iBits = static_cast<int32_t>(RvUI_Window_Friend::BIT_WITHDRAW);
    else if (!AddAllowed())
        iBits = static_cast<int32_t>(RvUI_Window_Friend::BIT_ADD_REFUSED);
    pkWindow->SetButtonStates(iBits);
}

bool RvInterfaceFriendTask::AddAllowed() const
{
    const RvPlayerData* pkData = FriendPlayerData();
    if (!pkData || !OwnCanAct() || FriendEventPlaying())
        return false;
    const uint8_t ucKind = pkData->m_pendingRequestKind;
    // The kind is compared by number, so changing the values of the pending constants changes what
    // passes. The list may hold at most 99 entries for an add: at 100 it is refused.
    return ucKind <= RvPlayerData::PENDING_FRIEND_SENT && pkData->m_friendOrder.size() < MAX_FRIENDS;
}

// A row is a position in the current order, so sorting or removing friends changes whom it means.
// Null comes back for a row out of range and also for an empty entry.
const RvFriendRecord* RvInterfaceFriendTask::FriendAt(int32_t iRow) const
{
    const RvPlayerData* pkData = FriendPlayerData();
    if (!pkData || iRow < 0 || static_cast<size_t>(iRow) >= pkData->m_friendOrder.size())
        return nullptr;
    return pkData->m_friendOrder[static_cast<size_t>(iRow)];
}

bool RvInterfaceFriendTask::PartyInviteAllowed(int32_t iRow) const
{
    const RvPlayerData* pkData = FriendPlayerData();
    const RvFriendRecord* pkFriend = FriendAt(iRow);
    if (!pkData || !pkFriend || !OwnCanAct() || FriendEventPlaying())
        return false;
    // Outside a party the leader value is not looked at; within one it must not be 0.
    if (!pkData->m_party.empty() && pkData->m_partyLeader == 0)
        return false;
    const uint8_t ucKind = pkData->m_pendingRequestKind;
    // An invitation needs an online friend and no pending request other than kind 8 or an already
    // sent party request.
    if (pkFriend->m_state != STATUS_ONLINE ||
        (ucKind != 0 && ucKind != 8 && ucKind != RvPlayerData::PENDING_PARTY_SENT))
        return false;
    // Party members are matched by name, so a friend who is already in the party is not offered an
    // invitation.
    for (const auto& kMember : pkData->m_party)
        if (kMember.second.m_name == pkFriend->m_name)
            return false;
    return true;
}

void RvInterfaceFriendTask::SortFriends(std::vector<RvFriendRecord*>& kFriends, int iColumn, bool bAscending)
{
    // Null entries are removed from the caller's vector for good, because the comparison below
    // dereferences both pointers.
    kFriends.erase(std::remove(kFriends.begin(), kFriends.end(), nullptr), kFriends.end());
    auto kLess = [iColumn](const RvFriendRecord* a, const RvFriendRecord* b) {
        switch (iColumn) {
        case 0:
            return a->m_orderIndex < b->m_orderIndex;
        case 1:
            // Compares bytes, so upper and lower case sort apart: "Zed" comes before "adam".
            return std::strcmp(a->m_name.c_str(), b->m_name.c_str()) < 0;
        case 2:
            return a->m_zoneId < b->m_zoneId;
        case 3:
            // Compared as unsigned, so a negative world id sorts behind all others: -1 counts as
            // 4294967295.
            return static_cast<uint32_t>(a->m_worldId) < static_cast<uint32_t>(b->m_worldId);
        // Any column outside 0 to 3 sorts by status. The signed cast makes a state of 255 count as
        // -1, which ranks it behind 0.
        default:
            // Status: its "ascending" order puts the online status (3) first.
            return static_cast<int8_t>(a->m_state) > static_cast<int8_t>(b->m_state);
        }
    };
    // Descending swaps the arguments instead of negating the result. Negation would call two equal
    // entries less than each other, which std::sort does not allow. Entries with equal keys may
    // end up in any order, as std::sort is not stable.
    if (bAscending)
        std::sort(kFriends.begin(), kFriends.end(), kLess);
    else
        std::sort(kFriends.begin(), kFriends.end(),
                  [&kLess](const RvFriendRecord* a, const RvFriendRecord* b) { return kLess(b, a); });
}

// A click on the current column flips its direction; a click on another column uses the direction
// that column had before. If name is flipped to descending, then status and name again are
// clicked, name is still descending.
void RvInterfaceFriendTask::Sort(int32_t iColumn)
{
    RvPlayerInfo* pkInfo = FriendPlayerInfo();
    RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
    RvPlayerUiState* pkSort = pkInfo ? pkInfo->GetPlayerBlock100() : nullptr;
    // The column comes from a message and indexes m_sortAscending below, so it has to be within 0
    // to 4.
    if (!pkData || !pkSort || iColumn < 0 || iColumn >= COLUMNS)
        return;
    if (iColumn == pkSort->m_sortColumn)
        pkSort->m_sortAscending[iColumn] = !pkSort->m_sortAscending[iColumn];
    else
        pkSort->m_sortColumn = static_cast<uint8_t>(iColumn);
    SortFriends(pkData->m_friendOrder, iColumn, pkSort->m_sortAscending[iColumn]);
    const uint32_t uiNow = FriendClock();
    // Quick clicks share one push. At 10000 with a push due at 12000, the due time becomes 10300;
    // a click at 10100 moves it to 10400. A push less than 100 ms away, or overdue, is left as it
    // is, so it is not put off any further.
    if (MsUntil(uiNow, nextListPush) >= 100)
        nextListPush = uiNow + 300;
}

// Only ever moves the push closer: one due in 300000 ms comes in 2000, one due in 500 ms stays.
// Repeated calls therefore cannot postpone it.
void RvInterfaceFriendTask::PushSoon()
{
    const uint32_t uiNow = FriendClock();
    if (MsUntil(uiNow, nextListPush) > static_cast<int32_t>(SOON_PUSH_MS))
        nextListPush = uiNow + SOON_PUSH_MS;
}

void RvInterfaceFriendTask::OnButton(int32_t iButton)
{
    RvPlayerData* pkData = FriendPlayerData();
    if (!pkData)
        return;
    switch (iButton) {
    case FRIEND_BUTTON_PROFILE:
        // Profile and name entry wait for the next Update, while withdrawing and closing act at
        // once.
        pendingAction = ACTION_PROFILE;
        break;
    case FRIEND_BUTTON_ADD:
        // The same button withdraws while an own friend request is open, so this test has to come
        // before AddAllowed.
        if (pkData->m_pendingRequestKind == RvPlayerData::PENDING_FRIEND_TYPING ||
            pkData->m_pendingRequestKind == RvPlayerData::PENDING_FRIEND_SENT)
            WithdrawRequest();
        else if (AddAllowed())
            pendingAction = ACTION_NAME_ENTRY;
        break;
    case FRIEND_BUTTON_CLOSE:
        // With the window open, toggling closes it and also asks for the end of this task.
        ShowWindow(SHOW_TOGGLE);
        break;
    default:
        break;
    }
}

void RvInterfaceFriendTask::OnRowEvent(int32_t iRow, int32_t iValue)
{
    if (iValue != 1 || !FriendAt(iRow))
        return;
    // Copied by value, so the name and status used below do not depend on the list while the popup
    // is created and filled.
    const RvFriendRecord kFriend = *FriendAt(iRow);
    if (!RvUI_InterfaceManager::GetWindow(POPUP_WINDOW_ID))
        RvUI_InterfaceManager::CreateWindow(POPUP_WINDOW_ID, nullptr, nullptr, true);
    RvUI_Window_PopupMenu* pkPopup = Popup();
    if (!pkPopup) {
        NiLogMessage(FRIEND_LOG, "RvInterfaceFriendTask> the friend popup could not be opened\n");
        return;
    }
    // All 29 entries start hidden and at most three are switched on. Deletion is offered whatever
    // the friend's status.
    uint8_t aucVisible[POPUP_ENTRIES] = {};
    aucVisible[FRIEND_POPUP_TELL] = kFriend.m_state == STATUS_ONLINE ? 1 : 0;
    aucVisible[FRIEND_POPUP_PARTY_INVITE] = PartyInviteAllowed(iRow) ? 1 : 0;
    aucVisible[FRIEND_POPUP_DELETE] = 1;
    // The context value marks the popup as filled by this task; ClosePopup and CheckPopupClick
    // test it before they close the window.
    pkPopup->SetEntries(kFriend.m_name.c_str(), aucVisible, POPUP_CONTEXT);
    pkPopup->OnRestore(nullptr, nullptr);
    int iX = 0;
    int iY = 0;
    GetMousePos(iX, iY);
    pkPopup->MoveTo(iX, iY);
    // The row is kept for OnPopupCommand, as the command itself names only the popup's handle and
    // the entry.
    menuRow = iRow;
    menuOpen = true;
}

void RvInterfaceFriendTask::OnPopupCommand(int32_t iHandle, int32_t iEntry)
{
    // menuRow is at least 0 only while this task has its menu open, so commands from the popup at
    // other times are ignored.
    if (iHandle == 0 || iHandle != RvUI_InterfaceManager::GetWindow(POPUP_WINDOW_ID) || menuRow < 0)
        return;
    if (const RvFriendRecord* pkFriend = FriendAt(menuRow)) {
        const std::string kName = pkFriend->m_name;
        switch (iEntry) {
        case FRIEND_POPUP_TELL:
            RvCoomon::ShowChatInputText(kName.c_str());
            break;
        case FRIEND_POPUP_PARTY_INVITE:
            RvCoomon::SendNamedRequest347(0, kName.c_str());
            break;
        case FRIEND_POPUP_DELETE:
            AskDelete(menuRow);
            break;
        default:
            break;
        }
    }
    // Closes the menu even for an unknown entry or a row that no longer exists.
    ClosePopup();
}

void RvInterfaceFriendTask::ClosePopup()
{
    RvUI_Window_PopupMenu* pkPopup = Popup();
    // The window is left open when its context shows another use, but the row is forgotten in
    // either case, so later commands have no effect here.
    if (pkPopup && pkPopup->GetContextValue() == POPUP_CONTEXT)
        pkPopup->Close(nullptr);
    menuRow = -1;
    menuOpen = false;
}

// Polled from Update, because a click elsewhere does not arrive here as a popup command.
void RvInterfaceFriendTask::CheckPopupClick()
{
    if (!menuOpen)
        return;
    RvUI_Window_PopupMenu* pkPopup = Popup();
    if (IsPopupMenuClickedAway(RvUI_InterfaceManager::GetWindow(WINDOW_ID)) && pkPopup &&
        pkPopup->GetContextValue() == POPUP_CONTEXT)
        ClosePopup();
}

void RvInterfaceFriendTask::AskDelete(int32_t iRow)
{
    const RvFriendRecord* pkFriend = FriendAt(iRow);
    if (!pkFriend)
        return;
    // Kept so that the answer can be checked against the latest question; a row number would not
    // do, since the order may change while the dialog is open.
    deleteTargetId = pkFriend->m_friendId;
    const std::string kQuestion =
        RvCoomon::FormatDataText(GetMessage(FRIEND_TEXT_DELETE), {pkFriend->m_name}, FRIEND_QUESTION_BYTES);
    // The id travels as two 32-bit halves: 5 becomes low 5 and high 0. OnDeleteAnswer joins them
    // again.
    const int64_t llValue = deleteTargetId;
    PostToTaskType(
        new RvDialogRequestMessage({.interfaceNumber = FRIEND_YES_NO_INTERFACE,
                                    .firstValue = FRIEND_DELETE_STYLE,
                                    .secondValue = static_cast<int32_t>(DELETE_ANSWER),
                                    .text1 = kQuestion.c_str(),
                                    .object = RvUI_InterfaceManager::GetWindow(WINDOW_ID),
                                    .idLow = static_cast<int32_t>(static_cast<uint64_t>(llValue) & 0xFFFFFFFFu),
                                    .idHigh = static_cast<int32_t>(static_cast<uint64_t>(llValue) >> 32)}),
        RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceFriendTask::OnDeleteAnswer(const RvTaskMessage& kMessage)
{
    // A first parameter of 0 is the agreement; any other value only ends the dialog.
    if (kMessage.GetParam1() == 0) {
        const auto* pkAnswer = dynamic_cast<const RvDialogAnswerMessage*>(&kMessage);
        const int64_t llValue =
            pkAnswer ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(pkAnswer->passValue2)) << 32) |
                                            static_cast<uint32_t>(pkAnswer->passValue1))
                     : -1;
        const RvPlayerData* pkData = FriendPlayerData();
        // pkAnswer is tested as well because the fallback -1 equals deleteTargetId's starting
        // value. An id from an earlier question does not match and deletes nothing.
        if (pkData && pkAnswer && llValue == deleteTargetId) {
            // The friend is searched again by id, since it may have left the list while the
            // question was open.
            for (const RvFriendRecord* pkFriend : pkData->m_friendOrder) {
                if (!pkFriend || pkFriend->m_friendId != deleteTargetId)
                    continue;
                RvCoomon::OutputSystemMessage(508, pkFriend->m_name.c_str(), nullptr, 0);
                // The deletion is only announced here; the list itself is not changed. The break
                // that follows keeps the loop from going on over a list that a receiver may alter.
                PostToAllTasks(new RvTaskMessage(RV_TMES_FRIEND_DELETE, deleteTargetId, 0));
                nextListPush = FriendClock() + SOON_PUSH_MS;
                break;
            }
        }
        RefreshButtons();
    }
    EndFriendProcess(FRIEND_YES_NO_TASK);
}

void RvInterfaceFriendTask::WithdrawRequest()
{
    RvPlayerData* pkData = FriendPlayerData();
    if (!pkData)
        return;
    // A request still being typed has not been sent, so it needs no message. The message must be
    // built before the stored name is cleared below.
    if (pkData->m_pendingRequestKind == RvPlayerData::PENDING_FRIEND_SENT)
        PostToAllTasks(new RvTaskMessage336(pkData->m_pendingRequestName.c_str()));
    // Kind 0 makes the next Update refresh the buttons and end a name entry that is still open.
    pkData->m_pendingRequestKind = 0;
    pkData->m_pendingRequestName.clear();
    RvCoomon::OutputSystemMessage(506, nullptr, nullptr, 0);
}

void RvInterfaceFriendTask::OnNameAnswer(int32_t iAnswer)
{
    // Any answer but 0 counts as a cancel and goes the same way as the withdraw button.
    if (iAnswer != 0) {
        WithdrawRequest();
    } else {
        // The answer does not carry the typed name; it is read from the dialog's window, so this
        // has to come before the dialog is ended.
        RvUI_Window_YesNo_Edit* pkEdit = KvUI_Cast<RvUI_Window_YesNo_Edit>(
            KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RvUI_Window_YesNo_Edit::WINDOW_ID)));
        const char* pcName = pkEdit ? pkEdit->GetInputText() : nullptr;
        if (pcName)
            RvCoomon::SendNamedRequest336(0, pcName);
        else
            NiLogMessage(FRIEND_LOG, "RvInterfaceFriendTask> the name entry has no text to send\n");
    }
    // Ended in every case: a dialog left without its window would block every later name entry.
    EndFriendProcess(FRIEND_NAME_TASK);
}

void RvInterfaceFriendTask::OpenProfile()
{
    const RvPlayerData* pkData = FriendPlayerData();
    if (!pkData)
        return;
    int32_t iHandle = RvUI_InterfaceManager::GetWindow(PROFILE_WINDOW_ID);
    RvUI_Window_Friend_Status* pkProfile = KvUI_Cast<RvUI_Window_Friend_Status>(KvUI_GFCManager::GetCtrl(iHandle));
    if (pkProfile) {
        // An existing window is shown again instead of creating a second one.
        pkProfile->OnRestore(nullptr, nullptr);
    } else {
        iHandle = RvUI_InterfaceManager::CreateWindow(PROFILE_WINDOW_ID, nullptr, nullptr, true);
        pkProfile = KvUI_Cast<RvUI_Window_Friend_Status>(KvUI_GFCManager::GetCtrl(iHandle));
    }
    if (!pkProfile) {
        NiLogMessage(FRIEND_LOG, "RvInterfaceFriendTask> the profile window could not be opened\n");
        return;
    }
    const RvFriendRecord& kOwn = pkData->m_friendCard;
    // The option is the inverse of the stored flag: flag 0 shows as 1, any other flag as 0.
    // OnProfileAnswer turns it back the same way.
    pkProfile->SetProfile(pkData->m_friendCardFlags[1] == 0 ? 1 : 0, RvFriendRow::DisplayStatusOf(kOwn.m_state),
                          kOwn.m_comment.c_str());
}

// Choice 0 applies the edited profile; any other choice only closes the window. Changes go
// straight into the own card, where the next Update's SyncOwnLine finds them.
void RvInterfaceFriendTask::OnProfileAnswer(int32_t iChoice)
{
    RvPlayerData* pkData = FriendPlayerData();
    RvUI_Window_Friend_Status* pkProfile = KvUI_Cast<RvUI_Window_Friend_Status>(
        KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(PROFILE_WINDOW_ID)));
    if (!pkData || !pkProfile)
        return;
    if (iChoice == 0) {
        const RvFriendProfile kProfile = pkProfile->GetProfile();
        const std::string kComment = CutTo(kProfile.comment, COMMENT_BYTES);
        // Maps the window's choice to the stored state: 0 gives 3 (online), 1 gives 2, 2 gives 1,
        // and a choice outside 0 to 2 gives state 0.
        static const uint8_t STATUS_OF_CHOICE[3] = {3, 2, 1};
        const uint8_t ucStatus =
            kProfile.statusChoice >= 0 && kProfile.statusChoice < 3 ? STATUS_OF_CHOICE[kProfile.statusChoice] : 0;
        RvFriendRecord& kOwn = pkData->m_friendCard;
        // Only changed fields are filled in, and the bits name them: 1 status, 2 comment, 4
        // option. A new status with a new comment gives 3.
        RvProfileUpdateMessage* pkUpdate = new RvProfileUpdateMessage();
        if (ucStatus != kOwn.m_state) {
            kOwn.m_state = ucStatus;
            pkUpdate->m_changeBits |= 0x1;
            pkUpdate->m_status = ucStatus;
        }
        if (kComment != kOwn.m_comment) {
            kOwn.m_comment = kComment;
            pkUpdate->m_changeBits |= 0x2;
            pkUpdate->m_comment = kComment;
        }
        pkData->m_friendCardFlags[0] = 1;
        // Acts only when the option disagrees with the inverse flag. With flag 1 and option 1 the
        // flag becomes 0 and m_option2 is 0; with flag 0 and option 1 nothing changes. m_option2
        // carries the new flag value.
        if (kProfile.optionChoice != 0 && pkData->m_friendCardFlags[1] != 0) {
            pkData->m_friendCardFlags[1] = 0;
            pkUpdate->m_changeBits |= 0x4;
            pkUpdate->m_option1 = 1;
            pkUpdate->m_option2 = 0;
        } else if (kProfile.optionChoice == 0 && pkData->m_friendCardFlags[1] == 0) {
            pkData->m_friendCardFlags[1] = 1;
            pkUpdate->m_changeBits |= 0x4;
            pkUpdate->m_option1 = 1;
            pkUpdate->m_option2 = 1;
        }
        // A message that is posted is handed over; one without changes is never posted and has to
        // be deleted here.
        if (pkUpdate->m_changeBits)
            PostToAllTasks(pkUpdate);
        else
            delete pkUpdate;
    }
    if (pkProfile->GetState() == KvUI_WindowCtrl::STATE_NORMAL)
        pkProfile->Close(nullptr);
}

bool RvInterfaceFriendTask::RecvMsg(RvTaskMessage* pkMessage)
{
    // Messages that arrive before there is player data are dropped, not kept for later.
    if (!pkMessage || !FriendPlayerData())
        return true;
    switch (pkMessage->GetCode()) {
    case RV_TMES_FRIEND_AGAIN:
        if (pkMessage->GetParam1() == 0)
            ShowWindow(SHOW_TOGGLE);
        break;
    case RV_TMES_FRIEND_BUTTON:
        OnButton(pkMessage->GetParam1());
        break;
    case RV_TMES_FRIEND_PROFILE_ANSWER:
        if (pkMessage->GetParam2() == 1)
            OnProfileAnswer(pkMessage->GetParam1());
        break;
    case RV_TMES_FRIEND_HEADER_CLICK:
        // The clicked column is not among the two basic parameters, so the message is cast to the
        // type that holds it. The sort itself waits for Update.
        if (const auto* pkGeneric = dynamic_cast<const RvGenericEventMessage*>(pkMessage))
            if (pkGeneric->GetParam2() == 1) {
                pendingAction = ACTION_SORT;
                actionArgument = pkGeneric->GetWord(RvGenericEventMessage::SUB_ID);
            }
        break;
    // These two codes are the ones this task put into its dialog requests, so a changed constant
    // changes both ends together.
    case DELETE_ANSWER:
        OnDeleteAnswer(*pkMessage);
        break;
    case NAME_ANSWER:
        OnNameAnswer(pkMessage->GetParam1());
        break;
    case RvTaskMessage957::CODE:
        OnPopupCommand(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case RV_TMES_LIST_ENTRY_EVENT:
        // Word 0 is the row and word 2 the event value; OnRowEvent acts on value 1 only.
        if (const auto* pk3 = dynamic_cast<const RvTaskMessage3Int*>(pkMessage))
            OnRowEvent(pk3->GetWord(0), pk3->GetWord(2));
        break;
    case RvTaskMessage341::CODE:
    case RV_TMES_FRIEND_REMOVED:
        PushSoon();
        // The open menu remembers a position in the list, which may belong to another friend after
        // this change.
        ClosePopup();
        break;
    case RvTaskMessage342::CODE:
        if (const auto* pkAnswer = dynamic_cast<const RvTaskMessage342*>(pkMessage))
            if (pkAnswer->m_value == 0)
                nextListPush = FriendClock() + SOON_PUSH_MS;
        RefreshButtons();
        break;
    case RvTaskMessage345::CODE:
        // Only the changed friend's row is sent, not the whole list.
        if (const auto* pkChange = dynamic_cast<const RvTaskMessage345*>(pkMessage))
            PushFriend(pkChange->m_record.m_friendId);
        RefreshButtons();
        // The menu's entries were chosen from the friend's earlier status, so it is closed rather
        // than left with outdated choices.
        ClosePopup();
        break;
    default:
        break;
    }
    return true;
}
