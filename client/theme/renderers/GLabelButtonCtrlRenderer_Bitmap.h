#pragma once
// The label button look: the content alone; the hit test marks the content bounds within the update rectangle.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GLabelButtonCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GLabelButtonCtrlRenderer_Bitmap)
    GLabelButtonCtrlRenderer_Bitmap() = default;
    GLabelButtonCtrlRenderer_Bitmap(const GLabelButtonCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    // Writes the look's defaults into the button style given in the theme's place.
    bool Install(GPropertyInterface* style, int flag) override;
};
