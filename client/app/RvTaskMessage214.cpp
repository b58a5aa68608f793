#include "client/app/RvTaskMessage214.h"

RvTaskMessage214::RvTaskMessage214(uint32_t uiEchoedTick, float fServerTime)
    : RvTaskMessage(214), m_uiEchoedTick(uiEchoedTick), m_fServerTime(fServerTime)
{
}
