// The bitmap theme's image button look.

#include "client/theme/renderers/GImageButtonCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/GButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GFlags.h>

THEME_IMPLEMENT_CLASS(GImageButtonCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

bool GImageButtonCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    return button ? GButtonCtrlRenderer_Bitmap::ContentRegion(regions, backCapsMode, button) : true;
}

bool GImageButtonCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect& area,
                                            const GDrawPass& pass)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    if (!button)
        return true;
    if (pass.kind != 2) {
        GButtonCtrlRenderer_Bitmap::PaintContent(context, button, area, pass);
        return true;
    }
    const GRect saved = context.GetClip();
    const GPoint origin = context.GetOrigin();
    context.SetClip(GButtonCtrlRenderer_Bitmap::BorderRect(button).Offset(origin.x, origin.y), true);
    GButtonCtrlRenderer_Bitmap::PaintImage(context, button, pass);
    context.SetClip(saved);
    return true;
}

bool GImageButtonCtrlRenderer_Bitmap::Install(GPropertyInterface* style, int)
{
    if (!style)
        return false;
    GPropertyMap& map = style->Properties();
    map.SetObject(GFC_Control_Renderer_Control, this);
    map.SetMargin(GFC_Control_Button_Size_BorderMargin, GRectMargin{0, 0, 0, 0});
    GPropertyValue offset;
    offset.kind = GPropertyValue::Point;
    offset.point = GPoint{1, 1};
    map.Set(GFC_Control_Button_Size_DownOffset_Content, offset);
    GButtonCtrlRenderer_Bitmap::SetFlagValue(map, GFC_Control_Button_Flag_DownOffset, GFC_CF_BUTTON_DOWNOFFSET_CONTENT);
    GButtonCtrlRenderer_Bitmap::SetFlagValue(map, GFC_Control_Button_Flag_Text_HAlign, GFC_CF_BUTTON_TEXT_RIGHT);
    GButtonCtrlRenderer_Bitmap::SetFlagValue(map, GFC_Control_Button_Flag_Text_VAlign, GFC_CF_BUTTON_TEXT_VCENTER);
    GButtonCtrlRenderer_Bitmap::SetFlagValue(map, GFC_Control_Button_Flag_HAlign, GFC_CF_BUTTON_HCENTER);
    GButtonCtrlRenderer_Bitmap::SetFlagValue(map, GFC_Control_Button_Flag_VAlign, GFC_CF_BUTTON_VCENTER);
    GButtonCtrlRenderer_Bitmap::LinkToDefaultStyle(style);
    return true;
}
