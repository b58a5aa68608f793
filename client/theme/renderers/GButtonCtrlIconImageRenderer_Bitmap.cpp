// The bitmap theme's button icon.

#include "client/theme/renderers/GButtonCtrlIconImageRenderer_Bitmap.h"

#include "client/theme/renderers/GButtonCtrlImageRenderer_Bitmap.h"
#include "client/theme/renderers/GButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GButtonCtrl.h>

// Measures and paints a button's image by one rule: the button's own bitmap wins, and without one
// the image skin of its visual state is used. The bitmap case is handed to
// GButtonCtrlImageRenderer_Bitmap, the skin case goes through FindStateSkin with table 1. Both
// methods must keep choosing the same source, or the measured size would belong to a different
// image than the one drawn.
THEME_IMPLEMENT_CLASS(GButtonCtrlIconImageRenderer_Bitmap, GCtrlObjectRenderer)

bool GButtonCtrlIconImageRenderer_Bitmap::GetContentSize(GSize& out, GCtrl* control, int sizeKind)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    if (!button)
        return false;
    if (button->GetImage()) {
        GButtonCtrlImageRenderer_Bitmap bitmap;
        return bitmap.GetContentSize(out, control, sizeKind);
    }
    GSize size;
    button->GetPropertySize(GFC_Control_Button_Size_Image, size);
    // Only a missing dimension comes from the skin: a property size of 0 x 24 with a 16 x 16 skin
    // gives 16 x 24. With no skin the size stays as it is and the call still returns true.
    if (size.width <= 0 || size.height <= 0)
        if (GCtrlBitmapSkin* skin = GButtonCtrlRenderer_Bitmap::FindStateSkin(button, 1)) {
            GSize skinSize;
            skin->GetSkinSize(skinSize, button, button->GetLocalRect());
            if (size.width <= 0)
                size.width = skinSize.width;
            if (size.height <= 0)
                size.height = skinSize.height;
        }
    out = size;
    return true;
}

bool GButtonCtrlIconImageRenderer_Bitmap::PaintContent(GDrawContext& context, GCtrl* control, const GRect& target,
                                                       const GDrawPass& pass)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    if (!button)
        return false;
    if (button->GetImage())
        return GButtonCtrlImageRenderer_Bitmap::BlitBitmap(context, control, target);
    GCtrlBitmapSkin* skin = GButtonCtrlRenderer_Bitmap::FindStateSkin(button, 1);
    if (!skin)
        return false;
    skin->Draw(button, context, target, pass, nullptr);
    return true;
}
