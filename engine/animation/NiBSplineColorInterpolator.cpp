/*
 * Evaluates a four-component colour from a spline channel and keeps the latest result. UpdateColor
 * samples the curve when the time changes and otherwise hands out the kept colour, which is also
 * what a posed interpolator returns. The handle and the inherited spline data select the curve;
 * SetPoseValue drops both so that the kept colour stays.
 */
#include "engine/animation/NiBSplineColorInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBSplineColorInterpolator, NiBSplineInterpolator)

[[maybe_unused]] static const bool g_bNiBSplineColorInterpolatorLibrary = NiAnimationLibraryRegister();

NiBSplineColorInterpolator::NiBSplineColorInterpolator() : m_kColorValue(INVALID_COLORA), m_uiHandle(INVALID_HANDLE)
{
}

NiBSplineColorInterpolator::NiBSplineColorInterpolator(const NiColorA& kValue)
    : m_kColorValue(kValue), m_uiHandle(INVALID_HANDLE)
{
}

// Zero is the colour UpdateColor returns here until the channel has been evaluated successfully.
NiBSplineColorInterpolator::NiBSplineColorInterpolator(NiBSplineData* pkData, unsigned int uiHandle,
                                                       NiBSplineBasisData* pkBasisData)
    : NiBSplineInterpolator(pkData, pkBasisData), m_kColorValue(NiColorA(0.0f, 0.0f, 0.0f, 0.0f)), m_uiHandle(uiHandle)
{
}

NiBSplineColorInterpolator::~NiBSplineColorInterpolator() = default;

bool NiBSplineColorInterpolator::UpdateColor(float fTime, NiObjectNET*, NiColorA& kValue)
{
    if (fTime != m_fLastTime) {
        float afValue[4];
        // When evaluation fails, the kept colour stays as it was and is still returned with true,
        // so a posed value needs no branch of its own.
        if (EvaluateChannel(0, ParameterAt(fTime), afValue))
            m_kColorValue = NiColorA(afValue[0], afValue[1], afValue[2], afValue[3]);
    }
    kValue = m_kColorValue;
    m_fLastTime = fTime;
    return true;
}

void NiBSplineColorInterpolator::SetControlHandle(unsigned int uiHandle, uint16_t usChannel)
{
    // There is a single channel; handles for other channels are ignored.
    if (usChannel == 0)
        m_uiHandle = uiHandle;
}

void NiBSplineColorInterpolator::SetPoseValue(const NiColorA& kValue)
{
    m_kColorValue = kValue;
    // With control points left in place, the next UpdateColor at a new time would overwrite the
    // posed colour.
    m_uiHandle = INVALID_HANDLE;
    m_spData = nullptr;
}

NiObject* NiBSplineColorInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBSplineColorInterpolator* pkCopy = new NiBSplineColorInterpolator;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiBSplineColorInterpolator::CopyMembers(NiBSplineColorInterpolator* pkDest, NiCopyContext& kContext)
{
    NiBSplineInterpolator::CopyMembers(pkDest, kContext);
    pkDest->m_kColorValue = m_kColorValue;
    pkDest->m_uiHandle = m_uiHandle;
}

void NiBSplineColorInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBSplineInterpolator::LoadBinary(kStream);
    // Colour first, then handle: the order has to match SaveBinary.
    kStream.Read(m_kColorValue);
    // Read through a uint32_t so the record field keeps its width whatever the size of unsigned
    // int.
    uint32_t uiHandle = INVALID_HANDLE;
    kStream.Read(uiHandle);
    m_uiHandle = uiHandle;
}

void NiBSplineColorInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBSplineInterpolator::SaveBinary(kStream);
    // On a curve this is the last colour evaluated, not a fixed setting.
    kStream.Write(m_kColorValue);
    kStream.Write(static_cast<uint32_t>(m_uiHandle));
}

bool NiBSplineColorInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBSplineInterpolator::IsEqual(pkOther))
        return false;
    const NiBSplineColorInterpolator* pkInterp = static_cast<const NiBSplineColorInterpolator*>(pkOther);
    // The kept colour takes part, so two interpolators on the same curve can differ once they were
    // updated at different times.
    return pkInterp->m_kColorValue == m_kColorValue && pkInterp->m_uiHandle == m_uiHandle;
}

void NiBSplineColorInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBSplineInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBSplineColorInterpolator"));
    kStrings.Append(NiMakeFieldStringUInt("m_kColorACPHandle", m_uiHandle));
}
