/*
 * Runs the pop-up menu of actions on another unit, from choosing the target to sending the chosen
 * request. SetTarget checks the unit and records its name and kind, OpenWindow shows the entries
 * at the cursor, and Update rebuilds them on a timer and watches for reasons to close. RecvMsg
 * handles a new target, changed relations and the window's choice, which RunChoice carries out.
 * The keys found by LookUpRelations feed the friend and clan rules in BuildEntries, so they are
 * looked up before the entries are built. Closing is requested by a message to the game process
 * manager, and the destructor closes the window.
 */
#include "client/tasks/RvInterfaceSubMenuTask.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/app/RvInterfaceNumbers.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PopupMenu.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvCursorPickTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialRecords.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvInputState.h"

#include <cmath>
#include <cstring>

RV_INTERFACE_TASK(RvInterfaceSubMenuTask);

namespace {
constexpr uint32_t SUBMENU_END_TASK = RV_TMES_END_PROCESS;
constexpr uint32_t SUBMENU_RELATIONS_CHANGED = RvTaskMessage505::CODE;
constexpr uint32_t SUBMENU_OPEN_INTERFACE = RV_TMES_OPEN_PROCESS;
constexpr float SUBMENU_FOLLOW_DISTANCE = 100.0f;
constexpr int32_t SUBMENU_ANALYZE_INTERFACE = RV_INTERFACE_ANALYZE;
constexpr unsigned int SUBMENU_ESCAPE_KEY = 1;
// The menu's entries: the party invitation (request 347) and the request to join the target's party (356), the
// trade request (379), the friend request (336) and the clan invitation (476), each with the entry that answers the
// target's pending request of that kind, then follow and analyse.
constexpr int32_t SUBMENU_ENTRY_PARTY_INVITE = 1;
constexpr int32_t SUBMENU_ENTRY_PARTY_JOIN = 2;
constexpr int32_t SUBMENU_ENTRY_PARTY_ANSWER = 3;
constexpr int32_t SUBMENU_ENTRY_TRADE = 4;
constexpr int32_t SUBMENU_ENTRY_TRADE_ANSWER = 5;
constexpr int32_t SUBMENU_ENTRY_FRIEND = 6;
constexpr int32_t SUBMENU_ENTRY_FRIEND_ANSWER = 7;
constexpr int32_t SUBMENU_ENTRY_CLAN_INVITE = 8;
constexpr int32_t SUBMENU_ENTRY_CLAN_ANSWER = 9;
constexpr int32_t SUBMENU_ENTRY_FOLLOW = 10;
constexpr int32_t SUBMENU_ENTRY_ANALYZE = 11;

// The pending request counts only if both its kind and its target match; one of the same kind with
// another unit does not offer an answer entry here.
bool PendingWith(const RvPlayerData& kData, uint8_t ucKind, int32_t iTarget)
{
    return kData.m_pendingRequestKind == ucKind && kData.m_pendingRequestTarget == iTarget;
}

bool IsNameListId(const RvPlayerData& kData, int32_t iKey)
{
    for (const auto& kFriend : kData.m_friends)
        if (kFriend.second && kFriend.second->m_friendId == iKey)
            return true;
    return false;
}

} // namespace

RvInterfaceSubMenuTask::RvInterfaceSubMenuTask(const RvTaskMessage* pkRequest)
{
    SetName("InterfaceSubMenu");
    SetTypeId(TYPE_ID);
    // Without a request the target is -1, which Initialize then passes to SetTarget like any other
    // id.
    initialTarget = pkRequest ? pkRequest->GetParam2() : -1;
}

RvInterfaceSubMenuTask::~RvInterfaceSubMenuTask()
{
    // The handle is resolved again, so a window that has already gone is simply skipped.
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window))
        pkWindow->Close(nullptr);
    entries.clear();
}

RvTaskManager* RvInterfaceSubMenuTask::Manager() const
{
    return GetManager() ? GetManager() : RvTaskManager::GetInstance();
}

RvUI_Window_PopupMenu* RvInterfaceSubMenuTask::Menu() const
{
    return KvUI_Cast<RvUI_Window_PopupMenu>(KvUI_GFCManager::GetCtrl(window));
}

void RvInterfaceSubMenuTask::EndSelf() const
{
    if (RvTaskManager* pkManager = Manager())
        pkManager->PostMessageToType(new RvTaskMessage(SUBMENU_END_TASK, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER,
                                     0.0f, GetSerial());
}

RvPlayerData* RvInterfaceSubMenuTask::PlayerData() const
{
    const RvPlayerInfo* pkInfo = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

RvUnitStatus* RvInterfaceSubMenuTask::PlayerStatus() const
{
    const RvPlayerInfo* pkInfo = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
}

RvUnitStatus* RvInterfaceSubMenuTask::UnitStatus(int32_t iUnitId) const
{
    const RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    return pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
}

int32_t RvInterfaceSubMenuTask::OwnUnitId() const
{
    const RvPlayerInfo* pkInfo = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkInfo ? pkInfo->GetPlayerUnitId() : -1;
}

int32_t RvInterfaceSubMenuTask::PartnerUnitId() const
{
    const RvPlayerInfo* pkInfo = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkInfo ? pkInfo->GetPartnerUnitId() : -1;
}

// Straight-line distance in three dimensions, limit included: offsets of 1200, 1600 and 0 give
// exactly 2000, which still passes OPEN_RANGE. An unknown unit is out of range, and its position
// is not read.
bool RvInterfaceSubMenuTask::IsUnitInRange(int32_t iUnitId, float fLimit) const
{
    const RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkUnits || !pkUnits->IsKnownUnit(iUnitId))
        return false;
    const NiPoint3 kOwn = pkUnits->GetOwnPlayerPosition();
    const NiPoint3 kUnit = pkUnits->GetUnitPosition(iUnitId);
    const float fX = kOwn.x - kUnit.x;
    const float fY = kOwn.y - kUnit.y;
    const float fZ = kOwn.z - kUnit.z;
    return std::sqrt(fX * fX + fY * fY + fZ * fZ) <= fLimit;
}

bool RvInterfaceSubMenuTask::ClickedThisFrame() const
{
    return IsMouseButtonClicked(0) || IsMouseButtonClicked(1);
}

int32_t RvInterfaceSubMenuTask::WindowUnderCursor() const
{
    int iX = 0;
    int iY = 0;
    MousePosition(iX, iY);
    return KvUI_GFCManager::GetWindowHandleAtPoint(iX, iY);
}

int32_t RvInterfaceSubMenuTask::PickedUnit() const
{
    const RvCursorPickTask* pkPick = RvFindTask<RvCursorPickTask>(RvCursorPickTask::TYPE_ID);
    return pkPick ? pkPick->GetPickedUnitId() : -1;
}

bool RvInterfaceSubMenuTask::EscapePressed() const
{
    return IsKeyPressed(SUBMENU_ESCAPE_KEY);
}

void RvInterfaceSubMenuTask::MousePosition(int& iX, int& iY) const
{
    GetMousePos(iX, iY);
}

uint8_t RvInterfaceSubMenuTask::RelationOf(const RvUnitStatus& kStatus) const
{
    return kStatus.m_markFlags;
}

// Reduces the clan name to 0 for none and 1 for some; BuildEntries offers the clan entries only
// for 0.
int32_t RvInterfaceSubMenuTask::ClanValueOf(const RvUnitStatus& kStatus) const
{
    return kStatus.m_clanName.empty() ? 0 : 1;
}

// With this target's window already open the menu just moves to the cursor. Otherwise a target
// that is refused, or a window that cannot be had, ends the task through a message, while the
// return value stays true.
bool RvInterfaceSubMenuTask::Initialize()
{
    lastCheck = 0.0f;
    if (targetId == initialTarget && window) {
        int iX = 0;
        int iY = 0;
        MousePosition(iX, iY);
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window))
            pkWindow->MoveTo(iX, iY);
    } else if (!SetTarget(initialTarget) || !OpenWindow()) {
        EndSelf();
    }
    return true;
}

// Range, own and partner checks come before any member is written, so a unit refused there leaves
// the previous target intact. Kinds 0 and 1 are accepted; any other kind returns false after the
// members have been replaced.
bool RvInterfaceSubMenuTask::SetTarget(int32_t iUnitId)
{
    if (!IsUnitInRange(iUnitId, OPEN_RANGE))
        return false;
    if (iUnitId == OwnUnitId() || iUnitId == PartnerUnitId())
        return false;
    const RvUnitStatus* pkStatus = UnitStatus(iUnitId);
    if (!pkStatus)
        return false;
    targetId = iUnitId;
    // The length is bounded by the array's size, so a name that fills it without a terminating
    // zero is still read correctly.
    targetName.assign(pkStatus->m_name, strnlen(pkStatus->m_name, sizeof(pkStatus->m_name)));
    // The key belongs to the former target and must be dropped, or the friend rule would judge the
    // new unit by it. ownKey stays, as the player is the same.
    targetKey = -1;
    targetKind = pkStatus->m_kind;
    if (targetKind == 0) {
        LookUpRelations();
        return true;
    }
    return targetKind == 1;
}

// Gives the entries in a fixed order, which lets Update compare two lists directly. Relation flags
// 0x04 or 0x08 suppress all the requests, leaving analyse and follow, which are always added. For
// example, flags 0x01, an empty own party and no pending request give join, trade and, unless the
// target is a friend, the friend request, with the clan invitation depending on its own rule.
std::list<int32_t> RvInterfaceSubMenuTask::BuildEntries() const
{
    std::list<int32_t> kOut;
    const RvPlayerData* pkData = PlayerData();
    const RvUnitStatus* pkTarget = UnitStatus(targetId);
    if (pkData && pkTarget && (RelationOf(*pkTarget) & 0x0C) == 0) {
        const uint8_t ucKind = pkData->m_pendingRequestKind;
        const uint8_t ucRelation = RelationOf(*pkTarget);
        // Party entries are left out for a unit already in the party. Joining takes precedence
        // over inviting, and inviting needs the own player to be party leader. With another
        // request pending, the answer entry appears if it is a party request with this target.
        if (pkData->m_party.find(targetId) == pkData->m_party.end()) {
            if (ucKind == 0 || ucKind == 8) {
                if ((ucRelation & 1) && pkData->m_party.empty())
                    kOut.push_back(SUBMENU_ENTRY_PARTY_JOIN);
                else if (pkData->m_partyLeader)
                    kOut.push_back(SUBMENU_ENTRY_PARTY_INVITE);
            } else if (PendingWith(*pkData, RvPlayerData::PENDING_PARTY_SENT, targetId)) {
                kOut.push_back(SUBMENU_ENTRY_PARTY_ANSWER);
            }
        }
        // From here on the same pattern repeats: the request is offered while nothing is pending
        // or while the pending kind is the one tolerated for that entry, the answer when the
        // pending request is with this target.
        if (ucKind == 0 || ucKind == 4)
            kOut.push_back(SUBMENU_ENTRY_TRADE);
        else if (PendingWith(*pkData, 5, targetId))
            kOut.push_back(SUBMENU_ENTRY_TRADE_ANSWER);
        if (!IsNameListId(*pkData, targetKey)) {
            if (ucKind == 0 || ucKind == RvPlayerData::PENDING_FRIEND_TYPING)
                kOut.push_back(SUBMENU_ENTRY_FRIEND);
            else if (PendingWith(*pkData, RvPlayerData::PENDING_FRIEND_SENT, targetId))
                kOut.push_back(SUBMENU_ENTRY_FRIEND_ANSWER);
        }
        const auto kOwn = pkData->m_clanMembers.find(ownKey);
        // The own member record must exist and have a nonzero role. While ownKey is still -1
        // because no lookup has found the player, the record is normally not found and the clan
        // entries stay away.
        const bool bPermitted = kOwn != pkData->m_clanMembers.end() && kOwn->second && kOwn->second->m_role != 0;
        if (pkData->m_clanId > 0 && ClanValueOf(*pkTarget) == 0 && bPermitted) {
            if (ucKind == 0 || ucKind == RvPlayerData::PENDING_CLAN_INVITE_TYPING)
                kOut.push_back(SUBMENU_ENTRY_CLAN_INVITE);
            else if (PendingWith(*pkData, RvPlayerData::PENDING_CLAN_INVITE_SENT, targetId))
                kOut.push_back(SUBMENU_ENTRY_CLAN_ANSWER);
        }
    }
    kOut.push_back(SUBMENU_ENTRY_ANALYZE);
    kOut.push_back(SUBMENU_ENTRY_FOLLOW);
    return kOut;
}

// Turns the list into one visibility byte per entry number: {11, 10} sets bytes 11 and 10 and
// leaves the others 0. The range check keeps an entry number from writing past the array.
void RvInterfaceSubMenuTask::ShowEntries(const std::list<int32_t>& kEntries)
{
    uint8_t aucVisible[RvUI_Window_PopupMenu::ENTRIES] = {};
    for (int32_t iEntry : kEntries)
        if (iEntry >= 0 && iEntry < RvUI_Window_PopupMenu::ENTRIES)
            aucVisible[iEntry] = 1;
    if (RvUI_Window_PopupMenu* pkMenu = Menu())
        pkMenu->SetEntries(targetName.c_str(), aucVisible, 0);
    // Kept as the list last shown, against which Update decides whether the window needs new
    // entries.
    entries = kEntries;
}

bool RvInterfaceSubMenuTask::OpenWindow()
{
    // An existing window of this id is reused; a new one is created only when there is none.
    window = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!window)
        window = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    RvUI_Window_PopupMenu* pkMenu = Menu();
    if (!pkMenu)
        return false;
    if (targetKind == 0)
        ShowEntries(BuildEntries());
    else if (targetKind == 1)
        ShowEntries({11, 10});
    else
        return false;
    int iX = 0;
    int iY = 0;
    MousePosition(iX, iY);
    pkMenu->MoveTo(iX, iY);
    pkMenu->OnRestore(nullptr, nullptr);
    return true;
}

// Finds targetKey and ownKey by comparing names, first in the friend list, then among the clan
// members. It stops as soon as both are positive; when they already are, nothing is searched and
// just the flag is cleared.
void RvInterfaceSubMenuTask::LookUpRelations()
{
    if (targetKey > 0 && ownKey > 0) {
        relationsDirty = 0;
        return;
    }
    const RvPlayerData* pkData = PlayerData();
    const RvUnitStatus* pkOwn = PlayerStatus();
    if (!pkData || !pkOwn)
        return;
    // Cleared once the data is there, even if no name matches later, so the search is not repeated
    // each frame. When the player data is missing the flag keeps its value, and a set flag makes
    // Update try again.
    relationsDirty = 0;
    for (const RvFriendRecord* pkFriend : pkData->m_friendOrder)
        if (pkFriend && pkFriend->m_name == targetName) {
            // The friend list can give the target's key but not the own one. If ownKey is known
            // from an earlier target this is enough; otherwise the clan members are searched as
            // well.
            targetKey = pkFriend->m_friendId;
            if (targetKey > 0 && ownKey > 0)
                return;
            break;
        }
    const std::string kOwnName(pkOwn->m_name, strnlen(pkOwn->m_name, sizeof(pkOwn->m_name)));
    for (const auto& kMember : pkData->m_clanMembers) {
        if (!kMember.second)
            continue;
        // The own name is tested first and the map's key is taken as the id. Members with neither
        // name are passed over.
        if (kMember.second->m_name == kOwnName)
            ownKey = kMember.first;
        else if (kMember.second->m_name == targetName)
            targetKey = kMember.first;
        else
            continue;
        if (targetKey > 0 && ownKey > 0)
            return;
    }
}

bool RvInterfaceSubMenuTask::Update()
{
    // Range, kind and entries are checked every CHECK_INTERVAL of task time, 0.5, rather than each
    // frame. KEEP_RANGE is wider than OPEN_RANGE, so a menu opened at 1900 survives the target
    // moving to 4000 and closes beyond 5000.
    if (lastCheck + CHECK_INTERVAL <= GetTaskTime()) {
        lastCheck = GetTaskTime();
        const RvUnitStatus* pkTarget = UnitStatus(targetId);
        if (!IsUnitInRange(targetId, KEEP_RANGE) || !pkTarget) {
            EndSelf();
            return true;
        }
        if (pkTarget->m_kind == 0) {
            const std::list<int32_t> kFresh = BuildEntries();
            // The window is touched only when the list differs, for instance when a pending
            // request turns the trade entry into its answer.
            if (kFresh != entries)
                ShowEntries(kFresh);
        } else if (pkTarget->m_kind >= 2 && pkTarget->m_kind <= 4) {
            EndSelf();
            return true;
        }
    }
    if (relationsDirty)
        LookUpRelations();
    if (ClickedThisFrame()) {
        // A click on the menu itself must leave it open so its choice can arrive. A click on a
        // unit leaves it open too; an open request for another unit then retargets this task in
        // RecvMsg.
        if (WindowUnderCursor() != window && PickedUnit() < 0)
            EndSelf();
    } else if (EscapePressed()) {
        EndSelf();
    }
    return true;
}

bool RvInterfaceSubMenuTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case SUBMENU_RELATIONS_CHANGED:
        // The message just sets a flag; the search runs in the next Update, so several changes in
        // one frame cost one lookup.
        relationsDirty = 1;
        break;
    case SUBMENU_OPEN_INTERFACE:
        if (pkMessage->GetParam1() != INTERFACE_NUMBER)
            break;
        // A request for the current target moves the menu to the cursor. Another target goes
        // through the same checks as at the start, and failing them ends the task.
        if (pkMessage->GetParam2() == targetId) {
            int iX = 0;
            int iY = 0;
            MousePosition(iX, iY);
            if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window))
                pkWindow->MoveTo(iX, iY);
        } else if (!SetTarget(pkMessage->GetParam2()) || !OpenWindow()) {
            EndSelf();
        }
        break;
    case RvTaskMessage957::CODE:
        if (const auto* pkChoice = dynamic_cast<const RvTaskMessage957*>(pkMessage))
            if (window && pkChoice->GetWindowHandle() == window) {
                RunChoice(pkChoice->GetMainIndex());
                EndSelf();
            }
        break;
    default:
        break;
    }
    return true;
}

// Reads the player data and target status again, as they may have changed since the entries were
// shown.
void RvInterfaceSubMenuTask::RunChoice(int32_t iEntry)
{
    RvTaskManager* pkManager = Manager();
    const RvPlayerData* pkData = PlayerData();
    const RvUnitStatus* pkTarget = UnitStatus(targetId);
    switch (iEntry) {
    case SUBMENU_ENTRY_PARTY_INVITE:
    case SUBMENU_ENTRY_PARTY_JOIN:
        // Join and invite share one branch, and the present state decides between them. If join
        // was shown but the player has since become leader of a party with members, an invitation
        // is sent; if neither condition holds, nothing is.
        if (pkData && pkTarget && (RelationOf(*pkTarget) & 1) && pkData->m_party.empty()) {
            if (pkManager)
                pkManager->PostMessage(new RvTaskMessage356(targetName.c_str()), 0.0f, GetSerial());
        } else if (pkData && pkData->m_partyLeader) {
            RvCoomon::SendNamedRequest347(targetId, targetName.c_str());
        }
        break;
    case SUBMENU_ENTRY_PARTY_ANSWER:
    case SUBMENU_ENTRY_TRADE_ANSWER:
    case SUBMENU_ENTRY_FRIEND_ANSWER:
    case SUBMENU_ENTRY_CLAN_ANSWER:
        RvCoomon::AnswerPendingRequest();
        break;
    case SUBMENU_ENTRY_TRADE:
        RvCoomon::SendUnitRequest379(targetId, targetName.c_str());
        break;
    case SUBMENU_ENTRY_FRIEND:
        RvCoomon::SendNamedRequest336(targetId, targetName.c_str());
        break;
    case SUBMENU_ENTRY_CLAN_INVITE:
        RvCoomon::SendNamedRequest476(targetId, targetName.c_str());
        break;
    case SUBMENU_ENTRY_FOLLOW:
        if (pkManager)
            pkManager->PostMessageToType(new RvTaskMessage58(targetId, SUBMENU_FOLLOW_DISTANCE, -1),
                                         RV_TASK_TYPE_GAME_PROC_MANAGER, 0.0f, GetSerial());
        // Called even when no task manager was found to take the follow message.
        RvCoomon::ToggleFollowTarget(true);
        break;
    case SUBMENU_ENTRY_ANALYZE:
        if (pkManager)
            pkManager->PostMessageToType(new RvTaskMessage(SUBMENU_OPEN_INTERFACE, SUBMENU_ANALYZE_INTERFACE, targetId),
                                         RV_TASK_TYPE_GAME_PROC_MANAGER, 0.0f, GetSerial());
        break;
    default:
        break;
    }
}
