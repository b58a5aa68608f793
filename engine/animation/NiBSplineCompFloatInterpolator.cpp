/*
 * Turns the B-spline float interpolator into one that reads 16-bit control points, by holding the
 * offset and half-range needed to expand them. EvaluateChannel in NiBSplineInterpolator fetches
 * the pair through ChannelOffset and ChannelHalfRange and hands it to the data store with the
 * handle. The pair must therefore be the one that AppendCompactControlPoints gave back for that
 * same handle.
 */
#include "engine/animation/NiBSplineCompFloatInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBSplineCompFloatInterpolator, NiBSplineFloatInterpolator)

[[maybe_unused]] static const bool g_bNiBSplineCompFloatInterpolatorLibrary = NiAnimationLibraryRegister();

// With no handle set either, these FLT_MAX values are not used for evaluation: the channel counts
// as having no control points.
NiBSplineCompFloatInterpolator::NiBSplineCompFloatInterpolator() : m_fOffset(FLT_MAX), m_fHalfRange(FLT_MAX)
{
}

NiBSplineCompFloatInterpolator::NiBSplineCompFloatInterpolator(NiBSplineData* pkData, unsigned int uiHandle,
                                                               NiBSplineBasisData* pkBasisData, float fOffset,
                                                               float fHalfRange)
    : NiBSplineFloatInterpolator(pkData, uiHandle, pkBasisData), m_fOffset(fOffset), m_fHalfRange(fHalfRange)
{
}

NiBSplineCompFloatInterpolator::~NiBSplineCompFloatInterpolator() = default;

void NiBSplineCompFloatInterpolator::SetOffset(float fOffset, uint16_t usChannel)
{
    if (usChannel == 0)
        m_fOffset = fOffset;
}

void NiBSplineCompFloatInterpolator::SetHalfRange(float fHalfRange, uint16_t usChannel)
{
    if (usChannel == 0)
        m_fHalfRange = fHalfRange;
}

NiObject* NiBSplineCompFloatInterpolator::CreateCopy(NiCopyContext& kContext)
{
    // Creating the object here, not in the base CreateCopy, gives the copy this class's type and
    // with it the compact evaluation path.
    NiBSplineCompFloatInterpolator* pkCopy = new NiBSplineCompFloatInterpolator;
    NiBSplineFloatInterpolator::CopyMembers(pkCopy, kContext);
    pkCopy->m_fOffset = m_fOffset;
    pkCopy->m_fHalfRange = m_fHalfRange;
    return pkCopy;
}

void NiBSplineCompFloatInterpolator::LoadBinary(NiObjectStream& kStream)
{
    // The base part comes first in the record, so it has to be consumed before the pair.
    NiBSplineFloatInterpolator::LoadBinary(kStream);
    kStream.Read(m_fOffset);
    kStream.Read(m_fHalfRange);
}

void NiBSplineCompFloatInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBSplineFloatInterpolator::SaveBinary(kStream);
    kStream.Write(m_fOffset);
    kStream.Write(m_fHalfRange);
}

bool NiBSplineCompFloatInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBSplineFloatInterpolator::IsEqual(pkOther))
        return false;
    const NiBSplineCompFloatInterpolator* pkInterp = static_cast<const NiBSplineCompFloatInterpolator*>(pkOther);
    // Exact float comparison, without a tolerance. Two objects that both still hold FLT_MAX match.
    return pkInterp->m_fOffset == m_fOffset && pkInterp->m_fHalfRange == m_fHalfRange;
}

void NiBSplineCompFloatInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBSplineFloatInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBSplineCompFloatInterpolator"));
}
