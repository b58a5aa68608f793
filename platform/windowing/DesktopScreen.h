#pragma once
// The desktop's screen. Where a display is there (DISPLAY or WAYLAND_DISPLAY set) and TALVERI_PLATFORM_WINDOW does
// not say "headless", every visible top-level window is shown as an SDL2 window with its client size and title, the
// frames presented to it are shown in it, and the desktop's input becomes the messages and device state the programs
// read: keys (WM_KEYDOWN/UP with their scan codes, WM_CHAR from the text typed, the DirectInput keyboard), the mouse
// (WM_MOUSEMOVE, buttons, wheel, the DirectInput mouse), the input method's composition (WM_IME_*), and minimise,
// restore, focus and close (WM_SIZE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_SETFOCUS/KILLFOCUS, WM_CLOSE).
// TALVERI_PLATFORM_WINDOW=window asks for real windows; headless stays the default without a display and after the
// tests' reset. Without real windows every function here does nothing.
//
// None of them is called with the window system's lock held, except Forget.

#include "win32/windowing.h"

#include <cstdint>

namespace plat::desktop {

// Whether windows appear on a real screen. Decided at the first call: the setting, the display, and SDL's video
// starting (a failure is named on standard error and leaves the run headless).
bool Enabled();
// The tests' choice: 0 headless, 1 real windows (SDL's video must start), -1 the environment decides again.
bool ChooseMode(int mode);

// The window's state changed (shown, hidden, minimised, restored, moved, resized, retitled): the screen follows.
void Follow(HWND window);
// The window is gone (called with the window system's lock held).
void Forget(HWND window);
// The program asks for the window to cover the screen (a full-screen device) or to be a window again.
void SetFullScreen(HWND window, bool fullScreen);

// Shows a frame (B, G, R, A bytes, top row first, width * 4 bytes a row) in the window's client area, scaled to it
// when the sizes differ. False when the window is not shown on the screen.
bool ShowFrame(HWND window, const uint32_t* pixels, int width, int height);

// Takes what happened on the desktop since the last call into messages and device state. Called at each turn of a
// message loop and while a message wait goes on.
void Pump();

// The cursor display count went to this value: the system cursor shows over the windows while it is 0 or more.
void CursorCount(int count);

// The SDL window id of the window on the screen, 0 when it has none (for the tests).
unsigned ScreenWindowId(HWND window);

} // namespace plat::desktop
