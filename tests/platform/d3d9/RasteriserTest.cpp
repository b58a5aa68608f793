// The device draws real pixels. Every expected pixel is worked out here from Direct3D 9's own
// rules (pixel centres on integers, the top-left fill rule, the blend, fog, lighting and stage
// formulas), never from the device's code.

#include "tests/platform/d3d9/D3D9Fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <tuple>

namespace talveri::test {
namespace {

constexpr UINT kTargetWidth = 64;
constexpr UINT kTargetHeight = 32;

struct ScreenVertex
{
    float x, y, z, rhw;
    D3DCOLOR colour;
    float u, v;
};
constexpr DWORD kScreenFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct LitVertex
{
    float x, y, z;
    float nx, ny, nz;
};
constexpr DWORD kLitFvf = D3DFVF_XYZ | D3DFVF_NORMAL;

// A lit vertex blended between world matrices 0 and 1 by its one weight.
struct BlendedLitVertex
{
    float x, y, z;
    float weight;
    float nx, ny, nz;
};
constexpr DWORD kBlendedLitFvf = D3DFVF_XYZB1 | D3DFVF_NORMAL;

struct Channels
{
    int r, g, b, a;
};

Channels Split(uint32_t pixel)
{
    return Channels{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                    static_cast<int>(pixel & 0xFF), static_cast<int>(pixel >> 24)};
}

// A channel value of 0..1 as the 8-bit value a target keeps.
int Byte(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    return static_cast<int>(std::lround(value * 255.0));
}

class RasteriserTest : public D3D9Fixture
{
protected:
    void SetUp() override
    {
        D3D9Fixture::SetUp();
        D3DPRESENT_PARAMETERS parameters = Windowed(kTargetWidth, kTargetHeight);
        parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
        ASSERT_NE(MakeDevice(parameters), nullptr);
        ASSERT_EQ(m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_back), D3D_OK);
        ASSERT_EQ(m_device->CreateVertexBuffer(4096, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT,
                                               &m_vertices, nullptr),
                  D3D_OK);
        // Fixed-function defaults for screen drawing: no lighting, no culling, the diffuse colour alone.
        m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    }

    void TearDown() override
    {
        for (IUnknown* object : m_release)
            object->Release();
        if (m_vertices)
            m_vertices->Release();
        if (m_back)
            m_back->Release();
        D3D9Fixture::TearDown();
    }

    void Clear(D3DCOLOR colour, DWORD flags = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, float z = 1.0f)
    {
        ASSERT_EQ(m_device->Clear(0, nullptr, flags, colour, z, 0), D3D_OK);
    }

    template <class Vertex> void Draw(DWORD fvf, D3DPRIMITIVETYPE type, const std::vector<Vertex>& vertices)
    {
        void* data = nullptr;
        ASSERT_EQ(m_vertices->Lock(0, static_cast<UINT>(vertices.size() * sizeof(Vertex)), &data, D3DLOCK_DISCARD),
                  D3D_OK);
        std::memcpy(data, vertices.data(), vertices.size() * sizeof(Vertex));
        m_vertices->Unlock();
        m_device->SetFVF(fvf);
        m_device->SetStreamSource(0, m_vertices, 0, sizeof(Vertex));
        UINT primitives = type == D3DPT_TRIANGLELIST    ? static_cast<UINT>(vertices.size() / 3)
                          : type == D3DPT_TRIANGLESTRIP ? static_cast<UINT>(vertices.size() - 2)
                                                        : static_cast<UINT>(vertices.size());
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        ASSERT_EQ(m_device->DrawPrimitive(type, 0, primitives), D3D_OK);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
    }

    // A screen rectangle [x0, x1) x [y0, y1) of one colour, with texture coordinates u0..u1, v0..v1.
    void Rectangle(float x0, float y0, float x1, float y1, D3DCOLOR colour, float z = 0.5f, float u0 = 0.0f,
                   float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f)
    {
        Draw(kScreenFvf, D3DPT_TRIANGLESTRIP,
             std::vector<ScreenVertex>{{x0, y0, z, 1.0f, colour, u0, v0},
                                       {x1, y0, z, 1.0f, colour, u1, v0},
                                       {x0, y1, z, 1.0f, colour, u0, v1},
                                       {x1, y1, z, 1.0f, colour, u1, v1}});
    }

    // The back buffer's pixels as LockRect gives them.
    std::vector<uint32_t> Pixels(IDirect3DSurface9* surface = nullptr)
    {
        surface = surface ? surface : m_back;
        D3DSURFACE_DESC desc;
        surface->GetDesc(&desc);
        std::vector<uint32_t> pixels(static_cast<size_t>(desc.Width) * desc.Height);
        D3DLOCKED_RECT locked;
        EXPECT_EQ(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        for (UINT y = 0; y < desc.Height; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * desc.Width],
                        static_cast<const BYTE*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch, desc.Width * 4);
        surface->UnlockRect();
        return pixels;
    }

    uint32_t Pixel(int x, int y) { return Pixels()[static_cast<size_t>(y) * kTargetWidth + x] & 0xFFFFFFu; }

    // A managed A8R8G8B8 texture with these texels, rows top first.
    IDirect3DTexture9* Texture(UINT width, UINT height, const std::vector<uint32_t>& texels)
    {
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(m_device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
                  D3D_OK);
        if (!texture)
            return nullptr;
        m_release.push_back(texture);
        D3DLOCKED_RECT locked;
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        for (UINT y = 0; y < height; ++y)
            std::memcpy(static_cast<BYTE*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch,
                        &texels[static_cast<size_t>(y) * width], width * 4);
        texture->UnlockRect(0);
        return texture;
    }

    IDirect3DSurface9* m_back = nullptr;
    IDirect3DVertexBuffer9* m_vertices = nullptr;
    std::vector<IUnknown*> m_release;
};

// Direct3D's rule for a sample at the integer point (px, py): inside the triangle's edges, and on
// an edge only when it is a top edge (flat, above the inside) or a left edge.
bool Covers(const float (&v)[3][2], int px, int py)
{
    float ax = v[0][0], ay = v[0][1], bx = v[1][0], by = v[1][1], cx = v[2][0], cy = v[2][1];
    float area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (area == 0.0f)
        return false;
    if (area < 0.0f) {
        std::swap(bx, cx);
        std::swap(by, cy);
    }
    const float p[3][2] = {{ax, ay}, {bx, by}, {cx, cy}};
    for (int i = 0; i < 3; ++i) {
        float x0 = p[i][0], y0 = p[i][1], x1 = p[(i + 1) % 3][0], y1 = p[(i + 1) % 3][1];
        float edge = (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
        if (edge < 0.0f)
            return false;
        if (edge == 0.0f) {
            bool top = y0 == y1 && x1 > x0;
            bool left = y1 < y0;
            if (!top && !left)
                return false;
        }
    }
    return true;
}

TEST_F(RasteriserTest, FullScreenQuadOfOneColourFillsEveryPixelAndPresentShowsIt)
{
    Clear(0xFF000000);
    Rectangle(0.0f, 0.0f, kTargetWidth, kTargetHeight, 0xFF3366CC);
    std::vector<uint32_t> pixels = Pixels();
    for (size_t i = 0; i < pixels.size(); ++i)
        ASSERT_EQ(pixels[i] & 0xFFFFFFu, 0x3366CCu) << "pixel " << i % kTargetWidth << "," << i / kTargetWidth;
    ASSERT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    sim::Image shown = sim::PresentedImage(m_device);
    ASSERT_EQ(shown.bytes.size(), static_cast<size_t>(shown.pitch) * kTargetHeight);
    uint32_t first;
    std::memcpy(&first, shown.bytes.data() + shown.pitch * 7 + 4 * 9, 4);
    EXPECT_EQ(first & 0xFFFFFFu, 0x3366CCu);
}

// A log that keeps no calls keeps no draws either, and the draws still draw.
TEST_F(RasteriserTest, ALogOfNoCallsKeepsNoDrawButDrawsTheSamePixels)
{
    sim::SetLogCapacity(0);
    Clear(0xFF000000);
    Rectangle(4.0f, 2.0f, 20.0f, 10.0f, 0xFF3366CC);
    EXPECT_TRUE(sim::Draws(m_device).empty());
    EXPECT_TRUE(sim::Calls().empty());
    EXPECT_EQ(sim::CallCount(sim::Method::DrawPrimitive), 1u);
    std::vector<uint32_t> pixels = Pixels();
    for (size_t i = 0; i < pixels.size(); ++i) {
        const size_t x = i % kTargetWidth, y = i / kTargetWidth;
        const uint32_t expected = x >= 4 && x < 20 && y >= 2 && y < 10 ? 0x3366CCu : 0u;
        ASSERT_EQ(pixels[i] & 0xFFFFFFu, expected) << "pixel " << x << "," << y;
    }
    sim::SetLogCapacity(16);
    Rectangle(0.0f, 0.0f, 2.0f, 2.0f, 0xFF3366CC);
    EXPECT_EQ(sim::Draws(m_device).size(), 1u);
}

TEST_F(RasteriserTest, PresentShowsTheFrameDrawnBeforeItWhenLookedAtOnlyAfterTheNextFrameIsDrawn)
{
    // Nothing looks at a frame when it is presented: its pixels are read only later, after the next frame's draws,
    // and each look shows the frame of the last Present.
    const uint32_t colours[] = {0x3366CCu, 0xCC6633u, 0x11AA22u};
    Clear(0xFF000000);
    Rectangle(0.0f, 0.0f, kTargetWidth, kTargetHeight, 0xFF000000u | colours[0]);
    ASSERT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    for (int frame = 1; frame < 3; ++frame) {
        Clear(0xFF000000);
        Rectangle(0.0f, 0.0f, kTargetWidth, kTargetHeight, 0xFF000000u | colours[frame]);
        sim::Image shown = sim::PresentedImage(m_device);
        ASSERT_EQ(shown.bytes.size(), static_cast<size_t>(shown.pitch) * kTargetHeight);
        for (UINT y = 0; y < kTargetHeight; y += 5) {
            uint32_t pixel;
            std::memcpy(&pixel, shown.bytes.data() + shown.pitch * y + 4 * (y % kTargetWidth), 4);
            ASSERT_EQ(pixel & 0xFFFFFFu, colours[frame - 1]) << "frame " << frame << " row " << y;
        }
        ASSERT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    }
    sim::Image last = sim::PresentedImage(m_device);
    uint32_t pixel;
    std::memcpy(&pixel, last.bytes.data() + last.pitch * 3 + 4 * 5, 4);
    EXPECT_EQ(pixel & 0xFFFFFFu, colours[2]);
}

TEST_F(RasteriserTest, AClearOfRectanglesAfterADrawChangesOnlyTheirPixels)
{
    // The drawn pixels are newer than the bytes when the clear comes: the pixels outside its rectangles keep the
    // draw's colour, those inside take the clear's.
    Clear(0xFF000000);
    Rectangle(0.0f, 0.0f, kTargetWidth, kTargetHeight, 0xFF3366CC);
    const D3DRECT rects[] = {{4, 2, 20, 10}, {30, 20, 64, 32}};
    ASSERT_EQ(m_device->Clear(2, rects, D3DCLEAR_TARGET, 0xFF808000, 1.0f, 0), D3D_OK);
    std::vector<uint32_t> pixels = Pixels();
    for (UINT y = 0; y < kTargetHeight; ++y) {
        for (UINT x = 0; x < kTargetWidth; ++x) {
            bool inside = false;
            for (const D3DRECT& r : rects)
                inside = inside || (static_cast<LONG>(x) >= r.x1 && static_cast<LONG>(x) < r.x2 &&
                                    static_cast<LONG>(y) >= r.y1 && static_cast<LONG>(y) < r.y2);
            ASSERT_EQ(pixels[y * kTargetWidth + x] & 0xFFFFFFu, inside ? 0x808000u : 0x3366CCu)
                << "pixel " << x << "," << y;
        }
    }
}

TEST_F(RasteriserTest, TrianglesCoverThePixelsTheTopLeftRuleGives)
{
    const float triangles[][3][2] = {
        {{4, 1}, {20, 1}, {4, 17}},       // a flat top edge and a left edge through pixel centres
        {{30, 4}, {30, 20}, {14, 20}},    // a flat bottom edge (not covered) and a right edge (not covered)
        {{40.5f, 2}, {60, 30}, {36, 25}}, // edges between the centres
        {{2, 20}, {10, 28}, {2, 30}},     // a diagonal right edge through centres
        {{48, 2}, {56, 10}, {48, 18}},    // a vertex pointing right
    };
    for (const auto& triangle : triangles) {
        Clear(0xFF000000);
        std::vector<ScreenVertex> vertices;
        for (const auto& point : triangle)
            vertices.push_back({point[0], point[1], 0.5f, 1.0f, 0xFFFFFFFF, 0, 0});
        Draw(kScreenFvf, D3DPT_TRIANGLELIST, vertices);
        std::vector<uint32_t> pixels = Pixels();
        for (int y = 0; y < static_cast<int>(kTargetHeight); ++y)
            for (int x = 0; x < static_cast<int>(kTargetWidth); ++x)
                ASSERT_EQ((pixels[static_cast<size_t>(y) * kTargetWidth + x] & 0xFFFFFFu) != 0, Covers(triangle, x, y))
                    << "pixel " << x << "," << y << " of the triangle at " << triangle[0][0] << "," << triangle[0][1];
    }
}

TEST_F(RasteriserTest, PointFilterReadsTexelCentresAndLinearFilterMixesTheFourNearest)
{
    // 4x2 texels, each its own colour.
    const std::vector<uint32_t> texels = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                          0xFFFFFFFF, 0xFF808080, 0xFF204060, 0xFFC0A000};
    IDirect3DTexture9* texture = Texture(4, 2, texels);
    m_device->SetTexture(0, texture);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    Clear(0xFF000000);
    // The texture over 16x8 pixels: each texel covers 4x4 pixels.
    Rectangle(0.0f, 0.0f, 16.0f, 8.0f, 0xFFFFFFFF);
    for (int ty = 0; ty < 2; ++ty)
        for (int tx = 0; tx < 4; ++tx)
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx)
                    ASSERT_EQ(Pixel(tx * 4 + dx, ty * 4 + dy), texels[ty * 4 + tx] & 0xFFFFFFu)
                        << "texel " << tx << "," << ty;

    // Linear: a sample between texels 0 and 1 of both rows.
    m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    m_device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    m_device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    Clear(0xFF000000);
    // Every corner of the rectangle samples (u, v) = (0.3125, 0.5).
    Rectangle(19.0f, 19.0f, 22.0f, 22.0f, 0xFFFFFFFF, 0.5f, 0.3125f, 0.5f, 0.3125f, 0.5f);
    // Texel space: x = 0.3125 * 4 - 0.5 = 0.75 (a quarter of texel 0, three quarters of texel 1);
    // y = 0.5 * 2 - 0.5 = 0.5 (half of each row).
    auto mix = [&](int shift) {
        auto channel = [&](int i) { return static_cast<double>((texels[i] >> shift) & 0xFF); };
        double top = 0.25 * channel(0) + 0.75 * channel(1);
        double bottom = 0.25 * channel(4) + 0.75 * channel(5);
        return 0.5 * top + 0.5 * bottom;
    };
    Channels got = Split(Pixel(20, 20));
    EXPECT_NEAR(got.r, mix(16), 1.5);
    EXPECT_NEAR(got.g, mix(8), 1.5);
    EXPECT_NEAR(got.b, mix(0), 1.5);
}

TEST_F(RasteriserTest, EachBlendFactorAndOperationMixesKnownColours)
{
    // Source (vertex) colour and destination (cleared) colour, as 0..1.
    const D3DCOLOR sourceColour = 0x80C04020; // a 0.502, r 0.753, g 0.251, b 0.125
    const D3DCOLOR destinationColour = 0x40306090;
    const D3DCOLOR factorColour = 0x20A0B0C0;
    auto unit = [](D3DCOLOR c, int shift) { return ((c >> shift) & 0xFF) / 255.0; };
    struct Case
    {
        DWORD source, destination, op;
    };
    const Case cases[] = {
        {D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLENDOP_ADD},                   // the source alone
        {D3DBLEND_ZERO, D3DBLEND_ONE, D3DBLENDOP_ADD},                   // the destination alone
        {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},       // the usual transparency
        {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_ADD},                    // additive, saturating
        {D3DBLEND_SRCCOLOR, D3DBLEND_INVSRCCOLOR, D3DBLENDOP_ADD},       // by the source colour
        {D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, D3DBLENDOP_ADD},             // modulate
        {D3DBLEND_INVDESTCOLOR, D3DBLEND_DESTALPHA, D3DBLENDOP_ADD},     // inverse destination, destination alpha
        {D3DBLEND_INVDESTALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD},           // inverse destination alpha
        {D3DBLEND_BLENDFACTOR, D3DBLEND_INVBLENDFACTOR, D3DBLENDOP_ADD}, // the constant factor
        {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_SUBTRACT},               // source minus destination
        {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT},            // destination minus source
        {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_MIN},                    // the smaller
        {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_MAX},                    // the larger
        {D3DBLEND_BOTHSRCALPHA, D3DBLEND_ZERO, D3DBLENDOP_ADD},          // both factors from the source alpha
        {D3DBLEND_SRCALPHASAT, D3DBLEND_ONE, D3DBLENDOP_ADD},            // min(as, 1 - ad)
    };
    // An A8R8G8B8 render target, so that destination alpha is kept.
    IDirect3DSurface9* target = nullptr;
    ASSERT_EQ(m_device->CreateRenderTarget(kTargetWidth, kTargetHeight, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE,
                                           &target, nullptr),
              D3D_OK);
    m_release.push_back(target);
    m_device->SetRenderTarget(0, target);
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_device->SetRenderState(D3DRS_BLENDFACTOR, factorColour);
    for (const Case& c : cases) {
        Clear(destinationColour, D3DCLEAR_TARGET);
        m_device->SetRenderState(D3DRS_SRCBLEND, c.source);
        m_device->SetRenderState(D3DRS_DESTBLEND, c.destination);
        m_device->SetRenderState(D3DRS_BLENDOP, c.op);
        Rectangle(0.0f, 0.0f, 8.0f, 8.0f, sourceColour);
        const double as = unit(sourceColour, 24), ad = unit(destinationColour, 24);
        for (int shift : {16, 8, 0, 24}) {
            const double s = unit(sourceColour, shift), d = unit(destinationColour, shift);
            const double k = unit(factorColour, shift);
            const bool alpha = shift == 24;
            auto factor = [&](DWORD f, bool isSource) -> double {
                switch (f) {
                case D3DBLEND_ZERO:
                    return 0;
                case D3DBLEND_ONE:
                    return 1;
                case D3DBLEND_SRCCOLOR:
                    return s;
                case D3DBLEND_INVSRCCOLOR:
                    return 1 - s;
                case D3DBLEND_SRCALPHA:
                    return as;
                case D3DBLEND_INVSRCALPHA:
                    return 1 - as;
                case D3DBLEND_DESTALPHA:
                    return ad;
                case D3DBLEND_INVDESTALPHA:
                    return 1 - ad;
                case D3DBLEND_DESTCOLOR:
                    return d;
                case D3DBLEND_INVDESTCOLOR:
                    return 1 - d;
                case D3DBLEND_SRCALPHASAT:
                    return alpha ? 1 : std::min(as, 1 - ad);
                case D3DBLEND_BLENDFACTOR:
                    return k;
                case D3DBLEND_INVBLENDFACTOR:
                    return 1 - k;
                case D3DBLEND_BOTHSRCALPHA:
                    return isSource ? as : 1 - as;
                default:
                    return 0;
                }
            };
            DWORD destinationFactor = c.source == D3DBLEND_BOTHSRCALPHA ? DWORD(D3DBLEND_BOTHSRCALPHA) : c.destination;
            const double fs = factor(c.source, true), fd = factor(destinationFactor, false);
            double expected = 0;
            switch (c.op) {
            case D3DBLENDOP_SUBTRACT:
                expected = s * fs - d * fd;
                break;
            case D3DBLENDOP_REVSUBTRACT:
                expected = d * fd - s * fs;
                break;
            case D3DBLENDOP_MIN:
                expected = std::min(s, d);
                break;
            case D3DBLENDOP_MAX:
                expected = std::max(s, d);
                break;
            default:
                expected = s * fs + d * fd;
                break;
            }
            const uint32_t pixel = Pixels(target)[static_cast<size_t>(3) * kTargetWidth + 3];
            EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), Byte(expected), 1)
                << "source " << c.source << " destination " << c.destination << " op " << c.op << " channel shift "
                << shift;
        }
    }
}

TEST_F(RasteriserTest, DepthTestKeepsTheNearerAndAlphaTestTheThreshold)
{
    m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    m_device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    Clear(0xFF000000);
    Rectangle(0.0f, 0.0f, 32.0f, 32.0f, 0xFF0000FF, 0.3f);  // near, blue
    Rectangle(16.0f, 0.0f, 48.0f, 32.0f, 0xFF00FF00, 0.6f); // farther, green: hidden where blue is
    Rectangle(40.0f, 0.0f, 64.0f, 32.0f, 0xFFFF0000, 0.1f); // nearest, red
    EXPECT_EQ(Pixel(8, 8), 0x0000FFu);
    EXPECT_EQ(Pixel(20, 8), 0x0000FFu);
    EXPECT_EQ(Pixel(36, 8), 0x00FF00u);
    EXPECT_EQ(Pixel(44, 8), 0xFF0000u);
    m_device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    Rectangle(0.0f, 0.0f, 8.0f, 8.0f, 0xFFFFFFFF, 0.2f);  // passes but writes no depth
    Rectangle(0.0f, 0.0f, 8.0f, 8.0f, 0xFF808080, 0.25f); // still nearer than 0.3
    EXPECT_EQ(Pixel(4, 4), 0x808080u);
    m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);

    // Alpha test: a rectangle per vertex alpha against a reference of 0x80.
    struct Case
    {
        DWORD function;
        BYTE alpha;
        bool drawn;
    };
    const Case cases[] = {
        {D3DCMP_GREATER, 0x81, true},       // above the reference
        {D3DCMP_GREATER, 0x80, false},      // equal is not greater
        {D3DCMP_GREATEREQUAL, 0x80, true},  // equal passes
        {D3DCMP_GREATEREQUAL, 0x7F, false}, // one below fails
        {D3DCMP_LESS, 0x7F, true},          // below
        {D3DCMP_EQUAL, 0x80, true},         // exactly the reference
        {D3DCMP_NOTEQUAL, 0x80, false},     // the reference itself fails
        {D3DCMP_NEVER, 0xFF, false},        // nothing
    };
    m_device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    m_device->SetRenderState(D3DRS_ALPHAREF, 0x80);
    for (const Case& c : cases) {
        Clear(0xFF000000, D3DCLEAR_TARGET);
        m_device->SetRenderState(D3DRS_ALPHAFUNC, c.function);
        Rectangle(0.0f, 0.0f, 8.0f, 8.0f, (static_cast<D3DCOLOR>(c.alpha) << 24) | 0xFFFFFF);
        EXPECT_EQ(Pixel(4, 4), c.drawn ? 0xFFFFFFu : 0u) << "function " << c.function << " alpha " << int(c.alpha);
    }
}

// A camera at the origin looking along +z, a perspective projection of 90 degrees, and the
// viewport of the whole target.
void SetCamera(IDirect3DDevice9* device)
{
    D3DMATRIX identity{};
    identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
    device->SetTransform(D3DTS_WORLD, &identity);
    device->SetTransform(D3DTS_VIEW, &identity);
    // Left-handed perspective: near 1, far 100, x scaled by the aspect of 64x32.
    const float n = 1.0f, f = 100.0f;
    D3DMATRIX projection{};
    projection._11 = 0.5f;
    projection._22 = 1.0f;
    projection._33 = f / (f - n);
    projection._34 = 1.0f;
    projection._43 = -n * f / (f - n);
    device->SetTransform(D3DTS_PROJECTION, &projection);
}

TEST_F(RasteriserTest, TransformedGeometryLandsOnTheViewportsPixelsAndCullingFollowsTheWinding)
{
    SetCamera(m_device);
    struct Vertex
    {
        float x, y, z;
        D3DCOLOR colour;
    };
    // A wall at depth 10 from x -10..10, y -5..5: x/z * 0.5 and y/z span -0.5..0.5 of the view, which is
    // x 16..48 and y 8..24 of a 64x32 viewport (and half that of a viewport of the left half).
    struct Case
    {
        D3DVIEWPORT9 viewport;
        RECT covered;
    };
    const Case cases[] = {
        {{0, 0, kTargetWidth, kTargetHeight, 0.0f, 1.0f}, {16, 8, 48, 24}},    // the whole target
        {{0, 0, kTargetWidth / 2, kTargetHeight, 0.0f, 1.0f}, {8, 8, 24, 24}}, // the left half
        {{32, 16, 32, 16, 0.0f, 1.0f}, {40, 20, 56, 28}},                      // the lower right quarter
    };
    const std::vector<Vertex> wall = {
        {-10, 5, 10, 0xFFFFFFFF}, {10, 5, 10, 0xFFFFFFFF}, {-10, -5, 10, 0xFFFFFFFF}, {10, -5, 10, 0xFFFFFFFF}};
    const D3DVIEWPORT9 whole{0, 0, kTargetWidth, kTargetHeight, 0.0f, 1.0f};
    for (const Case& c : cases) {
        m_device->SetViewport(&whole); // a clear keeps to the viewport
        Clear(0xFF000000);
        m_device->SetViewport(&c.viewport);
        Draw(D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPT_TRIANGLESTRIP, wall);
        std::vector<uint32_t> pixels = Pixels();
        for (int y = 0; y < static_cast<int>(kTargetHeight); ++y)
            for (int x = 0; x < static_cast<int>(kTargetWidth); ++x) {
                bool inside = x >= c.covered.left && x < c.covered.right && y >= c.covered.top && y < c.covered.bottom;
                ASSERT_EQ((pixels[static_cast<size_t>(y) * kTargetWidth + x] & 0xFFFFFFu) != 0, inside)
                    << "pixel " << x << "," << y << " of the viewport at " << c.viewport.X << "," << c.viewport.Y;
            }
    }
    m_device->SetViewport(&whole);

    // Culling: the triangle lands at (17.6, 9.6) (25.6, 9.6) (17.6, 17.6), clockwise on the screen; listed the
    // other way it is not.
    struct Winding
    {
        DWORD cull;
        bool clockwise;
        bool drawn;
    };
    const Winding windings[] = {
        {D3DCULL_CCW, true, true},                                // the default keeps clockwise triangles
        {D3DCULL_CCW, false, false},                              // and culls counter-clockwise ones
        {D3DCULL_CW, true, false},                                // CW culls clockwise ones
        {D3DCULL_CW, false, true},   {D3DCULL_NONE, false, true}, // NONE keeps both
    };
    for (const Winding& w : windings) {
        m_device->SetRenderState(D3DRS_CULLMODE, w.cull);
        Clear(0xFF000000);
        std::vector<Vertex> triangle =
            w.clockwise
                ? std::vector<Vertex>{{-9, 4, 10, 0xFFFFFFFF}, {-4, 4, 10, 0xFFFFFFFF}, {-9, -1, 10, 0xFFFFFFFF}}
                : std::vector<Vertex>{{-9, 4, 10, 0xFFFFFFFF}, {-9, -1, 10, 0xFFFFFFFF}, {-4, 4, 10, 0xFFFFFFFF}};
        Draw(D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPT_TRIANGLELIST, triangle);
        EXPECT_EQ(Pixel(19, 11) != 0, w.drawn) << "cull " << w.cull << " clockwise " << w.clockwise;
    }
}

TEST_F(RasteriserTest, VertexBlendingMixesTheWorldMatricesByTheWeights)
{
    SetCamera(m_device);
    // World matrix 0 keeps the wall where it is, world matrix 1 moves it 10 along x: 16 pixels at depth 10.
    D3DMATRIX moved{};
    moved._11 = moved._22 = moved._33 = moved._44 = 1.0f;
    moved._41 = 10.0f;
    m_device->SetTransform(D3DTS_WORLDMATRIX(1), &moved);
    m_device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_1WEIGHTS);
    struct Vertex
    {
        float x, y, z, weight;
        D3DCOLOR colour;
    };
    struct Case
    {
        float weight; // of matrix 0; matrix 1 takes the rest
        int left;     // the first pixel column covered (the wall is 32 wide)
    };
    const Case cases[] = {
        {1.0f, 16},  // matrix 0 alone
        {0.0f, 32},  // matrix 1 alone
        {0.5f, 24},  // half way
        {0.75f, 20}, // a quarter of the way
    };
    for (const Case& c : cases) {
        Clear(0xFF000000);
        const float w = c.weight;
        Draw(D3DFVF_XYZB1 | D3DFVF_DIFFUSE, D3DPT_TRIANGLESTRIP,
             std::vector<Vertex>{{-10, 5, 10, w, 0xFFFFFFFF},
                                 {10, 5, 10, w, 0xFFFFFFFF},
                                 {-10, -5, 10, w, 0xFFFFFFFF},
                                 {10, -5, 10, w, 0xFFFFFFFF}});
        // The vertex colour read after the weight: white where the wall is.
        for (int x = 0; x < static_cast<int>(kTargetWidth); ++x)
            ASSERT_EQ(Pixel(x, 16), x >= c.left && x < c.left + 32 ? 0xFFFFFFu : 0u)
                << "weight " << w << " column " << x;
    }
}

TEST_F(RasteriserTest, ScissorTestKeepsExactlyTheRectanglesPixels)
{
    struct Case
    {
        BOOL enabled;
        RECT rect;
    };
    const Case cases[] = {
        {TRUE, {10, 5, 30, 20}},  // a rectangle inside the target, nearer its top
        {TRUE, {40, 20, 64, 32}}, // the bottom-right corner: rows counted from the top, as D3D counts them
        {TRUE, {7, 3, 7, 12}},    // an empty rectangle keeps nothing
        {FALSE, {10, 5, 30, 20}}, // the rectangle does nothing while the test is off
    };
    for (const Case& c : cases) {
        m_device->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);
        Clear(0xFF000000);
        ASSERT_EQ(m_device->SetScissorRect(&c.rect), D3D_OK);
        m_device->SetRenderState(D3DRS_SCISSORTESTENABLE, c.enabled);
        Rectangle(0.0f, 0.0f, kTargetWidth, kTargetHeight, 0xFFFFFFFF);
        std::vector<uint32_t> pixels = Pixels();
        for (int y = 0; y < static_cast<int>(kTargetHeight); ++y)
            for (int x = 0; x < static_cast<int>(kTargetWidth); ++x) {
                bool inside =
                    !c.enabled || (x >= c.rect.left && x < c.rect.right && y >= c.rect.top && y < c.rect.bottom);
                ASSERT_EQ(pixels[static_cast<size_t>(y) * kTargetWidth + x] & 0xFFFFFFu, inside ? 0xFFFFFFu : 0u)
                    << "pixel " << x << "," << y << " of the rectangle at " << c.rect.left << "," << c.rect.top;
            }
    }
}

TEST_F(RasteriserTest, ClearWithTheScissorTestOnClearsOnlyTheScissorRectangle)
{
    struct Case
    {
        BOOL enabled;
        RECT scissor;
        bool listed;   // the clear names a rectangle of its own, (20, 10) to (50, 30)
        RECT expected; // the pixels cleared
    };
    const Case cases[] = {
        {TRUE, {10, 5, 30, 20}, false, {10, 5, 30, 20}},   // the scissor rectangle alone
        {TRUE, {10, 5, 30, 20}, true, {20, 10, 30, 20}},   // the clear's rectangle within the scissor rectangle
        {TRUE, {40, 20, 64, 32}, false, {40, 20, 64, 32}}, // the bottom-right corner, rows counted from the top
        {FALSE, {10, 5, 30, 20}, false, {0, 0, 64, 32}},   // the scissor test off: the whole target
    };
    const D3DRECT listed{20, 10, 50, 30};
    // Each case twice: over a target whose bytes hold its pixels, and over one a draw left in GL.
    for (const bool drawn : {false, true})
        for (const Case& c : cases) {
            m_device->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);
            Clear(0xFF000000);
            if (drawn)
                Rectangle(0, 0, 64, 32, 0xFF000000);
            ASSERT_EQ(m_device->SetScissorRect(&c.scissor), D3D_OK);
            m_device->SetRenderState(D3DRS_SCISSORTESTENABLE, c.enabled);
            ASSERT_EQ(
                m_device->Clear(c.listed ? 1 : 0, c.listed ? &listed : nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0),
                D3D_OK);
            std::vector<uint32_t> pixels = Pixels();
            for (int y = 0; y < static_cast<int>(kTargetHeight); ++y)
                for (int x = 0; x < static_cast<int>(kTargetWidth); ++x) {
                    const bool inside =
                        x >= c.expected.left && x < c.expected.right && y >= c.expected.top && y < c.expected.bottom;
                    ASSERT_EQ(pixels[static_cast<size_t>(y) * kTargetWidth + x] & 0xFFFFFFu, inside ? 0xFFFFFFu : 0u)
                        << "pixel " << x << "," << y << " with the scissor rectangle at " << c.scissor.left << ","
                        << c.scissor.top << (c.listed ? " and a listed rectangle" : "")
                        << (drawn ? " after a draw" : "");
                }
        }
    m_device->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);
}

TEST_F(RasteriserTest, ClipPlanesCutGeometryInWorldSpace)
{
    SetCamera(m_device);
    // The wall's object space is 4 to the left of the world (world matrix), and the camera stands 4 to the right
    // (view matrix): on the screen the wall is where SetCamera alone puts it, x 16..48 and y 8..24, with screen
    // x = 32 + 1.6 * eye x and screen y = 16 - 1.6 * eye y at depth 10. A plane in world space cuts at world x,
    // eye x + 4; taken in object or eye space it would cut elsewhere.
    D3DMATRIX world{}, view{};
    world._11 = world._22 = world._33 = world._44 = 1.0f;
    view = world;
    world._41 = 4.0f;
    view._41 = -4.0f;
    m_device->SetTransform(D3DTS_WORLD, &world);
    m_device->SetTransform(D3DTS_VIEW, &view);
    struct Vertex
    {
        float x, y, z;
        D3DCOLOR colour;
    };
    const std::vector<Vertex> wall = {
        {-10, 5, 10, 0xFFFFFFFF}, {10, 5, 10, 0xFFFFFFFF}, {-10, -5, 10, 0xFFFFFFFF}, {10, -5, 10, 0xFFFFFFFF}};
    // Kept: world x >= 6.1875 (eye x >= 2.1875, screen x >= 35.5).
    const float right[4] = {1.0f, 0.0f, 0.0f, -6.1875f};
    // Kept: world y <= -2.1875 (screen y >= 19.5).
    const float low[4] = {0.0f, -1.0f, 0.0f, -2.1875f};
    ASSERT_EQ(m_device->SetClipPlane(0, right), D3D_OK);
    ASSERT_EQ(m_device->SetClipPlane(3, low), D3D_OK);
    struct Case
    {
        DWORD enabled; // D3DRS_CLIPPLANEENABLE
        RECT covered;
    };
    const Case cases[] = {
        {0, {16, 8, 48, 24}},                              // planes set but not enabled cut nothing
        {D3DCLIPPLANE0, {36, 8, 48, 24}},                  // the right part is kept
        {D3DCLIPPLANE3, {16, 20, 48, 24}},                 // the lower part is kept
        {D3DCLIPPLANE0 | D3DCLIPPLANE3, {36, 20, 48, 24}}, // both: what both keep
    };
    for (const Case& c : cases) {
        Clear(0xFF000000);
        m_device->SetRenderState(D3DRS_CLIPPLANEENABLE, c.enabled);
        Draw(D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPT_TRIANGLESTRIP, wall);
        std::vector<uint32_t> pixels = Pixels();
        for (int y = 0; y < static_cast<int>(kTargetHeight); ++y)
            for (int x = 0; x < static_cast<int>(kTargetWidth); ++x) {
                bool inside = x >= c.covered.left && x < c.covered.right && y >= c.covered.top && y < c.covered.bottom;
                ASSERT_EQ((pixels[static_cast<size_t>(y) * kTargetWidth + x] & 0xFFFFFFu) != 0, inside)
                    << "pixel " << x << "," << y << " with planes " << c.enabled;
            }
    }
}

TEST_F(RasteriserTest, LinearFogFollowsTheViewDepth)
{
    SetCamera(m_device);
    m_device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    m_device->SetRenderState(D3DRS_FOGCOLOR, 0xFF0000FF);
    m_device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    const float start = 10.0f, end = 50.0f;
    DWORD bits;
    std::memcpy(&bits, &start, 4);
    m_device->SetRenderState(D3DRS_FOGSTART, bits);
    std::memcpy(&bits, &end, 4);
    m_device->SetRenderState(D3DRS_FOGEND, bits);
    struct Vertex
    {
        float x, y, z;
        D3DCOLOR colour;
    };
    for (float depth : {5.0f, 10.0f, 20.0f, 30.0f, 45.0f, 60.0f}) {
        Clear(0xFF000000);
        // A wall across the view at this depth, white.
        const float s = depth * 4.0f;
        Draw(D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPT_TRIANGLESTRIP,
             std::vector<Vertex>{{-s, s, depth, 0xFFFFFFFF},
                                 {s, s, depth, 0xFFFFFFFF},
                                 {-s, -s, depth, 0xFFFFFFFF},
                                 {s, -s, depth, 0xFFFFFFFF}});
        // f = (end - d) / (end - start), colour = f white + (1 - f) fog.
        const double f = std::clamp((end - depth) / (end - start), 0.0f, 1.0f);
        Channels got = Split(Pixel(32, 16));
        EXPECT_NEAR(got.r, Byte(f), 2) << "depth " << depth;
        EXPECT_NEAR(got.g, Byte(f), 2) << "depth " << depth;
        EXPECT_NEAR(got.b, Byte(f + (1 - f)), 2) << "depth " << depth;
    }
}

void SetFloatState(IDirect3DDevice9* device, D3DRENDERSTATETYPE state, float value)
{
    DWORD bits;
    std::memcpy(&bits, &value, 4);
    device->SetRenderState(state, bits);
}

// Range fog goes by the distance from the eye, sqrt(x^2 + z^2) for a point beside the view axis, where plain vertex
// fog goes by the depth z alone.
TEST_F(RasteriserTest, RangeFogFollowsTheDistanceFromTheEye)
{
    SetCamera(m_device);
    m_device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    m_device->SetRenderState(D3DRS_FOGCOLOR, 0xFF0000FF);
    m_device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    SetFloatState(m_device, D3DRS_FOGSTART, 10.0f);
    SetFloatState(m_device, D3DRS_FOGEND, 50.0f);
    struct Vertex
    {
        float x, y, z;
        D3DCOLOR colour;
    };
    // A small white quad about (35, 0, 20): on the screen about pixel (60, 16).
    const std::vector<Vertex> quad = {
        {34, 1, 20, 0xFFFFFFFF}, {36, 1, 20, 0xFFFFFFFF}, {34, -1, 20, 0xFFFFFFFF}, {36, -1, 20, 0xFFFFFFFF}};
    for (BOOL range : {TRUE, FALSE}) {
        m_device->SetRenderState(D3DRS_RANGEFOGENABLE, range);
        Clear(0xFF000000);
        Draw(D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPT_TRIANGLESTRIP, quad);
        const double distance = range ? std::sqrt(35.0 * 35.0 + 20.0 * 20.0) : 20.0;
        const double f = (50.0 - distance) / (50.0 - 10.0); // 62 and 191 as red
        Channels got = Split(Pixel(60, 16));
        EXPECT_NEAR(got.r, Byte(f), 2) << "range fog " << range;
        EXPECT_NEAR(got.b, 255, 2) << "range fog " << range;
    }
    m_device->SetRenderState(D3DRS_RANGEFOGENABLE, FALSE);
}

// Table fog goes by the pixel's depth: w (the view depth) under a perspective projection, z under an orthographic
// one, and a transformed vertex's z. Range fog does not change it.
TEST_F(RasteriserTest, TableFogFollowsThePixelsDepth)
{
    struct Vertex
    {
        float x, y, z;
        D3DCOLOR colour;
    };
    struct Case
    {
        const char* name;
        bool transformed;
        bool orthographic;
        float depth; // the wall's view depth, or the transformed rectangle's z
        float start, end;
        double expected; // the fog factor
    };
    const Case cases[] = {
        {"perspective, by w", false, false, 20.0f, 10.0f, 50.0f, 0.75},
        // The orthographic projection's z = (view depth - 10) / 90: the wall at 55 lies at z 0.5.
        {"orthographic, by z", false, true, 55.0f, 0.25f, 0.75f, 0.5},
        {"transformed, by z", true, false, 0.5f, 0.0f, 1.0f, 0.5}, // 128
        {"transformed, nearer", true, false, 0.2f, 0.0f, 1.0f, 0.8},
    };
    m_device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    m_device->SetRenderState(D3DRS_FOGCOLOR, 0xFF000000);
    m_device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
    m_device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
    m_device->SetRenderState(D3DRS_RANGEFOGENABLE, TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCamera(m_device);
        if (c.orthographic) {
            D3DMATRIX projection{};
            projection._11 = 1.0f / 32.0f;
            projection._22 = 1.0f / 16.0f;
            projection._33 = 1.0f / 90.0f;
            projection._43 = -10.0f / 90.0f;
            projection._44 = 1.0f;
            m_device->SetTransform(D3DTS_PROJECTION, &projection);
        }
        SetFloatState(m_device, D3DRS_FOGSTART, c.start);
        SetFloatState(m_device, D3DRS_FOGEND, c.end);
        Clear(0xFF000000);
        if (c.transformed) {
            Rectangle(0, 0, 64, 32, 0xFFFFFFFF, c.depth);
        } else {
            const float s = c.depth * 4.0f;
            Draw(D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPT_TRIANGLESTRIP,
                 std::vector<Vertex>{{-s, s, c.depth, 0xFFFFFFFF},
                                     {s, s, c.depth, 0xFFFFFFFF},
                                     {-s, -s, c.depth, 0xFFFFFFFF},
                                     {s, -s, c.depth, 0xFFFFFFFF}});
        }
        for (const auto& [x, y] : {std::pair{32, 16}, std::pair{3, 3}, std::pair{60, 28}}) {
            Channels got = Split(Pixel(x, y));
            EXPECT_NEAR(got.r, Byte(c.expected), 1) << "pixel " << x << "," << y;
            EXPECT_NEAR(got.b, Byte(c.expected), 1) << "pixel " << x << "," << y;
        }
    }
    m_device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE);
    m_device->SetRenderState(D3DRS_RANGEFOGENABLE, FALSE);
    m_device->SetRenderState(D3DRS_FOGENABLE, FALSE);
}

// A point sprite is a square of the point's size about its centre, textured top to bottom and left to right from
// the texture's first texel; its size is the vertex's own where the vertices carry one.
TEST_F(RasteriserTest, PointSpritesDrawTexturedSquaresOfThePointsSize)
{
    // Left column red, right green; rows of red 0x10, 0x20 .. 0x80 top to bottom (a flipped sprite reads them
    // the other way).
    std::vector<uint32_t> texels;
    for (uint32_t row = 1; row <= 8; ++row) {
        texels.push_back(0xFF000000u | row << 20);
        texels.push_back(0xFF00FF00u);
    }
    IDirect3DTexture9* texture = Texture(2, 8, texels);
    ASSERT_NE(texture, nullptr);
    // The first pixels' centres lie on the sprite's edge, at u or v 0.
    m_device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    m_device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    m_device->SetTexture(0, texture);
    m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_device->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
    struct SizedVertex
    {
        float x, y, z, rhw;
        float size;
        D3DCOLOR colour;
        float u, v;
    };
    struct Case
    {
        bool perVertex;
        float size;
    };
    for (const Case& c : {Case{false, 8.0f}, Case{true, 12.0f}}) {
        SCOPED_TRACE(c.size);
        SetFloatState(m_device, D3DRS_POINTSIZE, c.perVertex ? 1.0f : c.size);
        Clear(0xFF000000);
        // The centre at (32, 16): the square covers the pixels whose centres lie within size / 2 of it.
        if (c.perVertex)
            Draw(D3DFVF_XYZRHW | D3DFVF_PSIZE | D3DFVF_DIFFUSE | D3DFVF_TEX1, D3DPT_POINTLIST,
                 std::vector<SizedVertex>{{32.0f, 16.0f, 0.5f, 1.0f, c.size, 0xFFFFFFFF, 0.0f, 0.0f}});
        else
            Draw(kScreenFvf, D3DPT_POINTLIST,
                 std::vector<ScreenVertex>{{32.0f, 16.0f, 0.5f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f}});
        const int half = static_cast<int>(c.size) / 2;
        std::vector<uint32_t> pixels = Pixels();
        for (int y = 0; y < static_cast<int>(kTargetHeight); ++y)
            for (int x = 0; x < static_cast<int>(kTargetWidth); ++x) {
                const bool inside = x >= 32 - half && x < 32 + half && y >= 16 - half && y < 16 + half;
                uint32_t expected = 0;
                // v = (y - top) / size at a pixel's centre: the size 8 takes one texel row a pixel row, and
                // the larger one's rows 10 to 21 take texel rows (y - 10) * 8 / 12.
                if (inside)
                    expected =
                        x < 32 ? (static_cast<uint32_t>(8 * (y - (16 - half))) / (2 * half) + 1) << 20 : 0x00FF00u;
                ASSERT_EQ(pixels[static_cast<size_t>(y) * kTargetWidth + x] & 0xFFFFFFu, expected)
                    << "pixel " << x << "," << y;
            }
    }
    m_device->SetRenderState(D3DRS_POINTSPRITEENABLE, FALSE);
    m_device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    m_device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
    SetFloatState(m_device, D3DRS_POINTSIZE, 1.0f);
    m_device->SetTexture(0, nullptr);
}

TEST_F(RasteriserTest, LightingFollowsTheDirect3DFormula)
{
    SetCamera(m_device);
    m_device->SetRenderState(D3DRS_LIGHTING, TRUE);
    m_device->SetRenderState(D3DRS_AMBIENT, 0xFF202020);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    D3DMATERIAL9 material{};
    material.Diffuse = {0.8f, 0.6f, 0.4f, 1.0f};
    material.Ambient = {0.5f, 0.5f, 1.0f, 1.0f};
    material.Emissive = {0.05f, 0.0f, 0.0f, 0.0f};
    m_device->SetMaterial(&material);
    // A directional light shining along +z and down: its direction makes 60 degrees with the
    // wall's normal (0, 0, -1) facing the camera, so N.L = cos 60 = 0.5.
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 0.9f, 0.5f, 1.0f};
    light.Ambient = {0.1f, 0.1f, 0.1f, 1.0f};
    light.Direction = {0.0f, -std::sqrt(3.0f) / 2.0f, 0.5f};
    m_device->SetLight(0, &light);
    m_device->LightEnable(0, TRUE);
    Clear(0xFF000000);
    const float d = 10.0f, s = 40.0f;
    Draw(
        kLitFvf, D3DPT_TRIANGLESTRIP,
        std::vector<LitVertex>{{-s, s, d, 0, 0, -1}, {s, s, d, 0, 0, -1}, {-s, -s, d, 0, 0, -1}, {s, -s, d, 0, 0, -1}});
    // colour = emissive + ambient material * (global ambient + light ambient) + diffuse material * light diffuse * N.L
    const double globalAmbient = 0x20 / 255.0;
    const double nl = 0.5;
    const double expected[3] = {
        0.05 + 0.5 * (globalAmbient + 0.1) + 0.8 * 1.0 * nl,
        0.0 + 0.5 * (globalAmbient + 0.1) + 0.6 * 0.9 * nl,
        0.0 + 1.0 * (globalAmbient + 0.1) + 0.4 * 0.5 * nl,
    };
    Channels got = Split(Pixel(32, 16));
    EXPECT_NEAR(got.r, Byte(expected[0]), 2);
    EXPECT_NEAR(got.g, Byte(expected[1]), 2);
    EXPECT_NEAR(got.b, Byte(expected[2]), 2);
}

// A spot light's cones and a light's range, by Direct3D's formulas: inside the inner cone (Theta) the spot is full,
// outside the outer one (Phi) it gives nothing, and between ((rho - cos(Phi/2)) / (cos(Theta/2) - cos(Phi/2)))
// ^ Falloff of the cosine rho from its axis; no light reaches a vertex farther than its Range.
TEST_F(RasteriserTest, SpotConesAndLightRangesFollowTheDirect3DFormulasAlsoForVertexBlendedDraws)
{
    SetCamera(m_device);
    m_device->SetRenderState(D3DRS_LIGHTING, TRUE);
    m_device->SetRenderState(D3DRS_AMBIENT, 0);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    D3DMATERIAL9 material{};
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    m_device->SetMaterial(&material);
    struct Case
    {
        const char* name;
        D3DLIGHTTYPE type;
        float theta, phi, falloff, range;
        float degrees; // the angle of the lit point from the view axis, at depth 10
        std::function<double(double, double)> expected;
    };
    const double pi = 3.14159265358979;
    auto spot = [](double rho, double theta, double phi, double falloff) {
        const double inner = std::cos(theta / 2), outer = std::cos(phi / 2);
        return rho > inner ? 1.0 : rho <= outer ? 0.0 : std::pow((rho - outer) / (inner - outer), falloff);
    };
    // The light at a point whose direction makes rho with the axis (and with the wall's normal, N.L = rho).
    using Expect = std::function<double(double rho, double distance)>;
    const Expect between = [&](double rho, double) { return spot(rho, 0.0, pi / 2, 1.0) * rho; };
    const Expect falloff2 = [&](double rho, double) { return spot(rho, 0.0, pi / 2, 2.0) * rho; };
    const Expect full = [](double rho, double) { return rho; };
    const Expect none = [](double, double) { return 0.0; };
    const Expect ranged = [](double rho, double distance) { return distance <= 12.0 ? rho : 0.0; };
    const Case cases[] = {
        // At 30 degrees rho and N.L are both cos 30: 0.5425 * 0.866 of full light, 120.
        {"spot between its cones", D3DLIGHT_SPOT, 0.0f, float(pi / 2), 1.0f, 100.0f, 30.0f, between},
        {"spot with falloff 2", D3DLIGHT_SPOT, 0.0f, float(pi / 2), 2.0f, 100.0f, 30.0f, falloff2},
        {"inside the inner cone", D3DLIGHT_SPOT, float(pi * 80 / 180), float(pi * 100 / 180), 1.0f, 100.0f, 30.0f,
         full},
        {"outside the outer cone", D3DLIGHT_SPOT, 0.0f, float(pi / 4), 1.0f, 100.0f, 30.0f, none},
        {"a point light within its range", D3DLIGHT_POINT, 0, 0, 0, 12.0f, 30.0f, ranged},
        {"a point light out of its range", D3DLIGHT_POINT, 0, 0, 0, 12.0f, 45.0f, ranged},
        {"on the axis, within range", D3DLIGHT_POINT, 0, 0, 0, 12.0f, 0.0f, ranged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D3DLIGHT9 light{};
        light.Type = c.type;
        light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
        light.Position = {0.0f, 0.0f, 0.0f};
        light.Direction = {0.0f, 0.0f, 1.0f};
        light.Range = c.range;
        light.Attenuation0 = 1.0f;
        light.Theta = c.theta;
        light.Phi = c.phi;
        light.Falloff = c.falloff;
        ASSERT_EQ(m_device->SetLight(0, &light), D3D_OK);
        m_device->LightEnable(0, TRUE);
        // A small wall facing the camera about the point at this angle, on the screen about (32 + 16 tan a, 16).
        const float x = 10.0f * static_cast<float>(std::tan(c.degrees * pi / 180)), d = 10.0f, s = 0.4f;
        const int px = static_cast<int>(std::lround(32.0 + 1.6 * x));
        // The point the pixel shows: (px - 32) / 1.6 across at depth 10.
        const double across = (px - 32) / 1.6, distance = std::sqrt(across * across + 100.0);
        const double expected = c.expected(10.0 / distance, distance);
        for (bool blended : {false, true}) {
            SCOPED_TRACE(blended ? "vertex-blended" : "one world matrix");
            Clear(0xFF000000);
            if (!blended) {
                Draw(kLitFvf, D3DPT_TRIANGLESTRIP,
                     std::vector<LitVertex>{{x - s, s, d, 0, 0, -1},
                                            {x + s, s, d, 0, 0, -1},
                                            {x - s, -s, d, 0, 0, -1},
                                            {x + s, -s, d, 0, 0, -1}});
            } else {
                // World matrices 0 and 1 move by +6 and -2 along x, weighted 0.25 and 0.75: the wall stays where
                // it is, and so does its light.
                D3DMATRIX moved{};
                moved._11 = moved._22 = moved._33 = moved._44 = 1.0f;
                moved._41 = 6.0f;
                m_device->SetTransform(D3DTS_WORLDMATRIX(0), &moved);
                moved._41 = -2.0f;
                m_device->SetTransform(D3DTS_WORLDMATRIX(1), &moved);
                m_device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_1WEIGHTS);
                Draw(kBlendedLitFvf, D3DPT_TRIANGLESTRIP,
                     std::vector<BlendedLitVertex>{{x - s, s, d, 0.25f, 0, 0, -1},
                                                   {x + s, s, d, 0.25f, 0, 0, -1},
                                                   {x - s, -s, d, 0.25f, 0, 0, -1},
                                                   {x + s, -s, d, 0.25f, 0, 0, -1}});
                m_device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
                moved._41 = 0.0f;
                m_device->SetTransform(D3DTS_WORLDMATRIX(0), &moved);
                m_device->SetTransform(D3DTS_WORLDMATRIX(1), &moved);
            }
            Channels got = Split(Pixel(px, 16));
            EXPECT_NEAR(got.r, Byte(expected), 2) << "pixel " << px;
            EXPECT_NEAR(got.g, Byte(expected), 2) << "pixel " << px;
        }
    }
    m_device->LightEnable(0, FALSE);
    m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
}

// Lit draws whose render states are all the same: each shows its own light, material and view. The light is a
// directional one at 60 degrees to the wall's normal (N.L = 0.5), and only diffuse light reaches the wall.
TEST_F(RasteriserTest, LitDrawsWithTheSameStatesShowEachOnesLightMaterialAndView)
{
    SetCamera(m_device);
    m_device->SetRenderState(D3DRS_LIGHTING, TRUE);
    m_device->SetRenderState(D3DRS_AMBIENT, 0);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    D3DMATERIAL9 material{};
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    m_device->SetMaterial(&material);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.Direction = {0.0f, -std::sqrt(3.0f) / 2.0f, 0.5f};
    m_device->SetLight(0, &light);
    m_device->LightEnable(0, TRUE);
    const float d = 10.0f, s = 40.0f;
    auto wall = [&](const char* what, double r, double g, double b) {
        SCOPED_TRACE(what);
        Clear(0xFF000000);
        Draw(kLitFvf, D3DPT_TRIANGLESTRIP,
             std::vector<LitVertex>{
                 {-s, s, d, 0, 0, -1}, {s, s, d, 0, 0, -1}, {-s, -s, d, 0, 0, -1}, {s, -s, d, 0, 0, -1}});
        Channels got = Split(Pixel(32, 16));
        EXPECT_NEAR(got.r, Byte(r), 2);
        EXPECT_NEAR(got.g, Byte(g), 2);
        EXPECT_NEAR(got.b, Byte(b), 2);
    };
    wall("the first light", 0.5, 0.5, 0.5);
    light.Diffuse = {0.5f, 0.5f, 0.5f, 1.0f};
    m_device->SetLight(0, &light);
    wall("the light dimmed", 0.25, 0.25, 0.25);
    material.Diffuse = {1.0f, 0.5f, 0.25f, 1.0f};
    m_device->SetMaterial(&material);
    wall("another material", 0.25, 0.125, 0.0625);
    // The camera turned 60 degrees about y: the wall still fills the middle of the view, and N.L is still 0.5 in
    // any space (a light left as the last view took it would give 0.25).
    const float c = 0.5f, n = std::sqrt(3.0f) / 2.0f;
    D3DMATRIX view{};
    view._11 = c;
    view._13 = -n;
    view._22 = 1.0f;
    view._31 = n;
    view._33 = c;
    view._44 = 1.0f;
    m_device->SetTransform(D3DTS_VIEW, &view);
    wall("the camera turned", 0.25, 0.125, 0.0625);
}

// A lit draw whose emissive colour comes from its vertices, then one whose emissive colour is the material's again:
// the second shows the material's, not the vertices' of the draw before.
TEST_F(RasteriserTest, MaterialSourcesFollowEachDrawsStates)
{
    struct ColouredVertex
    {
        float x, y, z;
        float nx, ny, nz;
        D3DCOLOR colour;
    };
    SetCamera(m_device);
    m_device->SetRenderState(D3DRS_LIGHTING, TRUE);
    m_device->SetRenderState(D3DRS_AMBIENT, 0);
    m_device->SetRenderState(D3DRS_COLORVERTEX, TRUE);
    m_device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
    m_device->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    m_device->LightEnable(0, FALSE);
    const float d = 10.0f, s = 40.0f;
    const std::vector<ColouredVertex> wall{{-s, s, d, 0, 0, -1, 0xFF00FF00},
                                           {s, s, d, 0, 0, -1, 0xFF00FF00},
                                           {-s, -s, d, 0, 0, -1, 0xFF00FF00},
                                           {s, -s, d, 0, 0, -1, 0xFF00FF00}};
    struct Case
    {
        DWORD emissiveSource;
        D3DCOLORVALUE emissive;
        double expected[3];
    };
    // No light and no ambient: the colour is the emissive colour alone.
    const Case cases[] = {
        {D3DMCS_COLOR1, {0.0f, 0.0f, 0.75f, 1.0f}, {0.0, 1.0, 0.0}},    // the vertices' green
        {D3DMCS_MATERIAL, {0.5f, 0.25f, 0.0f, 1.0f}, {0.5, 0.25, 0.0}}, // the material's again, the one now set
    };
    for (const Case& c : cases) {
        D3DMATERIAL9 material{};
        material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
        material.Emissive = c.emissive;
        m_device->SetMaterial(&material);
        m_device->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, c.emissiveSource);
        Clear(0xFF000000);
        Draw(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE, D3DPT_TRIANGLESTRIP, wall);
        Channels got = Split(Pixel(32, 16));
        EXPECT_NEAR(got.r, Byte(c.expected[0]), 2) << c.emissiveSource;
        EXPECT_NEAR(got.g, Byte(c.expected[1]), 2) << c.emissiveSource;
        EXPECT_NEAR(got.b, Byte(c.expected[2]), 2) << c.emissiveSource;
    }
}

TEST_F(RasteriserTest, TextureStageOperationsFollowTheirFormulas)
{
    const uint32_t texel = 0x60A04080;   // the texture: a 0.376, r 0.627, g 0.251, b 0.502
    const D3DCOLOR diffuse = 0xC0306090; // the vertex colour
    const D3DCOLOR factor = 0x80FF8000;  // the texture factor
    m_device->SetTexture(0, Texture(1, 1, {texel}));
    m_device->SetRenderState(D3DRS_TEXTUREFACTOR, factor);
    auto unit = [](uint32_t c, int shift) { return ((c >> shift) & 0xFF) / 255.0; };
    struct Case
    {
        DWORD op;
        DWORD arg1, arg2, arg0;
    };
    const Case cases[] = {
        {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0},                      // the texture
        {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0},                      // the diffuse colour
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0},                        // a1 a2
        {D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0},                      // 2 a1 a2
        {D3DTOP_MODULATE4X, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0},                      // 4 a1 a2
        {D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0},                             // a1 + a2
        {D3DTOP_ADDSIGNED, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0},                       // a1 + a2 - 0.5
        {D3DTOP_ADDSIGNED2X, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0},                     // 2 (a1 + a2 - 0.5)
        {D3DTOP_SUBTRACT, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0},                        // a1 - a2
        {D3DTOP_ADDSMOOTH, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0},                       // a1 + a2 - a1 a2
        {D3DTOP_BLENDDIFFUSEALPHA, D3DTA_TEXTURE, D3DTA_TFACTOR, 0},               // by the diffuse alpha
        {D3DTOP_BLENDTEXTUREALPHA, D3DTA_TFACTOR, D3DTA_DIFFUSE, 0},               // by the texture alpha
        {D3DTOP_BLENDFACTORALPHA, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0},                // by the factor alpha
        {D3DTOP_BLENDCURRENTALPHA, D3DTA_TEXTURE, D3DTA_TFACTOR, 0},               // by the current (diffuse) alpha
        {D3DTOP_MODULATE, D3DTA_TEXTURE | D3DTA_COMPLEMENT, D3DTA_DIFFUSE, 0},     // (1 - a1) a2
        {D3DTOP_MODULATE, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE, D3DTA_DIFFUSE, 0}, // a1.alpha a2
        {D3DTOP_MULTIPLYADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTA_TFACTOR},         // a1 a2 + a0
        {D3DTOP_LERP, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTA_TFACTOR},                // a0 a1 + (1 - a0) a2
        {D3DTOP_MODULATEALPHA_ADDCOLOR, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0},          // a1 + a1.alpha a2
        {D3DTOP_DOTPRODUCT3, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0},                     // 4 (a1 - .5).(a2 - .5), grey
    };
    m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    for (const Case& c : cases) {
        m_device->SetTextureStageState(0, D3DTSS_COLOROP, c.op);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG1, c.arg1);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG2, c.arg2);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG0, c.arg0);
        Clear(0xFF000000);
        Rectangle(0.0f, 0.0f, 8.0f, 8.0f, diffuse);
        auto value = [&](DWORD arg, int shift) {
            uint32_t source = (arg & D3DTA_SELECTMASK) == D3DTA_TEXTURE   ? texel
                              : (arg & D3DTA_SELECTMASK) == D3DTA_TFACTOR ? factor
                                                                          : diffuse;
            double v = unit(source, (arg & D3DTA_ALPHAREPLICATE) ? 24 : shift);
            return (arg & D3DTA_COMPLEMENT) ? 1 - v : v;
        };
        double dot = 0;
        for (int shift : {16, 8, 0})
            dot += (value(c.arg1, shift) - 0.5) * (value(c.arg2, shift) - 0.5);
        for (int shift : {16, 8, 0}) {
            const double a1 = value(c.arg1, shift), a2 = value(c.arg2, shift), a0 = value(c.arg0, shift);
            double expected = 0;
            switch (c.op) {
            case D3DTOP_SELECTARG1:
                expected = a1;
                break;
            case D3DTOP_SELECTARG2:
                expected = a2;
                break;
            case D3DTOP_MODULATE:
                expected = a1 * a2;
                break;
            case D3DTOP_MODULATE2X:
                expected = 2 * a1 * a2;
                break;
            case D3DTOP_MODULATE4X:
                expected = 4 * a1 * a2;
                break;
            case D3DTOP_ADD:
                expected = a1 + a2;
                break;
            case D3DTOP_ADDSIGNED:
                expected = a1 + a2 - 0.5;
                break;
            case D3DTOP_ADDSIGNED2X:
                expected = 2 * (a1 + a2 - 0.5);
                break;
            case D3DTOP_SUBTRACT:
                expected = a1 - a2;
                break;
            case D3DTOP_ADDSMOOTH:
                expected = a1 + a2 - a1 * a2;
                break;
            case D3DTOP_BLENDDIFFUSEALPHA:
                expected = a1 * unit(diffuse, 24) + a2 * (1 - unit(diffuse, 24));
                break;
            case D3DTOP_BLENDTEXTUREALPHA:
                expected = a1 * unit(texel, 24) + a2 * (1 - unit(texel, 24));
                break;
            case D3DTOP_BLENDFACTORALPHA:
                expected = a1 * unit(factor, 24) + a2 * (1 - unit(factor, 24));
                break;
            case D3DTOP_BLENDCURRENTALPHA:
                expected = a1 * unit(diffuse, 24) + a2 * (1 - unit(diffuse, 24));
                break;
            case D3DTOP_MULTIPLYADD:
                expected = a1 * a2 + a0;
                break;
            case D3DTOP_LERP:
                expected = a0 * a1 + (1 - a0) * a2;
                break;
            case D3DTOP_MODULATEALPHA_ADDCOLOR:
                expected = a1 + value(c.arg1, 24) * a2;
                break;
            case D3DTOP_DOTPRODUCT3:
                expected = 4 * dot;
                break;
            default:
                break;
            }
            EXPECT_NEAR(static_cast<int>((Pixel(4, 4) >> shift) & 0xFF), Byte(expected), 2)
                << "op " << c.op << " channel shift " << shift;
        }
    }
}

// The highlight colour, the temporary register and each stage's own constant as stage arguments, by the stage
// formulas: the register starts as zero, a stage whose result goes there leaves the current colour as it was, the
// highlight colour is the vertex's (or the lighting's) own, added once more after the last stage when highlight is on,
// and a stage's constant is white until the stage is given one.
TEST_F(RasteriserTest, TheHighlightColourAndTheTemporaryRegisterFeedTheStagesAsTheirFormulasSay)
{
    const uint32_t texel = 0x60A04080;    // the texture
    const D3DCOLOR diffuse = 0xC0306090;  // the vertex colour
    const D3DCOLOR second = 0x9040C020; // the vertex's highlight colour (alpha 0x90)
    const D3DCOLOR factor = 0x80FF8000;   // the texture factor
    m_device->SetTexture(0, Texture(1, 1, {texel}));
    m_device->SetTexture(1, Texture(1, 1, {texel}));
    m_device->SetTexture(2, Texture(1, 1, {texel}));
    m_device->SetRenderState(D3DRS_TEXTUREFACTOR, factor);
    D3DCAPS9 caps{};
    ASSERT_EQ(m_device->GetDeviceCaps(&caps), D3D_OK);
    EXPECT_NE(caps.PrimitiveMiscCaps & D3DPMISCCAPS_TSSARGTEMP, 0u);
    EXPECT_NE(caps.PrimitiveMiscCaps & D3DPMISCCAPS_PERSTAGECONSTANT, 0u);
    DWORD constant = 0;
    ASSERT_EQ(m_device->GetTextureStageState(3, D3DTSS_CONSTANT, &constant), D3D_OK);
    EXPECT_EQ(constant, 0xFFFFFFFFu);

    using Value = std::array<double, 4>; // r, g, b, a
    auto unit = [](uint32_t c) {
        return Value{((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, (c >> 24) / 255.0};
    };
    struct Stage
    {
        DWORD colourOp, colourArg1, colourArg2, colourArg0;
        DWORD alphaOp, alphaArg1, alphaArg2, alphaArg0;
        DWORD result;
        D3DCOLOR constant = 0xFFFFFFFF; // the stage's own constant
    };
    constexpr DWORD kCurrent = D3DTA_CURRENT, kTemp = D3DTA_TEMP;
    struct Case
    {
        const char* what;
        std::vector<Stage> stages;
        BOOL highlightOn;
        bool tableFog; // linear table fog from 0 to 1 at the rectangle's z of 0.5: half the fog colour
    };
    // The texture times the diffuse colour into the register, then the highlight colour + that x (1 - the factor).
    const std::vector<Stage> multiplyAdd = {
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, 0, 0, kTemp},
        {D3DTOP_MULTIPLYADD, D3DTA_TEMP, D3DTA_TFACTOR | D3DTA_COMPLEMENT, D3DTA_SPECULAR, D3DTOP_SELECTARG1,
         D3DTA_DIFFUSE, 0, 0, kCurrent}};
    const Stage selectDiffuse{D3DTOP_SELECTARG1, D3DTA_DIFFUSE, 0, 0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, 0, 0, kCurrent};
    const Case cases[] = {
        {"the highlight colour itself",
         {{D3DTOP_SELECTARG1, D3DTA_SPECULAR, 0, 0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, 0, 0, kCurrent}},
         FALSE,
         false},
        {"the texture times the highlight colour, then the highlight alpha as grey",
         {{D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_SPECULAR, 0, D3DTOP_SELECTARG1, D3DTA_SPECULAR, 0, 0, kCurrent},
          {D3DTOP_SELECTARG1, D3DTA_CURRENT | D3DTA_ALPHAREPLICATE, 0, 0, D3DTOP_SELECTARG1, D3DTA_CURRENT, 0, 0,
           kCurrent}},
         FALSE,
         false},
        {"the register starts as zero (its complement is white)",
         {{D3DTOP_SELECTARG1, D3DTA_TEMP | D3DTA_COMPLEMENT, 0, 0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, 0, 0, kCurrent}},
         FALSE,
         false},
        {"the texture kept in the register past a stage that selects the diffuse colour, then added to it",
         {{D3DTOP_SELECTARG1, D3DTA_TEXTURE, 0, 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, 0, 0, kTemp},
          selectDiffuse,
          {D3DTOP_ADD, D3DTA_CURRENT, D3DTA_TEMP, 0, D3DTOP_SELECTARG1, D3DTA_CURRENT, 0, 0, kCurrent}},
         FALSE,
         false},
        {"a stage writing the register leaves the current colour the diffuse one",
         {{D3DTOP_SELECTARG1, D3DTA_TEXTURE, 0, 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, 0, 0, kTemp},
          {D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_TFACTOR, 0, D3DTOP_SELECTARG1, D3DTA_CURRENT, 0, 0, kCurrent}},
         FALSE,
         false},
        {"the register's alpha as the blend of a lerp",
         {{D3DTOP_SELECTARG1, D3DTA_SPECULAR, 0, 0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, 0, 0, kTemp},
          {D3DTOP_LERP, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTA_TEMP | D3DTA_ALPHAREPLICATE, D3DTOP_SELECTARG1,
           D3DTA_DIFFUSE, 0, 0, kCurrent}},
         FALSE,
         false},
        {"a multiply-add of the register and the highlight colour, with the highlight sum after the last stage",
         multiplyAdd, TRUE, false},
        {"the same, fogged by table fog after the highlight sum", multiplyAdd, TRUE, true},
        {"a stage's constant beside the texture factor, its alpha as grey next",
         {{D3DTOP_MODULATE, D3DTA_CONSTANT, D3DTA_TFACTOR, 0, D3DTOP_SELECTARG1, D3DTA_CONSTANT, 0, 0, kCurrent,
           0x60C04020},
          {D3DTOP_ADD, D3DTA_CURRENT, D3DTA_CURRENT | D3DTA_ALPHAREPLICATE, 0, D3DTOP_SELECTARG1, D3DTA_CURRENT, 0, 0,
           kCurrent}},
         FALSE,
         false},
        {"each stage reads its own constant",
         {{D3DTOP_SELECTARG1, D3DTA_CONSTANT, 0, 0, D3DTOP_SELECTARG1, D3DTA_CONSTANT, 0, 0, kTemp, 0x80204060},
          {D3DTOP_LERP, D3DTA_CONSTANT, D3DTA_TEXTURE, D3DTA_TEMP | D3DTA_ALPHAREPLICATE, D3DTOP_SELECTARG1,
           D3DTA_DIFFUSE, 0, 0, kCurrent, 0x10F01080},
          {D3DTOP_MULTIPLYADD, D3DTA_CURRENT, D3DTA_CONSTANT, D3DTA_TEMP, D3DTOP_SELECTARG1, D3DTA_CURRENT, 0, 0,
           kCurrent, 0x00408020}},
         FALSE,
         false},
        {"the texture times a stage's constant, with the highlight sum after",
         {{D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CONSTANT, 0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, 0, 0, kCurrent,
           0x8080FF40}},
         TRUE,
         false},
    };
    const D3DCOLOR fogColour = 0xFF0000FF;
    m_device->SetRenderState(D3DRS_FOGCOLOR, fogColour);
    SetFloatState(m_device, D3DRS_FOGSTART, 0.0f);
    SetFloatState(m_device, D3DRS_FOGEND, 1.0f);
    for (const Case& c : cases) {
        for (DWORD stage = 0; stage < 3; ++stage) {
            const bool on = stage < c.stages.size();
            const Stage& s = on ? c.stages[stage] : c.stages[0];
            m_device->SetTextureStageState(stage, D3DTSS_COLOROP, on ? s.colourOp : D3DTOP_DISABLE);
            m_device->SetTextureStageState(stage, D3DTSS_COLORARG1, s.colourArg1);
            m_device->SetTextureStageState(stage, D3DTSS_COLORARG2, s.colourArg2);
            m_device->SetTextureStageState(stage, D3DTSS_COLORARG0, s.colourArg0);
            m_device->SetTextureStageState(stage, D3DTSS_ALPHAOP, on ? s.alphaOp : D3DTOP_DISABLE);
            m_device->SetTextureStageState(stage, D3DTSS_ALPHAARG1, s.alphaArg1);
            m_device->SetTextureStageState(stage, D3DTSS_ALPHAARG2, s.alphaArg2);
            m_device->SetTextureStageState(stage, D3DTSS_ALPHAARG0, s.alphaArg0);
            m_device->SetTextureStageState(stage, D3DTSS_RESULTARG, s.result);
            m_device->SetTextureStageState(stage, D3DTSS_CONSTANT, s.constant);
        }
        m_device->SetRenderState(D3DRS_SPECULARENABLE, c.highlightOn);
        m_device->SetRenderState(D3DRS_FOGENABLE, c.tableFog);
        m_device->SetRenderState(D3DRS_FOGTABLEMODE, c.tableFog ? D3DFOG_LINEAR : D3DFOG_NONE);
        Clear(0xFF000000);
        struct Vertex
        {
            float x, y, z, rhw;
            D3DCOLOR diffuse, second;
            float u, v;
        };
        Draw(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1, D3DPT_TRIANGLESTRIP,
             std::vector<Vertex>{{0, 0, 0.5f, 1, diffuse, second, 0, 0},
                                 {8, 0, 0.5f, 1, diffuse, second, 1, 0},
                                 {0, 8, 0.5f, 1, diffuse, second, 0, 1},
                                 {8, 8, 0.5f, 1, diffuse, second, 1, 1}});
        // The registers through the stages: current starts as the diffuse colour, the temporary one as zero.
        Value current = unit(diffuse), temp{0, 0, 0, 0};
        for (const Stage& s : c.stages) {
            const Value out = StageResult(
                {s.colourOp, s.colourArg1, s.colourArg2, s.colourArg0, s.alphaOp, s.alphaArg1, s.alphaArg2,
                 s.alphaArg0},
                [&](DWORD select) {
                    return select == D3DTA_TEXTURE    ? unit(texel)
                           : select == D3DTA_TFACTOR  ? unit(factor)
                           : select == D3DTA_SPECULAR ? unit(second)
                           : select == D3DTA_TEMP     ? temp
                           : select == D3DTA_CONSTANT ? unit(s.constant)
                           : select == D3DTA_CURRENT  ? current
                                                      : unit(diffuse);
                });
            (s.result == D3DTA_TEMP ? temp : current) = out;
        }
        const Value fog = unit(fogColour);
        const Channels got = Split(Pixel(4, 4));
        const int channels[3] = {got.r, got.g, got.b};
        for (int channel = 0; channel < 3; ++channel) {
            double expected = current[channel];
            if (c.highlightOn)
                expected = std::min(1.0, expected + unit(second)[channel]);
            if (c.tableFog)
                expected = 0.5 * expected + 0.5 * fog[channel];
            EXPECT_NEAR(channels[channel], Byte(expected), 2) << c.what << ", channel " << channel;
        }
    }
    m_device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    m_device->SetRenderState(D3DRS_SPECULARENABLE, FALSE);

    // A lit draw's highlight colour is the lighting's: a light along the view onto a wall facing the camera, seen by
    // a local viewer, gives every corner the same N.H, so highlight = (N.H)^Power x material highlight x light
    // highlight there and between; the stage selects it and the highlight sum adds it again.
    SetCamera(m_device);
    m_device->SetRenderState(D3DRS_LIGHTING, TRUE);
    m_device->SetRenderState(D3DRS_LOCALVIEWER, TRUE);
    m_device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    m_device->SetRenderState(D3DRS_AMBIENT, 0);
    D3DMATERIAL9 material{};
    material.Diffuse = {0.2f, 0.2f, 0.2f, 1.0f};
    material.Specular = {0.5f, 0.25f, 0.75f, 1.0f};
    material.Power = 4.0f;
    m_device->SetMaterial(&material);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.Specular = {0.8f, 0.8f, 0.8f, 1.0f};
    light.Direction = {0.0f, 0.0f, 1.0f};
    m_device->SetLight(0, &light);
    m_device->LightEnable(0, TRUE);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_SPECULAR);
    m_device->SetTextureStageState(0, D3DTSS_RESULTARG, D3DTA_CURRENT);
    m_device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    Clear(0xFF000000);
    const float d = 10.0f, w = 10.0f;
    Draw(
        kLitFvf, D3DPT_TRIANGLESTRIP,
        std::vector<LitVertex>{{-w, w, d, 0, 0, -1}, {w, w, d, 0, 0, -1}, {-w, -w, d, 0, 0, -1}, {w, -w, d, 0, 0, -1}});
    // H = norm(norm(eye - P) + L) with L = (0, 0, -1) towards the light; N = (0, 0, -1).
    const double length = std::sqrt(2.0 * w * w + d * d);
    const double h[3] = {-w / length, -w / length, -d / length - 1.0};
    const double nh = -h[2] / std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
    const double highlight = std::pow(nh, 4.0) * 0.8;
    const Channels lit = Split(Pixel(32, 16));
    EXPECT_NEAR(lit.r, Byte(2 * 0.5 * highlight), 2);
    EXPECT_NEAR(lit.g, Byte(2 * 0.25 * highlight), 2);
    EXPECT_NEAR(lit.b, Byte(2 * 0.75 * highlight), 2);
}

// A single plain stage (the texture, the diffuse colour or their product) gives exactly the pixels of GL's
// fixed-function stage: the same draw made with an identity texture transform, which the fixed-function stage
// draws, is the reference, over filtered texels, blended, at edges off the pixel grid.
TEST_F(RasteriserTest, APlainStageGivesTheFixedFunctionStagesPixels)
{
    std::vector<uint32_t> texels(7 * 5);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = 0x10000000u * static_cast<uint32_t>(i % 16) + 0x00A0C0E0u - static_cast<uint32_t>(i) * 0x00050709u;
    m_device->SetTexture(0, Texture(7, 5, texels));
    // Without a depth buffer, as 2D drawing goes (GL may then draw rectangles otherwise).
    ASSERT_EQ(m_device->SetDepthStencilSurface(nullptr), D3D_OK);
    m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    D3DMATRIX identity{};
    identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
    m_device->SetTransform(D3DTS_TEXTURE0, &identity);
    struct Case
    {
        DWORD colourOp, colourArg1, colourArg2, alphaOp, alphaArg1, alphaArg2;
    };
    const Case cases[] = {
        // the texture times the diffuse colour, the texture's alpha
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE},
        // both halves the product, the colour read as the current one
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT},
        // the texture alone, the diffuse alpha
        {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE},
        // the diffuse colour alone, the texture's alpha
        {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE},
    };
    // A rectangle and, in a frame of its own, a triangle (GL may draw a frame of rectangles alone otherwise).
    auto frame = [&](DWORD transform, bool triangle) {
        m_device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, transform);
        Clear(0xFF204060, D3DCLEAR_TARGET);
        if (triangle)
            Draw(kScreenFvf, D3DPT_TRIANGLELIST,
                 std::vector<ScreenVertex>{{3.5f, 30.0f, 0.5f, 1.0f, 0x80FFFFFF, 0.9f, 0.0f},
                                           {40.2f, 1.3f, 0.5f, 1.0f, 0x40A0FF20, 0.2f, 1.0f},
                                           {63.0f, 25.7f, 0.5f, 1.0f, 0xFF103070, -0.5f, 0.5f}});
        else
            Rectangle(1.25f, 2.5f, 61.75f, 29.0f, 0xC0F08040, 0.5f, 0.1f, 0.15f, 0.9f, 0.85f);
        return Pixels();
    };
    for (const Case& c : cases) {
        m_device->SetTextureStageState(0, D3DTSS_COLOROP, c.colourOp);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG1, c.colourArg1);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG2, c.colourArg2);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, c.alphaOp);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAARG1, c.alphaArg1);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAARG2, c.alphaArg2);
        for (bool triangle : {false, true}) {
            const std::vector<uint32_t> plain = frame(D3DTTFF_DISABLE, triangle);
            const std::vector<uint32_t> fixed = frame(D3DTTFF_COUNT2, triangle);
            ASSERT_EQ(plain.size(), fixed.size());
            size_t differing = 0;
            for (size_t i = 0; i < plain.size(); ++i)
                differing += plain[i] != fixed[i];
            EXPECT_EQ(differing, 0u) << "colour op " << c.colourOp << ", alpha op " << c.alphaOp
                                     << (triangle ? ", triangle" : ", rectangle");
            // Something was drawn: the frame is not the clear colour alone.
            EXPECT_NE(plain[static_cast<size_t>(16) * kTargetWidth + 32], plain[0]);
        }
    }
}

TEST_F(RasteriserTest, RenderToTextureThenSampleThatTexture)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(
        m_device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr),
        D3D_OK);
    m_release.push_back(texture);
    IDirect3DSurface9* level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);
    m_release.push_back(level);
    // Draw into the texture: its left half red, its right half green.
    m_device->SetRenderTarget(0, level);
    m_device->SetDepthStencilSurface(nullptr);
    Clear(0xFF0000FF, D3DCLEAR_TARGET);
    Rectangle(0.0f, 0.0f, 4.0f, 8.0f, 0xFFFF0000);
    Rectangle(4.0f, 0.0f, 8.0f, 4.0f, 0xFF00FF00);
    // Then sample it over the back buffer: each texel over 2x2 pixels.
    m_device->SetRenderTarget(0, m_back);
    m_device->SetTexture(0, texture);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    Clear(0xFF000000, D3DCLEAR_TARGET);
    Rectangle(0.0f, 0.0f, 16.0f, 16.0f, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(2, 2), 0xFF0000u);
    EXPECT_EQ(Pixel(7, 15), 0xFF0000u);
    EXPECT_EQ(Pixel(8, 0), 0x00FF00u);
    EXPECT_EQ(Pixel(15, 7), 0x00FF00u);
    EXPECT_EQ(Pixel(8, 8), 0x0000FFu);
    EXPECT_EQ(Pixel(20, 20), 0u);
    // The texture's own bytes, read back through GetRenderTargetData, are what was drawn into it.
    IDirect3DSurface9* copy = nullptr;
    ASSERT_EQ(m_device->CreateOffscreenPlainSurface(8, 8, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr), D3D_OK);
    m_release.push_back(copy);
    ASSERT_EQ(m_device->GetRenderTargetData(level, copy), D3D_OK);
    std::vector<uint32_t> texels = Pixels(copy);
    EXPECT_EQ(texels[0], 0xFFFF0000u);
    EXPECT_EQ(texels[5], 0xFF00FF00u);
    EXPECT_EQ(texels[7 * 8 + 7], 0xFF0000FFu);
}

// A quad over the whole target of a texture of the target's size and format: sampled at every texel's centre with
// a white colour it shows the texels themselves; modulated by grey, or half a pixel off the centres, it shows what
// the stage and the filter make of them.
TEST_F(RasteriserTest, AQuadOfATextureOfTheTargetsSizeShowsItsTexelsWhereItSamplesTheirCentres)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(kTargetWidth, kTargetHeight, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture,
                                      nullptr),
              D3D_OK);
    m_release.push_back(texture);
    auto texel = [](UINT x, UINT y) { return (x * 4) << 16 | (y * 8) << 8 | ((x * 7 + y * 13) & 0xFF); };
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (UINT y = 0; y < kTargetHeight; ++y)
        for (UINT x = 0; x < kTargetWidth; ++x) {
            const uint32_t value = 0xFF000000u | texel(x, y);
            std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch + x * 4, &value, 4);
        }
    texture->UnlockRect(0);
    m_device->SetTexture(0, texture);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    auto channel = [](uint32_t value, int shift) { return static_cast<int>((value >> shift) & 0xFF); };
    struct Case
    {
        D3DCOLOR colour;
        float offset; // the quad's left and top edge: -0.5 puts pixel centres on texel centres
        const char* what;
    };
    const Case cases[] = {
        {0xFFFFFFFFu, -0.5f, "white over the texel centres: the texels"},
        {0xFF808080u, -0.5f, "grey over the texel centres: each texel times 128/255"},
        {0xFFFFFFFFu, 0.0f, "half a pixel off: the mean of the four texels around each pixel's corner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear(0xFF000000u, D3DCLEAR_TARGET);
        Rectangle(c.offset, c.offset, kTargetWidth + c.offset, kTargetHeight + c.offset, c.colour);
        const std::vector<uint32_t> pixels = Pixels();
        int worst = 0;
        for (UINT y = 1; y < kTargetHeight; ++y)
            for (UINT x = 1; x < kTargetWidth; ++x) {
                for (int shift : {0, 8, 16}) {
                    double want;
                    if (c.offset != 0.0f)
                        want = channel(texel(x, y), shift) * channel(c.colour, shift) / 255.0;
                    else
                        want = (channel(texel(x - 1, y - 1), shift) + channel(texel(x, y - 1), shift) +
                                channel(texel(x - 1, y), shift) + channel(texel(x, y), shift)) /
                               4.0;
                    const int got = channel(pixels[y * kTargetWidth + x], shift);
                    const int off = std::abs(got - static_cast<int>(std::lround(want)));
                    worst = std::max(worst, off);
                }
            }
        // The texels themselves exactly; through the stage or the filter within a step of rounding.
        EXPECT_LE(worst, c.colour == 0xFFFFFFFFu && c.offset != 0.0f ? 0 : 1);
    }
}

// Four columns of 16 pixels across the target, each filled by a quad of its own. The quads are given as
// untransformed vertices (identity transforms: clip space is the target) or as screen vertices, whose bytes the
// device turns into positions of its own before drawing.
struct ColumnQuads
{
    bool screen;
    UINT Stride() const { return screen ? sizeof(ScreenVertex) : 16u; }
    DWORD Fvf() const { return screen ? kScreenFvf : DWORD(D3DFVF_XYZ | D3DFVF_DIFFUSE); }
    // The four vertices (a strip) of column `column`, written at `to`.
    void Write(void* to, int column, D3DCOLOR colour) const
    {
        BYTE* out = static_cast<BYTE*>(to);
        for (int corner = 0; corner < 4; ++corner) {
            const bool right = corner & 1, bottom = corner & 2;
            if (screen) {
                ScreenVertex v{static_cast<float>(column * 16 + (right ? 16 : 0)),
                               bottom ? static_cast<float>(kTargetHeight) : 0.0f,
                               0.5f,
                               1.0f,
                               colour,
                               0.0f,
                               0.0f};
                std::memcpy(out + corner * sizeof(v), &v, sizeof(v));
            } else {
                const float xyz[3] = {-1.0f + 0.5f * column + (right ? 0.5f : 0.0f), bottom ? -1.0f : 1.0f, 0.5f};
                std::memcpy(out + corner * 16, xyz, sizeof(xyz));
                std::memcpy(out + corner * 16 + 12, &colour, 4);
            }
        }
    }
};

// What each column shows: the centre pixel of its left and right halves, which no edge rule can move.
std::vector<uint32_t> Columns(const std::vector<uint32_t>& pixels)
{
    std::vector<uint32_t> out;
    for (int column = 0; column < 4; ++column)
        for (int x : {column * 16 + 4, column * 16 + 11})
            out.push_back(pixels[static_cast<size_t>(kTargetHeight / 2) * kTargetWidth + x] & 0xFFFFFFu);
    return out;
}

std::vector<uint32_t> Expected(std::initializer_list<uint32_t> columns)
{
    std::vector<uint32_t> out;
    for (uint32_t colour : columns)
        out.insert(out.end(), {colour, colour});
    return out;
}

TEST_F(RasteriserTest, ADynamicBufferRefilledWithDiscardAndNoOverwriteWithinAFrameDrawsEachDrawsOwnVertices)
{
    for (bool screen : {false, true}) {
        SCOPED_TRACE(screen ? "screen vertices" : "untransformed vertices");
        const ColumnQuads quads{screen};
        const UINT quad = 4 * quads.Stride();
        IDirect3DVertexBuffer9* buffer = nullptr;
        ASSERT_EQ(m_device->CreateVertexBuffer(4 * quad, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT,
                                               &buffer, nullptr),
                  D3D_OK);
        m_release.push_back(buffer);
        m_device->SetFVF(quads.Fvf());
        m_device->SetStreamSource(0, buffer, 0, quads.Stride());
        auto fill = [&](UINT slot, DWORD flags, int column, D3DCOLOR colour) {
            void* data = nullptr;
            ASSERT_EQ(buffer->Lock(slot * quad, quad, &data, flags), D3D_OK);
            quads.Write(data, column, colour);
            ASSERT_EQ(buffer->Unlock(), D3D_OK);
        };
        auto draw = [&](UINT slot) { ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, slot * 4, 2), D3D_OK); };
        Clear(0xFF000000);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        // Appended quads, each drawn as soon as written.
        fill(0, D3DLOCK_DISCARD, 0, 0xFFFF0000);
        draw(0);
        fill(1, D3DLOCK_NOOVERWRITE, 1, 0xFF00FF00);
        draw(1);
        // Two appends before one draw reads both.
        fill(2, D3DLOCK_NOOVERWRITE, 2, 0xFF0000FF);
        fill(3, D3DLOCK_NOOVERWRITE, 0, 0xFF808080);
        draw(2);
        // A discard starts the buffer over: the first slot now holds another quad; the earlier draws keep theirs.
        fill(0, D3DLOCK_DISCARD, 3, 0xFFFFFFFF);
        draw(0);
        fill(1, D3DLOCK_NOOVERWRITE, 1, 0xFFFFFF00);
        draw(1);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
        EXPECT_EQ(Columns(Pixels()), Expected({0xFF0000, 0xFFFF00, 0x0000FF, 0xFFFFFF}));
        // The next frame draws the gray quad appended but not yet drawn.
        Clear(0xFF000000);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        fill(0, D3DLOCK_DISCARD, 2, 0xFF00FFFF);
        fill(3, D3DLOCK_NOOVERWRITE, 0, 0xFF808080);
        draw(3);
        draw(0);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
        EXPECT_EQ(Columns(Pixels()), Expected({0x808080, 0, 0x00FFFF, 0}));
    }
}

TEST_F(RasteriserTest, AStaticBufferRelockedAndChangedDrawsItsNewBytes)
{
    for (bool screen : {false, true}) {
        SCOPED_TRACE(screen ? "screen vertices" : "untransformed vertices");
        const ColumnQuads quads{screen};
        const UINT quad = 4 * quads.Stride();
        IDirect3DVertexBuffer9* buffer = nullptr;
        ASSERT_EQ(m_device->CreateVertexBuffer(2 * quad, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &buffer, nullptr),
                  D3D_OK);
        m_release.push_back(buffer);
        IDirect3DIndexBuffer9* indices = nullptr;
        ASSERT_EQ(
            m_device->CreateIndexBuffer(6 * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices, nullptr),
            D3D_OK);
        m_release.push_back(indices);
        m_device->SetFVF(quads.Fvf());
        m_device->SetStreamSource(0, buffer, 0, quads.Stride());
        m_device->SetIndices(indices);
        void* data = nullptr;
        // Both quads at once, then each slot alone, each relock while the frame still draws the old bytes.
        ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
        quads.Write(data, 0, 0xFFFF0000);
        quads.Write(static_cast<BYTE*>(data) + quad, 1, 0xFF00FF00);
        ASSERT_EQ(buffer->Unlock(), D3D_OK);
        Clear(0xFF000000);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2), D3D_OK);
        ASSERT_EQ(buffer->Lock(quad, quad, &data, 0), D3D_OK);
        quads.Write(data, 2, 0xFF0000FF);
        ASSERT_EQ(buffer->Unlock(), D3D_OK);
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2), D3D_OK);
        ASSERT_EQ(buffer->Lock(0, quad, &data, 0), D3D_OK);
        quads.Write(data, 3, 0xFFFFFFFF);
        ASSERT_EQ(buffer->Unlock(), D3D_OK);
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
        EXPECT_EQ(Columns(Pixels()), Expected({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
        // Indexed: the index buffer relocked to name the other quad's vertices.
        auto index = [&](UINT first) {
            ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
            const uint16_t list[6] = {uint16_t(first),     uint16_t(first + 1), uint16_t(first + 2),
                                      uint16_t(first + 2), uint16_t(first + 1), uint16_t(first + 3)};
            std::memcpy(data, list, sizeof(list));
            ASSERT_EQ(indices->Unlock(), D3D_OK);
        };
        Clear(0xFF000000);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        index(0);
        ASSERT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 8, 0, 2), D3D_OK);
        EXPECT_EQ(Columns(Pixels()), Expected({0, 0, 0, 0xFFFFFF}));
        index(4);
        ASSERT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 8, 0, 2), D3D_OK);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
        EXPECT_EQ(Columns(Pixels()), Expected({0, 0, 0x0000FF, 0xFFFFFF}));
    }
}

TEST_F(RasteriserTest, QuadsFarIntoALargeBufferAndNearItsStartDrawTheirOwnVerticesInOneFrame)
{
    // Screen vertices are turned into positions for each draw; vertex numbers in the millions need room for
    // them as far in as they lie, and a nearer quad drawn after must still find its own.
    for (bool screen : {true, false}) {
        SCOPED_TRACE(screen ? "screen vertices" : "untransformed vertices");
        const ColumnQuads quads{screen};
        constexpr UINT kVertices = 1u << 18;
        IDirect3DVertexBuffer9* buffer = nullptr;
        ASSERT_EQ(m_device->CreateVertexBuffer(kVertices * quads.Stride(), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0,
                                               D3DPOOL_DEFAULT, &buffer, nullptr),
                  D3D_OK);
        m_release.push_back(buffer);
        m_device->SetFVF(quads.Fvf());
        m_device->SetStreamSource(0, buffer, 0, quads.Stride());
        const UINT firsts[4] = {0, kVertices - 4, kVertices / 2, 8};
        void* data = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
        for (int column = 0; column < 4; ++column)
            quads.Write(static_cast<BYTE*>(data) + static_cast<size_t>(firsts[column]) * quads.Stride(), column,
                        0xFF102030u * static_cast<D3DCOLOR>(column + 1));
        ASSERT_EQ(buffer->Unlock(), D3D_OK);
        Clear(0xFF000000);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        for (UINT first : firsts)
            ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, first, 2), D3D_OK);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
        EXPECT_EQ(Columns(Pixels()), Expected({0x102030, 0x204060, 0x306090, 0x4080C0}));
    }
}

// The four columns' quads in a static buffer, the device's stream 0 with their layout.
class StaticColumnsTest : public RasteriserTest
{
protected:
    void StaticColumns(const ColumnQuads& quads, const std::function<D3DCOLOR(int)>& colour)
    {
        IDirect3DVertexBuffer9* buffer = nullptr;
        ASSERT_EQ(
            m_device->CreateVertexBuffer(16 * quads.Stride(), D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &buffer, nullptr),
            D3D_OK);
        m_release.push_back(buffer);
        void* data = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
        for (int column = 0; column < 4; ++column)
            quads.Write(static_cast<BYTE*>(data) + static_cast<size_t>(column) * 4 * quads.Stride(), column,
                        colour(column));
        ASSERT_EQ(buffer->Unlock(), D3D_OK);
        m_device->SetFVF(quads.Fvf());
        m_device->SetStreamSource(0, buffer, 0, quads.Stride());
    }
};

TEST_F(StaticColumnsTest, DrawsInARowWithNoCallBetweenDrawTheirOwnVerticesAndNothingPastTheBuffersEnd)
{
    // Four columns' quads in a static buffer; the draws of a frame follow each other with no call between them.
    for (bool screen : {true, false}) {
        SCOPED_TRACE(screen ? "screen vertices" : "untransformed vertices");
        const ColumnQuads quads{screen};
        ASSERT_NO_FATAL_FAILURE(
            StaticColumns(quads, [](int column) { return 0xFF102030u * static_cast<D3DCOLOR>(column + 1); }));

        // In reverse order, then the first twice over.
        Clear(0xFF000000);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        for (UINT first : {12u, 8u, 4u, 0u, 0u})
            ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, first, 2), D3D_OK);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
        EXPECT_EQ(Columns(Pixels()), Expected({0x102030, 0x204060, 0x306090, 0x4080C0}));

        // A draw whose last vertex lies past the buffer's end draws none of its triangles, not even those the
        // buffer holds (the fourth column's quad); the draw after it draws.
        sim::SetStrictness(sim::Strictness::Lenient);
        Clear(0xFF000000);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 12, 3);
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2), D3D_OK);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
        sim::SetStrictness(sim::Strictness::Strict);
        ExpectViolation("vertices past the end of the vertex buffer");
        EXPECT_EQ(Columns(Pixels()), Expected({0x102030, 0x204060, 0, 0}));

        // The target's bytes looked at between two draws in a row (no call: the test's own look), then a third
        // draw: the pixels shown later hold all three.
        Clear(0xFF000000);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2), D3D_OK);
        const std::vector<BYTE> between = sim::Bytes(m_back);
        uint32_t second = 0;
        ASSERT_GE(between.size(), (static_cast<size_t>(kTargetHeight / 2) * kTargetWidth + 24) * 4);
        std::memcpy(&second, &between[(static_cast<size_t>(kTargetHeight / 2) * kTargetWidth + 20) * 4], 4);
        EXPECT_EQ(second & 0xFFFFFFu, 0x204060u);
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 8, 2), D3D_OK);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
        EXPECT_EQ(Columns(Pixels()), Expected({0x102030, 0x204060, 0x306090, 0}));
    }
}

TEST_F(StaticColumnsTest, FramesOfTheSameStatesWithOnlyClearsScenesAndPresentsBetweenTheirDrawsShowTheirOwnPixels)
{
    // The draws of each frame find every state as the last frame's draws left it; only the frame's end and start
    // come between them. They draw white columns with only green written, from a static buffer of the four
    // columns' quads.
    sim::SetFillByte(0x7F);
    for (bool screen : {true, false}) {
        SCOPED_TRACE(screen ? "screen vertices" : "untransformed vertices");
        const ColumnQuads quads{screen};
        ASSERT_NO_FATAL_FAILURE(StaticColumns(quads, [](int) { return 0xFFFFFFFFu; }));
        m_device->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_GREEN);
        auto presented = [&] {
            const sim::Image shown = sim::PresentedImage(m_device);
            std::vector<uint32_t> pixels(static_cast<size_t>(kTargetWidth) * kTargetHeight);
            for (UINT y = 0;
                 y < kTargetHeight && shown.bytes.size() >= static_cast<size_t>(shown.pitch) * kTargetHeight; ++y)
                std::memcpy(&pixels[static_cast<size_t>(y) * kTargetWidth], shown.bytes.data() + shown.pitch * y,
                            kTargetWidth * 4);
            return Columns(pixels);
        };
        auto frame = [&](bool clear, std::initializer_list<UINT> firsts, const std::function<void()>& between) {
            if (clear)
                Clear(0xFF000000, D3DCLEAR_TARGET);
            ASSERT_EQ(m_device->BeginScene(), D3D_OK);
            bool first = true;
            for (UINT at : firsts) {
                if (!first)
                    between();
                first = false;
                ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, at, 2), D3D_OK);
            }
            ASSERT_EQ(m_device->EndScene(), D3D_OK);
            ASSERT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        };
        const std::function<void()> nothing = [] {};
        frame(true, {0}, nothing);
        EXPECT_EQ(presented(), Expected({0x00FF00, 0, 0, 0}));
        // Each frame's clear, then its draw: only the frame's own column shows, in green.
        frame(true, {4}, nothing);
        EXPECT_EQ(presented(), Expected({0, 0x00FF00, 0, 0}));
        frame(true, {8}, nothing);
        EXPECT_EQ(presented(), Expected({0, 0, 0x00FF00, 0}));
        // No clear: the discarded back buffer holds the fill byte, and the green is written over its blue and red.
        frame(false, {12}, nothing);
        EXPECT_EQ(presented(), Expected({0x7F7F7F, 0x7F7F7F, 0x7F7F7F, 0x7FFF7F}));
        // A clear of the last two columns between two draws of a frame (made in GL, where the pixels are): it
        // writes all of red, and the draw after it still only green.
        const D3DRECT right{32, 0, 64, static_cast<LONG>(kTargetHeight)};
        frame(true, {0, 4},
              [&] { ASSERT_EQ(m_device->Clear(1, &right, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK); });
        EXPECT_EQ(presented(), Expected({0x00FF00, 0x00FF00, 0xFF0000, 0xFF0000}));
        // A texture of green on the stage, and a frame whose clears (the whole target, then the last two columns
        // in blue) leave the target to go up to GL before the draw: the draw still samples its texture.
        m_device->SetTexture(0, Texture(1, 1, {0xFF00FF00u}));
        m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        frame(true, {0}, nothing);
        EXPECT_EQ(presented(), Expected({0x00FF00, 0, 0, 0}));
        Clear(0xFF000000, D3DCLEAR_TARGET);
        ASSERT_EQ(m_device->Clear(1, &right, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0), D3D_OK);
        frame(false, {4}, nothing);
        EXPECT_EQ(presented(), Expected({0, 0x00FF00, 0x0000FF, 0x0000FF}));
        m_device->SetTexture(0, nullptr);
        m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
        m_device->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
    }
}

// A program's own exit handler, set up before its first device, may release that device at exit,
// after everything the device made for itself has been torn down: the release stays clean.

// A device draws on whichever thread calls it, as the calls take turns: frames drawn and presented on two threads
// in turn, a frame whose draws come from both, and a texture let go on a thread that never drew, each show
// exactly their own pixels.
TEST_F(RasteriserTest, ADeviceDrawsOnEachThreadThatCallsItInTurn)
{
    auto onAnotherThread = [](const std::function<void()>& work) { std::thread(work).join(); };
    // The presented frame's pixel at (x, y).
    auto shown = [&](int x, int y) {
        sim::Image image = sim::PresentedImage(m_device);
        uint32_t pixel = 0;
        if (image.bytes.size() >= static_cast<size_t>(image.pitch) * kTargetHeight)
            std::memcpy(&pixel, image.bytes.data() + static_cast<size_t>(image.pitch) * y + 4 * x, 4);
        return pixel & 0xFFFFFFu;
    };
    // A frame: the clear, a rectangle over the left half and one over its top-left quarter, then the present.
    auto frame = [&](uint32_t half, uint32_t quarter) {
        Clear(0xFF000000);
        Rectangle(0.0f, 0.0f, kTargetWidth / 2, kTargetHeight, 0xFF000000u | half);
        Rectangle(0.0f, 0.0f, kTargetWidth / 4, kTargetHeight / 2, 0xFF000000u | quarter);
        ASSERT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    };
    auto expectFrame = [&](uint32_t half, uint32_t quarter, const char* what) {
        EXPECT_EQ(shown(4, 4), quarter) << what;
        EXPECT_EQ(shown(20, 24), half) << what;
        EXPECT_EQ(shown(50, 10), 0u) << what;
    };
    // The first frame on this thread, the next on another, read here; then the other way round, read there.
    frame(0x3366CC, 0xCC6633);
    expectFrame(0x3366CC, 0xCC6633, "the first frame, drawn here");
    onAnotherThread([&] { frame(0x11AA22, 0x2211AA); });
    expectFrame(0x11AA22, 0x2211AA, "a frame drawn on another thread");
    frame(0x445566, 0x665544);
    onAnotherThread([&] { expectFrame(0x445566, 0x665544, "a frame drawn here, read on another thread"); });
    // One frame's draws from both threads, the present from the other thread.
    Clear(0xFF000000);
    Rectangle(0.0f, 0.0f, kTargetWidth / 2, kTargetHeight, 0xFF778899);
    onAnotherThread([&] {
        Rectangle(0.0f, 0.0f, kTargetWidth / 4, kTargetHeight / 2, 0xFF998877);
        ASSERT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    });
    expectFrame(0x778899, 0x998877, "a frame drawn on both threads");

    // A texture drawn here and let go on a thread that never drew; a texture made next samples its own texel.
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    IDirect3DTexture9* first = Texture(1, 1, {0xFF102030});
    m_release.pop_back();
    m_device->SetTexture(0, first);
    frame(0x102030, 0x102030);
    expectFrame(0x102030, 0x102030, "the first texture");
    m_device->SetTexture(0, nullptr);
    onAnotherThread([&] { first->Release(); });
    m_device->SetTexture(0, Texture(1, 1, {0xFF405060}));
    frame(0x405060, 0x405060);
    expectFrame(0x405060, 0x405060, "the texture made after the first went on another thread");
    m_device->SetTexture(0, nullptr);
}

TEST_F(RasteriserTest, TwoDevicesDrawingInTurnInTheirScenesEachDrawIntoTheirOwnTarget)
{
    // Each device has a GL context of its own, one current at a time on the thread: a draw of one device between
    // two draws of the other in the same scene must not leave the other's second draw in its context.
    D3DPRESENT_PARAMETERS parameters = Windowed(kTargetWidth, kTargetHeight);
    parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    IDirect3DDevice9* other = nullptr;
    ASSERT_EQ(Direct3D()->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, FakeWindow(),
                                       D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &other),
              D3D_OK);
    IDirect3DSurface9* otherBack = nullptr;
    IDirect3DVertexBuffer9* otherVertices = nullptr;
    ASSERT_EQ(other->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &otherBack), D3D_OK);
    ASSERT_EQ(other->CreateVertexBuffer(4096, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &otherVertices,
                                        nullptr),
              D3D_OK);
    for (IDirect3DDevice9* device : {m_device, other}) {
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
    }
    // The left half or the whole target, of one colour, from the device's own buffer.
    auto quad = [](IDirect3DDevice9* device, IDirect3DVertexBuffer9* buffer, float right, D3DCOLOR colour) {
        const ScreenVertex vertices[4] = {{0.0f, 0.0f, 0.5f, 1.0f, colour, 0.0f, 0.0f},
                                          {right, 0.0f, 0.5f, 1.0f, colour, 0.0f, 0.0f},
                                          {0.0f, float(kTargetHeight), 0.5f, 1.0f, colour, 0.0f, 0.0f},
                                          {right, float(kTargetHeight), 0.5f, 1.0f, colour, 0.0f, 0.0f}};
        void* data = nullptr;
        ASSERT_EQ(buffer->Lock(0, sizeof(vertices), &data, D3DLOCK_DISCARD), D3D_OK);
        std::memcpy(data, vertices, sizeof(vertices));
        ASSERT_EQ(buffer->Unlock(), D3D_OK);
        device->SetFVF(kScreenFvf);
        device->SetStreamSource(0, buffer, 0, sizeof(ScreenVertex));
        ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    };
    // Two frames looked at in the back buffers, then two that nothing looks at before each device presents them (the
    // second draws into the back buffers the first Presents gave back).
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame < 2 ? "scenes looked at" : "presented scenes");
        const D3DCOLOR offset = static_cast<D3DCOLOR>(frame) * 0x10;
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        ASSERT_EQ(other->BeginScene(), D3D_OK);
        quad(m_device, m_vertices, float(kTargetWidth), 0xFF800000 + offset);
        quad(other, otherVertices, float(kTargetWidth), 0xFF008000 + offset);
        quad(m_device, m_vertices, float(kTargetWidth / 2), 0xFF000080 + offset);
        quad(other, otherVertices, float(kTargetWidth / 2), 0xFF808000 + offset);
        ASSERT_EQ(other->EndScene(), D3D_OK);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
        if (frame >= 2) {
            // Each Present comes after the other device drew last: each shows its own frame.
            ASSERT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
            ASSERT_EQ(other->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
            for (const auto& [device, left, right] :
                 {std::tuple<IDirect3DDevice9*, uint32_t, uint32_t>{m_device, 0x000080u, 0x800000u},
                  {other, 0x808000u, 0x008000u}}) {
                const sim::Image shown = sim::PresentedImage(device);
                ASSERT_EQ(shown.bytes.size(), static_cast<size_t>(shown.pitch) * kTargetHeight);
                uint32_t pixels[2];
                std::memcpy(&pixels[0], shown.bytes.data() + shown.pitch * 5 + 4 * 3, 4);
                std::memcpy(&pixels[1], shown.bytes.data() + shown.pitch * 5 + 4 * (kTargetWidth - 3), 4);
                EXPECT_EQ(pixels[0] & 0xFFFFFFu, left + offset);
                EXPECT_EQ(pixels[1] & 0xFFFFFFu, right + offset);
            }
            continue;
        }
        EXPECT_EQ(Pixel(3, 5), 0x000080u + offset);
        EXPECT_EQ(Pixel(kTargetWidth - 3, 5), 0x800000u + offset);
        std::vector<uint32_t> otherPixels = Pixels(otherBack);
        EXPECT_EQ(otherPixels[5 * kTargetWidth + 3] & 0xFFFFFFu, 0x808000u + offset);
        EXPECT_EQ(otherPixels[5 * kTargetWidth + kTargetWidth - 3] & 0xFFFFFFu, 0x008000u + offset);
    }
    otherVertices->Release();
    otherBack->Release();
    EXPECT_EQ(other->Release(), 0u);
}
// What each pixel of a target shows after a row of draws: the colour of the last rectangle [x0, x1) x [y0, y1) that
// covers it, else the background.
struct Area
{
    RECT rect;
    uint32_t colour;
};

uint32_t Shown(const std::vector<Area>& areas, uint32_t background, int x, int y)
{
    uint32_t colour = background;
    for (const Area& area : areas)
        if (x >= area.rect.left && x < area.rect.right && y >= area.rect.top && y < area.rect.bottom)
            colour = area.colour;
    return colour;
}

// Checks every pixel of `pixels` (a target `width` wide) against the areas.
void ExpectAreas(const std::vector<uint32_t>& pixels, UINT width, const std::vector<Area>& areas, uint32_t background)
{
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
        ASSERT_EQ(pixels[i] & 0xFFFFFFu, Shown(areas, background, x, y)) << "pixel " << x << "," << y;
    }
}

TEST_F(RasteriserTest, DrawsInARowLandWhereTheirOwnViewportDepthRangeAndProjectionPutThem)
{
    // Two draws of the wall of TransformedGeometryLandsOnTheViewportsPixels (x 16..48, y 8..24 of the whole
    // target), nothing looking at the pixels between them; the second after one change, with the depth test
    // keeping the nearer or equal. The wall's depth is the same everywhere, so where the second lies over the first
    // with the same depth range it shows.
    SetCamera(m_device);
    struct Vertex
    {
        float x, y, z;
        D3DCOLOR colour;
    };
    auto wall = [](D3DCOLOR colour) {
        return std::vector<Vertex>{
            {-10, 5, 10, colour}, {10, 5, 10, colour}, {-10, -5, 10, colour}, {10, -5, 10, colour}};
    };
    const D3DVIEWPORT9 whole{0, 0, kTargetWidth, kTargetHeight, 0.0f, 1.0f};
    D3DMATRIX projection;
    ASSERT_EQ(m_device->GetTransform(D3DTS_PROJECTION, &projection), D3D_OK);
    D3DMATRIX narrower = projection;
    narrower._11 = 0.25f; // x / z * 0.25 spans -0.25..0.25 of the view: x 24..40
    struct Case
    {
        const char* change;
        D3DVIEWPORT9 viewport;
        const D3DMATRIX* projection;
        RECT second;
    };
    const Case cases[] = {
        {"the viewport", {32, 16, 32, 16, 0.0f, 1.0f}, &projection, {40, 20, 56, 28}},
        {"the projection", whole, &narrower, {24, 8, 40, 24}},
        // Depth 1 everywhere: behind the first wall, so it shows nowhere.
        {"the depth range", {0, 0, kTargetWidth, kTargetHeight, 1.0f, 1.0f}, &projection, {0, 0, 0, 0}},
    };
    m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    m_device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        m_device->SetViewport(&whole);
        m_device->SetTransform(D3DTS_PROJECTION, &projection);
        Clear(0xFF000000);
        Draw(D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPT_TRIANGLESTRIP, wall(0xFFFFFFFF));
        m_device->SetViewport(&c.viewport);
        m_device->SetTransform(D3DTS_PROJECTION, c.projection);
        Draw(D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPT_TRIANGLESTRIP, wall(0xFFFF0000));
        ExpectAreas(Pixels(), kTargetWidth, {{{16, 8, 48, 24}, 0xFFFFFF}, {c.second, 0xFF0000}}, 0);
    }
    m_device->SetViewport(&whole);
    m_device->SetTransform(D3DTS_PROJECTION, &projection);
    m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);

    // Screen vertices are pixels of the target drawn into: after a draw into a 16x16 target, one into the 64x32
    // back buffer covers the pixels of it its vertices name, those past the small target's size too.
    IDirect3DSurface9* small = nullptr;
    ASSERT_EQ(m_device->CreateRenderTarget(16, 16, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &small, nullptr),
              D3D_OK);
    m_release.push_back(small);
    Clear(0xFF000000, D3DCLEAR_TARGET);
    m_device->SetRenderTarget(0, small);
    Clear(0xFF000000, D3DCLEAR_TARGET);
    Rectangle(4.0f, 4.0f, 12.0f, 8.0f, 0xFFFF0000);
    m_device->SetRenderTarget(0, m_back);
    Rectangle(8.0f, 8.0f, 40.0f, 24.0f, 0xFFFFFFFF);
    ExpectAreas(Pixels(), kTargetWidth, {{{8, 8, 40, 24}, 0xFFFFFF}}, 0);
    ExpectAreas(Pixels(small), 16, {{{4, 4, 12, 8}, 0xFF0000}}, 0);
}

TEST_F(RasteriserTest, ADrawAfterItsTargetWasClearedLookedAtOrLeftStartsFromItsPixels)
{
    // A blue left half, something done to the target or the depth surface, then a green column [32, 48); the
    // pixels are looked at only after both draws.
    IDirect3DSurface9* other = nullptr;
    ASSERT_EQ(m_device->CreateRenderTarget(kTargetWidth, kTargetHeight, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE,
                                           &other, nullptr),
              D3D_OK);
    m_release.push_back(other);
    const RECT left{0, 0, 32, 32}, column{32, 0, 48, 32};
    struct Case
    {
        const char* between;
        std::function<void()> change;
        std::vector<Area> shown;
    };
    const std::vector<Case> cases = {
        {"a clear of the whole target",
         [&] { Clear(0xFFFF0000, D3DCLEAR_TARGET); },
         {{{0, 0, 64, 32}, 0xFF0000}, {column, 0x00FF00}}},
        {"a look at the pixels", [&] { ASSERT_EQ(Pixel(4, 4), 0x0000FFu); }, {{left, 0x0000FF}, {column, 0x00FF00}}},
        {"a draw into another target",
         [&] {
             m_device->SetRenderTarget(0, other);
             Clear(0xFF000000, D3DCLEAR_TARGET);
             Rectangle(0.0f, 0.0f, 8.0f, 8.0f, 0xFFFFFF00);
             m_device->SetRenderTarget(0, m_back);
         },
         {{left, 0x0000FF}, {column, 0x00FF00}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        Clear(0xFF000000, D3DCLEAR_TARGET);
        Rectangle(0.0f, 0.0f, 32.0f, 32.0f, 0xFF0000FF);
        c.change();
        Rectangle(32.0f, 0.0f, 48.0f, 32.0f, 0xFF00FF00);
        ExpectAreas(Pixels(), kTargetWidth, c.shown, 0);
    }
    ExpectAreas(Pixels(other), kTargetWidth, {{{0, 0, 8, 8}, 0xFFFF00}}, 0);

    // The depth surface cleared whole between a near rectangle over everything and a farther one: the farther
    // passes the depth test against the cleared depth.
    m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    m_device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    Clear(0xFF000000);
    Rectangle(0.0f, 0.0f, 64.0f, 32.0f, 0xFF0000FF, 0.2f);
    Clear(0, D3DCLEAR_ZBUFFER, 1.0f);
    Rectangle(32.0f, 0.0f, 48.0f, 32.0f, 0xFF00FF00, 0.5f);
    m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    ExpectAreas(Pixels(), kTargetWidth, {{{0, 0, 64, 32}, 0x0000FF}, {column, 0x00FF00}}, 0);
}

TEST_F(RasteriserTest, ATextureChangedBetweenTwoDrawsShowsTheSecondItsNewTexels)
{
    // The first draw samples the texture over [0, 16), the second over [16, 32), with the change between them and
    // no look at the pixels; each texel fills its rectangle (point filtering, one texel sampled). A dynamic texture's
    // level takes new texels through a discarding lock, a managed one's through a plain lock.
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    m_device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
    auto fill = [](IDirect3DTexture9* texture, UINT level, uint32_t texel, DWORD flags = D3DLOCK_DISCARD) {
        D3DSURFACE_DESC desc;
        ASSERT_EQ(texture->GetLevelDesc(level, &desc), D3D_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(level, &locked, nullptr, flags), D3D_OK);
        for (UINT y = 0; y < desc.Height; ++y)
            for (UINT x = 0; x < desc.Width; ++x)
                std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch + x * 4, &texel, 4);
        ASSERT_EQ(texture->UnlockRect(level), D3D_OK);
    };
    // Two levels (2x2 and 1x1); the sampler's largest level is the one a draw magnifying the texture reads.
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(2, 2, 2, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr),
              D3D_OK);
    m_release.push_back(texture);
    IDirect3DTexture9* managed = nullptr;
    ASSERT_EQ(m_device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed, nullptr), D3D_OK);
    m_release.push_back(managed);
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(
        m_device->CreateTexture(2, 2, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
        D3D_OK);
    m_release.push_back(target);
    IDirect3DSurface9* targetLevel = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, &targetLevel), D3D_OK);
    m_release.push_back(targetLevel);
    // Fills the render-target texture with one colour by a draw into it.
    auto drawInto = [&](D3DCOLOR colour) {
        m_device->SetRenderTarget(0, targetLevel);
        m_device->SetTexture(0, nullptr);
        m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
        Rectangle(0.0f, 0.0f, 2.0f, 2.0f, colour);
        m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        m_device->SetRenderTarget(0, m_back);
    };
    struct Case
    {
        const char* change;
        IDirect3DBaseTexture9* sampled;
        DWORD largestLevel;
        std::function<void(uint32_t)> give; // gives the texture the texel its draws then show
    };
    const std::vector<Case> cases = {
        {"level 0 rewritten", texture, 0, [&](uint32_t texel) { fill(texture, 0, texel); }},
        {"level 1 rewritten", texture, 1, [&](uint32_t texel) { fill(texture, 1, texel); }},
        {"drawn into as a target", target, 0, [&](uint32_t texel) { drawInto(texel); }},
        {"a managed texture rewritten through a plain lock", managed, 0,
         [&](uint32_t texel) { fill(managed, 0, texel, 0); }},
    };
    fill(managed, 0, 0xFF808080, 0);
    fill(texture, 0, 0xFF808080);
    fill(texture, 1, 0xFF808080);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        m_device->SetSamplerState(0, D3DSAMP_MAXMIPLEVEL, c.largestLevel);
        Clear(0xFF000000, D3DCLEAR_TARGET);
        c.give(0xFFC04020);
        m_device->SetTexture(0, c.sampled);
        Rectangle(0.0f, 0.0f, 16.0f, 16.0f, 0xFFFFFFFF);
        c.give(0xFF2060A0);
        m_device->SetTexture(0, c.sampled);
        Rectangle(16.0f, 0.0f, 32.0f, 16.0f, 0xFFFFFFFF);
        ExpectAreas(Pixels(), kTargetWidth, {{{0, 0, 16, 16}, 0xC04020}, {{16, 0, 32, 16}, 0x2060A0}}, 0);
    }
    m_device->SetSamplerState(0, D3DSAMP_MAXMIPLEVEL, 0);
}

TEST_F(RasteriserTest, ADrawOfFewerStagesOrCoordinatesThanTheOneBeforeDrawsWithItsOwn)
{
    // Texels: a 2x1 texture, red and green; a 1x1 one of grey. The first draw of each case has what the second
    // lacks (a second stage, the vertices' coordinates); the second's pixels are looked at after both.
    IDirect3DTexture9* pair = Texture(2, 1, {0xFFFF0000, 0xFF00FF00});
    IDirect3DTexture9* grey = Texture(1, 1, {0xFF808080});
    m_device->SetTexture(0, pair);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    // An alpha the target does not keep, by an operation GL's fixed-function units draw (not a plain stage's
    // program, which reads the first unit whatever the others hold).
    m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_ADD);
    m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    m_device->SetSamplerState(1, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    m_device->SetSamplerState(1, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    // Two stages: the pair's texel times the grey (0x80 / 255 of each channel: 0xFF becomes 0x80).
    Clear(0xFF000000, D3DCLEAR_TARGET);
    m_device->SetTexture(1, grey);
    m_device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    m_device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    Rectangle(0.0f, 0.0f, 16.0f, 16.0f, 0xFFFFFFFF);
    m_device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    m_device->SetTexture(1, nullptr);
    Rectangle(16.0f, 0.0f, 32.0f, 16.0f, 0xFFFFFFFF);
    // The vertices' coordinates, then a set the vertices have not got: GL's coordinates (0, 0), the red texel.
    Rectangle(32.0f, 0.0f, 48.0f, 16.0f, 0xFFFFFFFF);
    m_device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 1);
    Rectangle(48.0f, 0.0f, 64.0f, 16.0f, 0xFFFFFFFF);
    m_device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    ExpectAreas(Pixels(), kTargetWidth,
                {{{0, 0, 8, 16}, 0x800000},
                 {{8, 0, 16, 16}, 0x008000},
                 {{16, 0, 24, 16}, 0xFF0000},
                 {{24, 0, 32, 16}, 0x00FF00},
                 {{32, 0, 40, 16}, 0xFF0000},
                 {{40, 0, 48, 16}, 0x00FF00},
                 {{48, 0, 64, 16}, 0xFF0000}},
                0);
}

TEST_F(RasteriserTest, LitDrawsFromTwoBuffersInARowEachTakeTheirOwnBuffersNormals)
{
    // Identity transforms (clip space is the target) and a white directional light along +z: a quad whose normals
    // face it, (0, 0, -1), is lit white (N.L = 1); one whose normals face away, (0, 0, 1), stays black. Each quad
    // comes from a static buffer of its own, and the pixels are looked at after both.
    D3DMATRIX identity{};
    identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
    for (D3DTRANSFORMSTATETYPE transform : {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION})
        m_device->SetTransform(transform, &identity);
    m_device->SetRenderState(D3DRS_LIGHTING, TRUE);
    D3DMATERIAL9 material{};
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    m_device->SetMaterial(&material);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.Direction = {0.0f, 0.0f, 1.0f};
    m_device->SetLight(0, &light);
    m_device->LightEnable(0, TRUE);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    // The left half facing the light, then the right half facing away.
    struct Quad
    {
        float left, right, nz;
    };
    const Quad quads[] = {{-1.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 1.0f}};
    Clear(0xFF808080, D3DCLEAR_TARGET);
    m_device->SetFVF(kLitFvf);
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    for (const Quad& q : quads) {
        const LitVertex vertices[4] = {{q.left, 1, 0.5f, 0, 0, q.nz},
                                       {q.right, 1, 0.5f, 0, 0, q.nz},
                                       {q.left, -1, 0.5f, 0, 0, q.nz},
                                       {q.right, -1, 0.5f, 0, 0, q.nz}};
        IDirect3DVertexBuffer9* buffer = nullptr;
        ASSERT_EQ(
            m_device->CreateVertexBuffer(sizeof(vertices), D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &buffer, nullptr),
            D3D_OK);
        m_release.push_back(buffer);
        void* data = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
        std::memcpy(data, vertices, sizeof(vertices));
        ASSERT_EQ(buffer->Unlock(), D3D_OK);
        m_device->SetStreamSource(0, buffer, 0, sizeof(LitVertex));
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    }
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    m_device->SetStreamSource(0, nullptr, 0, 0);
    ExpectAreas(Pixels(), kTargetWidth, {{{0, 0, 32, 32}, 0xFFFFFF}, {{32, 0, 64, 32}, 0x000000}}, 0x808080);
}

TEST_F(RasteriserTest, DrawsAfterTheirTargetWasClearedOrTheirTexturesAndBuffersRemadeTakeTheirOwn)
{
    // A clear of the whole target opens every channel and leaves the scissor test off: a draw after it with the
    // states of the draw before it still writes only the channels and the rectangle those give. Rows 16 to 32:
    // white drawn with only red written, then only into the rectangle [40, 56) x [24, 32), each the second draw
    // of its states with a clear between.
    Clear(0xFF0000FF, D3DCLEAR_TARGET);
    m_device->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED);
    Rectangle(0.0f, 0.0f, 64.0f, 32.0f, 0xFFFFFFFF);
    Clear(0xFF000000, D3DCLEAR_TARGET);
    Rectangle(0.0f, 16.0f, 16.0f, 24.0f, 0xFFFFFFFF);
    m_device->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
    m_device->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
    const RECT scissor = {40, 24, 56, 32};
    m_device->SetScissorRect(&scissor);
    Rectangle(16.0f, 24.0f, 64.0f, 32.0f, 0xFF808080);
    const std::vector<uint32_t> scissored = Pixels();
    Clear(0xFF000000, D3DCLEAR_TARGET);
    Rectangle(16.0f, 24.0f, 64.0f, 32.0f, 0xFFFFFFFF);
    m_device->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);
    // GL gives a deleted texture's or buffer's name to the next one made: a draw from the new one shows its own
    // texels and vertices. Row 0 to 8: two textures in turn, then two static buffers, each released after its draw.
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    for (const auto& [left, texel] : {std::pair<float, uint32_t>{0.0f, 0xFFC04020}, {16.0f, 0xFF2060A0}}) {
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(m_device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        std::memcpy(locked.pBits, &texel, 4);
        texture->UnlockRect(0);
        m_device->SetTexture(0, texture);
        Rectangle(left, 0.0f, left + 16.0f, 8.0f, 0xFFFFFFFF);
        m_device->SetTexture(0, nullptr);
        texture->Release();
    }
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    for (const auto& [left, colour] : {std::pair<float, D3DCOLOR>{32.0f, 0xFF40C080}, {48.0f, 0xFFE0E020}}) {
        const ScreenVertex quad[4] = {{left, 0, 0.5f, 1, colour, 0, 0},
                                      {left + 16.0f, 0, 0.5f, 1, colour, 1, 0},
                                      {left, 8, 0.5f, 1, colour, 0, 1},
                                      {left + 16.0f, 8, 0.5f, 1, colour, 1, 1}};
        IDirect3DVertexBuffer9* buffer = nullptr;
        ASSERT_EQ(m_device->CreateVertexBuffer(sizeof(quad), D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &buffer, nullptr),
                  D3D_OK);
        void* data = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
        std::memcpy(data, quad, sizeof(quad));
        buffer->Unlock();
        m_device->SetFVF(kScreenFvf);
        m_device->SetStreamSource(0, buffer, 0, sizeof(ScreenVertex));
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
        m_device->SetStreamSource(0, nullptr, 0, 0);
        buffer->Release();
    }
    // The first scissored draw, looked at before the clear: its grey only inside the rectangle.
    ExpectAreas(scissored, kTargetWidth, {{{0, 16, 16, 24}, 0xFF0000}, {{40, 24, 56, 32}, 0x808080}}, 0);
    ExpectAreas(Pixels(), kTargetWidth,
                {{{0, 0, 16, 8}, 0xC04020},
                 {{16, 0, 32, 8}, 0x2060A0},
                 {{32, 0, 48, 8}, 0x40C080},
                 {{48, 0, 64, 8}, 0xE0E020},
                 {{0, 16, 16, 24}, 0xFF0000},
                 {{40, 24, 56, 32}, 0xFFFFFF}},
                0);
}

IDirect3D9* g_exitDirect3D = nullptr;
IDirect3DDevice9* g_exitDevice = nullptr;

void ReleaseTheExitDevice()
{
    if (g_exitDevice)
        g_exitDevice->Release();
    if (g_exitDirect3D)
        g_exitDirect3D->Release();
}

// Draws once on a device that the exit handler releases, and ends the process.
[[noreturn]] void DrawOnADeviceReleasedAtExit()
{
    std::atexit(ReleaseTheExitDevice);
    sim::Reset(sim::ShaderModel2());
    sim::SetClientSize(FakeWindow(), kTargetWidth, kTargetHeight);
    g_exitDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS parameters = D3D9Fixture::Windowed(kTargetWidth, kTargetHeight);
    if (!g_exitDirect3D ||
        g_exitDirect3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, FakeWindow(),
                                     D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &g_exitDevice) != D3D_OK)
        std::exit(2);
    const ScreenVertex triangle[3] = {{0, 0, 0.5f, 1, 0xFF336699u, 0, 0},
                                      {kTargetWidth, 0, 0.5f, 1, 0xFF336699u, 1, 0},
                                      {0, kTargetHeight, 0.5f, 1, 0xFF336699u, 0, 1}};
    IDirect3DVertexBuffer9* buffer = nullptr;
    void* data = nullptr;
    if (g_exitDevice->CreateVertexBuffer(sizeof(triangle), D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &buffer, nullptr) !=
            D3D_OK ||
        buffer->Lock(0, 0, &data, 0) != D3D_OK)
        std::exit(2);
    std::memcpy(data, triangle, sizeof(triangle));
    buffer->Unlock();
    g_exitDevice->SetFVF(kScreenFvf);
    g_exitDevice->SetStreamSource(0, buffer, 0, sizeof(ScreenVertex));
    g_exitDevice->BeginScene();
    g_exitDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
    g_exitDevice->EndScene();
    g_exitDevice->SetStreamSource(0, nullptr, 0, 0);
    buffer->Release();
    g_exitDevice->Present(nullptr, nullptr, nullptr, nullptr);
    std::exit(3);
}

TEST(RasteriserExitTest, ADeviceReleasedByAnExitHandlerSetUpBeforeItReleasesCleanly)
{
    // A fresh process: nothing of the device's may exist before the handler.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(DrawOnADeviceReleasedAtExit(), ::testing::ExitedWithCode(3), "");
}

} // namespace
} // namespace talveri::test
