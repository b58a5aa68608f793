/*
 * Checks byte for byte what Clear, StretchRect, UpdateTexture, UpdateSurface, GetRenderTargetData
 * and Present leave in their destinations. The tests put known colours into a surface by a lock or
 * a clear, run the transfer, and read single pixels from the simulator's bytes through Pixel32 and
 * Pixel16. Clear works on the bound target and depth surface within the current viewport, so the
 * order of binding, setting the viewport and clearing decides which pixels change. Refused
 * transfers are checked by their result and by the violation they leave.
 */
#include "tests/platform/d3d9/D3D9Fixture.h"

#include <cstring>

namespace talveri::test {
namespace {

using PixelTransferTest = D3D9Fixture;

// Reads the pixel at y * pitch + x * 4 from the simulator's bytes, without a lock, so it also
// works on back buffers and depth surfaces that were not made lockable. The caller must keep x and
// y inside the surface and use a four-byte format. The bytes are copied into the integer because a
// byte array promises no alignment for it.
uint32_t Pixel32(IUnknown* surface, UINT x, UINT y)
{
    std::vector<BYTE> bytes = sim::Bytes(surface);
    uint32_t value;
    std::memcpy(&value, bytes.data() + y * sim::Pitch(surface) + x * 4, sizeof(value));
    return value;
}

// The two-byte counterpart of Pixel32: columns are 2 bytes apart, so it fits formats such as
// R5G6B5 and X1R5G5B5.
uint16_t Pixel16(IUnknown* surface, UINT x, UINT y)
{
    std::vector<BYTE> bytes = sim::Bytes(surface);
    uint16_t value;
    std::memcpy(&value, bytes.data() + y * sim::Pitch(surface) + x * 2, sizeof(value));
    return value;
}

TEST_F(PixelTransferTest, ClearFillsTheRectangleInsideTheViewport)
{
    IDirect3DDevice9* device = MakeDevice(Windowed(8, 8));
    ASSERT_NE(device, nullptr);
    IDirect3DSurface9* back = nullptr;
    IDirect3DSurface9* depth = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    ASSERT_EQ(device->GetDepthStencilSurface(&depth), D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF223344, 1.0f, 7),
              D3D_OK);
    EXPECT_EQ(Pixel32(back, 7, 7), 0xFF223344u);
    // Depth 1.0 sets all 24 bits, 0xFFFFFF, and stencil 7 becomes the low byte 07.
    EXPECT_EQ(Pixel32(depth, 0, 0), 0xFFFFFF07u); // D24S8: depth in the upper 24 bits, stencil below

    // One rectangle, cut by the viewport (x 2..5, y 0..7).
    D3DVIEWPORT9 viewport{2, 0, 4, 8, 0.0f, 1.0f};
    ASSERT_EQ(device->SetViewport(&viewport), D3D_OK);
    // The edges are x1, y1, x2, y2, with the last two excluded. Columns 0 to 7 of rows 1 and 2,
    // cut by the viewport, leave columns 2 to 5 of those rows. The pixels checked below lie on
    // both sides of these borders.
    D3DRECT rect{0, 1, 8, 3};
    ASSERT_EQ(device->Clear(1, &rect, D3DCLEAR_TARGET, 0xFF00FF00, 0.0f, 0), D3D_OK);
    // The log keeps the arguments, then the rectangle's edges.
    const std::vector<uint64_t> args = sim::Calls(sim::Method::Clear).back().args;
    // Clear has six arguments, so the flags are entry 2 and the four edges of the one rectangle
    // are entries 6 to 9.
    ASSERT_EQ(args.size(), 10u);
    EXPECT_EQ(args[2], static_cast<uint64_t>(D3DCLEAR_TARGET));
    EXPECT_EQ(std::vector<uint64_t>(args.begin() + 6, args.end()), (std::vector<uint64_t>{0, 1, 8, 3}));
    EXPECT_EQ(Pixel32(back, 1, 1), 0xFF223344u); // left of the viewport
    EXPECT_EQ(Pixel32(back, 2, 1), 0xFF00FF00u);
    EXPECT_EQ(Pixel32(back, 5, 2), 0xFF00FF00u);
    EXPECT_EQ(Pixel32(back, 6, 2), 0xFF223344u); // right of it
    EXPECT_EQ(Pixel32(back, 3, 3), 0xFF223344u); // below the rectangle

    // Stencil alone keeps the depth.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 0.0f, 0x42), D3D_OK);
    // The viewport set above still applies, even without a rectangle: column 3 lies inside it and
    // takes stencil 0x42, while column 0 keeps the 7 of the first clear.
    EXPECT_EQ(Pixel32(depth, 3, 0), 0xFFFFFF42u);
    EXPECT_EQ(Pixel32(depth, 0, 0), 0xFFFFFF07u); // outside the viewport: untouched

    // A depth surface without stencil bits refuses a stencil clear.
    IDirect3DSurface9* plain = nullptr;
    ASSERT_EQ(device->CreateDepthStencilSurface(8, 8, D3DFMT_D24X8, D3DMULTISAMPLE_NONE, 0, FALSE, &plain, nullptr),
              D3D_OK);
    ASSERT_EQ(device->SetDepthStencilSurface(plain), D3D_OK);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 0.0f, 1), D3DERR_INVALIDCALL);
    ExpectViolation("without stencil bits");
    // Binds the first depth surface again before plain is released, so the device no longer uses
    // plain at that point.
    ASSERT_EQ(device->SetDepthStencilSurface(depth), D3D_OK);
    plain->Release();
    back->Release();
    depth->Release();
}

TEST_F(PixelTransferTest, ClearWritesTheColourInTheTargetsFormat)
{
    struct Case
    {
        D3DFORMAT format;
        D3DCOLOR colour;
        uint32_t pixel;
    };
    // Each 8-bit channel is reduced to the bits the format has. Full red in R5G6B5 is 31 << 11 =
    // 0xF800, full green in X1R5G5B5 is 31 << 5 = 0x03E0, and A1R5G5B5 joins the alpha bit 0x8000
    // with blue 0x1F to 0x801F. The unused bit of X1R5G5B5 stays 0 here, while the unused byte of
    // X8R8G8B8 becomes 0xFF.
    const Case cases[] = {
        {D3DFMT_A8R8G8B8, 0x80FF4000, 0x80FF4000}, // as given
        {D3DFMT_X8R8G8B8, 0x00FF4000, 0xFFFF4000}, // the unused byte reads as opaque
        {D3DFMT_R5G6B5, 0xFFFF0000, 0xF800},       // red in the top five bits
        {D3DFMT_X1R5G5B5, 0xFF00FF00, 0x03E0},     // green in the middle five
        {D3DFMT_A1R5G5B5, 0x800000FF, 0x801F},     // alpha 0x80 rounds to 1
        {D3DFMT_A4R4G4B4, 0xFFFFFFFF, 0xFFFF},
    };
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        IDirect3DSurface9* target = nullptr;
        ASSERT_EQ(device->CreateRenderTarget(4, 4, c.format, D3DMULTISAMPLE_NONE, 0, TRUE, &target, nullptr),
                  c.format == D3DFMT_A4R4G4B4 ? D3DERR_INVALIDCALL : D3D_OK);
        // Only the A4R4G4B4 case gets here with a null target, so its pixel value is not compared.
        if (!target) {
            ExpectViolation("cannot render to D3DFMT_A4R4G4B4"); // a texture format, not a render target here
            continue;
        }
        ASSERT_EQ(device->SetRenderTarget(0, target), D3D_OK);
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, c.colour, 1.0f, 0), D3D_OK);
        // The reader must match the pixel size; the 16-bit result widens to 32 bits with zeros
        // above.
        uint32_t pixel =
            c.format == D3DFMT_A8R8G8B8 || c.format == D3DFMT_X8R8G8B8 ? Pixel32(target, 3, 3) : Pixel16(target, 3, 3);
        EXPECT_EQ(pixel, c.pixel);
        IDirect3DSurface9* back = nullptr;
        ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
        // Puts the back buffer in place as target before the surface is released, so the next case
        // does not start with this one's surface bound.
        ASSERT_EQ(device->SetRenderTarget(0, back), D3D_OK);
        back->Release();
        target->Release();
    }
}

TEST_F(PixelTransferTest, StretchRectCopiesAndConvertsPointSampled)
{
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    IDirect3DSurface9* source = nullptr;
    IDirect3DSurface9* wide = nullptr;
    IDirect3DSurface9* sixteen = nullptr;
    ASSERT_EQ(device->CreateRenderTarget(2, 2, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &source, nullptr),
              D3D_OK);
    ASSERT_EQ(device->CreateRenderTarget(4, 4, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &wide, nullptr), D3D_OK);
    ASSERT_EQ(device->CreateRenderTarget(2, 2, D3DFMT_R5G6B5, D3DMULTISAMPLE_NONE, 0, TRUE, &sixteen, nullptr), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(source->LockRect(&locked, nullptr, 0), D3D_OK);
    // Red and green in the upper row, blue and white in the lower. Four different colours let
    // swapped rows or columns show up.
    const uint32_t pixels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    // The rows are copied one by one, 8 bytes each, because the surface's rows lie Pitch bytes
    // apart and that may be more than 8.
    std::memcpy(locked.pBits, pixels, 8);
    std::memcpy(static_cast<BYTE*>(locked.pBits) + locked.Pitch, pixels + 2, 8);
    ASSERT_EQ(source->UnlockRect(), D3D_OK);

    // Doubled: each source pixel covers two by two destination pixels.
    ASSERT_EQ(device->StretchRect(source, nullptr, wide, nullptr, D3DTEXF_LINEAR), D3D_OK);
    // Destination pixel (x, y) takes source pixel (x / 2, y / 2): (1, 1) comes from (0, 0) and (2,
    // 1) from (1, 0). The colours must stay unmixed although the call asks for D3DTEXF_LINEAR.
    EXPECT_EQ(Pixel32(wide, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(Pixel32(wide, 2, 1), 0xFF00FF00u);
    EXPECT_EQ(Pixel32(wide, 1, 2), 0xFF0000FFu);
    EXPECT_EQ(Pixel32(wide, 3, 3), 0xFFFFFFFFu);
    // One pixel to a place of the destination.
    RECT from{1, 1, 2, 2};
    RECT to{0, 0, 1, 1};
    ASSERT_EQ(device->StretchRect(source, &from, wide, &to, D3DTEXF_NONE), D3D_OK);
    EXPECT_EQ(Pixel32(wide, 0, 0), 0xFFFFFFFFu);
    // Still red from the doubled copy, so the second copy changed its one destination pixel and
    // not the neighbour.
    EXPECT_EQ(Pixel32(wide, 1, 0), 0xFFFF0000u);
    // Between formats.
    ASSERT_EQ(device->StretchRect(source, nullptr, sixteen, nullptr, D3DTEXF_POINT), D3D_OK);
    EXPECT_EQ(Pixel16(sixteen, 0, 0), 0xF800);
    EXPECT_EQ(Pixel16(sixteen, 1, 0), 0x07E0);
    EXPECT_EQ(Pixel16(sixteen, 0, 1), 0x001F);
    // Rectangles must lie in their surfaces; a surface cannot be its own source.
    RECT outside{0, 0, 3, 1};
    // The source is two pixels wide, so a right edge of 3 is refused.
    EXPECT_EQ(device->StretchRect(source, &outside, wide, nullptr, D3DTEXF_NONE), D3DERR_INVALIDCALL);
    ExpectViolation("outside");
    EXPECT_EQ(device->StretchRect(wide, nullptr, wide, nullptr, D3DTEXF_NONE), D3DERR_INVALIDCALL);
    ExpectViolation("same surface");
    source->Release();
    wide->Release();
    sixteen->Release();
}

TEST_F(PixelTransferTest, UpdatesAndReadBacksMoveTheBytes)
{
    D3DPRESENT_PARAMETERS parameters = Windowed(4, 4);
    // With D3DSWAPEFFECT_COPY the back buffer keeps its contents over Present, which the last
    // pixel check of this test depends on.
    parameters.SwapEffect = D3DSWAPEFFECT_COPY;
    IDirect3DDevice9* device = MakeDevice(parameters);
    ASSERT_NE(device, nullptr);

    // A system-memory texture with one more (larger) level than the device texture.
    IDirect3DTexture9* staging = nullptr;
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 3, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &staging, nullptr), D3D_OK);
    ASSERT_EQ(
        device->CreateTexture(4, 4, 2, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr),
        D3D_OK);
    for (UINT level = 0; level < 3; ++level) {
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(staging->LockRect(level, &locked, nullptr, 0), D3D_OK);
        // Level n is 8 >> n pixels high and is filled with 0x20 + n, so a byte tells which level
        // it came from.
        std::memset(locked.pBits, 0x20 + level, static_cast<size_t>(locked.Pitch) * (8 >> level));
        ASSERT_EQ(staging->UnlockRect(level), D3D_OK);
    }
    ASSERT_EQ(device->UpdateTexture(staging, texture), D3D_OK);
    // Levels pair up by size and not by number: the 4x4 level 1 of staging goes to level 0 of
    // texture, and the 2x2 level 2 to level 1. The 8x8 level has no partner, so 0x20 must not
    // appear.
    EXPECT_EQ(sim::Bytes(texture, 0), std::vector<BYTE>(4 * 4 * 4, 0x21));
    EXPECT_EQ(sim::Bytes(texture, 1), std::vector<BYTE>(2 * 2 * 4, 0x22));
    // The wrong way round is refused.
    EXPECT_EQ(device->UpdateTexture(texture, staging), D3DERR_INVALIDCALL);
    ExpectViolation("SYSTEMMEM to D3DPOOL_DEFAULT");

    // A system-memory surface into a place of a default-pool one.
    IDirect3DSurface9* from = nullptr;
    IDirect3DSurface9* into = nullptr;
    ASSERT_EQ(device->CreateOffscreenPlainSurface(2, 2, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &from, nullptr), D3D_OK);
    ASSERT_EQ(texture->GetSurfaceLevel(0, &into), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(from->LockRect(&locked, nullptr, 0), D3D_OK);
    std::memset(locked.pBits, 0x5A, 2 * locked.Pitch);
    ASSERT_EQ(from->UnlockRect(), D3D_OK);
    // A one-pixel source rectangle; at is where its top-left corner lands in the destination.
    RECT one{1, 1, 2, 2};
    POINT at{3, 0};
    ASSERT_EQ(device->UpdateSurface(from, &one, into, &at), D3D_OK);
    EXPECT_EQ(Pixel32(into, 3, 0), 0x5A5A5A5Au);
    // The neighbour keeps 0x21 from UpdateTexture, so the update touched only its one pixel.
    EXPECT_EQ(Pixel32(into, 2, 0), 0x21212121u);
    // The destination level is 4 pixels wide, so column 4 is the first one outside.
    POINT outside{4, 0};
    EXPECT_EQ(device->UpdateSurface(from, &one, into, &outside), D3DERR_INVALIDCALL);
    ExpectViolation("outside");
    from->Release();
    into->Release();

    // What was cleared into the back buffer reads back and is what Present shows.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0), D3D_OK);
    IDirect3DSurface9* back = nullptr;
    IDirect3DSurface9* copy = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    // GetRenderTargetData needs a system-memory surface with the size and format of the render
    // target.
    ASSERT_EQ(device->CreateOffscreenPlainSurface(4, 4, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr), D3D_OK);
    ASSERT_EQ(device->GetRenderTargetData(back, copy), D3D_OK);
    EXPECT_EQ(Pixel32(copy, 2, 3), 0xFF102030u);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    sim::Image shown = sim::PresentedImage(device);
    // The image is 4 by 4 pixels of 4 bytes, with no padding between rows.
    ASSERT_EQ(shown.bytes.size(), 4u * 4 * 4);
    uint32_t first;
    std::memcpy(&first, shown.bytes.data(), sizeof(first));
    EXPECT_EQ(first, 0xFF102030u);
    EXPECT_EQ(Pixel32(back, 0, 0), 0xFF102030u); // COPY keeps the back buffer
    back->Release();
    copy->Release();
    staging->Release();
    texture->Release();
}

} // namespace
} // namespace talveri::test
