/*
 * Holds a table's cells as a list of heap-allocated rows, each a vector of reference-counted item
 * pointers in which null means an empty cell. Table queries, painting and measuring look up the
 * item for a cell and hand the work to it, while a missing item gives an empty or base-class
 * answer. Edits change the rows first, then notify the table, then drop its sort marker if the
 * change may have broken the order. The edits here keep rows equally long, and code that indexes a
 * row directly relies on that. The grid owns one reference for each filled cell and one for the
 * item template.
 */
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableAccess.h"

#include "Graphics/GraphicsLib/Gfc/src/SimpleTableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableDragObject.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableItem.h"

#include <algorithm>
#include <climits>

KVUI_IMPLEMENT_CLASS(SimpleTableAccess, GTableAccess)

namespace {

// Cells may be null, so the loops that free rows can pass every slot through here without testing
// it first.
void ReleaseItem(SimpleTableItemBase* pkItem)
{
    if (pkItem)
        pkItem->Release();
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would usually
// give a negative number. Query arguments and content-size totals both depend on this.
int ClipToInt(long long llValue)
{
    return static_cast<int>(llValue > INT_MAX ? INT_MAX : llValue < INT_MIN ? INT_MIN : llValue);
}

// Theme or fixed size of a line's record by its mode; 0 for the content-sized modes.
int RecordSize(GTableCtrl* pkTable, const GTableHeaderRecord& kRecord)
{
    const int iMode = SimpleTableCtrl::ModeOfRecord(kRecord);
    if (iMode == SimpleTableCtrl::SIZE_THEME) {
        int32_t iTheme = 0;
        // When the table has no value for the theme size id, the record's fixed size serves as the
        // fallback. A negative fixed size turns into 0, which CalcContentSize reads as "this line
        // has no size of its own".
        if (pkTable->GetPropertyInt(kRecord.themeSizeId, iTheme))
            return iTheme;
        return kRecord.fixedSize > 0 ? kRecord.fixedSize : 0;
    }
    if (iMode == SimpleTableCtrl::SIZE_FIXED)
        return kRecord.fixedSize > 0 ? kRecord.fixedSize : 0;
    return 0;
}

} // namespace

// The copy gets its own row vectors but shares the items, each with one more reference. Replacing
// a cell in one grid leaves the other alone, while changing a shared item's content shows in both.
SimpleTableAccess::SimpleTableAccess(const SimpleTableAccess& kOther) : GTableAccess(kOther)
{
    for (const Row* pkRow : kOther.m_kRows) {
        Row* pkCopy = new Row(*pkRow);
        for (SimpleTableItemBase* pkItem : *pkCopy)
            if (pkItem)
                pkItem->AddRef();
        m_kRows.push_back(pkCopy);
    }
    SetItemTemplate(kOther.itemTemplate);
}

// Gives back the reference held for each filled cell before deleting its row, since the rows store
// raw pointers and deleting a vector releases nothing. The template's reference goes last.
SimpleTableAccess::~SimpleTableAccess()
{
    for (Row* pkRow : m_kRows) {
        for (SimpleTableItemBase* pkItem : *pkRow)
            ReleaseItem(pkItem);
        delete pkRow;
    }
    m_kRows.clear();
    SetItemTemplate(nullptr);
}

// ---- helpers ------------------------------------------------------------------------------------------

bool SimpleTableAccess::ClipRange(int iSize, int& iFirst, int& iCount)
{
    if (iSize <= 0 || iFirst < 0 || iCount < 1)
        return false;
    // A start beyond the end is pulled back to the last line, not refused: size 5, first 9, count
    // 2 becomes first 4, count 1. Callers therefore act on the last line in that case.
    if (iFirst >= iSize)
        iFirst = iSize - 1;
    // The sum is made in 64 bits because a caller may pass a huge count to mean "to the end": size
    // 5, first 3, count INT_MAX gives count 2 without overflow.
    if (static_cast<long long>(iFirst) + iCount > iSize)
        iCount = iSize - iFirst;
    return true;
}

// Edits may run without a table, so a null one is simply skipped. In the changes built here, kind
// 2 goes with inserted lines, 3 with removed lines and 5 with lines whose content changed,
// followed by the first index and the count. A default-constructed change stands for an axis that
// did not change.
void SimpleTableAccess::Notify(GTableCtrl* pkTable, GTableChange kColumns, GTableChange kRows)
{
    if (pkTable)
        pkTable->NotifyTableChange(kColumns, kRows, false);
}

// Editing a sorted column can leave the rows out of order, so the sort marker is dropped if its
// column lies in the half-open range: first 2 and count 3 covers columns 2, 3 and 4. The column
// stays recorded and only the order becomes 0, which means unsorted.
void SimpleTableAccess::ClearSortIn(GTableCtrl* pkTable, int iFirstColumn, int iCount)
{
    if (pkTable && pkTable->GetSortOrder() != 0 && pkTable->GetSortColumn() >= iFirstColumn &&
        static_cast<long long>(pkTable->GetSortColumn()) < static_cast<long long>(iFirstColumn) + iCount)
        pkTable->SetSortState(pkTable->GetSortColumn(), 0);
}

// Used when the sort can't be trusted whatever column it is on, for instance after a row has been
// put at an arbitrary place.
void SimpleTableAccess::ClearSort(GTableCtrl* pkTable)
{
    if (pkTable && pkTable->GetSortOrder() != 0)
        pkTable->SetSortState(pkTable->GetSortColumn(), 0);
}

// Does no range check, so callers must have validated both indices. A null item empties the cell.
void SimpleTableAccess::ReplaceItem(int iColumn, int iRow, SimpleTableItemBase* pkItem)
{
    SimpleTableItemBase*& pkSlot = (*m_kRows[static_cast<size_t>(iRow)])[static_cast<size_t>(iColumn)];
    // The new reference is taken before the old one is released. If the cell already holds this
    // very item as its sole owner, the reverse order would destroy it before it is stored again.
    if (pkItem)
        pkItem->AddRef();
    ReleaseItem(pkSlot);
    pkSlot = pkItem;
}

void SimpleTableAccess::PutText(int iColumn, int iRow, const GString* pkText, GFormattedString* pkFormatted)
{
    // An existing item is changed in place, so it keeps its identity and anyone else who holds it
    // sees the new text. Only an empty cell gets a new item. A non-null pkText selects plain text,
    // otherwise pkFormatted is used.
    if (SimpleTableItemBase* pkItem = GetItem(nullptr, iColumn, iRow)) {
        if (pkText)
            pkItem->SetText(pkText->GetBuffer());
        else
            pkItem->SetFormattedText(pkFormatted);
        return;
    }
    // The temporary only carries the text into CreateItem, which makes an item of the template's
    // type and copies from it. Storing the temporary itself would bypass the template.
    SimpleTableItem* pkTemporary = pkText ? new SimpleTableItem(pkText->GetBuffer(), nullptr, 0, 0)
                                          : new SimpleTableItem(pkFormatted, nullptr, 0, 0);
    SimpleTableItemBase* pkItem = CreateItem(pkTemporary);
    pkTemporary->Release();
    ReplaceItem(iColumn, iRow, pkItem);
    // ReplaceItem took a reference of its own, so the one from creation is given back and the cell
    // remains the owner. If CreateItem returned null, both calls accept it and the cell stays
    // empty.
    ReleaseItem(pkItem);
}

// ---- the kit's questions ------------------------------------------------------------------------------

intptr_t SimpleTableAccess::GetInfo(GTableCtrl* pkTable, int iQuery, intptr_t a, intptr_t b, void* pvOut)
{
    switch (iQuery) {
    case kGTableQueryCapabilities: {
        const SimpleTableCtrl* pkSimple = KvUI_Cast<SimpleTableCtrl>(pkTable);
        if (!pkSimple)
            return 0;
        // Neither 4 nor 8 is set in 0x1000043, so adding works like setting bits: with columns and
        // rows both in fixed mode the answer is 0x100004F.
        return 0x1000043 + (pkSimple->GetColumnSizeMode() == SimpleTableCtrl::SIZE_FIXED ? 4 : 0) +
               (pkSimple->GetRowSizeMode() == SimpleTableCtrl::SIZE_FIXED ? 8 : 0);
    }
    case kGTableQueryColumns: return GetColumnCount();
    case kGTableQueryRows: return GetRowCount();
    case kGTableQueryColumnWidth: return MeasureColumnWidth(pkTable, ClipToInt(a), 1);
    case kGTableQueryRowHeight: return MeasureRowHeight(pkTable, ClipToInt(a), 1);
    // Answers 1 even without an output pointer, in which case nothing is calculated.
    case kGTableQueryContentSize:
        if (pvOut)
            CalcContentSize(*static_cast<GSize*>(pvOut), pkTable, ClipToInt(a));
        return 1;
    case kGTableQueryCellFlags: {
        // This query passes the row in a and the column in b, whereas GetItem takes the column
        // first, hence the swapped order.
        const SimpleTableItemBase* pkItem = GetItem(pkTable, ClipToInt(b), ClipToInt(a));
        if (!pkItem)
            return 0;
        // 0x1000 is added for every cell that has an item, so a filled cell never answers 0, the
        // answer for an empty one. A hosted control adds 0x30.
        return static_cast<intptr_t>(pkItem->GetFlags() | 0x1000u | (pkItem->GetChildCtrl() ? 0x30u : 0u));
    }
    case 13:
    case 14: return 0;
    default: return GTableAccess::GetInfo(pkTable, iQuery, a, b, pvOut);
    }
}

// Moves exactly one row (iWhat 0) or one column (any other value); several indices at once are
// refused with 0. The pointers only change place, so no reference counts are touched. The table is
// not notified from here; the result 1 tells the caller that the move was made.
int SimpleTableAccess::MoveLine(GTableCtrl*, int iWhat, int iTarget, const std::vector<int>& kIndices)
{
    if (kIndices.size() != 1)
        return 0;
    const int i = kIndices[0];
    const int iCount = iWhat == 0 ? GetRowCount() : GetColumnCount();
    if (i < 0 || i >= iCount || iTarget < 0 || iTarget > iCount)
        return 0;
    // The target is an insertion point counted before the line is taken out, so it may equal the
    // line count, and it shifts down by one when the line comes from before it. With A B C D,
    // moving 1 to target 3 erases B and inserts it at 2, giving A C B D. Targets i and i + 1 both
    // leave the line where it was.
    const int iTo = i < iTarget ? iTarget - 1 : iTarget;
    if (iWhat == 0) {
        Row* pkRow = m_kRows[static_cast<size_t>(i)];
        m_kRows.erase(m_kRows.begin() + i);
        m_kRows.insert(m_kRows.begin() + iTo, pkRow);
    } else {
        for (Row* pkRow : m_kRows) {
            SimpleTableItemBase* pkItem = (*pkRow)[static_cast<size_t>(i)];
            pkRow->erase(pkRow->begin() + i);
            pkRow->insert(pkRow->begin() + iTo, pkItem);
        }
    }
    return 1;
}

GCtrl* SimpleTableAccess::GetCellControl(GTableCtrl* pkTable, const GTableCell& kCell)
{
    const SimpleTableItemBase* pkItem = GetItem(pkTable, kCell.column, kCell.row);
    return pkItem ? pkItem->GetChildCtrl() : nullptr;
}

bool SimpleTableAccess::DrawCellItem(GTableCtrl* pkTable, GDrawContext& kContext, GTableCellState& kState)
{
    SimpleTableItemBase* pkItem = GetItem(pkTable, kState.cell.column, kState.cell.row);
    if (!pkItem)
        return GTableAccess::DrawCellItem(pkTable, kContext, kState);
    // In toggle mode the item's own toggled state decides bit 0x80, and bit 0x10 is always
    // cleared. Flags 0x13 on a toggled item become 0x83. This changes the caller's state object,
    // not a copy.
    if (const SimpleTableCtrl* pkSimple = KvUI_Cast<SimpleTableCtrl>(pkTable); pkSimple && pkSimple->GetToggleMode()) {
        kState.flags &= ~0x90u;
        if (pkItem->GetToggled())
            kState.flags |= 0x80u;
    }
    return pkItem->DrawCell(pkTable, kContext, kState);
}

void SimpleTableAccess::PrefetchCells(GTableCtrl*, const GRange& kRows, const GRange& kColumns) const
{
#if defined(__GNUC__) || defined(__clang__)
    // Every painted cell reads its row and its item (whether a control draws it); each row, its items and
    // the items themselves lie apart. Asked for level by level, their misses overlap instead of coming one
    // after the other in the cell loop.
    const int iFirst = std::max(kRows.first, 0);
    // The ranges include their last index, so the row limit is the row count minus one. A range
    // wholly outside the grid ends up with first greater than last and is dropped.
    const int iLast = std::min(kRows.last, GetRowCount() - 1);
    if (iFirst > iLast || kColumns.first > kColumns.last || kColumns.last < 0)
        return;
    for (int r = iFirst; r <= iLast; ++r)
        __builtin_prefetch(m_kRows[static_cast<size_t>(r)]);
    // Finding a row's item array means reading the vector object itself, which the pass before has
    // already requested. The third pass reads the arrays requested here.
    for (int r = iFirst; r <= iLast; ++r) {
        const Row& kRow = *m_kRows[static_cast<size_t>(r)];
        if (!kRow.empty())
            __builtin_prefetch(kRow.data());
    }
    for (int r = iFirst; r <= iLast; ++r) {
        const Row& kRow = *m_kRows[static_cast<size_t>(r)];
        // The last column was checked to be non-negative above, so the cast can't wrap, and adding
        // 1 after the cast can't overflow an int. Clipping to the row's size keeps the loop inside
        // the array.
        const size_t uiEnd = std::min(kRow.size(), static_cast<size_t>(kColumns.last) + 1);
        for (size_t c = static_cast<size_t>(std::max(kColumns.first, 0)); c < uiEnd; ++c)
            if (const SimpleTableItemBase* pkItem = kRow[c])
                pkItem->PrefetchPaintData();
    }
#else
    (void)kRows;
    (void)kColumns;
#endif
}

// Repackages the paint request as a cell state and lets DrawCellItem do the drawing. It answers
// true whatever that call returns, so an empty cell counts as handled too.
bool SimpleTableAccess::PaintCell(GTableCtrl* pkTable, GDrawContext& kContext, GTableCellPaint& kCell,
                                  const GRect& kClip, const GDrawPass&)
{
    GTableCellState kState;
    kState.cell = GTableCell{kCell.row, kCell.column};
    kState.rect = kCell.rect;
    kState.clip = kCell.rect.Intersect(kClip);
    // The mask keeps bits 0 to 4 and bit 7; 0x20, 0x40 and everything above 0xFF are not passed on
    // to the item.
    kState.flags = kCell.flags & 0x9Fu;
    kState.style = pkTable ? &pkTable->GetCellStyle() : nullptr;
    DrawCellItem(pkTable, kContext, kState);
    return true;
}

// True is returned for an empty cell as well, with a size of 0 by 0.
bool SimpleTableAccess::MeasureCellAt(GSize& kOut, GTableCtrl* pkTable, const GTableCell& kCell, int iKind)
{
    MeasureCell(kOut, pkTable, kCell.column, kCell.row, iKind);
    return true;
}

// With texts switched off, or for an empty cell, kOut is left as it was. An item with empty text
// also answers false, but by then kOut has been overwritten.
bool SimpleTableAccess::GetCellText(GTableCtrl* pkTable, const GTableCell& kCell, GString& kOut)
{
    if (const SimpleTableCtrl* pkSimple = KvUI_Cast<SimpleTableCtrl>(pkTable); pkSimple && !pkSimple->GetShowTexts())
        return false;
    const SimpleTableItemBase* pkItem = GetItem(pkTable, kCell.column, kCell.row);
    if (!pkItem)
        return false;
    kOut = pkItem->GetPlainText();
    return kOut.GetLength() != 0;
}

// Unlike GetCellImage, which lends the pointer, this adds a reference that the caller has to
// release.
GBitmap* SimpleTableAccess::GetCellImageRef(GTableCtrl* pkTable, const GTableCell& kCell)
{
    GBitmap* pkImage = GetCellImage(pkTable, kCell.column, kCell.row);
    if (pkImage)
        pkImage->AddRef();
    return pkImage;
}

void SimpleTableAccess::PlaceCellControl(GTableCtrl* pkTable, GCtrl* pkControl, const GRect& kRect)
{
    if (!pkControl)
        return;
    // A hosted control lives among the table's children while it is placed.
    if (pkTable && !pkControl->GetParentCtrl())
        pkTable->AddChild(pkControl);
    GTableAccess::PlaceCellControl(pkTable, pkControl, kRect);
}

// ---- the grid ------------------------------------------------------------------------------------------

void SimpleTableAccess::SetItemTemplate(SimpleTableItemBase* pkItem)
{
    // Adding the reference first makes it harmless to set the template that is already in use,
    // even when this grid is its only owner.
    if (pkItem)
        pkItem->AddRef();
    ReleaseItem(itemTemplate);
    itemTemplate = pkItem;
}

// The template decides the concrete type of new items, and a plain SimpleTableItem is the default.
// The caller owns the returned reference and must release it after storing the item, as PutText
// and AssignItem do. The result can be null when memory runs out.
SimpleTableItemBase* SimpleTableAccess::CreateItem(const SimpleTableItemBase* pkItem)
{
    SimpleTableItemBase* pkNew = itemTemplate ? itemTemplate->CreateNew() : new (std::nothrow) SimpleTableItem();
    if (pkNew && pkItem)
        pkNew->CopyFrom(pkItem);
    return pkNew;
}

// An index out of range and an empty cell both give null, so callers need a single test. The
// pointer is borrowed and stays valid only as long as something holds a reference to the item.
SimpleTableItemBase* SimpleTableAccess::GetItem(GTableCtrl*, int iColumn, int iRow) const
{
    if (iRow < 0 || iColumn < 0 || iRow >= GetRowCount())
        return nullptr;
    const Row& kRow = *m_kRows[static_cast<size_t>(iRow)];
    return static_cast<size_t>(iColumn) < kRow.size() ? kRow[static_cast<size_t>(iColumn)] : nullptr;
}

// Stores the given item itself and takes its own reference, so one item can sit in several cells;
// a null item empties the cell.
void SimpleTableAccess::SetItem(GTableCtrl* pkTable, int iColumn, int iRow, SimpleTableItemBase* pkItem, bool bNotify)
{
    if (iRow < 0 || iColumn < 0 || iRow >= GetRowCount() || iColumn >= GetColumnCount())
        return;
    ReplaceItem(iColumn, iRow, pkItem);
    if (bNotify)
        Notify(pkTable, GTableChange{5, iColumn, 1}, GTableChange{5, iRow, 1});
    // This runs even when bNotify is false, because suppressing the notification doesn't keep the
    // column in order.
    ClearSortIn(pkTable, iColumn, 1);
}

// Copies content where SetItem shares the item: later changes to pkItem's own content are not
// picked up here. An item already in the cell is overwritten in place and keeps its identity.
void SimpleTableAccess::AssignItem(GTableCtrl* pkTable, int iColumn, int iRow, const SimpleTableItemBase* pkItem,
                                   bool bNotify)
{
    if (iRow < 0 || iColumn < 0 || iRow >= GetRowCount() || iColumn >= GetColumnCount())
        return;
    if (SimpleTableItemBase* pkExisting = GetItem(pkTable, iColumn, iRow)) {
        pkExisting->CopyFrom(pkItem);
        if (bNotify)
            Notify(pkTable, GTableChange{5, iColumn, 1}, GTableChange{5, iRow, 1});
        ClearSortIn(pkTable, iColumn, 1);
        return;
    }
    SimpleTableItemBase* pkCopy = CreateItem(pkItem);
    SetItem(pkTable, iColumn, iRow, pkCopy, bNotify);
    ReleaseItem(pkCopy);
}

// Shared loop behind the row and column setters. With bRow set, iLine is a row and writing runs
// across columns from iFirst; otherwise iLine is a column and writing runs down the rows. kPut
// receives the checked cell position and the index into the caller's list. The table is notified
// once, after the last cell.
void SimpleTableAccess::EditAlong(GTableCtrl* pkTable, bool bRow, int iLine, int iFirst, size_t uiGiven,
                                  const std::function<void(int iColumn, int iRow, size_t i)>& kPut)
{
    const int iLines = bRow ? GetRowCount() : GetColumnCount();
    const int iAlong = bRow ? GetColumnCount() : GetRowCount();
    if (iLine < 0 || iLine >= iLines || iFirst < 0 || iFirst >= iAlong)
        return;
    // The count is limited to what fits and the surplus is ignored: a row of 5 columns, iFirst 3
    // and 4 values writes 2. Capping at INT_MAX first keeps the cast to int in range.
    const int iCount = std::min<int>(static_cast<int>(std::min<size_t>(uiGiven, INT_MAX)), iAlong - iFirst);
    if (iCount < 1)
        return;
    for (int i = 0; i < iCount; ++i) {
        if (bRow)
            kPut(iFirst + i, iLine, static_cast<size_t>(i));
        else
            kPut(iLine, iFirst + i, static_cast<size_t>(i));
    }
    if (bRow) {
        Notify(pkTable, GTableChange{5, iFirst, iCount}, GTableChange{5, iLine, 1});
        // A row edit ends the sort only if the sort column is among the cells written; changes in
        // other columns leave the marker standing.
        ClearSortIn(pkTable, iFirst, iCount);
    } else {
        Notify(pkTable, GTableChange{5, iLine, 1}, GTableChange{5, iFirst, iCount});
        ClearSortIn(pkTable, iLine, 1);
    }
}

// Null entries empty their cells. ReplaceItem adds the references, so the caller keeps and later
// releases its own.
void SimpleTableAccess::SetRowItems(GTableCtrl* pkTable, int iRow, const std::vector<SimpleTableItemBase*>& kItems,
                                    int iFirstColumn)
{
    EditAlong(pkTable, true, iRow, iFirstColumn, kItems.size(),
              [&](int c, int r, size_t i) { ReplaceItem(c, r, kItems[i]); });
}

void SimpleTableAccess::SetColumnItems(GTableCtrl* pkTable, int iColumn,
                                       const std::vector<SimpleTableItemBase*>& kItems, int iFirstRow)
{
    EditAlong(pkTable, false, iColumn, iFirstRow, kItems.size(),
              [&](int c, int r, size_t i) { ReplaceItem(c, r, kItems[i]); });
}

void SimpleTableAccess::SetRowTexts(GTableCtrl* pkTable, int iRow, const std::vector<GString>& kTexts, int iFirstColumn)
{
    EditAlong(pkTable, true, iRow, iFirstColumn, kTexts.size(),
              [&](int c, int r, size_t i) { PutText(c, r, &kTexts[i], nullptr); });
}

void SimpleTableAccess::SetRowFormattedTexts(GTableCtrl* pkTable, int iRow, const std::vector<GFormattedString*>& kTexts,
                                             int iFirstColumn)
{
    EditAlong(pkTable, true, iRow, iFirstColumn, kTexts.size(),
              [&](int c, int r, size_t i) { PutText(c, r, nullptr, kTexts[i]); });
}

void SimpleTableAccess::SetColumnTexts(GTableCtrl* pkTable, int iColumn, const std::vector<GString>& kTexts,
                                       int iFirstRow)
{
    EditAlong(pkTable, false, iColumn, iFirstRow, kTexts.size(),
              [&](int c, int r, size_t i) { PutText(c, r, &kTexts[i], nullptr); });
}

void SimpleTableAccess::SetColumnFormattedTexts(GTableCtrl* pkTable, int iColumn,
                                                const std::vector<GFormattedString*>& kTexts, int iFirstRow)
{
    EditAlong(pkTable, false, iColumn, iFirstRow, kTexts.size(),
              [&](int c, int r, size_t i) { PutText(c, r, nullptr, kTexts[i]); });
}

const SimpleTableAccess::Row* SimpleTableAccess::GetRow(GTableCtrl*, int iRow) const
{
    return iRow >= 0 && iRow < GetRowCount() ? m_kRows[static_cast<size_t>(iRow)] : nullptr;
}

void SimpleTableAccess::InsertRow(GTableCtrl* pkTable, int iRow, const std::vector<SimpleTableItemBase*>& kItems,
                                  bool bNotify)
{
    // Any index outside the grid, such as -1, means "append".
    if (iRow < 0 || iRow > GetRowCount())
        iRow = GetRowCount();
    // The first row sets the grid's width; later rows are fitted to it. With 3 columns, a list of
    // 2 items gets a null third cell, and of 5 items the last two are neither stored nor
    // referenced.
    const size_t uiColumns = m_kRows.empty() ? kItems.size() : static_cast<size_t>(GetColumnCount());
    Row* pkRow = new Row(uiColumns, nullptr);
    for (size_t i = 0; i < uiColumns && i < kItems.size(); ++i) {
        (*pkRow)[i] = kItems[i];
        if (kItems[i])
            kItems[i]->AddRef();
    }
    m_kRows.insert(m_kRows.begin() + iRow, pkRow);
    if (bNotify)
        Notify(pkTable, GTableChange{}, GTableChange{2, iRow, 1});
    ClearSort(pkTable);
}

void SimpleTableAccess::InsertColumn(GTableCtrl* pkTable, int iColumn, const std::vector<SimpleTableItemBase*>& kItems,
                                     bool bNotify)
{
    // Without rows there is nothing to hang a column on, so one empty row is made per item and the
    // new column becomes column 0. An empty list would create no rows, hence the early return.
    if (m_kRows.empty()) {
        if (kItems.empty())
            return;
        for (size_t i = 0; i < kItems.size(); ++i)
            m_kRows.push_back(new Row());
        iColumn = 0;
    } else if (iColumn < 0 || iColumn > GetColumnCount()) {
        iColumn = GetColumnCount();
    }
    for (size_t r = 0; r < m_kRows.size(); ++r) {
        // Every row must get an entry, even a null one, or the rows would differ in length. Items
        // beyond the last row are ignored.
        SimpleTableItemBase* pkItem = r < kItems.size() ? kItems[r] : nullptr;
        if (pkItem)
            pkItem->AddRef();
        m_kRows[r]->insert(m_kRows[r]->begin() + iColumn, pkItem);
    }
    if (bNotify)
        Notify(pkTable, GTableChange{2, iColumn, 1}, GTableChange{});
    ClearSort(pkTable);
}

void SimpleTableAccess::RemoveRows(GTableCtrl* pkTable, int iFirst, int iCount, bool bNotify)
{
    if (!ClipRange(GetRowCount(), iFirst, iCount))
        return;
    // Items and row objects are freed while the list still points to them; the erase that follows
    // only drops the dangling pointers. No sort is cleared, since taking rows out leaves the
    // others in order.
    for (int r = iFirst; r < iFirst + iCount; ++r) {
        for (SimpleTableItemBase* pkItem : *m_kRows[static_cast<size_t>(r)])
            ReleaseItem(pkItem);
        delete m_kRows[static_cast<size_t>(r)];
    }
    m_kRows.erase(m_kRows.begin() + iFirst, m_kRows.begin() + iFirst + iCount);
    if (bNotify)
        Notify(pkTable, GTableChange{}, GTableChange{3, iFirst, iCount});
}

void SimpleTableAccess::RemoveColumns(GTableCtrl* pkTable, int iFirst, int iCount, bool bNotify)
{
    if (!ClipRange(GetColumnCount(), iFirst, iCount))
        return;
    for (Row* pkRow : m_kRows) {
        // References are released before the erase, which would otherwise lose the only pointers
        // to them.
        for (int c = iFirst; c < iFirst + iCount; ++c)
            ReleaseItem((*pkRow)[static_cast<size_t>(c)]);
        pkRow->erase(pkRow->begin() + iFirst, pkRow->begin() + iFirst + iCount);
    }
    if (bNotify)
        Notify(pkTable, GTableChange{3, iFirst, iCount}, GTableChange{});
    ClearSortIn(pkTable, iFirst, iCount);
}

void SimpleTableAccess::Clear(GTableCtrl* pkTable)
{
    // The old row count is saved because the notification goes out after the rows are gone and
    // must still say how many were removed.
    const int iOld = GetRowCount();
    for (Row* pkRow : m_kRows) {
        for (SimpleTableItemBase* pkItem : *pkRow)
            ReleaseItem(pkItem);
        delete pkRow;
    }
    m_kRows.clear();
    Notify(pkTable, GTableChange{}, GTableChange{3, 0, iOld});
    ClearSort(pkTable);
}

void SimpleTableAccess::SetDimensions(GTableCtrl* pkTable, int iColumns, int iRows)
{
    iColumns = std::max(iColumns, 0);
    iRows = std::max(iRows, 0);
    const int iOldRows = GetRowCount();
    const int iOldColumns = GetColumnCount();
    // A grid without rows can't store a width, so when both row counts are 0 the requested column
    // count has no effect and nothing is reported.
    if (iOldRows == iRows && (iOldColumns == iColumns || iRows == 0))
        return;
    // Both changes start out as "nothing changed" and are filled in as the grid is reshaped, so
    // the table hears about it once. Going from 3 columns and 2 rows to 2 columns and 4 rows sends
    // columns {3, 2, 1} and rows {2, 2, 2}.
    GTableChange kRowChange;
    GTableChange kColumnChange;
    while (GetRowCount() > iRows) {
        for (SimpleTableItemBase* pkItem : *m_kRows.back())
            ReleaseItem(pkItem);
        delete m_kRows.back();
        m_kRows.pop_back();
    }
    if (iOldRows > iRows)
        kRowChange = GTableChange{3, iRows, iOldRows - iRows};
    // New rows start with the old width; the column loop below brings them to the new width along
    // with the existing ones.
    while (GetRowCount() < iRows)
        m_kRows.push_back(new Row(static_cast<size_t>(iOldColumns), nullptr));
    if (iRows > iOldRows)
        kRowChange = GTableChange{2, iOldRows, iRows - iOldRows};
    for (Row* pkRow : m_kRows) {
        // Surplus items are released one by one because resize would drop the pointers without
        // releasing them. After this loop resize can only pad with null.
        while (static_cast<int>(pkRow->size()) > iColumns) {
            ReleaseItem(pkRow->back());
            pkRow->pop_back();
        }
        pkRow->resize(static_cast<size_t>(iColumns), nullptr);
    }
    if (iColumns < iOldColumns)
        kColumnChange = GTableChange{3, iColumns, iOldColumns - iColumns};
    else if (iColumns > iOldColumns)
        kColumnChange = GTableChange{2, iOldColumns, iColumns - iOldColumns};
    Notify(pkTable, kColumnChange, kRowChange);
    // Added rows may belong anywhere in the order, so any sort ends. If only columns changed, the
    // sort ends just when its column is among them, and dropping rows alone keeps it.
    if (kRowChange.kind == 2)
        ClearSort(pkTable);
    else if (kColumnChange.kind != 0)
        ClearSortIn(pkTable, kColumnChange.first, kColumnChange.count);
}

// ---- measuring -----------------------------------------------------------------------------------------

void SimpleTableAccess::MeasureCell(GSize& kOut, GTableCtrl* pkTable, int iColumn, int iRow, int iKind)
{
    // Set before the lookup so that an empty cell measures 0 by 0, not whatever the caller's
    // variable held.
    kOut = GSize{0, 0};
    SimpleTableItemBase* pkItem = GetItem(pkTable, iColumn, iRow);
    if (!pkItem)
        return;
    GTableCellState kState;
    kState.cell = GTableCell{iRow, iColumn};
    // The rectangle is nearly as large as an int allows, so it doesn't constrain the item while it
    // is measured.
    kState.rect = GRect{0, 0, 2147483646, 2147483646};
    kState.clip = kState.rect;
    pkItem->MeasureCell(kOut, pkTable, kState, iKind);
}

int SimpleTableAccess::MeasureRowHeight(GTableCtrl* pkTable, int iRow, int iKind)
{
    int iHeight = 0;
    // The row check sits in the loop condition, so an invalid row simply yields 0. Otherwise each
    // cell is measured and the tallest one counts.
    for (int c = 0; iRow >= 0 && iRow < GetRowCount() && c < GetColumnCount(); ++c) {
        GSize kSize;
        MeasureCell(kSize, pkTable, c, iRow, iKind);
        iHeight = std::max(iHeight, kSize.height);
    }
    return iHeight;
}

int SimpleTableAccess::MeasureColumnWidth(GTableCtrl* pkTable, int iColumn, int iKind)
{
    int iWidth = 0;
    // Goes through all rows, so its cost grows with the table; the control's measure row count
    // limits only CalcContentSize.
    for (int r = 0; iColumn >= 0 && iColumn < GetColumnCount() && r < GetRowCount(); ++r) {
        GSize kSize;
        MeasureCell(kSize, pkTable, iColumn, r, iKind);
        iWidth = std::max(iWidth, kSize.width);
    }
    return iWidth;
}

void SimpleTableAccess::CalcContentSize(GSize& kOut, GTableCtrl* pkTable, int iKind)
{
    // Kind 4 answers with the largest possible size, even for an empty grid, so it has to come
    // before the emptiness test. Kind 2 is always 0 by 0.
    if (iKind == 4) {
        kOut = GSize{INT_MAX, INT_MAX};
        return;
    }
    kOut = GSize{0, 0};
    if (iKind == 2 || m_kRows.empty() || GetColumnCount() == 0 || !pkTable)
        return;
    const SimpleTableCtrl* pkSimple = KvUI_Cast<SimpleTableCtrl>(pkTable);
    // A positive measure row count caps the rows taken into account, and the resulting height
    // covers just those rows.
    const int iRows = pkSimple && pkSimple->GetMeasureRowCount() > 0 ? std::min(pkSimple->GetMeasureRowCount(), GetRowCount())
                                                                     : GetRowCount();
    const int iColumns = GetColumnCount();
    const int iRowMode = pkSimple ? pkSimple->GetRowSizeMode() : SimpleTableCtrl::SIZE_CONTENT;
    const int iColumnMode = pkSimple ? pkSimple->GetColumnSizeMode() : SimpleTableCtrl::SIZE_CONTENT;

    bool bFirstMeasured = false;
    GSize kFirst;
    // Cell 0,0 may be needed by the row mode, the column mode and the cell loop. It is measured on
    // first use and kept, so it is never measured twice and not at all when nobody asks.
    auto FirstCell = [&]() -> const GSize& {
        if (!bFirstMeasured) {
            MeasureCell(kFirst, pkTable, 0, 0, iKind);
            bFirstMeasured = true;
        }
        return kFirst;
    };
    GTableHeaderRecord kRecord;
    int h = 0;
    int w = 0;
    switch (iRowMode) {
    case SimpleTableCtrl::SIZE_CONTENT_ONCE: h = FirstCell().height; break;
    case SimpleTableCtrl::SIZE_THEME:
        if (pkTable->GetRowRecord(0, kRecord))
            pkTable->GetPropertyInt(kRecord.themeSizeId, h);
        break;
    case SimpleTableCtrl::SIZE_FIXED:
        if (pkTable->GetRowRecord(0, kRecord))
            h = kRecord.fixedSize;
        break;
    case SimpleTableCtrl::SIZE_WEIGHT: w = 30; break;
    default: break;
    }
    switch (iColumnMode) {
    case SimpleTableCtrl::SIZE_CONTENT_ONCE: w = FirstCell().width; break;
    case SimpleTableCtrl::SIZE_THEME:
        if (pkTable->GetColumnRecord(0, kRecord))
            pkTable->GetPropertyInt(kRecord.themeSizeId, w);
        break;
    case SimpleTableCtrl::SIZE_FIXED:
        if (pkTable->GetColumnRecord(0, kRecord))
            w = kRecord.fixedSize;
        break;
    case SimpleTableCtrl::SIZE_WEIGHT: w = 30; break;
    default: break;
    }
    // With both sizes known, no further cells need measuring: 4 columns of 80 and 100 rows of 20
    // give 320 by 2000. The products are formed in 64 bits and clipped, so a huge table can't
    // overflow into a negative size.
    if (w >= 1 && h >= 1) {
        kOut = GSize{ClipToInt(static_cast<long long>(iColumns) * w), ClipToInt(static_cast<long long>(iRows) * h)};
        return;
    }
    std::vector<int> kWidths(static_cast<size_t>(iColumns), 0);
    long long llHeight = 0;
    for (int r = 0; r < iRows; ++r) {
        // A row's own record comes first and the common height second. The result is taken out now
        // because the column loop reuses kRecord.
        int iRowHeight = pkTable->GetRowRecord(r, kRecord) ? RecordSize(pkTable, kRecord) : 0;
        if (iRowHeight <= 0)
            iRowHeight = h;
        int iLargest = 0;
        for (int c = 0; c < iColumns; ++c) {
            int iWidth = pkTable->GetColumnRecord(c, kRecord) ? RecordSize(pkTable, kRecord) : 0;
            if (iWidth <= 0)
                iWidth = w;
            int iHeight = iRowHeight;
            // A cell is measured only when its width or height is still unknown, and the
            // measurement fills in just the unknown side.
            if (iWidth <= 0 || iHeight <= 0) {
                GSize kCell;
                if (r == 0 && c == 0)
                    kCell = FirstCell();
                else
                    MeasureCell(kCell, pkTable, c, r, iKind);
                if (iWidth <= 0)
                    iWidth = kCell.width;
                if (iHeight <= 0)
                    iHeight = kCell.height;
            }
            // A column is as wide as its widest cell and a row as high as its tallest. Heights are
            // added up row by row, widths only after all rows have been seen.
            kWidths[static_cast<size_t>(c)] = std::max(kWidths[static_cast<size_t>(c)], iWidth);
            iLargest = std::max(iLargest, iHeight);
        }
        llHeight += iLargest;
    }
    long long llWidth = 0;
    for (int iWidth : kWidths)
        llWidth += iWidth;
    kOut = GSize{ClipToInt(llWidth), ClipToInt(llHeight)};
}

// ---- sort ----------------------------------------------------------------------------------------------

void SimpleTableAccess::SortByColumn(GTableCtrl* pkTable, int iColumn, int iOrder)
{
    if (!pkTable || m_kRows.empty() || m_kRows.front()->empty() || iColumn < 0)
        return;
    // A column past the end sorts by the last one, while a negative column was refused above.
    if (iColumn >= GetColumnCount())
        iColumn = GetColumnCount() - 1;
    GTableHeaderRecord kRecord;
    // Flag 0x200 in the column's record blocks sorting, and the sort state is left as it was.
    if (pkTable->GetColumnRecord(iColumn, kRecord) && (kRecord.flags & 0x200))
        return;
    SimpleTableCtrl* pkSimple = KvUI_Cast<SimpleTableCtrl>(pkTable);
    if (pkSimple)
        pkSimple->SetSortFlag();
    // Set before the order is tested, so order 0 removes the marker and leaves the rows in their
    // present sequence.
    pkTable->SetSortState(iColumn, iOrder);
    if (iOrder == 0)
        return;
    const GTableCell kCurrent = pkTable->GetCurrentCell();
    // The current row is remembered by its address: sorting moves the pointers in the list but not
    // the row objects, so the address still identifies it afterwards. An invalid current row gives
    // null and nothing is restored.
    const Row* pkCurrentRow = GetRow(pkTable, kCurrent.row);
    // Rows without a key item are the smallest, so the order is a strict weak one whatever the items hold.
    auto Compare = [&](const Row* pkA, const Row* pkB) {
        int iKey = iColumn;
        // On a tie the control names the next column to compare. The chain ends when it stays on
        // the same column or leaves the grid, and the step limit stops one that runs in circles.
        // Without a SimpleTableCtrl a tie is final.
        for (int iStep = 0; iStep < GetColumnCount(); ++iStep) {
            const SimpleTableItemBase* a = (*pkA)[static_cast<size_t>(iKey)];
            const SimpleTableItemBase* b = (*pkB)[static_cast<size_t>(iKey)];
            const int iResult = !a ? (b ? -1 : 0) : !b ? 1 : a->Compare(b);
            if (iResult != 0)
                return iResult;
            const int iNext = pkSimple ? pkSimple->NextSortColumn(iKey, iColumn) : iKey;
            if (iNext == iKey || iNext < 0 || iNext >= GetColumnCount())
                return 0;
            iKey = iNext;
        }
        return 0;
    };
    std::sort(m_kRows.begin(), m_kRows.end(), [&](const Row* pkA, const Row* pkB) {
        const int iResult = Compare(pkA, pkB);
        // Order 1 is ascending, any other non-zero order descending. Descending tests for a
        // positive result instead of negating the ascending test, because equal rows would then
        // each come before the other, which std::sort forbids. Rows that tie may end up in any
        // sequence.
        return iOrder == 1 ? iResult < 0 : iResult > 0;
    });
    Notify(pkTable, GTableChange{}, GTableChange{5, 0, GetRowCount()});
    if (pkCurrentRow)
        for (int r = 0; r < GetRowCount(); ++r)
            if (m_kRows[static_cast<size_t>(r)] == pkCurrentRow) {
                // The selection follows its row to the new position. This comes after the
                // notification, so the table already knows that the rows have changed.
                pkTable->SetCurrentCell(r, kCurrent.column);
                break;
            }
}

GBitmap* SimpleTableAccess::GetCellImage(GTableCtrl* pkTable, int iColumn, int iRow)
{
    SimpleTableItemBase* pkItem = GetItem(pkTable, iColumn, iRow);
    return pkItem ? pkItem->GetImage(pkTable) : nullptr;
}

// An empty cell answers 0; otherwise the item itself replies.
intptr_t SimpleTableAccess::QueryCellAt(GTableCtrl* pkTable, const GTableCell& kCell)
{
    SimpleTableItemBase* pkItem = GetItem(pkTable, kCell.column, kCell.row);
    return pkItem ? pkItem->QueryCell(pkTable, kCell) : 0;
}

SimpleTableDragObject* SimpleTableAccess::CreateDragObject(GTableCtrl* pkTable)
{
    const GTableCell kCurrent = pkTable ? pkTable->GetCurrentCell() : GTableCell{};
    const SimpleTableCtrl* pkSimple = KvUI_Cast<SimpleTableCtrl>(pkTable);
    // Bits 12 and 13 of the table flags are passed on as separate 0 or 1 values: flags 0x1000 give
    // 1 and 0, flags 0x3000 give 1 and 1. Other kinds of table give 0 for both. The drag object
    // records the current cell's indices, not its item, and the result is null if memory runs out.
    const uint32_t uiFlags = pkSimple ? pkSimple->GetTableFlags() : 0;
    return new (std::nothrow) SimpleTableDragObject(kCurrent.column, kCurrent.row, (uiFlags >> 12) & 1,
                                                    (uiFlags >> 13) & 1);
}
