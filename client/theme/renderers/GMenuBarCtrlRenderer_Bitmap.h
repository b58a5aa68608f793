#pragma once
// The menu bar's background: the inner skin of its state (no fallback), else the strips around its item
// area filled in the inner colour; nothing with GFC_CF_MENUBAR_NOINNERFILL.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GMenuBarCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GMenuBarCtrlRenderer_Bitmap)
    GMenuBarCtrlRenderer_Bitmap() = default;
    GMenuBarCtrlRenderer_Bitmap(const GMenuBarCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;
};
