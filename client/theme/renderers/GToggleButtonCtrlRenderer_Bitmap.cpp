// The bitmap theme's toggle button look.

#include "client/theme/renderers/GToggleButtonCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/GButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GFlags.h>

// Gives toggle buttons their region and painting by casting the control to a button and handing it
// to the static content helpers of GButtonCtrlRenderer_Bitmap; the only step added here is the
// background fill.
THEME_IMPLEMENT_CLASS(GToggleButtonCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

bool GToggleButtonCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    return button ? GButtonCtrlRenderer_Bitmap::ContentRegion(regions, backCapsMode, button) : true;
}

bool GToggleButtonCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect& area,
                                             const GDrawPass& pass)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    if (!button)
        return true;
    // The fill covers the whole local rect, so it must come before the content, which it would
    // otherwise paint over; a transparent button skips it.
    if (!(button->GetCtrlFlags() & GFC_CF_TRANSPARENT))
        FillBackground(context, button, LocalRect(button));
    GButtonCtrlRenderer_Bitmap::PaintContent(context, button, area, pass);
    return true;
}

bool GToggleButtonCtrlRenderer_Bitmap::Install(GPropertyInterface*, int)
{
    return true;
}
