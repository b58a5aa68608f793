#pragma once
// The picture the window test host shows for an image the test did not write: a transparent rectangle of
// the size asked for, outlined, with the image id in small digits, so that the layout stays visible. Wherever a
// window draws such a picture (stretched across a title row, a piece of it, tinted), the screens show an outline of
// the rectangle it was drawn into holding the id in digits of their own size instead.

#include <gfc/GDraw.h>

#include <cstdint>
#include <string>
#include <vector>

struct FontGlyph;

namespace window_test {

constexpr uint32_t PLACEHOLDER_COLOR = 0xFFFF00FFu;

// An uncompressed 32-bit TGA (top row first) of at least 8 x 8 pixels. Two of its fully transparent pixels
// inside the outline mark it as a placeholder of the id.
std::string PlaceholderTga(int32_t iImageId, int iWidth, int iHeight);

// The image id of a placeholder's bitmap, -1 for any other bitmap.
int32_t PlaceholderIdOf(GBitmap* pkBitmap);

// The frame's operations with every drawing of a placeholder replaced by an outline of the rectangle it was drawn
// into and the id in digits of 3 x 5 pixels, centred, where they fit (the clip of the drawing kept). The bitmaps of
// the digits go to kDigits, which must outlive the operations.
std::vector<GDrawOp> WithPlaceholderOutlines(const std::vector<GDrawOp>& kOps, std::vector<GBitmap*>& kDigits);

// A stand-in for a bitmap font's image: each glyph of the font's table in its rectangle, white on transparent
// (digits as digits, '/', ':', '.', ',' and '%' as their shapes, a space empty, any other character an
// outlined box), so that numbers drawn in the font read as numbers.
std::string BitmapFontTga(const FontGlyph* pkGlyphs, int32_t iGlyphCount);

} // namespace window_test
