/*
 * Maintains the single shared pointer to the RvCItemDataTable object and gathers fortune records
 * that share an id.
 */
#include "client/data/RvItemTables.h"

RvCItemDataTable* RvCItemDataTable::ms_pkInstance = nullptr;

RvCItemDataTable::RvCItemDataTable()
{
    ms_pkInstance = this;
}

RvCItemDataTable::RvCItemDataTable(const char* pcBinaryPath, const char* pcSchemaPath)
    : RvTypedDataTable<RvCItemDataRecord>(pcBinaryPath, pcSchemaPath)
{
    ms_pkInstance = this;
}

RvCItemDataTable::~RvCItemDataTable()
{
    ms_pkInstance = nullptr;
}

std::vector<const RvCFortuneDataRecord*> RvCFortuneDataTable::FindAll(int32_t iId) const
{
    std::vector<const RvCFortuneDataRecord*> kFound;
    uint32_t uiKey = static_cast<uint32_t>(iId);
    // Runs to the end instead of stopping at the first match, because ids may repeat; the results
    // point into the table's own records.
    for (int32_t i = 0; i < m_iRecordCount; ++i) {
        if (RecordKey(m_pkRecords[i]) == uiKey)
            kFound.push_back(&m_pkRecords[i]);
    }
    return kFound;
}
