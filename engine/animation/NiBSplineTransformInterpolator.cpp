/*
 * Builds a transform from three separately stored spline channels and writes each evaluated part
 * into m_kTransform, which also holds the pose. A part whose channel has no control points is left
 * as it was, so splined and posed parts can be mixed freely. The pose setters work by clearing
 * handles, which stops the next evaluation from overwriting the part just set. Since evaluation
 * changes m_kTransform, saving, copying and comparing see the last evaluated values and not just
 * the pose first given.
 */
#include "engine/animation/NiBSplineTransformInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBSplineTransformInterpolator, NiBSplineInterpolator)

[[maybe_unused]] static const bool g_bNiBSplineTransformInterpolatorLibrary = NiAnimationLibraryRegister();

NiBSplineTransformInterpolator::NiBSplineTransformInterpolator()
    : m_auiHandles{INVALID_HANDLE, INVALID_HANDLE, INVALID_HANDLE}
{
}

NiBSplineTransformInterpolator::NiBSplineTransformInterpolator(const NiQuatTransform& kPose)
    : m_kTransform(kPose), m_auiHandles{INVALID_HANDLE, INVALID_HANDLE, INVALID_HANDLE}
{
}

NiBSplineTransformInterpolator::NiBSplineTransformInterpolator(NiBSplineData* pkData, unsigned int uiTransHandle,
                                                               unsigned int uiRotHandle, unsigned int uiScaleHandle,
                                                               NiBSplineBasisData* pkBasisData)
    : NiBSplineInterpolator(pkData, pkBasisData), m_auiHandles{uiTransHandle, uiRotHandle, uiScaleHandle}
{
}

NiBSplineTransformInterpolator::~NiBSplineTransformInterpolator() = default;

unsigned int NiBSplineTransformInterpolator::GetDimension(uint16_t usChannel) const
{
    // Translation has three values, the rotation quaternion four and the scale one; an index of 3
    // or more has none.
    static const unsigned int s_auiDimensions[] = {3, 4, 1};
    return usChannel < 3 ? s_auiDimensions[usChannel] : 0;
}

bool NiBSplineTransformInterpolator::IsChannelPosed(uint16_t usChannel) const
{
    // Control points take precedence over a pose. A channel with neither control points nor a
    // valid part in m_kTransform is not posed either.
    if (usChannel >= 3 || GetControlPointCount(usChannel))
        return false;
    return usChannel == POSITION ? m_kTransform.IsTranslateValid()
                                 : (usChannel == ROTATION ? m_kTransform.IsRotateValid() : m_kTransform.IsScaleValid());
}

unsigned int NiBSplineTransformInterpolator::GetControlHandle(uint16_t usChannel) const
{
    return usChannel < 3 ? m_auiHandles[usChannel] : INVALID_HANDLE;
}

void NiBSplineTransformInterpolator::SetControlHandle(unsigned int uiHandle, uint16_t usChannel)
{
    if (usChannel < 3)
        m_auiHandles[usChannel] = uiHandle;
}

bool NiBSplineTransformInterpolator::UpdateTransform(float fTime, NiObjectNET*, NiQuatTransform& kValue)
{
    if (fTime != m_fLastTime) {
        float fParameter = ParameterAt(fTime);
        // Sized for the rotation, the widest channel, and reused by all three in turn; each result
        // is stored before the next call overwrites it.
        float afValue[4];
        if (EvaluateChannel(POSITION, fParameter, afValue))
            m_kTransform.m_kTranslate = NiPoint3(afValue[0], afValue[1], afValue[2]);
        if (EvaluateChannel(ROTATION, fParameter, afValue)) {
            // The first value is the real part w, followed by x, y and z. A spline blends the four
            // separately, so the length drifts from 1: equal parts of (1, 0, 0, 0) and (0, 1, 0,
            // 0) give (0.5, 0.5, 0, 0), of length about 0.71. Without the normalising step the
            // result would not be a pure rotation.
            NiQuaternion kRotate(afValue[0], afValue[1], afValue[2], afValue[3]);
            kRotate.FastNormalize();
            m_kTransform.m_kRotate = kRotate;
        }
        if (EvaluateChannel(SCALE, fParameter, afValue))
            m_kTransform.m_fScale = afValue[0];
    }
    // The output is written before the validity test, so the caller's value is replaced even when
    // the result is false.
    kValue = m_kTransform;
    if (m_kTransform.IsFullyInvalid())
        return false;
    // Reached only on success. After a failure the old time stays, so a second call with the same
    // time evaluates the channels again unless it equals that older time.
    m_fLastTime = fTime;
    return true;
}

void NiBSplineTransformInterpolator::SetPoseTranslate(const NiPoint3& kTranslate)
{
    // UpdateTransform copies m_kTransform out on every call, so the new translation shows even at
    // an unchanged time. The other two channels keep their handles and go on using the store.
    m_kTransform.m_kTranslate = kTranslate;
    if (m_spData)
        m_auiHandles[POSITION] = INVALID_HANDLE;
}

void NiBSplineTransformInterpolator::SetPoseRotate(const NiQuaternion& kRotate)
{
    m_kTransform.m_kRotate = kRotate;
    if (m_spData)
        m_auiHandles[ROTATION] = INVALID_HANDLE;
}

void NiBSplineTransformInterpolator::SetPoseScale(float fScale)
{
    m_kTransform.m_fScale = fScale;
    if (m_spData)
        m_auiHandles[SCALE] = INVALID_HANDLE;
}

void NiBSplineTransformInterpolator::SetPoseValue(const NiQuatTransform& kPose)
{
    // The basis link is left in place; without handles and a store it has no effect on the held
    // pose.
    m_kTransform = kPose;
    m_auiHandles[POSITION] = m_auiHandles[ROTATION] = m_auiHandles[SCALE] = INVALID_HANDLE;
    m_spData = nullptr;
}

NiObject* NiBSplineTransformInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBSplineTransformInterpolator* pkCopy = new NiBSplineTransformInterpolator;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiBSplineTransformInterpolator::CopyMembers(NiBSplineTransformInterpolator* pkDest, NiCopyContext& kContext)
{
    NiBSplineInterpolator::CopyMembers(pkDest, kContext);
    pkDest->m_kTransform = m_kTransform;
    for (unsigned int ui = 0; ui < 3; ++ui)
        pkDest->m_auiHandles[ui] = m_auiHandles[ui];
}

void NiBSplineTransformInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBSplineInterpolator::LoadBinary(kStream);
    m_kTransform.LoadBinary(kStream);
    // The handles are stored in channel order, translation, rotation, scale, and SaveBinary must
    // write them in the same order.
    for (unsigned int& uiHandle : m_auiHandles) {
        uint32_t uiValue = INVALID_HANDLE;
        kStream.Read(uiValue);
        uiHandle = uiValue;
    }
}

void NiBSplineTransformInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBSplineInterpolator::SaveBinary(kStream);
    m_kTransform.SaveBinary(kStream);
    for (unsigned int uiHandle : m_auiHandles)
        kStream.Write(static_cast<uint32_t>(uiHandle));
}

bool NiBSplineTransformInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBSplineInterpolator::IsEqual(pkOther))
        return false;
    const NiBSplineTransformInterpolator* pkInterp = static_cast<const NiBSplineTransformInterpolator*>(pkOther);
    // Evaluated parts are compared too, so two interpolators with equal handles can differ here
    // after being evaluated at different times.
    if (pkInterp->m_kTransform != m_kTransform)
        return false;
    for (unsigned int ui = 0; ui < 3; ++ui) {
        if (pkInterp->m_auiHandles[ui] != m_auiHandles[ui])
            return false;
    }
    return true;
}

void NiBSplineTransformInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBSplineInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBSplineTransformInterpolator"));
    m_kTransform.AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeFieldStringUInt("m_kTransCPHandle", m_auiHandles[POSITION]));
    kStrings.Append(NiMakeFieldStringUInt("m_kRotCPHandle", m_auiHandles[ROTATION]));
    kStrings.Append(NiMakeFieldStringUInt("m_kScaleCPHandle", m_auiHandles[SCALE]));
}
