#include "tests/platform/d3d9/D3D9Fixture.h"

#include "platform/testing/windowing.h"

#include <functional>

namespace talveri::test {
namespace {

using Device9CreationTest = D3D9Fixture;

D3DPRESENT_PARAMETERS FullScreen(UINT width, UINT height, UINT rate)
{
    D3DPRESENT_PARAMETERS parameters = D3D9Fixture::Windowed(width, height);
    parameters.Windowed = FALSE;
    parameters.FullScreen_RefreshRateInHz = rate;
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    return parameters;
}

TEST_F(Device9CreationTest, ParametersAreCheckedAndWrittenBackAsTheRuntimeDoes)
{
    struct Case
    {
        const char* what;
        sim::MachineProfile (*machine)();
        DWORD behaviour;
        D3DPRESENT_PARAMETERS parameters;
        HRESULT result;
        // What the parameters hold afterwards.
        UINT width, height, count;
        D3DFORMAT format;
    };
    const DWORD hardware = D3DCREATE_HARDWARE_VERTEXPROCESSING;
    auto with = [](D3DPRESENT_PARAMETERS parameters, const std::function<void(D3DPRESENT_PARAMETERS&)>& edit) {
        edit(parameters);
        return parameters;
    };
    const Case cases[] = {
        // The plain windowed case.
        {"windowed", sim::ShaderModel2, hardware, Windowed(), D3D_OK, 64, 32, 1, D3DFMT_X8R8G8B8},
        // Width and height 0 take the window's client size (320x200 here).
        {"client size", sim::ShaderModel2, hardware, Windowed(0, 0), D3D_OK, 320, 200, 1, D3DFMT_X8R8G8B8},
        // Only the zero side is taken from the window.
        {"client height", sim::ShaderModel2, hardware, Windowed(100, 0), D3D_OK, 100, 200, 1, D3DFMT_X8R8G8B8},
        // An unknown windowed format becomes the desktop's.
        {"desktop format", sim::ShaderModel2, hardware,
         with(Windowed(), [](auto& p) { p.BackBufferFormat = D3DFMT_UNKNOWN; }), D3D_OK, 64, 32, 1, D3DFMT_X8R8G8B8},
        // BackBufferCount 0 means one.
        {"count 0", sim::ShaderModel2, hardware, with(Windowed(), [](auto& p) { p.BackBufferCount = 0; }), D3D_OK, 64,
         32, 1, D3DFMT_X8R8G8B8},
        // Too many back buffers: refused, and the count that can be made is written back.
        {"count 5", sim::ShaderModel2, hardware, with(Windowed(), [](auto& p) { p.BackBufferCount = 5; }),
         D3DERR_INVALIDCALL, 64, 32, 3, D3DFMT_X8R8G8B8},
        // COPY has one back buffer.
        {"copy with two", sim::ShaderModel2, hardware,
         with(Windowed(),
              [](auto& p) {
                  p.SwapEffect = D3DSWAPEFFECT_COPY;
                  p.BackBufferCount = 2;
              }),
         D3DERR_INVALIDCALL, 64, 32, 1, D3DFMT_X8R8G8B8},
        // A windowed chain presents with DEFAULT, ONE or IMMEDIATE only.
        {"windowed interval two", sim::ShaderModel2, hardware,
         with(Windowed(), [](auto& p) { p.PresentationInterval = D3DPRESENT_INTERVAL_TWO; }), D3DERR_INVALIDCALL, 64,
         32, 1, D3DFMT_X8R8G8B8},
        // A windowed chain has no refresh rate.
        {"windowed refresh", sim::ShaderModel2, hardware,
         with(Windowed(), [](auto& p) { p.FullScreen_RefreshRateInHz = 60; }), D3DERR_INVALIDCALL, 64, 32, 1,
         D3DFMT_X8R8G8B8},
        // A full-screen mode the adapter lists.
        {"full screen", sim::ShaderModel2, hardware, FullScreen(800, 600, 75), D3D_OK, 800, 600, 1, D3DFMT_X8R8G8B8},
        // A size the adapter has no mode of.
        {"full screen no mode", sim::ShaderModel2, hardware, FullScreen(1000, 700, 0), D3DERR_INVALIDCALL, 1000, 700, 1,
         D3DFMT_X8R8G8B8},
        // A refresh rate the mode does not have.
        {"full screen no rate", sim::ShaderModel2, hardware, FullScreen(800, 600, 100), D3DERR_INVALIDCALL, 800, 600, 1,
         D3DFMT_X8R8G8B8},
        // An interval without its bit in PresentationIntervals.
        {"full screen interval three", sim::ShaderModel2, hardware,
         with(FullScreen(800, 600, 60), [](auto& p) { p.PresentationInterval = D3DPRESENT_INTERVAL_THREE; }),
         D3DERR_INVALIDCALL, 800, 600, 1, D3DFMT_X8R8G8B8},
        // Multisampling with its quality below the level count.
        {"multisample quality 3 of 4", sim::ShaderModel2, hardware,
         with(Windowed(),
              [](auto& p) {
                  p.MultiSampleType = D3DMULTISAMPLE_NONMASKABLE;
                  p.MultiSampleQuality = 3;
              }),
         D3D_OK, 64, 32, 1, D3DFMT_X8R8G8B8},
        // A quality level the format does not have.
        {"multisample quality 4 of 4", sim::ShaderModel2, hardware,
         with(Windowed(),
              [](auto& p) {
                  p.MultiSampleType = D3DMULTISAMPLE_NONMASKABLE;
                  p.MultiSampleQuality = 4;
              }),
         D3DERR_INVALIDCALL, 64, 32, 1, D3DFMT_X8R8G8B8},
        // Multisampling needs the DISCARD swap effect.
        {"multisample flip", sim::ShaderModel2, hardware,
         with(Windowed(),
              [](auto& p) {
                  p.MultiSampleType = D3DMULTISAMPLE_2_SAMPLES;
                  p.SwapEffect = D3DSWAPEFFECT_FLIP;
              }),
         D3DERR_INVALIDCALL, 64, 32, 1, D3DFMT_X8R8G8B8},
        // ...and a back buffer that cannot be locked.
        {"multisample lockable", sim::ShaderModel2, hardware,
         with(Windowed(),
              [](auto& p) {
                  p.MultiSampleType = D3DMULTISAMPLE_2_SAMPLES;
                  p.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
              }),
         D3DERR_INVALIDCALL, 64, 32, 1, D3DFMT_X8R8G8B8},
        // A depth format the device lacks.
        {"depth format", sim::ShaderModel2, hardware,
         with(Windowed(), [](auto& p) { p.AutoDepthStencilFormat = D3DFMT_D32; }), D3DERR_INVALIDCALL, 64, 32, 1,
         D3DFMT_X8R8G8B8},
        // Hardware vertex processing on a device without hardware transform and lighting.
        {"no hardware T&L", sim::FixedFunction, hardware, Windowed(), D3DERR_INVALIDCALL, 64, 32, 1, D3DFMT_X8R8G8B8},
        // Software vertex processing works there.
        {"software T&L", sim::FixedFunction, D3DCREATE_SOFTWARE_VERTEXPROCESSING, Windowed(), D3D_OK, 64, 32, 1,
         D3DFMT_X8R8G8B8},
        // A pure device needs hardware vertex processing.
        {"pure mixed", sim::ShaderModel2, D3DCREATE_PUREDEVICE | D3DCREATE_MIXED_VERTEXPROCESSING, Windowed(),
         D3DERR_INVALIDCALL, 64, 32, 1, D3DFMT_X8R8G8B8},
        // Two vertex-processing flags at once.
        {"two processing flags", sim::ShaderModel2, hardware | D3DCREATE_SOFTWARE_VERTEXPROCESSING, Windowed(),
         D3DERR_INVALIDCALL, 64, 32, 1, D3DFMT_X8R8G8B8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::Reset(c.machine());
        sim::SetClientSize(FakeWindow(), 320, 200);
        IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        D3DPRESENT_PARAMETERS parameters = c.parameters;
        IDirect3DDevice9* device = nullptr;
        EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, FakeWindow(), c.behaviour, &parameters, &device), c.result);
        EXPECT_EQ(device != nullptr, c.result == D3D_OK);
        EXPECT_EQ(parameters.BackBufferWidth, c.width);
        EXPECT_EQ(parameters.BackBufferHeight, c.height);
        EXPECT_EQ(parameters.BackBufferCount, c.count);
        EXPECT_EQ(parameters.BackBufferFormat, c.format);
        if (device) {
            // The device's back buffer is what the parameters say.
            IDirect3DSurface9* back = nullptr;
            ASSERT_EQ(device->GetRenderTarget(0, &back), D3D_OK);
            D3DSURFACE_DESC desc{};
            back->GetDesc(&desc);
            EXPECT_EQ(desc.Width, c.width);
            EXPECT_EQ(desc.Height, c.height);
            EXPECT_EQ(desc.Format, c.format);
            back->Release();
            EXPECT_EQ(device->Release(), 0u);
        }
        EXPECT_EQ(d3d->Release(), 0u);
        // Parameter answers are the machine's, not misuse.
        EXPECT_TRUE(sim::Violations().empty());
    }
}

TEST_F(Device9CreationTest, ARefusedBackBufferCountSucceedsWhenRetriedWithTheWrittenBackCount)
{
    D3DPRESENT_PARAMETERS parameters = Windowed();
    parameters.SwapEffect = D3DSWAPEFFECT_FLIP;
    parameters.BackBufferCount = 7;
    IDirect3DDevice9* device = nullptr;
    const DWORD behaviour = D3DCREATE_HARDWARE_VERTEXPROCESSING;
    ASSERT_EQ(Direct3D()->CreateDevice(0, D3DDEVTYPE_HAL, FakeWindow(), behaviour, &parameters, &device),
              D3DERR_INVALIDCALL);
    ASSERT_EQ(Direct3D()->CreateDevice(0, D3DDEVTYPE_HAL, FakeWindow(), behaviour, &parameters, &device), D3D_OK);
    m_device = device;
    std::vector<sim::Call> calls = sim::Calls(sim::Method::CreateDevice);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].presentParameters->BackBufferCount, 7u);
    EXPECT_EQ(calls[1].presentParameters->BackBufferCount, 3u);
    EXPECT_EQ(calls[0].note, "more back buffers than the swap effect allows (the count was written back)");
    // All three back buffers exist.
    IDirect3DSurface9* third = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 2, D3DBACKBUFFER_TYPE_MONO, &third), D3D_OK);
    third->Release();
}

TEST_F(Device9CreationTest, WidthAndHeightZeroTakeTheClientSizeOfARealWindow)
{
    plat::testing::ResetWindows();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "d3d9test";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND window = CreateWindowExA(0, "d3d9test", "", WS_POPUP, 0, 0, 200, 150, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    D3DPRESENT_PARAMETERS parameters = Windowed(0, 0);
    parameters.hDeviceWindow = window;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(
        Direct3D()->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device),
        D3D_OK);
    m_device = device;
    EXPECT_EQ(parameters.BackBufferWidth, 200u);
    EXPECT_EQ(parameters.BackBufferHeight, 150u);
    // After the window grows, a Reset with 0 takes the new size.
    ASSERT_TRUE(plat::testing::ResizeWindow(window, 300, 120));
    D3DPRESENT_PARAMETERS reset = Windowed(0, 0);
    reset.hDeviceWindow = window;
    ASSERT_EQ(device->Reset(&reset), D3D_OK);
    EXPECT_EQ(reset.BackBufferWidth, 300u);
    EXPECT_EQ(reset.BackBufferHeight, 120u);
    EXPECT_EQ(sim::PresentParameters(device).BackBufferWidth, 300u);
    ReleaseDevice();
    plat::testing::ResetWindows();
}

} // namespace
} // namespace talveri::test
