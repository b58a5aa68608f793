#pragma once
// A slider text: measured in the slider's text font; drawn in the colours of its state, shadow first.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GRangeCtrl.h>

class GSliderTextItemRenderer_Bitmap : public GSliderTextItemRenderer
{
public:
    THEME_DECLARE_CLASS(GSliderTextItemRenderer_Bitmap)
    GSliderTextItemRenderer_Bitmap() = default;
    GSliderTextItemRenderer_Bitmap(const GSliderTextItemRenderer_Bitmap& other) = default;

    bool GetItemSize(GSize& out, GSliderCtrl* slider, GCtrl* item) override;
    bool PaintItem(GDrawContext& context, GSliderCtrl* slider, GCtrl* item, uint32_t flags, const GRect& rect,
                   const GDrawPass& pass) override;
};
