#pragma once
// The shops' builders of ShopItemView: the item's own fields from its ItemData and CItemData records (shared by
// every shop), a catalogue line as the buying shop offers it and an item id as the selling shop buys it. The
// prices follow the shop's alignment pricing.

#include "client/game/ShopItemView.h"

#include <cstdint>

class RvShopEntry;
class RvShopProduct;
class RvUnitStatus;

class RvShopItemViews
{
public:
    static constexpr float ALIGNMENT_RATE = 0.00002f;

    // The item's id, icon, name, kind, appearance values, stack limit, cash flag, usability for the player (none:
    // not usable) and description (with the extra value line, -1 for none); count 1. False, with only the id
    // set, when either table lacks the item.
    static bool FillItem(ShopItemView& kView, int32_t iItemId, const RvUnitStatus* pkPlayer,
                         ShopItemView::LevelRule eRule, int32_t iExtraValue);
    // A catalogue line of the shop; false when the product or its item is unknown, with productId, lineValue and
    // lineValue2 (and the item id when the product is known) set all the same.
    static bool BuildBuying(ShopItemView& kView, const RvShopEntry* pkShop, const RvShopProduct& kLine,
                            const RvUnitStatus* pkPlayer);
    // What the shop pays for an item id.
    static ShopItemView BuildSelling(const RvShopEntry* pkShop, int32_t iItemId, const RvUnitStatus* pkPlayer);
    // The alignment-priced buying and selling prices of a shop with alignment pricing.
    static int32_t AlignedBuyingPrice(float fShopAlignment, int32_t iPlayerAlignment, int32_t iPrice);
    static int32_t AlignedSellingPrice(float fShopAlignment, int32_t iPlayerAlignment, int32_t iPrice);
};
