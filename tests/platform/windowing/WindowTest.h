#pragma once
// The fixture of the window area's tests.

#include "MessageLog.h"

#include "win32/windowing.h"

#include <gtest/gtest.h>

namespace windowing_test {

// A fresh window system for each test, the logging class "TestWindow" and a bound on every
// message wait, so that a fault fails the test instead of hanging it.
class WindowTest : public ::testing::Test
{
protected:
    static constexpr const char* kClassName = "TestWindow";

    void SetUp() override;
    void TearDown() override;

    HWND MakeWindow(DWORD style, int x, int y, int width, int height, HWND parent = nullptr, int id = 0,
                    DWORD exStyle = 0);

    MessageLog log;
};

} // namespace windowing_test
