/*
 * Checks how a simulated device limits, stores and logs state calls. The first test runs a table
 * of cases, each on a freshly reset machine with a new device, and compares the result and whether
 * a violation was recorded. The other two look at the starting values of one device, then set new
 * ones and read them back through the simulator's copy of the state, the device's own getters or
 * the call log.
 */
#include "tests/platform/d3d9/D3D9Fixture.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>

namespace talveri::test {
namespace {

using Device9StateTest = D3D9Fixture;

TEST_F(Device9StateTest, StateCallsAreLimitedByTheDevicesCapabilities)
{
    struct Case
    {
        const char* what;
        sim::MachineProfile (*machine)();
        DWORD behaviour;
        std::function<HRESULT(IDirect3DDevice9*)> call;
        // Also decides the violation check: anything but D3D_OK must have left a violation behind.
        HRESULT result;
    };
    const DWORD hardware = D3DCREATE_HARDWARE_VERTEXPROCESSING;
    const DWORD software = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    // Sixteen floats fill four registers of four, so no case may pass a count above 4.
    const float four[16] = {};
    const BOOL flags[16] = {};
    // The array and both numbers are captured by copy, since the returned lambda outlives this
    // call. The registers written are first to first + count - 1: 254 with 3 reaches register 256,
    // one beyond the last index 255.
    auto vertexFloats = [four](UINT first, UINT count) {
        return [four, first, count](IDirect3DDevice9* d) { return d->SetVertexShaderConstantF(first, four, count); };
    };
    const Case cases[] = {
        // 256 vertex float registers: the last one can be written...
        {"last vertex register", sim::ShaderModel2, hardware, vertexFloats(255, 1), D3D_OK},
        // ...one past it cannot.
        {"past the vertex registers", sim::ShaderModel2, hardware, vertexFloats(254, 3), D3DERR_INVALIDCALL},
        // 96 on a shader model 1 device.
        {"shader model 1", sim::ShaderModel1, hardware, vertexFloats(96, 1), D3DERR_INVALIDCALL},
        // Software vertex processing has 8192 whatever the caps say.
        {"software registers", sim::ShaderModel2, software, vertexFloats(8191, 1), D3D_OK},
        // Pixel shader 2.0 has 32 float registers.
        {"pixel registers", sim::ShaderModel2, hardware,
         [four](IDirect3DDevice9* d) { return d->SetPixelShaderConstantF(31, four, 2); }, D3DERR_INVALIDCALL},
        // 16 boolean registers.
        {"boolean registers", sim::ShaderModel2, hardware,
         [flags](IDirect3DDevice9* d) { return d->SetVertexShaderConstantB(0, flags, 16); }, D3D_OK},
        // Only a mixed device switches vertex processing.
        {"software switch on a hardware device", sim::ShaderModel2, hardware,
         [](IDirect3DDevice9* d) { return d->SetSoftwareVertexProcessing(TRUE); }, D3DERR_INVALIDCALL},
        {"software switch on a mixed device", sim::ShaderModel2, D3DCREATE_MIXED_VERTEXPROCESSING,
         [](IDirect3DDevice9* d) { return d->SetSoftwareVertexProcessing(TRUE); }, D3D_OK},
        // A render state that does not exist.
        {"unknown render state", sim::ShaderModel2, hardware,
         [](IDirect3DDevice9* d) { return d->SetRenderState(static_cast<D3DRENDERSTATETYPE>(10), 0); },
         D3DERR_INVALIDCALL},
        // The ninth enabled light on an eight-light device.
        {"ninth light", sim::ShaderModel2, hardware,
         [](IDirect3DDevice9* d) {
             // Enables lights 0, 100 and so on up to 700. The limit is on how many are lit at once
             // and not on the index, so 4095 is refused for being the ninth.
             for (DWORD i = 0; i < 8; ++i)
                 d->LightEnable(i * 100, TRUE);
             return d->LightEnable(4095, TRUE);
         },
         D3DERR_INVALIDCALL},
        // Render target 4 on a device with four.
        {"render target index", sim::ShaderModel2, hardware,
         [](IDirect3DDevice9* d) { return d->SetRenderTarget(4, nullptr); }, D3DERR_INVALIDCALL},
        // Render target 0 cannot be unbound.
        {"render target 0 null", sim::ShaderModel2, hardware,
         [](IDirect3DDevice9* d) { return d->SetRenderTarget(0, nullptr); }, D3DERR_INVALIDCALL},
        // A pure device does not answer for its states.
        {"pure device getter", sim::ShaderModel2, hardware | D3DCREATE_PUREDEVICE,
         [](IDirect3DDevice9* d) {
             DWORD value = 0;
             return d->GetRenderState(D3DRS_ZENABLE, &value);
         },
         D3DERR_INVALIDCALL},
        // A vertex shader of a model above the device's.
        {"vertex shader 3.0 on 2.0", sim::ShaderModel2, hardware,
         [](IDirect3DDevice9* d) {
             // No instruction stands between the version token and the end token, so the 3.0
             // version is the one thing to refuse.
             const DWORD function[] = {D3DVS_VERSION(3, 0), 0x0000FFFF};
             IDirect3DVertexShader9* shader = nullptr;
             return d->CreateVertexShader(function, &shader);
         },
         D3DERR_INVALIDCALL},
        // Stream 16 on a sixteen-stream device.
        {"stream index", sim::ShaderModel2, hardware,
         [](IDirect3DDevice9* d) { return d->SetStreamSource(16, nullptr, 0, 0); }, D3DERR_INVALIDCALL},
        // Six user clip planes: the last one can be set, the seventh cannot, nor read.
        {"last clip plane", sim::ShaderModel2, hardware,
         [four](IDirect3DDevice9* d) { return d->SetClipPlane(5, four); }, D3D_OK},
        {"clip plane index", sim::ShaderModel2, hardware,
         [four](IDirect3DDevice9* d) { return d->SetClipPlane(6, four); }, D3DERR_INVALIDCALL},
        {"clip plane index on read", sim::ShaderModel2, hardware,
         [](IDirect3DDevice9* d) {
             float plane[4];
             return d->GetClipPlane(6, plane);
         },
         D3DERR_INVALIDCALL},
        {"null clip plane", sim::ShaderModel2, hardware,
         [](IDirect3DDevice9* d) { return d->SetClipPlane(0, nullptr); }, D3DERR_INVALIDCALL},
        {"null scissor rectangle", sim::ShaderModel2, hardware,
         [](IDirect3DDevice9* d) { return d->SetScissorRect(nullptr); }, D3DERR_INVALIDCALL},
        // A pure device keeps no copy of its clip planes.
        {"pure device clip plane", sim::ShaderModel2, hardware | D3DCREATE_PUREDEVICE,
         [](IDirect3DDevice9* d) {
             float plane[4];
             return d->GetClipPlane(0, plane);
         },
         D3DERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No device or Direct3D object of an earlier turn is alive here, so Direct3D() inside
        // MakeDevice makes a new one on this case's machine.
        sim::Reset(c.machine());
        sim::SetClientSize(FakeWindow(), 64, 32);
        IDirect3DDevice9* device = MakeDevice(Windowed(), c.behaviour);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(c.call(device), c.result);
        // Unlike refused creation parameters, a refused state call counts as misuse and must be
        // recorded, while an accepted one must leave the list empty.
        EXPECT_EQ(sim::Violations().empty(), c.result == D3D_OK);
        sim::ClearViolations();
        ReleaseDevice();
        ReleaseDirect3D();
    }
    AllowViolations();
}

TEST_F(Device9StateTest, TheMirrorHoldsWhatWasSetAndStartsAtTheDefaults)
{
    D3DPRESENT_PARAMETERS parameters = Windowed();
    parameters.EnableAutoDepthStencil = FALSE;
    IDirect3DDevice9* device = MakeDevice(parameters);
    ASSERT_NE(device, nullptr);
    sim::DeviceState state = sim::State(device);
    EXPECT_EQ(state.renderStates[D3DRS_ZENABLE], static_cast<DWORD>(D3DZB_FALSE)); // no depth buffer
    EXPECT_EQ(state.renderStates[D3DRS_FOGEND], 0x3F800000u);                      // 1.0f
    // By default only stage 0 is active, and each stage takes the texture coordinate set of its
    // own number, hence 3 for stage 3.
    EXPECT_EQ(state.stageStates[0][D3DTSS_COLOROP], static_cast<DWORD>(D3DTOP_MODULATE));
    EXPECT_EQ(state.stageStates[1][D3DTSS_COLOROP], static_cast<DWORD>(D3DTOP_DISABLE));
    EXPECT_EQ(state.stageStates[3][D3DTSS_TEXCOORDINDEX], 3u);
    // Vertex samplers are numbered from 257, far above the pixel samplers, so SamplerSlot turns
    // the number into an index of the array.
    EXPECT_EQ(state.samplerStates[sim::SamplerSlot(D3DVERTEXTEXTURESAMPLER0)][D3DSAMP_ADDRESSU],
              static_cast<DWORD>(D3DTADDRESS_WRAP));
    EXPECT_EQ(state.viewport.Width, 64u);
    // A non-null start value, never dereferenced, so that the null check below proves the failed
    // call wrote to the pointer.
    IDirect3DSurface9* none = reinterpret_cast<IDirect3DSurface9*>(1);
    EXPECT_EQ(device->GetDepthStencilSurface(&none), D3DERR_NOTFOUND);
    EXPECT_EQ(none, nullptr);

    const float bias = -0.5f;
    DWORD bits;
    // The state takes a DWORD holding the float's bits. A cast would convert the number instead,
    // so the bytes of -0.5f (0xBF000000) are copied.
    std::memcpy(&bits, &bias, sizeof(bits));
    ASSERT_EQ(device->SetSamplerState(3, D3DSAMP_MIPMAPLODBIAS, bits), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3 | D3DTTFF_PROJECTED),
              D3D_OK);
    D3DMATRIX bone{};
    bone._41 = 7.0f;
    ASSERT_EQ(device->SetTransform(D3DTS_WORLDMATRIX(3), &bone), D3D_OK);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_POINT;
    light.Range = std::sqrt(FLT_MAX);
    ASSERT_EQ(device->SetLight(12, &light), D3D_OK);
    ASSERT_EQ(device->LightEnable(12, TRUE), D3D_OK);
    // ADD is already the default, so the count of 1 checked at the end shows that a call which
    // changes nothing is logged too, and that the device's own defaults are not.
    ASSERT_EQ(device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD), D3D_OK);
    state = sim::State(device);
    EXPECT_EQ(state.samplerStates[3][D3DSAMP_MIPMAPLODBIAS], bits);
    // D3DTTFF_COUNT3 is 3 and D3DTTFF_PROJECTED is 256, together 259.
    EXPECT_EQ(state.stageStates[1][D3DTSS_TEXTURETRANSFORMFLAGS], 259u);
    EXPECT_EQ(state.transforms[D3DTS_WORLDMATRIX(3)]._41, 7.0f);
    // Presence is checked first, because looking up lights[12] below could itself add a missing
    // entry.
    ASSERT_EQ(state.lights.count(12), 1u);
    EXPECT_TRUE(state.lights[12].enabled);
    EXPECT_EQ(sim::CallCount(sim::Method::SetRenderState), 1u);
}

TEST_F(Device9StateTest, ScissorRectangleAndClipPlanesAreKeptAndLogged)
{
    IDirect3DDevice9* device = MakeDevice(Windowed(64, 32));
    ASSERT_NE(device, nullptr);
    // The scissor rectangle starts as the whole back buffer, the planes as zeros.
    RECT rect{};
    ASSERT_EQ(device->GetScissorRect(&rect), D3D_OK);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 64);
    EXPECT_EQ(rect.bottom, 32);
    // Filled with ones so that the zeros below must come from GetClipPlane.
    float plane[4] = {1, 1, 1, 1};
    ASSERT_EQ(device->GetClipPlane(2, plane), D3D_OK);
    EXPECT_EQ(plane[0], 0.0f);
    EXPECT_EQ(plane[3], 0.0f);

    const RECT scissor{3, 4, 20, 30};
    ASSERT_EQ(device->SetScissorRect(&scissor), D3D_OK);
    const float set[4] = {0.5f, -1.0f, 0.0f, 2.0f};
    ASSERT_EQ(device->SetClipPlane(2, set), D3D_OK);
    ASSERT_EQ(device->GetScissorRect(&rect), D3D_OK);
    EXPECT_EQ(rect.left, 3);
    EXPECT_EQ(rect.bottom, 30);
    ASSERT_EQ(device->GetClipPlane(2, plane), D3D_OK);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(plane[i], set[i]);

    // The log holds the rectangle's edges and the plane's words after the pointer.
    std::vector<sim::Call> scissors = sim::Calls(sim::Method::SetScissorRect);
    ASSERT_EQ(scissors.size(), 1u);
    // The pointer, then left, top, right and bottom: five words, with bottom at index 4.
    ASSERT_EQ(scissors[0].args.size(), 5u);
    EXPECT_EQ(scissors[0].args[1], 3u);
    EXPECT_EQ(scissors[0].args[4], 30u);
    std::vector<sim::Call> planes = sim::Calls(sim::Method::SetClipPlane);
    ASSERT_EQ(planes.size(), 1u);
    // The plane index, the pointer and four floats make six, so plane element n sits at args[2 +
    // n]; args[3] is set[1], compared as the bits of -1.0f.
    ASSERT_EQ(planes[0].args.size(), 6u);
    EXPECT_EQ(planes[0].args[0], 2u);
    uint32_t bits;
    std::memcpy(&bits, &set[1], 4);
    EXPECT_EQ(planes[0].args[3], bits);

    // Binding render target 0 sets the scissor rectangle to the whole of it again.
    IDirect3DSurface9* target = nullptr;
    // 16x8 differs from both the 64x32 back buffer and the scissor set above, so a stale rectangle
    // would show.
    ASSERT_EQ(device->CreateRenderTarget(16, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &target, nullptr),
              D3D_OK);
    ASSERT_EQ(device->SetRenderTarget(0, target), D3D_OK);
    ASSERT_EQ(device->GetScissorRect(&rect), D3D_OK);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 16);
    EXPECT_EQ(rect.bottom, 8);
    // Gives back the test's own reference; the bound target is still held by the device. Left out,
    // it would keep the device's count above 0 and fail ReleaseDevice in TearDown.
    target->Release();
}

} // namespace
} // namespace talveri::test
