#pragma once
// The camera task (type 177, "CameraManager"): it holds the game's current camera controller
// and answers it and its camera to the field, the zone change and the balloons. While a
// cut-scene runs, the cut-scene's camera stands in for the controller's camera.
//
// The controller class lives above this library; the task keeps one counted reference to it
// through its engine base and hands it out by its own type.

#include "client/app/RvTask.h"
#include "engine/scene/NiCamera.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <cstdint>

class KvCameraController;

class RvCameraTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = 177;
    static constexpr const char* TASK_NAME = "CameraManager";

    RvCameraTask();
    ~RvCameraTask() override;

    bool Initialize() override { return true; }
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage*) override { return true; }

    // The current camera controller, or null.
    virtual KvCameraController* GetCameraController() const { return m_pkController; }
    // The camera to draw with: the cut-scene camera while one is set, else the controller's.
    virtual NiCamera* GetCamera() const;

    // Makes the controller current (null: none); Controller is KvCameraController.
    template <class Controller> void SetCameraController(Controller* pkController)
    {
        m_spControllerRef = pkController;
        m_pkController = pkController;
        m_spControllerCamera = pkController ? static_cast<NiCamera*>(pkController->GetCamera()) : nullptr;
    }
    // The cut-scene camera that stands in while a cut-scene runs (null: none).
    void SetCutSceneCamera(NiCamera* pkCamera) { m_spCutSceneCamera = pkCamera; }

private:
    NiRefHandle<NiRefObject> m_spControllerRef;
    KvCameraController* m_pkController;
    NiCameraPtr m_spControllerCamera;
    NiCameraPtr m_spCutSceneCamera;
};

// Registers the camera task's constructor with the task factory.
void RegisterCameraTask();
