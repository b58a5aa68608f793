// Borders.

#include <gfc/GBorderCtrl.h>
#include <gfc/GLabelCtrl.h>

#include "platform/gfc/KitTables.h"

// Draws no border itself but keeps the state behind one: the flags, an inner margin and an
// optional title label held as a child control. Setting a caption creates the label when first
// needed, and the title flag then decides whether it counts. The label is found again by name for
// each use, so no pointer to it is stored. Its size follows its text through resize and
// child-layout messages.
GFC_IMPLEMENT_TYPE(GBorderCtrl)

namespace {
GCtrl* MakeTitleLabel()
{
    return new GLabelCtrl(0x1100, GRect(), GFC_CF_HITTEST_NOHIT, 0x40000, 0);
}
} // namespace

GBorderCtrl::GBorderCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId)
    : GCtrl(placement, rect, flags | GFC_CF_HITTEST_CHILDREN, flags2,
            styleId ? styleId : static_cast<uint16_t>(GFC_Control_StandardBorder_Style))
{
    // The title's font may change under it (its properties, styles or the theme), and its text: its size is checked
    // again when a property change reaches the border or a control below it changed, as a scrolling view's content.
    m_bLayoutFollowsContent = true;
}

GBorderCtrl::GBorderCtrl(const GBorderCtrl& other)
    : GCtrl(other), m_uiBorderFlags(other.m_uiBorderFlags), m_kInnerMargin(other.m_kInnerMargin)
{
    m_bLayoutFollowsContent = true;
    // The caption is set anew through SetCaption, so the copy gets a title label of its own and a
    // title flag that matches the text.
    if (GLabelCtrl* title = other.GetTitleLabel())
        SetCaption(title->GetText().GetBuffer());
}

bool GBorderCtrl::Init(const char16_t* caption, uint32_t borderFlags)
{
    m_uiBorderFlags = borderFlags;
    // SetCaption runs after the flags are stored because it corrects the title bit: an empty
    // caption clears it even if borderFlags had it set.
    SetCaption(caption);
    return true;
}

void GBorderCtrl::SetCaption(const char16_t* caption)
{
    bool has = caption && *caption;
    m_uiBorderFlags = has ? (m_uiBorderFlags | GFC_CF_BORDER_TITLE) : (m_uiBorderFlags & ~GFC_CF_BORDER_TITLE);
    GLabelCtrl* title = GetTitleLabel();
    if (!title && has) {
        GCtrl* part = CreatePart(GFC_Control_Border_Child_TitleLabel, "TitleLabel", &MakeTitleLabel);
        title = part ? static_cast<GLabelCtrl*>(part->CastToClass(GLabelCtrl::StaticType()->classId)) : nullptr;
    }
    // A label made earlier is kept when the caption becomes empty; it is blanked and hidden, ready
    // for the next caption.
    if (title) {
        title->Init(has ? caption : u"", GFC_CF_LABEL_LEFT | GFC_CF_LABEL_TOP);
        title->Show(has);
    }
    UpdateChildLayout();
}

void GBorderCtrl::SetInnerMargin(const GRectMargin& margin)
{
    m_kInnerMargin = margin;
    Invalidate();
}

GString GBorderCtrl::GetCaption() const
{
    GLabelCtrl* title = GetTitleLabel();
    return title && (m_uiBorderFlags & GFC_CF_BORDER_TITLE) ? title->GetText() : GString();
}

GLabelCtrl* GBorderCtrl::GetTitleLabel() const
{
    GCtrl* child = FindChildByName("TitleLabel", false);
    return child ? static_cast<GLabelCtrl*>(child->CastToClass(GLabelCtrl::StaticType()->classId)) : nullptr;
}

GRect GBorderCtrl::GetFrameRect() const
{
    GRect frame = GetLocalRect();
    GLabelCtrl* title = GetTitleLabel();
    // The frame's top edge runs through the middle of the title: a title 15 high moves it down by
    // 7.
    if (title && (m_uiBorderFlags & GFC_CF_BORDER_TITLE))
        frame.top = GSaturatedAdd(frame.top, title->GetTextExtent().height / 2);
    return frame;
}

void GBorderCtrl::UpdateChildLayout()
{
    if (GLabelCtrl* title = GetTitleLabel()) {
        GSize extent = title->GetTextExtent();
        title->SetPlacement(kGPlaceKeepZOrder, GRectFromSize(8, 0, extent.width, extent.height));
    }
}

bool GBorderCtrl::HandleMessage(const GMessage& message)
{
    if (message.id == GFC_Control_Message_OnLayoutChildren)
        if (GLabelCtrl* title = GetTitleLabel()) {
            const GSize extent = title->GetTextExtent();
            // The title is placed again only when its text extent differs from its current size.
            if (extent.width != title->GetWidth() || extent.height != title->GetHeight())
                UpdateChildLayout();
        }
    return GCtrl::HandleMessage(message);
}

void GBorderCtrl::HandleResize(int width, int height)
{
    GCtrl::HandleResize(width, height);
    UpdateChildLayout();
}

uint16_t GBorderCtrl::GetDefaultStyleId() const
{
    return GFC_Control_DefaultBorder_Style;
}
