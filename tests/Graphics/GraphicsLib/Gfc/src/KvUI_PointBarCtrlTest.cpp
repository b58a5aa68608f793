// The gauge: the bar, the gain and loss preview, the colour modes and a maximum that cannot divide.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PointBarCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <cmath>
#include <limits>
#include <vector>

namespace ui_test {
namespace {

// Paints a gauge into a recording context and checks its fills, then checks the bar colour and the
// three texts through the gauge's getters. Fills turns one OnPaint call into an ordered list,
// which the first test walks: background, then bar, then preview segment, the last two only where
// a row expects them. The other tests call the setters and read the results back without painting.
// Rows work on a gauge of their own, so no mode or value carries over between them.
class KvUI_PointBarCtrlTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
    }
    // The fills the gauge draws, in order.
    static std::vector<GDrawOp> Fills(KvUI_PointBarCtrl& kBar)
    {
        // Both ends of a GRect count, so the context covers 200 x 100 pixels and the 120 x 9 gauge
        // lies wholly inside it. Operations other than fills are left out, so they cannot shift
        // the indexes the caller relies on.
        GDrawContext kContext;
        kContext.Begin(GRect{0, 0, 199, 99});
        kBar.OnPaint(kContext, GRect{0, 0, 119, 8});
        std::vector<GDrawOp> kFills;
        for (const GDrawOp& kOp : kContext.Operations())
            if (kOp.type == GDrawOpType::Fill)
                kFills.push_back(kOp);
        return kFills;
    }
};

// In the loss row the bar shows what remains: 100 - 30 is 70 %, 118 x 0.7 = 82.6 is cut to 82
// pixels, x = 1 to 82, and the loss takes 83 to 118. In the gain row the bar keeps the present
// value, 118 x 0.9 = 106.2 cut to 106, and 90 + 30 is held at 100, so the segment ends at 118.
TEST_F(KvUI_PointBarCtrlTest, TheBarAndThePreviewFollowValueChangeAndMaximum)
{
    struct Case
    {
        const char* pcWhat;
        float fValue, fMaximum, fChange;
        int iBarRight;                // -1: no bar
        int iSegmentLeft, iSegmentRight; // -1: no segment
        uint32_t uiSegmentColor;
    };
    // 120 x 9 with margins 1: the inner width is 118 from x = 1
    const Case akCases[] = {
        {"a tiny value still shows one pixel", 0.1f, 1000.0f, 0.0f, 1, -1, -1, 0},
        {"a loss: the bar at 70 %, the part to go after it", 100.0f, 100.0f, -30.0f, 82, 83, 118,
         KvUI_PointBarCtrl::LOSS_COLOR},
        {"a gain capped at the maximum", 90.0f, 100.0f, 30.0f, 106, 107, 118, KvUI_PointBarCtrl::GAIN_COLOR},
        {"maximum 0: an empty bar", 50.0f, 0.0f, 10.0f, -1, -1, -1, 0},
        {"a maximum that is not a number: an empty bar", 50.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, -1, -1,
         -1, 0},
    };
    for (const Case& kCase : akCases) {
        KvUI_PointBarCtrl kBar;
        kBar.SetMaxValue(kCase.fMaximum);
        kBar.SetValue(kCase.fValue);
        kBar.SetChange(kCase.fChange);
        const std::vector<GDrawOp> kFills = Fills(kBar);
        // An assertion that ends the test, because reading kFills[0] from an empty list would be
        // undefined.
        ASSERT_FALSE(kFills.empty()) << kCase.pcWhat;
        EXPECT_EQ(kFills[0].rect, (GRect{0, 0, 119, 8})) << kCase.pcWhat; // the background
        EXPECT_EQ(kFills[0].color, 0x4C000000u) << kCase.pcWhat;
        // Index of the next expected fill. It moves on only past a fill the row asked for, so the
        // size check at the end also catches a surplus one.
        size_t uiNext = 1;
        if (kCase.iBarRight >= 0) {
            ASSERT_GT(kFills.size(), uiNext) << kCase.pcWhat;
            EXPECT_EQ(kFills[uiNext].rect, (GRect{1, 1, kCase.iBarRight, 7})) << kCase.pcWhat;
            ++uiNext;
        }
        if (kCase.iSegmentLeft >= 0) {
            ASSERT_GT(kFills.size(), uiNext) << kCase.pcWhat;
            EXPECT_EQ(kFills[uiNext].rect, (GRect{kCase.iSegmentLeft, 1, kCase.iSegmentRight, 7})) << kCase.pcWhat;
            EXPECT_EQ(kFills[uiNext].color, kCase.uiSegmentColor) << kCase.pcWhat;
            ++uiNext;
        }
        EXPECT_EQ(kFills.size(), uiNext) << kCase.pcWhat;
    }
}

TEST_F(KvUI_PointBarCtrlTest, TheColourModesFollowTheRatioAndTheTextsSaturate)
{
    struct Case
    {
        int32_t iMode;
        float fValue, fMaximum;
        uint32_t uiColor;
    };
    const Case akCases[] = {
        {1, 20.0f, 100.0f, 0xFFBE0000u}, {1, 40.0f, 100.0f, 0xFFD18500u}, {1, 60.0f, 100.0f, 0xFF739900u},
        {2, 99.0f, 100.0f, 0xFFC0FF00u}, {2, 100.0f, 100.0f, 0xFFFF6600u}, // exactly full switches
        {3, 40.0f, 100.0f, 0xFFFFA200u}, {3, 5.0f, 0.0f, 0xFFBE0000u},      // no maximum: ratio 0
        {0, 5.0f, 10.0f, 0xFFDCFFFFu},                                    // fixed colour
    };
    for (const Case& kCase : akCases) {
        KvUI_PointBarCtrl kBar;
        kBar.SetColorMode(kCase.iMode);
        kBar.SetMaxValue(kCase.fMaximum);
        kBar.SetValue(kCase.fValue);
        EXPECT_EQ(kBar.GetBarColor(), kCase.uiColor) << kCase.iMode << " " << kCase.fValue;
    }
    // 1e20 does not fit int32_t, and a plain cast of it would be undefined in C++; the text stops
    // at the largest int32_t. Not-a-number reads as 0.
    KvUI_PointBarCtrl kBar;
    kBar.SetValue(1e20f);
    kBar.SetMaxValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(kBar.GetValueText()->GetText(), u"2147483647");
    EXPECT_EQ(kBar.GetMaximumText()->GetText(), u"0");
    kBar.SetValue(-12.7f);
    EXPECT_EQ(kBar.GetValueText()->GetText(), u"-12"); // toward zero
    EXPECT_FALSE(kBar.GetValueText()->IsVisible());
    kBar.SetTextVisible(true);
    EXPECT_TRUE(kBar.GetSeparatorText()->IsVisible());
    EXPECT_EQ(kBar.GetSeparatorText()->GetText(), u"/");
}

// The rows sit on both sides of each step: exactly 25 % and exactly 50 % already take the higher
// band's colour.
TEST_F(KvUI_PointBarCtrlTest, OptionOneColoursTheBarByItsFillAndVisibleShowsTheThreeTexts)
{
    struct Case
    {
        float fValue;
        uint32_t uiColor;
    } akCases[] = {{24.0f, 0xFFBE0000u}, {25.0f, 0xFFD18500u}, {49.0f, 0xFFD18500u}, {50.0f, 0xFF739900u}};
    for (const Case& kCase : akCases) {
        KvUI_PointBarCtrl kBar;
        kBar.SetOptionValue(1);
        kBar.SetMaxValue(100.0f);
        kBar.SetValue(kCase.fValue);
        EXPECT_EQ(kBar.GetBarColor(), kCase.uiColor) << kCase.fValue;
    }
    KvUI_PointBarCtrl kBar;
    // Showing comes first, so the second pass proves that false hides texts that were visible.
    for (bool bVisible : {true, false}) {
        kBar.SetVisible(bVisible);
        EXPECT_EQ(kBar.GetValueText()->IsVisible(), bVisible);
        EXPECT_EQ(kBar.GetSeparatorText()->IsVisible(), bVisible);
        EXPECT_EQ(kBar.GetMaximumText()->IsVisible(), bVisible);
    }
}

} // namespace
} // namespace ui_test
