#pragma once
// Labels: one text in the label font and colour, aligned by the label flags.

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GFont.h>
#include <gfc/GTextLayout.h>

inline constexpr uint32_t GFC_CF_LABEL_TOP = 0x1;     // field 0x3: 0 centred, 1 top, 2 bottom
inline constexpr uint32_t GFC_CF_LABEL_BOTTOM = 0x2;
inline constexpr uint32_t GFC_CF_LABEL_LEFT = 0x4;    // field 0xC: 0 centred, 4 left, 8 right
inline constexpr uint32_t GFC_CF_LABEL_RIGHT = 0x8;
inline constexpr uint32_t GFC_CF_LABEL_VCENTER = 0x0;      // the field 0x3 at 0
inline constexpr uint32_t GFC_CF_LABEL_CROP_DOTTED = 0x100; // kept; the kit's labels do not crop yet
inline constexpr uint32_t GFC_CF_LABEL_CROP_CHAR = 0x200;

class GLabelCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GLabelCtrl)
    GLabelCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0, uint32_t flags2 = 0,
               uint16_t styleId = 0);
    GLabelCtrl(const GLabelCtrl& other);
    ~GLabelCtrl() override;

    bool Init(const char16_t* text, uint32_t labelFlags);
    void SetText(const char16_t* text);
    const GString& GetText() const { return m_kText; }
    void SetLabelFlags(uint32_t flags) { m_uiLabelFlags = flags; Invalidate(); }
    uint32_t GetLabelFlags() const { return m_uiLabelFlags; }
    bool GetDumpText(GString& out) const override;
    // The renderer's size, or where it gives none (the bitmap theme's label renderer) the text's extent.
    bool CalcPreferredSize(GSize& out, int sizeKind) override;
    uint16_t GetDefaultStyleId() const override;
    // The font of the label: the property, or the kit's 14-point default.
    const GFont* GetFont() const;
    // Width and height of the text's rectangle; 0 x 0 without text.
    GSize GetTextExtent() const;
    // The text laid out in the local rectangle by the label flags; kept until text, font, size or flags change.
    const GTextLayout& GetTextLayout() const;
    // Where a theme's renderer keeps the layout it draws the text with in a rectangle of its own.
    GTextLayoutCache& GetPaintLayoutCache() const { return m_kPaintLayout; }
    // The layout's flags from the label flags.
    uint32_t GetTextFormatFlags() const;
    // An optional picture beside the text (referenced) and the index of the mnemonic character (-1 none).
    void SetBitmap(GBitmap* bitmap);
    GBitmap* GetBitmap() const { return m_pkBitmap; }
    void SetMnemonic(int index) { m_iMnemonic = index; Invalidate(); }
    int GetMnemonic() const { return m_iMnemonic; }
    // The picture at the left, centred vertically, at the given size; the text in the rest of the control.
    void GetLayout(const GSize& imageSize, GRect& text, GRect& image) const;

protected:
    // The text, its kept layout and the label fields its renderer reads lie past the control's first lines.
    void PrefetchPaintData() const override;
    void PrefetchPaintReferents() const override { m_kLayout.PrefetchLayout(); }

private:
    GString m_kText;
    mutable GTextLayoutCache m_kLayout;
    mutable GTextLayoutCache m_kPaintLayout;
    // The font property's answer, kept while no shared map (GSharedPropertyGeneration) and not the label's own map
    // (its revision) changes: the label's chain reads nothing else.
    mutable const GFont* m_pkFontCache = nullptr;
    mutable uint32_t m_uiFontGeneration = 0;
    mutable uint32_t m_uiFontRevision = 0;
    uint32_t m_uiLabelFlags = 0;
    GBitmap* m_pkBitmap = nullptr;
    int m_iMnemonic = -1;
};
