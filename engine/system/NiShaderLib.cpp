/*
 * Owns a copy of the library's name and supplies the lookup that finds nothing, for derived
 * libraries to override. The name is also null when its storage could not be had.
 */
#include "engine/system/NiShaderLib.h"

#include "engine/system/NiMemory.h"

#include <cstring>

NiShaderLib::NiShaderLib(const char* pcName) : m_pcName(nullptr)
{
    if (pcName && *pcName) {
        size_t stLength = strlen(pcName);
        m_pcName = static_cast<char*>(NiAllocBytes(stLength + 1));
        if (m_pcName)
            memcpy(m_pcName, pcName, stLength + 1);
    }
}

NiShaderLib::~NiShaderLib()
{
    NiFreeBytes(m_pcName);
}

NiShader* NiShaderLib::GetShader(NiRenderer*, const char*, unsigned int)
{
    return nullptr;
}
