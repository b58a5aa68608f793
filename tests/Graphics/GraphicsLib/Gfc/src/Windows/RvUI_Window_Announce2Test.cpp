// The announcement windows (210 to 215): their bands on the screen, the centre queue, the ticker and its bar,
// the replaced one- and two-line texts, the hold times and the guide line of the creation screens.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Announce2.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaMake.h"

#include <string>
#include <vector>

namespace window_test {
namespace {

using Line = RvUI_Window_Announce2::AnnounceLine;

void PrepareAnnounce(WindowTest& kTest)
{
    kTest.Image(RvUI_Window_Announce2::IMAGE_BAR, 800, 21, 0xC0203848u);
}

void FillAnnounce(WindowTest& kTest, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Announce2>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->AddMessage("ダンジョンの扉が開かれた！", 0xFFFFE000u, 5.0f, 0, 0, 0);
        // Past the fade-in: the line at full strength.
        kTest.Frame();
        kTest.Frame(0.6);
        // The ticker's line enters at the bar's right end and runs left: shown once it lies wholly in the bar.
        GImageCtrl* pkBar = pkWindow->GetLineContainer();
        const GCtrl* pkLine = pkWindow->GetLines().empty() ? nullptr : pkWindow->GetLines().back().label.Get();
        for (int i = 0; pkBar && pkLine && i < 100 && pkLine->GetRect().right >= pkBar->GetWidth(); ++i)
            kTest.Frame(0.1);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Announce2, &PrepareAnnounce, &FillAnnounce);

std::string LabelText(const Line& kLine)
{
    return kLine.label ? kLine.label->GetText().ToUtf8() : "";
}

uint32_t LabelColour(const Line& kLine, uint16_t usProperty)
{
    const GPropertyValue* pkValue = kLine.label ? kLine.label->Properties().Find(usProperty) : nullptr;
    return pkValue ? static_cast<uint32_t>(pkValue->number) : 0;
}

class Announce2Window : public WindowTest
{
protected:
    int ScreenWidth() const override { return 1024; }
    int ScreenHeight() const override { return 768; }

    RvUI_Window_Announce2* OpenAnnounce(int32_t iWindowId)
    {
        if (!Started()) {
            PrepareAnnounce(*this);
            RegisterListedWindow("RvUI_Window_Announce2");
            RegisterListedWindow("RvUI_Window_CharaMake");
        }
        return KvUI_Cast<RvUI_Window_Announce2>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
    }
    // Frames of the given length until that much time has passed.
    void Run(double dSeconds, double dStep = 0.05)
    {
        for (double d = 0.0; d + 1e-6 < dSeconds; d += dStep)
            Frame(dStep);
    }
};

TEST_F(Announce2Window, EachIdHasItsBandOnTheScreenAndItsLayer)
{
    struct Case
    {
        int32_t iId;
        int iX, iY, iWidth, iHeight;
    };
    // Screen 1024 x 768, integer percentages.
    const Case akCases[] = {
        {210, 0, 115, 1024, 64}, // top at 15 %
        {211, 112, 53, 800, 21}, // 800 wide, centred, top at 7 %
        {212, 0, 669, 1024, 99}, // 13 % high at the bottom
        {213, 0, 0, 1024, 768},  // the whole screen
        {214, 0, 23, 1024, 64},  // top at 3 %
        {215, 0, 53, 1024, 64},  // top at 7 %
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iId);
        RvUI_Window_Announce2* pkWindow = OpenAnnounce(kCase.iId);
        ASSERT_NE(pkWindow, nullptr);
        EXPECT_EQ(pkWindow->GetMode(), kCase.iId - 210);
        EXPECT_EQ(pkWindow->GetScreenOrigin().x, kCase.iX);
        EXPECT_EQ(pkWindow->GetScreenOrigin().y, kCase.iY);
        EXPECT_EQ(pkWindow->GetWidth(), kCase.iWidth);
        EXPECT_EQ(pkWindow->GetHeight(), kCase.iHeight);
        EXPECT_EQ(pkWindow->GetLayer(), 5);
        // Neither the window nor its lines take the pointer.
        EXPECT_EQ(pkWindow->GetFlagWord1() & GFC_CF_HITTEST, GFC_CF_HITTEST_NOHIT);
        // Only the ticker has a line container: 764 x 21 at (18, 0).
        GImageCtrl* pkTicker = pkWindow->GetLineContainer();
        EXPECT_EQ(pkTicker != nullptr, kCase.iId == 211);
        if (pkTicker) {
            EXPECT_EQ(pkTicker->GetParentCtrl(), pkWindow);
            EXPECT_EQ(pkTicker->GetScreenOrigin().x - kCase.iX, 18);
            EXPECT_EQ(pkTicker->GetWidth(), 764);
            EXPECT_EQ(pkTicker->GetHeight(), 21);
        }
    }
}

TEST_F(Announce2Window, CentreNoticesFollowOneAnotherAndATextAlreadyQueuedIsIgnored)
{
    RvUI_Window_Announce2* pkWindow = OpenAnnounce(RV_WINDOW_ANNOUNCE2_0);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->AddMessage("first", 0xFF80C0FFu, 9.0f, 0, 0, 0), 1);
    EXPECT_EQ(pkWindow->AddMessage("second", 0xFF80C0FFu, 9.0f, 0, 0, 0), 2);
    EXPECT_EQ(pkWindow->AddMessage("first", 0xFFFFFFFFu, 1.0f, 0, 0, 0), 0);
    ASSERT_EQ(pkWindow->GetLines().size(), 2u);
    const Line& kFirst = pkWindow->GetLines().front();
    const Line& kSecond = pkWindow->GetLines().back();
    // Created hidden, alpha 0, centred in the window.
    EXPECT_FALSE(kFirst.label->IsVisible());
    EXPECT_EQ(kFirst.colour, 0x0080C0FFu);
    EXPECT_EQ(kFirst.x, (1024 - kFirst.width) / 2);
    EXPECT_EQ(kFirst.y, (64 - kFirst.height) / 2);
    EXPECT_GT(kFirst.width, 0);

    Frame(); // the first starts, the second waits
    EXPECT_TRUE(kFirst.label->IsVisible());
    EXPECT_FALSE(kSecond.label->IsVisible());
    Frame(0.25); // half-way through the 0.5 s fade-in
    EXPECT_EQ(kFirst.colour >> 24, 127u);
    EXPECT_EQ(LabelColour(kFirst, GFC_Control_Label_Color_Text_Default), 0x7F80C0FFu);
    EXPECT_EQ(LabelColour(kFirst, GFC_Control_Label_Color_TextShadow_Default), 42u << 24);
    Run(1.0); // shown at full strength
    EXPECT_EQ(kFirst.colour, 0xFF80C0FFu);
    // 0.5 in, 3.0 shown, 1.0 out: 4.5 s, whatever the hold says.
    Run(3.2);
    EXPECT_TRUE(pkWindow->HasMessage(1));
    EXPECT_FALSE(kSecond.label->IsVisible());
    Run(0.1);
    EXPECT_FALSE(pkWindow->HasMessage(1));
    ASSERT_EQ(pkWindow->GetLines().size(), 1u);
    EXPECT_TRUE(pkWindow->GetLines().front().label->IsVisible());
    // Once the first has gone its text may come again.
    EXPECT_EQ(pkWindow->AddMessage("first", 0xFFFFFFFFu, 1.0f, 0, 0, 0), 3);
    SaveScreen("RvUI_Window_Announce2-210");
    Run(4.5);
    EXPECT_FALSE(pkWindow->HasMessage(2));
    EXPECT_TRUE(pkWindow->HasMessage(3));
    Run(4.5);
    EXPECT_TRUE(pkWindow->GetLines().empty());
    // The empty window stays open.
    EXPECT_TRUE(pkWindow->IsOpen());
}

TEST_F(Announce2Window, TickerLinesCrossAt70PixelsASecondAndTheBarFadesWithThem)
{
    RvUI_Window_Announce2* pkWindow = OpenAnnounce(RV_WINDOW_ANNOUNCE2_1);
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_EQ(pkWindow->AddMessage("ticker line one", 0xA0C0E0FFu, 1.0f, 0, 0, 0), 1);
    ASSERT_EQ(pkWindow->AddMessage("two", 0xA0C0E0FFu, 1.0f, 0, 0, 0), 2);
    const Line& kFirst = pkWindow->GetLines().front();
    const Line& kSecond = pkWindow->GetLines().back();
    EXPECT_EQ(kFirst.label->GetParentCtrl(), pkWindow->GetLineContainer());
    EXPECT_EQ(kFirst.x, 801); // just outside the right edge
    EXPECT_EQ(kFirst.y, (21 - kFirst.height) / 2);
    // The ticker keeps the colour; the shadow has a fifth of its alpha.
    EXPECT_EQ(LabelColour(kFirst, GFC_Control_Label_Color_Text_Default), 0xA0C0E0FFu);
    EXPECT_EQ(LabelColour(kFirst, GFC_Control_Label_Color_TextShadow_Default), 32u << 24);
    const int iWidth = kFirst.width;
    ASSERT_GT(iWidth, 0);

    Frame(); // started; the bar begins to fade in
    EXPECT_TRUE(pkWindow->IsBarShown());
    Frame(0.25);
    EXPECT_NEAR(pkWindow->GetBarAlpha(), 0.5f, 0.01f);
    EXPECT_EQ(kFirst.x, static_cast<int>(801.0 - 70.0 * 0.25 + 0.01));
    Frame(0.25);
    EXPECT_FLOAT_EQ(pkWindow->GetBarAlpha(), 1.0f);
    EXPECT_EQ(LabelColour(kFirst, GFC_Control_Label_Color_Text_Default), 0xA0C0E0FFu);

    // The next line starts in the first frame in which the first one's right end is left of 760.
    const double dNextStart = (801.0 + iWidth - 760.0) / 70.0;
    Run(dNextStart - 0.5 - 0.05, 0.01);
    EXPECT_GE(kFirst.x + kFirst.width, 760);
    EXPECT_FALSE(kSecond.started);
    Run(0.1, 0.01);
    EXPECT_TRUE(kSecond.started);
    EXPECT_LT(kFirst.x + kFirst.width, 760);
    Run(2.0);
    SaveScreen("RvUI_Window_Announce2-211");

    // The first needs (800 + w + 2) / 70 s to cross and then is removed.
    const double dCross = (800.0 + iWidth + 2.0) / 70.0;
    Run(dCross - dNextStart - 2.1, 0.01);
    EXPECT_TRUE(pkWindow->HasMessage(1));
    Run(0.2, 0.01);
    EXPECT_FALSE(pkWindow->HasMessage(1));
    // After the last line has left, the bar fades out over 0.5 s.
    for (int i = 0; i < 2000 && !pkWindow->GetLines().empty(); ++i)
        Frame(0.01);
    EXPECT_TRUE(pkWindow->GetLines().empty());
    EXPECT_FALSE(pkWindow->IsBarShown());
    EXPECT_FLOAT_EQ(pkWindow->GetBarAlpha(), 1.0f);
    Frame(0.25);
    EXPECT_NEAR(pkWindow->GetBarAlpha(), 0.5f, 0.01f);
    Frame(0.3);
    EXPECT_FLOAT_EQ(pkWindow->GetBarAlpha(), 0.0f);
}

TEST_F(Announce2Window, ReplacedTextsSplitAtTheFirstLineFeedAndGoTogether)
{
    RvUI_Window_Announce2* pkWindow = OpenAnnounce(RV_WINDOW_ANNOUNCE2_2);
    ASSERT_NE(pkWindow, nullptr);
    const int32_t iSerial = pkWindow->AddMessage("上の行\n中の行\n下の行", 0xFFFFFFFFu, 3.0f, 0, 0, 0);
    ASSERT_EQ(pkWindow->GetLines().size(), 2u);
    const Line& kUpper = pkWindow->GetLines().front();
    const Line& kLower = pkWindow->GetLines().back();
    EXPECT_EQ(LabelText(kUpper), "上の行");
    EXPECT_EQ(LabelText(kLower), "中の行\n下の行");
    EXPECT_EQ(kUpper.serial, iSerial);
    EXPECT_EQ(kLower.serial, iSerial);
    // Window 212 is 99 pixels high: the upper line ends above the middle, the lower starts below it.
    EXPECT_EQ(kUpper.y, 99 / 2 - kUpper.height - 1);
    EXPECT_EQ(kLower.y, 99 / 2 + 1);
    EXPECT_EQ(kUpper.x, (1024 - kUpper.width) / 2);
    // Subtitles start opaque: their shadow carries a fifth of the alpha.
    EXPECT_EQ(LabelColour(kUpper, GFC_Control_Label_Color_TextShadow_Default), 51u << 24);
    Frame();
    EXPECT_TRUE(kUpper.label->IsVisible());
    EXPECT_TRUE(kLower.label->IsVisible());

    // The next text replaces both at once; a trailing line feed leaves one line in the middle.
    const int32_t iNext = pkWindow->AddMessage("一行だけ\n", 0xFFFFFFFFu, 3.0f, 0, 0, 0);
    EXPECT_FALSE(pkWindow->HasMessage(iSerial));
    ASSERT_EQ(pkWindow->GetLines().size(), 1u);
    EXPECT_EQ(LabelText(pkWindow->GetLines().front()), "一行だけ");
    EXPECT_EQ(pkWindow->GetLines().front().y, (99 - pkWindow->GetLines().front().height) / 2);

    // Removing the serial of a split text removes both of its lines; an unknown serial removes nothing.
    RvUI_Window_Announce2* pkGuide = OpenAnnounce(RV_WINDOW_ANNOUNCE2_4);
    ASSERT_NE(pkGuide, nullptr);
    const int32_t iSplit = pkGuide->AddMessage("キャラクター名を\n入力してください", 0xFFFFFFFFu, 0.0f, 0, 0, 0);
    Run(0.5);
    SaveScreen("RvUI_Window_Announce2-214");
    pkGuide->RemoveMessage(iSplit + 100);
    EXPECT_EQ(pkGuide->GetLines().size(), 2u);
    EXPECT_FALSE(pkGuide->HasMessage(iSplit + 100));
    pkGuide->RemoveMessage(iSplit);
    EXPECT_TRUE(pkGuide->GetLines().empty());
    EXPECT_TRUE(pkWindow->HasMessage(iNext));
}

TEST_F(Announce2Window, HoldTimesEndTheLinesAndAHoldOfZeroKeepsThemUntilCleared)
{
    struct Case
    {
        int32_t iId;
        double dEnd; // after the line started
    };
    const Case akCases[] = {
        {212, 3.2}, // hold, 0.2 out
        {213, 3.5}, // 0.3 in, hold, 0.2 out
        {214, 3.5},
        {215, 3.5},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iId);
        RvUI_Window_Announce2* pkWindow = OpenAnnounce(kCase.iId);
        ASSERT_NE(pkWindow, nullptr);
        const int32_t iSerial = pkWindow->AddMessage("三秒", 0xFFFFFFFFu, 3.0f, 40, 30, 0);
        Frame(); // started
        Run(kCase.dEnd - 0.1);
        EXPECT_TRUE(pkWindow->HasMessage(iSerial));
        Run(0.2);
        EXPECT_FALSE(pkWindow->HasMessage(iSerial));
    }
    // Window 213 places its lines where the caller says.
    RvUI_Window_Announce2* pkPlaced = OpenAnnounce(RV_WINDOW_ANNOUNCE2_3);
    pkPlaced->AddMessage("ここ", 0xFFFFFFFFu, 1.0f, 40, 30, 2);
    EXPECT_EQ(pkPlaced->GetLines().front().x, 40);
    EXPECT_EQ(pkPlaced->GetLines().front().y, 30);

    RvUI_Window_Announce2* pkKept = OpenAnnounce(RV_WINDOW_ANNOUNCE2_5);
    const int32_t iKept = pkKept->AddMessage("露店を開いています", 0xFFFFFFFFu, 0.0f, 0, 0, 0);
    Frame();
    Run(600.0, 1.0);
    EXPECT_TRUE(pkKept->HasMessage(iKept));
    pkKept->ClearMessages();
    EXPECT_FALSE(pkKept->HasMessage(iKept));
    EXPECT_TRUE(pkKept->GetLines().empty());
}

TEST_F(Announce2Window, AnOverlongTextIsCutAt6143Units)
{
    RvUI_Window_Announce2* pkWindow = OpenAnnounce(RV_WINDOW_ANNOUNCE2_3);
    ASSERT_NE(pkWindow, nullptr);
    // 6142 units, then a character of two units that would end past the limit.
    const std::string kText = std::string(6142, 'a') + "\xF0\x9F\x98\x80" + std::string(10, 'b');
    pkWindow->AddMessage(kText.c_str(), 0xFFFFFFFFu, 1.0f, 0, 0, 0);
    ASSERT_EQ(pkWindow->GetLines().size(), 1u);
    EXPECT_EQ(pkWindow->GetLines().front().label->GetText().GetLength(), 6142);
    pkWindow->ClearMessages();
    pkWindow->AddMessage(std::string(7000, 'c').c_str(), 0xFFFFFFFFu, 1.0f, 0, 0, 0);
    EXPECT_EQ(pkWindow->GetLines().front().label->GetText().GetLength(), 6143);
    // The whole text stays for the duplicate test.
    EXPECT_EQ(pkWindow->GetLines().front().text.size(), 7000u);
}

TEST_F(Announce2Window, TheCreationScreensGuideLineShowsOnWindow214UntilCleared)
{
    ASSERT_NE(OpenAnnounce(RV_WINDOW_ANNOUNCE2_0), nullptr);
    RvUI_Window_CharaMake::ShowGuideMessage("名前を入力してください");
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(RV_WINDOW_ANNOUNCE2_4);
    auto* pkGuide = KvUI_Cast<RvUI_Window_Announce2>(KvUI_GFCManager::GetCtrl(iHandle));
    ASSERT_NE(pkGuide, nullptr);
    EXPECT_TRUE(pkGuide->IsOpen());
    ASSERT_EQ(pkGuide->GetLines().size(), 1u);
    EXPECT_EQ(LabelText(pkGuide->GetLines().front()), "名前を入力してください");
    Run(100.0, 1.0);
    EXPECT_EQ(pkGuide->GetLines().size(), 1u);
    RvUI_Window_CharaMake::ShowGuideMessage(nullptr);
    EXPECT_TRUE(pkGuide->GetLines().empty());
    EXPECT_TRUE(pkGuide->IsClosed());
}

} // namespace
} // namespace window_test
