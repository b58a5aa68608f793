#pragma once
// What the game code asks of the loot task (type 77) and the item and devil gift tasks (79, 80):
// the unit whose contents their window shows. Those tasks implement it; callers find them by type.

#include <cstdint>

class RvShownUnitAccess
{
public:
    static constexpr int32_t LOOT_TYPE_ID = 77;
    static constexpr int32_t ITEM_GIFT_TYPE_ID = 79;
    static constexpr int32_t DEVIL_GIFT_TYPE_ID = 80;
    virtual ~RvShownUnitAccess() = default;
    virtual int32_t GetShownUnitId() const = 0;
};
