// The bitmap theme's link button caption.

#include "client/theme/renderers/GLinkButtonCtrlTextRenderer_Bitmap.h"

#include "client/theme/renderers/GButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GTextLayout.h>

THEME_IMPLEMENT_CLASS(GLinkButtonCtrlTextRenderer_Bitmap, GButtonCtrlTextRenderer_Bitmap)

bool GLinkButtonCtrlTextRenderer_Bitmap::PaintContent(GDrawContext& context, GCtrl* control, const GRect& target,
                                                      const GDrawPass&)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    if (!button)
        return false;
    const Colors c = ReadColors(button, true);
    const GString text = button->GetText();
    // The kit's plain layout has no underline attribute yet: the link is drawn as the caption.
    GTextLayout layout(text.GetBuffer(), static_cast<size_t>(text.GetLength()),
                       GGetControlFont(button, GFC_Control_Button_Font_Text), target, FormatFlags(button));
    context.PushEffect(GFx_Text);
    GTextFx& fx = context.GetTextFx();
    if (c.shadowOn) {
        fx.color = c.shadow;
        fx.combine = c.shadowDest;
        layout.Draw(context);
    }
    fx.color = c.text;
    fx.combine = c.textDest;
    layout.Draw(context);
    context.PopEffect(GFx_Text);
    return true;
}
