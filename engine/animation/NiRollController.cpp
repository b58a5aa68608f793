/*
 * Turns a scene object about its Z axis by an angle taken from float keys. Each update that gets a
 * key value multiplies the roll onto the target's current rotation, so results depend on how often
 * it runs.
 */
#include "engine/animation/NiRollController.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/scene/NiAVObject.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiMatrix3.h"

NI_DEFINE_CLASS(NiRollController, NiFloatController)

[[maybe_unused]] static const bool g_bNiRollControllerLibrary = NiAnimationLibraryRegister();

NiRollController::NiRollController() = default;

NiRollController::~NiRollController() = default;

void NiRollController::Update(float fTime)
{
    NiAVObject* pkTarget = NiDynamicCast<NiAVObject>(m_pkTarget);
    if (!pkTarget || SkipUpdate(fTime))
        return;
    float fAngle = 0.0f;
    // The keys are evaluated at m_fLastScaledTime, not at fTime. Without a value the rotation
    // stays untouched.
    if (!KeyValueAt(m_fLastScaledTime, fAngle))
        return;
    NiMatrix3 kRoll;
    kRoll.MakeZRotation(-fAngle);
    // The roll is the right-hand factor, so it acts in the object's local axes. Two updates at
    // angle 0.1 turn it by -0.2 in total.
    pkTarget->SetRotate(pkTarget->GetRotate() * kRoll);
}

bool NiRollController::CheckTargetKind()
{
    // Accepts the same kind of target that Update casts to.
    return NiDynamicCast<NiAVObject>(m_pkTarget) != nullptr;
}

NiObject* NiRollController::CreateCopy(NiCopyContext& kContext)
{
    NiRollController* pkCopy = new NiRollController;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiRollController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiFloatController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiRollController"));
}
