/*
 * Gives windows the standard answer to messages their own procedure passes on. Text, icon and
 * cursor requests work on the window's object under the window system's lock, and an unknown
 * window gives 0 or no change. Commands go on as further messages or window calls, made without
 * the lock because they can run a window procedure that needs it. Closing thus runs from the key
 * through WM_SYSCOMMAND and WM_CLOSE to DestroyWindow, and a program can step in at each stage.
 */
#include "win32/windowing.h"

#include "platform/windowing/DesktopScreen.h"
#include "platform/windowing/MessageDelivery.h"
#include "platform/windowing/WindowSystem.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// A null text or an integer in the pointer's place gives an empty text, as neither can be read as
// characters.
void SetOwnText(HWND window, const char* text)
{
    WindowSystem& system = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    if (auto object = system.Find(window))
        object->text = text && !IS_INTRESOURCE(text) ? text : "";
}

// The size counts the terminator: "Title" into a size of 4 copies "Tit" and returns 3. For an
// unknown window the buffer still gets an empty text, so the caller does not read stale
// characters.
LRESULT CopyOwnText(HWND window, WPARAM size, LPARAM buffer)
{
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0)
        return 0;
    WindowSystem& system = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<WindowObject> object = system.Find(window);
    if (!object) {
        out[0] = '\0';
        return 0;
    }
    size_t length = std::min(object->text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(out, object->text.data(), length);
    out[length] = '\0';
    return static_cast<LRESULT>(length);
}

LRESULT OwnTextLength(HWND window)
{
    WindowSystem& system = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<WindowObject> object = system.Find(window);
    return object ? static_cast<LRESULT>(object->text.size()) : 0;
}

// Serves both WM_SETICON and WM_GETICON and returns the icon held before the call. A size other
// than ICON_BIG uses the small slot. The class's small icon stands in only when reading with
// ICON_SMALL2, and it is not stored in the window.
LRESULT ExchangeIcon(HWND window, WPARAM which, HICON icon, bool set)
{
    WindowSystem& system = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<WindowObject> object = system.Find(window);
    if (!object)
        return 0;
    HICON& slot = which == ICON_BIG ? object->bigIcon : object->smallIcon;
    HICON previous = slot;
    if (set)
        slot = icon;
    else if (which == ICON_SMALL2 && !previous && object->windowClass)
        previous = object->windowClass->smallIcon;
    return reinterpret_cast<LRESULT>(previous);
}

// WM_SETCURSOR: a parent may decide first; in the client area the class cursor is set.
LRESULT SetClassCursor(HWND window, WPARAM wParam, LPARAM lParam)
{
    WindowSystem& system = WindowSystem::Instance();
    HWND parent = nullptr;
    HCURSOR cursor = nullptr;
    {
        // Parent and cursor are copied out here so that the lock is free when the parent's
        // procedure runs.
        std::lock_guard<std::mutex> guard(system.lock);
        std::shared_ptr<WindowObject> object = system.Find(window);
        if (!object)
            return FALSE;
        if (object->IsChild())
            parent = object->parent;
        cursor = object->windowClass ? object->windowClass->cursor : nullptr;
    }
    if (parent && Send(parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    // The low word is the hit-test result; outside the client area the message is left unhandled.
    if (LOWORD(lParam) != HTCLIENT)
        return FALSE;
    SetCursor(cursor);
    return TRUE;
}

} // namespace

} // namespace plat

LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    switch (Msg) {
    // The text is taken from the creation data, and TRUE lets creation go on: 0 would cancel the
    // window.
    case WM_NCCREATE: {
        const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        plat::SetOwnText(hWnd, create ? create->lpszName : nullptr);
        return TRUE;
    }
    case WM_SETTEXT:
        plat::SetOwnText(hWnd, reinterpret_cast<const char*>(lParam));
        // Called after SetOwnText has released the lock, as Follow takes it again to read the new
        // title.
        plat::desktop::Follow(hWnd);
        return TRUE;
    case WM_GETTEXT:
        return plat::CopyOwnText(hWnd, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return plat::OwnTextLength(hWnd);
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    // A nonzero high word means the window is minimised, and then it does not take the focus.
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
            SetFocus(hWnd);
        return 0;
    // Bit 29 says that Alt was down, so a WM_SYSKEYDOWN for F4 without it does nothing here.
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (lParam & (1L << 29)))
            plat::Send(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are for the system's own use and are masked off: 0xF063 is handled as
        // 0xF060, SC_CLOSE.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            plat::Send(hWnd, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(hWnd, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(hWnd, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(hWnd, SW_RESTORE);
            break;
        default:
            break;
        }
        return 0;
    case WM_SETICON:
        return plat::ExchangeIcon(hWnd, wParam, reinterpret_cast<HICON>(lParam), true);
    case WM_GETICON:
        return plat::ExchangeIcon(hWnd, wParam, nullptr, false);
    case WM_SETCURSOR:
        return plat::SetClassCursor(hWnd, wParam, lParam);
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_NCACTIVATE:
        return TRUE;
    default:
        return 0;
    }
}
