// Real windows through SDL2's dummy video driver (no display needed): a shown top-level window gets a screen window
// of its client size and title, frames reach its pixels, and the desktop's events, pushed into SDL's queue as a
// display would put them there, come out as the messages the programs read.

#include "WindowTest.h"

#include "platform/testing/windowing.h"
#include "platform/windowing/Display.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace windowing_test {
namespace {

constexpr int kClientWidth = 320;
constexpr int kClientHeight = 200;

class DesktopScreenTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (!plat::testing::UseRealWindows(true))
            GTEST_SKIP() << "SDL's dummy video driver does not start";
        RECT rect = {0, 0, kClientWidth, kClientHeight};
        AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
        window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, rect.right - rect.left, rect.bottom - rect.top);
        ASSERT_NE(window, nullptr);
        id = plat::testing::ScreenWindowId(window);
        ASSERT_NE(id, 0u);
        Pump();
        log.Clear();
    }

    // Takes the desktop's events in and runs every message, as a program's loop does.
    void Pump()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    void PushKey(int usage, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = id;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = static_cast<SDL_Scancode>(usage);
        Push(event);
    }

    void PushText(Uint32 type, const char* text)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_TEXTINPUT) {
            event.text.windowID = id;
            std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
        } else {
            event.edit.windowID = id;
            std::strncpy(event.edit.text, text, sizeof(event.edit.text) - 1);
        }
        Push(event);
    }

    void PushWindowEvent(Uint8 what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = id;
        event.window.event = what;
        Push(event);
    }

    std::vector<LoggedMessage> Received(const std::vector<UINT>& only)
    {
        std::vector<LoggedMessage> kept;
        for (const LoggedMessage& message : log.Messages())
            for (UINT code : only)
                if (message.message == code && message.window == window)
                    kept.push_back(message);
        return kept;
    }

    HWND window = nullptr;
    unsigned id = 0;
};

TEST_F(DesktopScreenTest, TheWindowOnTheScreenFollowsTheWindow)
{
    SDL_Window* screen = SDL_GetWindowFromID(id);
    ASSERT_NE(screen, nullptr);
    int width = 0, height = 0;
    SDL_GetWindowSize(screen, &width, &height);
    EXPECT_EQ(width, kClientWidth);
    EXPECT_EQ(height, kClientHeight);
    EXPECT_STREQ(SDL_GetWindowTitle(screen), "window");

    // The caption in the system code page ("設定": 90 DD 92 E8) shows as UTF-8.
    ASSERT_TRUE(SetWindowTextA(window, "\x90\xDD\x92\xE8"));
    EXPECT_STREQ(SDL_GetWindowTitle(screen), "\xE8\xA8\xAD\xE5\xAE\x9A");

    ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER));
    RECT client;
    GetClientRect(window, &client);
    SDL_GetWindowSize(screen, &width, &height);
    EXPECT_EQ(width, client.right);
    EXPECT_EQ(height, client.bottom);

    // A full-screen device covers the screen with the window; a windowed one gives it back.
    plat::display::SetFullScreen(window, true);
    EXPECT_EQ(SDL_GetWindowFlags(screen) & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP));
    plat::display::SetFullScreen(window, false);
    EXPECT_EQ(SDL_GetWindowFlags(screen) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);

    ShowWindow(window, SW_HIDE);
    EXPECT_TRUE(SDL_GetWindowFlags(screen) & SDL_WINDOW_HIDDEN);
    ShowWindow(window, SW_SHOW);
    EXPECT_FALSE(SDL_GetWindowFlags(screen) & SDL_WINDOW_HIDDEN);

    // A window never shown has no window on the screen; a destroyed one loses it.
    HWND hidden = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    EXPECT_EQ(plat::testing::ScreenWindowId(hidden), 0u);
    DestroyWindow(window);
    EXPECT_EQ(plat::testing::ScreenWindowId(window), 0u);
    EXPECT_EQ(SDL_GetWindowFromID(id), nullptr);
}

TEST_F(DesktopScreenTest, AFrameShownIsTheWindowsPixels)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(kClientWidth) * kClientHeight);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    ASSERT_TRUE(plat::display::ShowFrame(window, pixels.data(), kClientWidth, kClientHeight, kClientWidth * 4));
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(id));
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, kClientWidth);
    ASSERT_EQ(surface->h, kClientHeight);
    int differing = 0;
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x) {
            Uint8 r, g, b;
            const Uint32 value = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                                  y * surface->pitch + x * 4);
            SDL_GetRGB(value, surface->format, &r, &g, &b);
            const uint32_t expected = pixels[static_cast<size_t>(y) * kClientWidth + static_cast<size_t>(x)];
            differing += (static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b) != (expected & 0xFFFFFF);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(plat::display::IsWindowed());
}

TEST_F(DesktopScreenTest, KeysBecomeKeyMessagesWithTheirScanCodes)
{
    struct Case
    {
        const char* what;
        int usage;
        WPARAM virtualKey;
        LPARAM scanCode;
        bool extended;
        WPARAM character; // what TranslateMessage adds, 0 for none
    };
    const Case cases[] = {
        // A letter: its character comes from the text typed, not from the key.
        {"A", 4, 'A', 0x1E, false, 0},
        // Enter: a control character, added by TranslateMessage.
        {"Enter", 40, VK_RETURN, 0x1C, false, '\r'},
        // Backspace, the same.
        {"Backspace", 42, VK_BACK, 0x0E, false, '\b'},
        // The right arrow: an extended key.
        {"Right", 79, VK_RIGHT, 0x4D, true, 0},
        // The numeric pad's Enter: Enter's scan code, extended.
        {"Pad Enter", 88, VK_RETURN, 0x1C, true, '\r'},
        // F12.
        {"F12", 69, VK_F12, 0x58, false, 0},
        // 1 on the main block.
        {"1", 30, '1', 0x02, false, 0},
    };
    for (const Case& c : cases) {
        log.Clear();
        PushKey(c.usage, true);
        PushKey(c.usage, false);
        Pump();
        const std::vector<LoggedMessage> got = Received({WM_KEYDOWN, WM_KEYUP, WM_CHAR});
        ASSERT_EQ(got.size(), c.character ? 3u : 2u) << c.what;
        EXPECT_EQ(got[0].message, UINT(WM_KEYDOWN)) << c.what;
        EXPECT_EQ(got[0].wParam, c.virtualKey) << c.what;
        EXPECT_EQ((got[0].lParam >> 16) & 0xFF, c.scanCode) << c.what;
        EXPECT_EQ(((got[0].lParam >> 24) & 1) != 0, c.extended) << c.what;
        EXPECT_EQ(got[0].lParam & 0xFFFF, 1) << c.what;
        EXPECT_EQ((got[0].lParam >> 31) & 1, 0) << c.what;
        if (c.character) {
            EXPECT_EQ(got[1].message, UINT(WM_CHAR)) << c.what;
            EXPECT_EQ(got[1].wParam, c.character) << c.what;
        }
        EXPECT_EQ(got.back().message, UINT(WM_KEYUP)) << c.what;
        EXPECT_EQ((got.back().lParam >> 30) & 3, 3) << c.what;
    }
}

TEST_F(DesktopScreenTest, TextTypedAndComposedReachesTheWindowAsTheCodeReadsIt)
{
    // Plain text: one WM_CHAR a UTF-16 unit ("a", "é", "日", and a character beyond the first plane as a pair).
    PushText(SDL_TEXTINPUT, "a\xC3\xA9\xE6\x97\xA5\xF0\x9D\x84\x9E");
    Pump();
    std::vector<LoggedMessage> got = Received({WM_CHAR});
    const WPARAM typed[] = {'a', 0xE9, 0x65E5, 0xD834, 0xDD1E};
    ASSERT_EQ(got.size(), 5u);
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].wParam, typed[i]) << i;

    // The input method composes "にほ", then "にほん", and gives "日本" as its result: the composition starts, each
    // new composition takes the shown one back (character 0) and comes with the composition flag, then the result
    // does so with the result flag on its last character, and the composition ends.
    log.Clear();
    PushText(SDL_TEXTEDITING, "\xE3\x81\xAB\xE3\x81\xBB");
    PushText(SDL_TEXTEDITING, "\xE3\x81\xAB\xE3\x81\xBB\xE3\x82\x93");
    PushText(SDL_TEXTINPUT, "\xE6\x97\xA5\xE6\x9C\xAC");
    Pump();
    got = Received({WM_CHAR, WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION});
    struct Expected
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Expected composed[] = {
        {WM_IME_STARTCOMPOSITION, 0, 0}, {WM_IME_COMPOSITION, 0, 0x8},      {WM_IME_COMPOSITION, 0x306B, 0x8},
        {WM_IME_COMPOSITION, 0x307B, 0x8}, {WM_IME_COMPOSITION, 0, 0x8},      {WM_IME_COMPOSITION, 0x306B, 0x8},
        {WM_IME_COMPOSITION, 0x307B, 0x8}, {WM_IME_COMPOSITION, 0x3093, 0x8}, {WM_IME_COMPOSITION, 0, 0x8},
        {WM_IME_COMPOSITION, 0x65E5, 0x8}, {WM_IME_COMPOSITION, 0x672C, 0x800}, {WM_IME_ENDCOMPOSITION, 0, 0}};
    ASSERT_EQ(got.size(), std::size(composed));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].message, composed[i].message) << i;
        EXPECT_EQ(got[i].wParam, composed[i].wParam) << i;
        EXPECT_EQ(got[i].lParam, composed[i].lParam) << i;
    }

    // A composition taken back (its text emptied) ends without a result.
    log.Clear();
    PushText(SDL_TEXTEDITING, "\xE3\x81\x82");
    PushText(SDL_TEXTEDITING, "");
    Pump();
    got = Received({WM_CHAR, WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION});
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].message, UINT(WM_IME_STARTCOMPOSITION));
    EXPECT_EQ(got[2].wParam, WPARAM(0x3042));
    EXPECT_EQ(got[3].message, UINT(WM_IME_COMPOSITION));
    EXPECT_EQ(got[3].wParam, WPARAM(0));
    EXPECT_EQ(got[4].message, UINT(WM_IME_ENDCOMPOSITION));
}

TEST_F(DesktopScreenTest, ThePointerMovesClicksAndTurnsTheWheel)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = id;
    event.motion.x = 30;
    event.motion.y = 40;
    event.motion.xrel = 5;
    Push(event);
    event = SDL_Event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = id;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.clicks = 1;
    event.button.x = 30;
    event.button.y = 40;
    Push(event);
    event.type = SDL_MOUSEBUTTONUP;
    Push(event);
    event = SDL_Event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = id;
    event.wheel.y = -2;
    Push(event);
    Pump();

    const std::vector<LoggedMessage> got = Received({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEWHEEL});
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].message, UINT(WM_MOUSEMOVE));
    EXPECT_EQ(got[0].lParam, MAKELPARAM(30, 40));
    EXPECT_EQ(got[1].message, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(got[1].wParam & MK_LBUTTON, WPARAM(MK_LBUTTON));
    EXPECT_EQ(got[1].lParam, MAKELPARAM(30, 40));
    EXPECT_EQ(got[2].message, UINT(WM_LBUTTONUP));
    EXPECT_EQ(got[2].wParam & MK_LBUTTON, 0u);
    // Two notches towards the user; the wheel's position is the cursor's on the screen.
    EXPECT_EQ(got[3].message, UINT(WM_MOUSEWHEEL));
    EXPECT_EQ(static_cast<short>(HIWORD(got[3].wParam)), -240);
    POINT cursor;
    GetCursorPos(&cursor);
    POINT client = {30, 40};
    ClientToScreen(window, &client);
    EXPECT_EQ(cursor.x, client.x);
    EXPECT_EQ(cursor.y, client.y);
    EXPECT_EQ(got[3].lParam, MAKELPARAM(client.x, client.y));
}

TEST_F(DesktopScreenTest, MinimiseRestoreFocusAndCloseBecomeTheirMessages)
{
    SetFocus(window);
    struct Case
    {
        const char* what;
        Uint8 event;
        std::vector<UINT> expected; // in order, among the messages below
        bool iconic;
    };
    const std::vector<UINT> watched = {WM_SIZE, WM_ACTIVATEAPP, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_CLOSE};
    const Case cases[] = {
        // Another program takes the focus: the window and the program go to the background.
        {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, {WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}, false},
        // The person comes back to the window.
        {"focus gained", SDL_WINDOWEVENT_FOCUS_GAINED, {WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS}, false},
        // The minimise box: WM_SIZE (SIZE_MINIMIZED), and the program to the background.
        {"minimised", SDL_WINDOWEVENT_MINIMIZED, {WM_SIZE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}, true},
        // Restored from the task bar.
        {"restored", SDL_WINDOWEVENT_RESTORED, {WM_SIZE, WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS}, false},
        // The close box: WM_CLOSE; DefWindowProcA destroys the window, and the program goes to the background.
        {"closed", SDL_WINDOWEVENT_CLOSE, {WM_CLOSE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}, false},
    };
    for (const Case& c : cases) {
        log.Clear();
        PushWindowEvent(c.event);
        Pump();
        std::vector<UINT> codes;
        for (const LoggedMessage& message : Received(watched))
            codes.push_back(message.message);
        EXPECT_EQ(codes, c.expected) << c.what;
        EXPECT_EQ(IsIconic(window) != FALSE, c.iconic) << c.what;
        if (c.event == SDL_WINDOWEVENT_MINIMIZED) {
            EXPECT_EQ(Received({WM_SIZE}).at(0).wParam, WPARAM(SIZE_MINIMIZED));
        }
    }
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(DesktopScreenTest, TheSystemCursorHidesWhereTheProgramHidesIt)
{
    ShowCursor(FALSE);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    ShowCursor(TRUE);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(DesktopScreenTest, TheTestsResetIsHeadless)
{
    plat::testing::ResetWindows();
    EXPECT_FALSE(plat::display::IsWindowed());
    EXPECT_EQ(SDL_GetWindowFromID(id), nullptr);
}

} // namespace
} // namespace windowing_test
