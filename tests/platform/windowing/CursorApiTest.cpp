/*
 * Drives the cursor and screen calls through the plat::testing hooks and reads the outcome back
 * through the Win32 functions, then loads cursors, icons and stock objects and compares their
 * handles. In the first test the steps build on each other: the cursor position, screen size and
 * double-click time set by one step are what the next reads, so the order of the checks matters.
 * The second test relies on handle identity alone and looks at nothing a handle refers to.
 */
#include "WindowTest.h"

#include "platform/testing/windowing.h"

#include "win32/base.h"
#include "win32/modules.h"
#include "win32/windowing.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using windowing_test::WindowTest;

class CursorApiTest : public WindowTest
{
};

TEST_F(CursorApiTest, TheCursorMapsIntoTheClientArea)
{
    RECT rect = {0, 0, 800, 600};
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    // The size passed is the outer one, frame included, so that the client area comes out at 800
    // by 600. The frame puts the client origin at (104, 73) for a window at (100, 50), and the
    // last client pixel at (104 + 799, 73 + 599) = (903, 672).
    HWND window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, rect.right - rect.left, rect.bottom - rect.top);
    ASSERT_NE(window, nullptr);
    const struct
    {
        int x, y;              // where the user moves the cursor
        LONG screenX, screenY; // GetCursorPos
        LONG clientX, clientY; // ScreenToClient
        const char* what;
    } cases[] = {
        {104, 73, 104, 73, 0, 0, "the client area's corner"},
        {903, 672, 903, 672, 799, 599, "the last client pixel"},
        {904, 673, 904, 673, 800, 600, "just outside, for the caller to clamp"},
        {50, 20, 50, 20, -54, -53, "left of and above the client area"},
        {5000, 3000, 1919, 1079, 1815, 1006, "the cursor stops at the screen's edge"},
        {-7, -7, 0, 0, -104, -73, "and at its origin"},
    };
    for (const auto& c : cases) {
        plat::testing::MoveCursor(c.x, c.y);
        POINT point = {};
        ASSERT_TRUE(GetCursorPos(&point)) << c.what;
        EXPECT_EQ(point.x, c.screenX) << c.what;
        EXPECT_EQ(point.y, c.screenY) << c.what;
        // ScreenToClient overwrites the point in place, so the screen coordinates have to be
        // compared before this call.
        ASSERT_TRUE(ScreenToClient(window, &point)) << c.what;
        EXPECT_EQ(point.x, c.clientX) << c.what;
        EXPECT_EQ(point.y, c.clientY) << c.what;
    }

    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetDoubleClickTime(), 500u);
    ASSERT_TRUE(plat::testing::SetScreenSize(1024, 768));
    // A zero width is refused and must leave the size just set untouched, which the metrics below
    // confirm.
    EXPECT_FALSE(plat::testing::SetScreenSize(0, 768));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(desktop.right, 1024);
    POINT clamped = {};
    GetCursorPos(&clamped);
    EXPECT_EQ(clamped.x, 0); // the last case left it at the origin
    // Beyond both edges of the new screen: 2000 is clamped to 1024 - 1 and 768 - 1, not to the old
    // limits.
    plat::testing::MoveCursor(2000, 2000);
    GetCursorPos(&clamped);
    EXPECT_EQ(clamped.x, 1023);
    EXPECT_EQ(clamped.y, 767);
    ASSERT_TRUE(plat::testing::SetSystemDoubleClickTime(250));
    EXPECT_FALSE(plat::testing::SetSystemDoubleClickTime(0));
    EXPECT_EQ(GetDoubleClickTime(), 250u);
    // ShowCursor returns the display count after the change: 0 goes to -1, and the second call
    // brings it back to 0.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST_F(CursorApiTest, ResourcesAreStableTokens)
{
    HINSTANCE program = GetModuleHandleA(nullptr);
    const struct
    {
        // Cursor and icon loaders share this one signature, so that their handles can be compared
        // in a single set.
        void* (*load)(HINSTANCE, LPCSTR);
        HINSTANCE instance;
        LPCSTR name;
        bool found;
        const char* what;
    } cases[] = {
        {[](HINSTANCE i, LPCSTR n) -> void* { return LoadCursorA(i, n); }, nullptr, IDC_ARROW, true,
         "the system's arrow"},
        {[](HINSTANCE i, LPCSTR n) -> void* { return LoadCursorA(i, n); }, nullptr, IDC_IBEAM, true,
         "the system's text cursor"},
        {[](HINSTANCE i, LPCSTR n) -> void* { return LoadIconA(i, n); }, nullptr, IDI_APPLICATION, true,
         "the system's program icon, a number the arrow also has"},
        {[](HINSTANCE i, LPCSTR n) -> void* { return LoadIconA(i, n); }, nullptr, MAKEINTRESOURCEA(146), false,
         "the system has no icon 146"},
        {[](HINSTANCE i, LPCSTR n) -> void* { return LoadIconA(i, n); }, program, MAKEINTRESOURCEA(146), true,
         "the updater's own icon 146"},
        {[](HINSTANCE i, LPCSTR n) -> void* { return LoadIconA(i, n); }, program, "MAINICON", true,
         "a program icon by name"},
    };
    std::set<void*> tokens;
    for (const auto& c : cases) {
        // Cleared first, so that the error read after a failed load comes from that load and not
        // from an earlier call.
        SetLastError(0);
        void* token = c.load(c.instance, c.name);
        EXPECT_EQ(token != nullptr, c.found) << c.what;
        if (!c.found) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND)) << c.what;
            continue;
        }
        EXPECT_EQ(c.load(c.instance, c.name), token) << c.what; // the same one each time
        EXPECT_TRUE(tokens.insert(token).second) << c.what;     // and no other's
    }

    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    EXPECT_NE(black, nullptr);
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), black);
    EXPECT_NE(GetStockObject(WHITE_BRUSH), black);
    // Index 9 is a gap in the stock object numbering; -1 and DC_PEN + 1 lie just outside its two
    // ends.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(DC_PEN + 1), nullptr);

    // The updater sets its icon as the small and the large one.
    HWND window = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    ASSERT_NE(window, nullptr);
    HICON icon = LoadIconA(program, MAKEINTRESOURCEA(146));
    // WM_SETICON returns the icon it replaces, so 0 here means that none was set. The small and
    // large icons are held separately: setting the large one also returns 0, and clearing the
    // small one at the end returns the icon set here.
    EXPECT_EQ(SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon)), 0);
    EXPECT_EQ(SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon)), 0);
    EXPECT_EQ(SendMessageA(window, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(icon));
    EXPECT_EQ(SendMessageA(window, WM_SETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(icon));
}

} // namespace
