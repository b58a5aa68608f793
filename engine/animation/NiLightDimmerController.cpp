/*
 * Ties the base class's float interpolation to one value, a light's dimmer: one override reads it,
 * another writes it. Both find the light afresh on each call by casting the shared target pointer,
 * so a missing or wrong target simply ends the call. Copying, streaming and comparison pass
 * straight to the base, since the class has no fields of its own.
 */
#include "engine/animation/NiLightDimmerController.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/scene/NiLight.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiLightDimmerController, NiFloatInterpController)

[[maybe_unused]] static const bool g_bNiLightDimmerControllerLibrary = NiAnimationLibraryRegister();

NiLightDimmerController::NiLightDimmerController()
{
}

NiLightDimmerController::~NiLightDimmerController() = default;

bool NiLightDimmerController::AcceptsTarget(NiObjectNET* pkTarget) const
{
    return NiDynamicCast<NiLight>(pkTarget) != nullptr;
}

void NiLightDimmerController::ReadTargetValue(float& fValue) const
{
    // Stored before the cast, so the caller gets 0 and not a stale number when the target is
    // missing or is no light.
    fValue = 0.0f;
    const NiLight* pkTarget = NiDynamicCast<NiLight>(m_pkTarget);
    if (!pkTarget)
        return;
    fValue = pkTarget->GetDimmer();
}

void NiLightDimmerController::WriteTargetValue(float fValue)
{
    NiLight* pkTarget = NiDynamicCast<NiLight>(m_pkTarget);
    if (!pkTarget)
        return;
    pkTarget->SetDimmer(fValue);
}

NiObject* NiLightDimmerController::CreateCopy(NiCopyContext& kContext)
{
    NiLightDimmerController* pkCopy = new NiLightDimmerController;
    // The base's members are the whole state; a field added to this class would have to be copied
    // after this call.
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiLightDimmerController::LoadBinary(NiObjectStream& kStream)
{
    NiFloatInterpController::LoadBinary(kStream);
}

void NiLightDimmerController::ResolveLinks(NiObjectStream& kStream)
{
    NiFloatInterpController::ResolveLinks(kStream);
}

void NiLightDimmerController::SaveBinary(NiObjectStream& kStream)
{
    NiFloatInterpController::SaveBinary(kStream);
}

bool NiLightDimmerController::IsEqual(const NiObject* pkOther) const
{
    return NiFloatInterpController::IsEqual(pkOther);
}

void NiLightDimmerController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiFloatInterpController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiLightDimmerController"));
}
