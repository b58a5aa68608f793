/*
 * Answers the window calls about position and size, and changes them through PlaceWindow. The
 * queries look the window up and read it under the window system's lock, which is a plain
 * std::mutex, so they must not be called by a thread that already holds it. A child's stored
 * rectangle is relative to its parent's client area and a top-level window's to the screen, and
 * the functions here convert between the two where needed. The AdjustWindowRect pair works on
 * styles alone and needs no window.
 */
#include "win32/windowing.h"

#include "platform/windowing/Activation.h"
#include "platform/windowing/WindowFrame.h"
#include "platform/windowing/WindowPlacement.h"
#include "platform/windowing/WindowSystem.h"
#include "win32/base.h"

#include <algorithm>

namespace plat {

namespace {

// Moves a point between screen and client coordinates: +1 to the screen, -1 to the client.
BOOL ShiftByClientOrigin(HWND window, LPPOINT point, int direction)
{
    if (!point) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    WindowSystem& system = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<WindowObject> object = system.FindOrFail(window);
    if (!object)
        return FALSE;
    // The origin is the client area's top left corner on the screen. With origin 100,50, client
    // point 10,10 becomes 110,60 for direction 1, and direction -1 takes it back.
    POINT origin = system.ClientOrigin(*object);
    point->x += direction * origin.x;
    point->y += direction * origin.y;
    return TRUE;
}

} // namespace

} // namespace plat

BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    if (!lpRect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<plat::WindowObject> window = system.FindOrFail(hWnd);
    if (!window)
        return FALSE;
    // Left and top are always 0, so right and bottom are the client width and height.
    SIZE client = window->ClientSize();
    *lpRect = RECT{0, 0, client.cx, client.cy};
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    if (!lpRect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<plat::WindowObject> window = system.FindOrFail(hWnd);
    if (!window)
        return FALSE;
    RECT rect = window->rect;
    // A child's rectangle is moved by its parent's client origin: {5, 5, 25, 15} under an origin
    // of 100,200 is reported as {105, 205, 125, 215}.
    if (window->IsChild()) {
        if (auto parent = system.Find(window->parent)) {
            POINT origin = system.ClientOrigin(*parent);
            rect = RECT{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
        }
    }
    *lpRect = rect;
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL)
{
    // X and Y are in the coordinates of the stored rectangle, so relative to the parent for a
    // child. A negative size counts as 0, and the repaint argument is ignored.
    RECT rect = {X, Y, X + std::max(nWidth, 0), Y + std::max(nHeight, 0)};
    return plat::PlaceWindow(hWnd, rect) ? TRUE : FALSE;
}

// Works out the new rectangle under the lock, then places, shows or activates the window after the
// block has released it. With SWP_NOMOVE or SWP_NOSIZE the stored position or size stands in for
// the arguments.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    RECT rect;
    bool topLevel = false;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        std::shared_ptr<plat::WindowObject> window = system.FindOrFail(hWnd);
        if (!window)
            return FALSE;
        if (hWnd == system.Desktop()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        topLevel = !window->IsChild();
        rect = window->rect;
        // The move comes first and keeps the size, because the resize below measures from the new
        // left and top. {10, 10, 110, 60} moved to 30,40 gives {30, 40, 130, 90}, and a size of
        // 200 x 50 then makes it {30, 40, 230, 90}.
        if (!(uFlags & SWP_NOMOVE)) {
            LONG width = rect.right - rect.left;
            LONG height = rect.bottom - rect.top;
            rect = RECT{X, Y, X + width, Y + height};
        }
        if (!(uFlags & SWP_NOSIZE)) {
            rect.right = rect.left + std::max(cx, 0);
            rect.bottom = rect.top + std::max(cy, 0);
        }
        // Of the z-order requests, the two topmost ones are handled here, as a style bit on
        // top-level windows.
        if (!(uFlags & SWP_NOZORDER) && topLevel) {
            if (hWndInsertAfter == HWND_TOPMOST)
                window->exStyle |= WS_EX_TOPMOST;
            else if (hWndInsertAfter == HWND_NOTOPMOST)
                window->exStyle &= ~WS_EX_TOPMOST;
        }
    }
    if (!plat::PlaceWindow(hWnd, rect))
        return FALSE;
    // Showing wins when both the show and hide flags are set. With neither, a visible top-level
    // window is still activated unless SWP_NOACTIVATE is given.
    if (uFlags & SWP_SHOWWINDOW)
        ShowWindow(hWnd, (uFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (uFlags & SWP_HIDEWINDOW)
        ShowWindow(hWnd, SW_HIDE);
    else if (topLevel && !(uFlags & SWP_NOACTIVATE) && IsWindowVisible(hWnd))
        plat::ActivateWindow(hWnd);
    return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle)
{
    if (!lpRect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The insets are the frame's thickness on each side, so the rectangle grows outwards from the
    // client area. Insets of 4, 24, 4 and 4 turn {0, 0, 640, 480} into {-4, -24, 644, 484}, whose
    // negative corner is where the frame begins.
    RECT insets = plat::FrameInsets(dwStyle, dwExStyle, bMenu != FALSE);
    lpRect->left -= insets.left;
    lpRect->top -= insets.top;
    lpRect->right += insets.right;
    lpRect->bottom += insets.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu)
{
    return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0);
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    return plat::ShiftByClientOrigin(hWnd, lpPoint, 1);
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    return plat::ShiftByClientOrigin(hWnd, lpPoint, -1);
}
