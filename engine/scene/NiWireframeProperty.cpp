/*
 * Stores the wireframe switch in bit 0 of a 16-bit flag word, and copies, streams and compares
 * that word whole after the NiProperty part.
 */
#include "engine/scene/NiWireframeProperty.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiWireframeProperty, NiProperty)

[[maybe_unused]] static const bool g_bNiWireframePropertyUnit = NiSceneLibraryRegister();

NiWireframeProperty::NiWireframeProperty() : m_usFlags(DEFAULT_FLAGS)
{
}

NiWireframeProperty::~NiWireframeProperty() = default;

void NiWireframeProperty::SetWireframe(bool bOn)
{
    // Touches bit 0 only: 0x0006 becomes 0x0007 when switched on and 0x0006 again when switched
    // off.
    m_usFlags = static_cast<uint16_t>(bOn ? (m_usFlags | SWITCH_MASK) : (m_usFlags & ~SWITCH_MASK));
}

NiObject* NiWireframeProperty::CreateCopy(NiCopyContext& kContext)
{
    NiWireframeProperty* pkCopy = new NiWireframeProperty;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiWireframeProperty::CopyMembers(NiWireframeProperty* pkDest, NiCopyContext& kContext)
{
    NiProperty::CopyMembers(pkDest, kContext);
    pkDest->m_usFlags = m_usFlags;
}

void NiWireframeProperty::LoadBinary(NiObjectStream& kStream)
{
    NiProperty::LoadBinary(kStream);
    // The word is taken as read, without masking, so bits other than the switch survive a load and
    // a later save.
    kStream.Read(m_usFlags);
}

void NiWireframeProperty::SaveBinary(NiObjectStream& kStream)
{
    NiProperty::SaveBinary(kStream);
    kStream.Write(m_usFlags);
}

bool NiWireframeProperty::IsEqual(const NiObject* pkOther) const
{
    // Bits other than the switch count too: 0x0001 and 0x0003 are both wireframe but not equal.
    return NiProperty::IsEqual(pkOther) && static_cast<const NiWireframeProperty*>(pkOther)->m_usFlags == m_usFlags;
}

void NiWireframeProperty::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiProperty::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiWireframeProperty"));
    kStrings.Append(NiMakeFieldStringBool("Wireframe", GetWireframe()));
}
