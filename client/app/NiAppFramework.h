#pragma once
// The application framework: the main window, the start-up, the frame loop and the clock of
// the application. RvClientApplication is the game's application built on it.
//
// The frame loop pumps the window messages; while the main window is minimised it sleeps
// 50 ms a turn, otherwise it runs the idle step once a turn: the frame-rate cap and the
// frame's clock (MeasureTime), the frame's input, one tick of the task manager at the
// application's clock, and the frame's closing work. The loop ends with WM_QUIT, which the
// main window posts when it is destroyed (closing it destroys it).
//
// The application clock (GetAppTime) is the sum of the frame times, in seconds. The frame
// time is measured on the performance counter; with a frame-rate cap the idle step sleeps
// until the frame is due, frames being due every 1 / cap seconds.
//
// Renderer, input system, toolkit and theme belong to later subsystems; StartUp calls their
// start-up operations, which do nothing here until those subsystems override or fill them.

#include "engine/collision/NiInputSystem.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/system/NiMemory.h"

#include <windows.h>

class GApplication;
class GDisplayDriverD3D9;
class GWindowManagerWin32;
struct IDirect3DDevice9;

class NiAppFramework : public NiMemObject
{
public:
    static constexpr float DEFAULT_MAX_FRAME_RATE = 60.0f;
    static constexpr DWORD MINIMISED_SLEEP_MS = 50;
    static constexpr size_t WINDOW_CLASS_NAME_SIZE = 64;
    static constexpr int LOG_CHANNEL = 0;
    static constexpr const char* RENDERER_FAILED_TEXT = "DX9 Renderer Creation Failed";

    // The window class name is kept to 63 characters.
    explicit NiAppFramework(const char* pcWindowClassName);
    virtual ~NiAppFramework();
    NiAppFramework(const NiAppFramework&) = delete;
    NiAppFramework& operator=(const NiAppFramework&) = delete;

    // The application made last, until it is destroyed; null before and after.
    static NiAppFramework* GetInstance();

    // Registers the window class and creates the main window with that client size, shown.
    // False, with the reason logged, when either fails.
    virtual bool CreateMainWindow(const char* pcCaption, int iClientWidth, int iClientHeight);
    // Destroys the main window when it is still there (no WM_QUIT is left behind).
    void DestroyMainWindow();
    HWND GetMainWindow() const { return m_hWnd; }
    const char* GetWindowClassName() const { return m_acWindowClassName; }

    // Start-up proper: the renderer, the input system, the UI toolkit, then Initialize. False
    // ends the program.
    virtual bool StartUp();
    // The Direct3D 9 renderer for the main window, from the display options (FullScreen,
    // Adapter, ResolutionX, ResolutionY, Color, BackBufferLock); a failure is shown to the
    // user as RENDERER_FAILED_TEXT.
    virtual bool CreateRenderer();
    NiDX9Renderer* GetRenderer() const { return m_spRenderer; }
    // The DirectInput 8 input system from GetInputSystemCreateParams, with its mouse and keyboard
    // (and the first game pad when there is one). Client message 40001 (caption 40000) when no
    // system can be made, 40002 when the mouse or the keyboard cannot be opened; an enumeration
    // that did not complete fails without a message.
    virtual bool CreateInputSystem();
    // A new parameter object: the renderer, keyboard flags 0x90000000, mouse flags 0x50000000
    // full screen ("FullScreen") and 0x90000000 windowed, reserved value 2, axes -100 to 100,
    // the program's module and the main window.
    virtual NiInputSystem::CreateParams* GetInputSystemCreateParams();
    // Whether start-up made an input system (it stays until Terminate).
    bool HasInputSystem() const { return m_spInputSystem != nullptr; }
    NiInputSystem* GetInputSystem() const { return m_spInputSystem; }
    virtual bool Initialize();
    virtual void Terminate();

    // The UI toolkit: its display driver over the renderer's device, then the kit application with
    // the theme file (client message 40003 when the display driver fails, 40005 when the kit's
    // initialisation does, each under caption 40000).
    virtual bool CreateUserInterface();
    // The renderer's Direct3D 9 device for the toolkit's display; null while there is no renderer.
    virtual IDirect3DDevice9* GetRendererDevice() const;
    // The toolkit's window manager (it owns the main window and its pump), application and display.
    GWindowManagerWin32* GetWindowManager() const { return m_pkWindowManager; }
    GApplication* GetUIApplication() const { return m_pkUIApplication; }
    GDisplayDriverD3D9* GetUIDisplay() const { return m_pkUIDisplay; }
    // The theme file the entry stores before start-up ("Interface/Themes/Talveri.thm").
    static void SetThemeFile(const char* pcThemeFile);
    static const char* GetThemeFile();
    // Where the start-up's error boxes take client message texts from (the entry sets it).
    static void SetMessageTextSource(const char* (*pfnSource)(unsigned int uiMessageId));
    // A client message text from that source; null without a source or a text.
    static const char* GetMessageText(unsigned int uiMessageId);

    // Runs the frame loop until WM_QUIT; the quit message's code.
    int MainLoop();
    // The idle step: MeasureTime, the frame's input, the task manager's tick, EndOfFrame.
    virtual void OnIdle();
    // The frame-rate cap and the frame time; counts the frame.
    void MeasureTime();
    // Reads the input devices once a frame (called by the first system task): the action maps
    // when one is active, else every device; a lost device makes every device acquire again.
    virtual void UpdateInput();
    // The input system's device configuration.
    virtual void ConfigureInput();
    // The client size of the main window changed (not minimised): the renderer's back buffer
    // takes the new size, the size it ends up with is logged and OnRendererRecreated runs.
    virtual void OnWindowResize(int iWidth, int iHeight);
    // Run after the renderer was recreated: nothing in the framework.
    virtual void OnRendererRecreated();
    // The main window's messages; the default closes the loop on WM_DESTROY and reports
    // size changes.
    virtual LRESULT WindowProc(HWND hWnd, UINT uiMessage, WPARAM wParam, LPARAM lParam);

    float GetAppTime() const { return m_fAppTime; }
    float GetFrameTime() const { return m_fFrameTime; }
    unsigned int GetFrameCount() const { return m_uiFrameCount; }
    // Frames per second at most; 0 or less runs uncapped.
    void SetMaxFrameRate(float fRate) { m_fMaxFrameRate = fRate; }
    float GetMaxFrameRate() const { return m_fMaxFrameRate; }

    // The renderer's default back buffer; the main window's client area while there is no
    // renderer.
    int GetFrameBufferWidth() const;
    int GetFrameBufferHeight() const;

protected:
    // The frame's input state (between the cap and the tick) and the frame's closing work
    // (after the tick): nothing in the framework.
    virtual void UpdateFrameInput();
    virtual void EndOfFrame();

private:
    static LRESULT CALLBACK MainWindowProc(HWND hWnd, UINT uiMessage, WPARAM wParam, LPARAM lParam);
    static double ReadSeconds();

    void ShowStartupError(unsigned int uiMessageId);

    char m_acWindowClassName[WINDOW_CLASS_NAME_SIZE];
    GWindowManagerWin32* m_pkWindowManager;
    GApplication* m_pkUIApplication;
    GDisplayDriverD3D9* m_pkUIDisplay;
    HWND m_hWnd;
    bool m_bClassRegistered;
    float m_fAppTime;
    float m_fFrameTime;
    float m_fMaxFrameRate;
    double m_dLastFrameSeconds;
    double m_dNextFrameSeconds;
    bool m_bClockStarted;
    unsigned int m_uiFrameCount;
    NiDX9RendererPtr m_spRenderer;
    NiInputSystemPtr m_spInputSystem;
};
