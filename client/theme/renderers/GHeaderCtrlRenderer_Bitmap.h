#pragma once
// The header's renderer: the table renderer's region and painting; its install fills the default header
// style (or, without one, the theme's own map) with itself and the two header buttons.

#include "client/theme/renderers/GTableCtrlRenderer_Bitmap.h"

class GHeaderCtrlRenderer_Bitmap : public GTableCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GHeaderCtrlRenderer_Bitmap)
    GHeaderCtrlRenderer_Bitmap() = default;
    GHeaderCtrlRenderer_Bitmap(const GHeaderCtrlRenderer_Bitmap& other) = default;

    bool Install(GPropertyInterface* theme, int flag) override;
};
