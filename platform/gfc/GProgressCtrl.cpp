// The progress bar.

#include <gfc/GProgressCtrl.h>

#include "platform/gfc/KitTables.h"

#include <algorithm>

GFC_IMPLEMENT_TYPE(GProgressCtrl)

GProgressCtrl::GProgressCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId,
                             uint32_t progressFlags)
    : GCtrl(placement, rect, flags, flags2, styleId), m_uiProgressFlags(progressFlags)
{
}

void GProgressCtrl::SetRange(const GRange& range)
{
    m_kRange = range;
    SetValue(m_iValue);
}

void GProgressCtrl::SetValue(int32_t value)
{
    const int32_t low = std::min(m_kRange.first, m_kRange.last), high = std::max(m_kRange.first, m_kRange.last);
    m_iValue = std::clamp(value, low, high);
    Invalidate();
}

double GProgressCtrl::GetFraction() const
{
    if (m_kRange.last <= m_kRange.first)
        return 0.0;
    const double span = static_cast<double>(m_kRange.last) - m_kRange.first;
    return std::clamp((static_cast<double>(m_iValue) - m_kRange.first) / span, 0.0, 1.0);
}

uint16_t GProgressCtrl::GetDefaultStyleId() const
{
    // The style is declared by the theme, not by the kit.
    return GPropertyId::FindByName("GFC_Control_DefaultProgress_Style");
}
