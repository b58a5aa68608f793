// The bitmap theme's label caption.

#include "client/theme/renderers/GLabelCtrlTextRenderer_Bitmap.h"

#include "client/theme/renderers/GLabelCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"

#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GTextLayout.h>

// Measures and draws a label's caption with the properties of its current text state. TextState
// gives a number, LabelTextIdsOf turns it into a set of property ids, and LabelFont finds the font
// among them. Measuring uses the unfitted font, while painting fits the font to the target
// rectangle and may wrap the text. An optional shadow is drawn from the same layout before the
// caption.
THEME_IMPLEMENT_CLASS(GLabelCtrlTextRenderer_Bitmap, GCtrlTextRenderer)

namespace {

// The property ids of one text state. The sets below are filled by position and all fields have
// one type, so a swapped pair would compile and read the wrong property.
struct LabelTextIds
{
    uint16_t font, color, shadow, textDest, textFactor, shadowDest, shadowFactor;
};

// State 0 and any value outside 1 to 3 take the default set.
LabelTextIds LabelTextIdsOf(int state)
{
    switch (state) {
    case 1:
        return {GFC_Control_Label_Font_Text_Disable,
                GFC_Control_Label_Color_Text_Disable,
                GFC_Control_Label_Color_TextShadow_Disable,
                GFC_Control_Label_Combine_Text_Disable_Dest,
                GFC_Control_Label_Combine_Text_Disable_Factor,
                GFC_Control_Label_Combine_TextShadow_Disable_Dest,
                GFC_Control_Label_Combine_TextShadow_Disable_Factor};
    case 2:
        return {GFC_Control_Label_Font_Text_Winoff,
                GFC_Control_Label_Color_Text_Winoff,
                GFC_Control_Label_Color_TextShadow_Winoff,
                GFC_Control_Label_Combine_Text_Winoff_Dest,
                GFC_Control_Label_Combine_Text_Winoff_Factor,
                GFC_Control_Label_Combine_TextShadow_Winoff_Dest,
                GFC_Control_Label_Combine_TextShadow_Winoff_Factor};
    case 3:
        return {GFC_Control_Label_Font_Text_WinoffDisable,
                GFC_Control_Label_Color_Text_WinoffDisable,
                GFC_Control_Label_Color_TextShadow_WinoffDisable,
                GFC_Control_Label_Combine_Text_WinoffDisable_Dest,
                GFC_Control_Label_Combine_Text_WinoffDisable_Factor,
                GFC_Control_Label_Combine_TextShadow_WinoffDisable_Dest,
                GFC_Control_Label_Combine_TextShadow_WinoffDisable_Factor};
    default:
        return {GFC_Control_Label_Font_Text_Default,
                GFC_Control_Label_Color_Text_Default,
                GFC_Control_Label_Color_TextShadow_Default,
                GFC_Control_Label_Combine_Text_Default_Dest,
                GFC_Control_Label_Combine_Text_Default_Factor,
                GFC_Control_Label_Combine_TextShadow_Default_Dest,
                GFC_Control_Label_Combine_TextShadow_Default_Factor};
    }
}

// The label's font for the state, fitted to a text rectangle lower than its line or narrower than its one line
// (the property keeps the font; an empty rectangle, the text's own size, fits none); broken when the one line
// is broken at the rectangle's width.
const GFont* LabelFont(const GCtrl* control, uint16_t id, const GString& text, const GRect& rect, bool& broken)
{
    // A missing font property falls back to the default font, so there is always a font to fit.
    // The fitted font may therefore differ from the one the property holds, and callers must use
    // the returned pointer.
    GObject* object = control->GetPropertyObject(id);
    GFont* font = object ? static_cast<GFont*>(object->CastToClass(GFont::StaticType()->classId)) : nullptr;
    return (font ? font : GDefaultFont())
        ->FitToBox(rect.Height(), text.GetBuffer(), static_cast<size_t>(text.GetLength()), rect.Width(), broken);
}

// Bit 0x1000 goes with every caption's format flags.
constexpr uint32_t kLabelCaptionFormat = 0x1000;

} // namespace

bool GLabelCtrlTextRenderer_Bitmap::GetContentSize(GSize& out, GCtrl* control, int)
{
    auto* label = control ? static_cast<GLabelCtrl*>(control->CastToClass(GLabelCtrl::StaticType()->classId)) : nullptr;
    if (!label)
        return false;
    const GString& text = label->GetText();
    bool broken = false;
    // The empty rectangle keeps the font at its own size, so the measure does not depend on a
    // target that is not yet known. The broken result is not used here; only painting adds the
    // wrap flag.
    GTextLayout layout(text.GetBuffer(), static_cast<size_t>(text.GetLength()),
                       LabelFont(control, LabelTextIdsOf(GLabelCtrlRenderer_Bitmap::TextState(control)).font, text,
                                 GRect(), broken),
                       label->GetLocalRect(), label->GetTextFormatFlags() | kLabelCaptionFormat);
    out = layout.Measure();
    return true;
}

bool GLabelCtrlTextRenderer_Bitmap::PaintContent(GDrawContext& context, GCtrl* control, const GRect& target,
                                                 const GDrawPass&)
{
    auto* label = control ? static_cast<GLabelCtrl*>(control->CastToClass(GLabelCtrl::StaticType()->classId)) : nullptr;
    if (!label)
        return false;
    // One state lookup serves font, colours and combines, so a caption cannot mix the properties
    // of two states.
    const LabelTextIds ids = LabelTextIdsOf(GLabelCtrlRenderer_Bitmap::TextState(control));
    GColor color = 0, shadow = 0;
    GColorCombine textDest, textFactor, shadowDest, shadowFactor;
    control->GetPropertyColor(ids.color, color);
    control->GetPropertyCombine(ids.textDest, textDest);
    control->GetPropertyCombine(ids.textFactor, textFactor);
    control->GetPropertyCombine(ids.shadowDest, shadowDest);
    control->GetPropertyCombine(ids.shadowFactor, shadowFactor);
    // The shadow is on when either operation is set: a colour operation of 0 with an alpha
    // operation of 1 still draws it. Its colour is read only in that case.
    const bool shadowOn = shadowDest.colorOp != 0 || shadowDest.alphaOp != 0;
    if (shadowOn)
        control->GetPropertyColor(ids.shadow, shadow);
    // Starts from a fresh text effect so that settings left by an earlier caption do not carry
    // over into this one.
    context.GetTextFx() = GTextFx();
    const GString& text = label->GetText();
    // The kit's layout has no mnemonic underline: the index is the label's, the drawing plain.
    bool broken = false;
    // The font is fitted before the layout is requested because fitting sets broken, which decides
    // whether the wrap flag joins the format. Asking for the layout first would leave a broken
    // line unwrapped.
    const GFont* font = LabelFont(control, ids.font, text, target, broken);
    // Painting takes its layout from the label's own cache, whereas GetContentSize builds one for
    // each call.
    const GTextLayout& layout = label->GetPaintLayoutCache().GetPlain(
        text.GetBuffer(), static_cast<size_t>(text.GetLength()), font, target,
        label->GetTextFormatFlags() | kLabelCaptionFormat | (broken ? kGTextWrap : 0u), label);
    GTextFx& fx = context.GetTextFx();
    // The shadow goes first so that the caption covers it. Both passes share one effect object, so
    // colour and combine must be set again before the second draw.
    if (shadowOn) {
        fx.color = shadow;
        fx.combine = shadowDest;
        layout.Draw(context);
    }
    fx.color = color;
    fx.combine = textDest;
    layout.Draw(context);
    return true;
}
