/*
 * Keeps one static table of three version numbers, shared by all shader libraries, and finds the
 * slot for a name by a linear search.
 */
#include "engine/dx9/NiD3DShaderLib.h"

#include <windows.h>

unsigned int NiD3DShaderLib::ms_auiShaderVersions[3] = {0, 0, 0};

namespace {

constexpr const char* g_apcVersionNames[3] = {"PSVERSION", "VSVERSION", "USERVERSION"};

// The names and the version table share their index, so "VSVERSION" gives slot 1. A null name ends
// the loop at once and gives -1.
int VersionSlot(const char* pcName)
{
    for (int i = 0; pcName && i < 3; ++i) {
        if (_stricmp(pcName, g_apcVersionNames[i]) == 0)
            return i;
    }
    return -1;
}

} // namespace

NiD3DShaderLib::NiD3DShaderLib(const char* pcName) : NiShaderLib(pcName), m_pkRenderer(nullptr)
{
}

NiD3DShaderLib::~NiD3DShaderLib()
{
    m_spDescription = nullptr;
}

void NiD3DShaderLib::SetShaderVersion(const char* pcName, unsigned int uiVersion)
{
    const int iSlot = VersionSlot(pcName);
    if (iSlot >= 0)
        ms_auiShaderVersions[iSlot] = uiVersion;
}

unsigned int NiD3DShaderLib::GetShaderVersion(const char* pcName)
{
    const int iSlot = VersionSlot(pcName);
    return iSlot >= 0 ? ms_auiShaderVersions[iSlot] : 0x7FFFFFFFu;
}
