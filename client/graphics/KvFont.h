#pragma once
// A glyph-cache font: one GDI-style font, its measuring context and a 512 x 512 texture whose cells
// hold the glyphs that texts need. Text is UTF-8; a character is keyed by its UTF-8 bytes packed into
// a 32-bit word (first byte lowest). Cells are counted per character occurrence so that glyphs no text
// uses any more can be recycled in a rotating order.
//
// The glyphs are drawn with GDI: one font, selected into a memory DC while the font measures or
// draws, and a DIB section for each caching pass.

#include "engine/system/NiHashMap.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"
#include "engine/system/NiSourceTexture.h"

#include <windows.h>

#include <cstdint>
#include <string>

NI_DECLARE_HANDLE(KvFont);

// One cell of the cache: the character it holds, the occurrences that use it and its box in the
// texture (left, top, right, bottom).
struct KvGlyphCell
{
    uint32_t uiCode;
    int iRefCount;
    float uMin;
    float vMin;
    float uMax;
    float vMax;
};

// The UTF-8 steps the text drawers share. The length takes the text's own char (the window toolkit
// has an unsigned-char form that counts byte 0 as one byte; the two stay apart).
int Utf8SequenceLength(char cFirst);
bool Utf8NextChar(const char* pcText, uint32_t& uiCode, int& iLength, const char*& pcNext);
bool Utf8PrevChar(const char* pcText, int& iPosition, uint32_t& uiCode, int& iLength, const char*& pcChar);
bool IsLineBreak(uint32_t uiCode);

class KvFont : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(KvFont);

public:
    static constexpr uint32_t ERROR_CREATE_FONT = 0x80000003;
    static constexpr uint32_t ERROR_CONTEXT = 0x80000004;
    static constexpr uint32_t ERROR_IMAGE = 0x80000005;

    static constexpr uint32_t STYLE_BOLD = 0x1;
    static constexpr uint32_t STYLE_ITALIC = 0x2;
    static constexpr uint32_t STYLE_STRIKEOUT = 0x4;
    static constexpr uint32_t STYLE_UNDERLINE = 0x8;
    static constexpr uint32_t STYLE_ANTIALIASED = 0x1000;

    KvFont(const char* pcFaceName, int iHeight, int iWeight, bool bAntialiased, bool bStrikeOut, bool bUnderline,
           bool bItalic);
    ~KvFont() override;

    bool Create(const char* pcFaceName, int iHeight, int iWeight, bool bAntialiased, bool bStrikeOut, bool bUnderline,
                bool bItalic);

    bool CacheGlyphs(const char* pcText);
    bool ReleaseGlyphs(const char* pcText);
    bool CanCache(const char* pcText) const;
    bool GetGlyph(uint32_t uiCode, float& uMin, float& uMax, float& vMin, float& vMax) const;
    KvGlyphCell* GetGlyphCell(uint32_t uiCode) const;
    void MeasureText(const char* pcText, float& fWidth, float& fHeight) const;

    const char* GetFaceName() const { return m_kFaceName.c_str(); }
    int GetWeight() const { return m_iWeight; }
    bool IsItalic() const { return (m_uiStyle & STYLE_ITALIC) != 0; }
    bool IsStrikeOut() const { return (m_uiStyle & STYLE_STRIKEOUT) != 0; }
    bool IsUnderline() const { return (m_uiStyle & STYLE_UNDERLINE) != 0; }
    bool IsAntialiased() const { return (m_uiStyle & STYLE_ANTIALIASED) != 0; }
    uint32_t GetStyle() const { return m_uiStyle; }

    uint32_t GetLastError() const { return m_uiLastError; }
    unsigned int GetCellWidth() const { return m_uiCellWidth; }
    unsigned int GetCellHeight() const { return m_uiCellHeight; }
    int GetCellCount() const { return m_iCellCount; }
    int GetFreeCells() const { return m_iFreeCells; }
    int GetLastCell() const { return m_iLastCell; }
    unsigned int GetColumns() const { return m_uiColumns; }
    unsigned int GetRows() const { return m_uiRows; }
    // The cache texture with every glyph cached so far: the glyphs that CacheGlyphs drew since
    // the last look are put into a new texture now, once for all the calls (a screen that
    // caches forty texts rebuilds the texture once, when it is drawn).
    NiSourceTexture* GetTexture();

    // Read by the text drawers through GetTexture.
    NiSourceTexturePtr m_spTexture;
    unsigned int m_uiCellHeight;

private:
    int FindFreeCell() const;
    void RebuildTexture();
    void Destroy();

    HDC m_hDC;
    HFONT m_hFont;
    NiPixelDataPtr m_spPixelData;
    // Glyphs were drawn into the working image since the texture was made from it.
    bool m_bTextureStale = false;
    int m_iWeight;
    uint32_t m_uiStyle;
    std::string m_kFaceName;
    unsigned int m_uiCellWidth;
    int m_iCellCount;
    int m_iFreeCells;
    int m_iLastCell;
    KvGlyphCell* m_pkCells;
    NiHashMap<uint32_t, KvGlyphCell*> m_kGlyphMap;
    unsigned int m_uiTexWidth;
    unsigned int m_uiTexHeight;
    unsigned int m_uiColumns;
    unsigned int m_uiRows;
    uint32_t m_uiLastError;
};
