// The repair window (id 322) on its own: its places, the five cells over the entry list as the scroll bar moves,
// the chosen entry's endurance text and mark, the cost texts and the OK button's state.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Repair.h"

#include <cstdio>

namespace window_test {
namespace {

// Puts the repair window's captions, font images and icon images in place, then drives the window
// through the helpers below and compares what it shows with numbers worked out by hand. The same
// preparation and the same generated entries serve both the screen sample and the tests, so a
// changed caption or entry value affects both. Preparation has to come before the window opens,
// because the button widths tested below are measured from these captions. Each test then opens
// its own window through the fixture, fills it and reads the controls back.
void PrepareRepair(WindowTest& kTest)
{
    kTest.GfcTexts({{65100, "最大耐久度の修理"},
                    {65101, "消費：MP %d と 魔石 %d 個"},
                    {65102, "消費：MP %d"},
                    {65103, "最大耐久度 %d / %d"},
                    {65000, "やめる"},
                    {65001, "修理する"}});
    kTest.BitmapFontImages();
    kTest.Image(62030, 37, 37, 0xFF20303Cu);
    // Ids 60001 to 60007 cover the longest list the tests build: RepairEntries(7) gives its last
    // entry icon 60007.
    for (int i = 0; i < 7; ++i)
        kTest.Image(60001 + i, 32, 32, 0xFF406080u + 0x00201000u * static_cast<uint32_t>(i));
}

// Builds entries whose values follow from their index, so a text on screen tells which entry it
// came from. iCount must not be negative, since the cast would turn it into a huge size.
std::vector<RepairEntry> RepairEntries(int iCount)
{
    std::vector<RepairEntry> kEntries(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
        RepairEntry& k = kEntries[static_cast<size_t>(i)];
        k.iconId = 60001 + i;
        std::snprintf(k.description, sizeof(k.description), "<color=LightGray>品物</color> %d", i);
        // Different for each entry: entry 3 reads 13 / 30 and entry 6 reads 16 / 30.
        k.currentMaxEndurance = 10 + i;
        k.baseMaxEndurance = 30;
        // Only entry 1 carries the flag; the scrolling test finds the caption "E" on its cell.
        k.flag = i == 1 ? 1 : 0;
    }
    return kEntries;
}

// Runs on a window that is already open and does nothing if the handle is not a repair window. The
// choice must follow SetItems, because a new list clears the chosen entry.
void FillRepair(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Repair>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetItems(RepairEntries(4));
        pkWindow->SetCost(120, 3);
        GMessage kChoice;
        kChoice.id = MID_REPAIR_ICONSELECT;
        // The list is not scrolled here, so cell 1 and entry 1 are the same.
        kChoice.param[0] = 1;
        pkWindow->SendMessage(kChoice);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Repair, &PrepareRepair, &FillRepair);

class RepairWindow : public WindowTest
{
protected:
    // Returns the open window after one frame. The result is null when the handle does not lead to
    // a repair window, so each test asserts it before use.
    RvUI_Window_Repair* OpenRepair()
    {
        PrepareRepair(*this);
        RegisterListedWindow("RvUI_Window_Repair");
        RvUI_Window_Repair* pkWindow = KvUI_Cast<RvUI_Window_Repair>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_REPAIR)));
        Frame();
        return pkWindow;
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // Subtracting the window's origin makes the result independent of where the window stands: a
    // control at screen x 320 in a window at 300 gives 20.
    GPoint At(const GCtrl* pkControl, const GCtrl* pkWindow)
    {
        const GPoint kAt = pkControl->GetScreenOrigin();
        const GPoint kOrigin = pkWindow->GetScreenOrigin();
        return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
    }
    // The entry each cell shows (-1 for a cell past the list's end) and whether it is marked chosen.
    static std::vector<int32_t> Shown(const RvUI_Window_Repair& kWindow)
    {
        std::vector<int32_t> kOut;
        for (int i = 0; i < RvUI_Window_Repair::CELLS; ++i) {
            const KvUI_IconCtrl* pkCell = kWindow.GetCell(i);
            const int32_t iEntry = pkCell->GetGCD().m_iMainIndex;
            // The click state, not the index, decides whether a cell counts as filled. With three
            // entries the result is 0, 1, 2, -1, -1.
            kOut.push_back(pkCell->IsClickEnable() ? iEntry : -1);
        }
        return kOut;
    }
    // Gives a cell number, not an entry number: entry 3 at scroll position 2 is reported as cell
    // 1. -1 means that no visible cell is marked.
    static int32_t MarkedCell(const RvUI_Window_Repair& kWindow)
    {
        for (int i = 0; i < RvUI_Window_Repair::CELLS; ++i)
            if (kWindow.GetCell(i)->Selectable().IsSelected())
                return i;
        return -1;
    }
    // The message carries only its id, so the new position reaches the window through the bar
    // itself. The value therefore has to be set before the message is sent.
    void ScrollTo(RvUI_Window_Repair* pkWindow, int32_t iValue)
    {
        pkWindow->GetScrollBar()->SetValue(iValue);
        GMessage kScroll;
        kScroll.id = MID_REPAIR_SCROLL;
        pkWindow->SendMessage(kScroll);
    }
};

TEST_F(RepairWindow, TheControlsLieWhereTheLayoutPutsThem)
{
    RvUI_Window_Repair* pkWindow = OpenRepair();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 225);
    EXPECT_EQ(pkWindow->GetHeight(), 250);
    // Cells are 32 wide at a step of 37, so the last one starts at 20 + 4 * 37 = 168.
    const int aiCellX[5] = {20, 57, 94, 131, 168};
    for (int i = 0; i < RvUI_Window_Repair::CELLS; ++i) {
        const GPoint kAt = At(pkWindow->GetCell(i), pkWindow);
        EXPECT_EQ(kAt.x, aiCellX[i]) << i;
        EXPECT_EQ(kAt.y, 77) << i;
        EXPECT_EQ(pkWindow->GetCell(i)->GetWidth(), 32);
    }
    EXPECT_EQ(At(pkWindow->GetScrollBar(), pkWindow).x, 20);
    EXPECT_EQ(At(pkWindow->GetScrollBar(), pkWindow).y, 114);
    // Five steps of 37 make 185, which keeps the bar as long as the row of cells above it.
    EXPECT_EQ(pkWindow->GetScrollBar()->GetWidth(), 185);
    EXPECT_EQ(At(pkWindow->GetInfoLabel(), pkWindow).x, 35);
    EXPECT_EQ(At(pkWindow->GetInfoLabel(), pkWindow).y, 130);
    EXPECT_EQ(At(pkWindow->GetCostLabel(), pkWindow).y, 164);
    // The buttons are sized from their captions, 7 pixels a column, in the bar at the window's foot.
    EXPECT_EQ(pkWindow->GetButton(0)->GetWidth(), 7 * 6);
    EXPECT_EQ(pkWindow->GetButton(1)->GetWidth(), 7 * 8);
    EXPECT_EQ(At(pkWindow->GetButton(0), pkWindow).y, 250 - 38 + 1);
    // The sum is 112 and includes the 42 pixels of button 0, so a longer cancel caption would also
    // move the OK button.
    EXPECT_EQ(At(pkWindow->GetButton(1), pkWindow).x, 7 + 42 + 6 + 50 + 7);
}

TEST_F(RepairWindow, TheCellsFollowTheScrollBarAndKeepTheChosenEntryMarked)
{
    RvUI_Window_Repair* pkWindow = OpenRepair();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetItems(RepairEntries(7));
    // Seven entries over five cells leave 7 - 5 = 2 as the last scroll position.
    EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, 2);
    EXPECT_EQ(Shown(*pkWindow), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(GString(pkWindow->GetCell(1)->GetCaption()->GetText().c_str()).ToUtf8(), "E");

    ASSERT_TRUE(Click(pkWindow->GetCell(3)));
    Settle();
    EXPECT_EQ(pkWindow->GetChosenEntry(), 3);
    EXPECT_EQ(Text(pkWindow->GetInfoLabel()), "最大耐久度 13 / 30");

    struct Case
    {
        int32_t iScroll;
        std::vector<int32_t> kShown;
        int32_t iMarked;
        const char* pcWhy;
    };
    // The choice made by the click above lasts through both cases. The marked cell is the chosen
    // entry less the scroll position: 3 - 2 = 1, then 3 - 0 = 3.
    const Case akCases[] = {
        {2, {2, 3, 4, 5, 6}, 1, "entry 3 stays in view on cell 1"},
        {0, {0, 1, 2, 3, 4}, 3, "and on cell 3 again"},
    };
    for (const Case& k : akCases) {
        ScrollTo(pkWindow, k.iScroll);
        EXPECT_EQ(Shown(*pkWindow), k.kShown) << k.pcWhy;
        EXPECT_EQ(MarkedCell(*pkWindow), k.iMarked) << k.pcWhy;
    }
    // A cell chosen on a scrolled page names the entry it shows.
    ScrollTo(pkWindow, 2);
    // Cell 4 at scroll position 2 shows entry 2 + 4 = 6, whose endurance is 10 + 6 = 16.
    ASSERT_TRUE(Click(pkWindow->GetCell(4)));
    Settle();
    EXPECT_EQ(pkWindow->GetChosenEntry(), 6);
    EXPECT_EQ(Text(pkWindow->GetInfoLabel()), "最大耐久度 16 / 30");

    // A new list chooses nothing and clears the text.
    pkWindow->SetItems(RepairEntries(2));
    EXPECT_EQ(pkWindow->GetChosenEntry(), -1);
    EXPECT_EQ(Text(pkWindow->GetInfoLabel()), "");
}

TEST_F(RepairWindow, AShortListShowsEveryEntryAndItsEmptyCellsChooseNothing)
{
    RvUI_Window_Repair* pkWindow = OpenRepair();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetItems(RepairEntries(3));
    // Three entries less five cells would be -2, so the check accepts zero or a negative end as
    // nothing to scroll.
    EXPECT_LE(pkWindow->GetScrollBar()->GetRange().last, 0);
    EXPECT_EQ(pkWindow->GetFirstVisibleEntry(), 0);
    EXPECT_EQ(Shown(*pkWindow), (std::vector<int32_t>{0, 1, 2, -1, -1}));
    ASSERT_TRUE(Click(pkWindow->GetCell(0)));
    Settle();
    // Entry 0 is chosen first so that the click on the empty cell has a choice and a text it could
    // wrongly change.
    ASSERT_EQ(Text(pkWindow->GetInfoLabel()), "最大耐久度 10 / 30");
    ASSERT_TRUE(Click(pkWindow->GetCell(4)));
    Settle();
    EXPECT_EQ(pkWindow->GetChosenEntry(), 0);
    EXPECT_EQ(Text(pkWindow->GetInfoLabel()), "最大耐久度 10 / 30");
}

TEST_F(RepairWindow, TheCostTextTakesOneOrTwoValuesAndTheOkButtonItsState)
{
    RvUI_Window_Repair* pkWindow = OpenRepair();
    ASSERT_NE(pkWindow, nullptr);
    // A second amount of -1 selects the text that names MP alone; with 2 the text with both values
    // is used.
    pkWindow->SetCost(120, -1);
    EXPECT_EQ(Text(pkWindow->GetCostLabel()), "消費：MP 120");
    pkWindow->SetCost(45, 2);
    EXPECT_EQ(Text(pkWindow->GetCostLabel()), "消費：MP 45 と 魔石 2 個");
    pkWindow->SetOkEnabled(false);
    EXPECT_FALSE(pkWindow->GetButton(1)->IsEnabled());
    EXPECT_TRUE(pkWindow->GetButton(0)->IsEnabled());
    pkWindow->SetOkEnabled(true);
    EXPECT_TRUE(pkWindow->GetButton(1)->IsEnabled());
}

} // namespace
} // namespace window_test
