/*
 * Hands the fixed code to the base message and stores the four arguments unchanged.
 */
#include "client/data/RvTaskMessage137.h"

RvTaskMessage137::RvTaskMessage137(int iFirst, int iSecond, uint8_t ucFirstFlag, uint8_t ucSecondFlag)
    : RvTaskMessage(CODE), m_iFirst(iFirst), m_iSecond(iSecond), m_ucFirstFlag(ucFirstFlag),
      m_ucSecondFlag(ucSecondFlag)
{
}
