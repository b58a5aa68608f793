// The headless frame: the Direct3D 9 stand-in's full-screen Clear of colour, depth and stencil
// (1024 x 768, X8R8G8B8 and D24S8) against a memset of the same bytes, and one frame of the
// whole client at its title screen against a budget of 0.5 ms of processor time. The client runs
// as the program does, on the sample folder (written by make_sample_game: its theme, tables,
// pictures and the title's windows), in this process on the fake clock; its frame is the CPU time
// of the thread that runs it, and the time other threads of the process (the rasteriser's) take
// a frame is printed beside it. The Clear must leave the bytes the memset writes.

#include "bench/bench_pairs.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/TalveriClient/TalveriClientSession.h"
#include "client/app/RvClientApplication.h"
#include "platform/testing/clock.h"
#include "platform/testing/d3d9.h"

#include <benchmark/benchmark.h>
#include <d3d9.h>
#include <gfc/GApplication.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <time.h>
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
    }
    ~ClearDevice()
    {
        if (back)
            back->Release();
        if (depth)
            depth->Release();
        if (device)
            device->Release();
        if (direct3D)
            direct3D->Release();
    }

    bool Clear() { return device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, kColour,
                                        1.0f, 0) == D3D_OK; }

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
        if (!device.Clear()) {
            state.SkipWithError("Clear failed");
            break;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Clear_Project);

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
BENCHMARK(BM_Clear_Memset);

bool ClearWritesTheFrame()
{
    ClearDevice& device = ClearDevice::Get();
    if (!device.device || !device.back || !device.depth || !device.Clear())
        return false;
    std::vector<BYTE> colour = sim::Bytes(device.back);
    std::vector<BYTE> depth = sim::Bytes(device.depth);
    if (colour.size() != kWidth * kHeight * 4 || depth.size() != kWidth * kHeight * 4)
        return false;
    for (size_t i = 0; i < colour.size(); i += 4) {
        uint32_t c;
        uint32_t d;
        std::memcpy(&c, colour.data() + i, 4);
        std::memcpy(&d, depth.data() + i, 4);
        if (c != kColour || d != 0xFFFFFF00u)
            return false;
    }
    return true;
}

// The client, started once in a folder of its own with the fake clock; each iteration is one
// turn of its frame (input, the task manager's tick with the 3D stage and the UI, present).
struct ClientRun
{
    plat::testing::FakeClockScope clock;
    std::filesystem::path folder;
    TalveriClientSession session;
    bool running = false;

    ClientRun()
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
        std::filesystem::current_path(folder / "sample" / "Game" / "Client");
        // As a player does: a key skips the opening, and the title's login window waits.
        setenv("TALVERI_PLATFORM_INPUT", "30 key SPACE", 1);
        running = session.Start("") == 0;
        // The turns before the first timed one settle the start-up's work and bring the title.
        for (int i = 0; running && i < 300; ++i)
            running = Turn();
    }
    // One turn of the program's loop: its window's messages, then the frame; the clock moves on 16 ms.
    bool Turn()
    {
        int exitCode = 0;
        RvClientApplication* app = session.GetApplication();
        if (!app->GetWindowManager()->Pump(&exitCode))
            return false;
        app->OnIdle();
        plat::testing::AdvanceFakeClock(16);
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
};

ClientRun* g_client = nullptr;

void BM_ClientFrame(benchmark::State& state)
{
    if (!g_client || !g_client->running) {
        state.SkipWithError("the client did not start");
        return;
    }
    for (auto _ : state)
        if (!g_client->Turn()) {
            state.SkipWithError("the client's window closed");
            break;
        }
}
BENCHMARK(BM_ClientFrame);

} // namespace

int main(int argc, char** argv)
{
    if (!ClearWritesTheFrame()) {
        std::fprintf(stderr, "client frame: the stand-in's Clear did not write the colour and depth asked\n");
        return 1;
    }
    g_client = new ClientRun;
    if (g_client->running) {
        const size_t clears = sim::CallCount(sim::Method::Clear);
        const size_t presents = sim::CallCount(sim::Method::Present);
        g_client->Turn();
        std::printf("client frame: windows shown at the title: %s\n",
                    RvUI_InterfaceManager::DescribeShownWindows().c_str());
        std::printf("client frame: %zu Clear and %zu Present calls a frame\n", sim::CallCount(sim::Method::Clear) - clears,
                    sim::CallCount(sim::Method::Present) - presents);
    }
    if (g_client->running) {
        // The other threads' share: the process's processor time over that of the frames' thread.
        constexpr int kFrames = 300;
        timespec process = {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
        const double processStart = static_cast<double>(process.tv_sec) + static_cast<double>(process.tv_nsec) * 1e-9;
        const double threadStart = bench::ThreadSeconds();
        for (int i = 0; i < kFrames; ++i)
            g_client->Turn();
        const double thread = bench::ThreadSeconds() - threadStart;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
        const double all = static_cast<double>(process.tv_sec) + static_cast<double>(process.tv_nsec) * 1e-9 -
                           processStart;
        std::printf("client frame on the sample folder: %.3f ms of the frames' thread, %.3f ms of the other threads "
                    "(the rasteriser's) a frame\n",
                    thread * 1e3 / kFrames, (all - thread) * 1e3 / kFrames);
    }
    bench::Ratios ratios;
    ratios.Add("Direct3D 9 stand-in Clear, 1024 x 768 colour, depth and stencil / memset", "BM_Clear_Project",
               {"BM_Clear_Memset"}, 0.5);
    ratios.AddBudget("client frame at the title, sample folder, its thread's processor time / 0.5 ms",
                     "BM_ClientFrame", 0.5e-3, 1.0);
    int result = bench::Run(argc, argv, ratios);
    delete g_client;
    return result;
}
