#include "engine/animation/NiBlendPoint3Interpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBlendPoint3Interpolator, NiBlendInterpolator)

[[maybe_unused]] static const bool g_bNiBlendPoint3InterpolatorLibrary = NiAnimationLibraryRegister();

NiBlendPoint3Interpolator::NiBlendPoint3Interpolator() : m_kPoint3Value(INVALID_POINT3), m_bValidValue(false)
{
}

NiBlendPoint3Interpolator::NiBlendPoint3Interpolator(bool bManagerControlled, float fWeightThreshold,
                                                     uint8_t ucArraySize)
    : NiBlendInterpolator(bManagerControlled, fWeightThreshold, ucArraySize), m_kPoint3Value(INVALID_POINT3),
      m_bValidValue(false)
{
}

NiBlendPoint3Interpolator::~NiBlendPoint3Interpolator() = default;

bool NiBlendPoint3Interpolator::UpdatePoint3(float fTime, NiObjectNET* pkTarget, NiPoint3& kValue)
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

bool NiBlendPoint3Interpolator::UpdateSingle(float fTime, NiObjectNET* pkTarget, NiPoint3& kValue)
{
    float fItemTime = fTime;
    if (!m_pkSingleInterp || !GetSingleUpdateTime(fItemTime))
        return false;
    NiPoint3 kItemValue = INVALID_POINT3;
    if (m_pkSingleInterp->UpdatePoint3(fItemTime, pkTarget, kItemValue)) {
        m_kPoint3Value = kItemValue;
        kValue = m_kPoint3Value;
        return true;
    }
    m_kPoint3Value = INVALID_POINT3;
    kValue = m_kPoint3Value;
    return false;
}

bool NiBlendPoint3Interpolator::UpdateMulti(float fTime, NiObjectNET* pkTarget, NiPoint3& kValue)
{
    NiPoint3 kSum = NiPoint3(0.0f, 0.0f, 0.0f);
    float fTotal = 1.0f;
    bool bSeen = false;
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        BlendItem& kItem = m_pkItems[uc];
        if (!kItem.m_spInterp || !(kItem.m_fNormWeight > 0.0f))
            continue;
        float fItemTime = fTime;
        NiPoint3 kItemValue = INVALID_POINT3;
        if (!GetUpdateTimeForItem(fItemTime, kItem) ||
            !kItem.m_spInterp->UpdatePoint3(fItemTime, pkTarget, kItemValue)) {
            fTotal -= kItem.m_fNormWeight;
            continue;
        }
        kSum = kSum + kItemValue * kItem.m_fNormWeight;
        bSeen = true;
    }
    m_bValidValue = bSeen;
    if (!bSeen) {
        m_kPoint3Value = INVALID_POINT3;
        kValue = m_kPoint3Value;
        return false;
    }
    m_kPoint3Value = kSum * (1.0f / fTotal);
    kValue = m_kPoint3Value;
    return true;
}

NiObject* NiBlendPoint3Interpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBlendPoint3Interpolator* pkCopy = new NiBlendPoint3Interpolator;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiBlendPoint3Interpolator::CopyMembers(NiBlendPoint3Interpolator* pkDest, NiCopyContext& kContext)
{
    NiBlendInterpolator::CopyMembers(pkDest, kContext);
    pkDest->m_kPoint3Value = m_kPoint3Value;
    pkDest->m_bValidValue = m_bValidValue;
}

void NiBlendPoint3Interpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::LoadBinary(kStream);
    kStream.Read(m_kPoint3Value);
    m_bValidValue = !IsInvalid(m_kPoint3Value);
}

void NiBlendPoint3Interpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::SaveBinary(kStream);
    kStream.Write(m_kPoint3Value);
}

bool NiBlendPoint3Interpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBlendInterpolator::IsEqual(pkOther))
        return false;
    return static_cast<const NiBlendPoint3Interpolator*>(pkOther)->m_kPoint3Value == m_kPoint3Value;
}

void NiBlendPoint3Interpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBlendInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBlendPoint3Interpolator"));
    kStrings.Append(NiMakeFieldStringPoint3("m_kPoint3Value", m_kPoint3Value));
}
