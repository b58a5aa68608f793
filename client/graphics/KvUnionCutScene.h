#pragma once
// The fusion cut-scene: a fade to black, a poly movie with the source devils on its stage, the
// debut of the resulting devil on a stage of its own with smoke, a jingle and the result
// message, and the return to the field. The fusion tasks embed one each and watch IsIdle.
// Main thread only.

#include "client/graphics/KvNPC.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiCamera.h"
#include "engine/system/NiMemory.h"

#include <cstdint>
#include <memory>
#include <string>

class KvPolyMovieDirector;
class RvCModelDataTable;
class RvStringDataTable;

class KvUnionCutScene : public NiMemObject
{
public:
    enum State
    {
        STATE_INTRO = 0,
        STATE_MOVIE = 1,
        STATE_DEBUT = 2,
        STATE_END = 3,
        STATE_DONE = 4,
    };
    static constexpr int32_t FUSION_MUSIC = 27;
    static constexpr int32_t JINGLE = 100001;
    // Where a CModelData2 record keeps its model name (a folder under "Devil/bone/"), as every reader of the table
    // takes it.
    static constexpr size_t MODEL_NAME_OFFSET = 8;
    static constexpr size_t MODEL_NAME_SIZE = 64;

    KvUnionCutScene();
    ~KvUnionCutScene();
    KvUnionCutScene(const KvUnionCutScene&) = delete;
    KvUnionCutScene& operator=(const KvUnionCutScene&) = delete;

    bool Initialize(KvWorldRenderer* pkField, KvPolyMovieDirector* pkDirector, RvCModelDataTable* pkModels);
    bool Start(int32_t iSource1, int32_t iSource2, int32_t iSource3, int32_t iResultKind, int32_t iExtra,
               int32_t iResultModel, bool bSkippable, const char* pcResultName, int32_t iResultMessage,
               float fResultScale, float fScale1, float fScale2, float fScale3);
    void Update(float fClock, float fFrameTime);
    bool IsIdle() const { return !m_ucInitialized || !m_ucRunning; }
    void Draw();
    void Reset();
    void Terminate();

    // The message id of a result kind: the result message id for kind 0, 100 for 1, 101 for 2,
    // 120 for any other kind.
    static int32_t ResultMessageId(int32_t iResultKind, int32_t iResultMessage);
    // The result line and its second line from a UTF-8 template ("%s" takes the name).
    static void BuildResultMessage(const char* pcTemplate, const std::string& kName, std::string& kFirst,
                                   std::string& kSecond);

    // Forgets the director and the field when they are no longer the live ones (their tasks ended
    // first), so the stop at the owner's end does not reach them.
    void KeepServices(const KvPolyMovieDirector* pkLiveDirector, const KvWorldRenderer* pkLiveField)
    {
        if (m_pkDirector != pkLiveDirector)
            m_pkDirector = nullptr;
        if (m_pkField != pkLiveField)
            m_pkField = nullptr;
    }
    void SetShadowFlag(bool bShadows) { m_ucShadows = bShadows ? 1 : 0; }
    int GetState() const { return m_iState; }
    unsigned int GetStep() const { return m_uiStep; }
    float GetElapsed() const { return m_fElapsed; }
    const std::string& GetSourcePath(int i) const { return m_akSourcePaths[i < 0 || i > 2 ? 0 : i]; }
    KvDevil* GetSourceModel(int i) const { return i >= 0 && i < 3 ? m_aspSources[i].Get() : nullptr; }
    KvDevil* GetDebutModel() const { return m_spDebutModel; }
    KvWorldRenderer& GetDebutScene() { return m_kDebut; }
    int32_t GetZoneMusic() const { return m_iZoneMusic; }
    int32_t GetFusionMusic() const { return m_iFusionMusic; }

private:
    bool RunIntro();
    bool RunMovie();
    bool RunDebut();
    bool RunEnd();
    void RunTimeline();
    void StartMovie();
    void PlaceSources();
    void ShowDebut();
    void ShowResultMessage();
    void DropModels();
    std::string ModelPath(int32_t iModelId) const;

    uint8_t m_ucShadows;
    int32_t m_aiSources[3];
    int32_t m_iExtra;
    int32_t m_iResultModel;
    int32_t m_iResultKind;
    std::string m_kResultName;
    int32_t m_iResultMessage;
    float m_afSourceScales[3];
    float m_fResultScale;
    int m_iState;
    float m_fElapsed;
    unsigned int m_uiStep;
    KvWorldRenderer* m_pkField;
    KvPolyMovieDirector* m_pkDirector;
    RvCModelDataTable* m_pkModels;
    std::string m_akSourcePaths[3];
    std::string m_kResultPath;
    KvDevilPtr m_aspSources[3];
    KvDevilPtr m_spDebutModel;
    std::unique_ptr<RvStringDataTable> m_pkMessages;
    KvWorldRenderer m_kDebut;
    NiCameraPtr m_spCamera;
    float m_fAspect;
    NiCamera* m_pkCurrentCamera;
    uint8_t m_ucInitialized;
    uint8_t m_ucFlag;
    uint8_t m_ucRunning;
    uint8_t m_ucSkippable;
    float m_fSavedBoneLod;
    int32_t m_iZoneMusic;
    int32_t m_iFusionMusic;
    float m_fDebutEnd;
    uint8_t m_ucDebutReady;
    uint8_t m_ucDebutShown;
};
