#pragma once
// What the game code asks of the loot task and the item and devil gift tasks:
// the unit whose contents their window shows. Those tasks implement it; callers find them by type.

#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvShownUnitAccess
{
public:
    static constexpr int32_t LOOT_TYPE_ID = RV_TASK_TYPE_INTERFACE_LOOT;
    static constexpr int32_t ITEM_GIFT_TYPE_ID = RV_TASK_TYPE_INTERFACE_ITEM_GIFT;
    static constexpr int32_t DEVIL_GIFT_TYPE_ID = RV_TASK_TYPE_INTERFACE_DEVIL_GIFT;
    virtual ~RvShownUnitAccess() = default;
    virtual int32_t GetShownUnitId() const = 0;
};
