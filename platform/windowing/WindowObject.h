#pragma once
// One window of the table. Not locked itself: the window system's lock guards every field.

#include "platform/windowing/WindowClassTable.h"
#include "win32/windowing.h"

#include <memory>
#include <string>
#include <vector>

namespace plat {

struct WindowObject
{
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> windowClass;
    DWORD thread = 0; // 0: no thread of this program (the desktop)
    WNDPROC procedure = nullptr;
    DWORD style = 0; // WS_VISIBLE, WS_DISABLED, WS_MINIMIZE and WS_MAXIMIZE are the window's state
    DWORD exStyle = 0;
    std::string text;
    HWND parent = nullptr; // child windows
    HWND owner = nullptr;  // top-level windows
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<unsigned char> extraBytes;
    bool menu = false;
    bool destroying = false;
    // In the parent's client coordinates for a child, in screen coordinates otherwise.
    RECT rect = {0, 0, 0, 0};
    RECT restoreRect = {0, 0, 0, 0}; // the rectangle before the window was maximised
    std::vector<HWND> children;      // in creation order
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;

    bool IsChild() const { return (style & WS_CHILD) && parent; }
    RECT Insets() const;
    // The client size; 0 x 0 while minimised.
    SIZE ClientSize() const;
};

} // namespace plat
