/*
 * Keeps the own player's item records in step with incoming messages: inventory, bank boxes,
 * equipment, bazaar stock and tank. The container and bazaar handlers link each record to its
 * table data through ResolveHeldItem, and the loot handlers note slots whose contents
 * MergeLootStack may later spread over existing stacks. EvaluateItems then derives the usable and
 * equipped flags, the worn-out slots and the lookup entries from the stored records, so it depends
 * on the table links made earlier. The bazaar handlers share an open flag, which they clear when a
 * message does not fit the stored stock and which OnBazaarSettings sets again together with a
 * fresh stock list.
 */
#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvBazaarMessages.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvItemMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace {

// EnchantData: the level restriction byte, between the kind and the first half.
constexpr size_t ENCHANT_LEVEL = 13;

// EvaluateItems treats category 0 items as usable only while the player can use this skill.
constexpr int32_t EQUIP_SKILL = 5716;
// EvaluateItems totals the items with this id and the next over the whole inventory into the
// status block.
constexpr int32_t ITEM_799 = 799;
constexpr int32_t ITEM_800 = 800;

RvPlayerInfo* FindItemPlayerInfo()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

RvPlayerData* FindItemOwnData()
{
    RvPlayerInfo* pkInfo = FindItemPlayerInfo();
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

const RvGameInfoTask* FindItemGameInfo()
{
    return RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
}

uint8_t HeldItemByte(const RvItemDataRecord& kData, size_t stOffset)
{
    return RvRecordValue<uint8_t>(kData, stOffset);
}

int32_t HeldMaxStack(const RvItemDataRecord& kData)
{
    return RvRecordValue<uint16_t>(kData, RvItemField::MAX_STACK);
}

// Links an item record to its table records. The item data pointers are looked up unless
// bKeepItemData; false, with nothing changed, when either item record is missing.
bool ResolveHeldItem(const RvGameInfoTask& kInfo, RvItemRecord& kRecord, bool bKeepItemData)
{
    // Both records are fetched before either pointer is stored, so a failed lookup leaves the
    // record untouched.
    if (!bKeepItemData) {
        const int32_t iItemId = static_cast<int32_t>(kRecord.m_itemId);
        const RvItemDataRecord* pkData = kInfo.GetItemData(iItemId);
        const RvCItemDataRecord* pkClient = kInfo.GetCItemData(iItemId);
        if (!pkData || !pkClient)
            return false;
        kRecord.m_itemData = pkData;
        kRecord.m_clientItemData = pkClient;
    }
    // Enchant and modifier links are refreshed even when the item data is kept, because the same
    // object can arrive with changed ids. An empty enchant slot gets a null pointer.
    for (int i = 0; i < 2; ++i)
        kRecord.m_enchantData[i] =
            kRecord.m_enchantIds[i] > 0 ? kInfo.GetEnchantData(kRecord.m_enchantIds[i]) : nullptr;
    for (int i = 0; i < 5; ++i) {
        const uint8_t ucId = kRecord.m_modifiers[i];
        // Both 0 and 255 stand for an empty modifier slot.
        const bool bPresent = ucId != 0 && ucId != 255;
        kRecord.m_modifierData[i] = bPresent ? kInfo.GetModifiedEffectData(ucId) : nullptr;
        kRecord.m_clientModifierData[i] = bPresent ? kInfo.GetCModifiedEffectData(ucId) : nullptr;
    }
    // Comes last, once the table links are in place.
    RvCoomon::UpdateItemDurability(kRecord);
    return true;
}

// A skill the player does not have counts as not usable, the same as one that is present but
// switched off.
bool HeldSkillUsable(const RvPlayerData& kData, int32_t iSkillId)
{
    auto kIt = kData.m_skills.find(iSkillId);
    return kIt != kData.m_skills.end() && kIt->second.m_usable != 0;
}

// Rules 0 and 1 demand exactly that gender value, 2 admits both, and a higher value admits nobody.
bool HeldGenderAllows(uint8_t ucRule, uint8_t ucGender)
{
    switch (ucRule) {
    case 0:
    case 1:
        return ucGender == ucRule;
    case 2:
        return true;
    default:
        return false;
    }
}

// The three bands meet without a gap: -5000 falls under rule 1, -4999 to 4999 under rule 2, and
// 5000 under rule 3. Other rule values set no limit.
bool HeldAlignmentAllows(uint8_t ucRule, int16_t sAlignment)
{
    switch (ucRule) {
    case 1:
        return sAlignment <= -5000;
    case 2:
        return sAlignment >= -4999 && sAlignment <= 4999;
    case 3:
        return sAlignment >= 5000;
    default:
        return true;
    }
}

// A level byte: 0 none, 1-99 a minimum level, 100-255 a maximum level plus 100.
struct LevelRange
{
    int32_t m_min = 0;
    int32_t m_max = -1; // -1: none

    // Tightens the range by one level byte. The item's own byte (bOwn) comes first and may set a
    // maximum; an enchant byte can raise the minimum but only lower a maximum that already exists.
    // An item byte of 150 gives a maximum of 50, and an enchant byte of 130 then lowers it to 30;
    // without the item's maximum the 130 has no effect.
    void Narrow(uint8_t ucByte, bool bOwn)
    {
        if (ucByte == 0)
            return;
        if (ucByte < 100) {
            m_min = std::max<int32_t>(m_min, ucByte);
        } else if (bOwn) {
            m_max = ucByte - 100;
        } else if (m_max >= 0) {
            m_max = std::min<int32_t>(m_max, ucByte - 100);
        }
    }
    // Both ends are inclusive: a byte of 40 admits level 40, and so does a byte of 140.
    bool Allows(int32_t iLevel) const { return iLevel >= m_min && (m_max < 0 || iLevel <= m_max); }
};

} // namespace

// Applies a full or partial item list to the inventory (list kind 0) or to one bank box (kind 2).
// An update flag of 0 means a full list, which replaces the container; with other flags only the
// listed slots change.
bool RvPlayerInfoUpdateTask::OnItemContainer(const RvTaskMessage& kMessage)
{
    const RvTaskMessage263* pkList = dynamic_cast<const RvTaskMessage263*>(&kMessage);
    RvPlayerInfo* pkInfo = FindItemPlayerInfo();
    const RvGameInfoTask* pkGameInfo = FindItemGameInfo();
    if (!pkList || !pkInfo || !pkGameInfo || pkList->m_result < 0)
        return false;
    const bool bFull = pkList->m_updateFlag == 0;
    std::map<int32_t, RvItemRecord>* pkContainer = nullptr;
    const bool bInventory = pkList->m_listKind == 0;
    if (bInventory) {
        RvUnitStatus* pkStatus = pkInfo->GetPlayerStatus();
        if (!pkStatus)
            return false;
        pkContainer = &pkStatus->m_items;
        if (bFull) {
            pkContainer->clear();
            // The pending entries name slots of the inventory that has just been replaced, so they
            // go with it.
            m_kPendingLoot.clear();
        }
    } else if (pkList->m_listKind == 2) {
        RvPlayerData* pkData = pkInfo->GetPlayerData();
        // The page indexes the box array directly and must be checked before use.
        if (!pkData || pkList->m_listPage < 0 || pkList->m_listPage >= RvPlayerData::BANK_BOXES)
            return false;
        const int iBox = static_cast<int>(pkList->m_listPage);
        pkContainer = &pkData->m_bankBoxes[iBox];
        if (bFull) {
            pkContainer->clear();
            // Marked as loaded even if the list is empty, so an empty box can be told from one not
            // yet received.
            pkData->m_bankLoaded[iBox] = 1;
        }
    } else {
        return false;
    }
    // Merging is tried only for a partial inventory update with flag 1 that carries exactly one
    // item.
    const bool bMayMerge = bInventory && pkList->m_updateFlag == 1 && pkList->m_items.size() == 1;
    for (const auto& kEntry : pkList->m_items) {
        const int32_t iSlot = kEntry.first;
        // A negative object id is the signal to empty the slot.
        if (kEntry.second.m_objectId < 0) {
            pkContainer->erase(iSlot);
            continue;
        }
        RvItemRecord kRecord = kEntry.second;
        kRecord.m_slot = iSlot;
        auto kOld = pkContainer->find(iSlot);
        // The same object in the same slot keeps its table pointers, which saves two lookups.
        const bool bSameObject = kOld != pkContainer->end() && kOld->second.m_objectId == kRecord.m_objectId;
        if (bSameObject) {
            kRecord.m_itemData = kOld->second.m_itemData;
            kRecord.m_clientItemData = kOld->second.m_clientItemData;
        }
        if (!ResolveHeldItem(*pkGameInfo, kRecord, bSameObject)) {
            NiLogMessage(12, "No ItemData Idx[%d] ID[%d]\n", iSlot, static_cast<int32_t>(kRecord.m_itemId));
            continue;
        }
        // Provisional values: EvaluateItems works out the usable and equipped flags from the
        // player's state.
        kRecord.m_usable = 1;
        kRecord.m_kindUsable = 1;
        kRecord.m_equipped = 0;
        kRecord.m_state = 255;
        kRecord.m_time = -1.0f;
        (*pkContainer)[iSlot] = kRecord;
        if (bMayMerge)
            MergeLootStack((*pkContainer)[iSlot]);
    }
    return true;
}

// Spreads a freshly looted stack over other stacks of the same item by posting one merge request
// per target. It changes no counts itself.
void RvPlayerInfoUpdateTask::MergeLootStack(const RvItemRecord& kRecord)
{
    if (kRecord.m_slot < 0 || kRecord.m_slot > 255)
        return;
    // Only slots noted by AddPendingLoot are merged, so an ordinary move or split by the player is
    // left alone.
    auto kPending = m_kPendingLoot.find(static_cast<uint8_t>(kRecord.m_slot));
    if (kPending == m_kPendingLoot.end())
        return;
    RvPlayerInfo* pkInfo = FindItemPlayerInfo();
    const RvUnitStatus* pkStatus = pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
    if (!pkStatus)
        return;
    int32_t iRemaining = kRecord.m_count;
    for (const auto& kEntry : pkStatus->m_items) {
        if (iRemaining <= 0)
            break;
        const RvItemRecord& kOther = kEntry.second;
        if (kEntry.first == kRecord.m_slot || kOther.m_itemId != kRecord.m_itemId || !kOther.m_itemData)
            continue;
        const int32_t iMaxStack = HeldMaxStack(*kOther.m_itemData);
        if (kOther.m_count >= iMaxStack)
            continue;
        // Equipped items of sub kind 39 are not topped up.
        if (kOther.m_equipped && HeldItemByte(*kOther.m_itemData, RvItemField::SUB_KIND) == 39)
            continue;
        // With 30 looted and other stacks at 90 and 95 of 100, the requests move 10 and then 5,
        // and 15 stay in the looted slot.
        const int32_t iMoved = std::min(iRemaining, iMaxStack - kOther.m_count);
        RvTaskMessage190* pkMerge = new RvTaskMessage190(kEntry.first);
        pkMerge->SetItemCount(kRecord.m_slot, static_cast<uint16_t>(iMoved));
        PostToAllTasks(pkMerge);
        iRemaining -= iMoved;
    }
    // The entry is used up after one attempt, even when no stack had room.
    m_kPendingLoot.erase(kPending);
}

// Notes a slot that loot went into, with a deadline counted from now. Noting the same slot again
// restarts its deadline.
void RvPlayerInfoUpdateTask::AddPendingLoot(int32_t iSlot)
{
    // The map key is a single byte; without this check slot 256 would be stored as slot 0.
    if (iSlot < 0 || iSlot > 255)
        return;
    PendingLoot kEntry;
    kEntry.m_slot = static_cast<uint8_t>(iSlot);
    kEntry.m_deadline = GetTaskTime() + LOOT_STACK_SECONDS;
    m_kPendingLoot[kEntry.m_slot] = kEntry;
}

// Rebuilds the map from equipment slot to object id, where the position in the list is the slot.
// EvaluateItems searches this map to tell which items are worn.
bool RvPlayerInfoUpdateTask::OnEquipmentObjects(const RvTaskMessage& kMessage)
{
    const RvTaskMessage265* pkObjects = dynamic_cast<const RvTaskMessage265*>(&kMessage);
    RvPlayerInfo* pkInfo = FindItemPlayerInfo();
    RvUnitAppearance* pkAppearance = pkInfo ? pkInfo->GetPlayerAppearance() : nullptr;
    if (!pkObjects || !pkAppearance)
        return false;
    pkAppearance->m_equipmentObjects.clear();
    // A shorter list leaves the remaining slots empty.
    const size_t stCount = std::min<size_t>(pkObjects->m_values.size(), RvTaskMessage265::VALUE_COUNT);
    for (size_t i = 0; i < stCount; ++i)
        pkAppearance->m_equipmentObjects[static_cast<int32_t>(i)] = pkObjects->m_values[i];
    return true;
}

bool RvPlayerInfoUpdateTask::OnOwnLootResult(const RvTaskMessage& kMessage)
{
    const RvTaskMessage267* pkLoot = dynamic_cast<const RvTaskMessage267*>(&kMessage);
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    // Results for other takers are ignored, since their slots say nothing about the own inventory.
    if (!pkLoot || !pkUnits || pkLoot->m_result != 0 || pkLoot->m_takerId != pkUnits->GetOwnPlayerId())
        return false;
    // Loot from a source of type 7 is not noted for merging. A source that can no longer be found
    // does not prevent it.
    const RvUnitNpcInfo* pkSource = pkUnits->GetUnitBlock40(pkLoot->m_chestId);
    if (pkSource && pkSource->m_npcType == 7)
        return false;
    for (const auto& kTaken : pkLoot->m_taken)
        AddPendingLoot(kTaken.second);
    return true;
}

bool RvPlayerInfoUpdateTask::OnLootResult(const RvTaskMessage& kMessage)
{
    const RvTaskMessage782* pkLoot = dynamic_cast<const RvTaskMessage782*>(&kMessage);
    if (!pkLoot || pkLoot->m_flag != 0)
        return false;
    // The second part of each pair is the slot, as in OnOwnLootResult.
    for (const auto& kTaken : pkLoot->m_values)
        AddPendingLoot(kTaken.second);
    return true;
}

bool RvPlayerInfoUpdateTask::OnBankTimes(const RvTaskMessage& kMessage)
{
    const RvTaskMessage279* pkTimes = dynamic_cast<const RvTaskMessage279*>(&kMessage);
    RvPlayerData* pkData = FindItemOwnData();
    if (!pkTimes || !pkData || pkTimes->m_result != 0)
        return false;
    pkData->m_bankTimesReceived = 1;
    // Bounded by both the message and the box array; boxes beyond a shorter list keep their
    // earlier times.
    const size_t stCount = std::min<size_t>(pkTimes->m_entries.size(), RvPlayerData::BANK_BOXES);
    for (size_t i = 0; i < stCount; ++i) {
        RvBankRentalRecord kRecord = pkTimes->m_entries[i];
        // Turns the remaining seconds into a point in task time: 3600 seconds received at 200 end
        // at 3800.
        kRecord.m_endTime = GetTaskTime() + static_cast<float>(kRecord.m_seconds);
        pkData->m_bankTimes[i] = kRecord;
    }
    return true;
}

// A nonzero first parameter only clears the open flag. Otherwise the bazaar stops selling, but its
// stock and the open flag remain, so proceeds can still be booked.
bool RvPlayerInfoUpdateTask::OnBazaarClosed(const RvTaskMessage& kMessage)
{
    RvPlayerData* pkData = FindItemOwnData();
    if (!pkData)
        return false;
    if (kMessage.GetParam1() != 0) {
        pkData->m_bazaarOpen = 0;
        return true;
    }
    if (!pkData->m_bazaarOpen) {
        RvCoomon::OutputSystemMessage(682, nullptr, nullptr, 0);
        return true;
    }
    // The closing message appears only if a closing time was still running, so a repeated close
    // stays silent.
    if (pkData->m_bazaarSettings.m_closeTime > 0.0f)
        RvCoomon::OutputSystemMessage(682, nullptr, nullptr, 0);
    pkData->m_bazaarSettings.m_closeTime = -1.0f;
    // Only entries in state 0 move to state 1; sold entries in state 2 keep theirs.
    for (auto& kEntry : pkData->m_bazaarStock)
        if (kEntry.second.m_state == 0)
            kEntry.second.m_state = 1;
    if (pkData->m_bazaarTimer > 0.0f)
        pkData->m_bazaarTimer = -1.0f;
    return true;
}

bool RvPlayerInfoUpdateTask::OnBazaarStockSet(const RvTaskMessage& kMessage)
{
    const RvTaskMessage460* pkSet = dynamic_cast<const RvTaskMessage460*>(&kMessage);
    RvPlayerData* pkData = FindItemOwnData();
    if (!pkSet || !pkData)
        return false;
    auto kIt = pkData->m_bazaarStock.find(pkSet->Get<0>());
    // A slot missing from the local stock shows that it no longer matches the message, so the open
    // flag is cleared.
    if (kIt == pkData->m_bazaarStock.end()) {
        pkData->m_bazaarOpen = 0;
        return false;
    }
    // A nonzero fourth value drops the entry. Otherwise the amount is taken over and the entry
    // goes to state 0, provided the object id matches.
    if (pkSet->Get<3>() != 0) {
        pkData->m_bazaarStock.erase(kIt);
    } else if (kIt->second.m_objectId == pkSet->Get<1>()) {
        kIt->second.m_amount = pkSet->Get<2>();
        kIt->second.m_state = 0;
    }
    return true;
}

bool RvPlayerInfoUpdateTask::OnBazaarStockWithdrawn(const RvTaskMessage& kMessage)
{
    const RvTaskMessage461* pkWithdrawn = dynamic_cast<const RvTaskMessage461*>(&kMessage);
    RvPlayerData* pkData = FindItemOwnData();
    if (!pkWithdrawn || !pkData)
        return false;
    // A failed withdrawal also clears the open flag, so the sale, withdrawal and proceeds handlers
    // leave the stock alone until new settings arrive.
    if (pkWithdrawn->Get<3>() != 0) {
        pkData->m_bazaarOpen = 0;
        return false;
    }
    auto kIt = pkData->m_bazaarStock.find(pkWithdrawn->Get<0>());
    if (!pkData->m_bazaarOpen || kIt == pkData->m_bazaarStock.end())
        return true;
    // The slot alone is not enough: if it now holds another object, the entry stays and the flag
    // is cleared.
    if (kIt->second.m_objectId == pkWithdrawn->Get<1>())
        pkData->m_bazaarStock.erase(kIt);
    else
        pkData->m_bazaarOpen = 0;
    return true;
}

bool RvPlayerInfoUpdateTask::OnBazaarStockAmount(const RvTaskMessage& kMessage)
{
    const RvTaskMessage462* pkAmount = dynamic_cast<const RvTaskMessage462*>(&kMessage);
    RvPlayerData* pkData = FindItemOwnData();
    if (!pkAmount || !pkData || pkAmount->Get<3>() != 0)
        return false;
    auto kIt = pkData->m_bazaarStock.find(pkAmount->Get<0>());
    // A missing slot or a different object is passed over here without clearing the open flag.
    if (kIt != pkData->m_bazaarStock.end() && kIt->second.m_objectId == pkAmount->Get<1>())
        kIt->second.m_amount = pkAmount->Get<2>();
    return true;
}

// Announces a sale and turns the stock entry into one that holds proceeds, which OnBazaarProceeds
// later pays down.
bool RvPlayerInfoUpdateTask::OnBazaarStockSold(const RvTaskMessage& kMessage)
{
    const RvTaskMessage464* pkSold = dynamic_cast<const RvTaskMessage464*>(&kMessage);
    RvPlayerData* pkData = FindItemOwnData();
    const RvGameInfoTask* pkGameInfo = FindItemGameInfo();
    if (!pkSold || !pkData || !pkGameInfo)
        return false;
    const int32_t iItemId = static_cast<int32_t>(pkSold->m_item.m_itemId);
    const RvCItemDataRecord* pkClient = pkGameInfo->GetCItemData(iItemId);
    if (!pkGameInfo->GetItemData(iItemId) || !pkClient)
        return false;
    const std::string kName(pkClient->TextAt(RvTextField::CITEM_NAME));
    // The message and the indicator come before the stock checks, so the player hears of the sale
    // even when the local stock cannot be updated.
    RvCoomon::OutputSystemMessage(683, kName.c_str(), nullptr, 0);
    PostToAllTasks(new RvTaskMessage(RV_TMES_BAZAAR_SALE_INDICATOR, 1));
    auto kIt = pkData->m_bazaarStock.find(pkSold->m_value1);
    if (!pkData->m_bazaarOpen || kIt == pkData->m_bazaarStock.end())
        return true;
    if (kIt->second.m_objectId == pkSold->m_item.m_objectId) {
        kIt->second.m_state = 2;
        // The object is gone from the stock, so later messages naming its id no longer match this
        // entry.
        kIt->second.m_objectId = -1;
        kIt->second.m_time = GetTaskTime() + pkSold->m_value3;
        // From here on the amount is what remains to be taken.
        kIt->second.m_amount = pkSold->m_item.m_amount;
    } else {
        pkData->m_bazaarOpen = 0;
    }
    return true;
}

bool RvPlayerInfoUpdateTask::OnBazaarProceeds(const RvTaskMessage& kMessage)
{
    const RvTaskMessage465* pkTaken = dynamic_cast<const RvTaskMessage465*>(&kMessage);
    RvPlayerData* pkData = FindItemOwnData();
    if (!pkTaken || !pkData || pkTaken->Get<2>() != 0)
        return false;
    auto kIt = pkData->m_bazaarStock.find(pkTaken->Get<0>());
    if (!pkData->m_bazaarOpen || kIt == pkData->m_bazaarStock.end())
        return true;
    const int32_t iTaken = pkTaken->Get<1>();
    // With 5000 stored, taking 2000 leaves 3000 and taking 5000 removes the entry. Taking 6000
    // cannot fit the stored amount, so the entry stays and the open flag is cleared.
    if (kIt->second.m_amount < iTaken)
        pkData->m_bazaarOpen = 0;
    else if (kIt->second.m_amount == iTaken)
        pkData->m_bazaarStock.erase(kIt);
    else
        kIt->second.m_amount -= iTaken;
    return true;
}

// Replaces the whole bazaar state, stock included, and sets the open flag again after a mismatch.
bool RvPlayerInfoUpdateTask::OnBazaarSettings(const RvTaskMessage& kMessage)
{
    const RvTaskMessage471* pkSettings = dynamic_cast<const RvTaskMessage471*>(&kMessage);
    RvPlayerData* pkData = FindItemOwnData();
    const RvGameInfoTask* pkGameInfo = FindItemGameInfo();
    if (!pkSettings || !pkData || !pkGameInfo)
        return false;
    if (pkSettings->m_result != 0) {
        pkData->m_bazaarOpen = 0;
        return false;
    }
    const float fNow = GetTaskTime();
    pkData->m_bazaarOpen = 1;
    RvBazaarSettings& kSettings = pkData->m_bazaarSettings;
    kSettings.m_byte = static_cast<uint8_t>(pkSettings->m_value);
    kSettings.m_valueA = static_cast<int32_t>(pkSettings->m_valueF);
    kSettings.m_valueB = static_cast<int32_t>(pkSettings->m_valueG);
    kSettings.m_valueC = static_cast<int32_t>(pkSettings->m_valueH);
    kSettings.m_valueD = static_cast<int32_t>(pkSettings->m_valueI);
    pkData->m_bazaarClerkId = pkSettings->m_valueJ;
    const int32_t iSeconds = pkSettings->m_valueK;
    // Fewer than one second left means no closing time, stored as -1. With 120 seconds at task
    // time 50 it becomes 170.
    kSettings.m_closeTime = iSeconds < 1 ? -1.0f : fNow + static_cast<float>(iSeconds);
    // The length is capped at the field size, so a text that fills its field without a terminator
    // is not read past the end.
    pkData->m_bazaarTextA.assign(pkSettings->m_firstText,
                                 strnlen(pkSettings->m_firstText, RvTaskMessage471::FIRST_TEXT_SIZE));
    pkData->m_bazaarTextB.assign(pkSettings->m_secondText,
                                 strnlen(pkSettings->m_secondText, RvTaskMessage471::SECOND_TEXT_SIZE));
    pkData->m_bazaarValue = pkSettings->m_trailing;
    // Cleared before refilling, so entries absent from the message do not survive.
    pkData->m_bazaarStock.clear();
    for (const auto& kEntry : pkSettings->m_items) {
        RvItemRecord kRecord = kEntry.second.m_item;
        kRecord.m_slot = kEntry.first;
        if (!ResolveHeldItem(*pkGameInfo, kRecord, false)) {
            NiLogMessage(12, "No ItemData(Bazaar) Idx[%d] ID[%d]\n", kEntry.first,
                         static_cast<int32_t>(kRecord.m_itemId));
            continue;
        }
        // The message carries a time relative to now; the stored one is absolute task time.
        kRecord.m_time = fNow + kEntry.second.m_item.m_time;
        pkData->m_bazaarStock[kEntry.first] = kRecord;
    }
    return true;
}

// Rebuilds the tank from the message, keyed by item id. If an id occurs twice, the later entry
// replaces the earlier one.
bool RvPlayerInfoUpdateTask::OnTankContents(const RvTaskMessage& kMessage)
{
    const RvTaskMessage768* pkTank = dynamic_cast<const RvTaskMessage768*>(&kMessage);
    RvPlayerData* pkData = FindItemOwnData();
    const RvGameInfoTask* pkGameInfo = FindItemGameInfo();
    if (!pkTank || !pkData || !pkGameInfo)
        return false;
    pkData->m_tank.clear();
    for (size_t i = 0; i < pkTank->m_entries.size(); ++i) {
        const RvTankEntry& kPair = pkTank->m_entries[i];
        const int32_t iItemId = static_cast<int32_t>(kPair.m_itemId);
        const RvItemDataRecord* pkItem = pkGameInfo->GetItemData(iItemId);
        const RvCItemDataRecord* pkClient = pkGameInfo->GetCItemData(iItemId);
        if (!pkItem || !pkClient) {
            NiLogMessage(12, "No ItemData(Tank) Idx[%d] ID[%d]\n", static_cast<int>(i), iItemId);
            continue;
        }
        RvTankEntry kEntry;
        // The map sorts by item id, so the place in the message is kept here. Skipped items leave
        // gaps in the numbering.
        kEntry.m_orderIndex = static_cast<int32_t>(i);
        kEntry.m_itemId = kPair.m_itemId;
        kEntry.m_count = kPair.m_count;
        kEntry.m_maxStack = HeldMaxStack(*pkItem);
        kEntry.m_itemData = pkItem;
        kEntry.m_clientItemData = pkClient;
        pkData->m_tank[iItemId] = kEntry;
    }
    return true;
}

// Updates counts only. An item not already in the tank is logged and skipped, because only
// OnTankContents creates entries with their table links.
bool RvPlayerInfoUpdateTask::OnTankCounts(const RvTaskMessage& kMessage)
{
    const RvTaskMessage769* pkCounts = dynamic_cast<const RvTaskMessage769*>(&kMessage);
    RvPlayerData* pkData = FindItemOwnData();
    if (!pkCounts || !pkData)
        return false;
    for (size_t i = 0; i < pkCounts->m_entries.size(); ++i) {
        const RvItemCount& kPair = pkCounts->m_entries[i];
        auto kIt = pkData->m_tank.find(static_cast<int32_t>(kPair.m_itemId));
        if (kIt == pkData->m_tank.end()) {
            NiLogMessage(12, "TankUpdate Idx[%d] ID[%d] Count[%d]\n", static_cast<int>(i),
                         static_cast<int32_t>(kPair.m_itemId), kPair.m_count);
            continue;
        }
        kIt->second.m_count = kPair.m_count;
    }
    return true;
}

// Goes over the inventory once, works out each item's flags from skills, gender, level and
// alignment, and copies the results into matching lookup entries. The lookup counts of stacked
// items are added to, so they must start at zero before the pass.
void RvPlayerInfoUpdateTask::EvaluateItems(RvPlayerInfo& kPlayerInfo)
{
    RvUnitStatus* pkStatus = kPlayerInfo.GetPlayerStatus();
    const RvPlayerData* pkData = kPlayerInfo.GetPlayerData();
    RvUnitAppearance* pkAppearance = kPlayerInfo.GetPlayerAppearance();
    if (!pkStatus || !pkData || !pkAppearance)
        return;
    int32_t iTotal799 = 0;
    int32_t iTotal800 = 0;
    for (auto& kEntry : pkStatus->m_items) {
        RvItemRecord& kItem = kEntry.second;
        if (!kItem.m_itemData) {
            // Without table data no rule can be checked, so every flag is off.
            kItem.m_usable = kItem.m_kindUsable = kItem.m_equipped = 0;
            continue;
        }
        const RvItemDataRecord& kData = *kItem.m_itemData;
        kItem.m_usable = 1;
        kItem.m_kindUsable = 1;
        auto kLookup = m_kItemLookups.find(static_cast<int32_t>(kItem.m_itemId));
        ItemLookup* pkLookup = kLookup != m_kItemLookups.end() ? &kLookup->second : nullptr;
        const uint8_t ucCategory = HeldItemByte(kData, RvItemField::CATEGORY);
        const bool bGender = HeldGenderAllows(HeldItemByte(kData, RvItemField::GENDER), pkStatus->m_gender);
        const bool bAlignment = HeldAlignmentAllows(HeldItemByte(kData, RvItemField::ALIGNMENT), pkStatus->m_alignment);
        LevelRange kRange;
        kRange.Narrow(HeldItemByte(kData, RvItemField::LEVEL), true);
        // Category 1 items need their linked skill as well as fitting gender, level and alignment.
        // Their lookup count adds up all stacks, while slot and usable flag come from the last
        // one.
        if (ucCategory == 1) {
            kItem.m_usable = HeldSkillUsable(*pkData, RvRecordValue<int32_t>(kData, RvItemField::LINKED_SKILL)) ? 1 : 0;
            if (!bGender || !kRange.Allows(pkStatus->m_level) || !bAlignment)
                kItem.m_usable = 0;
            if (pkLookup) {
                pkLookup->m_usable = kItem.m_usable;
                pkLookup->m_slot = kEntry.first;
                pkLookup->m_count += kItem.m_count;
            }
        } else if (ucCategory == 0) {
            kItem.m_usable = HeldSkillUsable(*pkData, EQUIP_SKILL) ? 1 : 0;
            int32_t iEquipSlot = -1;
            for (const auto& kWorn : pkAppearance->m_equipmentObjects) {
                if (kWorn.second == kItem.m_objectId) {
                    iEquipSlot = kWorn.first;
                    break;
                }
            }
            // Slot 0 is a valid equipment slot, which is why -1 stands for not worn.
            kItem.m_equipped = iEquipSlot >= 0 ? 1 : 0;
            if (kItem.m_equipped && iEquipSlot != AMMUNITION_SLOT) {
                // The worn-out equipped items, by equipment slot, with their object ids.
                auto kWornOut = pkAppearance->m_slotValues.find(iEquipSlot);
                // An entry is added when durability reaches 0 and removed when it is above 0
                // again; if the state has not changed, the map is left alone.
                if (kItem.m_durability == 0 && kWornOut == pkAppearance->m_slotValues.end()) {
                    RvSlotValues kValues;
                    // The 64-bit object id is split into its low and high halves:
                    // 0x0000000500000007 gives 7 and 5.
                    kValues.m_valueA = static_cast<int32_t>(static_cast<uint64_t>(kItem.m_objectId));
                    kValues.m_valueB = static_cast<int32_t>(static_cast<uint64_t>(kItem.m_objectId) >> 32);
                    pkAppearance->m_slotValues[iEquipSlot] = kValues;
                } else if (kItem.m_durability > 0 && kWornOut != pkAppearance->m_slotValues.end()) {
                    pkAppearance->m_slotValues.erase(kWornOut);
                }
            }
            if (!bGender)
                kItem.m_usable = kItem.m_kindUsable = 0;
            // Runs after the item's own level byte, because an enchant maximum counts only if the
            // item set one.
            for (int i = 0; i < 2; ++i)
                if (kItem.m_enchantData[i])
                    kRange.Narrow(kItem.m_enchantData[i]->Get<uint8_t>(ENCHANT_LEVEL), false);
            if (!kRange.Allows(pkStatus->m_level)) {
                // An equipped item outside the level range keeps its kind flag and loses only the
                // usable one; an unequipped item loses both.
                kItem.m_kindUsable = kItem.m_equipped;
                kItem.m_usable = 0;
            }
            // Worn items are exempt from the durability check, as are items with exemption value
            // 14.
            if (!kItem.m_equipped && HeldItemByte(kData, RvItemField::EXEMPTION) != 14 &&
                (kItem.m_durability < 1 || kItem.m_valueA < 1))
                kItem.m_usable = kItem.m_kindUsable = 0;
            if (!bAlignment) {
                kItem.m_kindUsable = kItem.m_equipped;
                kItem.m_usable = 0;
            }
            // This lookup goes by object id and so follows one particular piece, while the other
            // goes by item id and covers all pieces of a kind.
            auto kEquipment = m_kEquipmentLookups.find(kItem.m_objectId);
            if (kEquipment != m_kEquipmentLookups.end()) {
                EquipmentLookup& kLook = kEquipment->second;
                kLook.m_usable = kItem.m_usable;
                kLook.m_slot = kEntry.first;
                kLook.m_equipped = kItem.m_equipped;
                kLook.m_durability = kItem.m_durability;
                kLook.m_maxDurability = static_cast<uint8_t>(kItem.m_valueA);
                kLook.m_enchantId1 = kItem.m_enchantIds[0];
                kLook.m_enchantId2 = kItem.m_enchantIds[1];
            }
            if (pkLookup) {
                pkLookup->m_usable = kItem.m_usable;
                // A worn piece takes over the entry, and its equipped mark keeps unworn pieces
                // from replacing it.
                if (kItem.m_equipped) {
                    pkLookup->m_slot = kEntry.first;
                    pkLookup->m_count = kItem.m_count;
                    pkLookup->m_equipped = 1;
                } else if (!pkLookup->m_equipped && kItem.m_count >= pkLookup->m_count) {
                    // Among unworn pieces the largest count wins and a tie goes to the later slot:
                    // 20 in slot 3, then 50 in slots 7 and 9, ends at slot 9.
                    pkLookup->m_slot = kEntry.first;
                    pkLookup->m_count = kItem.m_count;
                }
            }
        } else {
            // Other categories face no skill, gender, level or alignment rule: they stay usable,
            // but never by kind.
            kItem.m_kindUsable = 0;
            if (kItem.m_itemId == ITEM_799)
                iTotal799 += kItem.m_count;
            else if (kItem.m_itemId == ITEM_800)
                iTotal800 += kItem.m_count;
            if (pkLookup) {
                pkLookup->m_usable = 1;
                pkLookup->m_slot = kEntry.first;
                pkLookup->m_count += kItem.m_count;
            }
        }
    }
    // Written after the loop, so the status block gets complete totals, and zero when no such item
    // is left.
    pkStatus->m_itemCount799 = iTotal799;
    pkStatus->m_itemCount800 = iTotal800;
}
