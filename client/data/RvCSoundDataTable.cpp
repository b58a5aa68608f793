#include "client/data/RvCSoundDataTable.h"

#include <cstring>

const char* SoundRecord::GetFileName() const
{
    return std::memchr(m_acFileName, 0, sizeof(m_acFileName)) ? m_acFileName : nullptr;
}

const char* SoundRecord::GetPathFormat() const
{
    if (m_ucKind == KIND_EFFECT)
        return "sound/se/%s";
    if (m_ucKind == KIND_MUSIC)
        return "sound/bgm/%s";
    return nullptr;
}

RvCSoundDataTable* RvCSoundDataTable::ms_pkInstance = nullptr;

RvCSoundDataTable::RvCSoundDataTable()
{
    ms_pkInstance = this;
}

RvCSoundDataTable::RvCSoundDataTable(const char* pcBinaryPath, const char* pcSchemaPath)
    : RvTypedDataTable<SoundRecord>(pcBinaryPath, pcSchemaPath)
{
    ms_pkInstance = this;
}

RvCSoundDataTable::~RvCSoundDataTable()
{
    ms_pkInstance = nullptr;
}
