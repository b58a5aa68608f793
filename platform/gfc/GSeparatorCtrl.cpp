// The separator control.

#include <gfc/GSeparatorCtrl.h>

#include "platform/gfc/KitTables.h"

GFC_IMPLEMENT_TYPE(GSeparatorCtrl)

GSeparatorCtrl::GSeparatorCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId,
                               uint32_t separatorFlags)
    : GCtrl(placement, rect, flags, flags2, styleId), m_uiSeparatorFlags(separatorFlags)
{
}

uint16_t GSeparatorCtrl::GetDefaultStyleId() const
{
    // The style is declared by the theme, not by the kit.
    return GPropertyId::FindByName("GFC_Control_DefaultSeparator_Style");
}
