#pragma once
// The picture control's renderer: the inner fill (whole control, the picture's area, the strips around it) and
// the picture through the style's picture renderer.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GImageCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GImageCtrlRenderer_Bitmap)
    GImageCtrlRenderer_Bitmap() = default;
    GImageCtrlRenderer_Bitmap(const GImageCtrlRenderer_Bitmap& other) = default;

    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;
};
