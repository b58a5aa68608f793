/*
 * Delivers a float over time, either from one B-spline channel or from a fixed pose value.
 * m_fFloatValue serves both: it is the pose when there are no control points and the last result
 * when there are. UpdateFloat asks the base class to evaluate the channel and falls back on the
 * stored value when that fails.
 */
#include "engine/animation/NiBSplineFloatInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBSplineFloatInterpolator, NiBSplineInterpolator)

[[maybe_unused]] static const bool g_bNiBSplineFloatInterpolatorLibrary = NiAnimationLibraryRegister();

NiBSplineFloatInterpolator::NiBSplineFloatInterpolator() : m_fFloatValue(INVALID_FLOAT), m_uiHandle(INVALID_HANDLE)
{
}

NiBSplineFloatInterpolator::NiBSplineFloatInterpolator(float kValue) : m_fFloatValue(kValue), m_uiHandle(INVALID_HANDLE)
{
}

NiBSplineFloatInterpolator::NiBSplineFloatInterpolator(NiBSplineData* pkData, unsigned int uiHandle,
                                                       NiBSplineBasisData* pkBasisData)
    : NiBSplineInterpolator(pkData, pkBasisData), m_fFloatValue(INVALID_FLOAT), m_uiHandle(uiHandle)
{
}

NiBSplineFloatInterpolator::~NiBSplineFloatInterpolator() = default;

bool NiBSplineFloatInterpolator::UpdateFloat(float fTime, NiObjectNET*, float& kValue)
{
    // A repeated call with the same time skips the evaluation and returns the stored result.
    if (fTime != m_fLastTime) {
        // Sized for the largest dimension the data store evaluates; only the first value is used
        // here.
        float afValue[4];
        // EvaluateChannel returns false without usable control points, and the stored value then
        // stays in force.
        if (EvaluateChannel(0, ParameterAt(fTime), afValue))
            m_fFloatValue = afValue[0];
    }
    kValue = m_fFloatValue;
    m_fLastTime = fTime;
    // True even if the value is still INVALID_FLOAT, so the caller has to test kValue itself.
    return true;
}

void NiBSplineFloatInterpolator::SetControlHandle(unsigned int uiHandle, uint16_t usChannel)
{
    if (usChannel == 0)
        m_uiHandle = uiHandle;
}

void NiBSplineFloatInterpolator::SetPoseValue(float kValue)
{
    m_fFloatValue = kValue;
    // Without the handle and the data, EvaluateChannel fails from now on, so later updates cannot
    // overwrite the pose.
    m_uiHandle = INVALID_HANDLE;
    m_spData = nullptr;
}

NiObject* NiBSplineFloatInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBSplineFloatInterpolator* pkCopy = new NiBSplineFloatInterpolator;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

// Kept apart from CreateCopy so that a derived class can fill its own new object with these
// members.
void NiBSplineFloatInterpolator::CopyMembers(NiBSplineFloatInterpolator* pkDest, NiCopyContext& kContext)
{
    NiBSplineInterpolator::CopyMembers(pkDest, kContext);
    pkDest->m_fFloatValue = m_fFloatValue;
    pkDest->m_uiHandle = m_uiHandle;
}

void NiBSplineFloatInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBSplineInterpolator::LoadBinary(kStream);
    kStream.Read(m_fFloatValue);
    // The record holds 32 bits for the handle, so it is read through a local of that exact width.
    uint32_t uiHandle = INVALID_HANDLE;
    kStream.Read(uiHandle);
    m_uiHandle = uiHandle;
}

void NiBSplineFloatInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBSplineInterpolator::SaveBinary(kStream);
    kStream.Write(m_fFloatValue);
    kStream.Write(static_cast<uint32_t>(m_uiHandle));
}

bool NiBSplineFloatInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBSplineInterpolator::IsEqual(pkOther))
        return false;
    const NiBSplineFloatInterpolator* pkInterp = static_cast<const NiBSplineFloatInterpolator*>(pkOther);
    return pkInterp->m_fFloatValue == m_fFloatValue && pkInterp->m_uiHandle == m_uiHandle;
}

void NiBSplineFloatInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBSplineInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBSplineFloatInterpolator"));
    kStrings.Append(NiMakeFieldStringFloat("m_fFloatValue", m_fFloatValue));
    kStrings.Append(NiMakeFieldStringUInt("m_kFloatCPHandle", m_uiHandle));
}
