#pragma once
// The content sizes a simple table has measured of its cells, so that a change measures again only the cells it
// touched: every cell's size with the item it was measured for, and each column's widest and each row's tallest
// cell. It follows the table's change notifications (lines inserted, removed or changed); a reset, a change it
// cannot follow (the counts do not add up) or a property change that reaches the table (GCtrl::GetPropertyStamp:
// fonts, margins and images all come from properties, a hosted control's from its own) makes it forget every size. A cell whose item was replaced without a
// notification is measured again when its row or column is measured in full.

#include <gfc/GTableCtrl.h>

#include <cstdint>
#include <vector>

class SimpleTableAccess;
class SimpleTableItemBase;

class SimpleTableSizeCache
{
public:
    // Every size unknown, at the given counts, measured from now on for the table's properties as they are.
    void Forget(GTableCtrl* pkTable, int iColumns, int iRows);
    // Follows a change the access notified; the counts are the access's after the change. Cells of columns whose
    // widest cell is known are measured at once, so that the widest stays known.
    void Follow(SimpleTableAccess& kAccess, GTableCtrl* pkTable, const GTableChange& kColumns,
                const GTableChange& kRows);
    // The widest and the tallest cell of a line (0 for an empty line or one past the grid).
    int ColumnWidth(SimpleTableAccess& kAccess, GTableCtrl* pkTable, int iColumn);
    int RowHeight(SimpleTableAccess& kAccess, GTableCtrl* pkTable, int iRow);
    // The first row whose tallest cell may have changed since the last call (the row count when none).
    int TakeFirstChangedRow();

private:
    struct Cell
    {
        const SimpleTableItemBase* item = nullptr;
        GSize size{-1, -1}; // unknown while negative
    };
    struct Extent
    {
        int size = 0;
        bool known = false;
    };
    // Whether no property change reached the table since the sizes were forgotten last.
    bool Fresh(GTableCtrl* pkTable);
    // Forgets everything when a property change reached the table since the last call, or when the access's counts
    // differ.
    void Check(SimpleTableAccess& kAccess, GTableCtrl* pkTable);
    const GSize& Measure(SimpleTableAccess& kAccess, GTableCtrl* pkTable, int iRow, int iColumn, bool bAgain);
    void ChangeCells(SimpleTableAccess& kAccess, GTableCtrl* pkTable, int iFirstRow, int iRows, int iFirstColumn,
                     int iColumns);
    void LoseRow(int iRow);

    std::vector<std::vector<Cell>> m_kCells; // by row, then column
    std::vector<Extent> m_kColumns;
    std::vector<Extent> m_kRows;
    // The property generation looked at last, and the table's property stamp when the sizes were forgotten.
    uint32_t m_uiGeneration = 0;
    uint64_t m_uiStamp = 0;
    int m_iFirstChangedRow = 0;
};
