#pragma once
// The label's picture: its size (the style's image size, sides of 0 the bitmap's) and the blit, stretched when
// the sizes differ.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GCtrlTextRenderer.h>

class GLabelCtrlBitmapRenderer_Bitmap : public GCtrlObjectRenderer
{
public:
    THEME_DECLARE_CLASS(GLabelCtrlBitmapRenderer_Bitmap)
    GLabelCtrlBitmapRenderer_Bitmap() = default;
    GLabelCtrlBitmapRenderer_Bitmap(const GLabelCtrlBitmapRenderer_Bitmap& other) = default;
    bool GetContentSize(GSize& out, GCtrl* control, int sizeKind) override;
    bool PaintContent(GDrawContext& context, GCtrl* control, const GRect& target, const GDrawPass& pass) override;
};
