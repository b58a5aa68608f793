// The application's input system: made at start-up from the DirectInput stand-in, refused with
// the client's messages when it or its devices are missing, read once a frame, and seen through
// the client input state and the key configuration on the same frame.

#include "client/app/NiAppFramework.h"
#include "client/app/OptionFiles.h"
#include "client/app/RvClientApplication.h"
#include "client/app/RvClientLog.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvKeyInputState.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTimer.h"
#include "client/graphics/KvInputState.h"
#include "engine/collision/NiDI8InputSystem.h"
#include "engine/dx9/NiDX9RendererLibrary.h"
#include "platform/testing/d3d9.h"
#include "platform/testing/clock.h"
#include "platform/testing/debug.h"
#include "platform/testing/dinput.h"
#include "platform/testing/windowing.h"
#include "tests/support/ScratchFolder.h"

#include <gfc/GApplication.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace niappframeworkinput_test {

namespace di = plat::testing::dinput;
using talveri::test::ScratchFolder;

// Serves as the message table for these tests. SetUp installs it with SetMessageTextSource, so the
// boxes that start-up shows carry these strings, and the start-up test compares them word for
// word. An id outside the three yields null.
const char* MessageText(unsigned int uiId)
{
    switch (uiId) {
    case 40000:
        return "Caption";
    case 40001:
        return "No input system";
    case 40002:
        return "No mouse or keyboard";
    default:
        return nullptr;
    }
}

// Opens the frame's input step to the test.
class TestApplication : public RvClientApplication
{
public:
    using RvClientApplication::UpdateFrameInput;
};

class NiAppFrameworkInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old folder has to be read before the switch, because TearDown returns to it. From
        // here the OutsideOption.txt that a test writes through m_kFolder lies in the working
        // folder.
        m_kOldFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_kFolder.Path());
        // Both option sets outlive a single test, so they are emptied here and again in TearDown.
        // Otherwise a -FullScreen or -ResolutionX left by one test could reach the next.
        GetOutsideOptions().Clear();
        GetInsideOptions().Clear();
        plat::testing::ResetWindows();
        plat::testing::CaptureMessageBoxes(true);
        di::ResetInput();
        NiAppFramework::SetMessageTextSource(&MessageText);
        // The hooks tie the application to the input-state functions that the key test queries.
        // TearDown puts an empty set back, so they don't stay installed for other tests in the
        // process.
        RvClientApplication::InputStateHooks kHooks;
        kHooks.pfnInit = &InitInputState;
        kHooks.pfnShowCursor = &ShowSoftwareCursor;
        kHooks.pfnUpdate = &UpdateInputState;
        kHooks.pfnShutdown = &ShutdownInputState;
        kHooks.pfnScreenSize = &UpdateInputScreenSize;
        RvClientApplication::SetInputStateHooks(kHooks);
        // The start-up's toolkit needs a theme, as the client's entry gives it.
        GRegisterThemeDriver(GThemeDriver{kGStubThemeDriverName, &GCreateStubTheme});
    }
    // Runs even when an ASSERT has ended the test early, so process-wide state is put back here
    // and not at the end of the test bodies.
    void TearDown() override
    {
        GClearThemeDrivers();
        RvClientApplication::SetInputStateHooks(RvClientApplication::InputStateHooks{});
        NiAppFramework::SetMessageTextSource(nullptr);
        RvTaskManager::GetInstance()->Shutdown();
        RvKeyConfig::DestroyInstance();
        RvKeyInputState::GetInstance()->Clear();
        RvClientLog::Close();
        RvTimer::SetClock(nullptr);
        GetOutsideOptions().Clear();
        GetInsideOptions().Clear();
        di::ResetInput();
        plat::testing::ResetDebug();
        plat::testing::ResetWindows();
        // Leaves the scratch folder while m_kFolder still exists, since the members are destroyed
        // only after TearDown returns.
        std::filesystem::current_path(m_kOldFolder);
    }

    ScratchFolder m_kFolder;
    std::filesystem::path m_kOldFolder;
    plat::testing::FakeClockScope m_kClock;
};

TEST_F(NiAppFrameworkInputTest, StartUpNeedsTheSystemItsMouseAndItsKeyboard)
{
    struct Case
    {
        const char* name;
        std::function<void()> machine;
        bool started;
        const char* box; // the message shown, or null for none
    } cases[] = {
        {"default machine", [] {}, true, nullptr},
        {"DirectInput cannot be created", [] { di::FailCreate(E_FAIL); }, false, "No input system"},
        // The enumeration did not complete: the status check fails quietly (0x80000030).
        {"enumeration fails", [] { di::FailEnumDevices(E_FAIL); }, false, nullptr},
        {"no mouse",
         [] {
             // The default machine already has a mouse and a keyboard, so everything is detached
             // first. Attaching the keyboard alone then leaves the mouse as the one thing missing.
             di::DetachAll();
             di::DeviceSpec kKeyboard;
             kKeyboard.type = DI8DEVTYPE_KEYBOARD;
             kKeyboard.productName = "Keyboard";
             di::Attach(kKeyboard);
         },
         false, "No mouse or keyboard"},
        {"no keyboard",
         [] {
             di::DetachAll();
             di::DeviceSpec kMouse;
             kMouse.type = DI8DEVTYPE_MOUSE;
             kMouse.productName = "Mouse";
             di::Attach(kMouse);
         },
         false, "No mouse or keyboard"},
    };
    // SetUp runs once for the whole table, so each round resets what the previous one changed. A
    // failed ASSERT leaves the test, and the remaining cases don't run.
    for (const Case& kCase : cases) {
        SCOPED_TRACE(kCase.name);
        di::ResetInput();
        // Each round must start with no captured boxes. A box kept from the DirectInput case would
        // make the no-mouse case count two where it expects one.
        plat::testing::ResetDebug();
        plat::testing::CaptureMessageBoxes(true);
        // Comes after the resets, which would undo it, and before StartUp, which looks for the
        // devices.
        kCase.machine();
        {
            // The inner block destroys the application before the shared task manager and key
            // configuration are shut down below.
            RvClientApplication kApp;
            ASSERT_TRUE(kApp.CreateMainWindow(RvClientApplication::WINDOW_CAPTION, 800, 600));
            EXPECT_EQ(kApp.StartUp(), kCase.started);
            const std::vector<plat::testing::MessageBoxCall> kBoxes = plat::testing::CapturedMessageBoxes();
            if (kCase.box) {
                ASSERT_EQ(kBoxes.size(), 1u);
                EXPECT_EQ(kBoxes[0].text, kCase.box);
                EXPECT_EQ(kBoxes[0].caption, "Caption");
            } else {
                EXPECT_TRUE(kBoxes.empty());
            }
            if (kCase.started) {
                ASSERT_TRUE(kApp.HasInputSystem());
                EXPECT_NE(kApp.GetInputSystem()->GetKeyboard(), nullptr);
                EXPECT_NE(kApp.GetInputSystem()->GetMouse(), nullptr);
                EXPECT_EQ(kApp.GetInputSystem()->GetGamePad(0), nullptr);
            }
            // Terminate is called after a refused start as well, and in both cases no input system
            // may remain.
            kApp.Terminate();
            EXPECT_FALSE(kApp.HasInputSystem());
        }
        RvTaskManager::GetInstance()->Shutdown();
        RvKeyConfig::DestroyInstance();
        RvClientLog::Close();
    }
}

TEST_F(NiAppFrameworkInputTest, TheMouseIsExclusiveOnlyFullScreen)
{
    struct Case
    {
        const char* options;
        unsigned int mouseFlags;
    } cases[] = {
        {"", 0x90000000u},
        {"-FullScreen false\n", 0x90000000u},
        {"-FullScreen true\n", 0x50000000u},
    };
    for (const Case& kCase : cases) {
        SCOPED_TRACE(kCase.options);
        GetOutsideOptions().Clear();
        m_kFolder.Write("OutsideOption.txt", kCase.options);
        RvClientApplication kApp;
        ASSERT_TRUE(kApp.CreateMainWindow(RvClientApplication::WINDOW_CAPTION, 640, 480));
        // The application is never started here; only the parameters it would use are examined.
        // spParams must stay in scope while pkParams, a plain pointer into the same object, is in
        // use.
        NiInputSystem::CreateParamsPtr spParams = kApp.GetInputSystemCreateParams();
        auto* pkParams = NiDynamicCast<NiDI8InputSystem::DI8CreateParams>(spParams.Get());
        ASSERT_NE(pkParams, nullptr);
        EXPECT_EQ(pkParams->m_uiKeyboardFlags, 0x90000000u);
        // Only the mouse word follows the option: an empty file and an explicit false both give
        // 0x90000000, and true gives 0x50000000. The keyboard word is the same in all three cases.
        EXPECT_EQ(pkParams->m_uiMouseFlags, kCase.mouseFlags);
        EXPECT_EQ(pkParams->m_uiReserved, 2u);
        EXPECT_EQ(pkParams->m_iAxisLow, -100);
        EXPECT_EQ(pkParams->m_iAxisHigh, 100);
        EXPECT_EQ(pkParams->m_hOwnerWindow, kApp.GetMainWindow());
        EXPECT_EQ(pkParams->m_spActionMap, nullptr);
    }
}

TEST_F(NiAppFrameworkInputTest, AKeyReadsAsPressedOnTheSameFrameEverywhere)
{
    TestApplication kApp;
    ASSERT_TRUE(kApp.CreateMainWindow(RvClientApplication::WINDOW_CAPTION, 800, 600));
    ASSERT_TRUE(kApp.StartUp());
    const int KEY_A = 30;
    const int ACTION = 3;
    ASSERT_TRUE(RvKeyConfig::GetInstance()->SetBinding(ACTION, KEY_A, 0));

    // Each frame: the devices are read in the tick, the frame's input state before the next one.
    di::PressKey(di::DefaultKeyboard(), DIK_A);
    // Pressed holds for the first frame only, while down lasts as long as the key is held. Frame 0
    // is pressed and down, frame 1 only down, and frame 2, after the release, neither.
    const bool abPressed[] = {true, false, false};
    for (int iFrame = 0; iFrame < 3; ++iFrame) {
        SCOPED_TRACE(iFrame);
        if (iFrame == 2)
            di::ReleaseKey(di::DefaultKeyboard(), DIK_A);
        // The devices are read first and the frame's state is updated second, so a press made
        // before frame 0 is expected in frame 0's checks.
        kApp.UpdateInput();
        kApp.UpdateFrameInput();
        EXPECT_EQ(IsKeyPressed(KEY_A), abPressed[iFrame]);
        EXPECT_EQ(RvKeyConfig::GetInstance()->IsActionPressed(ACTION, false), abPressed[iFrame]);
        EXPECT_EQ(RvKeyInputState::GetInstance()->IsKeyDown(KEY_A), iFrame < 2);
        EXPECT_EQ(IsKeyDown(KEY_A), iFrame < 2);
    }
    kApp.Terminate();
}

TEST_F(NiAppFrameworkInputTest, TheDeviceDialogRunsAFullScreenRendererInAWindow)
{
    namespace sim = plat::testing::d3d9;
    struct Case
    {
        const char* name;
        const char* options;
        HRESULT dialog;
        bool fullScreen;
    } cases[] = {
        {"full screen", "-FullScreen true\n-ResolutionX 800\n-ResolutionY 600\n-Color 32\n", DI_OK, true},
        // The renderer comes back when the dialog fails too.
        {"full screen, dialog fails", "-FullScreen true\n-ResolutionX 800\n-ResolutionY 600\n-Color 32\n", E_FAIL,
         true},
        {"windowed", "-FullScreen false\n", DI_OK, false},
    };
    for (const Case& kCase : cases) {
        SCOPED_TRACE(kCase.name);
        NiDX9Renderer::ReleaseDirect3D();
        sim::Reset();
        NiDX9RendererLibraryInit();
        di::ResetInput();
        GetOutsideOptions().Clear();
        m_kFolder.Write("OutsideOption.txt", kCase.options);
        {
            RvClientApplication kApp;
            // The 320x200 window differs from the 800x600 in the options, so the size checked
            // after the dialog can't have come from the window.
            ASSERT_TRUE(kApp.CreateMainWindow(RvClientApplication::WINDOW_CAPTION, 320, 200));
            ASSERT_TRUE(kApp.CreateRenderer());
            ASSERT_TRUE(kApp.CreateInputSystem());
            di::SetConfigureResult(kCase.dialog);
            // Clearing both logs after the renderer and input system are made leaves only the
            // calls of ConfigureInput to be counted.
            di::ClearCalls();
            sim::ClearLog();
            kApp.ConfigureInput();
            EXPECT_EQ(di::CallsOf("ConfigureDevices").size(), 1u);
            const std::vector<sim::Call> kResets = sim::Calls(sim::Method::Reset);
            if (!kCase.fullScreen) {
                EXPECT_TRUE(kResets.empty());
            } else {
                // Two resets in this order: to a 640x480 window for the dialog, then back to
                // 800x600 full screen, whether the dialog returned DI_OK or E_FAIL. A renderer
                // already in a window is not reset at all.
                ASSERT_EQ(kResets.size(), 2u);
                ASSERT_TRUE(kResets[0].presentParameters.has_value());
                ASSERT_TRUE(kResets[1].presentParameters.has_value());
                EXPECT_TRUE(kResets[0].presentParameters->Windowed);
                EXPECT_EQ(kResets[0].presentParameters->BackBufferWidth, 640u);
                EXPECT_EQ(kResets[0].presentParameters->BackBufferHeight, 480u);
                EXPECT_FALSE(kResets[1].presentParameters->Windowed);
                EXPECT_EQ(kResets[1].presentParameters->BackBufferWidth, 800u);
                EXPECT_EQ(kResets[1].presentParameters->BackBufferHeight, 600u);
                EXPECT_EQ(kApp.GetFrameBufferWidth(), 800);
            }
            kApp.Terminate();
        }
        RvTaskManager::GetInstance()->Shutdown();
        RvKeyConfig::DestroyInstance();
    }
    NiDX9Renderer::ReleaseDirect3D();
    sim::Reset();
    NiDX9RendererLibraryInit();
}

} // namespace niappframeworkinput_test
