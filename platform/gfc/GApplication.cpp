// The kit application, its theme drivers, the memory display driver and the Win32 window manager.

#include <gfc/GApplication.h>

#include "platform/gfc/GScreenShots.h"
#include "platform/gfc/KitTables.h"
#include "platform/testing/png.h"
#include "platform/windowing/Display.h"

#include <d3d9frame.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>


namespace {
// Runs the kit from start-up to shutdown and ties it to a Direct3D 9 device and a Win32 window.
// Initialize finds a theme, Update and Draw walk the control tree, and Draw records the picture in
// the display driver's context. That context becomes pixels later, either over a frame the device
// presents or in a bitmap of the driver's own. Window messages go through the manager's hooks,
// then become kit input for the application, then reach the window procedure given at creation.
// The current application, the theme drivers and the list of window managers are globals used
// without a lock.
std::vector<GThemeDriver>& ThemeDrivers()
{
    // Built on first use, so a driver can register from a static initialiser in another source
    // file, whatever order those run in.
    static std::vector<GThemeDriver> drivers;
    return drivers;
}
GApplication* g_current = nullptr;
constexpr const char* kDefaultThemeFile = "BitmapTheme.thm";
} // namespace

void GRegisterThemeDriver(const GThemeDriver& driver)
{
    // The create function alone identifies a driver: registering it again under another name
    // changes nothing. Order matters, since Initialize tries drivers in the order they were added.
    for (const GThemeDriver& existing : ThemeDrivers())
        if (existing.create == driver.create)
            return;
    ThemeDrivers().push_back(driver);
}

void GClearThemeDrivers()
{
    ThemeDrivers().clear();
}

// ---- display --------------------------------------------------------------------------------------
GDisplayDriverD3D9::GDisplayDriverD3D9() = default;

GDisplayDriverD3D9::~GDisplayDriverD3D9()
{
    if (m_pkDevice) {
        // The overlay holds a plain pointer to this driver, so it is taken off before the driver
        // goes away; the device may live on and present more frames.
        plat::d3d9::SetFrameOverlay(m_pkDevice, nullptr, nullptr);
        m_pkDevice->Release();
    }
    if (m_pkScreen)
        m_pkScreen->Release();
}

bool GDisplayDriverD3D9::Initialize(IDirect3DDevice9* device)
{
    if (!device) {
        fprintf(stderr, "%s: no Direct3D 9 device\n", kName);
        return false;
    }
    // The new reference is taken before the old one is dropped, so passing the device already held
    // cannot free it in between.
    device->AddRef();
    if (m_pkDevice) {
        plat::d3d9::SetFrameOverlay(m_pkDevice, nullptr, nullptr);
        m_pkDevice->Release();
    }
    m_pkDevice = device;
    // Each frame the device presents shows the UI over the 3D picture.
    plat::d3d9::SetFrameOverlay(device, &GDisplayDriverD3D9::DrawOver, this);
    return true;
}

void GDisplayDriverD3D9::DrawOver(IDirect3DDevice9*, uint32_t* pixels, int width, int height, void* user)
{
    auto* driver = static_cast<GDisplayDriverD3D9*>(user);
    // With nothing recorded the 3D frame is left as it is.
    if (driver->m_kContext.OperationCount() == 0)
        return;
    // Drawn straight over the frame.
    GRasterise(driver->m_kContext, pixels, width, height, false);
}

bool GDisplayDriverD3D9::WriteScreenPng(const char* path, const GRect& screen)
{
    // The last frame presented (the 3D picture under the UI) when there is one, the UI alone otherwise.
    std::vector<uint32_t> frame;
    int width = 0, height = 0;
    if (m_pkDevice && plat::d3d9::LastComposedFrame(m_pkDevice, frame, width, height))
        return plat::testing::WritePng(path, width, height, frame.data());
    // The bitmap belongs to the driver, so it is not released here. It can be null when the screen
    // size cannot be allocated.
    GBitmap* bitmap = Rasterise(screen);
    return bitmap && plat::testing::WritePng(path, bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetPixels());
}

GBitmap* GDisplayDriverD3D9::Rasterise(const GRect& screen)
{
    // The bitmap is kept between calls and remade only when the size changes. Callers borrow it: a
    // later call with another size releases it.
    if (!m_pkScreen || m_pkScreen->GetWidth() != screen.Width() || m_pkScreen->GetHeight() != screen.Height()) {
        if (m_pkScreen)
            m_pkScreen->Release();
        m_pkScreen = GBitmap::Create(screen.Width(), screen.Height());
    }
    if (m_pkScreen)
        GRasterise(m_kContext, *m_pkScreen);
    return m_pkScreen;
}

// ---- application ----------------------------------------------------------------------------------
GApplication::GApplication()
{
    // The newest application becomes the current one.
    g_current = this;
}

GApplication::~GApplication()
{
    Shutdown();
    // Only the current application clears the pointer. If A is made and then B, destroying A
    // leaves B current, and destroying B leaves none.
    if (g_current == this)
        g_current = nullptr;
}

GApplication* GApplication::GetCurrent()
{
    return g_current;
}

void GApplication::SetRootCtrl(GFormCtrl* root)
{
    if (root) {
        // Referenced before the old root is released, so setting the same root twice keeps it
        // alive. Null just drops the old root.
        root->AddRef();
        root->MakeRoot();
        root->SetPlacement(kGPlaceKeepZOrder, m_kMainForm);
    }
    if (m_pkRoot)
        m_pkRoot->Release();
    m_pkRoot = root;
}

GCtrlManager* GApplication::GetCtrlManager() const
{
    return m_pkRoot ? m_pkRoot->GetOwnManager() : nullptr;
}

void GApplication::SetMainFormRect(const GRect& rect)
{
    m_kMainForm = rect;
    if (m_pkRoot)
        m_pkRoot->SetPlacement(kGPlaceKeepZOrder, rect);
}

// Returns a theme whose reference passes to the caller, or null when the loader class is missing,
// the file fails to load or the theme is incomplete.
GPropertyInterface* GApplication::TryBitmapTheme(const char* fileName)
{
    GObject* object = GCreateObjectByName("GBitmapCtrlThemeLoader");
    if (!object)
        return nullptr;
    GPropertyInterface* theme = nullptr;
    // The cast goes through void*, so the pointer must be the one CastToClass returns for the
    // loader type; casting the GObject pointer itself could miss a base class offset.
    if (void* loader = object->CastToClass(GCtrlThemeLoader::StaticType()->classId))
        theme = static_cast<GCtrlThemeLoader*>(loader)->LoadFromFile(fileName);
    object->Release();
    // The standard button style serves as the test of a usable theme; one without it is dropped so
    // that Initialize can go on to the next choice.
    if (theme && !theme->FindProperty(GFC_Control_StandardButton_Style)) {
        theme->Release();
        theme = nullptr;
    }
    return theme;
}

// Makes sure a theme is in place, trying the configured file, then the default file, then the
// registered drivers. The last two are tried only when fallback is allowed.
bool GApplication::Initialize()
{
    if (!GfcStartKit())
        return false;
    GStartModules();
    // A repeated call keeps the theme already loaded.
    if (m_pkTheme)
        return true;
    std::string file = m_kThemeFile.empty() ? kDefaultThemeFile : m_kThemeFile;
    GPropertyInterface* theme = TryBitmapTheme(file.c_str());
    if (theme) {
        m_kThemeDriver = "GFC_Drivers_CtrlTheme_Bitmap";
    } else if (!m_bThemeFallback) {
        fprintf(stderr, "GFC: the theme \"%s\" could not be loaded\n", file.c_str());
        return false;
    } else {
        fprintf(stderr, "GFC warning: the theme \"%s\" could not be loaded\n", file.c_str());
        // Skipped when the default file is the one that has just failed.
        if (file != kDefaultThemeFile) {
            file = kDefaultThemeFile;
            theme = TryBitmapTheme(file.c_str());
            if (theme)
                m_kThemeDriver = "GFC_Drivers_CtrlTheme_Bitmap";
        }
        // The first driver to give a theme with the standard button style wins. Each gets the
        // configured file name, or the default name when none is set.
        for (size_t i = 0; !theme && i < ThemeDrivers().size(); ++i) {
            theme = ThemeDrivers()[i].create(m_kThemeFile.empty() ? kDefaultThemeFile : m_kThemeFile.c_str());
            if (theme && !theme->FindProperty(GFC_Control_StandardButton_Style)) {
                theme->Release();
                theme = nullptr;
            }
            if (theme) {
                m_kThemeDriver = ThemeDrivers()[i].name;
                file = m_kThemeFile;
            }
        }
    }
    if (!theme) {
        fprintf(stderr, "GFC: no theme driver made a theme\n");
        return false;
    }
    // The application keeps the reference it was given and releases it in Shutdown.
    m_pkTheme = theme;
    m_kLoadedThemeFile = file;
    fprintf(stderr, "GFC: the theme \"%s\" was taken through %s\n", file.c_str(), m_kThemeDriver.c_str());
    GSetCurrentTheme(theme);
    return true;
}

void GApplication::Update(double seconds)
{
    // Stored before the tree is updated, so the controls' update runs with the new time already
    // set.
    m_dTime = seconds;
    if (m_pkRoot)
        m_pkRoot->UpdateTree();
}

bool GApplication::Draw()
{
    if (!m_pkRoot || !m_pkDisplay)
        return false;
    GDrawContext& context = m_pkDisplay->GetDrawContext();
    // Begin comes before Paint so that the operations are recorded for the main form's rectangle.
    // No pixels are made by the painting itself.
    context.Begin(m_kMainForm);
    m_pkRoot->Paint(context);
    // After Paint, so that a screenshot due now has this frame's operations.
    GWriteDueScreenShots(*this);
    return true;
}

bool GApplication::ProcessInput(const GInputMessage& input)
{
    GCtrlManager* manager = GetCtrlManager();
    return manager && manager->ProcessInput(input);
}

// Can run more than once, as each pointer is cleared once handled; the destructor calls it again
// after an explicit shutdown.
void GApplication::Shutdown()
{
    if (m_pkRoot) {
        GFormCtrl* root = m_pkRoot;
        // Cleared first, so code run while the children are removed finds no root or control
        // manager through the application.
        m_pkRoot = nullptr;
        root->RemoveAllChildren();
        root->Release();
    }
    if (m_pkTheme) {
        // Another theme may have been made current since; only this application's own is unset,
        // before its reference goes.
        if (GGetCurrentTheme() == m_pkTheme)
            GSetCurrentTheme(nullptr);
        m_pkTheme->Release();
        m_pkTheme = nullptr;
    }
}

// ---- window manager -------------------------------------------------------------------------------
namespace {
// Every window manager alive, and the one whose main window is being created (its first messages come
// before CreateWindowExA returns the handle).
std::vector<GWindowManagerWin32*>& Managers()
{
    static std::vector<GWindowManagerWin32*> managers;
    return managers;
}
GWindowManagerWin32* g_creating = nullptr;

// Where windows appear on a real screen and nothing else shows frames in the main window (the device's Present), the
// window shows what the kit drew last, at most every 30 ms.
void ShowKitFrame(GApplication* application, HWND window)
{
    static HWND s_hWindow = nullptr;
    static unsigned s_uiSerial = 0; // of the last frame shown here
    static bool s_bShownElsewhere = false;
    static std::chrono::steady_clock::time_point s_kLast;
    if (!application || !window || !application->GetDisplayDriver() || !plat::display::IsWindowed())
        return;
    // A new window starts over, with its present serial as the baseline and no memory of frames
    // shown elsewhere in the old one.
    if (window != s_hWindow) {
        s_hWindow = window;
        s_uiSerial = plat::display::FrameSerial(window);
        s_bShownElsewhere = false;
    }
    const unsigned serial = plat::display::FrameSerial(window);
    // A serial that differs from the last one stored here means something else showed a frame. If
    // 7 was stored and 8 is found, the kit stops showing its own frames until the window changes.
    s_bShownElsewhere = s_bShownElsewhere || serial != s_uiSerial;
    const auto now = std::chrono::steady_clock::now();
    if (s_bShownElsewhere || now - s_kLast < std::chrono::milliseconds(30))
        return;
    // Set before drawing, so a failed attempt also waits 30 ms for the next.
    s_kLast = now;
    // Rows are packed 32-bit pixels, hence a pitch of four bytes per pixel. After a successful
    // show the serial is read again, so the kit's own frame is not taken for someone else's.
    if (GBitmap* screen = application->GetDisplayDriver()->Rasterise(application->GetMainFormRect()))
        if (plat::display::ShowFrame(window, screen->GetPixels(), screen->GetWidth(), screen->GetHeight(),
                                     screen->GetWidth() * 4))
            s_uiSerial = plat::display::FrameSerial(window);
}
} // namespace

GWindowManagerWin32::GWindowManagerWin32()
{
    Managers().push_back(this);
}

GWindowManagerWin32::~GWindowManagerWin32()
{
    // The window goes first: its last messages still need this manager in the list, and a class
    // cannot be unregistered while one of its windows exists.
    DestroyMainWindow();
    if (!m_kClassName.empty())
        UnregisterClassA(m_kClassName.c_str(), GetModuleHandleA(nullptr));
    auto& managers = Managers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
    if (g_creating == this)
        g_creating = nullptr;
}

HWND GWindowManagerWin32::CreateMainWindow(const char* className, const char* caption, DWORD style, int clientWidth,
                                           int clientHeight, WNDPROC procedure)
{
    // One live main window per manager; a second call returns null until the first window is gone.
    if ((m_hMainWindow && IsWindow(m_hMainWindow)) || !className || !*className)
        return nullptr;
    // A manager registers one class in its life. The same name is reused for a later window, and a
    // different name is refused.
    if (m_kClassName != className) {
        if (!m_kClassName.empty())
            return nullptr;
        WNDCLASSA windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = &GWindowManagerWin32::WindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        windowClass.lpszClassName = className;
        if (!RegisterClassA(&windowClass))
            return nullptr;
        m_kClassName = className;
    }
    // Set before the window is created, so the procedure also gets the messages sent during
    // creation.
    m_pfnProcedure = procedure;
    // The size asked for is the client area's, at least 1 x 1, so 0 x 600 becomes 1 x 600.
    // AdjustWindowRect then adds the frame, and can make left and top negative, so the outer size
    // is taken as differences.
    RECT rect{0, 0, clientWidth > 0 ? clientWidth : 1, clientHeight > 0 ? clientHeight : 1};
    AdjustWindowRect(&rect, style, FALSE);
    // Saved and restored so that a window created by another manager from within a creation
    // message does not lose the outer one.
    GWindowManagerWin32* outer = g_creating;
    g_creating = this;
    m_hMainWindow = nullptr;
    HWND window = CreateWindowExA(0, className, caption ? caption : "", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    g_creating = outer;
    m_hMainWindow = window;
    return m_hMainWindow;
}

// DestroyWindow sends WM_DESTROY before it returns, so Dispatch may already have cleared the
// handle; the local copy keeps the value for this call.
void GWindowManagerWin32::DestroyMainWindow()
{
    HWND window = m_hMainWindow;
    if (window && IsWindow(window))
        DestroyWindow(window);
    m_hMainWindow = nullptr;
}

// Hooks run in the order added, and the same pair may be added more than once. A null hook is
// ignored.
void GWindowManagerWin32::AddMessageHook(GMessageHook hook, void* user)
{
    if (hook)
        m_kHooks.push_back(Hook{hook, user});
}

// Removes the first entry where both the function and the user pointer match, and returns false
// when there is none.
bool GWindowManagerWin32::RemoveMessageHook(GMessageHook hook, void* user)
{
    for (size_t i = 0; i < m_kHooks.size(); ++i)
        if (m_kHooks[i].hook == hook && m_kHooks[i].user == user) {
            m_kHooks.erase(m_kHooks.begin() + static_cast<ptrdiff_t>(i));
            return true;
        }
    return false;
}

// Empties the thread's message queue without waiting. False means WM_QUIT was taken, and only then
// is exitCode written.
bool GWindowManagerWin32::Pump(int* exitCode)
{
    ShowKitFrame(m_pkApplication, m_hMainWindow);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            if (exitCode)
                *exitCode = static_cast<int>(message.wParam);
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

LRESULT CALLBACK GWindowManagerWin32::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returning straight from Dispatch also ends the loop, so a handler may add or remove managers
    // without upsetting the iteration.
    for (GWindowManagerWin32* manager : Managers())
        if (manager->m_hMainWindow == window)
            return manager->Dispatch(window, message, wParam, lParam);
    // No manager has stored this handle yet, so the message goes to the one now creating a window.
    if (g_creating)
        return g_creating->Dispatch(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT GWindowManagerWin32::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Goes by index and reads the size each time, because a hook may add or remove hooks while it
    // runs. The first hook to return true ends the message: no input translation and no procedure.
    for (size_t i = 0; i < m_kHooks.size(); ++i) {
        LRESULT result = 0;
        if (m_kHooks[i].hook(window, message, wParam, lParam, &result, m_kHooks[i].user))
            return result;
    }
    // The picture is written before the procedure sees WM_CLOSE, as that usually destroys the
    // window. A failed write is only reported, and closing goes on.
    if (message == WM_CLOSE)
        if (const char* png = getenv("TALVERI_PLATFORM_SCREEN_PNG"))
            if (*png && m_pkApplication && m_pkApplication->GetDisplayDriver()) {
                GDisplayDriverD3D9* display = m_pkApplication->GetDisplayDriver();
                if (!display->WriteScreenPng(png, m_pkApplication->GetMainFormRect()))
                    fprintf(stderr, "GFC: could not write the screen to %s\n", png);
            }
    // The result is ignored on purpose of order: the window procedure receives the message whether
    // or not it became kit input.
    TranslateInput(message, wParam, lParam);
    // The handle is forgotten here, but the procedure below still gets this WM_DESTROY. Later
    // messages for the window no longer match this manager in WindowProc.
    if (message == WM_DESTROY && window == m_hMainWindow)
        m_hMainWindow = nullptr;
    if (m_pfnProcedure)
        return m_pfnProcedure(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

// Maps a virtual key to the kit's key code, or 0 for a key not listed. Letters become lower case
// whatever the Shift state.
uint32_t GWindowManagerWin32::KeysymFromVirtualKey(WPARAM key)
{
    if (key >= 'A' && key <= 'Z')
        return static_cast<uint32_t>(key - 'A' + 'a');
    if (key >= '0' && key <= '9')
        return static_cast<uint32_t>(key);
    // Relies on the function keys being consecutive: F1 gives 0xFFBE and F12 gives 0xFFBE + 11 =
    // 0xFFC9.
    if (key >= VK_F1 && key <= VK_F12)
        return 0xFFBE + static_cast<uint32_t>(key - VK_F1);
    switch (key) {
    case VK_BACK: return 0xFF08;
    case VK_TAB: return 0xFF09;
    case VK_RETURN: return 0xFF0D;
    case VK_ESCAPE: return 0xFF1B;
    case VK_SPACE: return 0x20;
    case VK_LEFT: return 0xFF51;
    case VK_UP: return 0xFF52;
    case VK_RIGHT: return 0xFF53;
    case VK_DOWN: return 0xFF54;
    case VK_PRIOR: return 0xFF55;
    case VK_NEXT: return 0xFF56;
    case VK_END: return 0xFF57;
    case VK_HOME: return 0xFF50;
    case VK_INSERT: return 0xFF63;
    case VK_DELETE: return 0xFFFF;
    case VK_SHIFT: return 0xFFE1;
    case VK_CONTROL: return 0xFFE3;
    case VK_MENU: return 0xFFE9;
    default: return 0;
    }
}

// Returns whether the message is a kind the kit takes, not whether a control used it.
bool GWindowManagerWin32::TranslateInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_pkApplication)
        return false;
    GInputMessage input;
    // Read as signed 16-bit values, since a captured mouse can be left of or above the client
    // area: 0xFFF6 is -10, not 65526.
    int x = static_cast<short>(LOWORD(lParam));
    int y = static_cast<short>(HIWORD(lParam));
    input.x = x;
    input.y = y;
    switch (message) {
    case WM_MOUSEMOVE:
        input.id = GFC_Input_Mouse_Message_OnMove;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        input.id = GFC_Input_Mouse_Message_OnDown;
        // Uses the numeric order of the messages, left then right then middle, with each double
        // click last in its group. A double click arrives as one more press.
        input.button = message <= WM_LBUTTONDBLCLK ? 0 : message <= WM_RBUTTONDBLCLK ? 1 : 2;
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        input.id = GFC_Input_Mouse_Message_OnUp;
        input.button = message == WM_LBUTTONUP ? 0 : message == WM_RBUTTONUP ? 1 : 2;
        break;
    case WM_MOUSEWHEEL: {
        // Screen position to the main form's; the amount in 128ths of a notch.
        POINT point{x, y};
        // Unlike the other mouse messages, the wheel gives its position in screen coordinates.
        if (m_hMainWindow)
            ScreenToClient(m_hMainWindow, &point);
        input.id = GFC_Input_Mouse_Message_OnWheel;
        input.x = point.x;
        input.y = point.y;
        // Counted in whole notches of 120: 240 gives 256, and -120 gives -128.
        input.button = static_cast<short>(HIWORD(wParam)) / 120 * 128;
        break;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        input.id = (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) ? GFC_Input_Keyboard_Message_OnKeyDown
                                                                        : GFC_Input_Keyboard_Message_OnKeyUp;
        input.keysym = KeysymFromVirtualKey(wParam);
        // For keys lParam holds repeat and scan code bits, so the position read from it above is
        // cleared.
        input.x = input.y = 0;
        break;
    case WM_CHAR:
        input.id = GFC_Input_Keyboard_Message_OnKeyChar;
        input.character = static_cast<char16_t>(wParam);
        input.keysym = static_cast<uint32_t>(wParam);
        input.x = input.y = 0;
        break;
    case WM_IME_COMPOSITION:
        input.id = GFC_Input_Keyboard_Message_OnCompose;
        input.character = static_cast<char16_t>(wParam);
        input.composeFlags = (lParam & 0x800) ? 1 : 0; // GCS_RESULTSTR: the composition is final
        input.x = input.y = 0;
        break;
    default:
        return false;
    }
    m_pkApplication->ProcessInput(input);
    return true;
}
