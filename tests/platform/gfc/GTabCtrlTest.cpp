// What the theme's tab painting reads of the kit's tab: the 64-bit tab flags, the item option word, the layout
// word of the one row, the strip's thickness and the image list.

#include <gfc/GBitmap.h>
#include <gfc/GProperty.h>
#include <gfc/GTabCtrl.h>

#include "tests/platform/gfc/GfcFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace talveri::test {
namespace {

using TabWordsTest = GfcFixture;

TEST_F(TabWordsTest, FlagsOptionAndLayoutWordsOfTheRow)
{
    auto* tab = new GTabCtrl(0x1100, GRectFromSize(0, 0, 300, 40));
    Desktop()->AddChild(tab);
    tab->Release();
    EXPECT_EQ(tab->GetTabFlags(), 0x110100ull << 32); // the default: second word only
    tab->Init(nullptr, 0x110140, GFC_CF_TAB_BOTTOM | 0x100);
    EXPECT_EQ(tab->GetTabFlags() & GFC_CF_TAB_SIDE, static_cast<uint64_t>(GFC_CF_TAB_BOTTOM));
    EXPECT_EQ(tab->GetTabFlags() & GFC_CF_TAB_FRAME, GFC_CF_TAB_FRAME_BASELINE);
    EXPECT_EQ(tab->GetTabFlags() & GFC_CF_TAB_FOCUS, GFC_CF_TAB_FOCUS_CONTENT);
    for (const char16_t* caption : {u"One", u"Two", u"Three"})
        tab->InsertItem(-1, caption, -1, 0);
    tab->SelectItem(1, false);
    tab->SetItemEnabled(2, false);
    tab->SetItemOptions(0, 0x3000 | 0x1);
    struct Case
    {
        int index;
        uint32_t options, layout;
    };
    const Case cases[] = {
        {0, 0x3000, 0x100 | 0x10000}, // first, touching the strip's start; its own bit 0x1 is not kept
        {1, 0, 0x4 | 0x200},          // selected, in the middle
        {2, 0x1, 0x300},              // disabled; last, short of the strip's end
        {3, 0, 0},                    // no such item
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tab->GetItemOptionWord(c.index), c.options) << c.index;
        EXPECT_EQ(tab->GetItemPlacementWord(c.index), c.layout) << c.index;
    }
    int tallest = 0;
    for (int i = 0; i < 3; ++i)
        tallest = std::max(tallest, tab->GetItemRect(i).Height());
    EXPECT_EQ(tab->GetStripThickness(), tallest);
    // A single item as wide as the strip touches both ends.
    auto* narrow = new GTabCtrl(0x1100, GRect());
    Desktop()->AddChild(narrow);
    narrow->Release();
    narrow->InsertItem(-1, u"Only", -1, 0);
    narrow->SetPlacement(0x1100, GRectFromSize(0, 50, narrow->GetItemRect(0).Width(), 20));
    EXPECT_EQ(narrow->GetItemPlacementWord(0), 0x4u | 0x30000u);

    GRef<GBitmap> image;
    image.Adopt(GBitmap::Create(4, 4));
    tab->SetImageList({image.Get(), nullptr});
    EXPECT_EQ(tab->GetImage(0), image.Get());
    EXPECT_EQ(tab->GetImage(1), nullptr);
    EXPECT_EQ(tab->GetImage(2), nullptr);
    EXPECT_EQ(tab->GetImage(-1), nullptr);
}

TEST_F(TabWordsTest, WrappedItemsStartANewRowAtTheStripsEdge)
{
    auto* tab = new GTabCtrl(0x1100, GRect());
    Desktop()->AddChild(tab);
    tab->Release();
    for (const char16_t* caption : {u"One", u"Two", u"Three"})
        tab->InsertItem(-1, caption, -1, 0);
    const GRect first = tab->GetItemRect(0);
    const GRect second = tab->GetItemRect(1);
    const GRect third = tab->GetItemRect(2);
    // Room for the first two side by side, not for the third.
    tab->SetPlacement(0x1100, GRectFromSize(0, 0, first.Width() + second.Width() + third.Width() - 1, 40));
    EXPECT_EQ(tab->GetItemRect(2).left, first.Width() + second.Width()); // one row while wrapping is off
    tab->SetWrapItems(true);
    EXPECT_EQ(tab->GetItemRect(1).left, first.Width());
    EXPECT_EQ(tab->GetItemRect(2).left, 0);
    EXPECT_EQ(tab->GetItemRect(2).top, std::max(first.Height(), second.Height()));
    EXPECT_EQ(tab->GetStripThickness(), std::max(first.Height(), second.Height()) + third.Height());
    // An item wider than the strip still starts a row of its own, never an empty one before it.
    tab->SetPlacement(0x1100, GRectFromSize(0, 0, 1, 40));
    EXPECT_EQ(tab->GetItemRect(0).top, 0);
    EXPECT_EQ(tab->GetItemRect(1).left, 0);
    EXPECT_EQ(tab->GetItemRect(1).top, first.Height());
}

// An item part whose width shows what it was measured with: 40 + 10 per caption character, 4 for each item flag
// (0x1 current, 0x2 disabled) and 2 for each layout bit (0x1 under the pointer, 0x2 current with the focus);
// 20 high. It counts its measures.
class MeasuringTabPart : public GTabItemRenderer
{
public:
    bool GetItemSize(GTabItemSize& out, uint32_t options, const GString& caption, int, GTabCtrl*,
                     uint32_t layout) override
    {
        ++measures;
        out = GTabItemSize();
        const int flags = ((options & 1) ? 1 : 0) + ((options & 2) ? 1 : 0);
        const int bits = ((layout & 1) ? 1 : 0) + ((layout & 2) ? 1 : 0);
        out.natural = GSize{40 + 10 * caption.GetLength() + 4 * flags + 2 * bits, 20};
        return true;
    }
    int measures = 0;
};

// The items' rectangles are measured once and kept: a steady frame's paint measures none and looks nothing up,
// and each change the measure depends on gives the new rectangles.
TEST_F(TabWordsTest, ItemRectanglesAreKeptUntilWhatTheyDependOnChanges)
{
    auto* tab = new GTabCtrl(0x1100, GRectFromSize(0, 0, 300, 40));
    Desktop()->AddChild(tab);
    tab->Release();
    GRef<MeasuringTabPart> part;
    part.Adopt(new MeasuringTabPart());
    tab->Properties().SetObject(GFC_Control_Tab_Renderer_Item, part.Get());
    tab->InsertItem(-1, u"One", -1, 0);  // current: 40 + 30 + 4
    tab->InsertItem(-1, u"Four", -1, 0); // 40 + 40
    auto widths = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < tab->GetItemCount(); ++i) {
            const GRect rect = tab->GetItemRect(i);
            out.push_back(std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
                          std::to_string(rect.Width()));
        }
        return out;
    };
    auto steady = [&] {
        host->Frame();
        const int measures = part->measures;
        const uint64_t lookUps = GPropertyLookUpCount();
        host->Frame();
        return std::make_pair(part->measures - measures, GPropertyLookUpCount() - lookUps);
    };
    EXPECT_EQ(widths(), (std::vector<std::string>{"0,0 74", "74,0 80"}));
    EXPECT_EQ(steady(), std::make_pair(0, uint64_t{0}));

    struct Change
    {
        const char* what;
        std::function<void()> make;
        std::vector<std::string> widths;
    };
    const Change changes[] = {
        {"an item inserted", [&] { tab->InsertItem(0, u"Ab", -1, 0); }, {"0,0 60", "60,0 74", "134,0 80"}},
        {"another current", [&] { tab->SelectItem(2, false); }, {"0,0 60", "60,0 70", "130,0 84"}},
        {"an item disabled", [&] { tab->SetItemEnabled(0, false); }, {"0,0 64", "64,0 70", "134,0 84"}},
        {"the focus", [&] { ASSERT_TRUE(tab->SetFocus()); }, {"0,0 64", "64,0 70", "134,0 86"}},
        {"the pointer", [&] { host->Move(100, 5); }, {"0,0 64", "64,0 72", "136,0 86"}},
        {"wrapped in a narrower strip",
         [&] {
             tab->SetWrapItems(true);
             tab->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, 150, 40);
         },
         {"0,0 64", "64,0 72", "0,20 86"}},
        {"the item part replaced",
         [&] { tab->Properties().Remove(GFC_Control_Tab_Renderer_Item); },
         // the kit's own measure: 7 per character + 16 by 22
         {"0,0 30", "30,0 37", "67,0 44"}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        host->Frame();
        EXPECT_EQ(widths(), change.widths);
        EXPECT_EQ(steady(), std::make_pair(0, uint64_t{0}));
    }
}

} // namespace
} // namespace talveri::test
