// The size grip control.

#include <gfc/GSizeGripCtrl.h>

#include "platform/gfc/KitTables.h"

GFC_IMPLEMENT_TYPE(GSizeGripCtrl)

GSizeGripCtrl::GSizeGripCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId,
                             uint32_t gripFlags)
    : GCtrl(placement, rect, flags, flags2, styleId), m_uiGripFlags(gripFlags)
{
}

uint16_t GSizeGripCtrl::GetDefaultStyleId() const
{
    // These default styles are declared by the theme, not by the kit.
    return GPropertyId::FindByName("GFC_Control_DefaultSizeGrip_Style");
}
