/*
 * Carries a float from the interpolator to whatever target a derived class writes to. The derived
 * class supplies only the reading and writing of that value; timing, poses and blending are
 * handled here. The two old-link methods are called by derived classes, one in each loading pass.
 */
#include "engine/animation/NiFloatInterpController.h"

#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiFloatInterpController, NiSingleInterpController)

namespace {

// One byte for each part of the version: 0x0A, 0x01, 0x00, 0x68 is 10.1.0.104.
constexpr unsigned int FLOAT_CONTROLLER_INTERPOLATOR_FROM = 0x0A010068;

} // namespace

NiFloatInterpController::NiFloatInterpController() = default;

NiFloatInterpController::~NiFloatInterpController() = default;

void NiFloatInterpController::Update(float fTime)
{
    if (!BeginInterpUpdate(fTime))
        return;
    float fValue = 0.0f;
    if (m_spInterpolator->UpdateFloat(m_fLastScaledTime, m_pkTarget, fValue))
        WriteTargetValue(fValue);
}

NiInterpolatorPtr NiFloatInterpController::MakePoseInterpolator(uint16_t)
{
    // The pose is 0 if ReadTargetValue leaves the variable untouched.
    float fValue = 0.0f;
    ReadTargetValue(fValue);
    return new NiFloatInterpolator(fValue);
}

void NiFloatInterpController::MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t)
{
    NiFloatInterpolator* pkPose = NiDynamicCast<NiFloatInterpolator>(pkInterpolator);
    if (!pkPose)
        return;
    float fValue = 0.0f;
    ReadTargetValue(fValue);
    pkPose->SetPoseValue(fValue);
}

NiBlendInterpolatorPtr NiFloatInterpController::MakeBlendInterpolator(uint16_t, bool bManagerControlled,
                                                                      float fWeightThreshold, uint8_t ucArraySize) const
{
    return new NiBlendFloatInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiFloatInterpController::AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t) const
{
    return pkInterpolator && pkInterpolator->SupportsFloat();
}

void NiFloatInterpController::LoadOldDataLink(NiObjectStream& kStream)
{
    // Only consumes the id here, since the object is fetched in the link pass. ResolveOldDataLink
    // tests the same version, so a link is asked for only when one was read.
    if (kStream.GetFileVersion() < FLOAT_CONTROLLER_INTERPOLATOR_FROM)
        kStream.ReadLinkId();
}

void NiFloatInterpController::ResolveOldDataLink(NiObjectStream& kStream)
{
    if (kStream.GetFileVersion() >= FLOAT_CONTROLLER_INTERPOLATOR_FROM)
        return;
    NiFloatData* pkData = kStream.ReadObjectLinkAs<NiFloatData>();
    if (!pkData)
        return;
    // Reached only with key data; a null link keeps the present interpolator.
    m_spInterpolator = new NiFloatInterpolator(pkData);
    m_spInterpolator->Collapse();
}
