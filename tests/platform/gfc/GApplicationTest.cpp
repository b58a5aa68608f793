// The application's theme rule, the window manager's pump and hooks, and the screen PNG at close.

#include <gfc/GApplication.h>
#include <gfc/GImageCtrl.h>

#include "platform/testing/d3d9.h"
#include "platform/testing/png.h"
#include "platform/testing/windowing.h"
#include "platform/windowing/Display.h"

#include <d3d9.h>
#include <d3d9frame.h>
#include "tests/platform/gfc/GfcFixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace talveri::test {
namespace {

// A theme loader under the bitmap theme's class name, steered by the test.
enum class LoaderMode { Refuse, Accept, AcceptDefaultOnly, NoButtonStyle };
// LoadFromFile reads this at each call, so a case sets it before Initialize runs. The theme test
// puts it back to Refuse at its end, so that a loader made by a later test in the same process
// hands out no theme.
LoaderMode g_mode = LoaderMode::Refuse;
// File names in the order they were asked for. The list is global because the test holds no
// pointer to the loader that the library creates.
std::vector<std::string> g_requests;

// Created through the class list rather than by the test: RegisterLoader enters it there under the
// bitmap loader's name, LoaderLifecycle builds and destroys it, and GetType answers with the same
// record.
class TestThemeLoader : public GCtrlThemeLoader
{
public:
    TestThemeLoader() {}
    void GetType(const GTypeInfo** type, void** object) override;
    GPropertyInterface* LoadFromFile(const char* fileName) override
    {
        // Recorded before the decision, so refused attempts show up too. A null name gets a text
        // of its own because a std::string cannot be built from null.
        g_requests.push_back(fileName ? fileName : "(null)");
        // AcceptDefaultOnly refuses any name but the exact default, which makes the first request
        // fail and the retry succeed. The null check has to stand before strcmp.
        bool accept = g_mode == LoaderMode::Accept || g_mode == LoaderMode::NoButtonStyle ||
                      (g_mode == LoaderMode::AcceptDefaultOnly && fileName && !strcmp(fileName, "BitmapTheme.thm"));
        if (!accept)
            return nullptr;
        // The theme leaves with the reference it was created with, so the caller has to release
        // it. The live object count in the test would show a leak.
        GPropertyInterface* theme = new GPropertyInterface();
        if (g_mode != LoaderMode::NoButtonStyle) {
            GPropertyInterface* style = new GPropertyInterface();
            // The theme must hold its own reference to the style after this, as the local one is
            // dropped on the next line.
            theme->Properties().SetObject(GFC_Control_StandardButton_Style, style);
            style->Release();
        }
        return theme;
    }
};

// Operation 2 creates a loader, operation 5 destroys the given one and hands its address back, and
// other values do nothing and return null.
void* LoaderLifecycle(int operation, void* object, const void*)
{
    // A failed allocation gives null here instead of an exception.
    if (operation == 2)
        return new (std::nothrow) TestThemeLoader();
    if (operation == 5)
        static_cast<TestThemeLoader*>(object)->Destroy(1);
    return operation == 5 ? object : nullptr;
}

// The class list keeps a pointer to the node inside this record, and the record points into
// itself, so it must not be moved, copied or destroyed while the list is in use.
GTypeRecord<1> g_loaderRecord;
bool RegisterLoader()
{
    const char name[] = "GBitmapCtrlThemeLoader";
    g_loaderRecord.name.nameLength = static_cast<int32_t>(strlen(name));
    // Copies 23 bytes, the 22 characters and the closing zero, while nameLength counts the 22
    // alone.
    memcpy(g_loaderRecord.name.name, name, sizeof name);
    g_loaderRecord.bases[0] = {"GCtrlThemeLoader", 0};
    g_loaderRecord.bases[1] = {nullptr, 0};
    // The kind sits in the top 8 bits and the object's size below it, so the size must stay under
    // 2^24 or it would run into the kind.
    g_loaderRecord.info = {(kGTypeKindConcrete << 24) | static_cast<uint32_t>(sizeof(TestThemeLoader)), 0, 0,
                           &LoaderLifecycle, g_loaderRecord.bases, &g_loaderRecord.name};
    // The node takes the old head as its successor before it becomes the head itself. In the
    // opposite order it would point to itself and cut off the classes registered earlier.
    g_loaderRecord.node = {&g_loaderRecord.info, GClassListHead()};
    GClassListHead() = &g_loaderRecord.node;
    return true;
}
// Calls RegisterLoader during static initialisation. It has to stay below g_loaderRecord, since
// objects in one source file are initialised from top to bottom.
const bool g_loaderRegistered = RegisterLoader();

// Defined down here because it needs g_loaderRecord, whose setup needs LoaderLifecycle, which in
// turn needs the complete class. Either out pointer may be null.
void TestThemeLoader::GetType(const GTypeInfo** type, void** object)
{
    if (type)
        *type = &g_loaderRecord.info;
    if (object)
        *object = this;
}

TEST(GApplicationTest, ThemeRuleAcceptsRefusesAndFallsBack)
{
    ASSERT_TRUE(g_loaderRegistered);
    struct Case
    {
        LoaderMode mode;
        const char* file;
        bool fallback;
        // Expected result of Initialize, and also whether a theme exists afterwards.
        bool ok;
        const char* driver;
        std::vector<std::string> requests;
    } cases[] = {
        // Loaded and holding the standard button style: the bitmap theme.
        {LoaderMode::Accept, "Interface/Themes/Talveri.thm", true, true, "GFC_Drivers_CtrlTheme_Bitmap",
         {"Interface/Themes/Talveri.thm"}},
        // Refused: one retry with the default file.
        {LoaderMode::AcceptDefaultOnly, "Interface/Themes/Talveri.thm", true, true, "GFC_Drivers_CtrlTheme_Bitmap",
         {"Interface/Themes/Talveri.thm", "BitmapTheme.thm"}},
        // Refused twice: the next driver, the stub theme.
        {LoaderMode::Refuse, "Interface/Themes/Talveri.thm", true, true, kGStubThemeDriverName,
         {"Interface/Themes/Talveri.thm", "BitmapTheme.thm"}},
        // A theme without the standard button style is refused as well.
        {LoaderMode::NoButtonStyle, "Interface/Themes/Talveri.thm", true, true, kGStubThemeDriverName,
         {"Interface/Themes/Talveri.thm", "BitmapTheme.thm"}},
        // No file set: the default file, and no retry with the same name.
        {LoaderMode::Refuse, "", true, true, kGStubThemeDriverName, {"BitmapTheme.thm"}},
        // With the fallback off the initialisation fails.
        {LoaderMode::Refuse, "Interface/Themes/Talveri.thm", false, false, "", {"Interface/Themes/Talveri.thm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.file << " " << c.fallback);
        g_mode = c.mode;
        g_requests.clear();
        // Taken before the host exists and compared after its scope has closed, so whatever the
        // host creates must be gone by then.
        long live = GLiveObjectCount();
        {
            plat::testing::GfcTestHost host(800, 600, false);
            // The file and the fallback switch go in before Initialize, which loads the theme and
            // picks the driver.
            host.Application().SetThemeFile(c.file);
            host.Application().SetThemeFallback(c.fallback);
            EXPECT_EQ(host.Application().Initialize(), c.ok);
            EXPECT_EQ(host.Application().GetThemeDriverName(), c.driver);
            // Compares number and order as well as names: with an empty theme file, a second
            // request for BitmapTheme.thm would fail here.
            EXPECT_EQ(g_requests, c.requests);
            EXPECT_EQ(host.Application().GetTheme() != nullptr, c.ok);
        }
        EXPECT_EQ(GLiveObjectCount(), live) << "the theme and the loaders are released";
    }
    g_mode = LoaderMode::Refuse;
}

// The main window of a program: the pump's end through TALVERI_PLATFORM_FRAMES, hooks first.
std::vector<UINT> g_hooked;
// Returning true consumes the message, so the window procedure does not get it.
bool RecordingHook(HWND, UINT message, WPARAM, LPARAM, LRESULT* result, void* user)
{
    // System messages are left out, so the expected lists need not follow how many of them the
    // platform sends.
    if (message >= WM_USER)
        g_hooked.push_back(message);
    *result = 7;
    // The test on user also checks that the registered pointer arrives: were it lost, WM_USER + 1
    // would go on to the window procedure and appear in g_procedure.
    return message == WM_USER + 1 && user != nullptr;
}

std::vector<UINT> g_procedure;
LRESULT CALLBACK ProgramProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_USER)
        g_procedure.push_back(message);
    // Destroying the window ends the pump, and the 3 comes back as the exit code that the test
    // expects.
    if (message == WM_DESTROY)
        PostQuitMessage(3);
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(GApplicationTest, PumpEndsAfterTheFrameLimitAndHooksSeeMessagesFirst)
{
    plat::testing::ResetWindows();
    plat::testing::SetPumpTurnLimit(4);
    std::string png = (std::filesystem::temp_directory_path() / "talveri_gfc_screen_test.png").string();
    // A picture left by an earlier run would let ReadPng succeed although nothing was written this
    // time.
    std::remove(png.c_str());
    setenv("TALVERI_PLATFORM_SCREEN_PNG", png.c_str(), 1);
    int turns = 0;
    int exitCode = 0;
    {
        GfcStartKit();
        GWindowManagerWin32 windows;
        GDisplayDriverD3D9 display;
        // Declared last, so it is destroyed first, before the display driver and the window
        // manager it works with.
        GApplication application;
        HWND window = windows.CreateMainWindow("GfcPumpTest", "pump", WS_OVERLAPPEDWINDOW, 64, 48, &ProgramProcedure);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(windows.GetMainWindow(), window);
        windows.SetApplication(&application);
        application.SetDisplayDriver(&display);
        // Right and bottom are inclusive: 0 to 63 and 0 to 47 cover the 64 x 48 window.
        application.SetMainFormRect(GRect{0, 0, 63, 47});
        GRegisterThemeDriver(GThemeDriver{kGStubThemeDriverName, &GCreateStubTheme});
        ASSERT_TRUE(application.Initialize());
        GFormCtrl* desktop = new GFormCtrl();
        application.SetRootCtrl(desktop);
        desktop->Release();
        GImageCtrl* square = new GImageCtrl(0x1100, GRect{8, 8, 15, 15}, 0, 0, 0, nullptr, GFC_CF_IMAGE_INNERFILL);
        square->Properties().SetColor(GFC_Control_Image_Color_Inner, 0xFF00FF00);
        desktop->AddChild(square);
        square->Release();
        // Only the address matters, as the hook's user pointer; the value is not read.
        int marker = 1;
        windows.AddMessageHook(&RecordingHook, &marker);
        // Emptied after the setup, so messages above WM_USER sent while the window was made do not
        // count.
        g_hooked.clear();
        g_procedure.clear();
        PostMessageA(window, WM_USER + 1, 0, 0); // consumed by the hook
        PostMessageA(window, WM_USER + 2, 0, 0); // seen by both
        // The bound of 100 keeps a pump that ignores its limit from hanging the test; the check on
        // turns then fails.
        while (windows.Pump(&exitCode) && turns < 100) {
            ++turns;
            application.Update(turns / 60.0);
            application.Draw();
        }
        // A hook is found by function and pointer together, so the second removal finds nothing.
        // It must go before marker does, as windows outlives marker.
        EXPECT_TRUE(windows.RemoveMessageHook(&RecordingHook, &marker));
        EXPECT_FALSE(windows.RemoveMessageHook(&RecordingHook, &marker));
        application.Shutdown();
    }
    unsetenv("TALVERI_PLATFORM_SCREEN_PNG");
    EXPECT_EQ(exitCode, 3);
    EXPECT_LE(turns, 5);
    EXPECT_EQ(g_hooked, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(g_procedure, (std::vector<UINT>{WM_USER + 2}));
    // The last frame was rasterised into the PNG as the main window closed.
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(plat::testing::ReadPng(png.c_str(), width, height, pixels));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    // Pixels lie row by row, so (10, 10) is index 650, inside the square that spans 8 to 15 both
    // ways. The corner at index 0 is outside it and stays black.
    EXPECT_EQ(pixels[10 * 64 + 10], 0xFF00FF00u);
    EXPECT_EQ(pixels[0], 0xFF000000u);
    std::remove(png.c_str());
    plat::testing::ResetWindows();
}

TEST(GApplicationTest, PresentShowsTheUiOverTheDevicesFrameAndTheScreenPngIsThatFrame)
{
    plat::testing::ResetWindows();
    plat::testing::d3d9::Reset();
    plat::testing::SetPumpTurnLimit(3);
    std::string png = (std::filesystem::temp_directory_path() / "talveri_gfc_composed_test.png").string();
    std::remove(png.c_str());
    setenv("TALVERI_PLATFORM_SCREEN_PNG", png.c_str(), 1);
    // These results live outside the block because they are checked after the device and the
    // window manager are gone.
    std::vector<uint32_t> composed;
    int width = 0, height = 0;
    plat::display::Frame shown;
    {
        GfcStartKit();
        GWindowManagerWin32 windows;
        GDisplayDriverD3D9 display;
        GApplication application;
        HWND window = windows.CreateMainWindow("GfcComposeTest", "compose", WS_OVERLAPPEDWINDOW, 64, 48,
                                               &ProgramProcedure);
        ASSERT_NE(window, nullptr);
        IDirect3D9* direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(direct3D, nullptr);
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 64;
        parameters.BackBufferHeight = 48;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.hDeviceWindow = window;
        parameters.Windowed = TRUE;
        IDirect3DDevice9* device = nullptr;
        ASSERT_EQ(direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                         D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device),
                  D3D_OK);
        // The test above gives its driver no device. With one, the UI has to be combined with what
        // the device renders.
        ASSERT_TRUE(display.Initialize(device));
        windows.SetApplication(&application);
        application.SetDisplayDriver(&display);
        application.SetMainFormRect(GRect{0, 0, 63, 47});
        GRegisterThemeDriver(GThemeDriver{kGStubThemeDriverName, &GCreateStubTheme});
        ASSERT_TRUE(application.Initialize());
        GFormCtrl* desktop = new GFormCtrl();
        application.SetRootCtrl(desktop);
        desktop->Release();
        GImageCtrl* square = new GImageCtrl(0x1100, GRect{8, 8, 15, 15}, 0, 0, 0, nullptr, GFC_CF_IMAGE_INNERFILL);
        square->Properties().SetColor(GFC_Control_Image_Color_Inner, 0xFF00FF00);
        desktop->AddChild(square);
        square->Release();
        int exitCode = 0;
        while (windows.Pump(&exitCode)) {
            // A constant time and the same clears make each pass produce the same picture, so the
            // comparison with the PNG does not depend on which pass it holds.
            application.Update(0.0);
            // The UI is drawn before the device clears its whole target, yet must still show in
            // the composed frame, so it cannot simply lie in the back buffer.
            application.Draw();
            // The 3D frame: blue, with a red rectangle where the UI draws nothing.
            const D3DRECT red{40, 30, 50, 40};
            ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0), D3D_OK);
            // Direct3D leaves out a rectangle's right and bottom edge, so red fills x 40 to 49 and
            // y 30 to 39, around the sample at (45, 35).
            ASSERT_EQ(device->Clear(1, &red, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
            ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
            // Headless, the frame is composed (and shown in the window) when it is asked for.
            EXPECT_TRUE(plat::d3d9::LastComposedFrame(device, composed, width, height));
            shown = plat::display::LastFrame(window);
        }
        application.Shutdown();
        device->Release();
        direct3D->Release();
    }
    unsetenv("TALVERI_PLATFORM_SCREEN_PNG");
    ASSERT_EQ(width, 64);
    ASSERT_EQ(height, 48);
    // Stops the test before the fixed indices below could read past an empty or short picture.
    ASSERT_EQ(composed.size(), 64u * 48u);
    EXPECT_EQ(composed[10 * 64 + 10], 0xFF00FF00u); // the UI's square over the frame
    EXPECT_EQ(composed[2 * 64 + 2], 0xFF0000FFu);   // the frame where the UI draws nothing
    EXPECT_EQ(composed[35 * 64 + 45], 0xFFFF0000u);
    // The window was shown that frame, and the screen picture is it too.
    ASSERT_EQ(shown.width, 64);
    EXPECT_EQ(shown.pixels, composed);
    int pngWidth = 0, pngHeight = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(plat::testing::ReadPng(png.c_str(), pngWidth, pngHeight, pixels));
    EXPECT_EQ(pixels, composed);
    std::remove(png.c_str());
    plat::testing::d3d9::Reset();
}

} // namespace
} // namespace talveri::test
