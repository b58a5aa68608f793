// TalveriOption on a virtual X screen: its dialog in a real window, its drop-down list opened and an entry picked
// with real clicks, and Apply pressed; the program writes the choice into the client's option file.

#include "tests/platform/windowing/desktop/VirtualScreen.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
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

TEST(DesktopOptionTest, ClicksInTheDialogChooseFullScreenAndTheProgramWritesIt)
{
    if (FindProgram("Xvfb").empty() || FindProgram("xdotool").empty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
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

} // namespace
} // namespace desktop_test
