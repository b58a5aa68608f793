// The headless frame: the Direct3D 9 stand-in's full-screen Clear of colour, depth and stencil
// (1024 x 768, X8R8G8B8 and D24S8) against a memset of the same bytes, and one frame of the
// whole client, run in this process on the fake clock at its title screen, against a budget of
// 0.5 ms of processor time. The Clear must leave the bytes the memset writes.

#include "bench/bench_pairs.h"
#include "client/TalveriClient/TalveriClientSession.h"
#include "client/app/RvClientApplication.h"
#include "platform/testing/clock.h"
#include "platform/testing/d3d9.h"

#include <benchmark/benchmark.h>
#include <d3d9.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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
        std::filesystem::current_path(folder);
        std::ofstream(folder / "OutsideOption.txt") << "-ResolutionX 1024\n-ResolutionY 768\n";
        running = session.Start("") == 0;
        // The frames before the first timed one settle the start-up's work.
        for (int i = 0; running && i < 120; ++i)
            session.GetApplication()->OnIdle();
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
    RvClientApplication* app = g_client->session.GetApplication();
    for (auto _ : state)
        app->OnIdle();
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
        g_client->session.GetApplication()->OnIdle();
        std::printf("client frame: %zu Clear and %zu Present calls a frame\n", sim::CallCount(sim::Method::Clear) - clears,
                    sim::CallCount(sim::Method::Present) - presents);
    }
    bench::Ratios ratios;
    ratios.Add("Direct3D 9 stand-in Clear, 1024 x 768 colour, depth and stencil / memset", "BM_Clear_Project",
               {"BM_Clear_Memset"}, 0.5);
    ratios.AddBudget("empty client frame at the title screen, processor time / 0.5 ms", "BM_ClientFrame", 0.5e-3, 1.0);
    int result = bench::Run(argc, argv, ratios);
    delete g_client;
    return result;
}
