// The bitmap theme's picture renderer.

#include "client/theme/renderers/GImageBitmapRenderer_Bitmap.h"

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GDraw.h>
#include <gfc/GImageCtrl.h>

#include <algorithm>

// Sizes and paints the picture of a picture control. Both tasks prefer the control's own bitmap
// and fall back to the skin of its state, so the measured size matches what is drawn.
// GetContentSize and PictureSize share BaseSize and Limit, and PaintContent and PaintTile share
// PaintImage; they differ in whether the caller passes any control or a picture control already
// cast. The class keeps no state between calls.
THEME_IMPLEMENT_CLASS(GImageBitmapRenderer_Bitmap, GImageBitmapRenderer)

namespace {

GImageCtrl* AsImage(GCtrl* control)
{
    return control ? static_cast<GImageCtrl*>(control->CastToClass(GImageCtrl::StaticType()->classId)) : nullptr;
}

// The least size is applied first, so the most size wins when they conflict: width 10 with least
// 50 and most 30 becomes 50, then 30. A null limit is skipped.
void Limit(GSize& out, const GSize* least, const GSize* most)
{
    if (least) {
        out.width = std::max(out.width, least->width);
        out.height = std::max(out.height, least->height);
    }
    if (most) {
        out.width = std::min(out.width, most->width);
        out.height = std::min(out.height, most->height);
    }
}

} // namespace

GCtrlBitmapSkin* GImageBitmapRenderer_Bitmap::FindPictureSkin(const GCtrl* control)
{
    if (!control)
        return nullptr;
    const uint16_t ids[4] = {GFC_CtrlTheme_Bitmap_Control_Image_Skin_Bitmap_Default,
                             GFC_CtrlTheme_Bitmap_Control_Image_Skin_Bitmap_Disable,
                             GFC_CtrlTheme_Bitmap_Control_Image_Skin_Bitmap_Winoff,
                             GFC_CtrlTheme_Bitmap_Control_Image_Skin_Bitmap_WinoffDisable};
    const uint64_t flags = control->GetCtrlFlags();
    // Indexes the four skins above: a disabled control in an inactive window gives 1 + 2 = 3,
    // WinoffDisable.
    const int state = ((flags & GFC_CF_DISABLED) ? 1 : 0) + ((flags & GFC_CF_WINDOWACTIVE) ? 0 : 2);
    // The picture's state skin has no fallback to the Default one.
    GObject* object = control->GetPropertyObject(ids[state]);
    // The class is checked before the cast, so a property holding some other object counts as no
    // skin.
    return object && object->IsKindOf(GCtrlBitmapSkin::ClassId()) ? static_cast<GCtrlBitmapSkin*>(object) : nullptr;
}

// The order is bitmap, skin, style property. A skin without a usable area also falls through: one
// measuring 0 by 20 gives way to the property.
void GImageBitmapRenderer_Bitmap::BaseSize(GSize& out, GCtrl* control, GImageCtrl* image)
{
    if (GBitmap* bitmap = image ? image->GetBitmap() : nullptr) {
        out = bitmap->GetSize();
    } else {
        out = GSize{0, 0};
        GCtrlBitmapSkin* skin = FindPictureSkin(control);
        if (skin)
            skin->GetSkinSize(out, control, control->GetLocalRect());
        if (!skin || out.width < 1 || out.height < 1)
            control->GetPropertySize(GFC_Control_Image_Size_Bitmap, out);
    }
}

// A control that isn't a picture control still gets a size, as a null image only rules out the
// bitmap and leaves the skin and the property.
bool GImageBitmapRenderer_Bitmap::GetContentSize(GSize& out, GCtrl* control, int)
{
    if (!control)
        return false;
    BaseSize(out, control, AsImage(control));
    GSize least, most;
    // The two results decide whether a limit is passed at all, so a size that wasn't found never
    // reaches Limit.
    const bool hasLeast = control->GetPropertySize(GFC_Control_Image_Size_BitmapMin, least);
    const bool hasMost = control->GetPropertySize(GFC_Control_Image_Size_BitmapMax, most);
    Limit(out, hasLeast ? &least : nullptr, hasMost ? &most : nullptr);
    return true;
}

// Gives the same result as GetContentSize without the two limit lookups. A null image gives 0 by
// 0, and the limits are not applied to it.
void GImageBitmapRenderer_Bitmap::PictureSize(GSize& out, GImageCtrl* image, const GSize* least, const GSize* most)
{
    if (!image) {
        out = GSize{0, 0};
        return;
    }
    // The picture control serves as both the control and the image source.
    BaseSize(out, image, image);
    Limit(out, least, most);
}

// Success means that the control existed, not that something was drawn: with neither bitmap nor
// skin the target stays as it was.
bool GImageBitmapRenderer_Bitmap::PaintContent(GDrawContext& context, GCtrl* control, const GRect& target,
                                               const GDrawPass& pass)
{
    if (!control)
        return false;
    PaintImage(context, control, AsImage(control), target, pass);
    return true;
}

bool GImageBitmapRenderer_Bitmap::PaintTile(GDrawContext& context, GImageCtrl* image, const GRect& target,
                                            const GDrawPass& pass)
{
    if (!image)
        return false;
    PaintImage(context, image, image, target, pass);
    return true;
}

void GImageBitmapRenderer_Bitmap::PaintImage(GDrawContext& context, GCtrl* control, GImageCtrl* image,
                                             const GRect& target, const GDrawPass& pass)
{
    if (GBitmap* bitmap = image ? image->GetBitmap() : nullptr) {
        // A scaling picture is stretched over the target; otherwise the bitmap goes to the
        // target's top left corner and the target's size is not used.
        if (image->GetImageFlags() & GFC_CF_IMAGE_SCALE)
            context.StretchBlit(target.left, target.top, target.Width(), target.Height(), bitmap, 0x1000, nullptr);
        else
            context.Blit(target.left, target.top, bitmap, 0x300, nullptr);
        return;
    }
    // Reached only without a bitmap. The skin is the one user of the pass; the bitmap is drawn
    // alike in every pass.
    if (GCtrlBitmapSkin* skin = FindPictureSkin(control))
        skin->Draw(control, context, target, pass, nullptr);
}
