#pragma once
// Where a presented frame goes. The Direct3D 9 stand-in's Present hands each composed frame (the 3D back buffer with
// what the UI kit draws over it) to ShowFrame. Headless, the window system keeps the last frame of each window, so the
// screen picture and the tests can read what was shown; where the window system shows real windows, the frame also
// goes to the window on the screen.

#include "win32/windowing.h"

#include <cstdint>
#include <vector>

namespace plat::display {

// A frame as it was shown: 32-bit pixels, B, G, R, A in memory order (the layout of D3DFMT_A8R8G8B8 and
// D3DFMT_X8R8G8B8 surfaces), top row first, width * 4 bytes a row.
struct Frame
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    unsigned serial = 0; // counts the frames shown in the window, from 1
};

// Shows a frame in the client area of `window`: `pitch` bytes a row, top row first. False when `window` is not a
// window or the frame's size is not 1 to 16384 on each side (nothing is kept then).
bool ShowFrame(HWND window, const void* pixels, int width, int height, int pitch);

// The serial of the last frame shown in `window` (0 when none was), without copying it.
unsigned FrameSerial(HWND window);

// The program's device covers the screen with `window` (a full-screen device) or shows it as a window again: where
// windows appear on a real screen, the window follows.
void SetFullScreen(HWND window, bool fullScreen);

// The last frame shown in `window` (its serial is 0 when none was), and forgets the frames of windows that are gone.
Frame LastFrame(HWND window);

// A window that draws itself (a hosted control, such as the web-browser stand-in) leaves its picture here: width x
// height pixels in the layout of Frame, top row first. An empty picture takes it away; a window that is gone loses
// its picture. False when the size is not 1 to 16384 on each side or the pixels are too few.
bool SetWindowPicture(HWND window, const std::vector<uint32_t>& pixels, int width, int height);

// Draws over a frame shown in `window` the pictures of its visible descendants, as their windows stand over its
// client area: each at its client area's place, clipped to that area and to the frame. With no window (null) the
// frame is the screen, covered by the pictures of the visible top-level windows and their descendants.
void CoverWithChildren(HWND window, uint32_t* pixels, int width, int height);

// True when windows appear on a real screen (a display is there and the setting does not force headless).
bool IsWindowed();

} // namespace plat::display
