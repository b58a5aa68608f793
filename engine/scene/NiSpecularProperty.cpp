/*
 * Keeps the specular switch as bit 0 of a 16-bit flags word and copies, streams and compares that
 * word whole, so bits without a meaning here survive.
 */
#include "engine/scene/NiSpecularProperty.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiSpecularProperty, NiProperty)

[[maybe_unused]] static const bool g_bNiSpecularPropertyUnit = NiSceneLibraryRegister();

NiSpecularProperty::NiSpecularProperty() : m_usFlags(DEFAULT_FLAGS)
{
}

NiSpecularProperty::~NiSpecularProperty() = default;

void NiSpecularProperty::SetSpecular(bool bOn)
{
    // Only bit 0 changes: flags 0x0006 become 0x0007 when turned on and 0x0006 again when turned
    // off. The cast is needed because the bit operations work on int.
    m_usFlags = static_cast<uint16_t>(bOn ? (m_usFlags | SWITCH_MASK) : (m_usFlags & ~SWITCH_MASK));
}

NiObject* NiSpecularProperty::CreateCopy(NiCopyContext& kContext)
{
    NiSpecularProperty* pkCopy = new NiSpecularProperty;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiSpecularProperty::CopyMembers(NiSpecularProperty* pkDest, NiCopyContext& kContext)
{
    NiProperty::CopyMembers(pkDest, kContext);
    pkDest->m_usFlags = m_usFlags;
}

void NiSpecularProperty::LoadBinary(NiObjectStream& kStream)
{
    NiProperty::LoadBinary(kStream);
    kStream.Read(m_usFlags);
}

void NiSpecularProperty::SaveBinary(NiObjectStream& kStream)
{
    NiProperty::SaveBinary(kStream);
    kStream.Write(m_usFlags);
}

bool NiSpecularProperty::IsEqual(const NiObject* pkOther) const
{
    // The whole word counts, so flags 0x0001 and 0x0003 compare as different although GetSpecular
    // answers true for both.
    return NiProperty::IsEqual(pkOther) && static_cast<const NiSpecularProperty*>(pkOther)->m_usFlags == m_usFlags;
}

void NiSpecularProperty::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiProperty::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiSpecularProperty"));
    // Lists the switch alone; the other flag bits do not show in the listing.
    kStrings.Append(NiMakeFieldStringBool("Specular", GetSpecular()));
}
