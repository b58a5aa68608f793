// The gathering window (355) on its own: the band's parts, the timing game through its states as frames pass (fade-in,
// pause, the marker's sweep, the count-down, the stop, the result sliding in and fading out), the hit test and the
// sounds of the stop and of the result.

#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Collect.h"

#include <gfc/GProperty.h>

#include <algorithm>

namespace window_test {
namespace {

uint32_t CollectColor(const GCtrl* pkControl, uint16_t usProperty)
{
    const GPropertyValue* pkValue = const_cast<GCtrl*>(pkControl)->Properties().Find(usProperty);
    return pkValue ? static_cast<uint32_t>(pkValue->number) : 0;
}

std::string CollectTime(const RvUI_Window_Collect& kWindow)
{
    return GString(kWindow.GetCountDown()->GetText().c_str()).ToUtf8();
}

void PrepareCollect(WindowTest& kTest)
{
    kTest.GfcTexts({{33100, "採取成功！"}, {33101, "採取失敗…"}});
    kTest.BitmapFontImages();
    kTest.Image(RvUI_Window_Collect::IMAGE_MAIN, 680, 120, 0xFFFFFFFFu);
    kTest.Image(RvUI_Window_Collect::IMAGE_SIDE, 150, 50, 0xFF203040u);
    kTest.Image(RvUI_Window_Collect::IMAGE_TRACK, 640, 64, 0xFF102030u);
    kTest.Image(RvUI_Window_Collect::IMAGE_STOP, 37, 148, 0xFF3060A0u);
    kTest.Image(RvUI_Window_Collect::IMAGE_MARKER, 20, 44, 0xFFE0E060u);
    kTest.Image(RvUI_Window_Collect::IMAGE_RESULT_END, 80, 60, 0xFF304860u);
    kTest.Image(RvUI_Window_Collect::IMAGE_RESULT_MIDDLE, 16, 60, 0xFF304860u);
}

void FillCollect(WindowTest&, int32_t iHandle)
{
    RvUI_Window_Collect* pkWindow = KvUI_Cast<RvUI_Window_Collect>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    // The game while the marker runs: faded in, paused, a quarter of a sweep done.
    pkWindow->Start(3, 50, 20.0f, 200, 60);
    const float fStart = KvUI_GFCManager::GetFrameTime();
    for (float fStep : {0.0f, 1.1f, 2.2f, 2.7f})
        pkWindow->Animate(fStart + fStep);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Collect, &PrepareCollect, &FillCollect);

class CollectWindow : public WindowTest
{
protected:
    RvUI_Window_Collect* OpenCollect()
    {
        PrepareCollect(*this);
        RegisterListedWindow("RvUI_Window_Collect");
        RvUI_Window_Collect* pkWindow =
            KvUI_Cast<RvUI_Window_Collect>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_COLLECT)));
        KvUI_GFCManager::SetSoundPlayer(&ui_test::RecordSound);
        KvUI_GFCManager::SetSoundEnabled(true);
        ui_test::Played().clear();
        Frame();
        return pkWindow;
    }
    // Frames of dSeconds until the state is reached (at most iFrames); the state then.
    int32_t RunUntil(RvUI_Window_Collect* pkWindow, int32_t iState, double dSeconds = 0.05, int iFrames = 400)
    {
        for (int i = 0; i < iFrames && pkWindow->GetCollectState() != iState; ++i)
            Frame(dSeconds);
        return pkWindow->GetCollectState();
    }
};

TEST_F(CollectWindow, TheStopButtonWorksOnlyWhileTheMarkerRuns)
{
    RvUI_Window_Collect* pkWindow = OpenCollect();
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_TRUE(pkWindow->Start(2, 30, 10.0f, 100, 50));
    // Colour kind 2: the panel's red without alpha, the zone's with, the count-down's yellow; 30 tenths is 3 s.
    EXPECT_EQ(CollectColor(pkWindow->GetMainPanel(), GFC_Control_Image_Color_Bitmap_Default), 0x00FE4949u);
    EXPECT_EQ(CollectColor(pkWindow->GetZone(), GFC_Control_Image_Color_Inner), 0xFFFE4949u);
    EXPECT_EQ(pkWindow->GetCountDown()->GetColor(), 0xFFF3F52Fu);
    EXPECT_EQ(CollectTime(*pkWindow), "03:00");
    EXPECT_EQ(pkWindow->GetZone()->GetRect(), GRectFromSize(180, 22, 50, 21));
    EXPECT_EQ(pkWindow->GetCollectState(), RvUI_Window_Collect::STATE_FADE_IN);
    EXPECT_FALSE(pkWindow->GetStopButton()->IsEnabledButton());
    EXPECT_FALSE(pkWindow->GetTrack()->IsVisible());

    EXPECT_EQ(RunUntil(pkWindow, RvUI_Window_Collect::STATE_PAUSE), RvUI_Window_Collect::STATE_PAUSE);
    EXPECT_TRUE(pkWindow->GetTrack()->IsVisible());
    EXPECT_FALSE(pkWindow->GetStopButton()->IsEnabledButton()) << "still paused";
    EXPECT_FALSE(pkWindow->GetMarker()->IsVisible());
    EXPECT_EQ(RunUntil(pkWindow, RvUI_Window_Collect::STATE_RUNNING), RvUI_Window_Collect::STATE_RUNNING);
    EXPECT_TRUE(pkWindow->GetStopButton()->IsEnabledButton());
    EXPECT_EQ(pkWindow->GetStopCell(), 0);
    EXPECT_TRUE(pkWindow->GetMarker()->IsVisible());

    // The marker crosses the 500 pixels in one sweep (1 s) and turns at the track's ends, never beyond them.
    float fHighest = 0.0f;
    float fLowest = 1000.0f;
    for (int i = 0; i < 30; ++i) {
        Frame(0.1);
        fHighest = std::max(fHighest, pkWindow->GetMarkerX());
        fLowest = std::min(fLowest, pkWindow->GetMarkerX());
        if (pkWindow->GetCollectState() != RvUI_Window_Collect::STATE_RUNNING)
            break;
    }
    EXPECT_EQ(fHighest, 569.0f);
    EXPECT_EQ(fLowest, 69.0f);
    // Three seconds have run out: "00:00", the game stopped, no hit wherever the marker stands.
    EXPECT_EQ(RunUntil(pkWindow, RvUI_Window_Collect::STATE_RESULT), RvUI_Window_Collect::STATE_RESULT);
    EXPECT_EQ(pkWindow->GetRemaining(), 0u);
    EXPECT_EQ(CollectTime(*pkWindow), "00:00");
    EXPECT_FALSE(pkWindow->HitTest());
    EXPECT_FALSE(pkWindow->GetStopButton()->IsEnabledButton());
    EXPECT_EQ(pkWindow->GetStopCell(), 3);
    EXPECT_EQ(GString(pkWindow->GetResultLabel()->GetText()).ToUtf8(), "採取失敗…");
    // A miss darkens the zone; the miss sound plays once however long the panel stays.
    EXPECT_EQ(CollectColor(pkWindow->GetZoneHighlight(), GFC_Control_Image_Color_Inner), 0x80000000u);
    EXPECT_EQ(RunUntil(pkWindow, RvUI_Window_Collect::STATE_TIMED_OUT), RvUI_Window_Collect::STATE_TIMED_OUT);
    EXPECT_EQ(std::count(ui_test::Played().begin(), ui_test::Played().end(), RvUI_Window_Collect::SOUND_MISS), 1);
    EXPECT_EQ(std::count(ui_test::Played().begin(), ui_test::Played().end(), RvUI_Window_Collect::SOUND_SUCCESS), 0);
    // The end states stay.
    Frame(1.0);
    EXPECT_EQ(pkWindow->GetCollectState(), RvUI_Window_Collect::STATE_TIMED_OUT);
}

TEST_F(CollectWindow, AStopInTheZoneIsAHitAndEndsInTheStoppedState)
{
    RvUI_Window_Collect* pkWindow = OpenCollect();
    ASSERT_NE(pkWindow, nullptr);
    // A zone over the whole track: any stop with time left is a hit.
    ASSERT_TRUE(pkWindow->Start(1, 100, 20.0f, -20, 540));
    ASSERT_EQ(RunUntil(pkWindow, RvUI_Window_Collect::STATE_RUNNING), RvUI_Window_Collect::STATE_RUNNING);
    Frame(0.2);
    EXPECT_TRUE(pkWindow->HitTest());
    ui_test::Played().clear();
    ASSERT_TRUE(Click(pkWindow->GetStopButton()));
    EXPECT_EQ(pkWindow->GetCollectState(), RvUI_Window_Collect::STATE_STOPPED);
    Frame();
    EXPECT_EQ(ui_test::Played(), std::vector<int32_t>{RvUI_Window_Collect::SOUND_STOP});
    EXPECT_EQ(RunUntil(pkWindow, RvUI_Window_Collect::STATE_FINISHED), RvUI_Window_Collect::STATE_FINISHED);
    EXPECT_EQ(std::count(ui_test::Played().begin(), ui_test::Played().end(), RvUI_Window_Collect::SOUND_SUCCESS), 1);
    EXPECT_EQ(GString(pkWindow->GetResultLabel()->GetText()).ToUtf8(), "採取成功！");
}

TEST_F(CollectWindow, TheHitTestTakesTheMarkersPointWithinTheZoneBothEndsIncluded)
{
    RvUI_Window_Collect* pkWindow = OpenCollect();
    ASSERT_NE(pkWindow, nullptr);
    // The marker's point is x + 10 = 79 at the start; the zone lies at start + 80.
    struct Case
    {
        int32_t iZoneStart;
        int32_t iZoneWidth;
        bool bHit;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {-1, 10, true, "the zone begins at the point"},
        {-11, 10, true, "the zone ends at the point"},
        {0, 10, false, "the zone begins one pixel after"},
        {-12, 10, false, "the zone ends one pixel before"},
    };
    for (const Case& k : akCases) {
        ASSERT_TRUE(pkWindow->Start(1, 10, 10.0f, k.iZoneStart, k.iZoneWidth));
        EXPECT_EQ(pkWindow->HitTest(), k.bHit) << k.pcWhy;
    }
}

} // namespace
} // namespace window_test
