// The speech balloon (window 200): its fit to the text with and without the cursor, its place on the anchor,
// its styles and line limits, and the frame it paints with or without the tail.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SpeechBalloon.h"

#include <sstream>
#include <string>
#include <vector>

namespace window_test {
namespace {

void PrepareBalloon(WindowTest& kTest)
{
    const uint32_t uiEdge = 0xFFE0E0E0u;
    const uint32_t uiBody = 0xC0101830u;
    for (int32_t iId = 62140; iId <= 62149; ++iId)
        kTest.Image(iId, iId == 62149 ? 25 : 4, iId == 62149 ? 19 : 4, iId == 62144 ? uiBody : uiEdge);
    for (int32_t iId = 62544; iId <= 62547; ++iId)
        kTest.Image(iId, 20, 20, 0xFFFFD040u);
}

void ShowBalloonText(RvUI_Window_SpeechBalloon* pkBalloon, const char16_t* pcText)
{
    GFormattedString* pkText = CreateGTMLText(pcText);
    pkBalloon->SetText(pkText, true);
    if (pkText)
        pkText->Release();
}

void FillBalloon(WindowTest&, int32_t iHandle)
{
    if (auto* pkBalloon = KvUI_Cast<RvUI_Window_SpeechBalloon>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkBalloon->SetLargeText(true);
        pkBalloon->SetMode(1);
        pkBalloon->SetAnchor(512, 400, false);
        ShowBalloonText(pkBalloon, u"ようこそ、旅の方。この町は初めてかな？");
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_SpeechBalloon, &PrepareBalloon, &FillBalloon);

class SpeechBalloon : public WindowTest
{
protected:
    int ScreenWidth() const override { return 1024; }
    int ScreenHeight() const override { return 768; }
    RvUI_Window_SpeechBalloon* OpenBalloon()
    {
        if (!Started()) {
            PrepareBalloon(*this);
            RegisterListedWindow("RvUI_Window_SpeechBalloon");
        }
        // Each user creates its own balloon.
        return KvUI_Cast<RvUI_Window_SpeechBalloon>(
            KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_SPEECH_BALLOON, nullptr, 0, false)));
    }
    static int TextWidth(const RvUI_Window_SpeechBalloon* pkBalloon)
    {
        int32_t iWidth = 0;
        KvUI_EditCtrl::CalculateMaxLineWidthAndTotalHeight(pkBalloon->GetTextView(), &iWidth, nullptr);
        return iWidth;
    }
    static int TextHeight(const RvUI_Window_SpeechBalloon* pkBalloon)
    {
        int32_t iHeight = 0;
        KvUI_EditCtrl::CalculateMaxLineWidthAndTotalHeight(pkBalloon->GetTextView(), nullptr, &iHeight);
        return iHeight;
    }
    // The tail's picture drawn in the last frame: a 25 x 19 blit.
    bool TailDrawn()
    {
        Frame();
        for (const GDrawOp& kOp : Host().Display().GetDrawContext().Operations())
            if (kOp.type == GDrawOpType::StretchBlit && kOp.rect.Width() == 25 && kOp.rect.Height() == 19)
                return true;
        return false;
    }
};

TEST_F(SpeechBalloon, TheBalloonFitsItsTextAndSitsWithItsTailOnTheAnchor)
{
    RvUI_Window_SpeechBalloon* pkBalloon = OpenBalloon();
    ASSERT_NE(pkBalloon, nullptr);
    int32_t iClass = 0;
    EXPECT_EQ(RvUI_Window_SpeechBalloon::GetClassId(&iClass), iClass);
    EXPECT_EQ(iClass, RvUI_Window_SpeechBalloon::ClassId());
    // Built empty: the minimum width of 25.
    EXPECT_EQ(pkBalloon->GetWidth(), 25);
    pkBalloon->SetAnchor(400, 300, true);
    ShowBalloonText(pkBalloon, u"こんにちは");
    // Width: the text; height: the text + 19, made odd.
    const int iHeight = TextHeight(pkBalloon) + 19;
    EXPECT_EQ(pkBalloon->GetWidth(), std::max(25, TextWidth(pkBalloon)));
    EXPECT_EQ(pkBalloon->GetHeight(), iHeight % 2 == 0 ? iHeight + 1 : iHeight);
    EXPECT_EQ(pkBalloon->GetSizeHint().width, pkBalloon->GetWidth());
    EXPECT_EQ(pkBalloon->GetRect().left, 400 - (pkBalloon->GetWidth() + 1) / 2);
    EXPECT_EQ(pkBalloon->GetRect().top, 300 - pkBalloon->GetHeight());
    EXPECT_FALSE(pkBalloon->cursorImage->IsVisible());
    // With the cursor: 26 more, the cursor at the end of the text, 45 above the bottom.
    pkBalloon->SetMode(1);
    ShowBalloonText(pkBalloon, u"こんにちは");
    const int iText = TextWidth(pkBalloon);
    EXPECT_EQ(pkBalloon->GetWidth(), iText + 26);
    EXPECT_TRUE(pkBalloon->cursorImage->IsVisible());
    EXPECT_EQ(pkBalloon->cursorImage->GetRect().left, iText);
    EXPECT_EQ(pkBalloon->cursorImage->GetRect().top, pkBalloon->GetHeight() - 45);
    // A fitted 125 x 45 at the anchor (400, 300) goes to (337, 255); the balloon is not kept on the screen.
    pkBalloon->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, 125, 45);
    pkBalloon->Place();
    EXPECT_EQ(pkBalloon->GetRect().left, 337);
    EXPECT_EQ(pkBalloon->GetRect().top, 255);
    pkBalloon->SetAnchor(5, 10, true);
    EXPECT_EQ(pkBalloon->GetRect().left, 5 - 63);
    EXPECT_EQ(pkBalloon->GetRect().top, 10 - 45);
}

TEST_F(SpeechBalloon, StylesChooseFontColourLineLimitAndTail)
{
    RvUI_Window_SpeechBalloon* pkBalloon = OpenBalloon();
    ASSERT_NE(pkBalloon, nullptr);
    pkBalloon->SetAnchor(512, 400, false);
    // Default: lines of at most 40 columns, at most two (the third paragraph is left out), white, with the tail.
    ShowBalloonText(pkBalloon,
                    u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも\n二行目\n三行目");
    std::istringstream kLines(TextOf("SpeechBalloon/Text"));
    std::vector<std::string> kShown;
    for (std::string kLine; std::getline(kLines, kLine);) {
        kShown.push_back(kLine);
        EXPECT_LE(CountDisplayColumnsUtf8(kLine.c_str()), 40);
    }
    EXPECT_EQ(kShown.size(), 2u);
    EXPECT_EQ(CountDisplayColumnsUtf8(kShown.front().c_str()), 40);
    EXPECT_EQ(pkBalloon->GetTextColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(TailDrawn());
    // Compact: light green, no tail.
    pkBalloon->SetCompactStyle(true);
    ShowBalloonText(pkBalloon, u"了解");
    EXPECT_EQ(pkBalloon->GetTextColor(), 0xFFA0FFA0u);
    GColor uiColor = 0;
    auto* pkShown = dynamic_cast<const GFormattedString*>(pkBalloon->GetTextView()->GetTextObject());
    if (pkShown && pkShown->GetTextColorAt(0, uiColor)) {
        EXPECT_EQ(uiColor, 0xFFA0FFA0u);
    }
    EXPECT_FALSE(TailDrawn());
    pkBalloon->SetCompactStyle(false);
    // Large text: three lines at (1024 - 72) / 12 = 79 columns; it brings a limit of 10 back to 3.
    pkBalloon->SetMaxLines(10);
    EXPECT_EQ(pkBalloon->GetMaxLines(), 10);
    pkBalloon->SetLargeText(true);
    EXPECT_EQ(pkBalloon->GetMaxLines(), 3);
    EXPECT_EQ(pkBalloon->GetTextView()->GetMaxLineCount(), 3);
    EXPECT_EQ(pkBalloon->GetWrapColumns(), 79);
    pkBalloon->SetLargeText(false);
    EXPECT_EQ(pkBalloon->GetMaxLines(), 2);
    EXPECT_EQ(pkBalloon->GetWrapColumns(), 40);
}

} // namespace
} // namespace window_test
