// The bitmap theme's border renderer.

#include "client/theme/renderers/GBorderCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GRegion.h>

#include <algorithm>

// Draws the frame around a border control and reports its region. Paint works out three nested
// rectangles, R for the outside, A inside the border line and B for the client area, moves them to
// make room for a visible title, and passes them to the painter the instance was built with. The
// skin painter and GetRegion share one walk over the side skins, so both use the same side and
// corner rules. Install creates one instance per painter and stores them in the default border
// style.
THEME_IMPLEMENT_CLASS(GBorderCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

// These values are passed as plain integers to ThemeBorderSkinId, so their order is part of the
// skin id scheme and cannot be changed here alone.
enum BorderSide { kFull = 0, kTop, kBottom, kLeft, kRight, kIndent };

GRectMargin Margin(const GCtrl* control, uint16_t id)
{
    GRectMargin m;
    if (control)
        control->GetPropertyMargin(id, m);
    return m;
}

GRect Shrink(const GRect& r, const GRectMargin& m)
{
    // Rectangles include their right and bottom edges, but moving an edge by a margin needs no
    // correction: 0..99 with margins of 4 becomes 4..95, which leaves 4 pixels out on each side.
    return GRect{r.left + m.left, r.top + m.top, r.right - m.right, r.bottom - m.bottom};
}

GRect Grow(const GRect& r, const GRectMargin& m)
{
    return GRect{r.left - m.left, r.top - m.top, r.right + m.right, r.bottom + m.bottom};
}

GCtrlBitmapSkin* SideSkin(const GCtrl* control, int side)
{
    uint16_t ids[6];
    // Collects the ids of one side for all six states and leaves the choice to FindSkin, which
    // gets the control's current state. A null result means that the side is not drawn.
    for (int state = 0; state < 6; ++state)
        ids[state] = ThemeBorderSkinId(side, state);
    return GCtrlRenderer_Bitmap::FindSkin(control, ids, GBorderCtrlRenderer_Bitmap::SkinState(control));
}

uint16_t CornerId(const GCtrl* control, uint16_t id)
{
    // Zero stands for a corner that was not set, and the frame walk tests for it. It is also the
    // answer for a null control.
    int32_t value = 0;
    if (control)
        control->GetPropertyInt(id, value);
    return static_cast<uint16_t>(value);
}

// Runs draw once for each rectangle of the context's clip less the rectangle (device coordinates): the
// context clips by one rectangle at a time.
template <class Draw>
void WithClipLess(GDrawContext& context, const GRect& excluded, Draw&& draw)
{
    // The clip is saved here and put back at the end, so the caller sees no change. The draw
    // callback may run several times or, when the excluded rectangle covers the whole clip, not at
    // all; it must therefore give the same picture on each run.
    GRect saved = context.GetClip();
    GRegion region(saved);
    region.Subtract(excluded);
    for (const GRegionRect& r : region.Rects()) {
        // Region rectangles end one past their last pixel while GRect includes it, hence the minus
        // one: x1 = 0 and x2 = 10 become 0..9. Without it neighbouring pieces would overlap by a
        // pixel and blended fills would show a seam.
        context.SetClip(GRect{r.x1, r.y1, r.x2 - 1, r.y2 - 1});
        draw();
    }
    context.SetClip(saved);
}

// The side rectangles of the standard frame and which skin each uses: the frame's geometry shared by painting
// and the region.
template <class Each>
void ForEachFrameSkin(GCtrl* border, const GRect& R, Each&& each)
{
    // The full skin covers the whole rectangle and comes first, so the sides are drawn over it.
    if (GCtrlBitmapSkin* full = SideSkin(border, kFull))
        each(full, R);
    GCtrlBitmapSkin* top = SideSkin(border, kTop);
    GCtrlBitmapSkin* bottom = SideSkin(border, kBottom);
    GCtrlBitmapSkin* left = SideSkin(border, kLeft);
    GCtrlBitmapSkin* right = SideSkin(border, kRight);
    if (!top && !bottom && !left && !right)
        return;
    GRectMargin M = Margin(border, GFC_Control_Border_Size_Margin);
    // Top and bottom start out with the full width, and left and right fill the height between
    // them. With R from 0 to 99 and margins of 4, top takes rows 0..3, left and right take 4..95
    // and bottom takes 96..99, so no pixel belongs to two sides.
    GRect topRect{R.left, R.top, R.right, R.top + M.top - 1};
    GRect bottomRect{R.left, R.bottom - M.bottom + 1, R.right, R.bottom};
    GRect leftRect{R.left, R.top + M.top, R.left + M.left - 1, R.bottom - M.bottom};
    GRect rightRect{R.right - M.right + 1, R.top + M.top, R.right, R.bottom - M.bottom};
    uint16_t TL = CornerId(border, GFC_CtrlTheme_Bitmap_Control_Border_SkinId_TopLeftCorner);
    uint16_t TR = CornerId(border, GFC_CtrlTheme_Bitmap_Control_Border_SkinId_TopRightCorner);
    uint16_t BL = CornerId(border, GFC_CtrlTheme_Bitmap_Control_Border_SkinId_BottomLeftCorner);
    uint16_t BR = CornerId(border, GFC_CtrlTheme_Bitmap_Control_Border_SkinId_BottomRightCorner);
    const uint16_t Flag_Top = GFC_CtrlTheme_Bitmap_Control_Border_SkinId_Flag_Top;
    const uint16_t Flag_Bottom = GFC_CtrlTheme_Bitmap_Control_Border_SkinId_Flag_Bottom;
    const uint16_t Flag_Left = GFC_CtrlTheme_Bitmap_Control_Border_SkinId_Flag_Left;
    const uint16_t Flag_Right = GFC_CtrlTheme_Bitmap_Control_Border_SkinId_Flag_Right;
    // A corner named Flag_None (GFC_CtrlTheme_Bitmap_Control_Border_SkinId_Flag_None) is covered by no side: it is
    // set and is none of the four.
    if (TL && TL != Flag_Top)
        topRect.left += M.left;
    // An unset corner stays with the top or bottom side. If a corner is given to another side, or
    // to none, the horizontal side gives up the width of the vertical one.
    if (TR && TR != Flag_Top)
        topRect.right -= M.right;
    if (top)
        each(top, topRect);
    // The vertical side grows into a corner only when the corner names it. The horizontal side has
    // given up that same corner, so it is still covered once.
    if (TL == Flag_Left)
        leftRect.top -= M.top;
    if (BL == Flag_Left)
        leftRect.bottom += M.bottom;
    if (left)
        each(left, leftRect);
    if (TR == Flag_Right)
        rightRect.top -= M.top;
    if (BR == Flag_Right)
        rightRect.bottom += M.bottom;
    if (right)
        each(right, rightRect);
    if (BL && BL != Flag_Bottom)
        bottomRect.left += M.left;
    if (BR && BR != Flag_Bottom)
        bottomRect.right -= M.right;
    if (bottom)
        each(bottom, bottomRect);
}

} // namespace

void GBorderCtrlRenderer_Bitmap::FillFrameRing(GDrawContext& context, const GRect& R, const GRectMargin& N)
{
    // Left and right take the full height and top and bottom only the width between them, so
    // corners are filled once. That matters for a translucent fill, which would come out darker or
    // denser where two strips overlapped.
    if (N.left != 0)
        context.FillRect(GRect{R.left, R.top, R.left + N.left - 1, R.bottom});
    if (N.right != 0)
        context.FillRect(GRect{R.right - N.right + 1, R.top, R.right, R.bottom});
    if (N.top != 0)
        context.FillRect(GRect{R.left + N.left, R.top, R.right - N.right, R.top + N.top - 1});
    if (N.bottom != 0)
        context.FillRect(GRect{R.left + N.left, R.bottom - N.bottom + 1, R.right - N.right, R.bottom});
}

void GBorderCtrlRenderer_Bitmap::PaintSkinFrame(GDrawContext& context, GCtrl* border, const GRect& R, const GRect& A,
                                                const GRect& B, const GDrawPass& pass)
{
    // Equal rectangles mean there is no space between line and client area, so the indent skin is
    // not even looked up.
    if (!(A == B)) {
        if (GCtrlBitmapSkin* indent = SideSkin(border, kIndent)) {
            GPoint origin = context.GetOrigin();
            // B is in the control's coordinates and the clip in device coordinates, so the origin
            // is added first. The indent skin is drawn over all of A, and cutting B out of the
            // clip keeps it off the client area.
            WithClipLess(context, B.Offset(origin.x, origin.y),
                         [&] { indent->Draw(border, context, A, pass, nullptr); });
        }
    }
    ForEachFrameSkin(border, R, [&](GCtrlBitmapSkin* skin, const GRect& rect) {
        skin->Draw(border, context, rect, pass, nullptr);
    });
}

void GBorderCtrlRenderer_Bitmap::PaintFlatFrame(GDrawContext& context, GCtrl* border, const GRect& R, const GRect& A,
                                                const GRect& B, const GDrawPass&)
{
    auto brush = [&](uint16_t colorId, uint16_t combineId) {
        GColor color = 0;
        GColorCombine combine{0, 0};
        if (border) {
            border->GetPropertyColor(colorId, color);
            border->GetPropertyCombine(combineId, combine);
        }
        // Changes the current fill effect in place, so it may only be called between the push and
        // the pop below. The second call replaces the first colour within the same push.
        GFillFx& fill = context.GetFillFx();
        fill.color = color;
        fill.combine = combine;
    };
    context.PushEffect(GFx_Fill);
    brush(GFC_Control_Border_Color_Frame, GFC_Control_Border_Combine_Frame);
    FillFrameRing(context, R, Margin(border, GFC_Control_Border_Size_Margin));
    if (!(A == B)) {
        brush(GFC_Control_Border_Color_Inner, GFC_Control_Border_Combine_Inner);
        // The inner ring's widths are the distances from A to B. A client rectangle that reaches
        // beyond A would give negative ones, which FillFrameRing does not filter out, so they are
        // raised to zero.
        GRectMargin N{std::max(B.left - A.left, 0), std::max(B.top - A.top, 0), std::max(A.right - B.right, 0),
                      std::max(A.bottom - B.bottom, 0)};
        FillFrameRing(context, A, N);
    }
    context.PopEffect(GFx_Fill);
}

void GBorderCtrlRenderer_Bitmap::PaintNoFrame(GDrawContext&, GCtrl*, const GRect&, const GRect&, const GRect&,
                                              const GDrawPass&)
{
}

bool GBorderCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass& pass)
{
    GRect R = LocalRect(control);
    GRectMargin M = Margin(control, GFC_Control_Border_Size_Margin);
    GRectMargin C = Margin(control, GFC_Control_Border_Size_ExtraMargin);
    auto* border = control ? static_cast<GBorderCtrl*>(control->CastToClass(GBorderCtrl::StaticType()->classId))
                           : nullptr;
    const uint32_t flags = border ? border->GetBorderFlags() : 0;
    GCtrl* label = control ? control->FindChildByName("TitleLabel", false) : nullptr;
    bool clipped = false;
    GRect E;
    // Space is made only for a title that is switched on, present and visible. Otherwise R and C
    // keep their plain values and E is never used.
    if ((flags & GFC_CF_BORDER_TITLE) && label && label->IsVisible()) {
        uint32_t position = flags & 0xC000, side = flags & 0x70000;
        uint16_t inset = position == GFC_CF_BORDER_TITLE_POS_OUTSIDE ? GFC_Control_Border_Size_TitleInsetMargin_Outside
                         : position == GFC_CF_BORDER_TITLE_POS_CENTER ? GFC_Control_Border_Size_TitleInsetMargin_Center
                                                                      : GFC_Control_Border_Size_TitleInsetMargin_Inside;
        uint16_t around = position == GFC_CF_BORDER_TITLE_POS_OUTSIDE
                              ? GFC_Control_Border_Size_TitleBorderMargin_Outside
                          : position == GFC_CF_BORDER_TITLE_POS_CENTER ? GFC_Control_Border_Size_TitleBorderMargin_Center
                                                                       : GFC_Control_Border_Size_TitleBorderMargin_Inside;
        GRect L = label->GetRect();
        // E is the label with its surrounding gap, the area the frame must not draw over. F adds
        // the inset and is the space the title takes from the control.
        E = Grow(L, Margin(control, around));
        GRect F = Grow(E, Margin(control, inset));
        // An outside title pushes the whole frame inward by the full size of F on its side.
        if (position == GFC_CF_BORDER_TITLE_POS_OUTSIDE) {
            if (side == GFC_CF_BORDER_TITLE_LOC_TOP)
                R.top += F.Height();
            else if (side == GFC_CF_BORDER_TITLE_LOC_BOTTOM)
                R.bottom -= F.Height();
            else if (side == GFC_CF_BORDER_TITLE_LOC_LEFT)
                R.left += F.Width();
            else if (side == GFC_CF_BORDER_TITLE_LOC_RIGHT)
                R.right -= F.Width();
        }
        if (position == GFC_CF_BORDER_TITLE_POS_CENTER) {
            // The bottom and right sides use the same expression as the top and left ones.
            if (side == GFC_CF_BORDER_TITLE_LOC_TOP)
                R.top = F.top + F.Height() / 2 - M.top / 2 + 1;
            else if (side == GFC_CF_BORDER_TITLE_LOC_BOTTOM)
                R.bottom = F.top + F.Height() / 2 - M.bottom / 2 + 1;
            else if (side == GFC_CF_BORDER_TITLE_LOC_LEFT)
                R.left = F.left + F.Width() / 2 - M.left / 2 + 1;
            else if (side == GFC_CF_BORDER_TITLE_LOC_RIGHT)
                R.right = F.left + F.Width() / 2 - M.right / 2 + 1;
        }
        if (position == GFC_CF_BORDER_TITLE_POS_INSIDE || position == GFC_CF_BORDER_TITLE_POS_CENTER) {
            // Widens the extra margin until the client area starts just past the title. With R.top
            // = 10, M.top = 2 and E.bottom = 17, C.top grows by 6, and 10 + 2 + 6 = 18 is the
            // first row below E. This uses R as moved above, so the centre case must come first.
            if (side == GFC_CF_BORDER_TITLE_LOC_TOP)
                C.top += E.bottom - M.top - R.top + 1;
            else if (side == GFC_CF_BORDER_TITLE_LOC_BOTTOM)
                C.bottom += R.bottom - E.top - M.bottom + 1;
            else if (side == GFC_CF_BORDER_TITLE_LOC_LEFT)
                C.left += E.right - M.left - R.left + 1;
            else if (side == GFC_CF_BORDER_TITLE_LOC_RIGHT)
                C.right += R.right - M.right - E.left + 1;
        }
        clipped = position != 0;
    }
    // The control's own inner margin comes on top of the themed and title margins, and has to be
    // added before B is derived from C.
    if (border) {
        const GRectMargin& inner = border->GetInnerMargin();
        C = GRectMargin{C.left + inner.left, C.top + inner.top, C.right + inner.right, C.bottom + inner.bottom};
    }
    GRect A = Shrink(R, M);
    GRect B = Shrink(A, C);
    // Kind 1 means no fill here: it is the starting value, and a background that reports it is
    // skipped like a transparent control.
    int kind = 1;
    GColor color = 0;
    GColorCombine combine;
    const bool background = control && !(control->GetCtrlFlags() & GFC_CF_TRANSPARENT) &&
                            GetBackground(control, kind, color, combine) && kind != 1;
    // Background and frame share one callback so that both respect the title cut-out. The
    // background goes first, leaving the frame on top.
    auto paint = [&] {
        if (background) {
            // The ring between the frame's outside and its client area takes the background.
            context.PushEffect(GFx_Fill);
            context.GetFillFx().color = color;
            context.GetFillFx().combine = combine;
            FillFrameRing(context, R, C);
            context.PopEffect(GFx_Fill);
        }
        m_pfnPainter(context, control, R, A, B, pass);
    };
    if (clipped) {
        // E needs the origin added, as clipping is done in device coordinates. A title in the
        // middle of an edge splits the clip into several pieces, and the callback runs for each.
        GPoint origin = context.GetOrigin();
        WithClipLess(context, E.Offset(origin.x, origin.y), paint);
    } else {
        paint();
    }
    return true;
}

bool GBorderCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    GRect R = LocalRect(control);
    // A border without skins adds nothing to the region, and the call still returns true.
    ForEachFrameSkin(control, R, [&](GCtrlBitmapSkin* skin, const GRect& rect) {
        skin->GetRegion(control, regions, backCapsMode, rect);
    });
    return true;
}

bool GBorderCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    // A null theme ends up as a null style, so the one test below covers both and theme can be
    // used freely after it.
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultBorder_Style) : nullptr;
    if (!style)
        return false;
    GRef<GLabelCtrl> label;
    label.Adopt(new (std::nothrow) GLabelCtrl(0x1100, GRect(), 0, 0x40000, GFC_Control_StandardLabel_Style));
    // A failed allocation only leaves this property out; the install carries on and still reports
    // success. The renderers below are treated the same way.
    if (label)
        style->Properties().SetObject(GFC_CtrlTheme_Bitmap_Control_Border_Child_TitleLabel, label.Get());
    const struct
    {
        uint16_t id;
        Painter painter;
    } instances[] = {{GFC_CtrlTheme_Bitmap_Control_Border_Renderer_ControlStandard, &PaintSkinFrame},
                     {GFC_CtrlTheme_Bitmap_Control_Border_Renderer_ControlEmpty, &PaintNoFrame},
                     {GFC_CtrlTheme_Bitmap_Control_Border_Renderer_ControlFlat, &PaintFlatFrame}};
    // The instances differ only in their painter, so a border switches its look by using another
    // of these three properties.
    for (const auto& instance : instances) {
        GRef<GBorderCtrlRenderer_Bitmap> renderer;
        renderer.Adopt(new (std::nothrow) GBorderCtrlRenderer_Bitmap(instance.painter));
        if (renderer)
            style->Properties().SetObject(instance.id, renderer.Get());
    }
    theme->RegisterClassStyle(GBorderCtrl::StaticType()->classId, style);
    return true;
}
