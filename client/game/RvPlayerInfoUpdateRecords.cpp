// The smaller player records of the player information update task: the quest tables, the
// id set, the post list and lucky bags, and the dungeon timer with its best times.

#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvPlayerRecordMessages.h"
#include "client/game/records/RvPlayerUpdateMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvUnitData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Byte limit passed to FormatDataText for both reward notices in OnItemObtained.
constexpr size_t NOTICE_BYTES = 255;
// Last id that OnDungeonBestTimes tries. The ids run from 1 to 100 inclusive and are stored as
// uint8_t keys, so a limit above 255 would wrap.
constexpr int TIME_ATTACK_IDS = 100;

// Builds a table entry from id and state. The two data pointers are looked up only when the game
// info task is found. Progress is left for the caller, and OnActiveQuests copies it in afterwards.
RvQuestEntry MakeQuest(uint16_t usQuestId, uint8_t ucState)
{
    RvQuestEntry kEntry;
    kEntry.m_questId = usQuestId;
    kEntry.m_state = ucState;
    if (RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID)) {
        kEntry.m_pkQuestData = pkInfo->GetQuestData(usQuestId);
        kEntry.m_pkCQuestData = pkInfo->GetCQuestData(usQuestId);
    }
    return kEntry;
}

} // namespace

// Replaces the whole active table with the records of the message. If an id comes twice, the later
// record wins.
bool RvPlayerInfoUpdateTask::OnActiveQuests(const RvTaskMessage& kMessage)
{
    const auto* pkQuests = dynamic_cast<const RvTaskMessage415*>(&kMessage);
    RvPlayerData* pkData = FindOwnPlayerData();
    if (!pkQuests || !pkData)
        return true;
    // Cleared only after the guard, so a message of another type leaves the old table as it was.
    pkData->m_activeQuests.clear();
    for (const RvQuestRecord& kRecord : pkQuests->m_records) {
        const uint16_t usId = static_cast<uint16_t>(kRecord.m_id);
        RvQuestEntry kEntry = MakeQuest(usId, static_cast<uint8_t>(kRecord.m_value));
        std::copy(std::begin(kRecord.m_values), std::end(kRecord.m_values), kEntry.m_progress);
        pkData->m_activeQuests[usId] = kEntry;
    }
    return true;
}

// Takes the server's bit set and rebuilds the table of completed quests from it, one entry per set
// bit, with the bit index as the quest id.
bool RvPlayerInfoUpdateTask::OnCompletedQuests(const RvTaskMessage& kMessage)
{
    const auto* pkSet = dynamic_cast<const RvTaskMessage416*>(&kMessage);
    RvPlayerData* pkData = FindOwnPlayerData();
    if (!pkSet || !pkData)
        return true;
    // 1024 bits are 128 bytes. The build stops if the two sizes drift apart, because the copy
    // below takes its length from the destination alone.
    static_assert(sizeof(pkData->m_completedQuestSet) == RvTaskMessage416::SIZE, "the set is 1024 bits");
    std::memcpy(pkData->m_completedQuestSet, pkSet->m_text, sizeof(pkData->m_completedQuestSet));
    pkData->m_completedQuests.clear();
    // Runs after the copy because it must test the new bits. State 255 marks a completed quest
    // here and in OnQuestState.
    for (uint32_t i = 0; i < RvPlayerData::QUEST_SET_BITS; ++i)
        if (pkData->TestCompletedQuest(i))
            pkData->m_completedQuests[static_cast<uint16_t>(i)] = MakeQuest(static_cast<uint16_t>(i), 255);
    return true;
}

// Moves one quest to a new state. Parameter 1 is the quest id, and a negative parameter 2 means
// the quest is done.
bool RvPlayerInfoUpdateTask::OnQuestState(const RvTaskMessage& kMessage)
{
    RvPlayerData* pkData = FindOwnPlayerData();
    if (!pkData)
        return true;
    const uint16_t usId = static_cast<uint16_t>(static_cast<int16_t>(kMessage.GetParam1()));
    // Only the low byte counts, read as signed: 3 stays 3 and sets an active state, while 255
    // becomes -1 and completes the quest.
    const int8_t cState = static_cast<int8_t>(kMessage.GetParam2());
    if (cState < 0) {
        // An entry that is already there is kept. The erase below does nothing when the quest was
        // not active, so a repeated completion changes nothing.
        if (!pkData->FindCompletedQuest(usId))
            pkData->m_completedQuests[usId] = MakeQuest(usId, 255);
        pkData->m_activeQuests.erase(usId);
        return true;
    }
    if (RvQuestEntry* pkActive = pkData->FindActiveQuest(usId)) {
        pkActive->m_state = static_cast<uint8_t>(cState);
        // The progress values belong to the state just left, so they restart at zero. This happens
        // even when the same state is sent again.
        std::fill(std::begin(pkActive->m_progress), std::end(pkActive->m_progress), 0);
    } else {
        pkData->m_activeQuests[usId] = MakeQuest(usId, static_cast<uint8_t>(cState));
    }
    return true;
}

bool RvPlayerInfoUpdateTask::OnQuestProgress(const RvTaskMessage& kMessage)
{
    const auto* pkProgress = dynamic_cast<const RvTaskMessage418*>(&kMessage);
    RvPlayerData* pkData = FindOwnPlayerData();
    if (!pkProgress || !pkData)
        return true;
    // Progress for a quest that is not active is dropped. No entry is made for it, since the
    // message brings no state.
    if (RvQuestEntry* pkActive = pkData->FindActiveQuest(static_cast<uint16_t>(pkProgress->m_id)))
        std::copy(std::begin(pkProgress->m_values), std::end(pkProgress->m_values), pkActive->m_progress);
    return true;
}

// Adds to the set without clearing it, and an id already present changes nothing. The cast turns
// -1 into 65535. OnIdsRemoved must use the same cast, or it would not find what was stored here.
bool RvPlayerInfoUpdateTask::OnIdsAdded(const RvTaskMessage& kMessage)
{
    const auto* pkIds = dynamic_cast<const RvTaskMessage419*>(&kMessage);
    RvPlayerData* pkData = FindOwnPlayerData();
    if (pkIds && pkData)
        for (int16_t sId : pkIds->m_ids)
            pkData->m_idSet.insert(static_cast<uint16_t>(sId));
    return true;
}

bool RvPlayerInfoUpdateTask::OnIdsRemoved(const RvTaskMessage& kMessage)
{
    const auto* pkIds = dynamic_cast<const RvTaskMessage420*>(&kMessage);
    RvPlayerData* pkData = FindOwnPlayerData();
    if (pkIds && pkData)
        for (int16_t sId : pkIds->m_ids)
            pkData->m_idSet.erase(static_cast<uint16_t>(sId));
    return true;
}

// Merges the list into the posts already held and does not replace them. A result other than 0
// leaves the posts alone.
bool RvPlayerInfoUpdateTask::OnPostList(const RvTaskMessage& kMessage)
{
    const auto* pkList = dynamic_cast<const RvTaskMessage437*>(&kMessage);
    RvPlayerData* pkData = FindOwnPlayerData();
    if (!pkList || !pkData || pkList->m_result != 0)
        return true;
    for (const RvMailListRecord& kRecord : pkList->m_records) {
        // A known post keeps its old contents. This also skips an id repeated within one message,
        // because the first copy has been pushed by then.
        if (pkData->FindPost(kRecord.m_mailId))
            continue;
        RvPostRecord kPost;
        kPost.m_postId = kRecord.m_mailId;
        kPost.m_kind = static_cast<uint8_t>(kRecord.m_value);
        std::copy(std::begin(kRecord.m_values), std::end(kRecord.m_values), kPost.m_values);
        pkData->m_posts.push_back(kPost);
    }
    return true;
}

// Parameter 1 names the post. With parameter 2 at zero the post is removed; otherwise it stays and
// only the tracking of its entry ends.
bool RvPlayerInfoUpdateTask::OnPostReleased(const RvTaskMessage& kMessage)
{
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    RvPostRecord* pkPost = pkData ? pkData->FindPost(kMessage.GetParam1()) : nullptr;
    if (!pkPost)
        return true;
    if (kMessage.GetParam2() != 0) {
        RvPlayerUiState* pkUi = pkPlayerInfo->GetPlayerBlock100();
        // Compared first, so that tracking of a different entry is not cancelled.
        if (pkUi && pkUi->m_trackedEntry == pkPost->m_values[1])
            pkUi->m_trackedEntry = -1;
    } else {
        pkData->RemovePost(kMessage.GetParam1());
    }
    return true;
}

// Acts only when the message concerns the entry being tracked, then resets the tracking to -1. A
// repeat for the same entry no longer matches and posts no second request.
bool RvPlayerInfoUpdateTask::OnLuckyBag(const RvTaskMessage& kMessage)
{
    const auto* pkBag = dynamic_cast<const RvTaskMessage440*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerUiState* pkUi = pkPlayerInfo ? pkPlayerInfo->GetPlayerBlock100() : nullptr;
    if (!pkBag || !pkUi || pkUi->m_trackedEntry != pkBag->m_valueB)
        return true;
    PostToAllTasks(new RvLuckyBagRequestMessage(pkBag->m_valueA, pkBag->m_valueB, pkBag->m_items));
    pkUi->m_trackedEntry = -1;
    return true;
}

// Resets the timer record first, then either leaves it empty or stores the finished run and
// compares it with the best time. The stored best time is not changed here; OnItemObtained does
// that.
bool RvPlayerInfoUpdateTask::OnDungeonTimerFinished(const RvTaskMessage& kMessage)
{
    const auto* pkTimer = dynamic_cast<const RvTaskMessage722*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkTimer || !pkData)
        return true;
    RvDungeonTimer& kTimer = pkData->m_dungeonTimer;
    kTimer.m_kind = 255;
    kTimer.m_value = -1;
    std::fill(std::begin(kTimer.m_values), std::end(kTimer.m_values), 0);
    kTimer.m_timeA = -1.0f;
    kTimer.m_timeB = -1.0f;
    if (pkTimer->m_ended != 0) {
        // 255 stands for no dungeon, as in OnItemObtained.
        pkData->m_dungeonTimerId = 255;
        kTimer.m_resultTime = 0;
        return true;
    }
    pkData->m_dungeonTimerId = static_cast<uint8_t>(pkTimer->m_dungeonId);
    // Whole seconds, with the fraction cut off: an end of 219.9 and a start of 100.0 give 119.
    kTimer.m_resultTime = static_cast<int16_t>(std::trunc(pkTimer->m_endTime - pkTimer->m_time));
    RvUnitAppearance* pkLooks = pkPlayerInfo->GetPlayerAppearance();
    if (!pkLooks)
        return true;
    auto kBest = pkLooks->m_timeAttack.find(pkData->m_dungeonTimerId);
    if (kBest == pkLooks->m_timeAttack.end())
        return true;
    // Only a strictly shorter time counts. With a best of 120, a run of 119.9 is stored as 119 and
    // gets the message, while 120.4 becomes 120 and does not.
    if (kTimer.m_resultTime < kBest->second)
        RvCoomon::OutputSystemMessage(181, nullptr, nullptr, 0);
    // Reached only for a dungeon that has a best time entry, whether or not the run beat it.
    PostToAllTasks(new RvTaskMessage78(1, static_cast<uint16_t>(kTimer.m_resultTime)));
    return true;
}

// Ends the timer, then handles two independent things: the new best time and the notice for the
// reward item.
bool RvPlayerInfoUpdateTask::OnItemObtained(const RvTaskMessage& kMessage)
{
    const auto* pkObtained = dynamic_cast<const RvTaskMessage723*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkObtained || !pkData)
        return true;
    pkData->m_dungeonTimerId = 255;
    pkData->m_dungeonTimer.m_resultTime = 0;
    RvUnitAppearance* pkLooks = pkPlayerInfo->GetPlayerAppearance();
    if (pkObtained->m_recordFlag && pkLooks) {
        auto kBest = pkLooks->m_timeAttack.find(static_cast<uint8_t>(pkObtained->m_dungeonId));
        // Updates an existing entry only. The entries themselves are created by
        // OnDungeonBestTimes.
        if (kBest != pkLooks->m_timeAttack.end())
            kBest->second = static_cast<int16_t>(pkObtained->m_recordTime);
    }
    // -1 means there is no reward item. The test comes after the record part, so a record without
    // a reward is still stored.
    if (static_cast<int32_t>(pkObtained->m_rewardItemId) == -1)
        return true;
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvCItemDataRecord* pkItem =
        pkInfo ? pkInfo->GetCItemData(static_cast<int32_t>(pkObtained->m_rewardItemId)) : nullptr;
    if (!pkItem)
        return true;
    // A count of exactly 1 uses text 24010, which takes the name alone. Other counts use 24011
    // with name and count, so the arguments must match the text chosen.
    const std::string kName(pkItem->TextAt(RvTextField::CITEM_NAME));
    // The data texts are formats of their own: the item name and the count go in as
    // arguments only.
    const std::string kText =
        pkObtained->m_rewardCount == 1
            ? RvCoomon::FormatDataText(GetMessage(24010), {kName}, NOTICE_BYTES)
            : RvCoomon::FormatDataText(GetMessage(24011), {kName, static_cast<int32_t>(pkObtained->m_rewardCount)},
                                       NOTICE_BYTES);
    PostToAllTasks(new RvTaskMessage77(kText.c_str(), 1));
    return true;
}

// Stores the current dungeon and its time, then rebuilds the table of best times. The first two
// are set even when the table cannot be rebuilt.
bool RvPlayerInfoUpdateTask::OnDungeonBestTimes(const RvTaskMessage& kMessage)
{
    const auto* pkTimes = dynamic_cast<const RvTaskMessage724*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkTimes || !pkData || pkTimes->m_result != 0)
        return true;
    pkData->m_dungeonTimerId = static_cast<uint8_t>(pkTimes->m_dungeonId);
    pkData->m_dungeonTimer.m_resultTime = static_cast<int16_t>(pkTimes->m_time);
    RvUnitAppearance* pkLooks = pkPlayerInfo->GetPlayerAppearance();
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkLooks || !pkInfo)
        return true;
    pkLooks->m_timeAttack.clear();
    size_t stNext = 0;
    // The records carry no ids and are matched by order to the ids that have time attack data.
    // With data for 1, 3 and 4, the records 50, 70, 90 become 1:50, 3:70, 4:90. The index moves on
    // only when an id has data; otherwise later times would land on the wrong dungeon. Surplus
    // records are ignored, and ids left without a record get no entry.
    for (int iId = 1; iId <= TIME_ATTACK_IDS && stNext < pkTimes->m_records.size(); ++iId)
        if (pkInfo->GetCTimeAttackData(iId))
            pkLooks->m_timeAttack[static_cast<uint8_t>(iId)] = pkTimes->m_records[stNext++];
    return true;
}
