#pragma once
// 246: the game world's clock from the server: a clock value (the world's own cycle) and the
// time of day in hours and minutes.

#include "client/app/RvTaskMessage.h"

#include <cstdint>

class RvTaskMessage246 : public RvTaskMessage
{
public:
    RvTaskMessage246(uint8_t ucClockValue, uint8_t ucHours, uint8_t ucMinutes);
    uint8_t GetClockValue() const { return m_ucClockValue; }
    uint8_t GetHours() const { return m_ucHours; }
    uint8_t GetMinutes() const { return m_ucMinutes; }

private:
    uint8_t m_ucClockValue;
    uint8_t m_ucHours;
    uint8_t m_ucMinutes;
};
