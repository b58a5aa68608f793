/*
 * Applies an interpolator's transform to the controlled scene object and, in the other direction,
 * turns the object's current transform into a pose. Update asks the base class whether to go on,
 * samples m_spInterpolator and passes the result to WriteTransform; ReadTransform feeds the two
 * pose interpolator methods. Old files are handled in two matching steps: LoadBinary takes the
 * data link from the record, and ResolveLinks builds an interpolator from it.
 */
#include "engine/animation/NiTransformController.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiBlendAccumTransformInterpolator.h"
#include "engine/animation/NiBlendTransformInterpolator.h"
#include "engine/scene/NiAVObject.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiMatrix3.h"
#include "engine/system/NiObjectStream.h"

#include <cmath>

NI_DEFINE_CLASS(NiTransformController, NiSingleInterpController)

[[maybe_unused]] static const bool g_bNiTransformControllerLibrary = NiAnimationLibraryRegister();

namespace {

// The version is packed one byte to a part: 0x0A, 0x01, 0x00, 0x68 is 10.1.0.104. LoadBinary and
// ResolveLinks have to test the same bound, since a link is resolved only if its id was read.
constexpr unsigned int TRANSFORM_CONTROLLER_INTERPOLATOR_FROM = 0x0A010068;

} // namespace

NiTransformController::NiTransformController() = default;

NiTransformController::~NiTransformController() = default;

NiQuatTransform NiTransformController::ReadTransform(const NiAVObject* pkObject)
{
    NiQuatTransform kValue;
    kValue.m_kTranslate = pkObject->GetTranslate();
    kValue.m_kRotate.FromRotation(pkObject->GetRotate());
    kValue.m_fScale = pkObject->GetScale();
    return kValue;
}

void NiTransformController::Update(float fTime)
{
    if (!BeginInterpUpdate(fTime))
        return;
    NiAVObject* pkTarget = NiDynamicCast<NiAVObject>(m_pkTarget);
    NiQuatTransform kValue;
    // Sampled at the scaled time, not at fTime. UpdateTransform returns false when no part of the
    // result is valid, and the target then keeps the transform it has.
    if (pkTarget && m_spInterpolator->UpdateTransform(m_fLastScaledTime, m_pkTarget, kValue))
        WriteTransform(pkTarget, kValue);
}

NiInterpolatorPtr NiTransformController::MakePoseInterpolator(uint16_t)
{
    NiAVObject* pkTarget = NiDynamicCast<NiAVObject>(m_pkTarget);
    return new NiTransformInterpolator(pkTarget ? ReadTransform(pkTarget) : NiQuatTransform());
}

void NiTransformController::MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t)
{
    NiTransformInterpolator* pkPose = NiDynamicCast<NiTransformInterpolator>(pkInterpolator);
    NiAVObject* pkTarget = NiDynamicCast<NiAVObject>(m_pkTarget);
    // SetPoseValue also empties the key channel of a part it sets, so keys the interpolator had
    // there no longer override the pose.
    if (pkPose && pkTarget)
        pkPose->SetPoseValue(ReadTransform(pkTarget));
}

NiBlendInterpolatorPtr NiTransformController::MakeBlendInterpolator(uint16_t, bool bManagerControlled,
                                                                    float fWeightThreshold, uint8_t ucArraySize) const
{
    return new NiBlendTransformInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

NiBlendInterpolatorPtr NiTransformController::MakeBlendInterpolator(uint16_t usIndex, bool bManagerControlled,
                                                                    bool bAccumulate, float fWeightThreshold,
                                                                    uint8_t ucArraySize) const
{
    if (bAccumulate)
        return new NiBlendAccumTransformInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
    return MakeBlendInterpolator(usIndex, bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiTransformController::AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t) const
{
    return pkInterpolator && pkInterpolator->SupportsTransform();
}

bool NiTransformController::AcceptsTarget(NiObjectNET* pkTarget) const
{
    return NiDynamicCast<NiAVObject>(pkTarget) != nullptr;
}

NiObject* NiTransformController::CreateCopy(NiCopyContext& kContext)
{
    // The class adds no fields of its own, so the inherited CopyMembers is enough.
    NiTransformController* pkCopy = new NiTransformController;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiTransformController::LoadBinary(NiObjectStream& kStream)
{
    NiSingleInterpController::LoadBinary(kStream);
    if (kStream.GetFileVersion() < TRANSFORM_CONTROLLER_INTERPOLATOR_FROM)
        kStream.ReadLinkId();
}

void NiTransformController::ResolveLinks(NiObjectStream& kStream)
{
    // The base resolves its links first, in the order LoadBinary read the ids.
    NiSingleInterpController::ResolveLinks(kStream);
    if (kStream.GetFileVersion() >= TRANSFORM_CONTROLLER_INTERPOLATOR_FROM)
        return;
    NiTransformData* pkData = kStream.ReadObjectLinkAs<NiTransformData>();
    if (!pkData)
        return;
    // Replaces whatever interpolator the base left. Collapse then turns constant channels into
    // posed values; if that empties the three channels, the interpolator lets go of the data.
    m_spInterpolator = new NiTransformInterpolator(pkData);
    m_spInterpolator->Collapse();
}

void NiTransformController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiSingleInterpController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTransformController"));
}
