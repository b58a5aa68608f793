// The key-item window (ids 273 and 337): its title by mode, its ten rows over the list the task hands it,
// the scroll range and value, and the selected look of the clicked row.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Precious.h"

#include <cstdio>
#include <cstring>

namespace window_test {
namespace {

// Texts and plain-coloured images the window draws with. The screen sample and OpenPrecious both
// use it, so the strings given here are the ones the title and footer checks expect: 8100 for id
// 273, 8101 for id 337, 8000 on the footer button.
void PreparePrecious(WindowTest& kTest)
{
    kTest.GfcTexts({{8100, "だいじなもの"}, {8101, "キーアイテム"}, {8000, "閉じる"}});
    kTest.Image(62024, 370, 83, 0xFF20404Cu);
    kTest.Image(62031, 370, 19, 0xFF1B3A4Au);
}

// Names count from 1, so the entry at list index n is "鍵 n+1"; a shown name therefore tells which
// entry its row holds. A count of 0 gives an empty list.
std::list<KeyItemEntry> Entries(int iCount)
{
    std::list<KeyItemEntry> kEntries;
    for (int i = 1; i <= iCount; ++i) {
        KeyItemEntry kEntry;
        std::snprintf(kEntry.name, sizeof(kEntry.name), "鍵 %d", i);
        kEntry.description = "説明 " + std::to_string(i);
        kEntries.push_back(kEntry);
    }
    return kEntries;
}

void FillPrecious(WindowTest&, int32_t iHandle)
{
    // A handle that does not cast to this window is left unfilled. Twelve entries are two more
    // than the ten rows, so the sample has something to scroll.
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Precious>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetItemList(Entries(12));
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Precious, &PreparePrecious, &FillPrecious);

class PreciousWindow : public WindowTest
{
protected:
    // The setup runs only while Started() is false, so a test can call this once per id, as the
    // loop over 273 and 337 does. Callers must check the result for null.
    RvUI_Window_Precious* OpenPrecious(int32_t iWindowId)
    {
        if (!Started()) {
            PreparePrecious(*this);
            RegisterListedWindow("RvUI_Window_Precious");
        }
        return KvUI_Cast<RvUI_Window_Precious>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
    }
    // The names of the rows shown, top to bottom.
    static std::vector<std::string> ShownNames(const RvUI_Window_Precious& kWindow)
    {
        // Hidden rows are skipped, so the length of the result is the number of visible rows and
        // an empty list compares equal to {}.
        std::vector<std::string> kNames;
        for (int i = 0; i < RvUI_Window_Precious::ROWS; ++i)
            if (kWindow.GetRow(i)->IsVisible())
                kNames.push_back(GString(kWindow.GetRowLabel(i)->GetText()).ToUtf8());
        return kNames;
    }
};

TEST_F(PreciousWindow, EachIdHasItsModeTitleAndPlaces)
{
    for (const auto& kCase : {std::make_pair(273, "だいじなもの"), std::make_pair(337, "キーアイテム")}) {
        SCOPED_TRACE(kCase.first);
        RvUI_Window_Precious* pkWindow = OpenPrecious(kCase.first);
        ASSERT_NE(pkWindow, nullptr);
        EXPECT_EQ(pkWindow->GetMode(), kCase.first == 337 ? 1 : 0);
        Frame();
        GCtrl* pkTitle = Find(pkWindow, "Header/Title");
        ASSERT_NE(pkTitle, nullptr);
        EXPECT_EQ(GString(static_cast<KvUI_LabelCtrl*>(pkTitle)->GetText()).ToUtf8(), kCase.second);
        EXPECT_EQ(pkWindow->GetWidth(), 370);
        EXPECT_EQ(pkWindow->GetHeight(), 327);
        // Rows of 359 x 17 from y 103, 18 apart; the bar right of them; the footer at 288.
        for (int i : {0, 9}) {
            const GRect& kRow = pkWindow->GetRow(i)->GetRect();
            EXPECT_EQ(kRow.left, 0);
            EXPECT_EQ(kRow.top, 103 + 18 * i);
            // GRect's right and bottom are inclusive, hence the + 1. Row 9 starts at 103 + 162 =
            // 265 and its last line is 281.
            EXPECT_EQ(kRow.right - kRow.left + 1, 359);
            EXPECT_EQ(kRow.bottom - kRow.top + 1, 17);
        }
        const GRect& kBar = pkWindow->GetScrollBar()->GetRect();
        // The rows cover columns 0 to 358, so the bar starts on the next one; 101 + 187 = 288
        // brings its end to the top of the footer.
        EXPECT_EQ(kBar.left, 359);
        EXPECT_EQ(kBar.top, 101);
        EXPECT_EQ(kBar.bottom - kBar.top + 1, 187);
        GCtrl* pkFooter = Find(pkWindow, "Footer");
        ASSERT_NE(pkFooter, nullptr);
        EXPECT_EQ(pkFooter->GetRect().top, 288);
        EXPECT_EQ(pkWindow->GetFooterButton()->GetText().ToUtf8(), "閉じる");
        // Seven pixels a column and two more: "閉じる" is six columns.
        EXPECT_EQ(pkWindow->GetFooterButton()->GetSize().width, 7 * 8);
        Close(kCase.first);
    }
}

// All cases run on one window, so each starts from the state the one before it left. Keep 3 after
// 25: it shows that rows filled by a longer list disappear again.
TEST_F(PreciousWindow, TheListPagesThroughTenRows)
{
    RvUI_Window_Precious* pkWindow = OpenPrecious(RV_WINDOW_PRECIOUS_1);
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int iCount;
        int iScrollTo;
        // The count less the ten rows, never below 0: 25 gives 15, while 10 and 3 give 0.
        int iMaximum;
        std::vector<std::string> kShown;
    };
    const std::vector<Case> kCases = {
        {0, 0, 0, {}},
        {10, 0, 0, {"鍵 1", "鍵 2", "鍵 3", "鍵 4", "鍵 5", "鍵 6", "鍵 7", "鍵 8", "鍵 9", "鍵 10"}},
        {25, 15, 15, {"鍵 16", "鍵 17", "鍵 18", "鍵 19", "鍵 20", "鍵 21", "鍵 22", "鍵 23", "鍵 24", "鍵 25"}},
        {3, 0, 0, {"鍵 1", "鍵 2", "鍵 3"}},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.iCount);
        // Moves the bar away from 0 so that the reset by SetItemList can be seen. In the last case
        // the range is still 0 to 15 from the list of 25, so 5 is a real position.
        pkWindow->GetScrollBar()->SetValue(5);
        pkWindow->SetItemList(Entries(kCase.iCount));
        EXPECT_EQ(pkWindow->GetScrollBar()->GetValue(), 0);
        EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().first, 0);
        EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, kCase.iMaximum);
        pkWindow->GetScrollBar()->SetValue(kCase.iScrollTo);
        // The rows are refreshed by hand after the bar is set. At 15 the first row takes index 15,
        // which is "鍵 16".
        pkWindow->RefreshRows();
        Frame();
        EXPECT_EQ(ShownNames(*pkWindow), kCase.kShown);
    }
    SaveScreen("RvUI_Window_Precious-short");
}

TEST_F(PreciousWindow, TheClickedRowAloneLooksSelected)
{
    RvUI_Window_Precious* pkWindow = OpenPrecious(RV_WINDOW_PRECIOUS_0);
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetItemList(Entries(4));
    Frame();
    // The second click matters as much as the first: after row 3 is clicked, row 1 must have lost
    // its selected state.
    for (int iClicked : {1, 3}) {
        ASSERT_TRUE(Click(pkWindow->GetRow(iClicked)));
        Settle();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pkWindow->GetRow(i)->GetState() == KvUI_ListBase::STATE_SELECTED, i == iClicked)
                << "row " << i << " after a click on " << iClicked;
    }
}

} // namespace
} // namespace window_test
