// The panel control.

#include <gfc/GPanelCtrl.h>

#include "platform/gfc/KitTables.h"

GFC_IMPLEMENT_TYPE(GPanelCtrl)

GPanelCtrl::GPanelCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId,
                       uint32_t panelFlags)
    : GCtrl(placement, rect, flags, flags2, styleId), m_uiPanelFlags(panelFlags)
{
}
