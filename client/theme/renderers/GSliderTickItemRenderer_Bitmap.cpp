// The bitmap theme's slider tick.

#include "client/theme/renderers/GSliderTickItemRenderer_Bitmap.h"

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GSliderCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererParts.h"

// Draws one slider tick, by skin if there is one and as a plain fill otherwise. The paint flags
// and the slider's orientation select one of sixteen skins; when DrawSkinIfAny returns false,
// ItemColorState reduces the same flags to one of four colour and combine pairs. Skins and
// properties are looked up on the slider, and the item argument is ignored.
THEME_IMPLEMENT_CLASS(GSliderTickItemRenderer_Bitmap, GSliderTickItemRenderer)

bool GSliderTickItemRenderer_Bitmap::PaintItem(GDrawContext& context, GSliderCtrl* slider, GCtrl*, uint32_t flags,
                                               const GRect& rect, const GDrawPass& pass)
{
    if (!slider)
        return false;
    // Disabled wins over the pointer, and the pointer over the current tick.
    int state = (flags & kGSliderItemDisabled)        ? 3
                : (flags & kGSliderItemPointerInside) ? 2
                : (flags & kGSliderItemCurrent)       ? 1
                                                      : 0;
    // A tick under the pointer on a vertical slider in an inactive window gives 2 + 4 + 8 = 14.
    state += ((flags & kGSliderItemWindowActive) ? 0 : 4) + (slider->IsVertical() ? 8 : 0);
    const uint16_t skins[16] = {THEME_SLIDER_HTICK_IDS(THEME_ID_ELEMENT) THEME_SLIDER_VTICK_IDS(THEME_ID_ELEMENT)};
    if (DrawSkinIfAny(SkinOf(slider, skins[state]), slider, context, rect, pass))
        return true;
    const uint16_t colors[4] = {GFC_Control_Slider_Color_Tick_Default, GFC_Control_Slider_Color_Tick_Disable,
                                GFC_Control_Slider_Color_Tick_Winoff, GFC_Control_Slider_Color_Tick_WinoffDisable};
    const uint16_t combines[4] = {GFC_Control_Slider_Combine_Tick_Default, GFC_Control_Slider_Combine_Tick_Disable,
                                  GFC_Control_Slider_Combine_Tick_Winoff,
                                  GFC_Control_Slider_Combine_Tick_WinoffDisable};
    // The fill has no pointer or current variant, so such ticks look like ordinary enabled ones.
    const int j = GSliderCtrlRenderer_Bitmap::ItemColorState(flags);
    GCtrlRenderer_Bitmap::FillFromProperties(context, slider, colors[j], combines[j], rect);
    return true;
}
