// The client's own windows, opened through the window factory by id with the gallery's sample data (the samples
// of the windows' tests, linked in with them), on the window test host with the client's theme:
//
// - one frame (the UI manager's update, then the kit's layout and paint) of every window class open at once (at
//   least 100), and of the field HUD's windows, steady and with the HUD changing every frame as in a fight (a chat
//   line and the player's gauges), each against a memcpy of a 1024 x 768 x 4 screen;
// - the first open of every listed window class in a fresh UI, its median over the classes against 1 ms and
//   the heaviest against 2 ms, the same open with its fill and first frame, the median against 1 ms, and a re-open
//   after a close, the heaviest against 0.3 ms. The host's placeholder pictures (for images no sample wrote) are
//   written before the timing.
//
// Times are the CPU time of the thread; ratios are the median of the rounds (--benchmark_repetitions=N).

#include "bench/bench_pairs.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Chat.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Information.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/ScreensGallery.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWindows = 100; // the fewest windows the frame of every class must have open
constexpr double kFrameSeconds = 1.0 / 60;

// The field HUD as the field shows it: the notices, the NPC's words, the shortcut bar, the timers, the party's
// status gauges, the radar, the field map, the speech balloons, the chat, the menu bar and the fusion gauge.
const char* const kHudClasses[] = {"RvUI_Window_Announce",
                                   "RvUI_Window_Announce2",
                                   "RvUI_Window_AnnounceNPC",
                                   "RvUI_Window_NewShortcut",
                                   "RvUI_Window_Countdown",
                                   "RvUI_Window_TimeAttack",
                                   "RvUI_Window_BICharacterStatusOfParty",
                                   "RvUI_Window_Radar",
                                   "RvUI_Window_Map",
                                   "RvUI_Window_SpeechBalloon",
                                   "RvUI_Window_Chat",
                                   "RvUI_Window_NewMenu",
                                   "RvUI_Window_FusionGauge"};

// The window test host driven by the benchmark instead of a test.
class BenchHost : public window_test::WindowTest
{
public:
    BenchHost() { SetUp(); }
    ~BenchHost() override { TearDown(); }
    void TestBody() override {}

    // The class's sample prepared (texts and pictures written) and the class registered, once.
    bool Prepare(const char* pcClassName)
    {
        if (!m_kPrepared.insert(pcClassName).second)
            return true;
        const RvUI_WindowClassList::Entry* pkEntry = RvUI_WindowClassList::Find(pcClassName);
        if (!pkEntry)
            return false;
        if (const window_test::ScreenSample* pkSample = window_test::FindScreenSample(pcClassName))
            if (pkSample->pfnPrepare)
                pkSample->pfnPrepare(*this);
        RegisterWindowClass(pcClassName, pkEntry->pfnConstruct);
        return true;
    }

    // The window opened by id with its class's sample argument, shown whatever the hide switches say; 0 when it
    // does not open.
    int32_t OpenById(int32_t iId)
    {
        const char* pcClass = RvUI_InterfaceManager::GetWindowClassName(iId, nullptr);
        const window_test::ScreenSample* pkSample = pcClass ? window_test::FindScreenSample(pcClass) : nullptr;
        WindowRestoreParam kParam;
        kParam.m_ucShowInHideMode = 1;
        return RvUI_InterfaceManager::OpenWindow(iId, pkSample ? pkSample->pvOpenArgument : nullptr, &kParam, true);
    }

    void Fill(int32_t iId, int32_t iHandle)
    {
        const char* pcClass = RvUI_InterfaceManager::GetWindowClassName(iId, nullptr);
        const window_test::ScreenSample* pkSample = pcClass ? window_test::FindScreenSample(pcClass) : nullptr;
        if (pkSample && pkSample->pfnFill)
            pkSample->pfnFill(*this, iHandle);
    }

    // One frame of the UI: the manager's update (events posted go nowhere), the kit's layout and paint.
    void UiFrame()
    {
        m_fTime += static_cast<float>(kFrameSeconds);
        RvUI_InterfaceManager::Update(m_fTime);
        KvUI_GFCManager::ClearEventQueue();
        Host().Frame(kFrameSeconds);
    }

    size_t DrawOperations() { return Host().Display().GetDrawContext().OperationCount(); }

    // The property and cast look-ups of one frame's paint after an update (a steady frame: nothing changed).
    std::pair<uint64_t, uint64_t> PaintLookUps()
    {
        m_fTime += static_cast<float>(kFrameSeconds);
        RvUI_InterfaceManager::Update(m_fTime);
        KvUI_GFCManager::ClearEventQueue();
        Host().Application().Update(m_fTime);
        const uint64_t uiProperties = GPropertyLookUpCount(), uiCasts = GCastMapLookUpCount();
        Host().Application().Draw();
        return {GPropertyLookUpCount() - uiProperties, GCastMapLookUpCount() - uiCasts};
    }

protected:
    int ScreenWidth() const override { return 1024; }
    int ScreenHeight() const override { return 768; }

private:
    std::set<std::string> m_kPrepared;
    float m_fTime = 0.0f;
};

// The first window id of each listed class that has one, by class name.
std::map<std::string, int32_t> FirstIds()
{
    std::map<std::string, int32_t> kIds;
    for (const RvUI_WindowClassList::Entry& kEntry : RvUI_WindowClassList::GetEntries()) {
        const std::vector<int32_t> kOf = window_test::WindowIdsOf(kEntry.pcClassName);
        if (!kOf.empty())
            kIds[kEntry.pcClassName] = kOf.front();
    }
    return kIds;
}

// The ids given, opened with their samples after every class was prepared; the ids that opened.
std::vector<int32_t> OpenAll(BenchHost& kHost, const std::vector<int32_t>& kIds, size_t stMost)
{
    for (int32_t iId : kIds)
        if (const char* pcClass = RvUI_InterfaceManager::GetWindowClassName(iId, nullptr))
            kHost.Prepare(pcClass);
    kHost.Start();
    std::vector<int32_t> kOpened;
    for (int32_t iId : kIds) {
        if (kOpened.size() >= stMost)
            break;
        const int32_t iHandle = kHost.OpenById(iId);
        if (!iHandle)
            continue;
        kHost.Fill(iId, iHandle);
        kOpened.push_back(iId);
    }
    for (int i = 0; i < 3; ++i)
        kHost.UiFrame();
    return kOpened;
}

struct FrameFigures
{
    double ratio = 0;   // memcpy time / frame time, median of the rounds
    double frame = 0;   // seconds
    double copy = 0;    // seconds
    size_t windows = 0; // open
    size_t operations = 0;
    uint64_t propertyLookUps = 0; // in a steady frame's paint
    uint64_t castLookUps = 0;
};

// What changes in the HUD before a frame (nothing for a steady frame).
using HudChange = std::function<void()>;

FrameFigures MeasureFrames(BenchHost& kHost, size_t stWindows, int iRounds, const HudChange& tChange = {})
{
    const auto [uiPropertyLookUps, uiCastLookUps] = kHost.PaintLookUps();
    bench::ScreenCopy kCopy;
    std::vector<double> kRatios, kFrames, kCopies;
    for (int r = 0; r < iRounds; ++r) {
        const double dFrame = bench::ThreadSecondsOf(
            [&] {
                if (tChange)
                    tChange();
                kHost.UiFrame();
            },
            10);
        const double dCopy = bench::ThreadSecondsOf([&] { kCopy.Run(); }, 10);
        kRatios.push_back(dCopy / dFrame);
        kFrames.push_back(dFrame);
        kCopies.push_back(dCopy);
    }
    return {bench::MedianValue(kRatios),
            bench::MedianValue(kFrames),
            bench::MedianValue(kCopies),
            stWindows,
            kHost.DrawOperations(),
            uiPropertyLookUps,
            uiCastLookUps};
}

struct OpenFigures
{
    std::string name;
    double first = 0;  // seconds, median of the rounds
    double whole = 0;  // the first open with its fill and first frame, seconds, median of the rounds
    double reopen = 0; // seconds, median of the rounds
};

// Every class opened once, untimed, in a UI of its own: the host writes the placeholder pictures of the images no
// sample wrote when a window first asks for them, which is the host's work and not the window's.
void MakePlaceholders(BenchHost& kHost, const std::map<std::string, int32_t>& kIds)
{
    for (const auto& [kName, iId] : kIds) {
        kHost.StopUi();
        kHost.Prepare(kName.c_str());
        kHost.Start();
        const int32_t iHandle = kHost.OpenById(iId);
        if (!iHandle)
            continue;
        kHost.Fill(iId, iHandle);
        kHost.UiFrame();
        RvUI_InterfaceManager::CloseWindow(iId, nullptr);
        kHost.UiFrame();
    }
    kHost.StopUi();
}

// Every class's first open in a fresh UI (its sample prepared, the UI started, then OpenWindow timed), then a
// close and a re-open timed; medians of the rounds. The placeholders are made before any timing.
std::vector<OpenFigures> MeasureOpens(const std::map<std::string, int32_t>& kIds, int iRounds)
{
    std::map<std::string, std::vector<double>> kFirst, kWhole, kAgain;
    for (int r = 0; r < iRounds; ++r) {
        BenchHost kHost;
        MakePlaceholders(kHost, kIds);
        for (const auto& [kName, iId] : kIds) {
            kHost.StopUi();
            kHost.Prepare(kName.c_str());
            kHost.Start();
            int32_t iHandle = 0;
            double dFirst = 0;
            const double dWhole = bench::ThreadSecondsOf([&] {
                dFirst = bench::ThreadSecondsOf([&] { iHandle = kHost.OpenById(iId); });
                if (!iHandle)
                    return;
                kHost.Fill(iId, iHandle);
                kHost.UiFrame();
            });
            if (!iHandle)
                continue;
            RvUI_InterfaceManager::CloseWindow(iId, nullptr);
            kHost.UiFrame();
            const double dAgain = bench::ThreadSecondsOf([&] { iHandle = kHost.OpenById(iId); });
            kHost.UiFrame();
            RvUI_InterfaceManager::CloseWindow(iId, nullptr);
            kFirst[kName].push_back(dFirst);
            kWhole[kName].push_back(dWhole);
            kAgain[kName].push_back(dAgain);
        }
        kHost.StopUi();
    }
    std::vector<OpenFigures> kOut;
    for (const auto& [kName, kTimes] : kFirst)
        kOut.push_back(
            {kName, bench::MedianValue(kTimes), bench::MedianValue(kWhole[kName]), bench::MedianValue(kAgain[kName])});
    return kOut;
}

} // namespace

int main(int argc, char** argv)
{
    // --frames or --opens runs that part alone (to profile it); the table then has only its rows.
    bool bFrames = true, bOpens = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0)
            bOpens = false;
        else if (std::strcmp(argv[i], "--opens") == 0)
            bFrames = false;
    }
    const int iRounds = bench::Repetitions(argc, argv, 11);
    const int iOpenRounds = bench::Repetitions(argc, argv, 5);
    benchmark::Initialize(&argc, argv);
    // The test host writes its folders under the temporary folder; the platform's locks go there too.
    const std::filesystem::path kWork =
        std::filesystem::temp_directory_path() / ("bench-windows-" + std::to_string(getpid()));
    std::filesystem::create_directories(kWork / "locks");
    setenv("TALVERI_PLATFORM_LOCKS", (kWork / "locks").c_str(), 1);

    const std::map<std::string, int32_t> kIds = FirstIds();
    FrameFigures kMany, kHud, kChanging;
    if (bFrames) {
        // Every listed class that opens, in window id order, each by its first id as the gallery opens it.
        std::vector<int32_t> kAll;
        for (const auto& kEntry : kIds)
            kAll.push_back(kEntry.second);
        std::sort(kAll.begin(), kAll.end());
        BenchHost kHost;
        const std::vector<int32_t> kOpened = OpenAll(kHost, kAll, kAll.size());
        kMany = MeasureFrames(kHost, kOpened.size(), iRounds);
    }
    if (bFrames) {
        std::vector<int32_t> kHudIds;
        for (const char* pcClass : kHudClasses) {
            auto kFound = kIds.find(pcClass);
            if (kFound == kIds.end()) {
                std::fprintf(stderr, "windows_bench: the field HUD's %s has no window id\n", pcClass);
                return 1;
            }
            kHudIds.push_back(kFound->second);
        }
        BenchHost kHost;
        const std::vector<int32_t> kOpened = OpenAll(kHost, kHudIds, kHudIds.size());
        if (kOpened.size() != kHudIds.size()) {
            std::fprintf(stderr, "windows_bench: %zu of the field HUD's %zu windows open\n", kOpened.size(),
                         kHudIds.size());
            return 1;
        }
        kHud = MeasureFrames(kHost, kOpened.size(), iRounds);
        // The same HUD with the player's panel, changing every frame: a chat line comes and the gauges move.
        const auto kInformation = kIds.find("RvUI_Window_Information");
        const int32_t iInformation =
            kInformation == kIds.end() ? 0 : (kHost.Prepare("RvUI_Window_Information"), kHost.OpenById(kInformation->second));
        auto* pkPanel = KvUI_Cast<RvUI_Window_Information>(KvUI_GFCManager::GetCtrl(iInformation));
        auto* pkChat = KvUI_Cast<RvUI_Window_Chat>(
            KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(kIds.at("RvUI_Window_Chat"))));
        if (!pkPanel || !pkChat) {
            std::fprintf(stderr, "windows_bench: the player's panel or the chat is not open\n");
            return 1;
        }
        int32_t iSequence = 0;
        kChanging = MeasureFrames(kHost, kOpened.size() + 1, iRounds, [&] {
            ++iSequence;
            UnitInformationView kView;
            std::snprintf(kView.name, sizeof(kView.name), "アキラ");
            kView.level = 42;
            kView.gauge1Max = 1200;
            kView.gauge1Value = 1200 - iSequence % 1200;
            kView.gauge2Max = 600;
            kView.gauge2Value = iSequence % 600;
            kView.gauge3Max = 1000;
            kView.gauge3Value = iSequence % 1000;
            pkPanel->SetInformation(kView);
            char acLine[64];
            std::snprintf(acLine, sizeof(acLine), "ミナト : 攻撃 %d", iSequence);
            pkChat->AddLine(acLine, iSequence, 0, false);
        });
    }
    if (bFrames && kMany.windows < static_cast<size_t>(kWindows)) {
        std::fprintf(stderr, "windows_bench: only %zu windows open\n", kMany.windows);
        return 1;
    }
    const std::vector<OpenFigures> kOpens = bOpens ? MeasureOpens(kIds, iOpenRounds) : std::vector<OpenFigures>{};
    std::filesystem::remove_all(kWork);

    std::vector<double> kFirsts;
    const OpenFigures* pkHeaviest = nullptr;
    const OpenFigures* pkHeaviestAgain = nullptr;
    for (const OpenFigures& kOpen : kOpens) {
        kFirsts.push_back(kOpen.first);
        if (!pkHeaviest || kOpen.first > pkHeaviest->first)
            pkHeaviest = &kOpen;
        if (!pkHeaviestAgain || kOpen.reopen > pkHeaviestAgain->reopen)
            pkHeaviestAgain = &kOpen;
    }
    if (bOpens && !pkHeaviest) {
        std::fprintf(stderr, "windows_bench: no window class opens\n");
        return 1;
    }
    std::vector<OpenFigures> kSorted = kOpens;
    std::sort(kSorted.begin(), kSorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    bench::Ratios ratios;
    if (bFrames) {
        std::printf("%zu windows: frame %.0f us, %zu draw operations; field HUD, %zu windows: frame %.0f us, %zu "
                    "draw operations, changing %.0f us; memcpy %.0f us\n",
                    kMany.windows, kMany.frame * 1e6, kMany.operations, kHud.windows, kHud.frame * 1e6, kHud.operations,
                    kChanging.frame * 1e6, kMany.copy * 1e6);
        std::printf("look-ups in a steady frame's paint (property maps, cast map): %zu windows %llu, %llu; field HUD "
                    "%llu, %llu\n",
                    kMany.windows, static_cast<unsigned long long>(kMany.propertyLookUps),
                    static_cast<unsigned long long>(kMany.castLookUps),
                    static_cast<unsigned long long>(kHud.propertyLookUps),
                    static_cast<unsigned long long>(kHud.castLookUps));
        ratios.AddMeasured("Frame of every client window class open (" + std::to_string(kMany.windows) +
                               " windows) with their samples / memcpy of 1024 x 768 x 4",
                           kMany.ratio, 0.5, static_cast<size_t>(iRounds));
        ratios.AddMeasured("Frame of the field HUD's 13 windows / memcpy of 1024 x 768 x 4", kHud.ratio, 1.0,
                           static_cast<size_t>(iRounds));
        ratios.AddMeasured("Frame of the field HUD and the player's panel, a chat line and the gauges changing every "
                           "frame / memcpy of 1024 x 768 x 4",
                           kChanging.ratio, 1.0, static_cast<size_t>(iRounds));
    }
    if (bOpens) {
        std::printf("first opens of %zu classes: median %.0f us; heaviest:", kOpens.size(),
                    bench::MedianValue(kFirsts) * 1e6);
        for (size_t i = 0; i < kSorted.size() && i < 6; ++i)
            std::printf(" %s %.0f us (again %.0f us);", kSorted[i].name.c_str(), kSorted[i].first * 1e6,
                        kSorted[i].reopen * 1e6);
        std::printf("\nheaviest re-open: %s %.0f us\n", pkHeaviestAgain->name.c_str(), pkHeaviestAgain->reopen * 1e6);
        ratios.AddMeasured("Window first open, median of the classes / budget of 1 ms",
                           1e-3 / bench::MedianValue(kFirsts), 1.0, static_cast<size_t>(iOpenRounds));
        ratios.AddMeasured("Window first open, heaviest class / budget of 2 ms", 2e-3 / pkHeaviest->first, 1.0,
                           static_cast<size_t>(iOpenRounds));
        std::vector<double> kWholes;
        for (const OpenFigures& kOpen : kOpens)
            kWholes.push_back(kOpen.whole);
        ratios.AddMeasured("Window first open with its fill and first frame, median of the classes / budget of 1 ms",
                           1e-3 / bench::MedianValue(kWholes), 1.0, static_cast<size_t>(iOpenRounds));
        ratios.AddMeasured("Window re-open, heaviest class / budget of 0.3 ms", 0.3e-3 / pkHeaviestAgain->reopen, 1.0,
                           static_cast<size_t>(iOpenRounds));
    }
    const int misses = ratios.PrintTable();
    benchmark::Shutdown();
    return misses > 0 ? 1 : 0;
}
