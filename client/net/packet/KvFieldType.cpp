/*
 * Turns a field's type tag into a printable name through a table indexed by the tag, so table and
 * enum must keep the same order.
 */
#include "client/net/packet/KvFieldType.h"

namespace {

const char* const g_apcKvFieldTypeNames[] = {
    "TypeNULL", "TypeChar",  "TypeUChar",    "TypeShort", "TypeUShort", "TypeInt",      "TypeUInt",
    "TypeLong", "TypeULong", "TypeLongLong", "TypeFloat", "TypeDouble", "TypeVariable", "TypeUnknown",
};

} // namespace

const char* KvFieldTypeName(int iTag)
{
    if (iTag < KvTypeChar || iTag > KvTypeUnknown)
        return g_apcKvFieldTypeNames[KvTypeUnknown];
    return g_apcKvFieldTypeNames[iTag];
}
