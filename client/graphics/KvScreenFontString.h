#pragma once
// Font strings laid out into a box on the screen with line wrapping and drawn as rectangles cut
// from the fonts' glyph caches, one screen texture per font. The same layout hands out the glyphs'
// widths and texture coordinates for text drawn in 3D.

#include "client/graphics/KvFontString.h"
#include "engine/scene/NiScreenTexture.h"

#include <cstdarg>
#include <vector>

class NiRenderer;

struct KvFontStringLayout
{
    int iX = -1; // pixels from the box's left; -1 keeps the pen
    int iY = -1; // pixels from the box's top; -1 keeps the pen
    NiColorA kColor;
};

NI_DECLARE_HANDLE(KvScreenFontString);

class KvScreenFontString : public KvFontString
{
public:
    static constexpr size_t PRINT_BUFFER_SIZE = 2048;

    KvScreenFontString(KvFont* pkFont, const NiColorA& kColor, int iLeft, int iTop, int iWidth, int iHeight,
                       uint32_t uiFlags, const char* pcText);
    KvScreenFontString(const char* pcFaceName, int iFontHeight, const NiColorA& kColor, int iLeft, int iTop,
                       int iWidth, int iHeight, uint32_t uiFlags, const char* pcText);
    KvScreenFontString(KvFontList* pkFonts, const NiColorA& kColor, int iLeft, int iTop, int iWidth, int iHeight,
                       uint32_t uiFlags, const char* pcText);
    ~KvScreenFontString() override;

    int SetLayout(unsigned int uiSegment, const NiColorA& kColor, int iX, int iY);
    int Print(const char* pcText, bool bAppend, const NiColorA* pkColor, int iX, int iY);
    // Formatted forms; the text is cut to 2047 bytes at a character boundary.
    int Printf(const char* pcFormat, ...) __attribute__((format(printf, 2, 3)));
    int Printf(bool bAppend, const NiColorA* pkColor, int iX, int iY, const char* pcFormat, ...)
        __attribute__((format(printf, 6, 7)));
    int PrintV(bool bAppend, const NiColorA* pkColor, int iX, int iY, const char* pcFormat, va_list kArgs)
        __attribute__((format(printf, 6, 0)));

    bool Layout();
    bool LayoutCapture();
    void Draw(NiRenderer* pkRenderer);
    void GetEndPosition(int& iX, int& iY, bool bRelayout);
    bool GetBounds(int& iMinX, int& iMinY, int& iMaxX, int& iMaxY);
    void MeasureWidth(const char* pcText, int& iWidth) const;
    bool GetCharRect(const char* pcText, int iRect, int& iLeft, int& iTop, int& iWidth, int& iHeight,
                     int iSegment) const;
    int GetGlyphQuads(std::vector<float>& kWidths, uint32_t& uiHeightWord, std::vector<float>& kUVs,
                      NiTexturePtr& spTexture);
    void CreateScreenTexture(int iFont);

    unsigned int GetScreenTextureCount() const { return static_cast<unsigned int>(m_kScreenTextures.size()); }
    NiScreenTexture* GetScreenTexture(unsigned int i) const { return m_kScreenTextures[i].spTexture; }
    bool IsScreenTextureUsed(unsigned int i) const { return m_kScreenTextures[i].bUsed != 0; }
    unsigned int GetLayoutCount() const { return static_cast<unsigned int>(m_kLayouts.size()); }
    const KvFontStringLayout& GetLayoutRecord(unsigned int i) const { return m_kLayouts[i]; }

    int m_iLeft;
    int m_iTop;
    int m_iWidth;
    int m_iHeight;
    int m_iCharSpacing;
    int m_iLineSpacing;

private:
    struct ScreenTextureEntry
    {
        NiScreenTexturePtr spTexture;
        uint8_t bUsed = 0;
    };
    enum class WalkMode
    {
        DRAW,
        CAPTURE,
        BOUNDS
    };
    struct Bounds
    {
        int iMinX = 999999;
        int iMinY = 999999;
        int iMaxX = -999999;
        int iMaxY = -999999;
        bool bPlaced = false;
        bool bTooWide = false;
    };

    void Init(int iLeft, int iTop, int iWidth, int iHeight, const char* pcText);
    bool RunLayout(bool bCapture);
    // The segment's layout record: its colour, and its offsets moving the pen and the line start.
    void ApplyLayoutRecord(int iSegment, NiColorA* pkColor, int& iLineStart, int& iPenX, int& iPenY) const;
    void FindStartPoint(int iLineHeight, int& iStartSegment, int& iStartByte) const;
    bool Walk(WalkMode eMode, int iStartSegment, int iStartByte, Bounds* pkBounds);
    int GlyphWidth(const KvGlyphCell& kCell) const;

    std::vector<ScreenTextureEntry> m_kScreenTextures;
    std::vector<KvFontStringLayout> m_kLayouts;
    int m_iLaidOutCount;
    int m_iEndX;
    int m_iEndY;
    std::vector<float> m_kGlyphWidths;
    float m_fGlyphHeight;
    std::vector<float> m_kGlyphUVs;
    int m_iGlyphCount;
};
