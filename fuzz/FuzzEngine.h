#pragma once
// The engine's memory hooks as a source of the allocation-failure sweep (FuzzSupport.h), and
// the sweep over both the heap and the engine hooks, for targets that link the engine.

#include "engine/system/NiMemory.h"
#include "fuzz/FuzzSupport.h"

inline uint64_t FuzzEngineAllocations()
{
    return NiMemoryAllocationCount();
}

inline void FuzzEngineFailAt(long lIndex, bool bPersistent)
{
    if (bPersistent)
        NiMemorySetFailFrom(lIndex);
    else
        NiMemorySetFailAfter(lIndex);
}

inline constexpr FuzzAllocationSource kFuzzEngineSources[] = {
    {&FuzzEngineAllocations, &FuzzEngineFailAt},
    kFuzzHeap,
};

template <class Operation>
void FuzzEngineSweep(uint64_t ullSeed, Operation&& kOperation, long lBudget = kFuzzEveryFailureBudget)
{
    FuzzAllocationSweep(ullSeed, kFuzzEngineSources, 2, kOperation, lBudget);
}
