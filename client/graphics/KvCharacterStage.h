#pragma once
// The full-screen 3D set behind the character selection and creation screens: the set model
// "Event/PolygonMovie/Model/charamake_018.nif", up to 20 characters in a row on it from the
// node "dum_chara_00", a camera rig ("dum_allmove") that slides from character to character,
// three selectable views from the set's first cameras, and the closing zoom through the
// animations of those cameras' parent nodes. The character-screen music plays while it is up.
//
// Everything that changes characters, selection or views is refused outside mode 0
// (choosing), except removing all characters.

#include "client/graphics/KvAvatar.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiCamera.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>
#include <vector>

class NiAVObject;
class NiRenderedTexture;

// One character of the stage.
class KvStageCharacter : public NiMemObject
{
public:
    enum State
    {
        STATE_EMPTY = 0,
        STATE_STANDING = 1, // the idle motion loops
        STATE_DOWN = 2,     // motion 2 is held
    };

    KvStageCharacter();
    ~KvStageCharacter();
    KvStageCharacter(const KvStageCharacter&) = delete;
    KvStageCharacter& operator=(const KvStageCharacter&) = delete;

    bool Load(KvWorldRenderer& kScene, const char* pcModelPath, const NiPoint3& kPosition, int iIdleMotion);
    void Release();
    void PlayMotion(int iMotion);
    bool SetPose(int iPose);
    void Update(float fTime, float fFrameDelta);
    void TurnLeft(float fRate);
    void TurnRight(float fRate);
    void StopTurning();
    void ResetRotation();
    void ApplyRotation();

    KvAvatar* GetModel() const { return m_spModel; }
    int GetState() const { return m_iState; }
    float GetAngle() const { return m_fAngle; }
    float GetTurnRate() const { return m_fTurnRate; }

private:
    KvAvatarPtr m_spModel;
    KvWorldRenderer* m_pkScene;
    int m_iState;
    int m_iIdleMotion;
    float m_fAngle;
    float m_fTurnRate;
};

class KvCharacterStage
{
public:
    static constexpr const char* SET_MODEL = "Event/PolygonMovie/Model/charamake_018.nif";
    static constexpr int MAX_CHARACTERS = 20;
    static constexpr int MUSIC_SOUND_ID = 4;
    enum Mode
    {
        MODE_CHOOSING = 0,
        MODE_ZOOM = 1,
        MODE_ZOOM_DONE = 2,
    };

    KvCharacterStage();
    ~KvCharacterStage();
    KvCharacterStage(const KvCharacterStage&) = delete;
    KvCharacterStage& operator=(const KvCharacterStage&) = delete;

    bool Initialize(uint32_t uiWidth, uint32_t uiHeight, bool bMusic);
    void Terminate();
    void Update(float fTime, float fFrameDelta);
    void UpdateCamera();
    void Draw(float fTime);
    int DrawScreenBright(float fLevel, float fLeft, float fTop, float fWidth, float fHeight);
    int DrawScreenBrightPixels(float fLevel, uint32_t uiX, uint32_t uiY, uint32_t uiWidth, uint32_t uiHeight);
    NiRenderedTexture* GetRenderTexture() const;
    bool LoadBackground(const char* pcFile, bool bBackgroundLoad);

    int AddCharacter(const char* pcModelPath, int iIdleMotion);
    bool RemoveLastCharacter();
    bool RemoveAllCharacters();
    KvAvatar* GetCharacter(int iIndex) const;
    int GetCharacterState(int iIndex) const;
    int GetCharacterCount() const { return static_cast<int>(m_kCharacters.size()); }
    bool SetSelected(int iIndex);
    int GetSelected() const { return m_iSelected; }
    bool MoveToCharacter(int iIndex);
    int GetCurrentCharacter() const { return m_iCurrentCharacter; }
    // A view outside 0-2, or one whose set camera is missing, is refused.
    bool SwitchCamera(int iView);
    int GetCameraIndex() const { return m_iCameraIndex; }
    void StartZoom();
    void CheckZoomEnd();
    void SetTurnSpeed(float fRadiansPerSecond) { m_fTurnBase = fRadiansPerSecond; }
    bool PlaySelectedMotion(int iMotion);
    void TurnSelectedLeft();
    void TurnSelectedRight();
    void StopSelectedTurning();
    void ResetSelectedRotation();
    bool SetCharacterPose(int iIndex, int iPose);

    // The names the selection and creation tasks use.
    int AddModel(const char* pcBonePath, int iIdleMotion) { return AddCharacter(pcBonePath, iIdleMotion); }
    KvAvatar* GetAvatar(int iPlace) const { return GetCharacter(iPlace); }
    bool RemoveLastModel() { return RemoveLastCharacter(); }
    bool RemoveAllModels() { return RemoveAllCharacters(); }
    bool SelectModel(int iPlace) { return SetSelected(iPlace); }
    bool FocusPlace(int iPlace) { return MoveToCharacter(iPlace); }
    bool SetPlaceState(int iPlace, int iState) { return SetCharacterPose(iPlace, iState); }
    bool SetCameraPreset(int iPreset) { return SwitchCamera(iPreset); }
    bool PlayMotion(int iMotion) { return PlaySelectedMotion(iMotion); }
    void TurnLeft() { TurnSelectedLeft(); }
    void TurnRight() { TurnSelectedRight(); }
    void StartLeaving() { StartZoom(); }
    // 2 once the leaving sequence has finished.
    int GetState() const { return GetMode(); }

    bool IsInitialized() const { return m_bInitialized; }
    int GetMode() const { return m_iMode; }
    float GetTimeInMode() const { return m_fTimeInMode; }
    float GetRigProgress() const { return m_fRigProgress; }
    float GetCameraBlend() const { return m_fCameraBlend; }
    bool IsZoomStarted() const { return m_bZoomStarted; }
    float GetZoomTime() const { return m_fZoomTime; }
    int GetMusicChannel() const { return m_iMusicChannel; }
    const KvStageCharacter* GetStageCharacter(int iIndex) const;
    NiCamera* GetStageCamera() const { return m_spStageCamera; }
    NiCamera* GetSetCamera(int iView) const { return iView >= 0 && iView < 3 ? m_apkSetCameras[iView] : nullptr; }
    NiAVObject* GetRigNode() const { return m_pkRigNode; }
    KvWorldRenderer& GetScene() { return m_kScene; }

private:
    bool IsChoosing() const { return m_iMode == MODE_CHOOSING; }
    KvStageCharacter* Selected() const;
    void DeleteCharacters();
    void SetMode(int iMode);
    void FrameFromCamera(const NiCamera& kCamera, float fLens);

    bool m_bInitialized;
    float m_fSavedCharacterDistance;
    int m_iMode;
    float m_fTime;
    float m_fFrameDelta;
    float m_fTimeInMode;
    KvWorldRenderer m_kScene;
    std::vector<KvStageCharacter*> m_kCharacters;
    int m_iSelected;
    NiPoint3 m_kRowOrigin;
    NiPoint3 m_kRowSpacing;
    NiAVObject* m_pkRigNode;
    NiPoint3 m_kRigHome;
    NiPoint3 m_kRigStart;
    NiPoint3 m_kRigTarget;
    float m_fRigProgress;
    int m_iCurrentCharacter;
    float m_fTurnBase;
    NiCameraPtr m_spStageCamera;
    NiCamera* m_apkSetCameras[3];
    int m_iCameraIndex;
    NiCameraPtr m_spPreviousCamera;
    NiCamera* m_pkTargetCamera;
    float m_fCameraBlend;
    float m_fAspect;
    bool m_bZoomStarted;
    float m_fZoomTime;
    NiCamera* m_pkZoomCamera;
    bool m_bMusicOn;
    int m_iMusicChannel;
};
