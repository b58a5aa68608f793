#pragma once
// The pop-up menu's background: the inner skin of its state (no fallback), else its margin strips filled
// in the inner colour; nothing with GFC_CF_MENU_NOINNERFILL. Install builds its item parts and children.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GMenuCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GMenuCtrlRenderer_Bitmap)
    GMenuCtrlRenderer_Bitmap() = default;
    GMenuCtrlRenderer_Bitmap(const GMenuCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;
};
