#pragma once
// The update body shared by the value blends (bool, float, colour, point): one item is evaluated
// directly, two or more are summed by their normalised weights. The blends differ only in the value
// type, the typed update they call and how they store the result.

#include "engine/animation/NiBlendInterpolator.h"

// The weighted contribution of one item; a bool counts as 1 or 0.
template <class TValue> inline TValue NiBlendWeighted(const TValue& kValue, float fWeight)
{
    return kValue * fWeight;
}

inline float NiBlendWeighted(bool bValue, float fWeight)
{
    return fWeight * (bValue ? 1.0f : 0.0f);
}

// fnSet(item value, or null when the item failed) stores the single item's value;
// fnMix(sum, or null when no item delivered, total weight of the items that did) stores the mixture.
template <class TValue, class TSum, class TSet, class TMix>
bool NiBlendInterpolator::UpdateBlendedValue(float fTime, NiObjectNET* pkTarget, ValueUpdate<TValue> pfnUpdate,
                                             const TValue& kInvalid, const TSum& kZero, TSet&& fnSet, TMix&& fnMix)
{
    bool bResult = false;
    if (m_ucInterpCount == 1) {
        float fItemTime = fTime;
        if (m_pkSingleInterp && GetSingleUpdateTime(fItemTime)) {
            TValue kItemValue = kInvalid;
            bResult = (m_pkSingleInterp->*pfnUpdate)(fItemTime, pkTarget, kItemValue);
            fnSet(bResult ? &kItemValue : nullptr);
        }
    } else if (m_ucInterpCount >= 2) {
        NormalizeWeights();
        TSum kSum = kZero;
        float fTotal = 1.0f;
        for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
            BlendItem& kItem = m_pkItems[uc];
            if (!kItem.m_spInterp || !(kItem.m_fNormWeight > 0.0f))
                continue;
            float fItemTime = fTime;
            TValue kItemValue = kInvalid;
            if (!GetUpdateTimeForItem(fItemTime, kItem) ||
                !(kItem.m_spInterp.Get()->*pfnUpdate)(fItemTime, pkTarget, kItemValue)) {
                fTotal -= kItem.m_fNormWeight;
                continue;
            }
            kSum = kSum + NiBlendWeighted(kItemValue, kItem.m_fNormWeight);
            bResult = true;
        }
        fnMix(bResult ? &kSum : nullptr, fTotal);
    }
    m_fLastTime = fTime;
    return bResult;
}
