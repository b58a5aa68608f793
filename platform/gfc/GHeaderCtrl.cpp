// Table headers.

#include <gfc/GHeaderCtrl.h>

#include "platform/gfc/KitTables.h"

GFC_IMPLEMENT_TYPE(GHeaderCtrl)
GFC_IMPLEMENT_TYPE(GHeaderButtonCtrl)

GHeaderCtrl::GHeaderCtrl(int orientation) : m_iOrientation(orientation == 1 ? 1 : 0)
{
}

uint16_t GHeaderCtrl::GetDefaultStyleId() const
{
    return GPropertyId::FindByName("GFC_Control_DefaultHeaderTable_Style");
}
