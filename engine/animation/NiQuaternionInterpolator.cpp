/*
 * Delivers a rotation for a given time, either from the keys of an NiRotData or, without one, from
 * a single held quaternion. Channel() is null when no data is linked, and updates and key queries
 * go through it. Euler keys need separate treatment when collapsing and when finding the time
 * range, because their keys lie in one array per axis. Copies made by CreateCopy share the key
 * data.
 */
#include "engine/animation/NiQuaternionInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiKeyedValueOps.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiQuaternionInterpolator, NiKeyBasedInterpolator)

[[maybe_unused]] static const bool g_bNiQuaternionInterpolatorLibrary = NiAnimationLibraryRegister();

NiQuaternionInterpolator::NiQuaternionInterpolator() : m_kQuaternionValue(INVALID_QUATERNION), m_uiLastIdx(0)
{
}

NiQuaternionInterpolator::NiQuaternionInterpolator(const NiQuaternion& kValue)
    : m_kQuaternionValue(kValue), m_uiLastIdx(0)
{
}

NiQuaternionInterpolator::NiQuaternionInterpolator(NiRotData* pkData)
    : m_kQuaternionValue(INVALID_QUATERNION), m_spQuaternionData(pkData), m_uiLastIdx(0)
{
}

NiQuaternionInterpolator::~NiQuaternionInterpolator() = default;

bool NiQuaternionInterpolator::UpdateQuaternion(float fTime, NiObjectNET*, NiQuaternion& kValue)
{
    // RotValueAt is the evaluator for rotation keys. The key index is a member, so it carries over
    // between updates.
    return UpdateKeyed(fTime, Channel(), m_uiLastIdx, m_kQuaternionValue, kValue, &NiAnimationKey::RotValueAt);
}

void NiQuaternionInterpolator::Collapse()
{
    // Replaces key data that never changes the rotation by a held value. Without data there is
    // nothing left to collapse.
    const NiKeyChannel* pkChannel = Channel();
    if (!pkChannel)
        return;
    unsigned int uiCount = pkChannel->GetNumKeys();
    NiAnimationKey::KeyType eType = pkChannel->GetType();
    // Data without keys yields no rotation, so the held value becomes the invalid marker and not
    // an identity rotation.
    if (uiCount == 0) {
        m_spQuaternionData = nullptr;
        m_kQuaternionValue = INVALID_QUATERNION;
        return;
    }
    // Euler keys are never collapsed.
    if (eType == NiAnimationKey::KEY_EULER)
        return;
    // Euler keys have left by now, so the quaternion of key 0 can stand for that key's whole
    // value.
    NiAnimationKey* pkKey = pkChannel->GetKeyAt(0);
    NiQuaternion kFirst = static_cast<NiRotKey*>(pkKey)->m_kQuat;
    if (uiCount > 1) {
        // A lone key collapses whatever its remaining type. With two or more, only linear and step
        // keys qualify, since these stay constant between equal keys; other types could still move
        // between them.
        if (eType != NiAnimationKey::KEY_LINEAR && eType != NiAnimationKey::KEY_STEP)
            return;
        for (unsigned int ui = 1; ui < uiCount; ++ui) {
            pkKey = pkChannel->GetKeyAt(ui);
            // One differing key is enough to keep all the data. Keys A, A, B stay as they are,
            // while A, A, A collapse to A.
            if (!(static_cast<NiRotKey*>(pkKey)->m_kQuat == kFirst))
                return;
        }
    }
    m_kQuaternionValue = kFirst;
    // Releasing the data may free the keys, which is why kFirst is a copy and not a reference into
    // the array.
    m_spQuaternionData = nullptr;
}

void NiQuaternionInterpolator::GetKeyTimeRange(float& fBegin, float& fEnd) const
{
    const NiKeyChannel* pkChannel = Channel();
    // Without keys the range is 0 to 0, so a held value reports no duration.
    if (!pkChannel || !pkChannel->GetNumKeys()) {
        fBegin = fEnd = 0.0f;
        return;
    }
    if (pkChannel->GetType() != NiAnimationKey::KEY_EULER) {
        // Takes the first and last key as the ends, which relies on the keys being in time order.
        fBegin = pkChannel->GetKeyAt(0)->GetTime();
        fEnd = pkChannel->GetKeyAt(pkChannel->GetNumKeys() - 1)->GetTime();
        return;
    }
    // The limits start inverted, so that the first axis with keys sets both of them.
    fBegin = FLT_MAX;
    fEnd = -FLT_MAX;
    // For Euler data the channel's array is read as an NiEulerRotKey, which holds a key array, a
    // count and a key size for each of three axes.
    const NiEulerRotKey* pkEuler = static_cast<const NiEulerRotKey*>(pkChannel->GetKeys());
    for (unsigned int uiAxis = 0; uiAxis < 3; ++uiAxis) {
        unsigned int uiCount = pkEuler->m_auiNumKeys[uiAxis];
        // An axis may have no keys; it is left out so that it does not affect the range.
        if (!uiCount || !pkEuler->m_apkKeys[uiAxis])
            continue;
        float fFirst = pkEuler->m_apkKeys[uiAxis]->GetTime();
        // Each axis has its own key size, so the last key is found with that axis's stride. With
        // axes covering 0.5 to 2, 0 to 1.5 and none, the range becomes 0 to 2.
        float fLast =
            NiAnimationKey::KeyAt(pkEuler->m_apkKeys[uiAxis], uiCount - 1, pkEuler->m_aucKeySize[uiAxis])->GetTime();
        if (fFirst < fBegin)
            fBegin = fFirst;
        if (fLast > fEnd)
            fEnd = fLast;
    }
}

void NiQuaternionInterpolator::AddRangeBoundaryKeys(float fStart, float fEnd)
{
    // Works on the data object itself, so other interpolators linked to it are affected as well.
    if (m_spQuaternionData)
        m_spQuaternionData->ExtendKeysToRange(fStart, fEnd);
}

NiInterpolatorPtr NiQuaternionInterpolator::CopyForRange(float fStart, float fEnd)
{
    NiInterpolatorPtr spCopy = NiInterpolator::CopyForRange(fStart, fEnd);
    // Passes the copy's data link and key index by member pointer, since an index into the full
    // keys need not suit the cut ones.
    NiCopyKeyedDataForRange(spCopy.Get(), m_spQuaternionData, &NiQuaternionInterpolator::m_spQuaternionData,
                            &NiQuaternionInterpolator::m_uiLastIdx, fStart, fEnd);
    return spCopy;
}

unsigned int NiQuaternionInterpolator::GetKeyCount(uint16_t) const
{
    // The channel number is ignored in these queries, as there is just one channel.
    return Channel() ? Channel()->GetNumKeys() : 0;
}

NiAnimationKey::KeyType NiQuaternionInterpolator::GetKeyType(uint16_t) const
{
    return Channel() ? Channel()->GetType() : NiAnimationKey::KEY_NONE;
}

NiAnimationKey::KeyContent NiQuaternionInterpolator::GetKeyContent(uint16_t) const
{
    return NiAnimationKey::CONTENT_ROTATION;
}

NiAnimationKey* NiQuaternionInterpolator::GetKeyArray(uint16_t) const
{
    return Channel() ? Channel()->GetKeys() : nullptr;
}

uint8_t NiQuaternionInterpolator::GetKeyStride(uint16_t) const
{
    return Channel() ? Channel()->GetKeySize() : 0;
}

bool NiQuaternionInterpolator::IsKeyChannelPosed(uint16_t) const
{
    // A held value counts as a pose only while no key data is linked.
    return !m_spQuaternionData && !IsInvalid(m_kQuaternionValue);
}

void NiQuaternionInterpolator::SetPoseValue(const NiQuaternion& kValue)
{
    // Dropping the link makes the value take effect; other holders of the same data keep it.
    m_spQuaternionData = nullptr;
    m_kQuaternionValue = kValue;
}

NiObject* NiQuaternionInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiQuaternionInterpolator* pkCopy = new NiQuaternionInterpolator;
    NiInterpolator::CopyMembers(pkCopy, kContext);
    pkCopy->m_kQuaternionValue = m_kQuaternionValue;
    // Shares the NiRotData by handle. The index copied next fits because both refer to the same
    // keys.
    pkCopy->m_spQuaternionData = m_spQuaternionData;
    pkCopy->m_uiLastIdx = m_uiLastIdx;
    return pkCopy;
}

void NiQuaternionInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiKeyBasedInterpolator::LoadBinary(kStream);
    // Must read in the order SaveBinary writes: base part, then value and link.
    NiLoadKeyedValue<NiRotData>(kStream, m_kQuaternionValue, m_spQuaternionData);
}

bool NiQuaternionInterpolator::RegisterForSave(NiObjectStream& kStream)
{
    // A false from the base ends the registration before the key data is reached.
    if (!NiKeyBasedInterpolator::RegisterForSave(kStream))
        return false;
    NiRegisterKeyedData(kStream, m_spQuaternionData);
    return true;
}

void NiQuaternionInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiKeyBasedInterpolator::SaveBinary(kStream);
    NiSaveKeyedValue(kStream, m_kQuaternionValue, m_spQuaternionData);
}

bool NiQuaternionInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiKeyBasedInterpolator::IsEqual(pkOther))
        return false;
    // Relies on the base comparison having ruled out other classes.
    const NiQuaternionInterpolator* pkInterp = static_cast<const NiQuaternionInterpolator*>(pkOther);
    return NiIsEqualKeyedValue(m_kQuaternionValue, m_spQuaternionData, pkInterp->m_kQuaternionValue,
                               pkInterp->m_spQuaternionData);
}

void NiQuaternionInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiKeyBasedInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiQuaternionInterpolator"));
    kStrings.Append(NiMakeFieldStringQuaternion("m_kQuaternionValue", m_kQuaternionValue));
    kStrings.Append(NiMakeFieldStringPointer("m_spQuaternionData", m_spQuaternionData.Get()));
}
