// The bitmap theme's picture control renderer.

#include "client/theme/renderers/GImageCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/GImageBitmapRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"

#include <gfc/GDraw.h>
#include <gfc/GImageCtrl.h>

#include <typeinfo>

// Paints a picture control in two layers: an inner fill chosen by the image flags, then the
// picture through the renderer object its style names. The property values come from notes kept in
// the control, so they are looked up only when the notes do not hold. Install puts this renderer
// and a new picture renderer into the default image style, where Paint later finds the latter as a
// property.
THEME_IMPLEMENT_CLASS(GImageCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

bool GImageCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass& pass)
{
    auto* image = control ? static_cast<GImageCtrl*>(control->CastToClass(GImageCtrl::StaticType()->classId)) : nullptr;
    if (!image)
        return true;
    const GRect v = LocalRect(control);
    // F is a working copy: the fill step below may add bits to it for this paint, and the
    // control's own flags stay as they are.
    uint32_t F = image->GetImageFlags();
    const bool transparent = (control->GetCtrlFlags() & GFC_CF_TRANSPARENT) != 0;
    bool done = false;
    bool fillSet = false;
    // The properties every paint reads, noted in the control while they hold: the inner fill's colour and
    // combine, the picture's colour, its destination combine (also what a picture that is not transparent
    // fills by) and factor combine, and the picture renderer; with this theme's own picture renderer also the
    // least and most picture sizes it reads.
    bool noted = false;
    GImageCtrl::PaintNotes& notes = image->GetPaintNotes(this, noted);
    if (!noted) {
        // The starting values go in before the getters run; written after them they would replace
        // what the style says.
        notes.colors[1] = 0xFFFFFFFF;
        notes.combines[0] = GColorCombine{SelectArg2, SelectArg1};
        notes.combines[1] = GColorCombine{BlendSource, Disable};
        notes.combines[2] = GColorCombine{SelectArg1, SelectArg1};
        control->GetPropertyColor(GFC_Control_Image_Color_Inner, notes.colors[0]);
        control->GetPropertyCombine(GFC_Control_Image_Combine_Inner, notes.combines[0]);
        control->GetPropertyColor(GFC_Control_Image_Color_Bitmap_Default, notes.colors[1]);
        control->GetPropertyCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest, notes.combines[1]);
        control->GetPropertyCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, notes.combines[2]);
        GObject* object = control->GetPropertyObject(GFC_Control_Image_Renderer_Bitmap);
        notes.objects[0] = object ? static_cast<GImageBitmapRenderer*>(
                                        object->CastToClass(GImageBitmapRenderer::StaticType()->classId))
                                  : nullptr;
        // The exact type matters: PictureSize is a static shortcut of this one class, so a
        // renderer derived from it must go through its own GetContentSize instead. The null test
        // comes first because typeid on a null object throws. A filled objects[1] later marks that
        // the shortcut applies.
        if (notes.objects[0] && typeid(*notes.objects[0]) == typeid(GImageBitmapRenderer_Bitmap)) {
            notes.objects[1] = notes.objects[0];
            notes.found[0] = control->GetPropertySize(GFC_Control_Image_Size_BitmapMin, notes.sizes[0]);
            notes.found[1] = control->GetPropertySize(GFC_Control_Image_Size_BitmapMax, notes.sizes[1]);
        }
    }
    if ((F & GFC_CF_IMAGE_INNERFILL) || !transparent) {
        const GColor inner = notes.colors[0];
        const GColorCombine combine = notes.combines[0];
        context.PushEffect(GFx_Fill);
        fillSet = true;
        context.GetFillFx().color = inner;
        context.GetFillFx().combine = combine;
        // The flag is compared with its whole mask, so a control with only some of its bits does
        // not get the full fill here; those bits are tested one by one further down.
        if ((F & GFC_CF_IMAGE_INNERFILL) == GFC_CF_IMAGE_INNERFILL) {
            context.FillRect(v);
            done = true;
        } else if (!transparent) {
            // A control that is not transparent gets fill bits even when its flags ask for none. A
            // picture combine of SelectArg1 adds only the frame around the picture, any other adds
            // the full mask. As the whole-control test has already run, done stays false and the
            // fill is made piece by piece below.
            F |= notes.combines[1].colorOp == SelectArg1 ? GFC_CF_IMAGE_INNERFILL_FRAME : GFC_CF_IMAGE_INNERFILL;
        }
    }
    auto* picture = static_cast<GImageBitmapRenderer*>(notes.objects[0]);
    if (picture) {
        GSize content;
        if (notes.objects[1])
            GImageBitmapRenderer_Bitmap::PictureSize(content, image, notes.found[0] ? &notes.sizes[0] : nullptr,
                                                     notes.found[1] ? &notes.sizes[1] : nullptr);
        else
            picture->GetContentSize(content, control, 1);
        const GRect r = image->GetPictureRect(content);
        const GRect a = image->GetPictureArea();
        const GSize explicitSize = image->GetImageSize();
        int w = r.Width(), h = r.Height();
        // Tiling widens the painted width to the picture area only when no explicit width is set:
        // a 16 wide picture in a 100 wide area gives w = 100, but with an explicit width of 16 it
        // stays at the rectangle's own width. The height follows the same rule.
        if ((F & GFC_CF_IMAGE_HTILE) && explicitSize.width == 0)
            w = a.Width();
        if ((F & GFC_CF_IMAGE_VTILE) && explicitSize.height == 0)
            h = a.Height();
        const bool empty = r.Width() <= 0 || r.Height() <= 0;
        if (!done && fillSet) {
            // Rectangles include their right and bottom edges, hence the - 1: left 10 with w = 20
            // ends at 29.
            if ((F & GFC_CF_IMAGE_INNERFILL_BITMAP) && !empty)
                context.FillRect(GRect{r.left, r.top, r.left + w - 1, r.top + h - 1});
            if (F & GFC_CF_IMAGE_INNERFILL_FRAME) {
                if (empty) {
                    context.FillRect(v);
                } else {
                    // Each strip is tested first, so a side the picture touches gets none. With a
                    // control from 0 to 99 and a picture at left 10 with w = 20, the left strip is
                    // 0 to 9 and the right one 30 to 99. The tiled w and h are used, so a tiled
                    // picture leaves less frame.
                    if (r.left > 0)
                        context.FillRect(GRect{0, 0, r.left - 1, v.bottom});
                    if (r.top > 0)
                        context.FillRect(GRect{0, 0, v.right, r.top - 1});
                    if (r.left + w <= v.right)
                        context.FillRect(GRect{r.left + w, 0, v.right, v.bottom});
                    if (r.top + h <= v.bottom)
                        context.FillRect(GRect{0, r.top + h, v.right, v.bottom});
                }
            }
        }
        // The picture comes after the fills so that it lies over them. It receives both its own
        // rectangle and the one widened by tiling, with the noted colour and combines.
        picture->PaintPictureWith(context, image, r, GRect{r.left, r.top, r.left + w - 1, r.top + h - 1}, pass,
                                  notes.colors[1], notes.combines[1], notes.combines[2]);
    } else if (!done && fillSet && (F & GFC_CF_IMAGE_INNERFILL_FRAME)) {
        context.FillRect(v);
    }
    // The pop must match the push above, so no return may be added between the two without popping
    // as well.
    if (fillSet)
        context.PopEffect(GFx_Fill);
    return true;
}

bool GImageCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultImage_Style) : nullptr;
    if (!style)
        return false;
    style->Properties().SetObject(GFC_CtrlTheme_Bitmap_Control_Image_Renderer_Control, this);
    GRef<GImageBitmapRenderer_Bitmap> bitmap;
    bitmap.Adopt(new (std::nothrow) GImageBitmapRenderer_Bitmap());
    // A failed allocation is not an error for Install: the picture renderer is not written and the
    // result is still true.
    if (bitmap)
        style->Properties().SetObject(GFC_CtrlTheme_Bitmap_Control_Image_Renderer_Bitmap, bitmap.Get());
    return true;
}
