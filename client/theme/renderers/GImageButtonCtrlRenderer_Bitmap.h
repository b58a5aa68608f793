#pragma once
// The image button look: the content; in the hit test only what the image renderer paints marks the button.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GImageButtonCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GImageButtonCtrlRenderer_Bitmap)
    GImageButtonCtrlRenderer_Bitmap() = default;
    GImageButtonCtrlRenderer_Bitmap(const GImageButtonCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    // Writes the look's defaults into the button style given in the theme's place.
    bool Install(GPropertyInterface* style, int flag) override;
};
