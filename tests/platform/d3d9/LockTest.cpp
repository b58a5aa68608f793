/*
 * Checks what Lock and Unlock do on textures, cube faces, volumes, the back buffer and vertex
 * buffers: which pitch and pointer they give, which bytes survive between locks, and which locks
 * are refused. The tests write through one lock and read back through another, or through the
 * simulator's own view of the bytes. A refused call is checked by its D3DERR_INVALIDCALL and by
 * the violation it leaves, which ExpectViolation looks for right after the call. Padding and fill
 * byte are simulator settings, made before the locks whose results they shape.
 */
#include "tests/platform/d3d9/D3D9Fixture.h"

#include <cstring>

namespace talveri::test {
namespace {

using LockTest = D3D9Fixture;

TEST_F(LockTest, PitchFollowsTheFormatAndBytesPersistBetweenLocks)
{
    struct Case
    {
        const char* what;
        D3DFORMAT format;
        UINT width, height;
        // Extra bytes at the end of each row of pixels or blocks.
        UINT padding;
        INT pitch; // as LockRect gives it
        UINT rows; // rows of pitch bytes in the level (block rows for DXT)
    };
    // The pitch is the bytes of one row plus the padding. For "padded" that is 16 pixels * 4 + 12
    // = 76, and for "padded DXT3" it is 8 / 4 = 2 blocks * 16 + 4 = 36. Block formats also divide
    // the height by four, so 8 pixel lines make 2 rows.
    const Case cases[] = {
        // 32-bit pixels: four bytes a pixel.
        {"A8R8G8B8", D3DFMT_A8R8G8B8, 16, 8, 0, 64, 8},
        // 16-bit pixels.
        {"R5G6B5", D3DFMT_R5G6B5, 10, 3, 0, 20, 3},
        // DXT1: eight bytes per 4x4 block, pitch per row of blocks.
        {"DXT1", D3DFMT_DXT1, 16, 8, 0, 32, 2},
        // DXT5: sixteen bytes per block; a level smaller than a block still has one.
        {"DXT5 small", D3DFMT_DXT5, 2, 2, 0, 16, 1},
        // A padded pitch is wider than the row: rows must be advanced by the pitch.
        {"padded", D3DFMT_A8R8G8B8, 16, 8, 12, 76, 8},
        // Padding applies to block rows too.
        {"padded DXT3", D3DFMT_DXT3, 8, 8, 4, 36, 2},
    };
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the texture is created, so that its storage is laid out with this case's
        // padding.
        sim::SetPitchPadding(c.padding);
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(device->CreateTexture(c.width, c.height, 1, 0, c.format, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        EXPECT_EQ(locked.Pitch, c.pitch);
        // Fill each row with its number, leaving the padding alone.
        UINT rowBytes = c.pitch - c.padding;
        // A row starts at row * Pitch and not at row * rowBytes: in "padded", row 1 starts at byte
        // 76 although row 0 holds only 64 bytes of pixels.
        for (UINT row = 0; row < c.rows; ++row)
            std::memset(static_cast<BYTE*>(locked.pBits) + row * locked.Pitch, 0x10 + row, rowBytes);
        ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        // The expected bytes are packed without padding, 64 * 8 = 512 for both A8R8G8B8 cases, so
        // a row read from the wrong offset shows up as a wrong value.
        std::vector<BYTE> expected;
        for (UINT row = 0; row < c.rows; ++row)
            expected.insert(expected.end(), rowBytes, static_cast<BYTE>(0x10 + row));
        EXPECT_EQ(ReadRows(locked, rowBytes, c.rows), expected);
        ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
        EXPECT_EQ(sim::Pitch(texture), static_cast<UINT>(c.pitch));
        // The stored level includes the padding: 76 * 8 = 608 bytes for "padded", against 512
        // bytes of pixels.
        EXPECT_EQ(sim::Bytes(texture).size(), static_cast<size_t>(c.pitch) * c.rows);
        texture->Release();
    }
    // Padding belongs to the simulator and not to a texture, so it is put back once the last case
    // is done.
    sim::SetPitchPadding(0);
}

TEST_F(LockTest, LocksAreRefusedOrWatchedWhereTheRuntimeWouldBe)
{
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    // The value a discarding lock must show further down. It differs from the 0x11 written there
    // first, so old bytes cannot pass for it.
    sim::SetFillByte(0xCD);
    IDirect3DTexture9* managed = nullptr;
    IDirect3DTexture9* dynamic = nullptr;
    IDirect3DTexture9* target = nullptr;
    IDirect3DTexture9* dxt = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed, nullptr), D3D_OK);
    ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &dynamic, nullptr),
              D3D_OK);
    ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
              D3D_OK);
    ASSERT_EQ(device->CreateTexture(16, 16, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &dxt, nullptr), D3D_OK);
    EXPECT_EQ(managed->GetLevelCount(), 4u); // 0 levels is the full chain: 8, 4, 2, 1

    struct Case
    {
        const char* what;
        IDirect3DTexture9* texture;
        UINT level;
        RECT rect;
        // When true, the lock gets a null rectangle, which means the entire level, and rect is
        // ignored.
        bool whole;
        DWORD flags;
        HRESULT result;
        const char* violation; // null: none
    };
    // Rectangles are left, top, right, bottom, with the right and bottom edges excluded. Level 1
    // of the 8x8 texture is 4x4, so a right edge of 5 lies outside it. Its four levels are
    // numbered 0 to 3, so level 4 does not exist. In the DXT case the left edge 2 is no multiple
    // of four.
    const Case cases[] = {
        // A sub-rectangle starts at its own first pixel.
        {"rectangle", managed, 0, {2, 3, 6, 7}, false, 0, D3D_OK, nullptr},
        // A rectangle outside the level.
        {"outside", managed, 1, {0, 0, 5, 4}, false, 0, D3DERR_INVALIDCALL, "outside"},
        // A level beyond the chain.
        {"level", managed, 4, {}, true, 0, D3DERR_INVALIDCALL, "out of range"},
        // DXT rectangles lie on 4x4 blocks.
        {"DXT off blocks", dxt, 0, {2, 0, 8, 4}, false, 0, D3DERR_INVALIDCALL, "blocks"},
        // A render-target texture in the default pool cannot be locked.
        {"render target", target, 0, {}, true, 0, D3DERR_INVALIDCALL, "cannot be locked"},
        // DISCARD needs a dynamic texture.
        {"discard managed", managed, 0, {}, true, D3DLOCK_DISCARD, D3DERR_INVALIDCALL, "D3DUSAGE_DYNAMIC"},
        // A dynamic texture takes it.
        {"discard dynamic", dynamic, 0, {}, true, D3DLOCK_DISCARD, D3D_OK, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(c.texture->LockRect(c.level, &locked, c.whole ? nullptr : &c.rect, c.flags), c.result);
        if (c.violation)
            ExpectViolation(c.violation);
        // The cases share their textures, so a successful lock is ended here; a level left locked
        // would refuse the next case's lock.
        if (c.result == D3D_OK)
            EXPECT_EQ(c.texture->UnlockRect(c.level), D3D_OK);
        else
            EXPECT_EQ(locked.pBits, nullptr);
    }

    // The rectangle's pointer is its top-left pixel.
    D3DLOCKED_RECT whole{}, part{};
    // Locked and unlocked only to learn the address of the level's first pixel. The pointer is
    // compared later but not read through, and the comparison relies on the level's storage
    // staying in place between locks.
    ASSERT_EQ(managed->LockRect(0, &whole, nullptr, 0), D3D_OK);
    ASSERT_EQ(managed->UnlockRect(0), D3D_OK);
    RECT rect{2, 3, 6, 7};
    ASSERT_EQ(managed->LockRect(0, &part, &rect, 0), D3D_OK);
    // Eight pixels of four bytes make a pitch of 32, so the rectangle at column 2, row 3 starts 3
    // * 32 + 2 * 4 = 104 bytes in.
    EXPECT_EQ(static_cast<BYTE*>(part.pBits) - static_cast<BYTE*>(whole.pBits), 3 * whole.Pitch + 2 * 4);
    // A second lock of the same level is refused; unlocking twice as well.
    D3DLOCKED_RECT again{};
    // The level is still locked through part. The refused attempt must not end that lock, so the
    // first unlock below succeeds and the second finds nothing to unlock.
    EXPECT_EQ(managed->LockRect(0, &again, nullptr, 0), D3DERR_INVALIDCALL);
    ExpectViolation("already locked");
    ASSERT_EQ(managed->UnlockRect(0), D3D_OK);
    EXPECT_EQ(managed->UnlockRect(0), D3DERR_INVALIDCALL);
    ExpectViolation("not locked");

    // A discarding lock gives the fill bytes, whatever was there.
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(dynamic->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Fills the first row only, 8 pixels of 4 bytes, which is enough because the check after the
    // discard reads byte 0.
    std::memset(locked.pBits, 0x11, 8 * 4);
    ASSERT_EQ(dynamic->UnlockRect(0), D3D_OK);
    ASSERT_EQ(dynamic->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD), D3D_OK);
    EXPECT_EQ(static_cast<BYTE*>(locked.pBits)[0], 0xCD);
    ASSERT_EQ(dynamic->UnlockRect(0), D3D_OK);

    // Writing through a read-only lock is noticed at unlock.
    ASSERT_EQ(managed->LockRect(1, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Flipping all bits changes the byte whatever it held. Storing a constant could happen to
    // match the old value and leave nothing to notice.
    static_cast<BYTE*>(locked.pBits)[0] ^= 0xFF;
    // The unlock itself succeeds; the write is reported as a violation and not through the result.
    EXPECT_EQ(managed->UnlockRect(1), D3D_OK);
    ExpectViolation("D3DLOCK_READONLY");

    for (IDirect3DTexture9* texture : {managed, dynamic, target, dxt})
        texture->Release();
}

TEST_F(LockTest, CubeFacesAndVolumeSlicesKeepTheirOwnBytes)
{
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    IDirect3DCubeTexture9* cube = nullptr;
    // An edge of 4 with 0 levels gives the chain 4, 2, 1. The test works on level 1, which is 2x2.
    ASSERT_EQ(device->CreateCubeTexture(4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr), D3D_OK);
    EXPECT_EQ(cube->GetLevelCount(), 3u);
    EXPECT_EQ(cube->GetType(), D3DRTYPE_CUBETEXTURE);
    for (UINT face = 0; face < 6; ++face) {
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(cube->LockRect(static_cast<D3DCUBEMAP_FACES>(face), 1, &locked, nullptr, 0), D3D_OK);
        // Each face gets its own value, 0x30 plus its index, over both rows of the level. Negative
        // Y is face 3 and must read 0x33, positive Z is face 4 and must read 0x34, so a mixed-up
        // face shows in the byte.
        std::memset(locked.pBits, 0x30 + face, 2 * locked.Pitch);
        ASSERT_EQ(cube->UnlockRect(static_cast<D3DCUBEMAP_FACES>(face), 1), D3D_OK);
    }
    IDirect3DSurface9* negativeY = nullptr;
    ASSERT_EQ(cube->GetCubeMapSurface(D3DCUBEMAP_FACE_NEGATIVE_Y, 1, &negativeY), D3D_OK);
    D3DLOCKED_RECT locked{};
    // Reaches the face through its surface and not through the cube texture, which shows that both
    // lead to the same bytes.
    ASSERT_EQ(negativeY->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(static_cast<BYTE*>(locked.pBits)[0], 0x33);
    negativeY->UnlockRect();
    EXPECT_EQ(sim::Bytes(cube, 1, D3DCUBEMAP_FACE_POSITIVE_Z), std::vector<BYTE>(2 * 2 * 4, 0x34));
    negativeY->Release();
    cube->Release();

    IDirect3DVolumeTexture9* volume = nullptr;
    ASSERT_EQ(device->CreateVolumeTexture(8, 4, 2, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &volume, nullptr), D3D_OK);
    D3DLOCKED_BOX box{};
    ASSERT_EQ(volume->LockBox(0, &box, nullptr, 0), D3D_OK);
    EXPECT_EQ(box.RowPitch, 16);   // two DXT1 blocks
    EXPECT_EQ(box.SlicePitch, 16); // one row of blocks
    // The second slice starts SlicePitch bytes in, so this fills bytes 16 to 31 and leaves the
    // first slice alone.
    std::memset(static_cast<BYTE*>(box.pBits) + box.SlicePitch, 0x77, 16);
    ASSERT_EQ(volume->UnlockBox(0), D3D_OK);
    // The order is left, top, right, bottom, front, back. Front 1 and back 2 select the second
    // slice alone, and pBits then points at that slice.
    D3DBOX secondSlice{0, 0, 8, 4, 1, 2};
    ASSERT_EQ(volume->LockBox(0, &box, &secondSlice, D3DLOCK_READONLY), D3D_OK);
    // The last byte of the 16-byte slice. Had the box been ignored, this would read byte 15 of the
    // first slice, which was not filled.
    EXPECT_EQ(static_cast<BYTE*>(box.pBits)[15], 0x77);
    ASSERT_EQ(volume->UnlockBox(0), D3D_OK);
    D3DVOLUME_DESC desc{};
    ASSERT_EQ(volume->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Depth, 2u);
    EXPECT_EQ(desc.Type, D3DRTYPE_VOLUME);
    volume->Release();
}

TEST_F(LockTest, TheBackBufferLocksOnlyWhenMadeLockable)
{
    // The value is both the present flag under test and the switch for the expected outcome, with
    // 0 as the case that must be refused.
    for (DWORD flags : {DWORD(0), DWORD(D3DPRESENTFLAG_LOCKABLE_BACKBUFFER)}) {
        SCOPED_TRACE(flags);
        D3DPRESENT_PARAMETERS parameters = Windowed(8, 4);
        parameters.Flags = flags;
        IDirect3DDevice9* device = MakeDevice(parameters);
        ASSERT_NE(device, nullptr);
        IDirect3DSurface9* back = nullptr;
        ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
        D3DLOCKED_RECT locked{};
        HRESULT result = back->LockRect(&locked, nullptr, D3DLOCK_READONLY);
        if (flags) {
            EXPECT_EQ(result, D3D_OK);
            // Eight pixels of four bytes.
            EXPECT_EQ(locked.Pitch, 32);
            back->UnlockRect();
        } else {
            EXPECT_EQ(result, D3DERR_INVALIDCALL);
            ExpectViolation("cannot be locked");
        }
        back->Release();
        // The back buffer is released before its device, and the device goes before the next pass
        // makes one with the other flag.
        ReleaseDevice();
    }
}

TEST_F(LockTest, BufferContentsPersistAndLockRangesAreChecked)
{
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    IDirect3DVertexBuffer9* managed = nullptr;
    IDirect3DVertexBuffer9* ring = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &managed, nullptr), D3D_OK);
    ASSERT_EQ(device->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &ring, nullptr),
              D3D_OK);
    void* data = nullptr;
    // Offset 16, size 8. The returned pointer already stands at byte 16 of the buffer, so the copy
    // goes to data without an added offset.
    ASSERT_EQ(managed->Lock(16, 8, &data, 0), D3D_OK);
    std::memcpy(data, "ABCDEFGH", 8);
    ASSERT_EQ(managed->Unlock(), D3D_OK);
    // Locked again without DISCARD, the earlier bytes are there at their offset.
    ASSERT_EQ(managed->Lock(0, 0, &data, 0), D3D_OK);
    // A lock with offset 0 and size 0 covers the entire buffer, so here the pointer is byte 0 and
    // the offset has to be added.
    EXPECT_EQ(std::memcmp(static_cast<BYTE*>(data) + 16, "ABCDEFGH", 8), 0);
    ASSERT_EQ(managed->Unlock(), D3D_OK);
    // Past the end.
    EXPECT_EQ(managed->Lock(60, 8, &data, 0), D3DERR_INVALIDCALL);
    // 60 + 8 = 68 goes past the 64 bytes. data still held the pointer from the lock before, so
    // null shows that the refused lock cleared it.
    EXPECT_EQ(data, nullptr);
    ExpectViolation("past the end");
    // NOOVERWRITE keeps the ring's bytes, DISCARD replaces them.
    ASSERT_EQ(ring->Lock(0, 4, &data, 0), D3D_OK);
    std::memcpy(data, "RING", 4);
    ASSERT_EQ(ring->Unlock(), D3D_OK);
    ASSERT_EQ(ring->Lock(32, 4, &data, D3DLOCK_NOOVERWRITE), D3D_OK);
    ASSERT_EQ(ring->Unlock(), D3D_OK);
    // Read from the simulator's bytes, since another lock of the ring could itself change what is
    // being checked.
    EXPECT_EQ(std::memcmp(sim::Bytes(ring).data(), "RING", 4), 0);
    ASSERT_EQ(ring->Lock(0, 4, &data, D3DLOCK_DISCARD), D3D_OK);
    ASSERT_EQ(ring->Unlock(), D3D_OK);
    // This test sets no fill byte itself, so it relies on 0xCD being in force already.
    EXPECT_EQ(sim::Bytes(ring)[0], 0xCD);
    D3DVERTEXBUFFER_DESC desc{};
    ASSERT_EQ(ring->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Format, D3DFMT_VERTEXDATA);
    // D3DUSAGE_DYNAMIC (0x200) and D3DUSAGE_WRITEONLY (0x8) together, as passed at creation.
    EXPECT_EQ(desc.Usage, static_cast<DWORD>(0x208));
    EXPECT_EQ(desc.Size, 64u);
    EXPECT_EQ(ring->Unlock(), D3DERR_INVALIDCALL);
    ExpectViolation("not locked");
    managed->Release();
    ring->Release();
}

} // namespace
} // namespace talveri::test
