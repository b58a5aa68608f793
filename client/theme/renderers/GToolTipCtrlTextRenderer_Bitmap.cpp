// The bitmap theme's tool-tip text.

#include "client/theme/renderers/GToolTipCtrlTextRenderer_Bitmap.h"

#include "client/theme/renderers/RendererIds.h"

#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GTextLayout.h>
#include <gfc/GToolTipCtrl.h>

// Measures and draws a tool tip's text through a GTextLayout built anew in each call. Both methods
// must use the same font and format flags, or the measured size would no longer match what is
// drawn; only the rect differs, the tip's local rect for measuring and the given target for
// drawing. A control that is not a tool tip makes both return false.
THEME_IMPLEMENT_CLASS(GToolTipCtrlTextRenderer_Bitmap, GCtrlTextRenderer)

namespace {

GToolTipCtrl* ToolTipOf(GCtrl* control)
{
    return control ? static_cast<GToolTipCtrl*>(control->CastToClass(GToolTipCtrl::StaticType()->classId)) : nullptr;
}

} // namespace

bool GToolTipCtrlTextRenderer_Bitmap::GetContentSize(GSize& out, GCtrl* control, int)
{
    GToolTipCtrl* tip = ToolTipOf(control);
    if (!tip)
        return false;
    const GString& text = tip->GetText();
    GTextLayout layout(text.GetBuffer(), static_cast<size_t>(text.GetLength()),
                       GGetControlFont(tip, GFC_Control_ToolTip_Font_Text), tip->GetLocalRect(),
                       tip->GetTextFormatFlags());
    out = layout.Measure();
    return true;
}

bool GToolTipCtrlTextRenderer_Bitmap::PaintContent(GDrawContext& context, GCtrl* control, const GRect& target,
                                                   const GDrawPass&)
{
    GToolTipCtrl* tip = ToolTipOf(control);
    if (!tip)
        return false;
    GColor color = 0, shadow = 0;
    GColorCombine dest, factor, shadowDest, shadowFactor;
    tip->GetPropertyColor(GFC_Control_ToolTip_Color_Text, color);
    tip->GetPropertyCombine(GFC_Control_ToolTip_Combine_Text_Dest, dest);
    tip->GetPropertyCombine(GFC_Control_ToolTip_Combine_Text_Factor, factor);
    tip->GetPropertyCombine(GFC_Control_ToolTip_Combine_TextShadow_Dest, shadowDest);
    tip->GetPropertyCombine(GFC_Control_ToolTip_Combine_TextShadow_Factor, shadowFactor);
    const GString& text = tip->GetText();
    GTextLayout layout(text.GetBuffer(), static_cast<size_t>(text.GetLength()),
                       GGetControlFont(tip, GFC_Control_ToolTip_Font_Text), target, tip->GetTextFormatFlags());
    context.PushEffect(GFx_Text);
    GTextFx& fx = context.GetTextFx();
    // A destination combine equal to a default-constructed one means no shadow. The shadow goes
    // first so that the text lands on top of it.
    if (!(shadowDest == GColorCombine())) {
        tip->GetPropertyColor(GFC_Control_ToolTip_Color_TextShadow, shadow);
        fx.color = shadow;
        fx.combine = shadowDest;
        layout.Draw(context);
    }
    // The same effect record served the shadow, so colour and combine must both be set again
    // before the layout is drawn a second time.
    fx.color = color;
    fx.combine = dest;
    layout.Draw(context);
    context.PopEffect(GFx_Text);
    return true;
}
