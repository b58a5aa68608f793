// The content renderers' bases.

#include <gfc/GCtrlTextRenderer.h>

#include <gfc/GDraw.h>
#include <gfc/GImageCtrl.h>

#include "platform/gfc/KitTables.h"

// Supplies fallback content renderers that give no size and paint nothing, and a bitmap renderer
// that paints an image's picture once or in tiles. PaintPicture reads the image's colour and
// combine properties and passes them to PaintPictureWith, which sets up the blit effect and the
// clip, walks the tiles and then restores both. Each tile goes through PaintTile to PaintContent.
GFC_IMPLEMENT_TYPE(GCtrlTextRenderer)
GFC_IMPLEMENT_TYPE(GCtrlObjectRenderer)
GFC_IMPLEMENT_TYPE(GImageBitmapRenderer)

bool GCtrlTextRenderer::GetContentSize(GSize&, GCtrl*, int)
{
    return false;
}

bool GCtrlTextRenderer::PaintContent(GDrawContext&, GCtrl*, const GRect&, const GDrawPass&)
{
    return false;
}

bool GCtrlObjectRenderer::GetContentSize(GSize&, GCtrl*, int)
{
    return false;
}

bool GCtrlObjectRenderer::PaintContent(GDrawContext&, GCtrl*, const GRect&, const GDrawPass&)
{
    return false;
}

bool GImageBitmapRenderer::PaintPicture(GDrawContext& context, GImageCtrl* image, const GRect& picture,
                                        const GRect& tiled, const GDrawPass& pass)
{
    if (!image || picture.Width() <= 0 || picture.Height() <= 0)
        return false;
    // With these starting values the blit simply blends: the factor stage is not Modulate, so
    // recording leaves the factor out.
    GColor factor = 0xFFFFFFFF;
    GColorCombine dest{BlendSource, Disable}, factorCombine{SelectArg1, SelectArg1};
    image->GetPropertyColor(GFC_Control_Image_Color_Bitmap_Default, factor);
    image->GetPropertyCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest, dest);
    image->GetPropertyCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, factorCombine);
    return PaintPictureWith(context, image, picture, tiled, pass, factor, dest, factorCombine);
}

bool GImageBitmapRenderer::PaintPictureWith(GDrawContext& context, GImageCtrl* image, const GRect& picture,
                                            const GRect& tiled, const GDrawPass& pass, GColor factor,
                                            GColorCombine dest, GColorCombine factorCombine)
{
    const int w = picture.Width(), h = picture.Height();
    if (!image || w <= 0 || h <= 0)
        return false;
    context.PushEffect(GFx_Blit);
    // Fetched after the push, so the writes land on the pushed copy and PopEffect brings back the
    // caller's effect.
    GBlitFx& fx = context.GetBlitFx();
    fx.factorColor = factor;
    fx.destCombine = dest;
    fx.factorCombine = factorCombine;
    GRect saved = context.GetClip();
    GPoint origin = context.GetOrigin();
    // The rectangles are relative to the origin but the clip is in target coordinates, hence the
    // offset.
    context.SetClip(tiled.Offset(origin.x, origin.y), true);
    const uint32_t flags = image->GetImageFlags();
    // Without the tile flag the bound is the picture's own start, which gives one pass. With left
    // 0, width 10 and tiled.right 24, tiles start at 0, 10 and 20, and the clip cuts the last one
    // at 24.
    const int right = (flags & GFC_CF_IMAGE_HTILE) ? tiled.right : picture.left;
    const int bottom = (flags & GFC_CF_IMAGE_VTILE) ? tiled.bottom : picture.top;
    for (int y = picture.top; y <= bottom; y += h)
        for (int x = picture.left; x <= right; x += w)
            PaintTile(context, image, GRect{x, y, x + w - 1, y + h - 1}, pass);
    context.SetClip(saved);
    context.PopEffect(GFx_Blit);
    return true;
}

bool GImageBitmapRenderer::PaintTile(GDrawContext& context, GImageCtrl* image, const GRect& target,
                                     const GDrawPass& pass)
{
    return PaintContent(context, image, target, pass);
}
