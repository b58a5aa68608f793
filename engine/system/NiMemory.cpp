#include "engine/system/NiMemory.h"
#include "engine/system/NiMemoryPark.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<long> g_lFailAfter{-1};
std::atomic<bool> g_bFailPersistent{false};
std::atomic<uint64_t> g_uiAllocations{0};
std::atomic<int64_t> g_iLiveBlocks{0};

// True when the test switch says this allocation must fail.
bool ShouldFail()
{
    long lLeft = g_lFailAfter.load(std::memory_order_relaxed);
    if (lLeft == 0 && g_bFailPersistent.load(std::memory_order_relaxed))
        return true;
    while (lLeft >= 0) {
        if (g_lFailAfter.compare_exchange_weak(lLeft, lLeft - 1, std::memory_order_relaxed))
            return lLeft == 0;
    }
    return false;
}

void* AllocRaw(size_t stSize)
{
    if (ShouldFail())
        return nullptr;
    void* pvMem = std::malloc(stSize == 0 ? 1 : stSize);
    if (pvMem) {
        g_uiAllocations.fetch_add(1, std::memory_order_relaxed);
        g_iLiveBlocks.fetch_add(1, std::memory_order_relaxed);
    }
    return pvMem;
}

void FreeRaw(void* pvMem)
{
    if (!pvMem)
        return;
    g_iLiveBlocks.fetch_sub(1, std::memory_order_relaxed);
    std::free(pvMem);
}

} // namespace

void* NiAllocObject(size_t stSize)
{
    void* pvMem = AllocRaw(stSize);
    if (!pvMem)
        throw std::bad_alloc();
    return pvMem;
}

void NiFreeObject(void* pvMem)
{
    FreeRaw(pvMem);
}

void NiFreeObject(void* pvMem, size_t)
{
    FreeRaw(pvMem);
}

void* NiAllocObjectArray(size_t stSize)
{
    return NiAllocObject(stSize);
}

void NiFreeObjectArray(void* pvMem, size_t)
{
    FreeRaw(pvMem);
}

void* NiAllocBytes(size_t stSize)
{
    return AllocRaw(stSize);
}

void NiFreeBytes(void* pvMem)
{
    FreeRaw(pvMem);
}

void* NiReallocBytes(void* pvMem, size_t stSize)
{
    if (!pvMem)
        return NiAllocBytes(stSize);
    if (ShouldFail())
        return nullptr;
    void* pvNew = std::realloc(pvMem, stSize == 0 ? 1 : stSize);
    if (pvNew)
        g_uiAllocations.fetch_add(1, std::memory_order_relaxed);
    return pvNew;
}

void* NiAllocAligned(size_t stSize, size_t stAlignment)
{
    if (stAlignment < sizeof(void*))
        stAlignment = sizeof(void*);
    if ((stAlignment & (stAlignment - 1)) != 0)
        return nullptr;
    if (ShouldFail())
        return nullptr;
    void* pvMem = nullptr;
    if (posix_memalign(&pvMem, stAlignment, stSize == 0 ? 1 : stSize) != 0)
        return nullptr;
    g_uiAllocations.fetch_add(1, std::memory_order_relaxed);
    g_iLiveBlocks.fetch_add(1, std::memory_order_relaxed);
    return pvMem;
}

void NiFreeAligned(void* pvMem)
{
    FreeRaw(pvMem);
}

void NiMemoryParkBlock(void* pvMem)
{
    if (pvMem)
        g_iLiveBlocks.fetch_sub(1, std::memory_order_relaxed);
}

bool NiMemoryUnparkBlock(void* pvMem)
{
    if (!pvMem || ShouldFail())
        return false;
    g_uiAllocations.fetch_add(1, std::memory_order_relaxed);
    g_iLiveBlocks.fetch_add(1, std::memory_order_relaxed);
    return true;
}

void NiFreeParkedBlock(void* pvMem)
{
    std::free(pvMem);
}

void NiMemorySetFailAfter(long lAllocations)
{
    g_bFailPersistent.store(false, std::memory_order_relaxed);
    g_lFailAfter.store(lAllocations < 0 ? -1 : lAllocations, std::memory_order_relaxed);
}

void NiMemorySetFailFrom(long lAllocations)
{
    g_bFailPersistent.store(lAllocations >= 0, std::memory_order_relaxed);
    g_lFailAfter.store(lAllocations < 0 ? -1 : lAllocations, std::memory_order_relaxed);
}

uint64_t NiMemoryAllocationCount()
{
    return g_uiAllocations.load(std::memory_order_relaxed);
}

int64_t NiMemoryLiveBlocks()
{
    return g_iLiveBlocks.load(std::memory_order_relaxed);
}
