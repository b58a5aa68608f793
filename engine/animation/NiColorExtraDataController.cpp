/*
 * Drives the value of an NiColorExtraData from a colour interpolator. Update samples the
 * interpolator and writes the result to the extra data, while ReadValue goes the other way and
 * supplies the current value for pose interpolators. Loading and link resolving have an additional
 * step for records that link key data directly instead of an interpolator.
 */
#include "engine/animation/NiColorExtraDataController.h"

#include "engine/animation/NiBlendColorInterpolator.h"
#include "engine/animation/NiColorInterpolator.h"
#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cstdio>

NI_DEFINE_CLASS(NiColorExtraDataController, NiExtraDataController)

[[maybe_unused]] static const bool g_bNiColorExtraDataControllerLibrary = NiAnimationLibraryRegister();

NiColorExtraDataController::NiColorExtraDataController()
{
}

NiColorExtraDataController::NiColorExtraDataController(const NiSharedString& kName) : NiExtraDataController(kName)
{
}

NiColorExtraDataController::~NiColorExtraDataController() = default;

const NiClassInfo* NiColorExtraDataController::DrivenExtraDataClass() const
{
    return &NiColorExtraData::ms_kClassInfo;
}

void NiColorExtraDataController::Update(float fTime)
{
    // This gate also prepares m_fLastScaledTime, which is the time sampled below; the raw fTime is
    // not used for sampling.
    if (!BeginInterpUpdate(fTime))
        return;
    NiColorA kValue = NiColorA(0.0f, 0.0f, 0.0f, 0.0f);
    // When the interpolator yields no value the extra data keeps the one it had, so the zero
    // colour above is never written in its place.
    if (!m_spInterpolator->UpdateColor(m_fLastScaledTime, m_pkTarget, kValue))
        return;
    NiColorExtraData* pkData = NiDynamicCast<NiColorExtraData>(m_spExtraData.Get());
    if (!pkData)
        return;
    pkData->SetValue(kValue);
}

// Falls back to zero in all four components when the extra data is unset or of another class, so
// callers get a defined colour in every case.
NiColorA NiColorExtraDataController::ReadValue() const
{
    NiColorA kValue = NiColorA(0.0f, 0.0f, 0.0f, 0.0f);
    const NiColorExtraData* pkData = NiDynamicCast<NiColorExtraData>(m_spExtraData.Get());
    if (pkData) {
        kValue = pkData->GetValue();
    }
    return kValue;
}

NiInterpolatorPtr NiColorExtraDataController::MakePoseInterpolator(uint16_t)
{
    return new NiColorInterpolator(ReadValue());
}

void NiColorExtraDataController::MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t)
{
    // An interpolator of another class is left as it is. For a matching one SetPoseValue also
    // drops its key data, so the pose replaces the animation.
    if (NiColorInterpolator* pkPose = NiDynamicCast<NiColorInterpolator>(pkInterpolator))
        pkPose->SetPoseValue(ReadValue());
}

NiBlendInterpolatorPtr NiColorExtraDataController::MakeBlendInterpolator(uint16_t, bool bManagerControlled,
                                                                         float fWeightThreshold,
                                                                         uint8_t ucArraySize) const
{
    return new NiBlendColorInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiColorExtraDataController::AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t) const
{
    // A null interpolator is refused. The test asks for colour support rather than for one class,
    // so blend interpolators can qualify as well.
    return pkInterpolator && pkInterpolator->SupportsColor();
}

NiObject* NiColorExtraDataController::CreateCopy(NiCopyContext& kContext)
{
    NiColorExtraDataController* pkCopy = new NiColorExtraDataController;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiColorExtraDataController::LoadBinary(NiObjectStream& kStream)
{
    NiExtraDataController::LoadBinary(kStream);
    // Has to follow the base record, and ResolveLinks has to take the links in the same order.
    LoadOldDataLink(kStream);
}

void NiColorExtraDataController::ResolveLinks(NiObjectStream& kStream)
{
    NiExtraDataController::ResolveLinks(kStream);
    // Names the key data class and the interpolator class that an old data link is turned into.
    ResolveOldDataLink<NiColorData, NiColorInterpolator>(kStream);
}

void NiColorExtraDataController::SaveBinary(NiObjectStream& kStream)
{
    NiExtraDataController::SaveBinary(kStream);
}

bool NiColorExtraDataController::IsEqual(const NiObject* pkOther) const
{
    return NiExtraDataController::IsEqual(pkOther);
}

void NiColorExtraDataController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiExtraDataController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiColorExtraDataController"));
}
