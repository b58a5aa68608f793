#pragma once
// The tool tip's text: laid out in the tool-tip font and the tip's text format, drawn in the tool-tip colour
// after its shadow when the shadow's destination combine is set.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GCtrlTextRenderer.h>

class GToolTipCtrlTextRenderer_Bitmap : public GCtrlTextRenderer
{
public:
    THEME_DECLARE_CLASS(GToolTipCtrlTextRenderer_Bitmap)
    GToolTipCtrlTextRenderer_Bitmap() = default;
    GToolTipCtrlTextRenderer_Bitmap(const GToolTipCtrlTextRenderer_Bitmap& other) = default;

    bool GetContentSize(GSize& out, GCtrl* control, int sizeKind) override;
    bool PaintContent(GDrawContext& context, GCtrl* control, const GRect& target, const GDrawPass& pass) override;
};
