// The window and size-grip renderers: the window's inner skin by window activity with its fallbacks, the grip's
// six skins without fallback, hit tests through the grip's region, and the window's frame children as its child
// layout makes, styles, places and removes them.

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GSizeGripCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GWindowCtrlRenderer_Bitmap.h"

#include "tests/client/theme/renderers/FrameRendererFixture.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GFlags.h>
#include <gfc/GSizeGripCtrl.h>
#include "client/theme/renderers/GTitleBarButtonTable.h"
#include <gfc/GTitleBarCtrl.h>
#include <gfc/GWindowCtrl.h>

namespace talveri::test {
namespace {

// Two different colours, so the colour in a recorded blit tells which skin was drawn.
constexpr GColor kDefault = 0xFF800000, kWinoff = 0xFF008000;

class WindowRendererTest : public FrameRendererFixture
{
protected:
    // Rectangles include their right and bottom edges: 10 to 129 is 120 pixels wide and 10 to 89
    // is 80 high, which painting reports relative to the window as 0,0,119,79. The pointer
    // returned does not own the window; it serves until the window is taken off the desktop.
    GWindowCtrl* NewWindow(uint32_t word1, uint32_t word2, int state = 0)
    {
        auto* window = Add(new GWindowCtrl(0x1100, GRect{10, 10, 129, 89}));
        window->SetWindowFlags(word1, word2);
        window->SetWindowState(state);
        return window;
    }
};

// The order of choice: no inner fill beats everything, then Winoff for a window that is off, then
// Default, then the inner colour. The theme is compiled anew for each case because the presence of
// a skin is itself an input.
TEST_F(WindowRendererTest, InnerSkinFollowsTheWindowsActivity)
{
    AddImage("default.tga", kDefault);
    AddImage("winoff.tga", kWinoff);
    struct Case
    {
        bool winoffSkin, defaultSkin, active, noInnerFill;
        std::string expected;
    };
    const Case cases[] = {
        // An active window takes Default even when a Winoff skin exists.
        {true, true, true, false, "blit FF800000 0,0,119,79\n"},
        // A window that is off takes Winoff.
        {true, true, false, false, "blit FF008000 0,0,119,79\n"},
        // Off without a Winoff skin: Default.
        {false, true, false, false, "blit FF800000 0,0,119,79\n"},
        // No skin: the inner colour.
        {false, false, true, false, "fill FF102030 0,0,119,79\n"},
        // No inner fill: nothing at all.
        {true, true, true, true, ""},
    };
    for (const Case& c : cases) {
        // The inner colour is in the style for every case, so a skin that is wrongly missed shows
        // up as a fill.
        Load((c.winoffSkin ? Skin("GFC_CtrlTheme_Bitmap_Control_Window_Skin_Inner_Winoff", "winoff.tga") : "") +
             (c.defaultSkin ? Skin("GFC_CtrlTheme_Bitmap_Control_Window_Skin_Inner_Default", "default.tga") : "") +
             "style GFC_Control_DefaultWindow_Style { GFC_Control_Window_Color_Inner = GColor(0xFF102030); "
             "GFC_Control_Window_Combine_Inner = GColorCombine(Source, Source); }\n");
        // Bit 0x10000 of the second word turns the inner fill off.
        GWindowCtrl* window = NewWindow(0, 0x1500 | (c.noInnerFill ? 0x10000u : 0u));
        // Activation goes through a focusable child: the test activates the child, and the window
        // around it gets the active flag.
        auto* child = Add(new GCtrl(0x1100, GRect{0, 0, 9, 9}, GFC_CF_FOCUSABLE), window);
        if (c.active)
            Activate(child);
        ASSERT_EQ((window->GetCtrlFlags() & GFC_CF_WINDOWACTIVE) != 0, c.active);
        GWindowCtrlRenderer_Bitmap renderer;
        EXPECT_EQ(Describe(Ops(renderer, window)), c.expected);
        GRegionSet regions;
        // GetRegion succeeds with or without a skin; what differs is the area. A skin gives the
        // full 120 x 80 = 9600 pixels, a plain colour fill or a suppressed fill gives 0.
        EXPECT_TRUE(renderer.GetRegion(regions, 1, window));
        const bool skinned = (c.winoffSkin || c.defaultSkin) && !c.noInnerFill;
        EXPECT_EQ(regions.regions[0].Area(), skinned ? 120 * 80 : 0);
        host->Desktop()->RemoveChild(window);
    }
}

// Unlike the window, a grip whose own state has no skin does not borrow another one. The first
// part gives all six skins and walks the states; the second loads Default alone to show the plain
// fill.
TEST_F(WindowRendererTest, SizeGripTakesTheSkinOfItsStateWithoutFallback)
{
    // The position in this array is the state number, so the order has to match the cases below.
    const char* names[6] = {"Default", "Rollover", "Disable", "Winoff", "WinoffRollover", "WinoffDisable"};
    std::string skins;
    for (int i = 0; i < 6; ++i) {
        // The product wraps at 32 bits, so the alpha byte changes as well: state 0 gives FF000010,
        // state 1 FE000020 and state 5 FA000060. All six still differ, and the expected text below
        // uses the same product.
        AddImage(std::string(names[i]) + ".tga", 0xFF000010u * static_cast<GColor>(i + 1));
        skins +=
            Skin(std::string("GFC_CtrlTheme_Bitmap_Control_SizeGrip_Skin_") + names[i], std::string(names[i]) + ".tga");
    }
    // The style names the bitmap renderer for the grip. Painting below calls a local renderer
    // directly, but the hit test goes through the control and needs this entry.
    const std::string grip = "style GFC_Control_DefaultSizeGrip_Style { GFC_Control_Renderer_Control = "
                             "GFC_CtrlTheme_Bitmap_Control_SizeGrip_Renderer_Control; "
                             "GFC_Control_SizeGrip_Color_Inner = GColor(0xFF102030); "
                             "GFC_Control_SizeGrip_Combine_Inner = GColorCombine(Source, Source); }\n";
    struct Case
    {
        bool active, disabled, hover;
        int state;
    };
    // The state is 0 for an active window or 3 for one that is off, plus 2 if disabled, else plus
    // 1 under the pointer. Off and hovered is 3 + 1 = 4; active, disabled and hovered is 0 + 2 =
    // 2.
    const Case cases[] = {
        {true, false, false, 0},  // Default
        {true, false, true, 1},   // Rollover
        {true, true, true, 2},    // Disable wins over the pointer
        {false, false, false, 3}, // Winoff
        {false, false, true, 4},  // WinoffRollover
        {false, true, false, 5},  // WinoffDisable
    };
    Load(skins + grip);
    for (const Case& c : cases) {
        GWindowCtrl* window = NewWindow(0, 0x1500);
        auto* focus = Add(new GCtrl(0x1100, GRect{0, 0, 9, 9}, GFC_CF_FOCUSABLE), window);
        // The window's origin 10,10 puts this grip at 110,70 - 129,89 on the desktop. The pointer
        // position 120,80 is therefore on it, while 15,15 lands on the focus child.
        auto* sizeGrip = Add(new GSizeGripCtrl(0x1100, GRect{100, 60, 119, 79}), window);
        if (c.active)
            Activate(focus);
        if (c.disabled)
            sizeGrip->SetCtrlFlags(static_cast<uint32_t>(GFC_CF_DISABLED), 0);
        // The pointer reaches the grip through the hit test of its skin's region.
        host->Move(c.hover ? 120 : 15, c.hover ? 80 : 15);
        // A disabled grip still counts as hovered, as the third case expects.
        ASSERT_EQ(host->Hover() == sizeGrip, c.hover) << c.state;
        EXPECT_EQ(GSizeGripCtrlRenderer_Bitmap::GripState(sizeGrip), c.state);
        GSizeGripCtrlRenderer_Bitmap renderer;
        char expected[64];
        snprintf(expected, sizeof expected, "blit %08X 0,0,19,19\n", 0xFF000010u * static_cast<GColor>(c.state + 1));
        EXPECT_EQ(Describe(Ops(renderer, sizeGrip)), expected) << c.state;
        // Moves the pointer off the window, which ends at 129,89, so that no hover is left over
        // for the next case.
        host->Move(199, 149);
        host->Desktop()->RemoveChild(window);
    }
    // Only the Default skin: a grip in a window that is off has none (no fallback); it fills unless told not to.
    Load(Skin("GFC_CtrlTheme_Bitmap_Control_SizeGrip_Skin_Default", "Default.tga") + grip);
    GSizeGripCtrlRenderer_Bitmap renderer;
    // With no window around it the grip does not count as active, so the inner colour is filled
    // although a Default skin is loaded.
    auto* sizeGrip = Add(new GSizeGripCtrl(0x1100, GRect{0, 0, 19, 19}));
    EXPECT_EQ(Describe(Ops(renderer, sizeGrip)), "fill FF102030 0,0,19,19\n");
    GRegionSet regions;
    EXPECT_TRUE(renderer.GetRegion(regions, 1, sizeGrip));
    // The coloured fill adds nothing to the region, so without a skin the grip has no area for a
    // hit test.
    EXPECT_EQ(regions.regions[0].Area(), 0);
    sizeGrip->SetGripFlags(GFC_CF_SIZEGRIP_NOINNERFILL);
    EXPECT_EQ(Describe(Ops(renderer, sizeGrip)), "");
}

// ---- the child layout -------------------------------------------------------------------------------------

uint16_t TestStyle(int part, int index)
{
    // Parts 0 to 2 and indexes 0 to 11 give 60000 to 60211, which fits 16 bits with no id used
    // twice. The index is 4 * kind + state: a title bar (1) with NoBorder (1) and Minimized (1) is
    // 60000 + 100 + 5 = 60105.
    return static_cast<uint16_t>(60000 + 100 * part + index);
}

// Here the current theme is a bare property object filled by hand, so a test knows each style id
// in advance and can change or remove entries between two runs of the layout.
class WindowLayoutTest : public FrameRendererFixture
{
protected:
    void SetUp() override
    {
        FrameRendererFixture::SetUp();
        plain.Adopt(new GPropertyInterface());
        GPropertyMap& map = plain->Properties();
        // One border object is stored under three ids, while a window gets separately named
        // children with styles of their own. The stored controls thus act as patterns, not as the
        // children themselves.
        GRef<GBorderCtrl> border;
        border.Adopt(new GBorderCtrl());
        map.SetObject(GFC_Control_Window_Child_OuterBorder, border.Get());
        map.SetObject(GFC_Control_Window_Child_InnerBorder, border.Get());
        map.SetObject(GFC_CtrlTheme_Bitmap_Control_Window_Child_InFrameBorder, border.Get());
        GRef<GTitleBarCtrl> title;
        title.Adopt(new GTitleBarCtrl());
        map.SetObject(GFC_Control_Window_Child_TitleBar, title.Get());
        GRef<GSizeGripCtrl> grip;
        grip.Adopt(new GSizeGripCtrl());
        map.SetObject(GFC_Control_Window_Child_ResizeGrip, grip.Get());
        const char* parts[3] = {"OuterBorder", "TitleBar", "InFrameBorder"};
        const char* kinds[3] = {"", "NoBorder", "SysBorder"};
        // Same order as the window state numbers 0 to 3, since the loop index goes into the style
        // id.
        const char* states[4] = {"Normal", "Minimized", "Maximized", "Collapsed"};
        for (int part = 0; part < 3; ++part)
            for (int kind = 0; kind < 3; ++kind)
                for (int state = 0; state < 4; ++state) {
                    // Builds 3 x 3 x 4 = 36 names, the kind directly followed by the state, as in
                    // TitleBar_NoBorderMinimized.
                    std::string name = std::string("GFC_CtrlTheme_Bitmap_Control_Window_StyleId_") + parts[part] + "_" +
                                       kinds[kind] + states[state];
                    uint16_t id = GPropertyId::FindByName(name.c_str());
                    // An id of 0 counts as not found; stopping here keeps a misspelt name from
                    // turning up later as a missing child.
                    ASSERT_NE(id, 0) << name;
                    map.SetInt(id, TestStyle(part, 4 * kind + state));
                }
        GSetCurrentTheme(plain.Get());
    }
    void TearDown() override
    {
        // The theme stops being current before the fixture drops its reference to it.
        GSetCurrentTheme(nullptr);
        plain.Reset();
        FrameRendererFixture::TearDown();
    }
    // The window's children: name, style and rectangle, in child order.
    static std::string Children(const GCtrl* window)
    {
        std::string out;
        // Child order is part of the text, so a comparison also catches a child in the wrong
        // place.
        for (int i = 0; i < window->GetChildCount(); ++i) {
            const GCtrl* child = window->GetChild(i);
            const GRect& r = child->GetRect();
            out += child->GetName() + " " + std::to_string(child->GetStyleId()) + " " + std::to_string(r.left) + "," +
                   std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom) + "\n";
        }
        return out;
    }
    static uint32_t Sides(const GCtrl* window, const char* name)
    {
        GCtrl* child = window->FindChildByName(name, false);
        // Keeps the four side bits. A missing child gives 0xFF, which no four-bit value can equal,
        // so it is told apart from a border with no sides, 0x0.
        return child ? static_cast<GBorderCtrl*>(child)->GetBorderFlags() & 0xF : 0xFFu;
    }

    GRef<GPropertyInterface> plain;
};

TEST_F(WindowLayoutTest, FrameChildrenFollowTheWindowsFlagsAndState)
{
    // A window 120 x 80: the grip's default 20 x 20 corner is (100, 60)-(119, 79), the title bar 24 high.
    const uint32_t sizable = 0x3000000; // HSIZABLE | VSIZABLE in the first word
    struct Case
    {
        const char* what;
        uint32_t word1, word2;
        int state;
        std::string children; // first the child inserted last (each goes behind the one before it)
        uint32_t sides;       // the outer border's side flags (0xFF: none)
        uint32_t titleFlags;
    };
    // Built in the format of Children(), so that the strings can be compared whole.
    const std::string inner = "InnerBorder " + std::to_string(GFC_Control_EmptyBorder_Style) + " 0,0,119,79\n";
    auto line = [](const char* name, uint16_t style, const char* rect) {
        return std::string(name) + " " + std::to_string(style) + " " + rect + "\n";
    };
    const std::string grip = line("ResizeGrip", GFC_Control_StandardSizeGrip_Style, "100,60,119,79");
    // Style index 4 reads as NoBorder and Normal, 8 as SysBorder and Normal, 3 as the first kind
    // and Collapsed. The side mask varies with what the window allows: 0xF sizable both ways, 0xD
    // collapsed, 0xC not sizable, 0x0 maximised.
    const Case cases[] = {
        {"normal sizable with a close box", sizable, 0x10, 0,
         inner + grip + line("InFrameBorder", TestStyle(2, 0), "0,0,119,79") +
             line("TitleBar", TestStyle(1, 0), "0,0,119,23") + line("OuterBorder", TestStyle(0, 0), "0,0,119,79"),
         0xF, GFC_CF_TITLEBAR_CLOSEBOX},
        {"no border: the NoBorder styles, no outer border", sizable, 0x1010, 0,
         inner + grip + line("InFrameBorder", TestStyle(2, 4), "0,0,119,79") +
             line("TitleBar", TestStyle(1, 4), "0,0,119,23"),
         0xFF, GFC_CF_TITLEBAR_CLOSEBOX},
        {"maximised: not sizable, not movable, no grip, the restore box", sizable, 0x40, 2,
         inner + line("InFrameBorder", TestStyle(2, 2), "0,0,119,79") +
             line("TitleBar", TestStyle(1, 2), "0,0,119,23") + line("OuterBorder", TestStyle(0, 2), "0,0,119,79"),
         0x0, GFC_CF_TITLEBAR_MAXRESTOREBOX | 0x300 | 0x200000},
        {"collapsed: horizontally sizable, no inner border, the collapse-restore box", sizable, 0x80, 3,
         line("InFrameBorder", TestStyle(2, 3), "0,0,119,79") + line("TitleBar", TestStyle(1, 3), "0,0,119,23") +
             line("OuterBorder", TestStyle(0, 3), "0,0,119,79"),
         0xD, GFC_CF_TITLEBAR_COLLAPSERESTOREBOX | 0x400000},
        {"minimised: the minimise-restore box, the collapse box dropped", 0, 0xA0, 1,
         inner + line("InFrameBorder", TestStyle(2, 1), "0,0,119,79") +
             line("TitleBar", TestStyle(1, 1), "0,0,119,23") + line("OuterBorder", TestStyle(0, 1), "0,0,119,79"),
         0xC, GFC_CF_TITLEBAR_MINRESTOREBOX | 0x100000},
        {"no title bar, grip, in-frame or inner border", sizable | 0x4000000, 0x4500, 0,
         line("OuterBorder", TestStyle(0, 0), "0,0,119,79"), 0xB, 0},
        {"a system title bar without a system window: the SysBorder styles", 0, 0x200100, 0,
         inner + line("InFrameBorder", TestStyle(2, 8), "0,0,119,79") +
             line("TitleBar", TestStyle(1, 8), "0,0,119,23") + line("OuterBorder", TestStyle(0, 8), "0,0,119,79"),
         0xC, 0},
    };
    for (const Case& c : cases) {
        auto* window = Add(new GWindowCtrl(0x1100, GRect{10, 10, 129, 89}));
        window->SetWindowFlags(c.word1, c.word2);
        window->SetWindowState(c.state);
        // The result tells whether the run changed something: true here, where the children are
        // made.
        EXPECT_TRUE(WindowUpdateChildLayout(window, 0)) << c.what;
        EXPECT_EQ(Children(window), c.children) << c.what;
        EXPECT_EQ(Sides(window, "OuterBorder"), c.sides) << c.what;
        // A window without a title bar skips this check, so the titleFlags of that case are not
        // compared; the child list already shows that the bar is absent.
        if (GCtrl* bar = window->FindChildByName("TitleBar", false)) {
            EXPECT_EQ(static_cast<GTitleBarCtrl*>(bar)->GetTitleFlags(), c.titleFlags) << c.what;
        }
        // A second run with nothing changed changes nothing.
        EXPECT_FALSE(WindowUpdateChildLayout(window, 0)) << c.what;
        EXPECT_EQ(Children(window), c.children) << c.what;
        host->Desktop()->RemoveChild(window);
    }
}

// Starts from a finished layout and alters the window, the theme and the bar in turn. Kept
// children have to be updated in place, because the test holds plain pointers to them across the
// runs.
TEST_F(WindowLayoutTest, ChangesAreAppliedToTheChildrenThatStay)
{
    auto* window = Add(new GWindowCtrl(0x1100, GRect{0, 0, 119, 79}));
    window->SetWindowFlags(0x3000000, 0x10);
    window->SetTitle(GString(u"Title"));
    ASSERT_TRUE(WindowUpdateChildLayout(window, 0));
    auto* bar = static_cast<GTitleBarCtrl*>(window->FindChildByName("TitleBar", false));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetText().ToUtf8(), "Title");
    GCtrl* outer = window->FindChildByName("OuterBorder", false);
    // Resized, disabled, a grip of its own size and a temporary child: each reaches the children kept.
    window->SetPlacement(0x1100, GRect{0, 0, 159, 99});
    // Both flag words are read back and passed in again with the disabled bit added, so the
    // sizable bits from above stay set.
    window->SetCtrlFlags(window->GetFlagWord1() | static_cast<uint32_t>(GFC_CF_DISABLED), window->GetFlagWord2());
    // The grip sits in the bottom right corner of the window, now 160 x 100: 159 - 30 + 1 = 130
    // and 99 - 10 + 1 = 90, hence 130,90 - 159,99 below.
    plain->Properties().SetSize(GFC_Control_Window_Size_ResizeGrip, GSize{30, 10});
    auto* temporary = new GCtrl();
    temporary->SetName("Temp_Menu");
    Add(temporary, window);
    // This run passes 1, where the others pass 0, and has to take away the temporary child. Its
    // pointer may be stale afterwards, so the child is looked up by name.
    EXPECT_TRUE(WindowUpdateChildLayout(window, 1));
    EXPECT_EQ(window->FindChildByName("Temp_Menu", false), nullptr);
    EXPECT_EQ(window->FindChildByName("OuterBorder", false), outer);
    EXPECT_EQ(outer->GetRect(), (GRect{0, 0, 159, 99}));
    EXPECT_FALSE(outer->IsEnabled());
    EXPECT_FALSE(bar->IsEnabled());
    EXPECT_EQ(bar->GetRect(), (GRect{0, 0, 159, 23}));
    EXPECT_EQ(window->FindChildByName("ResizeGrip", false)->GetRect(), (GRect{130, 90, 159, 99}));
    // Without the outer-border style ids the outer border goes.
    const char* const states[4] = {"Normal", "Minimized", "Maximized", "Collapsed"};
    // Covers three kinds in groups of four states: 6 is in the second group and 6 % 4 = 2, so it
    // removes NoBorderMaximized. The ids of the other parts stay.
    for (int i = 0; i < 12; ++i)
        plain->Properties().Remove(
            GPropertyId::FindByName((std::string("GFC_CtrlTheme_Bitmap_Control_Window_StyleId_OuterBorder_") +
                                     (i < 4   ? ""
                                      : i < 8 ? "NoBorder"
                                              : "SysBorder") +
                                     states[i % 4])
                                        .c_str()));
    // The border object itself is still in the theme; missing style ids are enough for the layout
    // to drop the child. The outer pointer is not used from here on.
    EXPECT_TRUE(WindowUpdateChildLayout(window, 0));
    EXPECT_EQ(window->FindChildByName("OuterBorder", false), nullptr);
    // A title bar's thickness and margins give its height.
    bar->Properties().SetInt(GFC_Control_TitleBar_Size_BarThickness, 18);
    // Set on the bar's own properties, not in the theme. The height is 18 + 2 + 3 = 23, so the
    // last row is 22.
    bar->Properties().SetMargin(GFC_Control_TitleBar_Size_Margin, GRectMargin{0, 2, 0, 3});
    EXPECT_TRUE(WindowUpdateChildLayout(window, 0));
    EXPECT_EQ(bar->GetRect(), (GRect{0, 0, 159, 22}));
}

TEST_F(WindowLayoutTest, InstallFillsTheDefaultWindowAndSizeGripStyles)
{
    // The renderers are declared before the target and so are destroyed after it. Install puts
    // their addresses into the target's styles, so they have to outlive it.
    GWindowCtrlRenderer_Bitmap window;
    GSizeGripCtrlRenderer_Bitmap grip;
    GRef<GPropertyInterface> target;
    target.Adopt(new GPropertyInterface());
    // Install needs the default style of its control to be there already and fails while the
    // target has none.
    EXPECT_FALSE(window.Install(target.Get(), 0));
    EXPECT_FALSE(grip.Install(target.Get(), 0));
    for (uint16_t id : {GFC_Control_DefaultWindow_Style, GFC_Control_DefaultSizeGrip_Style}) {
        GRef<GPropertyInterface> style;
        style.Adopt(new GPropertyInterface());
        // The target has to keep its own reference, because the local one ends with each turn of
        // the loop.
        target->Properties().SetObject(id, style.Get());
    }
    ASSERT_TRUE(window.Install(target.Get(), 0));
    ASSERT_TRUE(grip.Install(target.Get(), 0));
    const GPropertyMap& map = target->GetStyle(GFC_Control_DefaultWindow_Style)->Properties();
    ASSERT_NE(map.Find(GFC_CtrlTheme_Bitmap_Control_Window_Update_ChildLayout), nullptr);
    // Both sides become void* so that the addresses can be compared whatever function type the
    // entry is stored as.
    EXPECT_EQ(reinterpret_cast<void*>(map.Find(GFC_CtrlTheme_Bitmap_Control_Window_Update_ChildLayout)->function),
              reinterpret_cast<void*>(&WindowUpdateChildLayout));
    EXPECT_EQ(map.Find(GFC_CtrlTheme_Bitmap_Control_Window_Renderer_Control)->object, &window);
    // One empty border serves as inner, title-bar and in-frame border.
    GObject* inner = map.Find(GFC_CtrlTheme_Bitmap_Control_Window_Child_InnerBorder)->object;
    EXPECT_EQ(map.Find(GFC_CtrlTheme_Bitmap_Control_Window_Child_TitleBarBorder)->object, inner);
    EXPECT_EQ(map.Find(GFC_CtrlTheme_Bitmap_Control_Window_Child_InFrameBorder)->object, inner);
    EXPECT_EQ(static_cast<GBorderCtrl*>(inner)->GetStyleId(), GFC_Control_EmptyBorder_Style);
    // No caption: the kit's border would show it as a title.
    EXPECT_EQ(static_cast<GBorderCtrl*>(inner)->GetCaption().ToUtf8(), "");
    auto* title = static_cast<GCtrl*>(map.Find(GFC_CtrlTheme_Bitmap_Control_Window_Child_TitleBar)->object);
    // The map stores a plain object, so the class id is what proves that the pattern is a title
    // bar.
    EXPECT_TRUE(title->IsKindOf(GTitleBarCtrl::StaticType()->classId));
    EXPECT_EQ(title->GetStyleId(), GFC_Control_StandardTitleBar_Style);
    EXPECT_TRUE(static_cast<GCtrl*>(map.Find(GFC_CtrlTheme_Bitmap_Control_Window_Child_ResizeGrip)->object)
                    ->IsKindOf(GSizeGripCtrl::StaticType()->classId));
    EXPECT_EQ(target->GetStyle(GFC_Control_DefaultSizeGrip_Style)
                  ->FindProperty(GFC_CtrlTheme_Bitmap_Control_SizeGrip_Renderer_Control)
                  ->object,
              &grip);
}

} // namespace
} // namespace talveri::test
