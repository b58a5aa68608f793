#pragma once
// The type tags that precede each field in the tagged packet modes. The values are fixed by
// the wire format; String fields travel as Variable (tag 12) holding the text and its NUL.

#include <cstdint>

enum KvFieldType : uint8_t
{
    KvTypeNULL = 0,
    KvTypeChar = 1,
    KvTypeUChar = 2,
    KvTypeShort = 3,
    KvTypeUShort = 4,
    KvTypeInt = 5,
    KvTypeUInt = 6,
    KvTypeLong = 7,
    KvTypeULong = 8,
    KvTypeLongLong = 9,
    KvTypeFloat = 10,
    KvTypeDouble = 11,
    KvTypeVariable = 12,
    KvTypeUnknown = 13,
};

// "TypeChar" .. "TypeUnknown" for the tags 1 to 13; "TypeUnknown" for every other value,
// 0 included.
const char* KvFieldTypeName(int iTag);
