/*
 * Collects a shader's version needs by folding each added version into a minimum and maximum, with
 * one shared helper serving the three separate ranges.
 */
#include "engine/system/NiShaderRequirementInfo.h"

namespace {

void WidenRequirementRange(unsigned int& uiMin, unsigned int& uiMax, unsigned int uiVersion)
{
    // Two independent tests, because the first version must set both ends: adding 5 to an empty
    // range gives 5 to 5, and adding 3 then gives 3 to 5.
    if (uiVersion < uiMin)
        uiMin = uiVersion;
    if (uiVersion > uiMax)
        uiMax = uiVersion;
}

} // namespace

// Until a version is added, minimum exceeds maximum, which marks the range as empty.
NiShaderRequirementInfo::NiShaderRequirementInfo()
    : m_uiMinVertexShaderVersion(0xFFFFFFFFu), m_uiMaxVertexShaderVersion(0), m_uiMinPixelShaderVersion(0xFFFFFFFFu),
      m_uiMaxPixelShaderVersion(0), m_uiMinUserVersion(0xFFFFFFFFu), m_uiMaxUserVersion(0), m_uiPlatformFlags(0),
      m_uiBonesPerPartition(0), m_uiBinormalTangentMethod(0), m_bSoftwareVPAcceptable(false),
      m_bSoftwareVPRequired(false)
{
}

NiShaderRequirementInfo::~NiShaderRequirementInfo() = default;

void NiShaderRequirementInfo::AddVertexShaderVersion(unsigned int uiVersion)
{
    WidenRequirementRange(m_uiMinVertexShaderVersion, m_uiMaxVertexShaderVersion, uiVersion);
}

void NiShaderRequirementInfo::AddPixelShaderVersion(unsigned int uiVersion)
{
    WidenRequirementRange(m_uiMinPixelShaderVersion, m_uiMaxPixelShaderVersion, uiVersion);
}

void NiShaderRequirementInfo::AddUserVersion(unsigned int uiVersion)
{
    WidenRequirementRange(m_uiMinUserVersion, m_uiMaxUserVersion, uiVersion);
}
