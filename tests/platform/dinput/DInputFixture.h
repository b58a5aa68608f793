#pragma once
// A fresh DirectInput machine and a main window in the foreground, for every test that drives
// input through the stand-in.

#include <dinput.h>
#include <windows.h>

#include "platform/testing/dinput.h"
#include "platform/testing/windowing.h"

#include <gtest/gtest.h>

namespace talveri::test {

class DInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::testing::ResetWindows();
        plat::testing::dinput::ResetInput();
        WNDCLASSA description{};
        description.lpfnWndProc = DefWindowProcA;
        description.lpszClassName = "DInputTestWindow";
        RegisterClassA(&description);
        window = CreateWindowExA(0, "DInputTestWindow", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                 nullptr, nullptr, nullptr);
        plat::testing::BringToForeground(window);
        instance = GetModuleHandleA(nullptr);
    }
    void TearDown() override
    {
        EXPECT_EQ(plat::testing::dinput::LiveObjects(), 0);
        plat::testing::ResetWindows();
    }

    HWND window = nullptr;
    HINSTANCE instance = nullptr;
};

} // namespace talveri::test
