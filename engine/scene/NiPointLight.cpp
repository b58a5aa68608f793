/*
 * Stores the three attenuation factors of a point light and carries them through copying,
 * streaming, comparison and field strings. Each of those methods runs the NiLight part first and
 * then handles the factors in the order constant, linear, quadratic. The fading itself is not
 * computed here; the setters raise m_uiRevID so that a change can be noticed by comparing
 * revisions.
 */
#include "engine/scene/NiPointLight.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiPointLight, NiLight)

[[maybe_unused]] static const bool g_bNiPointLightUnit = NiSceneLibraryRegister();

NiPointLight::NiPointLight() : m_fAtten0(1.0f), m_fAtten1(0.0f), m_fAtten2(0.0f)
{
}

NiPointLight::~NiPointLight() = default;

// The revision rises even when the new value equals the old one, and the factor is stored without
// a range check. The other two setters work the same way.
void NiPointLight::SetConstantAttenuation(float fAtten)
{
    m_fAtten0 = fAtten;
    ++m_uiRevID;
}

void NiPointLight::SetLinearAttenuation(float fAtten)
{
    m_fAtten1 = fAtten;
    ++m_uiRevID;
}

void NiPointLight::SetQuadraticAttenuation(float fAtten)
{
    m_fAtten2 = fAtten;
    ++m_uiRevID;
}

NiObject* NiPointLight::CreateCopy(NiCopyContext& kContext)
{
    NiPointLight* pkCopy = new NiPointLight;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiPointLight::CopyMembers(NiPointLight* pkDest, NiCopyContext& kContext)
{
    NiLight::CopyMembers(pkDest, kContext);
    // Written directly rather than through the setters, so these three lines do not raise the
    // destination's revision.
    pkDest->m_fAtten0 = m_fAtten0;
    pkDest->m_fAtten1 = m_fAtten1;
    pkDest->m_fAtten2 = m_fAtten2;
}

void NiPointLight::LoadBinary(NiObjectStream& kStream)
{
    NiLight::LoadBinary(kStream);
    // The stream holds bare floats with no tags, so the order here must match SaveBinary exactly.
    kStream.Read(m_fAtten0);
    kStream.Read(m_fAtten1);
    kStream.Read(m_fAtten2);
}

void NiPointLight::SaveBinary(NiObjectStream& kStream)
{
    NiLight::SaveBinary(kStream);
    kStream.Write(m_fAtten0);
    kStream.Write(m_fAtten1);
    kStream.Write(m_fAtten2);
}

bool NiPointLight::IsEqual(const NiObject* pkOther) const
{
    if (!NiLight::IsEqual(pkOther))
        return false;
    const NiPointLight* pkLight = static_cast<const NiPointLight*>(pkOther);
    // Exact float comparison with no tolerance: a factor that differs in its last bit makes the
    // lights unequal.
    return pkLight->m_fAtten0 == m_fAtten0 && pkLight->m_fAtten1 == m_fAtten1 && pkLight->m_fAtten2 == m_fAtten2;
}

void NiPointLight::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiLight::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiPointLight"));
    kStrings.Append(NiMakeFieldStringFloat("m_fAtten0", m_fAtten0));
    kStrings.Append(NiMakeFieldStringFloat("m_fAtten1", m_fAtten1));
    kStrings.Append(NiMakeFieldStringFloat("m_fAtten2", m_fAtten2));
}
