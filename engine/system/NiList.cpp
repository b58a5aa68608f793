/*
 * Hands out list nodes from a free list threaded through m_pkNext, refilled a block at a time. All
 * state sits in one object reached through ListNodePool(), and each public method holds its lock
 * while touching it. Between calls, free plus used nodes equal blocks times BLOCK_NODES.
 */
#include "engine/system/NiList.h"

#include "engine/system/NiMemory.h"
#include "engine/system/NiRecursiveLock.h"

namespace {

struct NiListNodeBlock
{
    // Chains the blocks so that they can be released without consulting the free list, whose nodes
    // are mixed across blocks.
    NiListNodeBlock* m_pkNextBlock;
    NiListNode m_akNodes[NiListNodePool::BLOCK_NODES];
};

struct NiListNodePoolState
{
    NiRecursiveLock m_kLock;
    NiListNode* m_pkFree = nullptr;
    NiListNodeBlock* m_pkBlocks = nullptr;
    size_t m_stFree = 0;
    size_t m_stUsed = 0;
    size_t m_stBlocks = 0;
};

// Built on first use and never destroyed, so lists that outlive static destruction still
// have their pool.
NiListNodePoolState& ListNodePool()
{
    alignas(NiListNodePoolState) static unsigned char s_aucStorage[sizeof(NiListNodePoolState)];
    // The language makes this first-use initialisation run once even when threads race here, so
    // the lock inside the state exists before anyone takes it.
    static NiListNodePoolState* s_pkState = new (s_aucStorage) NiListNodePoolState;
    return *s_pkState;
}

} // namespace

NiListNode* NiListNodePool::Allocate()
{
    NiListNodePoolState& kPool = ListNodePool();
    NiRecursiveLockScope kScope(kPool.m_kLock);

    if (!kPool.m_pkFree) {
        auto* pkBlock = static_cast<NiListNodeBlock*>(NiAllocBytes(sizeof(NiListNodeBlock)));
        // Nothing in the pool has changed yet, so a failed allocation leaves the counts and both
        // chains intact.
        if (!pkBlock)
            return nullptr;
        pkBlock->m_pkNextBlock = kPool.m_pkBlocks;
        kPool.m_pkBlocks = pkBlock;
        ++kPool.m_stBlocks;
        // Pushing in index order makes the last node come out first: after the first call on an
        // empty pool, node 63 is out, 63 are free and 1 is used.
        for (size_t i = 0; i < BLOCK_NODES; ++i) {
            pkBlock->m_akNodes[i].m_pkNext = kPool.m_pkFree;
            kPool.m_pkFree = &pkBlock->m_akNodes[i];
        }
        kPool.m_stFree += BLOCK_NODES;
    }

    NiListNode* pkNode = kPool.m_pkFree;
    kPool.m_pkFree = pkNode->m_pkNext;
    --kPool.m_stFree;
    ++kPool.m_stUsed;
    pkNode->m_pkNext = nullptr;
    pkNode->m_pkPrev = nullptr;
    return pkNode;
}

void NiListNodePool::Free(NiListNode* pkNode)
{
    if (!pkNode)
        return;
    NiListNodePoolState& kPool = ListNodePool();
    NiRecursiveLockScope kScope(kPool.m_kLock);

    pkNode->m_pkPrev = nullptr;
    pkNode->m_pkNext = kPool.m_pkFree;
    kPool.m_pkFree = pkNode;
    ++kPool.m_stFree;
    --kPool.m_stUsed;

    // With no node in use every block is free; giving them back keeps the engine's count of
    // live blocks what it was before the first list was used.
    if (kPool.m_stUsed == 0) {
        // The next link is read before its block is freed, because it lives inside that block.
        while (kPool.m_pkBlocks) {
            NiListNodeBlock* pkBlock = kPool.m_pkBlocks;
            kPool.m_pkBlocks = pkBlock->m_pkNextBlock;
            NiFreeBytes(pkBlock);
        }
        // The free list pointed into the released blocks; left set, it would make the next
        // Allocate return freed memory.
        kPool.m_pkFree = nullptr;
        kPool.m_stFree = 0;
        kPool.m_stBlocks = 0;
    }
}

size_t NiListNodePool::GetFreeCount()
{
    NiListNodePoolState& kPool = ListNodePool();
    NiRecursiveLockScope kScope(kPool.m_kLock);
    return kPool.m_stFree;
}

size_t NiListNodePool::GetUsedCount()
{
    NiListNodePoolState& kPool = ListNodePool();
    NiRecursiveLockScope kScope(kPool.m_kLock);
    return kPool.m_stUsed;
}

size_t NiListNodePool::GetBlockCount()
{
    NiListNodePoolState& kPool = ListNodePool();
    NiRecursiveLockScope kScope(kPool.m_kLock);
    return kPool.m_stBlocks;
}
