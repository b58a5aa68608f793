// Drawing: a window's background and stretched title image in recorded operations and pixels, blits that
// reach past their bitmap, TGA files from the D3DX saver, texture bitmaps and the PNG writer.

#include <gfc/GBitmap.h>
#include <gfc/GDraw.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GWindowCtrl.h>

#include <d3dx9.h>

#include "platform/testing/d3d9.h"
#include "platform/testing/png.h"
#include "tests/platform/gfc/GfcFixture.h"

#include <cstdio>
#include <filesystem>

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

} // namespace
} // namespace talveri::test
