// The tool tip control.

#include <gfc/GToolTipCtrl.h>

#include "platform/gfc/KitTables.h"

// Holds a tool tip's flags and answers for its text and text area, with a fallback for each unset
// area or style.
GFC_IMPLEMENT_TYPE(GToolTipCtrl)

GToolTipCtrl::GToolTipCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId,
                           uint32_t toolTipFlags)
    : GCtrl(placement, rect, flags, flags2, styleId), m_uiToolTipFlags(toolTipFlags)
{
}

bool GToolTipCtrl::GetTextArea(GRect& out) const
{
    // An empty stored area stands for the whole local rectangle.
    out = m_kTextArea.IsEmpty() ? GetLocalRect() : m_kTextArea;
    return !out.IsEmpty();
}

bool GToolTipCtrl::GetDumpText(GString& out) const
{
    out = m_kText;
    return true;
}

uint16_t GToolTipCtrl::GetDefaultStyleId() const
{
    return GPropertyId::FindByName("GFC_Control_DefaultToolTip_Style");
}
