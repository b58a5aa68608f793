/*
 * Turns a failed lookup into an empty text instead of null.
 */
#include "client/data/RvStringDataTable.h"

const char* RvStringDataTable::FindText(int32_t iId) const
{
    const RvMessageRecord* pkRecord = FindMessage(iId);
    return pkRecord ? pkRecord->m_kText.c_str() : "";
}
