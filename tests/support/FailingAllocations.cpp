/*
 * Replaces the global operator new and delete with malloc and free, and can make one chosen
 * allocation fail. The array and nothrow forms go through the plain operator new, so they share
 * one countdown across all threads.
 */
#include "tests/support/FailingAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Allocations that still succeed before the failure; negative when none is armed.
std::atomic<long> g_lAllocationsLeft{-1};
} // namespace

void FailAllocationAfter(long lCount)
{
    g_lAllocationsLeft.store(lCount < 0 ? -1 : lCount);
}

bool AllocationFailurePending()
{
    return g_lAllocationsLeft.load() >= 0;
}

// Every form of new and delete but the aligned ones is replaced, so that each block is taken and given back alike.
void* operator new(size_t stSize)
{
    // With 2 stored, two allocations see 2 and 1 and succeed; the third sees 0, throws and leaves
    // -1, which disarms the failure. The load in front keeps a disarmed counter from being lowered
    // with each allocation.
    if (g_lAllocationsLeft.load(std::memory_order_relaxed) >= 0 &&
        g_lAllocationsLeft.fetch_sub(1, std::memory_order_relaxed) == 0)
        throw std::bad_alloc();
    // malloc(0) may return null, which would look like a lack of memory, so at least one byte is
    // asked for.
    void* pvMem = std::malloc(stSize == 0 ? 1 : stSize);
    if (!pvMem)
        throw std::bad_alloc();
    return pvMem;
}

void* operator new[](size_t stSize)
{
    return operator new(stSize);
}

void* operator new(size_t stSize, const std::nothrow_t&) noexcept
{
    try {
        return operator new(stSize);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](size_t stSize, const std::nothrow_t& kNoThrow) noexcept
{
    return operator new(stSize, kNoThrow);
}

void operator delete(void* pvMem) noexcept
{
    std::free(pvMem);
}

void operator delete[](void* pvMem) noexcept
{
    std::free(pvMem);
}

void operator delete(void* pvMem, size_t) noexcept
{
    std::free(pvMem);
}

void operator delete[](void* pvMem, size_t) noexcept
{
    std::free(pvMem);
}

void operator delete(void* pvMem, const std::nothrow_t&) noexcept
{
    std::free(pvMem);
}

void operator delete[](void* pvMem, const std::nothrow_t&) noexcept
{
    std::free(pvMem);
}
