/*
 * Manages a transform that comes partly from keys and partly from a fixed pose. A channel with
 * keys overrides its part of m_kTransformValue on sampling, so whatever sets a pose also has to
 * empty the matching channel. Collapse makes that move for constant channels, and the SetPose
 * methods make it for values from outside. The key data is held by reference and may be shared
 * with copies; the three cache indexes belong to the interpolator and are meaningful only for the
 * key arrays they were found in.
 */
#include "engine/animation/NiTransformInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <algorithm>

NI_DEFINE_CLASS(NiTransformInterpolator, NiKeyBasedInterpolator)

[[maybe_unused]] static const bool g_bNiTransformInterpolatorLibrary = NiAnimationLibraryRegister();

namespace {

// A channel whose keys are constant (one key, or linear or step keys all equal to the first)
// collapses to that value.
template <class K, class V> bool ConstantChannel(const NiKeyChannel& kChannel, V K::*pValue, V& kValue)
{
    unsigned int uiCount = kChannel.GetNumKeys();
    if (!uiCount)
        return false;
    NiAnimationKey::KeyType eType = kChannel.GetType();
    // An Euler channel holds an NiEulerRotKey with separate keys for the axes, so the cast to K
    // below would not fit it.
    if (eType == NiAnimationKey::KEY_EULER)
        return false;
    const K* pkFirst = static_cast<const K*>(kChannel.GetKeyAt(0));
    if (uiCount > 1) {
        // Other key types can curve between equal values, so equal keys do not prove a constant
        // channel. A single key passes whatever its type, Euler apart.
        if (eType != NiAnimationKey::KEY_LINEAR && eType != NiAnimationKey::KEY_STEP)
            return false;
        // Linear scale keys 1, 1, 1 collapse to 1; with 1, 1, 2 the third key differs and the
        // channel stays.
        for (unsigned int ui = 1; ui < uiCount; ++ui) {
            if (!(static_cast<const K*>(kChannel.GetKeyAt(ui))->*pValue == pkFirst->*pValue))
                return false;
        }
    }
    kValue = pkFirst->*pValue;
    return true;
}

// Looks only at the first and last key, so the keys have to be in time order. An empty channel
// leaves the range as it was.
void WidenRange(const NiKeyChannel& kChannel, float& fBegin, float& fEnd)
{
    unsigned int uiCount = kChannel.GetNumKeys();
    if (!uiCount)
        return;
    if (kChannel.GetType() == NiAnimationKey::KEY_EULER) {
        // The channel's key array is one NiEulerRotKey here, and the times sit in its three axis
        // arrays. Each axis has its own count and key size, and an axis without keys is passed
        // over.
        const NiEulerRotKey* pkEuler = static_cast<const NiEulerRotKey*>(kChannel.GetKeys());
        for (unsigned int uiAxis = 0; uiAxis < 3; ++uiAxis) {
            unsigned int uiAxisCount = pkEuler->m_auiNumKeys[uiAxis];
            if (!uiAxisCount || !pkEuler->m_apkKeys[uiAxis])
                continue;
            fBegin = std::min(fBegin, pkEuler->m_apkKeys[uiAxis]->GetTime());
            fEnd = std::max(
                fEnd, NiAnimationKey::KeyAt(pkEuler->m_apkKeys[uiAxis], uiAxisCount - 1, pkEuler->m_aucKeySize[uiAxis])
                          ->GetTime());
        }
        return;
    }
    fBegin = std::min(fBegin, kChannel.GetKeyAt(0)->GetTime());
    fEnd = std::max(fEnd, kChannel.GetKeyAt(uiCount - 1)->GetTime());
}

} // namespace

NiTransformInterpolator::NiTransformInterpolator() : m_uiLastTransIdx(0), m_uiLastRotIdx(0), m_uiLastScaleIdx(0)
{
}

NiTransformInterpolator::NiTransformInterpolator(NiTransformData* pkData)
    : m_spData(pkData), m_uiLastTransIdx(0), m_uiLastRotIdx(0), m_uiLastScaleIdx(0)
{
}

NiTransformInterpolator::NiTransformInterpolator(const NiQuatTransform& kPose)
    : m_kTransformValue(kPose), m_uiLastTransIdx(0), m_uiLastRotIdx(0), m_uiLastScaleIdx(0)
{
}

NiTransformInterpolator::~NiTransformInterpolator() = default;

// This numbering serves the key queries below and differs from the data's record order, which
// starts with rotation. Null stands for no data or a channel above 2, and the queries turn it into
// an empty answer.
const NiKeyChannel* NiTransformInterpolator::Channel(uint16_t usChannel) const
{
    if (!m_spData)
        return nullptr;
    switch (usChannel) {
    case 0:
        return &m_spData->GetPosChannel();
    case 1:
        return &m_spData->GetRotChannel();
    case 2:
        return &m_spData->GetScaleChannel();
    default:
        return nullptr;
    }
}

void NiTransformInterpolator::Collapse()
{
    if (!m_spData)
        return;
    NiPoint3 kTranslate;
    // The value is copied out before Clear, because it is read from the keys that Clear drops.
    // Clearing acts on the data object itself, so other holders of it see the channel empty too.
    if (ConstantChannel(m_spData->GetPosChannel(), &NiPosKey::m_kPos, kTranslate)) {
        m_kTransformValue.m_kTranslate = kTranslate;
        m_spData->GetPosChannel().Clear();
    }
    NiQuaternion kRotate;
    if (ConstantChannel(m_spData->GetRotChannel(), &NiRotKey::m_kQuat, kRotate)) {
        m_kTransformValue.m_kRotate = kRotate;
        m_spData->GetRotChannel().Clear();
    }
    float fScale = 0.0f;
    if (ConstantChannel(m_spData->GetScaleChannel(), &NiFloatKey::m_fValue, fScale)) {
        m_kTransformValue.m_fScale = fScale;
        m_spData->GetScaleChannel().Clear();
    }
    // With no keys left the data has nothing to add, and sampling returns the pose alone.
    if (!m_spData->GetNumPosKeys() && !m_spData->GetNumRotKeys() && !m_spData->GetNumScaleKeys())
        m_spData = nullptr;
}

void NiTransformInterpolator::GetKeyTimeRange(float& fBegin, float& fEnd) const
{
    // The bounds start inverted so that the first key found replaces both. Position keys from 0 to
    // 2 and rotation keys from 0.5 to 3 give 0 to 3.
    fBegin = FLT_MAX;
    fEnd = -FLT_MAX;
    if (m_spData) {
        WidenRange(m_spData->GetPosChannel(), fBegin, fEnd);
        WidenRange(m_spData->GetRotChannel(), fBegin, fEnd);
        WidenRange(m_spData->GetScaleChannel(), fBegin, fEnd);
    }
    // Still inverted means no key was found, and the range becomes 0 to 0.
    if (fBegin == FLT_MAX && fEnd == -FLT_MAX)
        fBegin = fEnd = 0.0f;
}

void NiTransformInterpolator::AddRangeBoundaryKeys(float fStart, float fEnd)
{
    if (m_spData)
        m_spData->ExtendKeysToRange(fStart, fEnd);
}

NiInterpolatorPtr NiTransformInterpolator::CopyForRange(float fStart, float fEnd)
{
    NiInterpolatorPtr spCopy = NiInterpolator::CopyForRange(fStart, fEnd);
    NiTransformInterpolator* pkCopy = NiDynamicCast<NiTransformInterpolator>(spCopy.Get());
    // The copy gets key data of its own, so cutting leaves this interpolator's keys alone. SetData
    // takes a reference before the returned temporary releases its own, and restarts the cache
    // indexes, which could lie beyond the end of a shorter array.
    if (pkCopy && m_spData)
        pkCopy->SetData(m_spData->GetSequenceData(fStart, fEnd));
    return spCopy;
}

unsigned int NiTransformInterpolator::GetKeyCount(uint16_t usChannel) const
{
    const NiKeyChannel* pkChannel = Channel(usChannel);
    return pkChannel ? pkChannel->GetNumKeys() : 0;
}

NiAnimationKey::KeyType NiTransformInterpolator::GetKeyType(uint16_t usChannel) const
{
    const NiKeyChannel* pkChannel = Channel(usChannel);
    return pkChannel ? pkChannel->GetType() : NiAnimationKey::KEY_NONE;
}

// Answers from the channel number alone, so the content is known even without data, where
// GetKeyType gives KEY_NONE.
NiAnimationKey::KeyContent NiTransformInterpolator::GetKeyContent(uint16_t usChannel) const
{
    switch (usChannel) {
    case 0:
        return NiAnimationKey::CONTENT_POSITION;
    case 1:
        return NiAnimationKey::CONTENT_ROTATION;
    case 2:
        return NiAnimationKey::CONTENT_FLOAT;
    default:
        return NiAnimationKey::CONTENT_NONE;
    }
}

NiAnimationKey* NiTransformInterpolator::GetKeyArray(uint16_t usChannel) const
{
    const NiKeyChannel* pkChannel = Channel(usChannel);
    return pkChannel ? pkChannel->GetKeys() : nullptr;
}

uint8_t NiTransformInterpolator::GetKeyStride(uint16_t usChannel) const
{
    const NiKeyChannel* pkChannel = Channel(usChannel);
    return pkChannel ? pkChannel->GetKeySize() : 0;
}

bool NiTransformInterpolator::IsKeyChannelPosed(uint16_t usChannel) const
{
    // Keys win over the pose, so a channel that has them is not posed even if its part of the
    // transform is valid.
    if (GetKeyCount(usChannel))
        return false;
    switch (usChannel) {
    case 0:
        return m_kTransformValue.IsTranslateValid();
    case 1:
        return m_kTransformValue.IsRotateValid();
    case 2:
        return m_kTransformValue.IsScaleValid();
    default:
        return false;
    }
}

void NiTransformInterpolator::SetData(NiTransformData* pkData)
{
    m_spData = pkData;
    m_uiLastTransIdx = m_uiLastRotIdx = m_uiLastScaleIdx = 0;
}

void NiTransformInterpolator::SetPoseTranslate(const NiPoint3& kTranslate)
{
    m_kTransformValue.m_kTranslate = kTranslate;
    // Without this the next sampling from the keys would overwrite the new pose.
    if (m_spData)
        m_spData->GetPosChannel().Clear();
}

void NiTransformInterpolator::SetPoseRotate(const NiQuaternion& kRotate)
{
    m_kTransformValue.m_kRotate = kRotate;
    if (m_spData)
        m_spData->GetRotChannel().Clear();
}

void NiTransformInterpolator::SetPoseScale(float fScale)
{
    m_kTransformValue.m_fScale = fScale;
    if (m_spData)
        m_spData->GetScaleChannel().Clear();
}

// An invalid part is skipped entirely: both its old pose and its keys stay. A pose with only a
// valid rotation therefore leaves translation and scale animated as before.
void NiTransformInterpolator::SetPoseValue(const NiQuatTransform& kPose)
{
    if (kPose.IsRotateValid())
        SetPoseRotate(kPose.m_kRotate);
    if (kPose.IsScaleValid())
        SetPoseScale(kPose.m_fScale);
    if (kPose.IsTranslateValid())
        SetPoseTranslate(kPose.m_kTranslate);
}

NiObject* NiTransformInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiTransformInterpolator* pkCopy = new NiTransformInterpolator;
    NiInterpolator::CopyMembers(pkCopy, kContext);
    pkCopy->m_kTransformValue = m_kTransformValue;
    // The copy shares the key data, which is why the cache indexes can be carried over as they
    // are.
    pkCopy->m_spData = m_spData;
    pkCopy->m_uiLastTransIdx = m_uiLastTransIdx;
    pkCopy->m_uiLastRotIdx = m_uiLastRotIdx;
    pkCopy->m_uiLastScaleIdx = m_uiLastScaleIdx;
    return pkCopy;
}

void NiTransformInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiKeyBasedInterpolator::LoadBinary(kStream);
    // The pose comes before the data link; SaveBinary has to write them in the same order.
    m_kTransformValue.LoadBinary(kStream);
    m_spData = kStream.ReadObjectReferenceAs<NiTransformData>();
}

bool NiTransformInterpolator::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiKeyBasedInterpolator::RegisterForSave(kStream))
        return false;
    // SaveBinary writes only a link to the data, so the data has to be registered to be saved
    // itself.
    if (m_spData)
        m_spData->RegisterForSave(kStream);
    return true;
}

void NiTransformInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiKeyBasedInterpolator::SaveBinary(kStream);
    m_kTransformValue.SaveBinary(kStream);
    kStream.WriteLinkId(m_spData);
}

bool NiTransformInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiKeyBasedInterpolator::IsEqual(pkOther))
        return false;
    const NiTransformInterpolator* pkInterp = static_cast<const NiTransformInterpolator*>(pkOther);
    if (pkInterp->m_kTransformValue != m_kTransformValue)
        return false;
    // If either side has no data, they are equal only when both have none. Otherwise the contents
    // are compared, so separate objects with the same keys match. The cache indexes play no part.
    if (!m_spData || !pkInterp->m_spData)
        return !m_spData && !pkInterp->m_spData;
    return m_spData->IsEqual(pkInterp->m_spData);
}

void NiTransformInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiKeyBasedInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTransformInterpolator"));
    m_kTransformValue.AppendFieldStrings(kStrings);
    if (m_spData)
        m_spData->AppendFieldStrings(kStrings);
}
