/*
 * Connects a float animation to the alpha of an NiMaterialProperty. Reading and writing both cast
 * the target again, so a missing target or one of another class is skipped. Copying, loading,
 * linking, saving and comparing rest on NiFloatInterpController, since this class adds no members;
 * loading and linking also take in the link of old float data.
 */
#include "engine/animation/NiAlphaController.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiAlphaController, NiFloatInterpController)

[[maybe_unused]] static const bool g_bNiAlphaControllerLibrary = NiAnimationLibraryRegister();

NiAlphaController::NiAlphaController()
{
}

NiAlphaController::~NiAlphaController() = default;

bool NiAlphaController::AcceptsTarget(NiObjectNET* pkTarget) const
{
    return NiDynamicCast<NiMaterialProperty>(pkTarget) != nullptr;
}

void NiAlphaController::ReadTargetValue(float& fValue) const
{
    // Set before the cast, so the caller gets 0 and not an unset number when there is no material
    // property.
    fValue = 0.0f;
    const NiMaterialProperty* pkTarget = NiDynamicCast<NiMaterialProperty>(m_pkTarget);
    if (!pkTarget)
        return;
    fValue = pkTarget->GetAlpha();
}

void NiAlphaController::WriteTargetValue(float fValue)
{
    NiMaterialProperty* pkTarget = NiDynamicCast<NiMaterialProperty>(m_pkTarget);
    if (!pkTarget)
        return;
    pkTarget->SetAlpha(fValue);
}

NiObject* NiAlphaController::CreateCopy(NiCopyContext& kContext)
{
    NiAlphaController* pkCopy = new NiAlphaController;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiAlphaController::LoadBinary(NiObjectStream& kStream)
{
    NiFloatInterpController::LoadBinary(kStream);
    // Comes after the base's part of the record, so the two reads must keep this order;
    // ResolveLinks follows the same one.
    LoadOldDataLink(kStream);
}

void NiAlphaController::ResolveLinks(NiObjectStream& kStream)
{
    NiFloatInterpController::ResolveLinks(kStream);
    ResolveOldDataLink(kStream);
}

void NiAlphaController::SaveBinary(NiObjectStream& kStream)
{
    NiFloatInterpController::SaveBinary(kStream);
}

bool NiAlphaController::IsEqual(const NiObject* pkOther) const
{
    return NiFloatInterpController::IsEqual(pkOther);
}

void NiAlphaController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiFloatInterpController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiAlphaController"));
}
