/*
 * Draws characters with GDI into equal cells of one 512 x 512 image and hands that image out as a
 * texture. A text is first checked with CanCache, then counted in by CacheGlyphs and later counted
 * out by ReleaseGlyphs with the same string. The glyph map leads from a packed character to its
 * cell, and the cell's reference count tells FindFreeCell whether it may be reused. CacheGlyphs
 * only changes the working image and marks it stale; GetTexture turns it into a texture on demand.
 * All text walks go through Utf8NextChar, so they agree on where characters start and where a text
 * ends.
 */
#include "client/graphics/KvFont.h"

#include <algorithm>
#include <cstring>
#include <vector>

NI_DEFINE_ROOT_CLASS(KvFont)

namespace {

constexpr unsigned int FONT_TEXTURE_SIZE = 512;

// The 512 x 512 top-down 32-bit surface glyphs are drawn on.
BITMAPINFO SurfaceInfo()
{
    BITMAPINFO kInfo = {};
    kInfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    kInfo.bmiHeader.biWidth = static_cast<LONG>(FONT_TEXTURE_SIZE);
    kInfo.bmiHeader.biHeight = -static_cast<LONG>(FONT_TEXTURE_SIZE);
    kInfo.bmiHeader.biPlanes = 1;
    kInfo.bmiHeader.biBitCount = 32;
    kInfo.bmiHeader.biCompression = BI_RGB;
    return kInfo;
}

// White text on black from the top-left corner.
void SetTextState(HDC hDC)
{
    SetTextColor(hDC, 0xFFFFFF);
    SetBkColor(hDC, 0);
    SetTextAlign(hDC, TA_LEFT);
}

} // namespace

// Returns 0 for the terminating zero and also for bytes that cannot start a character:
// continuation bytes 0x80 to 0xBF, 0xC0 and 0xC1, and anything above 0xF4. Callers treat both
// cases as the end of the text.
int Utf8SequenceLength(char cFirst)
{
    const unsigned char ucFirst = static_cast<unsigned char>(cFirst);
    if (ucFirst == 0)
        return 0;
    if (ucFirst < 0x80)
        return 1;
    if (ucFirst >= 0xC2 && ucFirst <= 0xDF)
        return 2;
    if (ucFirst >= 0xE0 && ucFirst <= 0xEF)
        return 3;
    if (ucFirst >= 0xF0 && ucFirst <= 0xF4)
        return 4;
    return 0;
}

// Packs the bytes of one character, first byte lowest: the bytes C3 A9 give 0xA9C3 with a length
// of 2. The result is a map key and not a Unicode code point. On false the outputs are left
// untouched, and a walk ends at the first byte that cannot start a character.
bool Utf8NextChar(const char* pcText, uint32_t& uiCode, int& iLength, const char*& pcNext)
{
    if (!pcText)
        return false;
    int iBytes = Utf8SequenceLength(pcText[0]);
    if (iBytes == 0)
        return false;
    uint32_t uiPacked = 0;
    int i = 0;
    // A character cut short by the end of the text stops at its terminating zero.
    for (; i < iBytes && (i == 0 || pcText[i] != '\0'); ++i)
        uiPacked |= static_cast<uint32_t>(static_cast<unsigned char>(pcText[i])) << (8 * i);
    uiCode = uiPacked;
    iLength = i;
    pcNext = pcText + i;
    return true;
}

// Steps back over continuation bytes to the start of the character that ends before iPosition,
// then moves iPosition there. In the bytes 61 C3 A9 with position 3, the start is 1, the length 2
// and the code 0xA9C3, the same key Utf8NextChar gives. On false the position does not move.
bool Utf8PrevChar(const char* pcText, int& iPosition, uint32_t& uiCode, int& iLength, const char*& pcChar)
{
    if (!pcText || iPosition <= 0)
        return false;
    int iStart = iPosition - 1;
    while (iStart > 0 && (static_cast<unsigned char>(pcText[iStart]) & 0xC0) == 0x80)
        --iStart;
    if (Utf8SequenceLength(pcText[iStart]) == 0)
        return false;
    uint32_t uiPacked = 0;
    // At most four bytes fit the 32-bit word; a longer run of continuation bytes would shift past
    // its end. iLength still reports the whole run.
    int iBytes = std::min(iPosition - iStart, 4);
    for (int i = 0; i < iBytes; ++i)
        uiPacked |= static_cast<uint32_t>(static_cast<unsigned char>(pcText[iStart + i])) << (8 * i);
    uiCode = uiPacked;
    iLength = iPosition - iStart;
    pcChar = pcText + iStart;
    iPosition = iStart;
    return true;
}

bool IsLineBreak(uint32_t uiCode)
{
    return uiCode == 10;
}

KvFont::KvFont(const char* pcFaceName, int iHeight, int iWeight, bool bAntialiased, bool bStrikeOut, bool bUnderline,
               bool bItalic)
    : m_uiCellHeight(0), m_hDC(nullptr), m_hFont(nullptr), m_iWeight(0), m_uiStyle(0), m_uiCellWidth(0),
      m_iCellCount(0), m_iFreeCells(0), m_iLastCell(-1), m_pkCells(nullptr), m_kGlyphMap(37),
      m_uiTexWidth(FONT_TEXTURE_SIZE), m_uiTexHeight(FONT_TEXTURE_SIZE), m_uiColumns(0), m_uiRows(0), m_uiLastError(0)
{
    // Create begins with Destroy, which reads the handles and the cell pointer, so the
    // initialisers above must have set them to null. The result is not returned from here;
    // GetLastError holds the code of a failure.
    Create(pcFaceName, iHeight, iWeight, bAntialiased, bStrikeOut, bUnderline, bItalic);
}

KvFont::~KvFont()
{
    Destroy();
}

void KvFont::Destroy()
{
    // GDI does not delete an object that is still selected into a DC. Create and CacheGlyphs
    // therefore put the old font back before they return, which lets the font go before its DC
    // here.
    if (m_hFont)
        DeleteObject(m_hFont);
    if (m_hDC)
        DeleteDC(m_hDC);
    m_hFont = nullptr;
    m_hDC = nullptr;
    delete[] m_pkCells;
    m_pkCells = nullptr;
    // The map holds pointers into the cell array just deleted, so it has to be emptied with it.
    m_kGlyphMap.RemoveAll();
    m_spTexture = nullptr;
    m_spPixelData = nullptr;
    m_bTextureStale = false;
}

// Can be called again on a live font: everything cached is dropped and the counters restart. On
// failure the cell array stays null and the cell count 0, which makes CacheGlyphs return false.
bool KvFont::Create(const char* pcFaceName, int iHeight, int iWeight, bool bAntialiased, bool bStrikeOut,
                    bool bUnderline, bool bItalic)
{
    Destroy();
    m_kFaceName = pcFaceName ? pcFaceName : "";
    m_iWeight = iWeight;
    m_uiStyle = 0;
    if (iWeight > 400)
        m_uiStyle |= STYLE_BOLD;
    if (bStrikeOut)
        m_uiStyle |= STYLE_STRIKEOUT;
    if (bUnderline)
        m_uiStyle |= STYLE_UNDERLINE;
    if (bItalic)
        m_uiStyle |= STYLE_ITALIC;
    if (bAntialiased)
        m_uiStyle |= STYLE_ANTIALIASED;
    m_uiCellWidth = m_uiCellHeight = 0;
    m_iCellCount = m_iFreeCells = 0;
    m_uiColumns = m_uiRows = 0;
    m_iLastCell = -1;

    m_hFont =
        CreateFontA(iHeight, 0, 0, 0, iWeight, bItalic, bUnderline, bStrikeOut, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, bAntialiased ? ANTIALIASED_QUALITY : NONANTIALIASED_QUALITY, VARIABLE_PITCH,
                    m_kFaceName.c_str());
    if (!m_hFont) {
        m_uiLastError = ERROR_CREATE_FONT;
        return false;
    }
    m_hDC = CreateCompatibleDC(nullptr);
    if (!m_hDC) {
        m_uiLastError = ERROR_CONTEXT;
        return false;
    }
    HGDIOBJ hOldFont = SelectObject(m_hDC, m_hFont);
    SetTextState(m_hDC);
    TEXTMETRICA kMetrics = {};
    const bool bMetrics = GetTextMetricsA(m_hDC, &kMetrics) != FALSE;
    // The font is selected only while it is measured, so Destroy finds it free to delete.
    SelectObject(m_hDC, hOldFont);
    const int iCellWidth = bMetrics ? kMetrics.tmMaxCharWidth : 0;
    const int iCellHeight = bMetrics ? kMetrics.tmHeight : 0;
    // Metrics that give no cell (or one larger than the texture) make no usable font.
    if (iCellWidth <= 0 || iCellHeight <= 0 || iCellWidth > static_cast<int>(m_uiTexWidth) ||
        iCellHeight > static_cast<int>(m_uiTexHeight)) {
        m_uiLastError = ERROR_CREATE_FONT;
        return false;
    }
    m_uiCellWidth = static_cast<unsigned int>(iCellWidth);
    m_uiCellHeight = static_cast<unsigned int>(iCellHeight);
    // Division rounds down, so that no cell crosses the texture's edge. Cells of 20 x 24 pixels
    // give 25 columns and 21 rows, 525 cells in all.
    m_uiColumns = m_uiTexWidth / m_uiCellWidth;
    m_uiRows = m_uiTexHeight / m_uiCellHeight;
    m_iCellCount = static_cast<int>(m_uiColumns * m_uiRows);
    m_iFreeCells = m_iCellCount;
    // The trailing parentheses zero the cells: reference count 0 means free, and character 0 means
    // the cell has held nothing yet.
    m_pkCells = new KvGlyphCell[static_cast<size_t>(m_iCellCount)]();
    return true;
}

// Searches from the cell after the last one handed out, wraps round and tries that last cell at
// the very end. With 10 cells and last cell 7 the order is 8, 9, 0 to 7. Released glyphs thus stay
// in the image for a while and can be picked up again without drawing. Returns -1 when every cell
// is in use.
int KvFont::FindFreeCell() const
{
    for (int i = m_iLastCell + 1; i < m_iCellCount; ++i)
        if (m_pkCells[i].iRefCount == 0)
            return i;
    for (int i = 0; i <= m_iLastCell && i < m_iCellCount; ++i)
        if (m_pkCells[i].iRefCount == 0)
            return i;
    return -1;
}

// Adds one reference for each character occurrence and draws the characters that have no cell yet.
// The DIB section is as large as the image, so a glyph sits at the same pixel offset in both.
bool KvFont::CacheGlyphs(const char* pcText)
{
    if (!pcText || !m_hDC || !m_pkCells)
        return false;
    const BITMAPINFO kInfo = SurfaceInfo();
    void* pvBits = nullptr;
    HBITMAP hSurface = CreateDIBSection(m_hDC, &kInfo, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    if (!hSurface || !pvBits) {
        if (hSurface)
            DeleteObject(hSurface);
        m_uiLastError = ERROR_CONTEXT;
        return false;
    }
    const uint32_t* puiSurface = static_cast<const uint32_t*>(pvBits);
    HGDIOBJ hOldBitmap = SelectObject(m_hDC, hSurface);
    HGDIOBJ hOldFont = SelectObject(m_hDC, m_hFont);
    SetTextState(m_hDC);
    // Both old objects must be selected again before the surface is deleted. Each exit from here
    // on has to run this.
    auto kPutBack = [&] {
        SelectObject(m_hDC, hOldFont);
        SelectObject(m_hDC, hOldBitmap);
        DeleteObject(hSurface);
    };

    // A working image whose glyphs are not in a texture yet is kept for the next call.
    if (!m_bTextureStale || !m_spPixelData) {
        // Starting from the texture's own pixels keeps the glyphs cached earlier; an empty image
        // is made only when there are none to carry over.
        if (m_spTexture && m_spTexture->GetSourcePixelData())
            m_spPixelData = m_spTexture->GetSourcePixelData();
        else
            m_spPixelData = NiPixelData::Create(m_uiTexWidth, m_uiTexHeight, NiPixelLayout::A8B8G8R8, 1, 1);
    }
    if (!m_spPixelData || !m_spPixelData->HasPixels()) {
        m_spPixelData = nullptr;
        kPutBack();
        m_uiLastError = ERROR_IMAGE;
        return false;
    }
    uint32_t* puiImage = reinterpret_cast<uint32_t*>(m_spPixelData->GetPixels());

    bool bDrawn = false;
    const char* pcChar = pcText;
    uint32_t uiCode = 0;
    int iLength = 0;
    const char* pcNext = nullptr;
    while (Utf8NextChar(pcChar, uiCode, iLength, pcNext)) {
        KvGlyphCell* pkCell = nullptr;
        // A glyph whose count fell to 0 is still in the map until its cell is recycled, so it is
        // revived here by counting alone.
        if (m_kGlyphMap.GetAt(uiCode, pkCell)) {
            ++pkCell->iRefCount;
            pcChar = pcNext;
            continue;
        }
        int iCell = FindFreeCell();
        // Leaves the loop and not the method: glyphs placed before this one are kept, and the
        // stale flag and the GDI objects still have to be dealt with below.
        if (iCell < 0) {
            m_uiLastError = ERROR_CONTEXT;
            break;
        }
        char acBytes[5] = {};
        std::memcpy(acBytes, pcChar, static_cast<size_t>(iLength));
        WCHAR awWide[4] = {};
        int iWide = MultiByteToWideChar(CP_UTF8, 0, acBytes, -1, awWide, 4);
        // The input length of -1 makes the conversion count the terminating zero, which must not
        // be drawn. A failed conversion returns 0 and yields an empty glyph.
        iWide = iWide > 0 ? iWide - 1 : 0;
        // Cells are numbered row by row. With 25 columns of 20 x 24 pixels, cell 27 is column 2 of
        // row 1, at pixel 40, 24.
        const int iX = static_cast<int>((static_cast<unsigned int>(iCell) % m_uiColumns) * m_uiCellWidth);
        const int iY = static_cast<int>((static_cast<unsigned int>(iCell) / m_uiColumns) * m_uiCellHeight);
        SIZE kExtent = {0, 0};
        GetTextExtentPoint32W(m_hDC, awWide, iWide, &kExtent);
        ExtTextOutW(m_hDC, iX, iY, ETO_OPAQUE, nullptr, awWide, static_cast<UINT>(iWide), nullptr);
        const int iExtent = static_cast<int>(kExtent.cx);

        KvGlyphCell& kCell = m_pkCells[iCell];
        // A recycled cell is still listed under its former character. Without the removal, a
        // lookup of that character would return the new glyph's box.
        if (kCell.uiCode != 0) {
            KvGlyphCell* pkHeld = nullptr;
            if (m_kGlyphMap.GetAt(kCell.uiCode, pkHeld) && pkHeld == &kCell)
                m_kGlyphMap.Remove(kCell.uiCode);
        }
        kCell.uiCode = uiCode;
        kCell.iRefCount = 1;
        kCell.uMin = static_cast<float>(iX) / static_cast<float>(m_uiTexWidth);
        kCell.vMin = static_cast<float>(iY) / static_cast<float>(m_uiTexHeight);
        // The box ends at the measured advance and not at the cell's edge, so MeasureText can
        // recover the width from it.
        kCell.uMax = static_cast<float>(iX + iExtent) / static_cast<float>(m_uiTexWidth);
        kCell.vMax = static_cast<float>(iY + static_cast<int>(m_uiCellHeight)) / static_cast<float>(m_uiTexHeight);
        m_iLastCell = iCell;

        for (unsigned int y = 0; y < m_uiCellHeight; ++y) {
            const size_t uiRow = (static_cast<size_t>(iY) + y) * m_uiTexWidth + static_cast<size_t>(iX);
            for (unsigned int x = 0; x < m_uiCellWidth; ++x) {
                uint32_t uiPixel = puiSurface[uiRow + x];
                // The lowest byte of the white-on-black pixel becomes the alpha and the colour
                // turns white: 0x00808080 becomes 0x80FFFFFF. Black pixels become fully
                // transparent, which also wipes what a former glyph left in the cell.
                puiImage[uiRow + x] = uiPixel == 0 ? 0u : (((uiPixel & 0xFFu) << 24) | 0xFFFFFFu);
            }
        }
        m_kGlyphMap.SetAt(uiCode, &kCell);
        --m_iFreeCells;
        bDrawn = true;
        pcChar = pcNext;
    }

    // If everything was already cached, the working image is let go, unless it still holds glyphs
    // from an earlier call that no texture has yet.
    if (bDrawn || !m_spTexture)
        m_bTextureStale = true;
    else if (!m_bTextureStale)
        m_spPixelData = nullptr;
    kPutBack();
    return true;
}

NiSourceTexture* KvFont::GetTexture()
{
    if (m_bTextureStale && m_spPixelData)
        RebuildTexture();
    m_bTextureStale = false;
    return m_spTexture;
}

void KvFont::RebuildTexture()
{
    const NiTexture::FormatPrefs kPrefs(NiTexture::FormatPrefs::PIX_DEFAULT, NiTexture::FormatPrefs::ALPHA_DEFAULT,
                                        NiTexture::FormatPrefs::MIP_DEFAULT);
    // The pixels may be those of the previous texture, changed in place, so they are marked as
    // changed before a texture is made from them.
    m_spPixelData->MarkAsChanged();
    m_spTexture = NiSourceTexture::CreateFromPixelData(m_spPixelData, kPrefs);
    m_spPixelData = nullptr;
}

// The counterpart of CacheGlyphs: takes one reference off per occurrence. Cells and map entries
// stay, so a glyph remains usable until FindFreeCell gives its cell away.
bool KvFont::ReleaseGlyphs(const char* pcText)
{
    if (!pcText)
        return false;
    uint32_t uiCode = 0;
    int iLength = 0;
    const char* pcNext = nullptr;
    while (Utf8NextChar(pcText, uiCode, iLength, pcNext)) {
        KvGlyphCell* pkCell = nullptr;
        if (m_kGlyphMap.GetAt(uiCode, pkCell) && pkCell->iRefCount > 0)
            --pkCell->iRefCount;
        pcText = pcNext;
    }
    return true;
}

// Counts the distinct characters not yet in the map; "hello" in an empty cache needs four. The
// comparison is strict, so those four need at least five free cells. A text with nothing new
// passes even when no cell is free.
bool KvFont::CanCache(const char* pcText) const
{
    if (!pcText)
        return false;
    std::vector<uint32_t> kNew;
    uint32_t uiCode = 0;
    int iLength = 0;
    const char* pcNext = nullptr;
    while (Utf8NextChar(pcText, uiCode, iLength, pcNext)) {
        KvGlyphCell* pkCell = nullptr;
        if (!m_kGlyphMap.GetAt(uiCode, pkCell) && std::find(kNew.begin(), kNew.end(), uiCode) == kNew.end())
            kNew.push_back(uiCode);
        pcText = pcNext;
    }
    return kNew.empty() || static_cast<int>(kNew.size()) < m_iFreeCells;
}

// The outputs come in the order left, right, top, bottom, unlike the fields of KvGlyphCell. They
// are not written when the character is not cached.
bool KvFont::GetGlyph(uint32_t uiCode, float& uMin, float& uMax, float& vMin, float& vMax) const
{
    KvGlyphCell* pkCell = GetGlyphCell(uiCode);
    if (!pkCell)
        return false;
    uMin = pkCell->uMin;
    uMax = pkCell->uMax;
    vMin = pkCell->vMin;
    vMax = pkCell->vMax;
    return true;
}

// The pointer leads into the font's own cell array: it dies with the next Create, and the cell may
// hold another character once it is recycled.
KvGlyphCell* KvFont::GetGlyphCell(uint32_t uiCode) const
{
    KvGlyphCell* pkCell = nullptr;
    return m_kGlyphMap.GetAt(uiCode, pkCell) ? pkCell : nullptr;
}

// Works from cached boxes only, so a character without a cell adds no width; cache the text first.
// The width is that of the widest line. An empty text is one line high, a null text gives 0 for
// both.
void KvFont::MeasureText(const char* pcText, float& fWidth, float& fHeight) const
{
    fWidth = 0.0f;
    fHeight = 0.0f;
    if (!pcText)
        return;
    float fLine = 0.0f;
    int iLines = 1;
    uint32_t uiCode = 0;
    int iLength = 0;
    const char* pcNext = nullptr;
    while (Utf8NextChar(pcText, uiCode, iLength, pcNext)) {
        if (IsLineBreak(uiCode)) {
            fWidth = std::max(fWidth, fLine);
            fLine = 0.0f;
            ++iLines;
        } else if (KvGlyphCell* pkCell = GetGlyphCell(uiCode)) {
            // Turns the texture fraction back into pixels: a box from 20/512 to 32/512 is 12
            // pixels wide.
            fLine += (pkCell->uMax - pkCell->uMin) * static_cast<float>(m_uiTexWidth);
        }
        pcText = pcNext;
    }
    fWidth = std::max(fWidth, fLine);
    fHeight = static_cast<float>(m_uiCellHeight) * static_cast<float>(iLines);
}
