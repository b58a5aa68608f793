/*
 * Keeps a resizable block of borrowed geometry pointers. Add appends and, when the block is full,
 * goes through SetCapacity, the one place where storage is replaced. The count never exceeds the
 * capacity, since shrinking cuts both; the destructor frees the block but not the geometry.
 */
#include "engine/system/NiVisibleArray.h"

#include <cstdint>
#include <cstring>

NiVisibleArray::NiVisibleArray(unsigned int uiMaxSize, unsigned int uiGrowBy)
    : m_ppkItems(nullptr), m_uiCount(0), m_uiCapacity(0), m_uiGrowBy(1)
{
    SetGrowBy(uiGrowBy);
    if (uiMaxSize > 0)
        SetCapacity(uiMaxSize);
}

NiVisibleArray::~NiVisibleArray()
{
    NiFreeBytes(m_ppkItems);
}

bool NiVisibleArray::SetCapacity(unsigned int uiMaxSize)
{
    if (uiMaxSize == m_uiCapacity)
        return true;
    NiGeometry** ppkItems = nullptr;
    if (uiMaxSize > 0) {
        size_t uiBytes = 0;
        if (__builtin_mul_overflow(static_cast<size_t>(uiMaxSize), sizeof(NiGeometry*), &uiBytes))
            return false;
        // The old block stays untouched until the new one is obtained, so a failure changes
        // nothing.
        ppkItems = static_cast<NiGeometry**>(NiAllocBytes(uiBytes));
        if (!ppkItems)
            return false;
    }
    unsigned int uiKeep = m_uiCount < uiMaxSize ? m_uiCount : uiMaxSize;
    if (uiKeep > 0)
        memcpy(ppkItems, m_ppkItems, uiKeep * sizeof(NiGeometry*));
    NiFreeBytes(m_ppkItems);
    m_ppkItems = ppkItems;
    m_uiCapacity = uiMaxSize;
    m_uiCount = uiKeep;
    return true;
}

bool NiVisibleArray::Add(NiGeometry* pkGeometry)
{
    if (!pkGeometry)
        return false;
    if (m_uiCount == m_uiCapacity) {
        // A wrapped sum would be a smaller capacity, and SetCapacity would then drop entries.
        if (m_uiCapacity > UINT32_MAX - m_uiGrowBy)
            return false;
        if (!SetCapacity(m_uiCapacity + m_uiGrowBy))
            return false;
    }
    m_ppkItems[m_uiCount++] = pkGeometry;
    return true;
}
