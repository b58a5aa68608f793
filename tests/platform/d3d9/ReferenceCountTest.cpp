/*
 * Checks how reference counts decide an object's life on the simulated Direct3D 9 device, by
 * comparing the number each Release returns with whether the simulator still lists the object. The
 * tests get a device from the fixture and create one or two resources on it. They then release
 * them in a chosen order, so each expected count depends on the calls before it. Beyond plain
 * counts they cover the other things that hold an object: a surface its texture, a binding its
 * texture, and a resource its device.
 */
#include "tests/platform/d3d9/D3D9Fixture.h"

namespace talveri::test {
namespace {

using ReferenceCountTest = D3D9Fixture;

// Compares addresses only and never reads through the pointer, so a test may ask about an object
// that has already been destroyed.
bool IsLive(const void* object)
{
    for (const sim::ObjectInfo& info : sim::LiveObjects()) {
        if (info.object == object)
            return true;
    }
    return false;
}

TEST_F(ReferenceCountTest, ASurfaceOfATextureKeepsTheTextureAlive)
{
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    IDirect3DSurface9* level = nullptr;
    // The returned surface carries a reference that also counts on the texture: 1 from creation
    // plus 1 here is 2, so the texture's Release below answers 1.
    ASSERT_EQ(texture->GetSurfaceLevel(1, &level), D3D_OK);
    // The surface counts on its texture.
    EXPECT_EQ(texture->Release(), 1u);
    EXPECT_TRUE(IsLive(texture));
    D3DSURFACE_DESC desc{};
    EXPECT_EQ(level->GetDesc(&desc), D3D_OK);
    // Level 1 of an 8x8 texture is 8 >> 1 = 4 wide, which shows the surface still describes its
    // own level.
    EXPECT_EQ(desc.Width, 4u);
    IDirect3DTexture9* container = nullptr;
    // GetContainer adds a reference for the caller, which has to be given back. Its Release
    // answers 1 because the surface's hold remains.
    ASSERT_EQ(level->GetContainer(IID_IDirect3DTexture9, reinterpret_cast<void**>(&container)), D3D_OK);
    EXPECT_EQ(container, texture);
    EXPECT_EQ(container->Release(), 1u);
    // This was the last hold on the texture, so the texture goes with its surface.
    EXPECT_EQ(level->Release(), 0u);
    EXPECT_FALSE(IsLive(texture));
}

TEST_F(ReferenceCountTest, QueryInterfaceAnswersTheInterfacesOfTheObject)
{
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(
        device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr),
        D3D_OK);
    IDirect3DBaseTexture9* base = texture;
    struct Case
    {
        const char* what;
        const IID* iid;
        HRESULT result;
    };
    const Case cases[] = {
        {"texture", &IID_IDirect3DTexture9, S_OK},          // what a render-target texture's base answers
        {"base texture", &IID_IDirect3DBaseTexture9, S_OK}, // every interface it derives from
        {"unknown", &IID_IUnknown, S_OK},
        {"cube", &IID_IDirect3DCubeTexture9, E_NOINTERFACE}, // not another kind of texture
        {"surface", &IID_IDirect3DSurface9, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as a non-null marker, so finding null after a refused query proves that the call
        // wrote it.
        void* answer = reinterpret_cast<void*>(1);
        EXPECT_EQ(base->QueryInterface(*c.iid, &answer), c.result);
        if (c.result == S_OK) {
            EXPECT_EQ(answer, static_cast<void*>(static_cast<IUnknown*>(texture)));
            // The answer 1 shows that the query added exactly one reference (1 to 2 and back),
            // leaving the texture alive for the next case.
            EXPECT_EQ(static_cast<IUnknown*>(answer)->Release(), 1u);
        } else {
            EXPECT_EQ(answer, nullptr);
        }
    }
    EXPECT_EQ(base->GetType(), D3DRTYPE_TEXTURE);
    EXPECT_EQ(texture->Release(), 0u);
}

TEST_F(ReferenceCountTest, AReleaseTooManyIsCaughtAndNotFatal)
{
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    IDirect3DIndexBuffer9* buffer = nullptr;
    ASSERT_EQ(device->CreateIndexBuffer(32, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &buffer, nullptr),
              D3D_OK);
    EXPECT_EQ(buffer->AddRef(), 2u);
    EXPECT_EQ(buffer->Release(), 1u);
    EXPECT_EQ(buffer->Release(), 0u);
    // The count stays at 0 instead of wrapping round to a huge unsigned number.
    EXPECT_EQ(buffer->Release(), 0u);
    ExpectViolation("released more often than referenced");
    void* data = nullptr;
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL);
    ExpectViolation("no longer references");
}

TEST_F(ReferenceCountTest, ABoundObjectOutlivesItsLastReleaseUntilUnbound)
{
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    ASSERT_EQ(device->SetTexture(0, texture), D3D_OK);
    // The binding is the device's own: it is not part of the count.
    EXPECT_EQ(texture->Release(), 0u);
    EXPECT_TRUE(IsLive(texture));
    EXPECT_EQ(sim::State(device).textures[0], texture);
    // Clearing the stage drops the last hold, and only now does the texture leave the live list.
    ASSERT_EQ(device->SetTexture(0, nullptr), D3D_OK);
    EXPECT_FALSE(IsLive(texture));
}

TEST_F(ReferenceCountTest, ADeviceReleasedWithLiveObjectsReportsThem)
{
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    IDirect3DVertexBuffer9* leaked = nullptr;
    IDirect3DVertexBuffer9* released = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(96, D3DUSAGE_WRITEONLY, D3DFVF_XYZ, D3DPOOL_MANAGED, &leaked, nullptr),
              D3D_OK);
    ASSERT_EQ(device->CreateVertexBuffer(48, D3DUSAGE_WRITEONLY, D3DFVF_XYZ, D3DPOOL_MANAGED, &released, nullptr),
              D3D_OK);
    // The front entry is the first CreateVertexBuffer call, so the buffer meant to leak has to be
    // created before the other one.
    uint64_t made = sim::Calls(sim::Method::CreateVertexBuffer).front().sequence;
    released->Release();
    // Each object holds its device, so the count the device answers includes them.
    EXPECT_EQ(device->Release(), 1u);
    // The reference behind the fixture's pointer was just released, so the pointer is cleared; the
    // local one remains for the comparisons below.
    m_device = nullptr;
    std::vector<sim::LeakReport> reports = sim::LeakReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].owner, device);
    ASSERT_EQ(reports[0].leaked.size(), 1u);
    EXPECT_EQ(reports[0].leaked[0].object, leaked);
    EXPECT_EQ(reports[0].leaked[0].kind, sim::ObjectKind::VertexBuffer);
    // The sizes differ, so 96 rather than 48 confirms which buffer was reported.
    EXPECT_EQ(reports[0].leaked[0].size, 96u);
    EXPECT_EQ(reports[0].leaked[0].createdBy, made);
    // The device lives until the last of its objects goes.
    EXPECT_TRUE(IsLive(device));
    EXPECT_EQ(leaked->Release(), 0u);
    EXPECT_FALSE(IsLive(device));
}

} // namespace
} // namespace talveri::test
