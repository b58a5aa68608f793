/*
 * Drives a boolean of its target from one interpolator: updates sample it and pass the result to
 * WriteTargetValue, while the pose methods go the other way and capture the current state through
 * ReadTargetValue. For old streams the two data link methods work as a pair, the first taking the
 * link id and the second turning the linked key data into an interpolator.
 */
#include "engine/animation/NiBoolInterpController.h"

#include "engine/animation/NiBlendBoolInterpolator.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBoolInterpController, NiSingleInterpController)

namespace {

constexpr unsigned int BOOL_CONTROLLER_INTERPOLATOR_FROM = 0x0A010068;

} // namespace

NiBoolInterpController::NiBoolInterpController() = default;

NiBoolInterpController::~NiBoolInterpController() = default;

void NiBoolInterpController::Update(float fTime)
{
    if (!BeginInterpUpdate(fTime))
        return;
    bool bValue = false;
    // When the interpolator has no value it returns false and the target keeps its state, instead
    // of being switched off by the initial bValue.
    if (m_spInterpolator->UpdateBool(m_fLastScaledTime, m_pkTarget, bValue))
        WriteTargetValue(bValue);
}

NiInterpolatorPtr NiBoolInterpController::MakePoseInterpolator(uint16_t)
{
    bool bValue = false;
    ReadTargetValue(bValue);
    return new NiBoolInterpolator(bValue);
}

void NiBoolInterpController::MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t)
{
    NiBoolInterpolator* pkPose = NiDynamicCast<NiBoolInterpolator>(pkInterpolator);
    if (!pkPose)
        return;
    bool bValue = false;
    ReadTargetValue(bValue);
    pkPose->SetPoseValue(bValue);
}

NiBlendInterpolatorPtr NiBoolInterpController::MakeBlendInterpolator(uint16_t, bool bManagerControlled,
                                                                     float fWeightThreshold, uint8_t ucArraySize) const
{
    return new NiBlendBoolInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiBoolInterpController::AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t) const
{
    return pkInterpolator && pkInterpolator->SupportsBool();
}

void NiBoolInterpController::LoadOldDataLink(NiObjectStream& kStream)
{
    if (kStream.GetFileVersion() < BOOL_CONTROLLER_INTERPOLATOR_FROM)
        kStream.ReadLinkId();
}

void NiBoolInterpController::ResolveOldDataLink(NiObjectStream& kStream)
{
    // Same cutoff as in LoadOldDataLink, so a link is fetched here exactly for the streams where
    // an id was read there.
    if (kStream.GetFileVersion() >= BOOL_CONTROLLER_INTERPOLATOR_FROM)
        return;
    NiBoolData* pkData = kStream.ReadObjectLinkAs<NiBoolData>();
    // A null link leaves m_spInterpolator as it was.
    if (!pkData)
        return;
    m_spInterpolator = new NiBoolInterpolator(pkData);
    m_spInterpolator->Collapse();
}
