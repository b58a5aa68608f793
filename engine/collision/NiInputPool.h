#pragma once
// A pool of objects: a stack of free objects over blocks that live until the pool goes. An
// empty pool allocates a block of its block size and doubles it for the next time.

#include <algorithm>
#include <memory>
#include <vector>

template <class T> class NiInputPool
{
public:
    explicit NiInputPool(unsigned int uiBlockSize = 8) : m_uiBlockSize(uiBlockSize ? uiBlockSize : 1) {}
    NiInputPool(const NiInputPool&) = delete;
    NiInputPool& operator=(const NiInputPool&) = delete;

    // Takes the stack's first entry and moves the last one into its place.
    T* Take()
    {
        if (m_kFree.empty()) {
            m_kBlocks.push_back(std::make_unique<T[]>(m_uiBlockSize));
            T* pkBlock = m_kBlocks.back().get();
            for (unsigned int i = 0; i < m_uiBlockSize; ++i)
                m_kFree.push_back(pkBlock + i);
            m_uiTotal += m_uiBlockSize;
            m_uiBlockSize *= 2;
        }
        T* pkObject = m_kFree.front();
        m_kFree.front() = m_kFree.back();
        m_kFree.pop_back();
        return pkObject;
    }

    // Appends the object unless it is already free.
    void Give(T* pkObject)
    {
        if (pkObject && std::find(m_kFree.begin(), m_kFree.end(), pkObject) == m_kFree.end())
            m_kFree.push_back(pkObject);
    }

    unsigned int GetFreeCount() const { return static_cast<unsigned int>(m_kFree.size()); }
    unsigned int GetTakenCount() const { return m_uiTotal - GetFreeCount(); }
    unsigned int GetBlockSize() const { return m_uiBlockSize; }

private:
    unsigned int m_uiBlockSize;
    unsigned int m_uiTotal = 0;
    std::vector<T*> m_kFree;
    std::vector<std::unique_ptr<T[]>> m_kBlocks;
};
