/*
 * Keeps a list of camera controllers that callers address by index, with one index marked as
 * current, or -1 for none. Every way of adding ends in AddCamera(), and lookups go through
 * GetController(), which answers null for an index out of range. Indices are positions in the
 * list, so removals can change them.
 */
#include "client/graphics/KvCameraManager.h"

#include "engine/scene/NiNode.h"

NI_DEFINE_ROOT_CLASS(KvCameraManager)

KvCameraManager::KvCameraManager() : m_iCurrent(-1), m_kUp(0.0f, 1.0f, 0.0f) {}

KvCameraManager::~KvCameraManager()
{
    m_kControllers.clear();
}

int KvCameraManager::AddCamera(KvCameraController* pkController, bool bMakeCurrent)
{
    int iIndex = static_cast<int>(m_kControllers.size());
    m_kControllers.push_back(pkController);
    if (bMakeCurrent)
        m_iCurrent = iIndex;
    return iIndex;
}

int KvCameraManager::CreateCamera(NiCamera* pkCamera, const NiPoint3* pkUp, bool bMakeCurrent)
{
    // Passing m_kUp in place of null means the controller does not fall back on the camera's own
    // up axis.
    return AddCamera(new KvCameraController(pkCamera, pkUp ? pkUp : &m_kUp), bMakeCurrent);
}

// Walks the tree depth first and returns how many cameras it added. None becomes current, and
// empty child slots are skipped.
int KvCameraManager::AddCamerasFromScene(NiObject* pkObject)
{
    if (NiCamera* pkCamera = NiDynamicCast<NiCamera>(pkObject)) {
        CreateCamera(pkCamera, nullptr, false);
        return 1;
    }
    int iCount = 0;
    if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i) {
            if (NiAVObject* pkChild = pkNode->GetAt(i))
                iCount += AddCamerasFromScene(pkChild);
        }
    }
    return iCount;
}

KvCameraControllerPtr KvCameraManager::GetController(int iIndex) const
{
    // Also covers the -1 that stands for no current camera.
    if (iIndex < 0 || iIndex >= GetUsedSize())
        return nullptr;
    return m_kControllers[static_cast<size_t>(iIndex)];
}

KvCameraControllerPtr KvCameraManager::GetCurrentController() const
{
    return GetController(m_iCurrent);
}

NiCameraPtr KvCameraManager::GetCurrentCamera() const
{
    KvCameraControllerPtr spController = GetCurrentController();
    return spController ? spController->GetCamera() : nullptr;
}

bool KvCameraManager::RemoveCamera(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetUsedSize())
        return false;
    // This reference keeps the controller alive until the list is consistent again.
    KvCameraControllerPtr spRemoved = m_kControllers[static_cast<size_t>(iIndex)];
    // The last entry fills the gap, so nothing else shifts: removing index 1 of 4 moves index 3 to
    // 1.
    m_kControllers[static_cast<size_t>(iIndex)] = m_kControllers.back();
    m_kControllers.pop_back();
    if (m_iCurrent == iIndex)
        m_iCurrent = -1;
    return true;
}

int KvCameraManager::RemoveAllCameras()
{
    // Read before the clear, since the count of removed cameras is the result.
    int iUsed = GetUsedSize();
    m_kControllers.clear();
    m_iCurrent = -1;
    return iUsed;
}
