#include "engine/system/NiRefObject.h"

unsigned int NiRefObject::ms_uiObjects = 0;

void NiRefObject::DeleteSelf()
{
    delete this;
}

unsigned int NiRefObject::GetTotalObjectCount()
{
    return __atomic_load_n(&ms_uiObjects, __ATOMIC_SEQ_CST);
}
