/*
 * Turns a time into a point by evaluating one cubic B-spline channel, and keeps the last result in
 * m_kPoint3Value, which doubles as the posed value. While the handle leads to no control points
 * the evaluation fails and the stored point is handed out unchanged. Loading, saving, copying and
 * comparing each run the base class's part first and then deal with the point and the handle.
 */
#include "engine/animation/NiBSplinePoint3Interpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBSplinePoint3Interpolator, NiBSplineInterpolator)

[[maybe_unused]] static const bool g_bNiBSplinePoint3InterpolatorLibrary = NiAnimationLibraryRegister();

NiBSplinePoint3Interpolator::NiBSplinePoint3Interpolator() : m_kPoint3Value(INVALID_POINT3), m_uiHandle(INVALID_HANDLE)
{
}

NiBSplinePoint3Interpolator::NiBSplinePoint3Interpolator(const NiPoint3& kValue)
    : m_kPoint3Value(kValue), m_uiHandle(INVALID_HANDLE)
{
}

NiBSplinePoint3Interpolator::NiBSplinePoint3Interpolator(NiBSplineData* pkData, unsigned int uiHandle,
                                                         NiBSplineBasisData* pkBasisData)
    : NiBSplineInterpolator(pkData, pkBasisData), m_kPoint3Value(INVALID_POINT3), m_uiHandle(uiHandle)
{
}

NiBSplinePoint3Interpolator::~NiBSplinePoint3Interpolator() = default;

bool NiBSplinePoint3Interpolator::UpdatePoint3(float fTime, NiObjectNET*, NiPoint3& kValue)
{
    // A repeated time skips the evaluation, as m_kPoint3Value already holds its result.
    if (fTime != m_fLastTime) {
        float afValue[4];
        // Only three of the four floats are filled, since GetDimension(0) is 3. On false the
        // buffer is not read and the stored point stands.
        if (EvaluateChannel(0, ParameterAt(fTime), afValue))
            m_kPoint3Value = NiPoint3(afValue[0], afValue[1], afValue[2]);
    }
    kValue = m_kPoint3Value;
    m_fLastTime = fTime;
    return true;
}

void NiBSplinePoint3Interpolator::SetControlHandle(unsigned int uiHandle, uint16_t usChannel)
{
    if (usChannel == 0)
        m_uiHandle = uiHandle;
}

void NiBSplinePoint3Interpolator::SetPoseValue(const NiPoint3& kValue)
{
    // UpdatePoint3 hands out this member even when the time has not changed, so a new pose shows
    // at once without touching m_fLastTime.
    m_kPoint3Value = kValue;
    m_uiHandle = INVALID_HANDLE;
    m_spData = nullptr;
}

NiObject* NiBSplinePoint3Interpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBSplinePoint3Interpolator* pkCopy = new NiBSplinePoint3Interpolator;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiBSplinePoint3Interpolator::CopyMembers(NiBSplinePoint3Interpolator* pkDest, NiCopyContext& kContext)
{
    NiBSplineInterpolator::CopyMembers(pkDest, kContext);
    pkDest->m_kPoint3Value = m_kPoint3Value;
    pkDest->m_uiHandle = m_uiHandle;
}

void NiBSplinePoint3Interpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBSplineInterpolator::LoadBinary(kStream);
    kStream.Read(m_kPoint3Value);
    // The local gives the record a fixed 32-bit field, and its start value leaves the channel
    // without control points if the read stores nothing.
    uint32_t uiHandle = INVALID_HANDLE;
    kStream.Read(uiHandle);
    m_uiHandle = uiHandle;
}

void NiBSplinePoint3Interpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBSplineInterpolator::SaveBinary(kStream);
    kStream.Write(m_kPoint3Value);
    kStream.Write(static_cast<uint32_t>(m_uiHandle));
}

bool NiBSplinePoint3Interpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBSplineInterpolator::IsEqual(pkOther))
        return false;
    // The cast needs pkOther to be of this class, so it comes only after the base comparison has
    // passed.
    const NiBSplinePoint3Interpolator* pkInterp = static_cast<const NiBSplinePoint3Interpolator*>(pkOther);
    return pkInterp->m_kPoint3Value == m_kPoint3Value && pkInterp->m_uiHandle == m_uiHandle;
}

void NiBSplinePoint3Interpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBSplineInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBSplinePoint3Interpolator"));
    kStrings.Append(NiMakeFieldStringUInt("m_kPoint3CPHandle", m_uiHandle));
}
