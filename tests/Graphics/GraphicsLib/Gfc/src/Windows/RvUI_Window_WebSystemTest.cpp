// The web system's side strip (377): its place along the screen's right edge, the moon phase's word and picture
// cell, the clock, the marks shown only for a flag of exactly 1 and blinking in half seconds, the text colours,
// and the title buttons against the command buttons.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_WebSystem.h"

#include <string>

namespace window_test {
namespace {

void PrepareWebSystem(WindowTest& kTest)
{
    kTest.BitmapFontImages();
    kTest.Image(62339, 24, 24, 0xFF406080u);
    kTest.Image(62340, 24, 24, 0xFF804060u);
    kTest.Image(62484, 96, 32, 0xFF2F6F4Fu);
    kTest.Image(62485, 290, 130, 0xFF12303Cu);
    kTest.Image(62138, 24 * 32, 24, 0xFFE0E0A0u);
    for (int32_t i = 62277; i <= 62280; ++i)
        kTest.Image(i, 32, 32, i % 2 ? 0xFFFF4040u : 0xFF802020u);
}

void FillWebSystem(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_WebSystem>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->OnRestore(nullptr, nullptr);
        pkWindow->ShowMoonPhase(12);
        pkWindow->SetClock(21, 7);
        pkWindow->ShowMarkB(0);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_WebSystem, &PrepareWebSystem, &FillWebSystem);

class WebSystemWindow : public WindowTest
{
protected:
    RvUI_Window_WebSystem* OpenStrip()
    {
        PrepareWebSystem(*this);
        RegisterListedWindow("RvUI_Window_WebSystem");
        return KvUI_Cast<RvUI_Window_WebSystem>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_WEB_SYSTEM)));
    }
    static std::string TextOfFont(const KvUI_BitmapFontCtrl* pkText)
    {
        return GString(pkText->GetText().c_str()).ToUtf8();
    }
};

TEST_F(WebSystemWindow, TheStripStandsAlongTheRightEdgeWithThePanelAtItsBottom)
{
    RvUI_Window_WebSystem* pkWindow = OpenStrip();
    ASSERT_NE(pkWindow, nullptr);
    int iWidth = 0, iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    EXPECT_EQ(pkWindow->GetRect().left, iWidth - 290);
    EXPECT_EQ(pkWindow->GetRect().top, 0);
    EXPECT_EQ(pkWindow->GetWidth(), 290);
    EXPECT_EQ(pkWindow->GetHeight(), iHeight);
    EXPECT_EQ(pkWindow->GetPanel()->GetRect().top, iHeight - 130);
    // Before the task's first calls: the new moon's word with cell 8, 00:00, both marks shown.
    EXPECT_EQ(TextOfFont(pkWindow->GetPanelParts().moonText), "NEWMOON");
    EXPECT_EQ(pkWindow->GetPanelParts().moonImage->GetImageOrigin().x, -192);
    EXPECT_EQ(TextOfFont(pkWindow->GetPanelParts().clockText), "00:00");
    EXPECT_TRUE(pkWindow->GetPanelParts().markIcons[0]->IsVisible());
    EXPECT_TRUE(pkWindow->GetPanelParts().markIcons[1]->IsVisible());
    // Minimise is built hidden; close and the three commands at their places.
    EXPECT_FALSE(pkWindow->GetTitleButton(0)->IsVisible());
    EXPECT_EQ(pkWindow->GetTitleButton(1)->GetRect().left, 266);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(pkWindow->GetSideButton(c)->GetRect().top, 42 + 40 * c);
    FillWebSystem(*this, pkWindow->GetHandle());
    SaveScreen("RvUI_Window_WebSystem-evening");
}

TEST_F(WebSystemWindow, MoonPhasesClockColoursAndMarks)
{
    RvUI_Window_WebSystem* pkWindow = OpenStrip();
    ASSERT_NE(pkWindow, nullptr);
    struct Moon
    {
        uint32_t uiPhase;
        const char* pcText;
        int iOrigin;
    };
    // Each word covers two values; the waning half repeats the waxing words backwards, every value its own cell.
    const Moon akMoons[] = {{0, "NEWMOON", 0},     {1, "NEWMOON", -24},    {2, "1/8 MOON", -48},
                            {31, "1/8 MOON", -744}, {9, "HALFMOON", -216},  {24, "HALFMOON", -576},
                            {16, "FULLMOON", -384}, {17, "FULLMOON", -408}, {19, "7/8 MOON", -456},
                            {40, "NEWMOON", 0}};
    for (const Moon& m : akMoons) {
        pkWindow->ShowMoonPhase(m.uiPhase);
        EXPECT_EQ(TextOfFont(pkWindow->GetPanelParts().moonText), m.pcText) << m.uiPhase;
        EXPECT_EQ(pkWindow->GetPanelParts().moonImage->GetImageOrigin().x, m.iOrigin) << m.uiPhase;
    }
    pkWindow->SetClock(7, 5);
    EXPECT_EQ(TextOfFont(pkWindow->GetPanelParts().clockText), "07:05");
    pkWindow->SetClock(123, 4);
    EXPECT_EQ(TextOfFont(pkWindow->GetPanelParts().clockText), "123:04");
    // Colour kinds 0 to 3, any other value taken as the colour itself.
    const std::pair<uint32_t, uint32_t> akColors[] = {
        {0, 0xFF5F9939u}, {1, 0xFF4E90AAu}, {2, 0xFFC4C4C4u}, {3, 0xFF98246Au}, {5, 0x00000005u}};
    for (const auto& [uiKind, uiColor] : akColors) {
        pkWindow->SetTextColor(uiKind);
        EXPECT_EQ(pkWindow->GetPanelParts().moonText->GetColor(), uiColor);
        EXPECT_EQ(pkWindow->GetPanelParts().clockText->GetColor(), uiColor);
    }
    // Only a flag of exactly 1 shows a mark.
    pkWindow->ShowMarkA(2);
    EXPECT_FALSE(pkWindow->GetPanelParts().markIcons[0]->IsVisible());
    EXPECT_EQ(pkWindow->GetMarkShown(0), 2);
    pkWindow->ShowMarkA(1);
    pkWindow->ShowMarkB(0);
    EXPECT_TRUE(pkWindow->GetPanelParts().markIcons[0]->IsVisible());
    EXPECT_FALSE(pkWindow->GetPanelParts().markIcons[1]->IsVisible());
}

TEST_F(WebSystemWindow, TheMarksBlinkInHalfSecondsAndOnlyTheTitleButtonsActOnTheWindow)
{
    RvUI_Window_WebSystem* pkWindow = OpenStrip();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->OnRestore(nullptr, nullptr);
    GImageCtrl* pkMark = pkWindow->GetPanelParts().markIcons[0];
    GBitmap* pkFirst = KvUI_GFCManager::GetImageFromPaletteById(62277);
    GBitmap* pkSecond = KvUI_GFCManager::GetImageFromPaletteById(62278);
    ASSERT_NE(pkFirst, nullptr);
    ASSERT_NE(pkSecond, nullptr);
    Frame(0.25);
    EXPECT_EQ(pkMark->GetBitmap(), pkFirst);
    Frame(0.5);
    EXPECT_EQ(pkMark->GetBitmap(), pkSecond);
    Frame(0.5);
    EXPECT_EQ(pkMark->GetBitmap(), pkFirst);
    pkFirst->Release();
    pkSecond->Release();

    // A command button changes nothing in the window; the close button closes it.
    ASSERT_TRUE(Click("WebSystem/Command1"));
    Settle();
    EXPECT_EQ(pkWindow->GetState(), KvUI_WindowCtrl::STATE_NORMAL);
    ASSERT_TRUE(Click("WebSystem/Close"));
    Settle();
    EXPECT_EQ(pkWindow->GetState(), KvUI_WindowCtrl::STATE_CLOSED);
}

} // namespace
} // namespace window_test
