#include "engine/animation/NiBlendBoolInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBlendBoolInterpolator, NiBlendInterpolator)

[[maybe_unused]] static const bool g_bNiBlendBoolInterpolatorLibrary = NiAnimationLibraryRegister();

NiBlendBoolInterpolator::NiBlendBoolInterpolator() : m_bBoolValue(INVALID_BOOL)
{
}

NiBlendBoolInterpolator::NiBlendBoolInterpolator(bool bManagerControlled, float fWeightThreshold, uint8_t ucArraySize)
    : NiBlendInterpolator(bManagerControlled, fWeightThreshold, ucArraySize), m_bBoolValue(INVALID_BOOL)
{
}

NiBlendBoolInterpolator::~NiBlendBoolInterpolator() = default;

bool NiBlendBoolInterpolator::UpdateBool(float fTime, NiObjectNET* pkTarget, bool& bValue)
{
    bool bResult = false;
    if (m_ucInterpCount == 1) {
        bResult = UpdateSingle(fTime, pkTarget, bValue);
    } else if (m_ucInterpCount >= 2) {
        NormalizeWeights();
        bResult = UpdateMulti(fTime, pkTarget, bValue);
    }
    m_fLastTime = fTime;
    return bResult;
}

bool NiBlendBoolInterpolator::UpdateSingle(float fTime, NiObjectNET* pkTarget, bool& bValue)
{
    float fItemTime = fTime;
    if (!m_pkSingleInterp || !GetSingleUpdateTime(fItemTime))
        return false;
    bool bItemValue = false;
    if (m_pkSingleInterp->UpdateBool(fItemTime, pkTarget, bItemValue)) {
        m_bBoolValue = bItemValue ? 1 : 0;
        bValue = bItemValue;
        return true;
    }
    m_bBoolValue = INVALID_BOOL;
    bValue = false;
    return false;
}

bool NiBlendBoolInterpolator::UpdateMulti(float fTime, NiObjectNET* pkTarget, bool& bValue)
{
    float fSum = 0.0f;
    float fTotal = 1.0f;
    bool bSeen = false;
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        BlendItem& kItem = m_pkItems[uc];
        if (!kItem.m_spInterp || !(kItem.m_fNormWeight > 0.0f))
            continue;
        float fItemTime = fTime;
        bool bItemValue = false;
        if (!GetUpdateTimeForItem(fItemTime, kItem) || !kItem.m_spInterp->UpdateBool(fItemTime, pkTarget, bItemValue)) {
            fTotal -= kItem.m_fNormWeight;
            continue;
        }
        fSum += kItem.m_fNormWeight * (bItemValue ? 1.0f : 0.0f);
        bSeen = true;
    }
    if (!bSeen) {
        m_bBoolValue = INVALID_BOOL;
        bValue = false;
        return false;
    }
    bValue = fSum / fTotal >= 0.5f;
    m_bBoolValue = bValue ? 1 : 0;
    return true;
}

NiObject* NiBlendBoolInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBlendBoolInterpolator* pkCopy = new NiBlendBoolInterpolator;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiBlendBoolInterpolator::CopyMembers(NiBlendBoolInterpolator* pkDest, NiCopyContext& kContext)
{
    NiBlendInterpolator::CopyMembers(pkDest, kContext);
    pkDest->m_bBoolValue = m_bBoolValue;
}

void NiBlendBoolInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::LoadBinary(kStream);
    kStream.Read(m_bBoolValue);
}

void NiBlendBoolInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::SaveBinary(kStream);
    kStream.Write(m_bBoolValue);
}

bool NiBlendBoolInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBlendInterpolator::IsEqual(pkOther))
        return false;
    return static_cast<const NiBlendBoolInterpolator*>(pkOther)->m_bBoolValue == m_bBoolValue;
}

void NiBlendBoolInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBlendInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBlendBoolInterpolator"));
    kStrings.Append(NiMakeFieldStringU8("m_bBoolValue", m_bBoolValue));
}
