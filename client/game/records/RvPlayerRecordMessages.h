#pragma once
// The request the player information update task posts to open the lucky bag window (846,
// interface 72) with the bag's contents.

#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/records/RvBazaarMessages.h"

#include <cstdint>
#include <map>

// 846 for interface 72: the lucky bag's value byte, its id and its items by slot.
class RvLuckyBagRequestMessage : public RvProcRequestMessage
{
public:
    static constexpr int32_t INTERFACE_NUMBER = 72;
    RvLuckyBagRequestMessage(int8_t cValue, int32_t iLuckyBagId, std::map<int32_t, RvStallItem> kItems)
        : RvProcRequestMessage(INTERFACE_NUMBER, 0, 0, 0, 0), m_value(cValue), m_luckyBagId(iLuckyBagId),
          m_items(std::move(kItems))
    {
    }
    int8_t m_value;
    int32_t m_luckyBagId;
    std::map<int32_t, RvStallItem> m_items;
};
