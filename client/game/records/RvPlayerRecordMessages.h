#pragma once
// Task messages the player information update task posts about the own player's records:
// the obtained-item notice (77), the dungeon timer's start and result (78) and the request to
// open the lucky bag window (846, interface 72).

#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/records/RvBazaarMessages.h"

#include <cstdint>
#include <map>
#include <string>

// 77: a notice text and a byte.
class RvTaskMessage77 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 77;
    RvTaskMessage77(std::string kText, uint8_t ucValue) : RvTaskMessage(CODE), m_text(std::move(kText)), m_value(ucValue)
    {
    }
    std::string m_text;
    uint8_t m_value;
};

// 78: a flag byte (1 = a result time) and a value.
class RvTaskMessage78 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 78;
    RvTaskMessage78(uint8_t ucFlag, uint16_t usValue) : RvTaskMessage(CODE), m_flag(ucFlag), m_value(usValue) {}
    uint8_t m_flag;
    uint16_t m_value;
};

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
