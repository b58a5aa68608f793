/*
 * Holds the shading choice as one bit of a 16-bit flags word. Copying, loading, saving and
 * comparing handle the whole word, while SetSmooth and GetSmooth touch only the lowest bit. Each
 * of these runs the NiProperty part first, which also fixes the order of the data in a stream.
 */
#include "engine/scene/NiShadeProperty.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiShadeProperty, NiProperty)

[[maybe_unused]] static const bool g_bNiShadePropertyUnit = NiSceneLibraryRegister();

NiShadeProperty::NiShadeProperty() : m_usFlags(DEFAULT_FLAGS)
{
}

NiShadeProperty::~NiShadeProperty() = default;

void NiShadeProperty::SetSmooth(bool bOn)
{
    // The other bits survive: 0x0007 becomes 0x0006 when turned off and 0x0007 again when turned
    // on.
    m_usFlags = static_cast<uint16_t>(bOn ? (m_usFlags | SWITCH_MASK) : (m_usFlags & ~SWITCH_MASK));
}

NiObject* NiShadeProperty::CreateCopy(NiCopyContext& kContext)
{
    NiShadeProperty* pkCopy = new NiShadeProperty;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiShadeProperty::CopyMembers(NiShadeProperty* pkDest, NiCopyContext& kContext)
{
    NiProperty::CopyMembers(pkDest, kContext);
    pkDest->m_usFlags = m_usFlags;
}

void NiShadeProperty::LoadBinary(NiObjectStream& kStream)
{
    NiProperty::LoadBinary(kStream);
    kStream.Read(m_usFlags);
}

void NiShadeProperty::SaveBinary(NiObjectStream& kStream)
{
    NiProperty::SaveBinary(kStream);
    kStream.Write(m_usFlags);
}

bool NiShadeProperty::IsEqual(const NiObject* pkOther) const
{
    // Compares the full word, so two smooth properties with 0x0001 and 0x0003 are not equal.
    return NiProperty::IsEqual(pkOther) && static_cast<const NiShadeProperty*>(pkOther)->m_usFlags == m_usFlags;
}

void NiShadeProperty::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiProperty::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiShadeProperty"));
    kStrings.Append(NiMakeFieldStringBool("Smooth", GetSmooth()));
}
