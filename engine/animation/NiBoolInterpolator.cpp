/*
 * Samples a boolean from shared key data, or returns a stored value when there are no keys. One
 * byte serves as pose, as cache of the last sample and, through INVALID_BOOL, as the mark for
 * having no value. UpdateBool refreshes that byte from the keys for a new time, and the key
 * queries answer from the same channel, with neutral results when no data is set.
 */
#include "engine/animation/NiBoolInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiKeyedValueOps.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBoolInterpolator, NiKeyBasedInterpolator)

[[maybe_unused]] static const bool g_bNiBoolInterpolatorLibrary = NiAnimationLibraryRegister();

NiBoolInterpolator::NiBoolInterpolator() : m_bBoolValue(INVALID_BOOL), m_uiLastIdx(0)
{
}

NiBoolInterpolator::NiBoolInterpolator(bool bValue) : m_bBoolValue(bValue ? 1 : 0), m_uiLastIdx(0)
{
}

NiBoolInterpolator::NiBoolInterpolator(NiBoolData* pkData)
    : m_bBoolValue(INVALID_BOOL), m_spBoolData(pkData), m_uiLastIdx(0)
{
}

NiBoolInterpolator::~NiBoolInterpolator() = default;

// Needs a channel with at least one key: the pointer is used unchecked, and UpdateBool tests both
// conditions before calling.
uint8_t NiBoolInterpolator::KeyValueAt(float fTime)
{
    const NiKeyChannel* pkChannel = Channel();
    return NiAnimationKey::BoolValueAt(fTime, pkChannel->GetKeys(), pkChannel->GetType(), pkChannel->GetNumKeys(),
                                       m_uiLastIdx, pkChannel->GetKeySize())
               ? 1
               : 0;
}

bool NiBoolInterpolator::UpdateBool(float fTime, NiObjectNET*, bool& bValue)
{
    // A repeated time is answered from the byte without a key search. Only 1 counts as on, so
    // INVALID_BOOL gives bValue false along with the false return.
    if (fTime == m_fLastTime) {
        bValue = m_bBoolValue == 1;
        return m_bBoolValue != INVALID_BOOL;
    }
    // Without keys the byte is left alone, which is how a pose holds for every time.
    if (Channel() && Channel()->GetNumKeys())
        m_bBoolValue = KeyValueAt(fTime);
    if (m_bBoolValue == INVALID_BOOL) {
        bValue = false;
        return false;
    }
    bValue = m_bBoolValue != 0;
    // Recorded only on success. If time 2.0 yields no value, a second call with 2.0 runs the full
    // path again and can pick up keys set in between.
    m_fLastTime = fTime;
    return true;
}

void NiBoolInterpolator::Collapse()
{
    NiCollapseKeyedValue<NiBoolKey>(Channel(), m_spBoolData, m_bBoolValue, decltype(m_bBoolValue)(INVALID_BOOL),
                                    &NiBoolKey::m_ucBool);
}

void NiBoolInterpolator::AddRangeBoundaryKeys(float fStart, float fEnd)
{
    // Changes the key data in place, so every interpolator that shares it sees the added keys.
    if (m_spBoolData)
        m_spBoolData->ExtendKeysToRange(fStart, fEnd);
}

NiInterpolatorPtr NiBoolInterpolator::CopyForRange(float fStart, float fEnd)
{
    NiInterpolatorPtr spCopy = NiInterpolator::CopyForRange(fStart, fEnd);
    // The key index member is passed along with the data because a position in the full key list
    // need not fit a shortened one.
    NiCopyKeyedDataForRange(spCopy.Get(), m_spBoolData, &NiBoolInterpolator::m_spBoolData,
                            &NiBoolInterpolator::m_uiLastIdx, fStart, fEnd);
    return spCopy;
}

unsigned int NiBoolInterpolator::GetKeyCount(uint16_t) const
{
    return Channel() ? Channel()->GetNumKeys() : 0;
}

NiAnimationKey::KeyType NiBoolInterpolator::GetKeyType(uint16_t) const
{
    return Channel() ? Channel()->GetType() : NiAnimationKey::KEY_NONE;
}

NiAnimationKey::KeyContent NiBoolInterpolator::GetKeyContent(uint16_t) const
{
    return NiAnimationKey::CONTENT_BOOL;
}

NiAnimationKey* NiBoolInterpolator::GetKeyArray(uint16_t) const
{
    return Channel() ? Channel()->GetKeys() : nullptr;
}

uint8_t NiBoolInterpolator::GetKeyStride(uint16_t) const
{
    return Channel() ? Channel()->GetKeySize() : 0;
}

bool NiBoolInterpolator::IsKeyChannelPosed(uint16_t) const
{
    // Both tests matter: a default-constructed interpolator has no data either, but its byte is
    // INVALID_BOOL, so it doesn't count as posed.
    return !m_spBoolData && m_bBoolValue != INVALID_BOOL;
}

void NiBoolInterpolator::SetPoseValue(bool bValue)
{
    // The data has to go, or the next update with a new time would overwrite the pose from the
    // keys. m_fLastTime can stay, because a repeated time reads the byte and so already returns
    // the new pose.
    m_spBoolData = nullptr;
    m_bBoolValue = bValue ? 1 : 0;
}

NiObject* NiBoolInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBoolInterpolator* pkCopy = new NiBoolInterpolator;
    NiInterpolator::CopyMembers(pkCopy, kContext);
    pkCopy->m_bBoolValue = m_bBoolValue;
    // The copy points to the same key data; only the value and the search position are its own.
    pkCopy->m_spBoolData = m_spBoolData;
    pkCopy->m_uiLastIdx = m_uiLastIdx;
    return pkCopy;
}

void NiBoolInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiKeyBasedInterpolator::LoadBinary(kStream);
    NiLoadKeyedValue<NiBoolData>(kStream, m_bBoolValue, m_spBoolData);
}

bool NiBoolInterpolator::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiKeyBasedInterpolator::RegisterForSave(kStream))
        return false;
    NiRegisterKeyedData(kStream, m_spBoolData);
    return true;
}

void NiBoolInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiKeyBasedInterpolator::SaveBinary(kStream);
    NiSaveKeyedValue(kStream, m_bBoolValue, m_spBoolData);
}

bool NiBoolInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiKeyBasedInterpolator::IsEqual(pkOther))
        return false;
    const NiBoolInterpolator* pkInterp = static_cast<const NiBoolInterpolator*>(pkOther);
    // The search index is not compared here, so a different playback position alone makes no
    // difference to this test.
    return NiIsEqualKeyedValue(m_bBoolValue, m_spBoolData, pkInterp->m_bBoolValue, pkInterp->m_spBoolData);
}

void NiBoolInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiKeyBasedInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBoolInterpolator"));
    kStrings.Append(NiMakeFieldStringU8("m_bBoolValue", m_bBoolValue));
    kStrings.Append(NiMakeFieldStringPointer("m_spBoolData", m_spBoolData.Get()));
}
