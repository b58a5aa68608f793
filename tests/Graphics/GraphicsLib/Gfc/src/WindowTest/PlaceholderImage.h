#pragma once
// The picture the window test host shows for an image the test did not write: a transparent rectangle of
// the size asked for, outlined, with the image id in small digits, so that the layout stays visible.

#include <cstdint>
#include <string>

namespace window_test {

constexpr uint32_t PLACEHOLDER_COLOR = 0xFFFF00FFu;

// An uncompressed 32-bit TGA (top row first) of at least 8 x 8 pixels.
std::string PlaceholderTga(int32_t iImageId, int iWidth, int iHeight);

} // namespace window_test
