// The application's renderer: made from the display options the settings program wrote, shown
// as a failure when it cannot be made, and resized with the window.

#include "client/app/NiAppFramework.h"
#include "client/app/OptionFiles.h"
#include "client/app/RvClientApplication.h"
#include "client/app/RvTaskManager.h"
#include "engine/dx9/NiDX9RendererLibrary.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiLog.h"
#include "platform/testing/d3d9.h"
#include "platform/testing/debug.h"
#include "platform/testing/windowing.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

namespace sim = plat::testing::d3d9;
using talveri::test::ScratchFolder;

// Makes the application's renderer on a simulated Direct3D 9 machine, then compares the recorded
// device calls with what the display options asked for. Each test writes OutsideOption.txt into a
// scratch folder that the fixture has made the working folder, then creates an
// RvClientApplication, its main window and its renderer, in that order. The option stores,
// captured boxes and output, and the simulated machine are shared between tests, so they are reset
// around each use. Changing the machine also has a fixed order: release Direct3D, reset the
// simulation, initialise the renderer library again.
class NiAppFrameworkRendererTest : public ::testing::Test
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
        // The channel setting outlives the test, so TearDown calls this again with both flags
        // reversed.
        NiLogSetChannel(NiAppFramework::LOG_CHANNEL, true, -1, false);
    }
    void TearDown() override
    {
        NiLogSetChannel(NiAppFramework::LOG_CHANNEL, false, -1, true);
        RvTaskManager::GetInstance()->Shutdown();
        GetOutsideOptions().Clear();
        GetInsideOptions().Clear();
        plat::testing::ResetWindows();
        plat::testing::ResetDebug();
        // Members are destroyed after TearDown, and Windows does not remove a folder that is a
        // process's working folder, so the old one is restored before m_kFolder goes.
        std::filesystem::current_path(m_kOldFolder);
    }

    ScratchFolder m_kFolder;
    std::filesystem::path m_kOldFolder;
};

// One row of the creation table: options and machine are the input, created and check the expected
// result. A row with created false leaves check null, because the loop moves on before calling it.
struct RendererCase
{
    const char* name;
    const char* options; // the settings program's file
    std::function<sim::MachineProfile()> machine;
    bool created;
    // Gets the parameters and arguments of the last CreateDevice call. The argument indexes follow
    // IDirect3D9::CreateDevice: 0 is the adapter, 2 the focus window, 3 the behaviour flags.
    std::function<void(const D3DPRESENT_PARAMETERS&, const sim::Call&)> check;
};

// The second adapter is a copy of the first with another description, so index 1 can only be
// picked by matching the name.
sim::MachineProfile TwoAdapters()
{
    sim::MachineProfile kMachine = sim::ShaderModel2();
    kMachine.adapters.push_back(kMachine.adapters[0]);
    strcpy(kMachine.adapters[1].identifier.Description, "Second Adapter");
    return kMachine;
}

TEST_F(NiAppFrameworkRendererTest, CreationFromTheDisplayOptions)
{
    // Direct3D 9 accepts a pure device only together with hardware vertex processing, so the two
    // flags are expected as a pair.
    const DWORD PURE_HW = D3DCREATE_PUREDEVICE | D3DCREATE_HARDWARE_VERTEXPROCESSING;
    const RendererCase cases[] = {
        // Windowed: width and height 0 take the window's client size; no lockable buffer.
        {"Windowed", "-FullScreen false\n", sim::ShaderModel2, true,
         [PURE_HW](const D3DPRESENT_PARAMETERS& kParams, const sim::Call& kCall) {
             EXPECT_TRUE(kParams.Windowed);
             // Direct3D writes the size it picked back into the structure, so the 0 expected here
             // is the value as it was passed in.
             EXPECT_EQ(kParams.BackBufferWidth, 0u);
             EXPECT_EQ(kParams.Flags, 0u);
             EXPECT_EQ(kParams.BackBufferCount, 1u);
             EXPECT_EQ(kCall.args[0], 0u);
             EXPECT_EQ(kCall.args[3], PURE_HW);
         }},
        // Full screen at 32 bits with the resolution configured and the lockable back buffer.
        {"FullScreen32", "-FullScreen true\n-ResolutionX 800\n-ResolutionY 600\n-Color 32\n", sim::ShaderModel2, true,
         [](const D3DPRESENT_PARAMETERS& kParams, const sim::Call&) {
             EXPECT_FALSE(kParams.Windowed);
             EXPECT_EQ(kParams.BackBufferWidth, 800u);
             EXPECT_EQ(kParams.BackBufferHeight, 600u);
             EXPECT_EQ(kParams.BackBufferFormat, D3DFMT_X8R8G8B8);
             EXPECT_EQ(kParams.Flags, static_cast<DWORD>(D3DPRESENTFLAG_LOCKABLE_BACKBUFFER));
         }},
        // Sixteen bits full screen.
        {"FullScreen16", "-FullScreen true\n-ResolutionX 1024\n-ResolutionY 768\n-Color 16\n", sim::ShaderModel2, true,
         [](const D3DPRESENT_PARAMETERS& kParams, const sim::Call&) {
             EXPECT_FALSE(kParams.Windowed);
             EXPECT_EQ(kParams.BackBufferFormat, D3DFMT_X1R5G5B5);
         }},
        // A colour depth other than 16 or 32 stays in the window.
        {"FullScreenOddColour", "-FullScreen true\n-Color 24\n", sim::ShaderModel2, true,
         [](const D3DPRESENT_PARAMETERS& kParams, const sim::Call&) { EXPECT_TRUE(kParams.Windowed); }},
        // The adapter is chosen by its description.
        {"NamedAdapter", "-Adapter \"Second Adapter\"\n", TwoAdapters, true,
         [](const D3DPRESENT_PARAMETERS&, const sim::Call& kCall) { EXPECT_EQ(kCall.args[0], 1u); }},
        {"UnknownAdapter", "-Adapter \"Nobody\"\n", TwoAdapters, true,
         [](const D3DPRESENT_PARAMETERS&, const sim::Call& kCall) { EXPECT_EQ(kCall.args[0], 0u); }},
        // Fewer than 192 vertex constants: software vertex processing.
        {"FewVertexConstants", "", sim::ShaderModel1, true,
         [](const D3DPRESENT_PARAMETERS&, const sim::Call& kCall) {
             // The comparison is exact, so the pure device flag has to be gone as well as the
             // hardware one.
             EXPECT_EQ(kCall.args[3], static_cast<uint64_t>(D3DCREATE_SOFTWARE_VERTEXPROCESSING));
         }},
        // No Direct3D: the user is told.
        {"NoDirect3D", "", sim::NoDirect3D, false, nullptr},
    };
    for (const RendererCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Direct3D is released before the machine is swapped and the library initialised after it,
        // so that no row runs on the machine of the row before.
        NiDX9Renderer::ReleaseDirect3D();
        sim::Reset(c.machine());
        NiDX9RendererLibraryInit();
        // Loading a file adds to the store without emptying it. Without this, the "Nobody" adapter
        // of one row would still be set in the next, whose file is empty.
        GetOutsideOptions().Clear();
        m_kFolder.Write("OutsideOption.txt", c.options);
        plat::testing::ResetDebug();
        plat::testing::CaptureMessageBoxes(true);
        {
            // The inner block ends the application's life before the next row, or the code after
            // the loop, releases Direct3D.
            RvClientApplication kApp;
            ASSERT_TRUE(kApp.CreateMainWindow(RvClientApplication::WINDOW_CAPTION, 320, 200));
            ASSERT_EQ(kApp.CreateRenderer(), c.created);
            std::vector<plat::testing::MessageBoxCall> kBoxes = plat::testing::CapturedMessageBoxes();
            if (!c.created) {
                EXPECT_EQ(kApp.GetRenderer(), nullptr);
                ASSERT_EQ(kBoxes.size(), 1u);
                EXPECT_EQ(kBoxes[0].text, NiAppFramework::RENDERER_FAILED_TEXT);
                continue;
            }
            EXPECT_TRUE(kBoxes.empty());
            ASSERT_NE(kApp.GetRenderer(), nullptr);
            NiColorA kBackground;
            kApp.GetRenderer()->GetBackgroundColor(kBackground);
            EXPECT_NEAR(kBackground.r, 127.0f / 255.0f, 1e-6);
            std::vector<sim::Call> kCalls = sim::Calls(sim::Method::CreateDevice);
            // Only the last CreateDevice call is examined, so earlier attempts, if there were any,
            // do not affect the row.
            ASSERT_FALSE(kCalls.empty());
            ASSERT_TRUE(kCalls.back().presentParameters.has_value());
            EXPECT_EQ(kCalls.back().args[2], reinterpret_cast<uint64_t>(kApp.GetMainWindow()));
            EXPECT_EQ(kCalls.back().presentParameters->hDeviceWindow, kApp.GetMainWindow());
            c.check(*kCalls.back().presentParameters, kCalls.back());
            // Full-screen rows check their size through check. The row with colour depth 24 does
            // come in here, as it ends up windowed.
            if (kCalls.back().presentParameters->Windowed) {
                EXPECT_EQ(kApp.GetFrameBufferWidth(), 320);
                EXPECT_EQ(kApp.GetFrameBufferHeight(), 200);
            }
        }
    }
    // The last row leaves a machine without Direct3D, and TearDown does not replace it, so the
    // default machine is put back here for later tests.
    NiDX9Renderer::ReleaseDirect3D();
    sim::Reset();
    NiDX9RendererLibraryInit();
}

TEST_F(NiAppFrameworkRendererTest, ResizeRecreatesTheBackBufferAndLogsItsSize)
{
    NiDX9Renderer::ReleaseDirect3D();
    sim::Reset();
    NiDX9RendererLibraryInit();
    m_kFolder.Write("OutsideOption.txt", "-FullScreen false\n");
    RvClientApplication kApp;
    ASSERT_TRUE(kApp.CreateMainWindow(RvClientApplication::WINDOW_CAPTION, 320, 200));
    ASSERT_TRUE(kApp.CreateRenderer());
    // Drops the output of the creation above, so the two size lines found below must come from the
    // resize.
    plat::testing::ResetDebug();
    plat::testing::CaptureDebugOutput(true);
    kApp.OnWindowResize(400, 300);
    // Method::Reset is the device's own Reset call, not sim::Reset.
    EXPECT_EQ(sim::CallCount(sim::Method::Reset), 1u);
    EXPECT_EQ(kApp.GetFrameBufferWidth(), 400);
    std::vector<std::string> kOutput = plat::testing::CapturedDebugOutput();
    EXPECT_NE(std::find(kOutput.begin(), kOutput.end(), "BackBuffer W = 400\n"), kOutput.end());
    EXPECT_NE(std::find(kOutput.begin(), kOutput.end(), "BackBuffer H = 300\n"), kOutput.end());
    // Nothing happens for an empty size.
    kApp.OnWindowResize(0, 300);
    // Still the one call from the first resize: a width of 0 is enough to skip the device,
    // although the height of 300 is usable.
    EXPECT_EQ(sim::CallCount(sim::Method::Reset), 1u);
}

} // namespace
