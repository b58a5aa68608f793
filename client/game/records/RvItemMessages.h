#pragma once
// The item requests that the item, devil and shop tasks build: moving counts between stacks
// (190) and asking for a container's contents (187).

#include "client/app/RvTaskMessage.h"

#include <cstdint>
#include <map>

// 190: move the given counts from the source stacks (by slot) onto the destination stack.
class RvTaskMessage190 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 190;
    explicit RvTaskMessage190(int32_t iDestinationSlot) : RvTaskMessage(CODE), m_iDestinationSlot(iDestinationSlot) {}

    // Inserts or overwrites the count taken from one source slot.
    void SetItemCount(int32_t iSourceSlot, uint16_t usCount) { m_kCounts[iSourceSlot] = usCount; }
    const std::map<int32_t, uint16_t>& GetItemCounts() const { return m_kCounts; }
    int32_t GetDestinationSlot() const { return m_iDestinationSlot; }

private:
    std::map<int32_t, uint16_t> m_kCounts;
    int32_t m_iDestinationSlot;
};

// 187: the contents of a container (kind 0 the inventory, 2 the item bank) by box index.
class RvTaskMessage187 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 187;
    RvTaskMessage187(uint8_t ucKind, int32_t iBoxIndex, int32_t iThird = 0)
        : RvTaskMessage(CODE), m_ucKind(ucKind), m_iBoxIndex(iBoxIndex), m_iThird(iThird)
    {
    }
    uint8_t GetKind() const { return m_ucKind; }
    int32_t GetBoxIndex() const { return m_iBoxIndex; }
    int32_t GetThird() const { return m_iThird; }

private:
    uint8_t m_ucKind;
    int32_t m_iBoxIndex;
    int32_t m_iThird;
};

// 895 and 896 (the caller's code): an item offered to the trade windows 303 and 304: item id, durability and its
// limit, two enchant ids and five modification ids, all 0 until set.
class RvTradeEntryItemMessage : public RvTaskMessage
{
public:
    RvTradeEntryItemMessage(uint32_t uiCode, int32_t iItemId, uint8_t ucDurability, uint8_t ucDurabilityLimit)
        : RvTaskMessage(uiCode), m_itemId(iItemId), m_durability(ucDurability), m_durabilityLimit(ucDurabilityLimit)
    {
    }
    // Index 0-1; false for another.
    bool SetEnchantId(int iIndex, uint16_t usId)
    {
        if (iIndex < 0 || iIndex > 1)
            return false;
        m_enchantIds[iIndex] = usId;
        return true;
    }
    // Index 0-4; false for another.
    bool SetModificationId(int iIndex, uint8_t ucId)
    {
        if (iIndex < 0 || iIndex > 4)
            return false;
        m_modificationIds[iIndex] = ucId;
        return true;
    }
    int32_t m_itemId;
    uint8_t m_durability;
    uint8_t m_durabilityLimit;
    uint16_t m_enchantIds[2] = {0, 0};
    uint8_t m_modificationIds[5] = {0, 0, 0, 0, 0};
};
