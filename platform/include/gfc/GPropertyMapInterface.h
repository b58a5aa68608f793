#pragma once
// The editing view of a property map: set a value, add a mapping (an id read through another, or, for a
// namespace id with GFC_PMI_DELEGATE, the namespace read from a property interface), add an indirect style
// look-up, set a null function. False when the map refuses.

#include <gfc/GProperty.h>

class GPropertyMapInterface
{
public:
    explicit GPropertyMapInterface(GPropertyInterface* map) : m_pkMap(map) {}
    bool SetValue(uint16_t id, const GPropertyValue& value, uint32_t flags = 0);
    bool AddMapping(uint16_t id, uint16_t sourceId, uint32_t flags);
    bool AddIndirectLookup(uint16_t id, uint16_t sourceId, uint16_t indexId, uint32_t flags);
    bool SetNullFunction(uint16_t id);
    GPropertyInterface* Map() const { return m_pkMap; }

private:
    GPropertyInterface* m_pkMap;
};
