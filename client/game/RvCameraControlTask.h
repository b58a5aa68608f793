#pragma once
// "CameraControl" (type 18, run order 22): the third-person field camera. It orbits the own
// player character at a distance of 50 to 500 that the wheel and the zoom keys change, in a
// direction the right-button drag and the camera keys turn; the look-at point rises when the
// camera comes close or low, the eye stays at most 26 degrees below the look-at point and out of
// walls, the camera turns along with the player's key turning, swings behind the player during
// an automatic run, follows the riding heights and glides (0.33 s) when control passes between
// the player and the partner.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>

class RvTaskMessage;

class RvCameraControlTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_CAMERA_CONTROL;
    static constexpr const char* TASK_NAME = "CameraControl";
    static constexpr int32_t RUN_ORDER = 22;
    static constexpr float MIN_DISTANCE = 50.0f;
    static constexpr float MAX_DISTANCE = 500.0f;
    static constexpr float BASE_HEIGHT = 60.0f;
    static constexpr float BASE_SLOPE = 0.17777778f;

    RvCameraControlTask();

    void SetPause(bool bPause) override;
    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // +1 or -1; other values are ignored.
    void SetWheelDirection(int32_t iDirection);
    int32_t GetWheelDirection() const { return m_iWheelDirection; }
    // The reference direction; true while the camera turns along with the keys and the player
    // has not turned it since (the caller then takes the camera's view direction).
    bool GetReferenceDirection(float* pfDirection) const;

    float GetDistance() const { return m_fDistance; }
    const NiPoint3& GetDirection() const { return m_kDirection; }
    float GetHeightOffset() const { return m_fHeightOffset; }
    float GetHeightSlope() const { return m_fHeightSlope; }

private:
    void HandleMouse();
    void HandleKeys();
    void UpdateRideHeight();
    void PlaceCamera(bool bPlayerControlled);
    NiPoint3 AvoidWalls(const NiPoint3& kLookAt, const NiPoint3& kEye) const;
    void FaceBehindPlayer();
    void StartAutoTurn(float fFactor, bool bStopped);
    void SetFollowBehind(uint8_t ucFlag);
    void OnRide(int32_t iRiderId, int32_t iMountId, uint8_t ucMount);
    void ResetBehindPlayer();
    void StartGlide();
    // Turns the direction by the pitch and a yaw along the camera's right vector.
    bool TurnBy(float fPitch, float fYaw);
    bool ReadRideHeights(int32_t iMountId);
    void Zoom(float fStep);

    uint8_t m_ucAutoTurn;
    uint8_t m_ucUserTurned;
    NiPoint3 m_kReference;
    uint8_t m_ucFollowBehind;
    float m_fAutoTurnRate;
    NiPoint3 m_kTarget;
    float m_fDistance;
    NiPoint3 m_kDirection;
    float m_fHeightOffset;
    float m_fHeightSlope;
    uint8_t m_ucDragging;
    int32_t m_iWheelDirection;
    int32_t m_iLastMouseX;
    int32_t m_iLastMouseY;
    float m_fYawKeyTime;
    float m_fPitchKeyTime;
    float m_fZoomKeyTime;
    uint8_t m_ucPaused;
    NiPoint3 m_kLastLookAt;
    float m_fBlendStart;
    NiPoint3 m_kBlendFrom;
    uint8_t m_ucPlayerFocus;
    uint8_t m_ucRiding;
    float m_fRideRefreshUntil;
    float m_fSin64;
    float m_fCos64;
    float m_fTan64;
};

// Registers the constructor of "CameraControl" (18) with the task factory.
void RegisterCameraControlTask();
