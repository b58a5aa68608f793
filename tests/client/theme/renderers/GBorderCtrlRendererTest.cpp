// The border renderers through a compiled theme: installation into the default border style, the standard
// painter's skins with corner ownership and state fall-back, the flat painter's rings, the title positions,
// the skin region, and a themed border drawn in the test host.

#include "client/theme/language/GBitmapCtrlThemeLoader.h"
#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"
#include "client/theme/renderers/GBorderCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTitleBarButtonTable.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GSysFile.h>

#include "platform/testing/gfc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace talveri::test {
namespace {

// Compiles small themes from text and one-pixel images held in memory, then checks what the border
// renderers install, draw and report as their region. Tga makes the images, the fixture's SetUp
// puts them in a map that serves as the kit's file folder, and Load adds the theme text to the
// same map, compiles it and makes it current. Tests then read pixels from the host's screen or
// record the drawing operations in a context of their own. The last tests do without the fixture
// and cover the module's registration, the application's choice of theme and the title-bar button
// table.
std::string Tga(int w, int h, GColor color)
{
    std::string bytes(18, '\0');
    // Image type 2 of the TGA format is uncompressed true colour, so the pixels follow the 18-byte
    // header as they are.
    bytes[2] = 2;
    // Width and height are two-byte fields, low byte first. Just the low byte is written here, so
    // a side can be at most 255 pixels.
    bytes[12] = static_cast<char>(w);
    bytes[14] = static_cast<char>(h);
    bytes[16] = 32;
    // Bit 0x20 puts the origin at the top left, and the low four bits give 8 bits of alpha.
    bytes[17] = 0x28;
    // Writes each pixel from the lowest byte up, which is the format's order of blue, green, red,
    // alpha: 0xFFFF0000 becomes 00 00 FF FF.
    for (int i = 0; i < w * h; ++i)
        for (int shift : {0, 8, 16, 24})
            bytes += static_cast<char>((color >> shift) & 0xFF);
    return bytes;
}

// Each side has a colour of its own, so one pixel read from the screen tells which skin painted
// it.
constexpr GColor kTop = 0xFFFF0000, kLeft = 0xFF00FF00, kRight = 0xFF0000FF, kBottom = 0xFFFFFF00,
                 kFull = 0xFF808080;

// Holds the host, the in-memory files and the compiled theme for one test. Load can be called
// again within a test: it overwrites the theme text and replaces the theme.
class BorderRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<plat::testing::GfcTestHost>(160, 120);
        GBitmapCtrlThemeModule::UseBitmapTheme();
        files["top.tga"] = Tga(1, 1, kTop);
        files["left.tga"] = Tga(1, 1, kLeft);
        files["right.tga"] = Tga(1, 1, kRight);
        files["bottom.tga"] = Tga(1, 1, kBottom);
        files["full.tga"] = Tga(1, 1, kFull);
        // The folder is given the address of the map, so the theme text that Load stores later is
        // found as well. The map must stay alive until TearDown takes the folder away.
        GSysSetMemoryFolder(&files);
    }
    // Undoes the setup from the inside out: the theme stops being current, its reference is
    // dropped, the folder is detached from the map, and the host goes last, so that no theme
    // outlives the kit it came from.
    void TearDown() override
    {
        GSetCurrentTheme(nullptr);
        theme.Reset();
        GSysSetMemoryFolder(nullptr);
        host.reset();
    }
    // Loads a theme whose default border style maps the generic renderer entry to one of the three instances.
    void Load(const std::string& styleBody, const std::string& extra = "", const char* instance = "ControlStandard")
    {
        // Writes a skin whose single picture is stretched both ways over its rectangle. Side "Top"
        // gives the id GFC_CtrlTheme_Bitmap_Control_Border_Skin_Top_Default; skins for other
        // states are not defined, so those states have to fall back to these.
        auto skin = [](const char* side, const char* file) {
            return std::string("skin GFC_CtrlTheme_Bitmap_Control_Border_Skin_") + side +
                   "_Default { layer { Center = GBitmap(\"" + file +
                   "\"); CenterFlags = GFlags(GCtrlBitmapSkinSection, GFC_BITMAPSKIN_SECTION_HSCALE,"
                   " GFC_BITMAPSKIN_SECTION_VSCALE); } }\n";
        };
        // Skins come first and the border style last. With "ControlFlat" as the instance, the
        // style's renderer line ends in GFC_CtrlTheme_Bitmap_Control_Border_Renderer_ControlFlat.
        // The empty button style is there because the kit asks for it before it accepts a theme.
        files["t.thm"] = skin("Top", "top.tga") + skin("Left", "left.tga") + skin("Right", "right.tga") +
                         skin("Bottom", "bottom.tga") + extra +
                         "style GFC_Control_StandardButton_Style { }\n"
                         "style GFC_Control_DefaultBorder_Style { GFC_Control_Renderer_Control = "
                         "GFC_CtrlTheme_Bitmap_Control_Border_Renderer_" + instance + ";\n" + styleBody + " }\n";
        GRef<GBitmapCtrlThemeLoader> loader;
        loader.Adopt(new GBitmapCtrlThemeLoader());
        GRef<GCtrlThemeLoadInfo> info;
        info.Adopt(loader->CreateLoadInfo(GString(u"t.thm")));
        static_cast<GBitmapCtrlThemeLoadInfo*>(info.Get())->settings.loadFlags = 0x2; // messages in the theme
        theme.Adopt(static_cast<GBitmapCtrlTheme*>(loader->LoadWithInfo(info.Get())));
        ASSERT_TRUE(theme);
        // The theme text must compile without a message, so a mistake in a test's text shows up
        // here and not later as a wrong pixel.
        ASSERT_EQ(theme->GetMessages()->ToUtf8(), "");
        GSetCurrentTheme(theme.Get());
    }
    // Returns a borrowed pointer. Release gives up the creation reference once the desktop has the
    // border as a child, so the pointer is good until the border is removed or the host ends.
    GBorderCtrl* AddBorder(const GRect& rect)
    {
        auto* border = new GBorderCtrl(0x1100, rect);
        host->Desktop()->AddChild(border);
        border->Release();
        return border;
    }
    // Runs one frame so that the screen shows the current controls. The bitmap stays with the
    // host; callers do not release it.
    GBitmap* Draw()
    {
        host->Frame();
        return host->Screen();
    }

    std::unique_ptr<plat::testing::GfcTestHost> host;
    std::map<std::string, std::string> files;
    GRef<GBitmapCtrlTheme> theme;
};

// Checks the three renderer instances, the title label template and the two outcomes of an install
// outside a loaded theme.
TEST_F(BorderRendererTest, InstallFillsTheDefaultBorderStyle)
{
    Load("GFC_Control_Border_Size_Margin = GRectMargin(3);");
    GPropertyInterface* style = theme->GetStyle(GFC_Control_DefaultBorder_Style);
    ASSERT_NE(style, nullptr);
    // The three instances are of one class, so the painter function each carries is what tells
    // them apart.
    struct Case
    {
        uint16_t id;
        GBorderCtrlRenderer_Bitmap::Painter painter;
    };
    const Case cases[] = {
        {GFC_CtrlTheme_Bitmap_Control_Border_Renderer_ControlStandard, &GBorderCtrlRenderer_Bitmap::PaintSkinFrame},
        {GFC_CtrlTheme_Bitmap_Control_Border_Renderer_ControlFlat, &GBorderCtrlRenderer_Bitmap::PaintFlatFrame},
        {GFC_CtrlTheme_Bitmap_Control_Border_Renderer_ControlEmpty, &GBorderCtrlRenderer_Bitmap::PaintNoFrame},
    };
    for (const Case& c : cases) {
        const GPropertyValue* value = style->FindProperty(c.id);
        ASSERT_TRUE(value && value->object);
        EXPECT_EQ(static_cast<GBorderCtrlRenderer_Bitmap*>(value->object)->GetPainter(), c.painter);
    }
    const GPropertyValue* label = style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Border_Child_TitleLabel);
    ASSERT_TRUE(label && label->object);
    auto* title = static_cast<GLabelCtrl*>(label->object);
    EXPECT_EQ(title->GetFlagWord2() & 0x40000u, 0x40000u);
    EXPECT_EQ(title->GetStyleId(), GFC_Control_StandardLabel_Style);
    // The factory's renderer carries the empty painter; a theme without the default style gets nothing.
    GRef<GBorderCtrlRenderer_Bitmap> bare;
    // Created through the class name, as the object factory does it, and not by the install; the
    // reference returned is adopted.
    bare.Adopt(static_cast<GBorderCtrlRenderer_Bitmap*>(GCreateObjectByName("GBorderCtrlRenderer_Bitmap")));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->GetPainter(), &GBorderCtrlRenderer_Bitmap::PaintNoFrame);
    GRef<GPropertyInterface> empty;
    empty.Adopt(new GPropertyInterface());
    // The interface has no default border style, so there is nothing to install into and the
    // answer is false.
    EXPECT_FALSE(bare->Install(empty.Get(), 0));
}

// Draws the same border under three corner settings and reads one pixel in each corner and each
// side column. Rows of cases and entries of corners belong together by index.
TEST_F(BorderRendererTest, SkinFrameSidesAndCornerOwnership)
{
    struct Case
    {
        const char* corners;
        // Expected colour at the four corner pixels and one pixel of each band: TL, TR, BL, BR.
        GColor tl, tr, bl, br;
    };
    const char* owner = "GFC_CtrlTheme_Bitmap_Control_Border_SkinId_";
    // Gives the line GFC_CtrlTheme_Bitmap_Control_Border_SkinId_TopLeftCorner =
    // GPropertyId(GFC_CtrlTheme_Bitmap_Control_Border_SkinId_Flag_Left); the corner's value is the
    // id of the side that owns it.
    std::string leftOwnsTL = std::string(owner) + "TopLeftCorner = GPropertyId(" + owner + "Flag_Left);";
    std::string noneOwnsBR = std::string(owner) + "BottomRightCorner = GPropertyId(" + owner + "Flag_None);";
    const std::string corners[] = {"", leftOwnsTL, noneOwnsBR};
    // Read before a border is added, as the colour of places where nothing is drawn.
    const GColor background = host->Screen()->GetPixel(0, 0);
    const Case cases[] = {
        {"", kTop, kTop, kBottom, kBottom},             // unset corners belong to the top and bottom bands
        {"", kLeft, kTop, kBottom, kBottom},            // the left column reaches up into the top-left corner
        {"", kTop, kTop, kBottom, background},          // a corner of no side stays empty
    };
    for (int i = 0; i < 3; ++i) {
        Load("GFC_Control_Border_Size_Margin = GRectMargin(4);" + corners[i]);
        // Edges are inclusive, so this border is 40 by 30 pixels. With a margin of 4 the left band
        // covers columns 10 to 13, the right 46 to 49, the top rows 10 to 13 and the bottom 36 to
        // 39.
        GBorderCtrl* border = AddBorder(GRect{10, 10, 49, 39});
        GBitmap* screen = Draw();
        EXPECT_EQ(screen->GetPixel(10, 10), cases[i].tl) << i;
        EXPECT_EQ(screen->GetPixel(49, 10), cases[i].tr) << i;
        EXPECT_EQ(screen->GetPixel(10, 39), cases[i].bl) << i;
        EXPECT_EQ(screen->GetPixel(49, 39), cases[i].br) << i;
        EXPECT_EQ(screen->GetPixel(11, 20), kLeft) << i;
        EXPECT_EQ(screen->GetPixel(48, 20), kRight) << i;
        // Row 14 is the first one below the top band.
        EXPECT_EQ(screen->GetPixel(30, 14), background) << i; // inside the frame: nothing drawn
        if (i == 1) {
            // TL owned by Left: the top band starts M.left further right and still reaches the right edge.
            EXPECT_EQ(screen->GetPixel(14, 10), kTop);
            EXPECT_EQ(screen->GetPixel(13, 12), kLeft);
            host->SaveScreenPng("GBorderCtrlRenderer_Bitmap-skinned");
        }
        // Without this the border would still be on the desktop in the next round and could show
        // through the corner that is expected to stay empty.
        host->Desktop()->RemoveChild(border);
    }
}

// The theme defines skins for the default state alone, so a border in another state proves the
// fall-back by still being painted.
TEST_F(BorderRendererTest, ADisabledBorderInAnInactiveWindowUsesTheDefaultSkins)
{
    Load("GFC_Control_Border_Size_Margin = GRectMargin(2);");
    GBorderCtrl* border = AddBorder(GRect{0, 0, 19, 19});
    // The call sets both flag words, so the second is passed back as it was.
    border->SetCtrlFlags(border->GetFlagWord1() | static_cast<uint32_t>(GFC_CF_DISABLED), border->GetFlagWord2());
    EXPECT_EQ(GBorderCtrlRenderer_Bitmap::SkinState(border) & 1, 1);
    GBitmap* screen = Draw();
    // With a margin of 2, (5, 0) lies in the top band clear of the corners, and (0, 5) in the left
    // one.
    EXPECT_EQ(screen->GetPixel(5, 0), kTop);
    EXPECT_EQ(screen->GetPixel(0, 5), kLeft);
}

// Checks the flat painter by its recorded rectangles, first without a title and then with one
// outside the frame.
TEST_F(BorderRendererTest, FlatFramesAndTitlePositions)
{
    // The margin's order is left, top, right, bottom: 6, 2, 3, 4 gives bands of 6 columns, 2 rows,
    // 3 columns and 4 rows on the 60 by 50 border.
    Load("GFC_Control_Border_Size_Margin = GRectMargin(6, 2, 3, 4); GFC_Control_Border_Color_Frame = GColor(0xFF112233);"
         "GFC_Control_Border_Combine_Frame = GColorCombine(Source, Source);"
         "GFC_Control_Border_Size_TitleBorderMargin_Outside = GRectMargin(0, 3, 0, 2);",
         "", "ControlFlat");
    GBorderCtrl* border = AddBorder(GRect{0, 0, 59, 49});
    auto renderer = static_cast<GBorderCtrlRenderer_Bitmap*>(border->GetRenderer());
    ASSERT_NE(renderer, nullptr);
    // Paints into a fresh context on each call and returns the operations' rectangles in drawing
    // order, so a second call shows the border as it is then, with nothing left from the first.
    auto rings = [&]() {
        GDrawContext context;
        context.Begin(GRect{0, 0, 159, 119});
        renderer->Paint(context, border, border->GetLocalRect(), GDrawPass());
        std::vector<GRect> out;
        for (const GDrawOp& op : context.Operations())
            out.push_back(op.rect);
        return out;
    };
    // A equals B: only the outer ring (left, right, top, bottom bands of the margin).
    std::vector<GRect> outer = {{0, 0, 5, 49}, {57, 0, 59, 49}, {6, 0, 56, 1}, {6, 46, 56, 49}};
    // The order matters as well as the rectangles. The side bands run the full height, and the top
    // and bottom bands fit between them, from column 6 to column 56.
    EXPECT_EQ(rings(), outer);
    // A title outside at the top: the frame starts below the grown label rectangle.
    border->Init(u"Title", GFC_CF_BORDER_TITLE_POS_OUTSIDE | GFC_CF_BORDER_TITLE_LOC_TOP);
    // Init created the title as a child control; its rectangle is needed to work out where the
    // frame begins.
    GCtrl* label = border->FindChildByName("TitleLabel", false);
    ASSERT_NE(label, nullptr);
    GRect L = label->GetRect();
    // The 3 and 2 are the top and bottom of the outside title margin in the theme text, added to
    // the label's height.
    int top = L.Height() + 3 + 2; // R.top moves down by F's height
    std::vector<GRect> got = rings();
    ASSERT_FALSE(got.empty());
    // The first rectangle is the left band, which starts at the top of the frame, so its top edge
    // shows how far the title pushed the frame down.
    EXPECT_EQ(got[0].top, top);
    host->Frame();
    host->SaveScreenPng("GBorderCtrlRenderer_Bitmap-flat-title");
}

// Gives the border inner margins that differ on all four sides, one of them zero, so that a
// mixed-up side or a band of no width would show.
TEST_F(BorderRendererTest, InnerMarginsAndTheBackgroundWidenTheClientInsets)
{
    // Each ring has its own colour, and the expected operations carry these values unchanged.
    Load("GFC_Control_Border_Size_Margin = GRectMargin(2); GFC_Control_Border_Color_Frame = GColor(0xFF112233);"
         "GFC_Control_Border_Color_Inner = GColor(0xFF445566); GFC_Control_Color_Surface = GColor(0xFF778899);"
         "GFC_Control_Border_Combine_Frame = GColorCombine(Source, Source);"
         "GFC_Control_Border_Combine_Inner = GColorCombine(Source, Source);",
         "", "ControlFlat");
    GBorderCtrl* border = AddBorder(GRect{0, 0, 39, 29});
    border->SetInnerMargin(GRectMargin{3, 1, 0, 4});
    struct Op
    {
        GRect rect;
        GColor color;
    };
    // Records rectangle and colour together, because the rings overlap and the rectangle alone
    // would not tell which ring an operation belongs to.
    auto paint = [&]() {
        GDrawContext context;
        context.Begin(GRect{0, 0, 159, 119});
        border->GetRenderer()->Paint(context, border, border->GetLocalRect(), GDrawPass());
        std::vector<Op> out;
        for (const GDrawOp& op : context.Operations())
            out.push_back(Op{op.rect, op.color});
        return out;
    };
    constexpr GColor surface = 0xFF778899, frame = 0xFF112233, inner = 0xFF445566;
    // R (0, 0, 39, 29), M 2, C = the inner margins (3, 1, 0, 4): the background ring between R and R shrunk by C
    // (no right band), then the frame line, then the inner ring between A (2, 2, 37, 27) and B (5, 3, 37, 23).
    const std::vector<Op> opaque = {
        {{0, 0, 2, 29}, surface},   {{3, 0, 39, 0}, surface},  {{3, 26, 39, 29}, surface},
        {{0, 0, 1, 29}, frame},     {{38, 0, 39, 29}, frame},  {{2, 0, 37, 1}, frame},
        {{2, 28, 37, 29}, frame},   {{2, 2, 4, 27}, inner},    {{5, 2, 37, 2}, inner},
        {{5, 24, 37, 27}, inner},
    };
    struct Case
    {
        bool transparent;
        // The skipped operations are the first ones in the list, so the same list serves both
        // rows: with 3 skipped, 7 of the 10 remain and got[0] is compared with opaque[3], the left
        // band of the frame.
        size_t skipped; // the background ring's operations left out
    };
    const Case cases[] = {
        {false, 0}, // an opaque border fills the ring of its client insets with its background
        {true, 3},  // a transparent one keeps the insets but fills nothing
    };
    for (const Case& c : cases) {
        // Clears the transparent bit first, so each row sets it afresh whatever the border had
        // before.
        uint32_t word1 = border->GetFlagWord1() & ~static_cast<uint32_t>(GFC_CF_TRANSPARENT);
        border->SetCtrlFlags(word1 | (c.transparent ? static_cast<uint32_t>(GFC_CF_TRANSPARENT) : 0u),
                             border->GetFlagWord2());
        const std::vector<Op> got = paint();
        // Must stop the test on a difference, since the loop below uses the recorded count to
        // index the expected list.
        ASSERT_EQ(got.size(), opaque.size() - c.skipped) << c.transparent;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].rect, opaque[i + c.skipped].rect) << c.transparent << " " << i;
            EXPECT_EQ(got[i].color, opaque[i + c.skipped].color) << c.transparent << " " << i;
        }
    }
    // Install registered the default border style for the border class (and for no other).
    GPropertyInterface* style = theme->GetStyle(GFC_Control_DefaultBorder_Style);
    EXPECT_EQ(theme->GetClassStyle(GBorderCtrl::StaticType()->classId), style);
    EXPECT_EQ(theme->GetClassStyle(GLabelCtrl::StaticType()->classId), nullptr);
}

// The region is asked of the empty instance, which paints nothing, to show that it depends on the
// skins and not on the painter.
TEST_F(BorderRendererTest, RegionComesFromTheSkinsOfEveryInstance)
{
    Load("GFC_Control_Border_Size_Margin = GRectMargin(2);",
         "skin GFC_CtrlTheme_Bitmap_Control_Border_Skin_Full_Default { layer { Center = GBitmap(\"full.tga\");"
         " LayerFlags = GFlags(GCtrlBitmapSkin, GFC_BITMAPSKIN_REGION_SOLID, GFC_BITMAPSKIN_CENTER_SCALE); } }\n",
         "ControlEmpty");
    GBorderCtrl* border = AddBorder(GRect{0, 0, 9, 9});
    GRegionSet regions;
    ASSERT_TRUE(border->GetRenderer()->GetRegion(regions, 0, border));
    // The border runs from 0 to 9 in both directions with inclusive edges, so the solid area is 10
    // times 10.
    EXPECT_EQ(regions.regions[0].Area(), 100); // the full skin covers the border, whatever the painter
    GBitmap* screen = Draw();
    // With a margin of 2 this pixel would lie in the left band if a frame were painted.
    EXPECT_NE(screen->GetPixel(0, 5), kLeft); // the empty painter draws nothing
}

// Checks the module's entry in a registry made for this test, then the answers of the base
// renderer that the others build on.
TEST(BitmapThemeModuleTest, RegistersTheThemeClass)
{
    plat::testing::GfcTestHost host(32, 32, false);
    GfcStartKit();
    GModuleRegistry registry;
    GBitmapCtrlThemeModule module;
    EXPECT_TRUE(module.Register(&registry));
    const GModuleRegistration* registration = registry.Find("GBitmapCtrlTheme");
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->displayName, "GFC Bitmap CtrlTheme");
    EXPECT_EQ(registration->version, "1.0.0");
    EXPECT_EQ(registration->driverProperty, GFC_Drivers_CtrlTheme_Bitmap);
    EXPECT_EQ(registration->interfaceNames, (std::vector<std::string>{"GFC_Control_Theme", "GFC_Interface"}));
    EXPECT_TRUE(module.Register(&registry)); // a second registration is refused, and still answers true
    // The renderer base: no size, no paint, the region as given.
    GCtrlRenderer_Bitmap base;
    GRegionSet regions;
    regions.AddSolid(GRect{1, 2, 3, 4});
    // The region set goes in with one solid rectangle and must come back with that one; no control
    // is needed for this.
    EXPECT_TRUE(base.GetRegion(regions, 0, nullptr));
    EXPECT_EQ(regions.solidCount, 1);
    GSize size;
    EXPECT_FALSE(base.GetSize(size, 1, nullptr));
    // Succeeds with a null theme: the base has nothing to install.
    EXPECT_TRUE(base.Install(nullptr, 0));
    // Edges are inclusive, so an empty rectangle needs right and bottom at -1; (0, 0, 0, 0) would
    // be one pixel.
    EXPECT_EQ(GCtrlRenderer_Bitmap::LocalRect(nullptr), (GRect{0, 0, -1, -1}));
}

// Follows the theme choice at application start. The folder, the theme module and the file name
// must all be in place before Initialize, which is why the host is created with false and
// initialised by the test.
TEST(BitmapThemeApplicationTest, TheKitTakesALoadedThemeWithAButtonStyleElseFallsBack)
{
    struct Case
    {
        const char* text;
        const char* driver;
    };
    const Case cases[] = {
        {"style GFC_Control_StandardButton_Style { }", "GFC_Drivers_CtrlTheme_Bitmap"},
        {"UInt8 AppTest_Only = 1;", "GFC_Drivers_CtrlTheme_Stub"},              // loaded, but no button style
        {"style GFC_Control_StandardButton_Style { } #", "GFC_Drivers_CtrlTheme_Stub"}, // not loaded
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string> files = {{"Interface/Themes/Talveri.thm", c.text}};
        GSysSetMemoryFolder(&files);
        GBitmapCtrlThemeModule::UseBitmapTheme();
        plat::testing::GfcTestHost host(32, 32, false);
        host.Application().SetThemeFile("Interface/Themes/Talveri.thm");
        ASSERT_TRUE(host.Application().Initialize()) << c.text;
        EXPECT_EQ(host.Application().GetThemeDriverName(), c.driver) << c.text;
        // The folder points at this round's map, so it is detached before the map goes out of
        // scope.
        GSysSetMemoryFolder(nullptr);
    }
    // The default construction loads "BitmapTheme.thm" from the working folder.
    std::map<std::string, std::string> files = {{"BitmapTheme.thm", "UInt8 AppTest_Default = 3;"}};
    GSysSetMemoryFolder(&files);
    plat::testing::GfcTestHost host(32, 32, false);
    GRef<GBitmapCtrlTheme> byDefault;
    // The constructor does the loading. The text has no button style and still counts as loaded:
    // that style is a condition of the application, not of the theme.
    byDefault.Adopt(new GBitmapCtrlTheme());
    EXPECT_TRUE(byDefault->IsLoaded());
    EXPECT_EQ(byDefault->GetFileName().ToUtf8(), "BitmapTheme.thm");
    GSysSetMemoryFolder(nullptr);
}

// Compares the table row by row, since its order is part of what is checked and does not follow
// the flag values.
TEST(TitleBarButtonTableTest, RowsInTableOrderWithTheirIdsAndRequests)
{
    plat::testing::GfcTestHost host(32, 32, false);
    GfcStartKit();
    struct Row
    {
        uint32_t flag;
        const char* name;
        const char* child;
        const char* message;
        int code;
    };
    // The flags are the eight single bits from 0x1 to 0x80, each used once. Code 0 stands for both
    // close and help, which differ in their message, and the three restore buttons share code 4.
    const Row rows[] = {
        {0x1, "CloseButton", "GFC_Control_TitleBar_Child_CloseButton", "OnSystemRequest", 0},
        {0x8, "CollapseButton", "GFC_Control_TitleBar_Child_CollapseButton", "OnSystemRequest", 3},
        {0x40, "CollapseRestoreButton", "GFC_Control_TitleBar_Child_CollapseRestoreButton", "OnSystemRequest", 4},
        {0x4, "MaxButton", "GFC_Control_TitleBar_Child_MaximizeButton", "OnSystemRequest", 2},
        {0x20, "MaxRestoreButton", "GFC_Control_TitleBar_Child_MaximizeRestoreButton", "OnSystemRequest", 4},
        {0x2, "MinButton", "GFC_Control_TitleBar_Child_MinimizeButton", "OnSystemRequest", 1},
        {0x10, "MinRestoreButton", "GFC_Control_TitleBar_Child_MinimizeRestoreButton", "OnSystemRequest", 4},
        {0x80, "HelpButton", "GFC_Control_TitleBar_Child_HelpButton", "OnHelpRequest", 0},
    };
    const GTitleBarButton* table = GetTitleBarButtonTable();
    EXPECT_EQ(GetTitleBarButtonTable(), table); // built once, returned by address
    size_t i = 0;
    // The table carries no count; a row with a null name ends it.
    for (; table[i].name; ++i) {
        // Stops before rows is read past its end if the table should have more than eight entries.
        ASSERT_LT(i, 8u);
        EXPECT_EQ(table[i].mask, rows[i].flag);
        EXPECT_EQ(table[i].value, rows[i].flag);
        EXPECT_STREQ(table[i].name, rows[i].name);
        EXPECT_STREQ(GPropertyId::GetName(table[i].childTemplate), rows[i].child);
        // The row keeps just the end of the message id, so the common prefix is put back for the
        // comparison.
        EXPECT_EQ(std::string(GPropertyId::GetName(table[i].message)),
                  std::string("GFC_Control_TitleBar_Message_") + rows[i].message);
        EXPECT_EQ(table[i].code, rows[i].code);
        EXPECT_NE(table[i].sizeSpacing, 0);
    }
    // Catches a table that ends early, which the loop alone would accept.
    EXPECT_EQ(i, 8u);
    EXPECT_EQ(table[8].mask, 0u);
}

} // namespace
} // namespace talveri::test
