#pragma once
// The link button look: the label look (its painting and region) with the link caption renderer.

#include "client/theme/renderers/GLabelButtonCtrlRenderer_Bitmap.h"

class GLinkButtonCtrlRenderer_Bitmap : public GLabelButtonCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GLinkButtonCtrlRenderer_Bitmap)
    GLinkButtonCtrlRenderer_Bitmap() = default;
    GLinkButtonCtrlRenderer_Bitmap(const GLinkButtonCtrlRenderer_Bitmap& other) = default;

    // Writes the look's defaults into the button style given in the theme's place.
    bool Install(GPropertyInterface* style, int flag) override;
};
