#pragma once
// The camera task (type 177, "CameraManager"): it holds the game's current camera controller
// and answers it and its camera to the field, the zone change and the balloons. While a
// cut-scene runs, the cut-scene's camera stands in for the controller's camera.
//
// The controller class lives above this library; the task keeps one counted reference to it
// through its engine base and hands it out by its own type.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "engine/scene/NiCamera.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <cstdint>
#include <deque>

class KvCameraController;

class RvCameraTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_CAMERA_MANAGER;
    static constexpr const char* TASK_NAME = "CameraManager";

    RvCameraTask();
    ~RvCameraTask() override;

    bool Initialize() override { return true; }
    // Plays the queued event camera moves on the task clock.
    bool Update() override;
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

    // ---- The event camera: moves that frame a speaker while a scripted event plays.
    // Where a unit's (or a bazaar clerk's) head is; the unit manager sets it, since units live above this library.
    typedef bool (*HeadLocator)(int32_t iId, bool bClerk, NiPoint3& kHead);
    static void SetHeadLocator(HeadLocator pfnLocator);
    struct CameraMove
    {
        NiPoint3 kEye;
        NiPoint3 kTarget;
        float fSeconds;
        bool bReturn; // the move back to the kept view, which also restores its exact rotation
    };
    static constexpr float FRONT_DISTANCE = 180.0f;
    static constexpr float SIDE_DISTANCE = 300.0f;
    static constexpr float SIDE_SHIFT = 100.0f;
    static constexpr float EYE_RAISE = 10.0f;
    // Drops the queued moves, keeps the current view to return to and marks the event camera active. While it is
    // active, and until its move back has ended, the world is drawn with a camera of the event's own that starts
    // at the controller camera's view: the camera control task goes on placing the controller camera behind the
    // player every frame, paused or not, and would otherwise take every move back at once.
    void BeginEventCamera();
    // Drops the queued moves and moves back to the kept view over that time, clearing the mark; at the end of that
    // move the controller camera draws again.
    void EndEventCamera(float fSeconds);
    // Queues a move that frames the head from in front along the facing; false for an unknown unit.
    bool FocusUnitFront(int32_t iUnitId, const NiPoint3& kFacing, float fSeconds, bool bFlag);
    // The same from the unit's side, the unit left of the screen's middle (a facility's windows take the right).
    bool FocusUnitSide(int32_t iUnitId, const NiPoint3& kFacing, float fSeconds);
    // As FocusUnitFront for the model of a bazaar clerk.
    bool FocusClerkFront(int32_t iClerkId, const NiPoint3& kFacing, float fSeconds, bool bFlag);
    bool IsEventCamera() const { return m_bEventCamera; }

    // ---- Framing a model (a bazaar's clerk). The model lives above this library: it is given by its head's point.
    // Drops the framing under way: the queued moves go and the camera stays where it is; false without a camera.
    bool DropFraming();
    // Queues a move that frames the head from in front along the direction over the blend time (seconds); the
    // set-up variant takes a flag, as the front focus does. False without a camera.
    bool FrameModel(const NiPoint3& kHead, const NiPoint3& kDirection, float fBlend, bool bFlag);
    bool FrameModel(const NiPoint3& kHead, const NiPoint3& kDirection, float fBlend);
    // The move playing now first.
    const std::deque<CameraMove>& GetCameraMoves() const { return m_kMoves; }

private:
    bool QueueFront(int32_t iId, bool bClerk, const NiPoint3& kFacing, float fSeconds);
    void QueueMove(const NiPoint3& kEye, const NiPoint3& kTarget, float fSeconds, bool bReturn);

    // The camera the event's moves drive, copying the controller camera's frustum and port each frame.
    void SyncEventCamera();

    bool m_bEventCamera = false;
    NiCameraPtr m_spEventCamera;
    NiPoint3 m_kKeptTranslate;
    NiMatrix3 m_kKeptRotate;
    std::deque<CameraMove> m_kMoves;
    float m_fMoveStart = -1.0f; // task time at which the first move began; -1 not begun
    NiPoint3 m_kMoveFromEye;
    NiPoint3 m_kMoveFromTarget;

    NiRefHandle<NiRefObject> m_spControllerRef;
    KvCameraController* m_pkController;
    NiCameraPtr m_spControllerCamera;
    NiCameraPtr m_spCutSceneCamera;
};

// The name the event and balloon code gives the camera task.
using RvCameraManagerTask = RvCameraTask;

// Registers the camera task's constructor with the task factory.
void RegisterCameraTask();
