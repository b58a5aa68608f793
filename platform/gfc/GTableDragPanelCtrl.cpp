// The table's drag panel and insert indicator.

#include <gfc/GTableDragPanelCtrl.h>

#include "platform/gfc/KitTables.h"

// Records which table, and which block of its columns and rows, the drag panel stands for, and
// invalidates the panel whenever that source is set.
GFC_IMPLEMENT_TYPE(GTableDragPanelCtrl)
GFC_IMPLEMENT_TYPE(GTableInsertIndicatorCtrl)

GTableDragPanelCtrl::GTableDragPanelCtrl(uint32_t flags) : GCtrl(0x1100, GRect(), flags)
{
}

void GTableDragPanelCtrl::SetSource(GTableCtrl* table, int firstColumn, int firstRow, int columnCount, int rowCount)
{
    m_pkSource = table;
    m_iFirstColumn = firstColumn;
    m_iFirstRow = firstRow;
    // A negative count is stored as 0, so -1 columns gives an empty block; the first column and
    // row are kept as given.
    m_iColumnCount = columnCount > 0 ? columnCount : 0;
    m_iRowCount = rowCount > 0 ? rowCount : 0;
    Invalidate();
}

GTableInsertIndicatorCtrl::GTableInsertIndicatorCtrl(uint32_t flags) : GCtrl(0x1100, GRect(), flags)
{
}
