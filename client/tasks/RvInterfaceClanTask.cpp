/*
 * Runs the clan window: it shows the player's own entry and the other members, and turns button,
 * popup and header clicks into requests. RecvMsg feeds the handlers; actions that need a question
 * open a dialog task first, and its answer comes back as a message before the request is posted.
 * While a request is out, pendingOperation makes MemberActionsAllowed refuse new ones. Replies do
 * not edit the list: ScheduleRefresh arms a timer, and Update then rebuilds own and entries from
 * the player data. Row numbers index entries, so they hold only until the next rebuild.
 */
#include "client/tasks/RvInterfaceClanTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Clan.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PopupMenu.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvInputState.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstring>

// Registers the factory as a side effect of initialising this variable. Nothing reads the bool
// itself, hence maybe_unused.
[[maybe_unused]] static const bool g_bClanTaskListed =
    RvInterfaceTaskList::Add(RvInterfaceClanTask::TYPE_ID, "RvInterfaceClanTask", &RvInterfaceClanTask::Create);

namespace {
constexpr int32_t CLAN_CONFIRM_TASK = RV_TASK_TYPE_INTERFACE_CLAN_CONFIRM;
constexpr int32_t CLAN_NAME_TASK = RV_TASK_TYPE_INTERFACE_CLAN_CONFIRM_EDIT;
constexpr int32_t CLAN_INFO_TASK = RV_TASK_TYPE_CLAN_INFO;
constexpr int32_t CLAN_CONFIRM_INTERFACE = RV_INTERFACE_CLAN_CONFIRM;
constexpr int32_t CLAN_NAME_INTERFACE = RV_INTERFACE_CLAN_CONFIRM_EDIT;
constexpr int32_t CLAN_INFO_INTERFACE = RV_INTERFACE_CLAN_INFO;
constexpr int32_t CLAN_TEXT_DISBAND = 29000;
constexpr int32_t CLAN_TEXT_EXPEL = 29001;
constexpr int32_t CLAN_TEXT_LEAVE = 29002;
constexpr int32_t CLAN_TEXT_INVITE = 29003;
constexpr int32_t CLAN_TEXT_MASTER = 29004;
constexpr int32_t CLAN_TEXT_RANK_UP = 29005;
constexpr int32_t CLAN_TEXT_RANK_DOWN = 29006;
constexpr size_t CLAN_QUESTION_BYTES = 255;
constexpr size_t CLAN_INVITE_NAME_BYTES = 63;
constexpr int CLAN_LOG = 12;
// The commands of the clan window's buttons.
constexpr int32_t CLAN_BUTTON_INFO = 0;
// OnWindowCommand switches on these numbers, so they have to match what the window sends as the
// second parameter of its command message.
constexpr int32_t CLAN_BUTTON_INVITE = 1;
constexpr int32_t CLAN_BUTTON_DISBAND = 2;
constexpr int32_t CLAN_BUTTON_LEAVE = 3;
constexpr int32_t CLAN_BUTTON_CLOSE = 4;
// The entries of the member popup.
constexpr int32_t CLAN_POPUP_TELL = 0;
// These numbers are also indexes into the visibility array in OnMemberEvent, so each must stay
// below POPUP_ENTRIES.
constexpr int32_t CLAN_POPUP_PARTY_INVITE = 1;
constexpr int32_t CLAN_POPUP_PARTY_CANCEL = 3;
constexpr int32_t CLAN_POPUP_FRIEND_REQUEST = 6;
constexpr int32_t CLAN_POPUP_FRIEND_CANCEL = 7;
constexpr int32_t CLAN_POPUP_MASTER = 12;
constexpr int32_t CLAN_POPUP_RANK_UP = 13;
constexpr int32_t CLAN_POPUP_RANK_DOWN = 14;
constexpr int32_t CLAN_POPUP_EXPEL = 16;

// Looked up anew on each call. The result is null while there is no RvPlayerInfo task or it has no
// data, so callers test it first.
RvPlayerData* ClanPlayerData()
{
    RvPlayerInfo* pkInfo = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

// Never null, so a std::string can be built from it directly. BuildMemberList compares it with the
// member names to find the player's own entry.
const char* ClanOwnName()
{
    RvPlayerInfo* pkInfo = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkInfo && pkInfo->GetPlayerName() ? pkInfo->GetPlayerName() : "";
}

bool ClanTaskExists(int32_t iTypeId)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager && pkManager->TaskExists(iTypeId);
}

// Asks the process manager to end a task by its type; nothing is deleted here.
void EndClanProcess(int32_t iTypeId)
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, iTypeId, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// A missing event task counts as not playing, so it does not block CanAct.
bool ClanEventPlaying()
{
    const RvEventPlayAccess* pkEvents = RvFindTask<RvEventPlayAccess>(RvEventPlayAccess::TYPE_ID);
    return pkEvents && pkEvents->IsPlaying();
}

// Missing player info or status counts as not down.
bool OwnUnitDown()
{
    RvPlayerInfo* pkInfo = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    const RvUnitStatus* pkStatus = pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
    return pkStatus && pkStatus->m_state == RvUnitStatus::STATE_DOWN;
}

// A std::string must not be built from a null pointer, so a text that is not found becomes an
// empty one.
std::string ClanText(int32_t iTextId)
{
    const char* pcText = GetMessage(iTextId);
    return pcText ? pcText : "";
}

} // namespace

RvInterfaceClanTask::RvInterfaceClanTask()
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceClanTask");
}

// Also ends the two dialog tasks, whose answers are meant for this task. The popup is closed only
// if it still shows this task's menu.
RvInterfaceClanTask::~RvInterfaceClanTask()
{
    CloseWindow();
    if (ClanTaskExists(CLAN_CONFIRM_TASK))
        EndClanProcess(CLAN_CONFIRM_TASK);
    if (ClanTaskExists(CLAN_NAME_TASK))
        EndClanProcess(CLAN_NAME_TASK);
    ClosePopup();
}

RvTask* RvInterfaceClanTask::Create(const RvTaskMessage*)
{
    return new RvInterfaceClanTask();
}

// Resolves the handle at each use instead of keeping a pointer. Handle 0 gives null, so callers
// have to check.
RvUI_Window_Clan* RvInterfaceClanTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_Clan>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

RvUI_Window_PopupMenu* RvInterfaceClanTask::Popup() const
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(POPUP_WINDOW_ID);
    return iHandle ? KvUI_Cast<RvUI_Window_PopupMenu>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
}

// Takes over a window that already exists under WINDOW_ID before it creates one. If the handle
// does not resolve to a clan window, it is reset to 0 and the call fails.
bool RvInterfaceClanTask::OpenWindow()
{
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    RvUI_Window_Clan* pkWindow = Window();
    if (!pkWindow) {
        windowHandle = 0;
        return false;
    }
    pkWindow->OnRestore(nullptr, nullptr);
    return true;
}

// May run more than once: after the first call the handle is 0 and Window() gives null. The close
// button relies on this, because the destructor calls it again.
void RvInterfaceClanTask::CloseWindow()
{
    if (RvUI_Window_Clan* pkWindow = Window())
        pkWindow->Close(nullptr);
    windowHandle = 0;
}

void RvInterfaceClanTask::EndSelf()
{
    EndClanProcess(TYPE_ID);
}

// The popup window is looked up by a common id, so it is closed only if this task opened it and
// its context value is still POPUP_MODE. Without that test another user's menu could vanish.
// popupTarget is left alone, which lets OnPopupCommand save it afterwards.
void RvInterfaceClanTask::ClosePopup()
{
    RvUI_Window_PopupMenu* pkPopup = Popup();
    if (pkPopup && popupOpen && pkPopup->GetContextValue() == POPUP_MODE)
        pkPopup->Close(nullptr);
    popupOpen = 0;
}

// Resets the state and blanks the window before filling it, so a window that was taken over shows
// nothing from its earlier use. If the window or the list cannot be set up, the task asks for its
// own end by message and still returns true.
bool RvInterfaceClanTask::Initialize()
{
    popupTarget = lastPopupTarget = -1;
    popupOpen = 0;
    pendingOperation = PENDING_NONE;
    confirmType = CONFIRM_NONE;
    ready = 0;
    memberCount = 0;
    refreshDue = 0.0f;
    refreshRebuild = refreshArmed = 0;
    lastPendingKind = 0;
    inviteName.clear();
    buttonFlags = 2;
    clanId = -1;
    bool bOk = OpenWindow();
    if (RvUI_Window_Clan* pkWindow = Window()) {
        pkWindow->SetOwnInfo(RvClanMemberEntry(), "");
        pkWindow->SetButtonStates(buttonFlags);
        pkWindow->SetMemberList(entries, 0, nullptr);
    }
    for (int i = 0; i < COLUMNS; ++i) {
        // Column i starts with sort key i. OnHeader flips the direction before it sorts, so the
        // starting 1 means that the first click on a column sorts with 0.
        columnIds[i] = static_cast<uint8_t>(i);
        directions[i] = 1;
    }
    activeColumn = 0;
    // The && skips the list when the window could not be opened.
    bOk = bOk && BuildMemberList();
    if (!bOk)
        EndSelf();
    return true;
}

// Class 0 is the one that unlocks the tell, party and friend entries of the popup. It needs
// m_valueA 1 and m_state 3; state 2 gives class 1 and state 1 gives class 2. Everything else is
// class 3, so m_valueA 0 with state 3 is class 3 too.
uint32_t RvInterfaceClanTask::StatusClassOf(const RvClanMemberData& kMember)
{
    if (kMember.m_valueA != 1)
        return 3;
    switch (static_cast<int8_t>(kMember.m_state)) {
    case 3:
        return 0;
    case 2:
        return 1;
    case 1:
        return 2;
    default:
        return 3;
    }
}

// Folds unknown roles to 0, the rank without rights: a role of 5 becomes 0. In the checks below,
// rank 1 may invite and expel rank 0 members, while rank 2 may also disband, hand over and change
// ranks.
uint32_t RvInterfaceClanTask::RankOf(uint8_t ucRank)
{
    return ucRank == 1 || ucRank == 2 ? ucRank : 0;
}

// Copies a member record into the fixed arrays of an entry, each copy limited by the size of its
// target. Since own and entries are copies, a change in the player data shows only after the next
// rebuild.
RvClanMemberEntry RvInterfaceClanTask::MakeEntry(const RvClanMemberData& kMember, const char* pcClanZoneName)
{
    RvClanMemberEntry kEntry;
    kEntry.memberId = kMember.m_memberId;
    RvClanMemberEntry::CopyText(kEntry.name, sizeof(kEntry.name), kMember.m_name.c_str());
    RvClanMemberEntry::CopyText(kEntry.zoneName, sizeof(kEntry.zoneName), kMember.m_zoneName.c_str());
    RvClanMemberEntry::CopyText(kEntry.channelName, sizeof(kEntry.channelName), kMember.m_worldName.c_str());
    RvClanMemberEntry::CopyText(kEntry.comment, sizeof(kEntry.comment), kMember.m_comment.c_str());
    kEntry.statusClass = StatusClassOf(kMember);
    kEntry.rank = RankOf(kMember.m_role);
    RvClanMemberEntry::CopyText(kEntry.clanZoneName, sizeof(kEntry.clanZoneName), pcClanZoneName);
    kEntry.contributionStep = static_cast<int8_t>(kMember.m_value2);
    kEntry.contributionPoints = kMember.m_value3;
    return kEntry;
}

// Sorts the given vector itself, so the order set by OnHeader stays in the player data and the
// next BuildMemberList picks it up. The sort is not stable: members with equal keys may change
// places.
void RvInterfaceClanTask::SortMembers(std::vector<RvClanMemberData*>& kMembers, int iColumn, uint8_t ucFlag)
{
    // The order for flag 0: points, names and ids run from high to low, states from low to high.
    // Points of 10, 30 and 20 come out as 30, 20, 10.
    auto kBefore = [iColumn](const RvClanMemberData* a, const RvClanMemberData* b) {
        switch (iColumn) {
        case 0:
            return a->m_value3 > b->m_value3;
        case 1:
            return std::strcmp(a->m_name.c_str(), b->m_name.c_str()) > 0;
        case 2:
            // Compared as unsigned, so an id of -1 counts as the largest value and comes first
            // with flag 0.
            return static_cast<uint32_t>(a->m_zoneId) > static_cast<uint32_t>(b->m_zoneId);
        case 3:
            return static_cast<uint32_t>(a->m_worldId) > static_cast<uint32_t>(b->m_worldId);
        default:
            return static_cast<int8_t>(a->m_state) < static_cast<int8_t>(b->m_state);
        }
    };
    // Null pointers have to go before the sort, because the comparison reads both records.
    kMembers.erase(std::remove(kMembers.begin(), kMembers.end(), nullptr), kMembers.end());
    // Reverses the order by swapping the arguments, not by negating the result. A negated
    // comparison would be true for equal keys and break the strict ordering that std::sort
    // requires. Points of 10, 30 and 20 come out as 10, 20, 30.
    if (ucFlag)
        std::sort(kMembers.begin(), kMembers.end(),
                  [&kBefore](const RvClanMemberData* a, const RvClanMemberData* b) { return kBefore(b, a); });
    else
        std::sort(kMembers.begin(), kMembers.end(), kBefore);
}

// Rebuilds own, entries and the window's list from the player data. False means that something it
// needs is absent, and the callers here then end the task. With clan id -1 it still returns true
// and shows an empty list and an empty clan name.
bool RvInterfaceClanTask::BuildMemberList()
{
    const RvGameInfoTask* pkGameInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    RvPlayerInfo* pkInfo = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
    if (!pkGameInfo || !pkInfo || !pkInfo->GetPlayerStatus() || !pkData)
        return false;
    const RvZoneDataRecord* pkZone = pkGameInfo->GetZoneData(pkData->m_clanZoneId);
    if (!pkZone) {
        NiLogMessage(CLAN_LOG, "RvInterfaceClanTask::BuildMemberList> no ZoneData for the clan zone %d\n",
                     pkData->m_clanZoneId);
        return false;
    }
    // Cleared only after the checks, so a failed build leaves the earlier entries as they were.
    own = RvClanMemberEntry();
    entries.clear();
    clanName.clear();
    if (pkData->m_clanId != -1) {
        clanName = pkData->m_clanName;
        const std::string kClanZone(pkZone->TextAt(RvZoneField::NAME));
        const std::string kOwnName = ClanOwnName();
        for (const RvClanMemberData* pkMember : pkData->m_clanMemberOrder) {
            if (!pkMember)
                continue;
            // The player is recognised by name and kept out of entries, so the rows hold only the
            // others: five members with the player among them give four rows. The clan zone's name
            // is filled in for the own entry alone.
            if (pkMember->m_name == kOwnName)
                own = MakeEntry(*pkMember, kClanZone.c_str());
            else
                entries.push_back(MakeEntry(*pkMember, ""));
        }
        clanId = pkData->m_clanId;
        ready = 1;
        // Counts the whole order list with the player in it, which is why MemberActionsAllowed
        // asks for more than 1.
        memberCount = static_cast<int32_t>(pkData->m_clanMemberOrder.size());
    }
    // Has to follow the loop, because the button flags depend on own.rank.
    ShowOwnInfo();
    if (RvUI_Window_Clan* pkWindow = Window())
        pkWindow->SetMemberList(entries, columnIds[activeColumn], directions);
    // The menu belongs to a row of the former list, and that row may now be another member.
    ClosePopup();
    return true;
}

void RvInterfaceClanTask::ShowOwnInfo()
{
    RefreshButtons();
    if (RvUI_Window_Clan* pkWindow = Window())
        pkWindow->SetOwnInfo(own, clanName.c_str());
}

int RvInterfaceClanTask::OwnRank() const
{
    return static_cast<int>(own.rank);
}

// Builds the flags from the own rank, the member actions and the pending request. Rank 2 with
// three members and nothing pending gives 0x02 | 0x08 = 0x0A. An invite being typed or sent makes
// that 0x40A, any other pending kind 0x200A. Without player data the flags stay as they are and
// the result is false.
bool RvInterfaceClanTask::RefreshButtons()
{
    const RvPlayerData* pkData = ClanPlayerData();
    if (!pkData)
        return false;
    uint16_t usFlags = 2;
    if (OwnRank() == 1)
        usFlags |= 0x10;
    else if (OwnRank() == 2)
        usFlags |= 0x08;
    if (!MemberActionsAllowed())
        usFlags |= 0x100;
    const uint8_t ucKind = pkData->m_pendingRequestKind;
    if (ucKind == RvPlayerData::PENDING_CLAN_INVITE_TYPING || ucKind == RvPlayerData::PENDING_CLAN_INVITE_SENT)
        usFlags |= 0x400;
    else if (ucKind != 0)
        usFlags |= 0x2000;
    buttonFlags = usFlags;
    if (RvUI_Window_Clan* pkWindow = Window())
        pkWindow->SetButtonStates(buttonFlags);
    return true;
}

// Asks for a list that was built with a clan, at least one member besides the player, and no
// request that still waits for its reply.
bool RvInterfaceClanTask::MemberActionsAllowed() const
{
    return ready && memberCount > 1 && pendingOperation == PENDING_NONE;
}

// Extra gate for clan invites, party invites and friend requests; the other clan actions do not
// ask it.
bool RvInterfaceClanTask::CanAct() const
{
    return !OwnUnitDown() && !ClanEventPlaying();
}

// Checks row numbers that come from messages, and turns the -1 of no target into null. The pointer
// leads into entries and is invalid after the next rebuild, so use it at once or copy the entry.
const RvClanMemberEntry* RvInterfaceClanTask::Target(int32_t iRow) const
{
    return iRow >= 0 && static_cast<size_t>(iRow) < entries.size() ? &entries[static_cast<size_t>(iRow)] : nullptr;
}

// Asked when the popup is built and again when its entry is clicked, because the state can change
// in between. The target must be of class 0, on the same channel as the player and not yet in the
// party.
bool RvInterfaceClanTask::PartyInviteAllowed(const RvClanMemberEntry& kEntry) const
{
    const RvPlayerData* pkData = ClanPlayerData();
    if (!pkData || !MemberActionsAllowed() || !CanAct())
        return false;
    const uint8_t ucKind = pkData->m_pendingRequestKind;
    // The player data has a single slot for a pending request, so a request of another kind blocks
    // this one.
    if (ucKind != 0 && ucKind != 8 && ucKind != RvPlayerData::PENDING_PARTY_SENT)
        return false;
    // m_partyLeader counts only while there is a party; with an empty party the value does not
    // matter.
    if (!pkData->m_party.empty() && pkData->m_partyLeader == 0)
        return false;
    if (kEntry.statusClass != 0 || std::strcmp(kEntry.channelName, own.channelName) != 0)
        return false;
    for (const auto& kAt : pkData->m_party)
        if (kAt.second.m_name == kEntry.name)
            return false;
    return true;
}

// Unlike a party invite this has no channel test, so a member on another channel can be asked.
// Pending kinds 0 to 2 let it pass.
bool RvInterfaceClanTask::FriendRequestAllowed(const RvClanMemberEntry& kEntry) const
{
    const RvPlayerData* pkData = ClanPlayerData();
    if (!pkData || !MemberActionsAllowed() || !CanAct())
        return false;
    const uint8_t ucKind = pkData->m_pendingRequestKind;
    if (ucKind > 2 || kEntry.statusClass != 0)
        return false;
    for (const auto& kAt : pkData->m_friends)
        if (kAt.second && kAt.second->m_name == kEntry.name)
            return false;
    return true;
}

// Reads popupTarget, so it must run before OnPopupCommand resets it. Rank 2 may expel any listed
// member, rank 1 only those of rank 0.
bool RvInterfaceClanTask::ExpelAllowed() const
{
    const RvClanMemberEntry* pkTarget = Target(popupTarget);
    return pkTarget && MemberActionsAllowed() && (OwnRank() == 2 || (OwnRank() == 1 && pkTarget->rank == 0));
}

// Each call sets the due time anew, so several replies in quick succession end in one rebuild,
// REFRESH_DELAY after the last. pendingOperation is released at once and does not wait for the
// rebuild.
void RvInterfaceClanTask::ScheduleRefresh()
{
    refreshRebuild = 1;
    refreshArmed = 1;
    pendingOperation = PENDING_NONE;
    refreshDue = GetTaskTime() + REFRESH_DELAY;
}

bool RvInterfaceClanTask::Update()
{
    RvPlayerInfo* pkInfo = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
    if (!pkData)
        return false;
    if (refreshArmed && GetTaskTime() > refreshDue) {
        if (refreshRebuild) {
            if (!BuildMemberList() || !RefreshButtons()) {
                EndSelf();
            } else {
                refreshDue = 0.0f;
                refreshRebuild = refreshArmed = 0;
            }
        } else {
            refreshDue = 0.0f;
            refreshArmed = 0;
        }
    }
    // Catches changes of the pending kind wherever they are made. AskInviteName and the party
    // cancel, for example, change it without refreshing the buttons themselves.
    if (pkData->m_pendingRequestKind != lastPendingKind) {
        RefreshButtons();
        lastPendingKind = pkData->m_pendingRequestKind;
    }
    CheckPopup();
    return true;
}

// Keeps popupOpen in step with the real window: a menu that is gone or hidden clears the flag. A
// click outside the menu closes it and drops the target row.
void RvInterfaceClanTask::CheckPopup()
{
    if (!popupOpen)
        return;
    RvUI_Window_PopupMenu* pkPopup = Popup();
    if (!pkPopup || !pkPopup->IsVisible()) {
        popupOpen = 0;
        return;
    }
    if (IsPopupMenuClickedAway(windowHandle)) {
        ClosePopup();
        popupTarget = -1;
    }
}

// Opens the confirm dialog and stores in confirmType what a yes will mean, since OnConfirmed gets
// only a button and a number. With bWithName the target's name goes into the text and its member
// id into the number, otherwise the number is 0. If a name is wanted but no row is targeted,
// nothing is asked and confirmType stays.
void RvInterfaceClanTask::AskConfirmation(uint8_t ucType, int32_t iTextId, bool bWithName)
{
    const RvClanMemberEntry* pkTarget = bWithName ? Target(popupTarget) : nullptr;
    if (bWithName && !pkTarget)
        return;
    std::string kQuestion = ClanText(iTextId);
    if (pkTarget)
        kQuestion = RvCoomon::FormatDataText(kQuestion.c_str(), {pkTarget->name}, CLAN_QUESTION_BYTES);
    confirmType = ucType;
    const int32_t iValue = pkTarget ? pkTarget->memberId : 0;
    PostToTaskType(new RvDialogRequestMessage({.interfaceNumber = CLAN_CONFIRM_INTERFACE,
                                               .secondValue = static_cast<int32_t>(RvInterfaceClanTask::CONFIRM_ANSWER),
                                               .text1 = kQuestion.c_str(),
                                               .numbers = {iValue}}),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Marks the pending slot as typing once the dialog is requested. From then on OnWindowCommand
// takes a click on the invite button as a withdrawal, until OnNameInput or a reply changes the
// slot.
void RvInterfaceClanTask::AskInviteName()
{
    RvPlayerData* pkData = ClanPlayerData();
    if (!pkData)
        return;
    confirmType = CONFIRM_INVITE;
    const std::string kQuestion = ClanText(CLAN_TEXT_INVITE);
    PostToTaskType(new RvDialogRequestMessage({.interfaceNumber = CLAN_NAME_INTERFACE,
                                               .firstValue = 1,
                                               .secondValue = static_cast<int32_t>(RV_TMES_CLAN_NAME_ANSWER),
                                               .text1 = kQuestion.c_str()}),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
    pkData->m_pendingRequestKind = RvPlayerData::PENDING_CLAN_INVITE_TYPING;
}

void RvInterfaceClanTask::OnWindowCommand(int32_t iCommand)
{
    RvPlayerData* pkData = ClanPlayerData();
    if (!pkData)
        return;
    switch (iCommand) {
    case CLAN_BUTTON_INFO:
        // Works as a toggle: a second press ends the info task that the first one started.
        if (ClanTaskExists(CLAN_INFO_TASK))
            EndClanProcess(CLAN_INFO_TASK);
        else
            PostToTaskType(new RvProcRequestMessage(CLAN_INFO_INTERFACE, 0, 0, 0, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        break;
    case CLAN_BUTTON_INVITE: {
        const uint8_t ucKind = pkData->m_pendingRequestKind;
        // Tests the conditions one by one instead of calling MemberActionsAllowed, which wants
        // more than one member and would keep a clan of one from inviting anybody.
        if (!ready || memberCount == MAX_MEMBERS || pendingOperation != PENDING_NONE || OwnRank() == 0 || !CanAct())
            break;
        if (ucKind == RvPlayerData::PENDING_CLAN_INVITE_TYPING || ucKind == RvPlayerData::PENDING_CLAN_INVITE_SENT) {
            // Withdraws the invite that is being typed or was sent. The message needs the stored
            // name, so it is built before the name is cleared.
            PostToAllTasks(new RvTaskMessage478(clanId, 0, -1, pkData->m_pendingRequestName.c_str(), -1));
            pkData->m_pendingRequestKind = 0;
            pkData->m_pendingRequestName.clear();
            RvCoomon::OutputSystemMessage(657, clanName.c_str(), nullptr, 0);
            RefreshButtons();
        } else if (ucKind == 0) {
            AskInviteName();
        }
        break;
    }
    case CLAN_BUTTON_DISBAND:
        // Disbanding is possible with a single member. Leaving goes through MemberActionsAllowed
        // and so needs a second one.
        if (ready && pendingOperation == PENDING_NONE && OwnRank() == 2)
            AskConfirmation(CONFIRM_DISBAND, CLAN_TEXT_DISBAND, false);
        break;
    case CLAN_BUTTON_LEAVE:
        if (MemberActionsAllowed())
            AskConfirmation(CONFIRM_LEAVE, CLAN_TEXT_LEAVE, false);
        break;
    case CLAN_BUTTON_CLOSE:
        CloseWindow();
        EndSelf();
        break;
    default:
        break;
    }
}

// Acts on the row stored when the menu opened. The rights are tested again here, because what the
// menu showed may no longer hold. Whatever the command, the menu is closed and the target dropped.
void RvInterfaceClanTask::OnPopupCommand(int32_t iCommand)
{
    RvPlayerData* pkData = ClanPlayerData();
    const RvClanMemberEntry* pkTarget = Target(popupTarget);
    if (pkData && pkTarget) {
        // A copy, so the cases below hold no pointer into entries while they post messages.
        const RvClanMemberEntry kTarget = *pkTarget;
        const bool bMaster = OwnRank() == 2;
        switch (iCommand) {
        case CLAN_POPUP_TELL:
            RvCoomon::ShowChatInputText(kTarget.name);
            break;
        case CLAN_POPUP_PARTY_INVITE:
            if (PartyInviteAllowed(kTarget))
                RvCoomon::SendNamedRequest347(kTarget.memberId, kTarget.name);
            break;
        case CLAN_POPUP_PARTY_CANCEL:
            // The slot must still hold a party request; otherwise this would wipe a request of
            // another kind.
            if (pkData->m_pendingRequestKind == RvPlayerData::PENDING_PARTY_SENT) {
                PostToAllTasks(new RvTaskMessage349(pkData->m_pendingRequestName.c_str(), 0));
                pkData->m_pendingRequestKind = 0;
                pkData->m_pendingRequestName.clear();
                RvCoomon::OutputSystemMessage(457, nullptr, nullptr, 0);
            }
            break;
        case CLAN_POPUP_FRIEND_REQUEST:
            if (FriendRequestAllowed(kTarget)) {
                PostToAllTasks(new RvTaskMessage336(kTarget.name));
                pkData->m_pendingRequestKind = RvPlayerData::PENDING_FRIEND_SENT;
                pkData->m_pendingRequestName = kTarget.name;
                RvCoomon::OutputSystemMessage(501, kTarget.name, nullptr, 0);
                RefreshButtons();
            }
            break;
        case CLAN_POPUP_FRIEND_CANCEL:
            if (pkData->m_pendingRequestKind == RvPlayerData::PENDING_FRIEND_SENT) {
                // Withdrawing posts the same message type as asking, but with the stored name
                // instead of the clicked member's.
                PostToAllTasks(new RvTaskMessage336(pkData->m_pendingRequestName.c_str()));
                pkData->m_pendingRequestKind = 0;
                pkData->m_pendingRequestName.clear();
                RvCoomon::OutputSystemMessage(506, nullptr, nullptr, 0);
                RefreshButtons();
            }
            break;
        case CLAN_POPUP_MASTER:
            if (bMaster && MemberActionsAllowed())
                AskConfirmation(CONFIRM_MASTER, CLAN_TEXT_MASTER, true);
            break;
        case CLAN_POPUP_RANK_UP:
        case CLAN_POPUP_RANK_DOWN:
            // The command number itself becomes the confirm type, so CONFIRM_RANK_UP and
            // CONFIRM_RANK_DOWN have to equal 13 and 14. The question follows the target's present
            // rank: rank 1 gets the rank-down text, rank 0 the rank-up text.
            if (bMaster && kTarget.rank != 2 && MemberActionsAllowed())
                AskConfirmation(static_cast<uint8_t>(iCommand),
                                kTarget.rank == 1 ? CLAN_TEXT_RANK_DOWN : CLAN_TEXT_RANK_UP, true);
            break;
        case CLAN_POPUP_EXPEL:
            if (ExpelAllowed())
                AskConfirmation(CONFIRM_EXPEL, CLAN_TEXT_EXPEL, true);
            break;
        default:
            break;
        }
    }
    ClosePopup();
    // The dialog's answer comes after popupTarget is reset, so the row is kept here for
    // OnConfirmed. With the next two lines swapped it would be -1, and no hand-over or rank change
    // would be sent.
    lastPopupTarget = popupTarget;
    popupTarget = -1;
}

// Handle 0 stands for no window. Without the tests for it, a command with handle 0 would match a
// closed clan window or an absent popup.
void RvInterfaceClanTask::OnCommand(int32_t iHandle, int32_t iCommand)
{
    if (iHandle != 0 && iHandle == windowHandle)
        OnWindowCommand(iCommand);
    else if (iHandle != 0 && iHandle == RvUI_InterfaceManager::GetWindow(POPUP_WINDOW_ID))
        OnPopupCommand(iCommand);
}

// Each column keeps its own direction. On column 0 the first click lists the points from high to
// low, the second from low to high. The sort has to come before BuildMemberList, which reads the
// new order and passes the flipped direction to the window.
void RvInterfaceClanTask::OnHeader(int32_t iColumn)
{
    RvPlayerData* pkData = ClanPlayerData();
    if (!pkData || iColumn < 0 || iColumn >= COLUMNS)
        return;
    activeColumn = iColumn;
    directions[iColumn] = directions[iColumn] ? 0 : 1;
    SortMembers(pkData->m_clanMemberOrder, columnIds[iColumn], directions[iColumn]);
    if (!BuildMemberList())
        EndSelf();
}

// Kind 1 opens the member menu, any other kind only refreshes the buttons. Each byte of aucVisible
// switches one popup command. A rank 1 player who picks a class 3 member gets just the expel entry
// if that member has rank 0. If the member has rank 1 there is nothing to show, and an open menu
// is closed.
void RvInterfaceClanTask::OnMemberEvent(int32_t iRow, int32_t iKind)
{
    RvPlayerData* pkData = ClanPlayerData();
    if (iKind != 1 || !pkData) {
        RefreshButtons();
        return;
    }
    const RvClanMemberEntry* pkEntry = iRow < memberCount ? Target(iRow) : nullptr;
    if (!pkEntry)
        return;
    uint8_t aucVisible[POPUP_ENTRIES] = {};
    const uint8_t ucKind = pkData->m_pendingRequestKind;
    const std::string& kPending = pkData->m_pendingRequestName;
    if (pkEntry->statusClass == 0) {
        aucVisible[CLAN_POPUP_TELL] = 1;
        // PartyInviteAllowed also accepts PENDING_PARTY_SENT, so the kind is tested here as well.
        // While an invite is out, the menu offers the cancel entry instead, and only on the member
        // whose name is stored.
        aucVisible[CLAN_POPUP_PARTY_INVITE] = (ucKind == 0 || ucKind == 8) && PartyInviteAllowed(*pkEntry);
        aucVisible[CLAN_POPUP_PARTY_CANCEL] = ucKind == RvPlayerData::PENDING_PARTY_SENT && kPending == pkEntry->name;
        aucVisible[CLAN_POPUP_FRIEND_REQUEST] =
            (ucKind == 0 || ucKind == RvPlayerData::PENDING_FRIEND_TYPING) && FriendRequestAllowed(*pkEntry);
        aucVisible[CLAN_POPUP_FRIEND_CANCEL] = ucKind == RvPlayerData::PENDING_FRIEND_SENT && kPending == pkEntry->name;
    }
    if (OwnRank() == 1) {
        aucVisible[CLAN_POPUP_EXPEL] = pkEntry->rank == 0;
    } else if (OwnRank() == 2) {
        aucVisible[CLAN_POPUP_MASTER] = 1;
        aucVisible[CLAN_POPUP_RANK_DOWN] = pkEntry->rank == 1;
        aucVisible[CLAN_POPUP_RANK_UP] = pkEntry->rank == 0;
        aucVisible[CLAN_POPUP_EXPEL] = 1;
    }
    const bool bAny = std::any_of(aucVisible, aucVisible + POPUP_ENTRIES, [](uint8_t uc) { return uc != 0; });
    int32_t iPopup = RvUI_InterfaceManager::GetWindow(POPUP_WINDOW_ID);
    if (!bAny) {
        ClosePopup();
        popupTarget = -1;
        return;
    }
    if (!iPopup)
        iPopup = RvUI_InterfaceManager::CreateWindow(POPUP_WINDOW_ID, nullptr, nullptr, true);
    RvUI_Window_PopupMenu* pkPopup = Popup();
    if (!pkPopup) {
        NiLogMessage(CLAN_LOG, "RvInterfaceClanTask> the member popup could not be opened\n");
        return;
    }
    // POPUP_MODE marks the menu as this task's; ClosePopup compares the context value with it.
    pkPopup->SetEntries(pkEntry->name, aucVisible, POPUP_MODE);
    pkPopup->OnRestore(nullptr, nullptr);
    int iX = 0;
    int iY = 0;
    GetMousePos(iX, iY);
    pkPopup->MoveTo(iX, iY);
    popupTarget = iRow;
    popupOpen = 1;
}

// Button 0 sends the request chosen by confirmType, any other button only closes the dialog. Each
// request sent sets pendingOperation, which holds back further member actions until
// ScheduleRefresh clears it.
void RvInterfaceClanTask::OnConfirmed(int32_t iButton, int32_t iValue)
{
    if (iButton == 0) {
        bool bSent = true;
        const RvClanMemberEntry* pkLast = Target(lastPopupTarget);
        switch (confirmType) {
        case CONFIRM_DISBAND:
            PostToAllTasks(new RvTaskMessage(RV_TMES_CLAN_DISBAND, clanId, 0));
            pendingOperation = PENDING_DISBAND;
            break;
        case CONFIRM_LEAVE:
            PostToAllTasks(new RvTaskMessage(RV_TMES_CLAN_LEAVE, clanId, 0));
            pendingOperation = PENDING_LEAVE;
            break;
        case CONFIRM_EXPEL:
            // The list can be rebuilt while the question is open. The id from the dialog is
            // therefore looked up in the present entries, and nothing is sent if it is no longer
            // there.
            bSent = std::any_of(entries.begin(), entries.end(),
                                [iValue](const RvClanMemberEntry& k) { return k.memberId == iValue; });
            if (bSent) {
                PostToAllTasks(new RvTaskMessage(RV_TMES_CLAN_EXPEL, clanId, iValue));
                pendingOperation = PENDING_EXPEL;
            }
            break;
        case CONFIRM_MASTER:
            bSent = pkLast != nullptr;
            if (bSent) {
                PostToAllTasks(new RvTaskMessage(RV_TMES_CLAN_HAND_OVER, clanId, pkLast->memberId));
                pendingOperation = PENDING_MASTER;
            }
            break;
        case CONFIRM_RANK_UP:
        case CONFIRM_RANK_DOWN:
            bSent = pkLast != nullptr;
            if (bSent) {
                // Both directions post the same message, which carries only the clan and the
                // member.
                PostToAllTasks(new RvTaskMessage(RV_TMES_CLAN_RANK_CHANGE, clanId, pkLast->memberId));
                pendingOperation = PENDING_RANK;
            }
            break;
        default:
            bSent = false;
            break;
        }
        if (bSent) {
            // Sets the base flags directly. RefreshButtons would put the rank bits back while the
            // request is still out.
            buttonFlags = 2;
            if (RvUI_Window_Clan* pkWindow = Window())
                pkWindow->SetButtonStates(buttonFlags);
        }
    }
    EndClanProcess(CLAN_CONFIRM_TASK);
}

// Takes the answer of the name dialog. A cancel or a posted invite ends that dialog task.
void RvInterfaceClanTask::OnNameInput(int32_t iCancel, const char* pcName)
{
    RvPlayerData* pkData = ClanPlayerData();
    if (!pkData)
        return;
    if (iCancel) {
        // Only the typing state is reset, so a cancel does not drop a request of another kind.
        if (pkData->m_pendingRequestKind == RvPlayerData::PENDING_CLAN_INVITE_TYPING)
            pkData->m_pendingRequestKind = 0;
    } else if (confirmType == CONFIRM_INVITE) {
        std::string kName(pcName ? pcName : "");
        if (kName.size() > CLAN_INVITE_NAME_BYTES)
            kName.resize(CLAN_INVITE_NAME_BYTES);
        RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
        const int32_t iUnitId = pkUnits ? pkUnits->FindUnitIdByName(kName.c_str()) : -1;
        // Ids of 0 and below count as not found. A name that the unit table does not know has no
        // status here, and the invite goes out.
        const RvUnitStatus* pkStatus = iUnitId > 0 && pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
        // A target that is down gets a message instead of an invite. The return skips the end of
        // the dialog task, so the dialog and the typing state stay.
        if (pkStatus && pkStatus->m_state == RvUnitStatus::STATE_DOWN) {
            RvCoomon::OutputSystemMessage(662, kName.c_str(), clanName.c_str(), 0);
            return;
        }
        PostToAllTasks(new RvTaskMessage476(clanId, kName.c_str()));
        pkData->m_pendingRequestName = kName;
        // A second copy for the reply texts, because the pending name in the player data can be
        // cleared on its own. The kind moves from typing to sent when RecvMsg gets
        // RV_TMES_CLAN_INVITE.
        inviteName = kName;
        RefreshButtons();
        RvCoomon::OutputSystemMessage(655, kName.c_str(), clanName.c_str(), 0);
    }
    EndClanProcess(CLAN_NAME_TASK);
}

// Posts the comment only if it differs from the one in own, so committing an unchanged text sends
// nothing. own.comment is not updated here; it follows with the next rebuild.
void RvInterfaceClanTask::OnComment()
{
    RvPlayerData* pkData = ClanPlayerData();
    RvUI_Window_Clan* pkWindow = Window();
    if (!pkData || !pkWindow || clanId == -1)
        return;
    const std::string kComment = pkWindow->GetCommentText();
    if (kComment == own.comment)
        return;
    RvTaskMessage486* pkChange = new RvTaskMessage486();
    pkChange->m_value = clanId;
    pkChange->m_mask = 1 | 2;
    // The message carries this byte beside the text, so the present state of the friend card is
    // sent along with the new comment.
    pkChange->m_byte = pkData->m_friendCard.m_state;
    pkChange->m_text = kComment;
    PostToAllTasks(pkChange);
}

// Returns true on every path, also for a null message and for codes it does not handle.
bool RvInterfaceClanTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    switch (uiCode) {
    case RvTaskMessage956::CODE:
        if (pkMessage->GetParam1() == GCD::SUB_CLOSE && pkMessage->GetParam2() == 4) {
            CloseWindow();
            EndSelf();
        }
        break;
    case RvTaskMessage957::CODE:
        OnCommand(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case RV_TMES_CLAN_HEADER_CLICK:
        // A message with this code but of another class fails the cast and is ignored. The same
        // holds for the other casts below.
        if (const RvGenericEventMessage* pkGeneric = dynamic_cast<const RvGenericEventMessage*>(pkMessage))
            if (pkGeneric->GetParam2() == 1)
                OnHeader(pkGeneric->GetWord(RvGenericEventMessage::SUB_ID));
        break;
    case RV_TMES_LIST_ENTRY_EVENT:
        if (const RvTaskMessage3Int* pk3 = dynamic_cast<const RvTaskMessage3Int*>(pkMessage))
            OnMemberEvent(pk3->GetParam2(), pk3->GetWord(2));
        break;
    case RV_TMES_CLAN_COMMENT_COMMITTED:
        OnComment();
        break;
    case RvInterfaceClanTask::CONFIRM_ANSWER:
        OnConfirmed(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case RV_TMES_CLAN_NAME_ANSWER:
        if (const RvTwoTextTaskMessage* pkName = dynamic_cast<const RvTwoTextTaskMessage*>(pkMessage))
            OnNameInput(pkName->GetWord(), pkName->GetText1());
        break;
    case RV_TMES_CLAN_INVITE:
        if (RvPlayerData* pkData = ClanPlayerData()) {
            // Only the typing state moves on to sent; any other pending kind keeps its value.
            if (pkData->m_pendingRequestKind == RvPlayerData::PENDING_CLAN_INVITE_TYPING)
                pkData->m_pendingRequestKind = RvPlayerData::PENDING_CLAN_INVITE_SENT;
            if (const RvTaskMessage476* pkInvite = dynamic_cast<const RvTaskMessage476*>(pkMessage)) {
                pkData->m_pendingRequestName = pkInvite->GetName();
                inviteName = pkInvite->GetName();
            }
            RefreshButtons();
        }
        break;
    case RvTaskMessage342::CODE:
        RefreshButtons();
        break;
    case RV_TMES_CLAN_DISBAND_ANSWER:
    case RV_TMES_CLAN_LEAVE_ANSWER:
        // The result is the low byte read as signed: 0x00 closes the window, while 0xFF is -1 and
        // does not.
        if (static_cast<int8_t>(pkMessage->GetParam2()) >= 0) {
            CloseWindow();
            EndSelf();
        }
        break;
    case RV_TMES_CLAN_DISBANDED:
        CloseWindow();
        EndSelf();
        break;
    case RV_TMES_CLAN_INVITE_ANSWER: {
        // Comes first because it releases pendingOperation; RefreshButtons then already counts the
        // member actions as open again.
        ScheduleRefresh();
        RefreshButtons();
        // Negative codes come from the low byte as well: 0xF9 is -7 and picks text 661.
        const int8_t cResult = static_cast<int8_t>(pkMessage->GetParam2());
        if (cResult == -7)
            RvCoomon::OutputSystemMessage(661, inviteName.c_str(), nullptr, 0);
        else if (cResult == -6)
            RvCoomon::OutputSystemMessage(663, inviteName.c_str(), nullptr, 0);
        // Cleared only after the texts above have used it, so a later reply does not name this
        // player again.
        inviteName.clear();
        break;
    }
    case RV_TMES_CLAN_INVITE_OUTCOME:
        ScheduleRefresh();
        if (static_cast<int8_t>(pkMessage->GetParam2()) == 2)
            RvCoomon::OutputSystemMessage(662, inviteName.c_str(), nullptr, 0);
        inviteName.clear();
        break;
    // After these replies and notices the member list may differ. Their results are not examined;
    // the delayed rebuild reads the player data instead.
    case RvTaskMessage493::CODE:
    case RV_TMES_CLAN_EXPEL_ANSWER:
    case RV_TMES_CLAN_MEMBER_EXPELLED:
    case RV_TMES_CLAN_HAND_OVER_ANSWER:
    case RV_TMES_CLAN_MASTER_CHANGED:
    case RV_TMES_CLAN_RANK_ANSWER:
    case RvTaskMessage500::CODE:
    case RV_TMES_CLAN_MEMBER_LEFT:
    case RvTaskMessage505::CODE:
    case RvTaskMessage506::CODE:
        ScheduleRefresh();
        break;
    default:
        break;
    }
    return true;
}
