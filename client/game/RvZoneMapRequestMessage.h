#pragma once
// Message 846 with interface number 24: open the zone map window for a zone. Posted to the
// game process manager (type 17) by the keyboard, the zone flag list and the mini radar.

#include "client/app/RvTaskMessage.h"

#include <cstdint>

class RvZoneMapRequestMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 846;
    static constexpr int32_t INTERFACE_NUMBER = 24;
    static constexpr int NAME_SIZE = 192;

    // The name (null: empty) is cut to at most 191 bytes without splitting a UTF-8 character.
    RvZoneMapRequestMessage(int32_t iZoneId, int32_t iZoneType, const char* pcZoneName);

    int32_t GetInterfaceNumber() const { return GetParam1(); }
    int32_t GetZoneId() const { return m_iZoneId; }
    int32_t GetZoneType() const { return m_iZoneType; }
    const char* GetZoneName() const { return m_acZoneName; }

private:
    int32_t m_iZoneId;
    int32_t m_iZoneType;
    char m_acZoneName[NAME_SIZE];
};
