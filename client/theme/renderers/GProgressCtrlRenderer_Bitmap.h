#pragma once
// The progress bar: track, the inner part over what is not reached, the fill over what is, and the border,
// each skin of the state falling back to its Default skin; inner and fill without a skin are filled in
// their colours.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GProgressCtrl;

class GProgressCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GProgressCtrlRenderer_Bitmap)
    GProgressCtrlRenderer_Bitmap() = default;
    GProgressCtrlRenderer_Bitmap(const GProgressCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;

    struct Layout
    {
        GRect whole, inner, fill, empty;
        bool drawInner, drawFill;
        int state; // 1 disabled, plus 2 when the window is not active
    };
    static Layout LayOut(const GProgressCtrl* progress);
};
