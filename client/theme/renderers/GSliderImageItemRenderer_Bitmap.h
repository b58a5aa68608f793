#pragma once
// A slider picture: its natural size, blitted unscaled in the image colour of its state.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GRangeCtrl.h>

class GSliderImageItemRenderer_Bitmap : public GSliderImageItemRenderer
{
public:
    THEME_DECLARE_CLASS(GSliderImageItemRenderer_Bitmap)
    GSliderImageItemRenderer_Bitmap() = default;
    GSliderImageItemRenderer_Bitmap(const GSliderImageItemRenderer_Bitmap& other) = default;

    bool GetItemSize(GSize& out, GSliderCtrl* slider, GCtrl* item) override;
    bool PaintItem(GDrawContext& context, GSliderCtrl* slider, GCtrl* item, uint32_t flags, const GRect& rect,
                   const GDrawPass& pass) override;
};
