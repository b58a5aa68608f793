/*
 * Extends the B-spline colour interpolator with the offset and half-range of its one channel. The
 * base class handles everything else: copying, streaming, comparing and field listing here each
 * run the base step first and then deal with the pair. Both floats hold FLT_MAX until a
 * constructor argument, a setter or a load replaces it.
 */
#include "engine/animation/NiBSplineCompColorInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBSplineCompColorInterpolator, NiBSplineColorInterpolator)

[[maybe_unused]] static const bool g_bNiBSplineCompColorInterpolatorLibrary = NiAnimationLibraryRegister();

NiBSplineCompColorInterpolator::NiBSplineCompColorInterpolator() : m_fOffset(FLT_MAX), m_fHalfRange(FLT_MAX)
{
}

NiBSplineCompColorInterpolator::NiBSplineCompColorInterpolator(NiBSplineData* pkData, unsigned int uiHandle,
                                                               NiBSplineBasisData* pkBasisData, float fOffset,
                                                               float fHalfRange)
    : NiBSplineColorInterpolator(pkData, uiHandle, pkBasisData), m_fOffset(fOffset), m_fHalfRange(fHalfRange)
{
}

NiBSplineCompColorInterpolator::~NiBSplineCompColorInterpolator() = default;

// Any channel other than 0 is dropped without a report: SetOffset(0.5f, 1) leaves m_fOffset as it
// was.
void NiBSplineCompColorInterpolator::SetOffset(float fOffset, uint16_t usChannel)
{
    if (usChannel == 0)
        m_fOffset = fOffset;
}

void NiBSplineCompColorInterpolator::SetHalfRange(float fHalfRange, uint16_t usChannel)
{
    if (usChannel == 0)
        m_fHalfRange = fHalfRange;
}

NiObject* NiBSplineCompColorInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBSplineCompColorInterpolator* pkCopy = new NiBSplineCompColorInterpolator;
    // The base step does not know the two fields below, and pkCopy starts with FLT_MAX in both, so
    // they must be carried over by hand. A field added to this class needs its own line here.
    NiBSplineColorInterpolator::CopyMembers(pkCopy, kContext);
    pkCopy->m_fOffset = m_fOffset;
    pkCopy->m_fHalfRange = m_fHalfRange;
    return pkCopy;
}

void NiBSplineCompColorInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBSplineColorInterpolator::LoadBinary(kStream);
    // Same order as in SaveBinary. Both values are plain floats, so a swapped pair would still
    // load, only with the numbers exchanged.
    kStream.Read(m_fOffset);
    kStream.Read(m_fHalfRange);
}

void NiBSplineCompColorInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBSplineColorInterpolator::SaveBinary(kStream);
    kStream.Write(m_fOffset);
    kStream.Write(m_fHalfRange);
}

bool NiBSplineCompColorInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBSplineColorInterpolator::IsEqual(pkOther))
        return false;
    const NiBSplineCompColorInterpolator* pkInterp = static_cast<const NiBSplineCompColorInterpolator*>(pkOther);
    return pkInterp->m_fOffset == m_fOffset && pkInterp->m_fHalfRange == m_fHalfRange;
}

void NiBSplineCompColorInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBSplineColorInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBSplineCompColorInterpolator"));
}
