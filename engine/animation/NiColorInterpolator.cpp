/*
 * Supplies a colour either from the keys of a shared NiColorData or from the posed m_kColorValue.
 * Channel() is the switch between the two: it is null without key data, and the key queries then
 * answer with zero, KEY_NONE or null. m_uiLastIdx carries the key position from one update to the
 * next, so UpdateColor changes the object even though it only samples.
 */
#include "engine/animation/NiColorInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiKeyedValueOps.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiColorInterpolator, NiKeyBasedInterpolator)

[[maybe_unused]] static const bool g_bNiColorInterpolatorLibrary = NiAnimationLibraryRegister();

NiColorInterpolator::NiColorInterpolator() : m_kColorValue(INVALID_COLORA), m_uiLastIdx(0)
{
}

NiColorInterpolator::NiColorInterpolator(const NiColorA& kValue) : m_kColorValue(kValue), m_uiLastIdx(0)
{
}

NiColorInterpolator::NiColorInterpolator(NiColorData* pkData)
    : m_kColorValue(INVALID_COLORA), m_spColorData(pkData), m_uiLastIdx(0)
{
}

NiColorInterpolator::~NiColorInterpolator() = default;

bool NiColorInterpolator::UpdateColor(float fTime, NiObjectNET*, NiColorA& kValue)
{
    // m_uiLastIdx goes in as the place to start the key search and comes back updated, which keeps
    // steady playback from searching all keys again.
    return UpdateKeyed(fTime, Channel(), m_uiLastIdx, m_kColorValue, kValue, &NiAnimationKey::ColorValueAt);
}

void NiColorInterpolator::Collapse()
{
    NiCollapseKeyedValue<NiColorKey>(Channel(), m_spColorData, m_kColorValue, decltype(m_kColorValue)(INVALID_COLORA),
                                     &NiColorKey::m_kColor);
}

void NiColorInterpolator::AddRangeBoundaryKeys(float fStart, float fEnd)
{
    // The keys are added to the key data itself, so every interpolator that shares it, such as a
    // copy made by CreateCopy, sees them too.
    if (m_spColorData)
        m_spColorData->ExtendKeysToRange(fStart, fEnd);
}

NiInterpolatorPtr NiColorInterpolator::CopyForRange(float fStart, float fEnd)
{
    NiInterpolatorPtr spCopy = NiInterpolator::CopyForRange(fStart, fEnd);
    // The key index is handed over with the data because an index into the full key array need not
    // fit the shorter one of the range.
    NiCopyKeyedDataForRange(spCopy.Get(), m_spColorData, &NiColorInterpolator::m_spColorData,
                            &NiColorInterpolator::m_uiLastIdx, fStart, fEnd);
    return spCopy;
}

// The channel number is ignored here and in the queries below, as there is just one channel.
unsigned int NiColorInterpolator::GetKeyCount(uint16_t) const
{
    return Channel() ? Channel()->GetNumKeys() : 0;
}

NiAnimationKey::KeyType NiColorInterpolator::GetKeyType(uint16_t) const
{
    return Channel() ? Channel()->GetType() : NiAnimationKey::KEY_NONE;
}

NiAnimationKey::KeyContent NiColorInterpolator::GetKeyContent(uint16_t) const
{
    return NiAnimationKey::CONTENT_COLOR;
}

NiAnimationKey* NiColorInterpolator::GetKeyArray(uint16_t) const
{
    return Channel() ? Channel()->GetKeys() : nullptr;
}

uint8_t NiColorInterpolator::GetKeyStride(uint16_t) const
{
    return Channel() ? Channel()->GetKeySize() : 0;
}

bool NiColorInterpolator::IsKeyChannelPosed(uint16_t) const
{
    // Posed means both that no key data is set and that the value is a real one. A default
    // constructed interpolator holds INVALID_COLORA and is therefore neither keyed nor posed.
    return !m_spColorData && !IsInvalid(m_kColorValue);
}

void NiColorInterpolator::SetPoseValue(const NiColorA& kValue)
{
    // The key data has to go, or Channel() would still offer its keys and the pose would not count
    // as posed.
    m_spColorData = nullptr;
    m_kColorValue = kValue;
}

NiObject* NiColorInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiColorInterpolator* pkCopy = new NiColorInterpolator;
    NiInterpolator::CopyMembers(pkCopy, kContext);
    pkCopy->m_kColorValue = m_kColorValue;
    // Copies the pointer, not the keys: original and copy share one NiColorData. Use CopyForRange
    // when the copy needs keys of its own range.
    pkCopy->m_spColorData = m_spColorData;
    pkCopy->m_uiLastIdx = m_uiLastIdx;
    return pkCopy;
}

void NiColorInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiKeyBasedInterpolator::LoadBinary(kStream);
    NiLoadKeyedValue<NiColorData>(kStream, m_kColorValue, m_spColorData);
}

bool NiColorInterpolator::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiKeyBasedInterpolator::RegisterForSave(kStream))
        return false;
    // The key data must be registered as well, since SaveBinary writes a link to it.
    NiRegisterKeyedData(kStream, m_spColorData);
    return true;
}

void NiColorInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiKeyBasedInterpolator::SaveBinary(kStream);
    NiSaveKeyedValue(kStream, m_kColorValue, m_spColorData);
}

bool NiColorInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiKeyBasedInterpolator::IsEqual(pkOther))
        return false;
    const NiColorInterpolator* pkInterp = static_cast<const NiColorInterpolator*>(pkOther);
    // The m_uiLastIdx of both sides is left out, as it is playback state and not content.
    return NiIsEqualKeyedValue(m_kColorValue, m_spColorData, pkInterp->m_kColorValue, pkInterp->m_spColorData);
}

void NiColorInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiKeyBasedInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiColorInterpolator"));
    kStrings.Append(NiMakeFieldStringColor("m_kColorValue", m_kColorValue));
    kStrings.Append(NiMakeFieldStringPointer("m_spColorData", m_spColorData.Get()));
}
