/*
 * Builds the zone map request around its own bounded copy of the zone name.
 */
#include "client/game/RvZoneMapRequestMessage.h"

#include "client/game/RvCoomon.h"

#include <cstring>
#include <string>

RvZoneMapRequestMessage::RvZoneMapRequestMessage(int32_t iZoneId, int32_t iZoneType, const char* pcZoneName)
    : RvTaskMessage(CODE, INTERFACE_NUMBER), m_iZoneId(iZoneId), m_iZoneType(iZoneType), m_acZoneName()
{
    std::string kName = pcZoneName ? pcZoneName : "";
    // Leaves the last of the 192 bytes for the terminator written below.
    RvCoomon::CutUtf8ToBytes(kName, NAME_SIZE - 1);
    std::memcpy(m_acZoneName, kName.data(), kName.size());
    m_acZoneName[kName.size()] = '\0';
}
