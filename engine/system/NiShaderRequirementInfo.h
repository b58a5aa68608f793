#pragma once
// What a shader needs of the machine: the ranges of vertex-shader, pixel-shader and user
// versions, the platforms, the bones per skin partition, how binormals and tangents are made,
// and whether software vertex processing is acceptable or required. Each range starts empty
// (minimum 0xFFFFFFFF, maximum 0) and widens with every version added.

#include "engine/system/NiShaderInfoBase.h"

NI_DECLARE_HANDLE(NiShaderRequirementInfo);

class NiShaderRequirementInfo : public NiShaderInfoBase
{
public:
    NiShaderRequirementInfo();
    ~NiShaderRequirementInfo() override;

    void AddVertexShaderVersion(unsigned int uiVersion);
    void AddPixelShaderVersion(unsigned int uiVersion);
    void AddUserVersion(unsigned int uiVersion);
    unsigned int GetMinVertexShaderVersion() const { return m_uiMinVertexShaderVersion; }
    unsigned int GetMaxVertexShaderVersion() const { return m_uiMaxVertexShaderVersion; }
    unsigned int GetMinPixelShaderVersion() const { return m_uiMinPixelShaderVersion; }
    unsigned int GetMaxPixelShaderVersion() const { return m_uiMaxPixelShaderVersion; }
    unsigned int GetMinUserVersion() const { return m_uiMinUserVersion; }
    unsigned int GetMaxUserVersion() const { return m_uiMaxUserVersion; }

    unsigned int GetPlatformFlags() const { return m_uiPlatformFlags; }
    void SetPlatformFlags(unsigned int uiFlags) { m_uiPlatformFlags = uiFlags; }
    void AddPlatformFlags(unsigned int uiFlags) { m_uiPlatformFlags |= uiFlags; }
    void RemovePlatformFlags(unsigned int uiFlags) { m_uiPlatformFlags &= ~uiFlags; }

    unsigned int GetBonesPerPartition() const { return m_uiBonesPerPartition; }
    void SetBonesPerPartition(unsigned int uiBones) { m_uiBonesPerPartition = uiBones; }
    unsigned int GetBinormalTangentMethod() const { return m_uiBinormalTangentMethod; }
    void SetBinormalTangentMethod(unsigned int uiMethod) { m_uiBinormalTangentMethod = uiMethod; }

    bool GetSoftwareVertexProcessingAcceptable() const { return m_bSoftwareVPAcceptable; }
    void SetSoftwareVertexProcessingAcceptable(bool bAcceptable) { m_bSoftwareVPAcceptable = bAcceptable; }
    bool GetSoftwareVertexProcessingRequired() const { return m_bSoftwareVPRequired; }
    void SetSoftwareVertexProcessingRequired(bool bRequired) { m_bSoftwareVPRequired = bRequired; }

private:
    unsigned int m_uiMinVertexShaderVersion;
    unsigned int m_uiMaxVertexShaderVersion;
    unsigned int m_uiMinPixelShaderVersion;
    unsigned int m_uiMaxPixelShaderVersion;
    unsigned int m_uiMinUserVersion;
    unsigned int m_uiMaxUserVersion;
    unsigned int m_uiPlatformFlags;
    unsigned int m_uiBonesPerPartition;
    unsigned int m_uiBinormalTangentMethod;
    bool m_bSoftwareVPAcceptable;
    bool m_bSoftwareVPRequired;
};
