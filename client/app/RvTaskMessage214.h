#pragma once
// 214: a sample of the server clock: the client tick that a clock request carried, echoed by
// the server, and the server's time in seconds when it answered.

#include "client/app/RvTaskMessage.h"

#include <cstdint>

class RvTaskMessage214 : public RvTaskMessage
{
public:
    RvTaskMessage214(uint32_t uiEchoedTick, float fServerTime);
    uint32_t GetEchoedTick() const { return m_uiEchoedTick; }
    float GetServerTime() const { return m_fServerTime; }

private:
    uint32_t m_uiEchoedTick;
    float m_fServerTime;
};
