// The clan and friend lists of the player information update task: the friend card and
// table, the clan member table, the own clan label and emblem, and the login notices.

#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvUserInfoTask.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvUnitData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The shortest gap between two login notices for the same name. ShowLoginNotice compares it with
// strict less-than, so a repeat exactly 60 seconds later is still held back.
constexpr float LOGIN_NOTICE_SECONDS = 60.0f;
constexpr size_t ZONE_NAME_SIZE = 64;

// Despite its name this announces a change: it posts the membership-changed message to all tasks
// with the clan id as its first parameter. Callers here pass -1 once the player is in no clan.
void PostClanRequest(int32_t iClanId)
{
    PostToAllTasks(new RvTaskMessage(RV_TMES_CLAN_MEMBERSHIP_CHANGED, iClanId, 0));
}

void RefreshOwnUnit(RvPlayerInfo& kPlayerInfo)
{
    if (RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID))
        pkUnits->RefreshUnit(kPlayerInfo.GetPlayerUnitId());
}

// The world's name as the user information task lists it; empty without it.
std::string WorldName(int32_t iWorldId)
{
    RvUserInfoTask* pkUser = RvFindTask<RvUserInfoTask>(RvUserInfoTask::TYPE_ID);
    return pkUser ? std::string(pkUser->GetSelectionText(iWorldId)) : std::string();
}

// Own records are recognised by exact name, not by id. While the player has no name yet (null)
// nothing matches, so no member is taken for the player.
bool IsOwnName(const RvPlayerInfo& kPlayerInfo, const std::string& kName)
{
    const char* pcOwn = kPlayerInfo.GetPlayerName();
    return pcOwn && kName == pcOwn;
}

// The own clan member record, or null.
RvClanMemberRecord* FindOwnMember(RvPlayerData& kData, const RvPlayerInfo& kPlayerInfo)
{
    // A walk over the whole table, since it is keyed by member id and not by name. Records that
    // OnClanInformation has just created carry only an id, so callers must expect null until the
    // details arrive.
    for (auto& kPair : kData.m_clanMembers)
        if (kPair.second && IsOwnName(kPlayerInfo, kPair.second->m_name))
            return kPair.second.get();
    return nullptr;
}

// The order lists hold plain pointers into records owned by the maps, so this only drops the
// pointer and frees nothing. It compares addresses, removes the first match and does nothing when
// the record is not listed. Call it while the record is still alive or in the same step as its
// replacement.
template <class Record> void EraseFromOrder(std::vector<Record*>& kOrder, const Record* pkRecord)
{
    auto kAt = std::find(kOrder.begin(), kOrder.end(), pkRecord);
    if (kAt != kOrder.end())
        kOrder.erase(kAt);
}

void ShowSocialMessage(int32_t iId, const std::string& kText1, const std::string& kText2 = std::string())
{
    RvCoomon::OutputSystemMessage(iId, kText1.c_str(), kText2.c_str(), 0);
}

} // namespace

// Gives an empty name both when the game information task is absent and when it has no record for
// the zone, so callers can store the result without checking.
std::string RvPlayerInfoUpdateTask::GetZoneName(int32_t iZoneId)
{
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvZoneDataRecord* pkZone = pkInfo ? pkInfo->GetZoneData(iZoneId) : nullptr;
    return pkZone ? std::string(RvFieldText(*pkZone, RvZoneField::NAME, ZONE_NAME_SIZE)) : std::string();
}

RvPlayerInfo* RvPlayerInfoUpdateTask::FindPlayerInfoTask()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

RvPlayerData* RvPlayerInfoUpdateTask::FindOwnPlayerData()
{
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    return pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
}

// Returns 0 when there is no game system, which a caller cannot tell apart from a real time of 0.
float RvPlayerInfoUpdateTask::GetServerSeconds()
{
    RvGameSystem* pkSystem = RvGameSystem::Find();
    return pkSystem ? pkSystem->GetServerTime() : 0.0f;
}

// Builds the player's own card: the record comes from the message, but state, zone and world are
// overwritten with what the client knows locally. Like the other handlers here it returns true
// even when it ignores the message, for example when the cast fails or the player data is absent.
bool RvPlayerInfoUpdateTask::OnFriendCard(const RvTaskMessage& kMessage)
{
    const auto* pkCard = dynamic_cast<const RvTaskMessage340*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkCard || !pkData)
        return true;
    // Works on a copy because the message is const and the local values have to be filled in
    // before the card is stored.
    RvFriendRecord kRecord = pkCard->m_record;
    kRecord.m_state = 3;
    kRecord.m_zoneId = pkPlayerInfo->GetZoneId();
    kRecord.m_zoneName = GetZoneName(kRecord.m_zoneId);
    RvUserInfoTask* pkUser = RvFindTask<RvUserInfoTask>(RvUserInfoTask::TYPE_ID);
    kRecord.m_worldName = pkUser ? std::string(pkUser->GetSelectionText()) : std::string();
    pkData->m_friendCard = kRecord;
    pkData->m_friendCardFlags[0] = pkCard->m_flags[0];
    pkData->m_friendCardFlags[1] = pkCard->m_flags[1];
    return true;
}

// Inserts a friend or replaces the one with the same id. The map m_friends owns the record and
// m_friendOrder holds a plain pointer to it, so both have to change together.
bool RvPlayerInfoUpdateTask::OnFriendAdded(const RvTaskMessage& kMessage)
{
    const auto* pkAdded = dynamic_cast<const RvTaskMessage341*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkAdded || !pkData)
        return true;
    std::unique_ptr<RvFriendRecord> spRecord(new RvFriendRecord(pkAdded->m_record));
    // A negative index means the sender left the position open, so the friend goes after the
    // highest one in use. With indices 0, 4 and 2 the new one gets 5; with an empty list iHighest
    // stays -1 and the new one gets 0.
    if (spRecord->m_orderIndex < 0) {
        int32_t iHighest = -1;
        for (const RvFriendRecord* pkFriend : pkData->m_friendOrder)
            if (pkFriend)
                iHighest = std::max(iHighest, pkFriend->m_orderIndex);
        spRecord->m_orderIndex = iHighest + 1;
    }
    spRecord->m_zoneName = GetZoneName(spRecord->m_zoneId);
    spRecord->m_worldName = WorldName(spRecord->m_worldId);
    const int32_t iFriendId = spRecord->m_friendId;
    auto kFound = pkData->m_friends.find(iFriendId);
    // An id whose map entry holds no record is treated like an unknown id, as there is no old
    // pointer in the order to replace.
    if (kFound == pkData->m_friends.end() || !kFound->second) {
        // The pointer is taken before the move, which leaves spRecord null. Moving the unique_ptr
        // does not move the record itself, so the listed address stays valid.
        pkData->m_friendOrder.push_back(spRecord.get());
        pkData->m_friends[iFriendId] = std::move(spRecord);
        return true;
    }
    // A known friend keeps the same place in the order: the slot is found by friend id and pointed
    // at the new record.
    auto kAt = std::find_if(
        pkData->m_friendOrder.begin(), pkData->m_friendOrder.end(),
        [iFriendId](const RvFriendRecord* pkFriend) { return pkFriend && pkFriend->m_friendId == iFriendId; });
    if (kAt != pkData->m_friendOrder.end())
        *kAt = spRecord.get();
    // The order keeps no pointer to the old record once it is replaced there.
    EraseFromOrder(pkData->m_friendOrder, kFound->second.get());
    // This assignment destroys the old record, so it has to come after the order has let go of it.
    kFound->second = std::move(spRecord);
    return true;
}

bool RvPlayerInfoUpdateTask::OnFriendRemoved(const RvTaskMessage& kMessage)
{
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkData)
        return true;
    auto kFound = pkData->m_friends.find(kMessage.GetParam1());
    if (kFound == pkData->m_friends.end())
        return true;
    // The order must be cleaned first, because erasing the map entry frees the record and would
    // leave a dangling pointer in the list.
    EraseFromOrder(pkData->m_friendOrder, kFound->second.get());
    pkData->m_friends.erase(kFound);
    return true;
}

// Updates only the parts named by the mask: 1 state, 2 zone, 4 world, 8 comment. A mask of 5
// changes state and world and leaves the zone and comment as they were. Friends not in the table
// are ignored, not added.
bool RvPlayerInfoUpdateTask::OnFriendDetails(const RvTaskMessage& kMessage)
{
    const auto* pkDetails = dynamic_cast<const RvTaskMessage345*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkDetails || !pkData)
        return true;
    auto kFound = pkData->m_friends.find(pkDetails->m_record.m_friendId);
    if (kFound == pkData->m_friends.end() || !kFound->second)
        return true;
    RvFriendRecord& kFriend = *kFound->second;
    const RvFriendRecord& kNew = pkDetails->m_record;
    if (pkDetails->m_mask & 1) {
        // The old state is compared before it is overwritten below; only a step from 0 to 3 gives
        // a notice, so a repeated 3 stays silent.
        if (kFriend.m_state == 0 && kNew.m_state == 3)
            ShowLoginNotice(kFriend.m_name);
        kFriend.m_state = kNew.m_state;
    }
    if (pkDetails->m_mask & 2) {
        kFriend.m_zoneId = kNew.m_zoneId;
        kFriend.m_zoneName = GetZoneName(kNew.m_zoneId);
    }
    if (pkDetails->m_mask & 4) {
        kFriend.m_worldId = kNew.m_worldId;
        kFriend.m_worldName = WorldName(kNew.m_worldId);
    }
    if (pkDetails->m_mask & 8)
        kFriend.m_comment = kNew.m_comment;
    return true;
}

// Shows a login notice unless the same name had one within the last minute. Friends and clan
// members share the one list, so somebody who is both gives a single notice when both updates
// arrive together.
void RvPlayerInfoUpdateTask::ShowLoginNotice(const std::string& kName)
{
    const float fNow = GetTaskTime();
    for (auto kAt = m_kLoginNotices.begin(); kAt != m_kLoginNotices.end();) {
        if (kAt->m_name == kName) {
            // A notice shown at time 100 holds back one at 130, since 160 is not below 130, and
            // lets one through at 161. A held-back login does not move the stored time, so
            // frequent logins cannot silence the notice forever.
            if (kAt->m_time + LOGIN_NOTICE_SECONDS < fNow) {
                ShowSocialMessage(513, kName);
                kAt->m_time = fNow;
            }
            return;
        }
        // Outdated entries of other names are dropped on the way, which keeps the list short. The
        // walk ends at a matching name, so entries behind it wait for a later call. The iterator
        // must come from erase, as the erased one is no longer valid.
        if (kAt->m_time + LOGIN_NOTICE_SECONDS < fNow)
            kAt = m_kLoginNotices.erase(kAt);
        else
            ++kAt;
    }
    // Reached only when the name has no entry, so adding one cannot create a duplicate.
    ShowSocialMessage(513, kName);
    m_kLoginNotices.push_back({kName, fNow});
}

// Returns the player to the state of being in no clan: clan id and member count -1, zone 0, empty
// name and tables. It posts no message and leaves m_ucClanJoinState alone, so OnClanInformation
// can call it first and still read how the player joined.
void RvPlayerInfoUpdateTask::ResetClan()
{
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkData)
        return;
    pkData->m_clanId = -1;
    pkData->m_clanName.clear();
    pkData->m_clanMemberCount = -1;
    pkData->m_clanZoneId = 0;
    // The table owns the records; take them out first so that the refreshes see no clan.
    std::map<int32_t, std::unique_ptr<RvClanMemberRecord>> kMembers;
    kMembers.swap(pkData->m_clanMembers);
    pkData->m_clanMemberOrder.clear();
    // The records live on in kMembers during this loop because their names are still needed for
    // the refreshes.
    for (auto& kPair : kMembers)
        if (kPair.second)
            RefreshUnitByName(kPair.second->m_name.c_str());
    kMembers.clear();
    // The unit status carries its own copies of the label, clan name and emblem, so they are
    // cleared separately, and before the own unit is refreshed. The same fields are filled in
    // OnClanInformation; a new one belongs in both places.
    if (RvUnitStatus* pkStatus = pkPlayerInfo->GetPlayerStatus()) {
        std::memset(pkStatus->m_titleText, 0, sizeof(pkStatus->m_titleText));
        pkStatus->m_clanName.clear();
        pkStatus->m_emblemLevel = 0;
        std::memset(pkStatus->m_emblemPart1, 0, sizeof(pkStatus->m_emblemPart1));
        std::memset(pkStatus->m_emblemPart2, 0, sizeof(pkStatus->m_emblemPart2));
    }
    RefreshOwnUnit(*pkPlayerInfo);
}

bool RvPlayerInfoUpdateTask::OnClanLeft(const RvTaskMessage& kMessage)
{
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    // A player in no clan has no membership to end, whatever id the message names.
    if (!pkData || pkData->m_clanId < 0 || kMessage.GetParam1() != pkData->m_clanId)
        return true;
    const RvClanMemberRecord* pkMe = FindOwnMember(*pkData, *pkPlayerInfo);
    // The notice depends on whether the player was the master (role 2) and uses the clan name.
    // Both are gone after ResetClan, so it has to be shown first. If the own record is not known
    // by name yet, message 654 is used.
    ShowSocialMessage(pkMe && pkMe->m_role == 2 ? 653 : 654, pkData->m_clanName);
    ResetClan();
    PostClanRequest(-1);
    return true;
}

bool RvPlayerInfoUpdateTask::OnClanMemberJoined(const RvTaskMessage& kMessage)
{
    const auto* pkJoined = dynamic_cast<const RvTaskMessage493*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkJoined || !pkData)
        return true;
    // A join in another clan matters only when the player has no clan, has no members listed and
    // is the one named. The table is not filled here: the membership change is announced, and the
    // stored join state makes OnClanInformation show message 660 later.
    if (pkJoined->m_clanId != pkData->m_clanId) {
        if (pkData->m_clanId < 0 && pkData->m_clanMembers.empty() &&
            IsOwnName(*pkPlayerInfo, pkJoined->m_record.m_name)) {
            PostClanRequest(pkJoined->m_clanId);
            m_ucClanJoinState = CLAN_JOIN_APPLIED;
        }
        return true;
    }
    RvClanMemberRecord kRecord = pkJoined->m_record;
    kRecord.m_zoneName = GetZoneName(kRecord.m_zoneId);
    kRecord.m_worldName = WorldName(kRecord.m_worldId);
    // Marks the record as filled with details, as OnClanMemberDetails does, in contrast to records
    // that hold just an id.
    kRecord.m_detailsFlag = 1;
    // The subscript creates an empty entry for an unknown id, and the reference lets the code
    // below fill it in place. An existing record is overwritten by assignment and not reallocated,
    // so its pointer in m_clanMemberOrder stays valid and its position is kept.
    std::unique_ptr<RvClanMemberRecord>& spMember = pkData->m_clanMembers[kRecord.m_memberId];
    if (!spMember) {
        spMember.reset(new RvClanMemberRecord(kRecord));
        pkData->m_clanMemberOrder.push_back(spMember.get());
    } else {
        *spMember = kRecord;
    }
    ShowSocialMessage(659, kRecord.m_name, pkData->m_clanName);
    RefreshUnitByName(kRecord.m_name.c_str());
    return true;
}

// Handles both leaving and expulsion; code 502 is the expulsion and selects the other message of
// each pair. The first parameter is the clan and the second the member.
bool RvPlayerInfoUpdateTask::OnClanMemberLeft(const RvTaskMessage& kMessage)
{
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkData || kMessage.GetParam1() != pkData->m_clanId)
        return true;
    auto kFound = pkData->m_clanMembers.find(kMessage.GetParam2());
    if (kFound == pkData->m_clanMembers.end() || !kFound->second)
        return true;
    const bool bExpelled = kMessage.GetCode() == 502;
    // When it is the player who goes, the whole clan is reset instead of one record removed.
    // ResetClan frees the record behind kFound, so nothing after it may use kFound.
    if (IsOwnName(*pkPlayerInfo, kFound->second->m_name)) {
        ShowSocialMessage(bExpelled ? 667 : 665, pkData->m_clanName);
        ResetClan();
        PostClanRequest(-1);
        return true;
    }
    // Ownership moves to a local before the entry is erased, because the name is still needed for
    // the notice and the refresh. The refresh then runs with the member already out of the table.
    std::unique_ptr<RvClanMemberRecord> spMember = std::move(kFound->second);
    pkData->m_clanMembers.erase(kFound);
    EraseFromOrder(pkData->m_clanMemberOrder, spMember.get());
    ShowSocialMessage(bExpelled ? 668 : 666, spMember->m_name, pkData->m_clanName);
    RefreshUnitByName(spMember->m_name.c_str());
    return true;
}

// Moves the master role in one pass so that a single member holds role 2. If member 10 is master
// and the message names 20, then 10 drops to 0 and 20 becomes 2, in whichever order the map gives
// them.
bool RvPlayerInfoUpdateTask::OnClanMaster(const RvTaskMessage& kMessage)
{
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkData || kMessage.GetParam1() != pkData->m_clanId)
        return true;
    bool bIWasMaster = false;
    const RvClanMemberRecord* pkNewMaster = nullptr;
    for (auto& kPair : pkData->m_clanMembers) {
        RvClanMemberRecord* pkMember = kPair.second.get();
        if (!pkMember)
            continue;
        if (kPair.first == kMessage.GetParam2()) {
            pkMember->m_role = 2;
            pkNewMaster = pkMember;
        } else if (pkMember->m_role == 2) {
            pkMember->m_role = 0;
            // Remembers whether the player was the one demoted, since the role itself has just
            // been overwritten and the notice is chosen after the loop.
            bIWasMaster = bIWasMaster || IsOwnName(*pkPlayerInfo, pkMember->m_name);
        }
    }
    const std::string kNewName = pkNewMaster ? pkNewMaster->m_name : std::string();
    // Three views of one event: 670 for the player as new master, 669 for the player as former
    // master, 671 for everybody else. A member id not in the table leaves the new name empty.
    if (pkNewMaster && IsOwnName(*pkPlayerInfo, kNewName))
        ShowSocialMessage(670, pkData->m_clanName);
    else
        ShowSocialMessage(bIWasMaster ? 669 : 671, kNewName, pkData->m_clanName);
    return true;
}

bool RvPlayerInfoUpdateTask::OnClanMemberRole(const RvTaskMessage& kMessage)
{
    const auto* pkRole = dynamic_cast<const RvTaskMessage500*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkRole || !pkData || pkRole->Get<0>() != pkData->m_clanId)
        return true;
    // Read before the role changes, because pkMe may be the very record that is changed below.
    const RvClanMemberRecord* pkMe = FindOwnMember(*pkData, *pkPlayerInfo);
    const bool bIAmMaster = pkMe && pkMe->m_role == 2;
    const uint8_t ucRole = static_cast<uint8_t>(pkRole->Get<1>());
    auto kFound = pkData->m_clanMembers.find(pkRole->Get<2>());
    // An unchanged role ends here, so a repeated message shows no second notice.
    if (kFound == pkData->m_clanMembers.end() || !kFound->second || kFound->second->m_role == ucRole)
        return true;
    RvClanMemberRecord& kMember = *kFound->second;
    const bool bIsMe = &kMember == pkMe;
    const bool bSubMaster = ucRole == 1;
    // The master's view comes first, then the affected member's, then that of the others. Role 1
    // takes the first id of each pair and any other role the second; a master who gives role 1 to
    // somebody sees 672, while that member sees 673.
    if (bIAmMaster)
        ShowSocialMessage(bSubMaster ? 672 : 675, kMember.m_name, pkData->m_clanName);
    else if (bIsMe)
        ShowSocialMessage(bSubMaster ? 673 : 676, pkData->m_clanName);
    else
        ShowSocialMessage(bSubMaster ? 674 : 677, kMember.m_name, pkData->m_clanName);
    kMember.m_role = ucRole;
    return true;
}

// Replaces everything known about the own clan. The member table then holds records with only an
// id, which OnClanMemberDetails fills in later.
bool RvPlayerInfoUpdateTask::OnClanInformation(const RvTaskMessage& kMessage)
{
    const auto* pkInfo = dynamic_cast<const RvTaskMessage504*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkInfo || !pkData)
        return true;
    // Must come before the new values are stored, as it would wipe them. It also empties the
    // member table, so no member of a former clan remains.
    ResetClan();
    pkData->m_clanId = pkInfo->m_clanId;
    pkData->m_clanName = pkInfo->m_clanName;
    // The clan's data names its zone (the uint32 after the name) and then counts its members' ids.
    pkData->m_clanMemberCount = static_cast<int32_t>(pkInfo->m_memberIds.size());
    pkData->m_clanZoneId = static_cast<int32_t>(pkInfo->m_memberCount);
    pkData->m_emblemLevel = static_cast<uint8_t>(pkInfo->m_emblemLevel);
    std::memcpy(pkData->m_emblemBits, pkInfo->m_emblemBits, sizeof(pkData->m_emblemBits));
    std::memcpy(pkData->m_emblemPart1, pkInfo->m_emblemPart1, sizeof(pkData->m_emblemPart1));
    std::memcpy(pkData->m_emblemPart2, pkInfo->m_emblemPart2, sizeof(pkData->m_emblemPart2));
    // The notice depends on how the player came to join. The state is set back to none right
    // after, so a later information message for the same clan shows nothing.
    if (m_ucClanJoinState == CLAN_JOIN_INVITED) {
        ShowSocialMessage(651, pkData->m_clanName);
        ShowSocialMessage(681, std::string());
    } else if (m_ucClanJoinState == CLAN_JOIN_APPLIED) {
        ShowSocialMessage(660, pkData->m_clanName);
    }
    m_ucClanJoinState = CLAN_JOIN_NONE;
    if (pkData->m_clanMemberCount > 0) {
        for (int32_t iMemberId : pkInfo->m_memberIds) {
            std::unique_ptr<RvClanMemberRecord>& spMember = pkData->m_clanMembers[iMemberId];
            // Skips an id that is listed twice, which would otherwise replace the record and leave
            // a stale pointer in the order. The ids 7, 9, 7 give two records, although the member
            // count is 3.
            if (spMember)
                continue;
            spMember.reset(new RvClanMemberRecord);
            spMember->m_memberId = iMemberId;
            pkData->m_clanMemberOrder.push_back(spMember.get());
        }
    }
    if (RvUnitStatus* pkStatus = pkPlayerInfo->GetPlayerStatus()) {
        std::string kLabel = "[" + pkData->m_clanName + "]";
        // Limits the bracketed label to one byte less than the field. With the field zeroed first,
        // at least one zero byte remains at the end after the copy.
        RvCoomon::CutUtf8ToBytes(kLabel, sizeof(pkStatus->m_titleText) - 1);
        std::memset(pkStatus->m_titleText, 0, sizeof(pkStatus->m_titleText));
        std::memcpy(pkStatus->m_titleText, kLabel.data(), kLabel.size());
        pkStatus->m_clanName = pkData->m_clanName;
        pkStatus->m_emblemLevel = static_cast<int8_t>(pkData->m_emblemLevel);
        std::memcpy(pkStatus->m_emblemPart1, pkData->m_emblemPart1, sizeof(pkStatus->m_emblemPart1));
        std::memcpy(pkStatus->m_emblemPart2, pkData->m_emblemPart2, sizeof(pkStatus->m_emblemPart2));
    }
    RefreshOwnUnit(*pkPlayerInfo);
    return true;
}

bool RvPlayerInfoUpdateTask::OnClanMemberDetails(const RvTaskMessage& kMessage)
{
    const auto* pkDetails = dynamic_cast<const RvTaskMessage505*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkDetails || !pkData || pkDetails->m_clanId != pkData->m_clanId)
        return true;
    // Takes each record by copy, since the message is const and the zone and world names are
    // looked up here. Members missing from the table are added.
    for (RvClanMemberRecord kRecord : pkDetails->m_records) {
        kRecord.m_zoneName = GetZoneName(kRecord.m_zoneId);
        kRecord.m_worldName = WorldName(kRecord.m_worldId);
        kRecord.m_detailsFlag = 1;
        std::unique_ptr<RvClanMemberRecord>& spMember = pkData->m_clanMembers[kRecord.m_memberId];
        if (!spMember) {
            spMember.reset(new RvClanMemberRecord);
            pkData->m_clanMemberOrder.push_back(spMember.get());
        }
        *spMember = kRecord;
        RefreshUnitByName(kRecord.m_name.c_str());
    }
    return true;
}

// Applies the masked parts of a member's status; bits 1, 2, 4 and 8 mean the same as in
// OnFriendDetails, while 16 and 32 carry two further values. A mask of 18 changes only the zone
// and m_value3.
bool RvPlayerInfoUpdateTask::OnClanMemberStatus(const RvTaskMessage& kMessage)
{
    const auto* pkStatus = dynamic_cast<const RvTaskMessage506*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkStatus || !pkData || pkStatus->m_clanId != pkData->m_clanId)
        return true;
    auto kFound = pkData->m_clanMembers.find(pkStatus->m_memberId);
    if (kFound == pkData->m_clanMembers.end() || !kFound->second)
        return true;
    RvClanMemberRecord& kMember = *kFound->second;
    const RvClanMemberRecord& kNew = pkStatus->m_record;
    const uint8_t ucMask = pkStatus->m_mask;
    if (ucMask & 1) {
        // Uses the state from before the update, so it must stay ahead of the assignment below.
        if (kMember.m_state == 0 && kNew.m_state == 3)
            ShowLoginNotice(kMember.m_name);
        // The own recruitment post shows the master's state in its fifth detail value.
        if (kMember.m_role == 2 && pkData->m_ownClanPost.m_postId > 0)
            pkData->m_ownClanPost.m_posterValues[4] = kNew.m_state;
        kMember.m_state = kNew.m_state;
    }
    if (ucMask & 2) {
        kMember.m_zoneId = kNew.m_zoneId;
        kMember.m_zoneName = GetZoneName(kNew.m_zoneId);
    }
    if (ucMask & 4) {
        kMember.m_worldId = kNew.m_worldId;
        kMember.m_worldName = WorldName(kNew.m_worldId);
    }
    if (ucMask & 8)
        kMember.m_comment = kNew.m_comment;
    if (ucMask & 16)
        kMember.m_value3 = kNew.m_value3;
    if (ucMask & 32)
        kMember.m_value2 = kNew.m_value2;
    return true;
}

// Changes the own clan's emblem in parts: flag 2 edits the bit table, 4 replaces the two emblem
// parts and 8 sets the level. The unit status may be absent; the player data is updated
// regardless.
bool RvPlayerInfoUpdateTask::OnClanEmblem(const RvTaskMessage& kMessage)
{
    const auto* pkEmblem = dynamic_cast<const RvTaskMessage511*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkEmblem || !pkData || pkEmblem->m_clanId != pkData->m_clanId)
        return true;
    const uint8_t ucFlags = static_cast<uint8_t>(pkEmblem->m_flags);
    RvUnitStatus* pkStatus = pkPlayerInfo->GetPlayerStatus();
    if (ucFlags & 2) {
        // Each value is a bit number: the upper five bits select the byte and the lower three the
        // bit within it. Value 13 gives byte 1 and mask 0x20; the largest, 255, lands in byte 31.
        // Bits are set before others are cleared, so one named in both lists ends up cleared.
        for (uint8_t ucBit : pkEmblem->m_setBits)
            pkData->m_emblemBits[ucBit >> 3] |= static_cast<uint8_t>(1u << (ucBit & 7));
        for (uint8_t ucBit : pkEmblem->m_clearBits)
            pkData->m_emblemBits[ucBit >> 3] &= static_cast<uint8_t>(~(1u << (ucBit & 7)));
    }
    if (ucFlags & 4) {
        // The message carries both parts in one run of eight bytes, the first four for part 1 and
        // the next four for part 2.
        std::memcpy(pkData->m_emblemPart1, pkEmblem->m_emblem, 4);
        std::memcpy(pkData->m_emblemPart2, pkEmblem->m_emblem + 4, 4);
        if (pkStatus) {
            std::memcpy(pkStatus->m_emblemPart1, pkData->m_emblemPart1, 4);
            std::memcpy(pkStatus->m_emblemPart2, pkData->m_emblemPart2, 4);
        }
    }
    if (ucFlags & 8) {
        pkData->m_emblemLevel = pkEmblem->m_clanByte;
        if (pkStatus)
            pkStatus->m_emblemLevel = static_cast<int8_t>(pkEmblem->m_clanByte);
    }
    // Only the emblem parts and the level are copied to the unit status, so a change to the bit
    // table alone needs no refresh.
    if (ucFlags & (4 | 8))
        RefreshOwnUnit(*pkPlayerInfo);
    return true;
}
