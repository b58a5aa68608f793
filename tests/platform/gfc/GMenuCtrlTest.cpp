// Menus, menu bars and progress bars: items laid out from their parts' sizes and painted through the parts with
// their flags; the progress fraction; a control with an empty region hit through its hit-test pass.

#include <gfc/GMenuCtrl.h>
#include <gfc/GProgressCtrl.h>
#include <gfc/GRangeCtrl.h>

#include "tests/platform/gfc/GfcFixture.h"

#include <string>
#include <vector>

namespace talveri::test {
namespace {

// Item parts of fixed sizes that note what they paint.
struct PaintLog
{
    std::vector<std::string> calls;
};

class FixedTextPart : public GMenuTextItemRenderer
{
public:
    explicit FixedTextPart(PaintLog* log) : m_log(log) {}
    bool GetItemSize(GSize& out, GMenuItem*, GCtrl*) override
    {
        out = GSize{30, 12};
        return true;
    }
    bool PaintItem(GMenuItem* item, GCtrl*, GDrawContext&, const GRect& rect, uint32_t flags, const GDrawPass&) override
    {
        std::string name;
        for (char16_t c : std::u16string(item->GetText().GetBuffer(), static_cast<size_t>(item->GetText().GetLength())))
            name += static_cast<char>(c);
        m_log->calls.push_back(name + " " + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                               std::to_string(rect.right) + "," + std::to_string(rect.bottom) + " " +
                               std::to_string(flags));
        return true;
    }

private:
    PaintLog* m_log;
};

class GMenuCtrlTest : public GfcFixture
{
protected:
    // The part ids are the theme's: registered here under the names the kit looks up.
    static uint16_t Id(const char* name, const char* signature)
    {
        uint16_t id = GPropertyId::FindByName(name);
        return id ? id : GPropertyId::Register(name, signature, "");
    }
};

TEST_F(GMenuCtrlTest, ItemsLaidOutAndPaintedThroughTheirParts)
{
    PaintLog log;
    const uint16_t menuText = Id("GFC_Control_Menu_Renderer_TextItem", "p<c GMenuTextItemRenderer>");
    const uint16_t menuSeparator = Id("GFC_Control_Menu_Renderer_SeparatorItem", "p<c GMenuSeparatorItemRenderer>");
    const uint16_t barText = Id("GFC_Control_MenuBar_Renderer_TextItem", "p<c GMenuTextItemRenderer>");
    const uint16_t margin = Id("GFC_Control_Menu_Size_Margin", "c GRectMargin");
    ASSERT_TRUE(menuText && menuSeparator && barText && margin);
    GRef<FixedTextPart> part;
    part.Adopt(new FixedTextPart(&log));
    GRef<GMenuSeparatorItemRenderer> separatorPart;
    separatorPart.Adopt(new GMenuSeparatorItemRenderer());

    GMenuCtrl* menu = Make<GMenuCtrl>(0x1100, GRect{10, 10, 109, 89});
    Desktop()->AddChild(menu);
    menu->Release();
    menu->Properties().SetObject(menuText, part.Get());
    menu->Properties().SetObject(menuSeparator, separatorPart.Get());
    menu->Properties().SetMargin(margin, GRectMargin{3, 2, 4, 1});
    for (GMenuItem* item : {new GMenuItem(u"Open"), new GMenuItem(u"", true), new GMenuItem(u"Close")}) {
        menu->AddItem(item);
        item->Release();
    }
    menu->SetHighlightedItem(2);
    menu->SetOpenedItem(0);
    // Top to bottom inside the margin: 12 rows, the kit's separator 4, 12 rows; each the width less the margin.
    EXPECT_EQ(menu->GetItemRect(0), (GRect{3, 2, 95, 13}));
    EXPECT_EQ(menu->GetItemRect(1), (GRect{3, 14, 95, 17}));
    EXPECT_EQ(menu->GetItemRect(2), (GRect{3, 18, 95, 29}));
    EXPECT_TRUE(menu->GetItemRect(3).IsEmpty());
    host->Frame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Open 3,2,95,13 2", "Close 3,18,95,29 1"}));
    // The kit's separator: one grey line across the middle of its rectangle, in the menu's coordinates.
    GDrawContext context;
    context.Begin(GRect{0, 0, 399, 299});
    EXPECT_TRUE(separatorPart->PaintItem(menu->GetItem(1), menu, context, menu->GetItemRect(1), 0, GDrawPass()));
    ASSERT_EQ(context.Operations().size(), 1u);
    EXPECT_EQ(context.Operations()[0].rect, (GRect{3, 15, 95, 15}));
    EXPECT_EQ(menu->GetMenuFlags(), GFC_CF_MENU_NOINNERFILL_OFF);

    // A menu bar: left to right in its item area (2 pixels in at the sides, 1 above and below).
    GMenuBarCtrl* bar = Make<GMenuBarCtrl>(0x1100, GRect{0, 100, 199, 119});
    Desktop()->AddChild(bar);
    bar->Release();
    bar->Properties().SetObject(barText, part.Get());
    for (GMenuItem* item : {static_cast<GMenuItem*>(new GSubMenuItem(u"File")), new GMenuItem(u"Help")}) {
        bar->AddItem(item);
        item->Release();
    }
    EXPECT_EQ(bar->GetItemAreaRect(), (GRect{2, 1, 197, 18}));
    EXPECT_EQ(bar->GetItemRect(0), (GRect{2, 1, 31, 18}));
    EXPECT_EQ(bar->GetItemRect(1), (GRect{32, 1, 61, 18}));
    // No part for separators: a bar measures them (0, 0).
    GRef<GMenuItem> separator;
    separator.Adopt(new GMenuItem(u"", true));
    bar->AddItem(separator.Get());
    EXPECT_EQ(bar->GetItemSize(2), (GSize{0, 0}));
}

TEST_F(GMenuCtrlTest, KitMeasuresTextItemsInTheirFont)
{
    GRef<GMenuItem> item;
    item.Adopt(new GMenuItem(u"Save"));
    GMenuTextItemRenderer part;
    GSize size;
    ASSERT_TRUE(part.GetItemSize(size, item.Get(), nullptr));
    const GFont* font = GDefaultFont();
    EXPECT_EQ(size, (GSize{font->MeasureWidth(u"Save", 4) + 8, font->GetLineHeight() + 4}));
    EXPECT_FALSE(part.GetItemSize(size, nullptr, nullptr));
}

TEST_F(GMenuCtrlTest, ProgressFractionStaysInsideItsRange)
{
    GProgressCtrl progress;
    struct Case
    {
        GRange range;
        int value;
        double fraction;
    };
    const Case cases[] = {
        {{0, 100}, 55, 0.55}, {{0, 100}, 150, 1.0},                   // kept inside the range
        {{10, 20}, 5, 0.0},   {{10, 20}, 15, 0.5},  {{5, 5}, 5, 0.0}, // an empty range reaches nothing
    };
    for (const Case& c : cases) {
        progress.SetRange(c.range);
        progress.SetValue(c.value);
        EXPECT_DOUBLE_EQ(progress.GetFraction(), c.fraction) << c.value;
    }
}

// A renderer that answers its region with nothing and marks its left half in the hit-test pass.
class LeftHalfRenderer : public GCtrlRenderer
{
public:
    bool GetRegion(GRegionSet&, int, GCtrl*) override { return true; }
    bool Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass& pass) override
    {
        if (pass.kind == 2) {
            context.GetFillFx().color = 0xFF0000;
            context.FillRect(GRect{0, 0, control->GetWidth() / 2 - 1, control->GetHeight() - 1});
        }
        return true;
    }
};

TEST_F(GMenuCtrlTest, EmptyRegionHitWhereTheHitTestPassDraws)
{
    GRef<LeftHalfRenderer> renderer;
    renderer.Adopt(new LeftHalfRenderer());
    GCtrl* control = Make<GCtrl>(0x1100, GRect{100, 100, 139, 119});
    Desktop()->AddChild(control);
    control->Release();
    control->Properties().SetObject(GFC_Control_Renderer_Control, renderer.Get());
    EXPECT_EQ(Desktop()->HitTest(105, 110), control);
    EXPECT_EQ(Desktop()->HitTest(119, 110), control);
    EXPECT_NE(Desktop()->HitTest(120, 110), control);
    EXPECT_NE(Desktop()->HitTest(135, 110), control);
}

TEST_F(GMenuCtrlTest, SliderThumbPositionAndTextItems)
{
    GSliderCtrl* slider = Make<GSliderCtrl>(GRange{0, 99}, 0, 0);
    Desktop()->AddChild(slider);
    slider->Release();
    slider->SetPlacement(0, GRect{0, 0, 100, 19}); // a track of 101 pixels
    for (const auto& [value, position] : std::vector<std::pair<int, int>>{{0, 0}, {99, 100}, {33, 33}, {50, 50}}) {
        slider->SetValue(value);
        EXPECT_EQ(slider->GetThumbPosition(), position) << value;
    }
    auto* text = new GSliderTextItem();
    text->text = GString(u"x");
    slider->AddItem(text);
    text->Release();
    EXPECT_EQ(slider->GetItemCount(), 1);
    EXPECT_EQ(slider->GetItem(0), text);
    slider->AddTickItem(5, 0, 0, 0);
    EXPECT_EQ(slider->GetItemCount(), 2);
    slider->RemoveAllTickItems();
    EXPECT_EQ(slider->GetItemCount(), 1);
    EXPECT_EQ(slider->GetSliderFlags() >> 32, 0u);
    slider->Setup(GFC_CF_SLIDER_VERTICAL, 0x1000);
    EXPECT_EQ(slider->GetSliderFlags(), GFC_CF_SLIDER_NOINNERFILL | GFC_CF_SLIDER_VERTICAL);
}

} // namespace
} // namespace talveri::test
