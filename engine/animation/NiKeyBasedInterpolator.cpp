/*
 * Answers questions about key channels purely through the virtual channel accessors, so it holds
 * no key data itself. Lookups, sizes, derived values and the time range all work from the array,
 * count, type and stride that the concrete class reports for a channel. Those four must therefore
 * describe the same array at the moment of a call.
 */
#include "engine/animation/NiKeyBasedInterpolator.h"

#include "engine/system/NiFieldString.h"

NI_DEFINE_CLASS(NiKeyBasedInterpolator, NiInterpolator)

NiKeyBasedInterpolator::NiKeyBasedInterpolator() = default;

NiKeyBasedInterpolator::~NiKeyBasedInterpolator() = default;

NiAnimationKey* NiKeyBasedInterpolator::GetKeyData(uint16_t usChannel, unsigned int& uiCount,
                                                   NiAnimationKey::KeyType& eType, uint8_t& ucStride) const
{
    uiCount = GetKeyCount(usChannel);
    eType = GetKeyType(usChannel);
    ucStride = GetKeyStride(usChannel);
    return GetKeyArray(usChannel);
}

NiAnimationKey* NiKeyBasedInterpolator::GetKeyAt(unsigned int uiIndex, uint16_t usChannel) const
{
    // Keys are stepped by the channel's stride, since plain indexing on the base type would use
    // the wrong element size.
    return NiAnimationKey::KeyAt(GetKeyArray(usChannel), uiIndex, GetKeyStride(usChannel));
}

unsigned int NiKeyBasedInterpolator::GetKeysAllocatedSize(uint16_t usChannel) const
{
    NiAnimationKey* pkKeys = GetKeyArray(usChannel);
    if (!pkKeys)
        return 0;
    if (GetKeyType(usChannel) != NiAnimationKey::KEY_EULER)
        return GetKeyStride(usChannel) * GetKeyCount(usChannel);
    const NiEulerRotKey* pkKey = static_cast<const NiEulerRotKey*>(pkKeys);
    unsigned int uiSize = sizeof(NiEulerRotKey);
    // An Euler key keeps a separate key array per axis, so count times stride would miss them.
    // With axis counts 2, 3 and 0 and a key size of 8 each, 16 + 24 + 0 = 40 bytes are added to
    // the key's own size.
    for (unsigned int uiAxis = 0; uiAxis < 3; ++uiAxis)
        uiSize += pkKey->m_auiNumKeys[uiAxis] * pkKey->m_aucKeySize[uiAxis];
    return uiSize;
}

void NiKeyBasedInterpolator::ComputeDerivedKeyValues(uint16_t usChannel)
{
    NiAnimationKey::PrepareKeysFunction pfnPrepare =
        NiAnimationKey::GetPrepareKeys(GetKeyContent(usChannel), GetKeyType(usChannel));
    // Kinds without a prepare function and channels without keys are left as they are.
    if (pfnPrepare && GetKeyArray(usChannel))
        pfnPrepare(GetKeyArray(usChannel), GetKeyCount(usChannel), GetKeyStride(usChannel));
}

void NiKeyBasedInterpolator::GetKeyTimeRange(float& fBegin, float& fEnd) const
{
    // The limits start inverted so that the first channel with keys replaces both. Channels
    // spanning 0.5 to 2 and 1 to 3 then give 0.5 and 3.
    fBegin = FLT_MAX;
    fEnd = -FLT_MAX;
    for (uint16_t us = 0; us < GetKeyChannelCount(); ++us) {
        NiAnimationKey* pkKeys = GetKeyArray(us);
        unsigned int uiCount = GetKeyCount(us);
        if (!pkKeys || uiCount == 0)
            continue;
        float fFirst = pkKeys->GetTime();
        // Taking just the first and last key relies on the keys being in ascending time order.
        float fLast = NiAnimationKey::KeyAt(pkKeys, uiCount - 1, GetKeyStride(us))->GetTime();
        if (fFirst < fBegin)
            fBegin = fFirst;
        if (fLast > fEnd)
            fEnd = fLast;
    }
    if (fBegin == FLT_MAX && fEnd == -FLT_MAX) {
        fBegin = 0.0f;
        fEnd = 0.0f;
    }
}

void NiKeyBasedInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiKeyBasedInterpolator"));
}
