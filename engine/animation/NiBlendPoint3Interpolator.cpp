/*
 * Blends the point values of several interpolators into one point. An update goes through the
 * base's shared UpdateBlendedValue, and two lambdas put its outcome both into the cached
 * m_kPoint3Value and into the caller's kValue. Copying, loading, saving and comparing handle the
 * base's part first and then the cached point.
 */
#include "engine/animation/NiBlendPoint3Interpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiBlendValueOps.h"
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
    // Passes the typed member function to call on the items, the marker for "no value" and the
    // zero that a sum starts from; the lambdas below decide what is stored.
    return UpdateBlendedValue(
        fTime, pkTarget, &NiInterpolator::UpdatePoint3, INVALID_POINT3, NiPoint3(0.0f, 0.0f, 0.0f),
        [&](const NiPoint3* pkItem) {
            // A null item stores the invalid marker, so no earlier point stays in the cache or
            // reaches the caller.
            m_kPoint3Value = pkItem ? *pkItem : INVALID_POINT3;
            kValue = m_kPoint3Value;
        },
        [&](const NiPoint3* pkSum, float fTotal) {
            m_bValidValue = pkSum != nullptr;
            // Dividing by fTotal turns the weighted sum into an average: a sum of (3, 0, 0) with a
            // total of 0.75 gives (4, 0, 0). A null sum takes the other branch, so the division is
            // not reached.
            m_kPoint3Value = pkSum ? *pkSum * (1.0f / fTotal) : INVALID_POINT3;
            kValue = m_kPoint3Value;
        });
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
    // The base's fields come first in the stream, in the same order as SaveBinary writes them.
    NiBlendInterpolator::LoadBinary(kStream);
    kStream.Read(m_kPoint3Value);
    // The flag is not in the stream; it is derived from the point just read.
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
    // The cast is reached only after the base comparison has succeeded.
    return static_cast<const NiBlendPoint3Interpolator*>(pkOther)->m_kPoint3Value == m_kPoint3Value;
}

void NiBlendPoint3Interpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBlendInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBlendPoint3Interpolator"));
    kStrings.Append(NiMakeFieldStringPoint3("m_kPoint3Value", m_kPoint3Value));
}
