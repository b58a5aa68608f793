// The UI toolkit's start: its display driver on the renderer's device, the kit application with the
// theme file, and the client messages shown when either fails.

#include "client/app/NiAppFramework.h"
#include "client/app/OptionFiles.h"
#include "client/app/RvClientApplication.h"
#include "client/app/RvTaskManager.h"
#include "engine/dx9/NiDX9RendererLibrary.h"
#include "engine/system/NiLog.h"
#include "platform/testing/d3d9.h"
#include "platform/testing/debug.h"
#include "platform/testing/windowing.h"
#include "tests/support/ScratchFolder.h"

#include <gfc/GApplication.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace niappframework_ui_test {

namespace sim = plat::testing::d3d9;
using talveri::test::ScratchFolder;

// Runs CreateUserInterface to success and into each of its three failures, and checks the box, the
// debug lines and the working folder it leaves. A main window comes first, then a device, from the
// renderer or from DeviceOnlyApplication, and then the user interface. A missing device gives
// message 40003, a frame buffer without area 40004 and a failed kit initialisation 40005, each
// under caption 40000. The first two end the start before the loading line is written. This
// function supplies recognisable texts for those four numbers and null for others, and the fixture
// installs it for each test.
const char* UiMessageText(unsigned int uiMessageId)
{
    switch (uiMessageId) {
    case 40000:
        return "caption 40000";
    case 40003:
        return "text 40003";
    case 40004:
        return "text 40004";
    case 40005:
        return "text 40005";
    default:
        return nullptr;
    }
}

class NiAppFrameworkUserInterfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_kOldFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_kFolder.Path());
        GetOutsideOptions().Clear();
        GetInsideOptions().Clear();
        plat::testing::ResetWindows();
        plat::testing::CaptureMessageBoxes(true);
        plat::testing::CaptureDebugOutput(true);
        NiDX9Renderer::ReleaseDirect3D();
        sim::Reset();
        NiDX9RendererLibraryInit();
        // Theme drivers are registered globally. Starting with none lets each test decide whether
        // a theme can be made.
        GClearThemeDrivers();
        // No such file exists in the scratch folder, so the kit gets a theme only when a test
        // registers the stub driver.
        NiAppFramework::SetThemeFile("Interface/Themes/Talveri.thm");
        NiAppFramework::SetMessageTextSource(&UiMessageText);
    }
    void TearDown() override
    {
        // The text source and theme file are static settings of NiAppFramework, not of one
        // application, so they would carry over into other tests.
        NiAppFramework::SetMessageTextSource(nullptr);
        NiAppFramework::SetThemeFile(nullptr);
        GClearThemeDrivers();
        RvTaskManager::GetInstance()->Shutdown();
        // Each test's application is a local and is already destroyed when TearDown runs, so
        // Direct3D is released after it.
        NiDX9Renderer::ReleaseDirect3D();
        sim::Reset();
        NiDX9RendererLibraryInit();
        GetOutsideOptions().Clear();
        GetInsideOptions().Clear();
        plat::testing::ResetWindows();
        plat::testing::ResetDebug();
        std::filesystem::current_path(m_kOldFolder);
    }

    // Looks for a captured entry equal to the whole text, including its line end; part of an entry
    // does not match. The search covers everything captured since the last ResetDebug.
    static bool DebugLine(const char* pcLine)
    {
        std::vector<std::string> kOutput = plat::testing::CapturedDebugOutput();
        return std::find(kOutput.begin(), kOutput.end(), pcLine) != kOutput.end();
    }

    ScratchFolder m_kFolder;
    std::filesystem::path m_kOldFolder;
};

// The byte escapes keep the expected text independent of the character set the compiler assumes
// for the source.
constexpr const char* LOADING_LINE = "GFC\xE3\x82\xB9\xE3\x82\xAD\xE3\x83\xB3\xE8\xAA\xAD\xE3\x81\xBF\xE8\xBE\xBC"
                                     "\xE3\x81\xBF\xE9\x96\x8B\xE5\xA7\x8B\n";
constexpr const char* LOADED_LINE = "GFC\xE3\x82\xB9\xE3\x82\xAD\xE3\x83\xB3\xE8\xAA\xAD\xE3\x81\xBF\xE8\xBE\xBC"
                                    "\xE3\x81\xBFOK.\n";

TEST_F(NiAppFrameworkUserInterfaceTest, TheKitStartsOnTheRenderersDeviceWithTheThemeFile)
{
    GRegisterThemeDriver(GThemeDriver{kGStubThemeDriverName, &GCreateStubTheme});
    RvClientApplication kApp;
    ASSERT_TRUE(kApp.CreateMainWindow(RvClientApplication::WINDOW_CAPTION, 320, 200));
    // Before the renderer there is no device to start on.
    EXPECT_EQ(kApp.GetRendererDevice(), nullptr);
    ASSERT_TRUE(kApp.CreateRenderer());
    IDirect3DDevice9* pkDevice = kApp.GetRenderer()->GetD3DDevice();
    ASSERT_NE(pkDevice, nullptr);
    // The application must hand out the renderer's own device, not a second one; the display
    // driver is held to the same pointer below.
    EXPECT_EQ(kApp.GetRendererDevice(), pkDevice);

    // Compared again at the end: starting the kit must leave the process's working folder as it
    // was.
    const std::filesystem::path kBefore = std::filesystem::current_path();
    ASSERT_TRUE(kApp.CreateUserInterface());
    EXPECT_TRUE(plat::testing::CapturedMessageBoxes().empty());
    ASSERT_NE(kApp.GetUIDisplay(), nullptr);
    EXPECT_EQ(kApp.GetUIDisplay()->GetDevice(), pkDevice);
    GApplication* pkKit = kApp.GetUIApplication();
    ASSERT_NE(pkKit, nullptr);
    EXPECT_EQ(pkKit->GetDisplayDriver(), kApp.GetUIDisplay());
    EXPECT_EQ(pkKit->GetWindowManager(), kApp.GetWindowManager());
    // The configured name is kept even though the theme itself came from the stub driver.
    EXPECT_EQ(pkKit->GetThemeFile(), "Interface/Themes/Talveri.thm");
    // The client's theme does not load here, so the stub theme stands in.
    EXPECT_EQ(pkKit->GetThemeDriverName(), kGStubThemeDriverName);
    EXPECT_NE(pkKit->GetTheme(), nullptr);
    // The main form covers the back buffer.
    EXPECT_EQ(pkKit->GetMainFormRect().Width(), 320);
    EXPECT_EQ(pkKit->GetMainFormRect().Height(), 200);
    EXPECT_TRUE(DebugLine(LOADING_LINE));
    EXPECT_TRUE(DebugLine(LOADED_LINE));
    EXPECT_EQ(std::filesystem::current_path(), kBefore);
}

// Each row takes away one requirement and keeps the other: the first has a theme driver but no
// renderer, the second a renderer but no theme driver. The message shown therefore has a single
// cause.
struct UiFailureCase
{
    const char* name;
    bool renderer;    // the renderer is made first
    bool stubTheme;   // the stub theme driver is registered
    const char* text; // the error box's text
    bool kitStarted;  // the kit's initialisation ran
};

TEST_F(NiAppFrameworkUserInterfaceTest, FailuresShowTheirClientMessageAndEndTheStart)
{
    const UiFailureCase cases[] = {
        // No renderer, no device: the display driver does not start.
        {"DisplayDriverFails", false, true, "text 40003", false},
        // No theme driver makes a theme from the missing theme file: the kit does not initialise.
        {"KitInitialisationFails", true, false, "text 40005", true},
    };
    for (const UiFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row registers the stub driver; left in place, it would give the second row a
        // theme and its start would not fail.
        GClearThemeDrivers();
        if (c.stubTheme)
            GRegisterThemeDriver(GThemeDriver{kGStubThemeDriverName, &GCreateStubTheme});
        // Without this the first row's box would still be counted in the second, which expects
        // exactly one.
        plat::testing::ResetDebug();
        plat::testing::CaptureMessageBoxes(true);
        plat::testing::CaptureDebugOutput(true);
        RvClientApplication kApp;
        ASSERT_TRUE(kApp.CreateMainWindow(RvClientApplication::WINDOW_CAPTION, 320, 200));
        if (c.renderer) {
            ASSERT_TRUE(kApp.CreateRenderer());
        }
        const std::filesystem::path kBefore = std::filesystem::current_path();
        EXPECT_FALSE(kApp.CreateUserInterface());
        std::vector<plat::testing::MessageBoxCall> kBoxes = plat::testing::CapturedMessageBoxes();
        // One box only: the start stops at the first step that fails instead of reporting later
        // ones too.
        ASSERT_EQ(kBoxes.size(), 1u);
        EXPECT_EQ(kBoxes[0].text, c.text);
        EXPECT_EQ(kBoxes[0].caption, "caption 40000");
        // The loading line tells the two failures apart: absent when the display driver fails,
        // present when the kit began and then failed.
        EXPECT_EQ(DebugLine(LOADING_LINE), c.kitStarted);
        EXPECT_FALSE(DebugLine(LOADED_LINE));
        EXPECT_EQ(std::filesystem::current_path(), kBefore);
    }
}

// The kit on a device of its own, for a frame buffer the renderer does not describe.
class DeviceOnlyApplication : public RvClientApplication
{
public:
    // The device is released before the Direct3D object that made it. Either pointer is null if
    // MakeDevice was not called or stopped early.
    ~DeviceOnlyApplication() override
    {
        if (m_pkDevice)
            m_pkDevice->Release();
        if (m_pkDirect3D)
            m_pkDirect3D->Release();
    }
    // Returns the device while no renderer exists, which gets the start past the display driver
    // step. The pointer is lent without an added reference.
    IDirect3DDevice9* GetRendererDevice() const override { return m_pkDevice; }
    // Needs the main window to exist, since its handle is used for both focus and presentation.
    // Call it once per object: a second call would overwrite the pointers that the destructor
    // releases.
    bool MakeDevice()
    {
        m_pkDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
        if (!m_pkDirect3D)
            return false;
        D3DPRESENT_PARAMETERS kParameters{};
        // An explicit size keeps the back buffer independent of the window's client area, which
        // the test later shrinks to nothing.
        kParameters.BackBufferWidth = 16;
        kParameters.BackBufferHeight = 16;
        kParameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        kParameters.BackBufferCount = 1;
        kParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        kParameters.hDeviceWindow = GetMainWindow();
        kParameters.Windowed = TRUE;
        return m_pkDirect3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, GetMainWindow(),
                                          D3DCREATE_HARDWARE_VERTEXPROCESSING, &kParameters, &m_pkDevice) == D3D_OK;
    }

private:
    IDirect3D9* m_pkDirect3D = nullptr;
    IDirect3DDevice9* m_pkDevice = nullptr;
};

TEST_F(NiAppFrameworkUserInterfaceTest, AFrameBufferWithoutAreaHasNoVideoMode)
{
    // With a theme available, a missing theme cannot be what makes this start fail.
    GRegisterThemeDriver(GThemeDriver{kGStubThemeDriverName, &GCreateStubTheme});
    // Without a renderer the frame buffer is the main window's client area, here none at all.
    DeviceOnlyApplication kApp;
    ASSERT_TRUE(kApp.CreateMainWindow(RvClientApplication::WINDOW_CAPTION, 320, 200));
    ASSERT_TRUE(kApp.MakeDevice());
    ASSERT_TRUE(MoveWindow(kApp.GetMainWindow(), 0, 0, 0, 0, FALSE));
    // Confirms that the window really lost its area; otherwise the failure expected below would
    // not be the one under test.
    ASSERT_LE(kApp.GetFrameBufferHeight(), 0);
    EXPECT_FALSE(kApp.CreateUserInterface());
    std::vector<plat::testing::MessageBoxCall> kBoxes = plat::testing::CapturedMessageBoxes();
    ASSERT_EQ(kBoxes.size(), 1u);
    EXPECT_EQ(kBoxes[0].text, "text 40004");
    EXPECT_EQ(kBoxes[0].caption, "caption 40000");
    // The size is checked before the kit begins to load its theme.
    EXPECT_FALSE(DebugLine(LOADING_LINE));
}

TEST_F(NiAppFrameworkUserInterfaceTest, WithoutTextsTheBoxShowsTheMessageNumbers)
{
    // Takes away the source that SetUp installed.
    NiAppFramework::SetMessageTextSource(nullptr);
    RvClientApplication kApp;
    ASSERT_TRUE(kApp.CreateMainWindow(RvClientApplication::WINDOW_CAPTION, 320, 200));
    // No renderer was made, so this takes the same path as the DisplayDriverFails row, and the
    // numbers 40003 and 40000 appear as plain decimal text.
    EXPECT_FALSE(kApp.CreateUserInterface());
    std::vector<plat::testing::MessageBoxCall> kBoxes = plat::testing::CapturedMessageBoxes();
    ASSERT_EQ(kBoxes.size(), 1u);
    EXPECT_EQ(kBoxes[0].text, "40003");
    EXPECT_EQ(kBoxes[0].caption, "40000");
}

} // namespace niappframework_ui_test
