#pragma once
// The frame around a window's client area, as AdjustWindowRectEx adds it.

#include "win32/windowing.h"

namespace plat {

// Frame metrics in pixels (GetSystemMetrics reports the same).
constexpr int kBorderWidth = 1;
constexpr int kDialogFrameWidth = 3;
constexpr int kSizingFrameWidth = 4;
constexpr int kClientEdgeWidth = 2;
constexpr int kStaticEdgeWidth = 1;
constexpr int kCaptionHeight = 19;
constexpr int kMenuBarHeight = 19;

// How far the window rectangle reaches beyond the client rectangle on each side.
RECT FrameInsets(DWORD style, DWORD exStyle, bool menu);

} // namespace plat
