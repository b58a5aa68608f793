#include "engine/system/NiMemory.h"
#include "engine/system/NiMemoryPark.h"
#include "engine/system/NiThreadCounter.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<long> g_lFailAfter{-1};
std::atomic<bool> g_bFailPersistent{false};
// Counted per thread: an allocation takes no locked instruction for its statistics.
void CountAllocation()
{
    NiThreadCounterAdd(NI_THREAD_COUNTER_ALLOCATIONS, 1);
}

void CountLiveBlock(int64_t iDelta)
{
    NiThreadCounterAdd(NI_THREAD_COUNTER_LIVE_BLOCKS, iDelta);
}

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
        CountAllocation();
        CountLiveBlock(1);
    }
    return pvMem;
}

void FreeRaw(void* pvMem)
{
    if (!pvMem)
        return;
    CountLiveBlock(-1);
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
        CountAllocation();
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
    CountAllocation();
    CountLiveBlock(1);
    return pvMem;
}

void NiFreeAligned(void* pvMem)
{
    FreeRaw(pvMem);
}

void NiMemoryParkBlock(void* pvMem)
{
    if (pvMem)
        CountLiveBlock(-1);
}

bool NiMemoryUnparkBlock(void* pvMem)
{
    if (!pvMem || ShouldFail())
        return false;
    CountAllocation();
    CountLiveBlock(1);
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
    return static_cast<uint64_t>(NiThreadCounterSum(NI_THREAD_COUNTER_ALLOCATIONS));
}

int64_t NiMemoryLiveBlocks()
{
    return NiThreadCounterSum(NI_THREAD_COUNTER_LIVE_BLOCKS);
}
