/*
 * Keeps a light's dimmer and colours together with a counter that shows when data cached from them
 * is stale. The setters and LoadBinary add to the counter even if the new value equals the old
 * one. Copying carries the counter along, while saving and comparing leave it out.
 */
#include "engine/scene/NiLight.h"

#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiRenderer.h"

NI_DEFINE_CLASS(NiLight, NiDynamicEffect)

namespace {

char* MakeLightColorLine(const char* pcName, const NiColor& kColor)
{
    // The colour borrows the point format, with r, g, b in the places of x, y, z.
    return NiMakeFieldStringPoint3(pcName, NiPoint3(kColor.r, kColor.g, kColor.b));
}

} // namespace

// m_kAmb is not listed, so its black start comes from NiColor's default constructor.
NiLight::NiLight()
    : m_fDimmer(1.0f), m_kDiff(1.0f, 1.0f, 1.0f), m_kSpec(1.0f, 1.0f, 1.0f), m_uiRevID(0), m_pvRendererData(nullptr)
{
}

NiLight::~NiLight()
{
    // The renderer has to let go of the light while the object still exists, since its cached data
    // hangs on m_pvRendererData.
    NiRenderer::PurgeEffect(this);
}

void NiLight::SetDimmer(float fDimmer)
{
    m_fDimmer = fDimmer;
    ++m_uiRevID;
}

void NiLight::SetAmbientColor(const NiColor& kColor)
{
    m_kAmb = kColor;
    ++m_uiRevID;
}

void NiLight::SetDiffuseColor(const NiColor& kColor)
{
    m_kDiff = kColor;
    ++m_uiRevID;
}

void NiLight::SetSpecularColor(const NiColor& kColor)
{
    m_kSpec = kColor;
    ++m_uiRevID;
}

void NiLight::CopyMembers(NiLight* pkDest, NiCopyContext& kContext)
{
    NiDynamicEffect::CopyMembers(pkDest, kContext);
    pkDest->m_fDimmer = m_fDimmer;
    pkDest->m_kAmb = m_kAmb;
    pkDest->m_kDiff = m_kDiff;
    pkDest->m_kSpec = m_kSpec;
    // m_pvRendererData is deliberately left out: it belongs to the source light, and a new copy
    // keeps the null from its constructor.
    pkDest->m_uiRevID = m_uiRevID;
}

void NiLight::LoadBinary(NiObjectStream& kStream)
{
    NiDynamicEffect::LoadBinary(kStream);
    kStream.Read(m_fDimmer);
    kStream.Read(m_kAmb);
    kStream.Read(m_kDiff);
    kStream.Read(m_kSpec);
    // The reads above bypass the setters, so one step here covers all four values.
    ++m_uiRevID;
}

void NiLight::SaveBinary(NiObjectStream& kStream)
{
    NiDynamicEffect::SaveBinary(kStream);
    kStream.Write(m_fDimmer);
    kStream.Write(m_kAmb);
    kStream.Write(m_kDiff);
    kStream.Write(m_kSpec);
}

bool NiLight::IsEqual(const NiObject* pkOther) const
{
    if (!NiDynamicEffect::IsEqual(pkOther))
        return false;
    const NiLight* pkLight = static_cast<const NiLight*>(pkOther);
    // Floats are compared exactly, so dimmers of 0.5 and 0.5001 make two lights unequal.
    return pkLight->m_fDimmer == m_fDimmer && pkLight->m_kAmb == m_kAmb && pkLight->m_kDiff == m_kDiff &&
           pkLight->m_kSpec == m_kSpec;
}

void NiLight::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiDynamicEffect::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiLight"));
    kStrings.Append(NiMakeFieldStringFloat("m_fDimmer", m_fDimmer));
    kStrings.Append(MakeLightColorLine("m_kAmb", m_kAmb));
    kStrings.Append(MakeLightColorLine("m_kDiff", m_kDiff));
    kStrings.Append(MakeLightColorLine("m_kSpec", m_kSpec));
    kStrings.Append(NiMakeFieldStringUInt("m_uiRevID", m_uiRevID));
}
