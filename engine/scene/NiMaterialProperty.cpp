/*
 * Stores, copies, streams, compares and prints a surface material and the switch for its specular
 * colour. Each colour, shine or alpha setter raises the revision number after storing, which tells
 * a renderer that its cached data is out of date; loading does the same. One shared default
 * material sits in a file-level pointer, made on demand and dropped by a shut-down hook. Loading
 * reads the fields in the order saving writes them, so the two must change together.
 */
#include "engine/scene/NiMaterialProperty.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiRenderer.h"

NI_DEFINE_CLASS(NiMaterialProperty, NiProperty)

[[maybe_unused]] static const bool g_bNiMaterialPropertyUnit = NiSceneLibraryRegister();

namespace {

NiMaterialPropertyPtr g_spDefaultMaterial;

// Runs as a library shut-down hook. The release is tied to that moment, not to static destruction,
// because destroying the material calls into the renderer.
void ReleaseDefaultMaterial()
{
    g_spDefaultMaterial = nullptr;
}

char* MakeMaterialColorLine(const char* pcName, const NiColor& kColor)
{
    return NiMakeFieldStringPoint3(pcName, NiPoint3(kColor.r, kColor.g, kColor.b));
}

} // namespace

NiMaterialProperty::NiMaterialProperty()
    : m_kAmb(0.5f, 0.5f, 0.5f), m_kDiff(0.5f, 0.5f, 0.5f), m_fShine(4.0f), m_fAlpha(1.0f), m_uiRevID(0),
      m_pvRendererData(nullptr)
{
}

NiMaterialProperty::~NiMaterialProperty()
{
    // The renderer must drop its cached data while this address still stands for a live material.
    NiRenderer::PurgeMaterial(this);
}

// The first call makes the material and registers its release. Later calls return the same object,
// so a setter used on it changes everything that shares it.
NiMaterialProperty* NiMaterialProperty::GetDefaultMaterial()
{
    if (!g_spDefaultMaterial) {
        g_spDefaultMaterial = new NiMaterialProperty;
        NiAddLibraryHooks(nullptr, &ReleaseDefaultMaterial);
    }
    return g_spDefaultMaterial;
}

void NiMaterialProperty::SetAmbientColor(const NiColor& kColor)
{
    m_kAmb = kColor;
    ++m_uiRevID;
}

void NiMaterialProperty::SetDiffuseColor(const NiColor& kColor)
{
    m_kDiff = kColor;
    ++m_uiRevID;
}

void NiMaterialProperty::SetSpecularColor(const NiColor& kColor)
{
    m_kSpec = kColor;
    ++m_uiRevID;
}

void NiMaterialProperty::SetEmittance(const NiColor& kColor)
{
    m_kEmit = kColor;
    ++m_uiRevID;
}

void NiMaterialProperty::SetShineness(float fShine)
{
    m_fShine = fShine;
    ++m_uiRevID;
}

void NiMaterialProperty::SetAlpha(float fAlpha)
{
    m_fAlpha = fAlpha;
    ++m_uiRevID;
}

NiObject* NiMaterialProperty::CreateCopy(NiCopyContext& kContext)
{
    NiMaterialProperty* pkCopy = new NiMaterialProperty;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiMaterialProperty::CopyMembers(NiMaterialProperty* pkDest, NiCopyContext& kContext)
{
    NiProperty::CopyMembers(pkDest, kContext);
    pkDest->m_kAmb = m_kAmb;
    pkDest->m_kDiff = m_kDiff;
    pkDest->m_kSpec = m_kSpec;
    pkDest->m_kEmit = m_kEmit;
    pkDest->m_fShine = m_fShine;
    pkDest->m_fAlpha = m_fAlpha;
    // The copy starts at the same revision, but renderer data is left out: it stays null from the
    // constructor, so the two materials do not point at one cached object.
    pkDest->m_uiRevID = m_uiRevID;
}

void NiMaterialProperty::LoadBinary(NiObjectStream& kStream)
{
    NiProperty::LoadBinary(kStream);
    kStream.Read(m_kAmb);
    kStream.Read(m_kDiff);
    kStream.Read(m_kSpec);
    kStream.Read(m_kEmit);
    kStream.Read(m_fShine);
    kStream.Read(m_fAlpha);
    // The revision is not in the stream. Raising it marks anything cached from the earlier values
    // as stale.
    ++m_uiRevID;
}

void NiMaterialProperty::SaveBinary(NiObjectStream& kStream)
{
    NiProperty::SaveBinary(kStream);
    kStream.Write(m_kAmb);
    kStream.Write(m_kDiff);
    kStream.Write(m_kSpec);
    kStream.Write(m_kEmit);
    kStream.Write(m_fShine);
    kStream.Write(m_fAlpha);
}

bool NiMaterialProperty::IsEqual(const NiObject* pkOther) const
{
    if (!NiProperty::IsEqual(pkOther))
        return false;
    // The cast needs the base comparison to have turned away other classes, so that test must stay
    // first. Shine and alpha are compared exactly, and a NaN in either makes a material unequal
    // even to itself.
    const NiMaterialProperty* pkMaterial = static_cast<const NiMaterialProperty*>(pkOther);
    return pkMaterial->m_kAmb == m_kAmb && pkMaterial->m_kDiff == m_kDiff && pkMaterial->m_kSpec == m_kSpec &&
           pkMaterial->m_kEmit == m_kEmit && pkMaterial->m_fShine == m_fShine && pkMaterial->m_fAlpha == m_fAlpha;
}

void NiMaterialProperty::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiProperty::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiMaterialProperty"));
    kStrings.Append(MakeMaterialColorLine("m_kAmb", m_kAmb));
    kStrings.Append(MakeMaterialColorLine("m_kDiff", m_kDiff));
    kStrings.Append(MakeMaterialColorLine("m_kSpec", m_kSpec));
    kStrings.Append(MakeMaterialColorLine("m_kEmit", m_kEmit));
    kStrings.Append(NiMakeFieldStringFloat("m_fShine", m_fShine));
    kStrings.Append(NiMakeFieldStringFloat("m_fAlpha", m_fAlpha));
    kStrings.Append(NiMakeFieldStringUInt("m_uiRevID", m_uiRevID));
}

// Specular highlights

NI_DEFINE_CLASS(NiSpecularProperty, NiProperty)

NiSpecularProperty::NiSpecularProperty() : m_usFlags(DEFAULT_FLAGS)
{
}

NiSpecularProperty::~NiSpecularProperty() = default;

void NiSpecularProperty::SetSpecular(bool bOn)
{
    // Changes bit 0 alone: flags 0x0006 become 0x0007 when switched on and 0x0006 again when
    // switched off. The cast is there because the bit operators promote to int.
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
    // The whole flag word counts: 0x0001 and 0x0003 both show highlights, yet they are not equal.
    return NiProperty::IsEqual(pkOther) && static_cast<const NiSpecularProperty*>(pkOther)->m_usFlags == m_usFlags;
}

void NiSpecularProperty::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiProperty::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiSpecularProperty"));
    kStrings.Append(NiMakeFieldStringBool("Specular", GetSpecular()));
}
