#pragma once
// Task messages of the own player's updates: the notices of the dungeon timer (77, 78) and the flagged process request.

#include "client/app/RvTaskMessage.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvValuesMessage.h"

#include <cstdint>
#include <string>

// 87 (RvTaskMessage87), 91 (RvUseItemMessage) and the own map marker 101 (RvTaskMessage101)
// are the skill requests' messages.

// 77: a text to announce and a flag byte.
class RvTaskMessage77 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 77;
    // A null text is taken as empty.
    RvTaskMessage77(const char* pcText, uint8_t ucFlag) : RvTaskMessage(CODE), m_kText(pcText ? pcText : ""), m_ucFlag(ucFlag)
    {
    }
    const std::string& GetText() const { return m_kText; }
    uint8_t GetFlag() const { return m_ucFlag; }

private:
    std::string m_kText;
    uint8_t m_ucFlag;
};

// 78: the dungeon timer's state: a flag (0 started, 1 finished) and a time in seconds.
class RvTaskMessage78 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 78;
    RvTaskMessage78(uint8_t ucFlag, uint16_t usValue) : RvTaskMessage(CODE), m_ucFlag(ucFlag), m_usValue(usValue) {}
    uint8_t GetFlag() const { return m_ucFlag; }
    uint16_t GetValue() const { return m_usValue; }

private:
    uint8_t m_ucFlag;
    uint16_t m_usValue;
};

// A process request with param1 given, param2 0, then a byte, an int32 and two bytes.
class RvProcRequestFlagsMessage : public RvTaskMessage
{
public:
    RvProcRequestFlagsMessage(uint32_t uiCode, int32_t iParam1, uint8_t ucA, int32_t iB, uint8_t ucC, uint8_t ucD)
        : RvTaskMessage(uiCode, iParam1, 0), m_ucA(ucA), m_iB(iB), m_ucC(ucC), m_ucD(ucD)
    {
    }
    uint8_t GetA() const { return m_ucA; }
    int32_t GetB() const { return m_iB; }
    uint8_t GetC() const { return m_ucC; }
    uint8_t GetD() const { return m_ucD; }

private:
    uint8_t m_ucA;
    int32_t m_iB;
    uint8_t m_ucC;
    uint8_t m_ucD;
};
