/*
 * Holds the fog settings of a property: a switch and a fog function packed into one word of flags,
 * with a depth and a colour beside it. The setters change only their own bits, while copying,
 * streaming and comparing treat the flags as a whole.
 */
#include "engine/scene/NiFogProperty.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiPoint3.h"

NI_DEFINE_CLASS(NiFogProperty, NiProperty)

[[maybe_unused]] static const bool g_bNiFogPropertyUnit = NiSceneLibraryRegister();

// Fog starts switched off, since no flag is set, with a depth of 1.
NiFogProperty::NiFogProperty() : m_usFlags(0), m_fDepth(1.0f)
{
}

NiFogProperty::~NiFogProperty() = default;

void NiFogProperty::SetFog(bool bFog)
{
    m_usFlags = static_cast<uint16_t>(bFog ? (m_usFlags | FOG_MASK) : (m_usFlags & ~FOG_MASK));
}

void NiFogProperty::SetFogFunction(FogFunction eFunction)
{
    // The old function bits are cleared before the new ones go in, otherwise the two values would
    // be mixed. The mask after the shift cuts off a value too large for the field, so it cannot
    // spill into the fog switch or other flags.
    m_usFlags = static_cast<uint16_t>((m_usFlags & ~FOG_FUNCTION_MASK) |
                                      ((static_cast<unsigned int>(eFunction) << FOG_FUNCTION_POS) & FOG_FUNCTION_MASK));
}

NiObject* NiFogProperty::CreateCopy(NiCopyContext& kContext)
{
    NiFogProperty* pkCopy = new NiFogProperty;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiFogProperty::CopyMembers(NiFogProperty* pkDest, NiCopyContext& kContext)
{
    NiProperty::CopyMembers(pkDest, kContext);
    pkDest->m_usFlags = m_usFlags;
    pkDest->m_fDepth = m_fDepth;
    pkDest->m_kColor = m_kColor;
}

void NiFogProperty::LoadBinary(NiObjectStream& kStream)
{
    NiProperty::LoadBinary(kStream);
    // Flags, depth and colour have no markers between them here, so the order must stay the same
    // as in SaveBinary.
    kStream.Read(m_usFlags);
    kStream.Read(m_fDepth);
    kStream.Read(m_kColor);
}

void NiFogProperty::SaveBinary(NiObjectStream& kStream)
{
    NiProperty::SaveBinary(kStream);
    kStream.Write(m_usFlags);
    kStream.Write(m_fDepth);
    kStream.Write(m_kColor);
}

bool NiFogProperty::IsEqual(const NiObject* pkOther) const
{
    if (!NiProperty::IsEqual(pkOther))
        return false;
    const NiFogProperty* pkFog = static_cast<const NiFogProperty*>(pkOther);
    // The floats are compared exactly, without a tolerance, so a tiny difference in depth makes
    // two properties unequal.
    return pkFog->m_usFlags == m_usFlags && pkFog->m_fDepth == m_fDepth && pkFog->m_kColor == m_kColor;
}

void NiFogProperty::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiProperty::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiFogProperty"));
    kStrings.Append(NiMakeFieldStringBool("m_bFog", GetFog()));
    kStrings.Append(NiMakeFieldStringInt("m_eFogFunction", GetFogFunction()));
    kStrings.Append(NiMakeFieldStringFloat("m_fDepth", m_fDepth));
    // The colour is printed as a point, with red, green and blue in place of x, y and z.
    kStrings.Append(NiMakeFieldStringPoint3("m_kColor", NiPoint3(m_kColor.r, m_kColor.g, m_kColor.b)));
}
