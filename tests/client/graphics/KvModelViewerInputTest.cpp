// The model viewer's mouse input through the client input state: the right button turns the
// orbit, the left raises it (and in mode 1 slides it sideways), the wheel zooms.

#include "client/graphics/KvInputState.h"
#include "client/graphics/KvModelViewer.h"

#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "tests/engine/collision/InputFixture.h"
#include "tests/engine/system/NiTestRenderer.h"

#include <gtest/gtest.h>

namespace {

namespace di = plat::testing::dinput;
using talveri::test::InputSystemTest;
using talveri::test::NiTestRenderer;
using talveri::test::TestBufferData;

// Drives a viewer that is never initialized with synthetic mouse input. Queued buttons and cursor
// moves pass through the input system into the shared input state, which UpdateInput then reads to
// change the orbit. Each step therefore needs a Frame before its effect can be seen.
class KvModelViewerInputTest : public InputSystemTest
{
protected:
    void SetUp() override
    {
        InputSystemTest::SetUp();
        // The default target and the window are both 1024 x 768, and the expected values below
        // count one cursor pixel as one unit.
        m_kRenderer.m_spDefaultGroup = NiRenderTargetGroup::Create(
            Ni2DBuffer::Create(1024, 768, new TestBufferData(&NiPixelLayout::A8R8G8B8)), &m_kRenderer, false);
        plat::testing::ResizeWindow(window, 1024, 768);
        m_pkSystem = Start();
        m_pkSystem->OpenKeyboard();
        m_pkSystem->OpenMouse();
        InitInputState(&m_kRenderer, window, nullptr);
        MoveTo(500, 400);
        Frame();
        // Input needs a model; no scene is needed to steer the orbit.
        m_kViewer.m_spModel = new KvAvatar;
    }
    void TearDown() override
    {
        m_kViewer.m_spModel = nullptr;
        ShutdownInputState();
        // Only forgotten, not deleted: the pointer came from the base fixture's Start.
        m_pkSystem = nullptr;
        m_kRenderer.m_spDefaultGroup = nullptr;
        InputSystemTest::TearDown();
    }
    void MoveTo(int iX, int iY)
    {
        // MoveCursor takes screen coordinates, so the client position is converted first.
        POINT kPoint{iX, iY};
        ClientToScreen(window, &kPoint);
        plat::testing::MoveCursor(kPoint.x, kPoint.y);
    }
    void Frame()
    {
        // Devices are polled before the input state reads them; time advances 1/60 s a call,
        // starting at 1/60.
        m_pkSystem->UpdateAllDevices();
        ++m_iFrame;
        UpdateInputState(m_pkSystem, static_cast<float>(m_iFrame) / 60.0f);
    }

    NiTestRenderer m_kRenderer;
    NiDI8InputSystem* m_pkSystem = nullptr;
    int m_iFrame = 0;
    KvModelViewer m_kViewer;
};

TEST_F(KvModelViewerInputTest, ButtonsChooseWhatTheCursorMoves)
{
    struct Case
    {
        const char* what;
        int button; // held while the cursor moves by (dx, dy); -1 none
        int dx, dy;
        uint8_t mode;
        float pitch, yaw, height, pan;
    };
    // Turning gives pitch 20 x 0.007 = 0.14 and yaw 10 x 0.0105 = 0.105; raising gives 130 + 20 /
    // 2 = 140, while the pan takes the full 10.
    const Case cases[] = {
        {"no button: nothing", -1, 30, 20, 0, 0, 0, 130, 0},
        {"right button turns", 1, 10, 20, 0, 0.14f, 0.105f, 130, 0},
        {"left button raises by half the movement", 0, 10, 20, 0, 0, 0, 140, 0},
        {"left button in mode 1 also slides", 0, 10, 20, 1, 0, 0, 140, 10},
        {"the pan stops at its limit", 0, 300, 0, 1, 0, 0, 130, 100},
    };
    for (const Case& c : cases) {
        // Restores the angles, height 130 (range 0 to 300) and pan 0 (range -100 to 100), so cases
        // do not add up.
        m_kViewer.SetCameraParams(0, 0, 400, 100, 700, 130, 0, 300, 0, -100, 100);
        if (c.button >= 0)
            di::QueueMouseButton(di::DefaultMouse(), c.button, true);
        // The press is taken in with the cursor still at rest, so the next frame holds the whole
        // movement with the button already down.
        Frame();
        MoveTo(500 + c.dx, 400 + c.dy);
        Frame();
        m_kViewer.UpdateInput(1.0f / 60.0f, 0, c.mode);
        EXPECT_NEAR(m_kViewer.m_fPitch, c.pitch, 1e-5f) << c.what;
        EXPECT_NEAR(m_kViewer.m_fYaw, c.yaw, 1e-5f) << c.what;
        EXPECT_NEAR(m_kViewer.m_fHeight, c.height, 1e-4f) << c.what;
        EXPECT_NEAR(m_kViewer.m_fPan, c.pan, 1e-4f) << c.what;
        // Without a model the mode would stay 0, so the mode 1 cases also show that the input was
        // accepted.
        EXPECT_EQ(m_kViewer.m_ucInputMode, c.mode) << c.what;
        if (c.button >= 0)
            di::QueueMouseButton(di::DefaultMouse(), c.button, false);
        MoveTo(500, 400);
        Frame();
        // The second frame sees no cursor movement, so the jump back does not leak into the next
        // case.
        Frame();
    }
}

} // namespace
