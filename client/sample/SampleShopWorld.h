#pragma once
// What the sample folder's shop records and the sample server's shop area agree on: the lucky bag and its contents,
// the gacha, the cash-point box, the COMP shop, cosmetics and the ticket exchange. The writer puts them into the
// folder's tables; the server sends the same ids.

#include "client/sample/SampleItemWorld.h"

#include <cstdint>

namespace sample_shop {

// The lucky bag as a shop product (ShopProductData: the bag item, one of it), the post box entry it waits in once
// bought, and what it opens into: the contents by their key, each item with its count.
constexpr int32_t LUCKY_BAG_PRODUCT = 101;
constexpr int32_t LUCKY_BAG_POST = 9101;
struct Content
{
    int16_t sKey;
    int32_t iItem;
    uint16_t usCount;
};
constexpr Content LUCKY_BAG_CONTENTS[] = {
    {0, SampleItemWorld::POTION, 3},
    {1, SampleItemWorld::ETHER, 2},
    {2, SampleItemWorld::CATALYST_STONE, 1},
};
constexpr int32_t LUCKY_BAG_ITEMS = static_cast<int32_t>(sizeof(LUCKY_BAG_CONTENTS) / sizeof(LUCKY_BAG_CONTENTS[0]));

} // namespace sample_shop
