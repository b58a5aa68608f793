// The storage-ticket window (ids 277 and 290): its texts by mode, the places of its rows, the header and numbers
// the task gives it, and the selected look of the clicked row.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BankTicket.h"

namespace window_test {
namespace {

// Shared by the screen sample and by OpenTicket(), so the picture and the tests work from the same
// texts and image.
void PrepareBankTicket(WindowTest& kTest)
{
    // The expected strings below repeat these: window 277 shows 21102 to 21104, window 290 shows
    // 21105 to 21107, and both end with 21108. A text changed here must change in kCases too.
    // 21110 formats the counts, so 120 reads "所持数 120 枚".
    kTest.GfcTexts({{21100, "アイテム倉庫の期間を延長します"},
                    {21101, "悪魔倉庫の期間を延長します"},
                    {21102, "倉庫チケット（7日）"},
                    {21103, "倉庫チケット（30日）"},
                    {21104, "倉庫チケット（90日）"},
                    {21105, "悪魔倉庫チケット（7日）"},
                    {21106, "悪魔倉庫チケット（30日）"},
                    {21107, "悪魔倉庫チケット（90日）"},
                    {21108, "やめる"},
                    {21109, "%s"},
                    {21110, "所持数 %d 枚"}});
    kTest.Image(62150, 64, 64, 0xFF3A5A7Au);
}

void FillBankTicket(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_BankTicket>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetTicketInfo("倉庫 2", {3, 0, 50});
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_BankTicket, &PrepareBankTicket, &FillBankTicket);

class BankTicketWindow : public WindowTest
{
protected:
    RvUI_Window_BankTicket* OpenTicket(int32_t iWindowId)
    {
        // A test may open several windows through this helper, as the mode test does with 277 and
        // then 290; the texts, the image and the class are set up only before the first.
        if (!Started()) {
            PrepareBankTicket(*this);
            RegisterListedWindow("RvUI_Window_BankTicket");
        }
        return KvUI_Cast<RvUI_Window_BankTicket>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
};

TEST_F(BankTicketWindow, EachModeShowsItsTextsAndTheNumbersGiven)
{
    struct Case
    {
        int32_t iWindowId;
        std::vector<std::string> kRows;
    };
    const std::vector<Case> kCases = {
        {277, {"倉庫チケット（7日）", "倉庫チケット（30日）", "倉庫チケット（90日）", "やめる"}},
        {290, {"悪魔倉庫チケット（7日）", "悪魔倉庫チケット（30日）", "悪魔倉庫チケット（90日）", "やめる"}},
    };
    for (const Case& kCase : kCases) {
        // Adds the window id to each failure message, since both modes run through the same
        // expectations.
        SCOPED_TRACE(kCase.iWindowId);
        RvUI_Window_BankTicket* pkWindow = OpenTicket(kCase.iWindowId);
        ASSERT_NE(pkWindow, nullptr);
        Frame();
        EXPECT_EQ(pkWindow->GetWidth(), 289);
        EXPECT_EQ(pkWindow->GetHeight(), 191);
        for (int i = 0; i < RvUI_Window_BankTicket::ROWS; ++i) {
            // The rows lie 24 pixels apart: row 3 starts at 94 + 72 = 166, still inside the height
            // of 191.
            EXPECT_EQ(pkWindow->GetRow(i)->GetRect().top, 94 + 24 * i);
            GCtrl* pkText = Find(pkWindow->GetRow(i), "Text");
            ASSERT_NE(pkText, nullptr);
            EXPECT_EQ(Text(static_cast<KvUI_LabelCtrl*>(pkText)), kCase.kRows[static_cast<size_t>(i)]);
        }
        // A format with a conversion of another kind takes nothing: it stands as it is.
        pkWindow->SetTicketInfo("倉庫 3", {120, 0, 7, 9});
        EXPECT_EQ(Text(pkWindow->GetHeader()), "倉庫 3");
        EXPECT_EQ(Text(pkWindow->GetValue(0)), "所持数 120 枚");
        // A count of 0 is written out as a number, not left blank.
        EXPECT_EQ(Text(pkWindow->GetValue(1)), "所持数 0 枚");
        EXPECT_EQ(Text(pkWindow->GetValue(2)), "所持数 7 枚");
        // The fourth number, 9, must not appear: row 3 is "やめる", which has no count.
        EXPECT_EQ(Text(pkWindow->GetValue(3)), "");
        Close(kCase.iWindowId);
    }
}

TEST_F(BankTicketWindow, TheClickedRowAloneLooksSelected)
{
    RvUI_Window_BankTicket* pkWindow = OpenTicket(277);
    ASSERT_NE(pkWindow, nullptr);
    Frame();
    // Row 2 goes first and row 0 second, so the second pass also proves that the earlier selection
    // is taken back.
    for (int iClicked : {2, 0}) {
        ASSERT_TRUE(Click(pkWindow->GetRow(iClicked)));
        Settle();
        for (int i = 0; i < RvUI_Window_BankTicket::ROWS; ++i)
            EXPECT_EQ(pkWindow->GetRow(i)->GetState() == KvUI_ListBase::STATE_SELECTED, i == iClicked) << i;
    }
}

} // namespace
} // namespace window_test
