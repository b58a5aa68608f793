#pragma once
// The data side of a simple table: the grid of items (rows of item references, one per column, null for an
// empty cell) behind the kit's table, its edits with the kit's change notification, its measuring and its
// sort. Cells are (column, row) in the access's own operations and (row, column) where the kit asks.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableItemBase.h"

#include <gfc/GTableCtrl.h>

#include <functional>
#include <vector>

class SimpleTableDragObject;

class SimpleTableAccess : public GTableAccess
{
public:
    KVUI_DECLARE_CLASS(SimpleTableAccess)
    using Row = std::vector<SimpleTableItemBase*>;

    SimpleTableAccess() = default;
    SimpleTableAccess(const SimpleTableAccess& kOther);
    SimpleTableAccess& operator=(const SimpleTableAccess&) = delete;
    ~SimpleTableAccess() override;

    // ---- what the kit asks (kit order)
    intptr_t GetInfo(GTableCtrl* pkTable, int iQuery, intptr_t a, intptr_t b, void* pvOut) override;
    // Moves row (what 0) or column (what 1) i to before target; 1 when it moved (exactly one index i with
    // 0 <= i < count and 0 <= target <= count), else 0.
    int MoveLine(GTableCtrl* pkTable, int iWhat, int iTarget, const std::vector<int>& kIndices) override;
    GCtrl* GetCellControl(GTableCtrl* pkTable, const GTableCell& kCell) override;
    bool DrawCellItem(GTableCtrl* pkTable, GDrawContext& kContext, GTableCellState& kState) override;
    // The one way a cell is painted, under any theme: the cell's DrawCellItem (with the current 0x10, the
    // selected 0x80 and the alignment bits of the paint's flags).
    void PrefetchCells(GTableCtrl* pkTable, const GRange& kRows, const GRange& kColumns) const override;
    bool PaintCell(GTableCtrl* pkTable, GDrawContext& kContext, GTableCellPaint& kCell, const GRect& kClip,
                   const GDrawPass& kPass) override;
    bool MeasureCellAt(GSize& kOut, GTableCtrl* pkTable, const GTableCell& kCell, int iKind) override;
    bool GetCellText(GTableCtrl* pkTable, const GTableCell& kCell, GString& kOut) override;
    GBitmap* GetCellImageRef(GTableCtrl* pkTable, const GTableCell& kCell) override;
    void PlaceCellControl(GTableCtrl* pkTable, GCtrl* pkControl, const GRect& kRect) override;

    // ---- the grid
    virtual void SetItemTemplate(SimpleTableItemBase* pkItem);
    // A new item (one reference for the caller) with the given item's content, made by the template when set.
    virtual SimpleTableItemBase* CreateItem(const SimpleTableItemBase* pkItem);
    virtual void SetDimensions(GTableCtrl* pkTable, int iColumns, int iRows);
    virtual void SetItem(GTableCtrl* pkTable, int iColumn, int iRow, SimpleTableItemBase* pkItem, bool bNotify);
    virtual void AssignItem(GTableCtrl* pkTable, int iColumn, int iRow, const SimpleTableItemBase* pkItem, bool bNotify);
    // Null outside the grid (negative indexes included).
    virtual SimpleTableItemBase* GetItem(GTableCtrl* pkTable, int iColumn, int iRow) const;
    virtual void SetRowItems(GTableCtrl* pkTable, int iRow, const std::vector<SimpleTableItemBase*>& kItems,
                             int iFirstColumn);
    virtual void SetColumnItems(GTableCtrl* pkTable, int iColumn, const std::vector<SimpleTableItemBase*>& kItems,
                                int iFirstRow);
    virtual void SetRowFormattedTexts(GTableCtrl* pkTable, int iRow, const std::vector<GFormattedString*>& kTexts,
                                      int iFirstColumn);
    virtual void SetRowTexts(GTableCtrl* pkTable, int iRow, const std::vector<GString>& kTexts, int iFirstColumn);
    virtual void SetColumnFormattedTexts(GTableCtrl* pkTable, int iColumn,
                                         const std::vector<GFormattedString*>& kTexts, int iFirstRow);
    virtual void SetColumnTexts(GTableCtrl* pkTable, int iColumn, const std::vector<GString>& kTexts, int iFirstRow);
    virtual const Row* GetRow(GTableCtrl* pkTable, int iRow) const;
    virtual void InsertRow(GTableCtrl* pkTable, int iRow, const std::vector<SimpleTableItemBase*>& kItems, bool bNotify);
    virtual void InsertColumn(GTableCtrl* pkTable, int iColumn, const std::vector<SimpleTableItemBase*>& kItems,
                              bool bNotify);
    virtual void RemoveRows(GTableCtrl* pkTable, int iFirst, int iCount, bool bNotify);
    virtual void RemoveColumns(GTableCtrl* pkTable, int iFirst, int iCount, bool bNotify);
    virtual void Clear(GTableCtrl* pkTable);
    virtual void CalcContentSize(GSize& kOut, GTableCtrl* pkTable, int iKind);
    virtual void MeasureCell(GSize& kOut, GTableCtrl* pkTable, int iColumn, int iRow, int iKind);
    virtual int MeasureRowHeight(GTableCtrl* pkTable, int iRow, int iKind);
    virtual int MeasureColumnWidth(GTableCtrl* pkTable, int iColumn, int iKind);
    // Order 1 ascending, 2 (or any other but 0) descending; rows without a key item count as the smallest.
    virtual void SortByColumn(GTableCtrl* pkTable, int iColumn, int iOrder);
    virtual GBitmap* GetCellImage(GTableCtrl* pkTable, int iColumn, int iRow);
    virtual intptr_t QueryCellAt(GTableCtrl* pkTable, const GTableCell& kCell);
    // A drag object for the table's current cell (one reference for the caller).
    virtual SimpleTableDragObject* CreateDragObject(GTableCtrl* pkTable);

    int GetRowCount() const { return static_cast<int>(m_kRows.size()); }
    int GetColumnCount() const { return m_kRows.empty() ? 0 : static_cast<int>(m_kRows.front()->size()); }
    SimpleTableItemBase* GetItemTemplate() const { return itemTemplate; }

protected:
    // The range rules: a first index at or past the end becomes the last; an end past the end is cut. False
    // when nothing is left (an empty grid, a negative first index or a count below 1).
    static bool ClipRange(int iSize, int& iFirst, int& iCount);
    static void Notify(GTableCtrl* pkTable, GTableChange kColumns, GTableChange kRows);
    // The sort order goes back to 0 when the sort column lies in [first, first + count).
    static void ClearSortIn(GTableCtrl* pkTable, int iFirstColumn, int iCount);
    static void ClearSort(GTableCtrl* pkTable);
    void ReplaceItem(int iColumn, int iRow, SimpleTableItemBase* pkItem);
    // Puts the given values along a row (bRow) or down a column from the first index, within the grid, then
    // reports the changed cells and clears the sort order of the changed columns.
    void EditAlong(GTableCtrl* pkTable, bool bRow, int iLine, int iFirst, size_t uiGiven,
                   const std::function<void(int iColumn, int iRow, size_t i)>& kPut);
    // The cell's item made from a text, or the existing item given the text.
    void PutText(int iColumn, int iRow, const GString* pkText, GFormattedString* pkFormatted);

    std::vector<uint32_t> m_kUnused;
    std::vector<Row*> m_kRows;
    SimpleTableItemBase* itemTemplate = nullptr; // referenced
};
