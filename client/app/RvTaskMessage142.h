#pragma once
// 142: the account that logs in, from the title screen to the lobby task and the account
// holder. The password travels only here and in the account holder; it is never logged.

#include "client/app/RvTaskMessage.h"

#include <cstddef>

class RvTaskMessage142 : public RvTaskMessage
{
public:
    static constexpr size_t TEXT_SIZE = 256;

    // Each text keeps at most 255 bytes (null is the empty text).
    RvTaskMessage142(const char* pcAccountName, const char* pcPassword);
    const char* GetAccountName() const { return m_acAccountName; }
    const char* GetPassword() const { return m_acPassword; }

private:
    char m_acAccountName[TEXT_SIZE];
    char m_acPassword[TEXT_SIZE];
};
