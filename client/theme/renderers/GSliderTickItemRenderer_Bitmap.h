#pragma once
// A slider tick: the tick skin of its state and orientation, else a fill in the tick colour.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GRangeCtrl.h>

class GSliderTickItemRenderer_Bitmap : public GSliderTickItemRenderer
{
public:
    THEME_DECLARE_CLASS(GSliderTickItemRenderer_Bitmap)
    GSliderTickItemRenderer_Bitmap() = default;
    GSliderTickItemRenderer_Bitmap(const GSliderTickItemRenderer_Bitmap& other) = default;

    bool PaintItem(GDrawContext& context, GSliderCtrl* slider, GCtrl* item, uint32_t flags, const GRect& rect,
                   const GDrawPass& pass) override;
};
