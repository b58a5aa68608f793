/*
 * Connects a bool animation to the app-culled bit of an NiAVObject. The base class supplies the
 * animation, saving and comparison; this class checks the target, and reads and writes the bit
 * with the same negation so that a value written reads back unchanged.
 */
#include "engine/animation/NiVisController.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/scene/NiAVObject.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiVisController, NiBoolInterpController)

[[maybe_unused]] static const bool g_bNiVisControllerLibrary = NiAnimationLibraryRegister();

NiVisController::NiVisController()
{
}

NiVisController::~NiVisController() = default;

bool NiVisController::AcceptsTarget(NiObjectNET* pkTarget) const
{
    return NiDynamicCast<NiAVObject>(pkTarget) != nullptr;
}

void NiVisController::ReadTargetValue(bool& bValue) const
{
    // The result is set before the cast, so a target of another kind reads as hidden rather than
    // leaving bValue undefined.
    bValue = false;
    const NiAVObject* pkTarget = NiDynamicCast<NiAVObject>(m_pkTarget);
    if (!pkTarget)
        return;
    bValue = !pkTarget->GetAppCulled();
}

void NiVisController::WriteTargetValue(bool bValue)
{
    NiAVObject* pkTarget = NiDynamicCast<NiAVObject>(m_pkTarget);
    if (!pkTarget)
        return;
    pkTarget->SetAppCulled(!bValue);
}

NiObject* NiVisController::CreateCopy(NiCopyContext& kContext)
{
    NiVisController* pkCopy = new NiVisController;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiVisController::LoadBinary(NiObjectStream& kStream)
{
    NiBoolInterpController::LoadBinary(kStream);
    // The old link is read after the base's part and taken up in the same order by ResolveLinks,
    // so the two methods must stay in step.
    LoadOldDataLink(kStream);
}

void NiVisController::ResolveLinks(NiObjectStream& kStream)
{
    NiBoolInterpController::ResolveLinks(kStream);
    ResolveOldDataLink(kStream);
}

void NiVisController::SaveBinary(NiObjectStream& kStream)
{
    NiBoolInterpController::SaveBinary(kStream);
}

bool NiVisController::IsEqual(const NiObject* pkOther) const
{
    return NiBoolInterpController::IsEqual(pkOther);
}

void NiVisController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBoolInterpController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiVisController"));
}
