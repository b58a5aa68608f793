// TalveriOption on a virtual X screen: its dialog in a real window, centred on the screen, its drop-down lists opened
// and entries picked with real clicks, the wheel and keys, and Apply pressed; the program writes the choice into the
// client's option file.

#include "tests/platform/windowing/desktop/VirtualScreen.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace desktop_test {
namespace {

constexpr const char* DIALOG_TITLE = "Game settings";
// The dialog's places in its client area (dialog units at 6 x 12 pixels for 4 x 8): the mode list's box, its second
// entry once open (one row of 18 pixels under the box), and the Apply button.
constexpr int MODE_X = 150, MODE_Y = 15;
constexpr int FULL_SCREEN_X = 150, FULL_SCREEN_Y = 53;
constexpr int APPLY_X = 98, APPLY_Y = 130;
// The resolution list's box; under it, in a list of rows of 18 pixels, the rows shown.
constexpr int RESOLUTION_X = 150, RESOLUTION_Y = 81;
constexpr int LIST_TOP = 91, ROW_HEIGHT = 18;

// Runs the program on the screen and hands its dialog's window to `user`; the window (0 when none came).
unsigned long RunOption(VirtualScreen& screen, talveri::test::ScratchFolder& folder, talveri::test::ChildRun& run,
                        const std::function<void(unsigned long)>& user)
{
    const std::string display = screen.Name();
    const std::string leaks = std::string("suppressions=") + TALVERI_DESKTOP_LEAKS;
    std::thread runner([&] {
        run = talveri::test::RunChildProgram(TALVERI_OPTION_PROGRAM, folder.Path(), {},
                                             {{"DISPLAY", display.c_str()},
                                              {"WAYLAND_DISPLAY", nullptr},
                                              {"TALVERI_PLATFORM_WINDOW", nullptr},
                                              {"TALVERI_PLATFORM_FRAMES", nullptr},
                                              {"LSAN_OPTIONS", leaks.c_str()}},
                                             "option-output.txt");
    });
    const unsigned long window = screen.WaitForWindow(DIALOG_TITLE, 40);
    if (window) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        user(window);
    }
    runner.join();
    return window;
}

TEST(DesktopOptionTest, ClicksInTheDialogChooseFullScreenAndTheProgramWritesIt)
{
    ASSERT_TRUE(HaveVirtualScreen()) << VIRTUAL_SCREEN_MISSING;
    VirtualScreen screen;
    std::string error;
    ASSERT_TRUE(screen.Start(1280, 1024, error)) << error;
    talveri::test::ScratchFolder folder;
    const std::string display = screen.Name();
    const std::string leaks = std::string("suppressions=") + TALVERI_DESKTOP_LEAKS;
    talveri::test::ChildRun run;
    std::thread runner([&] {
        run = talveri::test::RunChildProgram(TALVERI_OPTION_PROGRAM, folder.Path(), {},
                                             {{"DISPLAY", display.c_str()},
                                              {"WAYLAND_DISPLAY", nullptr},
                                              {"TALVERI_PLATFORM_WINDOW", nullptr},
                                              {"TALVERI_PLATFORM_FRAMES", nullptr},
                                              {"LSAN_OPTIONS", leaks.c_str()}},
                                             "option-output.txt");
    });
    const unsigned long window = screen.WaitForWindow(DIALOG_TITLE, 40);
    const std::string name = std::to_string(window);
    auto click = [&](int x, int y) {
        screen.Tool("mousemove --window " + name + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    if (window) {
        // The dialog's client size: 200 x 110 dialog units.
        EXPECT_NE(screen.Tool("getwindowgeometry " + name).find("Geometry: 300x165"), std::string::npos);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        click(MODE_X, MODE_Y);
        click(FULL_SCREEN_X, FULL_SCREEN_Y);
        click(APPLY_X, APPLY_Y);
    }
    runner.join();
    ASSERT_NE(window, 0ul) << folder.Read("option-output.txt");
    EXPECT_TRUE(run.bExited && run.iExitCode == 0) << folder.Read("option-output.txt");
    const std::string options = folder.Read("OutsideOption.txt");
    EXPECT_NE(options.find("-FullScreen true"), std::string::npos) << options;
    EXPECT_NE(options.find("-ResolutionX 1024"), std::string::npos) << options;
}

TEST(DesktopOptionTest, OnASmallScreenTheCentredDialogsFullScreenListScrollsToEveryMode)
{
    ASSERT_TRUE(HaveVirtualScreen()) << VIRTUAL_SCREEN_MISSING;
    VirtualScreen screen;
    std::string error;
    ASSERT_TRUE(screen.Start(1024, 768, error)) << error;
    talveri::test::ScratchFolder folder;
    talveri::test::ChildRun run;
    int x = 0, y = 0, width = 0, height = 0;
    const unsigned long window = RunOption(screen, folder, run, [&](unsigned long shown) {
        screen.Placement(shown, x, y, width, height);
        const std::string name = std::to_string(shown);
        auto click = [&](int at_x, int at_y) {
            screen.Tool("mousemove --window " + name + " " + std::to_string(at_x) + " " + std::to_string(at_y) +
                        " click 1");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        };
        click(MODE_X, MODE_Y);
        click(FULL_SCREEN_X, FULL_SCREEN_Y);
        // The full-screen list holds the three sizes at 32 bits, then at 16 (once for each 16-bit format), the
        // last 1280 x 1024 x 16. It opens inside the dialog with the rows that fit; the wheel scrolls its last
        // entry into the last row shown.
        click(RESOLUTION_X, RESOLUTION_Y);
        screen.Tool("click --repeat 12 --delay 50 5");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const int rows = (height - LIST_TOP - 2) / ROW_HEIGHT;
        click(RESOLUTION_X, LIST_TOP + 1 + (rows - 1) * ROW_HEIGHT + ROW_HEIGHT / 2);
        // Enter presses the default button, Apply.
        screen.Tool("key Return");
    });
    ASSERT_NE(window, 0ul) << folder.Read("option-output.txt");
    // Centred on this screen (its frame a few pixels around the client area), wholly on it.
    EXPECT_NEAR(x + width / 2, 1024 / 2, 8) << x << "," << y << " " << width << "x" << height;
    EXPECT_NEAR(y + height / 2, 768 / 2, 16) << x << "," << y << " " << width << "x" << height;
    EXPECT_TRUE(run.bExited && run.iExitCode == 0) << folder.Read("option-output.txt");
    const std::string options = folder.Read("OutsideOption.txt");
    EXPECT_NE(options.find("-FullScreen true"), std::string::npos) << options;
    EXPECT_NE(options.find("-ResolutionX 1280"), std::string::npos) << options;
    EXPECT_NE(options.find("-ResolutionY 1024"), std::string::npos) << options;
    EXPECT_NE(options.find("-Color 16"), std::string::npos) << options;
}

} // namespace
} // namespace desktop_test
