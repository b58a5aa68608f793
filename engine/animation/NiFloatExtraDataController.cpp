/*
 * Drives the single number held by a float extra data object. On an update the interpolator is
 * evaluated at the scaled time and its result is stored in the bound extra data; if a step fails,
 * the old number stays. Posing runs the other way: ReadValue fetches the current number and an
 * NiFloatInterpolator is made or reset to hold it. Old key data links are handled in two passes,
 * LoadBinary and then ResolveLinks, which must stay paired.
 */
#include "engine/animation/NiFloatExtraDataController.h"

#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cstdio>

NI_DEFINE_CLASS(NiFloatExtraDataController, NiExtraDataController)

[[maybe_unused]] static const bool g_bNiFloatExtraDataControllerLibrary = NiAnimationLibraryRegister();

NiFloatExtraDataController::NiFloatExtraDataController()
{
}

NiFloatExtraDataController::NiFloatExtraDataController(const NiSharedString& kName) : NiExtraDataController(kName)
{
}

NiFloatExtraDataController::~NiFloatExtraDataController() = default;

const NiClassInfo* NiFloatExtraDataController::DrivenExtraDataClass() const
{
    return &NiFloatExtraData::ms_kClassInfo;
}

void NiFloatExtraDataController::Update(float fTime)
{
    // The use of m_spInterpolator below depends on this test having passed.
    if (!BeginInterpUpdate(fTime))
        return;
    float kValue = 0.0f;
    if (!m_spInterpolator->UpdateFloat(m_fLastScaledTime, m_pkTarget, kValue))
        return;
    // The class of the bound object is checked on each update; on a mismatch the computed value is
    // dropped.
    NiFloatExtraData* pkData = NiDynamicCast<NiFloatExtraData>(m_spExtraData.Get());
    if (!pkData)
        return;
    pkData->SetValue(kValue);
}

// Gives 0 when the bound extra data is not an NiFloatExtraData, so a pose taken then holds 0.
float NiFloatExtraDataController::ReadValue() const
{
    float kValue = 0.0f;
    const NiFloatExtraData* pkData = NiDynamicCast<NiFloatExtraData>(m_spExtraData.Get());
    if (pkData) {
        kValue = pkData->GetValue();
    }
    return kValue;
}

NiInterpolatorPtr NiFloatExtraDataController::MakePoseInterpolator(uint16_t)
{
    return new NiFloatInterpolator(ReadValue());
}

void NiFloatExtraDataController::MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t)
{
    // SetPoseValue lets go of key data, so a keyed NiFloatInterpolator passed here turns into a
    // constant. Interpolators of other classes are left unchanged.
    if (NiFloatInterpolator* pkPose = NiDynamicCast<NiFloatInterpolator>(pkInterpolator))
        pkPose->SetPoseValue(ReadValue());
}

NiBlendInterpolatorPtr NiFloatExtraDataController::MakeBlendInterpolator(uint16_t, bool bManagerControlled,
                                                                         float fWeightThreshold,
                                                                         uint8_t ucArraySize) const
{
    return new NiBlendFloatInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiFloatExtraDataController::AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t) const
{
    // Goes by capability, not class, so an interpolator that MatchPoseInterpolator passes over can
    // still be accepted. Null is refused.
    return pkInterpolator && pkInterpolator->SupportsFloat();
}

NiObject* NiFloatExtraDataController::CreateCopy(NiCopyContext& kContext)
{
    NiFloatExtraDataController* pkCopy = new NiFloatExtraDataController;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiFloatExtraDataController::LoadBinary(NiObjectStream& kStream)
{
    NiExtraDataController::LoadBinary(kStream);
    // The old link follows the base record in the stream, so it can be read only after it.
    LoadOldDataLink(kStream);
}

void NiFloatExtraDataController::ResolveLinks(NiObjectStream& kStream)
{
    NiExtraDataController::ResolveLinks(kStream);
    ResolveOldDataLink<NiFloatData, NiFloatInterpolator>(kStream);
}

void NiFloatExtraDataController::SaveBinary(NiObjectStream& kStream)
{
    NiExtraDataController::SaveBinary(kStream);
}

bool NiFloatExtraDataController::IsEqual(const NiObject* pkOther) const
{
    return NiExtraDataController::IsEqual(pkOther);
}

void NiFloatExtraDataController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiExtraDataController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiFloatExtraDataController"));
}
