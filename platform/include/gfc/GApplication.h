#pragma once
// The kit application (root form, main form rectangle, theme, frame update and draw), its theme drivers,
// the Win32 window manager (main window, pump, input translation, message hooks) and the memory display
// driver that holds the engine's Direct3D 9 device.

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GCtrlTheme.h>
#include <gfc/GDraw.h>

#include <windows.h>

#include <string>
#include <vector>

class GApplication;


// A theme driver: makes a theme from a file name (one reference for the caller), or null.
struct GThemeDriver
{
    const char* name;
    GPropertyInterface* (*create)(const char* fileName);
};

// Theme drivers tried after the bitmap theme, in registration order. The stub theme is one of them.
void GRegisterThemeDriver(const GThemeDriver& driver);
void GClearThemeDrivers();
// The stub theme: every style the kit and the client name, plain renderers for the kit's controls.
GPropertyInterface* GCreateStubTheme(const char* fileName);
inline constexpr const char* kGStubThemeDriverName = "GFC_Drivers_CtrlTheme_Stub";

// The memory display: keeps the engine's device, the frame's draw context and, on demand, its pixels.
class GDisplayDriverD3D9
{
public:
    static constexpr const char* kName = "GFC_Drivers_Draw_DependentDisplayD3D9";
    GDisplayDriverD3D9();
    ~GDisplayDriverD3D9();

    // Takes the engine's device (a reference); false for null.
    bool Initialize(IDirect3DDevice9* device);
    IDirect3DDevice9* GetDevice() const { return m_pkDevice; }
    GDrawContext& GetDrawContext() { return m_kContext; }
    // The last frame's operations played into a bitmap of the screen's size (null when none was drawn).
    GBitmap* Rasterise(const GRect& screen);
    GBitmap* GetScreenBitmap() const { return m_pkScreen; }
    // The screen picture: the last frame the device presented (3D under the UI) or, before any, the UI alone.
    bool WriteScreenPng(const char* path, const GRect& screen);

private:
    // The device's frame overlay: the last frame's operations played over the presented pixels.
    static void DrawOver(IDirect3DDevice9* device, uint32_t* pixels, int width, int height, void* user);
    IDirect3DDevice9* m_pkDevice = nullptr;
    GDrawContext m_kContext;
    GBitmap* m_pkScreen = nullptr;
};

// Called for every message to the main window before the kit; true consumes it (result is returned).
using GMessageHook = bool (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, void* user);

class GWindowManagerWin32
{
public:
    GWindowManagerWin32();
    ~GWindowManagerWin32();

    // Creates the main window of this client size; messages go to the hooks, the kit, then procedure
    // (DefWindowProcA when null). Null when the window cannot be made.
    HWND CreateMainWindow(const char* className, const char* caption, DWORD style, int clientWidth,
                          int clientHeight, WNDPROC procedure);
    HWND GetMainWindow() const { return m_hMainWindow; }
    void DestroyMainWindow();
    void SetApplication(GApplication* application) { m_pkApplication = application; }

    // Handles every waiting message; false once WM_QUIT came (the exit code in exitCode).
    bool Pump(int* exitCode = nullptr);
    void AddMessageHook(GMessageHook hook, void* user);
    bool RemoveMessageHook(GMessageHook hook, void* user);

    // The kit's input from one main-window message; true when it was input.
    bool TranslateInput(UINT message, WPARAM wParam, LPARAM lParam);
    // The keysym of a virtual key (0 when it has none).
    static uint32_t KeysymFromVirtualKey(WPARAM key);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    struct Hook
    {
        GMessageHook hook;
        void* user;
    };
    HWND m_hMainWindow = nullptr;
    std::string m_kClassName;
    WNDPROC m_pfnProcedure = nullptr;
    GApplication* m_pkApplication = nullptr;
    std::vector<Hook> m_kHooks;
    uint32_t m_uiButtons = 0;
};

class GApplication
{
public:
    GApplication();
    ~GApplication();

    void SetRootCtrl(GFormCtrl* root);
    GFormCtrl* GetRootCtrl() const { return m_pkRoot; }
    GCtrlManager* GetCtrlManager() const;
    void SetMainFormRect(const GRect& rect);
    const GRect& GetMainFormRect() const { return m_kMainForm; }
    void SetThemeFile(const char* fileName) { m_kThemeFile = fileName ? fileName : ""; }
    const std::string& GetThemeFile() const { return m_kThemeFile; }
    const std::string& GetLoadedThemeFile() const { return m_kLoadedThemeFile; }
    const std::string& GetThemeDriverName() const { return m_kThemeDriver; }
    void SetThemeFallback(bool enabled) { m_bThemeFallback = enabled; }
    void SetDisplayDriver(GDisplayDriverD3D9* driver) { m_pkDisplay = driver; }
    GDisplayDriverD3D9* GetDisplayDriver() const { return m_pkDisplay; }
    void SetWindowManager(GWindowManagerWin32* manager) { m_pkWindows = manager; }
    GWindowManagerWin32* GetWindowManager() const { return m_pkWindows; }

    // Starts the kit and creates the theme by the theme rule; false when no theme is accepted.
    bool Initialize();
    GPropertyInterface* GetTheme() const { return m_pkTheme; }
    // One frame: layouts and the frame time.
    void Update(double seconds);
    // Paints the root into the display's draw context (recording).
    bool Draw();
    double GetTime() const { return m_dTime; }
    void Shutdown();

    // Input in main-form coordinates (the window manager's translation ends here).
    bool ProcessInput(const GInputMessage& input);
    static GApplication* GetCurrent();

private:
    GPropertyInterface* TryBitmapTheme(const char* fileName);
    GFormCtrl* m_pkRoot = nullptr;
    GRect m_kMainForm{0, 0, 799, 599};
    std::string m_kThemeFile;
    std::string m_kLoadedThemeFile;
    std::string m_kThemeDriver;
    bool m_bThemeFallback = true;
    GPropertyInterface* m_pkTheme = nullptr;
    GDisplayDriverD3D9* m_pkDisplay = nullptr;
    GWindowManagerWin32* m_pkWindows = nullptr;
    double m_dTime = 0.0;
};
