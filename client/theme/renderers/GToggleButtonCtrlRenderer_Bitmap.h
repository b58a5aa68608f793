#pragma once
// The toggle button look: the control's background (unless transparent), then the content.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GToggleButtonCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GToggleButtonCtrlRenderer_Bitmap)
    GToggleButtonCtrlRenderer_Bitmap() = default;
    GToggleButtonCtrlRenderer_Bitmap(const GToggleButtonCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    // Writes the look's defaults into the button style given in the theme's place.
    bool Install(GPropertyInterface* style, int flag) override;
};
