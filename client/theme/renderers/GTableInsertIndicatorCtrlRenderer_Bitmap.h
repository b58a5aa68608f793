#pragma once
// The insert indicator's renderer: the parent table's indicator skin for the indicator's orientation, else a
// double bar with small arrow heads at both ends in the indicator colour.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GTableInsertIndicatorCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GTableInsertIndicatorCtrlRenderer_Bitmap)
    GTableInsertIndicatorCtrlRenderer_Bitmap() = default;
    GTableInsertIndicatorCtrlRenderer_Bitmap(const GTableInsertIndicatorCtrlRenderer_Bitmap& other) = default;

    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
};
