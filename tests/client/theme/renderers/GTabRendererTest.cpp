// The tab renderers through a compiled theme: installation, the skin style of a tab's place in the strip, the
// item skin by state with its fallbacks, the frame and baseline kept off the tabs, the item's sizes, cut skins,
// content clip and focus outline, and the caption's and image's looks.

#include "client/theme/renderers/GTabCtrlBitmapSkinStyleMapper.h"
#include "client/theme/renderers/GTabCtrlImageRenderer_Bitmap.h"
#include "client/theme/renderers/GTabCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTabCtrlTextRenderer_Bitmap.h"
#include "client/theme/renderers/GTabItemRenderer_Bitmap.h"
#include "client/theme/renderers/TabRendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GTextLayout.h>

#include "tests/client/theme/renderers/RendererFixture.h"

namespace talveri::test {
namespace {

struct TestTab : GTabCtrl
{
    explicit TestTab(const GRect& rect) : GTabCtrl(0x1100, rect) {}
    void SetWindowActive(bool active) { SetKitFlags(GFC_CF_WINDOWACTIVE, active); }
    void SetDisabled(bool disabled)
    {
        SetCtrlFlags(disabled ? GetFlagWord1() | 0x2u : GetFlagWord1() & ~0x2u, GetFlagWord2());
    }
};

constexpr GColor kFrame = 0xFF00A000, kSkinA = 0xFFA00000, kSkinB = 0xFF0000A0;

class TabRendererTest : public RendererFixture
{
protected:
    void LoadTab(const std::string& body, const std::string& tabStyle = "")
    {
        Load(body +
             "style GFC_Control_DefaultTab_Style { GFC_Control_Renderer_Control = "
             "GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Control; GFC_Control_Tab_Renderer_Item = "
             "GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Item; GFC_Control_Tab_Renderer_Text = "
             "GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Text; GFC_Control_Tab_Renderer_Image = "
             "GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Image; " +
             tabStyle + " }\n");
    }
    std::string Style(const std::string& name, const std::string& body)
    {
        return "style GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_" + name + " { " + body + " }\n";
    }
    // A tab with one item showing a 20 x 10 image and no caption: its natural size is the image's.
    TestTab* OneImageTab(int width, uint32_t word2 = 0)
    {
        auto* tab = Add(new TestTab(GRectFromSize(0, 0, width, 50)));
        tab->Init(nullptr, 0x110100, word2);
        image.Adopt(GBitmap::Create(20, 10));
        tab->SetImageList({image.Get()});
        tab->InsertItem(-1, u"", 0, 0);
        tab->SetWindowActive(true);
        return tab;
    }
    GRef<GBitmap> image;
};

TEST_F(TabRendererTest, InstallFillsTheDefaultTabStyle)
{
    LoadTab("");
    GPropertyInterface* style = theme->GetStyle(GFC_Control_DefaultTab_Style);
    auto object = [&](uint16_t id) {
        const GPropertyValue* value = style->FindProperty(id);
        return value ? value->object : nullptr;
    };
    EXPECT_TRUE(
        object(GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Control)->IsKindOf(GTabCtrlRenderer_Bitmap::ClassId()));
    EXPECT_TRUE(
        object(GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Text)->IsKindOf(GTabCtrlTextRenderer_Bitmap::ClassId()));
    EXPECT_TRUE(
        object(GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Image)->IsKindOf(GTabCtrlImageRenderer_Bitmap::ClassId()));
    EXPECT_TRUE(object(GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Item)->IsKindOf(GTabItemRenderer_Bitmap::ClassId()));
    const GPropertyValue* layout = style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Tab_Update_ChildLayout);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->function, nullptr);
    auto* button = static_cast<GButtonCtrl*>(object(GFC_CtrlTheme_Bitmap_Control_Tab_Child_UpButton));
    ASSERT_TRUE(button && button->IsKindOf(GButtonCtrl::StaticType()->classId));
    EXPECT_EQ(button->GetFlagWord1() & 0x80F0u, 0x8010u);
    EXPECT_EQ(button->GetMode(), 0x20u);
    EXPECT_EQ(button->GetStyleId(), GFC_Control_StandardButton_Style);
    for (uint16_t id : {static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Tab_Child_DownButton),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Tab_Child_LeftButton),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Tab_Child_RightButton)})
        EXPECT_EQ(object(id), button);
    GRef<GPropertyInterface> bare;
    bare.Adopt(new GPropertyInterface());
    GRef<GTabCtrlRenderer_Bitmap> renderer;
    renderer.Adopt(new GTabCtrlRenderer_Bitmap());
    EXPECT_FALSE(renderer->Install(bare.Get(), 0));
}

TEST_F(TabRendererTest, SkinStyleOfATabsPlaceInTheStrip)
{
    struct Case
    {
        uint32_t layout;
        int index;
    };
    const Case cases[] = {
        {0x2000, 0},                  // TopLevel Single, Begin
        {0x2000 | 0x300, 3},          // TopLevel Last
        {0x3000 | 0x300 | 0x20, 24},  // level bits 0x3000: the alignment's TopLevel Single, whatever the place
        {0x1000 | 0x200 | 0x20, 30},  // Center MidLevel Middle
        {0x100, 9},                   // BaseLevel First, no edge
        {0x30000, 14},                // BaseLevel SingleTwoEdge
        {0x10 | 0x300 | 0x20000, 70}, // End BaseLevel LastEndEdge: 48 + 12 + 9 + 1
        {0x200 | 0x10000, 18},        // BaseLevel MiddleBeginEdge
    };
    for (const Case& c : cases)
        EXPECT_EQ(GTabCtrlRenderer_Bitmap::TabSkinStyleIndex(c.layout), c.index) << std::hex << c.layout;

    // The only tab of a top strip, as wide as the strip: both edges, the SingleTwoEdge style.
    LoadTab(Style("Top_Begin_BaseLevel_SingleTwoEdge",
                  "GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinMinCutSize_Default = 7;") +
            Style("Bottom_Begin_BaseLevel_SingleBeginEdge",
                  "GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinMinCutSize_Default = 9;"));
    TestTab* tab = OneImageTab(20);
    const uint32_t word = tab->GetItemPlacementWord(0);
    EXPECT_EQ(word, 0x4u | 0x30000u);
    GPropertyInterface* style = GTabCtrlRenderer_Bitmap::SelectTabSkinStyle(word, tab);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinMinCutSize_Default)->number, 7);
    // A wider strip on the bottom side: the begin edge only, from the Bottom table.
    TestTab* bottom = OneImageTab(60, 1);
    const uint32_t bottomWord = bottom->GetItemPlacementWord(0);
    EXPECT_EQ(bottomWord, 0x4u | 0x10000u);
    style = GTabCtrlRenderer_Bitmap::SelectTabSkinStyle(bottomWord, bottom);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinMinCutSize_Default)->number, 9);
    EXPECT_EQ(GTabCtrlRenderer_Bitmap::SelectTabSkinStyle(0x100, bottom), nullptr);
}

TEST_F(TabRendererTest, ItemSkinByStateAndItsFallbacks)
{
    LoadTab("");
    TestTab* tab = OneImageTab(60);
    struct Case
    {
        uint32_t options, layout;
        bool disabled, windowActive;
        int index;
    };
    const Case cases[] = {
        {0, 0x8, false, true, 1},   // pressed
        {0, 0x1, false, true, 2},   // hot
        {0, 0x1, true, true, 10},   // hot in a disabled tab: Default, + 10
        {0x1, 0x9, false, true, 3}, // a disabled item stays Itemdisable
        {0, 0x4, false, true, 4},   // selected
        {0, 0xC, false, true, 5},   // selected and pressed
        {0, 0x6, false, true, 8},   // selected and focused
        {0, 0x7, false, true, 9},   // selected, focused and hot
        {0x1, 0x6, false, true, 7}, // focus does not count for a disabled item
        {0, 0x8, true, false, 31},  // WinoffDisablePress
    };
    for (const Case& c : cases) {
        tab->SetDisabled(c.disabled);
        tab->SetWindowActive(c.windowActive);
        EXPECT_EQ(GTabCtrlRenderer_Bitmap::TabItemSkinIndex(c.options, c.layout, tab), c.index) << c.index;
    }
    // A disabled tab in an inactive window showing a pressed tab: 31, then 11, 21 and 1.
    struct Fallback
    {
        std::vector<std::string> set;
        bool disabled, windowActive;
        const char* expected; // null: none
    };
    const Fallback fallbacks[] = {
        {{"Press"}, true, false, "Press"},
        {{"Press", "WinoffPress"}, true, false, "WinoffPress"},
        {{"Press", "WinoffPress", "DisablePress"}, true, false, "DisablePress"},
        {{"Press"}, true, true, "Press"},    // active, disabled: the item state's entry
        {{"Press"}, false, false, "Press"},  // inactive, enabled: likewise
        {{"Default"}, false, true, nullptr}, // active and enabled: no fallback at all
    };
    for (const Fallback& f : fallbacks) {
        std::string skins;
        GColor color = 0xFF000010;
        for (const std::string& state : f.set)
            skins += Skin("GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_" + state, color++);
        GRef<GPropertyInterface> style;
        LoadTab(Style("Top_Begin_BaseLevel_Single", skins));
        tab = OneImageTab(60);
        tab->SetDisabled(f.disabled);
        tab->SetWindowActive(f.windowActive);
        GPropertyInterface* chosen = GTabCtrlRenderer_Bitmap::SelectTabSkinStyle(0, tab);
        ASSERT_NE(chosen, nullptr);
        const GTabCtrlBitmapSkinStyleMapper mapper(tab, chosen);
        GCtrlBitmapSkin* skin = GTabCtrlRenderer_Bitmap::ResolveTabItemSkin(kTabSkinFull, 0, 0x8, tab, mapper);
        if (!f.expected) {
            EXPECT_EQ(skin, nullptr);
            continue;
        }
        const uint16_t id =
            GPropertyId::FindByName((std::string("GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Full_") + f.expected).c_str());
        EXPECT_EQ(skin, mapper.GetSkin(id)) << f.expected;
        EXPECT_NE(skin, nullptr) << f.expected;
    }
}

TEST_F(TabRendererTest, FrameAndBaselineNeverCoverTheTabs)
{
    // e = 10 (the image's height); the only tab covers {0, 0, 19, 9}.
    struct Case
    {
        uint32_t word2; // strip side and body mode
        std::string sizes;
        int firstRow, lastRow; // of the body in the column x = 40, right of the tab
        bool underTab;         // the body reaches rows the tab covers
    };
    const Case cases[] = {
        {0, "GFC_Control_Tab_Size_Top_FrameExtent = GRectMargin(0, 2, 0, 0);", 8, 49, true}, // frame reaches 2 up
        {0, "", 10, 49, false},                                                              // frame starts at e
        {0x100, "GFC_Control_Tab_Size_Top_Baseline = 3; GFC_Control_Tab_Size_Top_BaselineExtent = 1;", 9, 12, true},
        {0x200, "", -1, -1, false}, // neither
    };
    for (const Case& c : cases) {
        LoadTab(Style("Top_Begin_BaseLevel_SingleBeginEdge",
                      Skin("GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Frame_Default", kFrame) +
                          Skin("GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Baseline_Default", kFrame)),
                c.sizes);
        TestTab* tab = OneImageTab(60, c.word2);
        ASSERT_EQ(tab->GetStripThickness(), 10);
        GDrawContext context = NewContext();
        ASSERT_TRUE(tab->GetRenderer()->Paint(context, tab, tab->GetLocalRect(), GDrawPass()));
        GBitmap* screen = Rasterise(context);
        int first = -1, last = -1;
        for (int y = 0; y < 50; ++y)
            if (screen->GetPixel(40, y) == kFrame) {
                if (first < 0)
                    first = y;
                last = y;
            }
        EXPECT_EQ(first, c.firstRow) << c.word2 << c.sizes;
        EXPECT_EQ(last, c.lastRow) << c.word2 << c.sizes;
        for (int y = 0; y < 10; ++y)
            EXPECT_NE(screen->GetPixel(10, y), kFrame) << y; // never over the tab
        if (c.underTab) {
            EXPECT_EQ(screen->GetPixel(25, c.firstRow), kFrame);
        }
        host->Desktop()->RemoveChild(tab);
    }
}

TEST_F(TabRendererTest, ItemSizesFromContentArrangementAndStyle)
{
    LoadTab(Style("Top_Begin_BaseLevel_Single",
                  "GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinSizeExtent_Default = GRectMargin(3, 1, 4, 0);"
                  " GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinExtent_Select = GRectMargin(5, 6, 7, 8);"
                  " GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinMinCutOffAmount_Select = 4;"));
    TestTab* tab = OneImageTab(100);
    const GString caption(u"Tab");
    GTextLayout measure(caption.GetBuffer(), 3, tab->GetFont(), GRectFromSize(0, 0, 0x7FFFFFFE, 0x7FFFFFFE),
                        kGTextOneLine);
    const GSize St = measure.Measure();
    GTabItemRenderer_Bitmap item;
    struct Case
    {
        uint32_t options;
        uint32_t word2;
        uint32_t layout;
        GSize natural;
        GSize selected;
    };
    const Case cases[] = {
        // Side by side (0x2000000), centred down (0x100000): image + space 2 + caption; the size extent added.
        {0x2000000 | 0x100000, 0, 0, GSize{20 + 2 + St.width + 7, std::max(10, St.height) + 1},
         GSize{20 + 2 + St.width, std::max(10, St.height)}},
        // Stacked (0x200000) and across the larger (0x1000000).
        {0x1000000 | 0x200000, 0, 0, GSize{std::max(20, St.width) + 7, St.height + 10 + 2 + 1},
         GSize{std::max(20, St.width), St.height + 10 + 2}},
        // The same on a left strip (no style there): the dimensions exchanged, no extent.
        {0x1000000 | 0x200000, 2, 0, GSize{St.height + 10 + 2, std::max(20, St.width)},
         GSize{St.height + 10 + 2, std::max(20, St.width)}},
    };
    for (const Case& c : cases) {
        tab->Init(nullptr, 0x110100, c.word2);
        GTabItemSize size;
        ASSERT_TRUE(item.GetItemSize(size, c.options, caption, 0, tab, c.layout));
        EXPECT_EQ(size.natural, c.natural) << std::hex << c.options << " " << c.word2;
        EXPECT_EQ(size.selected, c.selected) << std::hex << c.options << " " << c.word2;
        EXPECT_EQ(size.options, c.options);
        if (c.word2 == 0) {
            EXPECT_EQ(size.extentDefault.left, 2); // no SkinExtent_Default: the default
            EXPECT_EQ(size.extentSelected.bottom, 8);
            EXPECT_EQ(size.cutOffSelected, 4u);
            EXPECT_EQ(size.cutSizeDefault, 1u);
        } else {
            EXPECT_EQ(size.extentSelected.left, 4);
            EXPECT_EQ(size.extentSelected.bottom, 0);
        }
    }
}

TEST_F(TabRendererTest, CutTabsTakeTheirSkinsAndClipTheirContent)
{
    LoadTab(Style("Top_Begin_BaseLevel_Single",
                  Skin("GFC_CtrlTheme_Bitmap_Control_Tab_Skin_EndCut_Default", kSkinA) +
                      Skin("GFC_CtrlTheme_Bitmap_Control_Tab_Skin_BeginCut_Default", kSkinB) +
                      "GFC_CtrlTheme_Bitmap_Control_Tab_Size_EndCut_ClipMargin_Default = GRectMargin(1, 2, 3, 4);"));
    TestTab* tab = OneImageTab(100);
    GTabItemRenderer_Bitmap item;
    const GRect full{10, 0, 49, 19};
    struct Case
    {
        GRect visible;
        GColor skin; // at (12, 2), on the full rectangle
        GRect clip;  // of the image's blit
    };
    const Case cases[] = {
        {GRect{10, 0, 39, 19}, kSkinA, GRect{11, 2, 46, 15}}, // same corner, shorter: EndCut and its margin
        {GRect{20, 0, 49, 19}, kSkinB, GRect{10, 0, 49, 19}}, // cut at the start: BeginCut, no margin set
        {GRect{10, 0, 29, 19}, kSkinA, GRect{12, 2, 47, 19}}, // a block wider than the content: the content margin
    };
    for (const Case& c : cases) {
        GDrawContext context = NewContext();
        ASSERT_TRUE(item.PaintItem(0, GString(u""), 0, tab, context, c.visible, full, 0, GRect{0, 0, 199, 159}, 0));
        EXPECT_EQ(Rasterise(context)->GetPixel(12, 2), c.skin);
        const GDrawOp* blit = nullptr;
        for (const GDrawOp& op : context.Operations())
            if (op.bitmap == image.Get())
                blit = &op;
        ASSERT_TRUE(blit);
        EXPECT_EQ(blit->clip, c.clip);
    }
    // A whole tab without a Full skin draws no skin, and its content is not clipped.
    GDrawContext whole = NewContext();
    item.PaintItem(0, GString(u""), 0, tab, whole, full, full, 0, GRect{0, 0, 199, 159}, 0);
    for (const GDrawOp& op : whole.Operations()) {
        EXPECT_EQ(op.bitmap, image.Get());
        EXPECT_EQ(op.clip, (GRect{0, 0, 199, 159}));
    }
}

TEST_F(TabRendererTest, ContentPlacementAndFocusOutline)
{
    LoadTab("", "GFC_Control_Color_3DLook_Darkest = GColor(0xFF123456);");
    TestTab* tab = OneImageTab(100);
    GTabItemRenderer_Bitmap item;
    const GRect full{0, 0, 59, 29};
    auto imageBlit = [&](uint32_t options, uint32_t word1, uint32_t layout, GDrawContext& context) {
        tab->Init(nullptr, word1, 0);
        item.PaintItem(options, GString(u""), 0, tab, context, full, full, layout, GRect{0, 0, 199, 159}, 0);
        for (const GDrawOp& op : context.Operations())
            if (op.bitmap == image.Get())
                return op.rect;
        return GRect{};
    };
    // Content {2, 2, 57, 29} (margins 2, 2, 2, 0); the 20 x 10 block.
    struct Case
    {
        uint32_t options, word1;
        GRect expected;
    };
    const Case cases[] = {
        {0, 0x110100, GRect{2, 11, 21, 20}},                // the tab's default: centred down, at the left
        {0x1000 | 0x4000, 0x110000, GRect{20, 11, 39, 20}}, // the item's own: centred both ways
        {0x3000 | 0xC000, 0x110100, GRect{38, 20, 57, 29}}, // bottom right
        {0, 0x113300, GRect{38, 20, 57, 29}},               // the tab's default bottom (0x300) right (0x3000)
    };
    for (const Case& c : cases) {
        GDrawContext context = NewContext();
        EXPECT_EQ(imageBlit(c.options, c.word1, 0, context), c.expected) << std::hex << c.options << " " << c.word1;
    }
    // The focus outline of the content block (mode 0x40) grown by the default focus margin 2, dotted.
    GDrawContext focused = NewContext();
    imageBlit(0, 0x110140, kGTabItemFocused | kTabItemSelected, focused);
    const GDrawOp* outline = nullptr;
    for (const GDrawOp& op : focused.Operations())
        if (op.type == GDrawOpType::Outline)
            outline = &op;
    ASSERT_TRUE(outline);
    // Selected: no SkinSizeExtent_Select, so the same margins; the block {2, 11, 21, 20} grown by 2.
    EXPECT_EQ(outline->rect, (GRect{0, 9, 23, 22}));
    EXPECT_EQ(outline->color, 0xFF123456u);
    // Focus mode 0x10 (none) draws no outline.
    GDrawContext none = NewContext();
    imageBlit(0, 0x110110, kGTabItemFocused | kTabItemSelected, none);
    for (const GDrawOp& op : none.Operations())
        EXPECT_NE(op.type, GDrawOpType::Outline);
}

TEST_F(TabRendererTest, CaptionColoursByStateAndImageSizes)
{
    LoadTab("", "GFC_Control_Tab_Color_Text_Default = GColor(0xFF000001); GFC_Control_Tab_Color_Text_SelectRollover = "
                "GColor(0xFF000003); GFC_Control_Tab_Color_Text_DisableSelect = GColor(0xFF000005);"
                " GFC_Control_Tab_Color_Text_WinoffRollover = GColor(0xFF000007);"
                " GFC_Control_Tab_Color_TextShadow_Default = GColor(0xFF0000A0);"
                " GFC_Control_Tab_Size_Image = GSize(0, 16);");
    TestTab* tab = OneImageTab(100);
    struct Case
    {
        uint32_t contentFlags;
        bool disabled, windowActive;
        int index;
    };
    const Case cases[] = {
        {0, false, true, 0},   {0x4, false, true, 1}, {0x2, false, true, 2},  {0x6, false, true, 3},
        {0x1, false, true, 4}, {0x2, true, true, 5},  {0x4, false, false, 7}, {0x3, false, false, 11},
    };
    for (const Case& c : cases) {
        tab->SetDisabled(c.disabled);
        tab->SetWindowActive(c.windowActive);
        EXPECT_EQ(GTabCtrlTextRenderer_Bitmap::ColorIndex(tab, c.contentFlags), c.index) << c.index;
    }
    tab->SetDisabled(false);
    tab->SetWindowActive(true);
    GTabCtrlTextRenderer_Bitmap caption;
    auto colours = [&](uint32_t flags) {
        GDrawContext context = NewContext();
        caption.PaintItemContent(context, tab, GString(u"A"), nullptr, GRect{0, 0, 40, 20}, flags,
                                 GRect{0, 0, 199, 159}, GDrawPass());
        std::vector<GColor> out;
        for (const GDrawOp& op : context.Operations())
            if (out.empty() || out.back() != op.color)
                out.push_back(op.color);
        return out;
    };
    EXPECT_EQ(colours(0x6), (std::vector<GColor>{0xFF000003}));
    // The shadow pass needs the shadow's Dest combine.
    LoadTab("", "GFC_Control_Tab_Color_Text_Default = GColor(0xFF000001);"
                " GFC_Control_Tab_Color_TextShadow_Default = GColor(0xFF0000A0);"
                " GFC_Control_Tab_Combine_TextShadow_Default_Dest = GColorCombine(Source, Source);"
                " GFC_Control_Tab_Size_Image = GSize(0, 16);");
    tab = OneImageTab(100);
    EXPECT_EQ(colours(0), (std::vector<GColor>{0xFF0000A0, 0xFF000001}));

    // The image: a side of 0 in the size takes the image's own; a size unlike the image's stretches it.
    GTabCtrlImageRenderer_Bitmap picture;
    GSize size;
    ASSERT_TRUE(picture.GetItemContentSize(size, tab, GString(), image.Get(), 0, GSize{}));
    EXPECT_EQ(size, (GSize{20, 16}));
    GDrawContext context = NewContext();
    EXPECT_TRUE(picture.PaintItemContent(context, tab, GString(), image.Get(), GRect{5, 5, 24, 20}, 0,
                                         GRect{0, 0, 199, 159}, GDrawPass()));
    ASSERT_EQ(context.Operations().size(), 1u);
    EXPECT_EQ(context.Operations()[0].type, GDrawOpType::StretchBlit);
    EXPECT_EQ(context.Operations()[0].rect, (GRect{5, 5, 24, 20}));
    EXPECT_FALSE(picture.PaintItemContent(context, tab, GString(), nullptr, GRect{5, 5, 24, 20}, 0,
                                          GRect{0, 0, 199, 159}, GDrawPass()));
    ASSERT_TRUE(picture.GetItemContentSize(size, tab, GString(), nullptr, 0, GSize{}));
    EXPECT_EQ(size, (GSize{0, 0}));
}

} // namespace
} // namespace talveri::test
