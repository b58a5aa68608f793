// The bitmap theme's tab image.

#include "client/theme/renderers/GTabCtrlImageRenderer_Bitmap.h"

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/TabRendererIds.h"

#include <gfc/GDraw.h>

// Measures a tab's image and paints it at the top-left corner of the rectangle it is given.
// Painting asks the measuring method again for the size, so the two agree as long as the tab's
// size property and the image stay the same. That size also decides between a plain blit and a
// filtered stretch.
THEME_IMPLEMENT_CLASS(GTabCtrlImageRenderer_Bitmap, GCtrlObjectRenderer)

bool GTabCtrlImageRenderer_Bitmap::GetItemContentSize(GSize& out, GTabCtrl* tab, const GString&, GBitmap* image,
                                                      uint32_t, GSize)
{
    // A tab without an image is a valid case of size 0, 0 and answers true; a null tab alone is a
    // failure.
    if (!tab || !image) {
        out = GSize{0, 0};
        return tab != nullptr;
    }
    GSize size{0, 0};
    tab->GetPropertySize(GFC_Control_Tab_Size_Image, size);
    const GSize natural = image->GetSize();
    // The two sides are chosen separately and the image's proportions are not kept: a property of
    // 16 x 0 with a 32 x 24 image gives 16 x 24.
    out = GSize{size.width ? size.width : natural.width, size.height ? size.height : natural.height};
    return true;
}

bool GTabCtrlImageRenderer_Bitmap::PaintItemContent(GDrawContext& context, GTabCtrl* tab, const GString& caption,
                                                    GBitmap* image, const GRect& target, uint32_t contentFlags,
                                                    const GRect&, const GDrawPass&)
{
    if (!tab || !image)
        return false;
    const bool disabled = contentFlags & 0x1;
    GColor color = 0xFFFFFFFF;
    GColorCombine dest{BlendSource, Disable}, factor{Disable, Disable};
    tab->GetPropertyColor(disabled ? GFC_Control_Tab_Color_Image_Disable : GFC_Control_Tab_Color_Image_Default, color);
    tab->GetPropertyCombine(
        disabled ? GFC_Control_Tab_Combine_Image_Disable_Dest : GFC_Control_Tab_Combine_Image_Default_Dest, dest);
    tab->GetPropertyCombine(
        disabled ? GFC_Control_Tab_Combine_Image_Disable_Factor : GFC_Control_Tab_Combine_Image_Default_Factor, factor);
    GSize size;
    GetItemContentSize(size, tab, caption, image, contentFlags, GSize{});
    context.PushEffect(GFx_Blit);
    // At its own size the image needs no filter; for another size the bilinear flag has to be set
    // before the stretch that uses it.
    if (size == image->GetSize()) {
        GCtrlRenderer_Bitmap::SetBlitFx(context, color, dest, factor, 0);
        context.Blit(target.left, target.top, image, kGBlitPlain, nullptr);
    } else {
        GCtrlRenderer_Bitmap::SetBlitFx(context, color, dest, factor, GFC_BFX_FILTER_BILINEAR);
        context.StretchBlit(target.left, target.top, size.width, size.height, image, kGBlitStretched, nullptr);
    }
    context.PopEffect(GFx_Blit);
    return true;
}
