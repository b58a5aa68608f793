/*
 * Builds the message with a bounded copy of the zone name; a null name becomes an empty one.
 */
#include "client/tasks/RvTaskMessage884.h"

#include "client/game/RvCoomon.h"

#include <cstring>
#include <string>

RvTaskMessage884::RvTaskMessage884(int32_t iZoneId, int32_t iZoneKind, const char* pcZoneName)
    : RvTaskMessage(CODE), m_iZoneId(iZoneId), m_iZoneKind(iZoneKind), m_acZoneName()
{
    std::string kName = pcZoneName ? pcZoneName : "";
    RvCoomon::CutUtf8ToBytes(kName, NAME_SIZE - 1);
    // The terminator is not copied: the array starts zeroed and the cut leaves its last byte free.
    std::memcpy(m_acZoneName, kName.data(), kName.size());
}
