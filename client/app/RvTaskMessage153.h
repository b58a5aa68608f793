#pragma once
// 153: the lobby's answer to the character choice: a value (the game server's connection
// number when 0 or more, a failure code below 0) and, for a value of 0 or more, the game
// server's address as "host:port".

#include "client/app/RvTaskMessage.h"

#include <cstddef>
#include <cstdint>

class RvTaskMessage153 : public RvTaskMessage
{
public:
    static constexpr size_t TEXT_SIZE = 256;

    // The text keeps at most 255 bytes; it is empty for a negative value.
    RvTaskMessage153(int32_t iValue, const char* pcText);
    int32_t GetValue() const { return m_iValue; }
    const char* GetText() const { return m_acText; }

private:
    int32_t m_iValue;
    char m_acText[TEXT_SIZE];
};
