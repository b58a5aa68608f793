// The default keyboard and mouse where real windows are shown: the desktop's keys and mouse (SDL events, through
// SDL's dummy video driver) set the keyboard's state and queue the mouse's elements.

#include <dinput.h>

#include "platform/testing/dinput.h"
#include "platform/testing/windowing.h"
#include "tests/platform/dinput/DInputFixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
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

namespace {

// A game controller of the desktop (SDL's virtual one, with the standard controller's buttons and axes): plugged in,
// it is a game pad DirectInput enumerates; through the action map, its sticks, direction pad and buttons are the
// format's axis, direction and button actions, the sticks in the format's axis range.
TEST_F(DesktopInputTest, AGameControllerIsAPadOfTheActionMap)
{
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    description.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    description.name = "Desk Pad";
    const int index = SDL_JoystickAttachVirtualEx(&description);
    if (index < 0 || !SDL_IsGameController(index))
        GTEST_SKIP() << "SDL's virtual game controller is not there: " << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr);
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); // the controller's arrival

    // Axes, the direction pad, then buttons, as the engine's format orders its actions.
    DIACTIONA actions[] = {
        {0, 0xFF004201, 0, "Stick horizontal", {}, 0, 0},
        {1, 0xFF004202, 0, "Stick vertical", {}, 0, 0},
        {2, 0xFF004601, 0, "Pad", {}, 0, 0},
        {3, 0xFF004400, 0, "First button", {}, 0, 0},
        {4, 0xFF004401, 0, "Second button", {}, 0, 0},
    };
    DIACTIONFORMATA format{};
    format.dwSize = sizeof(format);
    format.dwActionSize = sizeof(DIACTIONA);
    format.dwDataSize = sizeof(actions) / sizeof(actions[0]) * 4;
    format.dwNumActions = sizeof(actions) / sizeof(actions[0]);
    format.rgoAction = actions;
    format.dwBufferSize = 32;
    format.lAxisMin = -100;
    format.lAxisMax = 100;
    struct Found
    {
        IDirectInput8A* input;
        IDirectInputDevice8A* pad = nullptr;
    } found{input};
    ASSERT_EQ(input->EnumDevicesBySemantics(
                  nullptr, &format,
                  [](LPCDIDEVICEINSTANCEA instance, LPDIRECTINPUTDEVICE8A, DWORD, DWORD, LPVOID context) -> BOOL {
                      auto* into = static_cast<Found*>(context);
                      if (std::string(instance->tszProductName) == "Desk Pad" && !into->pad)
                          into->input->CreateDevice(instance->guidInstance, &into->pad, nullptr);
                      return DIENUM_CONTINUE;
                  },
                  &found, 0),
              DI_OK);
    ASSERT_NE(found.pad, nullptr);
    device = found.pad;
    ASSERT_EQ(device->SetActionMap(&format, nullptr, 0), DI_OK);
    ASSERT_EQ(device->SetCooperativeLevel(window, DISCL_FOREGROUND | DISCL_NONEXCLUSIVE), DI_OK);
    ASSERT_EQ(device->Acquire(), DI_OK);

    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);

    DIDEVICEOBJECTDATA elements[16] = {};
    DWORD count = 16;
    ASSERT_EQ(device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), elements, &count, 0), DI_OK);
    std::vector<std::pair<UINT_PTR, LONG>> got;
    for (DWORD i = 0; i < count; ++i)
        got.push_back({elements[i].uAppData, static_cast<LONG>(elements[i].dwData)});
    // Right and up at full travel; the pad to the right (90 degrees); A is the pad's second button.
    const std::vector<std::pair<UINT_PTR, LONG>> expected = {{0, 100}, {1, -100}, {2, 9000}, {4, 0x80}};
    for (const auto& element : expected)
        EXPECT_NE(std::find(got.begin(), got.end(), element), got.end()) << element.first << " " << element.second;
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
}

} // namespace
