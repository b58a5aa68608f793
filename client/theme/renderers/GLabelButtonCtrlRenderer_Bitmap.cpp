// The bitmap theme's label button look.

#include "client/theme/renderers/GLabelButtonCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/GButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GFlags.h>

// Draws a label-like button: its content in the ordinary passes, and in the pass of kind 2 a
// surface fill over its content bounds. The link button look derives from this class and reuses
// its painting, its region and, as a last step, its Install.
THEME_IMPLEMENT_CLASS(GLabelButtonCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

bool GLabelButtonCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    return button ? GButtonCtrlRenderer_Bitmap::ContentRegion(regions, backCapsMode, button) : true;
}

bool GLabelButtonCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect& area,
                                            const GDrawPass& pass)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    if (!button)
        return true;
    if (pass.kind != 2) {
        GButtonCtrlRenderer_Bitmap::PaintContent(context, button, area, pass);
        return true;
    }
    // Only the part of the content inside the update area is filled: an area of 0 to 49 and
    // content of 40 to 89 give 40 to 49. With no overlap nothing is marked.
    const GRect hit = area.Intersect(button->GetContentRect());
    if (!hit.IsEmpty())
        FillFromProperties(context, button, GFC_Control_Color_Surface, GFC_Control_Combine_Surface, hit);
    return true;
}

bool GLabelButtonCtrlRenderer_Bitmap::Install(GPropertyInterface* style, int)
{
    if (!style)
        return false;
    // Content starts at the left and is centred vertically. When the link look calls this, the
    // renderer passed as this is the link renderer, so the style keeps the derived one.
    GButtonCtrlRenderer_Bitmap::WriteContentLook(style, this, GPoint{0, 0},
                                                 {{GFC_Control_Button_Flag_HAlign, GFC_CF_BUTTON_LEFT},
                                                  {GFC_Control_Button_Flag_VAlign, GFC_CF_BUTTON_VCENTER}});
    return true;
}
