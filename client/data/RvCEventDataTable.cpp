#include "client/data/RvCEventDataTable.h"

RvCEventDataTable* RvCEventDataTable::ms_pkInstance = nullptr;

RvCEventDataTable::RvCEventDataTable(const char* pcBinaryPath, const char* pcSchemaPath)
    : RvTypedDataTable<RvCEventDataRecord>(pcBinaryPath, pcSchemaPath)
{
    ms_pkInstance = this;
}

RvCEventDataTable::~RvCEventDataTable()
{
    if (ms_pkInstance == this)
        ms_pkInstance = nullptr;
}
