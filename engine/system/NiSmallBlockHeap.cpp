#include "engine/system/NiSmallBlockHeap.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr unsigned int SMALL_GRAIN_SHIFT = 4;
constexpr size_t SMALL_GRAIN = size_t{1} << SMALL_GRAIN_SHIFT;
constexpr unsigned int SMALL_CLASSES = NiSmallBlockHeap::MAX_SMALL_BLOCK / SMALL_GRAIN;
constexpr unsigned int SLAB_SHIFT = 16;
static_assert(NiSmallBlockHeap::SLAB_BYTES == size_t{1} << SLAB_SHIFT, "one slab is 2^SLAB_SHIFT bytes");
// Slabs are cut from regions taken from the system in one piece.
constexpr size_t SLABS_PER_REGION = 16;

// Class c (1..SMALL_CLASSES) holds blocks of c * 16 bytes.
constexpr size_t ClassBytes(unsigned int uiClass)
{
    return static_cast<size_t>(uiClass) << SMALL_GRAIN_SHIFT;
}

// Blocks moved between a thread and the depot at a time: about 4 KB, 8 to 32 blocks.
constexpr unsigned int ClassBatch(unsigned int uiClass)
{
    size_t stBatch = 4096 / ClassBytes(uiClass);
    return static_cast<unsigned int>(stBatch < 8 ? 8 : (stBatch > 32 ? 32 : stBatch));
}

// A free block: the next one of its chain, and in the depot the next batch.
struct FreeBlock
{
    FreeBlock* m_pkNext;
    FreeBlock* m_pkNextBatch;
};
static_assert(sizeof(FreeBlock) <= SMALL_GRAIN, "a free block holds its links");

class SpinLock
{
public:
    void Lock()
    {
        while (m_bHeld.exchange(true, std::memory_order_acquire)) {
            while (m_bHeld.load(std::memory_order_relaxed))
                std::this_thread::yield();
        }
    }
    void Unlock() { m_bHeld.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_bHeld{false};
};

class SpinLockScope
{
public:
    explicit SpinLockScope(SpinLock& kLock) : m_kLock(kLock) { m_kLock.Lock(); }
    ~SpinLockScope() { m_kLock.Unlock(); }
    SpinLockScope(const SpinLockScope&) = delete;
    SpinLockScope& operator=(const SpinLockScope&) = delete;

private:
    SpinLock& m_kLock;
};

// Which class each slab serves: one byte per 64 KB of address space, in leaves of 2^16 slabs
// made when a slab first falls in them; 0 for memory that is not a slab. Entries are written
// once, before any block of the slab is handed out, and never change.
constexpr unsigned int MAP_LEAF_SHIFT = 16;
constexpr size_t MAP_LEAF_ENTRIES = size_t{1} << MAP_LEAF_SHIFT;
constexpr unsigned int ADDRESS_BITS = 48;
constexpr size_t MAP_ROOT_ENTRIES = size_t{1} << (ADDRESS_BITS - SLAB_SHIFT - MAP_LEAF_SHIFT);
constinit std::atomic<uint8_t*> g_apucSlabMap[MAP_ROOT_ENTRIES] = {};

unsigned int SlabClassOf(const void* pvMem)
{
    uintptr_t uiAddress = reinterpret_cast<uintptr_t>(pvMem);
    if (uiAddress >> ADDRESS_BITS)
        return 0;
    const uint8_t* pucLeaf = g_apucSlabMap[uiAddress >> (SLAB_SHIFT + MAP_LEAF_SHIFT)].load(std::memory_order_acquire);
    return pucLeaf ? pucLeaf[(uiAddress >> SLAB_SHIFT) & (MAP_LEAF_ENTRIES - 1)] : 0;
}

// Regions and the slab map, under one lock; taken inside a class's lock.
struct SlabSource
{
    SpinLock m_kLock;
    char* m_pcNext = nullptr;
    char* m_pcEnd = nullptr;
    std::atomic<size_t> m_stSlabs{0};

    // A slab marked as serving the class, or null when no storage can be had.
    char* TakeSlab(unsigned int uiClass)
    {
        SpinLockScope kScope(m_kLock);
        if (m_pcNext == m_pcEnd) {
            // Regions are never given back: their slabs stay in the map.
            void* pvRegion = std::malloc((SLABS_PER_REGION + 1) * NiSmallBlockHeap::SLAB_BYTES);
            if (!pvRegion)
                return nullptr;
            uintptr_t uiStart = (reinterpret_cast<uintptr_t>(pvRegion) + NiSmallBlockHeap::SLAB_BYTES - 1) &
                                ~(uintptr_t{NiSmallBlockHeap::SLAB_BYTES} - 1);
            if ((uiStart + SLABS_PER_REGION * NiSmallBlockHeap::SLAB_BYTES) >> ADDRESS_BITS) {
                std::free(pvRegion);
                return nullptr;
            }
            m_pcNext = reinterpret_cast<char*>(uiStart);
            m_pcEnd = m_pcNext + SLABS_PER_REGION * NiSmallBlockHeap::SLAB_BYTES;
        }
        uintptr_t uiAddress = reinterpret_cast<uintptr_t>(m_pcNext);
        std::atomic<uint8_t*>& kLeaf = g_apucSlabMap[uiAddress >> (SLAB_SHIFT + MAP_LEAF_SHIFT)];
        uint8_t* pucLeaf = kLeaf.load(std::memory_order_relaxed);
        if (!pucLeaf) {
            pucLeaf = static_cast<uint8_t*>(std::calloc(MAP_LEAF_ENTRIES, 1));
            if (!pucLeaf)
                return nullptr;
            kLeaf.store(pucLeaf, std::memory_order_release);
        }
        pucLeaf[(uiAddress >> SLAB_SHIFT) & (MAP_LEAF_ENTRIES - 1)] = static_cast<uint8_t>(uiClass);
        char* pcSlab = m_pcNext;
        m_pcNext += NiSmallBlockHeap::SLAB_BYTES;
        m_stSlabs.fetch_add(1, std::memory_order_relaxed);
        return pcSlab;
    }
};

constinit SlabSource g_kSlabSource;

// What the threads share of one class: full batches that threads gave up, loose blocks of
// threads that ended, and the slab being cut.
struct ClassDepot
{
    SpinLock m_kLock;
    FreeBlock* m_pkBatches = nullptr;
    FreeBlock* m_pkLoose = nullptr;
    unsigned int m_uiLoose = 0;
    char* m_pcCut = nullptr;
    char* m_pcCutEnd = nullptr;

    // Up to uiWant new blocks chained, their number in uiCount; null when no slab can be had.
    FreeBlock* Cut(unsigned int uiClass, unsigned int uiWant, unsigned int& uiCount)
    {
        size_t stBytes = ClassBytes(uiClass);
        if (static_cast<size_t>(m_pcCutEnd - m_pcCut) < stBytes) {
            char* pcSlab = g_kSlabSource.TakeSlab(uiClass);
            if (!pcSlab)
                return nullptr;
            m_pcCut = pcSlab;
            m_pcCutEnd = pcSlab + NiSmallBlockHeap::SLAB_BYTES;
        }
        size_t stFit = static_cast<size_t>(m_pcCutEnd - m_pcCut) / stBytes;
        uiCount = stFit < uiWant ? static_cast<unsigned int>(stFit) : uiWant;
        FreeBlock* pkFirst = reinterpret_cast<FreeBlock*>(m_pcCut);
        for (unsigned int i = 0; i + 1 < uiCount; ++i)
            reinterpret_cast<FreeBlock*>(m_pcCut + i * stBytes)->m_pkNext =
                reinterpret_cast<FreeBlock*>(m_pcCut + (i + 1) * stBytes);
        reinterpret_cast<FreeBlock*>(m_pcCut + (uiCount - 1) * stBytes)->m_pkNext = nullptr;
        m_pcCut += uiCount * stBytes;
        return pkFirst;
    }

    // A chain for a thread's cache: a batch, else the loose blocks, else new ones.
    FreeBlock* TakeChain(unsigned int uiClass, unsigned int& uiCount)
    {
        SpinLockScope kScope(m_kLock);
        if (FreeBlock* pkBatch = m_pkBatches) {
            m_pkBatches = pkBatch->m_pkNextBatch;
            uiCount = ClassBatch(uiClass);
            return pkBatch;
        }
        if (FreeBlock* pkLoose = m_pkLoose) {
            uiCount = m_uiLoose;
            m_pkLoose = nullptr;
            m_uiLoose = 0;
            return pkLoose;
        }
        return Cut(uiClass, ClassBatch(uiClass), uiCount);
    }

    void GiveBatch(FreeBlock* pkBatch)
    {
        SpinLockScope kScope(m_kLock);
        pkBatch->m_pkNextBatch = m_pkBatches;
        m_pkBatches = pkBatch;
    }

    // A chain of uiCount blocks ending at pkLast.
    void GiveLoose(FreeBlock* pkFirst, FreeBlock* pkLast, unsigned int uiCount)
    {
        SpinLockScope kScope(m_kLock);
        pkLast->m_pkNext = m_pkLoose;
        m_pkLoose = pkFirst;
        m_uiLoose += uiCount;
    }

    // One block for a thread without a cache.
    FreeBlock* TakeOne(unsigned int uiClass)
    {
        SpinLockScope kScope(m_kLock);
        if (!m_pkLoose && m_pkBatches) {
            m_pkLoose = m_pkBatches;
            m_pkBatches = m_pkBatches->m_pkNextBatch;
            m_uiLoose = ClassBatch(uiClass);
        }
        if (FreeBlock* pkBlock = m_pkLoose) {
            m_pkLoose = pkBlock->m_pkNext;
            --m_uiLoose;
            return pkBlock;
        }
        unsigned int uiCount = 0;
        return Cut(uiClass, 1, uiCount);
    }
};

constinit ClassDepot g_akDepots[SMALL_CLASSES + 1];

// One thread's free blocks per class. Plain data, so that reaching it costs no check of
// whether it was made; the thread's end is seen to by ThreadCacheRetirer.
struct ThreadCache
{
    FreeBlock* m_apkHead[SMALL_CLASSES + 1];
    unsigned int m_auiCount[SMALL_CLASSES + 1];
    bool m_bStarted;
    bool m_bEnded;
};
constinit thread_local ThreadCache t_kThreadCache = {};

// At the thread's end its blocks go to the depots; later calls on the thread (from other
// thread-local destructors) go to the depots directly.
struct ThreadCacheRetirer
{
    ~ThreadCacheRetirer()
    {
        ThreadCache& kCache = t_kThreadCache;
        for (unsigned int c = 1; c <= SMALL_CLASSES; ++c) {
            FreeBlock* pkFirst = kCache.m_apkHead[c];
            if (!pkFirst)
                continue;
            FreeBlock* pkLast = pkFirst;
            unsigned int uiCount = 1;
            while (pkLast->m_pkNext) {
                pkLast = pkLast->m_pkNext;
                ++uiCount;
            }
            g_akDepots[c].GiveLoose(pkFirst, pkLast, uiCount);
            kCache.m_apkHead[c] = nullptr;
            kCache.m_auiCount[c] = 0;
        }
        kCache.m_bStarted = false;
        kCache.m_bEnded = true;
    }
};

// False when the thread has ended (its cache is gone).
bool StartThreadCache(ThreadCache& kCache)
{
    if (kCache.m_bStarted)
        return true;
    if (kCache.m_bEnded)
        return false;
    static thread_local ThreadCacheRetirer t_kRetirer;
    (void)t_kRetirer;
    kCache.m_bStarted = true;
    return true;
}

unsigned int ClassOfSize(size_t stSize)
{
    return stSize == 0 ? 1u : static_cast<unsigned int>((stSize + SMALL_GRAIN - 1) >> SMALL_GRAIN_SHIFT);
}

[[gnu::noinline]] void* AllocateSlow(unsigned int uiClass)
{
    ThreadCache& kCache = t_kThreadCache;
    if (!StartThreadCache(kCache))
        return g_akDepots[uiClass].TakeOne(uiClass);
    unsigned int uiCount = 0;
    FreeBlock* pkChain = g_akDepots[uiClass].TakeChain(uiClass, uiCount);
    if (!pkChain)
        return nullptr;
    kCache.m_apkHead[uiClass] = pkChain->m_pkNext;
    kCache.m_auiCount[uiClass] = uiCount - 1;
    return pkChain;
}

[[gnu::noinline]] void FreeSlow(FreeBlock* pkBlock, unsigned int uiClass)
{
    ThreadCache& kCache = t_kThreadCache;
    if (!StartThreadCache(kCache)) {
        g_akDepots[uiClass].GiveLoose(pkBlock, pkBlock, 1);
        return;
    }
    pkBlock->m_pkNext = kCache.m_apkHead[uiClass];
    kCache.m_apkHead[uiClass] = pkBlock;
    unsigned int uiBatch = ClassBatch(uiClass);
    if (++kCache.m_auiCount[uiClass] <= 2 * uiBatch)
        return;
    // The most recently freed blocks stay (their lines are likely cached); the rest, one
    // batch exactly, goes to the depot.
    FreeBlock* pkKeepLast = pkBlock;
    for (unsigned int i = 1; i < kCache.m_auiCount[uiClass] - uiBatch; ++i)
        pkKeepLast = pkKeepLast->m_pkNext;
    FreeBlock* pkBatch = pkKeepLast->m_pkNext;
    pkKeepLast->m_pkNext = nullptr;
    kCache.m_auiCount[uiClass] -= uiBatch;
    g_akDepots[uiClass].GiveBatch(pkBatch);
}

} // namespace

void* NiSmallBlockHeap::Allocate(size_t stSize)
{
    if (stSize > MAX_SMALL_BLOCK)
        return std::malloc(stSize);
    unsigned int uiClass = ClassOfSize(stSize);
    ThreadCache& kCache = t_kThreadCache;
    if (FreeBlock* pkBlock = kCache.m_apkHead[uiClass]) [[likely]] {
        FreeBlock* pkNext = pkBlock->m_pkNext;
        kCache.m_apkHead[uiClass] = pkNext;
        --kCache.m_auiCount[uiClass];
        // The next allocation of the class reads that block's link; its caller writes it.
        __builtin_prefetch(pkNext, 1);
        return pkBlock;
    }
    return AllocateSlow(uiClass);
}

void NiSmallBlockHeap::Free(void* pvMem)
{
    if (!pvMem)
        return;
    unsigned int uiClass = SlabClassOf(pvMem);
    if (uiClass == 0) {
        std::free(pvMem);
        return;
    }
    FreeBlock* pkBlock = static_cast<FreeBlock*>(pvMem);
    ThreadCache& kCache = t_kThreadCache;
    if (kCache.m_bStarted && kCache.m_auiCount[uiClass] < 2 * ClassBatch(uiClass)) [[likely]] {
        pkBlock->m_pkNext = kCache.m_apkHead[uiClass];
        kCache.m_apkHead[uiClass] = pkBlock;
        ++kCache.m_auiCount[uiClass];
        return;
    }
    FreeSlow(pkBlock, uiClass);
}

void* NiSmallBlockHeap::Reallocate(void* pvMem, size_t stSize)
{
    if (!pvMem)
        return Allocate(stSize);
    unsigned int uiClass = SlabClassOf(pvMem);
    if (uiClass == 0)
        return std::realloc(pvMem, stSize == 0 ? 1 : stSize);
    size_t stHave = ClassBytes(uiClass);
    if (stSize <= stHave)
        return pvMem;
    void* pvNew = Allocate(stSize);
    if (!pvNew)
        return nullptr;
    std::memcpy(pvNew, pvMem, stHave);
    Free(pvMem);
    return pvNew;
}

bool NiSmallBlockHeap::IsSmallBlock(const void* pvMem)
{
    return pvMem && SlabClassOf(pvMem) != 0;
}

size_t NiSmallBlockHeap::GetSmallBlockSize(const void* pvMem)
{
    return pvMem ? ClassBytes(SlabClassOf(pvMem)) : 0;
}

size_t NiSmallBlockHeap::GetSlabCount()
{
    return g_kSlabSource.m_stSlabs.load(std::memory_order_relaxed);
}
