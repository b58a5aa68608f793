/*
 * Packs the blend and test settings of a property into one 16-bit word and carries that word, with
 * the test threshold, through copying, streaming, comparison and field listing. The setters go
 * through SetField, while the getters mask and shift the same word. Copying, streaming and
 * comparison run the NiProperty part first and then treat the word as a whole, so bits outside the
 * named fields travel along too.
 */
#include "engine/scene/NiAlphaProperty.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiAlphaProperty, NiProperty)

[[maybe_unused]] static const bool g_bNiAlphaPropertyUnit = NiSceneLibraryRegister();

NiAlphaProperty::NiAlphaProperty() : m_usFlags(DEFAULT_FLAGS), m_ucAlphaTestRef(0)
{
}

NiAlphaProperty::~NiAlphaProperty() = default;

// Clears the bits under the mask, then puts the shifted value in, leaving all other bits alone.
// From 0x00EC, source mode 4 clears 0x001E to give 0x00E0, then sets 4 << 1 = 0x0008, giving
// 0x00E8. The second masking keeps an oversized value out of the neighbouring fields by dropping
// its high bits: test mode 8 is stored as 0.
void NiAlphaProperty::SetField(uint16_t usMask, unsigned int uiPos, unsigned int uiValue)
{
    m_usFlags = static_cast<uint16_t>((m_usFlags & ~usMask) | ((uiValue << uiPos) & usMask));
}

void NiAlphaProperty::SetAlphaBlending(bool bBlend)
{
    SetField(BLEND_MASK, 0, bBlend ? 1 : 0);
}

NiAlphaProperty::AlphaFunction NiAlphaProperty::GetSrcBlendMode() const
{
    return static_cast<AlphaFunction>((m_usFlags & SRC_BLEND_MASK) >> SRC_BLEND_POS);
}

void NiAlphaProperty::SetSrcBlendMode(AlphaFunction eMode)
{
    SetField(SRC_BLEND_MASK, SRC_BLEND_POS, static_cast<unsigned int>(eMode));
}

NiAlphaProperty::AlphaFunction NiAlphaProperty::GetDestBlendMode() const
{
    return static_cast<AlphaFunction>((m_usFlags & DEST_BLEND_MASK) >> DEST_BLEND_POS);
}

void NiAlphaProperty::SetDestBlendMode(AlphaFunction eMode)
{
    SetField(DEST_BLEND_MASK, DEST_BLEND_POS, static_cast<unsigned int>(eMode));
}

void NiAlphaProperty::SetAlphaTesting(bool bTest)
{
    // The literal 9 is the bit position of TEST_ENABLE_MASK; the two must change together, or the
    // shifted value is masked away.
    SetField(TEST_ENABLE_MASK, 9, bTest ? 1 : 0);
}

NiAlphaProperty::TestFunction NiAlphaProperty::GetTestMode() const
{
    return static_cast<TestFunction>((m_usFlags & TEST_FUNC_MASK) >> TEST_FUNC_POS);
}

void NiAlphaProperty::SetTestMode(TestFunction eMode)
{
    SetField(TEST_FUNC_MASK, TEST_FUNC_POS, static_cast<unsigned int>(eMode));
}

NiObject* NiAlphaProperty::CreateCopy(NiCopyContext& kContext)
{
    NiAlphaProperty* pkCopy = new NiAlphaProperty;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

// Not virtual: the destination must already be a NiAlphaProperty, as CreateCopy ensures by
// allocating one.
void NiAlphaProperty::CopyMembers(NiAlphaProperty* pkDest, NiCopyContext& kContext)
{
    NiProperty::CopyMembers(pkDest, kContext);
    pkDest->m_usFlags = m_usFlags;
    pkDest->m_ucAlphaTestRef = m_ucAlphaTestRef;
}

void NiAlphaProperty::LoadBinary(NiObjectStream& kStream)
{
    NiProperty::LoadBinary(kStream);
    // The flags come before the threshold, the order SaveBinary writes them in; changing one side
    // alone misreads the stream. The word is taken as read, with no range check on its modes.
    kStream.Read(m_usFlags);
    kStream.Read(m_ucAlphaTestRef);
}

void NiAlphaProperty::SaveBinary(NiObjectStream& kStream)
{
    NiProperty::SaveBinary(kStream);
    kStream.Write(m_usFlags);
    kStream.Write(m_ucAlphaTestRef);
}

bool NiAlphaProperty::IsEqual(const NiObject* pkOther) const
{
    if (!NiProperty::IsEqual(pkOther))
        return false;
    // The cast checks nothing itself, so it relies on the base comparison having turned away
    // objects of another class.
    const NiAlphaProperty* pkAlpha = static_cast<const NiAlphaProperty*>(pkOther);
    return pkAlpha->m_usFlags == m_usFlags && pkAlpha->m_ucAlphaTestRef == m_ucAlphaTestRef;
}

void NiAlphaProperty::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiProperty::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiAlphaProperty"));
    kStrings.Append(NiMakeFieldStringBool("m_bAlphaBlending", GetAlphaBlending()));
    kStrings.Append(NiMakeFieldStringInt("m_eSrcBlendMode", GetSrcBlendMode()));
    kStrings.Append(NiMakeFieldStringInt("m_eDestBlendMode", GetDestBlendMode()));
    kStrings.Append(NiMakeFieldStringBool("m_bAlphaTesting", GetAlphaTesting()));
    kStrings.Append(NiMakeFieldStringInt("m_eTestMode", GetTestMode()));
    kStrings.Append(NiMakeFieldStringU8("m_ucAlphaTestRef", m_ucAlphaTestRef));
}
