/*
 * Lays out text segments inside a box in screen pixels, wrapping lines, and turns the placed
 * glyphs into rectangles of one screen texture per font. Printing stores the text through SetText
 * and then a layout record (colour and offsets) at the segment's index; a changed record marks the
 * layout as stale. Draw, and GetEndPosition when asked to, redo the layout if the dirty flag is
 * set or the segment count has changed. A layout resets the textures, chooses the start point and
 * walks the text once; the same walk also captures glyph data or only measures.
 */
#include "client/graphics/KvScreenFontString.h"

#include "engine/scene/NiTexturingProperty.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// The base gets an empty text and Init sets the real one, because SetLayout works on this class's
// layout list, which does not exist yet while the base constructor runs.
KvScreenFontString::KvScreenFontString(KvFont* pkFont, const NiColorA& kColor, int iLeft, int iTop, int iWidth,
                                       int iHeight, uint32_t uiFlags, const char* pcText)
    : KvFontString(pkFont, kColor, uiFlags, "")
{
    Init(iLeft, iTop, iWidth, iHeight, pcText);
}

KvScreenFontString::KvScreenFontString(const char* pcFaceName, int iFontHeight, const NiColorA& kColor, int iLeft,
                                       int iTop, int iWidth, int iHeight, uint32_t uiFlags, const char* pcText)
    : KvFontString(pcFaceName, iFontHeight, kColor, uiFlags, "")
{
    Init(iLeft, iTop, iWidth, iHeight, pcText);
}

KvScreenFontString::KvScreenFontString(KvFontList* pkFonts, const NiColorA& kColor, int iLeft, int iTop, int iWidth,
                                       int iHeight, uint32_t uiFlags, const char* pcText)
    : KvFontString(pkFonts, kColor, uiFlags, "")
{
    Init(iLeft, iTop, iWidth, iHeight, pcText);
}

void KvScreenFontString::Init(int iLeft, int iTop, int iWidth, int iHeight, const char* pcText)
{
    // The box is narrowed to 16 bits, the type in which AddRect later takes positions, so its
    // values must lie within -32768 to 32767.
    m_iLeft = static_cast<int16_t>(iLeft);
    m_iTop = static_cast<int16_t>(iTop);
    m_iWidth = static_cast<int16_t>(iWidth);
    m_iHeight = static_cast<int16_t>(iHeight);
    m_iCharSpacing = 0;
    m_iLineSpacing = 0;
    m_iLaidOutCount = 0;
    m_iEndX = 0;
    m_iEndY = 0;
    m_fGlyphHeight = 12.0f;
    m_iGlyphCount = 0;
    // One texture per font, created in list order, so that a font's index is also the index of its
    // texture entry.
    for (size_t i = 0; i < m_pkFonts->size(); ++i)
        CreateScreenTexture(static_cast<int>(i));
    m_kLayouts.clear();
    // The index SetText returns selects the layout record. The list was just emptied, so this
    // appends the first record; offsets of -1 leave the pen at the box's corner.
    SetLayout(static_cast<unsigned int>(SetText(pcText, false)), m_kDefaultColor, -1, -1);
}

KvScreenFontString::~KvScreenFontString()
{
    m_kScreenTextures.clear();
    m_kLayouts.clear();
}

// Appends at the end whatever iFont is, so callers must ask for the fonts in ascending order to
// keep texture and font indices equal. An index outside the font list adds nothing, which
// RunLayout uses to end its loop.
void KvScreenFontString::CreateScreenTexture(int iFont)
{
    if (iFont < 0 || static_cast<size_t>(iFont) >= m_pkFonts->size())
        return;
    KvFont* pkFont = GetFont(iFont);
    NiScreenTexturePtr spTexture = new NiScreenTexture(pkFont ? pkFont->GetTexture() : nullptr);
    if (NiTexturingProperty* pkTexturing = spTexture->GetTexturingProperty())
        pkTexturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
    m_kScreenTextures.push_back({spTexture, 0});
}

// Overwrites the record of an existing segment, or appends one record when the index is past the
// end; the result is the index really used. An identical record returns before the dirty flag is
// touched, so setting the same colour and offsets every frame does not force a new layout by
// itself.
int KvScreenFontString::SetLayout(unsigned int uiSegment, const NiColorA& kColor, int iX, int iY)
{
    if (uiSegment < m_kLayouts.size()) {
        KvFontStringLayout& kStored = m_kLayouts[uiSegment];
        if (kStored.iX == iX && kStored.iY == iY && kStored.kColor.r == kColor.r && kStored.kColor.g == kColor.g &&
            kStored.kColor.b == kColor.b && kStored.kColor.a == kColor.a)
            return static_cast<int>(uiSegment);
        kStored = {iX, iY, kColor};
        m_bDirty = 1;
        return static_cast<int>(uiSegment);
    }
    m_kLayouts.push_back({iX, iY, kColor});
    m_bDirty = 1;
    return static_cast<int>(m_kLayouts.size() - 1);
}

int KvScreenFontString::Print(const char* pcText, bool bAppend, const NiColorA* pkColor, int iX, int iY)
{
    const int iSegment = SetText(pcText, bAppend);
    return SetLayout(static_cast<unsigned int>(iSegment), pkColor ? *pkColor : m_kDefaultColor, iX, iY);
}

int KvScreenFontString::PrintV(bool bAppend, const NiColorA* pkColor, int iX, int iY, const char* pcFormat,
                               va_list kArgs)
{
    char acBuffer[PRINT_BUFFER_SIZE];
    // vsnprintf returns the length the whole text would have had, not the length stored, which is
    // how a cut is recognised below.
    int iWritten = vsnprintf(acBuffer, sizeof(acBuffer), pcFormat ? pcFormat : "", kArgs);
    if (iWritten < 0)
        acBuffer[0] = '\0';
    // A cut text ends at a character boundary: drop a lead byte whose continuation was cut off.
    size_t uiLength = strlen(acBuffer);
    // A negative result becomes a huge number in this cast and enters the branch too, but the
    // length is then 0 and nothing is changed.
    if (static_cast<size_t>(iWritten) >= sizeof(acBuffer)) {
        // Steps back over continuation bytes to the last lead byte. If a three-byte character has
        // only its first two bytes at 2045 and 2046, uiStart stops at 2046; 2047 - 2045 = 2 bytes
        // are there and 3 are needed, so the text is ended at 2045.
        size_t uiStart = uiLength;
        while (uiStart > 0 && (static_cast<unsigned char>(acBuffer[uiStart - 1]) & 0xC0) == 0x80)
            --uiStart;
        if (uiStart > 0) {
            const int iNeed = Utf8SequenceLength(acBuffer[uiStart - 1]);
            if (iNeed > 1 && uiLength - (uiStart - 1) < static_cast<size_t>(iNeed))
                acBuffer[uiStart - 1] = '\0';
        }
    }
    return Print(acBuffer, bAppend, pkColor, iX, iY);
}

int KvScreenFontString::Printf(const char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    int iResult = PrintV(false, nullptr, -1, -1, pcFormat, kArgs);
    va_end(kArgs);
    return iResult;
}

int KvScreenFontString::Printf(bool bAppend, const NiColorA* pkColor, int iX, int iY, const char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    int iResult = PrintV(bAppend, pkColor, iX, iY, pcFormat, kArgs);
    va_end(kArgs);
    return iResult;
}

// Converts the cell's span in texture coordinates to pixels for a glyph cache 512 texels wide: a
// span of 0.03125 gives 16. A fraction is cut off, not rounded.
int KvScreenFontString::GlyphWidth(const KvGlyphCell& kCell) const
{
    return static_cast<int>((kCell.uMax - kCell.uMin) * 512.0f);
}

// A segment without a record, or with a negative offset, leaves the passed values as they were, so
// it continues where the previous segment stopped. The line start also carries over to later
// segments.
void KvScreenFontString::ApplyLayoutRecord(int iSegment, NiColorA* pkColor, int& iLineStart, int& iPenX,
                                           int& iPenY) const
{
    if (iSegment < 0 || static_cast<size_t>(iSegment) >= m_kLayouts.size())
        return;
    const KvFontStringLayout& kLayout = m_kLayouts[static_cast<size_t>(iSegment)];
    if (pkColor)
        *pkColor = kLayout.kColor;
    // The line start is kept relative to the box while the pen is absolute. With the box at 100
    // and an offset of 20 the pen goes to 120, and wrapped lines return to 120 as well.
    if (kLayout.iX >= 0) {
        iLineStart = kLayout.iX;
        iPenX = m_iLeft + kLayout.iX;
    }
    if (kLayout.iY >= 0)
        iPenY = m_iTop + kLayout.iY;
}

// Chooses where a layout begins. Without SHOW_END that is the first byte of the text. With it, the
// text is read backwards from its last character, filling lines until one more would not fit into
// the box; the character placed last becomes the start, so the end of a long text stays visible.
void KvScreenFontString::FindStartPoint(int iLineHeight, int& iStartSegment, int& iStartByte) const
{
    iStartSegment = 0;
    iStartByte = 0;
    if (!(m_uiFlags & SHOW_END) || m_iSegmentCount <= 0)
        return;
    int iPenX = m_iLeft;
    int iCounter = m_iTop;
    int iLineStart = 0;
    int iLastPlaced = 0;
    for (int s = m_iSegmentCount - 1; s >= 0; --s) {
        const KvFontStringSegment& kSegment = m_kSegments[static_cast<size_t>(s)];
        ApplyLayoutRecord(s, nullptr, iLineStart, iPenX, iCounter);
        KvFont* pkFont = GetFont(kSegment.iFont);
        const char* pcText = kSegment.kText.c_str();
        int iPosition = static_cast<int>(kSegment.kText.size());
        int iPlacedHere = iPosition;
        uint32_t uiCode = 0;
        int iLength = 0;
        const char* pcChar = nullptr;
        // Counts one more line and tells whether it would cross the bottom of the box. With a
        // height of 40, a line height of 16 and no spacing, the second line ends at 32 and fits,
        // while the third would end at 48 and stops the search.
        auto NewLine = [&]() {
            iCounter += iLineHeight + m_iLineSpacing;
            iPenX = m_iLeft + iLineStart;
            return m_iTop + m_iHeight < iCounter + iLineHeight;
        };
        while (Utf8PrevChar(pcText, iPosition, uiCode, iLength, pcChar)) {
            if (IsLineBreak(uiCode)) {
                if (NewLine()) {
                    iStartSegment = s;
                    iStartByte = iPlacedHere;
                    return;
                }
                continue;
            }
            const KvGlyphCell* pkCell = pkFont ? pkFont->GetGlyphCell(uiCode) : nullptr;
            if (!pkCell)
                continue;
            const int w = GlyphWidth(*pkCell);
            // A glyph wider than the whole box could never be placed; the rest of this segment is
            // given up, as in Walk.
            if (w > m_iWidth)
                break;
            if (m_iLeft + m_iWidth < iPenX + w && NewLine()) {
                iStartSegment = s;
                iStartByte = iPlacedHere;
                return;
            }
            // Utf8PrevChar has moved iPosition to the start of this character, so a walk starting
            // here includes it.
            iPlacedHere = iPosition;
            iLastPlaced = iPosition;
            iPenX += w + m_iCharSpacing;
        }
    }
    iStartSegment = 0;
    iStartByte = iLastPlaced;
}

// The single forward pass behind drawing, capturing and measuring, so that all three wrap alike.
// DRAW adds rectangles, CAPTURE also records widths and texture coordinates, and BOUNDS touches no
// texture and grows pkBounds, which must then not be null. False means that the text ran out of
// the box, or in BOUNDS that a glyph is wider than the box.
bool KvScreenFontString::Walk(WalkMode eMode, int iStartSegment, int iStartByte, Bounds* pkBounds)
{
    KvFont* pkFirst = GetFont(0);
    // The first font's cell height serves as line height for every segment, also for those in
    // other fonts.
    const int h = pkFirst ? static_cast<int>(pkFirst->m_uiCellHeight) : 0;
    // Without a renderer there is no screen edge to test against, only the negative side.
    float fScreenW = 3.0e38f;
    float fScreenH = 3.0e38f;
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer())
        if (Ni2DBuffer* pkBuffer = pkRenderer->GetDefaultBackBuffer()) {
            fScreenW = static_cast<float>(pkBuffer->GetWidth());
            fScreenH = static_cast<float>(pkBuffer->GetHeight());
        }
    const bool bBounds = eMode == WalkMode::BOUNDS;
    int iPenX = m_iLeft;
    int iPenY = m_iTop;
    int iLineStart = 0;
    bool bOverflow = false;
    for (int s = iStartSegment; s < m_iSegmentCount && !bOverflow; ++s) {
        const KvFontStringSegment& kSegment = m_kSegments[static_cast<size_t>(s)];
        NiColorA kColor = m_kDefaultColor;
        ApplyLayoutRecord(s, &kColor, iLineStart, iPenX, iPenY);
        KvFont* pkFont = GetFont(kSegment.iFont);
        NiScreenTexture* pkTexture = nullptr;
        if (kSegment.iFont >= 0 && static_cast<size_t>(kSegment.iFont) < m_kScreenTextures.size())
            pkTexture = m_kScreenTextures[static_cast<size_t>(kSegment.iFont)].spTexture;
        const char* pcChar = kSegment.kText.c_str();
        // Only the first segment walked begins inside its text; the offset is clamped to the
        // text's length.
        if (s == iStartSegment)
            pcChar += std::min(static_cast<size_t>(iStartByte), kSegment.kText.size());
        uint32_t uiCode = 0;
        int iLength = 0;
        const char* pcNext = nullptr;
        // While measuring, the bottom of the box is ignored, so the bounds cover lines that
        // drawing would leave out.
        auto NewLine = [&]() {
            iPenY += h + m_iLineSpacing;
            iPenX = m_iLeft + iLineStart;
            return !bBounds && m_iTop + m_iHeight < iPenY + h;
        };
        for (; Utf8NextChar(pcChar, uiCode, iLength, pcNext); pcChar = pcNext) {
            if (IsLineBreak(uiCode)) {
                if (NewLine()) {
                    bOverflow = true;
                    break;
                }
                continue;
            }
            const KvGlyphCell* pkCell = pkFont ? pkFont->GetGlyphCell(uiCode) : nullptr;
            // A character without a glyph takes no room and adds no rectangle, so rectangle
            // numbers can differ from character numbers.
            if (!pkCell)
                continue;
            const int w = GlyphWidth(*pkCell);
            if (w > m_iWidth) {
                if (bBounds) {
                    pkBounds->bTooWide = true;
                    return false;
                }
                break;
            }
            // A glyph that ends exactly at the right edge stays on its line; one pixel more wraps
            // it.
            if (m_iLeft + m_iWidth < iPenX + w && NewLine()) {
                bOverflow = true;
                break;
            }
            if (bBounds) {
                pkBounds->iMinX = std::min(pkBounds->iMinX, iPenX);
                pkBounds->iMinY = std::min(pkBounds->iMinY, iPenY);
                pkBounds->iMaxX = std::max(pkBounds->iMaxX, iPenX + w);
                pkBounds->iMaxY = std::max(pkBounds->iMaxY, iPenY + h);
                pkBounds->bPlaced = true;
            } else if (pkTexture) {
                NiColorA kGlyphColor = kColor;
                // A glyph starting off the screen is made transparent instead of being skipped, so
                // the rectangle numbering does not depend on the box's position.
                if (iPenX < 0 || iPenY < 0 || static_cast<float>(iPenX) > fScreenW ||
                    static_cast<float>(iPenY) > fScreenH)
                    kGlyphColor.a = 0.0f;
                // AddRect takes the vertical value before the horizontal one, for the screen
                // position as well as for the texels.
                pkTexture->AddRect(static_cast<int16_t>(iPenY), static_cast<int16_t>(iPenX), static_cast<uint16_t>(w),
                                   static_cast<uint16_t>(h), static_cast<uint16_t>(pkCell->vMin * 512.0f),
                                   static_cast<uint16_t>(pkCell->uMin * 512.0f), kGlyphColor);
                if (eMode == WalkMode::CAPTURE) {
                    m_kGlyphWidths.push_back(static_cast<float>(w));
                    // Four corners per glyph in the order top left, bottom left, top right, bottom
                    // right, which makes eight floats.
                    const float afUV[8] = {pkCell->uMin, pkCell->vMin, pkCell->uMin, pkCell->vMax,
                                           pkCell->uMax, pkCell->vMin, pkCell->uMax, pkCell->vMax};
                    m_kGlyphUVs.insert(m_kGlyphUVs.end(), afUV, afUV + 8);
                    ++m_iGlyphCount;
                }
            }
            iPenX += w + m_iCharSpacing;
        }
    }
    if (!bBounds) {
        // The pen after the last glyph, character spacing included. After an overflow it is
        // already at the start of the line that did not fit.
        m_iEndX = iPenX;
        m_iEndY = iPenY;
    }
    return !bOverflow;
}

// Rebuilds all rectangles from nothing. The result is false without fonts, in which case the dirty
// flag stays set, or when the text did not fit.
bool KvScreenFontString::RunLayout(bool bCapture)
{
    if (m_pkFonts->empty())
        return false;
    for (size_t i = 0; i < m_kScreenTextures.size(); ++i) {
        ScreenTextureEntry& kEntry = m_kScreenTextures[i];
        kEntry.bUsed = 0;
        kEntry.spTexture->ClearRects();
        KvFont* pkFont = GetFont(static_cast<int>(i));
        NiTexture* pkCache = pkFont ? pkFont->GetTexture() : nullptr;
        // The font's current texture is compared again at each layout, and the base map follows if
        // it has been replaced.
        if (NiTexturingProperty* pkTexturing = kEntry.spTexture->GetTexturingProperty())
            if (pkTexturing->GetBaseMapTexture() != pkCache)
                pkTexturing->SetBaseMapTexture(pkCache);
    }
    for (int s = 0; s < m_iSegmentCount; ++s) {
        const int iFont = m_kSegments[static_cast<size_t>(s)].iFont;
        if (iFont < 0)
            continue;
        // Fonts can have joined the list since the last layout; their entries are added up to the
        // one needed. The size check ends the loop when nothing was added.
        while (static_cast<size_t>(iFont) >= m_kScreenTextures.size()) {
            const size_t uiBefore = m_kScreenTextures.size();
            CreateScreenTexture(static_cast<int>(uiBefore));
            if (m_kScreenTextures.size() == uiBefore)
                break;
        }
        if (static_cast<size_t>(iFont) < m_kScreenTextures.size())
            m_kScreenTextures[static_cast<size_t>(iFont)].bUsed = 1;
    }
    KvFont* pkFirst = GetFont(0);
    int iStartSegment = 0;
    int iStartByte = 0;
    FindStartPoint(pkFirst ? static_cast<int>(pkFirst->m_uiCellHeight) : 0, iStartSegment, iStartByte);
    const bool bFits = Walk(bCapture ? WalkMode::CAPTURE : WalkMode::DRAW, iStartSegment, iStartByte, nullptr);
    for (ScreenTextureEntry& kEntry : m_kScreenTextures)
        kEntry.spTexture->MarkAsChanged(0x000F);
    // These two values are what Draw and GetEndPosition test to decide whether the rectangles are
    // still current.
    m_iLaidOutCount = m_iSegmentCount;
    m_bDirty = 0;
    return bFits;
}

bool KvScreenFontString::Layout()
{
    return RunLayout(false);
}

// Captured glyphs are appended to what the buffers hold; GetGlyphQuads empties them before calling
// this.
bool KvScreenFontString::LayoutCapture()
{
    return RunLayout(true);
}

void KvScreenFontString::Draw(NiRenderer* pkRenderer)
{
    // The layout comes before the renderer checks, so the end position is brought up to date even
    // when nothing can be drawn.
    if (m_bDirty || m_iSegmentCount != m_iLaidOutCount)
        Layout();
    if (!pkRenderer)
        return;
    const NiRenderer::FrameState eState = pkRenderer->GetFrameState();
    if ((eState != NiRenderer::FRAME_INSIDE && eState != NiRenderer::FRAME_INSIDE_OTHER) ||
        !pkRenderer->IsRenderTargetGroupActive())
        return;
    for (ScreenTextureEntry& kEntry : m_kScreenTextures)
        if (kEntry.bUsed)
            pkRenderer->DrawScreenTexture(kEntry.spTexture);
}

// Without bRelayout the position is that of the last layout, even if the text has changed since.
void KvScreenFontString::GetEndPosition(int& iX, int& iY, bool bRelayout)
{
    if (bRelayout && (m_bDirty || m_iSegmentCount != m_iLaidOutCount))
        Layout();
    iX = m_iEndX;
    iY = m_iEndY;
}

// Measures from the very first character, whatever SHOW_END says, and leaves rectangles and end
// position alone. When no glyph was placed the result is false and the outputs hold the starting
// extremes of 999999 and -999999.
bool KvScreenFontString::GetBounds(int& iMinX, int& iMinY, int& iMaxX, int& iMaxY)
{
    Bounds kBounds;
    Walk(WalkMode::BOUNDS, 0, 0, &kBounds);
    iMinX = kBounds.iMinX;
    iMinY = kBounds.iMinY;
    iMaxX = kBounds.iMaxX;
    iMaxY = kBounds.iMaxY;
    return !kBounds.bTooWide && kBounds.bPlaced;
}

// Sums the glyphs as one unwrapped line; line breaks add nothing. Each character is taken from the
// first font that has it, and the spacing after the last glyph is counted too.
void KvScreenFontString::MeasureWidth(const char* pcText, int& iWidth) const
{
    iWidth = 0;
    uint32_t uiCode = 0;
    int iLength = 0;
    const char* pcNext = nullptr;
    for (; Utf8NextChar(pcText, uiCode, iLength, pcNext); pcText = pcNext) {
        if (IsLineBreak(uiCode))
            continue;
        for (const KvFontPtr& spFont : *m_pkFonts)
            if (const KvGlyphCell* pkCell = spFont ? spFont->GetGlyphCell(uiCode) : nullptr) {
                iWidth += GlyphWidth(*pkCell) + m_iCharSpacing;
                break;
            }
    }
}

// Reads a rectangle of the last layout without renewing it. pcText must equal the segment's text,
// otherwise the call fails. iRect counts within the font's texture, which segments of the same
// font share, so it is not relative to the segment.
bool KvScreenFontString::GetCharRect(const char* pcText, int iRect, int& iLeft, int& iTop, int& iWidth, int& iHeight,
                                     int iSegment) const
{
    if (!pcText || iSegment < 0 || iSegment >= m_iSegmentCount)
        return false;
    const KvFontStringSegment& kSegment = m_kSegments[static_cast<size_t>(iSegment)];
    if (kSegment.kText != pcText || kSegment.iFont < 0 ||
        static_cast<size_t>(kSegment.iFont) >= m_kScreenTextures.size())
        return false;
    NiScreenTexture* pkTexture = m_kScreenTextures[static_cast<size_t>(kSegment.iFont)].spTexture;
    const int iCount = static_cast<int>(pkTexture->GetNumScreenRects());
    // A negative index means the last rectangle; with no rectangles it stays -1 and is refused
    // below.
    if (iRect < 0)
        iRect = iCount - 1;
    if (iRect < 0 || iRect >= iCount)
        return false;
    const NiScreenTexture::ScreenRect* pkRect = pkTexture->GetScreenRect(static_cast<unsigned int>(iRect));
    iLeft = pkRect->m_sPixLeft;
    iTop = pkRect->m_sPixTop;
    iWidth = pkRect->m_usPixWidth;
    iHeight = pkRect->m_usPixHeight;
    return true;
}

// Forces a fresh capture and copies the buffers out: one width and eight texture coordinates per
// glyph. The drawing rectangles are rebuilt on the way, since the capture is a full layout.
int KvScreenFontString::GetGlyphQuads(std::vector<float>& kWidths, uint32_t& uiHeightWord, std::vector<float>& kUVs,
                                      NiTexturePtr& spTexture)
{
    m_kGlyphWidths.clear();
    m_kGlyphUVs.clear();
    m_iGlyphCount = 0;
    m_fGlyphHeight = 12.0f;
    LayoutCapture();
    kWidths = m_kGlyphWidths;
    kUVs = m_kGlyphUVs;
    // The height is handed over as the bit pattern of the float, not as a converted number: 12.0
    // arrives as 0x41400000.
    std::memcpy(&uiHeightWord, &m_fGlyphHeight, sizeof(uiHeightWord));
    KvFont* pkFirst = GetFont(0);
    spTexture = pkFirst ? pkFirst->GetTexture() : nullptr;
    return m_iGlyphCount;
}
