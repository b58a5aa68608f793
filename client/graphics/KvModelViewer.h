#pragma once
// A small 3D stage that an interface window shows: one avatar standing at the origin in a
// scene of its own that renders into a texture, and a camera orbiting it. The mouse turns the
// camera (right button), raises it and, in input mode 1, slides it sideways (left button); the
// wheel zooms. Window buttons drive the same moves through the one-frame commands, whose sign
// is read at the next camera update (the yaw command's value also scales the rate).
//
// Coordinates are the engine's, z up; the camera looks at (0, 0, height).

#include "client/graphics/KvAvatar.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiCamera.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>

class NiRenderedTexture;

class KvModelViewer
{
public:
    KvModelViewer();
    ~KvModelViewer();
    KvModelViewer(const KvModelViewer&) = delete;
    KvModelViewer& operator=(const KvModelViewer&) = delete;

    // A render target of width x height and the camera; false when the scene cannot start
    // (also when it already runs).
    bool Initialize(uint32_t uiWidth, uint32_t uiHeight, float fFarPlane, const char* pcBackground);
    // Replaces the shown model, hidden until it has been ready for two drawn frames.
    bool SetAvatar(bool bResetLimits, const char* pcModelPath, bool bBackgroundLoad);
    void SetCameraParams(float fPitch, float fYaw, float fDistance, float fDistanceMin, float fDistanceMax,
                         float fHeight, float fHeightMin, float fHeightMax, float fPan, float fPanMin, float fPanMax);
    // The camera defaults and limits as the model records keep them: pitch and yaw, distance,
    // its limits, height, its limits, then the pan and its limits.
    void SetCameraSettings(int iPitch, int iYaw, float fDistance, float fDistanceMin, float fDistanceMax, float fHeight,
                           float fHeightMin, float fHeightMax, float fPan, float fPanMin, float fPanMax)
    {
        SetCameraParams(static_cast<float>(iPitch), static_cast<float>(iYaw), fDistance, fDistanceMin, fDistanceMax,
                        fHeight, fHeightMin, fHeightMax, fPan, fPanMin, fPanMax);
    }
    void SetRotation(float fPitch, float fYaw);
    void ResetCamera();
    void UpdateInput(float fFrameTime, int iWheel, uint8_t ucMode);
    void Rotate(float fDx, float fDy);
    void Update(float fTime);
    void UpdateCamera();
    void Draw(float fTime);
    bool SetCameraFrame(const NiPoint3& kCamera, const NiPoint3& kLookAt, const NiPoint3& kView);
    NiRenderedTexture* GetRenderTexture() const;
    bool LoadBackground(const char* pcModel);
    int DrawScreenBright(float fLevel, float fLeft, float fTop, float fWidth, float fHeight);
    int DrawScreenBrightPixels(float fLevel, uint32_t uiX, uint32_t uiY, uint32_t uiWidth, uint32_t uiHeight);
    void ReleaseModel();

    // The orbit steps the fusion view shares: the mouse turning of pitch and yaw, the
    // direction from the look-at point to the camera, and the camera placed at C looking at L
    // along v (false, the camera unchanged, when its up vector would lie flat).
    static void TurnOrbit(float& fPitch, float& fYaw, float fDx, float fDy);
    static NiPoint3 OrbitDirection(float fPitch, float fYaw);
    static bool PlaceCamera(NiCamera* pkCamera, const NiPoint3& kCamera, const NiPoint3& kLookAt,
                            const NiPoint3& kView);

    bool IsInitialized() const { return m_bInitialized; }
    KvAvatar* GetModel() const { return m_spModel; }
    NiCamera* GetCamera() const { return m_spCamera; }
    KvWorldRenderer& GetScene() { return m_kScene; }

    bool m_bInitialized;
    float m_fLastTime;
    float m_fFrameDelta;
    int m_iReadyFrames;
    KvWorldRenderer m_kScene;
    KvAvatarPtr m_spModel;
    NiCameraPtr m_spCamera;
    float m_fAspect;
    float m_fFieldOfView;
    float m_fTurnSpeed;
    float m_fPanCommand;
    float m_fYawCommand;
    float m_fHeightCommand;
    float m_fZoomCommand;
    float m_fPitch;
    float m_fYaw;
    float m_fPan;
    float m_fHeight;
    float m_fDistance;
    float m_fDistanceMin;
    float m_fDistanceMax;
    float m_fDistanceDefault;
    float m_fPanMin;
    float m_fPanMax;
    float m_fPanDefault;
    float m_fHeightMin;
    float m_fHeightMax;
    float m_fHeightDefault;
    float m_fPitchDefault;
    float m_fYawDefault;
    bool m_bHasBackground;
    uint8_t m_ucInputMode;

private:
    void DropModel();
};
