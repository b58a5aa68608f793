// The title-bar renderer: the arrangement of its three groups (stretchable items, shares, minimums, absolute
// and relative centring, dropped margins), the placement of its children, its size, its positional segments and
// their painting and region under the window-off rule, and the child layout with its buttons and their requests.

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GTitleBarButtonTable.h"
#include "client/theme/renderers/GTitleBarCtrlRenderer_Bitmap.h"

#include "tests/client/theme/renderers/FrameRendererFixture.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GButtonCtrl.h>
#include <gfc/GFlags.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GTitleBarCtrl.h>
#include <gfc/GWindowCtrl.h>

#include <climits>

namespace talveri::test {
namespace {

// A child that answers chosen preferred (kind 1) and minimum (kind 2) sizes.
class SizedCtrl : public GCtrl
{
public:
    SizedCtrl(const char* name, int preferred, int minimum) : m_iPreferred(preferred), m_iMinimum(minimum)
    {
        SetName(name);
    }
    bool CalcPreferredSize(GSize& out, int sizeKind) override
    {
        out = GSize{sizeKind == 2 ? m_iMinimum : m_iPreferred, 10};
        return true;
    }

private:
    int m_iPreferred, m_iMinimum;
};

class TitleBarRendererTest : public FrameRendererFixture
{
protected:
    GTitleBarCtrl* NewBar(int width, int height = 20)
    {
        return Add(new GTitleBarCtrl(0x1100, GRect{0, 0, width - 1, height - 1}));
    }
    // Each child's rectangle by name, in group order, after collecting, arranging and placing in the bar.
    static std::string Arrange(GTitleBarCtrl* bar, TitleBarLayout& layout)
    {
        CollectTitleBarItems(bar, layout, bar->GetHeight());
        ArrangeTitleBarItems(layout, bar->GetWidth());
        PlaceTitleBarItems(bar, layout, bar->GetLocalRect());
        std::string out;
        for (const auto& group : layout.groups)
            for (const TitleBarItem& item : group) {
                const GRect& r = item.child->GetRect();
                out += item.child->GetName() + " " + std::to_string(r.left) + ".." + std::to_string(r.right) + "\n";
            }
        return out + "gaps " + std::to_string(layout.gapLeftCenter) + " " + std::to_string(layout.gapCenterRight);
    }
};

TEST_F(TitleBarRendererTest, ArrangementSharesTheFreeWidth)
{
    Load("");
    struct Item
    {
        const char* name;
        int preferred, minimum;
        int32_t align; // -1: unset
        int32_t width; // 0: unset
    };
    struct Case
    {
        const char* what;
        int barWidth;
        bool relative;
        std::vector<Item> items;
        std::string expected;
    };
    const int32_t stretchyLeft = static_cast<int32_t>(GFC_BITMAPTHEME_STRETCHY);
    const Case cases[] = {
        // Fixed 16 + 1 spacing, free 183: the title takes its 80, the 103 left go to the gaps, the odd one left.
        {"title left, close right, relative",
         200,
         true,
         {{"CloseButton", 0, 0, 1, 16}, {"Text", 80, 30, -1, 0}},
         "Text 0..79\nCloseButton 184..199\ngaps 52 51"},
        // The same under absolute centring: t = 100, the empty centre group sits at 100.
        {"title left, close right, absolute",
         200,
         false,
         {{"CloseButton", 0, 0, 1, 16}, {"Text", 80, 30, -1, 0}},
         "Text 0..79\nCloseButton 184..199\ngaps 19 84"},
        // A title wider than the share takes the share.
        {"a wide title takes the share",
         200,
         true,
         {{"CloseButton", 0, 0, 1, 16}, {"Text", 300, 30, -1, 0}},
         "Text 0..182\nCloseButton 184..199\ngaps 0 0"},
        // Absolute centring over the left group: t = 80 lies inside its 121, so all free width goes right.
        {"a centre that would overlap the left group",
         200,
         false,
         {{"Image", 0, 0, 2, 40}, {"Text", 120, 120, -1, 0}},
         "Text 0..119\nImage 121..160\ngaps 0 39"},
        // Shares of 49: the title's minimum 60 exceeds it and it keeps 60; the image gets the 39 left.
        {"a minimum over the share",
         100,
         true,
         {{"Image", 50, 10, stretchyLeft, 0}, {"Text", 80, 60, -1, 0}},
         "Image 0..38\nText 40..99\ngaps 0 0"},
        // No room: every stretchable item keeps its minimum, the gaps are 0.
        {"no room",
         100,
         true,
         {{"Image", 80, 50, stretchyLeft, 0}, {"Text", 100, 90, -1, 0}},
         "Image 0..49\nText 51..140\ngaps 0 0"},
        // Equal indices keep table order (Close before Min), then Image, then Text.
        {"equal indices keep table order",
         200,
         true,
         {{"Text", 20, 20, 0, 20}, {"Image", 0, 0, 0, 10}, {"MinButton", 0, 0, 0, 10}, {"CloseButton", 0, 0, 0, 10}},
         "CloseButton 0..9\nMinButton 11..20\nImage 22..31\nText 33..52\ngaps 74 73"},
    };
    for (const Case& c : cases) {
        GTitleBarCtrl* bar = NewBar(c.barWidth);
        bar->Properties().SetInt(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_CenterItem_Relative_Default,
                                 c.relative ? 1 : 0);
        for (const Item& item : c.items) {
            Add(new SizedCtrl(item.name, item.preferred, item.minimum), bar);
            std::string word = std::string(item.name) == "Text" ? "Label" : item.name;
            if (word == "MinButton")
                word = "MinimizeButton";
            if (item.align >= 0)
                bar->Properties().SetInt(
                    GPropertyId::FindByName(("GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_" + word + "_Align").c_str()),
                    item.align);
            if (item.width)
                bar->Properties().SetInt(
                    GPropertyId::FindByName(("GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_" + word + "_Width").c_str()),
                    item.width);
        }
        TitleBarLayout layout;
        EXPECT_EQ(Arrange(bar, layout), c.expected) << c.what;
        host->Desktop()->RemoveChild(bar);
    }
}

TEST_F(TitleBarRendererTest, SizeDropsTheEmptyCentresMarginsWhenShort)
{
    Load("");
    GTitleBarCtrl* bar = NewBar(200);
    Add(new SizedCtrl("Text", 80, 30), bar);
    bar->Properties().SetInt(GFC_Control_TitleBar_Size_BarThickness, 20);
    bar->Properties().SetMargin(GFC_Control_TitleBar_Size_Margin, GRectMargin{2, 1, 3, 1});
    bar->Properties().SetInt(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CenterItem_Width_Default, 10);
    bar->Properties().SetMargin(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CenterItem_Margin_Default,
                                GRectMargin{5, 0, 5, 0});
    GTitleBarCtrlRenderer_Bitmap renderer;
    struct Case
    {
        int kind;
        GSize expected;
    };
    const Case cases[] = {
        // Minimum: one pixel of room drops the empty centre's 10 of margins; the title at its minimum 30.
        {2, GSize{2 + 3 + 30, 20}},
        // Preferred: room enough, the centre keeps its margins; the title at its preferred 80.
        {1, GSize{2 + 3 + 80 + 10, 20}},
        // Kind 4: the largest size; any other kind: the margins alone.
        {4, GSize{INT_MAX, INT_MAX}},
        {3, GSize{5, 20}},
    };
    for (const Case& c : cases) {
        GSize size;
        EXPECT_TRUE(renderer.GetSize(size, c.kind, bar));
        EXPECT_EQ(size, c.expected) << c.kind;
    }
}

TEST_F(TitleBarRendererTest, SegmentsPaintUnderTheWindowOffRule)
{
    AddImage("left.tga", 0xFF000001);
    AddImage("right.tga", 0xFF000002);
    AddImage("leftoff.tga", 0xFF000003);
    AddImage("full.tga", 0xFF000004);
    const std::string colours = "style GFC_Control_DefaultTitleBar_Style { "
                                "GFC_Control_TitleBar_Color_Inner_Default = GColor(0xFF0000D0); "
                                "GFC_Control_TitleBar_Color_Inner_Winoff = GColor(0xFF0000E0); "
                                "GFC_Control_TitleBar_Color_Inner_WinoffDisable = GColor(0xFF0000F0); "
                                "GFC_Control_TitleBar_Combine_Inner_Winoff = GColorCombine(Source, Source); "
                                "GFC_Control_TitleBar_Combine_Inner_WinoffDisable = GColorCombine(Source, Source); "
                                "GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_CenterItem_Relative_Default = 1; }\n";
    const std::string segments = Skin("GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_LeftItem_Default", "left.tga") +
                                 Skin("GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_RightItem_Default", "right.tga");
    auto makeBar = [&] {
        GTitleBarCtrl* bar = NewBar(200);
        Add(new SizedCtrl("Text", 80, 30), bar);
        Add(new SizedCtrl("CloseButton", 0, 0), bar);
        bar->Properties().SetInt(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_CloseButton_Align, 1);
        bar->Properties().SetInt(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CloseButton_Width, 16);
        return bar;
    };
    GTitleBarCtrlRenderer_Bitmap renderer;
    // Left 81 (the title and its spacing), the gaps 103 between, right 16: the bar is off, the Default segment
    // skins stand in, and the segment without a skin takes the Winoff colour.
    Load(segments + colours);
    GTitleBarCtrl* bar = makeBar();
    ASSERT_EQ(bar->GetCtrlFlags() & GFC_CF_WINDOWACTIVE, 0u);
    EXPECT_EQ(Describe(Ops(renderer, bar)),
              "blit FF000001 0,0,80,19\nfill FF0000E0 81,0,183,19\nblit FF000002 184,0,199,19\n");
    GRegionSet regions;
    EXPECT_TRUE(renderer.GetRegion(regions, 1, bar));
    EXPECT_EQ(regions.regions[0].Area(), (81 + 16) * 20);
    bar->SetCtrlFlags(bar->GetFlagWord1() | static_cast<uint32_t>(GFC_CF_DISABLED), bar->GetFlagWord2());
    EXPECT_EQ(Describe(Ops(renderer, bar)),
              "blit FF000001 0,0,80,19\nfill FF0000F0 81,0,183,19\nblit FF000002 184,0,199,19\n");
    host->Desktop()->RemoveChild(bar);
    // A Winoff segment skin wins while the bar is off.
    Load(segments + Skin("GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_LeftItem_Winoff", "leftoff.tga") + colours);
    bar = makeBar();
    EXPECT_EQ(Describe(Ops(renderer, bar)).substr(0, 24), "blit FF000003 0,0,80,19\n");
    host->Desktop()->RemoveChild(bar);
    // A full skin is all that is drawn.
    Load(segments + Skin("GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_Full_Default", "full.tga") + colours);
    bar = makeBar();
    EXPECT_EQ(Describe(Ops(renderer, bar)), "blit FF000004 0,0,199,19\n");
}

TEST_F(TitleBarRendererTest, ChildLayoutMakesTheWantedButtonsAndForwardsTheirRequests)
{
    GRef<GPropertyInterface> plain;
    plain.Adopt(new GPropertyInterface());
    GPropertyMap& map = plain->Properties();
    GRef<GButtonCtrl> button;
    button.Adopt(new GButtonCtrl());
    for (const GTitleBarButton* row = GetTitleBarButtonTable(); row->name; ++row)
        map.SetObject(row->childTemplate, button.Get());
    GRef<GImageCtrl> image;
    image.Adopt(new GImageCtrl());
    map.SetObject(GFC_Control_TitleBar_Child_Image, image.Get());
    GRef<GLabelCtrl> label;
    label.Adopt(new GLabelCtrl());
    map.SetObject(GFC_Control_TitleBar_Child_Text, label.Get());
    GRef<GBorderCtrl> border;
    border.Adopt(new GBorderCtrl());
    map.SetObject(GFC_Control_TitleBar_Child_Border, border.Get());
    map.SetInt(GFC_Control_TitleBar_StyleId_Border, GFC_Control_EmptyBorder_Style);
    map.SetInt(GFC_Control_TitleBar_StyleId_MinimizeButton, GFC_Control_ImageButton_Style);
    GPropertyValue tip;
    tip.kind = GPropertyValue::Text;
    tip.text = u"Close";
    map.Set(GFC_Control_TitleBar_Text_ToolTip_CloseButton, tip);
    map.SetInt(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_CloseButton_Align, 1);
    map.SetInt(GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_MinimizeButton_Align, 1);
    map.SetInt(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CloseButton_Width, 16);
    map.SetInt(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_MinimizeButton_Width, 16);
    map.SetInt(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_Image_Width, 18);
    map.SetInt(GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_Label_Width, 50);
    GSetCurrentTheme(plain.Get());

    auto* spy = Add(new plat::testing::GfcSpyCtrl(GRect{0, 0, 199, 149}));
    auto* window = Add(new GWindowCtrl(0x1100, GRect{0, 0, 159, 99}), spy);
    window->SetWindowFlags(0x1000000, 0x1500); // horizontally sizable, in the normal state
    auto* bar = Add(new GTitleBarCtrl(0x1100, GRect{0, 0, 159, 19}), window);
    bar->SetTitleFlags(GFC_CF_TITLEBAR_CLOSEBOX | GFC_CF_TITLEBAR_MINBOX);
    bar->SetText(GString(u"Status"));
    GBitmap* picture = GBitmap::Create(8, 8);
    bar->SetImage(picture);
    picture->Release();
    bar->AddMessageLink(GFC_Control_TitleBar_Message_OnSystemRequest, "../..",
                        GFC_Control_TitleBar_Message_OnSystemRequest, kGLinkPassParameters);
    ASSERT_TRUE(TitleBarUpdateChildLayout(bar, 0));
    // Left: Image 18 and Text 50, each with its spacing of 1 (70); right: Close (first in table order) and Min,
    // 16 each with one spacing (33). Free 57; absolute centring of the empty centre at 80 puts 10 before it.
    std::string children;
    for (int i = 0; i < bar->GetChildCount(); ++i) {
        const GCtrl* child = bar->GetChild(i);
        children += child->GetName() + " " + std::to_string(child->GetRect().left) + ".." +
                    std::to_string(child->GetRect().right) + "\n";
    }
    EXPECT_EQ(children, "Text 19..68\nImage 0..17\nMinButton 144..159\nCloseButton 127..142\nBorder 0..159\n");
    auto* close = static_cast<GButtonCtrl*>(bar->FindChildByName("CloseButton", false));
    auto* minimise = static_cast<GButtonCtrl*>(bar->FindChildByName("MinButton", false));
    EXPECT_EQ(close->GetToolTipText().ToUtf8(), "Close");
    EXPECT_EQ(close->GetStyleId(), GFC_Control_StandardButton_Style);
    EXPECT_EQ(minimise->GetStyleId(), GFC_Control_ImageButton_Style);
    EXPECT_NE(close->GetFlagWord1() & GFC_CF_NONCLIENT, 0u);
    EXPECT_EQ(static_cast<GLabelCtrl*>(bar->FindChildByName("Text", false))->GetText().ToUtf8(), "Status");
    // The border: horizontally sizable from the window, movable both ways.
    EXPECT_EQ(static_cast<GBorderCtrl*>(bar->FindChildByName("Border", false))->GetBorderFlags() & 0xF, 0xDu);
    // A press of each button reaches the window's side as the row's request.
    close->Execute();
    minimise->Execute();
    std::vector<std::string> requests;
    for (const std::string& line : spy->log)
        if (line.find("OnSystemRequest") != std::string::npos)
            requests.push_back(line);
    EXPECT_EQ(requests, (std::vector<std::string>{"message GFC_Control_TitleBar_Message_OnSystemRequest 0",
                                                  "message GFC_Control_TitleBar_Message_OnSystemRequest 1"}));
    // Nothing changed: no change. Then the minimise box and the image go.
    EXPECT_FALSE(TitleBarUpdateChildLayout(bar, 0));
    bar->SetTitleFlags(GFC_CF_TITLEBAR_CLOSEBOX | GFC_CF_TITLEBAR_NOIMAGE);
    EXPECT_TRUE(TitleBarUpdateChildLayout(bar, 0));
    EXPECT_EQ(bar->FindChildByName("MinButton", false), nullptr);
    EXPECT_EQ(bar->FindChildByName("Image", false), nullptr);
    EXPECT_EQ(bar->FindChildByName("CloseButton", false)->GetRect(), (GRect{144, 0, 159, 19}));
    // A window that is not sizable: movable only. Collapsed, horizontally sizable even so.
    window->SetWindowFlags(0, 0x1500);
    EXPECT_TRUE(TitleBarUpdateChildLayout(bar, 0));
    EXPECT_EQ(static_cast<GBorderCtrl*>(bar->FindChildByName("Border", false))->GetBorderFlags() & 0xF, 0xCu);
    window->SetWindowState(GFC_CF_WINDOW_STATE_COLLAPSED);
    EXPECT_TRUE(TitleBarUpdateChildLayout(bar, 0));
    EXPECT_EQ(static_cast<GBorderCtrl*>(bar->FindChildByName("Border", false))->GetBorderFlags() & 0xF, 0xDu);
    window->SetWindowState(GFC_CF_WINDOW_STATE_MAXIMIZED);
    EXPECT_TRUE(TitleBarUpdateChildLayout(bar, 0));
    EXPECT_EQ(static_cast<GBorderCtrl*>(bar->FindChildByName("Border", false))->GetBorderFlags() & 0xF, 0xCu);
}

} // namespace
} // namespace talveri::test
