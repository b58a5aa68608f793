/*
 * Keeps the held extra data in step with the two things that select it, the target and the name.
 * SetTarget, SetExtraDataName and the end of loading all run the same lookup, which either
 * replaces the held pointer or leaves it null. Records carry the name alone, so the pointer is
 * rebuilt from it after linking; for copies it is remapped to the copied data in the fixup pass.
 */
#include "engine/animation/NiExtraDataController.h"

#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectNET.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiExtraDataController, NiSingleInterpController)

NiExtraDataController::NiExtraDataController() = default;

NiExtraDataController::NiExtraDataController(const NiSharedString& kName) : m_kExtraDataName(kName)
{
}

NiExtraDataController::~NiExtraDataController() = default;

void NiExtraDataController::SetExtraDataName(const NiSharedString& kName)
{
    m_kExtraDataName = kName;
    BindExtraData();
}

void NiExtraDataController::BindExtraData()
{
    // Dropped before the checks, so a missing target, name or match ends with nothing bound
    // instead of the data of an earlier target or name.
    m_spExtraData = nullptr;
    if (!m_pkTarget || !m_kExtraDataName.c_str())
        return;
    NiExtraData* pkData = m_pkTarget->GetExtraData(m_kExtraDataName);
    if (pkData && pkData->GetClassInfo()->IsDerivedFrom(DrivenExtraDataClass()))
        m_spExtraData = pkData;
}

void NiExtraDataController::SetTarget(NiObjectNET* pkTarget)
{
    // Released before the base takes the new target and looked up again after it, because
    // BindExtraData searches m_pkTarget.
    m_spExtraData = nullptr;
    NiSingleInterpController::SetTarget(pkTarget);
    BindExtraData();
}

bool NiExtraDataController::AcceptsTarget(NiObjectNET* pkTarget) const
{
    if (!pkTarget || !m_kExtraDataName.c_str() || !*m_kExtraDataName.c_str())
        return false;
    for (unsigned int ui = 0; ui < pkTarget->GetExtraDataSize(); ++ui) {
        NiExtraData* pkData = pkTarget->GetExtraDataAt(ui);
        // The first extra data with the name decides: if its class does not fit, the target is
        // refused without looking further.
        if (pkData && pkData->GetName() == m_kExtraDataName)
            return pkData->GetClassInfo()->IsDerivedFrom(DrivenExtraDataClass());
    }
    return false;
}

// Takes the old link id off the record so that the reads after it stay aligned. ResolveOldDataLink
// tests the same version limit, so the two passes agree on whether the link exists.
void NiExtraDataController::LoadOldDataLink(NiObjectStream& kStream)
{
    if (kStream.GetFileVersion() < OLD_DATA_LINK_BEFORE)
        kStream.ReadLinkId();
}

void NiExtraDataController::LoadBinary(NiObjectStream& kStream)
{
    NiSingleInterpController::LoadBinary(kStream);
    kStream.ReadSharedString(m_kExtraDataName);
}

void NiExtraDataController::AfterLink(NiObjectStream& kStream)
{
    NiSingleInterpController::AfterLink(kStream);
    BindExtraData();
}

bool NiExtraDataController::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiSingleInterpController::RegisterForSave(kStream))
        return false;
    kStream.RegisterSharedString(m_kExtraDataName);
    return true;
}

void NiExtraDataController::SaveBinary(NiObjectStream& kStream)
{
    NiSingleInterpController::SaveBinary(kStream);
    kStream.WriteSharedString(m_kExtraDataName);
}

bool NiExtraDataController::IsEqual(const NiObject* pkOther) const
{
    if (!NiSingleInterpController::IsEqual(pkOther))
        return false;
    const NiExtraDataController* pkController = static_cast<const NiExtraDataController*>(pkOther);
    // The negations compare presence: a bound and an unbound controller differ, while two unbound
    // ones are still compared by name.
    if (!m_spExtraData != !pkController->m_spExtraData)
        return false;
    if (m_spExtraData && !m_spExtraData->IsEqual(pkController->m_spExtraData))
        return false;
    return m_kExtraDataName == pkController->m_kExtraDataName;
}

void NiExtraDataController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiSingleInterpController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiExtraDataController"));
    kStrings.Append(NiMakeFieldStringText("Extra Data Name", m_kExtraDataName.c_str()));
}

// Hands over the name but not the extra data, whose copy is looked up in the context by FixupCopy.
void NiExtraDataController::CopyMembers(NiExtraDataController* pkDest, NiCopyContext& kContext)
{
    NiSingleInterpController::CopyMembers(pkDest, kContext);
    pkDest->m_kExtraDataName = m_kExtraDataName;
}

void NiExtraDataController::FixupCopy(NiCopyContext& kContext)
{
    NiSingleInterpController::FixupCopy(kContext);
    NiObject* pkSelfCopy = nullptr;
    if (!kContext.GetCopy(this, pkSelfCopy))
        return;
    NiExtraDataController* pkCopy = NiDynamicCast<NiExtraDataController>(pkSelfCopy);
    if (!pkCopy || !m_pkTarget || !pkCopy->m_pkTarget)
        return;
    // If the extra data has no copy in this context, the copied controller stays unbound rather
    // than pointing at the original's data.
    NiObject* pkDataCopy = nullptr;
    pkCopy->m_spExtraData = nullptr;
    if (m_spExtraData && kContext.GetCopy(m_spExtraData, pkDataCopy))
        pkCopy->m_spExtraData = NiDynamicCast<NiExtraData>(pkDataCopy);
}
