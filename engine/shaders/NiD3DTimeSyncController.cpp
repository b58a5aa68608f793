/*
 * Writes each update's time into a float extra data on the target, where readers can find it by
 * name. SetTarget must run with a target before Update has any effect, because it finds or creates
 * that extra data and keeps a counted reference to it. A copy starts without the reference and
 * gets it from its own SetTarget.
 */
#include "engine/shaders/NiD3DTimeSyncController.h"

#include "engine/scene/NiGeometry.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectNET.h"
#include "engine/system/NiSharedString.h"

NI_DEFINE_CLASS(NiD3DTimeSyncController, NiD3DController)

NiD3DTimeSyncController::NiD3DTimeSyncController()
{
    m_fLoKeyTime = 0.0f;
    m_fHiKeyTime = 0.0f;
}

NiD3DTimeSyncController::~NiD3DTimeSyncController() = default;

NiD3DTimeSyncController* NiD3DTimeSyncController::CreateForStream()
{
    NiD3DTimeSyncController* pkController = new NiD3DTimeSyncController;
    pkController->SetBit(false, SKIPUNCHANGED_MASK);
    return pkController;
}

NiObject* NiD3DTimeSyncController::CreateCopy(NiCopyContext& kContext)
{
    NiD3DTimeSyncController* pkCopy = new NiD3DTimeSyncController;
    CopyMembers(pkCopy, kContext);
    // Cleared after CopyMembers, so the bit ends up clear whatever the copied members brought.
    pkCopy->SetBit(false, SKIPUNCHANGED_MASK);
    return pkCopy;
}

bool NiD3DTimeSyncController::RegisterForSave(NiObjectStream& kStream)
{
    // Never saved itself; the rest of the target's chain still is.
    if (NiTimeController* pkNext = GetNext())
        pkNext->RegisterForSave(kStream);
    return true;
}

void NiD3DTimeSyncController::AppendFieldStrings(NiStringArray& kStrings) const
{
    kStrings.Append(NiMakeClassHeaderString("NiD3DTimeSyncController"));
}

void NiD3DTimeSyncController::Update(float fTime)
{
    // SetTarget(nullptr) leaves m_spTimeData held, so the target has to be tested separately.
    if (!GetTarget() || !m_spTimeData || DontDoUpdate(fTime))
        return;
    m_spTimeData->SetValue(fTime);
}

void NiD3DTimeSyncController::SetTarget(NiObjectNET* pkTarget)
{
    NiTimeController::SetTarget(pkTarget);
    if (!pkTarget)
        return;
    const NiSharedString kName(GetTimeDataName());
    // Existing float data is shared and keeps its value until the next Update; attaching another
    // controller does not reset the time to 0.
    if (NiFloatExtraData* pkExisting = NiDynamicCast<NiFloatExtraData>(pkTarget->GetExtraData(kName))) {
        m_spTimeData = pkExisting;
        return;
    }
    m_spTimeData = new NiFloatExtraData(0.0f);
    // A name taken by another kind of extra data keeps it; this controller then keeps its own.
    pkTarget->AddExtraData(kName, m_spTimeData);
}

bool NiD3DTimeSyncController::TargetIsRequiredType() const
{
    return NiDynamicCast<NiGeometry>(GetTarget()) != nullptr;
}
