/*
 * Holds camera controllers through smart pointers, so a listed controller lives at least as long
 * as its entry, and lets callers pick the current one by plain index.
 */
#pragma once
// A list of camera controllers and the index of the current one.

#include "client/graphics/KvCameraController.h"

#include <vector>

class NiObject;

NI_DECLARE_HANDLE(KvCameraManager);

class KvCameraManager : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(KvCameraManager);

public:
    KvCameraManager();
    ~KvCameraManager() override;

    int AddCamera(KvCameraController* pkController, bool bMakeCurrent);
    int CreateCamera(NiCamera* pkCamera, const NiPoint3* pkUp, bool bMakeCurrent);
    int AddCamerasFromScene(NiObject* pkObject);
    KvCameraControllerPtr GetController(int iIndex) const;
    KvCameraControllerPtr GetCurrentController() const;
    NiCameraPtr GetCurrentCamera() const;
    bool RemoveCamera(int iIndex);
    int RemoveAllCameras();

    int GetCurrentIndex() const { return m_iCurrent; }
    // Stores the index as given, without comparing it with GetUsedSize(); the caller answers for
    // its range.
    void SetCurrentIndex(int iIndex) { m_iCurrent = iIndex; }
    int GetUsedSize() const { return static_cast<int>(m_kControllers.size()); }

private:
    std::vector<KvCameraControllerPtr> m_kControllers;
    int m_iCurrent;
    NiPoint3 m_kUp;
};
