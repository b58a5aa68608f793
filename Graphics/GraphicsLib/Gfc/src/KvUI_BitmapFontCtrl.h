#pragma once
// Short texts (numbers, levels, times) drawn glyph by glyph from a font image of the UI image set. The 17
// fonts and their glyph rectangles are the FontUVInfo table. GCD kind 9; UI event type 13.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>

#include <string>

struct FontGlyph
{
    uint16_t usCharacter;
    int32_t iU;
    int32_t iV;
    int32_t iWidth;
    int32_t iHeight;
};

struct FontUVInfo
{
    int32_t iFontId;
    int32_t iImageId;
    const FontGlyph* pkGlyphs;
    int32_t iGlyphCount;
};

// The row of a font id, or null.
const FontUVInfo* FindFontUVInfo(int32_t iFontId);
int32_t GetFontUVInfoCount();

class KvUI_BitmapFontCtrl : public GCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_BitmapFontCtrl)
    KVUI_FORWARD_TO_KIT(GCtrl)
    static constexpr int32_t GCD_KIND = 9;
    static constexpr uint32_t DEFAULT_COLOR = 0xFFDCFFFFu;

    KvUI_BitmapFontCtrl(int32_t iFontId = 1, int32_t iFixedWidth = -1, int32_t iFixedHeight = -1);
    KvUI_BitmapFontCtrl(const KvUI_BitmapFontCtrl& kOther);
    ~KvUI_BitmapFontCtrl() override;

    void SetText(const char16_t* pcText);
    const std::u16string& GetText() const { return m_kText; }
    void SetColor(uint32_t uiArgb);
    uint32_t GetColor() const { return m_uiColor; }
    // -1: the width of the text, or the height of the font.
    void SetFixedSize(int32_t iWidth, int32_t iHeight)
    {
        m_iFixedWidth = iWidth;
        m_iFixedHeight = iHeight;
    }
    int32_t GetFixedWidth() const { return m_iFixedWidth; }
    int32_t GetFixedHeight() const { return m_iFixedHeight; }
    // Only the stored id: the glyphs stay those of the font chosen at construction.
    void SetFontId(int32_t iFontId)
    {
        m_iFontId = iFontId;
        NotePaintChange();
    }
    int32_t GetFontId() const { return m_iFontId; }
    GBitmap* GetFontImage() const { return m_pkFontImage; }
    const FontGlyph* GetGlyphs() const { return m_pkGlyphs; }
    int32_t GetGlyphCount() const { return m_iGlyphCount; }
    const FontGlyph* FindGlyph(char16_t cCharacter) const;
    // The sum of the glyph widths; a character the font lacks counts 0.
    int32_t GetTextWidth() const;

    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;
    bool HandleInput(GInputMessage& kInput) override;
    void OnShowChanged(bool bShown) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;
    // The text, for the toolkit's dumps of the screen.
    bool GetDumpText(GString& kOut) const override
    {
        kOut = GString(m_kText.c_str());
        return true;
    }

private:
    void SetUpFont();

    GBitmap* m_pkFontImage = nullptr; // referenced
    std::u16string m_kText;
    const FontGlyph* m_pkGlyphs = nullptr;
    int32_t m_iGlyphCount = 0;
    uint32_t m_uiColor = DEFAULT_COLOR;
    int32_t m_iFixedWidth;
    int32_t m_iFixedHeight;
    int32_t m_iFontId;
};
