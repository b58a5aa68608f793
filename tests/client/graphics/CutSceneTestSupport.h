#pragma once
// What the cut-scene tests share: a data folder named by ZEV_TALVERI_TEST_DATA_PATH with the
// cut-scene schemas, movie tables and stages written by the project's writers, a recording
// double of the announcement and balloon windows, and the renderer on
// the Direct3D 9 stand-in, and the sound system running on the sound library's stand-in with a
// table of music ids 1, 27, 30 and 31 and sound-effect ids 40 and 41.

#include "client/app/TestDataPath.h"
#include "client/data/RvTableFileWriter.h"
#include "client/graphics/KvCutSceneWindows.h"
#include "client/graphics/KvSoundSystem.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"
#include "tests/support/DX9RendererFixture.h"

#include <dinput.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace talveri::test {

// The announcement and balloon windows, recording what they are given.
class RecordingWindows : public KvCutSceneWindowProvider
{
public:
    struct Lines : KvAnnounceLines
    {
        int32_t AddMessage(const char* pcText, uint32_t uiColor, float fSeconds) override
        {
            kLines.push_back(Line{pcText ? pcText : "", uiColor, fSeconds});
            return static_cast<int32_t>(kLines.size());
        }
        void ClearMessages() override
        {
            ++iClears;
            kLines.clear();
        }
        struct Line
        {
            std::string kText;
            uint32_t uiColor;
            float fSeconds;
        };
        std::vector<Line> kLines;
        int iClears = 0;
        bool bExists = false;
    };
    struct Balloon : KvSpeechBalloon
    {
        void SetAnchor(int32_t iX, int32_t iY, bool) override { kAnchors.emplace_back(iX, iY); }
        void SetDim(bool bDim) override { bDimmed = bDim; }
        void SetMode(int32_t iMode) override { iModeSet = iMode; }
        void SetText(const char16_t* pcText, bool) override { kText = pcText ? pcText : u""; }
        std::vector<std::pair<int32_t, int32_t>> kAnchors;
        bool bDimmed = false;
        int32_t iModeSet = 0;
        std::u16string kText;
    };

    RecordingWindows() { SetCutSceneWindowProvider(this); }
    ~RecordingWindows() override { SetCutSceneWindowProvider(nullptr); }

    KvAnnounceLines* FindAnnounceWindow(int32_t iWindowId, bool bCreate) override
    {
        if (iWindowId < 210 || iWindowId > 215)
            return nullptr;
        Lines& kWindow = akLines[iWindowId - 210];
        if (!kWindow.bExists && bCreate)
            kWindow.bExists = true;
        return kWindow.bExists ? &kWindow : nullptr;
    }
    KvSpeechBalloon* OpenBalloonWindow() override
    {
        ++iBalloonOpens;
        bBalloonOpen = true;
        return &kBalloon;
    }
    void CloseBalloonWindow() override
    {
        ++iBalloonCloses;
        bBalloonOpen = false;
    }
    Lines& Window(int32_t iWindowId) { return akLines[iWindowId - 210]; }

    Lines akLines[6];
    Balloon kBalloon;
    bool bBalloonOpen = false;
    int iBalloonOpens = 0;
    int iBalloonCloses = 0;
};

// A cut-scene key element as its bytes.
template <size_t N> struct ItemBytes
{
    unsigned char acBytes[N] = {};
    template <class T> ItemBytes& Put(size_t stOffset, T kValue)
    {
        std::memcpy(acBytes + stOffset, &kValue, sizeof(kValue));
        return *this;
    }
    ItemBytes& Text(size_t stOffset, const std::string& kText)
    {
        std::memcpy(acBytes + stOffset, kText.data(), kText.size());
        return *this;
    }
};

// One poly-movie record: the stage, its colour bytes, length, light and the key lists as items.
struct MovieRecord
{
    std::string kStage = "stage.nif";
    uint8_t aucColor[3] = {0, 0, 0};
    float fLength = 10.0f;
    float afLight[3] = {0.0f, 0.0f, 0.0f};
    // In list order: camera, message, BGM, SE, effect, fade, glow, fog, scaling, attach.
    std::vector<std::string> akLists[10];

    template <size_t N> MovieRecord& Add(int iList, const ItemBytes<N>& kItem)
    {
        akLists[iList].push_back(std::string(reinterpret_cast<const char*>(kItem.acBytes), N));
        return *this;
    }
};

// One frame element of a client event: kind, up to six values and the text.
struct EventFrame
{
    int32_t iKind;
    std::vector<int32_t> kValues;
    std::string kText;
};

// Keys fed through the DirectInput stand-in and read into the client's input state, on a
// window of its own in the foreground.
class CutSceneInput
{
public:
    explicit CutSceneInput(NiRenderer* pkRenderer);
    ~CutSceneInput();
    CutSceneInput(const CutSceneInput&) = delete;
    CutSceneInput& operator=(const CutSceneInput&) = delete;

    void Press(unsigned char ucKey);
    void Release(unsigned char ucKey);
    // The devices read what was fed, then the state is updated a 60th of a second on.
    void Frame();

private:
    HWND m_hWindow = nullptr;
    NiRefObject* m_pkSystem = nullptr;
    float m_fTime = 0.0f;
};

class CutSceneTest : public GraphicsTestOn<DX9RendererFixture>
{
protected:
    static constexpr const char* MOVIE_SCHEMA = "Event/PolygonMovie/BinaryData/CPolygonMovieDataFormat.txt";
    static constexpr const char* DIRECTION_SCHEMA = "Event/PolygonMovie/BinaryData/EventDirectionDataFormat.txt";
    static constexpr const char* EVENT_SCHEMA = "Event/PolygonMovie/BinaryData/CEventDataFormat.txt";

    void SetUp() override;
    void TearDown() override;

    // The folder path of a data file, as the code builds it.
    std::string DataPath(const std::string& kRelative) const { return m_kFolder.Path() + "/" + kRelative; }
    void WriteMovie(const std::string& kRelative, const std::vector<MovieRecord>& kRecords);
    // Client events: id and frame elements, as the client event table.
    void WriteEvents(const std::vector<std::pair<int32_t, std::vector<EventFrame>>>& kEvents);
    // Directions: id and up to 16 names.
    void WriteDirections(const std::vector<std::pair<int32_t, std::vector<std::string>>>& kDirections);
    // A stage with the cameras, nodes and effect helpers named; cameras stand at (i * 100, 0, 0).
    void WriteStage(const std::string& kRelative, const std::vector<std::string>& kCameras,
                    const std::vector<std::string>& kNodes);

    // One frame of the renderer around the callable.
    template <class F> void InFrame(F kBody)
    {
        ASSERT_TRUE(m_spRenderer->BeginFrame());
        kBody();
        ASSERT_TRUE(m_spRenderer->EndFrame());
        ASSERT_TRUE(m_spRenderer->PresentFrame());
    }
    // One frame drawing to the screen, as the 2D pass does.
    template <class F> void OnScreen(F kBody)
    {
        ASSERT_TRUE(m_spRenderer->BeginFrame());
        ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(0));
        kBody();
        m_spRenderer->EndUsingRenderTargetGroup();
        ASSERT_TRUE(m_spRenderer->EndFrame());
        ASSERT_TRUE(m_spRenderer->PresentFrame());
    }

    // The channel of a handle, or null.
    static const KvSound::SoundChannel* Channel(int iHandle) { return KvSound::GetSoundInfo(iHandle); }
    // The handles of every channel of a kind (0 effects, 1 music).
    static std::vector<int> Channels(uint8_t ucKind)
    {
        std::vector<int> kHandles;
        KvSound::GetSounds(kHandles, ucKind);
        return kHandles;
    }

    TestShaderLibrary* m_pkShaders = nullptr;
    RecordingWindows* m_pkWindows = nullptr;
};

} // namespace talveri::test
