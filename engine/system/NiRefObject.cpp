#include "engine/system/NiRefObject.h"

#include "engine/system/NiThreadCounter.h"

#include <windows.h>

namespace {

// The platform's interlocked operations work on LONG; the counts are unsigned 32-bit words.
volatile LONG* AsInterlocked(unsigned int* puiValue)
{
    static_assert(sizeof(LONG) == sizeof(unsigned int), "counts are 32-bit words");
    return reinterpret_cast<volatile LONG*>(puiValue);
}

} // namespace

// Counted per thread: constructing an object takes no locked instruction for the count.
NiRefObject::NiRefObject() : m_uiRefCount(0)
{
    NiThreadCounterAdd(NI_THREAD_COUNTER_LIVE_OBJECTS, 1);
}

NiRefObject::~NiRefObject()
{
    NiThreadCounterAdd(NI_THREAD_COUNTER_LIVE_OBJECTS, -1);
}

void NiRefObject::DeleteSelf()
{
    delete this;
}

void NiRefObject::IncRefCount()
{
    InterlockedIncrement(AsInterlocked(&m_uiRefCount));
}

void NiRefObject::DecRefCount()
{
    if (InterlockedDecrement(AsInterlocked(&m_uiRefCount)) == 0)
        DeleteSelf();
}

unsigned int NiRefObject::GetTotalObjectCount()
{
    return static_cast<unsigned int>(NiThreadCounterSum(NI_THREAD_COUNTER_LIVE_OBJECTS));
}
