#pragma once
// The tool tip's renderer: a border skin over the tip and an inner skin inside its border margin (neither with
// GFC_CF_TOOLTIP_NOINNERFILL), then the tip's text through the tool tip's text renderer.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GToolTipCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GToolTipCtrlRenderer_Bitmap)
    GToolTipCtrlRenderer_Bitmap() = default;
    GToolTipCtrlRenderer_Bitmap(const GToolTipCtrlRenderer_Bitmap& other) = default;

    bool GetSize(GSize& out, int sizeKind, GCtrl* control) override;
    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;
};
