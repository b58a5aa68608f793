/*
 * Drives the keyboard and mouse state through simulated DirectInput devices and a simulated
 * cursor, then checks what the query functions answer. A test feeds keys, buttons or a cursor
 * position, calls Frame, and only then asks, because the answers change with UpdateInputState. The
 * input state is reached through free functions, so the fixture has to start it before a test and
 * shut it down after. Time is counted in frames and not read from a clock, which lets delays and
 * double-click times be checked to the frame.
 */
#include "client/graphics/KvInputState.h"

#include "engine/scene/NiSystemCursor.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "tests/engine/collision/InputFixture.h"
#include "tests/engine/system/NiTestRenderer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace di = plat::testing::dinput;
using talveri::test::InputSystemTest;
using talveri::test::NiTestRenderer;
using talveri::test::TestBufferData;

class KvInputStateTest : public InputSystemTest
{
protected:
    // Window and back buffer get the same size before the state starts, so client coordinates
    // equal back buffer coordinates until a test changes one of them. The null path means no
    // cursor image. The last move gives the tests a known starting position.
    void SetUp() override
    {
        InputSystemTest::SetUp();
        SetBackBuffer(1024, 768);
        plat::testing::ResizeWindow(window, 1024, 768);
        pkSystem = Start();
        pkSystem->OpenKeyboard();
        pkSystem->OpenMouse();
        InitInputState(&kRenderer, window, nullptr);
        MoveTo(0, 0);
    }
    // The state goes first, while the window, the devices and the default group still exist.
    void TearDown() override
    {
        ShutdownInputState();
        pkSystem = nullptr;
        kRenderer.m_spDefaultGroup = nullptr;
        InputSystemTest::TearDown();
    }

    // Replaces the default group with one of the given size. A test that does this after the state
    // has started calls UpdateInputScreenSize next, so that the new size is used.
    void SetBackBuffer(unsigned int uiWidth, unsigned int uiHeight)
    {
        kRenderer.m_spDefaultGroup = NiRenderTargetGroup::Create(
            Ni2DBuffer::Create(uiWidth, uiHeight, new TestBufferData(&NiPixelLayout::A8R8G8B8)), &kRenderer, false);
    }

    // The cursor at a point of the client area.
    void MoveTo(int iX, int iY)
    {
        // The simulated cursor takes screen coordinates, so the client point is converted first.
        POINT kPoint{iX, iY};
        ClientToScreen(window, &kPoint);
        plat::testing::MoveCursor(kPoint.x, kPoint.y);
    }

    // One frame at 60 a second: the devices read what was fed, then the state is updated.
    void Frame()
    {
        pkSystem->UpdateAllDevices();
        ++iFrame;
        // The time is worked out from the frame count instead of being summed up, so rounding
        // errors do not build up. Frame 24 gives 0.4 s.
        UpdateInputState(pkSystem, static_cast<float>(iFrame) / 60.0f);
    }

    NiTestRenderer kRenderer;
    NiDI8InputSystem* pkSystem = nullptr;
    // Runs on through the whole test, even when the state is restarted, so the time passed in does
    // not go back.
    int iFrame = 0;
};

TEST_F(KvInputStateTest, AHeldKeyRepeatsAfterTheDelayAndThenEveryInterval)
{
    // The same number as DIK_A (0x1E); the queries take DirectInput key codes.
    const unsigned int uiA = 30;
    di::PressKey(di::DefaultKeyboard(), DIK_A);
    std::vector<int> kRepeatFrames;
    Frame();
    EXPECT_TRUE(IsKeyPressed(uiA) && IsKeyRepeat(uiA) && IsKeyDown(uiA));
    EXPECT_TRUE(IsAnyKeyPressed() && IsAnyInputPressed());
    // The press was read by the frame before the loop, so i is the number of frames since the
    // press.
    for (int i = 1; i < 60; ++i) {
        Frame();
        EXPECT_TRUE(IsKeyDown(uiA));
        EXPECT_FALSE(IsKeyPressed(uiA));
        if (IsKeyRepeat(uiA))
            kRepeatFrames.push_back(i);
    }
    // 0.4 s after the press (frame 24), then every 0.05 s (three frames at most once a frame)
    ASSERT_FALSE(kRepeatFrames.empty());
    // frame 24 is 0.4 s after the press; single-precision times may put it one frame later
    EXPECT_GE(kRepeatFrames.front(), 24);
    EXPECT_LE(kRepeatFrames.front(), 25);
    for (size_t i = 1; i < kRepeatFrames.size(); ++i)
        EXPECT_EQ(kRepeatFrames[i] - kRepeatFrames[i - 1], 3);
    di::ReleaseKey(di::DefaultKeyboard(), DIK_A);
    Frame();
    EXPECT_TRUE(IsKeyReleased(uiA));
    EXPECT_FALSE(IsKeyDown(uiA) || IsKeyRepeat(uiA) || IsKeyPressed(uiA));
    EXPECT_FALSE(IsKeyDown(145));
}

TEST_F(KvInputStateTest, DoublePressesWithinTheTime)
{
    struct Case
    {
        int iGapFrames;
        bool bSecondDouble, bThirdDouble;
    } const akCases[] = {
        {12, true, false},  // 0.2 s apart: the second is a double press, the third is not
        {18, false, false}, // 0.3 s apart: no double press
    };
    for (const Case& c : akCases) {
        std::vector<bool> kDoubles;
        for (int iPress = 0; iPress < 3; ++iPress) {
            di::PressKey(di::DefaultKeyboard(), DIK_RETURN);
            Frame();
            EXPECT_TRUE(IsEnterPressed());
            kDoubles.push_back(IsKeyDoublePressed(28));
            di::ReleaseKey(di::DefaultKeyboard(), DIK_RETURN);
            // The press frame counts as the first of the gap, so the loop starts at 1: 1 + 11 = 12
            // frames from one press to the next. The release is read by the first of these frames.
            for (int i = 1; i < c.iGapFrames; ++i)
                Frame();
        }
        EXPECT_FALSE(kDoubles[0]);
        EXPECT_EQ(kDoubles[1], c.bSecondDouble);
        EXPECT_FALSE(kDoubles[2]);
        // Keeps the cases apart: the next case's first press comes 12 + 30 = 42 frames, or 0.7 s,
        // after this one's last, too late to pair with it.
        for (int i = 0; i < 30; ++i)
            Frame();
    }
}

TEST_F(KvInputStateTest, ClicksDragsAndDrops)
{
    // The cursor is pressed at (100, 100), moved to the middle point, then to the end point, and
    // released there. An offset of (10, 10) is still a click and (10, 12) is a drag, so the
    // default limit lies between them.
    struct Case
    {
        const char* pcWhat;
        int iMidX, iMidY;
        bool bMidDragging;
        int iEndX, iEndY;
        // Selects which query must answer true on release; the value itself is not compared with
        // the state.
        unsigned char ucRelease; // released 0x04 with clicked 0x20 or dropped 0x80
    } const akCases[] = {
        {"within the distance", 110, 110, false, 110, 110, 0x20},
        {"dragged and dropped", 110, 110, false, 110, 112, 0x80},
        {"back within the distance", 110, 112, true, 105, 105, 0x20},
    };
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.pcWhat);
        MoveTo(100, 100);
        di::QueueMouseButton(di::DefaultMouse(), 0, true);
        Frame();
        ASSERT_TRUE(IsMouseButtonPressed(0));
        EXPECT_TRUE(IsAnyMouseButtonPressed());
        MoveTo(c.iMidX, c.iMidY);
        Frame();
        EXPECT_EQ(IsMouseButtonDragging(0), c.bMidDragging);
        MoveTo(c.iEndX, c.iEndY);
        Frame();
        // The end position had a frame of its own with the button still held, so the release frame
        // brings no movement.
        di::QueueMouseButton(di::DefaultMouse(), 0, false);
        Frame();
        EXPECT_TRUE(IsMouseButtonReleased(0));
        EXPECT_EQ(IsMouseButtonClicked(0), c.ucRelease == 0x20);
        EXPECT_EQ(IsMouseButtonDropped(0), c.ucRelease == 0x80);
        EXPECT_FALSE(IsMouseButtonDragging(0));
        if (c.ucRelease == 0x80) {
            // The order is x from, x to, y from, y to: here from (100, 100) to (110, 112).
            const int* piRect = GetMouseDragRect(0);
            EXPECT_EQ(piRect[0], 100);
            EXPECT_EQ(piRect[1], 110);
            EXPECT_EQ(piRect[2], 100);
            EXPECT_EQ(piRect[3], 112);
        }
        // Puts the next press 34 frames, about 0.57 s, after this one, beyond the 500 ms
        // double-click time.
        for (int i = 0; i < 30; ++i)
            Frame();
    }
    // A button number out of range gives null, not a rectangle.
    EXPECT_EQ(GetMouseDragRect(8), nullptr);
}

TEST_F(KvInputStateTest, TheCursorClampsAndFreezesOutsideAndScalesToTheBackBuffer)
{
    MoveTo(300, 200);
    Frame();
    EXPECT_EQ(GetMouseX(), 300);
    EXPECT_EQ(GetMouseY(), 200);
    di::QueueMouseButton(di::DefaultMouse(), 1, true);
    MoveTo(1100, 200); // beyond the right edge
    Frame();
    EXPECT_EQ(GetMouseX(), 1023);
    // Measured to the clamped position: 1023 - 300 = 723, not 800.
    EXPECT_EQ(GetMouseDeltaX(), 723);
    EXPECT_FALSE(IsMouseButtonDown(1)); // frozen
    MoveTo(500, 200);
    Frame();
    // The press queued while the cursor was outside shows up once it is back inside.
    EXPECT_TRUE(IsMouseButtonDown(1));

    // a back buffer of half the client size halves the position
    SetBackBuffer(512, 384);
    // From here x = 500 * 512 / 1024 = 250 and y = 300 * 384 / 768 = 150.
    UpdateInputScreenSize();
    MoveTo(500, 300);
    Frame();
    EXPECT_EQ(GetMouseX(), 250);
    EXPECT_EQ(GetMouseY(), 150);

    // a zero-sized client area: nothing moves and the buttons freeze
    plat::testing::ResizeWindow(window, 0, 0);
    di::QueueMouseButton(di::DefaultMouse(), 1, false);
    Frame();
    EXPECT_EQ(GetMouseX(), 250);
    EXPECT_EQ(GetMouseDeltaX(), 0);
    // The queued release is not taken over, so the button still reads as held.
    EXPECT_TRUE(IsMouseButtonDown(1));
}

TEST_F(KvInputStateTest, WithoutDevicesEveryStateIsZero)
{
    di::PressKey(di::DefaultKeyboard(), DIK_LSHIFT);
    Frame();
    ASSERT_TRUE(IsShiftDown());
    // Shift is still held here; without its device it must read as up, not stay stuck.
    pkSystem->CloseDevice(pkSystem->GetKeyboard());
    Frame();
    EXPECT_FALSE(IsShiftDown());
    EXPECT_FALSE(IsKeyDown(42));
    // SetUp opens no pad, so the pad queries answer zero as well.
    EXPECT_FALSE(IsPadButtonDown(0));
    EXPECT_EQ(GetPadStick1Y(), 0);
    pkSystem->CloseDevice(pkSystem->GetMouse());
    Frame();
    EXPECT_EQ(GetMouseWheel(), 0);
    EXPECT_FALSE(IsMouseMoving());
}

TEST_F(KvInputStateTest, SettingsIgnoreValuesThatAreNotPositive)
{
    SetRepeatDelay(0.0f);
    SetRepeatDelay(-1.0f);
    // Unlike the repeat delay, the drag distance does accept zero.
    SetDragDistance(0);
    MoveTo(100, 100);
    di::QueueMouseButton(di::DefaultMouse(), 0, true);
    Frame();
    // distance 0: a held button drags at once
    EXPECT_TRUE(IsMouseButtonDragging(0));
    // the delay stayed 0.4 s
    std::vector<int> kRepeats;
    // Had the zero or negative delay been taken, repeats would start before frame 24.
    for (int i = 1; i < 30; ++i) {
        Frame();
        if (IsMouseButtonRepeat(0))
            kRepeats.push_back(i);
    }
    ASSERT_FALSE(kRepeats.empty());
    EXPECT_GE(kRepeats.front(), 24);
    EXPECT_LE(kRepeats.front(), 25);
}

TEST_F(KvInputStateTest, TheDoubleClickTimeComesFromTheWindowArea)
{
    // 500 ms by default: two clicks 0.4 s apart are a double click
    MoveTo(100, 100);
    for (int iClick = 0; iClick < 2; ++iClick) {
        di::QueueMouseButton(di::DefaultMouse(), 0, true);
        Frame();
        EXPECT_EQ(IsMouseButtonDoubleClicked(0), iClick == 1);
        di::QueueMouseButton(di::DefaultMouse(), 0, false);
        // With the press frame this makes 25 frames, about 0.42 s, between clicks. That is too
        // long for a key's double press, which already fails at 0.3 s, but within the time for a
        // mouse button.
        for (int i = 0; i < 24; ++i)
            Frame();
    }
}

TEST_F(KvInputStateTest, TheSoftwareCursorFollowsTheMouseAndDrawsOnlyWhenShown)
{
    // Without a cursor image there is no cursor: the state starts anyway.
    EXPECT_EQ(NiSystemCursor::GetCursor(), nullptr);
    // SetUp already started the state without an image, so it is stopped before starting again
    // with one.
    ShutdownInputState();

    // A cursor image of 13 cells of 32 x 32 pixels (uncompressed 32-bit TGA, top-left origin).
    std::string kTga(18, '\0');
    kTga[2] = 2;
    // Width and height are 16-bit little-endian numbers; 128 fits the low byte and the high bytes
    // stay zero.
    kTga[12] = static_cast<char>(128);
    kTga[14] = static_cast<char>(128);
    kTga[16] = 32;
    // 0x20 sets the top-left origin and 8 is the number of alpha bits.
    kTga[17] = 0x28;
    // A row holds 128 / 32 = 4 cells, so 13 cells need four rows. Kind 4 therefore lands in row 1,
    // column 0.
    kTga.append(128 * 128 * 4, '\x80');
    talveri::test::ScratchFolder kFolder;
    kFolder.Write("cursors.tga", kTga);
    ASSERT_TRUE(InitInputState(&kRenderer, window, (kFolder / "cursors.tga").c_str()));
    NiSystemCursor* pkCursor = NiSystemCursor::GetCursor();
    ASSERT_NE(pkCursor, nullptr);
    EXPECT_TRUE(pkCursor->IsShown());
    int aiRect[4];
    pkCursor->GetRect(aiRect[0], aiRect[1], aiRect[2], aiRect[3]);
    // GetRect gives left, right, top, bottom.
    EXPECT_EQ(std::vector<int>(aiRect, aiRect + 4), (std::vector<int>{0, 1024, 0, 768}));
    // Kind 4 is the first cell of the second row.
    EXPECT_EQ(pkCursor->GetScreenTexture()->GetScreenRect(0)->m_usTexTop, 32);
    EXPECT_EQ(pkCursor->GetScreenTexture()->GetScreenRect(0)->m_usTexLeft, 0);

    ASSERT_TRUE(kRenderer.BeginFrame());
    ASSERT_TRUE(kRenderer.BeginUsingDefaultRenderTargetGroup(0));
    auto Draws = [&]() {
        // Clearing the log first makes the count cover this one draw.
        kRenderer.m_kCalls.clear();
        DrawSoftwareCursor();
        return std::count(kRenderer.m_kCalls.begin(), kRenderer.m_kCalls.end(), "RenderScreenTexture");
    };
    EXPECT_EQ(Draws(), 1);
    ShowSoftwareCursor(false); // as the client does at once
    EXPECT_EQ(Draws(), 0);
    kRenderer.EndUsingRenderTargetGroup();
    kRenderer.EndFrame();

    // The cursor was hidden above, yet its position must keep following the mouse.
    MoveTo(300, 200);
    Frame();
    EXPECT_EQ(pkCursor->GetX(), 300);
    EXPECT_EQ(pkCursor->GetY(), 200);
    EXPECT_EQ(GetMouseX(), 300);
    MoveTo(2000, 900); // clamped to the last pixel, which the cursor takes
    Frame();
    EXPECT_EQ(pkCursor->GetX(), 1023);
    EXPECT_EQ(pkCursor->GetY(), 767);
    EXPECT_EQ(GetMouseX(), 1023);
    EXPECT_EQ(GetMouseY(), 767);

    // A smaller back buffer gives the cursor the new rectangle.
    SetBackBuffer(512, 384);
    UpdateInputScreenSize();
    pkCursor->GetRect(aiRect[0], aiRect[1], aiRect[2], aiRect[3]);
    EXPECT_EQ(std::vector<int>(aiRect, aiRect + 4), (std::vector<int>{0, 512, 0, 384}));
    MoveTo(500, 300);
    Frame();
    EXPECT_EQ(GetMouseX(), 250);
    EXPECT_EQ(pkCursor->GetX(), 250);

    // Shutting down drops the program's cursor.
    ShutdownInputState();
    EXPECT_EQ(NiSystemCursor::GetCursor(), nullptr);
    // Started again so that TearDown finds a running state to shut down, as after the other tests.
    InitInputState(&kRenderer, window, nullptr);
}

} // namespace
