/*
 * Registers the logging class after a reset of the window system, so MakeWindow works only once
 * SetUp has passed.
 */
#include "WindowTest.h"

#include "platform/testing/windowing.h"

namespace windowing_test {

void WindowTest::SetUp()
{
    plat::testing::ResetWindows();
    plat::testing::SetMessageWaitLimit(5000);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = MessageLog::Procedure;
    // Every window carries 16 extra bytes, zero at creation.
    windowClass.cbWndExtra = 16;
    windowClass.lpszClassName = kClassName;
    ASSERT_NE(RegisterClassA(&windowClass), 0);
}

void WindowTest::TearDown()
{
    plat::testing::ResetWindows();
}

HWND WindowTest::MakeWindow(DWORD style, int x, int y, int width, int height, HWND parent, int id, DWORD exStyle)
{
    // With WS_CHILD the menu argument is the child's id; INT_PTR widens it to pointer size first.
    HMENU menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    return CreateWindowExA(exStyle, kClassName, "window", style, x, y, width, height, parent, menu, nullptr, nullptr);
}

} // namespace windowing_test
