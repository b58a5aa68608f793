/*
 * Packs the source and lighting modes of vertex colours into one 16-bit flag word. The setters
 * change only their own bits, while copying, streaming and comparing treat the word as a whole,
 * after the NiProperty part.
 */
#include "engine/scene/NiVertexColorProperty.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiVertexColorProperty, NiProperty)

[[maybe_unused]] static const bool g_bNiVertexColorPropertyUnit = NiSceneLibraryRegister();

NiVertexColorProperty::NiVertexColorProperty() : m_usFlags(DEFAULT_FLAGS)
{
}

NiVertexColorProperty::~NiVertexColorProperty() = default;

// Clears bits 4-5 and puts the mode there. From 0x0008, SOURCE_AMB_DIFF gives 2 << 4 = 0x0020 and
// a word of 0x0028. The final mask keeps an oversized value from reaching other bits.
void NiVertexColorProperty::SetSourceMode(SourceVertexMode eMode)
{
    m_usFlags = static_cast<uint16_t>((m_usFlags & ~SOURCE_MASK) |
                                      ((static_cast<unsigned int>(eMode) << SOURCE_POS) & SOURCE_MASK));
}

// Works on bit 3 alone: LIGHTING_E turns 0x0028 into 0x0020 and leaves the source mode as it was.
void NiVertexColorProperty::SetLightingMode(LightingMode eMode)
{
    m_usFlags = static_cast<uint16_t>((m_usFlags & ~LIGHTING_MASK) |
                                      ((static_cast<unsigned int>(eMode) << LIGHTING_POS) & LIGHTING_MASK));
}

NiObject* NiVertexColorProperty::CreateCopy(NiCopyContext& kContext)
{
    NiVertexColorProperty* pkCopy = new NiVertexColorProperty;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiVertexColorProperty::CopyMembers(NiVertexColorProperty* pkDest, NiCopyContext& kContext)
{
    NiProperty::CopyMembers(pkDest, kContext);
    pkDest->m_usFlags = m_usFlags;
}

void NiVertexColorProperty::LoadBinary(NiObjectStream& kStream)
{
    NiProperty::LoadBinary(kStream);
    kStream.Read(m_usFlags);
}

void NiVertexColorProperty::SaveBinary(NiObjectStream& kStream)
{
    NiProperty::SaveBinary(kStream);
    kStream.Write(m_usFlags);
}

bool NiVertexColorProperty::IsEqual(const NiObject* pkOther) const
{
    // Compares the whole word, so two properties with the same modes still differ if a bit outside
    // both masks differs.
    return NiProperty::IsEqual(pkOther) && static_cast<const NiVertexColorProperty*>(pkOther)->m_usFlags == m_usFlags;
}

void NiVertexColorProperty::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiProperty::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiVertexColorProperty"));
    kStrings.Append(NiMakeFieldStringInt("SourceMode", GetSourceMode()));
    kStrings.Append(NiMakeFieldStringInt("LightingMode", GetLightingMode()));
}
