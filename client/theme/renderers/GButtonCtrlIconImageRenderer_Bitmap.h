#pragma once
// The button image from the theme: the button's bitmap when it has one, else the image skin of its state.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GCtrlTextRenderer.h>

class GButtonCtrlIconImageRenderer_Bitmap : public GCtrlObjectRenderer
{
public:
    THEME_DECLARE_CLASS(GButtonCtrlIconImageRenderer_Bitmap)
    GButtonCtrlIconImageRenderer_Bitmap() = default;
    GButtonCtrlIconImageRenderer_Bitmap(const GButtonCtrlIconImageRenderer_Bitmap& other) = default;

    bool GetContentSize(GSize& out, GCtrl* control, int sizeKind) override;
    bool PaintContent(GDrawContext& context, GCtrl* control, const GRect& target, const GDrawPass& pass) override;
};
