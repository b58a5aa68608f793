#include "win32/windowing.h"

#include "platform/windowing/Activation.h"
#include "platform/windowing/DesktopScreen.h"
#include "platform/windowing/MessageDelivery.h"
#include "platform/windowing/WindowPlacement.h"
#include "platform/windowing/WindowSystem.h"
#include "win32/base.h"
#include "win32/threads.h"

namespace plat {

namespace {

enum class ShowChange
{
    None,
    Minimise,
    Maximise,
    Restore
};

struct ShowCommand
{
    bool visible;
    ShowChange change;
    bool activate;
};

// What each command does to a window; false for a command the platform does not have.
bool DescribeShowCommand(int command, ShowCommand& out)
{
    switch (command) {
    case SW_HIDE:
        out = {false, ShowChange::None, false};
        return true;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        out = {true, ShowChange::Restore, true};
        return true;
    case SW_SHOWNOACTIVATE:
        out = {true, ShowChange::Restore, false};
        return true;
    case SW_SHOWMINIMIZED:
        out = {true, ShowChange::Minimise, true};
        return true;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        out = {true, ShowChange::Minimise, false};
        return true;
    case SW_SHOWMAXIMIZED:
        out = {true, ShowChange::Maximise, true};
        return true;
    case SW_SHOW:
        out = {true, ShowChange::None, true};
        return true;
    case SW_SHOWNA:
        out = {true, ShowChange::None, false};
        return true;
    default:
        return false;
    }
}

} // namespace

} // namespace plat

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    plat::ShowCommand command;
    if (!plat::DescribeShowCommand(nCmdShow, command)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    bool wasVisible = false;
    bool stateChanged = false;
    bool topLevel = false;
    bool wasActive = false;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        std::shared_ptr<plat::WindowObject> window = system.FindOrFail(hWnd);
        if (!window || hWnd == system.Desktop())
            return FALSE;
        wasVisible = (window->style & WS_VISIBLE) != 0;
        topLevel = !window->IsChild();
        wasActive = system.activation.active == hWnd;
        if (command.visible)
            window->style |= WS_VISIBLE;
        else
            window->style &= ~WS_VISIBLE;
        if (topLevel && command.visible)
            system.NoteTopLevelShown(hWnd, window->thread);
        DWORD& style = window->style;
        switch (command.change) {
        case plat::ShowChange::Minimise:
            stateChanged = !(style & WS_MINIMIZE);
            style |= WS_MINIMIZE;
            break;
        case plat::ShowChange::Maximise:
            stateChanged = !(style & WS_MAXIMIZE) || (style & WS_MINIMIZE);
            if (!(style & WS_MAXIMIZE)) {
                window->restoreRect = window->rect;
                style |= WS_MAXIMIZE;
                window->rect = plat::MaximisedRect(*window, system.screen);
            }
            style &= ~WS_MINIMIZE;
            break;
        case plat::ShowChange::Restore:
            stateChanged = (style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0;
            if (style & WS_MAXIMIZE)
                window->rect = window->restoreRect;
            style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            break;
        case plat::ShowChange::None:
            break;
        }
    }
    if (wasVisible != command.visible)
        plat::Send(hWnd, WM_SHOWWINDOW, command.visible ? TRUE : FALSE, 0);
    if (topLevel)
        plat::desktop::Follow(hWnd);
    if (stateChanged)
        plat::SendSizeMessage(hWnd);
    if (topLevel && command.visible && command.activate)
        plat::ActivateWindow(hWnd);
    else if (wasActive && (!command.visible || command.change == plat::ShowChange::Minimise))
        plat::SendProgramToBackground();
    return wasVisible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hWnd)
{
    return IsWindow(hWnd);
}

BOOL IsIconic(HWND hWnd)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<plat::WindowObject> window = system.Find(hWnd);
    return window && (window->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hWnd)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<plat::WindowObject> window = system.Find(hWnd);
    return window && (window->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hWnd)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<plat::WindowObject> window = system.Find(hWnd);
    if (!window)
        return FALSE;
    while (window) {
        if (!(window->style & WS_VISIBLE))
            return FALSE;
        if (!window->IsChild())
            return TRUE;
        window = system.Find(window->parent);
    }
    return FALSE;
}

HWND GetForegroundWindow()
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    return system.activation.foreground ? system.activation.active : nullptr;
}

BOOL SetForegroundWindow(HWND hWnd)
{
    return plat::ActivateWindow(hWnd) ? TRUE : FALSE;
}

HWND GetActiveWindow()
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<plat::WindowObject> window = system.Find(system.activation.active);
    return window && window->thread == GetCurrentThreadId() ? window->handle : nullptr;
}

HWND SetFocus(HWND hWnd)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    const DWORD thread = GetCurrentThreadId();
    HWND previous = nullptr;
    bool activate = false;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        std::shared_ptr<plat::WindowObject> focus = system.Find(system.activation.focus);
        previous = focus && focus->thread == thread ? focus->handle : nullptr;
        if (hWnd) {
            std::shared_ptr<plat::WindowObject> window = system.FindOrFail(hWnd);
            if (!window)
                return nullptr;
            if (window->thread != thread) {
                SetLastError(ERROR_ACCESS_DENIED);
                return nullptr;
            }
            HWND top = system.TopLevelOf(hWnd);
            activate = !system.activation.foreground || system.activation.active != top;
        }
    }
    // Activation may already give the focus to the top-level window (DefWindowProcA's
    // WM_ACTIVATE); the move below then goes on from there.
    if (activate)
        plat::ActivateWindow(hWnd);
    plat::MoveFocus(hWnd);
    return previous;
}

HWND GetFocus()
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<plat::WindowObject> window = system.Find(system.activation.focus);
    return window && window->thread == GetCurrentThreadId() ? window->handle : nullptr;
}
