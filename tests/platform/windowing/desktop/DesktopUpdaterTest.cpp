// TalveriUpdate on a virtual X screen with no update server: the working copy's dialog in a real window with its
// information page drawn in its browser item and its unavailable buttons greyed, and the run's error box in a
// window of its own that the keyboard closes; the window's close box then ends the program with its clean-up.

#include "tests/platform/windowing/desktop/VirtualScreen.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace desktop_test {
namespace {

constexpr const char* UPDATER_TITLE = "TALVERI Updater 1.11";
constexpr const char* BOX_CAPTION = "ERROR";

struct Place
{
    int x, y, width, height;
};

// A button of the dialog in client pixels, from its dialog units (6 x 12 pixels for 4 x 8), a few pixels inside
// its edge.
Place ButtonInside(int x, int y, int width, int height)
{
    return {x * 6 / 4 + 4, y * 12 / 8 + 4, width * 6 / 4 - 8, height * 12 / 8 - 8};
}

// The darkest grey in the picture's rectangle (the text's ink), 0 black to 255 white.
int Darkest(const Picture& picture, const Place& place)
{
    int darkest = 255;
    for (int y = place.y; y < place.y + place.height && y < picture.height; ++y)
        for (int x = place.x; x < place.x + place.width && x < picture.width; ++x) {
            const uint32_t pixel = picture.pixels[static_cast<size_t>(y * picture.width + x)];
            darkest = std::min(darkest, static_cast<int>(((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) / 3));
        }
    return darkest;
}

bool WaitUntil(const std::function<bool()>& done, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return true;
}

TEST(DesktopUpdaterTest, TheErrorBoxIsAWindowThatTheKeysCloseAndUnavailableButtonsAreGreyed)
{
    ASSERT_TRUE(HaveVirtualScreen()) << VIRTUAL_SCREEN_MISSING;
    VirtualScreen screen;
    std::string error;
    ASSERT_TRUE(screen.Start(1024, 768, error)) << error;
    talveri::test::ScratchFolder folder;
    // The program in a game folder of its own, its server a port where nobody listens.
    std::filesystem::copy_file(TALVERI_UPDATE_PROGRAM, folder / "TalveriUpdate");
    folder.Write("TalveriUpdate.dat", "[Setting]\r\nServerAddress=127.0.0.1:1\r\nData=/up\r\nDataFile=hashlist.dat\r\n");
    const std::string display = screen.Name();
    const std::string leaks = std::string("suppressions=") + TALVERI_DESKTOP_LEAKS;
    const std::string locks = folder / "locks";
    std::filesystem::create_directories(locks);
    // The information page, from a site of the test's own.
    talveri::test::HttpTestServer site;
    ASSERT_TRUE(site.Running());
    talveri::test::HttpTestRoute page;
    page.body = "<body bgcolor=\"#E8F0E0\"><h1>News</h1><p>Maintenance ends at <a href=\"/more\">noon</a>.</p>";
    site.SetRoute("/info", page);
    const std::string information = "http://127.0.0.1:" + std::to_string(site.Port()) + "/info";
    // The launcher copies itself, starts the working copy and ends.
    const talveri::test::ChildRun launcher =
        talveri::test::RunChildProgram(folder / "TalveriUpdate", folder.Path(), {"/H", information.c_str()},
                                       {{"DISPLAY", display.c_str()},
                                        {"WAYLAND_DISPLAY", nullptr},
                                        {"TALVERI_PLATFORM_WINDOW", nullptr},
                                        {"TALVERI_PLATFORM_FRAMES", nullptr},
                                        {"TALVERI_PLATFORM_LOCKS", locks.c_str()},
                                        {"LSAN_OPTIONS", leaks.c_str()}},
                                       "updater-output.txt");
    ASSERT_TRUE(launcher.bExited) << folder.Read("updater-output.txt");

    const unsigned long dialog = screen.WaitForWindow(UPDATER_TITLE, 40);
    ASSERT_NE(dialog, 0ul) << folder.Read("updater-output.txt");
    // The hash list cannot be fetched: the run says so in a box of its own.
    const unsigned long box = screen.WaitForWindow(BOX_CAPTION, 40);
    ASSERT_NE(box, 0ul) << folder.Read("session.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(screen.Placement(box, x, y, width, height));
    EXPECT_TRUE(x >= 0 && y >= 0 && x + width <= 1024 && y + height <= 768) << x << "," << y;
    const Picture boxPicture = screen.Grab(x, y, width, height);
    WritePicture(folder / "box.png", boxPicture);
    int red = 0;
    for (uint32_t pixel : boxPicture.pixels)
        red += (pixel >> 16 & 0xFF) > 200 && (pixel >> 8 & 0xFF) < 60 && (pixel & 0xFF) < 80;
    EXPECT_GT(red, 300) << "no error icon in " << (folder / "box.png");

    // PLAY GAME!, Full check, Screenshots and Diagnostics are unavailable: greyed, Settings black.
    ASSERT_TRUE(screen.Placement(dialog, x, y, width, height));
    const Picture dialogPicture = screen.Grab(x, y, width, height);
    WritePicture(folder / "dialog.png", dialogPicture);
    EXPECT_LT(Darkest(dialogPicture, ButtonInside(381, 306, 102, 18)), 60) << "Settings, see " << (folder / "dialog.png");
    EXPECT_GT(Darkest(dialogPicture, ButtonInside(489, 288, 102, 36)), 100) << "PLAY GAME!";
    EXPECT_GT(Darkest(dialogPicture, ButtonInside(381, 288, 102, 18)), 100) << "Full check";

    // Escape closes a box whose only button is OK.
    screen.Tool("windowfocus " + std::to_string(box));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    screen.Tool("key Escape");
    EXPECT_TRUE(WaitUntil([&] { return screen.Tool("search --name '^" + std::string(BOX_CAPTION) + "$'").empty(); }, 20))
        << "the box stayed";
    EXPECT_EQ(folder.Read("updater-output.txt").find("ERROR: "), std::string::npos)
        << "the box went to standard error";
    // The page in the browser item (595 x 283 units at the top left): its background, the heading's ink and the
    // link's blue.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(screen.Placement(dialog, x, y, width, height));
    const Picture pagePicture = screen.Grab(x, y, width, height);
    WritePicture(folder / "page.png", pagePicture);
    if (const char* keep = std::getenv("TALVERI_KEEP_SHOTS"))
        WritePicture(std::filesystem::path(keep) / "updater-page.png", pagePicture);
    const Place item = ButtonInside(0, 0, 595, 283);
    int background = 0, ink = 0, blue = 0;
    for (int row = item.y; row < item.y + item.height && row < pagePicture.height; ++row)
        for (int column = item.x; column < item.x + item.width && column < pagePicture.width; ++column) {
            const uint32_t pixel = pagePicture.pixels[static_cast<size_t>(row * pagePicture.width + column)];
            const int r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
            background += r == 0xE8 && g == 0xF0 && b == 0xE0 ? 1 : 0;
            ink += r + g + b < 200 ? 1 : 0;
            blue += b > 200 && r < 60 && g < 60 ? 1 : 0;
        }
    EXPECT_GT(background, item.width * item.height * 9 / 10) << "see " << (folder / "page.png");
    EXPECT_GT(ink, 150);
    EXPECT_GT(blue, 20);

    // The close box ends the working copy; its clean-up launcher takes the working copy away.
    screen.RequestClose(dialog);
    EXPECT_TRUE(WaitUntil([&] { return !std::filesystem::exists(folder / "_TalveriUpdate.exe"); }, 30))
        << folder.Read("session.log");
}

} // namespace
} // namespace desktop_test
