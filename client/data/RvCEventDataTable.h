#pragma once
// The client event table: each record is a short sequence of presentation elements (message
// lines, a speech balloon, screen images, sounds and waits) under an event id. The last
// constructed table is the global one until it is destroyed.

#include "client/data/RvNestedType.h"
#include "client/data/RvRecordLayout.h"
#include "client/data/RvTypedDataTable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// One element of an event, read from its plain bytes.
struct RvCEventFrame
{
    static constexpr size_t KIND_OFFSET = 0;
    static constexpr size_t VALUES_OFFSET = 4;
    static constexpr size_t TEXT_OFFSET = 28;

    static int32_t Kind(const RvCEventFrameTblItem& kItem) { return kItem.Get<int32_t>(KIND_OFFSET); }
    // Value 1 to 6; 0 for any other index.
    static int32_t Value(const RvCEventFrameTblItem& kItem, int iIndex)
    {
        return iIndex >= 1 && iIndex <= 6 ? kItem.Get<int32_t>(VALUES_OFFSET + 4 * static_cast<size_t>(iIndex - 1))
                                          : 0;
    }
    static std::string_view Text(const RvCEventFrameTblItem& kItem) { return kItem.TextAt(TEXT_OFFSET); }
};

struct RvCEventDataRecord
{
    int32_t m_iId;
    RvCEventFrameTbl m_kFrames;

    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(RvCEventDataRecord, m_kFrames))
};
static_assert(sizeof(RvCEventDataRecord) == 16);

class RvCEventDataTable : public RvTypedDataTable<RvCEventDataRecord>
{
public:
    RvCEventDataTable(const char* pcBinaryPath, const char* pcSchemaPath);
    ~RvCEventDataTable() override;
    RvCEventDataTable(const RvCEventDataTable&) = delete;
    RvCEventDataTable& operator=(const RvCEventDataTable&) = delete;

    static RvCEventDataTable* GetInstance() { return ms_pkInstance; }

private:
    static RvCEventDataTable* ms_pkInstance;
};
