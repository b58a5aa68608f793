#pragma once
// The label's caption: measured and drawn in the font, colours and combines of the label's text state, with an
// optional shadow pass.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GCtrlTextRenderer.h>

class GLabelCtrlTextRenderer_Bitmap : public GCtrlTextRenderer
{
public:
    THEME_DECLARE_CLASS(GLabelCtrlTextRenderer_Bitmap)
    GLabelCtrlTextRenderer_Bitmap() = default;
    GLabelCtrlTextRenderer_Bitmap(const GLabelCtrlTextRenderer_Bitmap& other) = default;
    bool GetContentSize(GSize& out, GCtrl* control, int sizeKind) override;
    bool PaintContent(GDrawContext& context, GCtrl* control, const GRect& target, const GDrawPass& pass) override;
};
