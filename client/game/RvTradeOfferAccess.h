#pragma once
// What the item detail asks of the direct trade task (type 61): an item that one side has put into its offer. The
// direct trade task keeps both offers and implements it; callers find it by type, and only while the own player's
// pending request kind is 7 (a trade runs), with the trade partner as the pending request's target.

#include "client/app/RvTaskTypes.h"

#include <cstdint>

// One slot of a trade list: the player's inventory copy or either side's offer.
struct TradeItemEntry
{
    static constexpr int DESCRIPTION_SIZE = 6144;

    // The item data id; 0 marks an empty entry.
    uint32_t m_itemType = 0;
    // The item's unique object id.
    int64_t m_itemId = -1;
    uint16_t m_count = 0;
    uint8_t m_equipMark = 0;
    uint8_t m_tradable = 1;
    uint8_t m_stackable = 1;
    // Inventory: -1, or -2 while the item lies in the own offer; own offer: the inventory index it came from.
    int32_t m_link = -1;
    int32_t m_value = 0;
    int32_t m_iconId = -1;
    char m_description[DESCRIPTION_SIZE] = {};
    // Whole units.
    uint8_t m_durability = 0;
    // The byte after the durability: the durability limit.
    uint8_t m_attribute = 0;
    int16_t m_enchantIds[2] = {0, 0};
    // ModifiedEffectData ids; 0 and 255 are empty.
    uint8_t m_extraAttributes[5] = {0, 0, 0, 0, 0};
    uint8_t m_highlighted = 0;
};

class RvTradeOfferAccess
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_TRADE;
    static constexpr int32_t SIDE_OWN = 0;
    static constexpr int32_t SIDE_PARTNER = 1;
    static constexpr int32_t OFFER_SLOTS = 30;
    // The pending request kind of the own player's data while a direct trade runs.
    static constexpr uint8_t TRADE_RUNNING = 7;

    virtual ~RvTradeOfferAccess() = default;
    // Offer slot iIndex (0-29) of side 0 (own) or 1 (partner); null for another side or index, or an empty slot.
    virtual const TradeItemEntry* GetOfferSlot(int32_t iSide, int32_t iIndex) const = 0;
};
