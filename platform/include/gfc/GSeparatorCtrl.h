#pragma once
// Separators: a horizontal or vertical bar across the control, drawn by the theme.

#include <gfc/GCtrl.h>

inline constexpr uint32_t GFC_CF_SEPARATOR_VERTICAL = 0x0;
inline constexpr uint32_t GFC_CF_SEPARATOR_HORIZONTAL = 0x1;

class GSeparatorCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GSeparatorCtrl)
    GSeparatorCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0, uint32_t flags2 = 0,
                   uint16_t styleId = 0, uint32_t separatorFlags = GFC_CF_SEPARATOR_HORIZONTAL);
    GSeparatorCtrl(const GSeparatorCtrl& other) = default;

    void SetSeparatorFlags(uint32_t flags)
    {
        m_uiSeparatorFlags = flags;
        Invalidate();
    }
    uint32_t GetSeparatorFlags() const { return m_uiSeparatorFlags; }
    bool IsHorizontal() const { return (m_uiSeparatorFlags & GFC_CF_SEPARATOR_HORIZONTAL) != 0; }
    // "GFC_Control_DefaultSeparator_Style" when a theme declared it, else none.
    uint16_t GetDefaultStyleId() const override;

private:
    uint32_t m_uiSeparatorFlags;
};
