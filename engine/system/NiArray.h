#pragma once
// The engine's growable array: items, capacity, used size (one past the highest slot set),
// the count of non-empty slots and a growth step. The small arrays keep their counts in
// 16 bits; a larger size type can be chosen where a list may pass 65535 items.
//
// Items are held by value; an "empty" slot holds T() (null for the pointer arrays that are
// the usual case). The array never deletes what its items point to: owners do. Storage comes
// from NiAllocBytes; an operation whose allocation fails changes nothing and answers false.
// An array may keep a few slots in itself (uiInline): a capacity up to that many takes no
// storage of its own, a larger one is an NiAllocBytes block as for any other array.

#include "engine/system/NiMemory.h"

#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

// The slots an array holds in itself; none by default.
template <class T, unsigned int uiInline> struct NiArrayInlineSlots
{
    T* Get() { return std::launder(reinterpret_cast<T*>(m_aucSlots)); }
    alignas(T) unsigned char m_aucSlots[uiInline * sizeof(T)];
};
template <class T> struct NiArrayInlineSlots<T, 0>
{
    T* Get() { return nullptr; }
};

template <class T, class TSize = uint16_t, unsigned int uiInline = 0> class NiArray
{
public:
    static constexpr size_t MAX_SIZE = std::numeric_limits<TSize>::max();
    static_assert(uiInline <= MAX_SIZE, "the slots held in the array fit its counts");

    explicit NiArray(size_t stMaxSize = 0, size_t stGrowBy = 1);
    ~NiArray();
    NiArray(const NiArray&) = delete;
    NiArray& operator=(const NiArray&) = delete;

    size_t GetCapacity() const { return m_usMaxSize; }
    size_t GetSize() const { return m_usSize; }
    size_t GetEffectiveSize() const { return m_usESize; }
    size_t GetGrowBy() const { return m_usGrowBy; }
    void SetGrowBy(size_t stGrowBy) { m_usGrowBy = static_cast<TSize>(stGrowBy > MAX_SIZE ? MAX_SIZE : stGrowBy); }
    bool IsEmpty() const { return m_usESize == 0; }

    // The item at an index, or T() past the used size.
    const T& GetAt(size_t stIndex) const;
    T* GetBase() { return m_pkBase; }
    const T* GetBase() const { return m_pkBase; }

    // Stores the item; an index past the capacity first grows the storage to index + grow-by
    // slots (at least index + 1). The used size becomes index + 1 when it was smaller.
    bool SetAt(size_t stIndex, T kItem);

    // Resizes the storage to exactly n slots; items at n and beyond are dropped.
    bool SetCapacity(size_t stMaxSize);

    // Appends at the used size, growing by the grow-by step when full. The index, or -1.
    long Add(T kItem);

    // Empties one slot and answers what it held; the used size shrinks past empty slots at
    // its end. T() for an index past the used size.
    T RemoveAt(size_t stIndex);

    // Empties every slot; the capacity stays.
    void RemoveAll();

private:
    static bool IsSet(const T& kItem)
    {
        if constexpr (std::is_constructible_v<bool, const T&>)
            return static_cast<bool>(kItem);
        else
            return !(kItem == T());
    }

    T* m_pkBase;
    TSize m_usMaxSize;
    TSize m_usSize;
    TSize m_usESize;
    TSize m_usGrowBy;
    [[no_unique_address]] NiArrayInlineSlots<T, uiInline> m_kInline;
};

template <class T, class TSize, unsigned int uiInline>
NiArray<T, TSize, uiInline>::NiArray(size_t stMaxSize, size_t stGrowBy)
    : m_pkBase(nullptr), m_usMaxSize(0), m_usSize(0), m_usESize(0), m_usGrowBy(0)
{
    SetGrowBy(stGrowBy);
    if (stMaxSize > 0)
        SetCapacity(stMaxSize);
}

template <class T, class TSize, unsigned int uiInline> NiArray<T, TSize, uiInline>::~NiArray()
{
    SetCapacity(0);
}

template <class T, class TSize, unsigned int uiInline> const T& NiArray<T, TSize, uiInline>::GetAt(size_t stIndex) const
{
    static const T s_kEmpty = T();
    return stIndex < m_usSize ? m_pkBase[stIndex] : s_kEmpty;
}

template <class T, class TSize, unsigned int uiInline> bool NiArray<T, TSize, uiInline>::SetCapacity(size_t stMaxSize)
{
    if (stMaxSize > MAX_SIZE)
        return false;
    if (stMaxSize == m_usMaxSize)
        return true;

    T* pkBase = nullptr;
    if (stMaxSize > uiInline) {
        pkBase = static_cast<T*>(NiAllocBytes(stMaxSize * sizeof(T)));
        if (!pkBase)
            return false;
    } else if (stMaxSize > 0) {
        pkBase = m_kInline.Get();
    }
    if constexpr (uiInline > 0) {
        // From the slots held in the array to fewer or more of them: the items stay in place.
        if (pkBase && pkBase == m_pkBase) {
            for (size_t i = m_usMaxSize; i < stMaxSize; ++i)
                new (&pkBase[i]) T();
            for (size_t i = stMaxSize; i < m_usMaxSize; ++i) {
                if (IsSet(m_pkBase[i]))
                    --m_usESize;
                m_pkBase[i].~T();
            }
            m_usMaxSize = static_cast<TSize>(stMaxSize);
            if (m_usSize > m_usMaxSize)
                m_usSize = m_usMaxSize;
            return true;
        }
    }

    size_t stKeep = stMaxSize < m_usMaxSize ? stMaxSize : m_usMaxSize;
    for (size_t i = 0; i < stKeep; ++i)
        new (&pkBase[i]) T(std::move(m_pkBase[i]));
    for (size_t i = stKeep; i < stMaxSize; ++i)
        new (&pkBase[i]) T();
    for (size_t i = stKeep; i < m_usMaxSize; ++i) {
        if (IsSet(m_pkBase[i]))
            --m_usESize;
    }
    for (size_t i = 0; i < m_usMaxSize; ++i)
        m_pkBase[i].~T();
    if (m_usMaxSize > uiInline)
        NiFreeBytes(m_pkBase);

    m_pkBase = pkBase;
    m_usMaxSize = static_cast<TSize>(stMaxSize);
    if (m_usSize > m_usMaxSize)
        m_usSize = m_usMaxSize;
    return true;
}

template <class T, class TSize, unsigned int uiInline> bool NiArray<T, TSize, uiInline>::SetAt(size_t stIndex, T kItem)
{
    if (stIndex >= MAX_SIZE)
        return false;
    if (stIndex >= m_usMaxSize) {
        size_t stGrown = stIndex + (m_usGrowBy > 0 ? m_usGrowBy : 1);
        if (!SetCapacity(stGrown > MAX_SIZE ? MAX_SIZE : stGrown))
            return false;
    }

    bool bWasSet = IsSet(m_pkBase[stIndex]);
    bool bIsSet = IsSet(kItem);
    m_pkBase[stIndex] = std::move(kItem);
    if (bIsSet && !bWasSet)
        ++m_usESize;
    else if (bWasSet && !bIsSet)
        --m_usESize;
    if (stIndex >= m_usSize)
        m_usSize = static_cast<TSize>(stIndex + 1);
    return true;
}

template <class T, class TSize, unsigned int uiInline> long NiArray<T, TSize, uiInline>::Add(T kItem)
{
    size_t stIndex = m_usSize;
    if (stIndex >= m_usMaxSize && m_usGrowBy > 0) {
        size_t stGrown = stIndex + m_usGrowBy;
        if (!SetCapacity(stGrown > MAX_SIZE ? MAX_SIZE : stGrown))
            return -1;
    }
    if (!SetAt(stIndex, std::move(kItem)))
        return -1;
    return static_cast<long>(stIndex);
}

template <class T, class TSize, unsigned int uiInline> T NiArray<T, TSize, uiInline>::RemoveAt(size_t stIndex)
{
    if (stIndex >= m_usSize)
        return T();
    T kItem = std::move(m_pkBase[stIndex]);
    m_pkBase[stIndex] = T();
    if (IsSet(kItem))
        --m_usESize;
    while (m_usSize > 0 && !IsSet(m_pkBase[m_usSize - 1]))
        --m_usSize;
    return kItem;
}

template <class T, class TSize, unsigned int uiInline> void NiArray<T, TSize, uiInline>::RemoveAll()
{
    for (size_t i = 0; i < m_usSize; ++i)
        m_pkBase[i] = T();
    m_usSize = 0;
    m_usESize = 0;
}
