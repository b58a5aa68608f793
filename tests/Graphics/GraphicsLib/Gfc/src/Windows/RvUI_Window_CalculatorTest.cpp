// The number entry dialog (window 450): the keys, the clamp to the maximum and the result event.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/SampleImage.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Calculator.h"

namespace window_test {
namespace {

// The key faces: the ten digits side by side at y 0, the other four at y 92, each with its pointer-over,
// pressed and disabled looks in the cells below it.
void WriteKeyFaces(WindowTest& kTest)
{
    // One fill colour per look, in stacking order: index 0 colours the top cell of a face and
    // index 3 the cell 69 pixels below it.
    const uint32_t auiLooks[4] = {0xFF2E5A6Eu, 0xFF3D7A94u, 0xFF1D3C4Au, 0xFF3A3A3Au};
    struct Face
    {
        int iX, iY, iWidth;
        const char16_t* pcText;
    };
    std::vector<Face> kFaces;
    static const char16_t* const apcDigits[10] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"};
    // Digit d starts at x 39 * d, so "9" covers 351 to 389 and the ten faces exactly fill the
    // image's width of 390.
    for (int d = 0; d < 10; ++d)
        kFaces.push_back({39 * d, 0, 39, apcDigits[d]});
    // These faces start at y 92 because the digits' four looks take 4 * 23 pixels. Each x is the
    // sum of the widths before it: 0, 78, 78 + 59 = 137, 137 + 59 = 196.
    kFaces.push_back({0, 92, 78, u"00"});
    kFaces.push_back({78, 92, 59, u"MAX"});
    kFaces.push_back({137, 92, 59, u"BS"});
    kFaces.push_back({196, 92, 59, u"CLR"});
    std::vector<SampleCell> kCells;
    // Fourteen faces with four looks give 56 cells. The pressed look of "MAX" (iLook 2) lands at
    // (78, 92 + 46 = 138), and the lowest cells end at 92 + 4 * 23 = 184, the image's height.
    for (const Face& kFace : kFaces)
        for (int iLook = 0; iLook < 4; ++iLook)
            kCells.push_back({kFace.iX, kFace.iY + 23 * iLook, kFace.iWidth, 23, kFace.pcText, auiLooks[iLook],
                              0xFF8FB8C8u, 0xFFFFFFFFu});
    WriteSampleImage(kTest, RvUI_Window_Calculator::IMAGE_KEYS, 390, 184, kCells, 10.0f);
}

void PrepareCalculator(WindowTest& kTest)
{
    kTest.GfcTexts({{27000, "OK"}, {27001, "キャンセル"}, {27100, "%d～%d"}});
    WriteKeyFaces(kTest);
    // The value and the range are texts of bitmap font 5.
    WriteBitmapFontSample(kTest, 5);
    kTest.Image(62031, 228, 19, 0xFF1B3A4Au);
}

// Works on a window that is already open; if the handle does not lead to a calculator, it leaves
// without touching anything.
void FillCalculator(WindowTest&, int32_t iHandle)
{
    RvUI_Window_Calculator* pkWindow = KvUI_Cast<RvUI_Window_Calculator>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    pkWindow->SetMaximum(99);
    // This function gives up its own reference with Release after the edit has been handed the
    // text. A null result skips the message while the maximum set above stays in force.
    if (GFormattedString* pkText = CreateGTMLText(u"いくつ購入しますか？")) {
        rvui_dialog::ShowInReadOnlyEdit(pkWindow->GetMessageText(), pkText);
        pkText->Release();
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Calculator, &PrepareCalculator, &FillCalculator);

class CalculatorWindow : public WindowTest
{
protected:
    // The texts, key faces and font are written before the window is registered and opened, and
    // the maximum is set last because it needs the live window. The result is null when the opened
    // control is not a calculator, so callers assert on it first.
    RvUI_Window_Calculator* OpenCalculator(int32_t iMaximum)
    {
        PrepareCalculator(*this);
        RegisterListedWindow("RvUI_Window_Calculator");
        RvUI_Window_Calculator* pkWindow =
            KvUI_Cast<RvUI_Window_Calculator>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_CALCULATOR)));
        if (pkWindow)
            pkWindow->SetMaximum(iMaximum);
        return pkWindow;
    }
    std::string Display(RvUI_Window_Calculator* pkWindow)
    {
        return GString(pkWindow->GetDisplayText().c_str()).ToUtf8();
    }
};

TEST_F(CalculatorWindow, EveryKeyChangesTheTextAndTheMaximumClampsIt)
{
    RvUI_Window_Calculator* pkWindow = OpenCalculator(50);
    ASSERT_NE(pkWindow, nullptr);
    // Each row is one click from a known text. On "7", key 5 would make 75, which is above 50 and
    // becomes "50"; on "4", key 1 makes 41, which stays. Back space on a single digit leaves "0",
    // not an empty text.
    struct Case
    {
        const char* pcStart;
        int iKey;
        const char* pcAfter;
    };
    // Maximum 50 (keys 10 "00", 11 maximum, 12 back space, 13 clear).
    const std::vector<Case> kCases = {
        {"0", 7, "7"},   {"7", 5, "50"},  {"5", 0, "50"}, {"0", 0, "0"},   {"0", 10, "0"},
        {"3", 10, "50"}, {"2", 10, "50"}, {"5", 12, "0"}, {"45", 12, "4"}, {"45", 13, "0"},
        {"0", 11, "50"}, {"4", 1, "41"},  {"0", 9, "9"},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(std::string(kCase.pcStart) + " key " + std::to_string(kCase.iKey));
        // The start text is put straight into the display, so a case does not depend on what the
        // previous one left there.
        pkWindow->GetValueDisplay()->SetText(GString::FromUtf8(kCase.pcStart).GetBuffer());
        ASSERT_TRUE(Click("Calculator/Key" + std::to_string(kCase.iKey)));
        EXPECT_EQ(Display(pkWindow), kCase.pcAfter);
    }
    // The maximum key with the maximum 120 shows 120; SetMaximum resets the text to the start value.
    pkWindow->SetMaximum(120);
    ASSERT_TRUE(Click("Calculator/Key11"));
    EXPECT_EQ(Display(pkWindow), "120");
    // The display holds 120 at this point. A mere clamp would leave "20", so the "0" below shows
    // that the text is reset.
    pkWindow->SetMaximum(20);
    EXPECT_EQ(Display(pkWindow), "0");
    EXPECT_EQ(GString(pkWindow->GetRangeLabel()->GetText().c_str()).ToUtf8(), "0～20");
}

TEST_F(CalculatorWindow, OkAndCancelReportTheResultAndClose)
{
    struct Case
    {
        const char* pcButton;
        int iFlag;
        int iValue;
    };
    // OK on "0" reports confirmed 0: the dialog itself does not refuse it; cancel reports -1.
    for (const Case& kCase : {Case{"Ok", 1, 0}, Case{"Cancel", 0, -1}}) {
        SCOPED_TRACE(kCase.pcButton);
        // The previous round ended with a closed dialog, and OpenCalculator prepares and registers
        // everything anew, so the UI is stopped before each round.
        StopUi();
        RvUI_Window_Calculator* pkWindow = OpenCalculator(30);
        ASSERT_NE(pkWindow, nullptr);
        // Drops the events that opening the dialog left behind, so the loop below sees those that
        // follow the click.
        TakeEvents();
        ASSERT_TRUE(Click(std::string("Calculator/AnswerBar/") + kCase.pcButton));
        // Without this flag the test would pass when no result event was posted, since the loop
        // would then check nothing.
        bool bFound = false;
        for (const UiEventRecord& kEvent : Events()) {
            if (kEvent.iType != RvUI_CalculatorResultEvent::TYPE)
                continue;
            bFound = true;
            EXPECT_EQ(kEvent.iFlag, kCase.iFlag);
            EXPECT_EQ(kEvent.iValue, kCase.iValue);
        }
        EXPECT_TRUE(bFound);
        EXPECT_EQ(pkWindow->GetState(), KvUI_WindowCtrl::STATE_CLOSED);
    }
}

TEST_F(CalculatorWindow, TheValueEndsEightPixelsInFromTheBandsRightAndTheRangeIsCentred)
{
    RvUI_Window_Calculator* pkWindow = OpenCalculator(99);
    ASSERT_NE(pkWindow, nullptr);
    const GCtrl* pkBand = pkWindow->GetValueDisplay()->GetParentCtrl();
    ASSERT_NE(pkBand, nullptr);
    // The expected right edge of 220 is derived from this width, so a different band ends the test
    // here.
    ASSERT_EQ(pkBand->GetWidth(), 228);
    struct Case
    {
        const char* pcKeys;
        int iTextWidth; // glyphs of font 5: digits 8 wide
    };
    // However long the number, it ends at 228 - 8 = 220, centred in the band's 19 pixels (glyphs of 12).
    for (const Case& kCase : {Case{"", 8}, Case{"45", 16}, Case{"1230", 32}}) {
        SCOPED_TRACE(kCase.pcKeys);
        // Resets the display to "0" for each case, which is why the case without keys is still one
        // digit, 8 pixels wide. The high maximum keeps 1230 from being clamped.
        pkWindow->SetMaximum(99999);
        // Each character of the string becomes the end of a key's path: "45" clicks
        // Calculator/Key4 and then Calculator/Key5.
        for (const char* pc = kCase.pcKeys; *pc; ++pc)
            ASSERT_TRUE(Click(std::string("Calculator/Key") + *pc));
        const GRect kValue = pkWindow->GetValueDisplay()->GetRect();
        // The right edge is inclusive, hence the + 1. For "1230" the rectangle runs from 188 to
        // 219, which is 32 pixels wide.
        EXPECT_EQ(kValue.right + 1, 220);
        EXPECT_EQ(kValue.right - kValue.left + 1, kCase.iTextWidth);
        // (19 - 12) / 2 is 3 in whole pixels.
        EXPECT_EQ(kValue.top, 3);
    }
    // "0～20": 8 + 17 + 8 + 8 = 41 pixels, centred across the 228 of the dialog at y 130.
    pkWindow->SetMaximum(20);
    const GRect kRange = pkWindow->GetRangeLabel()->GetRect();
    // Whole-number division puts the left edge at 187 / 2 = 93, and the range then ends at pixel
    // 133.
    EXPECT_EQ(kRange.left, (228 - 41) / 2);
    EXPECT_EQ(kRange.right - kRange.left + 1, 41);
    EXPECT_EQ(kRange.top, 130);
}

TEST_F(CalculatorWindow, ADisabledKeyDoesNothing)
{
    RvUI_Window_Calculator* pkWindow = OpenCalculator(99);
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->GetKeyButton(4)->SetEnable(false, false);
    // The result of the click is not asserted; what counts is that the display still shows its
    // start value.
    Click("Calculator/Key4");
    EXPECT_EQ(Display(pkWindow), "0");
    // The keypad's placement: the 00 key is double width at (61, 221), clear at (145, 198).
    EXPECT_EQ(pkWindow->GetKeyButton(10)->GetRect().left, 61);
    EXPECT_EQ(pkWindow->GetKeyButton(10)->GetWidth(), 78);
    EXPECT_EQ(pkWindow->GetKeyButton(13)->GetRect().top, 198);
    EXPECT_EQ(pkWindow->GetKeyButton(13)->GetRect().left, 145);
}

} // namespace
} // namespace window_test
