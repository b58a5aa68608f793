// The headless frame. The Direct3D 9 stand-in's full-screen Clear of colour, depth and stencil (1024 x 768,
// X8R8G8B8 and D24S8) done, in frames of a clear, one triangle and a present, against a memset of the same
// bytes. One frame of the whole client against the budget of a frame of 60 a second (its wall time and the
// processor time of every thread) and 0.5 ms of the client's own thread, at its title screen and in the zone,
// where it is also measured against one textured full-screen quad of plain GL in rounds between its own, and in a
// real window on a virtual X screen (Xvfb) against its headless frames, and with a crowd (the sample server fills the
// zone with players and devils walking, 200 units in view) against the zone's own few units; and the memory the
// process holds in the zone after 2,000 of its frames against after 20,000. Before the zone's
// frames are measured, its figures must stand where the server put them, with finite bone transforms near each
// figure: a build that draws its figures wrong fails the run instead of measuring another frame. The
// client runs as the program does, on the sample folder (written by make_sample_game: its theme, tables,
// pictures and windows) beside the sample server, in this process on the fake clock: it waits at the title,
// then logs in as a player does, takes the first character of the list into the zone and waits there. Each
// figure is the median of rounds of frames (--benchmark_repetitions=N of them). The frames of the Clear must
// leave the bytes the memset writes.

#include "bench/bench_gl_frame.h"
#include "bench/bench_pairs.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/TalveriClient/TalveriClientSession.h"
#include "client/app/RvClientApplication.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvGameSystem.h"
#include "client/game/RvUnitInfo.h"
#include "client/graphics/KvCharacter.h"
#include "client/sample/SampleBattleWorld.h"
#include "client/sample/SampleFieldWorld.h"
#include "client/tasks/RvInterfaceCharaSelect.h"
#include "platform/testing/clock.h"
#include "platform/testing/d3d9.h"
#include "platform/testing/windowing.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiSkinInstance.h"
#include "tests/platform/windowing/desktop/VirtualScreen.h"

#include <benchmark/benchmark.h>
#include <d3d9.h>
#include <gfc/GApplication.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <iterator>
#include <map>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

namespace sim = plat::testing::d3d9;

constexpr UINT kWidth = 1024;
constexpr UINT kHeight = 768;
constexpr D3DCOLOR kColour = 0xFF203040;

struct ClearDevice
{
    IDirect3D9* direct3D = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DSurface9* back = nullptr;
    IDirect3DSurface9* depth = nullptr;
    IDirect3DVertexBuffer9* triangle = nullptr;
    struct Vertex
    {
        float x, y, z, rhw;
        D3DCOLOR colour;
    };
    static constexpr D3DCOLOR kCorner00 = 0xFF00FF00u;

    ClearDevice()
    {
        sim::Reset(sim::ShaderModel2());
        HWND window = reinterpret_cast<HWND>(0x5000);
        sim::SetClientSize(window, kWidth, kHeight);
        direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = kWidth;
        parameters.BackBufferHeight = kHeight;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.hDeviceWindow = window;
        parameters.Windowed = TRUE;
        parameters.EnableAutoDepthStencil = TRUE;
        parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
        parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        if (!direct3D || direct3D->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                                &parameters, &device) != D3D_OK)
            return;
        device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
        device->GetDepthStencilSurface(&depth);
        // One triangle over pixel (0, 0) in front of the cleared depth, its screen corners half a pixel off the
        // pixel centres.
        const Vertex corner[3] = {{-0.5f, -0.5f, 0.5f, 1.0f, kCorner00},
                                  {1.0f, -0.5f, 0.5f, 1.0f, kCorner00},
                                  {-0.5f, 1.0f, 0.5f, 1.0f, kCorner00}};
        void* data = nullptr;
        if (device->CreateVertexBuffer(sizeof(corner), D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &triangle, nullptr) !=
                D3D_OK ||
            triangle->Lock(0, 0, &data, 0) != D3D_OK) {
            device->Release();
            device = nullptr;
            return;
        }
        std::memcpy(data, corner, sizeof(corner));
        triangle->Unlock();
        device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
        device->SetStreamSource(0, triangle, 0, sizeof(Vertex));
    }
    ~ClearDevice()
    {
        if (back)
            back->Release();
        if (depth)
            depth->Release();
        if (triangle)
            triangle->Release();
        if (device)
            device->Release();
        if (direct3D)
            direct3D->Release();
    }

    // One frame whose clear is done: the whole clear, one triangle over pixel (0, 0) in front of the cleared depth,
    // and the present, which sends the frame to the rasteriser. The triangle makes the clear GL's (a clear of a
    // target nothing drew into stays a fill of the bytes the first look at them writes), and the frame's end has
    // GL write every pixel of both buffers, since the next frame's clear cannot take this one's place.
    bool Frame()
    {
        return device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, kColour, 1.0f, 0) ==
                   D3D_OK &&
               device->BeginScene() == D3D_OK && device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1) == D3D_OK &&
               device->EndScene() == D3D_OK && device->Present(nullptr, nullptr, nullptr, nullptr) == D3D_OK;
    }

    static ClearDevice& Get()
    {
        static ClearDevice device;
        return device;
    }
};

// What the memset side writes: the two buffers' bytes, each a value the Clear writes too.
struct MemsetBuffers
{
    std::vector<uint32_t> colour = std::vector<uint32_t>(kWidth * kHeight);
    std::vector<uint32_t> depth = std::vector<uint32_t>(kWidth * kHeight);
};

void BM_Clear_Project(benchmark::State& state)
{
    ClearDevice& device = ClearDevice::Get();
    if (!device.device) {
        state.SkipWithError("no device");
        return;
    }
    for (auto _ : state) {
        if (!device.Frame()) {
            state.SkipWithError("a frame failed");
            break;
        }
    }
}
// The rasteriser writes the pixels on threads of its own: the wall time counts them.
BENCHMARK(BM_Clear_Project)->UseRealTime();

void BM_Clear_Memset(benchmark::State& state)
{
    MemsetBuffers buffers;
    for (auto _ : state) {
        // Bytes of equal value, as memset writes them: 0xFF for the depth at 1.0, stencil 0 aside.
        std::memset(buffers.colour.data(), 0x40, buffers.colour.size() * 4);
        std::memset(buffers.depth.data(), 0xFF, buffers.depth.size() * 4);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Clear_Memset)->UseRealTime();

// The frame shown and the depth after it hold the clear's values everywhere but at pixel (0, 0), the triangle's.
bool ClearWritesTheFrame()
{
    ClearDevice& device = ClearDevice::Get();
    if (!device.device || !device.depth || !device.Frame())
        return false;
    const sim::Image shown = sim::PresentedImage(device.device);
    std::vector<BYTE> depth = sim::Bytes(device.depth);
    if (shown.bytes.size() < size_t(kWidth) * kHeight * 4 || shown.pitch != kWidth * 4 ||
        depth.size() != size_t(kWidth) * kHeight * 4)
        return false;
    for (size_t i = 0; i < size_t(kWidth) * kHeight; ++i) {
        uint32_t c;
        uint32_t d;
        std::memcpy(&c, shown.bytes.data() + i * 4, 4);
        std::memcpy(&d, depth.data() + i * 4, 4);
        const bool corner = i == 0;
        // The back buffer is X8R8G8B8: its shown alpha byte is not compared.
        if ((c & 0xFFFFFFu) != ((corner ? ClearDevice::kCorner00 : kColour) & 0xFFFFFFu) ||
            (corner ? (d >> 8) - 0x7FFFFFu > 1u : d != 0xFFFFFF00u)) {
            std::fprintf(stderr, "client frame: pixel %zu holds colour %08x and depth %08x\n", i, c, d);
            return false;
        }
    }
    return true;
}

// The sample server, a child of the benchmark on a free port: it writes the client's options into its folder once
// it listens, plays the lobby and the game server, and ends with the client or after its time limit.
struct ServerRun
{
    pid_t pid = -1;

    std::filesystem::path steer;
    std::chrono::steady_clock::time_point started; // about when the server's clock started

    bool Start(const std::filesystem::path& folder, const std::filesystem::path& options)
    {
        steer = folder / "steer.txt";
        std::vector<std::string> args = {TALVERI_SAMPLE_SERVER,
                                         "--port",
                                         "0",
                                         "--time-limit",
                                         "900",
                                         "--log",
                                         (folder / "server.log").string(),
                                         "--options",
                                         options.string(),
                                         "--steer",
                                         (folder / "steer.txt").string()};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (folder / "server-output.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        started = std::chrono::steady_clock::now();
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            pid = -1;
            return false;
        }
        std::error_code ec;
        for (int i = 0; i < 400; ++i) {
            if (std::filesystem::exists(options, ec) && std::filesystem::file_size(options, ec) > 0)
                return true;
            usleep(25000);
        }
        return false;
    }
    // A steering line for one of the server's areas ("AREA EVENT ARGUMENTS...").
    bool Steer(const std::string& line) const
    {
        std::ofstream file(steer, std::ios::app);
        file << line << '\n';
        return static_cast<bool>(file);
    }
    ~ServerRun()
    {
        if (pid <= 0)
            return;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
};

// The client, started once in a folder of its own with the fake clock beside the sample server; each turn is one
// turn of its frame (input, the task manager's tick with the 3D stage and the UI, present). It waits at the title
// first; LogIn() then takes it as a player does through the login and the character list into the zone.
struct ClientRun
{
    static constexpr unsigned kTitleTurns = 300; // the turns that settle the start-up's work and bring the title

    plat::testing::FakeClockScope clock;
    std::filesystem::path folder;
    ServerRun server;
    TalveriClientSession session;
    bool running = false;
    unsigned turns = 0;
    unsigned loginTurn = 0;

    // loginTurn: the turn at which the player types the account into the title's login window, after the title's
    // frames were measured.
    explicit ClientRun(unsigned loginAt) : loginTurn(loginAt)
    {
        char pattern[] = "/tmp/talveri-bench-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        folder = pattern;
        std::filesystem::create_directories(folder / "locks");
        setenv("TALVERI_PLATFORM_LOCKS", (folder / "locks").c_str(), 1);
        setenv("TALVERI_PLATFORM_SOUND", "off", 0);
        const std::string write = std::string(TALVERI_MAKE_SAMPLE_GAME) + " '" + (folder / "sample").string() + "'";
        if (std::system((write + " >/dev/null").c_str()) != 0) {
            std::fprintf(stderr, "client frame: the sample folder could not be written (%s)\n", write.c_str());
            return;
        }
        const std::filesystem::path client = folder / "sample" / "Game" / "Client";
        std::error_code ec;
        std::filesystem::remove(client / "TalveriClient.dat", ec);
        if (!server.Start(folder, client / "TalveriClient.dat")) {
            std::fprintf(stderr, "client frame: the sample server did not start\n");
            return;
        }
        std::filesystem::current_path(client);
        // As a player does: a key skips the opening and the title's login window waits; at the login turn the id,
        // a click into the password's field, the password and Enter.
        const std::string script = "30 key SPACE; " + std::to_string(loginAt) + " text sample; " +
                                   std::to_string(loginAt + 10) + " click 500 405; " + std::to_string(loginAt + 15) +
                                   " text sample-pass; " + std::to_string(loginAt + 20) + " key RETURN";
        setenv("TALVERI_PLATFORM_INPUT", script.c_str(), 1);
        running = session.Start("") == 0;
        while (running && turns < kTitleTurns)
            running = Turn();
    }
    // One turn of the program's loop: its window's messages, then the frame; the clock moves on 16 ms.
    bool Turn()
    {
        int exitCode = 0;
        RvClientApplication* app = session.GetApplication();
        ++turns;
        if (!app->GetWindowManager()->Pump(&exitCode))
            return false;
        app->OnIdle();
        if (followWallClock) {
            // The clock moves on as the wall clock did, at least 16 ms.
            const auto now = std::chrono::steady_clock::now();
            const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(now - lastTurn).count();
            lastTurn = now;
            plat::testing::AdvanceFakeClockMicroseconds(static_cast<uint64_t>(std::max<int64_t>(spent, 16000)));
        } else {
            plat::testing::AdvanceFakeClock(16);
        }
        return true;
    }
    // From now on each turn moves the fake clock on by the wall time it took (at least 16 ms), so that the client's
    // idea of the server's time keeps up with the server's clock when turns take longer than 16 ms: the server's
    // walking units then walk in the client's frames instead of waiting for their starts.
    // The client's clock first catches up with the server's (it stood still while the reference's rounds and the
    // window's side ran).
    void FollowWallClock()
    {
        followWallClock = true;
        lastTurn = std::chrono::steady_clock::now();
        const RvGameSystem* system = RvGameSystem::Find();
        const double serverNow = std::chrono::duration<double>(lastTurn - server.started).count();
        if (system && serverNow > system->GetServerTime())
            plat::testing::AdvanceFakeClockMicroseconds(
                static_cast<uint64_t>((serverNow - static_cast<double>(system->GetServerTime())) * 1e6));
    }
    bool followWallClock = false;
    std::chrono::steady_clock::time_point lastTurn;
    unsigned zoneTurn = 0; // the turn that first showed the zone's field
    unsigned ZoneFrames() const { return zoneTurn ? turns - zoneTurn : 0; }
    // Turns, each followed by a millisecond of real time for the server's answers, until the shown windows satisfy
    // the condition (at most a minute of real time); false when they do not.
    template <class F> bool TurnUntil(F&& shown)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < end) {
            if (!Turn())
                return false;
            if (shown(RvUI_InterfaceManager::DescribeShownWindows()))
                return true;
            usleep(1000);
        }
        return false;
    }
    // The player's click at this point of the client area (the cursor moved there, the button pressed, released).
    bool Click(int x, int y)
    {
        HWND window = plat::testing::MainWindow();
        POINT point = {x, y};
        ClientToScreen(window, &point);
        plat::testing::MoveCursor(point.x, point.y);
        const LPARAM position = MAKELPARAM(x, y);
        if (!plat::testing::InjectMessage(window, WM_MOUSEMOVE, 0, position) ||
            !plat::testing::InjectMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, position) || !Turn())
            return false;
        return plat::testing::InjectMessage(window, WM_LBUTTONUP, 0, position) && Turn();
    }
    // From the title into the zone: the login (scripted), the character list, its first character started, then
    // the zone's field once the screen has faded in, and turns that settle its first frames. False when the road
    // stops on the way.
    bool LogIn()
    {
        while (running && turns < loginTurn + 21)
            running = Turn();
        if (!running)
            return false;
        if (!TurnUntil([](const std::string& shown) { return shown.find(kListWindow) != std::string::npos; })) {
            std::fprintf(stderr, "client frame: the character list did not come (%s)\n",
                         RvUI_InterfaceManager::DescribeShownWindows().c_str());
            return false;
        }
        // The list's first character, then its start button. The list shows before the server's answers are in:
        // the button is pressed once the list holds the characters and worlds and waits for no answer, as a player
        // presses it once the list is filled (a press before that starts nothing).
        if (!TurnUntil([](const std::string&) {
                RvTaskManager* manager = RvTaskManager::GetInstance();
                const auto* list = manager ? dynamic_cast<const RvInterfaceCharaSelect*>(
                                                 manager->FindTask(RvInterfaceCharaSelect::TYPE_ID))
                                           : nullptr;
                return list && !list->GetCharacters().empty() && !list->GetWorlds().empty() &&
                       list->GetSelectedCharacter() >= 0 && list->GetState() == RvInterfaceCharaSelect::STATE_IDLE;
            })) {
            std::fprintf(stderr, "client frame: the character list was not filled\n");
            return false;
        }
        for (int i = 0; i < 30; ++i)
            Turn();
        if (!Click(75, 711))
            return false;
        if (!TurnUntil([](const std::string& shown) {
                return shown.find(kZoneWindow) != std::string::npos && shown.find(kFadeWindow) == std::string::npos;
            })) {
            std::fprintf(stderr, "client frame: the zone did not come (%s)\n",
                         RvUI_InterfaceManager::DescribeShownWindows().c_str());
            return false;
        }
        zoneTurn = turns;
        for (int i = 0; i < 300; ++i)
            if (!Turn())
                return false;
        return true;
    }
    ~ClientRun()
    {
        if (running)
            session.Stop(0);
        std::error_code ec;
        std::filesystem::current_path("/tmp", ec);
        std::filesystem::remove_all(folder, ec);
    }

    static constexpr const char* kListWindow = "RvUI_Window_CharaSelect";
    static constexpr const char* kZoneWindow = "RvUI_Window_Information";
    static constexpr const char* kFadeWindow = "KvUI_FadeWindow";
};

// The zone's figures as the client holds them: each unit's model stands at the unit's place, the units of the field
// whose places the server's tables give stand there, and every bone of every skinned mesh is a finite transform of
// a sane scale within a few metres of its figure, as is every object of the figure. An empty text when all hold (with the counts); else what failed.
struct FigureCount
{
    int units = 0;   // units the client knows
    int figures = 0; // of them drawn in the last frame, whose objects were looked at
    int nodes = 0;   // objects of the figures looked at
    int bones = 0;   // of them, bones of skinned meshes
};

std::string FigureFault(FigureCount& count)
{
    constexpr float kNear = 2.0f;          // a model's place against its unit's (world units, 1 cm)
    constexpr float kBoneReach = 350.0f;   // how far a bone may stand from its figure's place
    constexpr float kServerReach = 5.0f;   // a standing unit's place against the server's
    RvUnitInfo* units = RvUnitInfo::Find();
    if (!units)
        return "no unit manager";
    std::map<int32_t, int> kinds;
    count = {};
    count.units = units->CollectKinds(~0, kinds);
    char text[256];
    const auto finite = [](const NiPoint3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); };
    // Where the server put the units that stand still (the field's start, the NPC and the devil beside it).
    const std::map<int32_t, std::pair<float, float>> placed = {
        {sample_field::NPC_UNIT,
         {sample_field::PLAIN_START_X + sample_field::NPC_OFFSET_X, sample_field::PLAIN_START_Y + sample_field::NPC_OFFSET_Y}},
        {sample_battle::WILD_DEVIL_UNIT,
         {sample_field::PLAIN_START_X + sample_battle::WILD_DEVIL_OFFSET_X,
          sample_field::PLAIN_START_Y + sample_battle::WILD_DEVIL_OFFSET_Y}}};
    for (const auto& [id, kind] : kinds) {
        (void)kind;
        const NiPoint3 place = units->GetUnitPosition(id);
        auto server = placed.find(id);
        if (server != placed.end() && (std::fabs(place.x - server->second.first) > kServerReach ||
                                       std::fabs(place.y - server->second.second) > kServerReach)) {
            std::snprintf(text, sizeof(text), "unit %d stands at (%.1f, %.1f), the server put it at (%.1f, %.1f)", id,
                          place.x, place.y, server->second.first, server->second.second);
            return text;
        }
        // Only a figure drawn in the last frame has its transforms brought up to date.
        KvCharacter* model = units->GetUnitModel(id);
        if (!model || !model->GetModelRoot() || !units->IsUnitInView(id))
            continue;
        const NiPoint3 at = model->GetPosition();
        if (!finite(at) || std::fabs(at.x - place.x) > kNear || std::fabs(at.y - place.y) > kNear) {
            std::snprintf(text, sizeof(text), "unit %d's figure stands at (%.1f, %.1f), the unit at (%.1f, %.1f)", id,
                          at.x, at.y, place.x, place.y);
            return text;
        }
        int nodes = 0, bones = 0;
        std::string fault;
        // Every object of the figure (its nodes, the bones among them, its meshes), then the bones of its skinned
        // meshes wherever they hang.
        const auto look = [&](const NiAVObject& object, const char* what, unsigned int number) {
            const NiPoint3& t = object.GetWorldTranslate();
            const float scale = object.GetWorldScale();
            bool rotation = true;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    rotation = rotation && std::isfinite(object.GetWorldRotate().GetEntry(r, c));
            if (!finite(t) || !rotation || !std::isfinite(scale) || scale < 0.05f || scale > 20.0f ||
                std::fabs(t.x - at.x) > kBoneReach || std::fabs(t.y - at.y) > kBoneReach ||
                std::fabs(t.z - at.z) > kBoneReach) {
                std::snprintf(text, sizeof(text),
                              "unit %d's %s %u stands at (%.1f, %.1f, %.1f) of scale %g, its figure at (%.1f, %.1f, "
                              "%.1f)",
                              id, what, number, t.x, t.y, t.z, static_cast<double>(scale), at.x, at.y, at.z);
                fault = text;
            }
        };
        std::vector<const NiAVObject*> open = {model->GetModelRoot()};
        while (!open.empty() && fault.empty()) {
            const NiAVObject* object = open.back();
            open.pop_back();
            look(*object, "object", static_cast<unsigned int>(nodes++));
            if (const auto* node = dynamic_cast<const NiNode*>(object)) {
                for (unsigned int i = 0; i < node->GetArrayCount(); ++i)
                    if (const NiAVObject* child = node->GetAt(i))
                        open.push_back(child);
                continue;
            }
            const auto* geometry = dynamic_cast<const NiGeometry*>(object);
            const NiSkinInstance* skin = geometry ? geometry->GetSkinInstance() : nullptr;
            if (!skin || !skin->GetBones())
                continue;
            for (unsigned int b = 0; b < skin->GetBoneCount() && fault.empty(); ++b)
                if (const NiAVObject* bone = skin->GetBones()[b]) {
                    ++bones;
                    look(*bone, "bone", b);
                }
        }
        if (!fault.empty())
            return fault;
        if (nodes > 0) {
            ++count.figures;
            count.nodes += nodes;
            count.bones += bones;
        }
    }
    return {};
}

// The figures' check, with what it looked at on standard output; false (and why on standard error) when a figure
// stands wrong or fewer than `least` figures were drawn to look at.
bool FiguresStandRight(const char* where, int least)
{
    FigureCount count;
    const std::string fault = FigureFault(count);
    std::printf("client frame: %s, %d units, %d figures of %d objects and %d bones looked at\n", where, count.units,
                count.figures, count.nodes, count.bones);
    if (!fault.empty() || count.figures < least) {
        std::fprintf(stderr, "client frame: %s, the figures do not stand where the server put them: %s\n", where,
                     fault.empty() ? ("only " + std::to_string(count.figures) + " figures").c_str()
                                   : fault.c_str());
        return false;
    }
    return true;
}

struct FrameFigures
{
    double thread = 0; // seconds a frame of the frames' thread, median of the rounds
    double others = 0; // seconds a frame of the process's other threads (Mesa's), median of the rounds
    double all = 0;    // seconds a frame of every thread of the process, median of the rounds
    double wall = 0;   // seconds a frame on the wall clock, median of the rounds
    size_t rounds = 0;
    double screen = 0; // in a real window: seconds a frame of the X server's processor time, mean of the rounds
};

double ProcessSeconds()
{
    timespec process = {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
    return static_cast<double>(process.tv_sec) + static_cast<double>(process.tv_nsec) * 1e-9;
}

// Times rounds of `frames` calls of `frame` on the calling thread and on the whole process, after `warm` untimed
// ones; the medians of the rounds. `frame` says false when it could not go on.
template <class Frame> class FrameRounds
{
public:
    FrameRounds(Frame frame, int frames, int warm) : m_frame(frame), m_frames(frames), m_warm(warm) {}
    bool Round()
    {
        for (int i = 0; i < m_warm; ++i)
            if (!m_frame())
                return false;
        const auto wallStart = std::chrono::steady_clock::now();
        const double processStart = ProcessSeconds();
        const double threadStart = bench::ThreadSeconds();
        for (int i = 0; i < m_frames; ++i)
            if (!m_frame())
                return false;
        const double thread = bench::ThreadSeconds() - threadStart;
        const double all = ProcessSeconds() - processStart;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        m_threads.push_back(thread / m_frames);
        m_others.push_back((all - thread) / m_frames);
        m_alls.push_back(all / m_frames);
        m_walls.push_back(wall / m_frames);
        return true;
    }
    FrameFigures Figures() const
    {
        if (m_threads.empty())
            return {};
        return {bench::MedianValue(m_threads), bench::MedianValue(m_others), bench::MedianValue(m_alls),
                bench::MedianValue(m_walls), m_threads.size()};
    }

private:
    Frame m_frame;
    int m_frames, m_warm;
    std::vector<double> m_threads, m_others, m_alls, m_walls;
};

// Rounds of the client's frames; with a reference, each round of the client's is followed by one of the
// reference's, so that both see the same load of the machine.
FrameFigures MeasureFrames(ClientRun& client, int rounds, int frames, bench::GlQuadFrame* reference = nullptr,
                           FrameFigures* referenceFigures = nullptr)
{
    // After the reference's frames the client's first turns pay for taking its contexts back: a few go untimed, as
    // the reference's first frames after the client's (whose last frames the rasteriser may still be drawing).
    constexpr int kWarm = 3;
    auto turn = [&client] { return client.running && (client.running = client.Turn()); };
    auto draw = [reference] {
        reference->Frame();
        return true;
    };
    FrameRounds clientRounds(turn, frames, reference ? kWarm : 0);
    FrameRounds referenceRounds(draw, frames, kWarm);
    for (int r = 0; r < rounds; ++r) {
        if (!clientRounds.Round())
            return {};
        if (reference)
            referenceRounds.Round();
    }
    if (referenceFigures)
        *referenceFigures = referenceRounds.Figures();
    return clientRounds.Figures();
}

constexpr int kFrames = 200;
// The zone's own units (the player, the NPCs, the other player, the devil: at least this many), and the crowd's
// frame: this many in view.
constexpr int kFewUnits = 4;
constexpr int kCrowdUnits = 200;

int UnitsInView()
{
    const RvUnitInfo* units = RvUnitInfo::Find();
    return units ? units->GetInViewCount() : 0;
}
// What the process holds: its resident set and the bytes its heap has handed out.
struct MemoryFigures
{
    unsigned frame = 0; // of the zone
    double resident = 0, heap = 0; // bytes
};
MemoryFigures MemoryAt(unsigned frame)
{
    MemoryFigures figures;
    figures.frame = frame;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            figures.resident = std::atof(line.c_str() + 6) * 1024.0;
    const struct mallinfo2 heap = mallinfo2();
    figures.heap = static_cast<double>(heap.uordblks + heap.hblkhd);
    return figures;
}
// The zone's frames from the one after 2,000 (or the next, where more have gone) to 18,000 later: what the process
// holds at both ends.
std::pair<MemoryFigures, MemoryFigures> MeasureZoneMemory(ClientRun& client)
{
    constexpr unsigned kFirst = 2000, kLater = 18000;
    while (client.running && client.ZoneFrames() < kFirst)
        client.running = client.Turn();
    const MemoryFigures first = MemoryAt(client.ZoneFrames());
    while (client.running && client.ZoneFrames() < first.frame + kLater)
        client.running = client.Turn();
    if (!client.running)
        return {};
    return {first, MemoryAt(client.ZoneFrames())};
}

constexpr const char* kWindowSide = "--zone-in-a-window=";

// The processor time a process has used (its user and system time), in seconds; 0 when it cannot be read.
double ProcessSecondsOf(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t name = text.rfind(')');
    if (name == std::string::npos)
        return 0;
    // After the name: state, then fields 4 to 13, then utime and stime (fields 14 and 15).
    std::istringstream fields(text.substr(name + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14)
            ticks += std::atof(field.c_str());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

constexpr const char* kScreenPid = "TALVERI_BENCH_SCREEN_PID";

// The window's side, in a process of its own (the platform chooses real windows once a process): the client as the
// headless side runs it, into the zone, its frames shown in a real window on the display the parent started; the
// medians go to the file, as "WALL ALL THREAD ROUNDS SCREEN" (seconds a frame: wall, every thread, the frames'
// thread; the X server's processor time a frame, the mean of the rounds' frames).
int ZoneInAWindow(const char* file, int rounds)
{
    setenv("TALVERI_PLATFORM_WINDOW", "window", 1);
    const char* screenPid = std::getenv(kScreenPid);
    const int server = screenPid ? std::atoi(screenPid) : -1;
    auto* client = new ClientRun(ClientRun::kTitleTurns + 1);
    FrameFigures zone;
    double screen = 0;
    if (client->running && client->LogIn() &&
        client->TurnUntil([](const std::string&) { return UnitsInView() >= kFewUnits; }) &&
        FiguresStandRight("in the zone, in a real window", kFewUnits)) {
        const double screenStart = server > 0 ? ProcessSecondsOf(server) : 0;
        const unsigned turnsStart = client->turns;
        zone = MeasureFrames(*client, rounds, kFrames);
        if (server > 0 && client->turns > turnsStart)
            screen = (ProcessSecondsOf(server) - screenStart) / (client->turns - turnsStart);
    }
    delete client;
    FILE* out = std::fopen(file, "w");
    if (!out)
        return 1;
    std::fprintf(out, "%.9f %.9f %.9f %zu %.9f\n", zone.wall, zone.all, zone.thread, zone.rounds, screen);
    std::fclose(out);
    return zone.rounds ? 0 : 1;
}

// The zone in a real window: Xvfb on a free display, this program again as the window's side on it. Figures of zero
// rounds when there is no Xvfb or the window's side failed (named on standard error).
FrameFigures MeasureWindowedZone(int rounds)
{
    FrameFigures figures;
    desktop_test::VirtualScreen screen;
    std::string error;
    if (!screen.Start(1280, 1024, error)) {
        std::fprintf(stderr, "client frame: no virtual screen for the window's side (%s)\n", error.c_str());
        return figures;
    }
    char pattern[] = "/tmp/talveri-bench-window-XXXXXX";
    const int descriptor = mkstemp(pattern);
    if (descriptor < 0)
        return figures;
    close(descriptor);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string side = std::string(kWindowSide) + pattern;
    const std::string count = std::to_string(rounds);
    std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>(side.c_str()),
                               const_cast<char*>(count.c_str()), nullptr};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0 && std::strncmp(*entry, "WAYLAND_DISPLAY=", 16) != 0)
            environment.emplace_back(*entry);
    environment.push_back("DISPLAY=" + screen.Name());
    environment.push_back(std::string(kScreenPid) + "=" + std::to_string(screen.Pid()));
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    int status = -1;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "client frame: the window's side failed (status %d)\n", status);
    } else if (FILE* in = std::fopen(pattern, "r")) {
        if (std::fscanf(in, "%lf %lf %lf %zu %lf", &figures.wall, &figures.all, &figures.thread, &figures.rounds,
                        &figures.screen) != 5)
            figures = {};
        std::fclose(in);
    }
    std::remove(pattern);
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    // Mesa's rasteriser takes as many threads as the process may use processors, and none when the run is pinned
    // to one core: it then rasterises on the frames' thread. Two threads of its own keep its work beside the frame's.
    setenv("LP_NUM_THREADS", "2", 0);
    if (argc == 3 && std::strncmp(argv[1], kWindowSide, std::strlen(kWindowSide)) == 0)
        return ZoneInAWindow(argv[1] + std::strlen(kWindowSide), std::max(1, std::atoi(argv[2])));
    if (!ClearWritesTheFrame()) {
        std::fprintf(stderr, "client frame: the stand-in's Clear did not write the colour and depth asked\n");
        return 1;
    }
    const int rounds = bench::Repetitions(argc, argv, 10);
    // --crowd leaves out the window's side and the memory's frames (to profile the crowd); their rows then miss.
    const bool crowdOnly =
        std::any_of(argv + 1, argv + argc, [](const char* arg) { return std::strcmp(arg, "--crowd") == 0; });
    // The title's frames are measured before the login turn: the settling turns, one turn of counts, the rounds.
    auto* client = new ClientRun(ClientRun::kTitleTurns + 1 + static_cast<unsigned>(rounds * kFrames) + 10);
    FrameFigures title, zone;
    if (client->running) {
        const size_t clears = sim::CallCount(sim::Method::Clear);
        const size_t presents = sim::CallCount(sim::Method::Present);
        client->Turn();
        std::printf("client frame: windows shown at the title: %s\n",
                    RvUI_InterfaceManager::DescribeShownWindows().c_str());
        std::printf("client frame: %zu Clear and %zu Present calls a frame\n",
                    sim::CallCount(sim::Method::Clear) - clears, sim::CallCount(sim::Method::Present) - presents);
        title = MeasureFrames(*client, rounds, kFrames);
    }
    // The reference: one textured full-screen quad of plain GL, its rounds between the zone's. It is made once the
    // stand-in has opened the process's EGL display with its settings, as the program opens it.
    FrameFigures reference;
    auto* quad = new bench::GlQuadFrame(kWidth, kHeight, 1, false);
    bool figuresRight = true;
    int fewInView = 0;
    if (client->running && client->LogIn()) {
        std::printf("client frame: windows shown in the zone: %s\n",
                    RvUI_InterfaceManager::DescribeShownWindows().c_str());
        client->TurnUntil([](const std::string&) { return UnitsInView() >= kFewUnits; });
        figuresRight = FiguresStandRight("in the zone", kFewUnits);
        fewInView = UnitsInView();
        if (figuresRight)
            zone = MeasureFrames(*client, rounds, kFrames, quad->Ready() ? quad : nullptr, &reference);
    }
    // The window's side after the headless one (whose client now waits, turning no frame): the two never share the
    // cores.
    const FrameFigures window = zone.rounds && !crowdOnly ? MeasureWindowedZone(rounds) : FrameFigures{};
    // Memory in the zone over 18,000 more of its frames (the client alone, as in the headless rounds).
    const auto [memoryBefore, memoryAfter] = zone.rounds && client->running && figuresRight && !crowdOnly
                                                 ? MeasureZoneMemory(*client)
                                                 : std::pair<MemoryFigures, MemoryFigures>{};
    // The crowd: the server fills the zone up to 200 units walking in view; once the client shows them, and a few
    // seconds of turns have settled their loading, their frames.
    FrameFigures crowd;
    int crowdInView = 0;
    if (zone.rounds && client->running && figuresRight) {
        const size_t draws = sim::CallCount(sim::Method::DrawIndexedPrimitive);
        client->Turn();
        std::printf("client frame: %d units in view, %zu indexed draws a frame\n", fewInView,
                    sim::CallCount(sim::Method::DrawIndexedPrimitive) - draws);
        client->FollowWallClock();
        RvUnitInfo* units = RvUnitInfo::Find();
        client->server.Steer("crowd fill " + std::to_string(kCrowdUnits - (units ? units->GetUnitCount() : 0)));
        client->TurnUntil([](const std::string&) { return UnitsInView() >= kCrowdUnits; });
        for (int i = 0; i < 300 && client->running; ++i)
            client->running = client->Turn();
        crowdInView = UnitsInView();
        const size_t crowdDraws = sim::CallCount(sim::Method::DrawIndexedPrimitive);
        client->Turn();
        std::printf("client frame: %d units in view with the crowd, %zu indexed draws a frame\n", crowdInView,
                    sim::CallCount(sim::Method::DrawIndexedPrimitive) - crowdDraws);
        figuresRight = FiguresStandRight("in the zone with the crowd", kCrowdUnits / 2);
        if (figuresRight && crowdInView >= kCrowdUnits)
            crowd = MeasureFrames(*client, rounds, kFrames);
        else if (figuresRight)
            std::fprintf(stderr, "client frame: only %d units came into view of the %d asked\n", crowdInView,
                         kCrowdUnits);
    }
    if (memoryAfter.frame)
        std::printf("client in the zone: %.1f MB resident, %.1f MB of the heap in use after %u frames; %.1f MB "
                    "resident, %.1f MB of the heap after %u frames: %+.3f KB resident, %+.3f KB of the heap a frame\n",
                    memoryBefore.resident / 1e6, memoryBefore.heap / 1e6, memoryBefore.frame,
                    memoryAfter.resident / 1e6, memoryAfter.heap / 1e6, memoryAfter.frame,
                    (memoryAfter.resident - memoryBefore.resident) / 1e3 / (memoryAfter.frame - memoryBefore.frame),
                    (memoryAfter.heap - memoryBefore.heap) / 1e3 / (memoryAfter.frame - memoryBefore.frame));
    if (crowd.rounds)
        std::printf("client frame in the zone with %d units in view: %.3f ms wall, %.3f ms of every thread: %.3f ms of "
                    "the frames' thread a frame, median of %zu rounds of %d frames; with %d units %.3f ms wall, "
                    "%.3f ms of every thread, %.3f ms of the frames' thread\n",
                    crowdInView, crowd.wall * 1e3, crowd.all * 1e3, crowd.thread * 1e3, crowd.rounds, kFrames,
                    fewInView, zone.wall * 1e3, zone.all * 1e3, zone.thread * 1e3);
    if (window.rounds)
        std::printf("client frame in the zone in a real window (Xvfb): %.3f ms wall, %.3f ms of every thread, %.3f ms of "
                    "the frames' thread a frame, median of %zu rounds of %d frames, and %.3f ms of the X server's "
                    "processor time a frame (mean); headless %.3f ms wall, %.3f ms of every thread, %.3f ms of the "
                    "frames' thread\n",
                    window.wall * 1e3, window.all * 1e3, window.thread * 1e3, window.rounds, kFrames,
                    window.screen * 1e3, zone.wall * 1e3, zone.all * 1e3, zone.thread * 1e3);
    if (reference.rounds)
        std::printf("one textured full-screen quad of plain GL (clear, one quad, flush), 1024 x 768: %.3f ms wall, "
                    "%.3f ms of every thread a frame, median of %zu rounds of %d frames, each after a round of the "
                    "zone's\n",
                    reference.wall * 1e3, reference.all * 1e3, reference.rounds, kFrames);
    if (reference.rounds && zone.rounds)
        std::printf("client frame in the zone / the quad: %.2f x its wall time, %.2f x its processor time of every "
                    "thread\n",
                    zone.wall / reference.wall, zone.all / reference.all);
    for (const auto& [where, figures] : {std::pair<const char*, FrameFigures&>{"at the title", title},
                                         std::pair<const char*, FrameFigures&>{"in the zone", zone}})
        if (figures.rounds)
            std::printf("client frame %s, sample folder: %.3f ms wall, %.3f ms of every thread: %.3f ms of the frames' "
                        "thread, %.3f ms of the other threads (Mesa's GL thread and rasteriser) a frame, median of %zu "
                        "rounds of %d frames\n",
                        where, figures.wall * 1e3, figures.all * 1e3, figures.thread * 1e3, figures.others * 1e3,
                        figures.rounds, kFrames);
    bench::Ratios ratios;
    ratios.Add("Direct3D 9 stand-in Clear, 1024 x 768 colour, depth and stencil / memset", "BM_Clear_Project",
               {"BM_Clear_Memset"}, 0.5);
    // What a frame costs the player: its wall time and the processor time of every thread of the process, each
    // against a frame of 60 a second; beside them the client's own thread against its share. A frame that could not
    // be measured gives the ratio 0: the row misses.
    const auto Budget = [](double seconds, double budget) { return seconds > 0 ? budget / seconds : 0; };
    for (const auto& [where, figures] :
         {std::pair<const char*, FrameFigures&>{"at the title, sample folder", title},
          std::pair<const char*, FrameFigures&>{"in the zone, sample folder and server", zone}}) {
        const std::string place = std::string("client frame ") + where;
        ratios.AddMeasured(place + ", wall time / 1/60 s", Budget(figures.wall, 1.0 / 60.0), 1.0, figures.rounds);
        ratios.AddMeasured(place + ", processor time of every thread / 1/60 s", Budget(figures.all, 1.0 / 60.0), 1.0,
                           figures.rounds);
        ratios.AddMeasured(place + ", the client's own thread / 0.5 ms", Budget(figures.thread, 0.5e-3), 1.0,
                           figures.rounds);
    }
    // The zone's fill against what the rasteriser needs for one textured quad over the screen: at most 2.5 times its
    // wall time (the same rounds' medians).
    ratios.AddMeasured("client frame in the zone, wall time / one textured full-screen quad of plain GL",
                       zone.wall > 0 && reference.wall > 0 ? reference.wall / zone.wall : 0, 1.0 / 2.5,
                       std::min(zone.rounds, reference.rounds));
    // A real window costs what headless costs: its frames a second at least 0.9 of the headless ones.
    ratios.AddMeasured("client frame in the zone, frames a second in a real window (Xvfb) / headless",
                       window.wall > 0 && zone.wall > 0 ? zone.wall / window.wall : 0, 0.9,
                       std::min(window.rounds, zone.rounds));
    // A crowd: the frame with 200 units in view costs at most twice the frame with the zone's own few, and the
    // client's own thread stays under 2 ms of it.
    ratios.AddMeasured("client frame in the zone, wall time with its own few units in view / with 200 units in view",
                       crowd.wall > 0 && zone.wall > 0 ? zone.wall / crowd.wall : 0, 0.5,
                       std::min(crowd.rounds, zone.rounds));
    ratios.AddMeasured("client frame in the zone with 200 units in view, the client's own thread / 2 ms",
                       Budget(crowd.thread, 2e-3), 1.0, crowd.rounds);
    // Memory stays flat in the zone: after 20,000 frames the process holds at most 0.5 % more than after 2,000.
    ratios.AddMeasured("client in the zone, resident memory after 2,000 frames / after 20,000 frames",
                       memoryAfter.resident > 0 ? memoryBefore.resident / memoryAfter.resident : 0, 0.995,
                       memoryAfter.frame ? 1 : 0);
    int result = bench::Run(argc, argv, ratios);
    // Figures that stand wrong make every figure of the zone a measure of another frame: the run fails.
    if (!figuresRight)
        result = 1;
    delete client;
    delete quad;
    return result;
}
