// Windows among their siblings: restacking placements and levels, activation as the focus moves, the close
// message; layout margins and the label's text extent.

#include <gfc/GBorderCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GLayout.h>
#include <gfc/GWindowCtrl.h>

#include "tests/platform/gfc/GfcFixture.h"

namespace talveri::test {
namespace {

class GWindowCtrlTest : public GfcFixture
{
protected:
    struct Window : GWindowCtrl
    {
        bool HandleMessage(const GMessage& m) override
        {
            if (m.id == GFC_Control_Message_OnActivate)
                log.push_back(GetName() + (m.param[0] ? " +" : " -"));
            if (m.id == GFC_Control_Window_Message_DoClose && holdClose)
                return true;
            return GWindowCtrl::HandleMessage(m);
        }
        std::vector<std::string> log;
        bool holdClose = false;
    };
    Window* AddWindow(const char* name, int x)
    {
        Window* window = new Window();
        window->SetName(name);
        window->SetPlacement(0x4, x, 0, 100, 100);
        Desktop()->AddChild(window);
        window->Release();
        return window;
    }
    std::string Order() const
    {
        std::string out;
        for (int i = 0; i < Desktop()->GetChildCount(); ++i)
            out += Desktop()->GetChild(i)->GetName();
        return out;
    }
};

TEST_F(GWindowCtrlTest, RestackingPlacementsAndLevels)
{
    AddWindow("a", 0);
    Window* b = AddWindow("b", 10);
    AddWindow("c", 20);
    struct Case
    {
        const char* what;
        uint32_t placement;
        const char* order;
    } cases[] = {
        {"0x300003: position and size kept, brought to the front", 0x300003, "acb"},
        {"0x600003 as well", 0x600003, "acb"},
        {"0x43: one place up", 0x43, "abc"},
        {"0x100 with level 2: in front of the level-0 siblings", 0x200103, "acb"},
    };
    for (const Case& c : cases) {
        b->SetPlacement(0x13, GRect()); // to the back first
        ASSERT_EQ(Order(), "bac") << c.what;
        GRect before = b->GetRect();
        b->SetPlacement(c.placement, GRect());
        EXPECT_EQ(Order(), c.order) << c.what;
        EXPECT_EQ(b->GetRect(), before) << c.what;
    }
    // A level-1 control goes behind the level-2 one and in front of level 0.
    Window* d = AddWindow("d", 30);
    d->SetPlacement(0x100103, GRect());
    EXPECT_EQ(Order(), "acdb");
}

TEST_F(GWindowCtrlTest, ActivationFollowsTheFocusAndTheCloseMessage)
{
    Window* a = AddWindow("a", 0);
    Window* b = AddWindow("b", 200);
    GCtrl* inside = new GCtrl(0x1100, GRectFromSize(10, 10, 20, 20), GFC_CF_FOCUSABLE);
    b->AddChild(inside);
    inside->Release();
    host->Click(50, 50); // a takes the focus
    inside->SetFocus();  // into b
    a->SetFocus();
    EXPECT_EQ(a->log, (std::vector<std::string>{"a +", "a -", "a +"}));
    EXPECT_EQ(b->log, (std::vector<std::string>{"b +", "b -"}));
    EXPECT_EQ(host->Manager()->GetActiveWindow(), a);

    GMessage close;
    close.id = GFC_Control_Window_Message_DoClose;
    b->holdClose = true;
    EXPECT_TRUE(b->SendMessage(close));
    EXPECT_TRUE(b->IsVisible()); // held back
    EXPECT_TRUE(a->SendMessage(close));
    EXPECT_FALSE(a->IsVisible()); // the base hides it
    EXPECT_EQ(host->Manager()->GetActiveWindow(), nullptr);
}

TEST_F(GWindowCtrlTest, LayoutMarginsAndLabelExtent)
{
    GCtrl* form = new GFormCtrl(0x1100, GRectFromSize(0, 0, 200, 100));
    Desktop()->AddChild(form);
    form->Release();
    GVBoxLayout* column = new GVBoxLayout(1, 0);
    column->SetRect(5, 6, 7, 8); // margins
    form->SetLayout(column);
    column->Release();
    GLabelCtrl* label = new GLabelCtrl();
    column->AddControl(label, kGLayoutItemStretch);
    label->Release();
    host->Frame();
    EXPECT_EQ(label->GetRect(), (GRect{5, 6, 192, 91}));
    EXPECT_EQ(label->GetTextExtent(), (GSize{0, 0}));
    label->SetText(u"Ab\u65E5");
    EXPECT_EQ(label->GetTextExtent(), (GSize{7 + 7 + 14, 16}));
}

// The theme's child layout, found through the control's chain, runs where the kit lays a control's children out:
// when it is first laid out, after a size change, once per layout; a placement it makes does not run it again.
struct ChildLayoutCalls
{
    static inline std::vector<std::pair<GCtrl*, int32_t>> calls;
    static bool Record(GCtrl* control, int32_t flags)
    {
        calls.emplace_back(control, flags);
        // Places a child and resizes the control's first child: neither runs the layout from inside itself.
        if (control->GetChildCount() > 0)
            control->GetChild(0)->SetPlacement(0x1100, GRect{0, 0, control->GetWidth() - 1, 9});
        return true;
    }
};

TEST_F(GWindowCtrlTest, TheThemesChildLayoutRunsWhereTheKitLaysOutChildren)
{
    ChildLayoutCalls::calls.clear();
    auto* window = new GWindowCtrl(0x1100, GRectFromSize(10, 10, 100, 60));
    window->Properties().SetFunction(GFC_Control_Update_ChildLayout,
                                     reinterpret_cast<GPropertyFunction>(&ChildLayoutCalls::Record));
    auto* strip = new GCtrl(0x1100, GRect{0, 0, 4, 4}, 0, 0, 0);
    window->AddChild(strip);
    strip->Release();
    Desktop()->AddChild(window);
    window->Release();
    struct Step
    {
        const char* what;
        int width;    // the window's new width, 0 for none
        size_t calls; // the layout's calls so far
    } steps[] = {
        {"the first frame lays the new window out", 0, 1},
        {"a frame with nothing changed does not", 0, 1},
        {"a new size does, once", 140, 2},
        {"the same size again does not", 140, 2},
    };
    for (const Step& step : steps) {
        if (step.width)
            window->SetPlacement(0x1100 | kGPlaceKeepPosition, GRectFromSize(0, 0, step.width, 60));
        host->Frame();
        ASSERT_EQ(ChildLayoutCalls::calls.size(), step.calls) << step.what;
        EXPECT_EQ(ChildLayoutCalls::calls.back(), std::make_pair(static_cast<GCtrl*>(window), 0)) << step.what;
        EXPECT_EQ(strip->GetRect(), (GRect{0, 0, window->GetWidth() - 1, 9})) << step.what;
    }
    // Without the entry nothing runs.
    window->Properties().Remove(GFC_Control_Update_ChildLayout);
    window->SetPlacement(0x1100 | kGPlaceKeepPosition, GRectFromSize(0, 0, 90, 60));
    host->Frame();
    EXPECT_EQ(ChildLayoutCalls::calls.size(), 2u);
}

TEST_F(GWindowCtrlTest, DrawColourMultipliesEverythingBelowIt)
{
    // A window faded to half alpha: its label's text and its child's fill lose half their alpha.
    GCtrl* window = new GCtrl(0x1100, GRectFromSize(0, 0, 100, 100));
    Desktop()->AddChild(window);
    window->Release();
    GLabelCtrl* label = new GLabelCtrl(0x1100, GRectFromSize(0, 0, 50, 20));
    label->Init(u"A", GFC_CF_LABEL_LEFT | GFC_CF_LABEL_TOP);
    label->Properties().SetColor(GFC_Control_Label_Color_Text_Default, 0xFFFF0000);
    window->AddChild(label);
    label->Release();
    window->SetDrawColor(0x80FFFFFF);
    host->Frame();
    EXPECT_EQ(host->Operations(), "text (0,0,6,15) color=80FF0000 combine=(22,0)\n");
    // Nested colours multiply; white changes nothing; a theme colour changed between frames is read anew.
    label->SetDrawColor(0xFF00FFFF);
    label->Properties().SetColor(GFC_Control_Label_Color_Text_Default, 0xFFFFFFFF);
    host->Frame();
    EXPECT_EQ(host->Operations(), "text (0,0,6,15) color=8000FFFF combine=(22,0)\n");
    window->SetDrawColor(0xFFFFFFFF);
    label->SetDrawColor(0xFFFFFFFF);
    host->Frame();
    EXPECT_EQ(host->Operations(), "text (0,0,6,15) color=FFFFFFFF combine=(22,0)\n");
    // In pixels: the box's outline at half alpha over black.
    window->SetDrawColor(0x80FFFFFF);
    host->Frame();
    EXPECT_EQ(host->Screen()->GetPixel(0, 0), 0xFF808080u);
}

TEST_F(GWindowCtrlTest, CaptionedBorderFramesItsArea)
{
    GBorderCtrl* border = new GBorderCtrl(0x1100, GRectFromSize(4, 23, 228, 74));
    border->Init(u"Group", 0);
    border->Properties().SetColor(GFC_Control_Border_Color_Frame, 0xFF1E5071);
    Desktop()->AddChild(border);
    border->Release();
    host->Frame();
    EXPECT_EQ(border->GetCaption(), GString(u"Group"));
    EXPECT_NE(border->GetBorderFlags() & GFC_CF_BORDER_TITLE, 0u);
    ASSERT_NE(border->GetTitleLabel(), nullptr);
    EXPECT_EQ(border->GetTitleLabel()->GetRect(), GRectFromSize(8, 0, 35, 16));
    EXPECT_EQ(border->GetFrameRect(), (GRect{0, 8, 227, 73}));
    EXPECT_EQ(host->Operations().rfind("outline (4,31,231,96) color=FF1E5071", 0), 0u) << host->Operations();
    border->SetCaption(nullptr);
    EXPECT_EQ(border->GetCaption(), GString());
    EXPECT_EQ(border->GetFrameRect().top, 0);
}

} // namespace
} // namespace talveri::test
