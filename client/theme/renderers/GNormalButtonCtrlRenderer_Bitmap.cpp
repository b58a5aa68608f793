// The bitmap theme's standard button look.

#include "client/theme/renderers/GNormalButtonCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/GButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GFlags.h>

THEME_IMPLEMENT_CLASS(GNormalButtonCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

bool GNormalButtonCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    GCtrlBitmapSkin* skin = button ? GButtonCtrlRenderer_Bitmap::FindStateSkin(button, 0) : nullptr;
    if (!skin || button->GetWidth() < 1 || button->GetHeight() < 1)
        return false;
    skin->GetRegion(button, regions, backCapsMode, LocalRect(button));
    return true;
}

bool GNormalButtonCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect& area,
                                             const GDrawPass& pass)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    if (!button)
        return true;
    if (GCtrlBitmapSkin* skin = GButtonCtrlRenderer_Bitmap::FindStateSkin(button, 0))
        skin->Draw(button, context, LocalRect(button), pass, nullptr);
    else
        FillWith(context, LocalRect(button), 0xFFFFFF, GColorCombine{1, 0});
    GButtonCtrlRenderer_Bitmap::PaintContent(context, button, area, pass);
    return true;
}

bool GNormalButtonCtrlRenderer_Bitmap::Install(GPropertyInterface* style, int)
{
    if (!style)
        return false;
    style->Properties().SetMargin(GFC_Control_Button_Size_BorderMargin, GRectMargin{3, 3, 3, 3});
    style->Properties().SetObject(GFC_Control_Renderer_Control, this);
    GButtonCtrlRenderer_Bitmap::LinkToDefaultStyle(style);
    return true;
}
