#pragma once
// The standard button look: the state skin by the fallback walk (white without one, in every pass), then the content.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GNormalButtonCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GNormalButtonCtrlRenderer_Bitmap)
    GNormalButtonCtrlRenderer_Bitmap() = default;
    GNormalButtonCtrlRenderer_Bitmap(const GNormalButtonCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    // Writes the look's defaults into the button style given in the theme's place.
    bool Install(GPropertyInterface* style, int flag) override;
};
