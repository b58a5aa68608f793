// The bitmap theme's link button caption.

#include "client/theme/renderers/GLinkButtonCtrlTextRenderer_Bitmap.h"

#include "client/theme/renderers/GButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GTextLayout.h>

THEME_IMPLEMENT_CLASS(GLinkButtonCtrlTextRenderer_Bitmap, GButtonCtrlTextRenderer_Bitmap)

bool GLinkButtonCtrlTextRenderer_Bitmap::PaintContent(GDrawContext& context, GCtrl* control, const GRect& target,
                                                      const GDrawPass&)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    if (!button)
        return false;
    // The kit's plain layout has no underline attribute yet: the link is drawn as the caption, in every pass.
    Draw(context, Layout(button, target), ReadColors(button, true));
    return true;
}
