// The devil bank window (id 289): the grid of 50 slots, the days text and ticket caption by the days left, the
// used-slot count, dimmed and empty slots, and the pressed button's look.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilBank.h"

#include <cstdio>

namespace window_test {
namespace {

// Registers the bank window's texts and pictures, opens the window and checks it through its
// public getters and through simulated clicks. One sample view serves both the screen sample and
// the slot test, so changing it shifts the saved pictures and the expected counts together.
// Resources are registered first, then the window's class, and then the window is opened by its
// id. After that SetContents hands over a view, and Frame or Settle runs before positions or
// posted events are read.
void PrepareDevilBank(WindowTest& kTest)
{
    kTest.GfcTexts({{41000, "引き出す"},
                    {41001, "チケット"},
                    {41002, "詳細"},
                    {41003, "閉じる"},
                    {41004, "期間延長"},
                    {41100, "悪魔倉庫"},
                    {41101, "期限切れ"},
                    {41102, "期限なし"},
                    {41103, "残り %d 日"}});
    kTest.Image(62030, 37, 37, 0xFF22384Au);
    kTest.Image(62031, 370, 19, 0xFF2A4A60u);
    kTest.Image(60001, 32, 32, 0xFFB04080u);
    kTest.Image(60002, 32, 32, 0xFF40B080u);
    kTest.BitmapFontImages();
}

// The view is a function-local static, so the returned pointer stays valid after the call. Each
// call writes the days, the icon ids and the one unusable flag again, so a caller's changes to
// those don't carry over.
DevilBankView* SampleBankView()
{
    static DevilBankView s_kView;
    s_kView.daysLeft = 12;
    // An icon id of -1 marks a slot as empty. All slots get it first, then the five used ones are
    // overwritten.
    for (int i = 0; i < DevilBankView::SLOT_COUNT; ++i)
        s_kView.rows[i].iconId = -1;
    const int aiUsed[] = {0, 1, 4, 11, 23};
    for (int i : aiUsed) {
        // Even slots (0, 4) take picture 60001 and odd ones (1, 11, 23) take 60002. Slot 0 reads
        // "ピクシー Lv3" and slot 23 "ピクシー Lv26".
        s_kView.rows[i].iconId = i % 2 ? 60002 : 60001;
        std::snprintf(s_kView.rows[i].description, sizeof(s_kView.rows[i].description), "ピクシー Lv%d", i + 3);
    }
    // Slot 23 stays occupied but can't be used: it still counts in " 5/50", yet is drawn dimmed.
    s_kView.rows[23].usable = 0;
    return &s_kView;
}

void FillDevilBank(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_DevilBank>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetContents(*SampleBankView());
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_DevilBank, &PrepareDevilBank, &FillDevilBank);

class DevilBankWindow : public WindowTest
{
protected:
    // Returns null when the opened control isn't a devil bank window, so the tests assert on the
    // result before using it.
    RvUI_Window_DevilBank* OpenBank()
    {
        PrepareDevilBank(*this);
        RegisterListedWindow("RvUI_Window_DevilBank");
        return KvUI_Cast<RvUI_Window_DevilBank>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_DEVIL_BANK)));
    }
    static std::string Utf8(const std::u16string& kText) { return GString(kText.c_str()).ToUtf8(); }
};

TEST_F(DevilBankWindow, TheDaysLeftChooseTheTextAndTheTicketCaption)
{
    RvUI_Window_DevilBank* pkWindow = OpenBank();
    ASSERT_NE(pkWindow, nullptr);
    Frame();
    // Ten slots a row from y 86, 37 pixels apart.
    for (int iSlot : {0, 9, 10, 49}) {
        // Slots 0 and 9 end the first row, 10 starts the second and 49 is the last: left 37 * 9 =
        // 333, top 86 + 37 * 4 = 234.
        GCtrl* pkFrame = Find(pkWindow, "Frame" + std::to_string(iSlot));
        ASSERT_NE(pkFrame, nullptr);
        EXPECT_EQ(pkFrame->GetRect().left, 37 * (iSlot % 10)) << iSlot;
        EXPECT_EQ(pkFrame->GetRect().top, 86 + 37 * (iSlot / 10)) << iSlot;
    }
    struct Case
    {
        int32_t iDays;
        const char* pcText;
        const char* pcCaption;
    };
    // Below zero means no expiry, zero means expired, and a positive count goes through the "%d"
    // text. Only the positive case turns the ticket caption into the extension one.
    const Case akCases[] = {{-1, "期限なし", "チケット"}, {0, "期限切れ", "チケット"}, {12, "残り 12 日", "期間延長"}};
    DevilBankView kView;
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iDays);
        kView.daysLeft = k.iDays;
        pkWindow->SetContents(kView);
        EXPECT_EQ(GString(pkWindow->GetDaysLabel()->GetText()).ToUtf8(), k.pcText);
        KvUI_ButtonCtrl* pkTicket = pkWindow->GetButton(1);
        EXPECT_EQ(GString(pkTicket->GetText()).ToUtf8(), k.pcCaption);
        // The button is resized to its caption. Both captions are four full-width characters, so
        // at two columns each the width is 8 * 7 + 14 = 70.
        EXPECT_EQ(pkTicket->GetWidth(), CountDisplayColumns(GString::FromUtf8(k.pcCaption).GetBuffer()) * 7 + 14);
    }
    // All slots empty: the count with a space before the 0.
    EXPECT_EQ(Utf8(pkWindow->GetCountText()->GetText()), " 0/50");
    EXPECT_EQ(pkWindow->GetSlotIcon(0)->GetBaseColor(), RvUI_Window_DevilBank::EMPTY_SLOT_COLOR);
}

TEST_F(DevilBankWindow, UsedSlotsAreCountedAndADimmedOneTakesNoInput)
{
    RvUI_Window_DevilBank* pkWindow = OpenBank();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetContents(*SampleBankView());
    Frame();
    EXPECT_EQ(Utf8(pkWindow->GetCountText()->GetText()), " 5/50");
    EXPECT_EQ(pkWindow->GetSlotIcon(4)->GetOverlayType(), 0);
    EXPECT_EQ(pkWindow->GetSlotIcon(23)->GetOverlayType(), 1);
    SaveScreen("RvUI_Window_DevilBank-slots");
    // A click on a usable slot is posted; one on the dimmed slot is not.
    TakeEvents();
    ASSERT_TRUE(Click("DevilBank/Frame4/Slot"));
    ASSERT_TRUE(Click("DevilBank/Frame23/Slot"));
    Settle();
    // The first counter takes clicks on slot 4, the second those on any other index, so its zero
    // rules out stray clicks as well as slot 23.
    int iClicks[2] = {0, 0};
    for (const UiEventRecord& kEvent : Events())
        if (kEvent.iType == 3 && kEvent.iAction == KvUI_IconCtrl::ACTION_CLICK)
            ++iClicks[kEvent.kGCD.m_iMainIndex == 4 ? 0 : 1];
    EXPECT_EQ(iClicks[0], 1);
    EXPECT_EQ(iClicks[1], 0);
}

TEST_F(DevilBankWindow, ThePressedButtonAloneLooksPressed)
{
    RvUI_Window_DevilBank* pkWindow = OpenBank();
    ASSERT_NE(pkWindow, nullptr);
    Frame();
    for (const char* pcButton : {"Detail", "Withdraw"}) {
        ASSERT_TRUE(Click(std::string("DevilBank/ButtonBar/") + pcButton));
        Settle();
        // The second pass presses "Withdraw" while "Detail" is still checked, so it also shows
        // that the earlier button is released. "Detail" is button 2 and "Withdraw" button 0.
        for (int i = 0; i < RvUI_Window_DevilBank::BUTTON_COUNT; ++i)
            EXPECT_EQ(pkWindow->GetButton(i)->IsChecked(), i == (pcButton[0] == 'D' ? 2 : 0)) << pcButton << i;
    }
}

} // namespace
} // namespace window_test
