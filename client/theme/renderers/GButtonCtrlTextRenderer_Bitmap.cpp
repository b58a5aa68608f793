// The bitmap theme's button caption.

#include "client/theme/renderers/GButtonCtrlTextRenderer_Bitmap.h"

#include "client/theme/renderers/GButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GTextLayout.h>

// Measures and draws a button's caption, with an optional shadow beneath it. PaintContent takes
// the layout from the button's caption cache, ReadColors resolves the colours through the same
// state walk as the skins, and Draw applies them. A hit-test pass stops after the layout and only
// fills the caption's box. The steps are separate so that the link variant of the colours can be
// chosen by a flag.
THEME_IMPLEMENT_CLASS(GButtonCtrlTextRenderer_Bitmap, GCtrlTextRenderer)

GButtonCtrlTextRenderer_Bitmap::Colors GButtonCtrlTextRenderer_Bitmap::ReadColors(const GButtonCtrl* button, bool link)
{
    Colors c;
    const bool disabled = (button->GetCtrlFlags() & GFC_CF_DISABLED) != 0;
    button->GetPropertyCombine(disabled ? GFC_Control_Button_Combine_Text_Disable_Dest
                                        : GFC_Control_Button_Combine_Text_Default_Dest,
                               c.textDest);
    button->GetPropertyCombine(disabled ? GFC_Control_Button_Combine_Text_Disable_Factor
                                        : GFC_Control_Button_Combine_Text_Default_Factor,
                               c.textFactor);
    button->GetPropertyCombine(disabled ? GFC_Control_Button_Combine_TextShadow_Disable_Dest
                                        : GFC_Control_Button_Combine_TextShadow_Default_Dest,
                               c.shadowDest);
    button->GetPropertyCombine(disabled ? GFC_Control_Button_Combine_TextShadow_Disable_Factor
                                        : GFC_Control_Button_Combine_TextShadow_Default_Factor,
                               c.shadowFactor);
    button->GetPropertyColor(disabled ? GFC_Control_Button_Color_Text_Disable : GFC_Control_Button_Color_Text_Default,
                             c.text);
    button->GetPropertyColor(
        disabled ? GFC_Control_Button_Color_TextShadow_Disable : GFC_Control_Button_Color_TextShadow_Default, c.shadow);
    const GColorCombine none;
    // The shadow is off when its destination combine equals the default-constructed one; for a
    // link the factor combine must equal it too, so a link with only a factor set still has a
    // shadow.
    c.shadowOn = link ? !(c.shadowDest == none && c.shadowFactor == none) : !(c.shadowDest == none);
    const uint16_t* colors = GButtonCtrlRenderer_Bitmap::StateIds(2);
    const uint16_t* shadows = GButtonCtrlRenderer_Bitmap::StateIds(3);
    GColor found = 0;
    // The walk's colour replaces the one read above. State 5 (FocusPress) tries 5, 1 and 0, and
    // the first defined caption colour wins. The shadow is then read from that same state and not
    // walked on its own, so text and shadow colours stay a pair.
    const int state = GButtonCtrlRenderer_Bitmap::WalkStates(
        button, colors, [&](uint16_t id) { return button->GetPropertyColor(id, found); });
    if (state >= 0) {
        c.text = found;
        if (c.shadowOn || link)
            button->GetPropertyColor(shadows[state], c.shadow);
    }
    return c;
}

uint32_t GButtonCtrlTextRenderer_Bitmap::FormatFlags(const GButtonCtrl*)
{
    // The kit's button layout places the caption's box itself, so the text starts at its top left.
    return 0x1000;
}

bool GButtonCtrlTextRenderer_Bitmap::GetContentSize(GSize& out, GCtrl* control, int)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    if (!button)
        return false;
    // The local rectangle bounds the measurement, since the caption's final rectangle is not an
    // input here. An empty caption is measured too and returns true.
    const GString text = button->GetText();
    GTextLayout layout(text.GetBuffer(), static_cast<size_t>(text.GetLength()),
                       GGetControlFont(button, GFC_Control_Button_Font_Text), button->GetLocalRect(),
                       FormatFlags(button));
    out = layout.Measure();
    return true;
}

GTextLayout GButtonCtrlTextRenderer_Bitmap::Layout(const GButtonCtrl* button, const GRect& target)
{
    const GString text = button->GetText();
    // The kit's layout draws no mnemonic underline: the caption is drawn plain, in the font the kit placed it in.
    return GTextLayout(text.GetBuffer(), static_cast<size_t>(text.GetLength()), button->GetTextFont(), target,
                       FormatFlags(button));
}

void GButtonCtrlTextRenderer_Bitmap::Draw(GDrawContext& context, const GTextLayout& layout, const Colors& c)
{
    context.PushEffect(GFx_Text);
    GTextFx& fx = context.GetTextFx();
    // The shadow goes first so that the text covers it. Both passes write colour and combine into
    // the same effect, so the text pass has to set both again.
    if (c.shadowOn) {
        fx.color = c.shadow;
        fx.combine = c.shadowDest;
        layout.Draw(context);
    }
    fx.color = c.text;
    fx.combine = c.textDest;
    layout.Draw(context);
    context.PopEffect(GFx_Text);
}

bool GButtonCtrlTextRenderer_Bitmap::PaintContent(GDrawContext& context, GCtrl* control, const GRect& target,
                                                  const GDrawPass& pass)
{
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    if (!button)
        return false;
    const GString text = button->GetText();
    // Text, font, target and format flags all go into the lookup. The result is a reference
    // obtained from the button's cache, so use it within this call and do not keep it.
    const GTextLayout& layout = button->GetCaptionLayoutCache().GetPlain(
        text.GetBuffer(), static_cast<size_t>(text.GetLength()), button->GetTextFont(), target, FormatFlags(button),
        button);
    if (pass.kind == 2) {
        const GSize size = layout.Measure();
        // The box is cut to the target: a caption measuring 80 x 12 in {10, 5, 60, 20} fills {10,
        // 5, 60, 17}. An empty intersection draws nothing but still counts as handled.
        const GRect box = GRectFromSize(target.left, target.top, size.width, size.height).Intersect(target);
        if (!box.IsEmpty())
            GButtonCtrlRenderer_Bitmap::HitTestFill(context, box);
        return true;
    }
    Draw(context, layout, ReadColors(button, false));
    return true;
}
