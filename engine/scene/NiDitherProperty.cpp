/*
 * Holds a dithering switch as one bit in a word of flags, and copies, streams and compares that
 * word as a whole, so bits other than the switch are carried along too.
 */
#include "engine/scene/NiDitherProperty.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiDitherProperty, NiProperty)

[[maybe_unused]] static const bool g_bNiDitherPropertyUnit = NiSceneLibraryRegister();

NiDitherProperty::NiDitherProperty() : m_usFlags(DEFAULT_FLAGS)
{
}

NiDitherProperty::~NiDitherProperty() = default;

void NiDitherProperty::SetDithering(bool bOn)
{
    // Only the switch bit changes. The arithmetic is done in a wider integer type, hence the cast
    // back to 16 bits.
    m_usFlags = static_cast<uint16_t>(bOn ? (m_usFlags | SWITCH_MASK) : (m_usFlags & ~SWITCH_MASK));
}

NiObject* NiDitherProperty::CreateCopy(NiCopyContext& kContext)
{
    NiDitherProperty* pkCopy = new NiDitherProperty;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiDitherProperty::CopyMembers(NiDitherProperty* pkDest, NiCopyContext& kContext)
{
    NiProperty::CopyMembers(pkDest, kContext);
    pkDest->m_usFlags = m_usFlags;
}

void NiDitherProperty::LoadBinary(NiObjectStream& kStream)
{
    NiProperty::LoadBinary(kStream);
    // Read straight after the base data, matching SaveBinary; a change to one needs the same
    // change in the other.
    kStream.Read(m_usFlags);
}

void NiDitherProperty::SaveBinary(NiObjectStream& kStream)
{
    NiProperty::SaveBinary(kStream);
    kStream.Write(m_usFlags);
}

bool NiDitherProperty::IsEqual(const NiObject* pkOther) const
{
    // The base comparison comes first because the cast relies on it having turned down objects of
    // another class.
    return NiProperty::IsEqual(pkOther) && static_cast<const NiDitherProperty*>(pkOther)->m_usFlags == m_usFlags;
}

void NiDitherProperty::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiProperty::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiDitherProperty"));
    kStrings.Append(NiMakeFieldStringBool("Dithering", GetDithering()));
}
