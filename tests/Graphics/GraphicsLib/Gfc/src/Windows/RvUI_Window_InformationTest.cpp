// The unit information panels (windows 338 and 339): gauges, ring, name and level from the view, the status
// icons and the panel's height, the colour mark and the overlay with their pulses, and where a drag may start.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Information.h"

#include <gfc/GProperty.h>

#include <cstring>

namespace window_test {
namespace {

// Hands made-up unit views and entry lists to the information panel and reads back the sizes,
// texts, colours and visibility of its controls. The images and the bitmap font have to be
// registered before the window opens, so the preparation is shared by the screen sample and by the
// fixture's OpenPanel. Each test then works on the cast window through SetInformation, SetEntries,
// SetStatusMark, ShowOverlay and Animate. Entry lists draw on the three images 60000 to 60002
// registered here. Several tests walk through a table of cases on one open window, so a case may
// depend on what the previous one left.
void PrepareInformation(WindowTest& kTest)
{
    kTest.Image(61066, 32, 32, 0xFF8090B0u);
    kTest.Image(62048, 32, 32, 0x80FFFFFFu);
    kTest.Image(62453, 40, 50, 0xC0203A50u);
    kTest.Image(62454, 8, 50, 0xC0203A50u);
    kTest.Image(62028, 120, 9, 0xFF101820u);
    kTest.Image(62451, 32, 45, 0xFF59C1AFu);
    kTest.Image(62551, 182, 61, 0x40FFFFFFu);
    kTest.Image(61000, 32, 32, 0xFF6080A0u);
    kTest.Image(61001, 32, 32, 0xFF80A060u);
    for (int32_t i = 0; i < 3; ++i)
        kTest.Image(60000 + i, 17, 17, 0xFFC06040u + static_cast<uint32_t>(i) * 0x2020u);
    kTest.BitmapFontImages();
}

// The gauges stand at 64 %, 30 % and 37.5 % of their maxima, and colour type 1 gives the green
// ring. Tests take this view as a base and overwrite just the fields they vary, so its name and
// level are what RingNameAndLevelFollowTheView expects at first.
UnitInformationView InfoSampleView()
{
    UnitInformationView kView;
    kView.imageId = 61066;
    kView.colorType = 1;
    strcpy(kView.name, "ナナシ");
    kView.level = 7;
    kView.gauge1Max = 100;
    kView.gauge1Value = 64;
    kView.gauge2Max = 40;
    kView.gauge2Value = 12;
    kView.gauge3Max = 1000;
    kView.gauge3Value = 375;
    return kView;
}

// Image ids wrap after three, so a list of any length needs no more than the three registered
// images: entry 4 uses 60000 + 4 % 3 = 60001. The text carries the index, which lets a test tell
// which entry a balloon help came from.
InformationEntryList InfoSampleEntries(int iCount)
{
    InformationEntryList kList;
    for (int i = 0; i < iCount; ++i) {
        InformationEntry kEntry;
        kEntry.imageId = 60000 + i % 3;
        snprintf(kEntry.text, sizeof(kEntry.text), "効果 %d", i);
        kList.push_back(kEntry);
    }
    return kList;
}

void FillInformation(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Information>(KvUI_GFCManager::GetCtrl(iHandle))) {
        // The mark and the overlay change their colour with time while shown. With both hidden,
        // the sample picture does not depend on the moment it is taken.
        pkWindow->SetStatusMark(0);
        pkWindow->ShowOverlay(false);
        pkWindow->SetInformation(InfoSampleView());
        pkWindow->SetEntries(InfoSampleEntries(3));
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Information, &PrepareInformation, &FillInformation);

// Reads the fill colour, the one the gauge bars and the status mark use. The result is laid out as
// alpha, red, green, blue from the top byte down, so callers mask with 0xFFFFFF or shift by 24 to
// look at one part.
uint32_t InfoInner(const GCtrl* pkControl)
{
    GColor uiColor = 0;
    pkControl->GetPropertyColor(GFC_Control_Image_Color_Inner, uiColor);
    return uiColor;
}

// Reads the tint laid over a control's bitmap. The ring and the overlay are coloured this way, not
// through the inner colour that InfoInner returns.
uint32_t InfoBitmapColor(const GCtrl* pkControl)
{
    GColor uiColor = 0;
    pkControl->GetPropertyColor(GFC_Control_Image_Color_Bitmap_Default, uiColor);
    return uiColor;
}

class InformationWindow : public WindowTest
{
protected:
    // The first call in a test registers images and window class. A later call, such as the one
    // for the partner panel, finds the UI started and just opens another window in it, so both
    // panels exist in the same UI.
    RvUI_Window_Information* OpenPanel(int32_t iWindowId = RvUI_Window_Information::WINDOW_ID_PLAYER)
    {
        if (!Started()) {
            PrepareInformation(*this);
            RegisterListedWindow("RvUI_Window_Information");
        }
        return KvUI_Cast<RvUI_Window_Information>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
    }
};

TEST_F(InformationWindow, ThePartsLieWhereTheyBelong)
{
    RvUI_Window_Information* pkWindow = OpenPanel();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->panelKind, 0);
    EXPECT_EQ(pkWindow->GetWidth(), 182);
    EXPECT_EQ(pkWindow->GetHeight(), 61);
    // Some of the numbers follow from each other: the middle piece ends at 25 + 132 = 157, where
    // the right one begins, and a bar of 118 x 7 leaves one pixel around it in a gauge of 120 x 9.
    // Entries stand eight to a row, 20 pixels apart, so entry 15 is column 7 of row 1: 5 + 7 * 20
    // = 145 and 66 + 20 = 86.
    struct Case
    {
        const char* pcPath;
        GRect kRect; // relative to its parent
    };
    // The side piece is 40 wide: halves of 20, the middle 132 wide.
    const Case akCases[] = {
        {"PlayerInformation/FrameLeft", GRectFromSize(5, 5, 20, 50)},
        {"PlayerInformation/FrameMiddle", GRectFromSize(25, 5, 132, 50)},
        {"PlayerInformation/FrameRight", GRectFromSize(157, 5, 20, 50)},
        {"PlayerInformation/Portrait", GRectFromSize(6, 7, 32, 32)},
        {"PlayerInformation/Portrait/Mark", GRectFromSize(0, 0, 32, 32)},
        {"PlayerInformation/Portrait/Ring", GRectFromSize(0, 0, 32, 32)},
        {"PlayerInformation/Name", GRectFromSize(40, 7, 96, 14)},
        {"PlayerInformation/Level", GRectFromSize(138, 9, 24, 10)},
        {"PlayerInformation/Gauge0", GRectFromSize(47, 22, 120, 9)},
        {"PlayerInformation/Gauge1", GRectFromSize(47, 32, 120, 9)},
        {"PlayerInformation/Gauge2", GRectFromSize(47, 45, 120, 9)},
        {"PlayerInformation/Gauge0/Bar", GRectFromSize(1, 1, 118, 7)},
        {"PlayerInformation/Detail", GRectFromSize(6, 40, 32, 15)},
        {"PlayerInformation/Entry0", GRectFromSize(5, 66, 17, 17)},
        {"PlayerInformation/Entry15", GRectFromSize(145, 86, 17, 17)},
        {"PlayerInformation/Overlay", GRectFromSize(0, 0, 182, 61)},
    };
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.pcPath);
        const GCtrl* pkControl = Find(c.pcPath);
        ASSERT_NE(pkControl, nullptr);
        EXPECT_EQ(pkControl->GetRect().left, c.kRect.left);
        EXPECT_EQ(pkControl->GetRect().top, c.kRect.top);
        EXPECT_EQ(pkControl->GetRect().right, c.kRect.right);
        EXPECT_EQ(pkControl->GetRect().bottom, c.kRect.bottom);
    }
    EXPECT_EQ(pkWindow->entryButtons[15]->GetImageOrigin().x, 0);
    // Both side pieces are 20 wide but show the same 40-pixel image. The right one draws it 20
    // pixels further left, which brings the image's right half into view.
    EXPECT_EQ(static_cast<GImageCtrl*>(Find("PlayerInformation/FrameRight"))->GetImageOrigin().x, -20);
    EXPECT_EQ(pkWindow->GetMinimizeIcon() != nullptr, true);
    auto* pkPartner = OpenPanel(RvUI_Window_Information::WINDOW_ID_PARTNER);
    ASSERT_NE(pkPartner, nullptr);
    EXPECT_EQ(pkPartner->panelKind, 1);
}

// A bar's width is value * 118 / max with the fraction cut off: 31 of 100 gives 36.58, so 36
// pixels, and 1 of 200 gives 0.59, so none. The third gauge is written as a percentage padded to
// seven characters. When exactly full it shows 99.99 % and 117 pixels, while the second gauge at
// 50/50 reaches the whole 118.
TEST_F(InformationWindow, GaugesShowTheirNumbersWidthsAndColours)
{
    RvUI_Window_Information* pkWindow = OpenPanel();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t aiGauge[6]; // max, value of the three gauges
        const char16_t* apcText[3];
        int aiWidth[3];
        uint32_t uiFirstColor;
    };
    const Case akCases[] = {
        // 30 of 100 is still at most 0.3: red, 35 pixels.
        {{100, 30, 50, 50, 100, 100}, {u"30/100", u"50/50", u" 99.99%"}, {35, 118, 117}, 0xFFBE0000u},
        // 31 of 100: orange, 36 pixels; a third gauge above its maximum is not held back.
        {{100, 31, 50, 0, 100, 150}, {u"31/100", u"0/50", u"150.00%"}, {36, 0, 177}, 0xFFDE7F32u},
        // 51 of 100: green.
        {{100, 51, 10, 5, 200, 1}, {u"51/100", u"5/10", u"  0.50%"}, {60, 59, 0}, 0xFF729311u},
        // A maximum of 0 gives no width, and no crash.
        {{0, 0, 0, 0, 0, 0}, {u"0/0", u"0/0", nullptr}, {0, 0, 0}, 0xFF729311u},
    };
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.aiGauge[1]);
        UnitInformationView kView = InfoSampleView();
        kView.gauge1Max = c.aiGauge[0];
        kView.gauge1Value = c.aiGauge[1];
        kView.gauge2Max = c.aiGauge[2];
        kView.gauge2Value = c.aiGauge[3];
        kView.gauge3Max = c.aiGauge[4];
        kView.gauge3Value = c.aiGauge[5];
        pkWindow->SetInformation(kView);
        for (int i = 0; i < 3; ++i) {
            // A null text means the case makes no statement about it, as for the percentage of a
            // maximum of 0. The width is still compared there.
            if (c.apcText[i]) {
                EXPECT_EQ(pkWindow->gaugeTexts[i]->GetText(), std::u16string(c.apcText[i]));
            }
            EXPECT_EQ(pkWindow->gaugeBars[i]->GetWidth(), c.aiWidth[i]);
            EXPECT_EQ(pkWindow->gaugeBars[i]->GetHeight(), 7);
        }
        // The first bar's colour depends on the ratio of value to maximum, so it is compared just
        // for cases with a maximum to divide by.
        if (c.aiGauge[0] != 0) {
            EXPECT_EQ(InfoInner(pkWindow->gaugeBars[0]), c.uiFirstColor);
        }
        // The second and third bars keep one fixed colour at every fill level in the table,
        // including empty ones.
        EXPECT_EQ(InfoInner(pkWindow->gaugeBars[1]), 0xFF139BB4u);
        EXPECT_EQ(InfoInner(pkWindow->gaugeBars[2]), 0xFFAC4F18u);
    }
}

TEST_F(InformationWindow, RingNameAndLevelFollowTheView)
{
    RvUI_Window_Information* pkWindow = OpenPanel();
    ASSERT_NE(pkWindow, nullptr);
    UnitInformationView kView = InfoSampleView();
    struct Case
    {
        int32_t iColorType;
        uint32_t uiRing;
    };
    // 3 and -1 keep the colour the ring had.
    const Case akCases[] = {{0, 0xFF0000FFu}, {3, 0xFF0000FFu}, {2, 0xFFFF0000u}, {-1, 0xFFFF0000u}, {1, 0xFF00FF00u}};
    // The order of the cases matters. Type 3 is expected to be blue because type 0 came right
    // before it, and -1 to be red because type 2 did; moving either one would change its expected
    // colour.
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.iColorType);
        kView.colorType = c.iColorType;
        pkWindow->SetInformation(kView);
        EXPECT_EQ(InfoBitmapColor(pkWindow->ringImage), c.uiRing);
    }
    EXPECT_EQ(TextOf("PlayerInformation/Name"), "ナナシ");
    // The level is padded to two places after the letter, so 7 becomes "l 7" with a blank, while
    // 123 simply grows the text to "l123".
    EXPECT_EQ(pkWindow->levelText->GetText(), u"l 7");
    kView.level = 123;
    memset(kView.name, 'A', sizeof(kView.name)); // no terminator: the last byte is dropped
    pkWindow->SetInformation(kView);
    EXPECT_EQ(pkWindow->levelText->GetText(), u"l123");
    EXPECT_EQ(TextOf("PlayerInformation/Name"), std::string(63, 'A'));
    EXPECT_NE(pkWindow->portrait->GetBitmap(), nullptr);
}

// The height is 61 without entries, otherwise 66 plus 20 for each started row of eight: 9 entries
// make two rows and 106. Twenty entries count as three rows and give 126, although there are just
// 16 buttons to show them. The list itself keeps all twenty.
TEST_F(InformationWindow, EntriesSetTheHeightAndTheShownIcons)
{
    RvUI_Window_Information* pkWindow = OpenPanel();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int iCount;
        int iHeight;
        int iShown;
    };
    // The lengths go up, down to 0 and up again, so the cases also check that buttons are hidden
    // and the panel shrinks when a shorter list follows a longer one.
    const Case akCases[] = {{1, 86, 1},    {7, 86, 7},    {8, 86, 8}, {9, 106, 9},
                            {16, 106, 16}, {20, 126, 16}, {0, 61, 0}, {3, 86, 3}};
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.iCount);
        pkWindow->SetEntries(InfoSampleEntries(c.iCount));
        EXPECT_EQ(pkWindow->GetHeight(), c.iHeight);
        EXPECT_EQ(pkWindow->entries.size(), static_cast<size_t>(c.iCount));
        int iShown = 0;
        for (KvUI_ImgButtonCtrl* pkButton : pkWindow->entryButtons)
            iShown += pkButton->IsVisible() ? 1 : 0;
        EXPECT_EQ(iShown, c.iShown);
    }
    // A list of the same length only replaces images and texts: a button hidden by hand stays hidden.
    pkWindow->entryButtons[1]->Show(false);
    InformationEntryList kOther = InfoSampleEntries(3);
    // Entry 2 of the sample list already has image 60002. Giving entry 0 the same id makes the two
    // buttons share one bitmap, which shows that the image was replaced although the list kept its
    // length.
    kOther.front().imageId = 60002;
    pkWindow->SetEntries(kOther);
    EXPECT_FALSE(pkWindow->entryButtons[1]->IsVisible());
    EXPECT_EQ(pkWindow->entryButtons[0]->GetBitmap(), pkWindow->entryButtons[2]->GetBitmap());
    ASSERT_NE(pkWindow->entryButtons[2]->GetBalloonHelp(), nullptr);
    EXPECT_EQ(pkWindow->entryButtons[2]->GetBalloonHelp()->GetPlainText().ToUtf8(), "効果 2");
}

TEST_F(InformationWindow, TheMarkAndTheOverlayPulseOnlyWhileShown)
{
    // This panel is built directly and belongs to no running UI, so no frame can have animated it
    // before its starting values are read.
    RvUI_Window_Information kFresh(1);
    EXPECT_EQ(kFresh.lastAnimateTime, 0.0f); // the first step counts from time 0
    EXPECT_EQ(kFresh.overlayAlpha, 128.0f);
    RvUI_Window_Information* pkWindow = OpenPanel();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t iKind;
        bool bShown;
        uint32_t uiRgb;
    };
    // 0 hides; 6 shows the colour it had.
    const Case akCases[] = {
        {3, true, 0xFF8AA8u}, {0, false, 0xFF8AA8u}, {6, true, 0xFF8AA8u}, {5, true, 0x7F09F8u}, {1, true, 0x98B089u}};
    // Each case builds on the one before. Kind 3 sets a colour, 0 hides the mark but leaves that
    // colour in place, and 6 shows it again unchanged.
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.iKind);
        pkWindow->SetStatusMark(c.iKind);
        EXPECT_EQ(pkWindow->markFill->IsVisible(), c.bShown);
        // The top byte is the pulsing alpha and depends on how many frames have run, so just the
        // colour part is compared.
        EXPECT_EQ(InfoInner(pkWindow->markFill) & 0xFFFFFFu, c.uiRgb);
    }
    // The UI's frames animate the panel too: start from the initial values at the last frame's time. A step of
    // one time unit swings both past their limits.
    const float t0 = pkWindow->lastAnimateTime;
    pkWindow->markAlpha = 0.0f;
    pkWindow->markStep = 1.0f;
    pkWindow->overlayAlpha = 128.0f;
    pkWindow->overlayStep = 1.0f;
    // The mark's alpha stops at 153, which is 0x99 and appears as the top byte of the fill colour,
    // and its step turns to -1. The overlay stops at 255. The mark moves by 510 a time unit and
    // the overlay by 127, so 0.15 later they are at 153 - 76.5 = 76.5 and 255 - 19.05 = 235.95.
    pkWindow->Animate(t0 + 1.0f);
    EXPECT_EQ(pkWindow->markAlpha, 153.0f);
    EXPECT_EQ(pkWindow->markStep, -1.0f);
    EXPECT_EQ(InfoInner(pkWindow->markFill), 0x9998B089u);
    EXPECT_EQ(pkWindow->overlayAlpha, 255.0f);
    EXPECT_EQ(InfoBitmapColor(pkWindow->overlayImage), 0xFFFFFFFFu);
    // 0.15 later the mark is halfway down (76.5 -> 76) and the overlay down by 19.05.
    pkWindow->Animate(t0 + 1.15f);
    EXPECT_NEAR(pkWindow->markAlpha, 76.5f, 0.01f);
    EXPECT_EQ(InfoInner(pkWindow->markFill) >> 24, 76u);
    EXPECT_NEAR(pkWindow->overlayAlpha, 235.95f, 0.01f);
    // Hidden, neither moves.
    pkWindow->SetStatusMark(0);
    pkWindow->ShowOverlay(false);
    const float fMark = pkWindow->markAlpha;
    const float fOverlay = pkWindow->overlayAlpha;
    pkWindow->Animate(t0 + 1.3f);
    EXPECT_EQ(pkWindow->markAlpha, fMark);
    EXPECT_EQ(pkWindow->overlayAlpha, fOverlay);
    // The clock moves on even while both are hidden. When one is shown again, its next step covers
    // the time since the last frame and not the whole time it was hidden, so the pulse does not
    // jump.
    EXPECT_EQ(pkWindow->lastAnimateTime, t0 + 1.3f);
    pkWindow->ShowOverlay(true);
    EXPECT_TRUE(pkWindow->overlayImage->IsVisible());
}

// The area reaches from x 5 to 166 and down to y 45, both ends included; the points tested lie on
// these edges and one pixel outside them. The two drags repeat this with the pointer: Name lies
// inside the area and Entry0, at y 66, below it.
TEST_F(InformationWindow, ADragStartsOnlyInThePanelsTopArea)
{
    RvUI_Window_Information* pkWindow = OpenPanel();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(pkWindow->IsDragPoint(5, 5));
    EXPECT_TRUE(pkWindow->IsDragPoint(166, 45));
    EXPECT_FALSE(pkWindow->IsDragPoint(4, 20));
    EXPECT_FALSE(pkWindow->IsDragPoint(20, 46));
    EXPECT_FALSE(pkWindow->IsDragPoint(167, 20));
    // Without a list the entry buttons are hidden, so there has to be at least one entry before a
    // drag can begin on Entry0.
    pkWindow->SetEntries(InfoSampleEntries(2));
    const GPoint kBefore = pkWindow->GetPosition(false);
    ASSERT_TRUE(Drag("PlayerInformation/Entry0", 30, 20));
    EXPECT_EQ(pkWindow->GetPosition(false).x, kBefore.x);
    ASSERT_TRUE(Drag("PlayerInformation/Name", 30, 20));
    EXPECT_EQ(pkWindow->GetPosition(false).x, kBefore.x + 30);
    EXPECT_EQ(pkWindow->GetPosition(false).y, kBefore.y + 20);
}

// The button's image is 45 high and holds three cells of 15: normal, pointed at and pressed. A
// cell is chosen by moving the image up, so the origin goes 0, -15, -30.
TEST_F(InformationWindow, TheDetailButtonShowsItsCellsAndPostsItsEvent)
{
    RvUI_Window_Information* pkWindow = OpenPanel();
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_TRUE(Hover("PlayerInformation/Detail"));
    EXPECT_EQ(pkWindow->detailButton->GetImageOrigin().y, -15);
    ASSERT_TRUE(Press("PlayerInformation/Detail"));
    EXPECT_EQ(pkWindow->detailButton->GetImageOrigin().y, -30);
    // Taking the events here drops those gathered while hovering and pressing, so the loop below
    // looks at what the release produced.
    TakeEvents();
    ASSERT_TRUE(Release("PlayerInformation/Detail"));
    EXPECT_EQ(pkWindow->detailButton->GetImageOrigin().y, -15);
    bool bReported = false;
    for (const UiEventRecord& kEvent : TakeEvents())
        if (kEvent.iType == KvUI_StringEvent::TYPE) {
            bReported = true;
            EXPECT_EQ(kEvent.iWindowId, RV_WINDOW_INFORMATION_0);
            EXPECT_EQ(kEvent.kGCD.m_iMainIndex, 0);
        }
    // The checks inside the loop run just for a string event. Without this flag the test would
    // also pass if no such event came.
    EXPECT_TRUE(bReported);
    ASSERT_TRUE(Hover("PlayerInformation/Name"));
    EXPECT_EQ(pkWindow->detailButton->GetImageOrigin().y, 0);
}

} // namespace
} // namespace window_test
