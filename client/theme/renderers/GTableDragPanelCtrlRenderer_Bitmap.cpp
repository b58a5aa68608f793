// The bitmap theme's table drag panel renderer.

#include "client/theme/renderers/GTableDragPanelCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/GTableCtrlRenderer_Bitmap.h"

#include <gfc/GTableDragPanelCtrl.h>

// Turns a drag panel's block of cells into a TableAreaPaint for its source table and hands it to
// the table renderer's PaintTableArea. Without a panel or source table it returns false and paints
// nothing. rowY and columnX keep their zero defaults, so the block starts at the panel's own top
// left corner.
THEME_IMPLEMENT_CLASS(GTableDragPanelCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

bool GTableDragPanelCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect& area,
                                               const GDrawPass& pass)
{
    auto* panel =
        control ? static_cast<GTableDragPanelCtrl*>(control->CastToClass(GTableDragPanelCtrl::StaticType()->classId))
                : nullptr;
    if (!panel || !panel->GetSourceTable())
        return false;
    TableAreaPaint request;
    request.context = &context;
    request.table = panel->GetSourceTable();
    request.firstColumn = panel->GetFirstColumn();
    request.firstRow = panel->GetFirstRow();
    // The range is inclusive: first column 2 with 3 columns ends at 4. A count of 0 ends one
    // before the first.
    request.lastColumn = panel->GetFirstColumn() + panel->GetColumnCount() - 1;
    request.lastRow = panel->GetFirstRow() + panel->GetRowCount() - 1;
    request.clip = area;
    request.mode = kTablePaintPlainBackground;
    GTableCtrlRenderer_Bitmap::PaintTableArea(request, pass);
    return true;
}
