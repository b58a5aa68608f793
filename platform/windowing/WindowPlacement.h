#pragma once
// Moving and sizing windows, and the rectangle of a maximised one.

#include "platform/windowing/WindowSystem.h"
#include "win32/windowing.h"

namespace plat {

// Gives the window this rectangle (in its parent's client coordinates for a child, screen
// coordinates otherwise), then sends WM_SIZE when the client size changed (never while
// minimised) and WM_MOVE when the client area moved. False when the window is not one.
// Called without the lock.
bool PlaceWindow(HWND window, const RECT& rect);

// WM_SIZE with the window's state (SIZE_MINIMIZED with 0, else SIZE_MAXIMIZED or
// SIZE_RESTORED with the client size). Called without the lock.
void SendSizeMessage(HWND window);

// The rectangle that leaves the screen below the caption to the client area: the side frames
// lie outside the screen. With the lock held.
RECT MaximisedRect(const WindowObject& window, const ScreenState& screen);

// LPARAM of a width and height, or of a point (each cut to 16 bits, as the platform does).
LPARAM PackPair(LONG low, LONG high);

} // namespace plat
