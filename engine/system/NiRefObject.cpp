#include "engine/system/NiRefObject.h"

#include <windows.h>

unsigned int NiRefObject::ms_uiObjects = 0;

namespace {

// The platform's interlocked operations work on LONG; the counts are unsigned 32-bit words.
volatile LONG* AsInterlocked(unsigned int* puiValue)
{
    static_assert(sizeof(LONG) == sizeof(unsigned int), "counts are 32-bit words");
    return reinterpret_cast<volatile LONG*>(puiValue);
}

} // namespace

NiRefObject::NiRefObject() : m_uiRefCount(0)
{
    InterlockedIncrement(AsInterlocked(&ms_uiObjects));
}

NiRefObject::~NiRefObject()
{
    InterlockedDecrement(AsInterlocked(&ms_uiObjects));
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
    return __atomic_load_n(&ms_uiObjects, __ATOMIC_SEQ_CST);
}
