#pragma once
// The record of one owned item stack (inventory, bank boxes and the own shop's stock), the
// tank's entry of one crafting material and an item bank box's rental time.

#include "client/data/RvCraftingTables.h"
#include "client/data/RvItemTables.h"

#include <cstdint>

struct RvItemRecord
{
    int32_t m_slot = 0;
    uint32_t m_itemId = 0;
    // Negative in a message: the slot was emptied.
    int64_t m_objectId = 0;
    uint16_t m_count = 0;
    uint8_t m_usable = 0;
    uint8_t m_kindUsable = 0;
    uint8_t m_equipped = 0;
    // Whole units, rounded up from m_durabilityRaw (thousandths).
    uint8_t m_durability = 0;
    uint16_t m_durabilityRaw = 0;
    // The maximum durability of the enchanting packets.
    int8_t m_valueA = 0;
    uint16_t m_valueB = 0;
    int8_t m_valueC = 0;
    int16_t m_enchantIds[2] = {0, 0};
    // ModifiedEffectData ids; 0 and 255 are empty.
    uint8_t m_modifiers[5] = {0, 0, 0, 0, 0};
    // Own shop only: asking price on sale, proceeds once sold.
    int32_t m_amount = 0;
    const RvItemDataRecord* m_itemData = nullptr;
    const RvCItemDataRecord* m_clientItemData = nullptr;
    const RvEnchantDataRecord* m_enchantData[2] = {nullptr, nullptr};
    const RvModifiedEffectDataRecord* m_modifierData[5] = {};
    const RvCModifiedEffectDataRecord* m_clientModifierData[5] = {};
    // Own shop: 0 on sale, 1 unsold at closing, 2 sold; 255 elsewhere.
    uint8_t m_state = 255;
    // Own shop: task time at which the slot's timer ends; -1.0 elsewhere.
    float m_time = -1.0f;

    // The durability in whole units for a durability in thousandths: a started unit counts.
    static uint8_t WholeDurability(uint16_t usRaw);
    void SetDurabilityRaw(uint16_t usRaw);
};

// The item windows' name for a held item's record.
using ItemInstanceRecord = RvItemRecord;

// One crafting material of the tank, counted by item id.
struct RvTankEntry
{
    int32_t m_orderIndex = 0;
    uint32_t m_itemId = 0;
    int32_t m_count = 0;
    int32_t m_maxStack = 0;
    const RvItemDataRecord* m_itemData = nullptr;
    const RvCItemDataRecord* m_clientItemData = nullptr;
};

// The rental time of one item bank box.
struct RvBankRentalRecord
{
    int32_t m_seconds = -1;
    float m_endTime = 0.0f;
    int32_t m_valueA = 0;
    int32_t m_valueB = 0;
    int32_t m_valueC = 0;
};
// The storage task's name for it: remaining (m_seconds: -1 never rented, 0 expired), expiry (m_endTime, task
// clock), entryCount (m_valueA), the totals of items 799 (m_valueB) and 800 (m_valueC).
using StorageBoxInfo = RvBankRentalRecord;
