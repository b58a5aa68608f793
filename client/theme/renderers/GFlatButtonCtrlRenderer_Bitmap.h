#pragma once
// The flat button look: the inner colour over the update rectangle (all the hit test marks), then the content.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GFlatButtonCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GFlatButtonCtrlRenderer_Bitmap)
    GFlatButtonCtrlRenderer_Bitmap() = default;
    GFlatButtonCtrlRenderer_Bitmap(const GFlatButtonCtrlRenderer_Bitmap& other) = default;

    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    // Writes the look's defaults into the button style given in the theme's place.
    bool Install(GPropertyInterface* style, int flag) override;
};
