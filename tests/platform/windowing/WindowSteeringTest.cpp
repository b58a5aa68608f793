#include "WindowTest.h"

#include "platform/testing/clock.h"
#include "platform/testing/windowing.h"
#include "platform/windowing/InputScript.h"

#include "win32/base.h"
#include "win32/threads.h"
#include "win32/windowing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <filesystem>
#include <fstream>
#include <vector>
#include <thread>

namespace {

using windowing_test::WindowTest;

class WindowSteeringTest : public WindowTest
{
protected:
    void TearDown() override
    {
        unsetenv("TALVERI_PLATFORM_FRAMES");
        unsetenv("TALVERI_PLATFORM_INPUT");
        unsetenv("TALVERI_PLATFORM_STEER");
        WindowTest::TearDown();
    }

    // A fresh window system with the logging class, as SetUp leaves it.
    void Restart()
    {
        TearDown();
        SetUp();
    }
};

TEST_F(WindowSteeringTest, TheFramesSettingClosesTheMainWindowOnce)
{
    const struct
    {
        const char* variable; // null: unset
        int limit;            // the tests' own limit; negative: none
        unsigned closingTurn; // 0: never closed
        const char* what;
    } cases[] = {
        {"5", -1, 5, "the fifth turn finds WM_CLOSE"},
        {"1", -1, 1, "the first turn already finds it"},
        {"0", -1, 0, "0 never closes"},
        {"", -1, 0, "an empty value"},
        {"12x", -1, 0, "not a whole number"},
        {"-3", -1, 0, "a sign is no number of turns"},
        {nullptr, -1, 0, "unset"},
        {"10", 3, 3, "the tests' limit wins over the variable"},
        {"4", 0, 0, "and may turn it off"},
    };
    for (const auto& c : cases) {
        Restart();
        if (c.variable)
            setenv("TALVERI_PLATFORM_FRAMES", c.variable, 1);
        if (c.limit >= 0)
            plat::testing::SetPumpTurnLimit(c.limit);
        // The handler ignores the close, so that further turns show it comes only once.
        log.SetHook([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_CLOSE)
                return 0;
            return std::nullopt;
        });
        HWND main = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480);
        HWND second = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 240);
        ASSERT_TRUE(main && second) << c.what;
        EXPECT_EQ(plat::testing::MainWindow(), main) << c.what;

        // Another thread's pump is not the main window's.
        std::thread other([] {
            MSG ignored;
            for (int i = 0; i < 10; ++i)
                PeekMessageA(&ignored, nullptr, 0, 0, PM_REMOVE);
        });
        other.join();

        unsigned closedAt = 0;
        int closes = 0;
        for (unsigned turn = 1; turn <= 12; ++turn) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_CLOSE) {
                    EXPECT_EQ(message.hwnd, main) << c.what;
                    closedAt = turn;
                    ++closes;
                }
                DispatchMessageA(&message);
                ++turn; // every call is a turn, also those that found a message
            }
        }
        EXPECT_EQ(closedAt, c.closingTurn) << c.what;
        EXPECT_EQ(closes, c.closingTurn ? 1 : 0) << c.what;
        EXPECT_GE(plat::testing::PumpTurns(), 12u) << c.what;
        EXPECT_TRUE(log.Codes(second, {WM_CLOSE}).empty()) << c.what;
    }
}

// A program's invisible message window comes first (the updater's); the window the player
// sees is the main window, and the setting counts its turns from when it was shown.
TEST_F(WindowSteeringTest, TheFramesSettingCountsTheTurnsOfTheWindowShown)
{
    enum Shown
    {
        Hidden,     // never shown
        AtCreation, // created with WS_VISIBLE
        AfterTurns, // created hidden, shown after two turns
    };
    const struct
    {
        Shown first;
        Shown second;
        int closed; // which window gets WM_CLOSE: 1, 2
        unsigned closingTurn;
        const char* what;
    } cases[] = {
        {Hidden, AtCreation, 2, 3, "an invisible first window gives way to the dialog"},
        {Hidden, AfterTurns, 2, 5, "also to one shown later, its turns counted from then"},
        {AfterTurns, Hidden, 1, 3, "a main window shown after its creation stays, counted from its creation"},
        {AtCreation, AtCreation, 1, 3, "the first window shown stays, the second is not counted"},
        {Hidden, Hidden, 1, 3, "nothing shown: the first window still ends the program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        setenv("TALVERI_PLATFORM_FRAMES", "3", 1);
        log.SetHook([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_CLOSE)
                return 0;
            return std::nullopt;
        });
        auto make = [&](Shown shown) {
            return MakeWindow(WS_OVERLAPPEDWINDOW | (shown == AtCreation ? WS_VISIBLE : 0), 0, 0, 200, 100);
        };
        HWND windows[2] = {make(c.first), make(c.second)};
        ASSERT_TRUE(windows[0] && windows[1]);
        unsigned closedAt = 0;
        HWND closed = nullptr;
        for (unsigned turn = 1; turn <= 12; ++turn) {
            if (turn == 3) {
                for (int i = 0; i < 2; ++i)
                    if ((i == 0 ? c.first : c.second) == AfterTurns)
                        ShowWindow(windows[i], SW_SHOW);
            }
            MSG message;
            if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_CLOSE && !closed) {
                    closed = message.hwnd;
                    closedAt = turn;
                }
                DispatchMessageA(&message);
            }
        }
        EXPECT_EQ(closed, windows[c.closed - 1]);
        EXPECT_EQ(closedAt, c.closingTurn);
        EXPECT_EQ(plat::testing::MainWindow(), windows[c.closed - 1]);
        EXPECT_TRUE(log.Codes(windows[2 - c.closed], {WM_CLOSE}).empty());
    }
}

// The updater's kind of loop, run unattended: the close destroys the window, the destruction
// posts the quit message.
TEST_F(WindowSteeringTest, AGetMessageLoopEndsAfterTheFramesSetting)
{
    setenv("TALVERI_PLATFORM_FRAMES", "3", 1);
    log.SetHook([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DESTROY)
            PostQuitMessage(0);
        return std::nullopt;
    });
    HWND window = MakeWindow(0, 0, 0, 0, 0);
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_USER, 0, 0);
    PostMessageA(window, WM_USER, 0, 0);
    MSG message;
    std::vector<UINT> dispatched;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        dispatched.push_back(message.message);
        DispatchMessageA(&message);
    }
    EXPECT_EQ(dispatched, (std::vector<UINT>{WM_USER, WM_USER, WM_CLOSE}));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(plat::testing::PumpTurns(), 4u);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowSteeringTest, ForegroundBackgroundAndFocusReachTheProcedures)
{
    HWND first = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    HWND second = MakeWindow(WS_POPUP, 0, 0, 100, 100);
    HWND edit = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, first, 1002);
    ASSERT_TRUE(first && second && edit);
    EXPECT_EQ(GetForegroundWindow(), nullptr); // nothing shown yet

    using Entry = std::pair<HWND, UINT>;
    auto focusAndActivation = [&] {
        std::vector<Entry> entries;
        for (const auto& e : log.Messages()) {
            if (e.message == WM_ACTIVATEAPP || e.message == WM_ACTIVATE || e.message == WM_SETFOCUS ||
                e.message == WM_KILLFOCUS || e.message == WM_ENABLE)
                entries.emplace_back(e.window, e.message);
        }
        log.Clear();
        return entries;
    };
    const struct
    {
        std::function<void()> action;
        std::vector<Entry> messages;
        HWND foreground, focus;
        const char* what;
    } steps[] = {
        {[&] { plat::testing::BringToForeground(first); },
         {{first, WM_ACTIVATEAPP}, {second, WM_ACTIVATEAPP}, {first, WM_ACTIVATE}, {first, WM_SETFOCUS}},
         first,
         first,
         "the program comes to the front"},
        {[&] { SetFocus(edit); },
         {{first, WM_KILLFOCUS}, {edit, WM_SETFOCUS}},
         first,
         edit,
         "the focus moves inside the active window"},
        {[&] { SetForegroundWindow(second); },
         {{first, WM_ACTIVATE}, {edit, WM_KILLFOCUS}, {second, WM_ACTIVATE}, {second, WM_SETFOCUS}},
         second,
         second,
         "another window of the program becomes active"},
        {[&] { plat::testing::SendToBackground(); },
         {{second, WM_ACTIVATE}, {first, WM_ACTIVATEAPP}, {second, WM_ACTIVATEAPP}, {second, WM_KILLFOCUS}},
         nullptr,
         nullptr,
         "another program takes the foreground"},
        {[&] { SetFocus(edit); },
         {{first, WM_ACTIVATEAPP},
          {second, WM_ACTIVATEAPP},
          {first, WM_ACTIVATE},
          {first, WM_SETFOCUS},
          {first, WM_KILLFOCUS},
          {edit, WM_SETFOCUS}},
         first,
         edit,
         "focusing a control brings its window and the program back"},
        {[&] { EnableWindow(edit, FALSE); },
         {{edit, WM_KILLFOCUS}, {edit, WM_ENABLE}},
         first,
         nullptr,
         "a disabled control loses the focus"},
    };
    for (const auto& step : steps) {
        step.action();
        EXPECT_EQ(focusAndActivation(), step.messages) << step.what;
        EXPECT_EQ(GetForegroundWindow(), step.foreground) << step.what;
        EXPECT_EQ(GetFocus(), step.focus) << step.what;
    }
    EXPECT_FALSE(IsWindowEnabled(edit));
    EXPECT_TRUE(EnableWindow(edit, TRUE)); // it was disabled
    // Activation and focus are the calling thread's only.
    HWND seenActive = first;
    HWND seenFocus = first;
    std::thread other([&] {
        seenActive = GetActiveWindow();
        seenFocus = GetFocus();
    });
    other.join();
    EXPECT_EQ(seenActive, nullptr);
    EXPECT_EQ(seenFocus, nullptr);
}

TEST_F(WindowSteeringTest, InjectedMessagesReachTheMainWindowInOrder)
{
    plat::testing::FakeClockScope clock;
    plat::testing::SetFakeTickCount(0xFFFFFFF0ull);
    EXPECT_FALSE(plat::testing::InjectMessage(nullptr, WM_IME_STARTCOMPOSITION, 0, 0)); // no main window yet
    HWND main = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480);
    ASSERT_NE(main, nullptr);
    const std::pair<UINT, WPARAM> injected[] = {
        {WM_IME_STARTCOMPOSITION, 0},        {WM_IME_NOTIFY, IMN_OPENCANDIDATE}, {WM_IME_NOTIFY, IMN_CHANGECANDIDATE},
        {WM_IME_NOTIFY, IMN_CLOSECANDIDATE}, {WM_IME_ENDCOMPOSITION, 0},         {WM_IME_NOTIFY, IMN_SETOPENSTATUS},
    };
    for (const auto& message : injected) {
        ASSERT_TRUE(plat::testing::InjectMessage(nullptr, message.first, message.second, 0));
        plat::testing::AdvanceFakeClock(8); // the tick count wraps on the way
    }
    log.Clear();
    MSG message;
    std::vector<DWORD> times;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        times.push_back(message.time);
        DispatchMessageA(&message);
    }
    std::vector<std::pair<UINT, WPARAM>> received;
    for (const auto& entry : log.Messages()) {
        if (entry.window == main)
            received.emplace_back(entry.message, entry.wParam);
    }
    const std::vector<std::pair<UINT, WPARAM>> expected(std::begin(injected), std::end(injected));
    EXPECT_EQ(received, expected);
    EXPECT_EQ(times, (std::vector<DWORD>{0xFFFFFFF0u, 0xFFFFFFF8u, 0u, 8u, 16u, 24u}));
}

// The input script of a headless run: each step's messages reach the main window on its turn (releases on the
// next), in the script's order; steps that cannot be read are left out and the others kept.
TEST_F(WindowSteeringTest, TheInputScriptPostsItsStepsOnTheirTurns)
{
    setenv("TALVERI_PLATFORM_INPUT",
           "2 key RETURN; 3 text a\xE3\x81\x82; 0 key TAB; 4 click 30 40; 4 key Q; 5 key F13; 6 text; 7 click 1; "
           "8 jump; 9 key 7; 10 move 50 60",
           1);
    HWND main = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 640, 480);
    ASSERT_NE(main, nullptr);
    log.Clear();
    struct Seen
    {
        unsigned turn;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Seen> seen;
    MSG message;
    for (int call = 0; call < 16; ++call) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) && message.hwnd == main) {
            seen.push_back({plat::testing::PumpTurns(), message.message, message.wParam, message.lParam});
            if (message.message == WM_LBUTTONDOWN) {
                POINT cursor;
                GetCursorPos(&cursor);
                EXPECT_EQ(cursor.x - message.pt.x, 0);
                POINT client = {30, 40};
                ClientToScreen(main, &client);
                EXPECT_EQ(cursor.x, client.x);
                EXPECT_EQ(cursor.y, client.y);
            }
        }
    }
    // Scan codes in bits 16-23; a release has the previous-state and transition bits.
    const LPARAM kReturnDown = (0x1C << 16) | 1, kReturnUp = kReturnDown | (LPARAM(3) << 30);
    const LPARAM kQDown = (0x10 << 16) | 1;
    const LPARAM kAt = MAKELPARAM(30, 40);
    // A message posted at the start of a turn is found by that turn's call; the next turn's call finds the next.
    const std::vector<Seen> expected = {
        {2, WM_KEYDOWN, VK_RETURN, kReturnDown},
        {3, WM_KEYUP, VK_RETURN, kReturnUp},
        {4, WM_CHAR, 'a', 1},
        {5, WM_CHAR, 0x3042, 1},
        {6, WM_MOUSEMOVE, 0, kAt},
        {7, WM_LBUTTONDOWN, MK_LBUTTON, kAt},
        {8, WM_KEYDOWN, 'Q', kQDown},
        {9, WM_LBUTTONUP, 0, kAt},
        {10, WM_KEYUP, 'Q', kQDown | (LPARAM(3) << 30)},
        {11, WM_KEYDOWN, '7', (0x08 << 16) | 1},
        {12, WM_KEYUP, '7', (0x08 << 16) | 1 | (LPARAM(3) << 30)},
        // A move: the pointer only, with no release.
        {13, WM_MOUSEMOVE, 0, MAKELPARAM(50, 60)},
    };
    EXPECT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < std::min(seen.size(), expected.size()); ++i) {
        EXPECT_EQ(seen[i].turn, expected[i].turn) << "message " << i;
        EXPECT_EQ(seen[i].message, expected[i].message) << "message " << i;
        EXPECT_EQ(seen[i].wParam, expected[i].wParam) << "message " << i;
        EXPECT_EQ(seen[i].lParam, expected[i].lParam) << "message " << i;
    }
}

// A right click and a drag: the right button pressed and released at its place; the left button pressed at the
// drag's start, the pointer moved with the button held along the line a quarter at each turn, and released at its end.
TEST_F(WindowSteeringTest, TheInputScriptRightClicksAndDragsAlongALine)
{
    setenv("TALVERI_PLATFORM_INPUT", "2 rclick 30 40; 4 drag 10 20 50 60; 20 drag 1 2 3", 1);
    HWND main = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 640, 480);
    ASSERT_NE(main, nullptr);
    log.Clear();
    struct Seen
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Seen> seen;
    unsigned releasedAt = 0;
    MSG message;
    for (int call = 0; call < 24; ++call)
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) && message.hwnd == main) {
            seen.push_back({message.message, message.wParam, message.lParam});
            if (message.message == WM_LBUTTONUP)
                releasedAt = plat::testing::PumpTurns();
        }
    const std::vector<Seen> expected = {
        {WM_MOUSEMOVE, 0, MAKELPARAM(30, 40)},         {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 40)},
        {WM_RBUTTONUP, 0, MAKELPARAM(30, 40)},         {WM_MOUSEMOVE, 0, MAKELPARAM(10, 20)},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20)}, {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 30)},
        {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 40)}, {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 50)},
        {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 60)}, {WM_LBUTTONUP, 0, MAKELPARAM(50, 60)},
    };
    EXPECT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < std::min(seen.size(), expected.size()); ++i) {
        EXPECT_EQ(seen[i].message, expected[i].message) << "message " << i;
        EXPECT_EQ(seen[i].wParam, expected[i].wParam) << "message " << i;
        EXPECT_EQ(seen[i].lParam, expected[i].lParam) << "message " << i;
    }
    // Released four turns after the press of turn 4 (found by a later call, as the messages queue up).
    EXPECT_GE(releasedAt, 8u);
    POINT cursor;
    GetCursorPos(&cursor);
    POINT end = {50, 60};
    ClientToScreen(main, &end);
    EXPECT_EQ(cursor.x, end.x);
    EXPECT_EQ(cursor.y, end.y);

    // A slow drag takes the turns it names, from 2 to 1000: its pointer is that much of the way along at each turn;
    // "rdrag" drags with the right button.
    const struct
    {
        const char* script;
        bool read;
        unsigned turns;
        bool right;
    } drags[] = {{"1 drag 0 0 60 30 6", true, 6, false},     {"1 drag 0 0 60 30 2", true, 2, false},
                 {"1 rdrag 0 0 60 30 1000", true, 1000, true}, {"1 drag 0 0 60 30 1", false, 0, false},
                 {"1 drag 0 0 60 30 1001", false, 0, false},  {"1 rdrag 0 0 60 30 x", false, 0, true}};
    for (const auto& drag : drags) {
        std::vector<std::string> refused;
        const std::vector<plat::InputStep> steps = plat::ParseInputScript(drag.script, &refused);
        ASSERT_EQ(steps.size(), drag.read ? 1u : 0u) << drag.script;
        EXPECT_EQ(refused.size(), drag.read ? 0u : 1u) << drag.script;
        if (!drag.read)
            continue;
        EXPECT_EQ(steps[0].turns, drag.turns) << drag.script;
        EXPECT_TRUE(steps[0].slow) << drag.script;
        EXPECT_EQ(steps[0].right, drag.right) << drag.script;
        const POINT half = plat::PointerOfStep(steps[0], drag.turns / 2);
        EXPECT_EQ(half.x, 30) << drag.script;
        EXPECT_EQ(half.y, 15) << drag.script;
        const std::vector<plat::ScriptMessage> pressed = plat::MessagesOfStep(steps[0], false, 0);
        ASSERT_EQ(pressed.size(), 2u) << drag.script;
        EXPECT_EQ(pressed[1].message, drag.right ? static_cast<UINT>(WM_RBUTTONDOWN) : static_cast<UINT>(WM_LBUTTONDOWN));
    }
    // The wheel: forward or back by 1 to 100 notches, 120 to a notch.
    const struct
    {
        const char* script;
        bool read;
        int notches;
    } wheels[] = {{"1 wheel 10 20 3", true, 3}, {"1 wheel 10 20 -2", true, -2}, {"1 wheel 10 20 0", false, 0},
                  {"1 wheel 10 20 101", false, 0}, {"1 wheel 10 20", false, 0}};
    for (const auto& wheel : wheels) {
        const std::vector<plat::InputStep> steps = plat::ParseInputScript(wheel.script, nullptr);
        ASSERT_EQ(steps.size(), wheel.read ? 1u : 0u) << wheel.script;
        if (!wheel.read)
            continue;
        const std::vector<plat::ScriptMessage> turned = plat::MessagesOfStep(steps[0], false, 0);
        ASSERT_EQ(turned.size(), 2u) << wheel.script;
        EXPECT_EQ(turned[1].message, static_cast<UINT>(WM_MOUSEWHEEL)) << wheel.script;
        EXPECT_EQ(static_cast<short>(HIWORD(turned[1].wParam)), wheel.notches * 120) << wheel.script;
        EXPECT_TRUE(plat::MessagesOfStep(steps[0], true, 1).empty()) << wheel.script;
    }
}

// A steered run: the lines a driver appends to the steering file while the program runs are done at the turn
// that finds them, a key held for its turns; a line still being written waits for its end, and "close" is the close
// box. Shots are the toolkit's lines and are left alone here.
TEST_F(WindowSteeringTest, SteeredStepsAreDoneAtTheTurnThatFindsThem)
{
    const std::string path = std::filesystem::current_path() / "steer.txt";
    std::filesystem::remove(path);
    setenv("TALVERI_PLATFORM_STEER", path.c_str(), 1);
    HWND main = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 640, 480);
    ASSERT_NE(main, nullptr);
    log.Clear();
    const auto Append = [&path](const char* text) {
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << text;
    };
    std::vector<std::pair<unsigned, UINT>> seen;
    const auto Turn = [&] {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) && message.hwnd == main)
            seen.emplace_back(plat::testing::PumpTurns(), message.message);
    };
    Turn(); // turn 1: no file yet
    Append("shot picture.png\nhold W 3\nkey");
    Turn(); // turn 2: W goes down; "key" is not a whole line yet
    Turn();
    Append(" Q\nsmile\n");
    Turn(); // turn 4: Q goes down; the unknown step is left out
    Turn(); // turn 5: W and Q come up
    Append("close\n");
    for (int i = 0; i < 3; ++i)
        Turn();
    const std::vector<std::pair<unsigned, UINT>> expected = {
        {2, WM_KEYDOWN}, {4, WM_KEYDOWN}, {5, WM_KEYUP}, {6, WM_KEYUP}, {7, WM_CLOSE}};
    EXPECT_EQ(seen, expected);
}

} // namespace
