/*
 * Passes a point value from the interpolator to the target: Update evaluates it and hands the
 * result to WriteTargetValue, while the pose functions go the other way and take the target's
 * current value through ReadTargetValue. Older files hold a data link instead of an interpolator,
 * and the last two functions turn that into one.
 */
#include "engine/animation/NiPoint3InterpController.h"

#include "engine/animation/NiBlendPoint3Interpolator.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiPoint3InterpController, NiSingleInterpController)

namespace {

constexpr unsigned int POINT3_CONTROLLER_INTERPOLATOR_FROM = 0x0A010068;

} // namespace

NiPoint3InterpController::NiPoint3InterpController() = default;

NiPoint3InterpController::~NiPoint3InterpController() = default;

void NiPoint3InterpController::Update(float fTime)
{
    if (!BeginInterpUpdate(fTime))
        return;
    NiPoint3 kValue = NiPoint3(0.0f, 0.0f, 0.0f);
    // The target is written only if the interpolator gave a value, so the zero default does not
    // reach it on failure.
    if (m_spInterpolator->UpdatePoint3(m_fLastScaledTime, m_pkTarget, kValue))
        WriteTargetValue(kValue);
}

NiInterpolatorPtr NiPoint3InterpController::MakePoseInterpolator(uint16_t)
{
    NiPoint3 kValue = NiPoint3(0.0f, 0.0f, 0.0f);
    ReadTargetValue(kValue);
    return new NiPoint3Interpolator(kValue);
}

// An interpolator of another kind is left as it is.
void NiPoint3InterpController::MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t)
{
    NiPoint3Interpolator* pkPose = NiDynamicCast<NiPoint3Interpolator>(pkInterpolator);
    if (!pkPose)
        return;
    NiPoint3 kValue = NiPoint3(0.0f, 0.0f, 0.0f);
    ReadTargetValue(kValue);
    pkPose->SetPoseValue(kValue);
}

NiBlendInterpolatorPtr NiPoint3InterpController::MakeBlendInterpolator(uint16_t, bool bManagerControlled,
                                                                       float fWeightThreshold,
                                                                       uint8_t ucArraySize) const
{
    return new NiBlendPoint3Interpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiPoint3InterpController::AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t) const
{
    return pkInterpolator && pkInterpolator->SupportsPoint3();
}

void NiPoint3InterpController::LoadOldDataLink(NiObjectStream& kStream)
{
    // Must match the version test in ResolveOldDataLink; a link id read on one side only would
    // shift the links that follow.
    if (kStream.GetFileVersion() < POINT3_CONTROLLER_INTERPOLATOR_FROM)
        kStream.ReadLinkId();
}

void NiPoint3InterpController::ResolveOldDataLink(NiObjectStream& kStream)
{
    if (kStream.GetFileVersion() >= POINT3_CONTROLLER_INTERPOLATOR_FROM)
        return;
    NiPosData* pkData = kStream.ReadObjectLinkAs<NiPosData>();
    // A null link leaves m_spInterpolator as it was.
    if (!pkData)
        return;
    m_spInterpolator = new NiPoint3Interpolator(pkData);
    m_spInterpolator->Collapse();
}
