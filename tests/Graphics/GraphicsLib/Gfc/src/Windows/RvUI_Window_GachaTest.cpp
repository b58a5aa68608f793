// The gacha window (316): what each state shows, the cash points enabling the draw buttons, a card chosen and the
// animation reaching the prize by itself or at a click, the prize's texts and the window's place.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Gacha.h"

#include <gfc/GProperty.h>

#include <cstring>

namespace window_test {
namespace {

// Leads the window through its states with SetState and checks what the controls show after each
// step. State 1 offers the cards, 2 and 3 pick the first or the second one, 4 runs the animation,
// 5 shows the prize, and 6 goes back to 1 for another draw. The result is handed over after the
// card is picked and before state 4, so the prize is known when the animation ends. Time passes
// through Frame with a length in seconds, which lets a test stop in the middle of the slide or
// jump past its end.
uint32_t GachaColor(const GCtrl* pkControl)
{
    const GPropertyValue* pkValue =
        const_cast<GCtrl*>(pkControl)->Properties().Find(GFC_Control_Image_Color_Bitmap_Default);
    return pkValue ? static_cast<uint32_t>(pkValue->number) : 0;
}

void PrepareGacha(WindowTest& kTest)
{
    // The two texts with %d receive the price given to SetCardSet: with 500 the first reads "500
    // CPで引く".
    kTest.GfcTexts({{47000, "%d CPで引く"},
                    {47001, "やめる"},
                    {47002, "もう一度 %d CP"},
                    {47003, "やめる"},
                    {47004, "トップへ戻る"}});
    kTest.Image(RvUI_Window_Gacha::IMAGE_BAR, 356, 34, 0xFF203A50u);
    kTest.Image(RvUI_Window_Gacha::IMAGE_CARD_FRAME, 156, 156, 0xFF806030u);
    kTest.Image(RvUI_Window_Gacha::IMAGE_DESCRIPTION, 279, 156, 0xFF1C3040u);
    kTest.BitmapFontImages();
}

// Text and picture are fixed and the count is free, because the count decides whether a number is
// shown: 1 shows none, 0 shows "x 0".
GachaResultRecord GachaPrize(int32_t iCount)
{
    GachaResultRecord kRecord;
    // strcpy does not check a length, so the text and its closing zero have to fit the field of
    // the record.
    std::strcpy(kRecord.text, "魔石 一個で傷を少し癒す、冒険者に愛用される石");
    kRecord.pictureNumber = 1001;
    kRecord.count = iCount;
    return kRecord;
}

void FillGacha(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_Gacha>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    pkWindow->SetCardSet(500, 798);
    pkWindow->SetPositionMode(0);
    pkWindow->SetCashPoints(12500);
    // The states are passed in the order of a real draw: 3 picks the second card, and the result
    // comes before 4. Setting 5 straight after 4 shows the prize without waiting for the
    // animation.
    pkWindow->SetState(1);
    pkWindow->SetState(3);
    pkWindow->SetResult(GachaPrize(5));
    pkWindow->SetState(4);
    pkWindow->SetState(5);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Gacha, &PrepareGacha, &FillGacha);

class GachaWindow : public WindowTest
{
protected:
    // Texts and pictures are prepared before the window opens, and one frame runs before a test
    // looks at it. The pointer is null if the control is of another type.
    RvUI_Window_Gacha* OpenGacha()
    {
        PrepareGacha(*this);
        RegisterListedWindow("RvUI_Window_Gacha");
        auto* pkWindow = KvUI_Cast<RvUI_Window_Gacha>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_Gacha::WINDOW_ID)));
        Frame();
        return pkWindow;
    }
    // Which of the five text buttons are shown, as 0 and 1.
    static std::string Shown(const RvUI_Window_Gacha* pkWindow)
    {
        std::string kShown;
        for (int i = 0; i < 5; ++i)
            kShown += pkWindow->GetTextButton(i)->IsVisible() ? '1' : '0';
        return kShown;
    }
};

TEST_F(GachaWindow, TheStatesShowTheirButtonsAndTheCashPointsEnableTheDraw)
{
    RvUI_Window_Gacha* pkWindow = OpenGacha();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetState(), 0u);
    EXPECT_EQ(Shown(pkWindow), "11000");
    // No cash points have been given yet, so the draw button is shown but cannot be used.
    EXPECT_FALSE(pkWindow->GetTextButton(0)->IsEnabledButton());
    EXPECT_FALSE(pkWindow->GetCardButton(0)->IsVisible());
    pkWindow->SetCardSet(500, 801);
    EXPECT_EQ(GString(pkWindow->GetTextButton(0)->GetCaption()->GetText()).ToUtf8(), "500 CPで引く");
    EXPECT_EQ(GString(pkWindow->GetTextButton(2)->GetCaption()->GetText()).ToUtf8(), "もう一度 500 CP");
    // The file name joins the second number of the card set and the frame: 801 and 15 give 80115.
    EXPECT_TRUE(GString(pkWindow->GetCardPath(15).c_str()).ToUtf8().ends_with("Interface/tga/gacha_card80115.tga"));
    pkWindow->SetCashPoints(12500);
    EXPECT_EQ(GString(pkWindow->GetCashPointText()->GetText().c_str()).ToUtf8(), "CP 12,500");
    EXPECT_TRUE(pkWindow->GetTextButton(0)->IsEnabledButton());
    EXPECT_TRUE(pkWindow->GetTextButton(1)->IsEnabledButton());

    // Events recorded so far are thrown away, so the last one read below comes from this click.
    TakeEvents();
    ASSERT_TRUE(Click("Gacha/Button0"));
    Settle();
    const std::vector<UiEventRecord> kEvents = TakeEvents();
    ASSERT_FALSE(kEvents.empty());
    EXPECT_EQ(kEvents.back().kGCD.m_iMainIndex, 0);

    // The click is checked by its event alone; the test itself moves the window on to the next
    // state.
    pkWindow->SetState(1);
    EXPECT_EQ(Shown(pkWindow), "00001");
    EXPECT_TRUE(pkWindow->GetCardButton(1)->IsVisible());
    EXPECT_TRUE(pkWindow->GetBar(0)->IsVisible());
    EXPECT_FALSE(pkWindow->GetBar(1)->IsVisible());
    TakeEvents();
    ASSERT_TRUE(Click("Gacha/Card1"));
    Settle();
    const std::vector<UiEventRecord> kCard = TakeEvents();
    ASSERT_FALSE(kCard.empty());
    EXPECT_EQ(kCard.back().kGCD.m_iMainIndex, 6) << "the second card's value";

    pkWindow->SetState(3);
    // State 3 stands for the second card, index 1. Its button disappears, and no text button is
    // offered until the prize is shown.
    EXPECT_EQ(pkWindow->GetChosenCard(), 1);
    EXPECT_FALSE(pkWindow->GetCardButton(1)->IsVisible());
    EXPECT_EQ(Shown(pkWindow), "00000");

    // 7 is stored and nothing else changes; 6 ends in 1.
    pkWindow->SetState(7);
    EXPECT_EQ(pkWindow->GetState(), 7u);
    EXPECT_EQ(Shown(pkWindow), "00000");
    pkWindow->SetState(6);
    EXPECT_EQ(pkWindow->GetState(), 1u);
    EXPECT_EQ(Shown(pkWindow), "00001");

    int iScreenWidth = 0;
    int iScreenHeight = 0;
    // The expected places are worked out from the current screen size, so they hold for any
    // resolution. At 1024 x 768, mode 0 gives (1024 - 720) / 2 + 187 = 339, mode 1 gives 594, and
    // the top is (768 - 296) / 2 = 236.
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    const struct
    {
        int32_t mode;
        int x;
    } kPlaces[] = {{0, (iScreenWidth - 720) / 2 + 187}, {1, iScreenWidth - 430}, {2, 2}};
    for (const auto& kPlace : kPlaces) {
        pkWindow->SetPositionMode(kPlace.mode);
        EXPECT_EQ(pkWindow->GetRect().left, kPlace.x) << kPlace.mode;
        EXPECT_EQ(pkWindow->GetRect().top, (iScreenHeight - 296) / 2);
    }
}

TEST_F(GachaWindow, TheChosenCardSlidesTurnsAndRevealsThePrizeOrAClickSkipsToIt)
{
    RvUI_Window_Gacha* pkWindow = OpenGacha();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetCashPoints(1000);
    pkWindow->SetState(1);
    Frame();
    pkWindow->SetState(2);
    pkWindow->SetResult(GachaPrize(1));
    // A single piece shows no number.
    EXPECT_EQ(GString(pkWindow->GetCountText()->GetText().c_str()).ToUtf8(), "");
    EXPECT_NE(GString(pkWindow->GetDescriptionBox()->GetText()).ToUtf8().find("魔石"), std::string::npos);
    pkWindow->SetState(4);
    // The button for another draw stays disabled during the animation, although points were given
    // before.
    EXPECT_FALSE(pkWindow->GetTextButton(2)->IsEnabledButton());
    Frame(0.75);
    // Half way (0.75 s of 1.5): the other card has faded out, the chosen one is on its way to x 99.
    EXPECT_EQ(pkWindow->GetPhase(), RvUI_Window_Gacha::PHASE_SLIDE);
    // The top byte of the colour is its alpha; 0 means fully transparent.
    EXPECT_EQ(GachaColor(pkWindow->GetCardFrame(1)) >> 24, 0u);
    // Half of the time is not half of the way: the curve gives (14 + 3 x 77 + 3 x 99 + 99) / 8 =
    // 80.125, cut to 80, so the card starts fast and slows down towards 99.
    EXPECT_EQ(pkWindow->GetCardFrame(0)->GetRect().left,
              static_cast<int>(EvaluateCubicBezier(0.5f, 14.0f, 77.0f, 99.0f, 99.0f)));
    // A stalled frame clamps the slide and the turn: frame 15 and the prize (state 5) follow.
    Frame(5.0);
    // The time left over from the long frame is not carried into the turn, which therefore needs a
    // frame of its own to finish.
    EXPECT_EQ(pkWindow->GetPhase(), RvUI_Window_Gacha::PHASE_TURN);
    EXPECT_EQ(pkWindow->GetCardFrame(0)->GetRect().left, 99);
    Frame(5.0);
    EXPECT_EQ(pkWindow->GetState(), 5u);
    EXPECT_EQ(pkWindow->GetTurnFrame(), 15.0f);
    // Buttons 2 and 3 are the ones for drawing again and for stopping.
    EXPECT_EQ(Shown(pkWindow), "00110");
    EXPECT_TRUE(pkWindow->GetDescriptionImage()->IsVisible()) << "position mode 0";
    EXPECT_FALSE(pkWindow->GetPrizeButton()->IsVisible());
    // The points are given again once the prize is shown, and the button for another draw becomes
    // usable.
    pkWindow->SetCashPoints(500);
    EXPECT_TRUE(pkWindow->GetTextButton(2)->IsEnabledButton());

    // Draw again with card 1 and click during the animation: the prize at once, the other card transparent.
    pkWindow->SetState(6);
    Frame();
    // This time the second card is picked, so the cards swap roles: card 1 slides to 99 and card 0
    // fades.
    pkWindow->SetState(3);
    pkWindow->SetResult(GachaPrize(0));
    EXPECT_EQ(GString(pkWindow->GetCountText()->GetText().c_str()).ToUtf8(), "x 0");
    pkWindow->SetPositionMode(1);
    pkWindow->SetState(4);
    // A tenth of a second leaves the slide unfinished, so the end state checked below is the work
    // of the click.
    Frame(0.1);
    GMessage kUp;
    kUp.id = GFC_Input_Mouse_Message_OnUp;
    // The message goes straight to the window and carries no position, so the skip does not depend
    // on where the mouse is.
    pkWindow->HandleMessage(kUp);
    EXPECT_EQ(pkWindow->GetState(), 5u);
    EXPECT_EQ(pkWindow->GetCardFrame(1)->GetRect().left, 99);
    // White with alpha 0: the fade is completed at once and not left where the click caught it.
    EXPECT_EQ(GachaColor(pkWindow->GetCardFrame(0)), 0x00FFFFFFu);
    EXPECT_TRUE(pkWindow->GetPrizeButton()->IsVisible()) << "position mode 1 shows the prize button";
    // The same click in another state does nothing special.
    pkWindow->SetState(1);
    pkWindow->HandleMessage(kUp);
    EXPECT_EQ(pkWindow->GetState(), 1u);
}

} // namespace
} // namespace window_test
