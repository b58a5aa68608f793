#pragma once
// A message table: records of an id and a text, read with the schema "CMessageDataFormat.txt".

#include "client/data/RvTextMember.h"
#include "client/data/RvTypedDataTable.h"

#include <cstddef>
#include <cstdint>

struct RvMessageRecord
{
    int32_t m_iId;
    RvTextMember m_kText;

    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(RvMessageRecord, m_kText))
};
static_assert(offsetof(RvMessageRecord, m_kText) == 4);
static_assert(sizeof(RvMessageRecord) == 32);

class RvStringDataTable : public RvTypedDataTable<RvMessageRecord>
{
public:
    using RvTypedDataTable<RvMessageRecord>::RvTypedDataTable;

    // The first record of the id, or null.
    const RvMessageRecord* FindMessage(int32_t iId) const { return Find(iId); }
    // Its text, or "" when there is no such record.
    const char* FindText(int32_t iId) const;
};
