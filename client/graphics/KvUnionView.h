#pragma once
// The fusion result view: the devil a fusion will make, standing on the small set
// "Event/PolygonMovie/Model/Union_View.nif" over the whole screen, seen through the set's own
// camera "Camera01" in front of a colour gradient. The devil stands where the set object
// "Union_View" is; the picture fades in over about a second once the set has loaded. The
// orbit camera of the model viewer (without the sideways pan) is carried along for owners that
// want it; the fusion screens use the set's camera.

#include "client/graphics/KvAvatar.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiScreenElements.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>

class NiRenderedTexture;

class KvUnionView
{
public:
    static constexpr const char* SET_MODEL = "Event/PolygonMovie/Model/Union_View.nif";

    KvUnionView();
    ~KvUnionView();
    KvUnionView(const KvUnionView&) = delete;
    KvUnionView& operator=(const KvUnionView&) = delete;

    // A scene of the back buffer's size with glow and, when wanted, shadows; the set starts
    // loading. False without a back buffer or when the scene cannot start.
    bool Initialize();
    bool SetModel(const char* pcModelPath, float fScale, bool bBackgroundLoad);
    void Update(float fFrameDelta);
    void Draw(float fTime, float fFrameDelta);
    int DrawScreenBrightPixels(float fLevel, uint32_t uiX, uint32_t uiY, uint32_t uiWidth, uint32_t uiHeight);
    int DrawScreenBright(float fLevel, float fLeft, float fTop, float fWidth, float fHeight);
    void ReleaseModel();
    NiRenderedTexture* GetRenderTexture() const;
    bool LoadBackground(const char* pcModel);

    void SetCameraParams(float fPitch, float fYaw, float fDistance, float fDistanceMin, float fDistanceMax,
                         float fHeight, float fHeightMin, float fHeightMax);
    void SetRotation(float fPitch, float fYaw);
    void ResetCamera();
    void Rotate(float fDx, float fDy);
    void UpdateInput(float fFrameTime, int iWheel);
    void UpdateCamera();
    bool SetCameraFrame(const NiPoint3& kCamera, const NiPoint3& kLookAt, const NiPoint3& kView);

    bool IsInitialized() const { return m_bInitialized; }
    KvAvatar* GetModel() const { return m_spModel; }
    NiCamera* GetCamera() const { return m_spCamera; }
    NiScreenElements* GetBackground() const { return m_spBackground; }
    KvWorldRenderer& GetScene() { return m_kScene; }

    bool m_bInitialized;
    bool m_bShadows;
    float m_fTime;
    float m_fFrameDelta;
    KvWorldRenderer m_kScene;
    KvAvatarPtr m_spModel;
    NiCameraPtr m_spCamera;
    float m_fAspect;
    float m_fFieldOfView;
    NiCamera* m_pkSetCamera;
    float m_fTurnSpeed;
    float m_fPitchCommand;
    float m_fYawCommand;
    float m_fHeightCommand;
    float m_fZoomCommand;
    float m_fFadeIn;
    NiScreenElementsPtr m_spBackground;
    float m_fPitch;
    float m_fYaw;
    float m_fHeight;
    float m_fDistance;
    float m_fDistanceMin;
    float m_fDistanceMax;
    float m_fDistanceDefault;
    float m_fHeightMin;
    float m_fHeightMax;
    float m_fHeightDefault;
    float m_fPitchDefault;
    float m_fYawDefault;

private:
    void ResetOrbit();
    void DropModel();
};

// The display scale of a devil model in the fusion views; 1.0 for a model not listed.
float GetUnionModelScale(int iModelId);
