#pragma once
// The button's bitmap: sized by the bitmap (or GFC_Control_Button_Size_Image), blitted with the enabled or
// disabled colour and combines, stretched when the target differs from its size.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GCtrlTextRenderer.h>

class GButtonCtrlImageRenderer_Bitmap : public GCtrlObjectRenderer
{
public:
    THEME_DECLARE_CLASS(GButtonCtrlImageRenderer_Bitmap)
    GButtonCtrlImageRenderer_Bitmap() = default;
    GButtonCtrlImageRenderer_Bitmap(const GButtonCtrlImageRenderer_Bitmap& other) = default;

    bool GetContentSize(GSize& out, GCtrl* control, int sizeKind) override;
    bool PaintContent(GDrawContext& context, GCtrl* control, const GRect& target, const GDrawPass& pass) override;

    // Blits the button's bitmap into the target; false without one.
    static bool BlitBitmap(GDrawContext& context, GCtrl* control, const GRect& target);
};
