/*
 * Keeps the depth test switch, depth write switch and test function in one 16-bit flag word. The
 * setters each rewrite their own bits; copying, streaming and comparing use the whole word, after
 * the NiProperty part has been handled.
 */
#include "engine/scene/NiZBufferProperty.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiZBufferProperty, NiProperty)

[[maybe_unused]] static const bool g_bNiZBufferPropertyUnit = NiSceneLibraryRegister();

NiZBufferProperty::NiZBufferProperty() : m_usFlags(DEFAULT_FLAGS)
{
}

NiZBufferProperty::~NiZBufferProperty() = default;

void NiZBufferProperty::SetZBufferTest(bool bTest)
{
    // Only bit 0 changes. The test function stays stored while testing is off and is there again
    // when it is switched back on.
    m_usFlags = static_cast<uint16_t>(bTest ? (m_usFlags | ZBUFFER_TEST_MASK) : (m_usFlags & ~ZBUFFER_TEST_MASK));
}

void NiZBufferProperty::SetZBufferWrite(bool bWrite)
{
    m_usFlags = static_cast<uint16_t>(bWrite ? (m_usFlags | ZBUFFER_WRITE_MASK) : (m_usFlags & ~ZBUFFER_WRITE_MASK));
}

void NiZBufferProperty::SetTestFunction(TestFunction eFunction)
{
    // Clears bits 2-5, then inserts the shifted value. From 0x000F, TEST_GREATER gives 0x0003 | (4
    // << 2) = 0x0013. The outer mask drops what does not fit in four bits.
    m_usFlags =
        static_cast<uint16_t>((m_usFlags & ~TEST_FUNCTION_MASK) |
                              ((static_cast<unsigned int>(eFunction) << TEST_FUNCTION_POS) & TEST_FUNCTION_MASK));
}

NiObject* NiZBufferProperty::CreateCopy(NiCopyContext& kContext)
{
    NiZBufferProperty* pkCopy = new NiZBufferProperty;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiZBufferProperty::CopyMembers(NiZBufferProperty* pkDest, NiCopyContext& kContext)
{
    NiProperty::CopyMembers(pkDest, kContext);
    pkDest->m_usFlags = m_usFlags;
}

void NiZBufferProperty::LoadBinary(NiObjectStream& kStream)
{
    NiProperty::LoadBinary(kStream);
    // Read unmasked, so a function number outside the named ones can come in from a stream.
    kStream.Read(m_usFlags);
}

void NiZBufferProperty::SaveBinary(NiObjectStream& kStream)
{
    NiProperty::SaveBinary(kStream);
    kStream.Write(m_usFlags);
}

bool NiZBufferProperty::IsEqual(const NiObject* pkOther) const
{
    return NiProperty::IsEqual(pkOther) && static_cast<const NiZBufferProperty*>(pkOther)->m_usFlags == m_usFlags;
}

void NiZBufferProperty::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiProperty::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiZBufferProperty"));
    kStrings.Append(NiMakeFieldStringBool("ZBufferTest", GetZBufferTest()));
    kStrings.Append(NiMakeFieldStringBool("ZBufferWrite", GetZBufferWrite()));
    kStrings.Append(NiMakeFieldStringInt("TestFunction", GetTestFunction()));
}
