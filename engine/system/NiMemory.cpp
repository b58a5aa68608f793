#include "engine/system/NiMemory.h"
#include "engine/system/NiAddressSanitizer.h"
#include "engine/system/NiMemoryPark.h"
#include "engine/system/NiThreadCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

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

// Small blocks given back are kept per thread, by capacity, and handed out again before the
// system's allocator is asked: a scene let go of and the next one loaded reuse the same blocks
// without the allocator's merging and splitting of free memory. List k holds blocks of at least
// 16k + 8 usable bytes (the system's block sizes are those), up to 520; at most 4 MB is kept a thread
// (a loaded scene of ten thousand small objects gives back more than 2 MB).
// Under the address sanitizer every block goes back at once, so that a use after a free is seen.
#define NI_KEEP_SMALL_BLOCKS (!NI_ADDRESS_SANITIZER)

#if NI_KEEP_SMALL_BLOCKS
constexpr size_t SMALL_LISTS = 33; // list 0 unused: a request of up to 24 bytes takes list 1
constexpr size_t SMALL_LARGEST = 16 * (SMALL_LISTS - 1) + 8;
constexpr size_t SMALL_KEPT_BYTES = 4u << 20;

struct SmallBlocks
{
    void* apvFirst[SMALL_LISTS];
    size_t stKeptBytes;
    bool bClosed;
};

constinit thread_local SmallBlocks t_kSmall = {};

// At the thread's end the kept blocks go back to the system; later ones are freed at once.
struct SmallBlocksCloser
{
    ~SmallBlocksCloser()
    {
        SmallBlocks& kSmall = t_kSmall;
        for (void*& pvFirst : kSmall.apvFirst)
            while (void* pvBlock = pvFirst) {
                std::memcpy(&pvFirst, pvBlock, sizeof(void*));
                std::free(pvBlock);
            }
        kSmall.stKeptBytes = 0;
        kSmall.bClosed = true;
    }
};

// The list whose every block holds stSize bytes.
inline size_t SmallListFor(size_t stSize)
{
    return stSize <= 24 ? 1 : (stSize - 8 + 15) / 16;
}
#endif

void* AllocRaw(size_t stSize)
{
    if (ShouldFail())
        return nullptr;
    void* pvMem = nullptr;
#if NI_KEEP_SMALL_BLOCKS
    if (stSize <= SMALL_LARGEST) {
        SmallBlocks& kSmall = t_kSmall;
        const size_t stList = SmallListFor(stSize);
        if (void* pvBlock = kSmall.apvFirst[stList]) {
            std::memcpy(&kSmall.apvFirst[stList], pvBlock, sizeof(void*));
            kSmall.stKeptBytes -= 16 * stList + 8;
            pvMem = pvBlock;
        } else {
            pvMem = std::malloc(16 * stList + 8);
        }
    } else
#endif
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
#if NI_KEEP_SMALL_BLOCKS
    const size_t stUsable = malloc_usable_size(pvMem);
    SmallBlocks& kSmall = t_kSmall;
    if (stUsable >= 24 && stUsable <= SMALL_LARGEST + 15 && !kSmall.bClosed && kSmall.stKeptBytes < SMALL_KEPT_BYTES) {
        static thread_local SmallBlocksCloser t_kCloser;
        (void)t_kCloser;
        const size_t stList = std::min((stUsable - 8) / 16, SMALL_LISTS - 1);
        std::memcpy(pvMem, &kSmall.apvFirst[stList], sizeof(void*));
        kSmall.apvFirst[stList] = pvMem;
        kSmall.stKeptBytes += 16 * stList + 8;
        return;
    }
#endif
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

namespace {

// Per thread: a few sizes, each a list of parked blocks threaded through their first bytes.
constexpr unsigned int KEPT_SIZES = 8;
constexpr unsigned int KEPT_PER_SIZE = 128;
constexpr size_t KEPT_LARGEST = 4096;

struct KeptBlocks
{
    size_t astSize[KEPT_SIZES];
    void* apvFirst[KEPT_SIZES];
    unsigned int auiCount[KEPT_SIZES];
    bool bClosed;
};

constinit thread_local KeptBlocks t_kKeptBlocks = {};

// At the thread's end the kept blocks go back to the system; blocks given back later are freed.
struct KeptBlocksCloser
{
    ~KeptBlocksCloser()
    {
        KeptBlocks& kKept = t_kKeptBlocks;
        for (unsigned int i = 0; i < KEPT_SIZES; ++i) {
            while (void* pvBlock = kKept.apvFirst[i]) {
                std::memcpy(&kKept.apvFirst[i], pvBlock, sizeof(void*));
                NiFreeParkedBlock(pvBlock);
            }
            kKept.auiCount[i] = 0;
        }
        kKept.bClosed = true;
    }
};

} // namespace

void* NiAllocKeptBytes(size_t stSize)
{
    KeptBlocks& kKept = t_kKeptBlocks;
    for (unsigned int i = 0; i < KEPT_SIZES; ++i) {
        void* pvBlock = kKept.apvFirst[i];
        if (kKept.astSize[i] != stSize || !pvBlock)
            continue;
        if (!NiMemoryUnparkBlock(pvBlock))
            return nullptr;
        std::memcpy(&kKept.apvFirst[i], pvBlock, sizeof(void*));
        --kKept.auiCount[i];
        return pvBlock;
    }
    return NiAllocBytes(stSize);
}

void NiFreeKeptBytes(void* pvMem, size_t stSize)
{
    if (!pvMem)
        return;
    KeptBlocks& kKept = t_kKeptBlocks;
    if (stSize >= sizeof(void*) && stSize <= KEPT_LARGEST && !kKept.bClosed) {
        unsigned int uiSlot = KEPT_SIZES;
        for (unsigned int i = 0; i < KEPT_SIZES; ++i) {
            if (kKept.astSize[i] == stSize) {
                uiSlot = kKept.auiCount[i] < KEPT_PER_SIZE ? i : KEPT_SIZES;
                break;
            }
            if (uiSlot == KEPT_SIZES && kKept.auiCount[i] == 0)
                uiSlot = i;
        }
        if (uiSlot < KEPT_SIZES) {
            static thread_local KeptBlocksCloser t_kCloser;
            (void)t_kCloser;
            NiMemoryParkBlock(pvMem);
            kKept.astSize[uiSlot] = stSize;
            std::memcpy(pvMem, &kKept.apvFirst[uiSlot], sizeof(void*));
            kKept.apvFirst[uiSlot] = pvMem;
            ++kKept.auiCount[uiSlot];
            return;
        }
    }
    NiFreeBytes(pvMem);
}
