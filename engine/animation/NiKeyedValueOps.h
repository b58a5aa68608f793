#pragma once
// Bodies shared by the keyed value interpolators (colour, point, float, quaternion, bool): each holds
// one posed value and one smart pointer to its key data, and differs only in those types.

#include "engine/animation/NiKeyChannel.h"
#include "engine/system/NiObjectStream.h"

// Drops empty key data (the value becomes invalid) and turns linear or step keys that all hold
// one value into that posed value.
template <class TKey, class TValue, class TDataPtr>
void NiCollapseKeyedValue(const NiKeyChannel* pkChannel, TDataPtr& spData, TValue& kValue, const TValue& kInvalid,
                          TValue TKey::*pMember)
{
    if (!pkChannel)
        return;
    unsigned int uiCount = pkChannel->GetNumKeys();
    NiAnimationKey::KeyType eType = pkChannel->GetType();
    if (uiCount == 0) {
        spData = nullptr;
        kValue = kInvalid;
        return;
    }
    TValue kFirst = static_cast<TKey*>(pkChannel->GetKeyAt(0))->*pMember;
    if (uiCount > 1) {
        if (eType != NiAnimationKey::KEY_LINEAR && eType != NiAnimationKey::KEY_STEP)
            return;
        for (unsigned int ui = 1; ui < uiCount; ++ui) {
            if (!(static_cast<TKey*>(pkChannel->GetKeyAt(ui))->*pMember == kFirst))
                return;
        }
    }
    kValue = kFirst;
    spData = nullptr;
}

// Gives the copy made for [fStart, fEnd] its own slice of the key data.
template <class TInterp, class TDataPtr>
void NiCopyKeyedDataForRange(NiInterpolator* pkCopyBase, const TDataPtr& spData, TDataPtr TInterp::*pData,
                             unsigned int TInterp::*pLastIdx, float fStart, float fEnd)
{
    TInterp* pkCopy = NiDynamicCast<TInterp>(pkCopyBase);
    if (pkCopy && spData) {
        pkCopy->*pData = spData->GetSequenceData(fStart, fEnd);
        pkCopy->*pLastIdx = 0;
    }
}

// Record: the posed value, then the link id of the key data.
template <class TData, class TValue, class TDataPtr>
void NiLoadKeyedValue(NiObjectStream& kStream, TValue& kValue, TDataPtr& spData)
{
    kStream.Read(kValue);
    spData = kStream.ReadObjectReferenceAs<TData>();
}

template <class TValue, class TDataPtr>
void NiSaveKeyedValue(NiObjectStream& kStream, TValue& kValue, const TDataPtr& spData)
{
    kStream.Write(kValue);
    kStream.WriteLinkId(spData);
}

template <class TDataPtr> void NiRegisterKeyedData(NiObjectStream& kStream, const TDataPtr& spData)
{
    if (spData)
        spData->RegisterForSave(kStream);
}

template <class TValue, class TDataPtr>
bool NiIsEqualKeyedValue(const TValue& kValue, const TDataPtr& spData, const TValue& kOtherValue,
                         const TDataPtr& spOtherData)
{
    if (!(kOtherValue == kValue))
        return false;
    if (!spData || !spOtherData)
        return !spData && !spOtherData;
    return spData->IsEqual(spOtherData);
}
