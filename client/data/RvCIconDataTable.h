#pragma once
// A short-text table of the schema "CIconDataFormat.txt": a 16-bit id and a text stored inside
// the record. The client holds many of them at once, so there is no current-instance pointer.

#include "client/data/RvPlainRecord.h"

#include <cstdint>

struct RvCIconDataRecord : RvNestedBytes<104>
{
    static constexpr size_t TEXT_OFFSET = 4;

    uint16_t GetId() const { return Get<uint16_t>(0); }
    // The text, cut at the end of the record when the file gave no terminator.
    std::string_view GetText() const { return TextAt(TEXT_OFFSET); }
    // The text as a C string; the table terminates it at the end of the record.
    const char* GetTextPointer() const { return reinterpret_cast<const char*>(m_aucBytes + TEXT_OFFSET); }
};
static_assert(sizeof(RvCIconDataRecord) == 104);

class RvCIconDataTable : public RvNarrowKeyTable<RvCIconDataRecord, uint16_t>
{
public:
    using RvNarrowKeyTable<RvCIconDataRecord, uint16_t>::RvNarrowKeyTable;

    // The record of the id, or null; an id outside 0-65535 never matches.
    const RvCIconDataRecord* FindIconText(int32_t iId) const { return Find(iId); }

protected:
    void IndexRecords(int32_t iCount) override;
};
