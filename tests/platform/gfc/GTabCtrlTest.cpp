// What the theme's tab painting reads of the kit's tab: the 64-bit tab flags, the item option word, the layout
// word of the one row, the strip's thickness and the image list.

#include <gfc/GBitmap.h>
#include <gfc/GTabCtrl.h>

#include "tests/platform/gfc/GfcFixture.h"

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

} // namespace
} // namespace talveri::test
