/*
 * Delivers a point for a given time, either from the keys of an NiPosData or, without one, from a
 * single held value. Channel() decides which: it is null exactly when no key data is linked, and
 * updates, collapsing and the key queries all go through it. INVALID_POINT3 marks a held value
 * that was never set. Loading and saving handle the held value together with the data link, and a
 * plain copy shares the key data with its source.
 */
#include "engine/animation/NiPoint3Interpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiKeyedValueOps.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiPoint3Interpolator, NiKeyBasedInterpolator)

[[maybe_unused]] static const bool g_bNiPoint3InterpolatorLibrary = NiAnimationLibraryRegister();

NiPoint3Interpolator::NiPoint3Interpolator() : m_kPoint3Value(INVALID_POINT3), m_uiLastIdx(0)
{
}

NiPoint3Interpolator::NiPoint3Interpolator(const NiPoint3& kValue) : m_kPoint3Value(kValue), m_uiLastIdx(0)
{
}

NiPoint3Interpolator::NiPoint3Interpolator(NiPosData* pkData)
    : m_kPoint3Value(INVALID_POINT3), m_spPoint3Data(pkData), m_uiLastIdx(0)
{
}

NiPoint3Interpolator::~NiPoint3Interpolator() = default;

bool NiPoint3Interpolator::UpdatePoint3(float fTime, NiObjectNET*, NiPoint3& kValue)
{
    // The target object plays no part. PosValueAt is the evaluator that fits position keys, and
    // m_uiLastIdx is kept in the object so that it carries over from one update to the next.
    return UpdateKeyed(fTime, Channel(), m_uiLastIdx, m_kPoint3Value, kValue, &NiAnimationKey::PosValueAt);
}

void NiPoint3Interpolator::Collapse()
{
    // The functional cast makes a temporary of the member's own type from the marker.
    NiCollapseKeyedValue<NiPosKey>(Channel(), m_spPoint3Data, m_kPoint3Value, decltype(m_kPoint3Value)(INVALID_POINT3),
                                   &NiPosKey::m_kPos);
}

void NiPoint3Interpolator::AddRangeBoundaryKeys(float fStart, float fEnd)
{
    // A held value has no time range, so there is nothing to extend without data. The call works
    // on the data object itself, which copies from CreateCopy share.
    if (m_spPoint3Data)
        m_spPoint3Data->ExtendKeysToRange(fStart, fEnd);
}

NiInterpolatorPtr NiPoint3Interpolator::CopyForRange(float fStart, float fEnd)
{
    NiInterpolatorPtr spCopy = NiInterpolator::CopyForRange(fStart, fEnd);
    // The member pointers name the data link and the key index in the copy, both of which belong
    // to the keys it ends up with.
    NiCopyKeyedDataForRange(spCopy.Get(), m_spPoint3Data, &NiPoint3Interpolator::m_spPoint3Data,
                            &NiPoint3Interpolator::m_uiLastIdx, fStart, fEnd);
    return spCopy;
}

unsigned int NiPoint3Interpolator::GetKeyCount(uint16_t) const
{
    // The channel number is ignored here and in the queries below, because GetKeyChannelCount
    // reports one channel.
    return Channel() ? Channel()->GetNumKeys() : 0;
}

NiAnimationKey::KeyType NiPoint3Interpolator::GetKeyType(uint16_t) const
{
    return Channel() ? Channel()->GetType() : NiAnimationKey::KEY_NONE;
}

NiAnimationKey::KeyContent NiPoint3Interpolator::GetKeyContent(uint16_t) const
{
    return NiAnimationKey::CONTENT_POSITION;
}

NiAnimationKey* NiPoint3Interpolator::GetKeyArray(uint16_t) const
{
    return Channel() ? Channel()->GetKeys() : nullptr;
}

uint8_t NiPoint3Interpolator::GetKeyStride(uint16_t) const
{
    return Channel() ? Channel()->GetKeySize() : 0;
}

bool NiPoint3Interpolator::IsKeyChannelPosed(uint16_t) const
{
    // Both conditions matter: linked key data takes precedence over a held value, and the marker
    // does not count as a pose.
    return !m_spPoint3Data && !IsInvalid(m_kPoint3Value);
}

void NiPoint3Interpolator::SetPoseValue(const NiPoint3& kValue)
{
    // The link has to go, because Channel() would otherwise keep offering the keys as the source.
    m_spPoint3Data = nullptr;
    m_kPoint3Value = kValue;
}

NiObject* NiPoint3Interpolator::CreateCopy(NiCopyContext& kContext)
{
    NiPoint3Interpolator* pkCopy = new NiPoint3Interpolator;
    NiInterpolator::CopyMembers(pkCopy, kContext);
    pkCopy->m_kPoint3Value = m_kPoint3Value;
    // Copies the handle, not the keys: both interpolators refer to one NiPosData until one of them
    // is given other data or a pose.
    pkCopy->m_spPoint3Data = m_spPoint3Data;
    pkCopy->m_uiLastIdx = m_uiLastIdx;
    return pkCopy;
}

void NiPoint3Interpolator::LoadBinary(NiObjectStream& kStream)
{
    NiKeyBasedInterpolator::LoadBinary(kStream);
    // The base part comes first, then value and link, in the same order as SaveBinary writes them.
    NiLoadKeyedValue<NiPosData>(kStream, m_kPoint3Value, m_spPoint3Data);
}

bool NiPoint3Interpolator::RegisterForSave(NiObjectStream& kStream)
{
    // When the base returns false, the key data is not registered from here either.
    if (!NiKeyBasedInterpolator::RegisterForSave(kStream))
        return false;
    NiRegisterKeyedData(kStream, m_spPoint3Data);
    return true;
}

void NiPoint3Interpolator::SaveBinary(NiObjectStream& kStream)
{
    NiKeyBasedInterpolator::SaveBinary(kStream);
    NiSaveKeyedValue(kStream, m_kPoint3Value, m_spPoint3Data);
}

bool NiPoint3Interpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiKeyBasedInterpolator::IsEqual(pkOther))
        return false;
    // The cast relies on the base comparison having turned away objects of another class.
    const NiPoint3Interpolator* pkInterp = static_cast<const NiPoint3Interpolator*>(pkOther);
    return NiIsEqualKeyedValue(m_kPoint3Value, m_spPoint3Data, pkInterp->m_kPoint3Value, pkInterp->m_spPoint3Data);
}

void NiPoint3Interpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiKeyBasedInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiPoint3Interpolator"));
    kStrings.Append(NiMakeFieldStringPoint3("m_kPoint3Value", m_kPoint3Value));
    kStrings.Append(NiMakeFieldStringPointer("m_spPoint3Data", m_spPoint3Data.Get()));
}
