/*
 * Tests class kinship by following base links upwards from a record and comparing record
 * addresses, so names play no part.
 */
#include "engine/system/NiClassInfo.h"

bool NiClassInfo::IsDerivedFrom(const NiClassInfo* pkBase) const
{
    for (const NiClassInfo* pkClass = this; pkClass; pkClass = pkClass->m_pkBase) {
        if (pkClass == pkBase)
            return true;
    }
    return false;
}

bool NiIsDerivedFrom(const NiClassInfo* pkClass, const NiClassInfo* pkBase)
{
    return pkClass && pkBase && pkClass->IsDerivedFrom(pkBase);
}
