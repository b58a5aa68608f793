/*
 * Writes and reads the requirements as a fixed sequence of fields without names or tags, so both
 * methods must keep the same order. Files older than 0x00010007 end before the two software vertex
 * processing flags.
 */
#include "engine/shaders/NSBRequirements.h"

#include "engine/shaders/NSBStream.h"

bool NSBRequirements::SaveBinary(NiByteStream& kStream) const
{
    NSBWriteU32(kStream, m_uiPSVersion);
    NSBWriteU32(kStream, m_uiVSVersion);
    NSBWriteU32(kStream, m_uiUserVersion);
    NSBWriteU32(kStream, m_uiPlatformFlags);
    NSBWriteBool(kStream, m_bUsesNiRenderState);
    NSBWriteBool(kStream, m_bUsesNiLightState);
    NSBWriteU32(kStream, m_uiBonesPerPartition);
    NSBWriteU32(kStream, m_uiBoneMatrixRegisters);
    NSBWriteU32(kStream, m_uiBoneCalcMethod);
    NSBWriteU32(kStream, m_uiBinormalTangentMethod);
    NSBWriteBool(kStream, m_bSoftwareVPAcceptable);
    NSBWriteBool(kStream, m_bSoftwareVPRequired);
    return true;
}

bool NSBRequirements::LoadBinary(NiByteStream& kStream)
{
    if (!NSBReadU32(kStream, m_uiPSVersion) || !NSBReadU32(kStream, m_uiVSVersion) ||
        !NSBReadU32(kStream, m_uiUserVersion) || !NSBReadU32(kStream, m_uiPlatformFlags) ||
        !NSBReadBool(kStream, m_bUsesNiRenderState) || !NSBReadBool(kStream, m_bUsesNiLightState) ||
        !NSBReadU32(kStream, m_uiBonesPerPartition) || !NSBReadU32(kStream, m_uiBoneMatrixRegisters) ||
        !NSBReadU32(kStream, m_uiBoneCalcMethod) || !NSBReadU32(kStream, m_uiBinormalTangentMethod))
        return false;
    // The two flags keep their current values for older files, which is false in a newly made
    // object. Reading on would take the bytes of whatever record comes next.
    if (NSBGetReadVersion() < 0x00010007)
        return true;
    return NSBReadBool(kStream, m_bSoftwareVPAcceptable) && NSBReadBool(kStream, m_bSoftwareVPRequired);
}
