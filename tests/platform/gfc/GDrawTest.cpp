// Drawing: a window's background and stretched title image in recorded operations and pixels, blits that
// reach past their bitmap, the fixed font's text boxes, TGA files from the D3DX saver, texture bitmaps and the PNG
// writer.

#include <gfc/GBitmap.h>
#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GWindowCtrl.h>

#include <d3dx9.h>

#include "platform/testing/d3d9.h"
#include "platform/testing/png.h"
#include "tests/platform/gfc/GfcFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace talveri::test {
namespace {

namespace sim = plat::testing::d3d9;

// A bitmap whose pixel (x, y) is 0xFF000000 | (x << 8) | y.
GBitmap* Gradient(int width, int height)
{
    GBitmap* bitmap = GBitmap::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->GetMutablePixels()[y * width + x] = 0xFF000000u | (static_cast<uint32_t>(x) << 8) | y;
    return bitmap;
}

// A game window as the client draws one of background type 2: its fill, then the title image stretched to
// its width at the image's own height, then the kit window's painting.
class TitledWindow : public GWindowCtrl
{
public:
    TitledWindow(GBitmap* title) : GWindowCtrl(0x1100, GRect{50, 40, 249, 139}), m_title(title) {}
    void OnPaint(GDrawContext& context, const GRect& area) override
    {
        context.PushEffect(GFx_Fill);
        context.GetFillFx().color = 0x8000253C;
        context.GetFillFx().combine = {BlendSource, Disable};
        context.FillRect(GetLocalRect());
        context.PopEffect(GFx_Fill);
        context.StretchBlit(0, 0, GetWidth(), m_title->GetHeight(), m_title.Get(), kGBlitStretched, nullptr);
        GWindowCtrl::OnPaint(context, area);
    }
    GRef<GBitmap> m_title;
};

class GDrawTest : public GfcFixture
{
};

TEST_F(GDrawTest, WindowOfBackgroundType2WithItsStretchedTitleImage)
{
    GBitmap* title = Gradient(10, 4);
    TitledWindow* window = new TitledWindow(title);
    title->Release();
    Desktop()->AddChild(window);
    window->Release();
    host->Frame();
    EXPECT_EQ(host->Operations(), "fill (50,40,249,139) color=8000253C combine=(22,0)\n"
                                  "stretch (50,40,249,43) color=FFFFFFFF combine=(22,0) flags=1300 source=(0,0,9,3)\n");
    GBitmap* screen = host->Screen();
    ASSERT_NE(screen, nullptr);
    // 0x00253C at alpha 0x80 over black: each channel * 128 / 255, rounded.
    EXPECT_EQ(screen->GetPixel(100, 100), 0xFF00131Eu);
    EXPECT_EQ(screen->GetPixel(49, 100), 0xFF000000u);
    // The title: 200 columns from 10, so x = 50 + 20 k shows column k; rows one to one.
    EXPECT_EQ(screen->GetPixel(50, 40), 0xFF000000u);
    EXPECT_EQ(screen->GetPixel(50 + 20 * 7, 42), 0xFF000702u);
    EXPECT_EQ(screen->GetPixel(249, 43), 0xFF000903u);
    EXPECT_EQ(screen->GetPixel(249, 44), 0xFF00131Eu);
}

TEST_F(GDrawTest, BlitsNeverReadOutsideTheirBitmap)
{
    GBitmap* sheet = Gradient(8, 8);
    GBitmap* target = GBitmap::Create(16, 16);
    struct Case
    {
        int x, y;
        GRect source;
        GPoint probe;    // a target pixel
        GColor expected; // what it shows (0xFF000000: nothing drawn)
    } cases[] = {
        {-4, 0, {0, 0, 7, 7}, {0, 0}, 0xFF000400u},     // negative origin: the right half shows
        {0, 0, {4, 4, 11, 11}, {3, 3}, 0xFF000707u},    // a cell past the edge: the pixels that exist
        {0, 0, {4, 4, 11, 11}, {4, 4}, 0xFF000000u},    // and nothing beyond them
        {14, 14, {0, 0, 7, 7}, {15, 15}, 0xFF000101u},  // past the target's edge: clipped
        {0, 0, {-3, -3, 1, 1}, {3, 3}, 0xFF000000u},    // source before the bitmap: skipped
        {0, 0, {-3, -3, 1, 1}, {4, 4}, 0xFF000101u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " probe " << c.probe.x << "," << c.probe.y);
        GDrawContext context;
        context.Begin(GRect{0, 0, 15, 15});
        context.GetBlitFx().destCombine = {SelectArg1, SelectArg1};
        context.Blit(c.x, c.y, sheet, kGBlitPlain, &c.source);
        GRasterise(context.Operations(), *target);
        EXPECT_EQ(target->GetPixel(c.probe.x, c.probe.y), c.expected);
    }
    sheet->Release();
    target->Release();
}

// The recording keeps what each kind of operation needs side by side: a fill's colour and combine (an op past
// 16 bits, which no combine has, kept as 0xFFFF), a keyed blit's source, bitmap and key, a glyph's coverage.
TEST_F(GDrawTest, RecordingKeepsEachKindsFields)
{
    GBitmap* sheet = GBitmap::Create(4, 3);
    const uint8_t coverage[2 * 2] = {0, 64, 128, 255};
    GDrawContext context;
    context.Begin(GRect{0, 0, 99, 99});
    struct Case
    {
        GColorCombine given, recorded;
    } fills[] = {{{22, 0}, {22, 0}}, {{8, 9}, {8, 9}}, {{0xFFFF, 1}, {0xFFFF, 1}}, {{0x12345, 8}, {0xFFFF, 8}}};
    for (const Case& c : fills) {
        context.GetFillFx().color = 0x80402010u;
        context.GetFillFx().combine = c.given;
        context.FillRect(GRect{1, 2, 3, 4});
    }
    context.GetBlitFx().flags = kGBlitColorKey;
    context.GetBlitFx().key = 0xFFFF00FFu;
    context.GetBlitFx().mask = 0xFFFFFFu;
    const GRect part{1, 0, 2, 1};
    context.Blit(10, 20, sheet, kGBlitPlain, &part);
    context.GetTextFx().color = 0xFF00FF00u;
    context.DrawCoverage(30, 40, 2, 2, coverage);

    const std::vector<GDrawOp>& ops = context.Operations();
    ASSERT_EQ(ops.size(), std::size(fills) + 2);
    for (size_t i = 0; i < std::size(fills); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ops[i].type, GDrawOpType::Fill);
        EXPECT_EQ(ops[i].rect, (GRect{1, 2, 3, 4}));
        EXPECT_EQ(ops[i].color, 0x80402010u);
        EXPECT_EQ(GColorCombine(ops[i].combine), fills[i].recorded);
    }
    const GDrawOp& blit = ops[std::size(fills)];
    EXPECT_EQ(blit.type, GDrawOpType::Blit);
    EXPECT_EQ(blit.rect, (GRect{10, 20, 11, 21}));
    EXPECT_EQ(blit.source, part);
    EXPECT_EQ(blit.bitmap, sheet);
    EXPECT_EQ(blit.flags, kGBlitPlain | kGBlitColorKey);
    EXPECT_EQ(blit.key, 0xFFFF00FFu);
    EXPECT_EQ(blit.keyMask, 0xFFFFFFu);
    const GDrawOp& glyph = ops.back();
    EXPECT_EQ(glyph.type, GDrawOpType::Glyph);
    EXPECT_EQ(glyph.rect, (GRect{30, 40, 31, 41}));
    EXPECT_EQ(glyph.color, 0xFF00FF00u);
    EXPECT_EQ(glyph.coverage, coverage);
    sheet->Release();
}

TEST_F(GDrawTest, FixedFontBoxesTakeTheirAdvanceByCharacter)
{
    // Columns worked out by hand: a box per character from x = 10 on, ceil(p / 2) wide below U+0080 and p wide
    // from there on (a surrogate pair is one character, a lone half one U+FFFD); a space advances without a box;
    // boxes wholly outside the clip's columns are left out, a box the clip's edge cuts is kept whole, and the
    // line's rows are y to y + p + 1.
    struct Case
    {
        const char* name;
        int points;
        std::u16string text;
        GRect clip;
        std::vector<std::pair<int, int>> columns;
    };
    const GRect all{0, 0, 399, 99};
    const Case cases[] = {
        {"boundary, odd points", 11, u"\u007F\u0080a", all, {{10, 15}, {16, 26}, {27, 32}}},
        {"boundary, even points", 14, u"\u007F\u0080a", all, {{10, 16}, {17, 30}, {31, 37}}},
        {"surrogates and space", 10, u"a\U0001F600 \xD800" u"b", all, {{10, 14}, {15, 24}, {30, 39}, {40, 44}}},
        {"clipped on both sides", 10, u"abcdef", GRect{17, 0, 31, 99}, {{15, 19}, {20, 24}, {25, 29}, {30, 34}}},
        {"past the clip", 10, u"abc\u3042\u3042", GRect{0, 0, 20, 99}, {{10, 14}, {15, 19}, {20, 24}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GRef<GFont> font;
        font.Adopt(new GFont(c.points));
        GDrawContext context;
        context.Begin(all);
        context.SetClip(c.clip);
        context.GetTextFx().font = font.Get();
        context.DrawTextBoxes(10, 20, c.text.data(), c.text.size());
        ASSERT_EQ(context.Operations().size(), c.columns.size());
        for (size_t i = 0; i < c.columns.size(); ++i) {
            const GDrawOp& op = context.Operations()[i];
            EXPECT_EQ(op.type, GDrawOpType::TextBox);
            EXPECT_EQ(op.rect, (GRect{c.columns[i].first, 20, c.columns[i].second, 20 + c.points + 1})) << i;
            EXPECT_EQ(op.clip, c.clip) << i;
        }
    }
}

TEST_F(GDrawTest, ColourKeyedBlitsSkipMatchingPixels)
{
    // 3 x 1: magenta, magenta at half alpha, green.
    GBitmap* sheet = GBitmap::Create(3, 1);
    sheet->GetMutablePixels()[0] = 0xFFFF00FFu;
    sheet->GetMutablePixels()[1] = 0x80FF00FFu;
    sheet->GetMutablePixels()[2] = 0xFF00FF00u;
    GBitmap* target = GBitmap::Create(4, 2);
    struct Case
    {
        uint32_t callFlags, fxFlags, mask;
        GColor expected[3]; // target pixels 0 to 2 over black (0xFF000000)
    } cases[] = {
        {kGBlitPlain, 0, 0xFFFFFF, {0xFFFF00FFu, 0x80FF00FFu, 0xFF00FF00u}},           // key off: all copied
        {kGBlitPlain, kGBlitColorKey, 0xFFFFFF, {0xFF000000u, 0xFF000000u, 0xFF00FF00u}}, // colour bits only
        {kGBlitPlain, kGBlitColorKey, 0xFFFFFFFF, {0xFF000000u, 0x80FF00FFu, 0xFF00FF00u}}, // alpha too
        {kGBlitPlain | kGBlitColorKey, 0, 0xFFFFFF, {0xFF000000u, 0xFF000000u, 0xFF00FF00u}}, // key on the call
        {kGBlitPlain, 0x002, 0xFFFFFF, {0xFFFF00FFu, 0x80FF00FFu, 0xFF00FF00u}},       // one key bit in the effect is not enough
        {kGBlitStretched, kGBlitColorKey, 0xFFFFFF, {0xFF000000u, 0xFF000000u, 0xFF00FF00u}}, // stretched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.callFlags << " " << c.fxFlags << " " << c.mask);
        GDrawContext context;
        context.Begin(GRect{0, 0, 3, 1});
        context.GetBlitFx().destCombine = {SelectArg1, SelectArg1};
        context.GetBlitFx().flags = c.fxFlags;
        context.GetBlitFx().key = 0xFFFF00FFu;
        context.GetBlitFx().mask = c.mask;
        if (c.callFlags & kGBlitStretched & ~kGBlitPlain)
            context.StretchBlit(0, 0, 3, 1, sheet, c.callFlags, nullptr);
        else
            context.Blit(0, 0, sheet, c.callFlags, nullptr);
        GRasterise(context.Operations(), *target);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(target->GetPixel(x, 0), c.expected[x]) << "pixel " << x;
        EXPECT_EQ(target->GetPixel(3, 0), 0xFF000000u);
    }
    sheet->Release();
    target->Release();
}

TEST_F(GDrawTest, ColourCombines)
{
    struct Case
    {
        GColorCombine combine;
        GColor source, factor, expected;
    } cases[] = {
        {{22, 0}, 0x80FF0000, 0xFFFFFFFF, 0xFF800000}, // blend by source alpha over black
        {{8, 8}, 0xFFFF8040, 0xFF808080, 0xFF804020},  // multiplied by the factor colour
        {{1, 1}, 0x12345678, 0xFFFFFFFF, 0x12345678},  // copied
        {{0, 0}, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000},  // nothing drawn
    };
    for (const Case& c : cases)
        EXPECT_EQ(GCombinePixel(0xFF000000, c.source, c.combine, c.factor), c.expected)
            << c.combine.colorOp << "," << c.combine.alphaOp;
}

TEST_F(GDrawTest, FactorCombineTintsBlendingBlits)
{
    // A half-transparent white pixel over a grey target (0xFF404040), tinted by the factor as the factor
    // combine says: the source times the factor per channel, then blended by the resulting alpha.
    GBitmap* sheet = GBitmap::Create(1, 1);
    sheet->GetMutablePixels()[0] = 0x80FFFFFFu;
    GBitmap* target = GBitmap::Create(1, 1);
    struct Case
    {
        GColorCombine dest, factorCombine;
        GColor factor, expected;
    } cases[] = {
        // colour and alpha modulated: 0x80FF0000 x 0x80FFFFFF = 0x40FF0000, a quarter red over grey
        {{22, 0}, {8, 8}, 0x80FF0000, 0xFF703030},
        // colour only: red at the source's half alpha
        {{22, 0}, {8, 1}, 0x80FF0000, 0xFFA02020},
        // alpha only: white at a quarter
        {{22, 0}, {1, 8}, 0x80FF0000, 0xFF707070},
        // the texture alone, or no factor stage: white at half alpha, the factor unused
        {{22, 0}, {1, 1}, 0x80FF0000, 0xFFA0A0A0},
        {{22, 0}, {0, 0}, 0x80FF0000, 0xFFA0A0A0},
        // a copying blit is not tinted; a modulating destination is tinted once, not twice
        {{1, 1}, {8, 8}, 0xFFFF0000, 0x80FFFFFF},
        {{8, 8}, {8, 8}, 0xFFFF0000, 0xFFA02020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dest.colorOp << "," << c.dest.alphaOp << " factor "
                                        << c.factorCombine.colorOp << "," << c.factorCombine.alphaOp);
        for (bool stretched : {false, true}) {
            target->GetMutablePixels()[0] = 0xFF404040u;
            GDrawContext context;
            context.Begin(GRect{0, 0, 0, 0});
            context.GetBlitFx().destCombine = c.dest;
            context.GetBlitFx().factorCombine = c.factorCombine;
            context.GetBlitFx().factorColor = c.factor;
            if (stretched)
                context.StretchBlit(0, 0, 1, 1, sheet, kGBlitStretched, nullptr);
            else
                context.Blit(0, 0, sheet, kGBlitPlain, nullptr);
            GRasterise(context.Operations(), *target, false);
            EXPECT_EQ(target->GetPixel(0, 0), c.expected) << (stretched ? "stretched" : "plain");
        }
    }
    sheet->Release();
    target->Release();
}

class GDrawDeviceTest : public GDrawTest
{
protected:
    void SetUp() override
    {
        GDrawTest::SetUp();
        sim::Reset(sim::ShaderModel2());
        HWND window = host->WindowManager().GetMainWindow();
        sim::SetClientSize(window, 64, 32);
        direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(direct3D, nullptr);
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 64;
        parameters.BackBufferHeight = 32;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.hDeviceWindow = window;
        parameters.Windowed = TRUE;
        ASSERT_EQ(direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                         D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device),
                  D3D_OK);
    }
    void TearDown() override
    {
        // The kit's objects go first: they hold textures of the device.
        GDrawTest::TearDown();
        if (device) {
            EXPECT_EQ(device->Release(), 0u);
        }
        if (direct3D)
            direct3D->Release();
        sim::Reset();
    }
    // A 5 x 3 A8R8G8B8 texture of the gradient.
    IDirect3DTexture9* GradientTexture()
    {
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(device->CreateTexture(5, 3, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                reinterpret_cast<uint32_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x] =
                    0xFF000000u | (static_cast<uint32_t>(x) << 8) | y;
        texture->UnlockRect(0);
        return texture;
    }
    IDirect3D9* direct3D = nullptr;
    IDirect3DDevice9* device = nullptr;
};

TEST_F(GDrawDeviceTest, TgaFromTheD3DXSaverReadsBackPixelForPixel)
{
    IDirect3DTexture9* texture = GradientTexture();
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &surface), D3D_OK);
    ID3DXBuffer* file = nullptr;
    ASSERT_EQ(D3DXSaveSurfaceToFileInMemory(&file, D3DXIFF_TGA, surface, nullptr, nullptr), D3D_OK);
    const BYTE* bytes = static_cast<const BYTE*>(file->GetBufferPointer());
    size_t size = file->GetBufferSize();
    GBitmap* bitmap = GBitmap::CreateFromTga(bytes, size);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 5);
    EXPECT_EQ(bitmap->GetHeight(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(bitmap->GetPixel(x, y), 0xFF000000u | (static_cast<uint32_t>(x) << 8) | y) << x << "," << y;
    bitmap->Release();
    // Truncated, or an empty file: a null bitmap.
    for (size_t cut : {size_t(0), size_t(10), size_t(18), size - 1})
        EXPECT_EQ(GBitmap::CreateFromTga(bytes, cut), nullptr) << cut;
    file->Release();
    surface->Release();
    texture->Release();
}

TEST_F(GDrawDeviceTest, TextureBitmapDrawsWholeAndStretched)
{
    IDirect3DTexture9* texture = GradientTexture();
    GBitmapD3D9* bitmap = new GBitmapD3D9(texture);
    texture->Release();
    EXPECT_EQ(bitmap->GetWidth(), 5);
    GImageCtrl* whole = new GImageCtrl(0x1100, GRect{0, 0, 4, 2}, 0, 0, 0, bitmap, 0);
    GImageCtrl* stretched = new GImageCtrl(0x1100, GRect{10, 0, 19, 5}, 0, 0, 0, bitmap, GFC_CF_IMAGE_SCALE);
    bitmap->Release();
    Desktop()->AddChild(whole);
    Desktop()->AddChild(stretched);
    whole->Release();
    stretched->Release();
    host->Frame();
    GBitmap* screen = host->Screen();
    EXPECT_EQ(screen->GetPixel(4, 2), 0xFF000402u);
    EXPECT_EQ(screen->GetPixel(10 + 9, 5), 0xFF000402u);
    EXPECT_EQ(screen->GetPixel(10 + 2, 2), 0xFF000101u);
}

// A render target cannot be locked: its bitmap shows what the device drew into it at each frame, not a copy
// of the first.
TEST_F(GDrawDeviceTest, RenderTargetBitmapShowsTheDevicesLatestPixels)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(6, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture,
                                    nullptr),
              D3D_OK);
    IDirect3DSurface9* level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(device->GetRenderTarget(0, &backBuffer), D3D_OK);
    auto Paint = [&](D3DCOLOR whole, D3DCOLOR corner) {
        ASSERT_EQ(device->SetRenderTarget(0, level), D3D_OK);
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, whole, 1.0f, 0), D3D_OK);
        const D3DRECT cornerRect{4, 2, 6, 4};
        ASSERT_EQ(device->Clear(1, &cornerRect, D3DCLEAR_TARGET, corner, 1.0f, 0), D3D_OK);
        ASSERT_EQ(device->SetRenderTarget(0, backBuffer), D3D_OK);
    };
    Paint(0xFF336699u, 0xFFFF0000u);
    GBitmapD3D9* bitmap = new GBitmapD3D9(texture);
    EXPECT_EQ(bitmap->GetWidth(), 6);
    EXPECT_EQ(bitmap->GetHeight(), 4);
    GImageCtrl* image = new GImageCtrl(0x1100, GRect{2, 1, 7, 4}, 0, 0, 0, bitmap, 0);
    bitmap->Release();
    Desktop()->AddChild(image);
    image->Release();
    host->Frame();
    EXPECT_EQ(host->Screen()->GetPixel(2, 1), 0xFF336699u);
    EXPECT_EQ(host->Screen()->GetPixel(2 + 5, 1 + 3), 0xFFFF0000u);

    Paint(0xFF10E020u, 0xFF0000FFu);
    image->Invalidate();
    host->Frame();
    EXPECT_EQ(host->Screen()->GetPixel(2 + 1, 1 + 1), 0xFF10E020u);
    EXPECT_EQ(host->Screen()->GetPixel(2 + 4, 1 + 2), 0xFF0000FFu);
    backBuffer->Release();
    level->Release();
    texture->Release();
}

TEST_F(GDrawTest, PngWriterFileReadsBack)
{
    GBitmap* bitmap = Gradient(7, 5);
    bitmap->GetMutablePixels()[3] = 0x80FF8040u;
    std::string path = (std::filesystem::temp_directory_path() / "talveri_gfc_png_test.png").string();
    ASSERT_TRUE(plat::testing::WritePng(path.c_str(), 7, 5, bitmap->GetPixels()));
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(plat::testing::ReadPng(path.c_str(), width, height, pixels));
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 5);
    EXPECT_EQ(pixels, std::vector<uint32_t>(bitmap->GetPixels(), bitmap->GetPixels() + 35));
    std::remove(path.c_str());
    EXPECT_FALSE(plat::testing::WritePng("/nonexistent-folder/x.png", 7, 5, bitmap->GetPixels()));
    bitmap->Release();
}

// ---- the rasteriser against a per-pixel reference ----
// One pixel at a time, straight from the combine rules: rounding v / 255 to nearest, alpha 0 keeping the target.
GColor RefBlend(GColor t, GColor s)
{
    const uint32_t a = s >> 24;
    if (a == 0)
        return t;
    GColor out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((s >> shift) & 0xFF) * a + ((t >> shift) & 0xFF) * (255 - a) + 127) / 255) << shift;
    return out;
}

GColor RefCombine(GColor t, GColor s, GColorCombine c, GColor factor)
{
    if (c.colorOp == Disable && c.alphaOp == Disable)
        return t;
    if (c.colorOp == SelectArg1 && c.alphaOp == SelectArg1)
        return s;
    if (c.colorOp == Modulate) {
        GColor m = 0;
        for (int shift = 0; shift < 32; shift += 8)
            m |= ((((s >> shift) & 0xFF) * ((factor >> shift) & 0xFF) + 127) / 255) << shift;
        s = m;
    }
    return RefBlend(t, s);
}

void RefRasterise(const std::vector<GDrawOp>& ops, std::vector<GColor>& px, int w, int h)
{
    for (const GDrawOp& op : ops) {
        for (long long y = std::max(op.rect.top, op.clip.top); y <= std::min(op.rect.bottom, op.clip.bottom); ++y) {
            for (long long x = std::max(op.rect.left, op.clip.left); x <= std::min(op.rect.right, op.clip.right);
                 ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h)
                    continue;
                GColor& target = px[static_cast<size_t>(y * w + x)];
                if (op.type == GDrawOpType::Fill) {
                    target = RefCombine(target, op.color, op.combine, 0xFFFFFFFFu);
                } else if (op.type == GDrawOpType::Outline || op.type == GDrawOpType::TextBox) {
                    if (y == op.rect.top || y == op.rect.bottom || x == op.rect.left || x == op.rect.right)
                        target = RefCombine(target, op.color, op.combine, 0xFFFFFFFFu);
                } else {
                    const long long dx = x - op.rect.left, dy = y - op.rect.top;
                    const long long sw = op.source.right - op.source.left + 1;
                    const long long sh = op.source.bottom - op.source.top + 1;
                    const long long dw = op.rect.right - op.rect.left + 1, dh = op.rect.bottom - op.rect.top + 1;
                    const bool stretched = op.type == GDrawOpType::StretchBlit;
                    const long long sx = op.source.left + (stretched ? dx * sw / dw : dx);
                    const long long sy = op.source.top + (stretched ? dy * sh / dh : dy);
                    if (sx < 0 || sy < 0 || sx >= op.bitmap->GetWidth() || sy >= op.bitmap->GetHeight() ||
                        sx > op.source.right || sy > op.source.bottom)
                        continue;
                    const GColor s = op.bitmap->GetPixel(static_cast<int>(sx), static_cast<int>(sy));
                    if ((op.flags & kGBlitColorKey) == kGBlitColorKey && ((s ^ op.key) & op.keyMask) == 0)
                        continue;
                    target = RefCombine(target, s, op.combine, op.color);
                }
            }
        }
    }
}

TEST_F(GDrawTest, RasteriserMatchesPerPixelReferenceOverRandomOperations)
{
    constexpr int kW = 37, kH = 29;
    std::mt19937 rng(20261217u); // fixed seed: the same operations every run
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    auto colour = [&]() -> GColor {
        static const uint32_t alphas[] = {0x00, 0xFF, 0x01, 0x80, 0xC0, 0xFE};
        const uint32_t a = pick(3) == 0 ? static_cast<uint32_t>(pick(256)) : alphas[pick(6)];
        return (a << 24) | static_cast<GColor>(rng() & 0xFFFFFFu);
    };
    auto rect = [&](int span) {
        const int l = pick(span + 20) - 10, t = pick(span + 20) - 10;
        return GRect{l, t, l + pick(span) - 1, t + pick(span) - 1}; // empty now and then
    };
    std::vector<GBitmap*> sheets;
    for (int i = 0; i < 3; ++i) {
        GBitmap* sheet = GBitmap::Create(5 + 4 * i, 4 + 3 * i);
        for (int p = 0; p < sheet->GetWidth() * sheet->GetHeight(); ++p)
            sheet->GetMutablePixels()[p] = pick(5) == 0 ? 0xFFFF00FFu : colour();
        sheets.push_back(sheet);
    }
    static const GColorCombine combines[] = {{22, 0}, {8, 8}, {1, 1}, {0, 0}, {8, 0}, {0, 22}, {1, 22}, {22, 22}};
    static const GDrawOpType types[] = {GDrawOpType::Fill, GDrawOpType::Outline, GDrawOpType::TextBox,
                                        GDrawOpType::Blit, GDrawOpType::StretchBlit};
    GBitmap* target = GBitmap::Create(kW, kH);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::vector<GDrawOp> ops;
        const int count = 1 + pick(12);
        for (int i = 0; i < count; ++i) {
            GDrawOp op{types[pick(5)], rect(kW), rect(kW + 10), GRect(), colour(), combines[pick(8)], 0, nullptr};
            if (pick(8) == 0) // the whole screen, so earlier operations may be covered
                op.rect = op.clip = GRect{-pick(3), -pick(3), kW - 1 + pick(3), kH - 1 + pick(3)};
            if (op.type == GDrawOpType::Blit || op.type == GDrawOpType::StretchBlit) {
                op.bitmap = sheets[static_cast<size_t>(pick(3))];
                op.source = rect(12); // reaches past the bitmap on any side, or is empty
                if (op.type == GDrawOpType::Blit && !op.source.IsEmpty())
                    op.rect = GRectFromSize(op.rect.left, op.rect.top, op.source.Width(), op.source.Height());
                if (pick(4) == 0)
                    op.color = 0xFFFFFFFFu;
                op.flags = pick(2) ? kGBlitPlain | kGBlitColorKey : kGBlitPlain;
                op.key = 0xFFFF00FFu;
                op.keyMask = pick(2) ? 0xFFFFFFu : 0xFFFFFFFFu;
            }
            ops.push_back(op);
        }
        const bool clear = pick(2) == 0;
        std::vector<GColor> expected(static_cast<size_t>(kW * kH));
        for (GColor& p : expected)
            p = pick(4) == 0 ? static_cast<GColor>(rng()) : colour();
        std::copy(expected.begin(), expected.end(), target->GetMutablePixels());
        if (clear)
            std::fill(expected.begin(), expected.end(), 0xFF000000u);
        // The same operations in a context, some appended as copies and some in lists held by reference, in
        // runs of any length: the context plays them in the same order.
        GDrawContext context;
        context.Begin(GRect{0, 0, kW - 1, kH - 1});
        GDrawContext copied;
        copied.Begin(GRect{0, 0, kW - 1, kH - 1});
        for (size_t i = 0; i < ops.size();) {
            const size_t run = 1 + static_cast<size_t>(pick(4));
            const size_t end = std::min(ops.size(), i + run);
            copied.AppendOperations(ops.data() + i, end - i);
            if (pick(2))
                context.AppendKept(std::make_shared<const std::vector<GDrawOp>>(ops.begin() + i, ops.begin() + end));
            else
                context.AppendOperations(ops.data() + i, end - i);
            i = end;
        }
        EXPECT_EQ(context.OperationCount(), ops.size());
        EXPECT_EQ(context.Describe(), copied.Describe());
        std::vector<GColor> before(target->GetPixels(), target->GetPixels() + kW * kH);
        RefRasterise(ops, expected, kW, kH);
        GRasterise(ops, *target, clear);
        GBitmap* played = GBitmap::Create(kW, kH);
        std::copy(before.begin(), before.end(), played->GetMutablePixels());
        GRasterise(context, *played, clear);
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const GColor want = expected[static_cast<size_t>(y * kW + x)];
                if (target->GetPixel(x, y) != want && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << target->GetPixel(x, y)
                                  << " expected " << want;
                if (played->GetPixel(x, y) != want && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " of the context's runs: " << std::hex
                                  << played->GetPixel(x, y) << " expected " << want;
            }
        played->Release();
        if (wrong)
            break;
    }
    for (GBitmap* sheet : sheets)
        sheet->Release();
    target->Release();
}

// A list appended by reference stays the context's as it was until the next Begin, whatever its owner does with
// its own; the operations recorded after it are found in one run, those before it are not.
TEST_F(GDrawTest, AContextHoldsTheListsItWasGivenByReferenceUntilItBeginsAgain)
{
    GDrawContext context;
    context.Begin(GRect{0, 0, 9, 9});
    context.FillRectWith(GRect{0, 0, 9, 9}, 0xFF102030u, GColorCombine{BlendSource, Disable});
    auto kept = std::make_shared<std::vector<GDrawOp>>(
        2, GDrawOp{GDrawOpType::Fill, GRect{2, 2, 3, 3}, GRect{0, 0, 9, 9}, GRect(), 0xFF00FF00u,
                   GColorCombine{BlendSource, Disable}, 0, nullptr});
    context.AppendKept(kept);
    context.AppendKept(std::make_shared<const std::vector<GDrawOp>>()); // nothing to hold
    const size_t afterKept = context.OperationCount();
    EXPECT_EQ(afterKept, 3u);
    context.FillRectWith(GRect{4, 4, 4, 4}, 0xFFFF0000u, GColorCombine{BlendSource, Disable});
    const GDrawOp* ops = nullptr;
    size_t count = 0;
    EXPECT_FALSE(context.RecordedSince(0, ops, count));
    EXPECT_FALSE(context.RecordedSince(2, ops, count));
    ASSERT_TRUE(context.RecordedSince(afterKept, ops, count));
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(ops[0].color, 0xFFFF0000u);
    // The owner records again into a new list: the context still plays the one it was given.
    kept = std::make_shared<std::vector<GDrawOp>>();
    GBitmap* target = GBitmap::Create(10, 10);
    GRasterise(context, *target);
    EXPECT_EQ(target->GetPixel(0, 0), 0xFF102030u);
    EXPECT_EQ(target->GetPixel(2, 3), 0xFF00FF00u);
    EXPECT_EQ(target->GetPixel(4, 4), 0xFFFF0000u);
    ASSERT_EQ(context.Operations().size(), 4u);
    EXPECT_EQ(context.Operations()[1].color, 0xFF00FF00u);
    EXPECT_EQ(context.Operations()[3].color, 0xFFFF0000u);
    context.Begin(GRect{0, 0, 9, 9});
    EXPECT_EQ(context.OperationCount(), 0u);
    EXPECT_TRUE(context.Operations().empty());
    ASSERT_TRUE(context.RecordedSince(0, ops, count));
    EXPECT_EQ(count, 0u);
    target->Release();
}

// Glyphs of every width from 1 to 21 pixels (whole groups of the blend and the pixels after them), clipped on
// either side, in colours of alpha 255, 128, 1 and 0, over targets of any alpha: each pixel as the per-pixel
// reference blends the colour with its alpha scaled by the coverage, and a pixel of coverage 0 left alone.
TEST_F(GDrawTest, GlyphCoverageBlendsEveryPixelOfEveryWidthAsTheReference)
{
    constexpr int kW = 40, kH = 6;
    std::mt19937 rng(20261218u);
    GBitmap* target = GBitmap::Create(kW, kH);
    static const GColor kColours[] = {0xFF3366CCu, 0x80FF8000u, 0x0112EFA0u, 0x00FFFFFFu, 0xFEFFFFFFu};
    for (int width = 1; width <= 21; ++width) {
        for (const GColor colour : kColours) {
            for (int clip = 0; clip < 3; ++clip) {
                SCOPED_TRACE(testing::Message() << "width " << width << " colour " << std::hex << colour << " clip "
                                                << clip);
                std::vector<uint8_t> coverage(static_cast<size_t>(width) * 4);
                for (uint8_t& c : coverage) {
                    const uint32_t r = rng() % 4;
                    c = r == 0 ? 0 : r == 1 ? 255 : static_cast<uint8_t>(rng());
                }
                GDrawOp op{GDrawOpType::Glyph, GRectFromSize(3 + clip, 1, width, 4),
                           GRect{0, 0, kW - 1, kH - 1}, GRect(), colour, GColorCombine{BlendSource, Disable}, 0,
                           nullptr};
                op.coverage = coverage.data();
                if (clip == 1)
                    op.clip.left = op.rect.left + width / 3; // cut on the left
                if (clip == 2)
                    op.clip.right = op.rect.right - width / 4; // cut on the right
                std::vector<GColor> expected(static_cast<size_t>(kW * kH));
                for (GColor& p : expected)
                    p = static_cast<GColor>(rng());
                std::copy(expected.begin(), expected.end(), target->GetMutablePixels());
                for (int y = op.rect.top; y <= op.rect.bottom; ++y)
                    for (int x = std::max(op.rect.left, op.clip.left); x <= std::min(op.rect.right, op.clip.right);
                         ++x) {
                        const uint32_t c = coverage[static_cast<size_t>((y - op.rect.top) * width + x - op.rect.left)];
                        const uint32_t a = ((colour >> 24) * c + 127) / 255;
                        GColor& p = expected[static_cast<size_t>(y * kW + x)];
                        p = RefBlend(p, (a << 24) | (colour & 0xFFFFFFu));
                    }
                GRasterise({op}, *target, false);
                int wrong = 0;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x)
                        if (target->GetPixel(x, y) != expected[static_cast<size_t>(y * kW + x)] && ++wrong <= 3)
                            ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << target->GetPixel(x, y)
                                          << " expected " << expected[static_cast<size_t>(y * kW + x)];
                ASSERT_EQ(wrong, 0);
            }
        }
    }
    target->Release();
}

} // namespace
} // namespace talveri::test
