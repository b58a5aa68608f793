// The split-panel and tool-tip renderers: one-touch button placement, the split panel's panes, divider and
// buttons in each state, and the tool tip's skins, region and text.

#include "client/theme/renderers/GSplitPanelCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GToolTipCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GToolTipCtrlTextRenderer_Bitmap.h"

#include "tests/client/theme/renderers/FrameRendererFixture.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GSplitPanelCtrl.h>
#include <gfc/GToolTipCtrl.h>

namespace talveri::test {
namespace {

TEST(PlaceOneTouchButtonTest, OffsetsAlongTheDivider)
{
    struct Case
    {
        int second;
        uint32_t align, other;
        int32_t offset, start, end; // the offset and the running offsets after it (from start 3, end 4)
    };
    // Divider 100 long, space 5, button 10 long.
    const Case cases[] = {
        {0, 0, 0, 3, 18, 4},  // left/top: at the start, which moves on by length and space
        {1, 1, 0, 86, 3, 19}, // right/bottom: measured from the far end, which moves on
        {0, 2, 2, 42, 3, 4},  // both centred: the first ends at 50 + 2 - 1 ...
        {1, 3, 2, 52, 3, 4},  // ... and the second starts at 52
        {0, 2, 0, 45, 3, 4},  // centred alone: its middle at the divider's
        {0, 5, 0, 0, 3, 4},   // any other value: 0
    };
    for (const Case& c : cases) {
        int32_t start = 3, end = 4;
        EXPECT_EQ(PlaceOneTouchButton(c.second, c.align, c.other, 10, 5, 100, start, end), c.offset) << c.align;
        EXPECT_EQ(start, c.start) << c.align;
        EXPECT_EQ(end, c.end) << c.align;
    }
}

class SplitPanelRendererTest : public FrameRendererFixture
{
protected:
    void SetUp() override
    {
        FrameRendererFixture::SetUp();
        plain.Adopt(new GPropertyInterface());
        GRef<GButtonCtrl> button;
        button.Adopt(new GButtonCtrl());
        for (uint16_t id : {GFC_Control_SplitPanel_Child_HDivider, GFC_Control_SplitPanel_Child_VDivider,
                            GFC_Control_SplitPanel_Child_OneTouchLeft, GFC_Control_SplitPanel_Child_OneTouchRight,
                            GFC_Control_SplitPanel_Child_OneTouchUp, GFC_Control_SplitPanel_Child_OneTouchDown})
            plain->Properties().SetObject(id, button.Get());
        // Style ids of the rows the cases use.
        plain->Properties().SetInt(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_HNormal_DividerButton, 61000);
        plain->Properties().SetInt(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_FullLeft_DividerButton, 61003);
        plain->Properties().SetInt(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_FullLeft_OneTouchRightButton, 61004);
        plain->Properties().SetInt(GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_FullLeft_OneTouchLeftButton, 61005);
        GSetCurrentTheme(plain.Get());
        spy = Add(new plat::testing::GfcSpyCtrl(GRect{0, 0, 199, 149}));
        panel = Add(new GSplitPanelCtrl(0x1100, GRect{0, 0, 199, 99}), spy);
        left = Add(new GCtrl(), panel);
        right = Add(new GCtrl(), panel);
        panel->SetPanes(left, right);
        panel->SetSplitValue(80);
        panel->SetDividerThickness(6);
    }
    void TearDown() override
    {
        GSetCurrentTheme(nullptr);
        plain.Reset();
        FrameRendererFixture::TearDown();
    }
    static std::string Describe(const GCtrl* control)
    {
        const GRect& r = control->GetRect();
        return control->GetName() + " " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom) + (control->IsVisible() ? "" : " hidden") +
               (control->IsEnabled() ? "" : " disabled") + " style " + std::to_string(control->GetStyleId());
    }

    GRef<GPropertyInterface> plain;
    plat::testing::GfcSpyCtrl* spy = nullptr;
    GSplitPanelCtrl* panel = nullptr;
    GCtrl* left = nullptr;
    GCtrl* right = nullptr;
};

TEST_F(SplitPanelRendererTest, PanesAndDividerFollowTheState)
{
    // Normal: the divider at the split value, the panes on either side; no one-touch buttons without the flag.
    EXPECT_TRUE(SplitPanelUpdateChildLayout(panel, 0));
    GCtrl* divider = panel->FindChildByName("HDivider", false);
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(Describe(divider), "HDivider 80,0,85,99 style 61000");
    EXPECT_EQ(left->GetRect(), (GRect{0, 0, 79, 99}));
    EXPECT_EQ(right->GetRect(), (GRect{86, 0, 199, 99}));
    EXPECT_EQ(divider->GetChildCount(), 0);
    EXPECT_FALSE(SplitPanelUpdateChildLayout(panel, 0));
    // While dragged, the divider follows the drag position.
    panel->SetDragging(true, 120);
    EXPECT_TRUE(SplitPanelUpdateChildLayout(panel, 0));
    EXPECT_EQ(divider->GetRect(), (GRect{120, 0, 125, 99}));
    panel->SetDragging(false);

    // Full top-left with one-touch buttons: the right pane hidden, the FullLeft styles, the right button disabled.
    panel->SetSplitFlags(GFC_CF_SPLITPANEL_STATE_FULLTL | GFC_CF_SPLITPANEL_ONETOUCH);
    EXPECT_TRUE(SplitPanelUpdateChildLayout(panel, 0));
    EXPECT_FALSE(right->IsVisible());
    EXPECT_EQ(left->GetRect(), (GRect{0, 0, 193, 99}));
    EXPECT_EQ(Describe(divider), "HDivider 194,0,199,99 style 61003");
    // Each button is the divider's thickness square; both aligned at the start: 0 and 0 + 6 + 5.
    ASSERT_EQ(divider->GetChildCount(), 2);
    EXPECT_EQ(Describe(divider->FindChildByName("OneTouchRight", false)), "OneTouchRight 0,0,5,5 disabled style 61004");
    EXPECT_EQ(Describe(divider->FindChildByName("OneTouchLeft", false)), "OneTouchLeft 0,11,5,16 style 61005");
    // Both centred: the first ends at 100 / 2 + 5 / 2 - 1, the second starts at 52.
    plain->Properties().SetInt(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Flag_OneTouchLeft_Align, 2);
    plain->Properties().SetInt(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Flag_OneTouchRight_Align, 2);
    EXPECT_TRUE(SplitPanelUpdateChildLayout(panel, 0));
    EXPECT_EQ(divider->FindChildByName("OneTouchRight", false)->GetRect(), (GRect{0, 46, 5, 51}));
    EXPECT_EQ(divider->FindChildByName("OneTouchLeft", false)->GetRect(), (GRect{0, 52, 5, 57}));
    // The left button (enabled) asks the panel for the bottom-right pane's full state.
    static_cast<GButtonCtrl*>(divider->FindChildByName("OneTouchLeft", false))->Execute();
    bool heard = false;
    panel->AddMessageLink(GFC_Control_SplitPanel_Message_OnOneTouchBR, "..",
                          GFC_Control_SplitPanel_Message_OnOneTouchBR, 0);
    static_cast<GButtonCtrl*>(divider->FindChildByName("OneTouchLeft", false))->Execute();
    for (const std::string& line : spy->log)
        heard = heard || line.find("GFC_Control_SplitPanel_Message_OnOneTouchBR") != std::string::npos;
    EXPECT_TRUE(heard);

    // Back to normal: the right pane shows again.
    panel->SetSplitFlags(GFC_CF_SPLITPANEL_ONETOUCH);
    EXPECT_TRUE(SplitPanelUpdateChildLayout(panel, 0));
    EXPECT_TRUE(right->IsVisible());
    EXPECT_TRUE(divider->FindChildByName("OneTouchRight", false)->IsEnabled());
    // A hidden divider goes with its buttons.
    panel->SetSplitFlags(GFC_CF_SPLITPANEL_ONETOUCH | GFC_CF_SPLITPANEL_DIVIDER_HIDDEN);
    EXPECT_TRUE(SplitPanelUpdateChildLayout(panel, 0));
    EXPECT_EQ(panel->FindChildByName("HDivider", false), nullptr);
    // Vertical: the other divider and its Down/Up pair, an H divider of before removed.
    panel->SetSplitFlags(GFC_CF_SPLITPANEL_VERTICAL | GFC_CF_SPLITPANEL_ONETOUCH);
    panel->SetSplitValue(40);
    EXPECT_TRUE(SplitPanelUpdateChildLayout(panel, 0));
    GCtrl* vertical = panel->FindChildByName("VDivider", false);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->GetRect(), (GRect{0, 40, 199, 45}));
    EXPECT_EQ(left->GetRect(), (GRect{0, 0, 199, 39}));
    EXPECT_NE(vertical->FindChildByName("OneTouchDown", false), nullptr);
    EXPECT_NE(vertical->FindChildByName("OneTouchUp", false), nullptr);
    EXPECT_EQ(panel->FindChildByName("HDivider", false), nullptr);
}

TEST_F(SplitPanelRendererTest, DividerForwardsItsInputToThePanel)
{
    ASSERT_TRUE(SplitPanelUpdateChildLayout(panel, 0));
    panel->AddMessageLink(GFC_Control_SplitPanel_Message_DoDividerShowPopupMenu, "..",
                          GFC_Control_SplitPanel_Message_DoDividerShowPopupMenu, 0);
    panel->AddMessageLink(GFC_Input_Keyboard_Message_OnKeyDown, "..", GFC_Input_Keyboard_Message_OnKeyDown, 0);
    auto count = [&](const char* what) {
        int n = 0;
        for (const std::string& line : spy->log)
            n += line.find(what) != std::string::npos;
        spy->log.clear();
        return n;
    };
    // The right button asks for the pop-up menu, the left one does not.
    host->Press(82, 50, 1);
    host->Release(82, 50, 1);
    EXPECT_EQ(count("DoDividerShowPopupMenu"), 2);
    host->Press(82, 50, 0);
    host->Release(82, 50, 0);
    EXPECT_EQ(count("DoDividerShowPopupMenu"), 0);
    // Every key the divider leaves bubbles up to the panel; its link sends the arrow keys on once more.
    GCtrl* divider = panel->FindChildByName("HDivider", false);
    ASSERT_TRUE(divider->SetFocus());
    spy->log.clear();
    host->Key(0x61, true);
    const int bubbled = count("message GFC_Input_Keyboard_Message_OnKeyDown");
    for (uint32_t key : {0xFF51u, 0xFF52u, 0xFF53u, 0xFF54u}) {
        host->Key(key, true);
        EXPECT_EQ(count("message GFC_Input_Keyboard_Message_OnKeyDown"), bubbled + 1) << key;
    }
}

TEST_F(SplitPanelRendererTest, PaintFillsUnlessTold)
{
    plain->Properties().SetColor(GFC_Control_SplitPanel_Color_Inner, 0xFF334455);
    plain->Properties().SetCombine(GFC_Control_SplitPanel_Combine_Inner, GColorCombine{1, 1});
    GSplitPanelCtrlRenderer_Bitmap renderer;
    EXPECT_EQ(FrameRendererFixture::Describe(Ops(renderer, panel)), "fill FF334455 0,0,199,99\n");
    panel->SetSplitFlags(GFC_CF_SPLITPANEL_NOINNERFILL);
    EXPECT_EQ(FrameRendererFixture::Describe(Ops(renderer, panel)), "");
}

class ToolTipRendererTest : public FrameRendererFixture
{
};

TEST_F(ToolTipRendererTest, DrawsItsSkinsAndText)
{
    AddImage("border.tga", 0xFF0000A0);
    AddImage("inner.tga", 0xFF0000B0);
    Load(Skin("GFC_CtrlTheme_Bitmap_Control_ToolTip_Skin_Border_Default", "border.tga") +
         Skin("GFC_CtrlTheme_Bitmap_Control_ToolTip_Skin_Inner_Default", "inner.tga") +
         "style GFC_Control_DefaultToolTip_Style { GFC_Control_ToolTip_Size_BorderMargin = GRectMargin(2, 3, 4, 5); "
         "GFC_Control_ToolTip_Size_ExtraMargin = GRectMargin(1, 1, 1, 1); "
         "GFC_Control_ToolTip_Color_Text = GColor(0xFF00C000); "
         "GFC_Control_ToolTip_Color_TextShadow = GColor(0xFF000000); "
         "GFC_Control_ToolTip_Combine_Text_Dest = GColorCombine(Source, Source); }\n");
    GRef<GToolTipCtrlTextRenderer_Bitmap> text;
    text.Adopt(new GToolTipCtrlTextRenderer_Bitmap());
    theme->Properties().SetObject(GFC_Control_ToolTip_Renderer_Text, text.Get());
    auto* tip = Add(new GToolTipCtrl(0x1100, GRect{0, 0, 59, 19}));
    tip->SetText(GString(u"Tip"));
    GToolTipCtrlRenderer_Bitmap renderer;
    GSize size;
    EXPECT_FALSE(renderer.GetSize(size, 1, tip));
    auto textOps = [](const std::vector<GDrawOp>& ops) {
        std::vector<GDrawOp> out;
        for (const GDrawOp& op : ops)
            if (op.type == GDrawOpType::Glyph || op.type == GDrawOpType::TextBox)
                out.push_back(op);
        return out;
    };
    std::vector<GDrawOp> ops = Ops(renderer, tip);
    // The border over the tip, the inner skin inside the border margin, then the text inside the extra margin.
    EXPECT_EQ(Describe(ops), "blit FF0000A0 0,0,59,19\nblit FF0000B0 2,3,55,14\n");
    std::vector<GDrawOp> glyphs = textOps(ops);
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(glyphs.front().color, 0xFF00C000u);
    EXPECT_GE(glyphs.front().rect.left, 1);
    EXPECT_GE(glyphs.front().rect.top, 1);
    GRegionSet regions;
    EXPECT_TRUE(renderer.GetRegion(regions, 1, tip));
    EXPECT_EQ(regions.regions[0].Area(), 60 * 20);
    // A shadow combine draws the text twice, the shadow first.
    theme->Properties().SetCombine(GFC_Control_ToolTip_Combine_TextShadow_Dest, GColorCombine{1, 1});
    glyphs = textOps(Ops(renderer, tip));
    ASSERT_EQ(glyphs.size() % 2, 0u);
    EXPECT_EQ(glyphs.front().color, 0xFF000000u);
    EXPECT_EQ(glyphs.back().color, 0xFF00C000u);
    // Without inner fill the skins go, the text stays; the border's region stays too.
    tip->SetToolTipFlags(GFC_CF_TOOLTIP_NOINNERFILL);
    ops = Ops(renderer, tip);
    EXPECT_EQ(Describe(ops), "");
    EXPECT_FALSE(textOps(ops).empty());
    regions.Reset();
    EXPECT_TRUE(renderer.GetRegion(regions, 1, tip));
    EXPECT_EQ(regions.regions[0].Area(), 60 * 20);
}

} // namespace
} // namespace talveri::test
