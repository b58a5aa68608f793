#pragma once
// Small TrueType faces written in code, for the tests and the fuzz seeds of the font layer: no font file from
// outside the project is needed to show what a face's outlines do.

#include <cstdint>
#include <string>
#include <vector>

namespace plat::testing {

// A TrueType face of two glyphs: the empty missing glyph and, for the character 'A', a right triangle with its
// corner at the origin, `width` units along the baseline and `height` units up, on an em of `unitsPerEm` units
// (16 to 16384). The descent is 20% of the em, the ascent `ascent` units (0: 80% of the em).
std::vector<uint8_t> MakeTriangleFont(uint16_t unitsPerEm, int16_t width, int16_t height, int16_t ascent = 0);
// The same written to a file; false when it cannot be written.
bool WriteTriangleFont(const std::string& path, uint16_t unitsPerEm, int16_t width, int16_t height,
                       int16_t ascent = 0);

} // namespace plat::testing
