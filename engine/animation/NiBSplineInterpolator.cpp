/*
 * Common base for interpolators that draw their channels from a shared control point store and a
 * B-spline basis. A derived class supplies the handle, dimension and, for compact points, the
 * offset and half-range of each channel through virtual methods. An update maps time to a curve
 * parameter with ParameterAt and passes it to EvaluateChannel, which checks the channel before it
 * lets the store evaluate it. Start at FLT_MAX and end at -FLT_MAX mean that no time range has
 * been set.
 */
#include "engine/animation/NiBSplineInterpolator.h"

#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBSplineInterpolator, NiInterpolator)

NiBSplineInterpolator::NiBSplineInterpolator() : m_fStartTime(FLT_MAX), m_fEndTime(-FLT_MAX)
{
}

NiBSplineInterpolator::NiBSplineInterpolator(NiBSplineData* pkData, NiBSplineBasisData* pkBasisData)
    : m_fStartTime(FLT_MAX), m_fEndTime(-FLT_MAX), m_spData(pkData), m_spBasisData(pkBasisData)
{
}

NiBSplineInterpolator::~NiBSplineInterpolator() = default;

unsigned int NiBSplineInterpolator::GetControlPointCount(uint16_t usChannel) const
{
    // Zero is the answer for every reason a channel cannot be evaluated, so callers need just this
    // one test.
    if (usChannel >= GetChannelCount() || !m_spData || !m_spBasisData)
        return 0;
    unsigned int uiHandle = GetControlHandle(usChannel);
    int iPoints = m_spBasisData->GetDegree3Basis().GetNumControlPoints();
    // A cubic curve blends four points at a time, so fewer than four cannot be evaluated.
    if (uiHandle == INVALID_HANDLE || iPoints < 4)
        return 0;
    unsigned int uiDimension = GetDimension(usChannel);
    // The same handle value means a different place in each of the two arrays, so the check must
    // use the array that will be read.
    bool bFits = UsesCompactControlPoints()
                     ? m_spData->HasCompactControlPoints(uiHandle, unsigned(iPoints), uiDimension)
                     : m_spData->HasControlPoints(uiHandle, unsigned(iPoints), uiDimension);
    return bFits ? unsigned(iPoints) : 0;
}

unsigned int NiBSplineInterpolator::GetAllocatedSize(uint16_t usChannel) const
{
    // Size in bytes, with 2 per compact value and 4 per float: 10 points of dimension 3 take 60 or
    // 120. A channel without usable points gives 0.
    return GetDimension(usChannel) * GetControlPointCount(usChannel) * (UsesCompactControlPoints() ? 2 : 4);
}

void NiBSplineInterpolator::GetKeyTimeRange(float& fBegin, float& fEnd) const
{
    // The unset range is reported as 0 to 0, so the FLT_MAX markers do not reach the caller. If
    // only one end has been set, both are returned as they are.
    if (m_fStartTime == FLT_MAX && m_fEndTime == -FLT_MAX) {
        fBegin = fEnd = 0.0f;
        return;
    }
    fBegin = m_fStartTime;
    fEnd = m_fEndTime;
}

void NiBSplineInterpolator::SetTimeRange(float fStart, float fEnd)
{
    m_fStartTime = fStart;
    m_fEndTime = fEnd;
}

void NiBSplineInterpolator::SetData(NiBSplineData* pkData, NiBSplineBasisData* pkBasisData)
{
    // If either argument is null, each channel reports zero control points and evaluation fails
    // until both are present.
    m_spData = pkData;
    m_spBasisData = pkBasisData;
}

float NiBSplineInterpolator::ParameterAt(float fTime) const
{
    float fSpan = m_fEndTime - m_fStartTime;
    // Start and end at the same time would divide by zero; the curve's beginning is used instead.
    if (fSpan == 0.0f)
        return 0.0f;
    float fParameter = (fTime - m_fStartTime) / fSpan;
    // With a range of 2 to 6, time 3 gives 0.25, while time 1 gives -0.25 and is raised to 0.
    // Times past the end give more than 1 and are passed on unchanged.
    return fParameter < 0.0f ? 0.0f : fParameter;
}

bool NiBSplineInterpolator::EvaluateChannel(uint16_t usChannel, float fParameter, float* pfOut) const
{
    // This check is what allows the store to be read without further tests. On failure pfOut is
    // left untouched, so callers can keep their previous value.
    if (!GetControlPointCount(usChannel))
        return false;
    unsigned int uiHandle = GetControlHandle(usChannel);
    unsigned int uiDimension = GetDimension(usChannel);
    if (UsesCompactControlPoints())
        m_spData->EvaluateCompactDegree3(fParameter, pfOut, uiDimension, m_spBasisData, uiHandle,
                                         ChannelOffset(usChannel), ChannelHalfRange(usChannel));
    else
        m_spData->EvaluateDegree3(fParameter, pfOut, uiDimension, m_spBasisData, uiHandle);
    return true;
}

void NiBSplineInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiInterpolator::LoadBinary(kStream);
    kStream.Read(m_fStartTime);
    kStream.Read(m_fEndTime);
    // The data reference comes before the basis reference, in the order SaveBinary writes the
    // links.
    m_spData = kStream.ReadObjectReferenceAs<NiBSplineData>();
    m_spBasisData = kStream.ReadObjectReferenceAs<NiBSplineBasisData>();
}

bool NiBSplineInterpolator::RegisterForSave(NiObjectStream& kStream)
{
    // When the base refuses the registration, the data and basis are not registered from here
    // either.
    if (!NiInterpolator::RegisterForSave(kStream))
        return false;
    if (m_spData)
        m_spData->RegisterForSave(kStream);
    if (m_spBasisData)
        m_spBasisData->RegisterForSave(kStream);
    return true;
}

void NiBSplineInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiInterpolator::SaveBinary(kStream);
    kStream.Write(m_fStartTime);
    kStream.Write(m_fEndTime);
    // Just links are written; the two objects have records of their own, which is why
    // RegisterForSave passes the call on to them.
    kStream.WriteLinkId(m_spData);
    kStream.WriteLinkId(m_spBasisData);
}

bool NiBSplineInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiInterpolator::IsEqual(pkOther))
        return false;
    const NiBSplineInterpolator* pkInterp = static_cast<const NiBSplineInterpolator*>(pkOther);
    if (pkInterp->m_fStartTime != m_fStartTime || pkInterp->m_fEndTime != m_fEndTime)
        return false;
    // The negations compare presence first: one null and one set reference differ, two nulls
    // match. Two set references are compared through IsEqual, so separate but equal objects count
    // as equal.
    if (!m_spData != !pkInterp->m_spData || (m_spData && !m_spData->IsEqual(pkInterp->m_spData)))
        return false;
    return !m_spBasisData == !pkInterp->m_spBasisData &&
           (!m_spBasisData || m_spBasisData->IsEqual(pkInterp->m_spBasisData));
}

void NiBSplineInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBSplineInterpolator"));
    kStrings.Append(NiMakeFieldStringFloat("m_fStartTime", m_fStartTime));
    kStrings.Append(NiMakeFieldStringFloat("m_fEndTime", m_fEndTime));
    if (m_spData)
        m_spData->AppendFieldStrings(kStrings);
    if (m_spBasisData)
        m_spBasisData->AppendFieldStrings(kStrings);
}

void NiBSplineInterpolator::CopyMembers(NiBSplineInterpolator* pkDest, NiCopyContext& kContext)
{
    NiInterpolator::CopyMembers(pkDest, kContext);
    pkDest->m_fStartTime = m_fStartTime;
    pkDest->m_fEndTime = m_fEndTime;
    // The copy uses the same control point store, in line with NiBSplineData::CreateCopy, which
    // returns the object itself. The basis, which evaluation changes, is instead obtained through
    // the copy context.
    pkDest->m_spData = m_spData;
    pkDest->m_spBasisData =
        m_spBasisData ? static_cast<NiBSplineBasisData*>(m_spBasisData->GetOrCreateCopy(kContext)) : nullptr;
}
