// Creating the renderer on each tier of the software machine: the device-type fallbacks, the
// presentation parameters handed to CreateDevice and the failure texts.

#include "tests/support/DX9RendererFixture.h"

#include "engine/system/Ni2DBuffer.h"
#include "platform/testing/modules.h"

#include <functional>

namespace talveri::test {
namespace {

using Renderer = NiDX9Renderer;

// Adds nothing to the base fixture and only gives these tests a suite name of their own. The
// renderer handle, the window helpers and the machine set-up all come from DX9RendererFixture.
class NiDX9RendererCreationTest : public DX9RendererFixture
{
};

// One row of the table: a machine, the arguments for Create, then the expected outcome. Rows are
// filled by position, so a field added or moved here has to be added or moved in every row as
// well.
struct CreationCase
{
    const char* name;
    // A std::function rather than a plain pointer, so a row can name a stock profile or pass a
    // lambda that alters one first.
    std::function<sim::MachineProfile()> machine;
    std::function<void()> steer; // after the machine is described
    // These nine numbers stand in every row in this order, which is not the order Create takes
    // them in. In LockableMultithreaded, for example, the 1 after the device type is the
    // frame-buffer mode and the next 1 is the back-buffer count.
    unsigned int width, height, flags, deviceType, frameBufferMode, swapEffect, backBuffers, interval, refresh;
    bool created;
    // The length counts too: it is the exact number of CreateDevice calls expected, so an empty
    // list means that no device may even be tried.
    std::vector<DWORD> behaviours; // of each CreateDevice call, in order
    const char* lastError;         // after a failed creation
    // Runs for failed rows too, with a null renderer and perhaps no calls, so a check on such a
    // row must use neither. Null when the row has nothing more to test.
    std::function<void(const std::vector<sim::Call>&, Renderer*)> check;
};

// Needs at least one recorded call, since back() on an empty vector is undefined. A call recorded
// without parameters gives a zeroed structure, so the comparisons fail with readable values.
D3DPRESENT_PARAMETERS LastParameters(const std::vector<sim::Call>& kCalls)
{
    return kCalls.back().presentParameters.value_or(D3DPRESENT_PARAMETERS{});
}

TEST_F(NiDX9RendererCreationTest, TiersFallbacksAndParameters)
{
    // Direct3D accepts the pure-device flag only together with hardware vertex processing, so the
    // two are expected as a pair.
    const DWORD PURE_HW = D3DCREATE_PUREDEVICE | D3DCREATE_HARDWARE_VERTEXPROCESSING;
    const CreationCase cases[] = {
        // A shader-model-2 machine: one pure hardware device, X8R8G8B8 with D24X8 (nearest to
        // 32 depth bits without stencil), the window's size taken by Direct3D.
        {"ShaderModel2",
         sim::ShaderModel2,
         nullptr,
         0,
         0,
         0,
         0,
         0,
         0,
         1,
         0,
         0,
         true,
         {PURE_HW},
         "",
         [](const std::vector<sim::Call>& kCalls, Renderer* pkRenderer) {
             D3DPRESENT_PARAMETERS kParams = LastParameters(kCalls);
             EXPECT_EQ(kParams.BackBufferFormat, D3DFMT_X8R8G8B8);
             EXPECT_EQ(kParams.AutoDepthStencilFormat, D3DFMT_D24X8);
             EXPECT_TRUE(kParams.EnableAutoDepthStencil);
             EXPECT_TRUE(kParams.Windowed);
             EXPECT_EQ(kParams.SwapEffect, D3DSWAPEFFECT_DISCARD);
             EXPECT_EQ(kParams.PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_IMMEDIATE));
             EXPECT_EQ(kParams.hDeviceWindow, RendererWindow());
             // Argument 2 of CreateDevice is the focus window, which is passed apart from the
             // device window in the parameters. The log keeps arguments as 64-bit integers, hence
             // the cast.
             EXPECT_EQ(kCalls.back().args[2], reinterpret_cast<uint64_t>(RendererWindow()));
             // The row asks for 0 by 0, so 320 by 240 can only come from the window. This shows
             // that the renderer takes over the size the device really got.
             EXPECT_EQ(pkRenderer->GetDefaultBackBuffer()->GetWidth(), 320u);
             EXPECT_EQ(pkRenderer->GetDefaultBackBuffer()->GetHeight(), 240u);
             EXPECT_FALSE(pkRenderer->GetSWVertexCapable());
             // Compared as a whole, so one capability bit too many fails as surely as a missing
             // one.
             EXPECT_EQ(pkRenderer->GetFlags(),
                       Renderer::CAPS_HARDWARESKINNING | Renderer::CAPS_NONPOW2_CONDITIONAL_TEXT);
             EXPECT_EQ(pkRenderer->GetMaxBuffersPerRenderTargetGroup(), 4u);
             EXPECT_STREQ(pkRenderer->GetDriverInfo(), "Talveri Software Adapter (HAL-PURE HW VP)");
             EXPECT_EQ(Renderer::LookupFormatBits(D3DFMT_D24S8), 32u);
             EXPECT_EQ(Renderer::LookupFormatBits(D3DFMT_CxV8U8), 16u);
             // The cast passes a bare number as a format. One the lookup has no size for gives 0,
             // so callers can tell it from a real bit count.
             EXPECT_EQ(Renderer::LookupFormatBits(static_cast<D3DFORMAT>(118)), 0u);
         }},
        // Shader model 1: still the pure device, one render target per group.
        {"ShaderModel1",
         sim::ShaderModel1,
         nullptr,
         0,
         0,
         0,
         0,
         0,
         0,
         1,
         0,
         0,
         true,
         {PURE_HW},
         "",
         [](const std::vector<sim::Call>&, Renderer* pkRenderer) {
             EXPECT_EQ(pkRenderer->GetMaxBuffersPerRenderTargetGroup(), 1u);
             // D3DVS_VERSION puts a shader-type marker in the high word, so a plain 0x0101 would
             // not compare equal.
             EXPECT_EQ(pkRenderer->GetVertexShaderVersion(), static_cast<unsigned int>(D3DVS_VERSION(1, 1)));
         }},
        // Without hardware vertex processing the attempts go pure, hardware, mixed, software;
        // software vertex processing blends four matrices.
        {"FixedFunction",
         sim::FixedFunction,
         nullptr,
         0,
         0,
         0,
         0,
         0,
         0,
         1,
         0,
         0,
         true,
         {PURE_HW, D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DCREATE_MIXED_VERTEXPROCESSING,
          D3DCREATE_SOFTWARE_VERTEXPROCESSING},
         "",
         [](const std::vector<sim::Call>&, Renderer* pkRenderer) {
             EXPECT_TRUE(pkRenderer->GetSWVertexCapable());
             EXPECT_EQ(pkRenderer->GetMaxVertexBlendMatrices(), 4u);
             EXPECT_TRUE(pkRenderer->GetFlags() & Renderer::CAPS_HARDWARESKINNING);
             // One text per attempt, matching the four behaviours above. Earlier rows also try
             // devices, so the count relies on the texts starting afresh for each row.
             EXPECT_EQ(CountTexts("NiDX9Renderer::Initialize> Attempting to create rendering device\n"), 4u);
         }},
        // No Direct3D object.
        {"NoDirect3D",
         sim::NoDirect3D,
         nullptr,
         0,
         0,
         0,
         0,
         0,
         0,
         1,
         0,
         0,
         false,
         {},
         "Creation failed: Could not initialize DirectX9",
         nullptr},
        // No "D3D9.DLL" at all.
        {"HiddenLibrary",
         sim::ShaderModel2,
         [] { plat::testing::FailModuleLoad("D3D9.DLL"); },
         0,
         0,
         0,
         0,
         0,
         0,
         1,
         0,
         0,
         false,
         {},
         "Creation failed: Could not initialize DirectX9",
         nullptr},
        // An entry point that cannot be found.
        {"HiddenEntryPoint",
         sim::ShaderModel2,
         [] { plat::testing::HideModuleProc("D3D9.DLL", "Direct3DCreate9"); },
         0,
         0,
         0,
         0,
         0,
         0,
         1,
         0,
         0,
         false,
         {},
         "Creation failed: Could not initialize DirectX9",
         nullptr},
        // Copy swapping takes one back buffer: the count Direct3D wrote back is tried once more.
        {"BackBufferCountWrittenBack",
         sim::ShaderModel2,
         nullptr,
         0,
         0,
         0,
         0,
         0,
         3,
         2,
         0,
         0,
         true,
         {PURE_HW, PURE_HW},
         "",
         [](const std::vector<sim::Call>& kCalls, Renderer*) {
             EXPECT_EQ(kCalls[0].presentParameters->BackBufferCount, 2u);
             // Both calls carry the same behaviour flags: a corrected count is retried on the same
             // device type before any step down to a lesser one.
             EXPECT_EQ(kCalls[1].presentParameters->BackBufferCount, 1u);
             EXPECT_EQ(kCalls[1].presentParameters->SwapEffect, D3DSWAPEFFECT_COPY);
             EXPECT_EQ(CountTexts("NiDX9Renderer::Initialize> Specified number of backbuffers was invalid - trying "
                                  "fewer backbuffers\n"),
                       1u);
         }},
        // Seven back buffers are asked for as three, none as one.
        {"BackBufferCountBounds",
         sim::ShaderModel2,
         nullptr,
         0,
         0,
         0,
         0,
         0,
         0,
         7,
         0,
         0,
         true,
         {PURE_HW},
         "",
         [](const std::vector<sim::Call>& kCalls, Renderer*) {
             // Three is the most back buffers Direct3D 9 allows. With the count lowered
             // beforehand, a single CreateDevice call is enough.
             EXPECT_EQ(LastParameters(kCalls).BackBufferCount, 3u);
         }},
        // A full-screen size the adapter has no mode for: no device is tried.
        {"MissingFullScreenMode",
         sim::ShaderModel2,
         nullptr,
         1000,
         700,
         Renderer::USE_FULLSCREEN,
         0,
         0,
         0,
         1,
         0,
         0,
         false,
         {},
         "Creation failed: Could not match desired fullscreen mode",
         [](const std::vector<sim::Call>&, Renderer*) {
             // The renderer is null and the call list empty here, so only the logged text can be
             // tested.
             EXPECT_EQ(CountTexts("NiDX9Renderer::Initialize> Could not create hardware device of any type - "
                                  "FAILING\n"),
                       1u);
         }},
        // Full screen at 72 Hz takes the closest rate, 75; an interval the device lacks becomes
        // ONE.
        {"FullScreenRateAndInterval",
         sim::ShaderModel2,
         nullptr,
         800,
         600,
         Renderer::USE_FULLSCREEN,
         0,
         0,
         0,
         1,
         3,
         72,
         true,
         {PURE_HW},
         "",
         [](const std::vector<sim::Call>& kCalls, Renderer*) {
             D3DPRESENT_PARAMETERS kParams = LastParameters(kCalls);
             EXPECT_FALSE(kParams.Windowed);
             EXPECT_EQ(kParams.FullScreen_RefreshRateInHz, 75u);
             // The full-screen fallback is ONE, while the windowed row below falls back to
             // IMMEDIATE.
             EXPECT_EQ(kParams.PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_ONE));
             EXPECT_EQ(kParams.BackBufferWidth, 800u);
         }},
        // Windowed, interval TWO becomes IMMEDIATE.
        {"WindowedInterval",
         sim::ShaderModel2,
         nullptr,
         0,
         0,
         0,
         0,
         0,
         0,
         1,
         2,
         0,
         true,
         {PURE_HW},
         "",
         [](const std::vector<sim::Call>& kCalls, Renderer*) {
             EXPECT_EQ(LastParameters(kCalls).PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_IMMEDIATE));
         }},
        // Non-maskable quality 3 on a device with two quality levels becomes 1; multisampling
        // forces discard and one buffer per group.
        {"MultisampleQualityLowered",
         [] {
             sim::MachineProfile kMachine = sim::ShaderModel2();
             // Quality values run from 0 to the level count minus one, so two levels allow 0 and
             // 1, and the requested 3 is lowered to 2 - 1 = 1.
             kMachine.adapters[0].hal.multiSample[0].qualityLevels = 2;
             return kMachine;
         },
         nullptr,
         0,
         0,
         0,
         0,
         0x80000003u,
         2,
         1,
         0,
         0,
         true,
         {PURE_HW},
         "",
         [](const std::vector<sim::Call>& kCalls, Renderer* pkRenderer) {
             D3DPRESENT_PARAMETERS kParams = LastParameters(kCalls);
             EXPECT_EQ(kParams.MultiSampleType, D3DMULTISAMPLE_NONMASKABLE);
             EXPECT_EQ(kParams.MultiSampleQuality, 1u);
             // The row asks for swap effect 2, so DISCARD here shows the request being overridden.
             // Direct3D 9 multisamples only with that swap effect.
             EXPECT_EQ(kParams.SwapEffect, D3DSWAPEFFECT_DISCARD);
             // The same machine gives 4 in the first row, so the drop to 1 comes from
             // multisampling alone.
             EXPECT_EQ(pkRenderer->GetMaxBuffersPerRenderTargetGroup(), 1u);
         }},
        // Sixteen-bit buffers with a stencil: X1R5G5B5 comes before R5G6B5, and (15, 1) finds D15S1.
        {"SixteenBitStencil",
         sim::ShaderModel2,
         nullptr,
         0,
         0,
         Renderer::USE_16BITBUFFERS | Renderer::USE_STENCIL,
         0,
         0,
         0,
         1,
         0,
         0,
         true,
         {PURE_HW},
         "",
         [](const std::vector<sim::Call>& kCalls, Renderer*) {
             D3DPRESENT_PARAMETERS kParams = LastParameters(kCalls);
             EXPECT_EQ(kParams.BackBufferFormat, D3DFMT_X1R5G5B5);
             // 15 depth bits and 1 stencil bit fill the 16 bits that the flags ask for.
             EXPECT_EQ(kParams.AutoDepthStencilFormat, D3DFMT_D15S1);
         }},
        // Lockable back buffer, multithreaded device.
        {"LockableMultithreaded",
         sim::ShaderModel2,
         nullptr,
         0,
         0,
         Renderer::USE_MULTITHREADED,
         0,
         1,
         0,
         1,
         0,
         0,
         true,
         {PURE_HW | D3DCREATE_MULTITHREADED},
         "",
         [](const std::vector<sim::Call>& kCalls, Renderer*) {
             EXPECT_EQ(LastParameters(kCalls).Flags, static_cast<DWORD>(D3DPRESENTFLAG_LOCKABLE_BACKBUFFER));
         }},
        // An unknown device-type selector.
        {"InvalidDeviceType",
         sim::ShaderModel2,
         nullptr,
         0,
         0,
         0,
         9,
         0,
         0,
         1,
         0,
         0,
         false,
         {},
         "Creation failed: Invalid 3D device type",
         nullptr},
        // A reference device the machine does not have.
        {"MissingReferenceDevice",
         sim::ShaderModel2,
         nullptr,
         0,
         0,
         0,
         4,
         0,
         0,
         1,
         0,
         0,
         false,
         {},
         "Creation failed: Invalid 3D device type",
         nullptr},
    };

    for (const CreationCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartMachine(c.machine());
        if (c.steer)
            c.steer();
        // Mind the order: interval, swap effect, frame-buffer mode, back buffers, refresh.
        // D3DFMT_UNKNOWN names no format, so the flags decide, as the 16-bit row shows.
        m_spRenderer = NiDX9Renderer::Create(c.width, c.height, c.flags, RendererWindow(), RendererWindow(), 0,
                                             c.deviceType, 0, D3DFMT_UNKNOWN, c.interval, c.swapEffect,
                                             c.frameBufferMode, c.backBuffers, c.refresh);
        std::vector<sim::Call> kCalls = sim::Calls(sim::Method::CreateDevice);
        // An ASSERT because the checks use the renderer without testing it. A failure ends the
        // whole test, so later rows do not run.
        ASSERT_EQ(m_spRenderer != nullptr, c.created) << NiRenderer::GetLastErrorString();
        // Must hold before the loop below, which indexes both lists with the same i.
        ASSERT_EQ(kCalls.size(), c.behaviours.size());
        for (size_t i = 0; i < kCalls.size(); ++i)
            EXPECT_EQ(kCalls[i].args[3], c.behaviours[i]) << "attempt " << i;
        if (!c.created) {
            EXPECT_STREQ(NiRenderer::GetLastErrorString(), c.lastError);
        }
        // Calling an empty std::function throws, so rows with a null check are skipped.
        if (c.check)
            c.check(kCalls, m_spRenderer);
    }
}

TEST_F(NiDX9RendererCreationTest, SecondRendererSharesDirect3DAndCatalog)
{
    ASSERT_NE(CreateWindowed(), nullptr);
    // Both pointers are taken before the second renderer exists, so a replaced object would show
    // up as a different address.
    const NiDX9AdapterCatalog* pkCatalog = NiDX9Renderer::GetAdapterCatalog();
    IDirect3D9* pkD3D = NiDX9Renderer::GetDirect3D();
    // Uses another window while the first renderer is still alive, which is what makes sharing
    // observable.
    NiDX9RendererPtr spSecond = NiDX9Renderer::Create(0, 0, 0, RendererWindow(0x6100), RendererWindow(0x6100), 0, 0);
    ASSERT_NE(spSecond, nullptr);
    EXPECT_EQ(NiDX9Renderer::GetAdapterCatalog(), pkCatalog);
    EXPECT_EQ(NiDX9Renderer::GetDirect3D(), pkD3D);
    // The total covers both creations, so the second renderer added no call of its own.
    EXPECT_EQ(sim::CallCount(sim::Method::Direct3DCreate9), 2u); // the process's object and the catalog's
    spSecond = nullptr;
}

TEST_F(NiDX9RendererCreationTest, DriverInfoEmptyWithoutIdentifier)
{
    sim::MachineProfile kMachine = sim::ShaderModel2();
    kMachine.adapters[0].identifierReadable = false;
    StartMachine(kMachine);
    ASSERT_NE(CreateWindowed(), nullptr);
    // STREQ tells a null pointer from an empty string, so the renderer must return a real, empty
    // text. The failed identifier read must not stop creation either.
    EXPECT_STREQ(m_spRenderer->GetDriverInfo(), "");
}

} // namespace
} // namespace talveri::test
