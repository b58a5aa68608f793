#include "engine/dx9/NiD3DShaderConstantMap.h"

#include "engine/dx9/NiD3DUtility.h"
#include "engine/system/NiMemory.h"

#include <cstring>

#include "engine/system/NiSharedString.h"

namespace {

// Held on the heap so that nothing of it outlives the string table at exit.
NiSharedString* g_pkSCMExtraDataName = nullptr;


} // namespace

NiD3DConstantEntry::NiD3DConstantEntry()
    : m_pcKey(nullptr), m_uiShaderMap(0), m_uiFlags(0), m_uiExtra(0), m_uiShaderRegister(NO_REGISTER),
      m_uiRegisterCount(0), m_pcVariableName(nullptr), m_uiDataSize(0), m_uiDataStride(0), m_pvDataSource(nullptr),
      m_bOwnData(false)
{
}

NiD3DConstantEntry::~NiD3DConstantEntry()
{
    NiFreeBytes(m_pcKey);
    NiFreeBytes(m_pcVariableName);
    if (m_bOwnData)
        NiFreeBytes(const_cast<void*>(m_pvDataSource));
}

void NiD3DConstantEntry::SetKey(const char* pcKey)
{
    NiAssignText(m_pcKey, pcKey, true);
}

void NiD3DConstantEntry::SetVariableName(const char* pcName)
{
    NiAssignText(m_pcVariableName, pcName, true);
}

bool NiD3DConstantEntry::SetData(unsigned int uiSize, unsigned int uiStride, const void* pvData, bool bCopy)
{
    const void* pvSource = pvData;
    if (bCopy && pvData && uiSize) {
        void* pvCopy = NiAllocBytes(uiSize);
        if (!pvCopy)
            return false;
        memcpy(pvCopy, pvData, uiSize);
        pvSource = pvCopy;
    }
    if (m_bOwnData)
        NiFreeBytes(const_cast<void*>(m_pvDataSource));
    m_pvDataSource = pvSource;
    m_bOwnData = bCopy && pvData && uiSize;
    m_uiDataSize = uiSize;
    m_uiDataStride = uiStride;
    return true;
}

const char* NiD3DShaderConstantMap::GetSCMExtraDataName()
{
    return g_pkSCMExtraDataName ? g_pkSCMExtraDataName->c_str() : nullptr;
}

void NiD3DShaderConstantMap::SetSCMExtraDataName(const char* pcName)
{
    delete g_pkSCMExtraDataName;
    g_pkSCMExtraDataName = pcName ? new NiSharedString(pcName) : nullptr;
}
