/*
 * Blends the rotations of several interpolators into one unit quaternion. UpdateQuaternion picks
 * the path by item count: a lone item is evaluated directly, while two or more have their weights
 * normalised and are then accumulated one by one. Both paths leave the result, or
 * INVALID_QUATERNION on failure, in the cached m_kQuaternionValue as well as in the caller's
 * kValue.
 */
#include "engine/animation/NiBlendQuaternionInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBlendQuaternionInterpolator, NiBlendInterpolator)

[[maybe_unused]] static const bool g_bNiBlendQuaternionInterpolatorLibrary = NiAnimationLibraryRegister();

NiBlendQuaternionInterpolator::NiBlendQuaternionInterpolator() : m_kQuaternionValue(INVALID_QUATERNION)
{
}

NiBlendQuaternionInterpolator::NiBlendQuaternionInterpolator(bool bManagerControlled, float fWeightThreshold,
                                                             uint8_t ucArraySize)
    : NiBlendInterpolator(bManagerControlled, fWeightThreshold, ucArraySize), m_kQuaternionValue(INVALID_QUATERNION)
{
}

NiBlendQuaternionInterpolator::~NiBlendQuaternionInterpolator() = default;

bool NiBlendQuaternionInterpolator::UpdateQuaternion(float fTime, NiObjectNET* pkTarget, NiQuaternion& kValue)
{
    // With no items neither branch runs: the result is false, and both kValue and the cached
    // rotation keep their old contents.
    bool bResult = false;
    if (m_ucInterpCount == 1) {
        bResult = UpdateSingle(fTime, pkTarget, kValue);
    } else if (m_ucInterpCount >= 2) {
        // Must come before UpdateMulti, which reads m_fNormWeight: this takes over the feeds'
        // weights and recomputes the normalised ones if they are dirty.
        NormalizeWeights();
        bResult = UpdateMulti(fTime, pkTarget, kValue);
    }
    // Records the caller's time, not the item times used under manager control.
    m_fLastTime = fTime;
    return bResult;
}

bool NiBlendQuaternionInterpolator::UpdateSingle(float fTime, NiObjectNET* pkTarget, NiQuaternion& kValue)
{
    float fItemTime = fTime;
    NiQuaternion kItemValue = INVALID_QUATERNION;
    // The order matters: GetSingleUpdateTime may replace fItemTime with the item's own time, and
    // it returns false for -FLT_MAX, in which case the interpolator is not called.
    if (m_pkSingleInterp && GetSingleUpdateTime(fItemTime) &&
        m_pkSingleInterp->UpdateQuaternion(fItemTime, pkTarget, kItemValue)) {
        m_kQuaternionValue = kItemValue;
        kValue = m_kQuaternionValue;
        return true;
    }
    m_kQuaternionValue = INVALID_QUATERNION;
    kValue = m_kQuaternionValue;
    return false;
}

bool NiBlendQuaternionInterpolator::UpdateMulti(float fTime, NiObjectNET* pkTarget, NiQuaternion& kValue)
{
    NiQuaternion kSum(0.0f, 0.0f, 0.0f, 0.0f);
    float fSum = 0.0f;
    bool bSeen = false;
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        BlendItem& kItem = m_pkItems[uc];
        // Written as a negated comparison so that a NaN weight is skipped too.
        if (!kItem.m_spInterp || !(kItem.m_fNormWeight > 0.0f))
            continue;
        float fItemTime = fTime;
        NiQuaternion kItemValue = INVALID_QUATERNION;
        if (!GetUpdateTimeForItem(fItemTime, kItem) ||
            !kItem.m_spInterp->UpdateQuaternion(fItemTime, pkTarget, kItemValue))
            continue;
        // q and -q are the same rotation, but adding them with opposite signs would make them
        // cancel. The first item has no sum to compare with, hence the test of fSum.
        if (fSum > 0.0f && NiQuaternion::Dot(kItemValue, kSum) < 0.0f)
            kItemValue = -kItemValue;
        // kSum has unit length after each step, so it is scaled back by the weight gathered so
        // far. With weights 0.5, 0.3 and 0.2, the third item enters as 0.2 against 0.8; without
        // the scaling it would count as 0.2 against 1. For the first item fSum is 0 and only the
        // item remains.
        kSum = kSum * fSum + kItemValue * kItem.m_fNormWeight;
        kSum.Normalize();
        // Only items that delivered a rotation add their weight, so a failed one leaves the
        // proportions among the others intact.
        fSum += kItem.m_fNormWeight;
        bSeen = true;
    }
    m_kQuaternionValue = bSeen ? kSum : INVALID_QUATERNION;
    kValue = m_kQuaternionValue;
    return bSeen;
}

NiObject* NiBlendQuaternionInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBlendQuaternionInterpolator* pkCopy = new NiBlendQuaternionInterpolator;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiBlendQuaternionInterpolator::CopyMembers(NiBlendQuaternionInterpolator* pkDest, NiCopyContext& kContext)
{
    NiBlendInterpolator::CopyMembers(pkDest, kContext);
    pkDest->m_kQuaternionValue = m_kQuaternionValue;
}

void NiBlendQuaternionInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::LoadBinary(kStream);
    kStream.Read(m_kQuaternionValue);
}

void NiBlendQuaternionInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::SaveBinary(kStream);
    kStream.Write(m_kQuaternionValue);
}

bool NiBlendQuaternionInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBlendInterpolator::IsEqual(pkOther))
        return false;
    // Compares components, so q and -q count as different here although they rotate alike.
    return static_cast<const NiBlendQuaternionInterpolator*>(pkOther)->m_kQuaternionValue == m_kQuaternionValue;
}

void NiBlendQuaternionInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBlendInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBlendQuaternionInterpolator"));
    kStrings.Append(NiMakeFieldStringQuaternion("m_kQuaternionValue", m_kQuaternionValue));
}
