/*
 * Looks up one named switch, starting from false before the lookup.
 */
#include "client/graphics/KvOptionFlags.h"

#include "client/app/OptionFiles.h"

bool KvIsOptionOn(const char* pcKey)
{
    bool bValue = false;
    GetInsideOptions().GetBool(pcKey, bValue);
    return bValue;
}
