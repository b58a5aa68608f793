#pragma once
// The stand-in's own calls for the code that shows its frames (the UI kit): what a device's Present draws over
// the 3D frame before the frame is shown, and the last frame it composed so.

#include <d3d9.h>

#include <cstdint>
#include <vector>

namespace plat::d3d9 {

// Draws over a frame: 32-bit pixels 0xAARRGGBB (B, G, R, A in memory), top row first, `width` pixels a row.
using FrameOverlay = void (*)(IDirect3DDevice9* device, uint32_t* pixels, int width, int height, void* user);

// The overlay of the device's frames from its next Present on; a null overlay removes it. The device is only
// compared, never called, so a device already gone can be named.
void SetFrameOverlay(IDirect3DDevice9* device, FrameOverlay overlay, void* user);

// The last frame the device presented, composed: its back buffer with the overlay over it. Where windows are shown,
// Present composes every frame and shows it in its window (plat::display::ShowFrame); headless, a frame is composed
// (and handed to ShowFrame) only when asked for here, so that the frames nobody looks at cost nothing. False when
// the device is gone or has presented none.
bool LastComposedFrame(IDirect3DDevice9* device, std::vector<uint32_t>& pixels, int& width, int& height);

} // namespace plat::d3d9
