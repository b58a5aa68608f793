/*
 * Column widths and row heights are answered from kept cell sizes, and a cell is measured only
 * when its size is unknown, its item differs or a change demands it. Each request first checks
 * that the grid still matches the table's properties and counts. Follow edits the grid in place
 * for row insertions, row removals and changed cells, and falls back to Forget for the rest.
 * Measure stores each measured size and corrects the extents of the cell's column and row, which
 * is what lets known extents survive a change.
 */
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableSizeCache.h"

#include "Graphics/GraphicsLib/Gfc/src/SimpleTableAccess.h"

#include <gfc/GProperty.h>

#include <algorithm>

namespace {

constexpr int kMeasureKind = 1; // the kind content-sized lines are measured with

// A range of a change clipped to the lines there are.
void Clip(int iCount, int& iFirst, int& iLength)
{
    // The start is clamped first, so the room left is never negative. With 10 lines, a change at 8
    // of length 5 becomes 8 and 2.
    iFirst = std::clamp(iFirst, 0, iCount);
    iLength = std::clamp(iLength, 0, iCount - iFirst);
}

} // namespace

void SimpleTableSizeCache::Forget(GTableCtrl* pkTable, int iColumns, int iRows)
{
    // A negative count would turn into a huge size in the casts below.
    iColumns = std::max(iColumns, 0);
    iRows = std::max(iRows, 0);
    m_kCells.assign(static_cast<size_t>(iRows), std::vector<Cell>(static_cast<size_t>(iColumns)));
    m_kColumns.assign(static_cast<size_t>(iColumns), Extent{});
    m_kRows.assign(static_cast<size_t>(iRows), Extent{});
    m_uiGeneration = GPropertyGeneration();
    // Without a table every property change counts.
    m_uiStamp = pkTable ? pkTable->GetPropertyStamp() : UINT64_MAX;
    // Row 0 makes the next TakeFirstChangedRow report the whole table as changed.
    m_iFirstChangedRow = 0;
}

bool SimpleTableSizeCache::Fresh(GTableCtrl* pkTable)
{
    // An unchanged generation settles the question without asking the table for its stamp.
    if (m_uiGeneration == GPropertyGeneration())
        return true;
    if (!pkTable || m_uiStamp != pkTable->GetPropertyStamp())
        return false;
    // Only changes that cannot reach the table: the next call asks again only when another comes.
    m_uiGeneration = GPropertyGeneration();
    return true;
}

void SimpleTableSizeCache::Check(SimpleTableAccess& kAccess, GTableCtrl* pkTable)
{
    if (!Fresh(pkTable) || static_cast<int>(m_kRows.size()) != kAccess.GetRowCount() ||
        static_cast<int>(m_kColumns.size()) != kAccess.GetColumnCount())
        Forget(pkTable, kAccess.GetColumnCount(), kAccess.GetRowCount());
}

const GSize& SimpleTableSizeCache::Measure(SimpleTableAccess& kAccess, GTableCtrl* pkTable, int iRow, int iColumn,
                                           bool bAgain)
{
    Cell& kCell = m_kCells[static_cast<size_t>(iRow)][static_cast<size_t>(iColumn)];
    const SimpleTableItemBase* pkItem = kAccess.GetItem(pkTable, iColumn, iRow);
    // Items are compared by address, so new content in the same item goes unseen here; bAgain
    // forces the measuring for that case.
    if (!bAgain && kCell.size.width >= 0 && kCell.item == pkItem)
        return kCell.size;
    const GSize kOld = kCell.size;
    kAccess.MeasureCell(kCell.size, pkTable, iColumn, iRow, kMeasureKind);
    kCell.item = pkItem;
    Extent& kColumn = m_kColumns[static_cast<size_t>(iColumn)];
    // With a known width of 80, a cell growing to 90 makes it 90, and one going from 50 to 60
    // leaves it. If a cell that was 80 shrinks to 60, the widest is now uncertain, so the column
    // must be scanned again.
    if (kColumn.known) {
        if (kCell.size.width >= kColumn.size)
            kColumn.size = kCell.size.width;
        else if (kOld.width == kColumn.size)
            kColumn.known = false;
    }
    Extent& kRow = m_kRows[static_cast<size_t>(iRow)];
    // Unlike a column, a known row is given up on any height change, which also records it for
    // TakeFirstChangedRow.
    if (kRow.known && kCell.size.height != kOld.height)
        LoseRow(iRow);
    return kCell.size;
}

void SimpleTableSizeCache::LoseRow(int iRow)
{
    m_kRows[static_cast<size_t>(iRow)].known = false;
    m_iFirstChangedRow = std::min(m_iFirstChangedRow, iRow);
}

void SimpleTableSizeCache::ChangeCells(SimpleTableAccess& kAccess, GTableCtrl* pkTable, int iFirstRow, int iRows,
                                       int iFirstColumn, int iColumns)
{
    for (int r = iFirstRow; r < iFirstRow + iRows; ++r) {
        // The row is given up before its cells are looked at, because cells merely marked unknown
        // below give no new height to compare.
        LoseRow(r);
        for (int c = iFirstColumn; c < iFirstColumn + iColumns; ++c) {
            // Tested again for each cell: measuring a shrunken widest cell can make the column
            // unknown midway, and its remaining cells are then only marked.
            if (m_kColumns[static_cast<size_t>(c)].known) {
                Measure(kAccess, pkTable, r, c, true);
                continue;
            }
            m_kCells[static_cast<size_t>(r)][static_cast<size_t>(c)].size = GSize{-1, -1};
        }
    }
}

void SimpleTableSizeCache::Follow(SimpleTableAccess& kAccess, GTableCtrl* pkTable, const GTableChange& kColumns,
                                  const GTableChange& kRows)
{
    const int iRows = kAccess.GetRowCount();
    const int iColumns = kAccess.GetColumnCount();
    const bool bFresh = Fresh(pkTable);
    const int iHaveRows = static_cast<int>(m_kRows.size());
    const int iHaveColumns = static_cast<int>(m_kColumns.size());
    // As handled below, kind 2 inserts lines, 3 removes them, 5 changes them in place and 0 leaves
    // that axis alone.
    const bool bRowsOnly = kColumns.kind == 0 && (kRows.kind == 2 || kRows.kind == 3);
    const bool bColumnsOnly = kRows.kind == 0 && (kColumns.kind == 2 || kColumns.kind == 3);
    // The last test rejects a notification with 0 on both axes, which ends in Forget.
    const bool bChange = (kRows.kind == 5 || kRows.kind == 0) && (kColumns.kind == 5 || kColumns.kind == 0) &&
                         (kRows.kind | kColumns.kind) != 0;
    if (!bFresh || !(bRowsOnly || bColumnsOnly || bChange)) {
        Forget(pkTable, iColumns, iRows);
        return;
    }
    if (bRowsOnly) {
        int iFirst = kRows.first;
        int iCount = kRows.count;
        if (kRows.kind == 2) {
            iFirst = std::clamp(iFirst, 0, iHaveRows); // the end included
            // The kept rows plus the inserted ones must give the access's count: 10 kept and 3
            // inserted need 13. Otherwise the grid has missed something and its indices cannot be
            // relied on.
            if (iCount < 0 || iHaveColumns != iColumns || iHaveRows + iCount != iRows) {
                Forget(pkTable, iColumns, iRows);
                return;
            }
            m_kCells.insert(m_kCells.begin() + iFirst, static_cast<size_t>(iCount),
                            std::vector<Cell>(static_cast<size_t>(iColumns)));
            m_kRows.insert(m_kRows.begin() + iFirst, static_cast<size_t>(iCount), Extent{});
            m_iFirstChangedRow = std::min(m_iFirstChangedRow, iFirst);
            // New cells start at width -1, which never equals a known width, so these measurements
            // can widen a column but not make it unknown. Cells in unknown columns wait until they
            // are asked for.
            for (int c = 0; c < iColumns; ++c)
                if (m_kColumns[static_cast<size_t>(c)].known)
                    for (int r = iFirst; r < iFirst + iCount; ++r)
                        Measure(kAccess, pkTable, r, c, true);
            return;
        }
        Clip(iHaveRows, iFirst, iCount);
        if (iHaveColumns != iColumns || iHaveRows - iCount != iRows) {
            Forget(pkTable, iColumns, iRows);
            return;
        }
        // This has to run before the erase, while the removed sizes can still be read. Losing a
        // cell as wide as its column leaves the widest uncertain; losing narrower ones changes
        // nothing.
        for (int c = 0; c < iColumns; ++c)
            for (int r = iFirst; r < iFirst + iCount; ++r)
                if (m_kCells[static_cast<size_t>(r)][static_cast<size_t>(c)].size.width >=
                    m_kColumns[static_cast<size_t>(c)].size)
                    m_kColumns[static_cast<size_t>(c)].known = false;
        m_kCells.erase(m_kCells.begin() + iFirst, m_kCells.begin() + iFirst + iCount);
        m_kRows.erase(m_kRows.begin() + iFirst, m_kRows.begin() + iFirst + iCount);
        // The rows behind the gap have moved up, so everything from here on counts as changed.
        m_iFirstChangedRow = std::min(m_iFirstChangedRow, iFirst);
        return;
    }
    if (bColumnsOnly) {
        // Rare: every row's cells shift, so everything is measured again.
        Forget(pkTable, iColumns, iRows);
        return;
    }
    if (iHaveRows != iRows || iHaveColumns != iColumns) {
        Forget(pkTable, iColumns, iRows);
        return;
    }
    // An axis of kind 0 is taken in full: a change to rows 2 and 3 alone covers all their columns.
    int iFirstRow = kRows.kind == 5 ? kRows.first : 0;
    int iRowCount = kRows.kind == 5 ? kRows.count : iRows;
    int iFirstColumn = kColumns.kind == 5 ? kColumns.first : 0;
    int iColumnCount = kColumns.kind == 5 ? kColumns.count : iColumns;
    Clip(iRows, iFirstRow, iRowCount);
    Clip(iColumns, iFirstColumn, iColumnCount);
    ChangeCells(kAccess, pkTable, iFirstRow, iRowCount, iFirstColumn, iColumnCount);
}

int SimpleTableSizeCache::ColumnWidth(SimpleTableAccess& kAccess, GTableCtrl* pkTable, int iColumn)
{
    // Checked before the index, since Forget may resize the grid.
    Check(kAccess, pkTable);
    if (iColumn < 0 || iColumn >= static_cast<int>(m_kColumns.size()))
        return 0;
    Extent& kColumn = m_kColumns[static_cast<size_t>(iColumn)];
    if (kColumn.known)
        return kColumn.size;
    int iWidth = 0;
    for (int r = 0; r < static_cast<int>(m_kRows.size()); ++r)
        iWidth = std::max(iWidth, Measure(kAccess, pkTable, r, iColumn, false).width);
    // Marked known only after the full scan, so Measure leaves the column's extent alone during
    // the loop.
    kColumn = Extent{iWidth, true};
    return iWidth;
}

int SimpleTableSizeCache::RowHeight(SimpleTableAccess& kAccess, GTableCtrl* pkTable, int iRow)
{
    Check(kAccess, pkTable);
    if (iRow < 0 || iRow >= static_cast<int>(m_kRows.size()))
        return 0;
    if (m_kRows[static_cast<size_t>(iRow)].known)
        return m_kRows[static_cast<size_t>(iRow)].size;
    int iHeight = 0;
    for (int c = 0; c < static_cast<int>(m_kColumns.size()); ++c)
        iHeight = std::max(iHeight, Measure(kAccess, pkTable, iRow, c, false).height);
    m_kRows[static_cast<size_t>(iRow)] = Extent{iHeight, true};
    return iHeight;
}

int SimpleTableSizeCache::TakeFirstChangedRow()
{
    const int iFirst = std::min(m_iFirstChangedRow, static_cast<int>(m_kRows.size()));
    // The row count stands for no change, and any later change lowers it again.
    m_iFirstChangedRow = static_cast<int>(m_kRows.size());
    return iFirst;
}
