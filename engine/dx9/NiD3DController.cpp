/*
 * Takes renderer-side controllers off a scene graph and later restores them, using one record
 * shared by the whole program. The detach walk goes through an object's controller chain, then
 * recurses into its properties, children and effects. Several detach calls add up in the same
 * record, and one reattach serves them all and empties it.
 */
#include "engine/dx9/NiD3DController.h"

#include "engine/scene/NiAVObject.h"
#include "engine/scene/NiDynamicEffect.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiProperty.h"
#include "engine/system/NiList.h"
#include "engine/system/NiObjectNET.h"

#include <cfloat>

NI_DEFINE_CLASS(NiD3DController, NiTimeController)

namespace {

// The object at position k of one list owns the controller at position k of the other.
struct DetachRecord : public NiMemObject
{
    NiList<NiObjectNETPtr> m_kObjects;
    NiList<NiTimeControllerPtr> m_kControllers;
};

// Made when the first controller is found and kept, with empty lists, after a reattach;
// ClearDetached frees it.
DetachRecord* g_pkDetachRecord = nullptr;

} // namespace

NiD3DController::NiD3DController()
{
    m_fLoKeyTime = -FLT_MAX;
    m_fHiKeyTime = FLT_MAX;
}

NiD3DController::~NiD3DController() = default;

void NiD3DController::DetachD3DControllers(NiObjectNET* pkObject)
{
    if (!pkObject)
        return;
    unsigned int uiFound = 0;
    for (NiTimeController* pkController = pkObject->GetControllers(); pkController;
         pkController = pkController->GetNext()) {
        if (!NiIsDerivedFrom(pkController->GetClassInfo(), &NiD3DController::ms_kClassInfo))
            continue;
        if (!g_pkDetachRecord)
            g_pkDetachRecord = new DetachRecord;
        // Both lists must grow at the same end, or the pairs would no longer match by position.
        g_pkDetachRecord->m_kObjects.AddHead(pkObject);
        g_pkDetachRecord->m_kControllers.AddHead(pkController);
        ++uiFound;
    }
    // Targets are cleared in a second loop so that SetTarget does not run while the chain is being
    // followed. New entries went in at the head, so the first uiFound controllers are this
    // object's own.
    if (uiFound) {
        NiListPos kPos = g_pkDetachRecord->m_kControllers.GetHeadPos();
        for (unsigned int i = 0; i < uiFound && kPos; ++i) {
            NiTimeController* pkController = g_pkDetachRecord->m_kControllers.GetNext(kPos);
            pkController->SetTarget(nullptr);
        }
    }

    NiAVObject* pkAVObject = NiDynamicCast<NiAVObject>(pkObject);
    if (!pkAVObject)
        return;
    for (NiListPos kPos = pkAVObject->GetPropertyList().GetHeadPos(); kPos;)
        DetachD3DControllers(pkAVObject->GetPropertyList().GetNext(kPos));
    NiNode* pkNode = NiDynamicCast<NiNode>(pkObject);
    if (!pkNode)
        return;
    // A null child is fine here, since the call returns at once on null.
    for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i)
        DetachD3DControllers(pkNode->GetAt(i));
    for (NiListPos kPos = pkNode->GetEffectList().GetHeadPos(); kPos;)
        DetachD3DControllers(pkNode->GetEffectList().GetNext(kPos));
}

void NiD3DController::ReattachD3DControllers()
{
    if (!g_pkDetachRecord)
        return;
    NiListPos kObjectPos = g_pkDetachRecord->m_kObjects.GetHeadPos();
    NiListPos kControllerPos = g_pkDetachRecord->m_kControllers.GetHeadPos();
    while (kObjectPos && kControllerPos) {
        NiObjectNET* pkObject = g_pkDetachRecord->m_kObjects.GetNext(kObjectPos);
        NiTimeController* pkController = g_pkDetachRecord->m_kControllers.GetNext(kControllerPos);
        pkController->SetTarget(pkObject);
    }
    g_pkDetachRecord->m_kObjects.RemoveAll();
    g_pkDetachRecord->m_kControllers.RemoveAll();
}

unsigned int NiD3DController::GetDetachedCount()
{
    return g_pkDetachRecord ? static_cast<unsigned int>(g_pkDetachRecord->m_kControllers.GetSize()) : 0;
}

void NiD3DController::ClearDetached()
{
    // Pairs still recorded are dropped without getting their targets back.
    delete g_pkDetachRecord;
    g_pkDetachRecord = nullptr;
}
