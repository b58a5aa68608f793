#pragma once
// Pictures for windows' sample data, drawn in code: labelled cells (key faces, frames, sheets of looks) and
// the sheet of a bitmap font with every glyph where the font table places it, so that a gallery picture
// shows what the window puts where.

#include <cstdint>
#include <string>
#include <vector>

namespace window_test {

class WindowTest;

struct SampleCell
{
    int iX = 0;
    int iY = 0;
    int iWidth = 0;
    int iHeight = 0;
    std::u16string kText; // drawn in the middle of the cell
    uint32_t uiFill = 0;  // ARGB; 0 leaves the cell transparent
    uint32_t uiOutline = 0;
    uint32_t uiText = 0xFFFFFFFFu;
};

// A transparent picture of the size holding the cells (text in IPA Gothic of the point size), as an
// uncompressed 32-bit TGA; "" when the picture cannot be made.
std::string SampleImageTga(int iWidth, int iHeight, const std::vector<SampleCell>& kCells, float fPoints);
// The picture written where the image table looks for the image id.
void WriteSampleImage(WindowTest& kTest, int32_t iImageId, int iWidth, int iHeight,
                      const std::vector<SampleCell>& kCells, float fPoints);
// The bitmap font's image: each glyph of the font table drawn white in its own rectangle (the controls tint
// it), for a font id of the table; false for an id it lacks.
bool WriteBitmapFontSample(WindowTest& kTest, int32_t iFontId);

} // namespace window_test
