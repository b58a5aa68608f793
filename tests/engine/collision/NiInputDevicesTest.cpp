#include "engine/collision/NiDI8InputSystem.h"

#include "engine/collision/NiInputDI8Keyboard.h"
#include "tests/engine/collision/InputFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

namespace di = plat::testing::dinput;
using talveri::test::InputSystemTest;

// Opens a keyboard, a mouse and a game pad on one system and feeds them simulated DirectInput
// data, then checks the state they show. One UpdateAllDevices is one frame: it reads what was
// queued since the last one, refreshes the values and marks buttons and keys that changed as
// pressed or released. Failures are covered too: lost focus, an overfull mouse buffer and an
// unplugged pad. Some pad tests skip the queue and set axes and buttons directly to reach the dead
// zone and the press threshold.
class NiInputDevicesTest : public InputSystemTest
{
protected:
    void SetUp() override
    {
        InputSystemTest::SetUp();
        // The pad is attached before the system starts, so that it is there when OpenGamePad(0, 0)
        // asks for it.
        pad = di::Attach(Pad("Pad"));
        pkSystem = Start();
        pkKeyboard = pkSystem->OpenKeyboard();
        pkMouse = pkSystem->OpenMouse();
        pkPad = pkSystem->OpenGamePad(0, 0);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use the
        // three pointers without checking them.
        ASSERT_TRUE(pkKeyboard && pkMouse && pkPad);
    }

    di::DeviceId pad = -1;
    NiDI8InputSystem* pkSystem = nullptr;
    NiInputKeyboard* pkKeyboard = nullptr;
    NiInputMouse* pkMouse = nullptr;
    NiInputGamePad* pkPad = nullptr;
};

TEST_F(NiInputDevicesTest, KeyCodesNumberTheDikValuesInOrder)
{
    // every DIK value of the table in ascending order, each the next key code
    auto* pkDI8 = static_cast<NiInputDI8Keyboard*>(pkKeyboard);
    // Counting starts at 1 because key code 0 stands for a DIK value that is not known.
    unsigned int uiExpected = 1;
    for (unsigned int uiDik = 0; uiDik < 256; ++uiDik) {
        const bool bKnown = std::strcmp(GetKeyName(uiDik), "*** UNKNOWN ***") != 0;
        EXPECT_EQ(pkDI8->MapKey(uiDik), bKnown ? uiExpected : 0u) << uiDik;
        if (bKnown) {
            // The table is the inverse of MapKey: indexed by key code, it gives the DIK value
            // back.
            EXPECT_EQ(g_aucNiInputKeyDik[uiExpected], uiDik);
            ++uiExpected;
        }
    }
    // The known keys have the codes 1 to 144, so the counter ends one past the last.
    EXPECT_EQ(uiExpected, 145u);
    // Gaps use up no code. 0x53 has code 83, 0x54 and 0x55 are unknown, so 0x56 gets 84. From
    // there on key code and DIK value differ.
    struct Case
    {
        unsigned int uiDik, uiCode;
        const char* pcName;
    } const akCases[] = {
        {0x01, 1, "DIK_ESCAPE"},      {0x53, 83, "DIK_DECIMAL"},      {0x54, 0, "*** UNKNOWN ***"},
        {0x56, 84, "DIK_OEM_102"},    {0x9C, 106, "DIK_NUMPADENTER"}, {0xED, 144, "DIK_MEDIASELECT"},
        {0xEE, 0, "*** UNKNOWN ***"}, {0x00, 0, "*** UNKNOWN ***"},   {0xB8, 118, "DIK_RMENU"},
    };
    for (const Case& c : akCases) {
        EXPECT_EQ(pkDI8->MapKey(c.uiDik), c.uiCode);
        EXPECT_STREQ(GetKeyName(c.uiDik), c.pcName);
    }
}

TEST_F(NiInputDevicesTest, KeyboardEdgesModifiersAndCapsLock)
{
    // Modifier bits used here: 0x40 for left shift, 0x100 for the caps lock key and 0x2 for right
    // control. The last row gives 0x102, because caps lock is still held from the row before while
    // left shift is let go.
    struct Frame
    {
        int iPress, iRelease; // DIK values, -1 none
        bool bADown, bAPressed, bAReleased;
        unsigned int uiModifiers;
        bool bCaps;
    } const akFrames[] = {
        {DIK_A, -1, true, true, false, 0, false},               // press shows one edge
        {DIK_LSHIFT, -1, true, false, false, 0x40, false},      // held: no edge; shift sets its bit
        {DIK_CAPITAL, -1, true, false, false, 0x140, true},     // caps lock toggles the flag
        {-1, DIK_CAPITAL, true, false, false, 0x40, true},      // the bit follows the key, the flag stays
        {DIK_CAPITAL, DIK_A, false, false, true, 0x140, false}, // second press: flag back
        {DIK_RCONTROL, DIK_LSHIFT, false, false, false, 0x102, false},
    };
    // Key code, not DIK value, though the two are equal for A: DIK_A is 0x1E, which is 30.
    const unsigned int uiA = 30;
    // The array lives across the rows, since a row names only the keys that change and the whole
    // keyboard state is queued for each frame.
    std::array<BYTE, 256> state{};
    for (const Frame& f : akFrames) {
        // DirectInput marks a key as down by the high bit of its byte.
        if (f.iPress >= 0)
            state[f.iPress] = 0x80;
        if (f.iRelease >= 0)
            state[f.iRelease] = 0;
        di::QueueKeyboardState(di::DefaultKeyboard(), state);
        ASSERT_EQ(pkSystem->UpdateAllDevices(), 0u);
        EXPECT_EQ(pkKeyboard->KeyIsDown(uiA), f.bADown);
        EXPECT_EQ(pkKeyboard->KeyWasPressed(uiA), f.bAPressed);
        EXPECT_EQ(pkKeyboard->KeyWasReleased(uiA), f.bAReleased);
        EXPECT_EQ(pkKeyboard->GetModifiers(), f.uiModifiers);
        EXPECT_EQ(pkKeyboard->GetCapsLock(), f.bCaps);
    }
    // Code 0 belongs to no key and reads as not down.
    EXPECT_FALSE(pkKeyboard->KeyIsDown(0));
}

TEST_F(NiInputDevicesTest, ALostKeyboardReacquiresAndShowsNoEdges)
{
    di::PressKey(di::DefaultKeyboard(), DIK_A);
    ASSERT_EQ(pkSystem->UpdateAllDevices(), 0u);
    ASSERT_TRUE(pkKeyboard->KeyWasPressed(30));
    plat::testing::SendToBackground();
    // The key is let go while the window is in the background, so the device cannot see it yet.
    di::ReleaseKey(di::DefaultKeyboard(), DIK_A);
    // Clears the log so that the count below covers this one update.
    di::ClearCalls();
    EXPECT_EQ(pkSystem->UpdateAllDevices(), NIIERR_DEVICELOST);
    EXPECT_EQ(di::CallsOf("Acquire").size(), 3u); // the keyboard's retry, the mouse's read and the pad's
    // A failed read keeps the last known state but drops the edges. The press of the frame before
    // must not be reported a second time.
    EXPECT_TRUE(pkKeyboard->KeyIsDown(30));
    EXPECT_FALSE(pkKeyboard->KeyWasPressed(30));
    EXPECT_FALSE(pkKeyboard->KeyWasReleased(30));
    EXPECT_EQ(pkSystem->AcquireAllDevices(), NIIERR_DEVICELOST);
    plat::testing::BringToForeground(window);
    EXPECT_EQ(pkSystem->AcquireAllDevices(), 0u);
    EXPECT_EQ(pkSystem->UpdateAllDevices(), 0u);
    // The kept state still said down, so the first good read after reacquiring finds the key up
    // and reports the release that happened in the background.
    EXPECT_TRUE(pkKeyboard->KeyWasReleased(30));
}

TEST_F(NiInputDevicesTest, MouseSumsMotionAndKeepsButtonEdgesOfOneFrame)
{
    const di::DeviceId mouse = di::DefaultMouse();
    di::QueueMouseMove(mouse, 3, 4, 120);
    di::QueueMouseMove(mouse, -1, 2, 0);
    di::QueueMouseButton(mouse, 0, true);
    ASSERT_EQ(pkSystem->UpdateAllDevices(), 0u);
    int iX, iY, iWheel;
    // The deltas are the sums over the frame: 3 - 1 = 2, 4 + 2 = 6 and 120 + 0 = 120.
    pkMouse->GetPositionDelta(iX, iY, iWheel);
    EXPECT_EQ(iX, 2);
    EXPECT_EQ(iY, 6);
    EXPECT_EQ(iWheel, 120);
    EXPECT_TRUE(pkMouse->ButtonWasPressed(0));
    // motion only: the axis holds this frame's motion, the button rolls over
    di::QueueMouseMove(mouse, 5, 0, 0);
    ASSERT_EQ(pkSystem->UpdateAllDevices(), 0u);
    EXPECT_EQ(pkMouse->GetAxisValue(0), 5);
    EXPECT_EQ(pkMouse->GetAxisValue(1), 0);
    EXPECT_TRUE(pkMouse->ButtonIsDown(0));
    EXPECT_FALSE(pkMouse->ButtonWasPressed(0));
    // a press and a release of button 1 in one frame: a release edge, no press edge
    di::QueueMouseButton(mouse, 1, true);
    di::QueueMouseButton(mouse, 1, false);
    ASSERT_EQ(pkSystem->UpdateAllDevices(), 0u);
    EXPECT_FALSE(pkMouse->ButtonIsDown(1));
    EXPECT_FALSE(pkMouse->ButtonWasPressed(1));
    EXPECT_TRUE(pkMouse->ButtonWasReleased(1));
    // DirectInput mice have at most eight buttons, 0 to 7. An index past them reads as not down.
    EXPECT_FALSE(pkMouse->ButtonIsDown(8));
    // the keyboard's modifiers reach the mouse from bit 8
    di::PressKey(di::DefaultKeyboard(), DIK_LCONTROL);
    ASSERT_EQ(pkSystem->UpdateAllDevices(), 0u);
    // Button 0 is still held from the first frame and gives the low bit. Left control is 0x1 among
    // the keyboard's modifiers and arrives shifted by 8, which makes 0x101 in all.
    EXPECT_EQ(pkMouse->GetModifiers(), 0x1u | (0x1u << 8));
}

TEST_F(NiInputDevicesTest, MoreThanSixtyFourMouseEventsApplyNothing)
{
    const di::DeviceId mouse = di::DefaultMouse();
    // The button event is the oldest of 71, so it would be among the first 64 read. It must be
    // dropped with the rest, not applied in part.
    di::QueueMouseButton(mouse, 2, true);
    for (int i = 0; i < 70; ++i)
        di::QueueMouseMove(mouse, 1, 0, 0);
    // The overflow does not show in the result of UpdateAllDevices. Only the mouse's own
    // GetLastError tells of it, and the next good frame resets that to 0.
    EXPECT_EQ(pkSystem->UpdateAllDevices(), 0u);
    EXPECT_EQ(pkMouse->GetLastError(), NIIERR_GENERIC);
    EXPECT_EQ(pkMouse->GetAxisValue(0), 0);
    EXPECT_FALSE(pkMouse->ButtonIsDown(2));
    // flushed: the next frame is empty
    di::ClearCalls();
    EXPECT_EQ(pkSystem->UpdateAllDevices(), 0u);
    EXPECT_EQ(pkMouse->GetLastError(), 0u);
    EXPECT_EQ(pkMouse->GetAxisValue(0), 0);
}

TEST_F(NiInputDevicesTest, MouseRefusedInTheBackground)
{
    plat::testing::SendToBackground();
    di::QueueMouseMove(di::DefaultMouse(), 4, 0, 0);
    // Unlike an overflow, a lost device does reach the return value of the update.
    EXPECT_EQ(pkSystem->UpdateAllDevices(), NIIERR_DEVICELOST);
    EXPECT_EQ(pkMouse->GetLastError(), NIIERR_DEVICELOST);
    EXPECT_EQ(pkMouse->GetAxisValue(0), 0);
    EXPECT_EQ(pkMouse->Acquire(), NIIERR_DEVICELOST);
    EXPECT_FALSE(di::IsAcquired(di::DefaultMouse()));
}

TEST_F(NiInputDevicesTest, PadAxesFollowTheDeadZoneTable)
{
    // Raw values from -20 to 20 give 0, and the rest is stretched so that 100 stays 100. The two
    // sides are not mirror images: 30 gives 12 but -30 gives -13. Inverting negates the raw value
    // before the lookup, so 30 inverted gives -13, not -12.
    struct Case
    {
        int iRaw, iValue, iInverted; // the inverted value is that of -raw
    } const akCases[] = {
        {-100, -100, 100}, {-30, -13, 12}, {-20, 0, 0},   {0, 0, 0},        {20, 0, 0},
        {21, 1, -2},       {30, 12, -13},  {60, 49, -50}, {100, 100, -100},
    };
    for (const Case& c : akCases) {
        pkPad->SetInvertMask(0);
        pkPad->SetAxis(0, c.iRaw);
        EXPECT_EQ(pkPad->GetAxisValue(0), c.iValue) << c.iRaw;
        pkPad->SetInvertMask(1);
        pkPad->SetAxis(0, c.iRaw);
        EXPECT_EQ(pkPad->GetAxisValue(0), c.iInverted) << c.iRaw;
    }
    pkPad->SetInvertMask(0);
    pkPad->SetAxis(3, 100);
    // The high half of a stick code picks the stick and the low half its axis, counted from 1.
    // 0x20002 is the second axis of stick 2, which is axis (2 - 1) * 2 + 1 = 3. A third axis does
    // not exist and reads as 0.
    EXPECT_EQ(pkPad->GetAxisValueByStick(0x20002), 100);
    EXPECT_EQ(pkPad->GetAxisValueByStick(0x20003), 0);
    int iH, iV;
    pkPad->GetStickValues(0x20000, iH, iV);
    EXPECT_EQ(iV, 100);
    EXPECT_EQ(pkPad->GetAxisValue(8), 0);
}

TEST_F(NiInputDevicesTest, PadButtonsThresholdAndPressedMask)
{
    // 32 is the lowest value that counts as down, and 31 below is already up. Button 4 is bit 4 of
    // the masks, which is 0x10.
    pkPad->SetButton(4, 32);
    EXPECT_TRUE(pkPad->ButtonIsDown(4));
    EXPECT_EQ(pkPad->GetPressedMask(), 0x10u);
    pkPad->UpdateDevice(); // a new frame clears the pressed mask
    pkPad->SetButton(4, 200);
    EXPECT_EQ(pkPad->GetPressedMask() & 0x10u, 0u); // already held
    pkPad->SetButton(4, 31);
    EXPECT_FALSE(pkPad->ButtonIsDown(4));
    EXPECT_EQ(pkPad->GetDownMask(), 0u);
    EXPECT_FALSE(pkPad->ButtonIsDown(16));
    EXPECT_EQ(pkPad->GetButtonValue(16), 0u);
}

TEST_F(NiInputDevicesTest, PadDPadDirectionsButtonsAndUnplugging)
{
    // Queues the given pairs of action and value for the pad, then runs one update, so each call
    // is one frame.
    auto Frame = [&](std::initializer_list<std::pair<UINT_PTR, DWORD>> kElements) {
        for (auto [uiAction, dwValue] : kElements)
            di::QueuePadElement(pad, uiAction, dwValue);
        return pkSystem->UpdateAllDevices();
    };
    // Angles are hundredths of a degree, clockwise from up. Diagonals set two bits: 13500 is right
    // and down, 0x8 | 0x2 = 0xA. 0xFFFFFFFF is the centred D-pad and clears all four.
    struct Case
    {
        DWORD dwAngle;
        unsigned int uiDown; // up, down, left, right bits
    } const akDirections[] = {
        {0, 0x1},     {4500, 0x9},  {9000, 0x8},  {13500, 0xA},    {18000, 0x2},
        {22500, 0x6}, {27000, 0x4}, {31500, 0x5}, {0xFFFFFFFF, 0},
    };
    for (const Case& c : akDirections) {
        ASSERT_EQ(Frame({{8, c.dwAngle}}), 0u);
        EXPECT_EQ(pkPad->GetDownMask() & 0xF, c.uiDown) << c.dwAngle;
    }
    // 0 then 4500: up stays held without a new press, right is pressed
    Frame({{8, 0}});
    Frame({{8, 4500}});
    EXPECT_FALSE(pkPad->ButtonWasPressed(0));
    EXPECT_TRUE(pkPad->ButtonWasPressed(3));
    // 1000 is no direction: nothing changes and the D-pad does not roll over
    Frame({{8, 1000}});
    EXPECT_EQ(pkPad->GetDownMask() & 0xF, 0x9u);
    // The press of the 4500 frame is still reported one frame later, so a D-pad press can be seen
    // in more than one frame.
    EXPECT_TRUE(pkPad->ButtonWasPressed(3));
    // a frame without events rolls everything over
    Frame({});
    EXPECT_FALSE(pkPad->ButtonWasPressed(3));
    // actions 9 to 20 and an axis
    Frame({{19, 1}, {0, static_cast<DWORD>(-100)}});
    EXPECT_TRUE(pkPad->ButtonIsDown(NiInputGamePad::NIGP_A));
    // The element carries a DWORD, so -100 was queued as its unsigned wrap and must come back
    // signed.
    EXPECT_EQ(pkPad->GetAxisValue(0), -100);
    Frame({{19, 0}});
    EXPECT_TRUE(pkPad->ButtonWasReleased(NiInputGamePad::NIGP_A));

    // at most 17 elements a read
    for (int i = 0; i < 20; ++i)
        di::QueuePadElement(pad, 0, 0);
    di::ClearCalls();
    pkSystem->UpdateAllDevices();
    auto reads = di::CallsOf("GetDeviceData");
    // Without this flag the loop would pass even if the pad had never been read, as the log may
    // hold only reads of other devices.
    bool bPadRead = false;
    for (const auto& kCall : reads) {
        if (kCall.device == pad) {
            EXPECT_EQ(kCall.args[2], 17);
            bPadRead = true;
        }
    }
    EXPECT_TRUE(bPadRead);

    // unplugged: status 2, then 0 once plugged in again
    di::Detach(pad);
    pkSystem->UpdateAllDevices();
    EXPECT_EQ(pkPad->GetStatus(), 2);
    EXPECT_EQ(pkPad->GetLastError(), NIIERR_GAMEPAD_LOST);
    di::Reattach(pad);
    // No reopening and no Acquire by the caller: the update alone brings the pad back.
    pkSystem->UpdateAllDevices();
    EXPECT_EQ(pkPad->GetStatus(), 0);
}

} // namespace
