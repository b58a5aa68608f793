// The window test host's own behaviour: paths of names, input where a player gives it, the records of what a
// window posted, placeholders for images the test did not write, and the screen and dump left behind.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/PlaceholderImage.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/HostTestWindow.h"

#include "platform/testing/png.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"

#include <gtest/gtest-spi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace window_test {
namespace {

constexpr int32_t QUEST_EPISODE_WINDOW = RV_WINDOW_QUEST_EPISODE;
constexpr int32_t QUEST_EPISODE_TASK = RV_TASK_TYPE_INTERFACE_QUEST_EPISODE;
constexpr uint32_t KEY_BACKSPACE = 0xFF08;

class WindowTestHost : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        RegisterWindow<HostTestWindow>("RvUI_Window_QuestEpisode");
        Image(HostTestWindow::WRITTEN_IMAGE, 40, 20, 0xFFFF0000u);
        PlaceholderSize(HostTestWindow::MISSING_IMAGE, 40, 20);
        m_iHandle = Open(QUEST_EPISODE_WINDOW);
        ASSERT_NE(m_iHandle, 0);
    }
    // The failures the statement reported, joined.
    template <class F> std::string FailuresOf(F fnStatement)
    {
        ::testing::TestPartResultArray kResults;
        {
            ::testing::ScopedFakeTestPartResultReporter kReporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &kResults);
            fnStatement();
        }
        std::string kAll;
        for (int i = 0; i < kResults.size(); ++i)
            kAll += kResults.GetTestPartResult(i).message();
        return kAll;
    }
    int32_t m_iHandle = 0;
};

TEST_F(WindowTestHost, FindsAControlByItsPathOfNamesOrFailsWithTheWindowsDump)
{
    struct Case
    {
        const char* pcPath;
        const char* pcFound;   // the control's text when exactly one matches
        const char* pcFailure; // else what the failure says
    };
    const Case akCases[] = {
        {"Host/Start", "スタート", nullptr},         // a child of the window
        {"Host/Panel/Twin", "三", nullptr},          // through a named panel
        {"QuestEpisode/Start", "スタート", nullptr}, // the window by its class's name
        {"Host/Twin", nullptr,
         "\"Host/Twin\" matches 2 controls"}, // two behind an unnamed panel; the named one is not entered
        {"Host/Nothing", nullptr, "no control at \"Host/Nothing\""},
        {"Nobody/Start", nullptr, "no control at \"Nobody/Start\""},
    };
    for (const Case& c : akCases) {
        GCtrl* pkFound = nullptr;
        const std::string kFailures = FailuresOf([&] { pkFound = Find(c.pcPath); });
        if (c.pcFound) {
            EXPECT_EQ(kFailures, "") << c.pcPath;
            ASSERT_NE(pkFound, nullptr) << c.pcPath;
            GString kText;
            ASSERT_TRUE(pkFound->GetDumpText(kText)) << c.pcPath;
            EXPECT_EQ(kText.ToUtf8(), c.pcFound) << c.pcPath;
        } else {
            EXPECT_EQ(pkFound, nullptr) << c.pcPath;
            EXPECT_NE(kFailures.find(c.pcFailure), std::string::npos) << kFailures;
        }
    }
    // The failure carries the dump of the window the path names.
    const std::string kFailure = FailuresOf([&] { Find("Host/Nothing"); });
    EXPECT_NE(kFailure.find("\"Host\" ("), std::string::npos) << kFailure;
    EXPECT_NE(kFailure.find("\"Start\""), std::string::npos) << kFailure;
    EXPECT_EQ(kFailure.find("KvUI_Desktop"), std::string::npos) << kFailure;
}

TEST_F(WindowTestHost, TheDumpWalksTheUiManagersDesktop)
{
    const std::string kDump = host->Dump();
    EXPECT_EQ(kDump.find("\"KvUI_Desktop\""), kDump.find('"')) << kDump;
    EXPECT_NE(kDump.find("\"Host\""), std::string::npos) << kDump;
    EXPECT_NE(kDump.find("\"スタート\""), std::string::npos) << kDump;
}

TEST_F(WindowTestHost, AClickOnAHiddenControlDoesNothingAndAShownOneReachesItsTask)
{
    TakeEvents();
    TakeMessages();
    EXPECT_FALSE(Click("Host/Hidden"));
    Settle();
    EXPECT_TRUE(Events().empty()) << Events().front().Describe();
    EXPECT_TRUE(Messages().empty()) << Messages().front().kDescription;

    ASSERT_TRUE(Click("Host/Start"));
    Settle();
    // The button's report, and the interface-event task's message for the quest episode task: 957 with the
    // button's item index and its sub id.
    ASSERT_EQ(Events().size(), 1u);
    const UiEventRecord& kEvent = Events().front();
    EXPECT_EQ(kEvent.iType, 6);
    EXPECT_EQ(kEvent.kClass, "KvUI_StringEvent");
    EXPECT_EQ(kEvent.iWindowId, QUEST_EPISODE_WINDOW);
    EXPECT_EQ(kEvent.kGCD.m_iSubId, HostTestWindow::START_SUB_ID);
    EXPECT_EQ(kEvent.kText, "");
    const std::vector<TaskMessageRecord> kToTask = MessagesTo(QUEST_EPISODE_TASK);
    ASSERT_EQ(kToTask.size(), 1u) << (Messages().empty() ? "" : Messages().front().kDescription);
    EXPECT_EQ(kToTask[0].uiCode, RvTaskMessage957::CODE);
    EXPECT_EQ(kToTask[0].iParam1, HostTestWindow::START_ITEM);
    EXPECT_EQ(kToTask[0].iParam2, HostTestWindow::START_SUB_ID);
}

TEST_F(WindowTestHost, TypesComposesAndKeysIntoAnEditByPath)
{
    KvUI_EditCtrl* pkEdit = FindAs<KvUI_EditCtrl>("Host/Name");
    ASSERT_NE(pkEdit, nullptr);
    ASSERT_TRUE(Type("Host/Name", u"ab"));
    EXPECT_TRUE(pkEdit->HasFocus());
    ASSERT_TRUE(Compose("Host/Name", u"あい"));
    EXPECT_EQ(pkEdit->GetText(), GString(u"abあい"));
    ASSERT_TRUE(Key("Host/Name", KEY_BACKSPACE));
    EXPECT_EQ(pkEdit->GetText(), GString(u"abあ"));
    EXPECT_EQ(TextOf("Host/Name"), "abあ");
}

TEST_F(WindowTestHost, PointerInputByPathArrivesInTheMiddleOfTheControl)
{
    auto* pkSpy = FindAs<plat::testing::GfcSpyCtrl>("Host/Spy");
    ASSERT_NE(pkSpy, nullptr);
    const auto Inputs = [&] {
        std::vector<std::string> kInputs;
        for (const std::string& kLine : pkSpy->log)
            if (kLine.rfind("input ", 0) == 0 && kLine.find("OnMove") == std::string::npos &&
                kLine.find("OnEnter") == std::string::npos && kLine.find("OnLeave") == std::string::npos)
                kInputs.push_back(kLine.substr(6));
        pkSpy->log.clear();
        return kInputs;
    };
    const GPoint kOrigin = pkSpy->GetScreenOrigin();
    const std::string kScreenMiddle = std::to_string(kOrigin.x + 30) + "," + std::to_string(kOrigin.y + 20);
    struct Case
    {
        const char* pcWhat;
        std::function<bool()> fnInput;
        std::vector<std::string> kExpected; // the spy's presses, releases and wheels, at (30, 20) of its 60 x 40
    };
    const Case akCases[] = {
        {"click",
         [&] { return Click("Host/Spy"); },
         {"GFC_Input_Mouse_Message_OnDown 30,20 b0", "GFC_Input_Mouse_Message_OnUp 30,20 b0"}},
        {"right click",
         [&] { return Click("Host/Spy", 1); },
         {"GFC_Input_Mouse_Message_OnDown 30,20 b1", "GFC_Input_Mouse_Message_OnUp 30,20 b1"}},
        {"press alone", [&] { return Press("Host/Spy"); }, {"GFC_Input_Mouse_Message_OnDown 30,20 b0"}},
        {"release alone", [&] { return Release("Host/Spy"); }, {"GFC_Input_Mouse_Message_OnUp 30,20 b0"}},
        // Released where the pointer moved to.
        {"drag",
         [&] { return Drag("Host/Spy", 8, 4); },
         {"GFC_Input_Mouse_Message_OnDown 30,20 b0", "GFC_Input_Mouse_Message_OnUp 38,24 b0"}},
        // The second press arrives as the window system's double click.
        {"double click",
         [&] { return DoubleClick("Host/Spy"); },
         {"GFC_Input_Mouse_Message_OnDown 30,20 b0", "GFC_Input_Mouse_Message_OnUp 30,20 b0",
          "GFC_Input_Mouse_Message_OnDblClick 30,20 b0", "GFC_Input_Mouse_Message_OnDown 30,20 b0",
          "GFC_Input_Mouse_Message_OnUp 30,20 b0"}},
        // The wheel in screen coordinates, two notches down (-2 x 128).
        {"wheel",
         [&] { return Wheel("Host/Spy", -2); },
         {"GFC_Input_Mouse_Message_OnWheel " + kScreenMiddle + " b-256"}},
    };
    for (const Case& c : akCases) {
        Inputs();
        ASSERT_TRUE(c.fnInput()) << c.pcWhat;
        EXPECT_EQ(Inputs(), c.kExpected) << c.pcWhat;
    }
}

TEST_F(WindowTestHost, AnImageTheTestDidNotWriteShowsItsIdInAnOutline)
{
    GBitmap* pkScreen = host->Screen();
    ASSERT_NE(pkScreen, nullptr);
    const GPoint kWritten = Find("Host/Written")->GetScreenOrigin();
    const GPoint kMissing = Find("Host/Missing")->GetScreenOrigin();
    EXPECT_EQ(pkScreen->GetPixel(kWritten.x + 20, kWritten.y + 10), 0xFFFF0000u);
    // The outline's corners and edges, and the digits inside it.
    for (const GPoint kAt : {GPoint{0, 0}, GPoint{39, 0}, GPoint{0, 19}, GPoint{39, 19}, GPoint{20, 0}})
        EXPECT_EQ(pkScreen->GetPixel(kMissing.x + kAt.x, kMissing.y + kAt.y), PLACEHOLDER_COLOR)
            << kAt.x << "," << kAt.y;
    int iInked = 0;
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 38; ++x)
            iInked += pkScreen->GetPixel(kMissing.x + x, kMissing.y + y) == PLACEHOLDER_COLOR ? 1 : 0;
    // "62001" in digits of 3 x 5 cells: 12 + 11 + 12 + 12 + 8 cells lit, drawn 1 x 1 in a 40 x 20 box.
    EXPECT_EQ(iInked, 55);
}

// The host remembers the pictures it found: a picture written after its placeholder was shown is shown by the
// next interface, and one found before is still shown, at each of two restarts.
TEST_F(WindowTestHost, APictureWrittenAfterItsPlaceholderWasShownIsShownByTheNextInterface)
{
    Image(HostTestWindow::MISSING_IMAGE, 40, 20, 0xFF00FF00u);
    for (int iRestart = 0; iRestart < 2; ++iRestart) {
        StopUi();
        m_iHandle = Open(QUEST_EPISODE_WINDOW);
        ASSERT_NE(m_iHandle, 0) << iRestart;
        GBitmap* pkScreen = host->Screen();
        ASSERT_NE(pkScreen, nullptr) << iRestart;
        const GPoint kWritten = Find("Host/Written")->GetScreenOrigin();
        const GPoint kMissing = Find("Host/Missing")->GetScreenOrigin();
        EXPECT_EQ(pkScreen->GetPixel(kWritten.x + 20, kWritten.y + 10), 0xFFFF0000u) << iRestart;
        EXPECT_EQ(pkScreen->GetPixel(kMissing.x + 20, kMissing.y + 10), 0xFF00FF00u) << iRestart;
        EXPECT_EQ(pkScreen->GetPixel(kMissing.x, kMissing.y), 0xFF00FF00u) << iRestart;
    }
}

TEST_F(WindowTestHost, LeavesTheScreenAndTheDumpBesideIt)
{
    const auto kLeft = LeaveScreenAndDump("WindowTestHost-left");
    ASSERT_FALSE(kLeft.first.empty());
    ASSERT_FALSE(kLeft.second.empty());
    EXPECT_EQ(std::filesystem::path(kLeft.first).parent_path(), std::filesystem::path(kLeft.second).parent_path());
    int iWidth = 0;
    int iHeight = 0;
    std::vector<uint32_t> kPixels;
    ASSERT_TRUE(plat::testing::ReadPng(kLeft.first.c_str(), iWidth, iHeight, kPixels));
    EXPECT_EQ(iWidth, ScreenWidth());
    EXPECT_EQ(iHeight, ScreenHeight());
    std::ifstream kFile(kLeft.second);
    std::stringstream kDump;
    kDump << kFile.rdbuf();
    EXPECT_EQ(kDump.str(), host->Dump());
    std::filesystem::remove(kLeft.first);
    std::filesystem::remove(kLeft.second);
}

// A bitmap font's stand-in image: digits as 3 x 5 digits at the largest whole scale that fits the glyph, a space
// empty, a character without a shape an outlined box one pixel in.
TEST(WindowTestHostImages, BitmapFontGlyphsReadAsTheirCharacters)
{
    const FontGlyph akGlyphs[] = {{u'1', 0, 0, 7, 12}, {u' ', 7, 0, 4, 12}, {u'L', 11, 0, 8, 12}};
    const std::string kTga = BitmapFontTga(akGlyphs, 3);
    ASSERT_EQ(kTga.size(), 18u + 19u * 12u * 4u);
    auto Lit = [&](int x, int y) {
        uint32_t uiPixel = 0;
        memcpy(&uiPixel, kTga.data() + 18 + (static_cast<size_t>(y) * 19 + x) * 4, 4);
        return uiPixel == 0xFFFFFFFFu;
    };
    auto CountLit = [&](int iLeft, int iWidth) {
        int iCount = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = iLeft; x < iLeft + iWidth; ++x)
                iCount += Lit(x, y) ? 1 : 0;
        return iCount;
    };
    // "1" at scale 2 (6 x 10 in 7 x 12), from (0, 1): rows 010, 110, 010, 010, 111 are 8 cells of 4 pixels.
    EXPECT_EQ(CountLit(0, 7), 32);
    EXPECT_TRUE(Lit(2, 1) && Lit(3, 2) && !Lit(0, 1) && Lit(0, 9) && Lit(5, 10));
    EXPECT_EQ(CountLit(7, 4), 0);
    // The box of "L": 6 x 10 from (12, 1), its outline 2 * 6 + 2 * 8 pixels.
    EXPECT_EQ(CountLit(11, 8), 28);
    EXPECT_TRUE(Lit(12, 1) && Lit(17, 10) && !Lit(14, 5));
}

// A placeholder drawn stretched across a title row, or a piece of it, shows as an outline of the rectangle it was
// drawn into, holding its id in digits of 3 x 5 pixels, not the picture's digits stretched.
TEST(WindowTestHostImages, APlaceholderShowsAnOutlineOfItsRectangleHoldingItsId)
{
    const std::string kTga = PlaceholderTga(62001, 48, 24);
    GBitmap* pkPicture = GBitmap::CreateFromTga(kTga.data(), kTga.size());
    ASSERT_NE(pkPicture, nullptr);
    EXPECT_EQ(PlaceholderIdOf(pkPicture), 62001);
    struct Case
    {
        GRect kRect;     // where it is drawn
        bool bStretched; // across the rectangle, or a piece of the picture at its size
        int iInked;      // pixels of the digits inside the outline
    };
    const Case akCases[] = {
        {GRectFromSize(10, 10, 300, 24), true, 55}, // a title row: the digits keep their size
        {GRectFromSize(10, 50, 24, 24), false, 55}, // a piece of 24 x 24
        {GRectFromSize(10, 90, 12, 12), true, 0},   // too small for the digits: the outline only
    };
    for (const Case& c : akCases) {
        GDrawContext kContext;
        kContext.Begin(GRect{0, 0, 399, 149});
        const GRect kPiece{0, 0, c.kRect.Width() - 1, c.kRect.Height() - 1};
        if (c.bStretched)
            kContext.StretchBlit(c.kRect.left, c.kRect.top, c.kRect.Width(), c.kRect.Height(), pkPicture,
                                 kGBlitStretched, nullptr);
        else
            kContext.Blit(c.kRect.left, c.kRect.top, pkPicture, kGBlitPlain, &kPiece);
        std::vector<GBitmap*> kDigits;
        const std::vector<GDrawOp> kOps = WithPlaceholderOutlines(kContext.Operations(), kDigits);
        GBitmap* pkScreen = GBitmap::Create(400, 150);
        GRasterise(kOps, *pkScreen);
        for (GBitmap* pkDigits : kDigits)
            pkDigits->Release();
        const GRect& r = c.kRect;
        for (const GPoint kAt : {GPoint{r.left, r.top}, GPoint{r.right, r.top}, GPoint{r.left, r.bottom},
                                 GPoint{r.right, r.bottom}, GPoint{(r.left + r.right) / 2, r.top}})
            EXPECT_EQ(pkScreen->GetPixel(kAt.x, kAt.y), PLACEHOLDER_COLOR) << r.Width() << ": " << kAt.x;
        int iInked = 0;
        for (int y = r.top + 1; y < r.bottom; ++y)
            for (int x = r.left + 1; x < r.right; ++x)
                iInked += pkScreen->GetPixel(x, y) == PLACEHOLDER_COLOR ? 1 : 0;
        EXPECT_EQ(iInked, c.iInked) << r.Width();
        pkScreen->Release();
    }
    pkPicture->Release();
}

// Run by the test below in a program of its own: a window test that fails.
TEST_F(WindowTestHost, DISABLED_FailsOnPurpose)
{
    ADD_FAILURE() << "failing on purpose";
}

TEST_F(WindowTestHost, AFailingTestLeavesItsScreenAndTheDumpBesideIt)
{
    talveri::test::ScratchFolder kLeft;
    const std::string kCommand = "TALVERI_GFC_PNG_DIR='" + kLeft.Path() + "' '" +
                                 std::filesystem::read_symlink("/proc/self/exe").string() +
                                 "' --gtest_also_run_disabled_tests "
                                 "--gtest_filter=WindowTestHost.DISABLED_FailsOnPurpose >/dev/null 2>&1";
    EXPECT_NE(std::system(kCommand.c_str()), 0);
    const std::string kPng = kLeft / "WindowTestHost.DISABLED_FailsOnPurpose.png";
    int iWidth = 0;
    int iHeight = 0;
    std::vector<uint32_t> kPixels;
    ASSERT_TRUE(plat::testing::ReadPng(kPng.c_str(), iWidth, iHeight, kPixels)) << kPng;
    EXPECT_EQ(iWidth, ScreenWidth());
    EXPECT_EQ(iHeight, ScreenHeight());
    std::ifstream kFile(kLeft / "WindowTestHost.DISABLED_FailsOnPurpose.txt");
    std::stringstream kDump;
    kDump << kFile.rdbuf();
    EXPECT_NE(kDump.str().find("\"Host\""), std::string::npos) << kDump.str();
}

} // namespace
} // namespace window_test
