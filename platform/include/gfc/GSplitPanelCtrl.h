#pragma once
// Split panels: two panes side by side (or one above the other) with a divider between them; the split value
// is the top-left pane's extent along the split, and the state can give one pane the whole panel.

#include <gfc/GCtrl.h>

inline constexpr uint32_t GFC_CF_SPLITPANEL_HORIZONTAL = 0x0;
inline constexpr uint32_t GFC_CF_SPLITPANEL_VERTICAL = 0x1;
inline constexpr uint32_t GFC_CF_SPLITPANEL_STATE_NORMAL = 0x0; // in the field 0x30
inline constexpr uint32_t GFC_CF_SPLITPANEL_STATE_FULLTL = 0x10;
inline constexpr uint32_t GFC_CF_SPLITPANEL_STATE_FULLBR = 0x20;
inline constexpr uint32_t GFC_CF_SPLITPANEL_TL_NOFULL = 0x1000;
inline constexpr uint32_t GFC_CF_SPLITPANEL_BR_NOFULL = 0x2000;
inline constexpr uint32_t GFC_CF_SPLITPANEL_DIVIDER_HIDDEN = 0x100000;
inline constexpr uint32_t GFC_CF_SPLITPANEL_ONETOUCH = 0x400000;      // in the field 0xC00000
inline constexpr uint32_t GFC_CF_SPLITPANEL_NOINNERFILL = 0x10000000; // in the field 0x30000000

class GSplitPanelCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GSplitPanelCtrl)
    GSplitPanelCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0, uint32_t flags2 = 0,
                    uint16_t styleId = 0, uint32_t splitFlags = 0);
    GSplitPanelCtrl(const GSplitPanelCtrl& other) = default;

    void SetSplitFlags(uint32_t flags)
    {
        m_uiSplitFlags = flags;
        MarkLayoutDirty();
        Invalidate();
    }
    uint32_t GetSplitFlags() const { return m_uiSplitFlags; }
    bool IsVertical() const { return (m_uiSplitFlags & GFC_CF_SPLITPANEL_VERTICAL) != 0; }
    // 0 normal, 1 the top-left pane fills the panel, 2 the bottom-right one does.
    int GetSplitState() const;
    // Each change of the split lays the panel's children out again (the theme's child layout places them).
    void SetSplitValue(int value)
    {
        m_iSplitValue = value;
        MarkLayoutDirty();
    }
    int GetSplitValue() const { return m_iSplitValue; }
    void SetDividerThickness(int thickness) { m_iDividerThickness = thickness; }
    int GetDividerThickness() const { return m_iDividerThickness; }
    // While the divider is dragged it follows the drag position instead of the split value.
    void SetDragging(bool dragging, int dragValue = 0)
    {
        m_bDragging = dragging;
        m_iDragValue = dragValue;
        MarkLayoutDirty();
    }
    bool IsDragging() const { return m_bDragging; }
    // The pane controls: children of the panel, not referenced; one no longer a child counts as none.
    void SetPanes(GCtrl* topLeft, GCtrl* bottomRight)
    {
        m_pkTopLeft = topLeft;
        m_pkBottomRight = bottomRight;
        MarkLayoutDirty();
    }
    GCtrl* GetTopLeftPane() const;
    GCtrl* GetBottomRightPane() const;
    // The panes, the divider and the divider at the drag position, in local coordinates. A full state gives
    // its pane the whole panel and puts the divider at that edge.
    void GetGeometry(GRect& topLeft, GRect& bottomRight, GRect& divider, GRect& dragDivider) const;
    uint16_t GetDefaultStyleId() const override;

private:
    GRect DividerAt(int value) const;

    uint32_t m_uiSplitFlags;
    int m_iSplitValue = 0;
    int m_iDividerThickness = 6;
    bool m_bDragging = false;
    int m_iDragValue = 0;
    GCtrl* m_pkTopLeft = nullptr;
    GCtrl* m_pkBottomRight = nullptr;
};
