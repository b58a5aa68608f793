#pragma once
// The task message of code 137 that the unit code posts: two values and two flags for the
// receiving task, after the base message's fields.

#include "client/app/RvTaskMessage.h"

#include <cstdint>

class RvTaskMessage137 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 137;

    RvTaskMessage137(int iFirst, int iSecond, uint8_t ucFirstFlag, uint8_t ucSecondFlag);

    int GetFirstValue() const { return m_iFirst; }
    int GetSecondValue() const { return m_iSecond; }
    uint8_t GetFirstFlag() const { return m_ucFirstFlag; }
    uint8_t GetSecondFlag() const { return m_ucSecondFlag; }

private:
    int m_iFirst;
    int m_iSecond;
    uint8_t m_ucFirstFlag;
    uint8_t m_ucSecondFlag;
};
