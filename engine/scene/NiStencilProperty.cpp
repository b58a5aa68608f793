/*
 * Stores the stencil settings as one packed 16-bit flags word plus a 32-bit reference and mask.
 * Accessors reach the packed parts through GetField and SetField, while copying, streaming and
 * comparison treat the word as a unit. The listing unpacks it again into separate values.
 */
#include "engine/scene/NiStencilProperty.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiStencilProperty, NiProperty)

[[maybe_unused]] static const bool g_bNiStencilPropertyUnit = NiSceneLibraryRegister();

// DEFAULT_FLAGS is 7 shifted left by 12, or 0x7000: function ALWAYS with every other field 0.
NiStencilProperty::NiStencilProperty() : m_usFlags(DEFAULT_FLAGS), m_uiRef(0), m_uiMask(0xFFFFFFFFu)
{
}

NiStencilProperty::~NiStencilProperty() = default;

void NiStencilProperty::SetStencilOn(bool bOn)
{
    // SetField clears the bit before setting it, so the other fields stay: 0x7000 becomes 0x7001
    // when turned on.
    SetField(ENABLE_MASK, 0, bOn ? 1 : 0);
}

NiObject* NiStencilProperty::CreateCopy(NiCopyContext& kContext)
{
    NiStencilProperty* pkCopy = new NiStencilProperty;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiStencilProperty::CopyMembers(NiStencilProperty* pkDest, NiCopyContext& kContext)
{
    NiProperty::CopyMembers(pkDest, kContext);
    pkDest->m_usFlags = m_usFlags;
    pkDest->m_uiRef = m_uiRef;
    pkDest->m_uiMask = m_uiMask;
}

void NiStencilProperty::LoadBinary(NiObjectStream& kStream)
{
    NiProperty::LoadBinary(kStream);
    // Flags, reference, mask: the order and widths must match SaveBinary, or the values after them
    // in the stream are misread.
    kStream.Read(m_usFlags);
    kStream.Read(m_uiRef);
    kStream.Read(m_uiMask);
}

void NiStencilProperty::SaveBinary(NiObjectStream& kStream)
{
    NiProperty::SaveBinary(kStream);
    kStream.Write(m_usFlags);
    kStream.Write(m_uiRef);
    kStream.Write(m_uiMask);
}

bool NiStencilProperty::IsEqual(const NiObject* pkOther) const
{
    if (!NiProperty::IsEqual(pkOther))
        return false;
    const NiStencilProperty* pkStencil = static_cast<const NiStencilProperty*>(pkOther);
    // Reference and mask count even while the test is off, so two properties with the test
    // disabled can still differ.
    return pkStencil->m_usFlags == m_usFlags && pkStencil->m_uiRef == m_uiRef && pkStencil->m_uiMask == m_uiMask;
}

void NiStencilProperty::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiProperty::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiStencilProperty"));
    kStrings.Append(NiMakeFieldStringBool("m_bEnable", GetStencilOn()));
    // The enum settings are listed as numbers; a default property shows function 7, and 0 for the
    // three actions and the draw mode.
    kStrings.Append(NiMakeFieldStringInt("m_eStencilFunc", GetStencilFunction()));
    kStrings.Append(NiMakeFieldStringUInt("m_uiRef", m_uiRef));
    kStrings.Append(NiMakeFieldStringUInt("m_uiMask", m_uiMask));
    kStrings.Append(NiMakeFieldStringInt("m_eFailAction", GetStencilFailAction()));
    kStrings.Append(NiMakeFieldStringInt("m_eZFailAction", GetStencilPassZFailAction()));
    kStrings.Append(NiMakeFieldStringInt("m_ePassAction", GetStencilPassAction()));
    kStrings.Append(NiMakeFieldStringInt("m_eDrawMode", GetDrawMode()));
}
