// The bitmap renderer base.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GDraw.h>

// Gives the bitmap control renderers their shared groundwork: default region and install answers,
// skin lookup, state indexes and colour fills. The helpers are static and keep no state of their
// own, working on the control's properties and the drawing context passed in. FillBackground and
// FillFromProperties read colours from the control and both end in FillWith.
THEME_IMPLEMENT_CLASS(GCtrlRenderer_Bitmap, GCtrlRenderer)

bool GCtrlRenderer_Bitmap::GetRegion(GRegionSet&, int, GCtrl*)
{
    return true;
}

bool GCtrlRenderer_Bitmap::Install(GPropertyInterface*, int)
{
    return true;
}

GRect GCtrlRenderer_Bitmap::LocalRect(const GCtrl* control)
{
    if (!control)
        return GRect{0, 0, -1, -1};
    // Right and bottom are inclusive, so a control 100 by 20 gives 0, 0, 99, 19.
    const GRect& rect = control->GetRect();
    return GRect{0, 0, rect.Width() - 1, rect.Height() - 1};
}

// The state is not checked against the table, so the caller must keep it in range.
GCtrlBitmapSkin* GCtrlRenderer_Bitmap::FindSkin(const GCtrl* control, const uint16_t* skinIds, int state)
{
    if (!control || !skinIds)
        return nullptr;
    auto read = [control](uint16_t id) -> GCtrlBitmapSkin* {
        // Id 0 means no entry, and an object of another class counts as missing, so either one
        // leads to the fallback.
        GObject* object = id ? control->GetPropertyObject(id) : nullptr;
        return object && object->IsKindOf(GCtrlBitmapSkin::ClassId()) ? static_cast<GCtrlBitmapSkin*>(object) : nullptr;
    };
    GCtrlBitmapSkin* skin = read(skinIds[state]);
    if (!skin && state != 0)
        skin = read(skinIds[0]);
    return skin;
}

int GCtrlRenderer_Bitmap::SkinState(const GCtrl* control)
{
    if (!control)
        return 0;
    uint64_t flags = control->GetCtrlFlags();
    int state = (flags & GFC_CF_DISABLED) ? 1 : 0;
    // The window test excludes the control test, so 4 and 2 are never added together and the index
    // stays within 0 to 5. A disabled control in an inactive window gives 1 + 4 = 5.
    if (!(flags & GFC_CF_WINDOWACTIVE))
        state += 4;
    else if (!(flags & GFC_CF_ACTIVE))
        state += 2;
    return state;
}

bool GCtrlRenderer_Bitmap::GetBackground(const GCtrl* control, int& kind, GColor& color, GColorCombine& combine)
{
    if (!control || !control->GetPropertyColor(GFC_Control_Color_Surface, color))
        return false;
    kind = 0;
    // Set before the read so that a surface colour without its own combine still has a defined
    // one.
    combine = GColorCombine{BlendSource, Disable};
    control->GetPropertyCombine(GFC_Control_Combine_Surface, combine);
    return true;
}

void GCtrlRenderer_Bitmap::FillBackground(GDrawContext& context, const GCtrl* control, const GRect& rect)
{
    int kind = 1;
    GColor color = 0;
    GColorCombine combine;
    if (!GetBackground(control, kind, color, combine) || kind == 1)
        return;
    FillWith(context, rect, color, combine);
}

void GCtrlRenderer_Bitmap::FillWith(GDrawContext& context, const GRect& rect, GColor color,
                                    const GColorCombine& combine)
{
    // Pushing first keeps the caller's fill settings apart from these; the pop must stay paired
    // with it.
    context.PushEffect(GFx_Fill);
    context.GetFillFx().color = color;
    context.GetFillFx().combine = combine;
    context.FillRect(rect);
    context.PopEffect(GFx_Fill);
}

void GCtrlRenderer_Bitmap::FillFromProperties(GDrawContext& context, const GCtrl* control, uint16_t colorId,
                                              uint16_t combineId, const GRect& rect)
{
    GColor color = 0;
    GColorCombine combine;
    // The control is used without a null test, so callers must have one.
    control->GetPropertyColor(colorId, color);
    control->GetPropertyCombine(combineId, combine);
    FillWith(context, rect, color, combine);
}

void GCtrlRenderer_Bitmap::SetBlitFx(GDrawContext& context, GColor factor, const GColorCombine& dest,
                                     const GColorCombine& factorCombine, uint32_t flags)
{
    // There is no push here: the values remain in the context's current blit effect after the
    // return.
    GBlitFx& fx = context.GetBlitFx();
    fx.flags = flags;
    fx.factorColor = factor;
    fx.destCombine = dest;
    fx.factorCombine = factorCombine;
    fx.key = 0;
    fx.mask = 0xFFFFFF;
}
