/*
 * Implements the class half of the windowing API: registering, unregistering and asking for a
 * window's class name. The calls share the window system's class table and take its lock for the
 * whole lookup or change. The older registration structure is widened to the extended one first,
 * so the two registration calls end in the same path.
 */
#include "win32/windowing.h"

#include "platform/windowing/WindowSystem.h"
#include "win32/base.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// The platform's rule for handing out a text: cut to size - 1 characters and terminated;
// the length copied. Nothing is written for a size of 0 or less.
int CopyClassText(const std::string& text, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // One place is kept for the terminator: "BUTTON" into a size of 5 copies "BUTT" and returns 4.
    size_t length = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

} // namespace

} // namespace plat

ATOM RegisterClassA(const WNDCLASSA* lpWndClass)
{
    if (!lpWndClass) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Zeroed first, so the small icon, which the older structure lacks, stays null. No lock is
    // taken here: RegisterClassExA takes it, and a std::mutex cannot be locked twice by one
    // thread.
    WNDCLASSEXA extended = {};
    extended.cbSize = sizeof(extended);
    extended.style = lpWndClass->style;
    extended.lpfnWndProc = lpWndClass->lpfnWndProc;
    extended.cbClsExtra = lpWndClass->cbClsExtra;
    extended.cbWndExtra = lpWndClass->cbWndExtra;
    extended.hInstance = lpWndClass->hInstance;
    extended.hIcon = lpWndClass->hIcon;
    extended.hCursor = lpWndClass->hCursor;
    extended.hbrBackground = lpWndClass->hbrBackground;
    extended.lpszMenuName = lpWndClass->lpszMenuName;
    extended.lpszClassName = lpWndClass->lpszClassName;
    return RegisterClassExA(&extended);
}

ATOM RegisterClassExA(const WNDCLASSEXA* lpWndClass)
{
    // The size field is the caller's proof of which structure it filled in, so any other size is
    // refused before a field is read.
    if (!lpWndClass || lpWndClass->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    return system.classes.Register(*lpWndClass);
}

BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    return system.classes.Unregister(lpClassName) ? TRUE : FALSE;
}

int GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<plat::WindowObject> window = system.FindOrFail(hWnd);
    if (!window)
        return 0;
    if (!lpClassName || nMaxCount <= 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return plat::CopyClassText(window->windowClass->name, lpClassName, nMaxCount);
}
