// The ticket exchange windows: the bundle list (372) with its ten rows, the highlight that enables OK and goes
// away when the window opens again, and the confirmation (373) whose height grows by a row of four cells.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Ticket_Excng.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Ticket_Excng_Confirm.h"

namespace window_test {
namespace {

// Both windows take their texts from here. The bitmap font images are needed for the item counts
// in the confirmation.
void PrepareTicketTexts(WindowTest& kTest)
{
    kTest.GfcTexts({{12000, "OK"},
                    {12001, "キャンセル"},
                    {12100, "アイテム交換"},
                    {12101, "悪魔交換"},
                    {13000, "はい"},
                    {13001, "いいえ"},
                    {13101, "以下と交換します"},
                    {13102, "よろしいですか？"}});
    kTest.Image(62436, 32, 32, 0xFF2A4A6Au);
    kTest.Image(62030, 36, 36, 0xFF2A4A6Au);
    kTest.Image(62031, 270, 19, 0xFF1A2A3Au);
    kTest.BitmapFontImages();
}

void FillTicketList(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_Ticket_Excng>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    // Three bundles fill three of the ten rows, so the picture shows both used and empty rows.
    pkWindow->SetOptions(
        {{"回復薬セット", "・傷薬\n・魔法の水"}, {"宝石セット", "・宝石"}, {"武具セット", "・鉄の剣"}});
    pkWindow->SetTicket(600, "");
    pkWindow->SetMode(0);
}

void FillTicketConfirm(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_Ticket_Excng_Confirm>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    std::vector<ExchangeContentView> kContents;
    // Six contents need a second row of cells. The item ids run from 600 to 603 and start again,
    // and the counts 1 to 6 show one cell without a number and five with one.
    for (int i = 0; i < 6; ++i)
        kContents.push_back({600 + i % 4, i + 1, "傷薬"});
    pkWindow->SetContents(kContents);
    pkWindow->SetMode(0);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Ticket_Excng, &PrepareTicketTexts, &FillTicketList);
WINDOW_SCREEN_SAMPLE(RvUI_Window_Ticket_Excng_Confirm, &PrepareTicketTexts, &FillTicketConfirm);

class TicketExchangeWindows : public WindowTest
{
protected:
    // The base class is set up first; texts, images and both window classes follow, and Start()
    // comes last, so they are all in place before a test opens a window.
    void SetUp() override
    {
        WindowTest::SetUp();
        PrepareTicketTexts(*this);
        RegisterListedWindow("RvUI_Window_Ticket_Excng");
        RegisterListedWindow("RvUI_Window_Ticket_Excng_Confirm");
        Start();
    }
    RvUI_Window_Ticket_Excng* OpenList()
    {
        return KvUI_Cast<RvUI_Window_Ticket_Excng>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_TICKET_EXCNG)));
    }
    RvUI_Window_Ticket_Excng_Confirm* OpenConfirm()
    {
        return KvUI_Cast<RvUI_Window_Ticket_Excng_Confirm>(
            KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_TICKET_EXCNG_CONFIRM)));
    }
    // Reads the control's own disabled flag, so it works for a button as well as for a whole
    // window.
    static bool Enabled(const GCtrl* pkControl) { return !(pkControl->GetFlagWord1() & GFC_CF_DISABLED); }
};

TEST_F(TicketExchangeWindows, TheListOffersAtMostTenRowsAndAChosenRowEnablesOk)
{
    RvUI_Window_Ticket_Excng* pkList = OpenList();
    ASSERT_NE(pkList, nullptr);
    Frame();
    EXPECT_EQ(pkList->GetWidth(), 261);
    EXPECT_EQ(pkList->GetHeight(), 218);
    // Rows are 16 pixels apart from y 40, which puts row 9 at 184.
    for (int i = 0; i < RvUI_Window_Ticket_Excng::ROWS; ++i)
        EXPECT_EQ(pkList->GetRow(i)->GetRect().top, 40 + 16 * i) << i;
    // Twelve options: the rows show the first ten.
    std::vector<ExchangeOptionText> kOptions;
    for (int i = 0; i < 12; ++i)
        kOptions.push_back({"セット" + std::to_string(i), "・中身" + std::to_string(i)});
    pkList->SetOptions(kOptions);
    for (int i = 0; i < RvUI_Window_Ticket_Excng::ROWS; ++i)
        EXPECT_TRUE(pkList->GetRow(i)->IsReactive()) << i;
    // The options count from 0, so the last row shows "セット9", and the two options after it are not
    // reachable.
    EXPECT_EQ(GString(pkList->GetRow(9)->GetCaption()->GetText()).ToUtf8(), "セット9");
    // Three options leave the other rows empty and inert.
    pkList->SetOptions({kOptions.begin(), kOptions.begin() + 3});
    // Row 3 held "セット3" a moment ago, so this also proves that a shorter list clears the caption
    // and help text left by the longer one.
    EXPECT_FALSE(pkList->GetRow(3)->IsReactive());
    EXPECT_EQ(GString(pkList->GetRow(3)->GetCaption()->GetText()).ToUtf8(), "");
    const GFormattedString* pkEmpty = pkList->GetRow(3)->GetBalloonHelp();
    // An empty row may have no help object at all or one with an empty text; both show nothing.
    EXPECT_TRUE(!pkEmpty || pkEmpty->GetPlainText().ToUtf8().empty());
    EXPECT_EQ(pkList->GetRow(0)->GetBalloonHelp()->GetPlainText().ToUtf8(), "・中身0");
    EXPECT_FALSE(Enabled(pkList->GetOkButton()));
    // The click itself succeeds, yet the highlight stays at -1 and OK stays disabled.
    ASSERT_TRUE(Click("TicketExchange/Row3"));
    EXPECT_EQ(pkList->GetHighlighted(), -1) << "an empty row takes no click";
    ASSERT_TRUE(Click("TicketExchange/Row2"));
    EXPECT_EQ(pkList->GetHighlighted(), 2);
    EXPECT_EQ(pkList->GetRow(2)->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    EXPECT_TRUE(Enabled(pkList->GetOkButton()));
    // Opening again removes the highlight and disables OK.
    pkList->OnRestore(nullptr, nullptr);
    EXPECT_EQ(pkList->GetHighlighted(), -1);
    // The row's state is checked as well as the index, because resetting only the index would
    // leave the row drawn as selected.
    EXPECT_NE(pkList->GetRow(2)->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    EXPECT_FALSE(Enabled(pkList->GetOkButton()));
    // The mode shows one text per bundle kind; other values change nothing.
    pkList->SetMode(1);
    EXPECT_EQ(TextOf("TicketExchange/Mode"), "悪魔交換");
    // Mode 1 is set first, so an unchanged text shows that the value 2 was ignored.
    pkList->SetMode(2);
    EXPECT_EQ(TextOf("TicketExchange/Mode"), "悪魔交換");
}

TEST_F(TicketExchangeWindows, TheConfirmationGrowsByARowOfFourAndDimsTheList)
{
    RvUI_Window_Ticket_Excng* pkList = OpenList();
    RvUI_Window_Ticket_Excng_Confirm* pkConfirm = OpenConfirm();
    ASSERT_NE(pkList, nullptr);
    ASSERT_NE(pkConfirm, nullptr);
    Frame();
    // Opening the confirmation is enough to cover and disable the list; nothing is called on the
    // list itself.
    EXPECT_TRUE(pkList->GetOverlay()->IsVisible());
    EXPECT_FALSE(Enabled(pkList));
    // The height is 122 plus 37 for each row after the first, and an empty list still takes one
    // row. Five contents need two rows, 122 + 37 = 159, and nine need three, 122 + 74 = 196.
    const std::pair<size_t, int> akCases[] = {{0, 122}, {1, 122}, {4, 122}, {5, 159}, {8, 159}, {9, 196}};
    for (const auto& k : akCases) {
        std::vector<ExchangeContentView> kContents(k.first, {600, 1, "傷薬"});
        pkConfirm->SetContents(kContents);
        EXPECT_EQ(pkConfirm->GetHeight(), k.second) << k.first;
        EXPECT_EQ(pkConfirm->GetWidth(), 270);
        // The answers sit on the bottom bar.
        EXPECT_EQ(Find("TicketExchangeConfirm/ButtonBar")->GetRect().top, k.second - 19) << k.first;
        // The answers lie one pixel below the top of the bar: at height 159 the bar is at 140 and
        // Yes at 141.
        EXPECT_EQ(Find("TicketExchangeConfirm/Yes")->GetRect().top, k.second - 18) << k.first;
    }
    // Cells four to a row, 37 apart, from y 42; a count of 1 shows no number, 2 or more "%5d".
    std::vector<ExchangeContentView> kContents = {
        {600, 1, "a"}, {601, 2, "b"}, {602, 12345, "c"}, {603, 0, "d"}, {600, 7, "e"}};
    pkConfirm->SetContents(kContents);
    // The last case above made nine cells. Five contents now reuse the first five, and the other
    // four must be hidden, not removed.
    ASSERT_EQ(pkConfirm->GetCellCount(), 9u) << "cells once made are kept";
    const std::pair<int, int> akPlaces[] = {{0, 42}, {37, 42}, {74, 42}, {111, 42}, {0, 79}};
    // A count of 0 shows no number, just like 1. The value 12345 fills all five places, so it has
    // no padding.
    const char* const apcCounts[] = {"", "    2", "12345", "", "    7"};
    for (size_t i = 0; i < kContents.size(); ++i) {
        const RvUI_Window_Ticket_Excng_Confirm::Cell* pkCell = pkConfirm->GetCell(i);
        EXPECT_EQ(pkCell->frame->GetRect().left, akPlaces[i].first) << i;
        EXPECT_EQ(pkCell->frame->GetRect().top, akPlaces[i].second) << i;
        EXPECT_EQ(GString(pkCell->count->GetText().c_str()).ToUtf8(), apcCounts[i]) << i;
        EXPECT_TRUE(pkCell->frame->IsVisible());
    }
    EXPECT_FALSE(pkConfirm->GetCell(5)->frame->IsVisible()) << "an emptied cell";
    SaveScreen("RvUI_Window_Ticket_Excng_Confirm-five");
    // Closing it gives the list back its input.
    Close(RV_WINDOW_TICKET_EXCNG_CONFIRM);
    // Closing the confirmation must undo both effects, the overlay and the disabled flag; with
    // only one undone the list would look usable but take no input, or the reverse.
    EXPECT_FALSE(pkList->GetOverlay()->IsVisible());
    EXPECT_TRUE(Enabled(pkList));
}

} // namespace
} // namespace window_test
