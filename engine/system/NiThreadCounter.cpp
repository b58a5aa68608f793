/*
 * Spreads each count over per-thread slots, which a registry links together so that they can be
 * summed. A thread's first change links its slots and arranges for SlotsRetirer to run when the
 * thread ends, which moves the values to the retired sums. The registry's lock guards the list.
 */
#include "engine/system/NiThreadCounter.h"

#include <mutex>

// Has no constructor to run and no destructor, so it stays usable while the thread's other objects
// are destroyed.
constinit thread_local NiThreadCounterSlots t_kNiThreadCounterSlots;

namespace {

// Every linked thread's slots and the sums of the threads that ended. Never destroyed, so
// counts changed during the program's static destruction still land somewhere.
struct Registry
{
    std::mutex m_kLock;
    NiThreadCounterSlots* m_pkHead = nullptr;
    std::atomic<int64_t> m_aiRetired[NI_THREAD_COUNTER_SLOTS] = {};
};

Registry& GetRegistry()
{
    static Registry* s_pkRegistry = new Registry;
    return *s_pkRegistry;
}

// At the thread's end its counts move to the retired sums and its slots leave the list.
struct SlotsRetirer
{
    ~SlotsRetirer()
    {
        NiThreadCounterSlots& kSlots = t_kNiThreadCounterSlots;
        Registry& kRegistry = GetRegistry();
        // Adding the values and unlinking the slots happen under one lock, so a sum meets them in
        // one place only, never in both or neither.
        std::lock_guard<std::mutex> kGuard(kRegistry.m_kLock);
        for (int i = 0; i < NI_THREAD_COUNTER_SLOTS; ++i)
            kRegistry.m_aiRetired[i].fetch_add(kSlots.m_aiValues[i].load(std::memory_order_relaxed),
                                               std::memory_order_relaxed);
        // Walking the links themselves treats the head like any other place in the list.
        for (NiThreadCounterSlots** ppkAt = &kRegistry.m_pkHead; *ppkAt; ppkAt = &(*ppkAt)->m_pkNext) {
            if (*ppkAt == &kSlots) {
                *ppkAt = kSlots.m_pkNext;
                break;
            }
        }
        kSlots.m_bLinked = false;
        // Changes made later on this thread go straight to the retired sums.
        kSlots.m_bRetired = true;
    }
};

} // namespace

void NiThreadCounterAddUnlinked(NiThreadCounterSlot eSlot, int64_t iDelta)
{
    NiThreadCounterSlots& kSlots = t_kNiThreadCounterSlots;
    if (kSlots.m_bRetired) {
        GetRegistry().m_aiRetired[eSlot].fetch_add(iDelta, std::memory_order_relaxed);
        return;
    }
    // Constructing this object is what registers its destructor for the thread's end.
    static thread_local SlotsRetirer t_kRetirer;
    (void)t_kRetirer;
    Registry& kRegistry = GetRegistry();
    std::lock_guard<std::mutex> kGuard(kRegistry.m_kLock);
    kSlots.m_pkNext = kRegistry.m_pkHead;
    kRegistry.m_pkHead = &kSlots;
    kSlots.m_bLinked = true;
    // A plain store is enough, as the slot is still zero before the thread's first change.
    kSlots.m_aiValues[eSlot].store(iDelta, std::memory_order_relaxed);
}

int64_t NiThreadCounterSum(NiThreadCounterSlot eSlot)
{
    Registry& kRegistry = GetRegistry();
    std::lock_guard<std::mutex> kGuard(kRegistry.m_kLock);
    int64_t iSum = kRegistry.m_aiRetired[eSlot].load(std::memory_order_relaxed);
    for (const NiThreadCounterSlots* pkSlots = kRegistry.m_pkHead; pkSlots; pkSlots = pkSlots->m_pkNext)
        iSum += pkSlots->m_aiValues[eSlot].load(std::memory_order_relaxed);
    return iSum;
}
