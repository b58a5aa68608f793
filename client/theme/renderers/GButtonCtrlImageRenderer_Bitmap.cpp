// The bitmap theme's button bitmap.

#include "client/theme/renderers/GButtonCtrlImageRenderer_Bitmap.h"

#include "client/theme/renderers/GButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GDraw.h>

// Sizes and blits the bitmap set on a button, choosing colour and combines by whether the button
// is disabled. PaintContent only forwards to the static BlitBitmap, which the icon renderer also
// calls without needing an instance. Measuring succeeds for a button without a bitmap, through the
// style's size, while painting then returns false.
THEME_IMPLEMENT_CLASS(GButtonCtrlImageRenderer_Bitmap, GCtrlObjectRenderer)

bool GButtonCtrlImageRenderer_Bitmap::GetContentSize(GSize& out, GCtrl* control, int)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    if (!button)
        return false;
    // The kit's buttons keep no explicit image size: the bitmap's, else the style's.
    if (GBitmap* bitmap = button->GetImage())
        out = bitmap->GetSize();
    else
        button->GetPropertySize(GFC_Control_Button_Size_Image, out);
    return true;
}

bool GButtonCtrlImageRenderer_Bitmap::BlitBitmap(GDrawContext& context, GCtrl* control, const GRect& target)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    GBitmap* bitmap = button ? button->GetImage() : nullptr;
    if (!bitmap)
        return false;
    // Only the disabled flag is looked at: hover, press and toggle do not change the colour or
    // combines used here.
    const bool disabled = (button->GetCtrlFlags() & GFC_CF_DISABLED) != 0;
    GColor color = 0;
    GColorCombine dest, factor;
    button->GetPropertyColor(disabled ? GFC_Control_Button_Color_Image_Disable : GFC_Control_Button_Color_Image_Default,
                             color);
    button->GetPropertyCombine(
        disabled ? GFC_Control_Button_Combine_Image_Disable_Dest : GFC_Control_Button_Combine_Image_Default_Dest, dest);
    button->GetPropertyCombine(disabled ? GFC_Control_Button_Combine_Image_Disable_Factor
                                        : GFC_Control_Button_Combine_Image_Default_Factor,
                               factor);
    // A 16 x 16 bitmap in a 16 x 16 target is copied one to one without a filter; in a 20 x 20
    // target it is stretched with bilinear filtering. The effect has to be set on the context
    // before the blit, because the blit calls take no colour or combine themselves.
    const bool same = GSize{target.Width(), target.Height()} == bitmap->GetSize();
    GCtrlRenderer_Bitmap::SetBlitFx(context, color, dest, factor, same ? 0 : GFC_BFX_FILTER_BILINEAR);
    if (same)
        context.Blit(target.left, target.top, bitmap, 0x300, nullptr);
    else
        context.StretchBlit(target.left, target.top, target.Width(), target.Height(), bitmap, 0x1300, nullptr);
    return true;
}

bool GButtonCtrlImageRenderer_Bitmap::PaintContent(GDrawContext& context, GCtrl* control, const GRect& target,
                                                   const GDrawPass&)
{
    return BlitBitmap(context, control, target);
}
