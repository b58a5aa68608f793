// The bitmap theme's label picture.

#include "client/theme/renderers/GLabelCtrlBitmapRenderer_Bitmap.h"

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"

#include <gfc/GDraw.h>
#include <gfc/GLabelCtrl.h>

// Measures and draws a label's bitmap. Both methods fetch it through LabelBitmap, and painting
// calls GetContentSize again so that the size drawn follows the same rule as the size reported for
// layout.
THEME_IMPLEMENT_CLASS(GLabelCtrlBitmapRenderer_Bitmap, GCtrlObjectRenderer)

namespace {

// Gives null for a null control, for one that is not a label and for a label with no bitmap, so
// callers need a single test.
GBitmap* LabelBitmap(GCtrl* control)
{
    auto* label = control ? static_cast<GLabelCtrl*>(control->CastToClass(GLabelCtrl::StaticType()->classId)) : nullptr;
    return label ? label->GetBitmap() : nullptr;
}

} // namespace

bool GLabelCtrlBitmapRenderer_Bitmap::GetContentSize(GSize& out, GCtrl* control, int)
{
    GBitmap* bitmap = LabelBitmap(control);
    // Cleared before the bitmap test, so a label without a picture reports 0 by 0 and still
    // succeeds.
    out = GSize{0, 0};
    if (!bitmap)
        return true;
    control->GetPropertySize(GFC_Control_Label_Size_Image, out);
    const GSize own = bitmap->GetSize();
    // Each side falls back on its own: a style size of 32 by 0 with a 16 by 24 bitmap gives 32 by
    // 24, which does not keep the proportions.
    if (out.width == 0)
        out.width = own.width;
    if (out.height == 0)
        out.height = own.height;
    return true;
}

bool GLabelCtrlBitmapRenderer_Bitmap::PaintContent(GDrawContext& context, GCtrl* control, const GRect& target,
                                                   const GDrawPass&)
{
    GBitmap* bitmap = LabelBitmap(control);
    if (!bitmap)
        return false;
    const bool disabled = (control->GetCtrlFlags() & GFC_CF_DISABLED) != 0;
    GColor color = 0;
    GColorCombine dest, factor;
    control->GetPropertyColor(disabled ? GFC_Control_Label_Color_Image_Disable : GFC_Control_Label_Color_Image_Default,
                              color);
    control->GetPropertyCombine(
        disabled ? GFC_Control_Label_Combine_Image_Disable_Dest : GFC_Control_Label_Combine_Image_Default_Dest, dest);
    control->GetPropertyCombine(disabled ? GFC_Control_Label_Combine_Image_Disable_Factor
                                         : GFC_Control_Label_Combine_Image_Default_Factor,
                                factor);
    // The target supplies only the top left corner; its width and height do not scale the picture.
    // Equal sizes take the plain blit with no filter, while a difference in either side selects
    // bilinear filtering and the stretched blit. The effect has to be set before either blit.
    GSize size;
    GetContentSize(size, control, 1);
    const bool same = size == bitmap->GetSize();
    GCtrlRenderer_Bitmap::SetBlitFx(context, color, dest, factor, same ? 0 : GFC_BFX_FILTER_BILINEAR);
    if (same)
        context.Blit(target.left, target.top, bitmap, 0x300, nullptr);
    else
        context.StretchBlit(target.left, target.top, size.width, size.height, bitmap, 0x1300, nullptr);
    return true;
}
