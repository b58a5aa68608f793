/*
 * Blends RGBA colours and keeps the last result. UpdateColor passes the shared blend routine a
 * callback for a single item's colour and one for a weighted sum, and each writes the member first
 * and then copies it to the caller, so the two agree. Loading, saving, copying and comparing
 * extend the base class versions, base part first.
 */
#include "engine/animation/NiBlendColorInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiBlendValueOps.h"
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

// When no item supplies a colour, the caller receives INVALID_COLORA and not black, so a missing
// result stays distinguishable from a real one.
bool NiBlendColorInterpolator::UpdateColor(float fTime, NiObjectNET* pkTarget, NiColorA& kValue)
{
    return UpdateBlendedValue(
        fTime, pkTarget, &NiInterpolator::UpdateColor, INVALID_COLORA, NiColorA(0.0f, 0.0f, 0.0f, 0.0f),
        [&](const NiColorA* pkItem) {
            m_kColorValue = pkItem ? *pkItem : INVALID_COLORA;
            kValue = m_kColorValue;
        },
        [&](const NiColorA* pkSum, float fTotal) {
            m_bValidValue = pkSum != nullptr;
            // Dividing by the weight that answered keeps the brightness when some items give
            // nothing. With weights 0.5 and 0.25 and reds 1 and 0, the sum is 0.5, the total 0.75
            // and the red about 0.667. Alpha is scaled in the same way.
            m_kColorValue = pkSum ? *pkSum * (1.0f / fTotal) : INVALID_COLORA;
            kValue = m_kColorValue;
        });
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
    // The flag has no place in the record, so it is worked out from the colour just read.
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
