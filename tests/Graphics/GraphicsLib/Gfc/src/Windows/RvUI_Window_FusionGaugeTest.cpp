// The fusion gauge (window 375): the stock pips and the bar of the next stock, the icon rows that follow the number
// of fusion skills, the fold button, and the look and reactions of an icon by its view.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_FusionGauge.h"

#include <cstdio>

namespace window_test {
namespace {

void PrepareFusionGauge(WindowTest& kTest)
{
    kTest.BitmapFontImages();
    kTest.Image(RvUI_Window_FusionGauge::IMAGE_BACKGROUND, 188, 51, 0xF000253Cu);
    kTest.Image(RvUI_Window_FusionGauge::IMAGE_FRAME, 36, 36, 0xFF3A5A7Au);
    kTest.Image(RvUI_Window_FusionGauge::IMAGE_PIP, 34, 19, 0xFFE0A030u);
    kTest.Image(RvUI_Window_FusionGauge::IMAGE_FOLD, 24, 12, 0xFF59C1AFu);
    kTest.Image(61063, 16, 16, 0xFF59C1AFu);
    kTest.PlaceholderSize(60501, 32, 32);
    kTest.PlaceholderSize(60502, 32, 32);
}

RvFusionSkillView GaugeSkillView(int32_t iIcon, uint8_t ucUsable, int32_t iState, const char* pcText)
{
    RvFusionSkillView kView;
    kView.iconId = iIcon;
    kView.usable = ucUsable;
    kView.state = iState;
    std::snprintf(kView.text, sizeof(kView.text), "%s", pcText);
    return kView;
}

void FillFusionGauge(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_FusionGauge>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    pkWindow->SetStockMax(3);
    pkWindow->SetGauge(6200, 1);
    pkWindow->SetSkillCount(7);
    for (int i = 0; i < 7; ++i)
        pkWindow->SetSkillIcon(i, GaugeSkillView(i % 2 ? 60502 : 60501, i == 3 ? 0 : 1, 0, "合体技"));
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_FusionGauge, &PrepareFusionGauge, &FillFusionGauge);

class FusionGaugeWindow : public WindowTest
{
protected:
    RvUI_Window_FusionGauge* OpenGauge()
    {
        PrepareFusionGauge(*this);
        RegisterListedWindow("RvUI_Window_FusionGauge");
        auto* pkWindow = KvUI_Cast<RvUI_Window_FusionGauge>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_FUSION_GAUGE)));
        Frame();
        return pkWindow;
    }
    static std::string Percent(const RvUI_Window_FusionGauge& kWindow)
    {
        const std::u16string& kText = kWindow.GetGaugeGroup().percentText->GetText();
        return GString(kText.c_str()).ToUtf8();
    }
};

TEST_F(FusionGaugeWindow, PipsBarAndPercentFollowTheGauge)
{
    RvUI_Window_FusionGauge* pkWindow = OpenGauge();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 188);
    EXPECT_EQ(pkWindow->GetHeight(), 165);
    const FusionGaugeBarGroup& kGroup = pkWindow->GetGaugeGroup();
    // Grey until the first gauge value arrives.
    uint32_t uiColor = 0;
    kGroup.bar->GetPropertyColor(GFC_Control_Image_Color_Inner, uiColor);
    EXPECT_EQ(uiColor, 0xFF808080u);
    EXPECT_EQ(kGroup.bar->GetWidth(), 80);

    pkWindow->SetStockMax(3);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(kGroup.pips[j]->IsVisible(), j < 3) << j;
    // The shown pips end at x 174: 174 - 19 x (3 - j).
    EXPECT_EQ(kGroup.pips[0]->GetRect().left, 117);
    EXPECT_EQ(kGroup.pips[1]->GetRect().left, 136);
    EXPECT_EQ(kGroup.pips[2]->GetRect().left, 155);

    struct Case
    {
        int32_t iPartial, iFull;
        int iBarWidth;
        const char* pcText;
        int iLit; // pips showing their lit cell
    };
    const Case kCases[] = {
        {2500, 1, 37, " 25%", 1},  // 0.25 x 151 = 37.75, cut; the percent right-aligned in three columns
        {0, 3, 151, "100%", 3},    // full stocks at the maximum: a full bar whatever the fill
        {9999, 2, 150, "100%", 2}, // 99.99 rounds to 100 in the text, the bar cut at 150
        {0, 0, 0, "  0%", 0},      // empty
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.iPartial);
        pkWindow->SetGauge(kCase.iPartial, kCase.iFull);
        EXPECT_EQ(kGroup.bar->GetWidth(), kCase.iBarWidth);
        EXPECT_EQ(kGroup.bar->GetHeight(), 7);
        EXPECT_EQ(Percent(*pkWindow), kCase.pcText);
        kGroup.bar->GetPropertyColor(GFC_Control_Image_Color_Inner, uiColor);
        EXPECT_EQ(uiColor, 0xFF04D8D5u);
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(kGroup.pips[j]->GetImageOrigin().x, j < kCase.iLit ? -17 : 0) << j;
    }
}

TEST_F(FusionGaugeWindow, IconRowsFollowTheSkillCountAndTheFoldButtonKeepsItsHeight)
{
    RvUI_Window_FusionGauge* pkWindow = OpenGauge();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t iCount;
        int iHeight;
        int iFrames; // frames shown
    };
    const Case kCases[] = {{7, 128, 10}, {0, 91, 5}, {5, 91, 5}, {6, 128, 10}, {11, 165, 15}, {-1, 165, 15}};
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.iCount);
        pkWindow->SetSkillCount(kCase.iCount);
        EXPECT_EQ(pkWindow->GetHeight(), kCase.iHeight);
        EXPECT_EQ(pkWindow->GetBottomLine()->GetRect().top, kCase.iHeight - 1);
        for (int i = 0; i < RvUI_Window_FusionGauge::ICONS; ++i)
            EXPECT_EQ(pkWindow->GetIconFrame(i)->IsVisible(), i < kCase.iFrames) << i;
    }
    // Folded by its button: the strip alone; a new count while folded keeps it folded, the next unfold uses it.
    pkWindow->SetSkillCount(7);
    ASSERT_TRUE(Click(pkWindow->GetFoldButton()));
    Settle();
    EXPECT_EQ(pkWindow->GetWidth(), 188);
    EXPECT_EQ(pkWindow->GetHeight(), 51);
    pkWindow->SetSkillCount(3);
    EXPECT_EQ(pkWindow->GetHeight(), 51);
    ASSERT_TRUE(Click(pkWindow->GetFoldButton()));
    Settle();
    EXPECT_EQ(pkWindow->GetHeight(), 91);
}

TEST_F(FusionGaugeWindow, AnIconReactsByItsUsableByteAndState)
{
    RvUI_Window_FusionGauge* pkWindow = OpenGauge();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        uint8_t ucUsable;
        int32_t iState;
        bool bClick;
        int32_t iOverlay;
        bool bCooldown; // the second overlay carries the cool-down
    };
    const Case kCases[] = {
        {1, 0, true, 0, true},   // ready
        {1, 2, false, 2, false}, // the action sweep: not clickable, no cool-down overlay
        {1, 3, false, 3, false}, // pulsing while it runs
        {1, 4, true, 4, true},   // highlighted
        {0, 0, false, 1, true},  // not usable: dark whatever the state
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.iState * 10 + kCase.ucUsable);
        RvFusionSkillView kView = GaugeSkillView(60501, kCase.ucUsable, kCase.iState, "<b>合体技</b>");
        kView.actionTotal = 5.0f;
        kView.actionElapsed = 2.0f;
        kView.cooldownTotal = 30.0f;
        kView.cooldownElapsed = 20.0f;
        pkWindow->SetSkillIcon(4, kView);
        KvUI_IconCtrl* pkIcon = pkWindow->GetIcon(4);
        EXPECT_EQ(pkIcon->Mouse().IsClickEnable(), kCase.bClick);
        EXPECT_TRUE(pkIcon->Mouse().IsDragEnable());
        EXPECT_EQ(pkIcon->GetOverlayType(), kCase.iOverlay);
        EXPECT_FLOAT_EQ(pkIcon->GetOverlayDuration(), 5.0f);
        EXPECT_FLOAT_EQ(pkIcon->GetSecondDuration(), kCase.bCooldown ? 30.0f : 0.0f);
        ASSERT_NE(pkIcon->Mouse().GetBalloonHelp(), nullptr);
        EXPECT_EQ(GString(pkIcon->Mouse().GetBalloonHelp()->GetPlainText().GetBuffer()).ToUtf8(), "合体技");
    }
    // An empty view empties the one icon; index -1 all of them.
    pkWindow->SetSkillIcon(4, GaugeSkillView(-1, 1, 0, ""));
    EXPECT_FALSE(pkWindow->GetIcon(4)->Mouse().IsDragEnable());
    pkWindow->SetSkillIcon(5, GaugeSkillView(60502, 1, 0, "x"));
    pkWindow->SetSkillIcon(-1, RvFusionSkillView());
    EXPECT_FALSE(pkWindow->GetIcon(5)->Mouse().IsDragEnable());
    EXPECT_EQ(pkWindow->GetIcon(5)->GetOverlayType(), 0);
}

} // namespace
} // namespace window_test
