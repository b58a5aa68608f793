// Box layouts, labels, the basic edit, tabs and window dragging with the move-limit and resize hooks.

#include <gfc/GEditCtrl.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GLayout.h>
#include <gfc/GTabCtrl.h>
#include <gfc/GWindowCtrl.h>

#include "tests/platform/gfc/GfcFixture.h"

#include <climits>

namespace talveri::test {
namespace {

using plat::testing::GfcSpyCtrl;

class GControlsTest : public GfcFixture
{
};

TEST_F(GControlsTest, BoxLayoutsPlaceFixedPreferredAndStretchingItems)
{
    GCtrl* form = new GFormCtrl(0x1100, GRect{0, 0, 199, 99});
    Desktop()->AddChild(form);
    form->Release();
    GVBoxLayout* column = new GVBoxLayout(1, 0x4000015);
    form->SetLayout(column);
    column->Release();

    GLabelCtrl* label = new GLabelCtrl();
    label->Init(u"Title", GFC_CF_LABEL_LEFT);
    GImageCtrl* bar = new GImageCtrl();
    GHBoxLayout* row = new GHBoxLayout(0, 2);
    GImageCtrl* left = new GImageCtrl();
    GImageCtrl* rest = new GImageCtrl();
    column->AddControl(label);                             // its preferred size: 5 x 16 at 14 points
    column->AddSpacer(0, 0);                               // stretches
    column->AddControl(bar, kGLayoutItemStretch)->SetFixedHeight(30); // fixed wins over stretching
    column->AddLayout(row)->SetFixedHeight(12);
    row->AddControl(left)->SetFixedWidth(40);
    row->AddControl(rest, kGLayoutItemStretch);
    for (GObject* o : std::initializer_list<GObject*>{label, bar, row, left, rest})
        o->Release();
    host->Frame();
    EXPECT_EQ(label->GetRect(), (GRect{0, 0, 199, 15}));
    EXPECT_EQ(bar->GetRect(), (GRect{0, 58, 199, 87}));
    EXPECT_EQ(left->GetRect(), (GRect{0, 88, 39, 99}));
    EXPECT_EQ(rest->GetRect(), (GRect{40, 88, 199, 99}));
    EXPECT_EQ(label->GetParentCtrl(), form);

    // Sizes near the end of the int range saturate instead of wrapping.
    GSize size = column->GetPreferredSize();
    EXPECT_EQ(size.height, 16 + 30 + 12);
    column->AddSpacer(10, INT_MAX);
    column->AddSpacer(10, INT_MAX);
    EXPECT_EQ(column->GetPreferredSize().height, INT_MAX);
    form->SetPlacement(0x4, 0, 0, 200, 100);
    form->LayoutChildren();
    EXPECT_LE(bar->GetRect().top, bar->GetRect().bottom);
    // Removing an item leaves the others in order.
    EXPECT_TRUE(column->RemoveItem(1));
    EXPECT_FALSE(column->RemoveItem(99));
    EXPECT_EQ(column->GetItem(1)->GetControl(), bar);
}

// A layout places its children again every frame: a child where the layout puts it stays as it was (not marked
// for painting), one moved by hand goes back, and a child's move limit sees every placement once and holds the
// child where it says.
TEST_F(GControlsTest, BoxLayoutPlacesAgainEachFrameThroughTheMoveLimit)
{
    struct Limited : GImageCtrl
    {
        int lowestTop = INT_MIN;
        std::vector<GPoint> moves;
        void LimitMove(int& x, int& y) override
        {
            moves.push_back({x, y});
            y = std::max(y, lowestTop);
        }
    };
    GCtrl* form = new GFormCtrl(0x1100, GRect{0, 0, 99, 59});
    Desktop()->AddChild(form);
    form->Release();
    GVBoxLayout* column = new GVBoxLayout(1, 0);
    form->SetLayout(column);
    column->Release();
    Limited* a = new Limited();
    Limited* b = new Limited();
    b->lowestTop = 25; // the layout asks for 20
    column->AddControl(a)->SetFixedHeight(20);
    column->AddControl(b)->SetFixedHeight(20);
    a->Release();
    b->Release();
    const GRect aPlace{0, 0, 99, 19};
    struct Step
    {
        const char* what;
        GRect aBefore; // a placed here by hand first (an empty rectangle: left where it is)
        int bLowestTop;
        GRect bExpected;
        bool aInvalid, bInvalid;
    } steps[] = {
        {"first layout", GRect{0, 0, -1, -1}, 25, {0, 25, 99, 44}, true, true},
        {"nothing changed", GRect{0, 0, -1, -1}, 25, {0, 25, 99, 44}, false, false},
        {"a moved by hand", GRect{5, 7, 54, 26}, 25, {0, 25, 99, 44}, true, false},
        {"b's limit let go", GRect{0, 0, -1, -1}, INT_MIN, {0, 20, 99, 39}, false, true},
        {"settled again", GRect{0, 0, -1, -1}, INT_MIN, {0, 20, 99, 39}, false, false},
        {"b's limit back where b stands", GRect{0, 0, -1, -1}, 25, {0, 25, 99, 44}, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        GDrawContext context;
        context.Begin(GRect{0, 0, 799, 599});
        form->Paint(context); // every placed control clean before the step
        if (!step.aBefore.IsEmpty())
            a->SetPlacement(0x4, step.aBefore);
        b->lowestTop = step.bLowestTop;
        a->moves.clear();
        b->moves.clear();
        form->LayoutChildren();
        EXPECT_EQ(a->GetRect(), aPlace);
        EXPECT_EQ(b->GetRect(), step.bExpected);
        ASSERT_EQ(a->moves.size(), 1u);
        ASSERT_EQ(b->moves.size(), 1u);
        EXPECT_EQ(a->moves[0], (GPoint{0, 0}));
        EXPECT_EQ(b->moves[0], (GPoint{0, 20}));
        EXPECT_EQ(a->IsInvalid(), step.aInvalid);
        EXPECT_EQ(b->IsInvalid(), step.bInvalid);
    }
}

TEST_F(GControlsTest, LabelDrawsItsTextAsBoxesInItsColour)
{
    GLabelCtrl* label = new GLabelCtrl(0x1100, GRect{10, 10, 109, 29});
    label->Init(u"Ab c", GFC_CF_LABEL_LEFT | GFC_CF_LABEL_TOP);
    label->Properties().SetColor(GFC_Control_Label_Color_Text_Default, 0xFFFF0000);
    Desktop()->AddChild(label);
    label->Release();
    host->Frame();
    EXPECT_EQ(host->Operations(), "text (10,10,16,25) color=FFFF0000 combine=(22,0)\n"
                                  "text (17,10,23,25) color=FFFF0000 combine=(22,0)\n"
                                  "text (31,10,37,25) color=FFFF0000 combine=(22,0)\n");
    EXPECT_EQ(host->Screen()->GetPixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(host->Screen()->GetPixel(12, 12), 0xFF000000u); // boxes are outlines
    EXPECT_NE(host->Dump().find("GLabelCtrl \"\" (10,10,109,29)"), std::string::npos);
    EXPECT_NE(host->Dump().find("\"Ab c\""), std::string::npos);

    // A label narrower than its text: the text takes the smallest em a text is fitted to (10: boxes 5 wide and
    // 12 high), and still too wide, boxes wholly outside its rectangle are not recorded.
    label->SetPlacement(0x1100, GRect{10, 10, 19, 29});
    host->Frame();
    EXPECT_EQ(host->Operations(), "text (10,10,14,21) color=FFFF0000 combine=(22,0)\n"
                                  "text (15,10,19,21) color=FFFF0000 combine=(22,0)\n");
    EXPECT_EQ(host->Screen()->GetPixel(19, 10), 0xFFFF0000u);
    EXPECT_EQ(host->Screen()->GetPixel(20, 10), 0xFF000000u);
}

TEST_F(GControlsTest, EditTakesCharactersAndBackSpaceWithinItsLimit)
{
    GEditCtrl* edit = new GEditCtrl(0, 0, GFC_Control_ClearEdit_Style);
    edit->SetPlacement(0x4, 0, 0, 100, 20);
    edit->SetMaxCharCount(3);
    Desktop()->AddChild(edit);
    edit->Release();
    host->Click(5, 5);
    EXPECT_EQ(host->Focus(), edit);
    for (char16_t c : std::u16string(u"ab\u3042z"))
        host->Char(c);
    EXPECT_EQ(edit->GetText().Units(), u"ab\u3042");
    host->Key(0xFF08);
    EXPECT_EQ(edit->GetText().Units(), u"ab");
    edit->SetText(u"x\U0001F600");
    host->Key(0xFF08); // the pair goes as one character
    EXPECT_EQ(edit->GetText().Units(), u"x");
    edit->SetEditFlags(kGEditReadOnly, 0);
    host->Char(u'q');
    EXPECT_EQ(edit->GetText().Units(), u"x");
    EXPECT_EQ(edit->GetLineCount(), 1);
}

TEST_F(GControlsTest, TabClickSelectsAndTellsTheParent)
{
    GfcSpyCtrl* parent = new GfcSpyCtrl(GRect{0, 0, 399, 99});
    Desktop()->AddChild(parent);
    parent->Release();
    GTabCtrl* tab = new GTabCtrl(0x1100, GRect{0, 0, 299, 29});
    tab->Init(nullptr, 0x110100, 0);
    parent->AddChild(tab);
    tab->Release();
    EXPECT_EQ(tab->InsertItem(-1, u"One", 0, 0), 0);
    EXPECT_EQ(tab->InsertItem(-1, u"Two", 0, 0), 1);
    EXPECT_EQ(tab->InsertItem(0, u"Zero", 0, 0), 0);
    EXPECT_EQ(tab->GetItemCount(), 3);
    EXPECT_EQ(tab->GetSelectedIndex(), 1); // the first item inserted stays current
    // "Zero" is 4 x 7 + 16 = 44 wide, "One" 37: "Two" starts at 81.
    // A window links the strip's report of the player's pick to a message of its own.
    GfcSpyCtrl* linked = new GfcSpyCtrl(GRect{0, 200, 99, 299});
    Desktop()->AddChild(linked);
    linked->Release();
    tab->AddMessageLink(GFC_Control_Tab_Message_OnUISelectItem, linked, GFC_Control_Tab_Message_DoSelectItem,
                        kGLinkPassParameters);
    host->Move(90, 5);
    EXPECT_EQ(tab->GetHoverIndex(), 2);
    parent->log.clear();
    host->Click(90, 5);
    EXPECT_EQ(tab->GetSelectedIndex(), 2);
    EXPECT_EQ(tab->GetItemFlags(2) & 1, 1u);
    // The click's focus made the parent the active window first.
    EXPECT_EQ(parent->log, (std::vector<std::string>{"message GFC_Control_Message_OnActivate 1",
                                                     "message GFC_Control_Tab_Message_OnUISelectItem 2",
                                                     "message GFC_Control_Tab_Message_OnSelectItem 2"}));
    EXPECT_EQ(linked->log, (std::vector<std::string>{"message GFC_Control_Tab_Message_DoSelectItem 2"}));
    // A disabled item is not selected; a program selection without report sends nothing.
    tab->SetItemEnabled(0, false);
    EXPECT_FALSE(tab->SelectItem(0));
    EXPECT_FALSE(tab->SelectItem(3));
    parent->log.clear();
    EXPECT_TRUE(tab->SelectItem(1, false));
    EXPECT_TRUE(parent->log.empty());
    host->Move(500, 500);
    EXPECT_EQ(tab->GetHoverIndex(), -1);
}

TEST_F(GControlsTest, WindowNotMovableBitsHoldTheirAxis)
{
    const struct
    {
        const char* what;
        uint32_t word1;
        bool movable;
        GPoint expected; // top-left after a drag by (+40, +30) from (100, 100)
    } cases[] = {
        // the plain movable window follows the pointer on both axes
        {"movable", 0x11, true, {140, 130}},
        // 0x4000000 keeps the window from moving horizontally only
        {"h not movable", 0x11 | 0x4000000, true, {100, 130}},
        // 0x8000000 keeps the window from moving vertically only
        {"v not movable", 0x11 | 0x8000000, true, {140, 100}},
        // both bits: the window does not move at all
        {"not movable", 0x11 | 0xC000000, false, {100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GWindowCtrl* window = new GWindowCtrl(0x1100, GRect{100, 100, 299, 199});
        window->SetWindowFlags(c.word1, 0x1500);
        Desktop()->AddChild(window);
        EXPECT_EQ(window->IsMovable(), c.movable);
        host->Press(110, 110);
        host->Move(150, 140);
        host->Release(150, 140);
        EXPECT_EQ(window->GetRect().left, c.expected.x);
        EXPECT_EQ(window->GetRect().top, c.expected.y);
        Desktop()->RemoveChild(window);
        window->Release();
    }
}

class HookedWindow : public GWindowCtrl
{
public:
    HookedWindow() : GWindowCtrl(0x1100, GRect{100, 100, 299, 199}) {}
    void LimitMove(int& x, int& y) override
    {
        moves.push_back({x, y});
        if (y < 0)
            y = 0;
    }
    void HandleResize(int width, int height) override
    {
        resizes.push_back({width, height});
        GWindowCtrl::HandleResize(width, height);
    }
    std::vector<GPoint> moves;
    std::vector<GSize> resizes;
};

TEST_F(GControlsTest, WindowDragMovesThroughTheMoveLimitHook)
{
    HookedWindow* window = new HookedWindow();
    Desktop()->AddChild(window);
    window->Release();
    window->moves.clear();
    host->Press(110, 110);
    EXPECT_TRUE(host->Manager()->IsDragging());
    host->Move(150, 120);
    host->Move(160, 20); // above the top: the hook holds the window at 0
    host->Release(160, 20);
    EXPECT_FALSE(host->Manager()->IsDragging());
    ASSERT_EQ(window->moves.size(), 2u);
    EXPECT_EQ(window->moves[0].x, 140);
    EXPECT_EQ(window->moves[0].y, 110);
    EXPECT_EQ(window->moves[1].y, 10);
    EXPECT_EQ(window->GetRect(), (GRect{150, 10, 349, 109}));
    // A window without the movable bit stays.
    window->SetWindowFlags(0x10, 0x1500);
    host->Press(160, 20);
    host->Move(300, 300);
    host->Release(300, 300);
    EXPECT_EQ(window->GetRect().left, 150);
    // The resize hook sees a size change, not a move.
    window->resizes.clear();
    window->SetPlacement(0x6, 0, 0, 0, 0);
    window->SetPlacement(0x5, 0, 0, 50, 60);
    ASSERT_EQ(window->resizes.size(), 1u);
    EXPECT_EQ(window->resizes[0].width, 50);
    EXPECT_EQ(window->resizes[0].height, 60);
}


// A tab item part with its own sizes: 40 + 10 per caption character, 24 high.
class SpyTabPart : public GTabItemRenderer
{
public:
    bool GetItemSize(GTabItemSize& out, uint32_t options, const GString& caption, int, GTabCtrl*, uint32_t) override
    {
        out = GTabItemSize();
        out.natural = GSize{40 + 10 * caption.GetLength(), 24};
        out.options = options;
        return true;
    }
    bool PaintItem(uint32_t options, const GString& caption, int, GTabCtrl*, GDrawContext&, const GRect& visible,
                   const GRect& full, uint32_t layout, const GRect&, int) override
    {
        EXPECT_EQ(visible, full);
        painted.push_back(caption.ToUtf8() + " " + std::to_string(options) + " " + std::to_string(layout) + " " +
                          std::to_string(visible.left) + "-" + std::to_string(visible.right));
        return true;
    }
    std::vector<std::string> painted;
};

TEST_F(GControlsTest, TabItemsMeasureAndPaintThroughTheItemPart)
{
    GTabCtrl* tab = new GTabCtrl(0x1100, GRect{0, 0, 299, 29});
    tab->Init(nullptr, 0x110100, 0);
    Desktop()->AddChild(tab);
    tab->Release();
    tab->InsertItem(-1, u"One", 0, 0);
    tab->InsertItem(-1, u"Three", 0, 0);
    // The kit's measure without a part of the theme's: 3 x 7 + 16 by 22.
    EXPECT_EQ(tab->GetItemRect(0), GRectFromSize(0, 0, 37, 22));

    SpyTabPart* part = new SpyTabPart();
    GGetCurrentTheme()->GetStyle(GFC_Control_DefaultTab_Style)->Properties().SetObject(GFC_Control_Tab_Renderer_Item,
                                                                                      part);
    part->Release();
    EXPECT_EQ(tab->GetItemRect(0), GRectFromSize(0, 0, 70, 24));
    EXPECT_EQ(tab->GetItemRect(1), GRectFromSize(70, 0, 90, 24));
    ASSERT_TRUE(tab->SetFocus());
    host->Move(100, 5); // over "Three"
    host->Frame();
    // Options: the item flags (bit 0 current); layout: 0x1 under the pointer, 0x2 current with the focus.
    EXPECT_EQ(part->painted, (std::vector<std::string>{"One 1 2 0-69", "Three 0 1 70-159"}));
}

} // namespace
} // namespace talveri::test
