#include "engine/animation/NiBlendTransformInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBlendTransformInterpolator, NiBlendInterpolator)

[[maybe_unused]] static const bool g_bNiBlendTransformInterpolatorLibrary = NiAnimationLibraryRegister();

namespace {

// An item's transform. Key-based transform interpolators of exactly that class, the item of
// nearly every blended bone, are updated without the virtual call, inline.
NI_HOT_INLINE bool BlendTransformItemValue(NiInterpolator* pkInterp, bool bPlainTransform, float fTime,
                                           NiObjectNET* pkTarget, NiQuatTransform& kValue)
{
    if (bPlainTransform)
        return static_cast<NiTransformInterpolator*>(pkInterp)->NiTransformInterpolator::UpdateTransform(
            fTime, pkTarget, kValue);
    return pkInterp->UpdateTransform(fTime, pkTarget, kValue);
}

} // namespace

NiBlendTransformInterpolator::NiBlendTransformInterpolator()
{
}

NiBlendTransformInterpolator::NiBlendTransformInterpolator(bool bManagerControlled, float fWeightThreshold,
                                                           uint8_t ucArraySize)
    : NiBlendInterpolator(bManagerControlled, fWeightThreshold, ucArraySize)
{
}

NiBlendTransformInterpolator::~NiBlendTransformInterpolator() = default;

bool NiBlendTransformInterpolator::UpdateTransform(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue)
{
    bool bResult = false;
    if (m_ucInterpCount == 1) {
        bResult = UpdateSingle(fTime, pkTarget, kValue);
    } else if (m_ucInterpCount >= 2) {
        NormalizeWeights();
        bResult = UpdateMulti(fTime, pkTarget, kValue);
    }
    m_fLastTime = fTime;
    return bResult;
}

bool NiBlendTransformInterpolator::UpdateSingle(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue)
{
    float fItemTime = fTime;
    NiQuatTransform kItemValue;
    const BlendItem* pkSingle = m_ucSingleIdx < m_ucArraySize ? &m_pkItems[m_ucSingleIdx] : nullptr;
    bool bPlain = pkSingle && pkSingle->m_spInterp.Get() == m_pkSingleInterp && pkSingle->m_bPlainTransform;
    if (m_pkSingleInterp && GetSingleUpdateTime(fItemTime) &&
        BlendTransformItemValue(m_pkSingleInterp, bPlain, fItemTime, pkTarget, kItemValue)) {
        kValue = kItemValue;
        return true;
    }
    kValue.m_kTranslate.x = -FLT_MAX;
    kValue.m_kRotate.x = -FLT_MAX;
    kValue.m_fScale = -FLT_MAX;
    return false;
}

bool NiBlendTransformInterpolator::UpdateMulti(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue)
{
    TransformMix kMix;
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        BlendItem& kItem = m_pkItems[uc];
        if (!kItem.m_spInterp || !(kItem.m_fNormWeight > 0.0f))
            continue;
        float fItemTime = fTime;
        if (!GetUpdateTimeForItem(fItemTime, kItem)) {
            kMix.AddFailed(kItem.m_fNormWeight);
            continue;
        }
        // Apart, so that the plain interpolator's value stays in registers: the virtual call's
        // output has to live in memory.
        if (kItem.m_bPlainTransform) {
            NiQuatTransform kPlainValue;
            if (static_cast<NiTransformInterpolator*>(kItem.m_spInterp.Get())
                    ->NiTransformInterpolator::UpdateTransform(fItemTime, pkTarget, kPlainValue))
                kMix.Add(kPlainValue, kItem.m_fNormWeight);
            else
                kMix.AddFailed(kItem.m_fNormWeight);
            continue;
        }
        NiQuatTransform kItemValue;
        if (kItem.m_spInterp->UpdateTransform(fItemTime, pkTarget, kItemValue))
            kMix.Add(kItemValue, kItem.m_fNormWeight);
        else
            kMix.AddFailed(kItem.m_fNormWeight);
    }
    return kMix.Finish(kValue);
}

NiObject* NiBlendTransformInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBlendTransformInterpolator* pkCopy = new NiBlendTransformInterpolator;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiBlendTransformInterpolator::CopyMembers(NiBlendTransformInterpolator* pkDest, NiCopyContext& kContext)
{
    NiBlendInterpolator::CopyMembers(pkDest, kContext);
}

void NiBlendTransformInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::LoadBinary(kStream);
    // Files of 10.1.0.109 and older carry a transform that is no longer used.
    if (kStream.GetFileVersion() <= 0x0A01006D) {
        NiQuatTransform kDiscarded;
        kDiscarded.LoadBinary(kStream);
    }
}

void NiBlendTransformInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::SaveBinary(kStream);
}

bool NiBlendTransformInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBlendInterpolator::IsEqual(pkOther))
        return false;
    return true;
}

void NiBlendTransformInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBlendInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBlendTransformInterpolator"));
}
