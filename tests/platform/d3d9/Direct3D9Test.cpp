#include "tests/platform/d3d9/D3D9Fixture.h"

#include <functional>

namespace talveri::test {
namespace {

using Direct3D9Test = D3D9Fixture;

TEST_F(Direct3D9Test, TheCatalogAnswersFromTheMachineProfile)
{
    struct Case
    {
        const char* what;
        std::function<void(sim::MachineProfile&)> machine;
        std::function<HRESULT(IDirect3D9*, DWORD&)> ask;
        HRESULT result;
        DWORD value; // the count, quality levels or field the question also gives
    };
    const Case cases[] = {
        // Twelve modes (four sizes at three rates) of the desktop's format.
        {"mode count X8R8G8B8", nullptr,
         [](IDirect3D9* d3d, DWORD& value) {
             value = d3d->GetAdapterModeCount(0, D3DFMT_X8R8G8B8);
             return S_OK;
         },
         S_OK, 12},
        // Display formats with alpha have no modes, as on real hardware.
        {"mode count A8R8G8B8", nullptr,
         [](IDirect3D9* d3d, DWORD& value) {
             value = d3d->GetAdapterModeCount(0, D3DFMT_A8R8G8B8);
             return S_OK;
         },
         S_OK, 0},
        // A mode the profile marks as failing is refused but still counted.
        {"failing mode index", [](sim::MachineProfile& m) { m.adapters[0].modes[0].failingIndices = {3}; },
         [](IDirect3D9* d3d, DWORD& value) {
             D3DDISPLAYMODE mode{};
             value = d3d->GetAdapterModeCount(0, D3DFMT_X8R8G8B8);
             return d3d->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 3, &mode);
         },
         D3DERR_NOTAVAILABLE, 12},
        // Enumeration keeps the profile's order: index 4 is 800x600 at 75 Hz.
        {"mode order", nullptr,
         [](IDirect3D9* d3d, DWORD& value) {
             D3DDISPLAYMODE mode{};
             HRESULT result = d3d->EnumAdapterModes(0, D3DFMT_R5G6B5, 4, &mode);
             value = mode.Width * 1000 + mode.RefreshRate;
             return result;
         },
         S_OK, 800075},
        // No reference device on a player's machine: its caps cannot be read.
        {"absent reference device", nullptr,
         [](IDirect3D9* d3d, DWORD& value) {
             D3DCAPS9 caps{};
             HRESULT result = d3d->GetDeviceCaps(0, D3DDEVTYPE_REF, &caps);
             value = caps.DeviceType;
             return result;
         },
         D3DERR_NOTAVAILABLE, 0},
        // A present reference device answers with its own type filled in.
        {"present reference device", [](sim::MachineProfile& m) { m.adapters[0].ref = m.adapters[0].hal; },
         [](IDirect3D9* d3d, DWORD& value) {
             D3DCAPS9 caps{};
             HRESULT result = d3d->GetDeviceCaps(0, D3DDEVTYPE_REF, &caps);
             value = caps.DeviceType;
             return result;
         },
         S_OK, D3DDEVTYPE_REF},
        // Non-maskable multisampling gives its quality levels.
        {"multisample quality levels", nullptr,
         [](IDirect3D9* d3d, DWORD& value) {
             return d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE,
                                                    D3DMULTISAMPLE_NONMASKABLE, &value);
         },
         S_OK, 4},
        // A sample count the machine lacks is not available (levels 0).
        {"multisample type missing", nullptr,
         [](IDirect3D9* d3d, DWORD& value) {
             value = 99;
             return d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, FALSE, D3DMULTISAMPLE_8_SAMPLES,
                                                    &value);
         },
         D3DERR_NOTAVAILABLE, 0},
        // A format can be a texture without being a render target.
        {"texture but no render target",
         [](sim::MachineProfile& m) {
             for (sim::FormatRule& rule : m.adapters[0].hal.formats) {
                 if (rule.format == D3DFMT_R5G6B5)
                     rule.usage &= ~static_cast<DWORD>(D3DUSAGE_RENDERTARGET);
             }
         },
         [](IDirect3D9* d3d, DWORD& value) {
             value = d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_R5G6B5) ==
                     D3D_OK;
             return d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE,
                                           D3DFMT_R5G6B5);
         },
         D3DERR_NOTAVAILABLE, 1},
        // Post-pixel-shader blending is a usage the table answers like any other.
        {"post-pixel-shader blending", nullptr,
         [](IDirect3D9* d3d, DWORD&) {
             return d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING,
                                           D3DRTYPE_TEXTURE, D3DFMT_DXT1);
         },
         D3DERR_NOTAVAILABLE, 0},
        // Depth/stencil pairs match unless the profile lists the pair.
        {"depth mismatch",
         [](sim::MachineProfile& m) {
             m.adapters[0].hal.depthMismatches = {{D3DFMT_R5G6B5, D3DFMT_D24S8}};
         },
         [](IDirect3D9* d3d, DWORD& value) {
             value = d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_D24S8) ==
                     D3D_OK;
             return d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_D24S8);
         },
         D3DERR_NOTAVAILABLE, 1},
        // A 16-bit back buffer can be shown windowed on a 32-bit desktop, not full screen.
        {"windowed conversion", nullptr,
         [](IDirect3D9* d3d, DWORD& value) {
             value = d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, TRUE) == D3D_OK;
             return d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, FALSE);
         },
         D3DERR_NOTAVAILABLE, 1},
        // An adapter whose identifier cannot be read.
        {"unreadable identifier", [](sim::MachineProfile& m) { m.adapters[0].identifierReadable = false; },
         [](IDirect3D9* d3d, DWORD&) {
             D3DADAPTER_IDENTIFIER9 identifier{};
             return d3d->GetAdapterIdentifier(0, 0, &identifier);
         },
         D3DERR_NOTAVAILABLE, 0},
        // Two adapters are two catalog entries; the second has its own desktop.
        {"second adapter",
         [](sim::MachineProfile& m) {
             m.adapters.push_back(m.adapters[0]);
             m.adapters[1].desktop = D3DDISPLAYMODE{1280, 1024, 75, D3DFMT_R5G6B5};
         },
         [](IDirect3D9* d3d, DWORD& value) {
             D3DDISPLAYMODE mode{};
             HRESULT result = d3d->GetAdapterDisplayMode(1, &mode);
             value = d3d->GetAdapterCount() * 10000 + mode.Width;
             return result;
         },
         S_OK, 21280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::MachineProfile machine = sim::ShaderModel2();
        if (c.machine)
            c.machine(machine);
        sim::Reset(machine);
        IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        DWORD value = 0;
        EXPECT_EQ(c.ask(d3d, value), c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(d3d->Release(), 0u);
    }
}

TEST_F(Direct3D9Test, Direct3DCreate9NeedsTheSdkVersionAndAMachineWithDirect3D)
{
    EXPECT_EQ(Direct3DCreate9(31), nullptr);
    sim::Reset(sim::NoDirect3D());
    EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION), nullptr);
    EXPECT_EQ(sim::CallCount(sim::Method::Direct3DCreate9), 1u);
    // Two objects can live at once (the catalog's and the renderer's).
    sim::Reset();
    IDirect3D9* first = Direct3DCreate9(D3D_SDK_VERSION);
    IDirect3D9* second = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->Release(), 0u);
    EXPECT_EQ(first->GetAdapterCount(), 1u);
    EXPECT_EQ(first->Release(), 0u);
}

} // namespace
} // namespace talveri::test
