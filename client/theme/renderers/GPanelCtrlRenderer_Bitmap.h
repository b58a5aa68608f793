#pragma once
// The panel's renderer: the inner skin of its state (painting falls back to the Default skin and then to the
// inner colour; the region takes the state's skin only), nothing at all with GFC_CF_PANEL_NOINNERFILL.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GPanelCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GPanelCtrlRenderer_Bitmap)
    GPanelCtrlRenderer_Bitmap() = default;
    GPanelCtrlRenderer_Bitmap(const GPanelCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;

    // 1 disabled, plus 2 when the window is not active.
    static int InnerState(const GCtrl* control);
};
