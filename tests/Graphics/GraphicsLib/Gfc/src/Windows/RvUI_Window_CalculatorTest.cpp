// The number entry dialog (window 450): the keys, the clamp to the maximum and the result event.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Calculator.h"

namespace window_test {
namespace {

void PrepareCalculator(WindowTest& kTest)
{
    kTest.GfcTexts({{27000, "OK"}, {27001, "キャンセル"}, {27100, "%d～%d"}});
    // The key faces side by side (digits at y 0, the other four at y 92) and the bottom bar.
    kTest.Image(62106, 273, 184, 0xFF2E5A6Eu);
    kTest.Image(62031, 228, 19, 0xFF1B3A4Au);
}

void FillCalculator(WindowTest&, int32_t iHandle)
{
    if (RvUI_Window_Calculator* pkWindow = KvUI_Cast<RvUI_Window_Calculator>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetMaximum(99);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Calculator, &PrepareCalculator, &FillCalculator);

class CalculatorWindow : public WindowTest
{
protected:
    RvUI_Window_Calculator* OpenCalculator(int32_t iMaximum)
    {
        PrepareCalculator(*this);
        RegisterListedWindow("RvUI_Window_Calculator");
        RvUI_Window_Calculator* pkWindow = KvUI_Cast<RvUI_Window_Calculator>(KvUI_GFCManager::GetCtrl(Open(450)));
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
        pkWindow->GetValueDisplay()->SetText(GString::FromUtf8(kCase.pcStart).GetBuffer());
        ASSERT_TRUE(Click("Calculator/Key" + std::to_string(kCase.iKey)));
        EXPECT_EQ(Display(pkWindow), kCase.pcAfter);
    }
    // The maximum key with the maximum 120 shows 120; SetMaximum resets the text to the start value.
    pkWindow->SetMaximum(120);
    ASSERT_TRUE(Click("Calculator/Key11"));
    EXPECT_EQ(Display(pkWindow), "120");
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
        StopUi();
        RvUI_Window_Calculator* pkWindow = OpenCalculator(30);
        ASSERT_NE(pkWindow, nullptr);
        TakeEvents();
        ASSERT_TRUE(Click(std::string("Calculator/AnswerBar/") + kCase.pcButton));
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

TEST_F(CalculatorWindow, ADisabledKeyDoesNothing)
{
    RvUI_Window_Calculator* pkWindow = OpenCalculator(99);
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->GetKeyButton(4)->SetEnable(false, false);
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
