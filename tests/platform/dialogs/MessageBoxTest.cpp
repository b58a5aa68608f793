// Message boxes on a real screen (SDL2's dummy video driver, no display needed): the box is a dialog with the
// caption, the icon, the text's lines and the type's buttons, and the desktop's keys and close box answer it.

#include "DialogTestSupport.h"

#include "platform/testing/debug.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/windowing.h"
#include "platform/windowing/Display.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace dialogs_test {
namespace {

namespace steer = plat::testing;

class MessageBoxTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        steer::ResetDebug();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(steer::UseRealWindows(true)) << "SDL's dummy video driver does not start";
    }
    void TearDown() override
    {
        steer::UseRealWindows(false);
        DialogTest::TearDown();
    }

    // Shows the box on a thread of its own as a program does, and hands its dialog to `user` while it is up; the
    // answer.
    int Run(const char* text, const char* caption, UINT type, const std::function<void(HWND)>& user)
    {
        int answer = -1;
        std::thread program([&] { answer = MessageBoxA(nullptr, text, caption, type); });
        const HWND box = steer::WaitForDialog(5000);
        // The box is on the screen once it is shown.
        for (int i = 0; box && i < 500 && !steer::ScreenWindowId(box); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (box)
            user(box);
        program.join();
        EXPECT_NE(box, nullptr) << "no box came";
        return answer;
    }
};

void Push(SDL_Event event)
{
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The keys pressed on the box's window, each down and up.
void PressKeys(HWND box, const std::vector<SDL_Scancode>& keys)
{
    const unsigned id = steer::ScreenWindowId(box);
    ASSERT_NE(id, 0u) << "the box is not on the screen";
    for (SDL_Scancode key : keys) {
        for (bool down : {true, false}) {
            SDL_Event event{};
            event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.windowID = id;
            event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.scancode = key;
            Push(event);
        }
    }
}

TEST_F(MessageBoxTest, KeysAndTheCloseBoxAnswerTheBoxAsThePlatformsBoxDoes)
{
    struct Case
    {
        const char* what;
        UINT type;
        std::vector<SDL_Scancode> keys; // none: the close box
        int answer;
    };
    const Case cases[] = {
        // Enter presses the default button, the first of the set.
        {"OK, Enter", MB_OK, {SDL_SCANCODE_RETURN}, IDOK},
        // Escape answers OK where OK stands alone.
        {"OK, Escape", MB_OK | MB_ICONERROR, {SDL_SCANCODE_ESCAPE}, IDOK},
        // Escape answers Cancel where the box has it.
        {"OK/Cancel, Escape", MB_OKCANCEL, {SDL_SCANCODE_ESCAPE}, IDCANCEL},
        // Escape does nothing in a box without Cancel; the arrow moves to No, Enter presses it.
        {"Yes/No, Escape, Right, Enter", MB_YESNO | MB_ICONQUESTION,
         {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN}, IDNO},
        // MB_DEFBUTTON2 gives No the focus and Enter.
        {"Yes/No/Cancel second default, Enter", MB_YESNOCANCEL | MB_DEFBUTTON2, {SDL_SCANCODE_RETURN}, IDNO},
        // Tab goes along the buttons, Space presses the focused one.
        {"Yes/No/Cancel, Tab, Tab, Space", MB_YESNOCANCEL | MB_ICONWARNING,
         {SDL_SCANCODE_TAB, SDL_SCANCODE_TAB, SDL_SCANCODE_SPACE}, IDCANCEL},
        // Left from the first button comes round to the last.
        {"Abort/Retry/Ignore, Left, Enter", MB_ABORTRETRYIGNORE, {SDL_SCANCODE_LEFT, SDL_SCANCODE_RETURN}, IDIGNORE},
        // Down and Up go back and forth.
        {"Cancel/Try Again/Continue, Down, Down, Up, Enter", MB_CANCELTRYCONTINUE | MB_ICONINFORMATION,
         {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_UP, SDL_SCANCODE_RETURN}, IDTRYAGAIN},
        // The close box is Cancel.
        {"Retry/Cancel, close box", MB_RETRYCANCEL, {}, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int answer = Run("Question", "Box", c.type, [&](HWND box) {
            if (!c.keys.empty()) {
                PressKeys(box, c.keys);
                return;
            }
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.windowID = steer::ScreenWindowId(box);
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            Push(event);
        });
        EXPECT_EQ(answer, c.answer);
    }
    // Shown boxes are not the headless ones: nothing was recorded.
    EXPECT_TRUE(steer::CapturedMessageBoxes().empty());
}

TEST_F(MessageBoxTest, TheBoxShowsItsCaptionIconLinesAndButtons)
{
    HWND shown = nullptr;
    std::vector<steer::DialogControl> controls;
    std::string caption;
    plat::display::Frame frame;
    const int answer =
        Run("can't establish connection to the server\npossibly during maintenance.", "ERROR",
            MB_OKCANCEL | MB_ICONERROR | MB_TOPMOST, [&](HWND box) {
                shown = box;
                caption = steer::DialogWindow(box).text;
                controls = steer::DialogControls(box);
                // The first picture of the box.
                for (int i = 0; i < 500 && !plat::display::FrameSerial(box); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                frame = plat::display::LastFrame(box);
                PressKeys(box, {SDL_SCANCODE_RETURN});
            });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(caption, "ERROR");
    std::vector<std::string> lines, buttons;
    int icons = 0;
    for (const steer::DialogControl& control : controls) {
        if (control.className == "BUTTON")
            buttons.push_back(control.text);
        else if ((control.style & SS_TYPEMASK) == SS_ICON)
            ++icons;
        else
            lines.push_back(control.text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"can't establish connection to the server",
                                               "possibly during maintenance."}));
    EXPECT_EQ(buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(icons, 1);
    // The error icon is red on the box's face.
    ASSERT_GT(frame.width, 0) << "the box was not painted";
    int red = 0;
    for (uint32_t pixel : frame.pixels) {
        const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        red += r > 200 && g < 60 && b < 80;
    }
    EXPECT_GT(red, 300) << "no red icon in the box";
    EXPECT_NE(shown, nullptr);
}

} // namespace
} // namespace dialogs_test
