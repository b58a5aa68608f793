#pragma once
// The cut-scene director: plays an event direction (up to 16 poly movies one after another,
// each in a fresh player) and owns the three full-screen layers that frame every cut-scene
// and that other screens borrow: a colour fade, the letterbox bars and the message line of
// window 212. Screen quads use normalised coordinates, (0, 0) top-left. Main thread only.

#include "engine/scene/NiScreenElements.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiMemory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KvPolyMoviePlayer;
class NiRenderedTexture;
class RvEventDirectionTable;

class KvPolyMovieDirector : public NiMemObject
{
public:
    static constexpr const char* DATA_FOLDER = "Event/PolygonMovie/BinaryData/";
    static constexpr const char* TABLE_PATH = "Event/PolygonMovie/BinaryData/EventDirectionData.bin";
    static constexpr const char* SCHEMA_PATH = "Event/PolygonMovie/BinaryData/EventDirectionDataFormat.txt";
    static constexpr int32_t MESSAGE_WINDOW = 212;
    static constexpr float BAR_HEIGHT = 0.13f;

    KvPolyMovieDirector();
    ~KvPolyMovieDirector();
    KvPolyMovieDirector(const KvPolyMovieDirector&) = delete;
    KvPolyMovieDirector& operator=(const KvPolyMovieDirector&) = delete;

    // False only when a path is given and the table cannot be made.
    bool Initialize(const char* pcTablePath);
    bool LoadDirectionTable(const char* pcTablePath);
    // Queues the direction's movie files; false for an unknown direction.
    bool Start(int32_t iDirectionId);
    void SetPlaying() { m_ucPlaying = 1; }
    void ClearPlaying() { m_ucPlaying = 0; }
    void Stop();
    void Update(float fAppTime);
    void Draw(float fFrameTime, float fBrightness);

    void FadeOut(const NiColor& kColor, float fSeconds);
    void FadeIn(const NiColor& kColor, float fSeconds);
    void FadeInFromCurrent(float fSeconds);
    void FadeOutFromCurrent(float fSeconds);
    void SetLetterbox(bool bShow, bool bAnimate);
    // UTF-8 texts; the second line may be null. Seconds of 0 or less: until closed.
    void ShowMessage(const char* pcText, const char* pcSecondLine, float fSeconds);
    void CloseMessage();
    void HideMessage() { CloseMessage(); }

    void SetPlayer(KvPolyMoviePlayer* pkPlayer);
    KvPolyMoviePlayer* GetPlayer() const { return m_pkPlayer; }
    NiRenderedTexture* GetPlayerRenderTexture() const;
    void Terminate();

    void UpdateFade(float fFrameTime);
    void UpdateLetterbox(float fFrameTime);
    static NiScreenElementsPtr CreateScreenQuad(float fWidth, float fHeight, const NiColorA& kColor, bool bBlended);

    void SetShadowFlag(bool bShadows) { m_ucShadows = bShadows ? 1 : 0; }
    bool GetShadowFlag() const { return m_ucShadows != 0; }
    RvEventDirectionTable* GetDirectionTable() const { return m_pkTable.get(); }
    int32_t GetDirectionId() const { return m_iDirectionId; }
    bool IsPlaying() const { return m_ucPlaying != 0; }
    bool IsFinished() const { return m_ucFinished != 0; }
    const std::vector<std::string>& GetMovieFiles() const { return m_kFiles; }
    unsigned int GetFileIndex() const { return m_uiFileIndex; }
    float GetMessageTime() const { return m_fMessageTime; }
    bool AreBarsVisible() const { return m_ucBarsVisible != 0; }
    bool AreBarsMoving() const { return m_ucBarsMoving != 0; }
    float GetBarsTarget() const { return m_fBarsTarget; }
    float GetBarsPosition() const { return m_fBarsPosition; }
    NiScreenElements* GetTopBar() const { return m_spTopBar; }
    NiScreenElements* GetBottomBar() const { return m_spBottomBar; }
    NiScreenElements* GetFadeQuad() const { return m_spFadeQuad; }
    bool IsFadeVisible() const { return m_ucFadeVisible != 0; }
    bool IsFadeRunning() const { return m_ucFadeRunning != 0; }
    float GetFadeDuration() const { return m_fFadeDuration; }
    float GetFadeElapsed() const { return m_fFadeElapsed; }
    const NiColorA& GetFadeColor() const { return m_kFadeCurrent; }

private:
    void StartFade(const NiColorA& kStart, const NiColorA& kEnd, float fSeconds);
    void DeletePlayer();

    uint8_t m_ucShadows;
    std::unique_ptr<RvEventDirectionTable> m_pkTable;
    NiScreenElementsPtr m_spTopBar;
    NiScreenElementsPtr m_spBottomBar;
    uint8_t m_ucBarsVisible;
    uint8_t m_ucBarsMoving;
    float m_fBarsTarget;
    float m_fBarsPosition;
    NiScreenElementsPtr m_spFadeQuad;
    uint8_t m_ucFadeVisible;
    uint8_t m_ucFadeRunning;
    float m_fFadeDuration;
    float m_fFadeElapsed;
    NiColorA m_kFadeStart;
    NiColorA m_kFadeEnd;
    NiColorA m_kFadeCurrent;
    int32_t m_iDirectionId;
    uint8_t m_ucPlaying;
    uint8_t m_ucFinished;
    KvPolyMoviePlayer* m_pkPlayer;
    std::vector<std::string> m_kFiles;
    unsigned int m_uiFileIndex;
    float m_fMessageTime;
};
