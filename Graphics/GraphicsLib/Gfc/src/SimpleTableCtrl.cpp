/*
 * Runs a table control whose cells live in a SimpleTableAccess: cell edits and queries are
 * forwarded to that access with this control as the table, while the control keeps the size modes
 * and the header records of rows and columns. NotifyTableChange is the meeting point after a
 * change: it updates the measured sizes, brings the record counts in line with the grid and then
 * hands on to the kit. Records with flag 0x10 take their size from MeasureLines, which also runs
 * on the calc-size message. The table-wide modes summarise the records and become SIZE_MIXED when
 * a record no longer agrees, so record writes and mode updates belong together.
 */
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableItem.h"

#include <gfc/GProperty.h>

#include <algorithm>
#include <climits>

KVUI_IMPLEMENT_CLASS(SimpleTableCtrl, GTableCtrl)

namespace {

// The record bits that choose how a line gets its size. ApplyMode clears the whole set before
// setting new ones, so bits of two modes never stay together; the low four alignment bits lie
// outside the mask and survive.
constexpr uint32_t kSizeModeFlags = 0x170; // 0x10, 0x20, 0x40 and 0x100

} // namespace

SimpleTableCtrl::SimpleTableCtrl(uint32_t uiFlags, uint32_t uiFlags2)
    : GTableCtrl(0x1100, GRect(), GFC_CF_FOCUSABLE, 0, GFC_Control_StandardTable_Style)
{
    // The combined flags are kept as well as passed to Init, because CalcPreferredSize, ApplyMode
    // and ConfigureNewRecord read them again later.
    m_uiSetupFlags = uiFlags | TABLE_FLAGS;
    m_uiSetupFlags2 = uiFlags2 | TABLE_FLAGS2;
    SimpleTableAccess* pkAccess = new SimpleTableAccess();
    Init(pkAccess, m_uiSetupFlags, m_uiSetupFlags2);
    // Drops the creator's reference once Init has been given the access; from here on the table is
    // what keeps it alive.
    pkAccess->Release();
}

// Takes over one reference from the caller: the access is released after Init, so a caller that
// wants to go on using it needs a reference of its own. A null access is accepted, and the
// forwarding methods then do nothing or return null.
SimpleTableCtrl::SimpleTableCtrl(SimpleTableAccess* pkAccess, uint32_t uiFlags, uint32_t uiFlags2)
    : GTableCtrl(0x1100, GRect(), GFC_CF_FOCUSABLE, 0, GFC_Control_StandardTable_Style)
{
    m_uiSetupFlags = uiFlags | TABLE_FLAGS_WITH_ACCESS;
    m_uiSetupFlags2 = uiFlags2 | TABLE_FLAGS2;
    Init(pkAccess, m_uiSetupFlags, m_uiSetupFlags2);
    ClearRecords();
    if (pkAccess)
        pkAccess->Release();
}

// Copies the settings but not the measuring state: m_kSizes, m_akModes and m_iLastOnceRowHeight
// start fresh in the copy.
SimpleTableCtrl::SimpleTableCtrl(const SimpleTableCtrl& kOther)
    : GTableCtrl(kOther), rowSizeMode(kOther.rowSizeMode), columnSizeMode(kOther.columnSizeMode),
      fixedRowHeight(kOther.fixedRowHeight), fixedColumnWidth(kOther.fixedColumnWidth),
      measureRowCount(kOther.measureRowCount), cellImageSize(kOther.cellImageSize),
      showTexts(kOther.showTexts), m_kKeptCell(kOther.m_kKeptCell), toggleMode(kOther.toggleMode),
      m_uiSetupFlags(kOther.m_uiSetupFlags), m_uiSetupFlags2(kOther.m_uiSetupFlags2)
{
    std::copy(std::begin(kOther.m_aucUnused), std::end(kOther.m_aucUnused), m_aucUnused);
    std::copy(std::begin(kOther.m_aiUnused), std::end(kOther.m_aiUnused), m_aiUnused);
    std::copy(std::begin(kOther.m_aiUnused10), std::end(kOther.m_aiUnused10), m_aiUnused10);
    std::copy(std::begin(kOther.m_aiUnused2), std::end(kOther.m_aiUnused2), m_aiUnused2);
    // Goes through the setter so that the copy holds its own reference to the shared provider; a
    // plain pointer copy would be released twice, once by each destructor.
    SetToolTipProvider(kOther.toolTipProvider);
}

SimpleTableCtrl::~SimpleTableCtrl()
{
    SetToolTipProvider(nullptr);
}

// Null when the table has no access or one of another class. The forwarding methods below rely on
// this one test, so a call on such a table is silently ignored.
SimpleTableAccess* SimpleTableCtrl::GetSimpleAccess() const
{
    return KvUI_Cast<SimpleTableAccess>(GetAccess());
}

void SimpleTableCtrl::SetToolTipProvider(SimpleTableToolTipProvider* pkProvider)
{
    // The new reference is taken before the old one is dropped. If the same provider is set again
    // while this table holds its last reference, the reverse order would destroy it before it was
    // stored.
    if (pkProvider)
        pkProvider->AddRef();
    SimpleTableToolTipProvider* pkOld = toolTipProvider;
    toolTipProvider = pkProvider;
    if (pkOld)
        pkOld->Release();
}

// ---- forwarding to the access ---------------------------------------------------------------------------

void SimpleTableCtrl::SetItemTemplate(SimpleTableItemBase* pkItem)
{
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->SetItemTemplate(pkItem);
}

SimpleTableItemBase* SimpleTableCtrl::CreateItem(const SimpleTableItemBase* pkItem)
{
    SimpleTableAccess* pkAccess = GetSimpleAccess();
    return pkAccess ? pkAccess->CreateItem(pkItem) : nullptr;
}

void SimpleTableCtrl::SortColumn(int iColumn, int iOrder)
{
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->SortByColumn(this, iColumn, iOrder);
}

void SimpleTableCtrl::AssignItem(int iColumn, int iRow, const SimpleTableItemBase* pkItem)
{
    // The final true asks the access to report the edit, so that records and measured sizes can
    // follow it; the other forwarded edits with this argument do the same.
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->AssignItem(this, iColumn, iRow, pkItem, true);
}

void SimpleTableCtrl::SetItem(int iColumn, int iRow, SimpleTableItemBase* pkItem)
{
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->SetItem(this, iColumn, iRow, pkItem, true);
}

SimpleTableItemBase* SimpleTableCtrl::GetItem(int iColumn, int iRow) const
{
    SimpleTableAccess* pkAccess = GetSimpleAccess();
    // The access takes a non-const table pointer even for reading, hence the cast. No reference is
    // added here for the caller.
    return pkAccess ? pkAccess->GetItem(const_cast<SimpleTableCtrl*>(this), iColumn, iRow) : nullptr;
}

void SimpleTableCtrl::SetRowItems(int iRow, const std::vector<SimpleTableItemBase*>& kItems, int iFirstColumn)
{
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->SetRowItems(this, iRow, kItems, iFirstColumn);
}

void SimpleTableCtrl::SetColumnItems(int iColumn, const std::vector<SimpleTableItemBase*>& kItems, int iFirstRow)
{
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->SetColumnItems(this, iColumn, kItems, iFirstRow);
}

void SimpleTableCtrl::SetRowTexts(int iRow, const std::vector<GString>& kTexts, int iFirstColumn)
{
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->SetRowTexts(this, iRow, kTexts, iFirstColumn);
}

void SimpleTableCtrl::SetColumnTexts(int iColumn, const std::vector<GString>& kTexts, int iFirstRow)
{
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->SetColumnTexts(this, iColumn, kTexts, iFirstRow);
}

void SimpleTableCtrl::SetRowFormattedTexts(int iRow, const std::vector<GFormattedString*>& kTexts, int iFirstColumn)
{
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->SetRowFormattedTexts(this, iRow, kTexts, iFirstColumn);
}

void SimpleTableCtrl::SetColumnFormattedTexts(int iColumn, const std::vector<GFormattedString*>& kTexts, int iFirstRow)
{
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->SetColumnFormattedTexts(this, iColumn, kTexts, iFirstRow);
}

const SimpleTableAccess::Row* SimpleTableCtrl::GetRow(int iRow) const
{
    SimpleTableAccess* pkAccess = GetSimpleAccess();
    return pkAccess ? pkAccess->GetRow(const_cast<SimpleTableCtrl*>(this), iRow) : nullptr;
}

void SimpleTableCtrl::InsertRow(int iRow, const std::vector<SimpleTableItemBase*>& kItems)
{
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->InsertRow(this, iRow, kItems, true);
}

void SimpleTableCtrl::InsertColumn(int iColumn, const std::vector<SimpleTableItemBase*>& kItems)
{
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->InsertColumn(this, iColumn, kItems, true);
}

void SimpleTableCtrl::RemoveRows(int iFirst, int iCount)
{
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->RemoveRows(this, iFirst, iCount, true);
}

void SimpleTableCtrl::RemoveColumns(int iFirst, int iCount)
{
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->RemoveColumns(this, iFirst, iCount, true);
}

void SimpleTableCtrl::Clear()
{
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->Clear(this);
}

void SimpleTableCtrl::SetDimensions(int iColumns, int iRows)
{
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        pkAccess->SetDimensions(this, iColumns, iRows);
}

namespace {

// Shared body of the six InsertRowOf and InsertColumnOf methods: make(i) supplies the item for the
// i-th given value, and the finished list goes to the access in one insert, so there is one
// notification request instead of one per cell. The access is checked first, so no items are made
// when there is no grid to take them.
template <class Make>
void InsertLineOfItems(SimpleTableCtrl& kTable, bool bRow, int iIndex, size_t uiCount, Make make)
{
    SimpleTableAccess* pkAccess = kTable.GetSimpleAccess();
    if (!pkAccess)
        return;
    std::vector<SimpleTableItemBase*> kItems;
    for (size_t i = 0; i < uiCount; ++i)
        kItems.push_back(make(i));
    if (bRow)
        pkAccess->InsertRow(&kTable, iIndex, kItems, true);
    else
        pkAccess->InsertColumn(&kTable, iIndex, kItems, true);
    // Each item came from make with one reference belonging to this function. It is dropped only
    // after the insert, when the grid has had the chance to take its own. A null entry stands for
    // an empty cell and is skipped.
    for (SimpleTableItemBase* pkItem : kItems)
        if (pkItem)
            pkItem->Release();
}

} // namespace

void SimpleTableCtrl::InsertRowOfTexts(int iRow, const std::vector<GString>& kTexts)
{
    // The lambda refers to kTexts and is called only inside this call, so the text buffers it
    // passes on are still alive.
    InsertLineOfItems(*this, true, iRow, kTexts.size(),
                      [&](size_t i) { return new SimpleTableItem(kTexts[i].GetBuffer(), nullptr, 0, 0); });
}

void SimpleTableCtrl::InsertRowOfFormattedTexts(int iRow, const std::vector<GFormattedString*>& kTexts)
{
    InsertLineOfItems(*this, true, iRow, kTexts.size(), [&](size_t i) { return new SimpleTableItem(kTexts[i], nullptr, 0, 0); });
}

void SimpleTableCtrl::InsertRowOfControls(int iRow, const std::vector<GCtrl*>& kControls)
{
    InsertLineOfItems(*this, true, iRow, kControls.size(), [&](size_t i) { return new SimpleTableItem(kControls[i], 0); });
}

void SimpleTableCtrl::InsertColumnOfTexts(int iColumn, const std::vector<GString>& kTexts)
{
    InsertLineOfItems(*this, false, iColumn, kTexts.size(),
                      [&](size_t i) { return new SimpleTableItem(kTexts[i].GetBuffer(), nullptr, 0, 0); });
}

void SimpleTableCtrl::InsertColumnOfFormattedTexts(int iColumn, const std::vector<GFormattedString*>& kTexts)
{
    InsertLineOfItems(*this, false, iColumn, kTexts.size(),
                      [&](size_t i) { return new SimpleTableItem(kTexts[i], nullptr, 0, 0); });
}

void SimpleTableCtrl::InsertColumnOfControls(int iColumn, const std::vector<GCtrl*>& kControls)
{
    InsertLineOfItems(*this, false, iColumn, kControls.size(),
                      [&](size_t i) { return new SimpleTableItem(kControls[i], 0); });
}

// ---- settings ------------------------------------------------------------------------------------------

void SimpleTableCtrl::RelayoutAll()
{
    // Kind 1 on both axes makes m_kSizes.Follow and the kit treat this as a change even though no
    // cell was edited. When the counts already match, BringRecords leaves the records alone for
    // this kind.
    NotifyTableChange(GTableChange{1, 0, 0}, GTableChange{1, 0, 0}, false);
}

// Turning the mode off does not clear the items' toggle states: GetItemToggle reports 0 meanwhile,
// and the stored states are visible again when the mode returns. ClearItemToggles works only while
// the mode is on, so call it before switching off if the states should go.
void SimpleTableCtrl::SetToggleMode(bool bOn)
{
    if ((toggleMode != 0) == bOn)
        return;
    toggleMode = bOn ? 1 : 0;
    Invalidate();
}

void SimpleTableCtrl::SetItemToggle(int iColumn, int iRow, uint32_t uiState, bool bUI)
{
    if (!toggleMode)
        return;
    SimpleTableItemBase* pkItem = GetItem(iColumn, iRow);
    // An unchanged state stops here, so a handler that sets the same state again from within the
    // message does not start an endless round of messages.
    if (!pkItem || pkItem->GetToggled() == uiState)
        return;
    // Stored before any message goes out, so handlers that ask GetItemToggle already see the new
    // state.
    pkItem->SetToggled(uiState);
    GMessage kMessage;
    kMessage.param[0] = iColumn;
    kMessage.param[1] = iRow;
    // The user data is copied into the message now, and the item is not touched after sending,
    // because a handler may replace or remove it.
    kMessage.param[2] = static_cast<intptr_t>(pkItem->GetUserData());
    kMessage.param[3] = static_cast<intptr_t>(uiState);
    // Keeps the control alive while handlers run; without it, a handler dropping the last
    // reference would leave the second send and Invalidate working on a destroyed object.
    GRef<SimpleTableCtrl> kKeep(this);
    kMessage.id = SF_SimpleTable_Message_OnItemToggle;
    SendMessage(kMessage);
    // A toggle made through the user interface sends both messages with the same parameters, the
    // general one first; a toggle set by code sends just the general one.
    if (bUI) {
        kMessage.id = SF_SimpleTable_Message_OnUIItemToggle;
        SendMessage(kMessage);
    }
    Invalidate();
}

uint32_t SimpleTableCtrl::GetItemToggle(int iColumn, int iRow) const
{
    const SimpleTableItemBase* pkItem = toggleMode ? GetItem(iColumn, iRow) : nullptr;
    return pkItem ? pkItem->GetToggled() : 0;
}

// Unlike SetItemToggle, this sends no toggle messages; it redraws once at the end, and only if
// some item was toggled.
void SimpleTableCtrl::ClearItemToggles()
{
    SimpleTableAccess* pkAccess = GetSimpleAccess();
    if (!toggleMode || !pkAccess)
        return;
    bool bChanged = false;
    for (int r = 0; r < pkAccess->GetRowCount(); ++r)
        for (int c = 0; c < pkAccess->GetColumnCount(); ++c)
            if (SimpleTableItemBase* pkItem = pkAccess->GetItem(this, c, r); pkItem && pkItem->GetToggled()) {
                pkItem->SetToggled(0);
                bChanged = true;
            }
    if (bChanged)
        Invalidate();
}

// Appends to the list without emptying it first, so a caller that reuses a vector must clear it.
// Cells come row by row: with (column 2, row 0) and (column 0, row 1) toggled, the row 0 cell is
// first.
void SimpleTableCtrl::GetToggledCells(std::vector<GTableCell>& kCells) const
{
    SimpleTableAccess* pkAccess = GetSimpleAccess();
    if (!toggleMode || !pkAccess)
        return;
    for (int r = 0; r < pkAccess->GetRowCount(); ++r)
        for (int c = 0; c < pkAccess->GetColumnCount(); ++c)
            if (const SimpleTableItemBase* pkItem = pkAccess->GetItem(nullptr, c, r); pkItem && pkItem->GetToggled()) {
                GTableCell kCell;
                kCell.column = c;
                kCell.row = r;
                kCells.push_back(kCell);
            }
}

void SimpleTableCtrl::SetShowTexts(bool bOn)
{
    if ((showTexts != 0) == bOn)
        return;
    showTexts = bOn ? 1 : 0;
    RelayoutAll();
}

void SimpleTableCtrl::SetCellImageSize(int iWidth, int iHeight)
{
    if (cellImageSize == GSize{iWidth, iHeight})
        return;
    cellImageSize = GSize{iWidth, iHeight};
    RelayoutAll();
}

void SimpleTableCtrl::SetMeasureRowCount(int iCount)
{
    if (measureRowCount == iCount)
        return;
    measureRowCount = iCount;
    RelayoutAll();
}

// Gives all columns one mode. SIZE_MIXED is refused because it is a result of differing records,
// not something a record can be set to. With no columns yet, the stored mode still decides how
// ConfigureNewRecord sets up later ones.
void SimpleTableCtrl::SetColumnSizeMode(int iMode)
{
    if (iMode == SIZE_MIXED || iMode == columnSizeMode)
        return;
    // Must be stored before the loop: ApplyMode compares each record with it and would turn the
    // table mode to SIZE_MIXED at the first column if the old mode were still there.
    columnSizeMode = iMode;
    GTableHeaderRecord kRecord;
    for (int c = 0; c < GetColumnCount(); ++c)
        if (GetColumnRecord(c, kRecord))
            ApplyMode(false, c, iMode, iMode == SIZE_FIXED ? fixedColumnWidth : kRecord.size, kRecord.value2);
    RelayoutCells();
}

void SimpleTableCtrl::SetRowSizeMode(int iMode)
{
    if (iMode == SIZE_MIXED || iMode == rowSizeMode)
        return;
    rowSizeMode = iMode;
    GTableHeaderRecord kRecord;
    for (int r = 0; r < GetRowCount(); ++r)
        if (GetRowRecord(r, kRecord))
            ApplyMode(true, r, iMode, iMode == SIZE_FIXED ? fixedRowHeight : kRecord.size, kRecord.value2);
    RelayoutCells();
}

// Has no early return for an equal width, so calling it again also brings columns that were sized
// individually back to the common width.
void SimpleTableCtrl::SetFixedColumnWidth(int iWidth)
{
    fixedColumnWidth = iWidth;
    columnSizeMode = SIZE_FIXED;
    GTableHeaderRecord kRecord;
    for (int c = 0; c < GetColumnCount(); ++c)
        if (GetColumnRecord(c, kRecord))
            ApplyMode(false, c, SIZE_FIXED, iWidth, kRecord.value2);
    RelayoutCells();
}

void SimpleTableCtrl::SetFixedRowHeight(int iHeight)
{
    fixedRowHeight = iHeight;
    rowSizeMode = SIZE_FIXED;
    GTableHeaderRecord kRecord;
    for (int r = 0; r < GetRowCount(); ++r)
        if (GetRowRecord(r, kRecord))
            ApplyMode(true, r, SIZE_FIXED, iHeight, kRecord.value2);
    RelayoutCells();
}

void SimpleTableCtrl::SetFixedCellSize(int iWidth, int iHeight)
{
    SetFixedColumnWidth(iWidth);
    SetFixedRowHeight(iHeight);
}

// Reads a mode back from a record, testing the bits in a fixed order: flags 0x120 have 0x10 clear
// and 0x20 set, which gives SIZE_WEIGHT. SIZE_CONTENT_ONCE and SIZE_MIXED never come out, since
// both exist only at table level; callers that care must allow for SIZE_CONTENT in place of the
// first.
int SimpleTableCtrl::ModeOfRecord(const GTableHeaderRecord& kRecord)
{
    if (kRecord.flags & 0x10)
        return SIZE_CONTENT;
    if (kRecord.flags & 0x20)
        return SIZE_WEIGHT;
    if (kRecord.flags & 0x40)
        return SIZE_WEIGHT2;
    return kRecord.themeSizeId ? SIZE_THEME : SIZE_FIXED;
}

// Rewrites the sizing part of one record and leaves its other flags as they were. For example,
// flags 0x1D set to SIZE_WEIGHT with size 0 become 0x0D after the mask and then 0x12D, with size 1
// and minimum 0. It does not lay out the cells; callers do that once after their last record.
void SimpleTableCtrl::ApplyMode(bool bRow, int iIndex, int iMode, int iSize, int iValue)
{
    GTableHeaderRecord kRecord;
    if (!(bRow ? GetRowRecord(iIndex, kRecord) : GetColumnRecord(iIndex, kRecord)))
        return;
    kRecord.flags &= ~kSizeModeFlags;
    kRecord.size = iSize;
    kRecord.value2 = iValue;
    kRecord.themeSizeId = 0;
    kRecord.fixedSize = -1;
    kRecord.minimum = 0;
    switch (iMode) {
    case SIZE_CONTENT:
    case SIZE_CONTENT_ONCE:
        kRecord.flags |= 0x10;
        kRecord.size = 0;
        break;
    case SIZE_THEME: {
        kRecord.themeSizeId = GFC_Control_Table_Size_CellHeight;
        int32_t iTheme = 0;
        GetPropertyInt(GFC_Control_Table_Size_CellHeight, iTheme);
        kRecord.fixedSize = iTheme;
        break;
    }
    case SIZE_FIXED:
        kRecord.minimum = iSize;
        kRecord.fixedSize = iSize;
        break;
    case SIZE_WEIGHT:
        kRecord.flags |= 0x120;
        kRecord.size = std::max(iSize, 1);
        kRecord.minimum = iSize;
        break;
    case SIZE_WEIGHT2:
        kRecord.flags |= 0x140;
        // In this mode the size comes from iValue and not from iSize; 0 is raised to 1.
        kRecord.size = iValue ? iValue : 1;
        break;
    default: break;
    }
    // The mask above also removed 0x100, so the table-wide setup bit for this axis has to put it
    // back.
    if (m_uiSetupFlags2 & (bRow ? 0x80u : 0x40u))
        kRecord.flags |= 0x100;
    // The qualified name is needed: this class has its own SetRowRecord and SetColumnRecord with
    // other parameters, which hide the kit's, and which would also lay out the cells on each call.
    if (bRow)
        GTableCtrl::SetRowRecord(iIndex, kRecord);
    else
        GTableCtrl::SetColumnRecord(iIndex, kRecord);
    int32_t& iTableMode = bRow ? rowSizeMode : columnSizeMode;
    const int iReadBack = ModeOfRecord(kRecord);
    // One line that differs is enough to make the table mixed: in a SIZE_FIXED table, setting
    // column 3 to SIZE_CONTENT reads back as SIZE_CONTENT, so the mode becomes SIZE_MIXED. A
    // SIZE_CONTENT_ONCE table accepts SIZE_CONTENT, as its records cannot say more.
    const bool bSame = iReadBack == iTableMode || (iTableMode == SIZE_CONTENT_ONCE && iReadBack == SIZE_CONTENT);
    if (!bSame)
        iTableMode = SIZE_MIXED;
}

void SimpleTableCtrl::SetColumnSize(int iIndex, int iMode, int iSize, int iValue)
{
    // The clamp below needs at least one column; with none its upper bound would be -1. With four
    // columns, index -5 becomes 0 and index 9 becomes 3.
    if (GetColumnCount() == 0)
        return;
    ApplyMode(false, std::min(std::max(iIndex, 0), GetColumnCount() - 1), iMode, iSize, iValue);
    RelayoutCells();
}

void SimpleTableCtrl::SetRowSize(int iIndex, int iMode, int iSize, int iValue)
{
    if (GetRowCount() == 0)
        return;
    ApplyMode(true, std::min(std::max(iIndex, 0), GetRowCount() - 1), iMode, iSize, iValue);
    RelayoutCells();
}

// Takes the flags as given, replacing alignment and size bits together. The theme id, fixed size
// and minimum keep their former values, so a record with a theme id and no size bits still reads
// as SIZE_THEME.
void SimpleTableCtrl::SetColumnRecord(int iIndex, uint32_t uiFlags, int iSize, int iValue)
{
    GTableHeaderRecord kRecord;
    if (!GetColumnRecord(iIndex, kRecord))
        return;
    kRecord.flags = uiFlags;
    kRecord.size = iSize;
    kRecord.value2 = iValue;
    GTableCtrl::SetColumnRecord(iIndex, kRecord);
    if (ModeOfRecord(kRecord) != columnSizeMode)
        columnSizeMode = SIZE_MIXED;
    RelayoutCells();
}

void SimpleTableCtrl::SetRowRecord(int iIndex, uint32_t uiFlags, int iSize, int iValue)
{
    GTableHeaderRecord kRecord;
    if (!GetRowRecord(iIndex, kRecord))
        return;
    kRecord.flags = uiFlags;
    kRecord.size = iSize;
    kRecord.value2 = iValue;
    GTableCtrl::SetRowRecord(iIndex, kRecord);
    if (ModeOfRecord(kRecord) != rowSizeMode)
        rowSizeMode = SIZE_MIXED;
    RelayoutCells();
}

void SimpleTableCtrl::SetColumnHeaderRecord(int iIndex, const GTableHeaderRecord& kRecord)
{
    // The table mode and the layout follow only when the kit accepted the record.
    if (GTableCtrl::SetColumnRecord(iIndex, kRecord)) {
        if (ModeOfRecord(kRecord) != columnSizeMode)
            columnSizeMode = SIZE_MIXED;
        RelayoutCells();
    }
}

void SimpleTableCtrl::SetRowHeaderRecord(int iIndex, const GTableHeaderRecord& kRecord)
{
    if (GTableCtrl::SetRowRecord(iIndex, kRecord)) {
        if (ModeOfRecord(kRecord) != rowSizeMode)
            rowSizeMode = SIZE_MIXED;
        RelayoutCells();
    }
}

bool SimpleTableCtrl::GetColumnHeaderRecord(int iIndex, GTableHeaderRecord& kOut) const
{
    return GetColumnRecord(iIndex, kOut);
}

void SimpleTableCtrl::SetColumnCaption(int iIndex, const char16_t* pcText)
{
    GTableHeaderRecord kRecord;
    if (!GetColumnRecord(iIndex, kRecord))
        return;
    kRecord.caption = GString(pcText ? pcText : u"");
    // A text caption replaces an image, so the image is cleared; the image setters, in contrast,
    // leave the text in the record. A null text becomes an empty caption.
    kRecord.image = nullptr;
    GTableCtrl::SetColumnRecord(iIndex, kRecord);
}

void SimpleTableCtrl::SetRowCaption(int iIndex, const char16_t* pcText)
{
    GTableHeaderRecord kRecord;
    if (!GetRowRecord(iIndex, kRecord))
        return;
    kRecord.caption = GString(pcText ? pcText : u"");
    kRecord.image = nullptr;
    GTableCtrl::SetRowRecord(iIndex, kRecord);
}

void SimpleTableCtrl::SetColumnCaptions(const std::vector<GString>& kTexts)
{
    // Stops at the shorter of the two counts: surplus texts are ignored and columns without a text
    // keep their caption.
    for (int i = 0; i < GetColumnCount() && static_cast<size_t>(i) < kTexts.size(); ++i)
        SetColumnCaption(i, kTexts[static_cast<size_t>(i)].GetBuffer());
}

void SimpleTableCtrl::SetRowCaptions(const std::vector<GString>& kTexts)
{
    for (int i = 0; i < GetRowCount() && static_cast<size_t>(i) < kTexts.size(); ++i)
        SetRowCaption(i, kTexts[static_cast<size_t>(i)].GetBuffer());
}

void SimpleTableCtrl::SetColumnCaptionImage(int iIndex, GBitmap* pkImage)
{
    GTableHeaderRecord kRecord;
    if (!GetColumnRecord(iIndex, kRecord))
        return;
    kRecord.image = pkImage;
    GTableCtrl::SetColumnRecord(iIndex, kRecord);
}

void SimpleTableCtrl::SetRowCaptionImage(int iIndex, GBitmap* pkImage)
{
    GTableHeaderRecord kRecord;
    if (!GetRowRecord(iIndex, kRecord))
        return;
    kRecord.image = pkImage;
    GTableCtrl::SetRowRecord(iIndex, kRecord);
}

void SimpleTableCtrl::SetColumnAlignment(int iIndex, uint32_t uiBits)
{
    GTableHeaderRecord kRecord;
    if (!GetColumnRecord(iIndex, kRecord))
        return;
    // Replaces just the low four bits and cuts the argument to them, so an alignment cannot
    // disturb the size mode: flags 0x12D with bits 0x13 give 0x123.
    kRecord.flags = (kRecord.flags & ~0xFu) | (uiBits & 0xFu);
    GTableCtrl::SetColumnRecord(iIndex, kRecord);
}

void SimpleTableCtrl::SetRowAlignment(int iIndex, uint32_t uiBits)
{
    GTableHeaderRecord kRecord;
    if (!GetRowRecord(iIndex, kRecord))
        return;
    kRecord.flags = (kRecord.flags & ~0xFu) | (uiBits & 0xFu);
    GTableCtrl::SetRowRecord(iIndex, kRecord);
}

void SimpleTableCtrl::SetColumnFlag100(int iIndex, bool bOn)
{
    GTableHeaderRecord kRecord;
    if (!GetColumnRecord(iIndex, kRecord) || ((kRecord.flags & 0x100) != 0) == bOn)
        return;
    kRecord.flags = bOn ? (kRecord.flags | 0x100) : (kRecord.flags & ~0x100u);
    GTableCtrl::SetColumnRecord(iIndex, kRecord);
    RelayoutCells();
}

// ---- kit slots -----------------------------------------------------------------------------------------

int SimpleTableCtrl::MeasuredSize(SimpleTableAccess& kAccess, bool bRow, int iIndex)
{
    return bRow ? m_kSizes.RowHeight(kAccess, this, iIndex) : m_kSizes.ColumnWidth(kAccess, this, iIndex);
}

// Writes measured sizes into the records with flag 0x10 and returns whether one changed, which
// tells the caller if a layout is needed. Theme and fixed tables have nothing to measure and leave
// at once; a mixed table goes on and decides record by record.
bool SimpleTableCtrl::MeasureLines(bool bRow)
{
    SimpleTableAccess* pkAccess = GetSimpleAccess();
    const int iMode = bRow ? rowSizeMode : columnSizeMode;
    if (!pkAccess || iMode == SIZE_THEME || iMode == SIZE_FIXED)
        return false;
    const int iCount = bRow ? GetRowCount() : GetColumnCount();
    // Rows above the first one a change touched keep their measured size; columns are few and always checked.
    int iFirst = bRow ? m_kSizes.TakeFirstChangedRow() : 0;
    int iOnce = -1;
    if (iMode == SIZE_CONTENT_ONCE) {
        iOnce = MeasuredSize(*pkAccess, bRow, 0);
        // All content rows share the height of row 0 in this mode. If that height went from 18 to
        // 22, rows above the first changed one hold the old 18 too, so the pass has to start from
        // 0.
        if (bRow && iOnce != m_iLastOnceRowHeight)
            iFirst = 0;
        if (bRow)
            m_iLastOnceRowHeight = iOnce;
    }
    bool bChanged = false;
    for (int i = iFirst; i < iCount; ++i) {
        GTableHeaderRecord kRecord;
        // Lines sized in another way are skipped, which keeps individually fixed or weighted lines
        // of a mixed table untouched.
        if (!(bRow ? GetRowRecord(i, kRecord) : GetColumnRecord(i, kRecord)) || !(kRecord.flags & 0x10))
            continue;
        const int iSize = iMode == SIZE_CONTENT_ONCE ? iOnce : MeasuredSize(*pkAccess, bRow, i);
        // Writing only real differences lets a repeated pass return false; otherwise each
        // calc-size message would cause another layout.
        if (kRecord.size != iSize) {
            kRecord.size = iSize;
            bRow ? GTableCtrl::SetRowRecord(i, kRecord) : GTableCtrl::SetColumnRecord(i, kRecord);
            bChanged = true;
        }
    }
    return bChanged;
}

bool SimpleTableCtrl::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == GFC_Control_Message_OnCalcSizeChange) {
        // A finished provider is ended and then let go, in that order, because dropping the
        // reference may destroy it.
        if (toolTipProvider && toolTipProvider->IsFinished()) {
            toolTipProvider->End();
            SetToolTipProvider(nullptr);
        }
        // Both results are stored before they are combined: calling the two inside the || would
        // skip the rows whenever a column had changed. The sizes are brought up to date before the
        // kit handles the message below.
        const bool bColumns = MeasureLines(false);
        const bool bRows = MeasureLines(true);
        if (bColumns || bRows)
            RelayoutCells();
    }
    return GTableCtrl::HandleMessage(kMessage);
}

// Kind 4 reports no upper limit and kind 2 a size of zero; other kinds go to the base calculation
// along with the scroll bars that count.
bool SimpleTableCtrl::CalcPreferredSize(GSize& kOut, int iSizeKind)
{
    if (iSizeKind == 4) {
        kOut = GSize{INT_MAX, INT_MAX};
        return true;
    }
    if (iSizeKind == 2) {
        kOut = GSize{0, 0};
        return true;
    }
    GCtrl* apkBars[2] = {};
    int iBars = 0;
    // A bar is listed if it exists and its setup flag does not exclude it. The index advances only
    // when one is added, so a vertical bar alone sits in slot 0 and iBars is 1.
    if (GCtrl* pkH = FindChildByName("HScroll", false); pkH && !(m_uiSetupFlags & 0x10000000u))
        apkBars[iBars++] = pkH;
    if (GCtrl* pkV = FindChildByName("VScroll", false); pkV && !(m_uiSetupFlags2 & 0x1u))
        apkBars[iBars++] = pkV;
    return BaseCalcSize(kOut, iSizeKind, apkBars, iBars);
}

void SimpleTableCtrl::OnTimer(uint16_t usTimerId)
{
    // The tooltip provider gets its two timers first; if it returns false, or the timer is another
    // one, the kit handles it.
    if ((usTimerId == GFC_Control_Timer_ToolTip_Show || usTimerId == GFC_Control_Timer_ToolTip_Hide) &&
        toolTipProvider && toolTipProvider->OnToolTipTimer(this, usTimerId))
        return;
    GTableCtrl::OnTimer(usTimerId);
}

// Builds the record of a line that has just appeared, from the table mode. A mixed table has no
// single mode to follow, so its new lines use the theme size. A new column in SIZE_WEIGHT gets
// 0x0D with 0x120, that is 0x12D. Content lines leave with size 0, and BringRecords fills in the
// measured one.
void SimpleTableCtrl::ConfigureNewRecord(bool bRow, GTableHeaderRecord& kRecord)
{
    const int iMode = bRow ? rowSizeMode : columnSizeMode;
    kRecord = GTableHeaderRecord();
    const uint32_t uiLow = bRow ? 0xF : 0xD;
    switch (iMode) {
    case SIZE_THEME:
    case SIZE_MIXED: {
        kRecord.themeSizeId = GFC_Control_Table_Size_CellHeight;
        int32_t iTheme = 0;
        GetPropertyInt(GFC_Control_Table_Size_CellHeight, iTheme);
        kRecord.size = kRecord.minimum = kRecord.fixedSize = iTheme;
        kRecord.flags = uiLow;
        break;
    }
    case SIZE_FIXED: {
        const int iFixed = bRow ? fixedRowHeight : fixedColumnWidth;
        kRecord.size = kRecord.minimum = kRecord.fixedSize = iFixed;
        kRecord.flags = uiLow;
        break;
    }
    case SIZE_WEIGHT:
        kRecord.size = kRecord.minimum = 1;
        kRecord.flags = uiLow | 0x120;
        break;
    case SIZE_WEIGHT2:
        kRecord.size = 1;
        kRecord.flags = uiLow | 0x140;
        break;
    default: kRecord.flags = uiLow | 0x10; break;
    }
    if (m_uiSetupFlags2 & (bRow ? 0x80u : 0x40u))
        kRecord.flags |= 0x100;
}

// Makes the records of one axis match the grid. If the counts differ, records are added or cut; if
// they agree and the change is of kind 5, the table mode is worked out again from the records and
// content sizes are measured.
void SimpleTableCtrl::BringRecords(bool bRow, const GTableChange& kChange)
{
    SimpleTableAccess* pkAccess = GetSimpleAccess();
    if (!pkAccess)
        return;
    const int iWanted = bRow ? pkAccess->GetRowCount() : pkAccess->GetColumnCount();
    const int iHave = bRow ? GetRowCount() : GetColumnCount();
    GTableChange kEffective = kChange;
    if (iHave != iWanted && (kChange.kind == 0 || kChange.kind == 5))
        kEffective = GTableChange{1, 0, 0};
    if (iHave != iWanted) {
        if (bRow)
            SetRecordCounts(GetColumnCount(), iWanted);
        else
            SetRecordCounts(iWanted, GetRowCount());
        const int iMode = bRow ? rowSizeMode : columnSizeMode;
        int iOnce = -1;
        // Runs over the added indexes only: going from 3 to 5 rows configures rows 3 and 4, and
        // when the count shrinks the loop does not run.
        for (int i = iHave; i < iWanted; ++i) {
            GTableHeaderRecord kRecord;
            ConfigureNewRecord(bRow, kRecord);
            if (kRecord.flags & 0x10) {
                if (iMode == SIZE_CONTENT_ONCE) {
                    if (iOnce < 0)
                        iOnce = MeasuredSize(*pkAccess, bRow, 0);
                    kRecord.size = iOnce;
                } else {
                    kRecord.size = MeasuredSize(*pkAccess, bRow, i);
                }
            }
            bRow ? GTableCtrl::SetRowRecord(i, kRecord) : GTableCtrl::SetColumnRecord(i, kRecord);
        }
    } else if (kEffective.kind == 5 && iHave > 0) {
        LineModes& kModes = m_akModes[bRow ? 1 : 0];
        // Reading the modes of all records on each cell edit would be slow in a long table, so the
        // result is kept per axis and worked out again only when the record shape version has
        // moved.
        if (!kModes.known || kModes.version != GetRecordShapeVersion(bRow)) {
            kModes = LineModes{GetRecordShapeVersion(bRow), true, -1, true};
            for (int i = 0; i < iHave; ++i) {
                GTableHeaderRecord kRecord;
                if (bRow ? GetRowRecord(i, kRecord) : GetColumnRecord(i, kRecord)) {
                    const int iMode = ModeOfRecord(kRecord);
                    // The first readable record sets the common mode and a different one later
                    // clears alike: fixed, fixed, content gives alike false, and the table becomes
                    // SIZE_MIXED.
                    if (kModes.common < 0)
                        kModes.common = iMode;
                    else if (iMode != kModes.common)
                        kModes.alike = false;
                }
            }
        }
        const int iCommon = kModes.common;
        const bool bAlike = kModes.alike;
        int32_t& iTableMode = bRow ? rowSizeMode : columnSizeMode;
        if (!bAlike)
            iTableMode = SIZE_MIXED;
        else if (!(iTableMode == SIZE_CONTENT_ONCE && iCommon == SIZE_CONTENT) && iCommon >= 0)
            iTableMode = iCommon;
        // The result is not needed here, since NotifyTableChange passes the change on to the kit
        // afterwards.
        MeasureLines(bRow);
    }
}

int SimpleTableCtrl::NotifyTableChange(const GTableChange& kColumns, const GTableChange& kRows, bool bForce)
{
    // Kind 0 on both axes means nothing changed: it returns 1 without work, unless bForce asks for
    // the kit's notification anyway.
    if (kColumns.kind == 0 && kRows.kind == 0) {
        if (bForce)
            return GTableCtrl::NotifyTableChange(kColumns, kRows, bForce);
        return 1;
    }
    // The order matters: the measured sizes follow the change first, because BringRecords measures
    // through them, and the records are adjusted before the kit is told, so that it finds record
    // counts that match the grid.
    if (SimpleTableAccess* pkAccess = GetSimpleAccess())
        m_kSizes.Follow(*pkAccess, this, kColumns, kRows);
    BringRecords(true, kRows);
    BringRecords(false, kColumns);
    return GTableCtrl::NotifyTableChange(kColumns, kRows, bForce);
}
