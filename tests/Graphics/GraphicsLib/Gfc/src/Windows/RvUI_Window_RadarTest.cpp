// The mini-radar window (window 9): the moon phase step shown as a cell of the moon strip and a phase label,
// the map button's tint and its click report, and the picture the task hands it.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/SampleImage.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_RadarCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Radar.h"

#include <gfc/GProperty.h>

namespace window_test {
namespace {

// Each phase label a width of its own (40 + its index), so that the label shown names its image.
void PrepareRadar(WindowTest& kTest)
{
    // Nine images, index 0 to 8 inclusive, with widths from 40 to 48.
    for (int32_t i = 0; i <= 8; ++i)
        kTest.Image(RvUI_Window_Radar::IMAGE_PHASE_LABEL + i, 40 + i, 11, 0xFF6080A0u);
    std::vector<SampleCell> kMoon;
    // The strip has 32 cells of 24 pixels, 768 in all. Each cell is darker than the one before by
    // 4 in red and in green; at the last cell 31 * 4 = 124 is taken from 224 and 216, so neither
    // channel runs below zero and blue and alpha stay as they are.
    for (int i = 0; i < 32; ++i)
        kMoon.push_back({24 * i, 0, 24, 24, u"", 0xFFE0D890u - static_cast<uint32_t>(i) * 0x040400u, 0xFF303030u});
    WriteSampleImage(kTest, RvUI_RadarCtrl::IMAGE_MOON, 24 * 32, 24, kMoon, 8.0f);
    // Both frame images are partly transparent (alpha 0x80 and 0x20), so what lies beneath them
    // stays visible in a saved screen.
    kTest.Image(RvUI_RadarCtrl::IMAGE_FRAME_BACK, 36, 36, 0x80203040u);
    kTest.Image(RvUI_RadarCtrl::IMAGE_FRAME_FRONT, 36, 36, 0x20FFFFFFu);
    kTest.Image(RvUI_Window_Radar::IMAGE_BUTTON_FRAME, 24, 24, 0xFF203040u);
    kTest.Image(RvUI_Window_Radar::IMAGE_BUTTON_BACKDROP, 24, 24, 0xFF304860u);
    kTest.Image(RvUI_Window_Radar::IMAGE_MAP_BUTTON, 24, 24, 0xFFA0C0E0u);
    WriteBitmapFontSample(kTest, 2);
}

void FillRadar(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Radar>(KvUI_GFCManager::GetCtrl(iHandle))) {
        // Sets the step directly, while the moon test sends it as an event. Step 12 is the cell
        // that starts 12 * 24 = 288 pixels into the strip.
        pkWindow->SetMoonPhaseStep(12);
        pkWindow->GetTextLine()->SetText(u"12:30");
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Radar, &PrepareRadar, &FillRadar);

class RadarWindow : public WindowTest
{
protected:
    RvUI_Window_Radar* OpenRadar()
    {
        PrepareRadar(*this);
        RegisterListedWindow("RvUI_Window_Radar");
        return KvUI_Cast<RvUI_Window_Radar>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_Radar::WINDOW_ID)));
    }
    // Returns 0 when the label has no image. The narrowest prepared image is 40 wide, so 0 cannot
    // be mistaken for one of them.
    static int LabelWidth(const RvUI_Window_Radar* pkWindow)
    {
        const GBitmap* pkBitmap = pkWindow->GetPhaseLabel()->GetBitmap();
        return pkBitmap ? pkBitmap->GetWidth() : 0;
    }
};

TEST_F(RadarWindow, TheMoonStepShowsItsCellAndLabelThroughEvent32)
{
    RvUI_Window_Radar* pkWindow = OpenRadar();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t iStep;
        int iCellX;      // the moon strip's origin
        int iLabelWidth; // 40 + the label's index; 0 for none
    };
    // Steps 0 and 1 label 62121, 16 and 17 label 62129, then back down to 62122 at 30 and 31; 32 and -1 clear
    // the label and leave the moon where it was.
    const Case akCases[] = {{0, 0, 40},     {1, -24, 40},   {16, -384, 48}, {17, -408, 48}, {18, -432, 47},
                            {30, -720, 41}, {31, -744, 41}, {32, -744, 0},  {5, -120, 42},  {-1, -120, 0}};
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.iStep);
        KvUI_GFCManager::PostEventMessage(new KvUI_GameEvent(RvUI_Window_Radar::EVENT_MOON_PHASE, c.iStep), false);
        Settle();
        // Holds for 32 and -1 too: a step out of range is kept as given, not clamped, even though
        // no cell or label is shown for it.
        EXPECT_EQ(pkWindow->GetMoonPhaseStep(), c.iStep);
        EXPECT_EQ(pkWindow->GetRadar()->GetMoonIcon()->GetImageOrigin().x, c.iCellX);
        EXPECT_EQ(LabelWidth(pkWindow), c.iLabelWidth);
    }
}

TEST_F(RadarWindow, TheMapButtonTintFollowsThePointerAndItsClickIsReported)
{
    RvUI_Window_Radar* pkWindow = OpenRadar();
    ASSERT_NE(pkWindow, nullptr);
    // Reads the colour anew at each call. It starts from 0, which is none of the expected tints,
    // so a property that is not set fails the comparison.
    auto Tint = [&] {
        GColor uiColor = 0;
        pkWindow->GetMapButton()->GetPropertyColor(GFC_Control_Image_Color_Bitmap_Default, uiColor);
        return uiColor;
    };
    EXPECT_EQ(Tint(), 0xFF5D95E4u);
    ASSERT_TRUE(Hover("Radar/MapButtonFrame/MapButton"));
    EXPECT_EQ(Tint(), 0xFF90BEFFu);
    ASSERT_TRUE(Press("Radar/MapButtonFrame/MapButton"));
    EXPECT_EQ(Tint(), 0xFFDCEBFFu);
    // Emptied between press and release, so the report found below must have come from the
    // release.
    TakeEvents();
    ASSERT_TRUE(Release("Radar/MapButtonFrame/MapButton"));
    // The pointer is still over the button after the release, so the tint goes back to the hover
    // colour and not to the idle one.
    EXPECT_EQ(Tint(), 0xFF90BEFFu);
    bool bReported = false;
    for (const UiEventRecord& kEvent : TakeEvents())
        if (kEvent.iType == KvUI_StringEvent::TYPE) {
            bReported = true;
            EXPECT_EQ(kEvent.iWindowId, RvUI_Window_Radar::WINDOW_ID);
            EXPECT_EQ(kEvent.kGCD.m_iMainIndex, 10);
            EXPECT_EQ(kEvent.kGCD.m_iSubId, 3);
        }
    EXPECT_TRUE(bReported);
    // Moving to another control takes the pointer off the button, which must bring the idle tint
    // back.
    ASSERT_TRUE(Hover("Radar/PhaseLabel"));
    EXPECT_EQ(Tint(), 0xFF5D95E4u);
}

TEST_F(RadarWindow, ThePartsLieWhereTheyBelong)
{
    RvUI_Window_Radar* pkWindow = OpenRadar();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 156);
    EXPECT_EQ(pkWindow->GetHeight(), 175);
    struct Case
    {
        const char* pcPath;
        GRect kRect; // relative to its parent
    };
    const Case akCases[] = {
        {"Radar/PhaseLabel", GRectFromSize(8, 4, 65, 11)},
        {"Radar/TextLine", GRectFromSize(97, 5, 50, 11)},
        {"Radar/MapButtonFrame", GRectFromSize(131, 55, 24, 24)},
        {"Radar/MapButtonFrame/MapButton", GRectFromSize(0, 0, 24, 24)},
        {"Radar/RadarView/Picture", GRectFromSize(0, 0, 156, 156)},
        {"Radar/RadarView/Moon", GRectFromSize(113, 14, 24, 24)},
        {"Radar/RadarView/FrameBack", GRectFromSize(107, 7, 36, 36)},
    };
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.pcPath);
        const GCtrl* pkControl = Find(c.pcPath);
        // A missing control ends the whole test here, since the checks below dereference it; the
        // trace names its path.
        ASSERT_NE(pkControl, nullptr);
        EXPECT_EQ(pkControl->GetRect().left, c.kRect.left);
        EXPECT_EQ(pkControl->GetRect().top, c.kRect.top);
        EXPECT_EQ(pkControl->GetWidth(), c.kRect.Width());
        EXPECT_EQ(pkControl->GetHeight(), c.kRect.Height());
    }
    // The picture control answers kind 14, the text line kind 9.
    const int32_t iHandle = pkWindow->GetHandle();
    EXPECT_EQ(pkWindow->GetControlByGCD(GCD(iHandle, 14)), pkWindow->GetRadar()->GetRadarPicture());
    EXPECT_EQ(pkWindow->GetControlByGCD(GCD(iHandle, 9)), pkWindow->GetTextLine());
    // The radar fills the last 156 rows of the window.
    EXPECT_EQ(pkWindow->GetRadar()->GetScreenOrigin().y - pkWindow->GetScreenOrigin().y, 175 - 156);
}

} // namespace
} // namespace window_test
