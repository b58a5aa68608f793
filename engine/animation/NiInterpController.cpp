/*
 * Implements the shared part of the interpolator-driven controllers: the manager-controlled flag,
 * the versioned load of that flag, and a walk that extends keys over a time range. The walk starts
 * at one object, visits the controller chains of the object and its properties, then recurses into
 * node children. The per-controller work goes through the virtual CoverTimeRange, so each concrete
 * class decides how its own interpolators are extended.
 */
#include "engine/animation/NiInterpController.h"

#include "engine/scene/NiNode.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiInterpController, NiTimeController)

namespace {

constexpr unsigned int MANAGED_BYTE_FROM = 0x0A010068;
constexpr unsigned int MANAGED_BYTE_UNTIL = 0x0A01006C;

void CoverChain(NiObjectNET* pkObject, float fStart, float fEnd)
{
    for (NiTimeController* pkWalk = pkObject->GetControllers(); pkWalk; pkWalk = pkWalk->GetNext()) {
        // A chain can mix controller kinds; those that do not derive from NiInterpController are
        // passed over.
        if (NiInterpController* pkInterp = NiDynamicCast<NiInterpController>(pkWalk))
            pkInterp->CoverTimeRange(fStart, fEnd);
    }
}

} // namespace

NiInterpController::NiInterpController()
{
    SetManagerControlled(false);
}

NiInterpController::~NiInterpController() = default;

bool NiInterpController::RefreshKeyTimeRange()
{
    if (GetManagerControlled())
        return true;
    // The range is zeroed and false returned so that an override can tell it still has to gather
    // the times from its interpolators.
    m_fLoKeyTime = 0.0f;
    m_fHiKeyTime = 0.0f;
    return false;
}

void NiInterpController::CoverTimeRangeInTree(NiObjectNET* pkObject, float fStart, float fEnd)
{
    if (!pkObject)
        return;
    CoverChain(pkObject, fStart, fEnd);
    NiAVObject* pkAV = NiDynamicCast<NiAVObject>(pkObject);
    if (!pkAV)
        return;
    const NiList<NiPropertyPtr>& kProperties = pkAV->GetPropertyList();
    for (NiListPos kPos = kProperties.GetHeadPos(); kPos; kPos = kProperties.GetNextPos(kPos))
        CoverChain(kProperties.Get(kPos), fStart, fEnd);
    if (NiNode* pkNode = NiDynamicCast<NiNode>(pkAV)) {
        // Children are passed on untested, because the null check at the top ends the recursion
        // for an empty slot.
        for (unsigned int ui = 0; ui < pkNode->GetArrayCount(); ++ui)
            CoverTimeRangeInTree(pkNode->GetAt(ui), fStart, fEnd);
    }
}

void NiInterpController::LoadBinary(NiObjectStream& kStream)
{
    NiTimeController::LoadBinary(kStream);
    unsigned int uiVersion = kStream.GetFileVersion();
    // The byte is in the stream only for versions in this range, both ends included. Reading it
    // for another version would shift everything read after it.
    if (uiVersion >= MANAGED_BYTE_FROM && uiVersion <= MANAGED_BYTE_UNTIL) {
        bool bManaged = false;
        kStream.Read(bManaged);
        SetManagerControlled(bManaged);
    }
}

void NiInterpController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiTimeController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiInterpController"));
    kStrings.Append(NiMakeFieldStringBool("IsManagerControlled", GetManagerControlled()));
}

void NiInterpController::CopyMembers(NiInterpController* pkDest, NiCopyContext& kContext)
{
    NiTimeController::CopyMembers(pkDest, kContext);
}
