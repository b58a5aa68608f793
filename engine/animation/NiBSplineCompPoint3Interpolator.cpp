/*
 * Gives the B-spline point interpolator the offset and half-range that belong to its quantised
 * control points. There is one pair for the channel, not one per component, because the data store
 * quantises all values of a channel together. The methods here keep the pair in step with the base
 * state when an object is copied, streamed or compared.
 */
#include "engine/animation/NiBSplineCompPoint3Interpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBSplineCompPoint3Interpolator, NiBSplinePoint3Interpolator)

[[maybe_unused]] static const bool g_bNiBSplineCompPoint3InterpolatorLibrary = NiAnimationLibraryRegister();

NiBSplineCompPoint3Interpolator::NiBSplineCompPoint3Interpolator() : m_fOffset(FLT_MAX), m_fHalfRange(FLT_MAX)
{
}

// The pair is stored as given, with no range check. It should come from the same append call as
// uiHandle, since another channel's pair would scale the points wrongly.
NiBSplineCompPoint3Interpolator::NiBSplineCompPoint3Interpolator(NiBSplineData* pkData, unsigned int uiHandle,
                                                                 NiBSplineBasisData* pkBasisData, float fOffset,
                                                                 float fHalfRange)
    : NiBSplinePoint3Interpolator(pkData, uiHandle, pkBasisData), m_fOffset(fOffset), m_fHalfRange(fHalfRange)
{
}

NiBSplineCompPoint3Interpolator::~NiBSplineCompPoint3Interpolator() = default;

void NiBSplineCompPoint3Interpolator::SetOffset(float fOffset, uint16_t usChannel)
{
    if (usChannel == 0)
        m_fOffset = fOffset;
}

// Offset and half-range are set separately, so after new points are attached both setters have to
// be called.
void NiBSplineCompPoint3Interpolator::SetHalfRange(float fHalfRange, uint16_t usChannel)
{
    if (usChannel == 0)
        m_fHalfRange = fHalfRange;
}

NiObject* NiBSplineCompPoint3Interpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBSplineCompPoint3Interpolator* pkCopy = new NiBSplineCompPoint3Interpolator;
    NiBSplinePoint3Interpolator::CopyMembers(pkCopy, kContext);
    pkCopy->m_fOffset = m_fOffset;
    pkCopy->m_fHalfRange = m_fHalfRange;
    return pkCopy;
}

void NiBSplineCompPoint3Interpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBSplinePoint3Interpolator::LoadBinary(kStream);
    kStream.Read(m_fOffset);
    kStream.Read(m_fHalfRange);
}

void NiBSplineCompPoint3Interpolator::SaveBinary(NiObjectStream& kStream)
{
    // Writes the base record and then the pair; LoadBinary reads them back in this order.
    NiBSplinePoint3Interpolator::SaveBinary(kStream);
    kStream.Write(m_fOffset);
    kStream.Write(m_fHalfRange);
}

bool NiBSplineCompPoint3Interpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBSplinePoint3Interpolator::IsEqual(pkOther))
        return false;
    // The cast needs pkOther to be of this class, so it stays behind the base comparison, which
    // ends the method on a mismatch.
    const NiBSplineCompPoint3Interpolator* pkInterp = static_cast<const NiBSplineCompPoint3Interpolator*>(pkOther);
    return pkInterp->m_fOffset == m_fOffset && pkInterp->m_fHalfRange == m_fHalfRange;
}

void NiBSplineCompPoint3Interpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBSplinePoint3Interpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBSplineCompPoint3Interpolator"));
}
