#pragma once
// What every fuzz target shares: a hash of the input to pick from, a scratch file for readers
// that take a path, and the allocation-failure sweep.
//
// The sweep runs the whole operation of a target (load, and the save and reload of what
// loaded) once to count its allocations, then twice more: once with a single allocation
// failing and once with every allocation from that one on failing, the index picked from the
// input over the whole count, so every allocation of a successful run can fail. The replay of
// saved inputs in the ordinary build tries every index in turn instead (FuzzSetEveryFailure;
// for runs of very many allocations a bounded spread of them, kFuzzEveryFailureBudget), so an
// input saved for one failure point keeps the others covered too. Allocation
// sources are the process heap (global operator new, and whatever a target routes to
// FuzzHeapMalloc) and, for engine targets, the engine's memory hooks (FuzzEngine.h). A run
// that meets a failure may end with std::bad_alloc; any other outcome than a clean one (a
// crash, an overrun, a leak the sanitizer sees) is a finding.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

// FNV-1a over the input.
uint64_t FuzzHash(const uint8_t* pucData, size_t stSize);

// A file of this process for readers that take a path, rewritten with each input.
std::string FuzzScratchPath(const char* pcSuffix = "");
bool FuzzWriteScratch(const std::string& kPath, const void* pvData, size_t stSize);

// The heap counter: allocations made since the start, and the failing one. -1 switches the
// failure off; persistent makes every allocation from the index on fail.
uint64_t FuzzHeapAllocations();
void FuzzHeapFailAt(long lIndex, bool bPersistent);
// A second counter for libraries with allocation hooks of their own: malloc, realloc and free
// through it (null on an injected failure). A sweep over it makes only the library's own
// allocations fail, not those of the platform layer beneath it, which stands for the system.
uint64_t FuzzHookAllocations();
void FuzzHookFailAt(long lIndex, bool bPersistent);
void* FuzzHookMalloc(size_t stSize);
void* FuzzHookRealloc(void* pvMem, size_t stSize);
void FuzzHookFree(void* pvMem);

// The files this process has open; a run must end with as many as it began with.
size_t FuzzOpenFiles();

// With FUZZ_TRACE_FAILURES set in the environment, each failing run of the sweep is named on
// stderr (source, index, single or from there on), so a finding can be placed; so is each
// source's count of allocations in the run without failures.
void FuzzNoteFailure(size_t stSource, long lIndex, bool bPersistent);
void FuzzNoteCount(size_t stSource, uint64_t ullCount);

// When set, the sweep fails each allocation of the counted run in turn (alone, and with all
// after it; see kFuzzEveryFailureBudget for long runs) instead of the one the input's hash
// picks; the replay of saved inputs sets it.
void FuzzSetEveryFailure(bool bEvery);
bool FuzzEveryFailure();

// Under FuzzEveryFailure a run of N allocations from one source is tried at every one of
// them when N * N (about the allocations all those runs make) is within this budget: up to
// 1448 allocations. A longer run is tried at budget / N points: its first and its last third
// of them, and a third spread evenly over the allocations between. (Each point is a whole
// run; a run of tens of thousands tried at every point would take an hour under the
// sanitizers.)
inline constexpr long kFuzzEveryFailureBudget = 1L << 21;

inline long FuzzFailurePoints(long lCount, long lBudget = kFuzzEveryFailureBudget)
{
    if (lCount <= 0)
        return 0;
    if (lCount <= lBudget / lCount)
        return lCount;
    const long lPoints = lBudget / lCount;
    return lPoints < 3 ? 3 : lPoints;
}

// The point'th allocation index to fail of lPoints (FuzzFailurePoints) in a run of lCount.
inline long FuzzFailurePoint(long lPoint, long lPoints, long lCount)
{
    if (lPoints >= lCount)
        return lPoint;
    const long lEdge = lPoints / 3;
    const long lMiddle = lPoints - 2 * lEdge;
    if (lPoint < lEdge)
        return lPoint;
    if (lPoint >= lEdge + lMiddle)
        return lCount - lPoints + lPoint;
    return lEdge + (lPoint - lEdge) * (lCount - 2 * lEdge) / lMiddle;
}

// One allocation source of the sweep.
struct FuzzAllocationSource
{
    uint64_t (*pfnCount)();
    void (*pfnFailAt)(long lIndex, bool bPersistent);
};

inline constexpr FuzzAllocationSource kFuzzHeap{&FuzzHeapAllocations, &FuzzHeapFailAt};
inline constexpr FuzzAllocationSource kFuzzHook{&FuzzHookAllocations, &FuzzHookFailAt};

// Runs kOperation once with no failure, then for each source that it allocated from, once
// with one allocation failing and once with all from it on failing (for every allocation in
// turn under FuzzEveryFailure). kOperation(bool bFailing) must end cleanly in every case;
// std::bad_alloc escaping it is taken as a clean end. A target whose every run is costly gives a
// smaller budget (FuzzFailurePoints).
template <class Operation>
void FuzzAllocationSweep(uint64_t ullSeed, const FuzzAllocationSource* pkSources, size_t stSources,
                         Operation&& kOperation, long lBudget = kFuzzEveryFailureBudget)
{
    uint64_t aullCounts[4] = {};
    for (size_t i = 0; i < stSources && i < 4; ++i)
        aullCounts[i] = pkSources[i].pfnCount();
    kOperation(false);
    for (size_t i = 0; i < stSources && i < 4; ++i)
        aullCounts[i] = pkSources[i].pfnCount() - aullCounts[i];
    for (size_t i = 0; i < stSources && i < 4; ++i) {
        FuzzNoteCount(i, aullCounts[i]);
        if (aullCounts[i] == 0)
            continue;
        const long lCount = static_cast<long>(aullCounts[i]);
        const bool bEvery = FuzzEveryFailure();
        const long lPoints = bEvery ? FuzzFailurePoints(lCount, lBudget) : 1;
        for (long lPoint = 0; lPoint < lPoints; ++lPoint) {
            const long lIndex = !bEvery ? static_cast<long>((ullSeed >> (8 * i)) % aullCounts[i])
                                        : FuzzFailurePoint(lPoint, lPoints, lCount);
            for (bool bPersistent : {false, true}) {
                FuzzNoteFailure(i, lIndex, bPersistent);
                pkSources[i].pfnFailAt(lIndex, bPersistent);
                try {
                    kOperation(true);
                } catch (const std::bad_alloc&) {
                }
                pkSources[i].pfnFailAt(-1, false);
            }
        }
        FuzzNoteFailure(i, -1, false);
    }
}

template <class Operation> void FuzzHeapSweep(uint64_t ullSeed, Operation&& kOperation)
{
    FuzzAllocationSweep(ullSeed, &kFuzzHeap, 1, kOperation);
}

template <class Operation> void FuzzHookSweep(uint64_t ullSeed, Operation&& kOperation)
{
    FuzzAllocationSweep(ullSeed, &kFuzzHook, 1, kOperation);
}

// Holds one reference of a COM-style object and releases it at the end of the scope, so that
// a run ended by std::bad_alloc leaves nothing of the harness's behind.
template <class T> class FuzzReference
{
public:
    FuzzReference() = default;
    ~FuzzReference()
    {
        if (m_pkObject)
            m_pkObject->Release();
    }
    FuzzReference(const FuzzReference&) = delete;
    FuzzReference& operator=(const FuzzReference&) = delete;

    T** Out() { return &m_pkObject; }
    T* Get() const { return m_pkObject; }
    T* operator->() const { return m_pkObject; }
    explicit operator bool() const { return m_pkObject != nullptr; }

private:
    T* m_pkObject = nullptr;
};
