#pragma once
// The picture the window test host shows for an image the test did not write: a transparent rectangle of
// the size asked for, outlined, with the image id in small digits, so that the layout stays visible.

#include <cstdint>
#include <string>

struct FontGlyph;

namespace window_test {

constexpr uint32_t PLACEHOLDER_COLOR = 0xFFFF00FFu;

// An uncompressed 32-bit TGA (top row first) of at least 8 x 8 pixels.
std::string PlaceholderTga(int32_t iImageId, int iWidth, int iHeight);

// A stand-in for a bitmap font's image: each glyph of the font's table in its rectangle, white on transparent
// (digits as digits, '/', ':', '.', ',' and '%' as their shapes, a space empty, any other character an
// outlined box), so that numbers drawn in the font read as numbers.
std::string BitmapFontTga(const FontGlyph* pkGlyphs, int32_t iGlyphCount);

} // namespace window_test
