// The bitmap theme's picture renderer.

#include "client/theme/renderers/GImageBitmapRenderer_Bitmap.h"

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GDraw.h>
#include <gfc/GImageCtrl.h>

#include <algorithm>

THEME_IMPLEMENT_CLASS(GImageBitmapRenderer_Bitmap, GImageBitmapRenderer)

namespace {

GImageCtrl* AsImage(GCtrl* control)
{
    return control ? static_cast<GImageCtrl*>(control->CastToClass(GImageCtrl::StaticType()->classId)) : nullptr;
}

GBitmap* PictureBitmap(GCtrl* control)
{
    GImageCtrl* image = AsImage(control);
    return image ? image->GetBitmap() : nullptr;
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
    const int state = ((flags & GFC_CF_DISABLED) ? 1 : 0) + ((flags & GFC_CF_WINDOWACTIVE) ? 0 : 2);
    // The picture's state skin has no fallback to the Default one.
    GObject* object = control->GetPropertyObject(ids[state]);
    return object && object->IsKindOf(GCtrlBitmapSkin::ClassId()) ? static_cast<GCtrlBitmapSkin*>(object) : nullptr;
}

bool GImageBitmapRenderer_Bitmap::GetContentSize(GSize& out, GCtrl* control, int)
{
    if (!control)
        return false;
    if (GBitmap* bitmap = PictureBitmap(control)) {
        out = bitmap->GetSize();
    } else {
        out = GSize{0, 0};
        GCtrlBitmapSkin* skin = FindPictureSkin(control);
        if (skin)
            skin->GetSkinSize(out, control, control->GetLocalRect());
        if (!skin || out.width < 1 || out.height < 1)
            control->GetPropertySize(GFC_Control_Image_Size_Bitmap, out);
    }
    GSize limit;
    if (control->GetPropertySize(GFC_Control_Image_Size_BitmapMin, limit)) {
        out.width = std::max(out.width, limit.width);
        out.height = std::max(out.height, limit.height);
    }
    if (control->GetPropertySize(GFC_Control_Image_Size_BitmapMax, limit)) {
        out.width = std::min(out.width, limit.width);
        out.height = std::min(out.height, limit.height);
    }
    return true;
}

bool GImageBitmapRenderer_Bitmap::PaintContent(GDrawContext& context, GCtrl* control, const GRect& target,
                                               const GDrawPass& pass)
{
    if (!control)
        return false;
    GImageCtrl* image = AsImage(control);
    if (GBitmap* bitmap = image ? image->GetBitmap() : nullptr) {
        if (image->GetImageFlags() & GFC_CF_IMAGE_SCALE)
            context.StretchBlit(target.left, target.top, target.Width(), target.Height(), bitmap, 0x1000, nullptr);
        else
            context.Blit(target.left, target.top, bitmap, 0x300, nullptr);
        return true;
    }
    if (GCtrlBitmapSkin* skin = FindPictureSkin(control))
        skin->Draw(control, context, target, pass, nullptr);
    return true;
}
