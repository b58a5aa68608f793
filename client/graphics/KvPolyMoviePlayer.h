#pragma once
// One poly movie: a stage model in a 3D scene of its own, a camera that the camera keys cut
// between the stage's cameras, characters placed on stage nodes, stage nodes scaled, and the
// movie's timeline of keys. The timeline starts once the stage is loaded and the characters
// are placed; the cut-scene director updates the player once a frame and puts its image on the
// screen. Main thread only.

#include "client/graphics/KvAvatar.h"
#include "client/graphics/KvPolyMovieKey.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiCamera.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiMemory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KvFieldData;
class KvPolyMovieDirector;
class NiAVObject;
class RvCPolygonMovieDataTable;
typedef RvCPolygonMovieDataTable RvPolygonMovieTable;

class KvPolyMoviePlayer : public NiMemObject
{
public:
    static constexpr const char* SCHEMA_PATH = "Event/PolygonMovie/BinaryData/CPolygonMovieDataFormat.txt";
    static constexpr const char* MODEL_FOLDER = "Event/PolygonMovie/Model/";

    struct AttachRecord
    {
        std::string kModelPath;
        KvAvatarPtr spModel;
        std::string kNodeName;
        NiAVObject* pkNode = nullptr;
        float fScale = 1.0f;
        int32_t iMotionId = 0;
        uint8_t ucAttached = 0;
        uint8_t ucReserved = 0;
    };
    struct ScalingRecord
    {
        std::string kNodeName;
        float fScale;
    };

    KvPolyMoviePlayer();
    ~KvPolyMoviePlayer();
    KvPolyMoviePlayer(const KvPolyMoviePlayer&) = delete;
    KvPolyMoviePlayer& operator=(const KvPolyMoviePlayer&) = delete;

    // 0 for either size takes the back buffer's.
    bool Initialize(uint32_t uiWidth, uint32_t uiHeight);
    // False only when the table cannot be made; a table without a record leaves the movie ended.
    bool LoadPolygonMovie(const char* pcTablePath);
    void Update(float fClock);
    void Draw(float fBrightness);
    void Terminate();

    bool AddAttachCharacter(const char* pcModelPath, const char* pcNodeName, float fScale, int32_t iMotionId);
    bool AddScalingHelper(const char* pcNodeName, float fScale);
    // Takes the key (deleted with the player, or at once when it cannot be listed).
    bool AddKey(KvPolyMovieKey* pkKey);
    void SetSoundEnabled(bool bEnabled);
    void Rewind();
    void Seek(float fSeconds);
    void SetSpeed(float fFactor) { m_fSpeed = fFactor <= 0.0f ? 0.001f : fFactor; }
    void SetEndTime(float fSeconds) { m_fEndTime = fSeconds < 0.0f ? 0.0f : fSeconds; }
    void SetBackgroundColor(const NiColorA& kColor) { m_kBackground = kColor; }

    void SetDirector(KvPolyMovieDirector* pkDirector) { m_pkDirector = pkDirector; }
    KvPolyMovieDirector* GetDirector() const { return m_pkDirector; }
    void SetShadowFlag(bool bShadows) { m_ucShadows = bShadows ? 1 : 0; }
    bool GetShadowFlag() const { return m_ucShadows != 0; }
    bool IsInitialized() const { return m_ucInitialized != 0; }
    bool IsStarted() const { return m_ucStarted != 0; }
    bool IsPlaying() const { return m_ucPlaying != 0; }
    bool IsEnded() const { return m_ucEnded != 0; }
    bool IsSoundEnabled() const { return m_ucSound != 0; }
    float GetTime() const { return m_fTime; }
    float GetPreviousTime() const { return m_fPreviousTime; }
    float GetEndTime() const { return m_fEndTime; }
    float GetSpeed() const { return m_fSpeed; }
    float GetAspect() const { return m_fAspect; }
    const NiColorA& GetBackgroundColor() const { return m_kBackground; }
    KvWorldRenderer& GetScene() { return m_kScene; }
    KvFieldData* GetStage() const;
    NiCamera* GetCamera() const { return m_spCamera; }
    NiCamera* GetCurrentCamera() const { return m_pkCurrentCamera; }
    // The id for the next effect a key starts.
    int NextEffectId() { return ++m_iEffectCounter; }
    const std::vector<KvPolyMovieKey*>& GetKeys() const { return m_kKeys; }
    KvPolyMovieKey* GetCurrentExclusiveKey(int iKind) const;
    const std::vector<std::unique_ptr<AttachRecord>>& GetAttachRecords() const { return m_kAttach; }
    const std::vector<std::unique_ptr<ScalingRecord>>& GetScalingRecords() const { return m_kScaling; }

private:
    void RunKeyPass();
    void AttachStep();
    void StopSoundKeys();
    void DestroyRecords();

    KvPolyMovieDirector* m_pkDirector;
    uint8_t m_ucInitialized;
    uint8_t m_ucStarted;
    uint8_t m_ucShadows;
    KvWorldRenderer m_kScene;
    NiColorA m_kBackground;
    NiCameraPtr m_spCamera;
    float m_fAspect;
    NiCamera* m_pkCurrentCamera;
    int m_iEffectCounter;
    uint8_t m_ucSound;
    std::unique_ptr<RvPolygonMovieTable> m_pkTable;
    std::vector<KvPolyMovieKey*> m_kKeys;
    KvPolyMovieKey* m_apkCurrent[KvPolyMovieKey::KIND_COUNT];
    std::vector<std::unique_ptr<AttachRecord>> m_kAttach;
    std::vector<std::unique_ptr<ScalingRecord>> m_kScaling;
    float m_fPreviousClock;
    float m_fClock;
    float m_fStep;
    uint8_t m_ucPlaying;
    uint8_t m_ucEnded;
    float m_fPreviousTime;
    float m_fTime;
    float m_fEndTime;
    float m_fSpeed;
    float m_fProcessedTime;
};
