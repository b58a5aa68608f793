#pragma once
// The property source a tab's skins and sizes are read through: style-valued ids from the tab control, every
// other id from the skin style chosen for a tab's place in the strip.

#include <gfc/GProperty.h>
#include <gfc/GTabCtrl.h>

class GCtrlBitmapSkin;

class GTabCtrlBitmapSkinStyleMapper
{
public:
    GTabCtrlBitmapSkinStyleMapper(const GTabCtrl* tab, const GPropertyInterface* style) : m_pkTab(tab), m_pkStyle(style)
    {
    }

    const GPropertyValue* Find(uint16_t id) const;
    GCtrlBitmapSkin* GetSkin(uint16_t id) const;
    // Readers leave value as it was when the id has no value.
    bool GetMargin(uint16_t id, GRectMargin& value) const;
    bool GetUInt(uint16_t id, uint32_t& value) const;

private:
    const GTabCtrl* m_pkTab;
    const GPropertyInterface* m_pkStyle;
};
