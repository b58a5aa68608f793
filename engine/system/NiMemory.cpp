#include "engine/system/NiMemory.h"
#include "engine/system/NiMemoryPark.h"
#include "engine/system/NiThreadCounter.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define NI_BLOCK_CACHE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NI_BLOCK_CACHE_ASAN 1
#endif
#endif
#ifdef NI_BLOCK_CACHE_ASAN
#include <sanitizer/asan_interface.h>
#endif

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

// Small blocks a thread frees wait in lists of its own, one per size class, for that thread's
// next allocations of the class: a load after a scene was let go takes its thousands of small
// objects from there instead of from the C library's general path. A class holds blocks of at
// least 16 * class - 8 usable bytes and serves requests up to that size. The lists hold at
// most BLOCK_CACHE_BYTES a thread and go back to the C library when the thread ends.
constexpr size_t BLOCK_CACHE_LARGEST = 504;
constexpr unsigned int BLOCK_CACHE_CLASSES = (BLOCK_CACHE_LARGEST + 8) / 16 + 1;
constexpr size_t BLOCK_CACHE_BYTES = size_t(4) << 20;

struct BlockCache
{
    void* m_apvFree[BLOCK_CACHE_CLASSES];
    size_t m_stBytes;
    bool m_bReady;
    bool m_bRetired;
};
constinit thread_local BlockCache t_kBlockCache = {};

// The class that serves a request of stSize bytes (at least 24 usable in any block).
inline unsigned int RequestClass(size_t stSize)
{
    return static_cast<unsigned int>(((stSize < 24 ? 24 : stSize) + 23) / 16);
}

void PoisonCachedBlock(void* pvMem, size_t stBytes, bool bPoison)
{
#ifdef NI_BLOCK_CACHE_ASAN
    if (bPoison)
        ASAN_POISON_MEMORY_REGION(pvMem, stBytes);
    else
        ASAN_UNPOISON_MEMORY_REGION(pvMem, stBytes);
#else
    (void)pvMem;
    (void)stBytes;
    (void)bPoison;
#endif
}

// At the thread's end its cached blocks go back, and later frees there go straight through.
struct BlockCacheRetirer
{
    ~BlockCacheRetirer()
    {
        BlockCache& kCache = t_kBlockCache;
        kCache.m_bReady = false;
        kCache.m_bRetired = true;
        for (void*& pvHead : kCache.m_apvFree) {
            while (void* pvBlock = pvHead) {
                PoisonCachedBlock(pvBlock, sizeof(void*), false);
                std::memcpy(&pvHead, pvBlock, sizeof(void*));
                std::free(pvBlock);
            }
        }
        kCache.m_stBytes = 0;
    }
};

// The thread's first free: its cache is set up (and its retirer registered) unless it ended.
bool ReadyBlockCache(BlockCache& kCache)
{
    if (kCache.m_bRetired)
        return false;
    static thread_local BlockCacheRetirer t_kRetirer;
    (void)t_kRetirer;
    kCache.m_bReady = true;
    return true;
}

void* TakeCachedBlock(size_t stSize)
{
    if (stSize > BLOCK_CACHE_LARGEST)
        return nullptr;
    BlockCache& kCache = t_kBlockCache;
    unsigned int uiClass = RequestClass(stSize);
    void* pvBlock = kCache.m_apvFree[uiClass];
    if (!pvBlock)
        return nullptr;
#ifdef NI_BLOCK_CACHE_ASAN
    PoisonCachedBlock(pvBlock, malloc_usable_size(pvBlock), false);
#endif
    void* pvNext;
    std::memcpy(&pvNext, pvBlock, sizeof(void*));
    kCache.m_apvFree[uiClass] = pvNext;
    kCache.m_stBytes -= 16 * uiClass;
    // The next block of the class is written soon, and only it names the one after.
    if (pvNext)
        __builtin_prefetch(pvNext, 1);
    return pvBlock;
}

bool CacheBlock(void* pvMem)
{
    BlockCache& kCache = t_kBlockCache;
    if (!kCache.m_bReady && !ReadyBlockCache(kCache))
        return false;
    size_t stUsable = malloc_usable_size(pvMem);
    if (stUsable > BLOCK_CACHE_LARGEST || stUsable < 24)
        return false;
    unsigned int uiClass = static_cast<unsigned int>((stUsable + 8) / 16);
    if (kCache.m_stBytes + 16 * uiClass > BLOCK_CACHE_BYTES)
        return false;
    std::memcpy(pvMem, &kCache.m_apvFree[uiClass], sizeof(void*));
    PoisonCachedBlock(pvMem, stUsable, true);
    kCache.m_apvFree[uiClass] = pvMem;
    kCache.m_stBytes += 16 * uiClass;
    return true;
}

void* AllocRaw(size_t stSize)
{
    if (ShouldFail())
        return nullptr;
    void* pvMem = TakeCachedBlock(stSize);
    if (!pvMem)
        pvMem = std::malloc(stSize == 0 ? 1 : stSize);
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
    if (!CacheBlock(pvMem))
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
