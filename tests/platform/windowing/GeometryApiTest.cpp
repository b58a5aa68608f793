/*
 * Checks the window geometry calls against fixed pixel numbers: outer rectangle, client area,
 * screen position and the size packed into WM_SIZE. Each test creates real windows through the
 * fixture, changes them, and compares what the query functions return with what the window
 * procedure was told. The second source is the fixture's message log, which LastSize searches. One
 * test covers frames, menus and children; the other drives a single window through a chain of size
 * changes in which the steps build on each other.
 */
#include "WindowTest.h"

#include "platform/testing/windowing.h"

#include "win32/base.h"
#include "win32/windowing.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using windowing_test::WindowTest;

class GeometryApiTest : public WindowTest
{
protected:
    // The last WM_SIZE the window got: kind and the packed size.
    std::pair<WPARAM, LPARAM> LastSize(HWND window) const
    {
        // SIZE_RESTORED is 0, so a zeroed pair would look like a real restore to an empty client
        // area. The all-ones kind matches no WM_SIZE, and a window that got none therefore fails
        // the comparison.
        std::pair<WPARAM, LPARAM> last = {~WPARAM(0), 0};
        for (const auto& entry : log.Messages()) {
            if (entry.window == window && entry.message == WM_SIZE)
                last = {entry.wParam, entry.lParam};
        }
        return last;
    }
};

TEST_F(GeometryApiTest, AnAdjustedRectangleGivesBackTheClientSize)
{
    // The margins add up from the parts of the frame. A sizing frame takes 4 pixels on each side
    // and the caption 19 more, giving -23 at the top; the menu row adds another 19, giving -42.
    const struct
    {
        DWORD style;
        DWORD exStyle;
        BOOL menu;
        RECT adjusted; // of the client rectangle 0, 0, 1024, 768
        const char* what;
    } cases[] = {
        {WS_OVERLAPPEDWINDOW, 0, FALSE, {-4, -23, 1028, 772}, "a sizing frame under a caption"},
        {WS_POPUP, 0, FALSE, {0, 0, 1024, 768}, "a full-screen popup has no frame"},
        {WS_POPUP | WS_BORDER, 0, FALSE, {-1, -1, 1025, 769}, "a thin border"},
        {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, FALSE, {-3, -22, 1027, 771}, "a fixed frame under a caption"},
        {WS_POPUP, WS_EX_CLIENTEDGE, FALSE, {-2, -2, 1026, 770}, "a sunken client edge"},
        {WS_OVERLAPPEDWINDOW, 0, TRUE, {-4, -42, 1028, 772}, "a menu bar below the caption"},
    };
    for (const auto& c : cases) {
        RECT rect = {0, 0, 1024, 768};
        ASSERT_TRUE(AdjustWindowRectEx(&rect, c.style, c.menu, c.exStyle)) << c.what;
        EXPECT_EQ(rect.left, c.adjusted.left) << c.what;
        EXPECT_EQ(rect.top, c.adjusted.top) << c.what;
        EXPECT_EQ(rect.right, c.adjusted.right) << c.what;
        EXPECT_EQ(rect.bottom, c.adjusted.bottom) << c.what;

        // The rectangle above counted a menu row, so the window must be created with a menu handle
        // that is not null, or its client area would come out 19 pixels too high.
        HMENU menu = c.menu ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(1)) : nullptr;
        // In the first case this asks for 1028 + 4 = 1032 by 772 + 23 = 795 pixels, which must
        // leave exactly 1024 by 768 for the client.
        HWND window = CreateWindowExA(c.exStyle, kClassName, "", c.style, 100, 50, rect.right - rect.left,
                                      rect.bottom - rect.top, nullptr, menu, nullptr, nullptr);
        ASSERT_NE(window, nullptr) << c.what;
        RECT client = {};
        ASSERT_TRUE(GetClientRect(window, &client)) << c.what;
        EXPECT_EQ(client.right, 1024) << c.what;
        EXPECT_EQ(client.bottom, 768) << c.what;
        RECT outer = {};
        ASSERT_TRUE(GetWindowRect(window, &outer)) << c.what;
        EXPECT_EQ(outer.left, 100) << c.what;
        EXPECT_EQ(outer.bottom, 50 + rect.bottom - rect.top) << c.what;
        POINT corner = {0, 0};
        ASSERT_TRUE(ClientToScreen(window, &corner)) << c.what;
        // The adjusted left and top are negative, so subtracting them moves inwards from the
        // window's corner: 100 + 4 = 104 and 50 + 23 = 73 for the sizing frame.
        EXPECT_EQ(corner.x, 100 - rect.left) << c.what;
        EXPECT_EQ(corner.y, 50 - rect.top) << c.what;
        // The creation's WM_SIZE told the procedure the same size.
        EXPECT_EQ(LastSize(window), (std::pair<WPARAM, LPARAM>{SIZE_RESTORED, MAKELPARAM(1024, 768)})) << c.what;
        EXPECT_TRUE(DestroyWindow(window)) << c.what;
    }

    // A top-level window without WS_POPUP gets a caption even when its style has none.
    HWND overlapped = MakeWindow(WS_OVERLAPPED, 0, 0, 1024, 768);
    ASSERT_NE(overlapped, nullptr);
    RECT client = {};
    GetClientRect(overlapped, &client);
    // The implied caption comes with the fixed 3 pixel frame, so the client is 1018 by 743.
    EXPECT_EQ(client.right, 1024 - 2 * 3);
    EXPECT_EQ(client.bottom, 768 - 2 * 3 - 19);
    // WS_CAPTION is made of two bits, so the masked style is compared with the whole value; a test
    // for non-zero would accept a mere border.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(overlapped, GWL_STYLE)) & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));

    // A child sits in its parent's client coordinates.
    HWND parent = MakeWindow(WS_OVERLAPPEDWINDOW, 100, 50, 400, 300);
    HWND child = MakeWindow(WS_CHILD | WS_BORDER, 10, 20, 50, 40, parent, 1);
    ASSERT_TRUE(parent && child);
    POINT inside = {0, 0};
    ClientToScreen(child, &inside);
    // Parent position, parent frame, child position and child border add up: 115 across and, with
    // the caption, 94 down.
    EXPECT_EQ(inside.x, 100 + 4 + 10 + 1);
    EXPECT_EQ(inside.y, 50 + 23 + 20 + 1);
    RECT childRect = {};
    GetWindowRect(child, &childRect);
    EXPECT_EQ(childRect.left, 100 + 4 + 10);
    EXPECT_EQ(childRect.right, 100 + 4 + 10 + 50);
    ASSERT_TRUE(MoveWindow(child, 30, 20, 60, 40, TRUE));
    // The border takes one pixel on each side, so 60 by 40 outside is 58 by 38 inside.
    EXPECT_EQ(LastSize(child), (std::pair<WPARAM, LPARAM>{SIZE_RESTORED, MAKELPARAM(58, 38)}));
}

TEST_F(GeometryApiTest, ResizingMinimisingAndRestoringReachTheProcedure)
{
    RECT rect = {0, 0, 640, 480};
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(GetForegroundWindow(), window);

    // The order of the rows matters, since each starts from the state the last one left. Both
    // restores expect the 800 by 600 that the first row set.
    const struct
    {
        std::function<void()> action;
        WPARAM kind;
        LONG width, height; // the client size the procedure is told and GetClientRect gives
        bool iconic;
        bool foreground;
        const char* what;
    } steps[] = {
        {[&] { plat::testing::ResizeWindow(window, 800, 600); }, SIZE_RESTORED, 800, 600, false, true,
         "the user drags the frame"},
        {[&] { plat::testing::MinimiseWindow(window); }, SIZE_MINIMIZED, 0, 0, true, false,
         "minimising empties the client area and leaves the foreground"},
        {[&] { plat::testing::RestoreWindow(window); }, SIZE_RESTORED, 800, 600, false, true,
         "restoring brings back the size and the foreground"},
        {[&] { SendMessageA(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0); }, SIZE_MAXIMIZED, 1920, 1080 - 19, false, true,
         "maximising fills the screen below the caption"},
        {[&] { SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0); }, SIZE_RESTORED, 800, 600, false, true,
         "restoring a maximised window"},
        {[&] {
             // Two WM_SIZE messages are logged here, and LastSize reports the later one. The
             // foreground was lost by minimising, and the resize does not bring it back.
             plat::testing::MinimiseWindow(window);
             plat::testing::ResizeWindow(window, 1024, 768);
         },
         SIZE_RESTORED, 1024, 768, false, false, "a resize of a minimised window restores it"},
    };
    for (const auto& step : steps) {
        // Without this, a step that sent no WM_SIZE could pass on the message of the step before.
        log.Clear();
        step.action();
        std::pair<WPARAM, LPARAM> size = LastSize(window);
        EXPECT_EQ(size.first, step.kind) << step.what;
        EXPECT_EQ(size.second, MAKELPARAM(step.width, step.height)) << step.what;
        RECT client = {};
        ASSERT_TRUE(GetClientRect(window, &client)) << step.what;
        EXPECT_EQ(client.right, step.width) << step.what;
        EXPECT_EQ(client.bottom, step.height) << step.what;
        EXPECT_EQ(IsIconic(window) != FALSE, step.iconic) << step.what;
        EXPECT_EQ(GetForegroundWindow() == window, step.foreground) << step.what;
    }
    // Minimising the active window told it so before the program left the foreground.
    plat::testing::RestoreWindow(window);
    // The restore above activates the window again, and its messages would otherwise stand in
    // front of the expected four.
    log.Clear();
    plat::testing::MinimiseWindow(window);
    EXPECT_EQ(log.Codes(window, {WM_SIZE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}),
              (std::vector<UINT>{WM_SIZE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}));
    for (const auto& entry : log.Messages()) {
        if (entry.message == WM_ACTIVATE) {
            // The low word says the window is being deactivated; the 1 in the high word says it is
            // already minimised at that moment.
            EXPECT_EQ(entry.wParam, MAKEWPARAM(WA_INACTIVE, 1));
        }
    }
}

} // namespace
