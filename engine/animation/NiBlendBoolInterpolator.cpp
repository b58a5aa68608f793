/*
 * Blends boolean channels by weight and remembers the last outcome in a byte. UpdateBool hands the
 * shared blend routine two callbacks, one for a single item's answer and one for a weighted sum,
 * and both set the caller's value and the remembered one together. Loading, saving, copying and
 * comparing run the base class part first and then deal with the one extra field.
 */
#include "engine/animation/NiBlendBoolInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiBlendValueOps.h"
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

// A bool has no spare value to mark a missing answer, so bValue is false both for a false vote and
// for no answer. Only m_bBoolValue, set to INVALID_BOOL in the second case, tells them apart.
bool NiBlendBoolInterpolator::UpdateBool(float fTime, NiObjectNET* pkTarget, bool& bValue)
{
    return UpdateBlendedValue(
        fTime, pkTarget, &NiInterpolator::UpdateBool, false, 0.0f,
        [&](const bool* pbItem) {
            m_bBoolValue = pbItem ? (*pbItem ? 1 : 0) : INVALID_BOOL;
            bValue = pbItem && *pbItem;
        },
        [&](const float* pfSum, float fTotal) {
            // The null test comes first, so fTotal is a divisor only when there is a sum. A tie
            // counts as true: a sum of 0.25 out of a total of 0.5 gives exactly 0.5.
            bValue = pfSum && *pfSum / fTotal >= 0.5f;
            m_bBoolValue = pfSum ? (bValue ? 1 : 0) : INVALID_BOOL;
        });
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
    // The byte follows the base record even for a manager-controlled blend, whose base part stops
    // after the threshold.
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
