// The UI toolkit stand-in's frame: 100 windows of 20 controls each (input, update, layout and paint into the
// recorder), and that frame's rasterisation at 1024 x 768, each against a memcpy of the screen's bytes. The
// two sides run interleaved; each ratio printed is the median of project speed / reference speed.

#include "bench/bench_pairs.h"

#include <gfc/GApplication.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GLayout.h>
#include <gfc/GWindowCtrl.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// One static Scene, built on first use, holds the kit, its windows and the target bitmap for main
// and for the frame and rasterise benchmarks. Frame leaves its operations in the display's draw
// context and Rasterise reads them from there, so a Frame has to come first. main checks a frame,
// its pixels and a copy, lets the benchmark library run and report the registered functions, then
// times the ratios itself with MedianRatio. A failed check and a missed ratio both end in exit
// status 1.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kWindows = 100;
constexpr int kControlsPerWindow = 20;

struct Scene
{
    GApplication application;
    GDisplayDriverD3D9 display;
    std::vector<GWindowCtrl*> windows;
    GBitmap* screen = nullptr;
    int frame = 0;

    Scene()
    {
        GfcStartKit();
        GRegisterThemeDriver(GThemeDriver{kGStubThemeDriverName, &GCreateStubTheme});
        application.SetDisplayDriver(&display);
        // The right and bottom edges are inclusive, hence the - 1: a width of 1024 covers columns
        // 0 to 1023.
        application.SetMainFormRect(GRect{0, 0, kWidth - 1, kHeight - 1});
        application.SetThemeFile("BitmapTheme.thm");
        application.Initialize();
        GFormCtrl* desktop = new GFormCtrl(0x1100, GRect(), 0x40014C0);
        application.SetRootCtrl(desktop);
        // Drops the creating reference once the application holds the control. desktop is still
        // used below, so it lives on the application's reference from here; controls, layouts and
        // windows are handed over the same way.
        desktop->Release();
        for (int w = 0; w < kWindows; ++w) {
            // Ten columns by ten rows: window 37 sits at column 7, row 3, so at (672, 216). The
            // step of 96 x 72 is smaller than the size of 120 x 100, so neighbours overlap by 24
            // and 28 pixels, and window 99 at (864, 648) still fits the screen.
            GWindowCtrl* window = new GWindowCtrl(0x1100, GRectFromSize((w % 10) * 96, (w / 10) * 72, 120, 100));
            GVBoxLayout* layout = new GVBoxLayout(1, 0);
            window->SetLayout(layout);
            for (int c = 0; c < kControlsPerWindow; ++c) {
                GCtrl* control;
                if (c % 2 == 0) {
                    GImageCtrl* image = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, GFC_CF_IMAGE_INNERFILL);
                    // Adding w changes the low byte alone, from 0x80 to 0xE3 at window 99, so
                    // every window gets its own colour without a carry.
                    image->Properties().SetColor(GFC_Control_Image_Color_Inner, 0xC0204080u + static_cast<GColor>(w));
                    control = image;
                } else {
                    GLabelCtrl* label = new GLabelCtrl();
                    label->Init(u"Label", GFC_CF_LABEL_LEFT);
                    control = label;
                }
                // Twenty controls of height 5 add up to the window's height of 100.
                layout->AddControl(control, 0)->SetFixedHeight(5);
                control->Release();
            }
            layout->Release();
            desktop->AddChild(window);
            windows.push_back(window);
            window->Release();
        }
        screen = GBitmap::Create(kWidth, kHeight);
    }
    ~Scene()
    {
        // Runs while display is still alive, since members are destroyed after this body; Shutdown
        // therefore comes before the display driver goes.
        screen->Release();
        application.Shutdown();
    }

    // One UI frame: a pointer move, the update, every window laid out again, the paint into the recorder.
    size_t Frame()
    {
        // Counted up first, so the first frame puts the pointer at (7, 5); the remainders keep it
        // on the screen however long the run lasts.
        ++frame;
        GInputMessage move;
        move.id = GFC_Input_Mouse_Message_OnMove;
        move.x = (frame * 7) % kWidth;
        move.y = (frame * 5) % kHeight;
        application.ProcessInput(move);
        application.Update(frame / 60.0);
        for (GWindowCtrl* window : windows)
            window->LayoutChildren();
        application.Draw();
        return display.GetDrawContext().OperationCount();
    }
    void Rasterise() { GRasterise(display.GetDrawContext(), *screen); }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

struct Copy
{
    // Source and target start out different, so the comparison in main would notice a copy that
    // never took place.
    std::vector<uint32_t> source = std::vector<uint32_t>(static_cast<size_t>(kWidth) * kHeight, 0x11223344u);
    std::vector<uint32_t> target = std::vector<uint32_t>(static_cast<size_t>(kWidth) * kHeight, 0);
    void Run()
    {
        std::memcpy(target.data(), source.data(), source.size() * 4);
        // Without this the compiler could drop the memcpy, as the loop never reads the target.
        benchmark::ClobberMemory();
    }
};

void BM_GfcFrame_Project(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Frame());
}

void BM_GfcRasterise_Project(benchmark::State& state)
{
    Scene& scene = TheScene();
    // Recorded once ahead of the loop, so the loop times rasterising alone.
    scene.Frame();
    for (auto _ : state) {
        scene.Rasterise();
        benchmark::ClobberMemory();
    }
}

void BM_ScreenCopy_Reference(benchmark::State& state)
{
    Copy copy;
    for (auto _ : state)
        copy.Run();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 4);
}

BENCHMARK(BM_GfcFrame_Project)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GfcRasterise_Project)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenCopy_Reference)->Unit(benchmark::kMicrosecond);

template <class F>
double Seconds(F&& f, int iterations)
{
    // The clock is read once before and once after the whole batch, which spreads its own cost
    // over all the calls; the result is the mean time of one call.
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / iterations;
}

// project speed / reference speed = reference time / project time, median of interleaved rounds.
template <class P, class R>
double MedianRatio(P&& project, R&& reference, int rounds = 15, int iterations = 20)
{
    std::vector<double> ratios;
    for (int r = 0; r < rounds; ++r) {
        // Both sides are timed back to back within a round, so a slow spell of the machine tends
        // to hit both. With p at 2 ms and q at 1 ms the round gives 0.5.
        double p = Seconds(project, iterations);
        double q = Seconds(reference, iterations);
        ratios.push_back(q / p);
    }
    std::sort(ratios.begin(), ratios.end());
    // With 15 rounds this is index 7, the middle value; rounds must be at least 1.
    return ratios[ratios.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    Scene& scene = TheScene();
    Copy copy;
    // Both sides' output is checked before any speed is compared.
    size_t ops = scene.Frame();
    // Half of a window's controls are images with one operation, half are labels with five, one
    // for each letter of the text: 100 * 10 * 6 = 6000.
    const size_t expected = static_cast<size_t>(kWindows) * (kControlsPerWindow / 2) * (1 + 5);
    copy.Run();
    scene.Rasterise();
    // The front window's first image control at its top-left pixel.
    GColor front = scene.screen->GetPixel(9 * 96 + 1, 9 * 72 + 1);
    // The second Frame runs last and must record the same count, which shows that operations do
    // not pile up from frame to frame.
    if (ops != expected || std::memcmp(copy.target.data(), copy.source.data(), copy.source.size() * 4) != 0 ||
        front == 0xFF000000u || scene.Frame() != ops) {
        std::fprintf(stderr, "gfc_bench: unexpected output (%zu operations, %zu expected, pixel %08X)\n", ops,
                     expected, front);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    double frame = MedianRatio([&] { benchmark::DoNotOptimize(scene.Frame()); }, [&] { copy.Run(); });
    scene.Frame();
    double raster = MedianRatio([&] { scene.Rasterise(); benchmark::ClobberMemory(); }, [&] { copy.Run(); });
    bench::Ratios ratios;
    // A ratio of 0.5 means a frame may take twice as long as the memcpy, and 0.125 below means
    // eight times. The 15 equals MedianRatio's default number of rounds.
    ratios.AddMeasured("UI kit frame, 100 windows x 20 controls / memcpy of 1024 x 768 x 4", frame, 0.5, 15);
    ratios.AddMeasured("UI kit rasterisation of that frame / memcpy (within a factor of 8)", raster, 0.125,
                       15);
    const int misses = ratios.PrintTable();
    benchmark::Shutdown();
    return misses > 0 ? 1 : 0;
}
