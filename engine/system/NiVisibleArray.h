#pragma once
// The geometry a culler found visible in one frame, in the order it was found. The array
// holds plain pointers (the scene owns the objects) and keeps its storage between frames:
// RemoveAll only empties it.

#include "engine/system/NiMemory.h"

class NiGeometry;

class NiVisibleArray : public NiMemObject
{
public:
    static constexpr unsigned int DEFAULT_SIZE = 1024;

    explicit NiVisibleArray(unsigned int uiMaxSize = DEFAULT_SIZE, unsigned int uiGrowBy = DEFAULT_SIZE);
    ~NiVisibleArray();
    NiVisibleArray(const NiVisibleArray&) = delete;
    NiVisibleArray& operator=(const NiVisibleArray&) = delete;

    unsigned int GetCount() const { return m_uiCount; }
    unsigned int GetCapacity() const { return m_uiCapacity; }
    unsigned int GetGrowBy() const { return m_uiGrowBy; }
    // A step of 0 is taken as 1.
    void SetGrowBy(unsigned int uiGrowBy) { m_uiGrowBy = uiGrowBy > 0 ? uiGrowBy : 1; }

    // Null past the count.
    NiGeometry* GetAt(unsigned int uiIndex) const { return uiIndex < m_uiCount ? m_ppkItems[uiIndex] : nullptr; }
    // Appends, growing the storage by the step when full; false (and no change) for null or
    // when no storage can be had.
    bool Add(NiGeometry* pkGeometry);
    void RemoveAll() { m_uiCount = 0; }
    // Resizes the storage to exactly n entries; entries at n and beyond are dropped. False
    // (and no change) when no storage can be had.
    bool SetCapacity(unsigned int uiMaxSize);

private:
    NiGeometry** m_ppkItems;
    unsigned int m_uiCount;
    unsigned int m_uiCapacity;
    unsigned int m_uiGrowBy;
};
