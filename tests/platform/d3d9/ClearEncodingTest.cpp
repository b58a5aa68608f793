// Clear writes each pixel as the pixel codec encodes the value, whichever way it fills; a
// DISCARD Present leaves the fill byte behind however late anyone looks.

#include "tests/platform/d3d9/D3D9Fixture.h"

#include "platform/d3d9/Formats.h"
#include "platform/d3d9/PixelCodec.h"

#include <cstring>

namespace talveri::test {
namespace {

// Shader model 3 with every depth format the device knows.
class ClearEncodingTest : public D3D9Fixture
{
protected:
    sim::MachineProfile Machine() override
    {
        sim::MachineProfile profile = sim::ShaderModel3();
        for (D3DFORMAT format : {D3DFMT_D32, D3DFMT_D24X4S4, D3DFMT_D24FS8, D3DFMT_D32F_LOCKABLE})
            profile.adapters[0].hal.formats.push_back(
                {format, D3DUSAGE_DEPTHSTENCIL, sim::ResourceBit(D3DRTYPE_SURFACE)});
        return profile;
    }

    std::vector<D3DFORMAT> Offered(DWORD usage)
    {
        std::vector<D3DFORMAT> formats;
        const sim::MachineProfile profile = Machine();
        for (const sim::FormatRule& rule : profile.adapters[0].hal.formats) {
            if ((rule.usage & usage) && (rule.resourceTypes & sim::ResourceBit(D3DRTYPE_SURFACE)))
                formats.push_back(rule.format);
        }
        return formats;
    }
};

constexpr UINT kHeight = 3;

// The expected bytes: every pixel of the rectangle encoded one by one over what it held.
template <typename Encode>
void EncodeEach(std::vector<BYTE>& bytes, UINT pitch, UINT pixelBytes, const RECT& rect, Encode encode)
{
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        for (LONG x = rect.left; x < rect.right; ++x)
            encode(bytes.data() + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * pixelBytes);
    }
}

TEST_F(ClearEncodingTest, ClearedPixelsEqualThePerPixelEncodingInEveryOfferedFormat)
{
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    IDirect3DSurface9* back = nullptr;
    IDirect3DSurface9* depth = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    ASSERT_EQ(device->GetDepthStencilSurface(&depth), D3D_OK);
    const RECT inner{1, 1, 6, 2};
    const D3DRECT innerRect{1, 1, 6, 2};

    // Padded rows are never written; without padding a whole clear may skip the old bytes. Rows of
    // 8 pixels fill whole 32-bit words with 16-bit pixels as well, 7 do not.
    for (auto [width, padding] : {std::pair{7u, 0u}, {7u, 4u}, {8u, 0u}, {8u, 4u}}) {
        sim::SetPitchPadding(padding);
        const RECT whole{0, 0, static_cast<LONG>(width), static_cast<LONG>(kHeight)};
        for (D3DFORMAT format : Offered(D3DUSAGE_RENDERTARGET)) {
            SCOPED_TRACE(testing::Message()
                         << "colour format " << format << ", width " << width << ", padding " << padding);
            IDirect3DSurface9* target = nullptr;
            ASSERT_EQ(
                device->CreateRenderTarget(width, kHeight, format, D3DMULTISAMPLE_NONE, 0, TRUE, &target, nullptr),
                D3D_OK);
            ASSERT_EQ(device->SetRenderTarget(0, target), D3D_OK);
            const UINT pixelBytes = plat::d3d9::FindFormat(format)->bits / 8;
            std::vector<BYTE> expected = sim::Bytes(target);
            // Colours with and without equal bytes, out of range for no format.
            const std::pair<const RECT*, D3DCOLOR> clears[] = {
                {&whole, 0x80FF4000}, {&inner, 0x12345678}, {&whole, 0xFFFFFFFF}, {&inner, 0x00000000}};
            for (const auto& clear : clears) {
                const RECT* rect = clear.first;
                const D3DCOLOR colour = clear.second;
                ASSERT_EQ(device->Clear(rect == &whole ? 0 : 1, rect == &whole ? nullptr : &innerRect, D3DCLEAR_TARGET,
                                        colour, 1.0f, 0),
                          D3D_OK);
                EncodeEach(expected, sim::Pitch(target), pixelBytes, *rect, [&](BYTE* pixel) {
                    plat::d3d9::EncodePixel(format, plat::d3d9::ColourToRgba(colour), pixel);
                });
                EXPECT_EQ(sim::Bytes(target), expected) << std::hex << colour;
            }
            ASSERT_EQ(device->SetRenderTarget(0, back), D3D_OK);
            target->Release();
        }

        for (D3DFORMAT format : Offered(D3DUSAGE_DEPTHSTENCIL)) {
            SCOPED_TRACE(testing::Message()
                         << "depth format " << format << ", width " << width << ", padding " << padding);
            IDirect3DSurface9* surface = nullptr;
            ASSERT_EQ(device->CreateDepthStencilSurface(width, kHeight, format, D3DMULTISAMPLE_NONE, 0, FALSE, &surface,
                                                        nullptr),
                      D3D_OK);
            ASSERT_EQ(device->SetDepthStencilSurface(surface), D3D_OK);
            const UINT pixelBytes = plat::d3d9::FindFormat(format)->bits / 8;
            const bool stencil = plat::d3d9::StencilBits(format) > 0;
            std::vector<BYTE> expected = sim::Bytes(surface);
            struct DepthClear
            {
                const RECT* rect;
                DWORD flags;
                float z;
                DWORD stencil;
            };
            // Depth alone, stencil alone (each keeping the other part), both, on the whole and a part.
            const DepthClear clears[] = {
                {&whole, D3DCLEAR_ZBUFFER, 0.25f, 0},
                {&whole, D3DCLEAR_STENCIL, 0.0f, 0xA5},
                {&inner, D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 1.0f, 0x3C},
                {&inner, D3DCLEAR_ZBUFFER, 0.7f, 0},
                {&whole, D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0.0f, 0xFF},
                {&inner, D3DCLEAR_STENCIL, 0.0f, 0x01},
            };
            for (const DepthClear& clear : clears) {
                if ((clear.flags & D3DCLEAR_STENCIL) && !stencil)
                    continue;
                ASSERT_EQ(device->Clear(clear.rect == &whole ? 0 : 1, clear.rect == &whole ? nullptr : &innerRect,
                                        clear.flags, 0, clear.z, clear.stencil),
                          D3D_OK);
                EncodeEach(expected, sim::Pitch(surface), pixelBytes, *clear.rect, [&](BYTE* pixel) {
                    plat::d3d9::EncodeDepthStencil(format, clear.flags & D3DCLEAR_ZBUFFER, clear.z,
                                                   clear.flags & D3DCLEAR_STENCIL, clear.stencil, pixel);
                });
                EXPECT_EQ(sim::Bytes(surface), expected) << clear.flags << " " << clear.z << " " << clear.stencil;
            }
            ASSERT_EQ(device->SetDepthStencilSurface(depth), D3D_OK);
            surface->Release();
        }
    }
    sim::SetPitchPadding(0);
    back->Release();
    depth->Release();
}

// Nobody looks between the clears here: a clear that keeps the stencil must still keep what each
// pixel holds, after a fresh surface's fill, a part cleared, or a copy from another surface.
TEST_F(ClearEncodingTest, ClearsKeepingTheStencilKeepEachPixelWhenNobodyLooksBetween)
{
    constexpr UINT kWidth = 8; // rows of 16-bit pixels fill whole 32-bit words
    sim::SetFillByte(0x5C);
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    IDirect3DSurface9* depth = nullptr;
    ASSERT_EQ(device->GetDepthStencilSurface(&depth), D3D_OK);
    const RECT whole{0, 0, static_cast<LONG>(kWidth), static_cast<LONG>(kHeight)};
    const RECT inner{1, 1, 6, 2};
    const D3DRECT innerRect{1, 1, 6, 2};
    struct DepthClear
    {
        bool part;
        DWORD flags;
        float z;
        DWORD stencil;
    };
    struct Sequence
    {
        const char* what;
        std::vector<DepthClear> clears;
        bool copiedFromAnother; // the surface takes another's bytes by StretchRect before the clears
    };
    const Sequence sequences[] = {
        // The fill byte's stencil kept by two depth clears in a row.
        {"fresh", {{false, D3DCLEAR_ZBUFFER, 0.5f, 0}, {false, D3DCLEAR_ZBUFFER, 1.0f, 0}}, false},
        // A whole clear, then a part's stencil changed, then the whole depth: the part's stencil stays.
        {"part",
         {{false, D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0.0f, 0x11},
          {true, D3DCLEAR_STENCIL, 0.0f, 0x2E},
          {false, D3DCLEAR_ZBUFFER, 0.75f, 0},
          {false, D3DCLEAR_ZBUFFER, 0.25f, 0}},
         false},
        // The whole stencil changed alone, then the depth alone.
        {"stencil then depth", {{false, D3DCLEAR_STENCIL, 0.0f, 0x07}, {false, D3DCLEAR_ZBUFFER, 0.125f, 0}}, false},
        // A surface cleared whole, then overwritten by a copy with two stencil values.
        {"copied", {{false, D3DCLEAR_ZBUFFER, 0.5f, 0}}, true},
    };
    for (D3DFORMAT format : Offered(D3DUSAGE_DEPTHSTENCIL)) {
        if (plat::d3d9::StencilBits(format) == 0)
            continue;
        const UINT pixelBytes = plat::d3d9::FindFormat(format)->bits / 8;
        for (const Sequence& sequence : sequences) {
            SCOPED_TRACE(testing::Message() << "format " << format << ", " << sequence.what);
            auto makeSurface = [&] {
                IDirect3DSurface9* surface = nullptr;
                EXPECT_EQ(device->CreateDepthStencilSurface(kWidth, kHeight, format, D3DMULTISAMPLE_NONE, 0, FALSE,
                                                            &surface, nullptr),
                          D3D_OK);
                return surface;
            };
            auto clear = [&](const DepthClear& c, std::vector<BYTE>& expected, UINT pitch) {
                ASSERT_EQ(device->Clear(c.part ? 1 : 0, c.part ? &innerRect : nullptr, c.flags, 0, c.z, c.stencil),
                          D3D_OK);
                EncodeEach(expected, pitch, pixelBytes, c.part ? inner : whole, [&](BYTE* pixel) {
                    plat::d3d9::EncodeDepthStencil(format, c.flags & D3DCLEAR_ZBUFFER, c.z, c.flags & D3DCLEAR_STENCIL,
                                                   c.stencil, pixel);
                });
            };
            IDirect3DSurface9* surface = makeSurface();
            ASSERT_NE(surface, nullptr);
            const UINT pitch = sim::Pitch(surface);
            std::vector<BYTE> expected(static_cast<size_t>(pitch) * kHeight, 0x5C);
            ASSERT_EQ(device->SetDepthStencilSurface(surface), D3D_OK);
            if (sequence.copiedFromAnother) {
                clear({false, D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 1.0f, 0x40}, expected, pitch);
                IDirect3DSurface9* source = makeSurface();
                ASSERT_NE(source, nullptr);
                ASSERT_EQ(device->SetDepthStencilSurface(source), D3D_OK);
                std::vector<BYTE> copied(expected.size(), 0x5C);
                clear({false, D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0.0f, 0x03}, copied, pitch);
                clear({true, D3DCLEAR_STENCIL, 0.0f, 0x0C}, copied, pitch);
                ASSERT_EQ(device->StretchRect(source, nullptr, surface, nullptr, D3DTEXF_NONE), D3D_OK);
                expected = copied;
                ASSERT_EQ(device->SetDepthStencilSurface(surface), D3D_OK);
                source->Release();
            }
            for (const DepthClear& c : sequence.clears)
                clear(c, expected, pitch);
            EXPECT_EQ(sim::Bytes(surface), expected);
            ASSERT_EQ(device->SetDepthStencilSurface(depth), D3D_OK);
            surface->Release();
        }
    }
    depth->Release();
}

TEST_F(ClearEncodingTest, ADiscardPresentShowsTheFrameAndLeavesTheFillByteBehind)
{
    sim::SetFillByte(0x5C);
    IDirect3DDevice9* device = MakeDevice(Windowed(8, 4));
    ASSERT_NE(device, nullptr);
    IDirect3DSurface9* back = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    auto filled = [](BYTE value) { return std::vector<BYTE>(8 * 4 * 4, value); };
    auto colour = [](uint32_t pixel) {
        std::vector<BYTE> bytes(8 * 4 * 4);
        for (size_t i = 0; i < bytes.size(); i += 4)
            std::memcpy(bytes.data() + i, &pixel, 4);
        return bytes;
    };

    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(sim::PresentedImage(device).bytes, colour(0xFF102030));
    EXPECT_EQ(sim::Bytes(back), filled(0x5C));

    // A whole clear after the Present: the new frame, the old one still shown until the next.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF405060, 1.0f, 0), D3D_OK);
    EXPECT_EQ(sim::Bytes(back), colour(0xFF405060));
    EXPECT_EQ(sim::PresentedImage(device).bytes, colour(0xFF102030));
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(sim::PresentedImage(device).bytes, colour(0xFF405060));

    // A part cleared after a Present: the rest is the fill byte.
    D3DRECT part{0, 0, 1, 1};
    ASSERT_EQ(device->Clear(1, &part, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
    std::vector<BYTE> expected = filled(0x5C);
    std::memset(expected.data(), 0, 3);
    expected[3] = 0xFF;
    EXPECT_EQ(sim::Bytes(back), expected);

    // Presented without drawing, a frame shows the fill byte.
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(sim::PresentedImage(device).bytes, filled(0x5C));
    back->Release();
}

} // namespace
} // namespace talveri::test
