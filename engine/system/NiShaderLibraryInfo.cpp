/*
 * Gathers what a library's shaders need: each added version widens a minimum and maximum pair,
 * platform flags pile up, and shader descriptions are held by counted handles. Nothing here
 * narrows a range or clears a flag.
 */
#include "engine/system/NiShaderLibraryInfo.h"

NiShaderLibraryInfo::NiShaderLibraryInfo()
    : m_uiMinPixelShaderVersion(0xFFFFFFFFu), m_uiMaxPixelShaderVersion(0), m_uiMinVertexShaderVersion(0xFFFFFFFFu),
      m_uiMaxVertexShaderVersion(0), m_uiMinUserVersion(0xFFFFFFFFu), m_uiMaxUserVersion(0), m_uiPlatformFlags(0),
      m_kShaders(0, 4)
{
}

NiShaderLibraryInfo::~NiShaderLibraryInfo() = default;

void NiShaderLibraryInfo::AddPixelShaderVersion(unsigned int uiVersion)
{
    // Two separate tests, since the first version must set both ends: adding 5 to the empty range
    // gives minimum 5 and maximum 5.
    if (uiVersion < m_uiMinPixelShaderVersion)
        m_uiMinPixelShaderVersion = uiVersion;
    if (uiVersion > m_uiMaxPixelShaderVersion)
        m_uiMaxPixelShaderVersion = uiVersion;
}

void NiShaderLibraryInfo::AddVertexShaderVersion(unsigned int uiVersion)
{
    if (uiVersion < m_uiMinVertexShaderVersion)
        m_uiMinVertexShaderVersion = uiVersion;
    if (uiVersion > m_uiMaxVertexShaderVersion)
        m_uiMaxVertexShaderVersion = uiVersion;
}

void NiShaderLibraryInfo::AddUserVersion(unsigned int uiVersion)
{
    if (uiVersion < m_uiMinUserVersion)
        m_uiMinUserVersion = uiVersion;
    if (uiVersion > m_uiMaxUserVersion)
        m_uiMaxUserVersion = uiVersion;
}

void NiShaderLibraryInfo::AddPlatformFlags(unsigned int uiFlags)
{
    m_uiPlatformFlags |= uiFlags;
}

bool NiShaderLibraryInfo::AddShaderInfo(NiShaderInfoBase* pkInfo)
{
    // True for null too, so a true answer does not prove that the count grew.
    if (!pkInfo)
        return true;
    return m_kShaders.Add(pkInfo) >= 0;
}
