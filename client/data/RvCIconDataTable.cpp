#include "client/data/RvCIconDataTable.h"

void RvCIconDataTable::IndexRecords(int32_t iCount)
{
    // A text that fills its field to the end still reads as a C string.
    for (int32_t i = 0; i < m_iRecordCount; ++i)
        m_pkRecords[i].m_aucBytes[sizeof(RvCIconDataRecord) - 1] = 0;
    RvNarrowKeyTable<RvCIconDataRecord, uint16_t>::IndexRecords(iCount);
}
