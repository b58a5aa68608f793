// The bitmap theme's slider text.

#include "client/theme/renderers/GSliderTextItemRenderer_Bitmap.h"

#include "client/theme/renderers/GSliderCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"

#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GTextLayout.h>

// Measures and draws a text item of a slider. GetItemSize and PaintItem both take their font from
// SliderTextFont, so the measured size fits the font that is drawn. PaintItem gets a state from
// ItemColorState, picks colours and combines by it, and draws one layout up to twice, changing
// only the text effect in between.
THEME_IMPLEMENT_CLASS(GSliderTextItemRenderer_Bitmap, GSliderTextItemRenderer)

namespace {

// Falls back to the default font when the property is missing or holds an object that is not a
// font, so callers get the same fallback for measuring and painting. The slider must not be null.
const GFont* SliderTextFont(const GSliderCtrl* slider)
{
    GObject* object = slider->GetPropertyObject(GFC_Control_Slider_Font_Text);
    const GFont* font = object ? static_cast<const GFont*>(object->CastToClass(GFont::StaticType()->classId)) : nullptr;
    return font ? font : GDefaultFont();
}

GSliderTextItem* AsTextItem(GCtrl* item)
{
    return item ? static_cast<GSliderTextItem*>(item->CastToClass(GSliderTextItem::StaticType()->classId)) : nullptr;
}

// The colour of state j from a Default, Disable, Winoff, WinoffDisable family; an unset entry of an item that
// is not both enabled and in an active window takes the Default entry.
GColor SliderItemColor(const GSliderCtrl* slider, const uint16_t (&ids)[4], int j)
{
    GColor color = 0;
    // For j = 0 a second lookup would only repeat the first, so it is skipped. For j = 3, an unset
    // WinoffDisable entry leads to the Default entry, not to Disable or Winoff.
    if (!slider->GetPropertyColor(ids[j], color) && j != 0)
        slider->GetPropertyColor(ids[0], color);
    return color;
}

} // namespace

bool GSliderTextItemRenderer_Bitmap::GetItemSize(GSize& out, GSliderCtrl* slider, GCtrl* item)
{
    GSliderTextItem* text = AsTextItem(item);
    if (!slider || !text)
        return false;
    // The rectangle is close to the largest an int can describe, so its width does not limit the
    // text. With inclusive edges the width is 0x7FFFFFFD + 1 = 0x7FFFFFFE, which still fits in 32
    // signed bits.
    GTextLayout layout(text->text.GetBuffer(), static_cast<size_t>(text->text.GetLength()), SliderTextFont(slider),
                       GRect{0, 0, 0x7FFFFFFE - 1, 0x7FFFFFFE - 1}, 0x3000 | kGTextWrap);
    out = layout.Measure();
    return true;
}

bool GSliderTextItemRenderer_Bitmap::PaintItem(GDrawContext& context, GSliderCtrl* slider, GCtrl* item, uint32_t flags,
                                               const GRect& rect, const GDrawPass&)
{
    GSliderTextItem* text = AsTextItem(item);
    if (!slider || !text)
        return false;
    const GFont* font = SliderTextFont(slider);
    const int j = GSliderCtrlRenderer_Bitmap::ItemColorState(flags);
    const bool disabled = (flags & kGSliderItemDisabled) != 0;
    const uint16_t textColors[4] = {GFC_Control_Slider_Color_Text_Default, GFC_Control_Slider_Color_Text_Disable,
                                    GFC_Control_Slider_Color_Text_Winoff, GFC_Control_Slider_Color_Text_WinoffDisable};
    const uint16_t shadowColors[4] = {
        GFC_Control_Slider_Color_TextShadow_Default, GFC_Control_Slider_Color_TextShadow_Disable,
        GFC_Control_Slider_Color_TextShadow_Winoff, GFC_Control_Slider_Color_TextShadow_WinoffDisable};
    // All four start at zero, which the shadow test below reads as no shadow. The property choice
    // depends on disabled alone; an inactive window changes only the colours.
    GColorCombine textDest{0, 0}, textFactor{0, 0}, shadowDest{0, 0}, shadowFactor{0, 0};
    slider->GetPropertyCombine(disabled ? GFC_Control_Slider_Combine_Text_Disable_Dest
                                        : GFC_Control_Slider_Combine_Text_Default_Dest,
                               textDest);
    slider->GetPropertyCombine(disabled ? GFC_Control_Slider_Combine_Text_Disable_Factor
                                        : GFC_Control_Slider_Combine_Text_Default_Factor,
                               textFactor);
    slider->GetPropertyCombine(disabled ? GFC_Control_Slider_Combine_TextShadow_Disable_Dest
                                        : GFC_Control_Slider_Combine_TextShadow_Default_Dest,
                               shadowDest);
    slider->GetPropertyCombine(disabled ? GFC_Control_Slider_Combine_TextShadow_Disable_Factor
                                        : GFC_Control_Slider_Combine_TextShadow_Default_Factor,
                               shadowFactor);
    // Unlike GetItemSize, painting lays the text out inside the caller's rectangle. The same
    // layout serves shadow and text.
    GTextLayout layout(text->text.GetBuffer(), static_cast<size_t>(text->text.GetLength()), font, rect, 0x2000);
    context.PushEffect(GFx_Text);
    GTextFx& fx = context.GetTextFx();
    fx.font = font;
    fx.mask = 0xFFFFFF;
    // One nonzero operation in either shadow combine is enough to draw the shadow. It must come
    // before the text, which would otherwise be covered by it.
    if (shadowDest.colorOp || shadowDest.alphaOp || shadowFactor.colorOp || shadowFactor.alphaOp) {
        fx.color = SliderItemColor(slider, shadowColors, j);
        fx.combine = shadowDest;
        layout.Draw(context);
    }
    // Colour and combine are set again because the shadow pass may have changed them; font and
    // mask carry over.
    fx.color = SliderItemColor(slider, textColors, j);
    fx.combine = textDest;
    layout.Draw(context);
    context.PopEffect(GFx_Text);
    return true;
}
