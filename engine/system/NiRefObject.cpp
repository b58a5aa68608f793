/*
 * Deletes an object at its last release and sums the per-thread live counts.
 */
#include "engine/system/NiRefObject.h"

void NiRefObject::DeleteSelf()
{
    delete this;
}

unsigned int NiRefObject::GetTotalObjectCount()
{
    return static_cast<unsigned int>(NiThreadCounterSum(NI_THREAD_COUNTER_REF_OBJECTS));
}
