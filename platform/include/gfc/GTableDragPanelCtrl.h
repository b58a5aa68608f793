#pragma once
// The panel that carries dragged cells of a table under the pointer, and the indicator shown where moved
// rows or columns would go.

#include <gfc/GCtrl.h>

class GTableCtrl;

class GTableDragPanelCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GTableDragPanelCtrl)
    explicit GTableDragPanelCtrl(uint32_t flags = 0);
    GTableDragPanelCtrl(const GTableDragPanelCtrl& other) = default;

    // The table whose cells are dragged (not referenced: the table outlives its drag) and the dragged block
    // (visual indices); null ends the drag.
    void SetSource(GTableCtrl* table, int firstColumn, int firstRow, int columnCount, int rowCount);
    GTableCtrl* GetSourceTable() const { return m_pkSource; }
    int GetFirstColumn() const { return m_iFirstColumn; }
    int GetFirstRow() const { return m_iFirstRow; }
    int GetColumnCount() const { return m_iColumnCount; }
    int GetRowCount() const { return m_iRowCount; }

private:
    GTableCtrl* m_pkSource = nullptr;
    int m_iFirstColumn = 0;
    int m_iFirstRow = 0;
    int m_iColumnCount = 0;
    int m_iRowCount = 0;
};

// Orientation values: 2 between columns, 3 between rows (0 none).
inline constexpr int kGInsertIndicatorColumns = 2;
inline constexpr int kGInsertIndicatorRows = 3;

class GTableInsertIndicatorCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GTableInsertIndicatorCtrl)
    explicit GTableInsertIndicatorCtrl(uint32_t flags = 0);
    GTableInsertIndicatorCtrl(const GTableInsertIndicatorCtrl& other) = default;

    void SetOrientation(int orientation)
    {
        m_iOrientation = orientation;
        Invalidate();
    }
    int GetOrientation() const { return m_iOrientation; }

private:
    int m_iOrientation = 0;
};
