#pragma once
// Small notices of the game server for the player information, the request lists and the
// expert tasks: 346, 429 and 278 (a unit's texts) and 430.

#include "client/app/RvTaskMessage.h"

#include <cstdint>

// 346: two values; no task handles it.
class RvTaskMessage346 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 346;
    RvTaskMessage346(int32_t iValue1, int32_t iValue2) : RvTaskMessage(CODE), m_iValue1(iValue1), m_iValue2(iValue2) {}
    int32_t GetValue1() const { return m_iValue1; }
    int32_t GetValue2() const { return m_iValue2; }

private:
    int32_t m_iValue1;
    int32_t m_iValue2;
};

// A unit id and a text buffer of SIZE bytes, always terminated inside it. The receive handler
// reads the text straight into the buffer.
template <uint32_t Code, int Size> class RvUnitTextMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = Code;
    static constexpr int TEXT_SIZE = Size;

    explicit RvUnitTextMessage(int32_t iUnitId) : RvTaskMessage(CODE), m_iUnitId(iUnitId) {}

    int32_t GetUnitId() const { return m_iUnitId; }
    const char* GetText() const { return m_acText; }
    char* GetTextBuffer() { return m_acText; }

private:
    int32_t m_iUnitId;
    char m_acText[Size] = {};
};
// 429: a 128-byte text of a unit.
typedef RvUnitTextMessage<429, 128> RvTaskMessage429;
// 278: a 32-byte text of a unit.
typedef RvUnitTextMessage<278, 32> RvTaskMessage278;

// 430: an expert notice.
class RvTaskMessage430 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 430;
    RvTaskMessage430(int32_t iValue1, int8_t cByte1, int8_t cByte2, int32_t iValue2)
        : RvTaskMessage(CODE), m_iValue1(iValue1), m_cByte1(cByte1), m_cByte2(cByte2), m_iValue2(iValue2)
    {
    }
    int32_t GetValue1() const { return m_iValue1; }
    int8_t GetByte1() const { return m_cByte1; }
    int8_t GetByte2() const { return m_cByte2; }
    int32_t GetValue2() const { return m_iValue2; }

private:
    int32_t m_iValue1;
    int8_t m_cByte1;
    int8_t m_cByte2;
    int32_t m_iValue2;
};
