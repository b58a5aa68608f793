#pragma once
// Panels: a plain container whose inner area the theme fills, unless its panel flags say not to.

#include <gfc/GCtrl.h>

inline constexpr uint32_t GFC_CF_PANEL_NOINNERFILL = 0x4; // in the field 0xC

class GPanelCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GPanelCtrl)
    GPanelCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0, uint32_t flags2 = 0,
               uint16_t styleId = 0, uint32_t panelFlags = 0);
    GPanelCtrl(const GPanelCtrl& other) = default;

    void SetPanelFlags(uint32_t flags)
    {
        m_uiPanelFlags = flags;
        Invalidate();
    }
    uint32_t GetPanelFlags() const { return m_uiPanelFlags; }

private:
    uint32_t m_uiPanelFlags;
};
