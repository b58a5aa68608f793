// The label and picture renderers through a compiled theme: installation, the label skin by state with its
// fallback to Default, the background and region rules, the label picture's size, and the picture control's
// inner fills.

#include "client/theme/language/GBitmapCtrlThemeLoader.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"
#include "client/theme/renderers/GImageBitmapRenderer_Bitmap.h"
#include "client/theme/renderers/GImageCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GLabelCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GPanelCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GScrollFrameCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GScrollPanelCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GSeparatorCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GPanelCtrl.h>
#include <gfc/GScrollPanelCtrl.h>
#include <gfc/GSeparatorCtrl.h>
#include <gfc/GTableCtrl.h>
#include <gfc/GBorderCtrl.h>
#include <gfc/GSysFile.h>

#include "platform/testing/gfc.h"

#include <gtest/gtest.h>

#include <functional>

namespace talveri::test {
namespace {

// Checks the theme renderers of labels, pictures, separators, panels and scroll controls against
// small themes written as text. Load compiles such a theme from an in-memory folder and makes it
// current; a test then adds controls to the host's desktop and looks either at the operations a
// renderer records or at the pixels of a frame drawn by the host. The skins' pictures are built
// here as TGA data, an 18-byte header followed by w x h pixels of one colour, so a pixel on the
// screen tells which skin was drawn.
std::string LabelTga(int w, int h, GColor color)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    // Just the low bytes of width and height are written and the high ones stay 0, so this serves
    // sizes up to 255.
    bytes[12] = static_cast<char>(w);
    bytes[14] = static_cast<char>(h);
    bytes[16] = 32;
    // Eight alpha bits, and the first row is the top one.
    bytes[17] = 0x28;
    // Lowest byte first gives the order blue, green, red, alpha: 0xFFC00000 is stored as 00 00 C0
    // FF. A 1 x 1 picture is 18 + 4 = 22 bytes long.
    for (int i = 0; i < w * h; ++i)
        for (int shift : {0, 8, 16, 24})
            bytes += static_cast<char>((color >> shift) & 0xFF);
    return bytes;
}

// kSurface is also spelled out as 0xFF2040A0 in the theme texts below; the two must stay equal.
constexpr GColor kDefaultSkin = 0xFFC00000, kWinoffDisableSkin = 0xFF00C000, kSurface = 0xFF2040A0;

// Each test gets a fresh host of 120 x 80 pixels and no theme of its own yet; the test has to call
// Load before it adds controls.
class LabelImageRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<plat::testing::GfcTestHost>(120, 80);
        GBitmapCtrlThemeModule::UseBitmapTheme();
        // One pixel is enough, because Skin scales the picture over the whole control.
        files["default.tga"] = LabelTga(1, 1, kDefaultSkin);
        files["winoff.tga"] = LabelTga(1, 1, kWinoffDisableSkin);
        // The folder is handed the address of the map, so the t.thm that Load stores later is
        // found through it too.
        GSysSetMemoryFolder(&files);
    }
    void TearDown() override
    {
        // The order matters: the theme stops being current before the fixture's reference to it
        // goes, and the folder is withdrawn before files is destroyed with the fixture.
        GSetCurrentTheme(nullptr);
        theme.Reset();
        GSysSetMemoryFolder(nullptr);
        host.reset();
    }
    // One layer with just a centre picture, scaled both ways, whose area counts as solid region;
    // the region checks below rest on that flag. The text ends in a new line so that several skins
    // can be joined.
    static std::string Skin(const char* id, const char* file)
    {
        return std::string("skin ") + id + " { layer { Center = GBitmap(\"" + file +
               "\"); CenterFlags = GFlags(GCtrlBitmapSkinSection, GFC_BITMAPSKIN_SECTION_HSCALE,"
               " GFC_BITMAPSKIN_SECTION_VSCALE); LayerFlags = GFlags(GCtrlBitmapSkin, GFC_BITMAPSKIN_REGION_SOLID,"
               " GFC_BITMAPSKIN_CENTER_SCALE); } }\n";
    }
    // Writes the theme text anew and replaces the current theme, so a test can call it several
    // times. The label style names the control and picture renderers but no text renderer; a
    // caption test adds that through labelStyle.
    void Load(const std::string& skins, const std::string& labelStyle = "", const std::string& imageStyle = "")
    {
        files["t.thm"] = skins +
                         "style GFC_Control_StandardButton_Style { }\n"
                         "style GFC_Control_DefaultLabel_Style { GFC_Control_Renderer_Control = "
                         "GFC_CtrlTheme_Bitmap_Control_Label_Renderer_Control; GFC_Control_Label_Renderer_Image = "
                         "GFC_CtrlTheme_Bitmap_Control_Label_Renderer_Bitmap; " +
                         labelStyle +
                         " }\n"
                         "style GFC_Control_DefaultImage_Style { GFC_Control_Renderer_Control = "
                         "GFC_CtrlTheme_Bitmap_Control_Image_Renderer_Control; GFC_Control_Image_Renderer_Bitmap = "
                         "GFC_CtrlTheme_Bitmap_Control_Image_Renderer_Bitmap; " +
                         imageStyle + " }\n";
        GRef<GBitmapCtrlThemeLoader> loader;
        loader.Adopt(new GBitmapCtrlThemeLoader());
        GRef<GCtrlThemeLoadInfo> info;
        info.Adopt(loader->CreateLoadInfo(GString(u"t.thm")));
        static_cast<GBitmapCtrlThemeLoadInfo*>(info.Get())->settings.loadFlags = 0x2;
        theme.Adopt(static_cast<GBitmapCtrlTheme*>(loader->LoadWithInfo(info.Get())));
        ASSERT_TRUE(theme);
        // Any message from loading the theme fails the test here, so a mistake in the theme text
        // isn't taken for a renderer's result.
        ASSERT_EQ(theme->GetMessages()->ToUtf8(), "");
        GSetCurrentTheme(theme.Get());
    }
    // The desktop holds the control after AddChild, so the creator's reference is dropped at once.
    // The returned pointer is good for as long as the control stays on the desktop.
    template <class T> T* Add(T* control)
    {
        host->Desktop()->AddChild(control);
        control->Release();
        return control;
    }
    // Paints through the renderer alone, without a host frame: the rectangles are in the control's
    // own coordinates, starting at (0, 0) wherever the control sits. The renderer is asked for on
    // each call, so a theme loaded in between takes effect.
    static std::vector<GDrawOp> Ops(GCtrl* control, const GDrawPass& pass = GDrawPass())
    {
        GDrawContext context;
        context.Begin(GRect{0, 0, 119, 79});
        EXPECT_TRUE(control->GetRenderer()->Paint(context, control, control->GetLocalRect(), pass));
        return context.Operations();
    }

    std::unique_ptr<plat::testing::GfcTestHost> host;
    std::map<std::string, std::string> files;
    GRef<GBitmapCtrlTheme> theme;
};

// Load's style text names renderers by id; here the ids are looked up in the loaded styles to show
// that an object of the right class stands behind each.
TEST_F(LabelImageRendererTest, InstallPutsTheRenderersIntoTheDefaultStyles)
{
    Load("");
    struct Case
    {
        uint16_t style, id;
        int32_t classId;
    };
    const Case cases[] = {
        {GFC_Control_DefaultLabel_Style, GFC_CtrlTheme_Bitmap_Control_Label_Renderer_Control,
         GLabelCtrlRenderer_Bitmap::ClassId()},
        {GFC_Control_DefaultLabel_Style, GFC_CtrlTheme_Bitmap_Control_Label_Renderer_Text,
         GClassId::Get("GLabelCtrlTextRenderer_Bitmap")},
        {GFC_Control_DefaultLabel_Style, GFC_CtrlTheme_Bitmap_Control_Label_Renderer_Bitmap,
         GClassId::Get("GLabelCtrlBitmapRenderer_Bitmap")},
        {GFC_Control_DefaultImage_Style, GFC_CtrlTheme_Bitmap_Control_Image_Renderer_Control,
         GImageCtrlRenderer_Bitmap::ClassId()},
        {GFC_Control_DefaultImage_Style, GFC_CtrlTheme_Bitmap_Control_Image_Renderer_Bitmap,
         GImageBitmapRenderer_Bitmap::ClassId()},
    };
    for (const Case& c : cases) {
        GPropertyInterface* style = theme->GetStyle(c.style);
        ASSERT_NE(style, nullptr);
        const GPropertyValue* value = style->FindProperty(c.id);
        ASSERT_TRUE(value && value->object) << GPropertyId::GetName(c.id);
        // IsKindOf accepts a derived class too. The class id must not be 0, so an id that names no
        // class can't pass.
        EXPECT_TRUE(c.classId && value->object->IsKindOf(c.classId)) << GPropertyId::GetName(c.id);
    }
    GLabelCtrlRenderer_Bitmap label;
    GImageCtrlRenderer_Bitmap image;
    GRef<GPropertyInterface> empty;
    empty.Adopt(new GPropertyInterface());
    // Without the default styles there is nothing to install into, and both report false.
    EXPECT_FALSE(label.Install(empty.Get(), 0));
    EXPECT_FALSE(image.Install(empty.Get(), 0));
}

TEST_F(LabelImageRendererTest, LabelSkinByStateFallsBackToDefault)
{
    // A disabled label on a window that is not active is in skin state WinoffDisable (5).
    for (bool withWinoffDisable : {false, true}) {
        Load(Skin("GFC_CtrlTheme_Bitmap_Control_Label_Skin_Default", "default.tga") +
             (withWinoffDisable ? Skin("GFC_CtrlTheme_Bitmap_Control_Label_Skin_WinoffDisable", "winoff.tga") : ""));
        auto* label = Add(new GLabelCtrl(0x1100, GRect{10, 10, 49, 29}));
        // The host's window isn't active, so the disabled flag is the one thing to set; the
        // assertion below holds that assumption.
        label->SetCtrlFlags(label->GetFlagWord1() | static_cast<uint32_t>(GFC_CF_DISABLED), label->GetFlagWord2());
        ASSERT_EQ(label->GetCtrlFlags() & GFC_CF_WINDOWACTIVE, 0u);
        // Skins and text number their states apart: the same label is 5 for its skin and 3 for its
        // text.
        EXPECT_EQ(GLabelCtrlRenderer_Bitmap::SkinState(label), 5);
        EXPECT_EQ(GLabelCtrlRenderer_Bitmap::TextState(label), 3);
        host->Frame();
        GBitmap* screen = host->Screen();
        const GColor expected = withWinoffDisable ? kWinoffDisableSkin : kDefaultSkin;
        // Edges are inclusive: (10, 10) and (49, 29) are opposite corners of the label, and (50,
        // 30) lies just beyond it.
        EXPECT_EQ(screen->GetPixel(10, 10), expected);
        EXPECT_EQ(screen->GetPixel(49, 29), expected);
        EXPECT_NE(screen->GetPixel(50, 30), expected);
        // The skin's region is the label's.
        GRegionSet regions;
        ASSERT_TRUE(label->GetRenderer()->GetRegion(regions, 1, label));
        EXPECT_EQ(regions.regions[0].Area(), 40 * 20);
        // A label never marks itself in the hit-test pass.
        GDrawPass hit;
        hit.kind = 2;
        EXPECT_TRUE(Ops(label, hit).empty());
        host->Desktop()->RemoveChild(label);
    }
}

TEST_F(LabelImageRendererTest, BackgroundAndRegionWithoutSkins)
{
    Load("", "GFC_Control_Color_Surface = GColor(0xFF2040A0);");
    struct Case
    {
        uint32_t flags;
        bool fills; // the background fill over the update rectangle
        int region; // which region receives the rectangle
    };
    const Case cases[] = {
        {0, true, 0},                   // opaque, no skin: filled, solid
        {GFC_CF_TRANSPARENT, false, 1}, // transparent: nothing, transparent region
        {static_cast<uint32_t>(GFC_CF_SOLIDINNER) | GFC_CF_TRANSPARENT, true, 0}, // solid inner: fill, solid
    };
    for (const Case& c : cases) {
        auto* label = Add(new GLabelCtrl(0x1100, GRect{0, 0, 29, 9}, c.flags));
        std::vector<GDrawOp> ops = Ops(label);
        size_t fills = 0;
        for (const GDrawOp& op : ops)
            if (op.type == GDrawOpType::Fill && op.color == kSurface && op.rect == (GRect{0, 0, 29, 9}))
                ++fills;
        EXPECT_EQ(fills, c.fills ? 1u : 0u) << c.flags;
        GRegionSet regions;
        label->GetRenderer()->GetRegion(regions, 1, label);
        // The label's 30 x 10 = 300 pixels are looked for in region 0, the solid one, or in region
        // 1, the transparent one.
        EXPECT_EQ(regions.regions[c.region].Area(), 300) << c.flags;
        host->Desktop()->RemoveChild(label);
    }
    // With a skin defined, SOLIDINNER still draws only the fill (the skin's red never appears).
    Load(
        Skin("GFC_CtrlTheme_Bitmap_Control_Label_Skin_Default", "default.tga"),
        "GFC_Control_Color_Surface = GColor(0xFF2040A0); GFC_Control_Combine_Surface = GColorCombine(Source, Source);");
    auto* solid = Add(new GLabelCtrl(0x1100, GRect{0, 0, 29, 9}, static_cast<uint32_t>(GFC_CF_SOLIDINNER)));
    host->Frame();
    // The loop above looked at recorded operations; this reads the screen, so the theme adds a
    // combine that copies the surface colour and the pixel equals it exactly.
    EXPECT_EQ(host->Screen()->GetPixel(5, 5), kSurface);
    host->Desktop()->RemoveChild(solid);
}

TEST_F(LabelImageRendererTest, LabelPictureTakesTheStyleSizeWhereSet)
{
    // A dimension of 0 leaves the picture's own: 64 wide from the style, 32 high from the bitmap,
    // hence (40 - 32) / 2 = 4 rows above it.
    Load("", "GFC_Control_Label_Size_Image = GSize(64, 0);");
    GRef<GBitmap> bitmap;
    bitmap.Adopt(GBitmap::Create(32, 32));
    auto* label = Add(new GLabelCtrl(0x1100, GRect{0, 0, 99, 39}, GFC_CF_TRANSPARENT));
    label->SetBitmap(bitmap.Get());
    std::vector<GDrawOp> ops = Ops(label);
    // The label has no caption and is transparent, so the picture is the one thing drawn. Its
    // width differs from the bitmap's 32, which makes it a stretched blit.
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].type, GDrawOpType::StretchBlit);
    // At the left, centred in the 40 rows: (0, 4) to (63, 35).
    EXPECT_EQ(ops[0].rect, (GRect{0, 4, 63, 35}));
    host->Desktop()->RemoveChild(label);
}

TEST_F(LabelImageRendererTest, CaptionDrawsShadowThenTextInTheColoursOfItsState)
{
    // Text state Winoff (2) for a label on a window that is not active; the Default colours stay unused.
    Load("", "GFC_Control_Label_Renderer_Text = GFC_CtrlTheme_Bitmap_Control_Label_Renderer_Text;"
             "GFC_Control_Label_Color_Text_Default = GColor(0xFF0000FF);"
             "GFC_Control_Label_Color_Text_Winoff = GColor(0xFFE0E0E0);"
             "GFC_Control_Label_Color_TextShadow_Winoff = GColor(0xFF101010);"
             "GFC_Control_Label_Combine_Text_Winoff_Dest = GColorCombine(Source, Source);"
             "GFC_Control_Label_Combine_TextShadow_Winoff_Dest = GColorCombine(Source, Source);");
    auto* label = Add(new GLabelCtrl(0x1100, GRect{4, 4, 83, 23}, GFC_CF_TRANSPARENT));
    label->Init(u"Talveri", GFC_CF_LABEL_LEFT | GFC_CF_LABEL_TOP);
    ASSERT_EQ(GLabelCtrlRenderer_Bitmap::TextState(label), 2);
    // A caption may be recorded as a box or glyph by glyph. Repeats of the same colour in a row
    // are dropped, so each pass leaves one entry and the list gives the order of the passes.
    std::vector<GColor> colors;
    for (const GDrawOp& op : Ops(label))
        if (op.type == GDrawOpType::TextBox || op.type == GDrawOpType::Glyph)
            if (colors.empty() || colors.back() != op.color)
                colors.push_back(op.color);
    EXPECT_EQ(colors, (std::vector<GColor>{0xFF101010, 0xFFE0E0E0}));
    // Without the shadow's destination combine there is no shadow pass.
    Load("", "GFC_Control_Label_Renderer_Text = GFC_CtrlTheme_Bitmap_Control_Label_Renderer_Text;"
             "GFC_Control_Label_Color_Text_Winoff = GColor(0xFFE0E0E0);"
             "GFC_Control_Label_Color_TextShadow_Winoff = GColor(0xFF101010);"
             "GFC_Control_Label_Combine_Text_Winoff_Dest = GColorCombine(Source, Source);");
    // The same label is painted again under the second theme, which defines the shadow's colour
    // but not its combine.
    colors.clear();
    for (const GDrawOp& op : Ops(label))
        if (op.type == GDrawOpType::TextBox || op.type == GDrawOpType::Glyph)
            if (colors.empty() || colors.back() != op.color)
                colors.push_back(op.color);
    EXPECT_EQ(colors, (std::vector<GColor>{0xFFE0E0E0}));
    host->Desktop()->RemoveChild(label);
}

TEST_F(LabelImageRendererTest, ALabelWhoseRendererGivesNoSizeIsSizedByItsText)
{
    // Layouts size labels by their preferred size; the theme's label renderer answers none.
    Load("", "");
    // The label is 200 x 40, so a preferred size taken from its placement would not pass for the
    // width of the text.
    auto* label = Add(new GLabelCtrl(0x1100, GRect{0, 0, 199, 39}, GFC_CF_TRANSPARENT));
    label->Init(u"Talveri", GFC_CF_LABEL_LEFT | GFC_CF_LABEL_TOP);
    ASSERT_NE(label->GetRenderer(), nullptr);
    GSize answered{};
    // The renderer answers false here, so the preferred size asked for next has to come from the
    // label itself.
    ASSERT_FALSE(label->GetRenderer()->GetSize(answered, 1, label));
    GSize size{};
    EXPECT_TRUE(label->GetPreferredSize(size, 1));
    EXPECT_EQ(size.width, label->GetFont()->MeasureWidth(u"Talveri", 7));
    EXPECT_GT(size.height, 0);
    host->Desktop()->RemoveChild(label);
}

TEST_F(LabelImageRendererTest, ThemedLabelsAndPictures)
{
    // A picture of the screens: a skinned label with a caption and picture, a transparent label, and a picture
    // control whose margins are filled around its picture.
    Load(Skin("GFC_CtrlTheme_Bitmap_Control_Label_Skin_Default", "default.tga"),
         "GFC_Control_Label_Renderer_Text = GFC_CtrlTheme_Bitmap_Control_Label_Renderer_Text;"
         "GFC_Control_Label_Color_Text_Winoff = GColor(0xFFFFFFFF);"
         "GFC_Control_Label_Color_TextShadow_Winoff = GColor(0xFF000000);"
         "GFC_Control_Label_Combine_Text_Winoff_Dest = GColorCombine(Source, Source);"
         "GFC_Control_Label_Combine_TextShadow_Winoff_Dest = GColorCombine(Source, Source);"
         "GFC_Control_Label_Combine_Image_Default_Dest = GColorCombine(Source, Source);",
         "GFC_Control_Image_Color_Inner = GColor(0xFF305070);"
         "GFC_Control_Image_Combine_Inner = GColorCombine(Source, Source);");
    GRef<GBitmap> bitmap;
    bitmap.Adopt(GBitmap::CreateFromTga(files["winoff.tga"].data(), files["winoff.tga"].size()));
    ASSERT_TRUE(bitmap);
    auto* skinned = Add(new GLabelCtrl(0x1100, GRect{4, 4, 113, 27}));
    skinned->Init(u"Skinned", GFC_CF_LABEL_LEFT);
    auto* plain = Add(new GLabelCtrl(0x1100, GRect{4, 32, 113, 49}, GFC_CF_TRANSPARENT));
    plain->Init(u"Transparent", GFC_CF_LABEL_LEFT);
    GRef<GBitmap> picture;
    picture.Adopt(GBitmap::Create(12, 8));
    for (int i = 0; i < 12 * 8; ++i)
        picture->GetMutablePixels()[i] = 0xFFFFC000;
    auto* image = Add(new GImageCtrl(0x1100, GRect{4, 54, 63, 75}, GFC_CF_TRANSPARENT, 0, 0, picture.Get(),
                                     GFC_CF_IMAGE_INNERFILL_FRAME));
    // Centres the 12 x 8 picture in the 60 x 22 control: (60 - 12) / 2 = 24 and (22 - 8) / 2 = 7.
    image->SetImageOrigin(GPoint{24, 7});
    host->Frame();
    GBitmap* screen = host->Screen();
    EXPECT_EQ(screen->GetPixel(4, 54), 0xFF305070u);          // a filled margin
    EXPECT_EQ(screen->GetPixel(4 + 24, 54 + 7), 0xFFFFC000u); // the picture
    EXPECT_EQ(screen->GetPixel(113, 27), kDefaultSkin);
    // Writes the frame out as a picture to look at; nothing is compared with it here.
    host->SaveScreenPng("GLabelCtrlRenderer_Bitmap-themed");
}

TEST_F(LabelImageRendererTest, PictureInnerFills)
{
    Load("", "", "GFC_Control_Image_Color_Inner = GColor(0xFF102030);");
    GRef<GBitmap> bitmap;
    bitmap.Adopt(GBitmap::Create(10, 6));
    struct Case
    {
        uint32_t imageFlags;
        // In drawing order, since the comparison is ordered. Around the picture at columns 5 to 14
        // and rows 4 to 9, GFC_CF_IMAGE_INNERFILL_FRAME gives four strips: left of column 5, above
        // row 4, right of column 14 and below row 9. They run the full height or width, so they
        // overlap in the corners, but none touches the picture.
        std::vector<GRect> fills;
    };
    // A 40 x 20 control with the 10 x 6 picture at (5, 4).
    const Case cases[] = {
        {GFC_CF_IMAGE_INNERFILL_FRAME, {{0, 0, 4, 19}, {0, 0, 39, 3}, {15, 0, 39, 19}, {0, 10, 39, 19}}},
        {GFC_CF_IMAGE_INNERFILL_BITMAP, {{5, 4, 14, 9}}},
        {GFC_CF_IMAGE_INNERFILL, {{0, 0, 39, 19}}},
    };
    for (const Case& c : cases) {
        auto* image =
            Add(new GImageCtrl(0x1100, GRect{0, 0, 39, 19}, GFC_CF_TRANSPARENT, 0, 0, bitmap.Get(), c.imageFlags));
        image->SetImageOrigin(GPoint{5, 4});
        std::vector<GRect> fills;
        // The picture itself is drawn once in each mode, also where a fill covers the same pixels.
        int blits = 0;
        for (const GDrawOp& op : Ops(image)) {
            if (op.type == GDrawOpType::Fill)
                fills.push_back(op.rect);
            if (op.type == GDrawOpType::Blit && op.rect == (GRect{5, 4, 14, 9}))
                ++blits;
        }
        EXPECT_EQ(fills, c.fills) << c.imageFlags;
        EXPECT_EQ(blits, 1) << c.imageFlags;
        host->Desktop()->RemoveChild(image);
    }
    // No bitmap and no skin: the size is the style's, clamped; nothing is painted for the picture.
    Load("", "", "GFC_Control_Image_Size_Bitmap = GSize(4, 50); GFC_Control_Image_Size_BitmapMax = GSize(30, 30);");
    auto* empty = Add(new GImageCtrl(0x1100, GRect{0, 0, 39, 19}, GFC_CF_TRANSPARENT));
    GImageBitmapRenderer_Bitmap picture;
    GSize size;
    // The style asks for 4 x 50 and caps it at 30 x 30: 4 is below the cap and stays, 50 becomes
    // 30.
    ASSERT_TRUE(picture.GetContentSize(size, empty, 1));
    EXPECT_EQ(size, (GSize{4, 30}));
    EXPECT_TRUE(Ops(empty).empty());
    host->Desktop()->RemoveChild(empty);
}

TEST_F(LabelImageRendererTest, APictureRepaintedAfterItsPropertiesChangeShowsTheNewValues)
{
    // A picture tiled across a 40 x 20 control: its tiles, colour and combines come from properties the renderer
    // reads once and then keeps while none changes. Every change below must show in the next paint.
    Load("", "", "GFC_Control_Image_Color_Bitmap_Default = GColor(0x80FFFFFF);");
    GRef<GBitmap> bitmap;
    bitmap.Adopt(GBitmap::Create(10, 6));
    auto* image = Add(new GImageCtrl(0x1100, GRect{0, 0, 39, 19}, GFC_CF_TRANSPARENT, 0, 0, bitmap.Get(),
                                     GFC_CF_IMAGE_HTILE));
    struct Seen
    {
        int blits = 0;
        GColor color = 0;
        GColorCombine combine;
    };
    auto paint = [&] {
        Seen seen;
        for (const GDrawOp& op : Ops(image))
            if (op.type == GDrawOpType::Blit) {
                ++seen.blits;
                seen.color = op.color;
                seen.combine = op.combine;
            }
        return seen;
    };
    // blend is in force while no combine property is set. The last step sets copy as the
    // destination, and it then takes the place of the modulating factor set earlier.
    const GColorCombine blend{BlendSource, Disable}, copy{SelectArg1, SelectArg1};
    // Steps build on each other and must keep their order, since they change one image. The colour
    // step still expects the modulating combine of the step before it.
    struct Step
    {
        const char* change;
        std::function<void()> apply;
        int blits;    // 40 columns over the picture's width
        GColor color; // the picture colour in force
        GColorCombine combine;
    };
    // 40 columns at the picture's width of 10 make 4 tiles; a width of at least 20 makes 2, and of
    // at most 5 makes 8. The least width is still 20 when the most is set to 5, so the most wins.
    // The second step paints with nothing changed and so runs on the kept values.
    const Step steps[] = {
        {"nothing yet", [] {}, 4, 0x80FFFFFF, blend},
        {"nothing again", [] {}, 4, 0x80FFFFFF, blend},
        {"a least width of 20", [&] { image->Properties().SetSize(GFC_Control_Image_Size_BitmapMin, GSize{20, 0}); },
         2, 0x80FFFFFF, blend},
        {"a most width of 5", [&] { image->Properties().SetSize(GFC_Control_Image_Size_BitmapMax, GSize{5, 6}); },
         8, 0x80FFFFFF, blend},
        {"both removed",
         [&] {
             // Removing has to be noticed as well as setting: the tiles go back to the width of
             // 10.
             image->Properties().Remove(GFC_Control_Image_Size_BitmapMin);
             image->Properties().Remove(GFC_Control_Image_Size_BitmapMax);
         },
         4, 0x80FFFFFF, blend},
        {"a modulating factor stage",
         [&] {
             image->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor,
                                            GColorCombine{Modulate, Modulate});
         },
         4, 0x80FFFFFF, GColorCombine{Modulate, Modulate}},
        {"its own colour", [&] { image->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0xFF0000FF); },
         4, 0xFF0000FF, GColorCombine{Modulate, Modulate}},
        {"a copying destination",
         [&] { image->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest, copy); }, 4, 0xFF0000FF,
         copy},
    };
    for (const Step& step : steps) {
        step.apply();
        const Seen seen = paint();
        EXPECT_EQ(seen.blits, step.blits) << step.change;
        EXPECT_EQ(seen.color, step.color) << step.change;
        EXPECT_EQ(seen.combine.colorOp, step.combine.colorOp) << step.change;
        EXPECT_EQ(seen.combine.alphaOp, step.combine.alphaOp) << step.change;
    }
    host->Desktop()->RemoveChild(image);
}

TEST_F(LabelImageRendererTest, SeparatorBarOfTheStyleThicknessWithoutFallbackWhenDisabled)
{
    // The two bars use different pictures, so a bar drawn with the skin of the other direction
    // shows in its colour. No skin is given for the disabled state.
    const std::string style =
        Skin("GFC_CtrlTheme_Bitmap_Control_Separator_Skin_HBar_Default", "default.tga") +
        Skin("GFC_CtrlTheme_Bitmap_Control_Separator_Skin_VBar_Default", "winoff.tga") +
        "style GFC_Control_DefaultSeparator_Style { GFC_Control_Renderer_Control = "
        "GFC_CtrlTheme_Bitmap_Control_Separator_Renderer_Control; GFC_Control_Separator_Size_HThickness = 3;"
        " GFC_Control_Separator_Size_VThickness = 4; GFC_Control_Separator_Size_VMargin = GRectMargin(2, 1, 0, 3); }\n";
    Load(style);
    struct Case
    {
        uint32_t separatorFlags;
        bool disabled;
        GRect bar; // in the separator, computed from the thickness and margin; empty: nothing drawn
    };
    const Case cases[] = {
        // 3 rows thick in 10 rows: cy 5, half 1, rows 5 and 6 (an odd thickness loses one row).
        {GFC_CF_SEPARATOR_HORIZONTAL, false, {0, 5, 39, 6}},
        // 4 wide: inner area x 2..39 (38 wide), cx 2 + 19 = 21, columns 20..23, rows 1..6.
        {GFC_CF_SEPARATOR_VERTICAL, false, {20, 1, 23, 6}},
        // Only the Default skin is defined: a disabled separator draws nothing.
        {GFC_CF_SEPARATOR_HORIZONTAL, true, {0, 0, -1, -1}},
    };
    for (const Case& c : cases) {
        auto* separator = Add(new GSeparatorCtrl(0x1100, GRect{10, 10, 49, 19}, 0, 0, 0, c.separatorFlags));
        if (c.disabled)
            separator->SetCtrlFlags(separator->GetFlagWord1() | static_cast<uint32_t>(GFC_CF_DISABLED),
                                    separator->GetFlagWord2());
        GRegionSet regions;
        ASSERT_TRUE(separator->GetRenderer()->GetRegion(regions, 1, separator));
        // The empty bar {0, 0, -1, -1} has a width of -1 - 0 + 1 = 0 and so no area; the other two
        // cover 40 x 2 = 80 and 4 x 6 = 24 pixels.
        const int area = c.bar.Width() > 0 ? c.bar.Width() * c.bar.Height() : 0;
        EXPECT_EQ(regions.regions[0].Area(), area) << c.separatorFlags << c.disabled;
        host->Frame();
        GBitmap* screen = host->Screen();
        const GColor color = c.separatorFlags ? kDefaultSkin : kWinoffDisableSkin;
        int painted = 0;
        // Every pixel of the separator is visited. Each one in the bar's colour must lie inside
        // the expected bar and their number must equal its area, which together prove that the bar
        // is covered exactly.
        for (int y = 10; y <= 19; ++y)
            for (int x = 10; x <= 49; ++x)
                if (screen->GetPixel(x, y) == color) {
                    ++painted;
                    EXPECT_TRUE(x - 10 >= c.bar.left && x - 10 <= c.bar.right && y - 10 >= c.bar.top &&
                                y - 10 <= c.bar.bottom)
                        << x << "," << y;
                }
        EXPECT_EQ(painted, area) << c.separatorFlags << c.disabled;
        host->Desktop()->RemoveChild(separator);
    }
    // A label style holds no separator style, so there is nothing to install into.
    EXPECT_FALSE(GSeparatorCtrlRenderer_Bitmap().Install(theme->GetStyle(GFC_Control_DefaultLabel_Style), 0));
}

TEST_F(LabelImageRendererTest, PanelPaintFallsBackToDefaultButItsRegionDoesNot)
{
    const std::string panelStyle = "style GFC_Control_DefaultPanel_Style { GFC_Control_Renderer_Control = "
                                   "GFC_CtrlTheme_Bitmap_Control_Panel_Renderer_Control;"
                                   " GFC_Control_Panel_Color_Inner = GColor(0xFF2040A0);"
                                   " GFC_Control_Panel_Combine_Inner = GColorCombine(Source, Source); }\n";
    struct Case
    {
        bool defaultSkin;
        // Uses the same picture as the Default skin, so the screen looks alike with either; the
        // region's 30 x 20 = 600 pixels tell the two cases apart.
        bool winoffSkin;
        bool disabled;
        uint32_t panelFlags;
        GColor painted; // at the panel's centre; 0: the screen's background
        int regionArea;
    };
    const Case cases[] = {
        {true, false, false, 0, kDefaultSkin, 0},             // window off (2): Default drawn, no region
        {true, false, true, 0, kDefaultSkin, 0},              // WinoffDisable (3) likewise
        {false, false, false, 0, kSurface, 0},                // no skin: the inner colour
        {true, true, false, 0, kDefaultSkin, 30 * 20},        // the Winoff skin: its region
        {true, false, false, GFC_CF_PANEL_NOINNERFILL, 0, 0}, // nothing at all
    };
    for (const Case& c : cases) {
        Load((c.defaultSkin ? Skin("GFC_CtrlTheme_Bitmap_Control_Panel_Skin_Inner_Default", "default.tga") : "") +
             (c.winoffSkin ? Skin("GFC_CtrlTheme_Bitmap_Control_Panel_Skin_Inner_Winoff", "default.tga") : "") +
             panelStyle);
        // A frame without the panel gives the background colour that a panel painting nothing must
        // leave visible.
        host->Frame();
        const GColor background = host->Screen()->GetPixel(20, 20);
        auto* panel = Add(new GPanelCtrl(0x1100, GRect{10, 10, 39, 29}, 0, 0, 0, c.panelFlags));
        if (c.disabled)
            panel->SetCtrlFlags(panel->GetFlagWord1() | static_cast<uint32_t>(GFC_CF_DISABLED), panel->GetFlagWord2());
        ASSERT_EQ(GPanelCtrlRenderer_Bitmap::InnerState(panel), c.disabled ? 3 : 2);
        GRegionSet regions;
        ASSERT_TRUE(panel->GetRenderer()->GetRegion(regions, 1, panel));
        // GetRegion returns true even when it adds nothing: a Default skin drawn by fallback
        // leaves the region empty.
        EXPECT_EQ(regions.regions[0].Area(), c.regionArea) << c.defaultSkin << c.disabled;
        host->Frame();
        EXPECT_EQ(host->Screen()->GetPixel(20, 20), c.painted ? c.painted : background) << c.defaultSkin << c.disabled;
        host->Desktop()->RemoveChild(panel);
    }
    // Install puts a border child template beside the renderer.
    const GPropertyValue* border =
        theme->GetStyle(GFC_Control_DefaultPanel_Style)->FindProperty(GFC_CtrlTheme_Bitmap_Control_Panel_Child_Border);
    ASSERT_TRUE(border && border->object && border->object->IsKindOf(GBorderCtrl::StaticType()->classId));
    auto* child = static_cast<GBorderCtrl*>(border->object);
    // Compared under a mask, so flags outside it are free, but both bits of 0x18 have to be set
    // along with transparency.
    EXPECT_EQ(child->GetFlagWord1() & (GFC_CF_TRANSPARENT | 0x18u), GFC_CF_TRANSPARENT | 0x18u);
    EXPECT_EQ(child->GetStyleId(), GFC_Control_StandardBorder_Style);
}

TEST_F(LabelImageRendererTest, ScrollFrameAndScrollPanelInstallAndFill)
{
    // Declares the scroll frame style that the install below fills, and no scroll panel style,
    // which the later lookups in the theme itself depend on.
    Load("style GFC_Control_DefaultScrollFrame_Style { }\n");
    // The scroll frame's install (not one of the theme's own installs) fills the default scroll frame style.
    GRef<GScrollFrameCtrlRenderer_Bitmap> frame;
    frame.Adopt(new GScrollFrameCtrlRenderer_Bitmap());
    ASSERT_TRUE(frame->Install(theme.Get(), 0));
    GPropertyInterface* frameStyle = theme->GetStyle(GFC_Control_DefaultScrollFrame_Style);
    ASSERT_NE(frameStyle, nullptr);
    const GPropertyValue* transparent = frameStyle->FindProperty(GFC_Control_Flag_Transparent);
    const GPropertyValue* hitTest = frameStyle->FindProperty(GFC_Control_Flag_HitTest);
    ASSERT_TRUE(transparent && hitTest);
    EXPECT_EQ(transparent->number64, 0x4000000);
    EXPECT_EQ(hitTest->number64, 0x2000);
    const GPropertyValue* table = frameStyle->FindProperty(GFC_CtrlTheme_Bitmap_Control_ScrollFrame_Child_Table);
    ASSERT_TRUE(table && table->object && table->object->IsKindOf(GTableCtrl::StaticType()->classId));
    EXPECT_EQ(static_cast<GCtrl*>(table->object)->GetStyleId(), GFC_Control_StandardTable_Style);
    GDrawContext context;
    context.Begin(GRect{0, 0, 9, 9});
    EXPECT_TRUE(frame->Paint(context, nullptr, GRect{0, 0, 9, 9}, GDrawPass()));
    EXPECT_TRUE(context.Operations().empty());
    // Without a default scroll panel style the scroll panel's values go into the theme itself.
    const GPropertyValue* own = theme->FindProperty(GFC_CtrlTheme_Bitmap_Control_ScrollPanel_Child_ScrollFrame);
    ASSERT_TRUE(own && own->object && own->object->IsKindOf(GScrollFrameCtrl::StaticType()->classId));
    EXPECT_TRUE(theme->FindProperty(GFC_CtrlTheme_Bitmap_Control_ScrollPanel_Renderer_Control));
    // The panel fills what it is asked to draw, unless its flags say not to.
    theme->Properties().SetColor(GFC_Control_ScrollPanel_Color_Inner, kSurface);
    theme->Properties().SetCombine(GFC_Control_ScrollPanel_Combine_Inner, GColorCombine{SelectArg1, SelectArg1});
    GScrollPanelCtrlRenderer_Bitmap renderer;
    for (bool noFill : {false, true}) {
        auto* panel = Add(new GScrollPanelCtrl(0x1100, GRect{0, 0, 49, 29}));
        panel->SetPanelFlags(noFill ? GFC_CF_SCROLLPANEL_NOINNERFILL : 0, 0x3);
        // Begin starts an empty list again: the second round expects no operations though the
        // first recorded one in the same context.
        context.Begin(GRect{0, 0, 119, 79});
        renderer.Paint(context, panel, GRect{5, 6, 20, 21}, GDrawPass());
        if (noFill) {
            EXPECT_TRUE(context.Operations().empty());
        } else {
            ASSERT_EQ(context.Operations().size(), 1u);
            // The fill covers the update rectangle passed in, 16 x 16, and not the panel's 50 x
            // 30.
            EXPECT_EQ(context.Operations()[0].rect, (GRect{5, 6, 20, 21}));
            EXPECT_EQ(context.Operations()[0].color, kSurface);
        }
        host->Desktop()->RemoveChild(panel);
    }
}

} // namespace
} // namespace talveri::test
