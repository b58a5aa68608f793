/*
 * Takes the simulated Direct3D 9 device through loss, refused resets and recovery. Each test gets
 * its device from MakeDevice, sets up a condition through the sim functions or by holding an
 * object, and then checks what the ordinary device calls return. The order of calls matters: a
 * lost device must first be allowed to reset, and it works again only after a Reset that succeeds.
 * Where a Reset is refused for a live object, ExpectViolation also checks that the recorded text
 * names that object.
 */
#include "tests/platform/d3d9/D3D9Fixture.h"

#include <cstring>
#include <functional>

namespace talveri::test {
namespace {

using DeviceLossTest = D3D9Fixture;

TEST_F(DeviceLossTest, ALostDeviceIsResetOnceItsDefaultPoolObjectsAreReleased)
{
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    // A managed texture with known bytes, and a render-target texture in the default pool.
    IDirect3DTexture9* managed = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed, nullptr), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(managed->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Rows are addressed through Pitch because it may exceed the 16 bytes (4 pixels of 4 bytes) a
    // row holds. Each row gets its own value, 0x40 to 0x43, so swapped or lost rows would show in
    // the later comparison.
    for (int row = 0; row < 4; ++row)
        std::memset(static_cast<BYTE*>(locked.pBits) + row * locked.Pitch, 0x40 + row, 16);
    ASSERT_EQ(managed->UnlockRect(0), D3D_OK);
    std::vector<BYTE> managedBytes = sim::Bytes(managed);
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(
        device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
        D3D_OK);
    // A value other than the default, so that the check after the Reset can tell a restored
    // default from a state that was kept.
    ASSERT_EQ(device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    // Kept only to compare addresses after the Reset; no reference is taken, as one would itself
    // block the Reset.
    IDirect3DSurface9* oldBack = sim::State(device).renderTargets[0];

    sim::LoseDevice(device);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    D3DPRESENT_PARAMETERS early = Windowed();
    // The render target is still alive here, yet the answer is DEVICELOST and not INVALIDCALL:
    // being lost is reported ahead of leftover objects.
    EXPECT_EQ(device->Reset(&early), D3DERR_DEVICELOST);
    // Loader threads still make managed textures while the device is lost.
    IDirect3DTexture9* loaded = nullptr;
    // Zero levels asks for the full mip chain, here 8, 4, 2 and 1. The texture stays alive across
    // the Reset below, which shows that managed objects do not block it.
    EXPECT_EQ(device->CreateTexture(8, 8, 0, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &loaded, nullptr), D3D_OK);
    // Calls made while lost are marked so in the log.
    EXPECT_TRUE(sim::Calls(sim::Method::Present).back().whileLost);
    // The last SetRenderState came before LoseDevice, so its entry must stay unmarked.
    EXPECT_FALSE(sim::Calls(sim::Method::SetRenderState).back().whileLost);

    sim::AllowReset(device);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    D3DPRESENT_PARAMETERS parameters = Windowed(48, 24);
    EXPECT_EQ(device->Reset(&parameters), D3DERR_INVALIDCALL);
    ExpectViolation("texture D3DFMT_A8R8G8B8 16x16");
    // A refused Reset leaves the device waiting, so the same parameters can be tried again once
    // the target is gone.
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);

    EXPECT_EQ(target->Release(), 0u);
    EXPECT_EQ(device->Reset(&parameters), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    sim::DeviceState state = sim::State(device);
    EXPECT_EQ(state.renderStates[D3DRS_CULLMODE], static_cast<DWORD>(D3DCULL_CCW)); // back to the default
    // Reset was called three times, but only the successful call counts.
    EXPECT_EQ(state.resets, 1u);
    EXPECT_NE(state.renderTargets[0], oldBack); // the implicit surfaces were made again
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(state.renderTargets[0]->GetDesc(&desc), D3DERR_INVALIDCALL); // the code holds no reference to it
    ExpectViolation("no longer references");
    IDirect3DSurface9* back = nullptr;
    // GetBackBuffer takes a reference, which makes the surface usable where the bare pointer above
    // was refused.
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    ASSERT_EQ(back->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Width, 48u);
    EXPECT_EQ(desc.Height, 24u);
    back->Release();
    EXPECT_EQ(state.viewport.Width, 48u);
    EXPECT_EQ(sim::Bytes(managed), managedBytes); // managed textures and their bytes survive
    EXPECT_EQ(managed->Release(), 0u);
    EXPECT_EQ(loaded->Release(), 0u);
}

TEST_F(DeviceLossTest, EveryKindOfObjectTheRuntimeNamesStopsAReset)
{
    struct Case
    {
        const char* what;
        // Hands over one reference, which the loop releases. The creation result is ignored; a
        // null object stops the test instead.
        std::function<IUnknown*(IDirect3DDevice9*)> make;
        const char* named; // part of the violation's text
    };
    const Case cases[] = {
        // A dynamic vertex buffer ring of the default pool.
        {"default vertex buffer",
         [](IDirect3DDevice9* d) {
             IDirect3DVertexBuffer9* vb = nullptr;
             d->CreateVertexBuffer(2048, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &vb, nullptr);
             return static_cast<IUnknown*>(vb);
         },
         "vertex buffer"},
        // An additional depth/stencil surface.
        {"depth surface",
         [](IDirect3DDevice9* d) {
             IDirect3DSurface9* s = nullptr;
             d->CreateDepthStencilSurface(32, 32, D3DFMT_D16, D3DMULTISAMPLE_NONE, 0, TRUE, &s, nullptr);
             return static_cast<IUnknown*>(s);
         },
         "surface D3DFMT_D16 32x32"},
        // An additional swap chain.
        {"swap chain",
         [](IDirect3DDevice9* d) {
             D3DPRESENT_PARAMETERS p = D3D9Fixture::Windowed(16, 16);
             IDirect3DSwapChain9* chain = nullptr;
             d->CreateAdditionalSwapChain(&p, &chain);
             return static_cast<IUnknown*>(chain);
         },
         "additional swap chain"},
        // A reference the code still holds to the implicit back buffer.
        {"back buffer reference",
         [](IDirect3DDevice9* d) {
             IDirect3DSurface9* s = nullptr;
             d->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &s);
             return static_cast<IUnknown*>(s);
         },
         "implicit surface"},
        // ...or to the automatic depth surface.
        {"depth reference",
         [](IDirect3DDevice9* d) {
             IDirect3DSurface9* s = nullptr;
             d->GetDepthStencilSurface(&s);
             return static_cast<IUnknown*>(s);
         },
         "implicit surface"},
    };
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    // All cases share one device, so each must release its object and end with a successful Reset,
    // or its leftover would disturb the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IUnknown* object = c.make(device);
        ASSERT_NE(object, nullptr);
        D3DPRESENT_PARAMETERS parameters = Windowed();
        EXPECT_EQ(device->Reset(&parameters), D3DERR_INVALIDCALL);
        ExpectViolation(c.named);
        // Zero is expected even for the implicit surfaces, which the device itself keeps: their
        // count covers only references held by the code.
        EXPECT_EQ(object->Release(), 0u);
        EXPECT_EQ(device->Reset(&parameters), D3D_OK);
    }
}

TEST_F(DeviceLossTest, TheCooperativeLevelCanBeScriptedAndAFailedResetWaitsForAnother)
{
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    sim::SetCooperativeLevelScript({D3DERR_DEVICELOST, D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET});
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET); // the last answer stays the state

    // The fault hits only the first Reset; the second, with the same parameters, goes through.
    sim::InjectFault({sim::Method::Reset, 0, 1, D3DERR_DRIVERINTERNALERROR, nullptr});
    D3DPRESENT_PARAMETERS parameters = Windowed();
    EXPECT_EQ(device->Reset(&parameters), D3DERR_DRIVERINTERNALERROR);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->Reset(&parameters), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);

    // A query waiting on a lost device ends its wait.
    IDirect3DQuery9* query = nullptr;
    ASSERT_EQ(device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &query), D3D_OK);
    ASSERT_EQ(query->Issue(D3DISSUE_BEGIN), D3D_OK);
    ASSERT_EQ(query->Issue(D3DISSUE_END), D3D_OK);
    // The long latency keeps the result from being ready, so the answer below must come from the
    // loss. A loop that polls while GetData returns S_FALSE would end on this error.
    sim::SetQueryLatency(1000);
    sim::LoseDevice(device);
    DWORD pixels = 0;
    EXPECT_EQ(query->GetData(&pixels, sizeof(pixels), D3DGETDATA_FLUSH), D3DERR_DEVICELOST);
    query->Release();
}

} // namespace
} // namespace talveri::test
