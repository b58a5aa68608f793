// Scroll frames and scroll panels.

#include <gfc/GEditCtrl.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GScrollPanelCtrl.h>

#include "platform/gfc/KitTables.h"

#include <algorithm>
#include <cstring>

// Scrolls one content child inside a frame by placing it at the negative scroll position, with
// optional scroll bars that the frame creates and sizes itself. Wheel input, bar messages and
// layout changes all end in SetScrollPosition, which clamps the position, moves the content and
// updates the bars. The panel derives from the frame, switches the bars off and adds a nested
// frame as a named part. That nested frame has no content, so scrolling it is passed up to the
// parent.
GFC_IMPLEMENT_TYPE(GScrollFrameCtrl)
GFC_IMPLEMENT_TYPE(GScrollPanelCtrl)

namespace {
constexpr int kBarThickness = 11;

GCtrl* MakeVScroll()
{
    return new GScrollCtrl(GRange{0, 0}, 0, 0, 0, 0);
}

GCtrl* MakeHScroll()
{
    return new GScrollCtrl(GRange{0, 0}, 0, 0, 0, GFC_CF_SCROLL_HORIZONTAL);
}

GCtrl* MakeFrame()
{
    GScrollFrameCtrl* frame = new GScrollFrameCtrl(0x1100, GRect(), GFC_CF_HITTEST_NOHIT);
    // This frame sits inside a panel, so it must not create bars of its own during layout.
    frame->SetOwnBars(false);
    return frame;
}
} // namespace

GScrollFrameCtrl::GScrollFrameCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2,
                                   uint16_t styleId)
    : GCtrl(placement, rect, flags, flags2, styleId)
{
    m_bLayoutFollowsContent = true;
}

GScrollFrameCtrl::GScrollFrameCtrl(const GScrollFrameCtrl& other)
    : GCtrl(other), m_bBars(other.m_bBars), m_kScroll(other.m_kScroll), m_iLineStep(other.m_iLineStep)
{
    m_bLayoutFollowsContent = true;
}

bool GScrollFrameCtrl::IsPart(const GCtrl* child) const
{
    // Parts are told apart by name alone, so content given one of these three names would never be
    // found by GetContent.
    const std::string& name = child->GetName();
    return name == "HScroll" || name == "VScroll" || name == "ScrollFrame";
}

GCtrl* GScrollFrameCtrl::GetContent() const
{
    // The first child that is not a part is the content; further ones are neither measured nor
    // scrolled.
    for (int i = 0; i < GetChildCount(); ++i)
        if (!IsPart(GetChild(i)))
            return GetChild(i);
    return nullptr;
}

GScrollCtrl* GScrollFrameCtrl::GetHScroll() const
{
    GCtrl* child = FindChildByName("HScroll", false);
    return child ? static_cast<GScrollCtrl*>(child->CastToClass(GScrollCtrl::StaticType()->classId)) : nullptr;
}

GScrollCtrl* GScrollFrameCtrl::GetVScroll() const
{
    GCtrl* child = FindChildByName("VScroll", false);
    return child ? static_cast<GScrollCtrl*>(child->CastToClass(GScrollCtrl::StaticType()->classId)) : nullptr;
}

GRect GScrollFrameCtrl::GetViewRect() const
{
    // Only a visible bar takes space, so the bars must be shown or hidden before this is used to
    // work out the scroll limits.
    GRect view = GetLocalRect();
    if (GScrollCtrl* v = GetVScroll(); v && v->IsVisible())
        view.right -= kBarThickness;
    if (GScrollCtrl* h = GetHScroll(); h && h->IsVisible())
        view.bottom -= kBarThickness;
    return view;
}

void GScrollFrameCtrl::SetScrollPosition(int x, int y)
{
    GCtrl* content = GetContent();
    GRect view = GetViewRect();
    // Content smaller than the view gives a limit of 0, which pins it to the origin. Content 300
    // wide in a view 89 wide can scroll to 211.
    int maxX = content ? std::max(0, content->GetWidth() - view.Width()) : 0;
    int maxY = content ? std::max(0, content->GetHeight() - view.Height()) : 0;
    // The position is stored before the bars are set. If SetValue sends a position message back,
    // HandleMessage finds the value unchanged and does not come here again.
    m_kScroll = GPoint{std::clamp(x, 0, maxX), std::clamp(y, 0, maxY)};
    PlaceContent();
    if (GScrollCtrl* h = GetHScroll())
        h->SetValue(m_kScroll.x);
    if (GScrollCtrl* v = GetVScroll())
        v->SetValue(m_kScroll.y);
    Invalidate();
}

void GScrollFrameCtrl::PlaceContent()
{
    if (GCtrl* content = GetContent())
        content->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, -m_kScroll.x, -m_kScroll.y, 0, 0);
}

bool GScrollFrameCtrl::ScrollLines(int dx, int dy)
{
    if (!GetContent()) {
        // A part without content of its own scrolls the control it belongs to.
        GScrollFrameCtrl* owner = GetParentCtrl() ? static_cast<GScrollFrameCtrl*>(GetParentCtrl()->CastToClass(
                                                        GScrollFrameCtrl::StaticType()->classId))
                                                  : nullptr;
        if (owner)
            return owner->ScrollLines(dx, dy);
        GEditCtrl* edit = GetParentCtrl() ? static_cast<GEditCtrl*>(GetParentCtrl()->CastToClass(
                                                GEditCtrl::StaticType()->classId))
                                          : nullptr;
        // An edit control scrolls by lines only, so dx is dropped; with neither kind of parent the
        // result is false.
        return edit && edit->ScrollLines(dy);
    }
    // The sum is done in 64 bits and cut to the int range, so a large step cannot wrap around; the
    // real limit is applied in SetScrollPosition. The result is true even when the position was
    // already at its end.
    int64_t x = static_cast<int64_t>(m_kScroll.x) + static_cast<int64_t>(dx) * m_iLineStep;
    int64_t y = static_cast<int64_t>(m_kScroll.y) + static_cast<int64_t>(dy) * m_iLineStep;
    SetScrollPosition(static_cast<int>(std::clamp<int64_t>(x, 0, INT_MAX)),
                      static_cast<int>(std::clamp<int64_t>(y, 0, INT_MAX)));
    return true;
}

void GScrollFrameCtrl::UpdateChildLayout()
{
    GCtrl* content = GetContent();
    if (m_bBars) {
        GScrollCtrl* h = GetHScroll();
        GScrollCtrl* v = GetVScroll();
        if (!v)
            v = static_cast<GScrollCtrl*>(CreatePart(GFC_Control_ScrollFrame_Child_VScroll, "VScroll", &MakeVScroll));
        if (!h)
            h = static_cast<GScrollCtrl*>(CreatePart(GFC_Control_ScrollFrame_Child_HScroll, "HScroll", &MakeHScroll));
        GRect local = GetLocalRect();
        int cw = content ? content->GetWidth() : 0, ch = content ? content->GetHeight() : 0;
        // A bar is needed when the content is larger than the view; one bar narrows the view for the other.
        bool needV = ch > local.Height();
        // Take a 100 by 100 frame with content 120 wide and 95 high. Height alone needs no bar,
        // but the width does, which leaves 89 rows, so the next line turns the vertical bar on as
        // well. No further pass is needed: that line can only add a bar when the horizontal one is
        // already on.
        bool needH = cw > local.Width() - (needV ? kBarThickness : 0);
        needV = ch > local.Height() - (needH ? kBarThickness : 0);
        int viewW = local.Width() - (needV ? kBarThickness : 0), viewH = local.Height() - (needH ? kBarThickness : 0);
        v->Show(needV);
        h->Show(needH);
        v->SetPlacement(kGPlaceKeepZOrder, GRectFromSize(viewW, 0, kBarThickness, viewH));
        h->SetPlacement(kGPlaceKeepZOrder, GRectFromSize(0, viewH, viewW, kBarThickness));
        // The range ends at the hidden part of the content, not at its size: height 95 in a view
        // of 89 gives 0 to 6. The view size is passed along with it.
        v->SetRange(GRange{0, std::max(0, ch - viewH)}, viewH);
        h->SetRange(GRange{0, std::max(0, cw - viewW)}, viewW);
        v->SetSteps(m_iLineStep, 0);
        h->SetSteps(m_iLineStep, 0);
    }
    // Comes last because it reads the bars' visibility and sets their values, which need the new
    // ranges. Passing the current position clamps it again if the content shrank or the view grew.
    SetScrollPosition(m_kScroll.x, m_kScroll.y);
}

bool GScrollFrameCtrl::HandleMessage(const GMessage& message)
{
    // The sign is turned, so a positive wheel value moves towards the top. The division truncates:
    // values between -127 and 127 scroll by nothing.
    if (message.id == GFC_Input_Mouse_Message_OnWheel)
        return ScrollLines(0, -static_cast<int>(message.param[0] / 128));
    if (message.id == GFC_Control_Range_Message_OnPosChange) {
        GCtrl* from = reinterpret_cast<GCtrl*>(message.param[1]);
        // A position equal to the stored one is ignored, which ends the round trip started by
        // SetValue in SetScrollPosition.
        if (from && from == GetVScroll() && message.param[0] != m_kScroll.y)
            SetScrollPosition(m_kScroll.x, static_cast<int>(message.param[0]));
        else if (from && from == GetHScroll() && message.param[0] != m_kScroll.x)
            SetScrollPosition(static_cast<int>(message.param[0]), m_kScroll.y);
        // Messages from the frame's own bars count as handled even when nothing moved; any other
        // sender gets false.
        return from && (from == GetVScroll() || from == GetHScroll());
    }
    if (message.id == GFC_Control_Message_OnLayoutChildren)
        UpdateChildLayout();
    return GCtrl::HandleMessage(message);
}

bool GScrollFrameCtrl::HandleInput(GInputMessage& input)
{
    if (input.id == GFC_Input_Mouse_Message_OnWheel)
        return ScrollLines(0, -input.button / 128);
    return GCtrl::HandleInput(input);
}

void GScrollFrameCtrl::HandleResize(int width, int height)
{
    // The base class goes first, and then the bars and the scroll limits are worked out for the
    // new size.
    GCtrl::HandleResize(width, height);
    UpdateChildLayout();
}

uint16_t GScrollFrameCtrl::GetDefaultStyleId() const
{
    return GFC_Control_DefaultScrollFrame_Style;
}

// ---- panel ----------------------------------------------------------------------------------------
GScrollPanelCtrl::GScrollPanelCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2,
                                   uint16_t styleId)
    : GScrollFrameCtrl(placement, rect, flags, flags2,
                       styleId ? styleId : static_cast<uint16_t>(GFC_Control_StandardScrollPanel_Style))
{
    // With this off, UpdateChildLayout creates no bars and only clamps the scroll position again.
    m_bBars = false;
    CreatePart(GFC_Control_ScrollPanel_Child_ScrollFrame, "ScrollFrame", &MakeFrame);
}

GScrollPanelCtrl::GScrollPanelCtrl(const GScrollPanelCtrl& other)
    : GScrollFrameCtrl(other), m_uiPanelFlags(other.m_uiPanelFlags)
{
    CreatePart(GFC_Control_ScrollPanel_Child_ScrollFrame, "ScrollFrame", &MakeFrame);
}

GScrollFrameCtrl* GScrollPanelCtrl::GetScrollFrame() const
{
    GCtrl* child = FindChildByName("ScrollFrame", false);
    return child ? static_cast<GScrollFrameCtrl*>(child->CastToClass(GScrollFrameCtrl::StaticType()->classId))
                 : nullptr;
}

bool GScrollPanelCtrl::HandleMessage(const GMessage& message)
{
    if (message.id == GFC_Control_Message_OnLayoutChildren) {
        // The content takes its preferred size (at least the panel's width); the position stays inside.
        if (GCtrl* content = GetContent()) {
            // The content is sized before SetScrollPosition runs, since the limits come from its
            // size. In a panel 200 wide, a preferred 150 by 600 becomes 200 by 600.
            GSize size;
            content->GetPreferredSize(size, 1);
            content->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, std::max(size.width, GetWidth()),
                                  size.height);
        }
        if (GScrollFrameCtrl* frame = GetScrollFrame())
            frame->SetPlacement(kGPlaceKeepZOrder, GetLocalRect());
        SetScrollPosition(m_kScroll.x, m_kScroll.y);
        // Goes straight to GCtrl, past the scroll frame's handler, because the layout and the
        // clamping have just been done here.
        return GCtrl::HandleMessage(message);
    }
    return GScrollFrameCtrl::HandleMessage(message);
}

uint16_t GScrollPanelCtrl::GetDefaultStyleId() const
{
    return GFC_Control_DefaultScrollPanel_Style;
}
