/*
 * Turns an animated float into a texture index and puts that texture on one map of the target
 * property. LoadBinary reads the map index and the texture count, ResolveLinks fills the list, and
 * for older records it also builds the interpolator that later ones bring with them.
 * WriteTargetValue then picks the index and looks the map up through GetAffectedMap on each write,
 * so no map pointer is held between writes. The map index also supplies the controller's name,
 * which is formatted on demand.
 */
#include "engine/animation/NiFlipController.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cstdio>

NI_DEFINE_CLASS(NiFlipController, NiFloatInterpController)

[[maybe_unused]] static const bool g_bNiFlipControllerLibrary = NiAnimationLibraryRegister();

namespace {

constexpr unsigned int FLIP_INTERPOLATOR_FROM = 0x0A010068;

} // namespace

NiFlipController::NiFlipController()
    : m_kTextures(1, 1), m_uiIndex(0), m_uiAffectedMap(0), m_pcControllerID(), m_uiLoadedTextures(0),
      m_fOldStartTime(0.0f), m_fOldSecondsPerFrame(0.0f)
{
}

NiFlipController::~NiFlipController() = default;

void NiFlipController::SetTexture(NiTexture* pkTexture, unsigned int uiIndex)
{
    m_kTextures.SetAt(uiIndex, pkTexture);
}

NiTexturePtr NiFlipController::RemoveTexture(unsigned int uiIndex)
{
    if (uiIndex >= m_kTextures.GetSize())
        return nullptr;
    return m_kTextures.RemoveAt(uiIndex);
}

NiTexture* NiFlipController::GetTexture(unsigned int uiIndex) const
{
    return uiIndex < m_kTextures.GetSize() ? m_kTextures.GetAt(uiIndex).Get() : nullptr;
}

// Emptying the cached text makes ControllerName format the new index on its next call; otherwise
// it would go on returning the old number.
void NiFlipController::SetAffectedMapIndex(unsigned int uiMap)
{
    m_uiAffectedMap = uiMap;
    m_pcControllerID[0] = '\0';
}

// Needs the target to be set already, since the map is searched for by pointer among the
// property's own maps. Shader map 2, for example, is stored as 1024 + 2 = 1026. On false the
// earlier index is kept.
bool NiFlipController::SetAffectedMap(NiTexturingProperty::Map* pkMap)
{
    NiTexturingProperty* pkProperty = NiDynamicCast<NiTexturingProperty>(m_pkTarget);
    if (!pkProperty || !pkMap)
        return false;
    for (unsigned int ui = 0; ui < pkProperty->GetMapCount(); ++ui) {
        if (pkProperty->GetMap(ui) == pkMap) {
            SetAffectedMapIndex(ui);
            return true;
        }
    }
    for (unsigned int ui = 0; ui < pkProperty->GetShaderMapCount(); ++ui) {
        if (pkProperty->GetShaderMap(ui) == pkMap) {
            SetAffectedMapIndex(SHADER_MAP_BASE + ui);
            return true;
        }
    }
    return false;
}

// Null when the target is no texturing property, the index is past the maps of its range, or the
// slot is empty, so callers must check the result.
NiTexturingProperty::Map* NiFlipController::GetAffectedMap() const
{
    NiTexturingProperty* pkProperty = NiDynamicCast<NiTexturingProperty>(m_pkTarget);
    if (!pkProperty)
        return nullptr;
    if (m_uiAffectedMap < pkProperty->GetMapCount() && pkProperty->GetMap(m_uiAffectedMap))
        return pkProperty->GetMap(m_uiAffectedMap);
    if (m_uiAffectedMap >= SHADER_MAP_BASE && m_uiAffectedMap - SHADER_MAP_BASE < pkProperty->GetShaderMapCount())
        return pkProperty->GetShaderMap(m_uiAffectedMap - SHADER_MAP_BASE);
    return nullptr;
}

bool NiFlipController::AcceptsTarget(NiObjectNET* pkTarget) const
{
    return NiDynamicCast<NiTexturingProperty>(pkTarget) != nullptr;
}

// Formats the index into the member buffer once and reuses it while the first character is set.
// The pointer returned is to that buffer, so its text changes after SetAffectedMapIndex. Index
// 1026 gives "1026"; 16 bytes hold any int.
const char* NiFlipController::ControllerName() const
{
    if (!m_pcControllerID[0])
        std::snprintf(m_pcControllerID, sizeof(m_pcControllerID), "%d", int(m_uiAffectedMap));
    return m_pcControllerID;
}

NiBlendInterpolatorPtr NiFlipController::MakeBlendInterpolator(uint16_t, bool bManagerControlled,
                                                               float fWeightThreshold, uint8_t ucArraySize) const
{
    NiBlendFloatInterpolator* pkBlend = new NiBlendFloatInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
    // Texture indices cannot be averaged: an even mix of 0 and 4 would show texture 2, which
    // neither sequence asked for. The heaviest sequence therefore decides alone.
    pkBlend->SetOnlyUseHighestWeight(true);
    return pkBlend;
}

void NiFlipController::WriteTargetValue(float fValue)
{
    // An empty list must leave here, because uiCount - 1 below would wrap around.
    unsigned int uiCount = GetTextureCount();
    if (uiCount == 0)
        return;
    // The small addition keeps a value just under a whole number from truncating to the texture
    // before it: 1.995 becomes 2.005 and picks 2. With 3 textures, 2.995 becomes 3.005 and is held
    // at 2.
    float fIndex = fValue + 0.01f;
    // Clamped as a float: a value from a file may lie past what an unsigned holds (or be NaN).
    if (!(fIndex > 0.0f))
        m_uiIndex = 0;
    else if (fIndex >= static_cast<float>(uiCount))
        m_uiIndex = uiCount - 1;
    else
        m_uiIndex = static_cast<unsigned int>(fIndex);
    if (NiTexturingProperty::Map* pkMap = GetAffectedMap())
        pkMap->SetTexture(GetTexture(m_uiIndex));
}

// The copy refers to the same textures rather than to copies of them. Its current index starts at
// 0 and its name buffer empty, so the name is formatted from the copied map index.
NiObject* NiFlipController::CreateCopy(NiCopyContext& kContext)
{
    NiFlipController* pkCopy = new NiFlipController;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_uiAffectedMap = m_uiAffectedMap;
    for (unsigned int ui = 0; ui < GetTextureCount(); ++ui)
        pkCopy->SetTexture(GetTexture(ui), ui);
    return pkCopy;
}

void NiFlipController::LoadBinary(NiObjectStream& kStream)
{
    NiFloatInterpController::LoadBinary(kStream);
    uint32_t uiMap = 0;
    kStream.Read(uiMap);
    m_uiAffectedMap = uiMap;
    if (kStream.GetFileVersion() < FLIP_INTERPOLATOR_FROM) {
        kStream.Read(m_fOldStartTime);
        kStream.Read(m_fOldSecondsPerFrame);
    }
    // Zeroed before the count is read, so that a failed read leaves ResolveLinks no textures to
    // ask for.
    m_uiLoadedTextures = 0;
    unsigned int uiCount = 0;
    if (!kStream.ReadCount(uiCount, 4))
        return;
    m_uiLoadedTextures = uiCount;
    for (unsigned int ui = 0; ui < uiCount; ++ui)
        kStream.ReadLinkId();
}

void NiFlipController::ResolveLinks(NiObjectStream& kStream)
{
    NiFloatInterpController::ResolveLinks(kStream);
    m_kTextures.RemoveAll();
    for (unsigned int ui = 0; ui < m_uiLoadedTextures; ++ui) {
        NiTexture* pkTexture = kStream.ReadObjectLinkAs<NiTexture>();
        // A null texture still takes its slot, which keeps the later indices in place; only a
        // failed store fails the stream.
        if (!m_kTextures.SetAt(ui, pkTexture)) {
            kStream.SetFailed();
            return;
        }
    }
    // Later records bring their own interpolator. Without textures there is nothing to key, and
    // uiCount - 1 below would wrap.
    unsigned int uiCount = m_uiLoadedTextures;
    if (kStream.GetFileVersion() >= FLIP_INTERPOLATOR_FROM || uiCount == 0)
        return;
    // Step keys: texture i from start + i x seconds per frame, the last one held at the end.
    NiAnimationKey* pkKeys =
        NiAnimationKey::GetCreateArray(NiAnimationKey::CONTENT_FLOAT, NiAnimationKey::KEY_STEP)(uiCount + 1);
    if (!pkKeys) {
        kStream.SetFailed();
        return;
    }
    NiFloatKey* pkFloatKeys = static_cast<NiFloatKey*>(pkKeys);
    // One key more than there are textures, so the last one gets its full duration. With 3
    // textures, start 1.0 and 0.5 seconds per frame, the times are 1.0, 1.5, 2.0 and 2.5 and the
    // values 0, 1, 2 and 2.
    for (unsigned int ui = 0; ui <= uiCount; ++ui) {
        pkFloatKeys[ui].m_fTime = m_fOldStartTime + float(ui) * m_fOldSecondsPerFrame;
        pkFloatKeys[ui].m_fValue = float(ui < uiCount ? ui : uiCount - 1);
    }
    NiFloatDataPtr spData = new NiFloatData;
    spData->ReplaceKeys(pkKeys, uiCount + 1, NiAnimationKey::KEY_STEP);
    // The controller's key range must span the built keys, from the first to the extra last one:
    // 1.0 to 2.5 in that example.
    m_fLoKeyTime = m_fOldStartTime;
    m_fHiKeyTime = m_fOldStartTime + float(uiCount) * m_fOldSecondsPerFrame;
    m_spInterpolator = new NiFloatInterpolator(spData);
    m_spInterpolator->Collapse();
}

bool NiFlipController::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiFloatInterpController::RegisterForSave(kStream))
        return false;
    // Empty slots are skipped here, yet SaveBinary writes a link for them too, so the count and
    // the texture positions survive a reload.
    for (unsigned int ui = 0; ui < GetTextureCount(); ++ui) {
        if (NiTexture* pkTexture = GetTexture(ui))
            pkTexture->RegisterForSave(kStream);
    }
    return true;
}

void NiFlipController::SaveBinary(NiObjectStream& kStream)
{
    NiFloatInterpController::SaveBinary(kStream);
    // Written in the later form whatever the source was: the start time and seconds per frame are
    // left out, as the step keys made from them hold that timing.
    kStream.Write(static_cast<uint32_t>(m_uiAffectedMap));
    kStream.Write(static_cast<uint32_t>(GetTextureCount()));
    for (unsigned int ui = 0; ui < GetTextureCount(); ++ui)
        kStream.WriteLinkId(GetTexture(ui));
}

bool NiFlipController::IsEqual(const NiObject* pkOther) const
{
    return NiFloatInterpController::IsEqual(pkOther) &&
           static_cast<const NiFlipController*>(pkOther)->m_uiAffectedMap == m_uiAffectedMap;
}

void NiFlipController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiFloatInterpController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiFlipController"));
    kStrings.Append(NiMakeFieldStringUInt("m_uiAffectedMap", m_uiAffectedMap));
}
