// The bitmap theme's progress-bar renderer.

#include "client/theme/renderers/GProgressCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/RendererParts.h"

#include <gfc/GProgressCtrl.h>

THEME_IMPLEMENT_CLASS(GProgressCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

// The 40 skins: per orientation Track, Border, Inner, normal fill, reversed fill, four states each.
enum ProgressPart
{
    kProgressTrack = 0,
    kProgressBorder = 4,
    kProgressInner = 8,
    kProgressFill = 12,
    kProgressFillReversed = 16
};

GCtrlBitmapSkin* ProgressSkin(const GCtrl* control, bool vertical, int part, int state)
{
    const uint16_t ids[40] = {
        THEME_PROGRESS_HTRACK_IDS(THEME_ID_ELEMENT) THEME_PROGRESS_HBORDER_IDS(THEME_ID_ELEMENT)
            THEME_PROGRESS_HINNER_IDS(THEME_ID_ELEMENT) THEME_PROGRESS_HFILLLEFT_IDS(THEME_ID_ELEMENT)
                THEME_PROGRESS_HFILLRIGHT_IDS(THEME_ID_ELEMENT) THEME_PROGRESS_VTRACK_IDS(THEME_ID_ELEMENT)
                    THEME_PROGRESS_VBORDER_IDS(THEME_ID_ELEMENT) THEME_PROGRESS_VINNER_IDS(THEME_ID_ELEMENT)
                        THEME_PROGRESS_VFILLUP_IDS(THEME_ID_ELEMENT) THEME_PROGRESS_VFILLDOWN_IDS(THEME_ID_ELEMENT)};
    return GCtrlRenderer_Bitmap::FindSkin(control, ids + (vertical ? 20 : 0) + part, state);
}

GProgressCtrl* AsProgress(GCtrl* control)
{
    return control ? static_cast<GProgressCtrl*>(control->CastToClass(GProgressCtrl::StaticType()->classId)) : nullptr;
}

} // namespace

GProgressCtrlRenderer_Bitmap::Layout GProgressCtrlRenderer_Bitmap::LayOut(const GProgressCtrl* progress)
{
    const uint32_t flags = progress->GetProgressFlags();
    const bool vertical = (flags & GFC_CF_PROGRESS_VERTICAL) != 0, reversed = (flags & GFC_CF_PROGRESS_INVERT) != 0;
    Layout out;
    out.whole = GRect{0, 0, progress->GetWidth() - 1, progress->GetHeight() - 1};
    GRectMargin m;
    progress->GetPropertyMargin(vertical ? GFC_Control_Progress_Size_VMargin : GFC_Control_Progress_Size_HMargin, m);
    const GRect I{m.left, m.top, out.whole.right - m.right, out.whole.bottom - m.bottom};
    out.inner = out.fill = out.empty = I;
    const double r = progress->GetFraction();
    if (r != 0.0 && r != 1.0) {
        const int span = vertical ? I.bottom - I.top + 1 : I.right - I.left + 1;
        const int n = static_cast<int>(span * r);
        if (!vertical && !reversed) {
            out.fill.right = I.left + n;
            out.empty.left = out.fill.right + 1;
        } else if (!vertical) {
            out.fill.left = I.right - n;
            out.empty.right = out.fill.left - 1;
        } else if (!reversed) {
            out.fill.top = I.bottom - n;
            out.empty.bottom = out.fill.top - 1;
        } else {
            out.fill.bottom = I.top + n;
            out.empty.top = out.fill.bottom + 1;
        }
    }
    out.drawInner = (flags & 0x30) != GFC_CF_PROGRESS_NOINNERFILL && r != 1.0;
    out.drawFill = r != 0.0;
    const uint64_t control = progress->GetCtrlFlags();
    out.state = ((control & GFC_CF_DISABLED) ? 1 : 0) + ((control & GFC_CF_WINDOWACTIVE) ? 0 : 2);
    return out;
}

bool GProgressCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass& pass)
{
    GProgressCtrl* progress = AsProgress(control);
    if (!progress)
        return true;
    const Layout L = LayOut(progress);
    const bool vertical = (progress->GetProgressFlags() & GFC_CF_PROGRESS_VERTICAL) != 0;
    const int fillPart =
        (progress->GetProgressFlags() & GFC_CF_PROGRESS_INVERT) ? kProgressFillReversed : kProgressFill;
    DrawSkinIfAny(ProgressSkin(control, vertical, kProgressTrack, L.state), control, context, L.whole, pass);
    if (L.drawInner && !DrawSkinIfAny(ProgressSkin(control, vertical, kProgressInner, L.state), control, context,
                                      L.inner, pass, &L.empty))
        FillFromProperties(context, control, GFC_Control_Progress_Color_Inner_Default,
                           GFC_Control_Progress_Combine_Inner_Default, L.empty);
    if (L.drawFill &&
        !DrawSkinIfAny(ProgressSkin(control, vertical, fillPart, L.state), control, context, L.inner, pass, &L.fill))
        FillFromProperties(context, control, GFC_Control_Progress_Color_Fill_Default,
                           GFC_Control_Progress_Combine_Fill_Default, L.fill);
    DrawSkinIfAny(ProgressSkin(control, vertical, kProgressBorder, L.state), control, context, L.whole, pass);
    return true;
}

bool GProgressCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    GProgressCtrl* progress = AsProgress(control);
    if (!progress)
        return true;
    const Layout L = LayOut(progress);
    const bool vertical = (progress->GetProgressFlags() & GFC_CF_PROGRESS_VERTICAL) != 0;
    const int fillPart =
        (progress->GetProgressFlags() & GFC_CF_PROGRESS_INVERT) ? kProgressFillReversed : kProgressFill;
    auto add = [&](int part, const GRect& rect) {
        if (GCtrlBitmapSkin* skin = ProgressSkin(control, vertical, part, L.state))
            skin->GetRegion(control, regions, backCapsMode, rect);
    };
    add(kProgressTrack, L.whole);
    if (L.drawInner)
        add(kProgressInner, L.empty);
    if (L.drawFill)
        add(fillPart, L.fill);
    add(kProgressBorder, L.whole);
    return true;
}

bool GProgressCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultProgress_Style) : nullptr;
    if (!style)
        return false;
    style->Properties().SetObject(GFC_CtrlTheme_Bitmap_Control_Progress_Renderer_Control, this);
    return true;
}
