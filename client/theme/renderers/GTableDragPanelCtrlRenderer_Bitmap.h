#pragma once
// The drag panel's renderer: the dragged block of its source table's cells, painted as the table paints them
// with the plain background fill.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GTableDragPanelCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GTableDragPanelCtrlRenderer_Bitmap)
    GTableDragPanelCtrlRenderer_Bitmap() = default;
    GTableDragPanelCtrlRenderer_Bitmap(const GTableDragPanelCtrlRenderer_Bitmap& other) = default;

    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
};
