#include "engine/system/NiMemory.h"
#include "engine/system/NiMemoryPark.h"
#include "engine/system/NiObjectArena.h"
#include "engine/system/NiThreadCounter.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define NI_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NI_ARENA_ASAN 1
#endif
#endif
#ifdef NI_ARENA_ASAN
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

// Shared blocks of NiObjectArenaScope: regions of one or more granules of ARENA_GRANULE bytes,
// aligned to that size, each granule a header and then objects. Whether a pointer lies in
// one is one bit per granule of address space in a two-level map (leaves made on first use,
// kept), so freeing any block asks it cheaply. A scope's regions grow from one granule to
// ARENA_REGION_MAX, so that a large load's objects lie together (single granules from the
// heap come at twice their size apart, and would use half the cache's sets).
constexpr unsigned int ARENA_GRANULE_SHIFT = 16;
constexpr size_t ARENA_GRANULE = size_t(1) << ARENA_GRANULE_SHIFT;
constexpr size_t ARENA_REGION_MAX = 16;
constexpr size_t ARENA_HEADER = 64;
constexpr size_t ARENA_ALIGN = 16;
constexpr unsigned int ARENA_LEAF_SHIFT = 15;
constexpr unsigned int ARENA_ADDRESS_BITS = 48;
constexpr size_t ARENA_LEAVES = size_t(1) << (ARENA_ADDRESS_BITS - ARENA_GRANULE_SHIFT - ARENA_LEAF_SHIFT);
constexpr size_t ARENA_LEAF_WORDS = (size_t(1) << ARENA_LEAF_SHIFT) / 64;

struct ArenaLeaf
{
    std::atomic<uint64_t> m_auiBits[ARENA_LEAF_WORDS];
};
std::atomic<ArenaLeaf*> g_apkArenaLeaves[ARENA_LEAVES];

// Each granule's header starts with its region's first byte; the region's own header follows
// in the first granule. Objects of the region not yet freed: frees subtract one each, the
// scope adds what it handed out when it lets go of the region, and whoever brings the count
// to 0 frees the region.
struct ArenaRegionHeader
{
    std::atomic<int64_t> m_iLive;
    size_t m_stGranules;
};
constexpr size_t ARENA_REGION_AT = 16;
static_assert(ARENA_REGION_AT + sizeof(ArenaRegionHeader) <= ARENA_HEADER, "the region header fits a granule's");

constinit thread_local NiObjectArenaScope* t_pkObjectArena = nullptr;

// In sanitizer builds a region's free space and every freed block are poisoned, so that an
// object used after its deletion is still caught; each block then carries its size in front.
#ifdef NI_ARENA_ASAN
constexpr size_t ARENA_BLOCK_PREFIX = ARENA_ALIGN;
#else
constexpr size_t ARENA_BLOCK_PREFIX = 0;
#endif

void ArenaPoison(void* pvMem, size_t stBytes, bool bPoison)
{
#ifdef NI_ARENA_ASAN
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

// The bytes of a block from the arena: known in sanitizer builds, else all its granule holds
// from the block on (which covers it).
size_t ArenaBlockBytes(const void* pvMem)
{
#ifdef NI_ARENA_ASAN
    const char* pcPrefix = static_cast<const char*>(pvMem) - ARENA_BLOCK_PREFIX;
    ArenaPoison(const_cast<char*>(pcPrefix), ARENA_BLOCK_PREFIX, false);
    size_t stBytes;
    std::memcpy(&stBytes, pcPrefix, sizeof(stBytes));
    ArenaPoison(const_cast<char*>(pcPrefix), ARENA_BLOCK_PREFIX, true);
    return stBytes;
#else
    uintptr_t uiEnd = (reinterpret_cast<uintptr_t>(pvMem) | (ARENA_GRANULE - 1)) + 1;
    return uiEnd - reinterpret_cast<uintptr_t>(pvMem);
#endif
}

bool IsArenaBlock(const void* pvMem)
{
    uintptr_t uiGranule = reinterpret_cast<uintptr_t>(pvMem) >> ARENA_GRANULE_SHIFT;
    uintptr_t uiLeaf = uiGranule >> ARENA_LEAF_SHIFT;
    if (uiLeaf >= ARENA_LEAVES)
        return false;
    ArenaLeaf* pkLeaf = g_apkArenaLeaves[uiLeaf].load(std::memory_order_acquire);
    if (!pkLeaf)
        return false;
    uintptr_t uiBit = uiGranule & ((uintptr_t(1) << ARENA_LEAF_SHIFT) - 1);
    return (pkLeaf->m_auiBits[uiBit / 64].load(std::memory_order_acquire) >> (uiBit % 64)) & 1;
}

// Marks or clears the granule's bit; false when the leaf could not be made.
bool MarkArenaGranule(const void* pvGranule, bool bSet)
{
    uintptr_t uiGranule = reinterpret_cast<uintptr_t>(pvGranule) >> ARENA_GRANULE_SHIFT;
    uintptr_t uiLeaf = uiGranule >> ARENA_LEAF_SHIFT;
    if (uiLeaf >= ARENA_LEAVES)
        return false;
    ArenaLeaf* pkLeaf = g_apkArenaLeaves[uiLeaf].load(std::memory_order_acquire);
    if (!pkLeaf) {
        if (!bSet)
            return false;
        ArenaLeaf* pkNew = static_cast<ArenaLeaf*>(std::calloc(1, sizeof(ArenaLeaf)));
        if (!pkNew)
            return false;
        if (g_apkArenaLeaves[uiLeaf].compare_exchange_strong(pkLeaf, pkNew, std::memory_order_acq_rel))
            pkLeaf = pkNew;
        else
            std::free(pkNew);
    }
    uintptr_t uiBit = uiGranule & ((uintptr_t(1) << ARENA_LEAF_SHIFT) - 1);
    uint64_t uiMask = uint64_t(1) << (uiBit % 64);
    if (bSet)
        pkLeaf->m_auiBits[uiBit / 64].fetch_or(uiMask, std::memory_order_release);
    else
        pkLeaf->m_auiBits[uiBit / 64].fetch_and(~uiMask, std::memory_order_release);
    return true;
}

// Regions whose objects are all gone, kept (mapped, marked) for the next scopes up to
// ARENA_CACHE_GRANULES granules: a region of a megabyte from the heap comes back as fresh pages
// that fault in one by one, which costs a large load more than all its allocations.
constexpr size_t ARENA_CACHE_GRANULES = 2 * ARENA_REGION_MAX;
constexpr size_t ARENA_CACHE_SLOTS = 16;
struct ArenaCache
{
    std::mutex m_kLock;
    char* m_apcRegions[ARENA_CACHE_SLOTS] = {};
    size_t m_astGranules[ARENA_CACHE_SLOTS] = {};
    size_t m_stCachedGranules = 0;
};

// Never destroyed: objects freed during the program's static destruction still find it.
ArenaCache& GetArenaCache()
{
    static ArenaCache* s_pkCache = new ArenaCache;
    return *s_pkCache;
}

bool CacheArenaRegion(char* pcRegion, size_t stGranules)
{
    ArenaCache& kCache = GetArenaCache();
    std::lock_guard<std::mutex> kGuard(kCache.m_kLock);
    if (kCache.m_stCachedGranules + stGranules > ARENA_CACHE_GRANULES)
        return false;
    for (size_t i = 0; i < ARENA_CACHE_SLOTS; ++i) {
        if (!kCache.m_apcRegions[i]) {
            kCache.m_apcRegions[i] = pcRegion;
            kCache.m_astGranules[i] = stGranules;
            kCache.m_stCachedGranules += stGranules;
            return true;
        }
    }
    return false;
}

char* TakeCachedArenaRegion(size_t stGranules)
{
    ArenaCache& kCache = GetArenaCache();
    std::lock_guard<std::mutex> kGuard(kCache.m_kLock);
    for (size_t i = 0; i < ARENA_CACHE_SLOTS; ++i) {
        if (kCache.m_apcRegions[i] && kCache.m_astGranules[i] == stGranules) {
            char* pcRegion = kCache.m_apcRegions[i];
            kCache.m_apcRegions[i] = nullptr;
            kCache.m_stCachedGranules -= stGranules;
            return pcRegion;
        }
    }
    return nullptr;
}

void ReleaseArenaRegion(char* pcRegion, int64_t iDelta)
{
    ArenaRegionHeader* pkHeader = reinterpret_cast<ArenaRegionHeader*>(pcRegion + ARENA_REGION_AT);
    if (pkHeader->m_iLive.fetch_add(iDelta, std::memory_order_acq_rel) + iDelta != 0)
        return;
    size_t stGranules = pkHeader->m_stGranules;
    pkHeader->~ArenaRegionHeader();
    if (CacheArenaRegion(pcRegion, stGranules))
        return;
    for (size_t i = 0; i < stGranules; ++i) {
        MarkArenaGranule(pcRegion + i * ARENA_GRANULE, false);
        ArenaPoison(pcRegion + i * ARENA_GRANULE + ARENA_HEADER, ARENA_GRANULE - ARENA_HEADER, false);
    }
    std::free(pcRegion);
}

void FreeArenaBlock(void* pvMem)
{
#ifdef NI_ARENA_ASAN
    // A block freed twice would release the region early: stop here, as the sanitizer would.
    if (__asan_address_is_poisoned(pvMem))
        __builtin_trap();
    ArenaPoison(pvMem, ArenaBlockBytes(pvMem), true);
#endif
    char* pcGranule = reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(pvMem) & ~(uintptr_t(ARENA_GRANULE) - 1));
    char* pcRegion;
    std::memcpy(&pcRegion, pcGranule, sizeof(pcRegion));
    ReleaseArenaRegion(pcRegion, -1);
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
    if (IsArenaBlock(pvMem))
        FreeArenaBlock(pvMem);
    else
        std::free(pvMem);
}

} // namespace

NiObjectArenaScope::NiObjectArenaScope()
    : m_pkOuter(t_pkObjectArena), m_pcRegion(nullptr), m_pcNext(nullptr), m_pcEnd(nullptr), m_pcRegionEnd(nullptr),
      m_iHandedOut(0), m_stNextGranules(1)
{
    t_pkObjectArena = this;
}

NiObjectArenaScope::~NiObjectArenaScope()
{
    Release();
    t_pkObjectArena = m_pkOuter;
}

void NiObjectArenaScope::Release()
{
    if (m_pcRegion)
        ReleaseArenaRegion(m_pcRegion, m_iHandedOut);
    m_pcRegion = m_pcNext = m_pcEnd = m_pcRegionEnd = nullptr;
    m_iHandedOut = 0;
}

NiObjectArenaScope::Pause::Pause() : m_pkPaused(t_pkObjectArena)
{
    t_pkObjectArena = nullptr;
}

NiObjectArenaScope::Pause::~Pause()
{
    t_pkObjectArena = m_pkPaused;
}

bool NiObjectArenaScope::StartRegion()
{
    Release();
    size_t stGranules = m_stNextGranules;
    // A cached region is marked and headed still; only its space is poisoned again.
    char* pcRegion = TakeCachedArenaRegion(stGranules);
    if (!pcRegion) {
        pcRegion = static_cast<char*>(std::aligned_alloc(ARENA_GRANULE, stGranules * ARENA_GRANULE));
        if (!pcRegion)
            return false;
        for (size_t i = 0; i < stGranules; ++i) {
            if (!MarkArenaGranule(pcRegion + i * ARENA_GRANULE, true)) {
                for (size_t j = 0; j < i; ++j)
                    MarkArenaGranule(pcRegion + j * ARENA_GRANULE, false);
                std::free(pcRegion);
                return false;
            }
            std::memcpy(pcRegion + i * ARENA_GRANULE, &pcRegion, sizeof(pcRegion));
        }
    }
    for (size_t i = 0; i < stGranules; ++i)
        ArenaPoison(pcRegion + i * ARENA_GRANULE + ARENA_HEADER, ARENA_GRANULE - ARENA_HEADER, true);
    new (pcRegion + ARENA_REGION_AT) ArenaRegionHeader{{0}, stGranules};
    m_stNextGranules = stGranules * 2 <= ARENA_REGION_MAX ? stGranules * 2 : ARENA_REGION_MAX;
    m_pcRegion = pcRegion;
    m_pcNext = pcRegion + ARENA_HEADER;
    m_pcEnd = pcRegion + ARENA_GRANULE;
    m_pcRegionEnd = pcRegion + stGranules * ARENA_GRANULE;
    return true;
}

void* NiObjectArenaScope::Allocate(size_t stSize)
{
    void* pvMem = TryAllocate(stSize);
    if (!pvMem)
        throw std::bad_alloc();
    return pvMem;
}

void* NiObjectArenaScope::TryAllocate(size_t stSize)
{
    if (ShouldFail())
        return nullptr;
    size_t stUsed = stSize == 0 ? 1 : stSize;
    size_t stBytes = ARENA_BLOCK_PREFIX + ((stUsed + ARENA_ALIGN - 1) & ~(ARENA_ALIGN - 1));
    if (static_cast<size_t>(m_pcEnd - m_pcNext) < stBytes) {
        if (m_pcEnd != m_pcRegionEnd) {
            m_pcNext = m_pcEnd + ARENA_HEADER;
            m_pcEnd += ARENA_GRANULE;
        } else if (!StartRegion()) {
            return nullptr;
        }
    }
    void* pvMem = m_pcNext + ARENA_BLOCK_PREFIX;
#ifdef NI_ARENA_ASAN
    ArenaPoison(m_pcNext, ARENA_BLOCK_PREFIX, false);
    std::memcpy(m_pcNext, &stUsed, sizeof(stUsed));
    ArenaPoison(m_pcNext, ARENA_BLOCK_PREFIX, true);
#endif
    ArenaPoison(pvMem, stUsed, false);
    m_pcNext += stBytes;
    ++m_iHandedOut;
    CountAllocation();
    CountLiveBlock(1);
    return pvMem;
}

void* NiAllocObject(size_t stSize)
{
    if (NiObjectArenaScope* pkArena = t_pkObjectArena; pkArena && stSize <= NI_OBJECT_ARENA_MAX_BYTES)
        return pkArena->Allocate(stSize);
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
    if (NiObjectArenaScope* pkArena = t_pkObjectArena; pkArena && stSize <= NI_OBJECT_ARENA_MAX_BYTES)
        return pkArena->TryAllocate(stSize);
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
    if (IsArenaBlock(pvMem)) {
        void* pvMoved = std::malloc(stSize == 0 ? 1 : stSize);
        if (!pvMoved)
            return nullptr;
        size_t stAvailable = ArenaBlockBytes(pvMem);
        std::memcpy(pvMoved, pvMem, stSize < stAvailable ? stSize : stAvailable);
        FreeArenaBlock(pvMem);
        CountAllocation();
        return pvMoved;
    }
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
    if (IsArenaBlock(pvMem))
        FreeArenaBlock(pvMem);
    else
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
