// The editing view of property maps.

#include <gfc/GPropertyMapInterface.h>

// Forwards edits to the property table of the map in m_pkMap; each call returns false and changes
// nothing when there is no map.
bool GPropertyMapInterface::SetValue(uint16_t id, const GPropertyValue& value, uint32_t)
{
    if (!m_pkMap || id == 0)
        return false;
    m_pkMap->Properties().Set(id, value);
    return true;
}

bool GPropertyMapInterface::AddMapping(uint16_t id, uint16_t sourceId, uint32_t flags)
{
    if (!m_pkMap)
        return false;
    // A delegate needs both the flag and a namespace id; with either one absent the call becomes a
    // plain mapping of id to sourceId.
    if ((flags & GFC_PMI_DELEGATE) && GPropertyId::IsNamespace(id))
        return m_pkMap->Properties().AddDelegate(id, sourceId);
    return m_pkMap->Properties().SetMapping(id, sourceId);
}

bool GPropertyMapInterface::AddIndirectLookup(uint16_t id, uint16_t sourceId, uint16_t indexId, uint32_t flags)
{
    if (!m_pkMap || !(flags & GFC_PMI_INDIRECT_STYLELOOKUP))
        return false;
    return m_pkMap->Properties().SetIndirect(id, sourceId, indexId);
}

bool GPropertyMapInterface::SetNullFunction(uint16_t id)
{
    if (!m_pkMap || id == 0)
        return false;
    m_pkMap->Properties().SetFunction(id, nullptr);
    return true;
}
