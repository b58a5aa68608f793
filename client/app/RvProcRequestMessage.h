#pragma once
// Requests to the game process manager (task type 17), message 846: param1 is the interface
// number of the process to open, param2 its first argument.

#include "client/app/RvTaskMessage.h"

#include <cstdint>
#include <string>

#define RV_PROC_REQUEST_CODE 846

// The interface number, param2 and three further values.
class RvProcRequestMessage : public RvTaskMessage
{
public:
    RvProcRequestMessage(int32_t iInterfaceNumber, int32_t iParam2, int32_t iValue3, int32_t iValue4, int32_t iValue5);
    int32_t GetInterfaceNumber() const { return GetParam1(); }
    // The three values after the base fields (index 0 to 2; 0 outside).
    int32_t GetValue(int iIndex) const { return iIndex >= 0 && iIndex < 3 ? m_aiValues[iIndex] : 0; }

private:
    int32_t m_aiValues[3];
};

// The interface number, the task type that asks, a text, a kind and a flag byte (interface
// 19: a system message owned by the requester; the flag keeps the other windows open).
class RvProcRequestTextMessage : public RvTaskMessage
{
public:
    RvProcRequestTextMessage(int32_t iInterfaceNumber, int32_t iRequester, const char* pcText, int32_t iKind,
                             uint8_t ucFlag);
    int32_t GetInterfaceNumber() const { return GetParam1(); }
    int32_t GetRequester() const { return m_iRequester; }
    const char* GetText() const { return m_kText.c_str(); }
    int32_t GetKind() const { return m_iKind; }
    uint8_t GetFlag() const { return m_ucFlag; }

private:
    int32_t m_iRequester;
    std::string m_kText;
    int32_t m_iKind;
    uint8_t m_ucFlag;
};
