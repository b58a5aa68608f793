// The time-attack panel (window 326) and the countdown band (356): the time texts and their colours, the panel
// pictures and the button, and the band's slide, hold and fade on the UI's frame time.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Countdown.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TimeAttack.h"

namespace window_test {
namespace {

// Opens each timer window alone in the test harness and checks the texts, colours, pictures and
// positions it produces. The pictures and window classes are set up before the first window opens,
// and the fill functions then put a given state into an open window for the screen samples.
// Nothing here waits on a real clock: time passes only through the frame lengths handed to Frame,
// so the countdown's phases are reached by adding up frames since its opening.
void RunTimers(WindowTest& kTest, double dSeconds, double dStep = 0.05)
{
    // The small margin absorbs rounding in the summed steps, so 1.0 s at 0.05 gives 20 frames and
    // not 21. A duration that is no multiple of the step is rounded up: 0.12 gives 3 frames. The
    // step must be above zero or the loop never ends.
    for (double d = 0.0; d < dSeconds - 1e-6; d += dStep)
        kTest.Frame(dStep);
}

void PrepareTimers(WindowTest& kTest)
{
    // Four panel pictures of one size, 167 x 42, which is also the size the window is expected to
    // have. Their colours differ so that a change of state shows in the sample.
    kTest.Image(62392, 167, 42, 0xC0203A50u);
    kTest.Image(62393, 167, 42, 0xC0205030u);
    kTest.Image(62394, 167, 42, 0xC0502030u);
    kTest.Image(62395, 167, 42, 0xC0404040u);
    // Three button cells of 22 pixels stacked in one strip of 66, which is where the origins -22
    // and -44 in the button test come from.
    kTest.Image(62396, 22, 66, 0xFF59C1AFu);
    kTest.BitmapFontImages();
}

void FillTimeAttack(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_TimeAttack>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetPanelState(1);
        // 3725 s is 1 h, 2 min and 5 s, written as 01:02:05.
        pkWindow->SetTimeHMS(3725, 0);
    }
}

void FillCountdown(WindowTest& kTest, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Countdown>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetCaption("残り時間わずか！");
        pkWindow->SetWarnSeconds(30);
        // 25.43 s lies below the threshold of 30, so the sample shows the warning colour, with the
        // text 00:25:43.
        pkWindow->SetTime(25, 430);
        RunTimers(kTest, 1.0); // slid in and held
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_TimeAttack, &PrepareTimers, &FillTimeAttack);
WINDOW_SCREEN_SAMPLE(RvUI_Window_Countdown, &PrepareTimers, &FillCountdown);

// The screen size is fixed here because the countdown's numbers derive from it: the band is as
// wide as the screen, and its slide starts one screen width away.
class TimerWindows : public WindowTest
{
protected:
    int ScreenWidth() const override { return 1024; }
    int ScreenHeight() const override { return 768; }
    template <class Window> Window* OpenTimer(int32_t iWindowId)
    {
        // Pictures and classes are registered only before the harness has started, so a second
        // call in the same test just opens another window.
        if (!Started()) {
            PrepareTimers(*this);
            RegisterListedWindow("RvUI_Window_TimeAttack");
            RegisterListedWindow("RvUI_Window_Countdown");
        }
        return KvUI_Cast<Window>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
    }
};

TEST_F(TimerWindows, ThePanelWritesTheTimeInEitherFormAndOneOfThreeColours)
{
    auto* pkWindow = OpenTimer<RvUI_Window_TimeAttack>(RV_WINDOW_TIME_ATTACK);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 167);
    EXPECT_EQ(pkWindow->GetHeight(), 42);
    EXPECT_EQ(pkWindow->timeLabel->GetRect().left, 48);
    EXPECT_EQ(pkWindow->timeLabel->GetRect().top, 17);
    EXPECT_EQ(pkWindow->button->GetRect().left, 6);
    EXPECT_EQ(pkWindow->button->GetRect().top, 13);
    // The flag picks the setter, and the fraction, in thousandths, reaches only the minutes form.
    // It is cut to hundredths and not rounded: 456 gives 45. All rows run on one window and their
    // order matters, since the last one expects the colour left by the row before it.
    struct Case
    {
        bool bHms;
        int32_t iSeconds, iFraction, iColorKind;
        const char16_t* pcText;
        uint32_t uiColor;
    } akCases[] = {
        {true, 3725, 0, 0, u"01:02:05", 0xFF3ED7FDu},
        {true, 360000, 0, 1, u"100:00:00", 0xB220CE41u}, // the hour field widens
        {false, 75, 990, 2, u"01:15:99", 0x80FF3636u},
        {false, 75, 456, 7, u"01:15:45", 0x80FF3636u}, // another kind keeps the colour, writes the text
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iSeconds);
        if (kCase.bHms)
            pkWindow->SetTimeHMS(kCase.iSeconds, kCase.iColorKind);
        else
            pkWindow->SetTimeMSC(kCase.iSeconds, kCase.iFraction, kCase.iColorKind);
        EXPECT_EQ(pkWindow->timeLabel->GetText(), kCase.pcText);
        EXPECT_EQ(pkWindow->timeLabel->GetColor(), kCase.uiColor);
    }
}

TEST_F(TimerWindows, ThePanelStateChoosesThePictureAndStateThreeHidesTheButton)
{
    auto* pkWindow = OpenTimer<RvUI_Window_TimeAttack>(RV_WINDOW_TIME_ATTACK);
    ASSERT_NE(pkWindow, nullptr);
    // Keeps the picture of each state, so that states can be compared with one another without
    // naming picture ids.
    GBitmap* apkPictures[4] = {};
    for (int32_t iState = 0; iState < 4; ++iState) {
        pkWindow->SetPanelState(iState);
        apkPictures[iState] = pkWindow->background->GetBitmap();
        EXPECT_NE(apkPictures[iState], nullptr);
        EXPECT_EQ(pkWindow->button->IsVisible(), iState != 3);
    }
    EXPECT_NE(apkPictures[0], apkPictures[1]);
    EXPECT_NE(apkPictures[2], apkPictures[3]);
    // Another state shows the button and keeps the picture.
    pkWindow->SetPanelState(9);
    EXPECT_TRUE(pkWindow->button->IsVisible());
    // State 9 follows state 3, the one that hides the button and sets the last picture. That makes
    // both effects visible: the button returns, the picture stays.
    EXPECT_EQ(pkWindow->background->GetBitmap(), apkPictures[3]);
    pkWindow->SetPanelState(0);
    // The button's strip: hover shows the second cell, a press the third.
    ASSERT_TRUE(Hover("TimeAttack/Button"));
    Frame();
    EXPECT_EQ(pkWindow->button->GetImageOrigin().y, -22);
    ASSERT_TRUE(Press("TimeAttack/Button"));
    Frame();
    EXPECT_EQ(pkWindow->button->GetImageOrigin().y, -44);
    ASSERT_TRUE(Release("TimeAttack/Button"));
    Frame();
    // Drops the events of the hover, press and release above, so that only the click below can
    // satisfy the check.
    TakeEvents();
    ASSERT_TRUE(Click("TimeAttack/Button"));
    Frame();
    // The click is a string event with main index 0.
    bool bClicked = false;
    // Lists every event received, as the failure message in case the expected one is not among
    // them.
    std::string kSeen;
    for (const UiEventRecord& kEvent : TakeEvents()) {
        kSeen +=
            kEvent.kClass + " " + std::to_string(kEvent.iType) + " " + std::to_string(kEvent.kGCD.m_iMainIndex) + "; ";
        bClicked = bClicked || (kEvent.iType == 6 && kEvent.kGCD.m_iMainIndex == 0);
    }
    EXPECT_TRUE(bClicked) << kSeen;
}

TEST_F(TimerWindows, TheCountdownColoursItsTimeByTheWarningThreshold)
{
    auto* pkWindow = OpenTimer<RvUI_Window_Countdown>(RV_WINDOW_COUNTDOWN);
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetCaption("制限時間");
    EXPECT_EQ(TextOf("Countdown/Upper/Caption"), "制限時間");
    pkWindow->SetWarnSeconds(10);
    // The threshold itself is not yet a warning: with 10 s set, 9.990 warns and 10.000 does not.
    // Exactly zero has a colour of its own, while half a second still counts as a warning. The
    // text is minutes, seconds and hundredths, so 125 s and 40 thousandths become 02:05:04.
    struct Case
    {
        int32_t iSeconds, iFraction;
        const char16_t* pcText;
        uint32_t uiColor;
    } akCases[] = {
        {0, 0, u"00:00:00", 0xFFCC425Cu},  {0, 500, u"00:00:50", 0xFFFBAF42u},  {9, 990, u"00:09:99", 0xFFFBAF42u},
        {10, 0, u"00:10:00", 0xC05DABFBu}, {125, 40, u"02:05:04", 0xC05DABFBu},
    };
    for (const Case& kCase : akCases) {
        pkWindow->SetTime(kCase.iSeconds, kCase.iFraction);
        EXPECT_EQ(pkWindow->timeDigits->GetText(), kCase.pcText);
        EXPECT_EQ(pkWindow->timeDigits->GetColor(), kCase.uiColor);
    }
}

TEST_F(TimerWindows, TheCountdownSlidesInHoldsThenDriftsApartAndFades)
{
    auto* pkWindow = OpenTimer<RvUI_Window_Countdown>(RV_WINDOW_COUNTDOWN);
    ASSERT_NE(pkWindow, nullptr);
    // The band: the screen's width x 164, centred; two strips of 82.
    EXPECT_EQ(pkWindow->GetWidth(), 1024);
    EXPECT_EQ(pkWindow->GetHeight(), 164);
    EXPECT_EQ(pkWindow->GetRect().top, (768 - 164) / 2);
    EXPECT_EQ(pkWindow->GetPhase(), RvUI_Window_Countdown::PHASE_SLIDING_IN);
    // The Bezier of (W, 0.1 W, 0.05 W, 0) at t = 0.5: 0.125 W + 0.0375 W + 0.01875 W = 185.6.
    RunTimers(*this, 0.25);
    // The tolerance is tighter than it looks: at t = 0.6 the same curve is already down to about
    // 117.
    EXPECT_NEAR(pkWindow->upperPanel->GetRect().left, 186, 25);
    // The strips mirror each other, the upper coming from the right and the lower from the left,
    // so one offset describes both.
    EXPECT_EQ(pkWindow->lowerPanel->GetRect().left, -pkWindow->upperPanel->GetRect().left);
    EXPECT_EQ(pkWindow->lowerPanel->GetRect().top, 82);
    RunTimers(*this, 0.5);
    EXPECT_EQ(pkWindow->upperPanel->GetRect().left, 0);
    // At 0.75 s the strips have arrived, yet the phase stays the same: the hold belongs to the
    // slide-in phase and has no value of its own.
    EXPECT_EQ(pkWindow->GetPhase(), RvUI_Window_Countdown::PHASE_SLIDING_IN);
    // Two seconds after the opening the drift starts; the window stays opaque for its first quarter.
    RunTimers(*this, 1.35);
    // 2.1 s have now passed, a little beyond the two-second mark, so the check does not hang on
    // the exact frame of the change.
    EXPECT_EQ(pkWindow->GetPhase(), RvUI_Window_Countdown::PHASE_FADING_OUT);
    RunTimers(*this, 0.3);
    EXPECT_EQ(pkWindow->GetDrawColor(), 0xFFFFFFFFu);
    RunTimers(*this, 0.4);
    EXPECT_LT(pkWindow->upperPanel->GetRect().left, -12);
    // The top byte of the draw colour is the opacity, expected here between 150 and 200 of 255.
    EXPECT_NEAR(static_cast<int>(pkWindow->GetDrawColor() >> 24), 175, 25);
    // Phase 3 three seconds after the fade began; the window stays open, transparent.
    RunTimers(*this, 2.4);
    // The frames add up to 5.2 s: two until the drift, three of fading and a small margin.
    EXPECT_EQ(pkWindow->GetPhase(), RvUI_Window_Countdown::PHASE_FINISHED);
    EXPECT_EQ(pkWindow->upperPanel->GetRect().left, -50);
    EXPECT_TRUE(pkWindow->IsOpen());
    // Reopened, the show starts again from the slide-in.
    pkWindow->OnRestore(nullptr, nullptr);
    // The handler is called directly, without closing the window first. It has to reset the phase
    // and also the draw colour, or the new show would run transparent.
    EXPECT_EQ(pkWindow->GetPhase(), RvUI_Window_Countdown::PHASE_SLIDING_IN);
    EXPECT_EQ(pkWindow->GetDrawColor(), 0xFFFFFFFFu);
    // A short frame is needed to catch the start. With a slide of half a second, 0.02 s is t =
    // 0.04 and the offset about 917, while a usual 0.05 s frame would already bring it below 900.
    Frame(0.02);
    EXPECT_GT(pkWindow->upperPanel->GetRect().left, 900);
    EXPECT_EQ(pkWindow->lowerPanel->GetRect().left, -pkWindow->upperPanel->GetRect().left);
}

} // namespace
} // namespace window_test
