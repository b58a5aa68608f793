#pragma once
// What the typed tables of fixed-size records share: a plain record is its schema's bytes,
// read by offset, and a few record layouts key their id index on a narrower leading id.

#include "client/data/RvNestedType.h"
#include "client/data/RvTypedDataTable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// A record of N bytes without text, list or map members.
template <size_t N> struct RvPlainRecord : RvNestedBytes<N>
{
};

// The value at a byte offset of a record with members, read from its plain bytes; 0 when it
// does not lie wholly inside the record.
template <class T, class Record> T RvRecordValue(const Record& kRecord, size_t stOffset)
{
    static_assert(std::is_trivially_copyable_v<T>);
    T kValue{};
    if (stOffset <= sizeof(Record) && sizeof(T) <= sizeof(Record) - stOffset)
        std::memcpy(&kValue, reinterpret_cast<const unsigned char*>(&kRecord) + stOffset, sizeof(T));
    return kValue;
}

// A typed table whose id is the Key-typed value at the start of the record (widened as its
// type widens, so an int16 id of -1 is found as -1).
template <class Record, class Key> class RvNarrowKeyTable : public RvTypedDataTable<Record>
{
public:
    static_assert(sizeof(Key) <= sizeof(Record));
    using RvTypedDataTable<Record>::RvTypedDataTable;

    // A byte-keyed table is looked up by the low 8 bits of the argument.
    const Record* Find(int32_t iId) const
    {
        if constexpr (sizeof(Key) == 1)
            return RvTypedDataTable<Record>::Find(iId & 0xFF);
        else
            return RvTypedDataTable<Record>::Find(iId);
    }

protected:
    uint32_t RecordKey(const Record& kRecord) const override
    {
        Key kKey;
        std::memcpy(&kKey, &kRecord, sizeof(kKey));
        return static_cast<uint32_t>(static_cast<int32_t>(kKey));
    }
};

// A table with no id index: Find never finds anything.
template <class Record> class RvUnindexedTable : public RvTypedDataTable<Record>
{
public:
    using RvTypedDataTable<Record>::RvTypedDataTable;

protected:
    void IndexRecords(int32_t) override {}
};

// The records (or values) that share one key of a group index, in file order.
template <class Entry> struct RvRecordGroup
{
    int32_t iKey;
    std::vector<Entry> kEntries;
};
