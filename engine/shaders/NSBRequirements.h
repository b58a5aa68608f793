/*
 * A plain record of the shader versions, platforms and skinning settings that an implementation
 * asks for. NSBShader compares the versions, platform flags and software flags with the renderer's
 * limits to choose an implementation, and copies most of the fields into the shader info it
 * publishes. The setters check nothing, and the values interact only when the shader rates them.
 */
#pragma once
// What an implementation needs of the hardware and of skinning.

#include "engine/system/NiMemory.h"

#include <cstdint>

class NiByteStream;

// A new object asks for nothing: zero versions and platform flags place no demand of their own
// when NSBShader::RateImplementation looks at them.
class NSBRequirements : public NiMemObject
{
public:
    uint32_t GetPSVersion() const { return m_uiPSVersion; }
    void SetPSVersion(uint32_t uiVersion) { m_uiPSVersion = uiVersion; }
    uint32_t GetVSVersion() const { return m_uiVSVersion; }
    void SetVSVersion(uint32_t uiVersion) { m_uiVSVersion = uiVersion; }
    uint32_t GetUserVersion() const { return m_uiUserVersion; }
    void SetUserVersion(uint32_t uiVersion) { m_uiUserVersion = uiVersion; }
    uint32_t GetPlatformFlags() const { return m_uiPlatformFlags; }
    void SetPlatformFlags(uint32_t uiFlags) { m_uiPlatformFlags = uiFlags; }
    bool UsesNiRenderState() const { return m_bUsesNiRenderState; }
    void SetUsesNiRenderState(bool bUses) { m_bUsesNiRenderState = bUses; }
    bool UsesNiLightState() const { return m_bUsesNiLightState; }
    void SetUsesNiLightState(bool bUses) { m_bUsesNiLightState = bUses; }
    uint32_t GetBonesPerPartition() const { return m_uiBonesPerPartition; }
    void SetBonesPerPartition(uint32_t uiBones) { m_uiBonesPerPartition = uiBones; }
    uint32_t GetBoneMatrixRegisters() const { return m_uiBoneMatrixRegisters; }
    void SetBoneMatrixRegisters(uint32_t uiRows) { m_uiBoneMatrixRegisters = uiRows; }
    uint32_t GetBoneCalcMethod() const { return m_uiBoneCalcMethod; }
    void SetBoneCalcMethod(uint32_t uiMethod) { m_uiBoneCalcMethod = uiMethod; }
    uint32_t GetBinormalTangentMethod() const { return m_uiBinormalTangentMethod; }
    void SetBinormalTangentMethod(uint32_t uiMethod) { m_uiBinormalTangentMethod = uiMethod; }
    bool GetSoftwareVPAcceptable() const { return m_bSoftwareVPAcceptable; }
    void SetSoftwareVPAcceptable(bool bAcceptable) { m_bSoftwareVPAcceptable = bAcceptable; }
    bool GetSoftwareVPRequired() const { return m_bSoftwareVPRequired; }
    void SetSoftwareVPRequired(bool bRequired) { m_bSoftwareVPRequired = bRequired; }

    bool SaveBinary(NiByteStream& kStream) const;
    bool LoadBinary(NiByteStream& kStream);

private:
    // NSBShader::RateImplementation reads 0 as 0xFFFF0000 here, and as 0xFFFE0000 for the vertex
    // and user versions, before comparing with the limits.
    uint32_t m_uiPSVersion = 0;
    uint32_t m_uiVSVersion = 0;
    uint32_t m_uiUserVersion = 0;
    // A bit mask in which one bit shared with the renderer is enough. 0 skips the platform test.
    uint32_t m_uiPlatformFlags = 0;
    bool m_bUsesNiRenderState = false;
    bool m_bUsesNiLightState = false;
    // The value in slot 0 of the shader also becomes the value of the whole shader info.
    uint32_t m_uiBonesPerPartition = 0;
    uint32_t m_uiBoneMatrixRegisters = 0;
    uint32_t m_uiBoneCalcMethod = 0;
    uint32_t m_uiBinormalTangentMethod = 0;
    // Matters only when the vertex version is above the hardware maximum: with this set, a
    // renderer capable of software processing may still use the implementation.
    bool m_bSoftwareVPAcceptable = false;
    // Forces software processing whatever the vertex version is, and rules the implementation out
    // on a renderer that cannot do it.
    bool m_bSoftwareVPRequired = false;
};
