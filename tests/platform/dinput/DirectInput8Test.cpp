/*
 * Exercises the DirectInput 8 interfaces from creation to release, with the steering calls in
 * plat::testing::dinput playing the hardware: they attach devices, queue input and inject
 * failures, and the tests check what the COM calls answer. The fixture creates one IDirectInput8A
 * per test; devices opened from it belong to the test and must be released before TearDown, which
 * expects no live objects. A device moves through a fixed order: data format or action map,
 * cooperative level, buffer size, Acquire, then reads. Two tests instead feed mouse input from a
 * script in the TALVERI_PLATFORM_INPUT environment variable, and one feeds keys the same way;
 * there, time advances by a turn with each PeekMessageA.
 */
#include <dinput.h>

#include "platform/testing/dinput.h"
#include "platform/testing/windowing.h"
#include "tests/platform/dinput/DInputFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace di = plat::testing::dinput;
using talveri::test::DInputTest;

// Adds a live DirectInput object to the base fixture's window and foreground state. That object
// counts in LiveObjects(), so a test starts at one live object, not zero.
class DirectInput8Test : public DInputTest
{
protected:
    void SetUp() override
    {
        // The base goes first because it resets the input state and makes the window and the
        // module handle that the calls below depend on.
        DInputTest::SetUp();
        ASSERT_EQ(DirectInput8Create(instance, 0x0800, IID_IDirectInput8A, reinterpret_cast<void**>(&input), nullptr),
                  DI_OK);
    }
    void TearDown() override
    {
        // Null when creation failed in SetUp, since TearDown still runs after a fatal failure
        // there. The release has to come before the base TearDown, which expects zero live
        // objects.
        if (input)
            input->Release();
        DInputTest::TearDown();
    }

    // Creates the device but leaves it without data format, cooperative level or acquisition, so
    // tests can check those steps one by one. The caller owns the returned reference. A failed
    // creation is reported and the pointer comes back as CreateDevice left it, null at the start.
    IDirectInputDevice8A* Open(di::DeviceId device)
    {
        IDirectInputDevice8A* made = nullptr;
        // EXPECT rather than ASSERT: gtest's fatal assertions return without a value, so they do
        // not compile in a function that returns a pointer.
        EXPECT_EQ(input->CreateDevice(di::InstanceGuid(device), &made, nullptr), DI_OK);
        return made;
    }

    // Takes the default mouse through the whole set-up to an acquired device that buffers
    // bufferSize elements. The caller releases it.
    IDirectInputDevice8A* OpenMouse(DWORD bufferSize)
    {
        IDirectInputDevice8A* mouse = Open(di::DefaultMouse());
        EXPECT_EQ(mouse->SetDataFormat(&c_dfDIMouse2), DI_OK);
        EXPECT_EQ(mouse->SetCooperativeLevel(window, DISCL_FOREGROUND | DISCL_NONEXCLUSIVE), DI_OK);
        // The header names its own sizes, then object 0 with DIPH_DEVICE, which addresses the
        // device as a whole; the last value is the number of elements to buffer.
        DIPROPDWORD property{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, bufferSize};
        // Must precede Acquire: the buffer size of an acquired device is refused with
        // DIERR_ACQUIRED.
        EXPECT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &property.diph), DI_OK);
        EXPECT_EQ(mouse->Acquire(), DI_OK);
        return mouse;
    }

    // Collects product names in enumeration order, so a comparison with a list checks the order as
    // well as the members.
    static std::vector<std::string> Names(IDirectInput8A* input, DWORD flags)
    {
        std::vector<std::string> names;
        input->EnumDevices(
            DI8DEVCLASS_ALL,
            [](LPCDIDEVICEINSTANCEA device, LPVOID context) -> BOOL {
                // The callback has to convert to a plain function pointer and so can capture
                // nothing; the vector travels through the context pointer instead.
                static_cast<std::vector<std::string>*>(context)->push_back(device->tszProductName);
                return DIENUM_CONTINUE;
            },
            &names, flags);
        return names;
    }

    IDirectInput8A* input = nullptr;
};

TEST_F(DirectInput8Test, CreationChecksItsArgumentsAndInjectedFailures)
{
    IDirectInput8A* other = nullptr;
    // wrong version, wrong interface, aggregation
    EXPECT_EQ(DirectInput8Create(instance, 0x0700, IID_IDirectInput8A, reinterpret_cast<void**>(&other), nullptr),
              DIERR_INVALIDPARAM);
    // IID_IUnknown is refused even though a COM object has that interface: creation takes the
    // interface asked for literally.
    EXPECT_EQ(DirectInput8Create(instance, 0x0800, IID_IUnknown, reinterpret_cast<void**>(&other), nullptr),
              DIERR_INVALIDPARAM);
    // The refused calls must leave the output pointer untouched or null, or a caller could release
    // an object it never got.
    EXPECT_EQ(other, nullptr);
    di::FailCreate(DIERR_GENERIC);
    EXPECT_EQ(DirectInput8Create(instance, 0x0800, IID_IDirectInput8A, reinterpret_cast<void**>(&other), nullptr),
              DIERR_GENERIC);
    // the injected failure is used once
    EXPECT_EQ(DirectInput8Create(instance, 0x0800, IID_IDirectInput8A, reinterpret_cast<void**>(&other), nullptr),
              DI_OK);
    // The fixture's object and this one. The failed creations before it added nothing to the
    // count.
    EXPECT_EQ(di::LiveObjects(), 2);
    other->Release();
    EXPECT_EQ(di::LiveObjects(), 1);
}

TEST_F(DirectInput8Test, EnumerationListsAttachedDevicesOnly)
{
    EXPECT_EQ(Names(input, DIEDFL_ATTACHEDONLY), (std::vector<std::string>{"Keyboard", "Mouse"}));
    // The new device joins at the end of the list, after the two default ones.
    di::DeviceId pad = di::Attach({DI8DEVTYPE_GAMEPAD, "Pad", "Pad 1", {}, false});
    EXPECT_EQ(Names(input, DIEDFL_ATTACHEDONLY), (std::vector<std::string>{"Keyboard", "Mouse", "Pad"}));
    di::Detach(pad);
    EXPECT_EQ(Names(input, DIEDFL_ATTACHEDONLY), (std::vector<std::string>{"Keyboard", "Mouse"}));
    di::FailEnumDevices(DIERR_GENERIC);
    EXPECT_EQ(
        input->EnumDevices(
            DI8DEVCLASS_ALL, [](LPCDIDEVICEINSTANCEA, LPVOID) -> BOOL { return 1; }, nullptr, DIEDFL_ATTACHEDONLY),
        DIERR_GENERIC);
    // a detached device cannot be created; an injected CreateDevice result is answered
    IDirectInputDevice8A* device = nullptr;
    // The id still yields an instance GUID after Detach, so this reaches CreateDevice's own check
    // for a missing device.
    EXPECT_EQ(input->CreateDevice(di::InstanceGuid(pad), &device, nullptr), DIERR_DEVICENOTREG);
    di::InjectResult(di::DefaultKeyboard(), di::Method::CreateDevice, DIERR_GENERIC);
    EXPECT_EQ(input->CreateDevice(di::InstanceGuid(di::DefaultKeyboard()), &device, nullptr), DIERR_GENERIC);
    EXPECT_EQ(device, nullptr);
}

// Walks one keyboard through its states: not ready, acquired, lost to the background, regained and
// given up. The error codes differ by cause, which is how a program decides whether to acquire
// again.
TEST_F(DirectInput8Test, AcquisitionFollowsTheForeground)
{
    IDirectInputDevice8A* keyboard = Open(di::DefaultKeyboard());
    // no data format yet
    EXPECT_EQ(keyboard->Acquire(), DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    // both or neither of a pair of level flags, and no window
    EXPECT_EQ(keyboard->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND),
              DIERR_INVALIDPARAM);
    // Lacks a foreground or background flag; exactly one flag of each pair is required.
    EXPECT_EQ(keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE), DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    EXPECT_EQ(keyboard->Acquire(), DI_OK);
    // DI_NOEFFECT is a success code, so a repeated Acquire passes a SUCCEEDED check; the exact
    // comparison tells it from a first acquisition.
    EXPECT_EQ(keyboard->Acquire(), DI_NOEFFECT);
    EXPECT_TRUE(di::IsAcquired(di::DefaultKeyboard()));

    BYTE state[256];
    plat::testing::SendToBackground();
    EXPECT_EQ(keyboard->GetDeviceState(256, state), DIERR_INPUTLOST);
    // Asked twice on purpose: the loss is answered again, not turned into DIERR_NOTACQUIRED after
    // the first report.
    EXPECT_EQ(keyboard->GetDeviceState(256, state), DIERR_INPUTLOST);
    // A foreground-level device cannot be taken while the window is in the background, so a
    // program has to keep trying until it returns.
    EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
    plat::testing::BringToForeground(window);
    EXPECT_EQ(keyboard->Acquire(), DI_OK);
    EXPECT_EQ(keyboard->GetDeviceState(256, state), DI_OK);
    // the wrong state size
    EXPECT_EQ(keyboard->GetDeviceState(255, state), DIERR_INVALIDPARAM);
    keyboard->Unacquire();
    // Giving the device up deliberately answers DIERR_NOTACQUIRED, unlike the DIERR_INPUTLOST of a
    // lost foreground.
    EXPECT_EQ(keyboard->GetDeviceState(256, state), DIERR_NOTACQUIRED);
    keyboard->Release();
    // The query goes by device id, not by the interface pointer, so it still works after the
    // release.
    EXPECT_FALSE(di::IsAcquired(di::DefaultKeyboard()));
}

// Each press or release queues a whole keyboard state, and a read takes one of them. A fast tap is
// therefore seen even if both changes came before the first read.
TEST_F(DirectInput8Test, KeyboardReadsTheQueuedStatesInOrderAndKeepsTheLast)
{
    IDirectInputDevice8A* keyboard = Open(di::DefaultKeyboard());
    keyboard->SetDataFormat(&c_dfDIKeyboard);
    keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    di::PressKey(di::DefaultKeyboard(), DIK_A);
    di::PressKey(di::DefaultKeyboard(), DIK_LSHIFT);
    di::ReleaseKey(di::DefaultKeyboard(), DIK_A);
    BYTE state[256];
    struct Case
    {
        // Expected bytes for the two keys; DirectInput sets the high bit, 0x80, for a key that is
        // down.
        BYTE a, shift;
    } const cases[] = {
        {0x80, 0},    // the first queued state
        {0x80, 0x80}, // the second adds shift
        {0, 0x80},    // the third releases A
        {0, 0x80},    // nothing queued: the last state stays
    };
    for (const Case& c : cases) {
        ASSERT_EQ(keyboard->GetDeviceState(256, state), DI_OK);
        EXPECT_EQ(state[DIK_A], c.a);
        EXPECT_EQ(state[DIK_LSHIFT], c.shift);
    }
    keyboard->Release();
}

// A headless run's input script holds a key of the default keyboard down in the first state read at or after
// its step's turn, over what the keyboard's own state says.
TEST_F(DirectInput8Test, TheInputScriptHoldsItsKeysDownForTheirTurn)
{
    // Has to be set before the window below is made. The fixture's own window came up without a
    // script, so the test resets and makes another.
    setenv("TALVERI_PLATFORM_INPUT", "2 key SPACE; 3 key A; 3 key RETURN", 1);
    plat::testing::ResetWindows(); // the script is read when the next main window is made
    WNDCLASSA description{};
    description.lpfnWndProc = DefWindowProcA;
    description.lpszClassName = "DInputTestWindow";
    RegisterClassA(&description);
    HWND main = CreateWindowExA(0, "DInputTestWindow", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                nullptr, nullptr, nullptr);
    // Cleared once the window exists, so that windows made later, in this test or another, do not
    // pick up this script.
    unsetenv("TALVERI_PLATFORM_INPUT");
    ASSERT_NE(main, nullptr);
    plat::testing::BringToForeground(main);
    IDirectInputDevice8A* keyboard = Open(di::DefaultKeyboard());
    keyboard->SetDataFormat(&c_dfDIKeyboard);
    keyboard->SetCooperativeLevel(main, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    // A key held outside the script. It must stay down in all four turns, showing that the script
    // adds its keys to the state instead of replacing it.
    di::PressKey(di::DefaultKeyboard(), DIK_LSHIFT);
    struct Case
    {
        // One row per turn, counted from 1: nothing in turn 1, SPACE in turn 2, A and RETURN
        // together in turn 3, and all three up again in turn 4.
        BYTE space, a, enter;
    } const turns[] = {{0, 0, 0}, {0x80, 0, 0}, {0, 0x80, 0x80}, {0, 0, 0}};
    MSG message;
    for (const Case& c : turns) {
        PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); // one turn of the main window's pump
        BYTE state[256];
        ASSERT_EQ(keyboard->GetDeviceState(256, state), DI_OK);
        const unsigned turn = plat::testing::PumpTurns();
        EXPECT_EQ(state[DIK_SPACE], c.space) << "turn " << turn;
        EXPECT_EQ(state[DIK_A], c.a) << "turn " << turn;
        EXPECT_EQ(state[DIK_RETURN], c.enter) << "turn " << turn;
        EXPECT_EQ(state[DIK_LSHIFT], 0x80) << "turn " << turn;
    }
    // A frame's pump may take several turns before the frame reads the keyboard: the key stays for that read.
    setenv("TALVERI_PLATFORM_INPUT", "2 key SPACE", 1);
    // Starts the script over for the new window. Without it the earlier script's turns would be
    // the ones under test.
    plat::testing::ResetWindows();
    RegisterClassA(&description);
    main = CreateWindowExA(0, "DInputTestWindow", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                           nullptr, nullptr, nullptr);
    unsetenv("TALVERI_PLATFORM_INPUT");
    plat::testing::BringToForeground(main);
    // SUCCEEDED accepts both DI_OK and DI_NOEFFECT, so the check holds whether or not the device
    // was still acquired across the reset.
    ASSERT_TRUE(SUCCEEDED(keyboard->Acquire()));
    // Four turns pass the step at turn 2 with no read in between. The first read still shows SPACE
    // down, and the second, with no further turn, shows it up.
    for (int i = 0; i < 4; ++i)
        PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    BYTE state[256];
    ASSERT_EQ(keyboard->GetDeviceState(256, state), DI_OK);
    EXPECT_EQ(state[DIK_SPACE], 0x80);
    ASSERT_EQ(keyboard->GetDeviceState(256, state), DI_OK);
    EXPECT_EQ(state[DIK_SPACE], 0);
    keyboard->Release();
}

// A headless run's scripted click reaches the default mouse as a real one's does: the pointer moves to the click's
// place and the left button goes down, and its release comes to a read in a later turn than the press, even when
// both turns passed before the first read.
TEST_F(DirectInput8Test, TheInputScriptsClicksPressTheDefaultMouse)
{
    setenv("TALVERI_PLATFORM_INPUT", "2 click 100 50; 5 click 40 50", 1);
    plat::testing::ResetWindows();
    WNDCLASSA description{};
    description.lpfnWndProc = DefWindowProcA;
    description.lpszClassName = "DInputMouseWindow";
    RegisterClassA(&description);
    HWND main = CreateWindowExA(0, "DInputMouseWindow", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                                nullptr, nullptr, nullptr, nullptr);
    unsetenv("TALVERI_PLATFORM_INPUT");
    ASSERT_NE(main, nullptr);
    plat::testing::BringToForeground(main);
    IDirectInputDevice8A* mouse = Open(di::DefaultMouse());
    ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse2), DI_OK);
    ASSERT_EQ(mouse->SetCooperativeLevel(main, DISCL_FOREGROUND | DISCL_NONEXCLUSIVE), DI_OK);
    DIPROPDWORD property{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 64};
    ASSERT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &property.diph), DI_OK);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    // Drains the buffer one element at a time into pairs of offset and value. count goes in as the
    // capacity and comes back as the number read, so it is set to 1 again on each pass; 0 means
    // the buffer is empty.
    const auto Read = [mouse]() {
        std::vector<std::pair<DWORD, LONG>> elements;
        for (;;) {
            DIDEVICEOBJECTDATA element;
            DWORD count = 1;
            if (mouse->GetDeviceData(sizeof(element), &element, &count, 0) != DI_OK || count == 0)
                return elements;
            elements.emplace_back(element.dwOfs, static_cast<LONG>(element.dwData));
        }
    };
    // Script positions are client coordinates while the cursor is in screen coordinates. The
    // client origin on the screen converts between them.
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    POINT start{};
    // Taken before the first turn is pumped, because the mouse reports relative motion and the
    // expected distance to the click is measured from here.
    GetCursorPos(&start);
    using Elements = std::vector<std::pair<DWORD, LONG>>;
    MSG message;
    // turns 1 and 2 pumped before the read: the press of turn 2, with the motion to the click
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    Elements kMotion;
    // An axis that does not move queues no element, so the expected list leaves it out too. With
    // the origin at 0 and the cursor at 30, the X element would be 70.
    if (origin.x + 100 != start.x)
        kMotion.emplace_back(DIMOFS_X, origin.x + 100 - start.x);
    if (origin.y + 50 != start.y)
        kMotion.emplace_back(DIMOFS_Y, origin.y + 50 - start.y);
    Elements kPress = kMotion;
    kPress.emplace_back(DIMOFS_BUTTON0, 0x80);
    EXPECT_EQ(Read(), kPress);
    // turns 3 and 4 before the next read: the release of turn 3 only
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    // Client position and button of the first click are settled, so the release arrives alone,
    // with no motion.
    EXPECT_EQ(Read(), (Elements{{DIMOFS_BUTTON0, 0}}));
    // turns 5 and 6 before one read: the second click's motion and press; its release waits for turn 7
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    // From x 100 to x 40 is -60; y stays at 50, so there is no Y element.
    EXPECT_EQ(Read(), (Elements{{DIMOFS_X, -60}, {DIMOFS_BUTTON0, 0x80}}));
    // A second read without a turn in between must be empty: the release is tied to the pump, not
    // to the number of reads.
    EXPECT_EQ(Read(), Elements{});
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(Read(), (Elements{{DIMOFS_BUTTON0, 0}}));
    POINT cursor{};
    GetCursorPos(&cursor);
    // The cursor position follows the script as well, so code that asks for the cursor agrees with
    // code that sums the device's motion.
    EXPECT_EQ(cursor.x, origin.x + 40);
    EXPECT_EQ(cursor.y, origin.y + 50);
    mouse->Release();
}

// A scripted drag reaches the default mouse as a player's: the left button down at the start, the motion turn by
// turn with it held, the release at the end; a right click presses and releases the second button.
TEST_F(DirectInput8Test, TheInputScriptsDragsAndRightClicksReachTheDefaultMouse)
{
    // The drag spans turns 2 to 6, so the right click at turn 8 starts after it has ended, with
    // turn 7 idle.
    setenv("TALVERI_PLATFORM_INPUT", "2 drag 100 50 40 50; 8 rclick 40 50", 1);
    plat::testing::ResetWindows();
    WNDCLASSA description{};
    description.lpfnWndProc = DefWindowProcA;
    description.lpszClassName = "DInputDragWindow";
    RegisterClassA(&description);
    HWND main = CreateWindowExA(0, "DInputDragWindow", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                                nullptr, nullptr, nullptr, nullptr);
    unsetenv("TALVERI_PLATFORM_INPUT");
    ASSERT_NE(main, nullptr);
    plat::testing::BringToForeground(main);
    IDirectInputDevice8A* mouse = Open(di::DefaultMouse());
    ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse2), DI_OK);
    ASSERT_EQ(mouse->SetCooperativeLevel(main, DISCL_FOREGROUND | DISCL_NONEXCLUSIVE), DI_OK);
    DIPROPDWORD property{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 64};
    ASSERT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &property.diph), DI_OK);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    using Elements = std::vector<std::pair<DWORD, LONG>>;
    // Empties the buffer into pairs of offset and value, so a comparison with a list checks that
    // nothing extra was queued in that turn.
    const auto Read = [mouse]() {
        Elements elements;
        for (;;) {
            DIDEVICEOBJECTDATA element;
            DWORD count = 1;
            if (mouse->GetDeviceData(sizeof(element), &element, &count, 0) != DI_OK || count == 0)
                return elements;
            elements.emplace_back(element.dwOfs, static_cast<LONG>(element.dwData));
        }
    };
    MSG message;
    // Advances the script by one turn. The message itself is ignored.
    const auto Turn = [&message]() { PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); };
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    POINT start{};
    // Read before any turn runs, as the first motion is relative to this position.
    GetCursorPos(&start);
    Turn();
    Turn();
    Elements kPress;
    if (origin.x + 100 != start.x)
        kPress.emplace_back(DIMOFS_X, origin.x + 100 - start.x);
    if (origin.y + 50 != start.y)
        kPress.emplace_back(DIMOFS_Y, origin.y + 50 - start.y);
    kPress.emplace_back(DIMOFS_BUTTON0, 0x80);
    EXPECT_EQ(Read(), kPress);
    // 60 to the left in four turns, the button held; released with the last step.
    for (int i = 0; i < 3; ++i) {
        // Turns 3, 4 and 5. The whole way is 40 - 100 = -60, split over four turns into -15 each.
        // No button element appears, because the button's state does not change while it is held.
        Turn();
        EXPECT_EQ(Read(), (Elements{{DIMOFS_X, -15}})) << "turn " << 3 + i;
    }
    // Turn 6: the last step comes before the release in the buffer, so a program sees the drag end
    // at its final position.
    Turn();
    EXPECT_EQ(Read(), (Elements{{DIMOFS_X, -15}, {DIMOFS_BUTTON0, 0}}));
    // The right click where the drag ended: no motion, the second button down, then up at the next turn's read.
    Turn();
    // Turn 8, where the right click is due. Reading after turns 7 and 8 together also shows that
    // the idle turn queued nothing.
    Turn();
    EXPECT_EQ(Read(), (Elements{{DIMOFS_BUTTON1, 0x80}}));
    Turn();
    EXPECT_EQ(Read(), (Elements{{DIMOFS_BUTTON1, 0}}));
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, origin.x + 40);
    EXPECT_EQ(cursor.y, origin.y + 50);
    mouse->Release();
}

// Queue contents are counted exactly here, so a changed element order or an extra element per move
// breaks the numbers below.
TEST_F(DirectInput8Test, MouseBufferKeepsItsSizeReportsOverflowAndFlushes)
{
    IDirectInputDevice8A* mouse = OpenMouse(4);
    // A move on three axes makes three elements, X, Y and Z in that order; the button makes the
    // fourth and fills the buffer without overflowing it.
    di::QueueMouseMove(di::DefaultMouse(), 3, -2, 120);
    di::QueueMouseButton(di::DefaultMouse(), 1, true);
    DIDEVICEOBJECTDATA element;
    DWORD count = 1;
    ASSERT_EQ(mouse->GetDeviceData(sizeof(element), &element, &count, 0), DI_OK);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(element.dwOfs, static_cast<DWORD>(DIMOFS_X));
    EXPECT_EQ(static_cast<LONG>(element.dwData), 3);
    // the wrong element size
    EXPECT_EQ(mouse->GetDeviceData(sizeof(element) - 1, &element, &count, 0), DIERR_INVALIDPARAM);
    // flush the three left
    count = INFINITE;
    // A null array with a count of INFINITE discards what is buffered and reports how many went.
    // The 3 also proves that the refused call above took nothing out.
    ASSERT_EQ(mouse->GetDeviceData(sizeof(element), nullptr, &count, 0), DI_OK);
    EXPECT_EQ(count, 3u);

    // six elements into a buffer of four: the oldest two are lost
    for (int b = 0; b < 6; ++b)
        di::QueueMouseButton(di::DefaultMouse(), b, true);
    count = 1;
    // The overflow is reported along with data, not in place of it: an element is still delivered.
    // DI_BUFFEROVERFLOW is a success code, so SUCCEEDED alone would not reveal the loss.
    EXPECT_EQ(mouse->GetDeviceData(sizeof(element), &element, &count, 0), DI_BUFFEROVERFLOW);
    // Buttons 0 to 5 were queued and 0 and 1 dropped, so button 2 is now the oldest.
    EXPECT_EQ(element.dwOfs, static_cast<DWORD>(DIMOFS_BUTTON0 + 2));
    EXPECT_EQ(element.dwData, 0x80u);
    count = 1;
    // The overflow is reported once; the next read is plain DI_OK and goes on with button 3.
    EXPECT_EQ(mouse->GetDeviceData(sizeof(element), &element, &count, 0), DI_OK);
    EXPECT_EQ(element.dwOfs, static_cast<DWORD>(DIMOFS_BUTTON0 + 3));
    // the buffer size cannot change while acquired
    DIPROPDWORD property{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 64};
    EXPECT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &property.diph), DIERR_ACQUIRED);
    mouse->Release();
}

TEST_F(DirectInput8Test, PadsNeedAnActionMapAndCarryItsApplicationData)
{
    di::DeviceId pad = di::Attach({DI8DEVTYPE_GAMEPAD, "Pad", "Pad 1", {{GUID_XAxis, "X", 1}}, false});
    // The last value, true, makes this device refuse action maps; it is still enumerated like the
    // others.
    di::DeviceId refusing = di::Attach({DI8DEVTYPE_JOYSTICK, "Old", "Old 1", {}, true});
    // The first value of an action is the program's own number, 7 or 9 here. It comes back as
    // uAppData with that action's input.
    DIACTIONA actions[2] = {{7, 0x9024204, 0, "Horz", {}, 0, 0}, {9, 0xFF004400, 0, "Up", {}, 0, 0}};
    DIACTIONFORMATA format{};
    format.dwSize = sizeof(format);
    format.dwActionSize = sizeof(DIACTIONA);
    // Four bytes of data for each of the two actions.
    format.dwDataSize = 8;
    format.dwNumActions = 2;
    format.rgoAction = actions;
    format.dwBufferSize = 2;

    struct Seen
    {
        std::vector<std::string> names;
    } seen;
    ASSERT_EQ(input->EnumDevicesBySemantics(
                  nullptr, &format,
                  [](LPCDIDEVICEINSTANCEA device, LPDIRECTINPUTDEVICE8A, DWORD, DWORD, LPVOID context) -> BOOL {
                      static_cast<Seen*>(context)->names.push_back(device->tszProductName);
                      return DIENUM_CONTINUE;
                  },
                  &seen, 0),
              DI_OK);
    // Enumeration by semantics leaves out neither the devices without matching controls nor the
    // one that refuses a map; choosing among them is left to the program.
    EXPECT_EQ(seen.names, (std::vector<std::string>{"Keyboard", "Mouse", "Pad", "Old"}));
    // The format passed to the enumeration is recorded, action names included, so a test can
    // inspect what a program asked for.
    ASSERT_EQ(di::Formats().size(), 1u);
    EXPECT_EQ(di::Formats()[0].actions[1].name, "Up");

    IDirectInputDevice8A* old = Open(refusing);
    EXPECT_EQ(old->BuildActionMap(&format, nullptr, 0), DIERR_INVALIDPARAM);
    old->Release();

    IDirectInputDevice8A* device = Open(pad);
    // A copy, so the good format stays intact for the calls below. With eight-byte pointers
    // sizeof(DIACTIONA) is 8 + 4 + 4 + 8 + 16 + 4 + 4 = 48, and 40 is refused as the wrong size.
    DIACTIONFORMATA wrongSize = format;
    wrongSize.dwActionSize = 40;
    EXPECT_EQ(device->BuildActionMap(&wrongSize, nullptr, 0), DIERR_INVALIDPARAM);
    // The failed build left no map behind. A pad without one cannot be acquired, just as a
    // keyboard without a data format cannot.
    EXPECT_EQ(device->Acquire(), DIERR_INVALIDPARAM);
    // Build, set, then acquire: the map has to be in place before the device is taken.
    ASSERT_EQ(device->BuildActionMap(&format, nullptr, 0), DI_OK);
    ASSERT_EQ(device->SetActionMap(&format, nullptr, 0), DI_OK);
    ASSERT_EQ(device->Acquire(), DI_OK);
    EXPECT_EQ(device->Poll(), DI_NOEFFECT);
    // The second argument is the action's index in the format, not its application data: index 1
    // comes back as 9 and index 0 as 7. Elements arrive in the order queued, not in the order of
    // the actions.
    di::QueuePadElement(pad, 1, 0x80);
    di::QueuePadElement(pad, 0, static_cast<DWORD>(-40));
    DIDEVICEOBJECTDATA elements[17];
    DWORD count = 17;
    ASSERT_EQ(device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), elements, &count, 0), DI_OK);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(elements[0].uAppData, 9u);
    EXPECT_EQ(elements[1].uAppData, 7u);
    // dwData is unsigned, so a negative axis value has to be cast back to LONG.
    EXPECT_EQ(static_cast<LONG>(elements[1].dwData), -40);

    // unplugged until plugged in again
    di::Detach(pad);
    EXPECT_EQ(device->Poll(), DIERR_UNPLUGGED);
    EXPECT_EQ(device->Acquire(), DIERR_UNPLUGGED);
    di::Reattach(pad);
    // The action map survives the unplugging: Acquire succeeds again without another SetActionMap.
    EXPECT_EQ(device->Acquire(), DI_OK);
    device->Release();
}

TEST_F(DirectInput8Test, InjectedResultsAnswerOncePerCallAndTheLogKeepsArguments)
{
    IDirectInputDevice8A* mouse = Open(di::DefaultMouse());
    di::InjectResult(di::DefaultMouse(), di::Method::SetDataFormat, DIERR_GENERIC);
    // The last argument is how many calls get the injected result. Without it, as in the line
    // above, one call does.
    di::InjectResult(di::DefaultMouse(), di::Method::Acquire, DIERR_NOTACQUIRED, 2);
    EXPECT_EQ(mouse->SetDataFormat(&c_dfDIMouse2), DIERR_GENERIC);
    EXPECT_EQ(mouse->SetDataFormat(&c_dfDIMouse2), DI_OK);
    EXPECT_EQ(mouse->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    EXPECT_EQ(mouse->Acquire(), DIERR_NOTACQUIRED);
    EXPECT_EQ(mouse->Acquire(), DIERR_NOTACQUIRED);
    // The third call gets the real answer, which needs the format and level set above; the
    // injected results did not disturb them.
    EXPECT_EQ(mouse->Acquire(), DI_OK);
    DIPROPDWORD property{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 2500};
    // a property header of the wrong size
    property.diph.dwHeaderSize = 8;
    // Refused for its header size of 8, yet still logged with its value, as the check on 2500
    // below shows.
    EXPECT_EQ(mouse->SetProperty(DIPROP_DEADZONE, &property.diph), DIERR_INVALIDPARAM);
    auto levels = di::CallsOf("SetCooperativeLevel");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].device, di::DefaultMouse());
    // For SetCooperativeLevel the first logged argument is the flags; for SetProperty the value is
    // the second.
    EXPECT_EQ(levels[0].args[0], DISCL_EXCLUSIVE | DISCL_FOREGROUND);
    auto properties = di::CallsOf("SetProperty");
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].args[1], 2500);
    mouse->Release();
}

TEST_F(DirectInput8Test, ConfigureDevicesChecksItsParametersAndAnswersAsSteered)
{
    DIACTIONFORMATA format{};
    format.dwSize = sizeof(format);
    format.dwActionSize = sizeof(DIACTIONA);
    DICONFIGUREDEVICESPARAMSA params{};
    // The structure's size is checked before the steered answer can matter; setting it to 4
    // further down is enough to have the call refused.
    params.dwSize = sizeof(params);
    params.dwcUsers = 1;
    params.dwcFormats = 1;
    params.lprgFormats = &format;
    params.hwnd = window;
    EXPECT_EQ(input->ConfigureDevices(nullptr, &params, DICD_EDIT, nullptr), DI_OK);
    di::SetConfigureResult(DIERR_GENERIC);
    EXPECT_EQ(input->ConfigureDevices(nullptr, &params, DICD_EDIT, nullptr), DIERR_GENERIC);
    params.dwSize = 4;
    EXPECT_EQ(input->ConfigureDevices(nullptr, &params, DICD_EDIT, nullptr), DIERR_INVALIDPARAM);
    // Three calls were made but two are recorded: the steered failure counts, while the call
    // refused for its parameters does not.
    ASSERT_EQ(di::Configures().size(), 2u);
    EXPECT_EQ(di::Configures()[0].flags, static_cast<DWORD>(DICD_EDIT));
    EXPECT_EQ(di::Configures()[0].params.hwnd, window);
}

} // namespace
