#include "client/app/RvTaskMessage246.h"

RvTaskMessage246::RvTaskMessage246(uint8_t ucClockValue, uint8_t ucHours, uint8_t ucMinutes)
    : RvTaskMessage(246), m_ucClockValue(ucClockValue), m_ucHours(ucHours), m_ucMinutes(ucMinutes)
{
}
