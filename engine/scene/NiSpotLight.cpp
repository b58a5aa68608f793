/*
 * Adds a cone angle, a fall-off exponent and a world direction to a point light. Angle and
 * exponent are settings that are streamed and compared, and their setters raise the revision
 * count. The direction is derived from the world transform by UpdateWorldData, so it is neither
 * saved nor compared.
 */
#include "engine/scene/NiSpotLight.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiSpotLight, NiPointLight)

[[maybe_unused]] static const bool g_bNiSpotLightUnit = NiSceneLibraryRegister();

NiSpotLight::NiSpotLight() : m_kWorldDir(1.0f, 0.0f, 0.0f), m_fSpotAngle(45.0f), m_fSpotExponent(1.0f)
{
}

NiSpotLight::~NiSpotLight() = default;

void NiSpotLight::SetSpotAngle(float fDegrees)
{
    m_fSpotAngle = fDegrees;
    // Raised on each call, even when the angle is unchanged, so code that compares revision counts
    // sees a change.
    ++m_uiRevID;
}

void NiSpotLight::SetSpotExponent(float fExponent)
{
    m_fSpotExponent = fExponent;
    ++m_uiRevID;
}

void NiSpotLight::UpdateWorldData()
{
    NiPointLight::UpdateWorldData();
    // Taken after the base update so that the axis belongs to the refreshed world data.
    m_kWorldDir = GetWorldXAxis();
}

NiObject* NiSpotLight::CreateCopy(NiCopyContext& kContext)
{
    NiSpotLight* pkCopy = new NiSpotLight;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiSpotLight::CopyMembers(NiSpotLight* pkDest, NiCopyContext& kContext)
{
    NiPointLight::CopyMembers(pkDest, kContext);
    // The derived direction is copied too, so the copy has the source's direction before its own
    // first update.
    pkDest->m_kWorldDir = m_kWorldDir;
    pkDest->m_fSpotAngle = m_fSpotAngle;
    pkDest->m_fSpotExponent = m_fSpotExponent;
}

void NiSpotLight::LoadBinary(NiObjectStream& kStream)
{
    NiPointLight::LoadBinary(kStream);
    // Angle first and then exponent, the order SaveBinary writes. The direction stays as it was
    // until UpdateWorldData runs.
    kStream.Read(m_fSpotAngle);
    kStream.Read(m_fSpotExponent);
}

void NiSpotLight::SaveBinary(NiObjectStream& kStream)
{
    NiPointLight::SaveBinary(kStream);
    kStream.Write(m_fSpotAngle);
    kStream.Write(m_fSpotExponent);
}

bool NiSpotLight::IsEqual(const NiObject* pkOther) const
{
    if (!NiPointLight::IsEqual(pkOther))
        return false;
    const NiSpotLight* pkLight = static_cast<const NiSpotLight*>(pkOther);
    // Exact float comparison: a NaN in either setting makes a light unequal even to itself.
    return pkLight->m_fSpotAngle == m_fSpotAngle && pkLight->m_fSpotExponent == m_fSpotExponent;
}

void NiSpotLight::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiPointLight::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiSpotLight"));
    kStrings.Append(NiMakeFieldStringPoint3("m_kWorldDir", m_kWorldDir));
    kStrings.Append(NiMakeFieldStringFloat("m_fSpotAngle", m_fSpotAngle));
    kStrings.Append(NiMakeFieldStringFloat("m_fSpotExponent", m_fSpotExponent));
}
