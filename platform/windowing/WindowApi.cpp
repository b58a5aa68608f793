#include "win32/windowing.h"

#include "platform/windowing/Activation.h"
#include "platform/windowing/DesktopScreen.h"
#include "platform/windowing/MessageDelivery.h"
#include "platform/windowing/WindowPlacement.h"
#include "platform/windowing/WindowSystem.h"
#include "win32/base.h"
#include "win32/modules.h"
#include "win32/threads.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace plat {

namespace {

// Messages the destruction sends: WM_DESTROY to the window before its children, WM_NCDESTROY
// after them, then the window leaves the table.
void DestroyTree(HWND window)
{
    WindowSystem& system = WindowSystem::Instance();
    Send(window, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        if (auto object = system.Find(window))
            children = object->children;
    }
    for (HWND child : children)
        DestroyTree(child);
    Send(window, WM_NCDESTROY, 0, 0);
    std::lock_guard<std::mutex> guard(system.lock);
    system.Remove(window);
}

void MarkDestroying(WindowSystem& system, WindowObject& window)
{
    window.destroying = true;
    for (HWND child : window.children) {
        if (auto object = system.Find(child))
            MarkDestroying(system, *object);
    }
}

bool IsPointerIndex(int index)
{
    return index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT;
}

// Reads or writes `size` bytes of a window's values; false with ERROR_INVALID_INDEX.
bool AccessWindowValue(WindowObject& window, int index, size_t size, LONG_PTR* read, const LONG_PTR* write)
{
    LONG_PTR* field = nullptr;
    LONG_PTR scratch = 0;
    switch (index) {
    case GWLP_USERDATA:
        field = &window.userData;
        break;
    case GWLP_ID:
        field = &window.id;
        break;
    case GWLP_WNDPROC:
        scratch = reinterpret_cast<LONG_PTR>(window.procedure);
        if (read)
            *read = scratch;
        if (write)
            window.procedure = reinterpret_cast<WNDPROC>(*write);
        return true;
    case GWLP_HINSTANCE:
        scratch = reinterpret_cast<LONG_PTR>(window.instance);
        if (read)
            *read = scratch;
        if (write)
            window.instance = reinterpret_cast<HINSTANCE>(*write);
        return true;
    case GWLP_HWNDPARENT: {
        HWND& link = window.IsChild() ? window.parent : window.owner;
        if (read)
            *read = reinterpret_cast<LONG_PTR>(link);
        if (write && !window.IsChild())
            link = reinterpret_cast<HWND>(*write);
        return true;
    }
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        DWORD& bits = index == GWL_STYLE ? window.style : window.exStyle;
        if (read)
            *read = static_cast<LONG>(bits);
        if (write)
            bits = static_cast<DWORD>(*write);
        return true;
    }
    default:
        if (index < 0 || static_cast<size_t>(index) + size > window.extraBytes.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return false;
        }
        if (size == sizeof(LONG_PTR)) {
            if (read)
                std::memcpy(read, window.extraBytes.data() + index, size);
            if (write)
                std::memcpy(window.extraBytes.data() + index, write, size);
        } else {
            LONG value = 0;
            std::memcpy(&value, window.extraBytes.data() + index, sizeof(value));
            if (read)
                *read = value;
            if (write) {
                value = static_cast<LONG>(*write);
                std::memcpy(window.extraBytes.data() + index, &value, sizeof(value));
            }
        }
        return true;
    }
    if (read)
        *read = *field;
    if (write)
        *field = *write;
    return true;
}

LONG_PTR WindowValue(HWND window, int index, size_t size, const LONG_PTR* write)
{
    if (size != sizeof(LONG_PTR) && IsPointerIndex(index)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    WindowSystem& system = WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<WindowObject> object = system.FindOrFail(window);
    if (!object)
        return 0;
    if (write && window == system.Desktop()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    LONG_PTR previous = 0;
    if (!AccessWindowValue(*object, index, size, &previous, write))
        return 0;
    return size == sizeof(LONG_PTR) ? previous : static_cast<LONG>(previous);
}

} // namespace

} // namespace plat

HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                     int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    const DWORD thread = GetCurrentThreadId();
    // Where windows appear on a real screen, the screen's size is the display's before the first window is placed.
    plat::desktop::Enabled();
    DWORD requestedState = dwStyle & (WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    HWND handle = nullptr;
    bool topLevel = false;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        std::shared_ptr<plat::WindowClass> windowClass = system.classes.Find(lpClassName);
        if (!windowClass) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        if (hWndParent == system.Desktop())
            hWndParent = nullptr;
        if (hWndParent && !system.FindOrFail(hWndParent))
            return nullptr;
        if ((dwStyle & WS_CHILD) && !hWndParent) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }

        auto window = std::make_shared<plat::WindowObject>();
        window->windowClass = windowClass;
        window->thread = thread;
        window->procedure = windowClass->procedure;
        window->style = dwStyle & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
        window->exStyle = dwExStyle;
        window->instance = hInstance;
        window->extraBytes.assign(static_cast<size_t>(windowClass->windowExtra), 0);
        if (dwStyle & WS_CHILD) {
            window->parent = hWndParent;
            window->id = reinterpret_cast<LONG_PTR>(hMenu);
        } else {
            topLevel = true;
            window->owner = hWndParent ? system.TopLevelOf(hWndParent) : nullptr;
            window->menu = hMenu != nullptr;
            window->style |= WS_CLIPSIBLINGS;
            if (!(dwStyle & WS_POPUP))
                window->style |= WS_CAPTION;
        }
        int x = X == CW_USEDEFAULT ? 0 : X;
        int y = X == CW_USEDEFAULT ? 0 : Y;
        int width = nWidth;
        int height = nHeight;
        if (nWidth == CW_USEDEFAULT) {
            width = topLevel ? system.screen.width * 3 / 4 : 0;
            height = topLevel ? system.screen.height * 3 / 4 : 0;
        }
        width = std::max(width, 0);
        height = std::max(height, 0);
        window->rect = RECT{x, y, x + width, y + height};
        window->restoreRect = window->rect;
        handle = system.Add(window);
        system.QueueOfCallingThread();
    }

    CREATESTRUCTA create = {};
    create.lpCreateParams = lpParam;
    create.hInstance = hInstance;
    create.hMenu = hMenu;
    create.hwndParent = hWndParent;
    create.cy = nHeight;
    create.cx = nWidth;
    create.y = Y;
    create.x = X;
    create.style = static_cast<LONG>(dwStyle);
    create.lpszName = lpWindowName;
    create.lpszClass = lpClassName;
    create.dwExStyle = dwExStyle;
    LPARAM createParameter = reinterpret_cast<LPARAM>(&create);

    if (!plat::CallProcedure(handle, WM_NCCREATE, 0, createParameter)) {
        plat::CallProcedure(handle, WM_NCDESTROY, 0, 0);
        std::lock_guard<std::mutex> guard(system.lock);
        system.Remove(handle);
        return nullptr;
    }
    if (plat::CallProcedure(handle, WM_CREATE, 0, createParameter) == -1) {
        if (IsWindow(handle))
            DestroyWindow(handle);
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> guard(system.lock);
        if (!system.Find(handle))
            return nullptr; // the procedure destroyed it during its creation
        if (topLevel)
            system.NoteTopLevelCreated(handle, thread);
    }
    plat::SendSizeMessage(handle);
    {
        POINT origin = {0, 0};
        {
            std::lock_guard<std::mutex> guard(system.lock);
            if (auto window = system.Find(handle)) {
                RECT insets = window->Insets();
                origin = POINT{window->rect.left + insets.left, window->rect.top + insets.top};
            }
        }
        plat::Send(handle, WM_MOVE, 0, plat::PackPair(origin.x, origin.y));
    }
    if (requestedState & WS_VISIBLE) {
        int command = (requestedState & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                      : (requestedState & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                       : SW_SHOW;
        ShowWindow(handle, command);
    }
    return IsWindow(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND hWnd)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::vector<HWND> owned;
    bool activeInside = false;
    bool focusInside = false;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        std::shared_ptr<plat::WindowObject> window = system.FindOrFail(hWnd);
        if (!window)
            return FALSE;
        if (hWnd == system.Desktop() || window->thread != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (window->destroying)
            return TRUE;
        plat::MarkDestroying(system, *window);
        for (HWND top : system.TopLevelWindows()) {
            auto candidate = system.Find(top);
            if (candidate && candidate->owner == hWnd && candidate->thread == window->thread)
                owned.push_back(top);
        }
        const plat::ActivationState& activation = system.activation;
        activeInside = activation.active && system.IsSelfOrDescendant(activation.active, hWnd);
        focusInside = activation.focus && system.IsSelfOrDescendant(activation.focus, hWnd);
        window->style &= ~WS_VISIBLE;
    }
    for (HWND each : owned)
        DestroyWindow(each);
    if (activeInside)
        plat::SendProgramToBackground();
    else if (focusInside)
        plat::MoveFocus(nullptr);
    plat::DestroyTree(hWnd);
    return TRUE;
}

BOOL IsWindow(HWND hWnd)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    return system.Find(hWnd) ? TRUE : FALSE;
}

HWND GetParent(HWND hWnd)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<plat::WindowObject> window = system.FindOrFail(hWnd);
    if (!window)
        return nullptr;
    if (window->IsChild())
        return window->parent;
    return (window->style & WS_POPUP) ? window->owner : nullptr;
}

HWND GetDesktopWindow()
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    return system.Desktop();
}

DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<plat::WindowObject> window = system.FindOrFail(hWnd);
    if (!window)
        return 0;
    if (lpdwProcessId)
        *lpdwProcessId = static_cast<DWORD>(getpid());
    return window->thread;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<plat::WindowObject> dialog = system.FindOrFail(hDlg);
    if (!dialog)
        return nullptr;
    for (HWND child : dialog->children) {
        auto control = system.Find(child);
        if (control && control->id == nIDDlgItem)
            return child;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<plat::WindowObject> window = system.FindOrFail(hWnd);
    return window ? static_cast<int>(window->id) : 0;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    bool wasDisabled = false;
    bool loseFocus = false;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        std::shared_ptr<plat::WindowObject> window = system.FindOrFail(hWnd);
        if (!window)
            return FALSE;
        wasDisabled = (window->style & WS_DISABLED) != 0;
        if (wasDisabled == !bEnable)
            return wasDisabled ? TRUE : FALSE;
        if (bEnable) {
            window->style &= ~WS_DISABLED;
        } else {
            window->style |= WS_DISABLED;
            HWND focus = system.activation.focus;
            loseFocus = focus && system.IsSelfOrDescendant(focus, hWnd);
        }
    }
    if (loseFocus)
        plat::MoveFocus(nullptr);
    plat::Send(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<plat::WindowObject> window = system.FindOrFail(hWnd);
    return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (!lpPrevWndFunc)
        return 0;
    return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex)
{
    return plat::WindowValue(hWnd, nIndex, sizeof(LONG_PTR), nullptr);
}

LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    return plat::WindowValue(hWnd, nIndex, sizeof(LONG_PTR), &dwNewLong);
}

LONG GetWindowLongA(HWND hWnd, int nIndex)
{
    return static_cast<LONG>(plat::WindowValue(hWnd, nIndex, sizeof(LONG), nullptr));
}

LONG SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong)
{
    LONG_PTR value = dwNewLong;
    return static_cast<LONG>(plat::WindowValue(hWnd, nIndex, sizeof(LONG), &value));
}

BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString)
{
    LRESULT result = 0;
    if (!plat::SendToWindow(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString), result))
        return FALSE;
    return result ? TRUE : FALSE;
}

int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount)
{
    if (!lpString || nMaxCount <= 0)
        return 0;
    lpString[0] = '\0';
    LRESULT result = 0;
    if (!plat::SendToWindow(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString),
                            result))
        return 0;
    return static_cast<int>(result);
}

int GetWindowTextLengthA(HWND hWnd)
{
    LRESULT result = 0;
    if (!plat::SendToWindow(hWnd, WM_GETTEXTLENGTH, 0, 0, result))
        return 0;
    return static_cast<int>(result);
}

UINT GetWindowModuleFileNameA(HWND hwnd, LPSTR pszFileName, UINT cchFileNameMax)
{
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return GetModuleFileNameA(nullptr, pszFileName, cchFileNameMax);
}
