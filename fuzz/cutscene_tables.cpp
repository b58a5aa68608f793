// The three cut-scene tables on arbitrary bytes, and the players over their records: the poly-movie table with its
// ten key lists, the event-direction table with its sixteen movie-file slots, and the client event table with its
// element list. The first input byte picks the table (modulo 3); then a little-endian u16 gives the schema text's
// length, the schema text, then the binary file. Each load runs once as it is, then with one allocation failing and
// with all from one on failing; afterwards every record is read through the accessors the cut-scene code uses, and
// the global table of the direction and event tables must not outlive the table. Then the players read the same
// files as the client does, from a scratch data folder: the poly-movie player makes its keys, attached characters
// and scaled nodes of the first movie (no more keys than the record's lists hold) and is rewound, sought and ended;
// the event director plays every client event (a handle exactly for the ids the table finds) and updates them over
// half a minute, with announcement and balloon windows that take what they are given, then ends them; the poly-movie
// director, with a renderer on the Direct3D 9 stand-in, plays every direction of the direction table frame by frame
// through its movie files (a movie file of the host's and one without a record, beside names of nothing), draws
// its fade and letterbox and applies the current movie's keys, and plays the movie table's first record so too (its
// stage named by the record). After the allocation sweep the directions are played once more with sound started and
// each movie's stage (the host's own, or whatever the record names) waited for, so that the movie's own timeline
// passes over its keys: the key it takes of each exclusive kind must be the active one that starts last. Every
// outcome must be a clean one: no crash, no overrun, nothing left behind.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument) with the table file writer.

#include "client/data/RvCEventDataTable.h"
#include "client/data/RvEventDirectionTable.h"
#include "client/data/RvTableFileWriter.h"
#include "client/data/RvWorldTables.h"
#include "client/graphics/KvCutSceneWindows.h"
#include "client/graphics/KvEventDirector.h"
#include "client/graphics/KvPolyMovieDirector.h"
#include "client/graphics/KvPolyMoviePlayer.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvScreenImage.h"
#include "client/graphics/KvSoundSystem.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9RendererLibrary.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiMemory.h"
#include "fuzz/FuzzDataFiles.h"
#include "fuzz/FuzzEngine.h"
#include "platform/testing/d3d9.h"
#include "platform/testing/sound.h"
#include "tests/client/graphics/PolyMovieSchema.h"
#include "tests/client/data/SoundTableFile.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

template <class List> uint64_t WalkList(const List& kList)
{
    uint64_t ullSum = 0;
    for (const auto& kItem : kList) {
        for (unsigned char uc : kItem.m_aucBytes)
            ullSum += uc;
        ullSum += kItem.TextAt(0).size() + kItem.template Get<uint32_t>(4);
    }
    return ullSum;
}

uint64_t Walk(const RvCPolygonMovieDataTable& kTable)
{
    uint64_t ullSum = 0;
    for (int32_t i = 0; i < kTable.GetCount(); ++i) {
        const RvCPolygonMovieDataRecord* pkRecord = kTable.GetRecord(i);
        const void* pvNul = std::memchr(pkRecord->m_acModelFile, 0, sizeof(pkRecord->m_acModelFile));
        ullSum += pvNul ? static_cast<const char*>(pvNul) - pkRecord->m_acModelFile : 36;
        ullSum +=
            pkRecord->m_aucColour[0] + pkRecord->m_aucColour[2] + static_cast<uint64_t>(pkRecord->m_fValue != 0.0f);
        ullSum += WalkList(pkRecord->m_kCameraKeys) + WalkList(pkRecord->m_kMessageKeys) +
                  WalkList(pkRecord->m_kMusicKeys) + WalkList(pkRecord->m_kSoundKeys) +
                  WalkList(pkRecord->m_kEffectKeys) + WalkList(pkRecord->m_kFadeKeys) +
                  WalkList(pkRecord->m_kGouraudKeys) + WalkList(pkRecord->m_kFogKeys) +
                  WalkList(pkRecord->m_kScalingKeys) + WalkList(pkRecord->m_kAttachKeys);
    }
    return ullSum;
}

uint64_t Walk(const RvEventDirectionTable& kTable)
{
    uint64_t ullSum = 0;
    for (int32_t i = 0; i < kTable.GetCount(); ++i) {
        const RvEventDirectionRecord* pkRecord = kTable.GetRecord(i);
        for (int iSlot = -1; iSlot <= RvEventDirectionRecord::FILE_SLOTS; ++iSlot) {
            const std::string_view kName = pkRecord->FileName(iSlot);
            if (kName.size() > RvEventDirectionRecord::FILE_SLOT_SIZE)
                __builtin_trap();
            for (char c : kName)
                ullSum += static_cast<unsigned char>(c);
        }
        if (kTable.Find(pkRecord->m_iId) == nullptr)
            __builtin_trap();
    }
    return ullSum;
}

uint64_t Walk(const RvCEventDataTable& kTable)
{
    uint64_t ullSum = 0;
    for (int32_t i = 0; i < kTable.GetCount(); ++i) {
        const RvCEventDataRecord* pkRecord = kTable.GetRecord(i);
        for (const RvCEventFrameTblItem& kFrame : pkRecord->m_kFrames) {
            ullSum += static_cast<uint32_t>(RvCEventFrame::Kind(kFrame));
            for (int iValue = 0; iValue <= 7; ++iValue)
                ullSum += static_cast<uint32_t>(RvCEventFrame::Value(kFrame, iValue));
            for (char c : RvCEventFrame::Text(kFrame))
                ullSum += static_cast<unsigned char>(c);
        }
        if (kTable.Find(pkRecord->m_iId) == nullptr)
            __builtin_trap();
    }
    return ullSum;
}

template <class Table> Table* GlobalOf(const Table*)
{
    return Table::GetInstance();
}
RvCPolygonMovieDataTable* GlobalOf(const RvCPolygonMovieDataTable*)
{
    return nullptr;
}

template <class Table>
void FuzzLoad(const char* pcSchema, int32_t iSchemaSize, const uint8_t* pucBinary, int32_t iBinarySize,
              uint64_t ullHash)
{
    const int64_t llBlocks = NiMemoryLiveBlocks();
    FuzzEngineSweep(ullHash, [&](bool) {
        // The table's address, kept as a number: only compared, once the table is gone, with what the global
        // instance still names.
        uintptr_t uiSeen = 0;
        {
            Table kTable(nullptr, nullptr);
            uiSeen = reinterpret_cast<uintptr_t>(&kTable);
            kTable.SetSourceBuffers(pucBinary, iBinarySize, pcSchema, iSchemaSize);
            const int iResult = kTable.ReadTableBinary();
            if (!iResult && kTable.GetRecordCount() != 0)
                __builtin_trap();
            volatile uint64_t ullSeen = Walk(kTable);
            (void)ullSeen;
        }
        if (reinterpret_cast<uintptr_t>(GlobalOf(static_cast<const Table*>(nullptr))) == uiSeen)
            __builtin_trap();
    });
    if (NiMemoryLiveBlocks() != llBlocks)
        __builtin_trap();
}

// Announcement and balloon windows that take what they are given.
class FuzzCutSceneWindows : public KvCutSceneWindowProvider
{
public:
    struct Lines : KvAnnounceLines
    {
        int32_t AddMessage(const char* pcText, uint32_t, float) override
        {
            ullBytes += pcText ? std::strlen(pcText) : 0;
            return ++iLines;
        }
        void ClearMessages() override { iLines = 0; }
        int32_t iLines = 0;
        uint64_t ullBytes = 0;
    };
    struct Balloon : KvSpeechBalloon
    {
        void SetAnchor(int32_t, int32_t, bool) override {}
        void SetDim(bool) override {}
        void SetMode(int32_t) override {}
        void SetText(const char16_t* pcText, bool) override
        {
            while (pcText && *pcText)
                ++pcText;
        }
    };
    KvAnnounceLines* FindAnnounceWindow(int32_t iWindowId, bool) override
    {
        return iWindowId >= 210 && iWindowId <= 215 ? &akLines[iWindowId - 210] : nullptr;
    }
    KvSpeechBalloon* OpenBalloonWindow() override { return &kBalloon; }
    void CloseBalloonWindow() override {}

    Lines akLines[6];
    Balloon kBalloon;
};

const char* const g_pcDirectionSchema = "ind\ts32\tid\nary\tu8\t576\tnames\n";

std::string Padded(const std::string& kText, size_t stSize)
{
    std::string kBytes = kText;
    kBytes.resize(stSize, '\0');
    return kBytes;
}

// One movie with a key in each list; the item sizes follow the schema.
std::string MovieFile()
{
    const size_t astItems[10] = {40, 784, 24, 12, 88, 12, 36, 20, 40, 112};
    RvTableFileWriter kWriter(10);
    kWriter.BeginRecord();
    kWriter.AddBytes(Padded("stage.nif", 36).data(), 36);
    kWriter.AddUInt32(0x00102030);
    kWriter.AddFloat(12.5f);
    for (int i = 0; i < 3; ++i)
        kWriter.AddFloat(0.25f * i);
    kWriter.AddUInt32(0);
    for (size_t stItem : astItems) {
        kWriter.AddCount(1);
        const std::string kItem = Padded(std::string(4, '\x01') + "Camera01", stItem);
        kWriter.AddBytes(kItem.data(), kItem.size());
    }
    return kWriter.Bytes();
}

#ifdef FUZZ_WRITE_SEEDS
// A movie for the timeline: three camera keys (two at once), a line, the music 30 from 0.1 s to 2 s, the effect 40 at
// 0.4 s, a fade out at 1 s, two glows and two fogs (each holding from its start on, so that the later start is the one
// taken; the fogs listed out of order), and the stage's node scaled; 3 s long.
std::string TimelineMovieFile()
{
    auto Item = [](size_t stSize, std::initializer_list<float> kFloats, size_t stText = 0, const char* pcText = "") {
        std::string kItem(stSize, '\0');
        size_t stAt = 0;
        for (float f : kFloats) {
            std::memcpy(&kItem[stAt], &f, 4);
            stAt += 4;
        }
        std::memcpy(&kItem[stText], pcText, std::strlen(pcText));
        return kItem;
    };
    auto Int = [](std::string kItem, size_t stAt, int32_t iValue) {
        std::memcpy(&kItem[stAt], &iValue, 4);
        return kItem;
    };
    const std::vector<std::vector<std::string>> kLists = {
        {Item(40, {0.0f}, 4, "Camera01"), Item(40, {0.5f}, 4, "Camera02"), Item(40, {0.5f}, 4, "Camera01")},
        {Item(784, {0.2f, 0.0f}, 8, "line")},
        {Int(Item(24, {0.1f, 2.0f, 0.0f, 0.2f, 0.3f, 0.8f}), 8, 30)},
        {Int(Item(12, {0.4f, 0.0f, 1.0f}), 4, 40)},
        {},
        {Item(12, {1.0f, 0.0f, 0.5f}) .replace(4, 1, 1, '\x01')},
        {Item(36, {0.6f, 8.0f, 2.0f, 0.3f, 0.4f, 0.3f, 0.2f, 0.9f, 0.5f}),
         Item(36, {0.8f, 16.0f, 3.0f, 0.3f, 0.4f, 0.3f, 0.1f, 0.8f, 0.6f})},
        {Item(20, {1.2f, 0.0f, 2.0f, 30.0f, 0.2f}).replace(4, 3, "\x10\x20\x30"),
         Item(20, {0.7f, 0.0f, 1.0f, 20.0f, 0.5f}).replace(4, 3, "\x40\x60\x80")},
        {Item(40, {}, 0, "Node01").replace(36, 4, Item(4, {1.5f}))},
        {},
    };
    RvTableFileWriter kWriter(10);
    kWriter.BeginRecord();
    kWriter.AddBytes(Padded("stage.nif", 36).data(), 36);
    kWriter.AddUInt32(0x00102030);
    kWriter.AddFloat(3.0f);
    for (int i = 0; i < 3; ++i)
        kWriter.AddFloat(0.5f);
    kWriter.AddUInt32(0);
    for (const std::vector<std::string>& kList : kLists) {
        kWriter.AddCount(static_cast<int16_t>(kList.size()));
        for (const std::string& kItem : kList)
            kWriter.AddBytes(kItem.data(), kItem.size());
    }
    return kWriter.Bytes();
}
#endif

constexpr const char* MOVIE_FILE = "Event/PolygonMovie/BinaryData/FuzzMovie.bin";

// The poly-movie player over the movie file: its keys, characters and scaled nodes of the first record.
void PlayMovie(size_t stMostKeys)
{
    KvPolyMoviePlayer kPlayer;
    if (!kPlayer.LoadPolygonMovie(MakeTestDataPath(MOVIE_FILE)))
        __builtin_trap();
    if (kPlayer.GetKeys().size() > stMostKeys)
        __builtin_trap();
    for (const KvPolyMovieKey* pkKey : kPlayer.GetKeys())
        if (!pkKey || pkKey->GetKind() < 0 || pkKey->GetKind() >= KvPolyMovieKey::KIND_COUNT)
            __builtin_trap();
    kPlayer.Rewind();
    kPlayer.Seek(kPlayer.GetEndTime() * 0.5f);
    kPlayer.Update(1.0f);
    kPlayer.Terminate();
}

// The event director over the client event file: every event played and updated over half a minute.
void PlayEvents(const RvCEventDataTable& kTable)
{
    FuzzCutSceneWindows kWindows;
    SetCutSceneWindowProvider(&kWindows);
    struct End
    {
        ~End()
        {
            KvEventDirector::DestroyInstance();
            KvScreenImageManager::DestroyInstance();
            SetCutSceneWindowProvider(nullptr);
        }
    } kEnd;
    KvEventDirector* pkDirector = KvEventDirector::GetInstance();
    if (!pkDirector->Initialize())
        __builtin_trap();
    for (int32_t i = 0; i < kTable.GetCount(); ++i) {
        const int32_t iId = kTable.GetRecord(i)->m_iId;
        const int32_t iHandle = pkDirector->Play(iId, i % 2 ? 0 : 77);
        if ((iHandle > 0) != (pkDirector->GetTable() && pkDirector->GetTable()->Find(iId) != nullptr))
            __builtin_trap();
    }
    if (pkDirector->Play(0x7FFFFFFF, 0) > 0 && !kTable.Find(0x7FFFFFFF))
        __builtin_trap();
    for (int iStep = 0; iStep <= 120 && !pkDirector->IsEmpty(); ++iStep)
        pkDirector->Update(nullptr, 0.25f * static_cast<float>(iStep));
    pkDirector->ClearAll();
    if (!pkDirector->IsEmpty())
        __builtin_trap();
}

// The renderer the poly-movie director draws with: one for the process, on the Direct3D 9 stand-in. It is kept to
// the process's end and not released at exit, when the locks it would take are gone.
NiRenderer* FuzzRenderer()
{
    static NiDX9Renderer* const s_pkRenderer = [] {
        // The engine's classes, so that the stage's objects can be read.
        NiEngineStartup();
        const HWND hWindow = reinterpret_cast<HWND>(uintptr_t(0x6000));
        plat::testing::d3d9::Reset(plat::testing::d3d9::ShaderModel2());
        plat::testing::d3d9::SetClientSize(hWindow, 64, 48);
        NiDX9RendererLibraryInit();
        NiDX9RendererPtr spRenderer = NiDX9Renderer::Create(64, 48, 0, hWindow, hWindow, 0, 0);
        if (spRenderer)
            spRenderer->IncRefCount();
        return static_cast<NiDX9Renderer*>(spRenderer);
    }();
    return s_pkRenderer;
}

// One direction file naming the movie table the host was given.
std::string OneDirectionFile(const char* pcMovie)
{
    RvTableFileWriter kWriter(0);
    kWriter.BeginRecord();
    kWriter.AddInt32(1);
    const std::string kNames = Padded(pcMovie, 576);
    kWriter.AddBytes(kNames.data(), kNames.size());
    return kWriter.Bytes();
}

// The keys of the director's current movie applied and left, each at its own start, as the timeline does once the
// movie's stage is ready: under the allocation sweep the host does not wait for the stage, which loads on the load
// cache's workers (see PlayTimelines).
void ApplyKeys(KvPolyMoviePlayer& kPlayer)
{
    for (KvPolyMovieKey* pkKey : kPlayer.GetKeys()) {
        const float fStart = pkKey->GetStart();
        pkKey->Apply(fStart - 0.1f, fStart);
        pkKey->Leave(fStart, fStart + 0.1f);
        pkKey->Apply(fStart, fStart);
        pkKey->Stop();
    }
}

// The frames of a play under the allocation sweep: the first ones make the player, its world renderer and stage and
// draw them, later ones draw the same again. Every frame after a failure is drawn (its end tried again), and each
// play makes render targets and draws, so the director's sweep is also held to fewer failure points than the
// replay's default: the first and last 20 to 40 allocations of each source and as many spread between (300 to 450
// plays a seed instead of 1,200 to 1,900; with 40 frames at every point the `movie` seed alone took a minute).
constexpr int SWEPT_FRAMES = 8;
constexpr long SWEPT_BUDGET = 1L << 15;

// A frame begun as the client's frame tasks do: a frame whose end failed is ended first, as the client's frame-end
// task tries again at its next run.
bool BeginFrame(NiRenderer& kRenderer)
{
    if (kRenderer.GetFrameState() == NiRenderer::FRAME_INSIDE) {
        if (kRenderer.IsRenderTargetGroupActive())
            kRenderer.EndUsingRenderTargetGroup();
        if (kRenderer.EndFrame())
            kRenderer.PresentFrame();
    }
    return kRenderer.BeginFrame();
}

// What the timeline chose: after a pass of the keys, the current key of each exclusive kind is one of the movie's
// keys of that kind, and when exclusive keys of the kind were active over the pass, the one of them that starts last
// (the pass skips starts below 0).
void CheckKeyChoice(const KvPolyMoviePlayer& kPlayer)
{
    const std::vector<KvPolyMovieKey*>& kKeys = kPlayer.GetKeys();
    for (int iKind = 0; iKind < KvPolyMovieKey::KIND_COUNT; ++iKind) {
        const KvPolyMovieKey* pkCurrent = kPlayer.GetCurrentExclusiveKey(iKind);
        bool bActive = false;
        float fLatest = 0.0f;
        for (const KvPolyMovieKey* pkKey : kKeys) {
            if (pkKey->GetKind() != iKind || !pkKey->IsExclusive() || pkKey->GetStart() < 0.0f ||
                !pkKey->IsActive(kPlayer.GetPreviousTime(), kPlayer.GetTime()))
                continue;
            fLatest = bActive ? std::max(fLatest, pkKey->GetStart()) : pkKey->GetStart();
            bActive = true;
        }
        if (!pkCurrent) {
            if (bActive)
                __builtin_trap();
            continue;
        }
        if (pkCurrent->GetKind() != iKind || !pkCurrent->IsExclusive() ||
            std::find(kKeys.begin(), kKeys.end(), pkCurrent) == kKeys.end())
            __builtin_trap();
        if (bActive && pkCurrent->GetStart() != fLatest)
            __builtin_trap();
    }
}

// The director over the direction table in the data folder: each direction started, played frame by frame through
// its files until it has finished (at most SWEPT_FRAMES frames) with its letterbox and a fade drawn, the current
// movie's keys applied, then stopped. With bTimeline the load cache is stepped too, each movie's stage waited for (up to two
// seconds) so that its own timeline runs the keys, for up to 80 frames, and its choice among keys is checked at
// every pass; the host's keys are not applied then.
void PlayDirections(NiRenderer& kRenderer, bool bTimeline = false)
{
    KvPolyMovieDirector kDirector;
    // A copy: the test-data path's buffer is used again for the schema's path.
    const std::string kTable = MakeTestDataPath(KvPolyMovieDirector::TABLE_PATH);
    if (!kDirector.Initialize(kTable.c_str()))
        return;
    const RvEventDirectionTable* pkTable = kDirector.GetDirectionTable();
    std::vector<int32_t> kIds;
    for (int32_t i = 0; pkTable && i < pkTable->GetCount(); ++i)
        kIds.push_back(pkTable->GetRecord(i)->m_iId);
    kIds.push_back(0x7FFFFFFF);
    float fClock = 2.0f;
    for (const int32_t iId : kIds) {
        const bool bStarted = kDirector.Start(iId);
        if (bStarted != (pkTable && pkTable->Find(iId) != nullptr))
            __builtin_trap();
        if (kDirector.GetMovieFiles().size() > static_cast<size_t>(RvEventDirectionRecord::FILE_SLOTS))
            __builtin_trap();
        kDirector.SetPlaying();
        kDirector.SetLetterbox(true, true);
        kDirector.FadeOut(NiColor(0.0f, 0.0f, 0.0f), 0.5f);
        const KvPolyMoviePlayer* pkWaitedFor = nullptr;
        float fCheckedTime = -1.0f;
        for (int iFrame = 0; iFrame < (bTimeline ? 80 : SWEPT_FRAMES) && !kDirector.IsFinished(); ++iFrame) {
            fClock += 0.1f;
            // The timeline passes over its keys in an update only when its movie had started before it.
            const KvPolyMoviePlayer* pkBefore = kDirector.GetPlayer();
            const bool bStartedBefore = pkBefore && pkBefore->IsStarted();
            bool bUpdated = false;
            if (BeginFrame(kRenderer)) {
                kDirector.Update(fClock);
                bUpdated = true;
                kRenderer.EndFrame();
                kRenderer.PresentFrame();
            }
            KvPolyMoviePlayer* pkPlayer = kDirector.GetPlayer();
            if (bTimeline && pkPlayer && pkPlayer != pkWaitedFor) {
                // A movie of the director's files, new this frame: its stage loads on the workers.
                pkWaitedFor = pkPlayer;
                fCheckedTime = -1.0f;
                const auto kLimit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                while (!pkPlayer->IsStarted() && !pkPlayer->IsEnded() && std::chrono::steady_clock::now() < kLimit) {
                    UpdateLoadItemCache(fClock);
                    if (BeginFrame(kRenderer)) {
                        pkPlayer->Update(fClock);
                        kRenderer.EndFrame();
                        kRenderer.PresentFrame();
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
            if (bTimeline && bUpdated && bStartedBefore && pkPlayer == pkBefore && pkPlayer->GetTime() != fCheckedTime) {
                fCheckedTime = pkPlayer->GetTime();
                CheckKeyChoice(*pkPlayer);
            }
            if (bTimeline)
                UpdateLoadItemCache(fClock);
            if (BeginFrame(kRenderer)) {
                if (kRenderer.BeginUsingDefaultRenderTargetGroup(0)) {
                    kDirector.Draw(0.1f, 1.0f);
                    kRenderer.EndUsingRenderTargetGroup();
                }
                kRenderer.EndFrame();
                kRenderer.PresentFrame();
            }
        }
        if (kDirector.IsFinished() && kDirector.GetFileIndex() < kDirector.GetMovieFiles().size())
            __builtin_trap();
        if (KvPolyMoviePlayer* pkPlayer = kDirector.GetPlayer(); pkPlayer && !bTimeline)
            ApplyKeys(*pkPlayer);
        kDirector.Stop();
        kDirector.SetLetterbox(false, false);
    }
    kDirector.Terminate();
}

// The director's plays under the allocation sweep, after one that makes what lives as long as the process.
void SweepDirections(uint64_t ullHash)
{
    NiRenderer* pkRenderer = FuzzRenderer();
    if (!pkRenderer)
        return;
    PlayDirections(*pkRenderer);
    const int64_t llBlocks = NiMemoryLiveBlocks();
    FuzzEngineSweep(ullHash, [&](bool) { PlayDirections(*pkRenderer); }, SWEPT_BUDGET);
    if (NiMemoryLiveBlocks() != llBlocks)
        __builtin_trap();
    // Once more, no allocation failing (the stage's load on the workers would make a sweep's failure points vary),
    // with sound started and each stage waited for: the timelines choose among the keys and start their sounds.
    // A fresh load cache: a stage whose load failed under the sweep stays a failed item of the cache.
    DestroyLoadItemManager();
    plat::testing::ResetSound();
    if (!KvSound::InitSound(44100, 16, 2))
        __builtin_trap();
    PlayDirections(*pkRenderer, true);
    DestroyLoadItemManager();
    KvSound::ShutdownSound();
    if (!plat::testing::SoundLeaks().empty())
        __builtin_trap();
    plat::testing::ResetSound();
    // Fewer is well: the load cache made before (by the event director's images) has gone too.
    if (NiMemoryLiveBlocks() > llBlocks)
        __builtin_trap();
}

// The stage the host's movies name, "stage.nif" (its two cameras and a node, as the movies' camera, scaling and
// attach keys name them), and the sound table with music (30) and an effect (40) and their waves.
void WriteStageAndSounds(const std::string& kData)
{
    static bool s_bWritten = false;
    if (s_bWritten)
        return;
    s_bWritten = true;
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName("stage");
    const char* const apcCameras[] = {"Camera01", "Camera02"};
    for (int i = 0; i < 2; ++i) {
        auto* pkCamera = new NiCamera;
        pkCamera->SetName(apcCameras[i]);
        pkCamera->SetTranslate(100.0f * (i + 1), 0.0f, 0.0f);
        pkCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.4f, -0.4f, 1.0f, 5000.0f, false));
        spRoot->AttachChild(pkCamera);
    }
    auto* pkNode = new NiNode;
    pkNode->SetName("Node01");
    spRoot->AttachChild(pkNode);
    std::error_code kError;
    const std::string kModels = kData + KvPolyMoviePlayer::MODEL_FOLDER;
    for (const char* pcFolder : {KvPolyMoviePlayer::MODEL_FOLDER, "sound/bgm", "sound/se", "BinaryData/Client"})
        std::filesystem::create_directories(kData + pcFolder, kError);
    NiObjectStream kOut;
    kOut.InsertObject(spRoot);
    kOut.Save((kModels + "stage.nif").c_str());

    using namespace talveri::test;
    const std::vector<SoundRow> kRows = {{30, "theme.wav", 1, 0, 1, 1.0f, 0, 0}, {40, "hit.wav", 0, 0, 0, 1.0f, 0, 0}};
    const std::string kWave = plat::testing::SoundWaveImage(4000, 1000);
    for (const SoundRow& kRow : kRows)
        FuzzWriteScratch(kData + SoundFilePath(kRow), kWave.data(), kWave.size());
    const std::string kTable = SoundTableBytes(kRows);
    FuzzWriteScratch(kData + SOUND_TABLE_PATH, kTable.data(), kTable.size());
    FuzzWriteScratch(kData + SOUND_SCHEMA_PATH, SOUND_TABLE_SCHEMA, std::strlen(SOUND_TABLE_SCHEMA));
}

size_t MovieKeyCount(const RvCPolygonMovieDataTable& kTable)
{
    const RvCPolygonMovieDataRecord* pkRecord = kTable.GetRecord(0);
    if (!pkRecord)
        return 0;
    return pkRecord->m_kCameraKeys.size() + pkRecord->m_kMessageKeys.size() + pkRecord->m_kMusicKeys.size() +
           pkRecord->m_kSoundKeys.size() + pkRecord->m_kEffectKeys.size() + pkRecord->m_kFadeKeys.size() +
           pkRecord->m_kGouraudKeys.size() + pkRecord->m_kFogKeys.size();
}

// The players over the files as the client reads them, under the allocation sweep; nothing may stay behind.
void FuzzPlayers(int iTable, const std::vector<char>& kSchema, const std::vector<uint8_t>& kBinary, uint64_t ullHash)
{
    const std::string kData = FuzzDataFolder() + "/";
    std::error_code kError;
    std::filesystem::create_directories(kData + "Event/PolygonMovie/BinaryData", kError);
    WriteStageAndSounds(kData);
    if (iTable == 1) {
        // The directions name the host's movie (the poly-movie schema and a movie of a key in each list) and one
        // without a record.
        const std::string kMovie = MovieFile(), kEmpty = RvTableFileWriter(10).Bytes();
        if (!FuzzWriteScratch(kData + KvPolyMoviePlayer::SCHEMA_PATH, talveri::test::POLY_MOVIE_SCHEMA,
                              std::strlen(talveri::test::POLY_MOVIE_SCHEMA)) ||
            !FuzzWriteScratch(kData + KvPolyMovieDirector::DATA_FOLDER + "a.bin", kMovie.data(), kMovie.size()) ||
            !FuzzWriteScratch(kData + KvPolyMovieDirector::DATA_FOLDER + "b.bin", kEmpty.data(), kEmpty.size()) ||
            !FuzzWriteScratch(kData + KvPolyMovieDirector::SCHEMA_PATH, kSchema.data(), kSchema.size()) ||
            !FuzzWriteScratch(kData + KvPolyMovieDirector::TABLE_PATH, kBinary.data(), kBinary.size()))
            return;
        SweepDirections(ullHash);
        return;
    }
    const char* pcSchema = iTable == 0 ? KvPolyMoviePlayer::SCHEMA_PATH : KvEventDirector::SCHEMA_PATH;
    const char* pcBinary = iTable == 0 ? MOVIE_FILE : KvEventDirector::TABLE_PATH;
    if (!FuzzWriteScratch(kData + pcSchema, kSchema.data(), kSchema.size()) ||
        !FuzzWriteScratch(kData + pcBinary, kBinary.data(), kBinary.size()))
        return;
    // The tables as the players will read them, for what the players' results are checked against.
    if (iTable == 0) {
        RvCPolygonMovieDataTable kTable(nullptr, nullptr);
        kTable.SetSourceBuffers(kBinary.data(), static_cast<int32_t>(kBinary.size()), kSchema.data(),
                                static_cast<int32_t>(kSchema.size()));
        kTable.ReadTableBinary();
        const size_t stMostKeys = MovieKeyCount(kTable);
        const int64_t llBlocks = NiMemoryLiveBlocks();
        FuzzEngineSweep(ullHash, [&](bool) { PlayMovie(stMostKeys); });
        if (NiMemoryLiveBlocks() != llBlocks)
            __builtin_trap();
        // The same movie through the director, drawn: its player set up with the renderer reads the stage's name.
        const std::string kDirections = OneDirectionFile("FuzzMovie.bin");
        if (FuzzWriteScratch(kData + KvPolyMovieDirector::SCHEMA_PATH, g_pcDirectionSchema,
                             std::strlen(g_pcDirectionSchema)) &&
            FuzzWriteScratch(kData + KvPolyMovieDirector::TABLE_PATH, kDirections.data(), kDirections.size()))
            SweepDirections(ullHash);
    } else {
        RvCEventDataTable kTable(nullptr, nullptr);
        kTable.SetSourceBuffers(kBinary.data(), static_cast<int32_t>(kBinary.size()), kSchema.data(),
                                static_cast<int32_t>(kSchema.size()));
        kTable.ReadTableBinary();
        // A first play makes what lives as long as the process (the character manager, made at its first use).
        PlayEvents(kTable);
        const int64_t llBlocks = NiMemoryLiveBlocks();
        FuzzEngineSweep(ullHash, [&](bool) { PlayEvents(kTable); });
        if (NiMemoryLiveBlocks() != llBlocks)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize < 3 || stSize > (1u << 20))
        return 0;
    const int iTable = pucData[0] % 3;
    size_t stSchema = static_cast<size_t>(pucData[1] | pucData[2] << 8);
    if (stSchema > stSize - 3)
        stSchema = stSize - 3;
    // Copies of exactly their lengths, so that a read past either part shows.
    std::vector<char> kSchema(pucData + 3, pucData + 3 + stSchema);
    std::vector<uint8_t> kBinary(pucData + 3 + stSchema, pucData + stSize);
    const uint64_t ullHash = FuzzHash(pucData, stSize);
    const auto iSchemaSize = static_cast<int32_t>(kSchema.size());
    const auto iBinarySize = static_cast<int32_t>(kBinary.size());
    if (iTable == 0)
        FuzzLoad<RvCPolygonMovieDataTable>(kSchema.data(), iSchemaSize, kBinary.data(), iBinarySize, ullHash);
    else if (iTable == 1)
        FuzzLoad<RvEventDirectionTable>(kSchema.data(), iSchemaSize, kBinary.data(), iBinarySize, ullHash);
    else
        FuzzLoad<RvCEventDataTable>(kSchema.data(), iSchemaSize, kBinary.data(), iBinarySize, ullHash);
    FuzzPlayers(iTable, kSchema, kBinary, ullHash);
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

bool WriteSeed(const std::string& kFolder, const char* pcName, int iTable, const std::string& kSchema,
               const std::string& kBinary)
{
    std::string kInput;
    kInput.push_back(static_cast<char>(iTable));
    kInput.push_back(static_cast<char>(kSchema.size()));
    kInput.push_back(static_cast<char>(kSchema.size() >> 8));
    kInput += kSchema;
    kInput += kBinary;
    const std::string kPath = kFolder + "/" + pcName;
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    const bool bWritten = pkFile && std::fwrite(kInput.data(), 1, kInput.size(), pkFile) == kInput.size();
    if (pkFile)
        std::fclose(pkFile);
    return bWritten;
}

const char* const g_pcEventSchema = "ind\ts32\tid\nlist_begin\tRvCEventFrameTbl\nmmb\ts32\tkind\n"
                                    "mma\ts32\t6\tvalue\nmma\tu8\t388\ttext\nlist_end\n";

// Two directions: one with three files, one whose first name fills its slot.
std::string DirectionFile()
{
    RvTableFileWriter kWriter(0);
    kWriter.BeginRecord();
    kWriter.AddInt32(1001);
    const std::string kNames = Padded("a.bin", 36) + Padded("b.bin", 36) + Padded("c.bin", 504);
    kWriter.AddBytes(kNames.data(), kNames.size());
    kWriter.BeginRecord();
    kWriter.AddInt32(7);
    const std::string kFull = std::string(36, 'x') + std::string(540, '\0');
    kWriter.AddBytes(kFull.data(), kFull.size());
    return kWriter.Bytes();
}

// An event with a message line, a wait and a text without its NUL.
std::string EventFile()
{
    RvTableFileWriter kWriter(1);
    kWriter.BeginRecord();
    kWriter.AddInt32(5);
    kWriter.AddCount(3);
    const int32_t aiKinds[3] = {0, 7, 2};
    for (int32_t iKind : aiKinds) {
        kWriter.AddInt32(iKind);
        for (int i = 1; i <= 6; ++i)
            kWriter.AddInt32(iKind * 10 + i);
        const std::string kText = iKind == 2 ? std::string(388, 'z') : Padded("\x82\xa0 line", 388);
        kWriter.AddBytes(kText.data(), kText.size());
    }
    return kWriter.Bytes();
}

// Events of every element kind for the director: a line in each announcement window, a balloon, an image and its
// removal, a wait for input, a timed wait, a sound and an unknown kind; and one that is only a long wait.
std::string EveryKindEventFile()
{
    struct Element
    {
        int32_t iKind;
        std::vector<int32_t> kValues;
        std::string kText;
    };
    const std::vector<std::pair<int32_t, std::vector<Element>>> kEvents = {
        {30,
         {{1, {0}, "\x82\xa0"},
          {1, {5}, "last window"},
          {2, {0, 1}, "\x82\xa2 balloon"},
          {3, {7, 1, 0, 10, 20}, "pic.dds"},
          {4, {7}, ""},
          {6, {500}, ""},
          {7, {40}, ""},
          {9, {}, "odd"},
          {5, {}, ""}}},
        {31, {{6, {20000}, ""}, {4, {0}, ""}}},
    };
    RvTableFileWriter kWriter(1);
    for (const auto& kEvent : kEvents) {
        kWriter.BeginRecord();
        kWriter.AddInt32(kEvent.first);
        kWriter.AddCount(static_cast<int16_t>(kEvent.second.size()));
        for (const Element& kElement : kEvent.second) {
            kWriter.AddInt32(kElement.iKind);
            for (size_t i = 0; i < 6; ++i)
                kWriter.AddInt32(i < kElement.kValues.size() ? kElement.kValues[i] : 0);
            const std::string kText = Padded(kElement.kText, 388);
            kWriter.AddBytes(kText.data(), kText.size());
        }
    }
    return kWriter.Bytes();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kFolder = argv[1];
    const std::string kMovie = MovieFile();
    const std::string kDirections = DirectionFile();
    const std::string kEvents = EventFile();
    const bool bWritten =
        WriteSeed(kFolder, "movie", 0, talveri::test::POLY_MOVIE_SCHEMA, kMovie) &&
        WriteSeed(kFolder, "movie-cut", 0, talveri::test::POLY_MOVIE_SCHEMA, kMovie.substr(0, kMovie.size() - 50)) &&
        WriteSeed(kFolder, "movie-timeline", 0, talveri::test::POLY_MOVIE_SCHEMA, TimelineMovieFile()) &&
        WriteSeed(kFolder, "directions", 1, g_pcDirectionSchema, kDirections) &&
        WriteSeed(kFolder, "directions-short-schema", 1, "ind\ts32\tid\nary\tu8\t36\tnames\n", kDirections) &&
        WriteSeed(kFolder, "events", 2, g_pcEventSchema, kEvents) &&
        WriteSeed(kFolder, "events-cut", 2, g_pcEventSchema, kEvents.substr(0, kEvents.size() - 200)) &&
        WriteSeed(kFolder, "events-every-kind", 2, g_pcEventSchema, EveryKindEventFile());
    return bWritten ? 0 : 1;
}
#endif
