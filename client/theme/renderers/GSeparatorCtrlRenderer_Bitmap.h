#pragma once
// The separator's renderer: a bar skin (horizontal or vertical, default or disabled, no fallback between the
// two) of the style's thickness, centred in the separator less its margin.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GSeparatorCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GSeparatorCtrlRenderer_Bitmap)
    GSeparatorCtrlRenderer_Bitmap() = default;
    GSeparatorCtrlRenderer_Bitmap(const GSeparatorCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;

    // The bar's skin and rectangle; false (nothing to do) without a skin or when the inner area is empty.
    static bool GetBar(const GCtrl* control, GCtrlBitmapSkin*& skin, GRect& bar);
};
