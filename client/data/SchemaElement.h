#pragma once
// One element of a table's record layout as its schema text gives it, and the schema's type
// names and sizes. The record filler walks the element list once per record.

#include <cstdint>

enum SchemaElementKind : int32_t
{
    SCHEMA_KIND_VALUE = 0,      // "ind" (and "mmb" inside a struct group)
    SCHEMA_KIND_ARRAY = 1,      // "ary" (and "mma" inside a struct group)
    SCHEMA_KIND_TEXT = 2,       // "string"
    SCHEMA_KIND_LIST_BEGIN = 3, // "list_begin"
    SCHEMA_KIND_ITEM_ARRAY = 4, // "mma" in a list or map block
    SCHEMA_KIND_ITEM_VALUE = 5, // "mmb" in a list or map block
    SCHEMA_KIND_LIST_END = 6,   // "list_end"
    SCHEMA_KIND_MAP_BEGIN = 7,  // "map_begin"
    SCHEMA_KIND_MAP_END = 8,    // "map_end"
};

// The schema's type codes: 0-7 plain values, 8 text, 9-48 the nested types (RvNestedTypes.h).
enum SchemaTypeCodeValue : int32_t
{
    SCHEMA_TYPE_S8 = 0,
    SCHEMA_TYPE_U8 = 1,
    SCHEMA_TYPE_S16 = 2,
    SCHEMA_TYPE_U16 = 3,
    SCHEMA_TYPE_S32 = 4,
    SCHEMA_TYPE_U32 = 5,
    SCHEMA_TYPE_F32 = 6,
    SCHEMA_TYPE_BOOL = 7,
    SCHEMA_TYPE_STRING = 8,
    SCHEMA_TYPE_FIRST_NESTED = 9,
    SCHEMA_TYPE_LAST = 48,
    SCHEMA_TYPE_COUNT = 49,
    SCHEMA_TYPE_UNKNOWN = -1,
};

// The bytes a text member and a list or map member take in a record.
constexpr int32_t SCHEMA_TEXT_MEMBER_SIZE = 28;
constexpr int32_t SCHEMA_CONTAINER_MEMBER_SIZE = 12;

struct SchemaElement
{
    int32_t iKind;     // SchemaElementKind
    int32_t iTypeCode; // SchemaTypeCode, -1 for an unknown name
    int32_t iSize;     // bytes in the record (or in the item, for item members)
    bool bIgnore;      // kept in the record, absent from the binary file
};

// The code of a type name (exact, case-sensitive), or -1. A null name gives -1.
int32_t SchemaTypeCode(const char* pcName);
// The name of a code, or null outside 0-48.
const char* SchemaTypeName(int32_t iTypeCode);
// The bytes of n values of a type; 0 for a code outside 0-48. Computed wide, so that the
// caller can refuse a size that does not fit a record.
int64_t SchemaElementSize(int32_t iTypeCode, int64_t llCount);
// True when the word is exactly "ignore" (null gives false).
bool IsIgnoreWord(const char* pcWord);
