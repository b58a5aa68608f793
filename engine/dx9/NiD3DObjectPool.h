/*
 * Allocate takes from an array of free pointers and calls AddBlock once that array is empty, while
 * Release puts a pointer back and enlarges the array through Grow when it is full. Blocks stay
 * linked until the destructor frees them, so an object's address holds for the pool's whole life.
 * Nothing here takes a lock, so callers on several threads must take turns.
 */
#pragma once
// A pool of recycled objects: blocks of objects made in their empty state, each block twice the
// size of the one before, handed out from a free stack and given back to it. Objects are only
// destroyed with the pool.

#include "engine/system/NiMemory.h"

#include <new>

template <class T> class NiD3DObjectPool : public NiMemObject
{
public:
    // The next size is declared before the initial size and so is set first, which lets the latter
    // copy it. A size of 0 becomes 1, since doubling 0 would never give a block.
    explicit NiD3DObjectPool(unsigned int uiInitialBlockSize)
        : m_ppkFree(nullptr), m_uiCapacity(0), m_uiTop(0), m_pkBlocks(nullptr),
          m_uiNextBlockSize(uiInitialBlockSize > 0 ? uiInitialBlockSize : 1), m_uiInitialBlockSize(m_uiNextBlockSize)
    {
    }
    ~NiD3DObjectPool()
    {
        while (m_pkBlocks) {
            Block* pkNext = m_pkBlocks->m_pkNext;
            // Objects still handed out are destroyed as well, so no pointer may be used after the
            // pool is gone.
            for (unsigned int i = 0; i < m_pkBlocks->m_uiCount; ++i)
                m_pkBlocks->m_pkObjects[i].~T();
            NiFreeBytes(m_pkBlocks->m_pkObjects);
            NiFreeBytes(m_pkBlocks);
            m_pkBlocks = pkNext;
        }
        NiFreeBytes(m_ppkFree);
    }
    NiD3DObjectPool(const NiD3DObjectPool&) = delete;
    NiD3DObjectPool& operator=(const NiD3DObjectPool&) = delete;

    // Null only when no memory can be had.
    T* Allocate()
    {
        if (m_uiTop == 0 && !AddBlock())
            return nullptr;
        T* pkObject = m_ppkFree[0];
        // The last free pointer fills the gap, so a fresh block of four goes out as objects 0, 3,
        // 2, 1. Nothing constructs the object again: it comes back in the state it had at Release.
        m_ppkFree[0] = m_ppkFree[m_uiTop - 1];
        --m_uiTop;
        return pkObject;
    }
    // An object already on the free stack is not put there twice.
    void Release(T* pkObject)
    {
        if (!pkObject)
            return;
        for (unsigned int i = 0; i < m_uiTop; ++i) {
            if (m_ppkFree[i] == pkObject)
                return;
        }
        // Objects can outnumber slots: with blocks of 4 and 8 the array may have 8 slots for 12
        // objects, and the ninth release grows it to 16.
        if (m_uiTop == m_uiCapacity && !Grow(m_uiCapacity ? m_uiCapacity * 2 : 1))
            return;
        m_ppkFree[m_uiTop++] = pkObject;
    }

    unsigned int GetFreeCount() const { return m_uiTop; }
    unsigned int GetNextBlockSize() const { return m_uiNextBlockSize; }
    unsigned int GetBlockCount() const
    {
        unsigned int uiCount = 0;
        for (Block* pkBlock = m_pkBlocks; pkBlock; pkBlock = pkBlock->m_pkNext)
            ++uiCount;
        return uiCount;
    }

private:
    struct Block
    {
        T* m_pkObjects;
        unsigned int m_uiCount;
        Block* m_pkNext;
    };

    bool Grow(unsigned int uiCapacity)
    {
        auto** ppkFree = static_cast<T**>(NiAllocBytes(sizeof(T*) * uiCapacity));
        if (!ppkFree)
            return false;
        for (unsigned int i = 0; i < m_uiTop; ++i)
            ppkFree[i] = m_ppkFree[i];
        NiFreeBytes(m_ppkFree);
        m_ppkFree = ppkFree;
        m_uiCapacity = uiCapacity;
        return true;
    }

    bool AddBlock()
    {
        const unsigned int uiCount = m_uiNextBlockSize;
        auto* pkBlock = static_cast<Block*>(NiAllocBytes(sizeof(Block)));
        T* pkObjects = static_cast<T*>(NiAllocBytes(sizeof(T) * uiCount));
        // On failure nothing is linked and the size is not doubled, so the next Allocate tries the
        // same size again.
        if (!pkBlock || !pkObjects || (m_uiCapacity < m_uiTop + uiCount && !Grow(m_uiTop + uiCount))) {
            NiFreeBytes(pkBlock);
            NiFreeBytes(pkObjects);
            return false;
        }
        for (unsigned int i = 0; i < uiCount; ++i)
            new (&pkObjects[i]) T();
        for (unsigned int i = 0; i < uiCount; ++i)
            m_ppkFree[m_uiTop++] = &pkObjects[i];
        *pkBlock = Block{pkObjects, uiCount, m_pkBlocks};
        m_pkBlocks = pkBlock;
        m_uiNextBlockSize *= 2;
        return true;
    }

    T** m_ppkFree;
    unsigned int m_uiCapacity;
    unsigned int m_uiTop;
    Block* m_pkBlocks;
    unsigned int m_uiNextBlockSize;
    unsigned int m_uiInitialBlockSize;
};
