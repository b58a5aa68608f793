/*
 * Blends float channels and keeps the last result. UpdateFloat gives the shared blend routine one
 * callback for a single item's value and one for a weighted sum; both store into the member and
 * then hand the same number to the caller. Loading, saving, copying and comparing run the base
 * class part first and then treat that one member.
 */
#include "engine/animation/NiBlendFloatInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiBlendValueOps.h"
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

// With no answer, both the member and fValue become INVALID_FLOAT, so a caller has to test for
// that marker before using the number.
bool NiBlendFloatInterpolator::UpdateFloat(float fTime, NiObjectNET* pkTarget, float& fValue)
{
    return UpdateBlendedValue(
        fTime, pkTarget, &NiInterpolator::UpdateFloat, INVALID_FLOAT, 0.0f,
        [&](const float* pfItem) {
            m_fFloatValue = pfItem ? *pfItem : INVALID_FLOAT;
            fValue = m_fFloatValue;
        },
        [&](const float* pfSum, float fTotal) {
            // The sum is divided by the weight that really answered. Values 10 and 20 with weights
            // 0.5 and 0.25 sum to 10 over a total of 0.75, which gives about 13.33.
            m_fFloatValue = pfSum ? *pfSum / fTotal : INVALID_FLOAT;
            fValue = m_fFloatValue;
        });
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
    // Read after the base record, in the order SaveBinary writes it; swapping the two would
    // misread what follows.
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
