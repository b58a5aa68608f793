#pragma once
// 884: show another zone in the open zone map (to the map task, type 91): the zone id, its kind byte and its
// name, cut to 63 bytes between characters.

#include "client/app/RvTaskMessage.h"

#include <cstdint>

class RvTaskMessage884 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 884;
    static constexpr int NAME_SIZE = 64;

    RvTaskMessage884(int32_t iZoneId, int32_t iZoneKind, const char* pcZoneName);

    int32_t GetZoneId() const { return m_iZoneId; }
    int32_t GetZoneKind() const { return m_iZoneKind; }
    const char* GetZoneName() const { return m_acZoneName; }

private:
    int32_t m_iZoneId;
    int32_t m_iZoneKind;
    char m_acZoneName[NAME_SIZE];
};
