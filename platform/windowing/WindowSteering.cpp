/*
 * Lets tests drive the window system from outside: they resize, minimise and activate windows,
 * post messages, and set the screen, the cursor and the pump's limits. Calls that touch shared
 * state directly take the system's lock for themselves, so a caller must not hold it. Values out
 * of range are refused with false before anything is changed.
 */
#include "platform/testing/windowing.h"

#include "platform/windowing/Activation.h"
#include "platform/windowing/DesktopScreen.h"
#include "platform/windowing/WindowPlacement.h"
#include "platform/windowing/WindowSystem.h"

#include <algorithm>

namespace plat::testing {

void ResetWindows()
{
    desktop::ChooseMode(0);
    WindowSystem::Instance().Reset();
}

bool UseRealWindows(bool real)
{
    return desktop::ChooseMode(real ? 1 : 0);
}

unsigned ScreenWindowId(HWND window)
{
    return desktop::ScreenWindowId(window);
}

bool ResizeWindow(HWND window, int clientWidth, int clientHeight)
{
    if (clientWidth < 0 || clientHeight < 0)
        return false;
    WindowSystem& system = WindowSystem::Instance();
    {
        std::lock_guard<std::mutex> guard(system.lock);
        std::shared_ptr<WindowObject> object = system.Find(window);
        if (!object || window == system.Desktop())
            return false;
        // The state bits go first: ClientSize gives 0 x 0 while WS_MINIMIZE is set, and
        // SendSizeMessage would report the old state.
        object->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        RECT insets = object->Insets();
        RECT& rect = object->rect;
        // The top-left corner stays put. With left at 100, side insets of 4 and a client width of
        // 640, right becomes 748.
        rect.right = rect.left + insets.left + clientWidth + insets.right;
        rect.bottom = rect.top + insets.top + clientHeight + insets.bottom;
        object->restoreRect = rect;
    }
    // Sent even when the size is the same as before, unlike in PlaceWindow.
    SendSizeMessage(window);
    return true;
}

bool MinimiseWindow(HWND window)
{
    // ShowWindow returns whether the window was visible before, not whether it succeeded, so the
    // comma drops its result.
    return IsWindow(window) && (ShowWindow(window, SW_MINIMIZE), true);
}

bool RestoreWindow(HWND window)
{
    return IsWindow(window) && (ShowWindow(window, SW_RESTORE), true);
}

bool BringToForeground(HWND window)
{
    return ActivateWindow(window);
}

void SendToBackground()
{
    SendProgramToBackground();
}

bool InjectMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowSystem& system = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    // A null window stands for the main window; while there is none, the post fails with
    // ERROR_INVALID_WINDOW_HANDLE.
    return system.PostToWindow(window ? window : system.pump.mainWindow, message, wParam, lParam);
}

HWND MainWindow()
{
    WindowSystem& system = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    return system.pump.mainWindow;
}

void MoveCursor(int x, int y)
{
    SetCursorPos(x, y);
}

bool SetScreenSize(int width, int height)
{
    constexpr int kLargestSide = 16384;
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
        return false;
    WindowSystem& system = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    ScreenState& screen = system.screen;
    screen.width = width;
    screen.height = height;
    // Pulls the cursor back onto a screen that shrank: at a width of 800, x is at most 799.
    screen.cursor.x = std::min<LONG>(screen.cursor.x, width - 1);
    screen.cursor.y = std::min<LONG>(screen.cursor.y, height - 1);
    if (auto desktop = system.Find(system.Desktop()))
        desktop->rect = RECT{0, 0, width, height};
    return true;
}

bool SetSystemDoubleClickTime(unsigned milliseconds)
{
    if (milliseconds < 1 || milliseconds > 5000)
        return false;
    WindowSystem& system = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    system.screen.doubleClickTime = milliseconds;
    return true;
}

unsigned PumpTurns()
{
    WindowSystem& system = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    return system.pump.turns;
}

void SetPumpTurnLimit(int turns)
{
    WindowSystem& system = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    // The override outlasts the present main window: it is read again whenever another one is
    // taken.
    system.pump.limitOverride = turns < 0 ? -1 : turns;
    // A pump already running takes the new limit at once, while a negative value leaves its
    // current limit as it is.
    if (system.pump.mainWindow && turns >= 0)
        system.pump.limit = turns;
}

void SetMessageWaitLimit(unsigned milliseconds)
{
    WindowSystem& system = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    system.waitLimit = milliseconds;
}

} // namespace plat::testing
