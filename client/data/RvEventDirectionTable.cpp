/*
 * Keeps the global event-direction table pointer: construction claims it, and destruction clears
 * it only if no newer table has taken it.
 */
#include "client/data/RvEventDirectionTable.h"

RvEventDirectionTable* RvEventDirectionTable::ms_pkInstance = nullptr;

RvEventDirectionTable::RvEventDirectionTable(const char* pcBinaryPath, const char* pcSchemaPath)
    : RvTypedDataTable<RvEventDirectionRecord>(pcBinaryPath, pcSchemaPath)
{
    ms_pkInstance = this;
}

RvEventDirectionTable::~RvEventDirectionTable()
{
    if (ms_pkInstance == this)
        ms_pkInstance = nullptr;
}
