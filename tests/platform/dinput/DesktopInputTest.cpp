// The default keyboard and mouse where real windows are shown: the desktop's keys and mouse (SDL events, through
// SDL's dummy video driver) set the keyboard's state and queue the mouse's elements.

#include <dinput.h>

#include "platform/testing/dinput.h"
#include "platform/testing/windowing.h"
#include "tests/platform/dinput/DInputFixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace {

namespace di = plat::testing::dinput;
using talveri::test::DInputTest;

class DesktopInputTest : public DInputTest
{
protected:
    void SetUp() override
    {
        DInputTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (!plat::testing::UseRealWindows(true))
            GTEST_SKIP() << "SDL's dummy video driver does not start";
        ShowWindow(window, SW_SHOW);
        id = plat::testing::ScreenWindowId(window);
        ASSERT_NE(id, 0u);
        ASSERT_EQ(DirectInput8Create(instance, 0x0800, IID_IDirectInput8A, reinterpret_cast<void**>(&input), nullptr),
                  DI_OK);
    }
    void TearDown() override
    {
        if (device)
            device->Release();
        if (input)
            input->Release();
        DInputTest::TearDown();
    }

    void Open(di::DeviceId which, const DIDATAFORMAT* format)
    {
        ASSERT_EQ(input->CreateDevice(di::InstanceGuid(which), &device, nullptr), DI_OK);
        ASSERT_EQ(device->SetDataFormat(format), DI_OK);
        ASSERT_EQ(device->SetCooperativeLevel(window, DISCL_FOREGROUND | DISCL_NONEXCLUSIVE), DI_OK);
        DIPROPDWORD property{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 64};
        ASSERT_EQ(device->SetProperty(DIPROP_BUFFERSIZE, &property.diph), DI_OK);
        ASSERT_EQ(device->Acquire(), DI_OK);
    }

    // The program's loop takes the desktop's events in.
    void Push(SDL_Event event)
    {
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }

    void Key(int usage, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = id;
        event.key.keysym.scancode = static_cast<SDL_Scancode>(usage);
        Push(event);
    }

    BYTE Read(BYTE key)
    {
        std::array<BYTE, 256> state{};
        EXPECT_EQ(device->GetDeviceState(256, state.data()), DI_OK);
        return state[key];
    }

    IDirectInput8A* input = nullptr;
    IDirectInputDevice8A* device = nullptr;
    unsigned id = 0;
};

TEST_F(DesktopInputTest, TheDesktopsKeysAreTheKeyboardsState)
{
    Open(di::DefaultKeyboard(), &c_dfDIKeyboard);
    // A held: down in every read until it goes up (A is 0x1E, the right arrow the extended 0xCD).
    Key(4, true);
    EXPECT_EQ(Read(0x1E), 0x80);
    EXPECT_EQ(Read(0x1E), 0x80);
    Key(79, true);
    EXPECT_EQ(Read(0xCD), 0x80);
    Key(4, false);
    Key(79, false);
    EXPECT_EQ(Read(0x1E), 0);
    EXPECT_EQ(Read(0xCD), 0);
    // A tap between two reads is down in the next read only.
    Key(40, true);
    Key(40, false);
    EXPECT_EQ(Read(0x1C), 0x80);
    EXPECT_EQ(Read(0x1C), 0);
}

TEST_F(DesktopInputTest, TheDesktopsMouseQueuesItsElements)
{
    Open(di::DefaultMouse(), &c_dfDIMouse2);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = id;
    event.motion.x = 10;
    event.motion.y = 10;
    event.motion.xrel = 5;
    event.motion.yrel = -3;
    Push(event);
    event = SDL_Event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = id;
    event.wheel.y = 1;
    Push(event);
    event = SDL_Event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = id;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.clicks = 1;
    Push(event);

    DIDEVICEOBJECTDATA elements[8] = {};
    DWORD count = 8;
    ASSERT_EQ(device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), elements, &count, 0), DI_OK);
    ASSERT_EQ(count, 4u);
    const DWORD offsets[] = {DIMOFS_X, DIMOFS_Y, DIMOFS_Z, DIMOFS_BUTTON0 + 1};
    const LONG values[] = {5, -3, 120, 0x80};
    for (DWORD i = 0; i < count; ++i) {
        EXPECT_EQ(elements[i].dwOfs, offsets[i]) << i;
        EXPECT_EQ(static_cast<LONG>(elements[i].dwData), values[i]) << i;
    }
    count = 8;
    ASSERT_EQ(device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), elements, &count, 0), DI_OK);
    EXPECT_EQ(count, 0u);
}

} // namespace
