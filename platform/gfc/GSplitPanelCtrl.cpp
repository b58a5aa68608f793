// The split panel control.

#include <gfc/GSplitPanelCtrl.h>

#include "platform/gfc/KitTables.h"

#include <algorithm>

// Works out where a split panel's two panes and the divider between them lie, from a split value,
// a divider thickness and state bits in the flags. The divider is placed first, and the panes take
// what remains on either side, so the three rectangles never overlap. During a drag, a second
// divider rectangle follows the drag value while the panes stay at the stored split.
GFC_IMPLEMENT_TYPE(GSplitPanelCtrl)

GSplitPanelCtrl::GSplitPanelCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2,
                                 uint16_t styleId, uint32_t splitFlags)
    : GCtrl(placement, rect, flags, flags2, styleId), m_uiSplitFlags(splitFlags)
{
}

int GSplitPanelCtrl::GetSplitState() const
{
    const uint32_t state = m_uiSplitFlags & 0x30;
    return state == GFC_CF_SPLITPANEL_STATE_FULLTL ? 1 : state == GFC_CF_SPLITPANEL_STATE_FULLBR ? 2 : 0;
}

GCtrl* GSplitPanelCtrl::GetTopLeftPane() const
{
    // The stored pointer counts only while it is still among the children, so a pane that has left
    // the panel reads as null.
    return m_pkTopLeft && GetChildIndex(m_pkTopLeft) >= 0 ? m_pkTopLeft : nullptr;
}

GCtrl* GSplitPanelCtrl::GetBottomRightPane() const
{
    return m_pkBottomRight && GetChildIndex(m_pkBottomRight) >= 0 ? m_pkBottomRight : nullptr;
}

GRect GSplitPanelCtrl::DividerAt(int value) const
{
    const GRect local = GetLocalRect();
    const int extent = IsVertical() ? local.Height() : local.Width();
    // The thickness is fitted to the panel first, then the start, so the divider stays inside.
    // With an extent of 200, a thickness of 6 and a value of 300, it covers 194 to 199.
    const int thickness = std::clamp(m_iDividerThickness, 0, std::max(extent, 0));
    const int start = std::clamp(value, 0, std::max(extent - thickness, 0));
    if (IsVertical())
        return GRect{local.left, start, local.right, start + thickness - 1};
    return GRect{start, local.top, start + thickness - 1, local.bottom};
}

void GSplitPanelCtrl::GetGeometry(GRect& topLeft, GRect& bottomRight, GRect& divider, GRect& dragDivider) const
{
    const GRect local = GetLocalRect();
    const int extent = IsVertical() ? local.Height() : local.Width();
    const int state = GetSplitState();
    // A full state overrides the split value without changing it. State 1 asks for the whole
    // extent, which DividerAt pulls back, so the divider stays at the far edge and the other pane
    // comes out empty, with its end one below its start.
    const int value = state == 1 ? extent : state == 2 ? 0 : m_iSplitValue;
    divider = DividerAt(value);
    dragDivider = DividerAt(m_bDragging ? m_iDragValue : value);
    if (IsVertical()) {
        topLeft = GRect{local.left, local.top, local.right, divider.top - 1};
        bottomRight = GRect{local.left, divider.bottom + 1, local.right, local.bottom};
    } else {
        topLeft = GRect{local.left, local.top, divider.left - 1, local.bottom};
        bottomRight = GRect{divider.right + 1, local.top, local.right, local.bottom};
    }
}

uint16_t GSplitPanelCtrl::GetDefaultStyleId() const
{
    return GPropertyId::FindByName("GFC_Control_DefaultSplitPanel_Style");
}
