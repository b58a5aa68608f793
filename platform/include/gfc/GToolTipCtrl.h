#pragma once
// Tool tips: a small frame showing one text, in the area the tip keeps for it.

#include <gfc/GCtrl.h>
#include <gfc/GString.h>

inline constexpr uint32_t GFC_CF_TOOLTIP_NOINNERFILL = 0x10; // in the field 0x30

class GToolTipCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GToolTipCtrl)
    GToolTipCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0, uint32_t flags2 = 0,
                 uint16_t styleId = 0, uint32_t toolTipFlags = 0);
    GToolTipCtrl(const GToolTipCtrl& other) = default;

    void SetToolTipFlags(uint32_t flags)
    {
        m_uiToolTipFlags = flags;
        Invalidate();
    }
    uint32_t GetToolTipFlags() const { return m_uiToolTipFlags; }
    void SetText(const GString& text)
    {
        m_kText = text;
        Invalidate();
    }
    const GString& GetText() const { return m_kText; }
    // The text area in local coordinates: the rectangle set for it, else the whole tip; false when empty.
    bool GetTextArea(GRect& out) const;
    void SetTextArea(const GRect& area) { m_kTextArea = area; }
    // The text layout's flags: the tool-tip flags carry no alignment, so the text sits at the top left.
    uint32_t GetTextFormatFlags() const { return 0; }
    bool GetDumpText(GString& out) const override;
    // "GFC_Control_DefaultToolTip_Style" when a theme declared it, else none.
    uint16_t GetDefaultStyleId() const override;

private:
    uint32_t m_uiToolTipFlags;
    GString m_kText;
    GRect m_kTextArea{0, 0, -1, -1};
};
