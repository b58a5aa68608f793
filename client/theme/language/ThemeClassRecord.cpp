// Class records of the theme's kit classes.

#include "client/theme/language/ThemeClassRecord.h"

#include <cstring>

bool ThemeRegisterClassRecord(GTypeRecord<1>& record, const char* name, const char* base, size_t size,
                              GLifecycleFunction lifecycle)
{
    size_t length = strlen(name);
    // A longer name is cut to leave room for the terminating zero.
    if (length >= sizeof record.name.name)
        length = sizeof record.name.name - 1;
    record.name.nameLength = static_cast<int32_t>(length);
    memcpy(record.name.name, name, length);
    record.name.name[length] = 0;
    record.bases[0] = {base, 0};
    record.bases[1] = {nullptr, 0};
    // The size fills the low 24 bits, below the flag byte. The record keeps pointers into itself
    // and is linked into the class list, so it must stay at its address.
    record.info = {(kGTypeKindConcrete << 24) | static_cast<uint32_t>(size & 0xFFFFFFu), 0, 0, lifecycle,
                   record.bases, &record.name};
    record.node = {&record.info, GClassListHead()};
    GClassListHead() = &record.node;
    return true;
}
