/*
 * Draws ids and font glyphs as pixels without any font, from tables of 3 x 5 shapes that RowsOf
 * looks up. PlaceholderTga hides a tag and the id in two transparent pixels, and PlaceholderIdOf
 * reads them back from the loaded bitmap. WithPlaceholderOutlines uses that to find placeholder
 * drawings in a frame and swap each for an outline and fresh digits from DigitsBitmap.
 * BitmapFontTga applies the same shapes to a font's glyph table. The writer and the reader must
 * agree on the tag, the two pixel positions and the smallest size of 8 x 8.
 */
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/PlaceholderImage.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace window_test {

namespace {

// Digits of 3 x 5 pixels, one row of three bits per entry, top row first.
constexpr uint8_t DIGIT_ROWS[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                       {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                       {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
// A non-digit character with its rows in the same form as DIGIT_ROWS.
struct Shape
{
    char16_t cCharacter;
    uint8_t aucRows[5];
};
// Bit 4 is the left column, 2 the middle and 1 the right. The slash has rows 1, 1, 2, 4, 4, so it
// runs from the top right to the bottom left.
constexpr Shape SHAPES[] = {{u'/', {1, 1, 2, 4, 4}}, {u':', {0, 2, 0, 2, 0}}, {u'.', {0, 0, 0, 0, 2}},
                            {u',', {0, 0, 0, 2, 4}}, {u'%', {5, 1, 2, 4, 5}}, {u'-', {0, 0, 7, 0, 0}}};

// The 3 x 5 rows of a character, or null.
const uint8_t* RowsOf(char16_t cCharacter)
{
    // The digits are consecutive character codes, so the difference is the table index: '7' gives
    // row set 7.
    if (cCharacter >= u'0' && cCharacter <= u'9')
        return DIGIT_ROWS[cCharacter - u'0'];
    for (const Shape& kShape : SHAPES)
        if (kShape.cCharacter == cCharacter)
            return kShape.aucRows;
    return nullptr;
}

// The marks of a placeholder: pixels (1, 1) and (2, 1), fully transparent, hold a tag and the id.
constexpr uint32_t PLACEHOLDER_TAG = 0x00A5E1D0u;

// The id in digits of 3 x 5 pixels with a column between them, on transparent pixels.
GBitmap* DigitsBitmap(int32_t iImageId)
{
    // Each digit takes three columns and a gap, and the last gap is dropped: 62000 has five
    // digits, so the bitmap is 5 * 4 - 1 = 19 pixels wide.
    const std::string kDigits = std::to_string(iImageId);
    const int iWidth = static_cast<int>(kDigits.size()) * 4 - 1;
    GBitmap* pkBitmap = GBitmap::Create(iWidth, 5);
    GColor* pkPixels = pkBitmap ? pkBitmap->GetMutablePixels() : nullptr;
    if (!pkPixels)
        return pkBitmap;
    // Every pixel of the digit cells is written, set or clear; the gap columns between them are
    // not touched here.
    for (size_t i = 0; i < kDigits.size(); ++i) {
        const uint8_t* pucRows = RowsOf(static_cast<char16_t>(kDigits[i]));
        for (int iRow = 0; pucRows && iRow < 5; ++iRow)
            for (int iColumn = 0; iColumn < 3; ++iColumn)
                pkPixels[iRow * iWidth + static_cast<int>(i) * 4 + iColumn] =
                    pucRows[iRow] & (4 >> iColumn) ? PLACEHOLDER_COLOR : 0u;
    }
    return pkBitmap;
}

} // namespace

std::string PlaceholderTga(int32_t iImageId, int iWidth, int iHeight)
{
    // Smaller requests are enlarged, so that pixels (1, 1) and (2, 1) lie inside the outline and
    // the reader's size check passes.
    iWidth = std::max(iWidth, 8);
    iHeight = std::max(iHeight, 8);
    std::vector<uint32_t> kPixels(static_cast<size_t>(iWidth) * iHeight, 0u);
    // Clips to the picture, so an id too long for a small one loses its outer pixels instead of
    // being written outside the buffer.
    auto Put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < iWidth && y < iHeight)
            kPixels[static_cast<size_t>(y) * iWidth + x] = PLACEHOLDER_COLOR;
    };
    for (int x = 0; x < iWidth; ++x) {
        Put(x, 0);
        Put(x, iHeight - 1);
    }
    for (int y = 0; y < iHeight; ++y) {
        Put(0, y);
        Put(iWidth - 1, y);
    }
    const std::string kDigits = std::to_string(iImageId);
    const int iCount = static_cast<int>(kDigits.size());
    // Digits are doubled where they fit inside the outline. For 62000 at 64 x 32, 40 columns fit
    // in 62 and 10 rows in 28, so the scale stays 2; at 36 x 36, 40 exceeds 34 and it drops to 1.
    // Scale 1 is used even if it does not fit.
    int iScale = 2;
    while (iScale > 1 && (iCount * 4 * iScale > iWidth - 2 || 5 * iScale > iHeight - 4))
        --iScale;
    // The gap after the last digit is left out so the text is truly centred: five digits at scale
    // 2 take 40 - 2 = 38 pixels, which start at x = 13 in a width of 64.
    const int iTextWidth = iCount * 4 * iScale - iScale;
    const int iLeft = (iWidth - iTextWidth) / 2;
    const int iTop = (iHeight - 5 * iScale) / 2;
    for (int i = 0; i < iCount; ++i) {
        // No null check is needed: a decimal number holds only digits and perhaps a minus sign,
        // and each has a shape.
        const uint8_t* pucRows = RowsOf(static_cast<char16_t>(kDigits[i]));
        for (int iRow = 0; iRow < 5; ++iRow)
            for (int iColumn = 0; iColumn < 3; ++iColumn)
                if (pucRows[iRow] & (4 >> iColumn))
                    for (int dy = 0; dy < iScale; ++dy)
                        for (int dx = 0; dx < iScale; ++dx)
                            Put(iLeft + (i * 4 + iColumn) * iScale + dx, iTop + iRow * iScale + dy);
    }
    // Written after the outline and digits, so nothing can overwrite the marks. Index width + 1 is
    // pixel (1, 1). Both values have a zero alpha byte and stay invisible, which leaves 24 bits
    // for the id.
    kPixels[static_cast<size_t>(iWidth) + 1] = PLACEHOLDER_TAG;
    kPixels[static_cast<size_t>(iWidth) + 2] = static_cast<uint32_t>(iImageId) & 0x00FFFFFFu;
    std::string kTga = ui_test::TgaImage(iWidth, iHeight, 0u);
    // The pixels replace those of the blank image behind the 18-byte TGA header; both must have
    // the same width and height.
    memcpy(&kTga[18], kPixels.data(), kPixels.size() * sizeof(uint32_t));
    return kTga;
}

int32_t PlaceholderIdOf(GBitmap* pkBitmap)
{
    // The size is checked before the pixels are read, so index width + 2 is always within the
    // bitmap.
    if (!pkBitmap || pkBitmap->GetWidth() < 8 || pkBitmap->GetHeight() < 8)
        return -1;
    const GColor* pkPixels = pkBitmap->GetPixels();
    const int iWidth = pkBitmap->GetWidth();
    if (!pkPixels || pkPixels[iWidth + 1] != PLACEHOLDER_TAG)
        return -1;
    return static_cast<int32_t>(pkPixels[iWidth + 2] & 0x00FFFFFFu);
}

// Operations keep their order, and a placeholder yields one or two operations in place of its own.
// The caller ends up with the digit bitmaps in kDigits, and the list is appended to, not cleared.
std::vector<GDrawOp> WithPlaceholderOutlines(const std::vector<GDrawOp>& kOps, std::vector<GBitmap*>& kDigits)
{
    std::vector<GDrawOp> kOut;
    kOut.reserve(kOps.size());
    for (const GDrawOp& kOp : kOps) {
        const bool bBlit = kOp.type == GDrawOpType::Blit || kOp.type == GDrawOpType::StretchBlit;
        // The bitmap is examined only for the two blit types; other operations get -1 and are
        // copied unchanged.
        const int32_t iId = bBlit ? PlaceholderIdOf(kOp.bitmap) : -1;
        if (iId < 0) {
            kOut.push_back(kOp);
            continue;
        }
        const GColorCombine kBlend{BlendSource, Disable};
        kOut.emplace_back(GDrawOpType::Outline, kOp.rect, kOp.clip, GRect(), PLACEHOLDER_COLOR, kBlend, 0, nullptr);
        GBitmap* pkDigits = DigitsBitmap(iId);
        // Without a digit bitmap the outline alone stands for the picture.
        if (!pkDigits)
            continue;
        // Stored before the size check below, so a bitmap that ends up undrawn is still handed to
        // the caller.
        kDigits.push_back(pkDigits);
        // Rectangles include their right and bottom edges: left 10 and right 49 make 40 pixels.
        const int iWidth = kOp.rect.right - kOp.rect.left + 1;
        const int iHeight = kOp.rect.bottom - kOp.rect.top + 1;
        // Leaves room for the outline and a margin: the 19 x 5 digits of a five-digit id need a
        // rectangle of at least 23 x 9.
        if (pkDigits->GetWidth() > iWidth - 4 || pkDigits->GetHeight() > iHeight - 4)
            continue;
        const GRect kAt = GRectFromSize(kOp.rect.left + (iWidth - pkDigits->GetWidth()) / 2,
                                        kOp.rect.top + (iHeight - pkDigits->GetHeight()) / 2, pkDigits->GetWidth(),
                                        pkDigits->GetHeight());
        GDrawOp kText(GDrawOpType::Blit, kAt, kOp.clip, GRect{0, 0, pkDigits->GetWidth() - 1, 4}, 0xFFFFFFFFu, kBlend,
                      kGBlitPlain, pkDigits);
        kOut.push_back(kText);
    }
    return kOut;
}

std::string BitmapFontTga(const FontGlyph* pkGlyphs, int32_t iGlyphCount)
{
    // The picture is just large enough for the furthest glyph edges. Starting at 1 gives an empty
    // table a 1 x 1 picture.
    int iWidth = 1;
    int iHeight = 1;
    for (int32_t i = 0; i < iGlyphCount; ++i) {
        iWidth = std::max(iWidth, pkGlyphs[i].iU + pkGlyphs[i].iWidth);
        iHeight = std::max(iHeight, pkGlyphs[i].iV + pkGlyphs[i].iHeight);
    }
    std::vector<uint32_t> kPixels(static_cast<size_t>(iWidth) * iHeight, 0u);
    auto Put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < iWidth && y < iHeight)
            kPixels[static_cast<size_t>(y) * iWidth + x] = 0xFFFFFFFFu;
    };
    for (int32_t i = 0; i < iGlyphCount; ++i) {
        const FontGlyph& kGlyph = pkGlyphs[i];
        // The glyph's area stays transparent: a space has nothing to draw, and below 2 pixels
        // there is no room for a shape.
        if (kGlyph.usCharacter == u' ' || kGlyph.iWidth < 2 || kGlyph.iHeight < 2)
            continue;
        const uint8_t* pucRows = RowsOf(kGlyph.usCharacter);
        if (!pucRows) {
            // The box is inset by one pixel, so those of adjacent glyphs do not touch: a width of
            // 10 uses columns 1 to 8.
            for (int x = 1; x < kGlyph.iWidth - 1; ++x) {
                Put(kGlyph.iU + x, kGlyph.iV + 1);
                Put(kGlyph.iU + x, kGlyph.iV + kGlyph.iHeight - 2);
            }
            for (int y = 1; y < kGlyph.iHeight - 1; ++y) {
                Put(kGlyph.iU + 1, kGlyph.iV + y);
                Put(kGlyph.iU + kGlyph.iWidth - 2, kGlyph.iV + y);
            }
            continue;
        }
        // The largest whole scale that leaves a column between glyphs, centred in the rectangle.
        const int iScale = std::max(1, std::min((kGlyph.iWidth - 1) / 3, (kGlyph.iHeight - 1) / 5));
        // A 12 x 16 glyph gets scale min(11 / 3, 15 / 5) = 3, so the 9 x 15 shape starts 1 pixel
        // from the left and 0 from the top.
        const int iLeft = kGlyph.iU + (kGlyph.iWidth - 3 * iScale) / 2;
        const int iTop = kGlyph.iV + (kGlyph.iHeight - 5 * iScale) / 2;
        for (int iRow = 0; iRow < 5; ++iRow)
            for (int iColumn = 0; iColumn < 3; ++iColumn)
                if (pucRows[iRow] & (4 >> iColumn))
                    for (int dy = 0; dy < iScale; ++dy)
                        for (int dx = 0; dx < iScale; ++dx)
                            Put(iLeft + iColumn * iScale + dx, iTop + iRow * iScale + dy);
    }
    std::string kTga = ui_test::TgaImage(iWidth, iHeight, 0u);
    memcpy(&kTga[18], kPixels.data(), kPixels.size() * sizeof(uint32_t));
    return kTga;
}

} // namespace window_test
