#pragma once
// Activation and the keyboard focus. Called without the window system's lock, from any
// thread: the messages run on the windows' threads.

#include "win32/windowing.h"

namespace plat {

// Makes the window's top-level window the active one and brings the program to the
// foreground: WM_ACTIVATE (WA_INACTIVE) to the window that was active, WM_KILLFOCUS to a focus
// window outside the new one, WM_ACTIVATEAPP (TRUE) to every top-level window when the program
// was in the background, then WM_ACTIVATE (WA_ACTIVE) to the new one. False when the window
// is not one.
bool ActivateWindow(HWND window);

// Another program takes the foreground: WM_ACTIVATE (WA_INACTIVE) to the active window,
// WM_ACTIVATEAPP (FALSE) to every top-level window, WM_KILLFOCUS to the focus window.
void SendProgramToBackground();

// Moves the keyboard focus (null: to no window): WM_KILLFOCUS to the window that had it, then
// WM_SETFOCUS to the new one. Returns the window that had it.
HWND MoveFocus(HWND window);

} // namespace plat
