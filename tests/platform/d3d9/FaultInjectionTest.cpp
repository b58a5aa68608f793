/*
 * Checks that an injected fault makes exactly the calls it matches fail with the chosen result,
 * that a failed call clears its out-pointers and changes no state, and that the next call works
 * again. The first test runs CreateTexture through a table of faults; the second fails one call
 * each of several other methods on one device and texture. Faults are simulator state and not tied
 * to a device, so each table case clears the earlier one before it injects its own.
 */
#include "tests/platform/d3d9/D3D9Fixture.h"

namespace talveri::test {
namespace {

using FaultInjectionTest = D3D9Fixture;

HRESULT MakeTexture(IDirect3DDevice9* device, D3DPOOL pool, IDirect3DTexture9** texture)
{
    // Direct3D 9 accepts D3DUSAGE_RENDERTARGET only in the default pool, so managed textures are
    // created without it.
    DWORD usage = pool == D3DPOOL_DEFAULT ? D3DUSAGE_RENDERTARGET : 0;
    return device->CreateTexture(8, 8, 1, usage, D3DFMT_A8R8G8B8, pool, texture, nullptr);
}

TEST_F(FaultInjectionTest, AFaultFailsTheCallsItMatchesAndNothingElse)
{
    struct Case
    {
        const char* what;
        sim::Fault fault;
        // Pools of successive CreateTexture calls, and which of them fail.
        std::vector<D3DPOOL> pools;
        // Runs parallel to pools: entry i says whether call i fails, so both lists need the same
        // length.
        std::vector<bool> fails;
    };
    const Case cases[] = {
        // The first call fails.
        {"first",
         {sim::Method::CreateTexture, 0, 1, E_OUTOFMEMORY, nullptr},
         {D3DPOOL_MANAGED, D3DPOOL_MANAGED},
         {true, false}},
        // skip passes calls before the failing ones.
        {"skip one, fail two",
         {sim::Method::CreateTexture, 1, 2, E_OUTOFMEMORY, nullptr},
         {D3DPOOL_MANAGED, D3DPOOL_MANAGED, D3DPOOL_MANAGED, D3DPOOL_MANAGED},
         {false, true, true, false}},
        // A negative count fails every matching call.
        {"always",
         {sim::Method::CreateTexture, 0, -1, D3DERR_OUTOFVIDEOMEMORY, nullptr},
         {D3DPOOL_MANAGED, D3DPOOL_MANAGED, D3DPOOL_MANAGED},
         {true, true, true}},
        // The predicate sees the recorded arguments: only default-pool textures fail (pool is argument 5).
        {"default pool only",
         {sim::Method::CreateTexture, 0, -1, D3DERR_OUTOFVIDEOMEMORY,
          [](const sim::Call& call) { return call.args.at(5) == D3DPOOL_DEFAULT; }},
         {D3DPOOL_MANAGED, D3DPOOL_DEFAULT, D3DPOOL_MANAGED},
         {false, true, false}},
        // A fault of another method leaves CreateTexture alone.
        {"other method", {sim::Method::CreateCubeTexture, 0, -1, E_FAIL, nullptr}, {D3DPOOL_MANAGED}, {false}},
    };
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fault with a count of -1 does not run out, so one left in place could also fail calls
        // of the cases after it.
        sim::ClearFaults();
        sim::InjectFault(c.fault);
        for (size_t i = 0; i < c.pools.size(); ++i) {
            SCOPED_TRACE(i);
            // Starts as a non-null marker, so the null check below proves that the failing call
            // wrote the out-pointer. Starting from null it would pass either way.
            IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(1);
            HRESULT result = MakeTexture(device, c.pools[i], &texture);
            if (c.fails[i]) {
                EXPECT_EQ(result, c.fault.result);
                EXPECT_EQ(texture, nullptr); // out-pointers are nulled
                EXPECT_EQ(sim::Calls(sim::Method::CreateTexture).back().note, "injected fault");
            } else {
                // Asserts, because after an unexpected failure the pointer may be null or the
                // marker, and Release must not go through it.
                ASSERT_EQ(result, D3D_OK);
                texture->Release();
            }
        }
    }
    // Successful textures were released inside the loop, so a texture still alive here would come
    // from a failing call.
    sim::ClearFaults();
    // A failed creation leaves no object behind.
    for (const sim::ObjectInfo& info : sim::LiveObjects())
        EXPECT_NE(info.kind, sim::ObjectKind::Texture);
}

TEST_F(FaultInjectionTest, AnyMethodCanFail)
{
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(MakeTexture(device, D3DPOOL_MANAGED, &texture), D3D_OK);

    // The count of 1 is used up by the first LockRect, so the second one reaches the texture and
    // shows its real lock state.
    sim::InjectFault({sim::Method::LockRect, 0, 1, D3DERR_WASSTILLDRAWING, nullptr});
    D3DLOCKED_RECT locked{7, reinterpret_cast<void*>(1)};
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_WASSTILLDRAWING);
    EXPECT_EQ(locked.pBits, nullptr);
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK); // the texture was not left locked
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);

    sim::InjectFault({sim::Method::BeginScene, 0, 1, E_FAIL, nullptr});
    EXPECT_EQ(device->BeginScene(), E_FAIL);
    EXPECT_FALSE(sim::State(device).inScene);

    sim::InjectFault({sim::Method::GetDeviceCaps, 0, 1, D3DERR_NOTAVAILABLE, nullptr});
    D3DCAPS9 caps{};
    EXPECT_EQ(device->GetDeviceCaps(&caps), D3DERR_NOTAVAILABLE);
    // caps starts zeroed, so a zero here means that the failing call filled nothing in.
    EXPECT_EQ(caps.MaxStreams, 0u);

    sim::InjectFault({sim::Method::Direct3DCreate9, 0, 1, E_FAIL, nullptr});
    // Direct3DCreate9 returns a pointer and no HRESULT, so the fault's E_FAIL shows up as null.
    EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION), nullptr);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    d3d->Release();
    texture->Release();
}

} // namespace
} // namespace talveri::test
