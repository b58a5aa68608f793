#pragma once
// Process-wide counts that many threads change often (allocations, live blocks, live
// messages). Each thread adds to slots of its own with plain writes, so a change costs no
// locked instruction; a read sums the slots of every running thread and what ended threads
// left behind. A read is exact once the threads that change the count are quiet (a leak
// check, a test's allocation count); while they run it is one of the values the count passed
// through on each thread, never a torn one.

#include <atomic>
#include <cstdint>

enum NiThreadCounterSlot
{
    NI_THREAD_COUNTER_ALLOCATIONS,
    NI_THREAD_COUNTER_LIVE_BLOCKS,
    // Reference-counted engine objects alive (NiRefObject).
    NI_THREAD_COUNTER_REF_OBJECTS,
    // For the application's own count.
    NI_THREAD_COUNTER_APP_0,
    NI_THREAD_COUNTER_SLOTS
};

// One thread's slots; only that thread writes them. Linked into the process-wide list on
// the thread's first change, retired when the thread ends.
struct NiThreadCounterSlots
{
    std::atomic<int64_t> m_aiValues[NI_THREAD_COUNTER_SLOTS] = {};
    NiThreadCounterSlots* m_pkNext = nullptr;
    bool m_bLinked = false;
    bool m_bRetired = false;
};
extern constinit thread_local NiThreadCounterSlots t_kNiThreadCounterSlots;

// The first change on a thread, or one made while the thread ends.
void NiThreadCounterAddUnlinked(NiThreadCounterSlot eSlot, int64_t iDelta);

// Adds iDelta to the count in eSlot.
// Inline throughout: every allocation and every object's construction adds to a count.
inline __attribute__((always_inline)) void NiThreadCounterAdd(NiThreadCounterSlot eSlot, int64_t iDelta)
{
    NiThreadCounterSlots& kSlots = t_kNiThreadCounterSlots;
    if (!kSlots.m_bLinked) [[unlikely]] {
        NiThreadCounterAddUnlinked(eSlot, iDelta);
        return;
    }
    std::atomic<int64_t>& kValue = kSlots.m_aiValues[eSlot];
    kValue.store(kValue.load(std::memory_order_relaxed) + iDelta, std::memory_order_relaxed);
}

// The count in eSlot over every thread.
int64_t NiThreadCounterSum(NiThreadCounterSlot eSlot);
