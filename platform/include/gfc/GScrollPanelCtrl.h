#pragma once
// Scrolling views. A scroll frame shows its content child through its rectangle at a scroll position and
// shows its "HScroll" and "VScroll" bars when the content is larger than the view. A frame without content
// of its own scrolls its parent (the edit's and the panel's "ScrollFrame" part). A scroll panel scrolls
// its content child, sized to its preferred size when the panel lays out; its bar is its owner's.

#include <gfc/GCtrl.h>

class GScrollCtrl;

class GScrollFrameCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GScrollFrameCtrl)
    GScrollFrameCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0x40,
                     uint32_t flags2 = 0, uint16_t styleId = 0);
    GScrollFrameCtrl(const GScrollFrameCtrl& other);

    // The scrolled control: the first child that is not a part; null when none.
    GCtrl* GetContent() const;
    // Kept inside [0, content - view] on each axis.
    void SetScrollPosition(int x, int y);
    GPoint GetScrollPosition() const { return m_kScroll; }
    // Whether the frame makes and shows its own "HScroll" and "VScroll" (on unless it is a part).
    void SetOwnBars(bool on) { m_bBars = on; }
    void SetLineStep(int pixels) { m_iLineStep = pixels > 0 ? pixels : 1; }
    int GetLineStep() const { return m_iLineStep; }
    // Scrolls by lines (negative up or left); true when something can scroll.
    virtual bool ScrollLines(int dx, int dy);
    GScrollCtrl* GetHScroll() const;
    GScrollCtrl* GetVScroll() const;
    // The view: the local rectangle less the shown bars.
    GRect GetViewRect() const;

    bool HandleMessage(const GMessage& message) override;
    bool HandleInput(GInputMessage& input) override;
    void HandleResize(int width, int height) override;
    uint16_t GetDefaultStyleId() const override;

protected:
    void UpdateChildLayout() override;
    bool IsPart(const GCtrl* child) const;
    void PlaceContent();
    bool m_bBars = true; // makes and shows its own bars
    GPoint m_kScroll;
    int m_iLineStep = 16;
};

class GScrollPanelCtrl : public GScrollFrameCtrl
{
public:
    GFC_DECLARE_TYPE(GScrollPanelCtrl)
    GScrollPanelCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0x40,
                     uint32_t flags2 = 0, uint16_t styleId = 0);
    GScrollPanelCtrl(const GScrollPanelCtrl& other);

    // Panel flags (128 in the client's) under a mask.
    void SetPanelFlags(uint32_t flags, uint32_t mask) { m_uiPanelFlags = (m_uiPanelFlags & ~mask) | (flags & mask); }
    uint32_t GetPanelFlags() const { return m_uiPanelFlags; }
    // The "ScrollFrame" part, to which the wheel is handed.
    GScrollFrameCtrl* GetScrollFrame() const;

    bool HandleMessage(const GMessage& message) override;
    uint16_t GetDefaultStyleId() const override;

private:
    uint32_t m_uiPanelFlags = 0;
};
