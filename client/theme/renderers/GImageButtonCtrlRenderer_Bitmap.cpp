// The bitmap theme's image button look.

#include "client/theme/renderers/GImageButtonCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/GButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GFlags.h>

// Draws a button as its content alone, and in the pass of kind 2 as its image cut to the border
// rectangle. Paint and GetRegion first cast the control through AsButton, then hand the work to
// static helpers of GButtonCtrlRenderer_Bitmap, so this class only chooses the helper and supplies
// the look's defaults. A control that is not a button draws nothing and still returns true.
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
    // BorderRect is shifted by the context's origin before it becomes the clip: a left edge of 2
    // with an origin of 100 clips from 102. The old clip goes back after the image, or later
    // drawing would stay confined to this button.
    context.SetClip(GButtonCtrlRenderer_Bitmap::BorderRect(button).Offset(origin.x, origin.y), true);
    GButtonCtrlRenderer_Bitmap::PaintImage(context, button, pass);
    context.SetClip(saved);
    return true;
}

bool GImageButtonCtrlRenderer_Bitmap::Install(GPropertyInterface* style, int)
{
    if (!style)
        return false;
    GButtonCtrlRenderer_Bitmap::WriteContentLook(style, this, GPoint{1, 1},
                                                 {{GFC_Control_Button_Flag_Text_HAlign, GFC_CF_BUTTON_TEXT_RIGHT},
                                                  {GFC_Control_Button_Flag_Text_VAlign, GFC_CF_BUTTON_TEXT_VCENTER},
                                                  {GFC_Control_Button_Flag_HAlign, GFC_CF_BUTTON_HCENTER},
                                                  {GFC_Control_Button_Flag_VAlign, GFC_CF_BUTTON_VCENTER}});
    return true;
}
