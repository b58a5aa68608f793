// The bitmap theme's slider picture.

#include "client/theme/renderers/GSliderImageItemRenderer_Bitmap.h"

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GSliderCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"

#include <gfc/GDraw.h>

// Measures and draws a picture placed along a slider. Both methods narrow the item through
// AsImageItem and return false if it is of another class or holds no image; PaintItem also needs
// the slider, from which it reads colours and combines. The picture is blitted from the top-left
// corner of the given rectangle, whose right and bottom edges play no part.
THEME_IMPLEMENT_CLASS(GSliderImageItemRenderer_Bitmap, GSliderImageItemRenderer)

namespace {

GSliderImageItem* AsImageItem(GCtrl* item)
{
    return item ? static_cast<GSliderImageItem*>(item->CastToClass(GSliderImageItem::StaticType()->classId)) : nullptr;
}

} // namespace

bool GSliderImageItemRenderer_Bitmap::GetItemSize(GSize& out, GSliderCtrl*, GCtrl* item)
{
    GSliderImageItem* image = AsImageItem(item);
    if (!image || !image->image)
        return false;
    out = GSize{image->image->GetWidth(), image->image->GetHeight()};
    return true;
}

bool GSliderImageItemRenderer_Bitmap::PaintItem(GDrawContext& context, GSliderCtrl* slider, GCtrl* item, uint32_t flags,
                                                const GRect& rect, const GDrawPass&)
{
    GSliderImageItem* image = AsImageItem(item);
    if (!slider || !image || !image->image)
        return false;
    const int j = GSliderCtrlRenderer_Bitmap::ItemColorState(flags);
    const bool disabled = (flags & kGSliderItemDisabled) != 0;
    // The order must match ItemColorState. Window activity affects the colour alone: an enabled
    // item in an inactive window gives j = 2, the Winoff colour, but still uses the Default
    // combines.
    const uint16_t colors[4] = {GFC_Control_Slider_Color_Image_Default, GFC_Control_Slider_Color_Image_Disable,
                                GFC_Control_Slider_Color_Image_Winoff, GFC_Control_Slider_Color_Image_WinoffDisable};
    GColor color = 0;
    slider->GetPropertyColor(colors[j], color);
    GColorCombine factor{0, 0}, dest{0, 0};
    slider->GetPropertyCombine(disabled ? GFC_Control_Slider_Combine_Image_Disable_Factor
                                        : GFC_Control_Slider_Combine_Image_Default_Factor,
                               factor);
    // A destination combine set on the item replaces the slider's; the factor is read from the
    // slider in either case.
    if (image->hasDestCombine)
        dest = image->destCombine;
    else
        slider->GetPropertyCombine(disabled ? GFC_Control_Slider_Combine_Image_Disable_Dest
                                            : GFC_Control_Slider_Combine_Image_Default_Dest,
                                   dest);
    // The pushed effect must be popped again, so no return may be added between the two calls.
    context.PushEffect(GFx_Blit);
    GCtrlRenderer_Bitmap::SetBlitFx(context, color, dest, factor, 0);
    context.Blit(rect.left, rect.top, image->image.Get(), kGBlitPlain, nullptr);
    context.PopEffect(GFx_Blit);
    return true;
}
