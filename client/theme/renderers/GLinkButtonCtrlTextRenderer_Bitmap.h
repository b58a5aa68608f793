#pragma once
// The link button caption: the button caption drawn in every pass, its shadow on when any shadow combine is set.

#include "client/theme/renderers/GButtonCtrlTextRenderer_Bitmap.h"

class GLinkButtonCtrlTextRenderer_Bitmap : public GButtonCtrlTextRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GLinkButtonCtrlTextRenderer_Bitmap)
    GLinkButtonCtrlTextRenderer_Bitmap() = default;
    GLinkButtonCtrlTextRenderer_Bitmap(const GLinkButtonCtrlTextRenderer_Bitmap& other) = default;

    bool PaintContent(GDrawContext& context, GCtrl* control, const GRect& target, const GDrawPass& pass) override;
};
