#pragma once
// 220: where to connect next (a logout to another channel, a server move): the connection
// number for the next login and the game server's address as "host:port".

#include "client/app/RvTaskMessage.h"

#include <cstddef>
#include <cstdint>

class RvTaskMessage220 : public RvTaskMessage
{
public:
    static constexpr size_t TEXT_SIZE = 256;

    // The address keeps at most 255 bytes; it is empty for a negative number.
    RvTaskMessage220(int32_t iConnectionNumber, const char* pcAddress);
    int32_t GetConnectionNumber() const { return m_iConnectionNumber; }
    const char* GetAddress() const { return m_acAddress; }

private:
    int32_t m_iConnectionNumber;
    char m_acAddress[TEXT_SIZE];
};
