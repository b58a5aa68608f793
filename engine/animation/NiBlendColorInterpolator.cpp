#include "engine/animation/NiBlendColorInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBlendColorInterpolator, NiBlendInterpolator)

[[maybe_unused]] static const bool g_bNiBlendColorInterpolatorLibrary = NiAnimationLibraryRegister();

NiBlendColorInterpolator::NiBlendColorInterpolator() : m_kColorValue(INVALID_COLORA), m_bValidValue(false)
{
}

NiBlendColorInterpolator::NiBlendColorInterpolator(bool bManagerControlled, float fWeightThreshold, uint8_t ucArraySize)
    : NiBlendInterpolator(bManagerControlled, fWeightThreshold, ucArraySize), m_kColorValue(INVALID_COLORA),
      m_bValidValue(false)
{
}

NiBlendColorInterpolator::~NiBlendColorInterpolator() = default;

bool NiBlendColorInterpolator::UpdateColor(float fTime, NiObjectNET* pkTarget, NiColorA& kValue)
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

bool NiBlendColorInterpolator::UpdateSingle(float fTime, NiObjectNET* pkTarget, NiColorA& kValue)
{
    float fItemTime = fTime;
    if (!m_pkSingleInterp || !GetSingleUpdateTime(fItemTime))
        return false;
    NiColorA kItemValue = INVALID_COLORA;
    if (m_pkSingleInterp->UpdateColor(fItemTime, pkTarget, kItemValue)) {
        m_kColorValue = kItemValue;
        kValue = m_kColorValue;
        return true;
    }
    m_kColorValue = INVALID_COLORA;
    kValue = m_kColorValue;
    return false;
}

bool NiBlendColorInterpolator::UpdateMulti(float fTime, NiObjectNET* pkTarget, NiColorA& kValue)
{
    NiColorA kSum = NiColorA(0.0f, 0.0f, 0.0f, 0.0f);
    float fTotal = 1.0f;
    bool bSeen = false;
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        BlendItem& kItem = m_pkItems[uc];
        if (!kItem.m_spInterp || !(kItem.m_fNormWeight > 0.0f))
            continue;
        float fItemTime = fTime;
        NiColorA kItemValue = INVALID_COLORA;
        if (!GetUpdateTimeForItem(fItemTime, kItem) ||
            !kItem.m_spInterp->UpdateColor(fItemTime, pkTarget, kItemValue)) {
            fTotal -= kItem.m_fNormWeight;
            continue;
        }
        kSum = kSum + kItemValue * kItem.m_fNormWeight;
        bSeen = true;
    }
    m_bValidValue = bSeen;
    if (!bSeen) {
        m_kColorValue = INVALID_COLORA;
        kValue = m_kColorValue;
        return false;
    }
    m_kColorValue = kSum * (1.0f / fTotal);
    kValue = m_kColorValue;
    return true;
}

NiObject* NiBlendColorInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBlendColorInterpolator* pkCopy = new NiBlendColorInterpolator;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiBlendColorInterpolator::CopyMembers(NiBlendColorInterpolator* pkDest, NiCopyContext& kContext)
{
    NiBlendInterpolator::CopyMembers(pkDest, kContext);
    pkDest->m_kColorValue = m_kColorValue;
    pkDest->m_bValidValue = m_bValidValue;
}

void NiBlendColorInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::LoadBinary(kStream);
    kStream.Read(m_kColorValue);
    m_bValidValue = !IsInvalid(m_kColorValue);
}

void NiBlendColorInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::SaveBinary(kStream);
    kStream.Write(m_kColorValue);
}

bool NiBlendColorInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBlendInterpolator::IsEqual(pkOther))
        return false;
    return static_cast<const NiBlendColorInterpolator*>(pkOther)->m_kColorValue == m_kColorValue;
}

void NiBlendColorInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBlendInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBlendColorInterpolator"));
    kStrings.Append(NiMakeFieldStringColor("m_kColorValue", m_kColorValue));
}
