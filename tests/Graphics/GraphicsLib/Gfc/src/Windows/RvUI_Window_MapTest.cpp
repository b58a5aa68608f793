// The field map (window 269): the map image centred on the grid and scrolled, the own pin and arrow at the
// world position the task gives, the grid numbers, the zoom limits, following and the click report.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/SampleImage.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Map.h"

#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/MapTestDevice.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/ScreensGallery.h"

#include <algorithm>
#include <list>

namespace window_test {
namespace {

constexpr int32_t SAMPLE_ZONE = 7;
constexpr int SAMPLE_IMAGE = 256;

// The map of zone 7 (kind 1: "MIT_7a.dds", a picture the texture reader takes by its content).
void WriteMapImage(WindowTest& kTest, int iSize)
{
    std::vector<SampleCell> kCells;
    for (int y = 0; y < iSize; y += 32)
        for (int x = 0; x < iSize; x += 32)
            kCells.push_back({x, y, 32, 32, u"", ((x + y) / 32) % 2 ? 0xFF3C6E46u : 0xFF47804Fu, 0xFF2A5032u});
    kTest.Data().Write("Interface/tga/MIT_7a.dds", SampleImageTga(iSize, iSize, kCells, 8.0f));
}

void PrepareMap(WindowTest& kTest)
{
    kTest.GfcTexts({{49000, "現在地"}, {49001, "+"}, {49002, "-"}});
    WriteSampleImage(kTest, RvUI_Window_Map::IMAGE_CANVAS, 32, 32, {{0, 0, 32, 32, u"", 0xFF10283Au, 0xFF24506Au}},
                     8.0f);
    kTest.Image(RvUI_Window_Map::IMAGE_PIN, 10, 16, 0xFFFF4040u);
    for (int i = 0; i < 24; ++i)
        kTest.Image(RvUI_Window_Map::IMAGE_ARROW + i, 20 + i, 20 + i, 0x80FFFF00u);
    kTest.Image(RvUI_Window_Map::IMAGE_TARGET, 12, 12, 0xFF40FF40u);
    kTest.Image(RvUI_Window_Map::IMAGE_FLAG, 14, 14, 0xFFFFFFFFu);
    kTest.Image(RvUI_Window_Map::IMAGE_PARTY, 12, 12, 0xFF4080FFu);
    kTest.Image(RvUI_Window_Map::IMAGE_PRIMARY_BASE + 1, 12, 12, 0xFFFFC040u);
    kTest.Image(RvUI_Window_Map::IMAGE_PRIMARY_BASE + 2, 14, 10, 0xFFC040FFu);
    kTest.Image(RvUI_Window_Map::IMAGE_SECONDARY_BASE + 1, 12, 12, 0xFF40FFC0u);
    kTest.Image(RvUI_Window_Map::IMAGE_SWEEP, 1280, 8, 0x4000FFC0u);
    kTest.Image(RvUI_Window_Map::IMAGE_CORNER, 11, 11, 0xFF203040u);
    WriteBitmapFontSample(kTest, 11);
    WriteMapImage(kTest, SAMPLE_IMAGE);
}

void FillMap(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_Map>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    // Larger than at its opening, so that the whole map shows.
    pkWindow->SetPlacement(kGPlaceKeepZOrder, 100, 100, 700, 520);
    pkWindow->SetMapImage(SAMPLE_ZONE, "東の森", 1);
    std::list<RvUI_Window_Map::PrimaryMarker> kMarkers = {{-60, -20, 1, "泉"}, {40, 30, 2, "祠"}};
    pkWindow->SetPrimaryMarkers(kMarkers);
    pkWindow->SetOwnPosition(-10.0f, -12.0f, 1, 45.0f);
    std::list<RvUI_Window_Map::PartyMark> kParty = {{-30.0f, 5.0f, 1, "アリス"}};
    pkWindow->SetPartyMarks(kParty);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Map, &PrepareMap, &FillMap);

class MapWindow : public WindowTest
{
protected:
    void TearDown() override
    {
        WindowTest::TearDown();
        m_kDevice.Release();
    }
    RvUI_Window_Map* OpenMap()
    {
        m_kDevice.Create(*this);
        PrepareMap(*this);
        RegisterListedWindow("RvUI_Window_Map");
        return KvUI_Cast<RvUI_Window_Map>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_Map::WINDOW_ID)));
    }
    static GPoint At(const GCtrl* pkControl) { return {pkControl->GetRect().left, pkControl->GetRect().top}; }

    MapTestDevice m_kDevice;
};

TEST_F(MapWindow, TheOwnPinAndArrowStandOnTheWorldPointAndTheViewFollowsThem)
{
    RvUI_Window_Map* pkWindow = OpenMap();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetMapImage(SAMPLE_ZONE, "東の森", 1);
    // 270 x 135: (135 - 31) / 32 = 3 rows and (270 - 11) / 32 = 8 columns visible.
    EXPECT_EQ(pkWindow->GetVerticalScroll()->GetRange().last, 37);
    EXPECT_EQ(pkWindow->GetHorizontalScroll()->GetRange().last, 32);
    // The 256-pixel image sits in the middle of the 1280-pixel canvas: (1280 - 256) / 2 = 512.
    struct Case
    {
        float fX, fY, fFacing;
        int iPinX, iPinY; // pin 10 x 16: its bottom centre on (128 + 2x, 128 + 2y)
        int iArrowStep;   // arrow i is (20 + i) square, centred on the pin
        int iColumn, iRow;
        int iScrollH, iScrollV; // the own cell in the middle of 8 columns and 3 rows
    };
    const Case akCases[] = {
        // (10, -20) x 2 = (20, -40): pixel (148, 88); cells 20.625 + 1 and 18.75 + 1.
        {10.0f, -20.0f, 90.0f, 143, 72, 6, 21, 19, 16, 17},
        // The middle: cell 20 + 1; facing 352.5 is step 0 again.
        {0.0f, 0.0f, 352.5f, 123, 112, 0, 21, 21, 16, 19},
        // Far to the upper left: (-600, -600) x 2 = -1200 gives cells -17.5 - 1, and the scroll stops at 0.
        {-600.0f, -600.0f, 7.5f, -1077, -1088, 1, -18, -18, 0, 0},
    };
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.fX);
        pkWindow->SetOwnPosition(c.fX, c.fY, 1, c.fFacing);
        EXPECT_TRUE(pkWindow->GetOwnPin()->IsVisible());
        EXPECT_EQ(At(pkWindow->GetOwnPin()).x, c.iPinX);
        EXPECT_EQ(At(pkWindow->GetOwnPin()).y, c.iPinY);
        const int iArrow = 20 + c.iArrowStep;
        EXPECT_EQ(pkWindow->GetFacingArrow()->GetWidth(), iArrow);
        EXPECT_EQ(At(pkWindow->GetFacingArrow()).x, c.iPinX - (iArrow - 10) / 2);
        EXPECT_EQ(At(pkWindow->GetFacingArrow()).y, c.iPinY - (iArrow - 16) / 2);
        int32_t iColumn = 0;
        int32_t iRow = 0;
        RvUI_Window_Map::WorldToCell(c.fX, c.fY, 1, iColumn, iRow);
        EXPECT_EQ(iColumn, c.iColumn);
        EXPECT_EQ(iRow, c.iRow);
        EXPECT_EQ(pkWindow->GetHorizontalScroll()->GetValue(), c.iScrollH);
        EXPECT_EQ(pkWindow->GetVerticalScroll()->GetValue(), c.iScrollV);
        // The map image moves against the scroll: 512 - 32 x scroll.
        EXPECT_EQ(At(pkWindow->GetMapImageCtrl()).x, 512 - 32 * c.iScrollH);
        EXPECT_EQ(At(pkWindow->GetMapImageCtrl()).y, 512 - 32 * c.iScrollV);
    }
    pkWindow->SetOwnPosition(1.0f, 1.0f, 0, 0.0f);
    EXPECT_FALSE(pkWindow->GetOwnPin()->IsVisible());
    EXPECT_FALSE(pkWindow->GetFacingArrow()->IsVisible());
}

TEST_F(MapWindow, ItsSizeStaysBetween270By135And1291By1311)
{
    RvUI_Window_Map* pkWindow = OpenMap();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int iWidth, iHeight, iWantWidth, iWantHeight;
    };
    const Case akCases[] = {{100, 50, 270, 135}, {600, 400, 600, 400}, {2000, 2000, 1291, 1311}};
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.iWidth);
        pkWindow->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, c.iWidth, c.iHeight);
        EXPECT_EQ(pkWindow->GetWidth(), c.iWantWidth);
        EXPECT_EQ(pkWindow->GetHeight(), c.iWantHeight);
        // The buttons keep to the bottom edge.
        EXPECT_EQ(pkWindow->GetCentreButton()->GetRect().top, c.iWantHeight - 30);
        EXPECT_EQ(pkWindow->GetZoomButton(0)->GetRect().top, c.iWantHeight - 51);
    }
}

TEST_F(MapWindow, FacingStepsAndPixelConversions)
{
    struct Case
    {
        float fFacing;
        int32_t iStep;
    };
    const Case akSteps[] = {{0.0f, 0},    {7.4f, 0},   {7.5f, 1},   {22.4f, 1}, {22.5f, 2}, {180.0f, 12},
                            {352.4f, 23}, {352.5f, 0}, {359.9f, 0}, {-1.0f, 0}, {400.0f, 0}};
    for (const Case& c : akSteps)
        EXPECT_EQ(RvUI_Window_Map::FacingStep(c.fFacing), c.iStep) << c.fFacing;
    // Kinds other than 0..3 have no scale: every point is the cell of (0, 0).
    int32_t iColumn = 0;
    int32_t iRow = 0;
    RvUI_Window_Map::WorldToCell(500.0f, -500.0f, 4, iColumn, iRow);
    EXPECT_EQ(iColumn, 21);
    EXPECT_EQ(iRow, 21);
    // Kind 0 halves: (-100, 64) x 0.5 = (-50, 32): -1.5625 + 20 + 1 and 1 + 20 + 1.
    RvUI_Window_Map::WorldToCell(-100.0f, 64.0f, 0, iColumn, iRow);
    EXPECT_EQ(iColumn, 19);
    EXPECT_EQ(iRow, 22);

    RvUI_Window_Map* pkWindow = OpenMap();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetMapImage(SAMPLE_ZONE, "東の森", 1);
    // Kind 1: world = (pixel / zoom - 128) x 0.5, and back.
    float fX = 0.0f;
    float fY = 0.0f;
    pkWindow->MapPixelToWorld(148, 88, fX, fY);
    EXPECT_FLOAT_EQ(fX, 10.0f);
    EXPECT_FLOAT_EQ(fY, -20.0f);
    int32_t iPixelX = 0;
    int32_t iPixelY = 0;
    pkWindow->WorldToMapPixel(10.0f, -20.0f, iPixelX, iPixelY);
    EXPECT_EQ(iPixelX, 148);
    EXPECT_EQ(iPixelY, 88);
}

TEST_F(MapWindow, ZoomStaysWithinItsLimitsAndTheLabelsFollowTheScroll)
{
    RvUI_Window_Map* pkWindow = OpenMap();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetMapImage(SAMPLE_ZONE, "東の森", 1);
    const float afIn[] = {1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.0f};
    for (float fZoom : afIn) {
        ASSERT_TRUE(Click("Map/ZoomIn"));
        EXPECT_NEAR(pkWindow->GetZoom(), fZoom, 1e-4f);
    }
    // At zoom 2 the image is 512 pixels, in a canvas of 2560: (2560 - 512) / 2 = 1024, less 64 a scroll step.
    EXPECT_EQ(pkWindow->GetMapImageCtrl()->GetWidth(), 512);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(Click("Map/ZoomOut"));
    EXPECT_FLOAT_EQ(pkWindow->GetZoom(), 1.0f);
    EXPECT_EQ(pkWindow->GetMapImageCtrl()->GetWidth(), 256);

    pkWindow->GetVerticalScroll()->SetValue(35);
    pkWindow->GetHorizontalScroll()->SetValue(30);
    Settle();
    struct Case
    {
        int i;
        const char16_t* pcRow;
        const char16_t* pcColumn;
    };
    const Case akCases[] = {{0, u"36", u"31"}, {4, u"40", u"35"}, {5, u"", u"36"}, {9, u"", u"40"}, {10, u"", u""}};
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(pkWindow->GetRowLabel(c.i)->GetText(), c.pcRow);
        EXPECT_EQ(pkWindow->GetColumnLabel(c.i)->GetText(), c.pcColumn);
        // Labels sit in the middle of their 32-pixel cells: (32 - 7) / 2 and (32 - 16) / 2.
        EXPECT_EQ(pkWindow->GetRowLabel(c.i)->GetRect().top, 12 + 32 * c.i);
        EXPECT_EQ(pkWindow->GetColumnLabel(c.i)->GetRect().left, 8 + 32 * c.i);
    }
}

TEST_F(MapWindow, ALeftClickIsReportedWithItsPixelAndScrollingByHandStopsFollowing)
{
    RvUI_Window_Map* pkWindow = OpenMap();
    ASSERT_NE(pkWindow, nullptr);
    WriteMapImage(*this, 64);
    pkWindow->SetMapImage(SAMPLE_ZONE, "東の森", 1);
    // The 64-pixel image at (1280 - 64) / 2 = 608, scrolled 18 cells: at 32 in the view.
    pkWindow->GetVerticalScroll()->SetValue(18);
    pkWindow->GetHorizontalScroll()->SetValue(18);
    Settle();
    EXPECT_TRUE(pkWindow->IsFollowing());
    EXPECT_FALSE(pkWindow->GetCentreButton()->IsEnabled());
    TakeEvents();
    ASSERT_TRUE(Click("Map/Canvas/MapImage", 1));
    for (const UiEventRecord& kEvent : TakeEvents())
        EXPECT_NE(kEvent.iType, KvUI_StringEvent::TYPE) << kEvent.Describe();
    ASSERT_TRUE(Click("Map/Canvas/MapImage"));
    int iReports = 0;
    for (const UiEventRecord& kEvent : TakeEvents()) {
        if (kEvent.iType != KvUI_StringEvent::TYPE)
            continue;
        ++iReports;
        EXPECT_EQ(kEvent.iWindowId, RvUI_Window_Map::WINDOW_ID);
        EXPECT_EQ(kEvent.kGCD.m_iSubId, 1);
        EXPECT_EQ(kEvent.kGCD.m_iMainIndex, 32); // the middle of the 64-pixel image
        EXPECT_EQ(kEvent.kGCD.m_iSubIndex, 32);
    }
    EXPECT_EQ(iReports, 1);

    ASSERT_TRUE(Drag("Map/VerticalScroll", 0, 20));
    EXPECT_FALSE(pkWindow->IsFollowing());
    EXPECT_TRUE(pkWindow->GetCentreButton()->IsEnabled());
    ASSERT_TRUE(Click("Map/Centre"));
    EXPECT_TRUE(pkWindow->IsFollowing());
    EXPECT_FALSE(pkWindow->GetCentreButton()->IsEnabled());
}

TEST_F(MapWindow, MarkerListsShowTheirKindsAndStopAtTheirLength)
{
    RvUI_Window_Map* pkWindow = OpenMap();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetMapImage(SAMPLE_ZONE, "東の森", 1);
    // Scrolled 19 cells: the canvas's point 608 at the view's corner.
    pkWindow->GetVerticalScroll()->SetValue(19);
    pkWindow->GetHorizontalScroll()->SetValue(19);
    std::list<RvUI_Window_Map::PrimaryMarker> kMarkers;
    for (int i = 0; i < 18; ++i)
        kMarkers.push_back({10 * i, 2 * i, i == 3 ? 0 : 1 + i % 2, "m"});
    pkWindow->SetPrimaryMarkers(kMarkers);
    EXPECT_TRUE(kMarkers.empty());
    for (int i = 0; i < RvUI_Window_Map::PRIMARY_MARKERS; ++i) {
        SCOPED_TRACE(i);
        KvUI_ImgButtonCtrl* pkMarker = pkWindow->GetPrimaryMarker(i);
        EXPECT_EQ(pkMarker->IsVisible(), i != 3);
        if (i == 3)
            continue;
        // Kind 1 is 12 x 12, kind 2 14 x 10; stored at the point less half the picture, plus 640.
        const int iWidth = i % 2 ? 14 : 12;
        const int iHeight = i % 2 ? 10 : 12;
        EXPECT_EQ(pkMarker->GetWidth(), iWidth);
        EXPECT_EQ(pkMarker->GetRect().left, 10 * i - iWidth / 2 + 640 - 608);
        EXPECT_EQ(pkMarker->GetRect().top, 2 * i - iHeight / 2 + 640 - 608);
    }
    // Scrolled away, the markers leave the view and are not shown.
    pkWindow->GetHorizontalScroll()->SetValue(0);
    Settle();
    EXPECT_FALSE(pkWindow->GetPrimaryMarker(0)->IsVisible());
    // Party marks: only the entries shown count, the marks centred on their pixels.
    std::list<RvUI_Window_Map::PartyMark> kParty = {{10.0f, 10.0f, 1, "a"}, {-10.0f, 4.0f, 1, "b"}};
    pkWindow->SetPartyMarks(kParty);
    EXPECT_EQ(pkWindow->GetPartyMarkCount(), 2);
    EXPECT_TRUE(pkWindow->GetPartyMark(1)->IsVisible());
    EXPECT_FALSE(pkWindow->GetPartyMark(2)->IsVisible());
    EXPECT_EQ(pkWindow->GetPartyMark(1)->GetRect().left, 128 - 20 - 6);
    EXPECT_EQ(pkWindow->GetPartyMark(1)->GetRect().top, 128 + 8 - 6);
    // A mark's and a marker's name is its caption's text and its balloon help; the 12 x 12 mark does not draw it.
    for (KvUI_ImgButtonCtrl* pkMark : {pkWindow->GetPartyMark(1), pkWindow->GetPrimaryMarker(0)}) {
        const char* pcName = pkMark == pkWindow->GetPartyMark(1) ? "b" : "m";
        EXPECT_EQ(pkMark->GetCaption()->GetText().ToUtf8(), pcName);
        EXPECT_FALSE(pkMark->GetCaption()->IsVisible());
        ASSERT_NE(pkMark->GetBalloonHelp(), nullptr);
        EXPECT_EQ(pkMark->GetBalloonHelp()->GetPlainText().ToUtf8(), pcName);
    }
    // The flag is centred on the pixel it is given; -1 hides it.
    pkWindow->SetFlagPosition(100, 50);
    EXPECT_TRUE(pkWindow->GetFlagMarker()->IsVisible());
    EXPECT_EQ(pkWindow->GetFlagMarker()->GetRect().left, 93);
    pkWindow->SetFlagPosition(-1, 50);
    EXPECT_FALSE(pkWindow->GetFlagMarker()->IsVisible());
}

TEST_F(MapWindow, AMarksNameCannotBeDrawnOnItsTwelvePixelsSoItIsTheMarksBalloonHelp)
{
    RvUI_Window_Map* pkWindow = OpenMap();
    ASSERT_NE(pkWindow, nullptr);
    FillMap(*this, pkWindow->GetHandle());
    Settle();
    KvUI_ImgButtonCtrl* pkMark = pkWindow->GetPartyMark(0);
    ASSERT_TRUE(pkMark->IsVisibleOnScreen());
    // Shown as the caption, a name of two full-width or three half-width characters is cut by the 12 x 12 mark even
    // at the smallest face a label takes (10 pixels); hidden, the mark draws no cut text.
    const char* const apcNames[] = {"アリス", "祠守", "Bob"};
    for (const char* pcName : apcNames) {
        std::list<RvUI_Window_Map::PartyMark> kParty = {{-30.0f, 5.0f, 1, pcName}};
        pkWindow->SetPartyMarks(kParty);
        for (bool bShown : {true, false}) {
            pkMark->GetCaption()->Show(bShown);
            Frame();
            std::vector<std::string> kProblems;
            CheckShownWindow(*this, pkWindow, "Map", kProblems);
            const bool bCut = std::any_of(kProblems.begin(), kProblems.end(), [&](const std::string& kProblem) {
                return kProblem.find("\"Canvas/MapImage/Party0\"") != std::string::npos;
            });
            EXPECT_EQ(bCut, bShown) << pcName;
        }
        ASSERT_NE(pkMark->GetBalloonHelp(), nullptr);
        EXPECT_EQ(pkMark->GetBalloonHelp()->GetPlainText().ToUtf8(), pcName);
    }
}

TEST_F(MapWindow, TheSweepWaitsFiveSecondsAndTheFlagPulses)
{
    RvUI_Window_Map* pkWindow = OpenMap();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_FALSE(pkWindow->IsSweepRunning());
    Frame(4.9);
    EXPECT_FALSE(pkWindow->IsSweepRunning());
    Frame(0.2);
    Frame();
    EXPECT_TRUE(pkWindow->IsSweepRunning());
    EXPECT_TRUE(pkWindow->GetSweep()->IsVisible());
    pkWindow->OnRestore(nullptr, nullptr);
    EXPECT_FALSE(pkWindow->IsSweepRunning());
    EXPECT_FALSE(pkWindow->GetSweep()->IsVisible());

    pkWindow->SetFlagPosition(20, 20);
    const float fStart = pkWindow->GetPulseValue();
    Frame(0.1);
    Frame(0.1);
    EXPECT_GT(pkWindow->GetPulseValue(), fStart);
    for (int i = 0; i < 40; ++i) {
        Frame(0.05);
        EXPECT_GE(pkWindow->GetPulseValue(), 102.0f);
        EXPECT_LE(pkWindow->GetPulseValue(), 242.0f);
    }
}

} // namespace
} // namespace window_test
