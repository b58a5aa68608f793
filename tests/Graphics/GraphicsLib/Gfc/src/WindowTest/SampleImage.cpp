/*
 * Draws labelled cells into a bitmap with the kit's own drawing context and packs the result as a
 * TGA. SampleImageTga does the drawing, and WriteSampleImage stores its result under an image id.
 * WriteBitmapFontSample turns a font's glyph table into one cell per glyph and goes through the
 * same path.
 */
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/SampleImage.h"

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"

#include <gfc/GDraw.h>
#include <gfc/GFont.h>

#include <algorithm>
#include <cstring>

namespace window_test {

std::string SampleImageTga(int iWidth, int iHeight, const std::vector<SampleCell>& kCells, float fPoints)
{
    GBitmap* pkTarget = GBitmap::Create(iWidth, iHeight);
    if (!pkTarget)
        return "";
    GFontInfo kInfo;
    kInfo.FamilyName = GString(u"IPAGothic");
    kInfo.PointSize = fPoints;
    // If no font is made, the cells still get their fills and outlines but no text.
    GFont* pkFont = GFreeTypeFontDevice()->CreateFont(kInfo, GRectMargin(), GPoint(), nullptr);
    GDrawContext kContext;
    kContext.Begin(GRect{0, 0, iWidth - 1, iHeight - 1});
    kContext.GetTextFx().font = pkFont;
    for (const SampleCell& kCell : kCells) {
        // The right and bottom edges are inclusive, hence the - 1: x 10 and width 5 end at 14.
        const GRect kRect{kCell.iX, kCell.iY, kCell.iX + kCell.iWidth - 1, kCell.iY + kCell.iHeight - 1};
        // A colour with zero alpha is skipped, whatever its other bytes hold.
        if (kCell.uiFill >> 24) {
            kContext.GetFillFx().color = kCell.uiFill;
            kContext.FillRect(kRect);
        }
        if (kCell.uiOutline >> 24) {
            kContext.GetLineFx().color = kCell.uiOutline;
            kContext.DrawRect(kRect);
        }
        if (!kCell.kText.empty() && pkFont) {
            const int iTextWidth = pkFont->MeasureWidth(kCell.kText.data(), kCell.kText.size());
            kContext.GetTextFx().color = kCell.uiText;
            // Centred by the measured size: 20 pixels of text in a cell of 32 start 6 pixels in.
            // Text wider than its cell starts left of it.
            kContext.DrawText(kCell.iX + (kCell.iWidth - iTextWidth) / 2,
                              kCell.iY + (kCell.iHeight - pkFont->GetLineHeight()) / 2, kCell.kText.data(),
                              kCell.kText.size());
        }
    }
    // The calls above only collected operations; the pixels appear here, so the font is released
    // afterwards.
    GRasterise(kContext.Operations(), *pkTarget, false);
    std::string kTga = ui_test::TgaImage(iWidth, iHeight, 0u);
    memcpy(&kTga[18], pkTarget->GetPixels(), static_cast<size_t>(iWidth) * iHeight * sizeof(uint32_t));
    if (pkFont)
        pkFont->Release();
    pkTarget->Release();
    return kTga;
}

void WriteSampleImage(WindowTest& kTest, int32_t iImageId, int iWidth, int iHeight,
                      const std::vector<SampleCell>& kCells, float fPoints)
{
    kTest.ImageFile(iImageId, SampleImageTga(iWidth, iHeight, kCells, fPoints));
}

bool WriteBitmapFontSample(WindowTest& kTest, int32_t iFontId)
{
    const FontUVInfo* pkFont = FindFontUVInfo(iFontId);
    if (!pkFont)
        return false;
    // The sheet grows to the furthest right and bottom glyph edges.
    int iWidth = 1;
    int iHeight = 1;
    std::vector<SampleCell> kCells;
    for (int32_t i = 0; i < pkFont->iGlyphCount; ++i) {
        const FontGlyph& kGlyph = pkFont->pkGlyphs[i];
        iWidth = std::max(iWidth, kGlyph.iU + kGlyph.iWidth);
        iHeight = std::max(iHeight, kGlyph.iV + kGlyph.iHeight);
        // Fill and outline are 0, so only the white character is drawn.
        kCells.push_back({kGlyph.iU, kGlyph.iV, kGlyph.iWidth, kGlyph.iHeight,
                          std::u16string(1, static_cast<char16_t>(kGlyph.usCharacter)), 0, 0, 0xFFFFFFFFu});
    }
    // One size serves all glyphs, taken from the first one's height: 20 pixels give 12 points,
    // while 8 would give 4.8 and is raised to 6.
    const float fPoints = std::max(6.0f, static_cast<float>(pkFont->pkGlyphs[0].iHeight) * 0.6f);
    WriteSampleImage(kTest, pkFont->iImageId, iWidth, iHeight, kCells, fPoints);
    return true;
}

} // namespace window_test
