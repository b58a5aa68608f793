#include "engine/animation/NiBlendFloatInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBlendFloatInterpolator, NiBlendInterpolator)

[[maybe_unused]] static const bool g_bNiBlendFloatInterpolatorLibrary = NiAnimationLibraryRegister();

NiBlendFloatInterpolator::NiBlendFloatInterpolator() : m_fFloatValue(INVALID_FLOAT)
{
}

NiBlendFloatInterpolator::NiBlendFloatInterpolator(bool bManagerControlled, float fWeightThreshold, uint8_t ucArraySize)
    : NiBlendInterpolator(bManagerControlled, fWeightThreshold, ucArraySize), m_fFloatValue(INVALID_FLOAT)
{
}

NiBlendFloatInterpolator::~NiBlendFloatInterpolator() = default;

bool NiBlendFloatInterpolator::UpdateFloat(float fTime, NiObjectNET* pkTarget, float& fValue)
{
    bool bResult = false;
    if (m_ucInterpCount == 1) {
        bResult = UpdateSingle(fTime, pkTarget, fValue);
    } else if (m_ucInterpCount >= 2) {
        NormalizeWeights();
        bResult = UpdateMulti(fTime, pkTarget, fValue);
    }
    m_fLastTime = fTime;
    return bResult;
}

bool NiBlendFloatInterpolator::UpdateSingle(float fTime, NiObjectNET* pkTarget, float& fValue)
{
    float fItemTime = fTime;
    if (!m_pkSingleInterp || !GetSingleUpdateTime(fItemTime))
        return false;
    float kItemValue = INVALID_FLOAT;
    if (m_pkSingleInterp->UpdateFloat(fItemTime, pkTarget, kItemValue)) {
        m_fFloatValue = kItemValue;
        fValue = m_fFloatValue;
        return true;
    }
    m_fFloatValue = INVALID_FLOAT;
    fValue = m_fFloatValue;
    return false;
}

bool NiBlendFloatInterpolator::UpdateMulti(float fTime, NiObjectNET* pkTarget, float& fValue)
{
    float kSum = 0.0f;
    float fTotal = 1.0f;
    bool bSeen = false;
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        BlendItem& kItem = m_pkItems[uc];
        if (!kItem.m_spInterp || !(kItem.m_fNormWeight > 0.0f))
            continue;
        float fItemTime = fTime;
        float kItemValue = INVALID_FLOAT;
        if (!GetUpdateTimeForItem(fItemTime, kItem) ||
            !kItem.m_spInterp->UpdateFloat(fItemTime, pkTarget, kItemValue)) {
            fTotal -= kItem.m_fNormWeight;
            continue;
        }
        kSum = kSum + kItemValue * kItem.m_fNormWeight;
        bSeen = true;
    }
    if (!bSeen) {
        m_fFloatValue = INVALID_FLOAT;
        fValue = m_fFloatValue;
        return false;
    }
    m_fFloatValue = kSum / fTotal;
    fValue = m_fFloatValue;
    return true;
}

NiObject* NiBlendFloatInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBlendFloatInterpolator* pkCopy = new NiBlendFloatInterpolator;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiBlendFloatInterpolator::CopyMembers(NiBlendFloatInterpolator* pkDest, NiCopyContext& kContext)
{
    NiBlendInterpolator::CopyMembers(pkDest, kContext);
    pkDest->m_fFloatValue = m_fFloatValue;
}

void NiBlendFloatInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::LoadBinary(kStream);
    kStream.Read(m_fFloatValue);
}

void NiBlendFloatInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::SaveBinary(kStream);
    kStream.Write(m_fFloatValue);
}

bool NiBlendFloatInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBlendInterpolator::IsEqual(pkOther))
        return false;
    return static_cast<const NiBlendFloatInterpolator*>(pkOther)->m_fFloatValue == m_fFloatValue;
}

void NiBlendFloatInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBlendInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBlendFloatInterpolator"));
    kStrings.Append(NiMakeFieldStringFloat("m_fFloatValue", m_fFloatValue));
}
