/*
 * Builds tables whose cells are child controls, and turns mouse input on those cells into hover,
 * selection and notifications. The access object owns the grid: it creates cells, moves them on
 * insert and remove, numbers them through their GCD and paints their backgrounds. The table keeps
 * the hover, selection and mark state that the access reads while painting. Input goes from a cell
 * to static table functions, which find row and column from the cell's GCD and send the table a
 * message for HandleMessage. After an edit, cells must be renumbered before their input maps
 * correctly.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Ctrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableItem.h"

#include <gfc/GEditCtrl.h>
#include <gfc/GProperty.h>

KVUI_IMPLEMENT_CLASS_2(KvUI_TableCellCtrl, GCtrl, KvUI_Base)
KVUI_IMPLEMENT_CLASS(KvUI_TableAccess, SimpleTableAccess)
KVUI_IMPLEMENT_CLASS_2(KvUI_TableCtrl, SimpleTableCtrl, KvUI_Base)

namespace {

// The top byte is the opacity: 0x33 of 0xFF is about 20 percent, 0x4C about 30. The fills are laid
// over one another, so without skin images a marked cell under the pointer gets two layers.
constexpr uint32_t MARK_COLOR = 0x33FF6600u;
constexpr uint32_t SELECTION_COLOR = 0x4CFF6600u;
constexpr uint32_t HOVER_COLOR = 0x33FF6600u;
constexpr uint32_t TABLE_BASE_COLOR = 0x1A9EC0E3u;

// The line is a parameter because __LINE__ expands where it is written: callers pass their own, so
// the log points at the failing check and not at this helper.
void TableError(const char* pcText, int iLine)
{
    WriteInterfaceErrorLog(pcText, KvUI_TableCtrl::SOURCE_FILE, iLine);
}

void SendTableMessage(KvUI_TableCtrl* pkTable, uint16_t uiId, intptr_t iParam)
{
    GMessage kMessage;
    kMessage.id = uiId;
    kMessage.param[0] = iParam;
    pkTable->SendMessage(kMessage);
}

// The push and pop must stay paired, so that the fill colour set here does not reach whatever is
// drawn next.
void FillCell(GDrawContext& kContext, const GRect& kCell, uint32_t uiColor)
{
    kContext.PushEffect(GFx_Fill);
    kContext.GetFillFx().color = uiColor;
    kContext.FillRect(kCell);
    kContext.PopEffect(GFx_Fill);
}

} // namespace

// ---- cells ------------------------------------------------------------------------------------------
KvUI_TableCellCtrl::KvUI_TableCellCtrl() : GCtrl(0x1100, GRect(), 0, 0, 0), KvUI_Base(GCD_KIND)
{
    Selectable().SetOwner(this);
}

KvUI_TableCellCtrl::KvUI_TableCellCtrl(const KvUI_TableCellCtrl& kOther) : GCtrl(kOther), KvUI_Base(kOther)
{
    // Set again for the copy, so that the owner is this cell whatever the base copy constructor
    // left there.
    Selectable().SetOwner(this);
}

KvUI_TableCellCtrl::~KvUI_TableCellCtrl()
{
    // A popup opened for this cell is closed with it; otherwise the manager would go on naming a
    // destroyed control as the popup's owner.
    if (KvUI_GFCManager::GetPopupOwner() == this)
        KvUI_GFCManager::ClosePopupOf(this);
}

// Contract for overrides: parts are numbered from 0 without gaps, and the first index past the end
// answers null. The loops over parts in this code have no other stop, so an override that does not
// end in null would make them run on, and a gap would hide the parts after it.
GCtrl* KvUI_TableCellCtrl::GetCellPart(int)
{
    return nullptr;
}

// Gives the parts the cell's GCD, but leaves each its own kind and adds its part index, so an
// event from a part still tells which cell and which part it came from. A part without KvUI_Base
// is logged and skipped, and its index stays used up.
void KvUI_TableCellCtrl::SetGCDToCellParts(const GCD& kGCD)
{
    for (int i = 0;; ++i) {
        GCtrl* pkPart = GetCellPart(i);
        if (!pkPart)
            return;
        KvUI_Base* pkBase = KvUI_Base::Of(pkPart);
        if (!pkBase) {
            TableError("SetGCDToCellParts Error!", __LINE__);
            continue;
        }
        GCD kPart = kGCD;
        kPart.m_iKind = pkBase->GetGCD().m_iKind;
        kPart.m_iPartIndex = i;
        pkBase->SetGCD(kPart);
    }
}

bool KvUI_TableCellCtrl::HandleInput(GInputMessage& kInput)
{
    // The mouse message goes to the table before the click: a release first selects the cell under
    // the pointer and then reports the click on it.
    if (Selectable().IsActive())
        KvUI_TableCtrl::OnCellPartMouseMessage(this, kInput);
    // Asked anew because the handlers run by the call above may have deactivated the cell. A
    // release outside the cell's rectangle is no click.
    if (kInput.id == GFC_Input_Mouse_Message_OnUp && GetLocalRect().Contains(kInput.x, kInput.y) &&
        Selectable().IsActive())
        KvUI_TableCtrl::SendCellClick(this, kInput.button);
    // The base handler runs first in either case; press and release then count as handled even if
    // it had no use for them.
    return GCtrl::HandleInput(kInput) || kInput.id == GFC_Input_Mouse_Message_OnDown ||
           kInput.id == GFC_Input_Mouse_Message_OnUp;
}

void KvUI_TableCellCtrl::OnShowChanged(bool bShown)
{
    GCtrl::OnShowChanged(bShown);
    // Hiding the cell takes it from under the pointer without the pointer moving, so the leave is
    // sent by hand.
    if (!bShown)
        KvUI_SendMouseLeave(this);
}

// For size kinds 1 and 2 a cell asks for the size it has now. The table sizes its lines from their
// content, so the size given to a cell is what sets its row height and column width.
bool KvUI_TableCellCtrl::CalcPreferredSize(GSize& kOut, int iSizeKind)
{
    if (iSizeKind != 1 && iSizeKind != 2)
        return GCtrl::CalcPreferredSize(kOut, iSizeKind);
    kOut = {GetWidth(), GetHeight()};
    return true;
}

// Helper for cells that ask for a constant size whatever their present one.
bool KvUI_TableCellCtrl::FixedPreferredSize(GSize& kOut, int iSizeKind, GSize kSize)
{
    // The qualified name calls this class's version directly. An override of CalcPreferredSize can
    // therefore use this helper without being called back by it.
    if (iSizeKind != 1 && iSizeKind != 2)
        return KvUI_TableCellCtrl::CalcPreferredSize(kOut, iSizeKind);
    kOut = kSize;
    return true;
}

// ---- access -----------------------------------------------------------------------------------------
KvUI_TableAccess::KvUI_TableAccess(const KvUI_TableAccess& kOther)
    : SimpleTableAccess(kOther), m_iTableType(kOther.m_iTableType), m_iColumnCount(kOther.m_iColumnCount),
      m_ucImagesLoaded(kOther.m_ucImagesLoaded)
{
    // The images are shared between the copies, so each copy takes its own reference to match the
    // releases in the destructor. The owner is not taken over from kOther.
    for (int i = 0; i < 3; ++i) {
        if ((m_apkHover[i] = kOther.m_apkHover[i]))
            m_apkHover[i]->AddRef();
        if ((m_apkSelection[i] = kOther.m_apkSelection[i]))
            m_apkSelection[i]->AddRef();
    }
}

KvUI_TableAccess::~KvUI_TableAccess()
{
    for (int i = 0; i < 3; ++i) {
        if (m_apkHover[i])
            m_apkHover[i]->Release();
        if (m_apkSelection[i])
            m_apkSelection[i]->Release();
    }
}

// Mode 1 counts rows, mode 0 counts cells that hold a control. Another mode is logged and answers
// -1, which InsertItem and RemoveItem turn into a refusal.
int32_t KvUI_TableAccess::GetItemCount(const KvUI_TableCtrl* pkTable, int32_t iMode) const
{
    if (iMode == 1)
        return GetRowCount();
    if (iMode == 0) {
        int32_t iCount = 0;
        for (int32_t r = 0; r < GetRowCount(); ++r)
            iCount += GetRowCellCount(pkTable, r);
        return iCount;
    }
    TableError("GetItemCount Error!", __LINE__);
    return -1;
}

// Counts controls, not positions: a row four positions wide with two cells answers 2. The editing
// code takes this number as the first free column, which holds as long as a row is filled from the
// left without gaps.
int32_t KvUI_TableAccess::GetRowCellCount(const KvUI_TableCtrl*, int32_t iRow) const
{
    const Row* pkRow = GetRow(nullptr, iRow);
    if (!pkRow)
        return 0;
    int32_t iCount = 0;
    for (const SimpleTableItemBase* pkItem : *pkRow)
        iCount += pkItem && pkItem->GetChildCtrl() ? 1 : 0;
    return iCount;
}

// An index of -1 means the last row, or the last filled column of the row. Other negative values
// find nothing, which is why SelectCell(-2, -2) serves as a deselect.
GCtrl* KvUI_TableAccess::GetCellControl(const KvUI_TableCtrl* pkTable, int32_t iRow, int32_t iColumn) const
{
    if (iRow == -1)
        iRow = GetRowCount() > 0 ? GetRowCount() - 1 : 0;
    // The row has to be resolved first, since the last column depends on how many cells that row
    // holds.
    if (iColumn == -1) {
        const int32_t iCells = GetRowCellCount(pkTable, iRow);
        iColumn = iCells > 0 ? iCells - 1 : 0;
    }
    // GetItem answers none for a negative index and for one past the grid.
    const SimpleTableItemBase* pkItem = GetItem(nullptr, iColumn, iRow);
    return pkItem ? pkItem->GetChildCtrl() : nullptr;
}

GCtrl* KvUI_TableAccess::GetCellByIndex(const KvUI_TableCtrl* pkTable, int32_t iIndex) const
{
    // Running index, row by row: with 4 columns, index 6 is row 1, column 2.
    if (iIndex == -1)
        return GetCellControl(pkTable, -1, -1);
    // Must come before the division: with 4 columns, index -4 would give row -1 and column 0, and
    // GetCellControl would read that as the last row.
    if (iIndex < 0)
        return nullptr;
    return GetCellControl(pkTable, iIndex / m_iColumnCount, iIndex % m_iColumnCount);
}

// Tells how cells are numbered. 1 puts the row in the main index and the column in the sub index;
// 2 puts the running index in the main index. An unknown table type gives 0, and the renumbering
// then does nothing.
int32_t KvUI_TableAccess::GetGCDMainAndSubIndexType() const
{
    switch (m_iTableType) {
    case 1:
    case 2:
    case 6:
        return 1;
    case 3:
    case 4:
        return 2;
    default:
        TableError("GetGCDMainAndSubIndexType Error!", __LINE__);
        return 0;
    }
}

// The caller owns the reference of the returned control and releases it after PutCell. A type with
// no cell control of its own gives null, which PutCell stores as an empty position.
GCtrl* KvUI_TableAccess::CreateCellControl(KvUI_TableCtrl* pkTable, int32_t)
{
    switch (m_iTableType) {
    case 3:
    case 4: {
        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(m_iTableType == 3 ? 0 : 1, 1, -1);
        pkIcon->Selectable().SetSelectable(1); // cells take part in the table's selection
        // An icon cell starts empty: its layers cleared (the kind's white picture layer too, which would paint
        // a cell with no picture white) and only the faint base colour left.
        if (m_iTableType == 3)
            ::SetBaseColor(pkIcon->GetLayerSet(), TABLE_BASE_COLOR, true);
        InheritGCDToCellCtrl(pkTable, pkIcon);
        return pkIcon;
    }
    case 1:
    case 2:
    case 6: {
        KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(0x2010801, 0x8000, GFC_Control_ClearEdit_Style);
        InheritGCDToCellCtrl(pkTable, pkEdit);
        LayoutEditCell(pkTable, pkEdit);
        // The images are shared by the whole table, so the first edit cell loads them and later
        // ones find the flag set. Type 6 goes without skin images here.
        if (m_iTableType != 6 && !m_ucImagesLoaded)
            LoadSkinImages(0);
        return pkEdit;
    }
    default:
        return nullptr;
    }
}

// While cells are being shifted, one control can stand at two positions. This scan of the grid
// tells PutCell and RemoveRow whether a control has really left.
bool KvUI_TableAccess::HoldsControl(const GCtrl* pkCell) const
{
    for (int32_t r = 0; r < GetRowCount(); ++r)
        for (const SimpleTableItemBase* pkItem : *GetRow(nullptr, r))
            if (pkItem && pkItem->GetChildCtrl() == pkCell)
                return true;
    return false;
}

// Replaces what stands at one position, where null empties it, and keeps the table's children in
// step with the grid. The caller keeps its own reference to pkCell. A position outside the grid is
// ignored.
void KvUI_TableAccess::PutCell(KvUI_TableCtrl* pkTable, int32_t iRow, int32_t iColumn, GCtrl* pkCell)
{
    const SimpleTableItemBase* pkOld = GetItem(pkTable, iColumn, iRow);
    if (!GetRow(pkTable, iRow) || iColumn < 0 || iColumn >= SimpleTableAccess::GetColumnCount())
        return;
    // Holds the old control through SetItem, which may drop the last other reference to it; it is
    // still needed below for the child check.
    GRef<GCtrl> kOld(pkOld ? pkOld->GetChildCtrl() : nullptr);
    // Putting a control where it already stands changes nothing. Two nulls do not stop here, so an
    // empty position simply gets a fresh empty item.
    if (kOld.Get() == pkCell && pkCell)
        return;
    SimpleTableItem* pkItem = pkCell ? new SimpleTableItem(pkCell, 0) : new SimpleTableItem();
    SimpleTableAccess::SetItem(pkTable, iColumn, iRow, pkItem, false);
    pkItem->Release();
    // A control that is only moving is already a child and must not be added a second time.
    if (pkCell && pkCell->GetParentCtrl() != pkTable)
        pkTable->AddChild(pkCell);
    // The old control leaves the table once no position holds it. In a shift it has already been
    // put at its new place, so it remains a child.
    if (kOld && kOld.Get() != pkCell && !HoldsControl(kOld.Get()))
        pkTable->RemoveChild(kOld.Get());
}

// The row gets items for the full column count at once, because PutCell can fill existing
// positions but cannot widen a row.
void KvUI_TableAccess::AddEmptyRow(KvUI_TableCtrl* pkTable, int32_t iRow)
{
    std::vector<SimpleTableItemBase*> kItems;
    for (int32_t c = 0; c < m_iColumnCount; ++c)
        kItems.push_back(new SimpleTableItem());
    // The first row fixes the grid's width at C positions.
    SimpleTableAccess::InsertRow(pkTable, iRow, kItems, false);
    // Gives up the references from creation, once the row has been inserted.
    for (SimpleTableItemBase* pkItem : kItems)
        pkItem->Release();
}

void KvUI_TableAccess::RemoveRow(KvUI_TableCtrl* pkTable, int32_t iRow)
{
    const Row* pkRow = GetRow(pkTable, iRow);
    if (!pkRow)
        return;
    // The controls are collected with references before the row goes, since its items, and with
    // them the way to the controls, go with it.
    std::vector<GRef<GCtrl>> kLeaving;
    for (const SimpleTableItemBase* pkItem : *pkRow)
        if (pkItem && pkItem->GetChildCtrl())
            kLeaving.emplace_back(pkItem->GetChildCtrl());
    SimpleTableAccess::RemoveRows(pkTable, iRow, 1, false);
    for (const GRef<GCtrl>& kCell : kLeaving)
        if (!HoldsControl(kCell.Get()))
            pkTable->RemoveChild(kCell.Get());
}

// Called after the last PutCell of an edit and before the renumbering, so a shift of many cells
// costs one layout instead of one per step.
void KvUI_TableAccess::Changed(KvUI_TableCtrl* pkTable)
{
    // One notification for the whole edit: the rows are reset (the column records follow the grid's width),
    // the content-sized lines measured once and the cells placed.
    pkTable->NotifyTableChange(GTableChange{}, GTableChange{1, 0, 0}, true);
}

// With bInsert a whole new row is added and filled with up to iCells new cells. Without it, new
// cells are pushed into row 0, which is created if the table has no rows.
void KvUI_TableAccess::InsertRows(KvUI_TableCtrl* pkTable, int32_t iIndex, int32_t iCells, bool bInsert, bool)
{
    if (bInsert) {
        // An index outside the table appends the row at the end.
        if (iIndex < 0 || iIndex > GetRowCount())
            iIndex = GetRowCount();
        AddEmptyRow(pkTable, iIndex);
        for (int32_t c = 0; c < iCells && c < m_iColumnCount; ++c) {
            GCtrl* pkCell = CreateCellControl(pkTable, c);
            PutCell(pkTable, iIndex, c, pkCell);
            if (pkCell)
                pkCell->Release();
        }
        return;
    }
    // Into row 0 at a position: the cells after it move along.
    if (GetRowCount() == 0)
        AddEmptyRow(pkTable, 0);
    const int32_t iHeld = GetRowCellCount(pkTable, 0);
    if (iIndex < 0 || iIndex > iHeld)
        iIndex = iHeld;
    // Stops when row 0 is full, so surplus cells are not created.
    for (int32_t k = 0; k < iCells && iHeld + k < m_iColumnCount; ++k) {
        const int32_t iAt = iIndex + k;
        // Runs from the right so that no cell is overwritten before it has moved. With 3 cells
        // held and an insert at 1, cell 2 goes to column 3, cell 1 to column 2, and the new cell
        // then replaces cell 1 at column 1.
        for (int32_t c = iHeld + k; c > iAt; --c)
            PutCell(pkTable, 0, c, GetCellControl(pkTable, 0, c - 1));
        GCtrl* pkCell = CreateCellControl(pkTable, iAt);
        PutCell(pkTable, 0, iAt, pkCell);
        if (pkCell)
            pkCell->Release();
    }
}

// Inserts a row (mode 1) or a single cell (mode 0) and lays the table out once. With bRenumber
// false the cells keep old numbers, so a caller making several inserts has to call RenumberCells
// after the last one.
bool KvUI_TableAccess::InsertItem(KvUI_TableCtrl* pkTable, int32_t iIndex, int32_t iMode, bool bRedraw, bool bRenumber)
{
    const int32_t iCount = GetItemCount(pkTable, iMode);
    if (iCount < 0)
        return false;
    const int32_t C = m_iColumnCount;
    // An index outside the present items means append.
    if (iIndex < 0 || iIndex >= iCount)
        iIndex = iCount;
    if (iMode == 1) {
        InsertRows(pkTable, iIndex, C, true, bRedraw);
    } else if (iIndex < C && GetRowCellCount(pkTable, 0) < C) {
        // Row 0 still has room, so the cell goes in there and no other row is touched.
        InsertRows(pkTable, iIndex, 1, false, bRedraw);
    } else {
        bool bAddedRow = false;
        const int32_t iLast = GetRowCount() - 1;
        if (iLast < 0 || GetRowCellCount(pkTable, iLast) >= C) {
            AddEmptyRow(pkTable, GetRowCount());
            GCtrl* pkCell = CreateCellControl(pkTable, 0);
            PutCell(pkTable, GetRowCount() - 1, 0, pkCell);
            if (pkCell)
                pkCell->Release();
            bAddedRow = true;
        }
        if (iIndex == iCount) {
            if (!bAddedRow) {
                GCtrl* pkCell = CreateCellControl(pkTable, iIndex % C);
                PutCell(pkTable, GetRowCount() - 1, iIndex % C, pkCell);
                if (pkCell)
                    pkCell->Release();
            }
        } else {
            // Shifts from the end, one place on. With 4 columns, 4 cells and an insert at 1, cell
            // 3 goes to row 1, column 0, cell 2 to column 3 and cell 1 to column 2 of row 0. The
            // last step, where i equals iIndex, puts the new cell at position 1 instead of leaving
            // it empty.
            for (int32_t i = iCount - 1; i >= iIndex; --i) {
                PutCell(pkTable, (i + 1) / C, (i + 1) % C, GetCellControl(pkTable, i / C, i % C));
                GCtrl* pkNew = i == iIndex ? CreateCellControl(pkTable, i % C) : nullptr;
                PutCell(pkTable, i / C, i % C, pkNew);
                if (pkNew)
                    pkNew->Release();
            }
        }
    }
    Changed(pkTable);
    if (bRenumber)
        pkTable->RenumberCells();
    return true;
}

// Counterpart of InsertItem: removes a row or a cell, closes the gap, then lays out once. An empty
// table or an unknown mode answers false.
bool KvUI_TableAccess::RemoveItem(KvUI_TableCtrl* pkTable, int32_t iIndex, int32_t iMode, bool, bool bRenumber)
{
    const int32_t iCount = GetItemCount(pkTable, iMode);
    if (iCount <= 0)
        return false;
    const int32_t C = m_iColumnCount;
    // An index outside the table removes the last item.
    if (iIndex < 0 || iIndex >= iCount - 1)
        iIndex = iCount - 1;
    if (iMode == 1) {
        RemoveRow(pkTable, iIndex);
    } else if (GetRowCount() == 1) {
        // The cells after it move back; the last position of the row becomes empty.
        const int32_t iHeld = GetRowCellCount(pkTable, 0);
        // The first step overwrites the cell being removed, which is how it leaves the table. With
        // 3 cells and index 0, cell 1 goes to column 0 and cell 2 to column 1, and column 2 is
        // emptied after the loop. The row itself stays, even when no cell is left in it.
        for (int32_t c = iIndex; c + 1 < iHeld; ++c)
            PutCell(pkTable, 0, c, GetCellControl(pkTable, 0, c + 1));
        PutCell(pkTable, 0, iHeld - 1, nullptr);
    } else {
        const int32_t iLast = GetRowCount() - 1;
        // Taken before the shift, which empties the last filled position. A value of 1 means that
        // the last row will have no cell left and has to go too.
        const int32_t iHeld = GetRowCellCount(pkTable, iLast);
        if (iIndex == iCount - 1) {
            if (iHeld == 1)
                RemoveRow(pkTable, iLast);
            else
                PutCell(pkTable, iLast, iIndex % C, nullptr);
        } else {
            // Each control is put at its new place before its old one empties, so it stays a child throughout.
            for (int32_t p = iIndex + 1; p <= iCount - 1; ++p) {
                PutCell(pkTable, (p - 1) / C, (p - 1) % C, GetCellControl(pkTable, p / C, p % C));
                PutCell(pkTable, p / C, p % C, nullptr);
            }
            if (iHeld == 1)
                RemoveRow(pkTable, iLast);
        }
    }
    Changed(pkTable);
    if (bRenumber)
        pkTable->RenumberCells();
    return true;
}

void KvUI_TableAccess::LoadSkinImages(int32_t iSkin)
{
    // An unknown skin leaves the present images and the loaded flag as they are.
    if (iSkin != 0 && iSkin != 1)
        return;
    // Six consecutive ids make a skin: three hover pieces, then three selection pieces, each in
    // the order left, middle, right. Skin 0 takes hover from 62049 to 62051 and selection from
    // 62052 to 62054.
    const int32_t iFirst = iSkin == 0 ? 62049 : 62055;
    for (int i = 0; i < 3; ++i) {
        // The new images are fetched before the old ones are released, so loading the same skin
        // again does not drop an image in between.
        GBitmap* pkHover = KvUI_GFCManager::GetImageFromPaletteById(iFirst + i);
        GBitmap* pkSelection = KvUI_GFCManager::GetImageFromPaletteById(iFirst + 3 + i);
        if (m_apkHover[i])
            m_apkHover[i]->Release();
        if (m_apkSelection[i])
            m_apkSelection[i]->Release();
        m_apkHover[i] = pkHover;
        m_apkSelection[i] = pkSelection;
    }
    m_ucImagesLoaded = 1;
}

// Starts a cell with the table's GCD and replaces the kind. The main and sub index are still the
// table's at this point; the cell gets its own in the renumbering.
bool KvUI_TableAccess::InheritGCDToCellCtrl(KvUI_TableCtrl* pkTable, GCtrl* pkCell)
{
    KvUI_Base* pkBase = KvUI_Base::Of(pkCell);
    if (!pkTable || pkTable->GetGCD().m_iKind != KvUI_TableCtrl::GCD_KIND || !pkBase) {
        TableError("InheritGCDToCellCtrl Error!", __LINE__);
        return false;
    }
    GCD kGCD = pkTable->GetGCD();
    kGCD.m_iKind = KvUI_TableCellCtrl::GCD_KIND;
    pkBase->SetGCD(kGCD);
    return true;
}

// Copies the cell's place to its parts, so that input on a part maps to the cell. A control that
// is no KvUI_TableCellCtrl has no parts and counts as done.
bool KvUI_TableAccess::UpdateGCDCellPartsIndexOfCellControl(GCtrl* pkCell, int32_t iMain, int32_t iSub)
{
    KvUI_TableCellCtrl* pkComposite = KvUI_Cast<KvUI_TableCellCtrl>(pkCell);
    if (!pkComposite)
        return true;
    for (int i = 0;; ++i) {
        GCtrl* pkPart = pkComposite->GetCellPart(i);
        if (!pkPart)
            return true;
        KvUI_Base* pkBase = KvUI_Base::Of(pkPart);
        if (!pkBase) {
            TableError("UpdateGCDCellPartsIndexOfCellControl Error!", __LINE__);
            return false;
        }
        pkBase->GetGCD().m_iMainIndex = iMain;
        pkBase->GetGCD().m_iSubIndex = iSub;
    }
}

// Writes each cell's place into its GCD; GetCellRowColumn reads it back when input arrives. The
// walk ends with false at the first position that yields no KvUI_Base, and the cells after it keep
// the numbers they had.
bool KvUI_TableAccess::UpdateGCDMainAndSubIndexOfCellControl(KvUI_TableCtrl* pkTable)
{
    const int32_t iKind = GetGCDMainAndSubIndexType();
    const int32_t C = m_iColumnCount;
    // iPartSub is separate because the parts do not follow the cell in both numberings: in a
    // running-index table they get -1 where the cell has the table's sub index.
    auto Number = [&](int32_t iRow, int32_t iColumn, int32_t iMain, int32_t iSub, int32_t iPartSub) {
        KvUI_Base* pkBase = KvUI_Base::Of(GetCellControl(pkTable, iRow, iColumn));
        if (!pkBase) {
            TableError("UpdateGCDMainAndSubIndexOfCellControl Error!", __LINE__);
            return false;
        }
        pkBase->GetGCD().m_iMainIndex = iMain;
        pkBase->GetGCD().m_iSubIndex = iSub;
        if (!UpdateGCDCellPartsIndexOfCellControl(GetCellControl(pkTable, iRow, iColumn), iMain, iPartSub)) {
            TableError("UpdateGCDMainAndSubIndexOfCellControl Error!", __LINE__);
            return false;
        }
        return true;
    };
    // Main index is the running number j, so with 4 columns the cell at row 1, column 2 gets 6.
    if (iKind == 2) {
        const int32_t iCells = GetItemCount(pkTable, 0);
        for (int32_t j = 0; j < iCells; ++j)
            if (!Number(j / C, j % C, j, pkTable->GetGCD().m_iSubIndex, -1))
                return false;
        return true;
    }
    // Here the full grid is walked, not the count of held cells, so a table numbered by row and
    // column is expected to have its positions filled.
    if (iKind == 1) {
        for (int32_t r = 0; r < GetRowCount(); ++r)
            for (int32_t c = 0; c < C; ++c)
                if (!Number(r, c, r, c, c))
                    return false;
        return true;
    }
    return false;
}

// Last step in making a composite cell. The cell must get its GCD before its parts, as theirs is
// copied from it. Null is passed through, and skin 1 is loaded unless images are already there.
GCtrl* KvUI_TableAccess::ReadyCell(KvUI_TableCtrl* pkTable, KvUI_TableCellCtrl* pkCell)
{
    if (!pkCell)
        return nullptr;
    InheritGCDToCellCtrl(pkTable, pkCell);
    pkCell->SetGCDToCellParts(pkCell->GetGCD());
    if (!AreImagesLoaded())
        LoadSkinImages(1);
    return pkCell;
}

// Sizes an edit cell as its share of the owner window's width. Without an owner window nothing is
// set; RelayoutEditCells can do it once there is one.
void KvUI_TableAccess::LayoutEditCell(KvUI_TableCtrl* pkTable, GCtrl* pkEdit)
{
    KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetOwnerWindow(pkTable);
    if (!pkEdit || !pkWindow)
        return;
    int iWidth = pkWindow->GetWidth();
    // With this flag clear, 11 pixels are kept free: a window 311 wide with 3 columns gives cells
    // of 300 / 3 = 100. A remainder of the division is left unused.
    if (!(pkTable->GetFlagWord1() & 0x2))
        iWidth -= 11;
    const int iHeight = m_iTableType == 1 ? 16 : m_iTableType == 2 ? 24 : 17;
    pkEdit->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iWidth / m_iColumnCount, iHeight);
    // The placement alone does not last: lines are sized from what their cells ask for, so the
    // same size is also set as the preferred one.
    if (KvUI_EditCtrl* pkClientEdit = KvUI_Cast<KvUI_EditCtrl>(pkEdit))
        pkClientEdit->SetPreferredSize(iWidth / m_iColumnCount, iHeight);
    const GRectMargin kMargin = m_iTableType == 1   ? GRectMargin{11, 2, 11, 2}
                                : m_iTableType == 2 ? GRectMargin{11, 6, 11, 6}
                                                    : GRectMargin{0, 0, 0, 0};
    pkEdit->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, kMargin);
}

// Draws end, stretched middle, end across a cell. In row mode the ends are drawn only at the outer
// edges of the content, so the cells of a row together look like one bar.
void KvUI_TableAccess::DrawThreePieces(KvUI_TableCtrl* pkTable, GDrawContext& kContext, GBitmap* const* apkImages,
                                       const GRect& kCell, int iTop, bool bRowMode)
{
    GBitmap* pkLeft = apkImages[0];
    GBitmap* pkMiddle = apkImages[1];
    GBitmap* pkRight = apkImages[2];
    const int iLeftWidth = pkLeft ? pkLeft->GetWidth() : 0;
    const int iRightWidth = pkRight ? pkRight->GetWidth() : 0;
    const bool bLeft = !bRowMode || kCell.left == 0;
    // Rectangles include their right edge, hence the + 1. With a content width of 300, the cell
    // from 200 to 299 is the last one.
    const bool bRight = !bRowMode || kCell.right + 1 == pkTable->GetContentSize().width;
    const int iMiddleLeft = kCell.left + (bLeft ? iLeftWidth : 0);
    const int iMiddleRight = kCell.right + 1 - (bRight ? iRightWidth : 0);
    if (bLeft && pkLeft)
        kContext.Blit(kCell.left, iTop, pkLeft, kGBlitPlain, nullptr);
    // A cell from 0 to 99 with ends 5 wide has its middle from 5 to 95, 90 wide. If the ends use
    // up the cell, the middle is left out.
    if (pkMiddle && iMiddleRight > iMiddleLeft)
        kContext.StretchBlit(iMiddleLeft, iTop, iMiddleRight - iMiddleLeft, pkMiddle->GetHeight(), pkMiddle,
                             kGBlitStretched, nullptr);
    if (bRight && pkRight)
        kContext.Blit(kCell.right + 1 - iRightWidth, iTop, pkRight, kGBlitPlain, nullptr);
}

bool KvUI_TableAccess::DrawCellItem(GTableCtrl* pkTable, GDrawContext& kContext, GTableCellState& kState)
{
    // Comparing with the known owner saves the type cast for each drawn cell in the usual case.
    KvUI_TableCtrl* pkClient = pkTable && pkTable == m_pkOwner ? m_pkOwner : KvUI_Cast<KvUI_TableCtrl>(pkTable);
    // The background has to come first, since the item is drawn over it.
    if (pkClient)
        PaintCellBackground(pkClient, kContext, kState.cell.row, kState.cell.column, kState.rect);
    // A cell control draws itself (the item only answers that it drew nothing): no toggle look to work out.
    if (SimpleTableItemBase* pkItem = GetItem(pkTable, kState.cell.column, kState.cell.row);
        pkItem && pkItem->GetChildCtrl())
        return pkItem->DrawCell(pkTable, kContext, kState);
    return SimpleTableAccess::DrawCellItem(pkTable, kContext, kState);
}

// Tells OnPaint that drawing the cells can be skipped. It must stay in step with
// PaintCellBackground: a new kind of background needs a test here, or it will not appear when
// nothing else forces the drawing.
bool KvUI_TableAccess::CellsDrawNothing(KvUI_TableCtrl* pkTable, const GRange& kRows, const GRange& kColumns) const
{
    if (!pkTable || kRows.first > kRows.last || kColumns.first > kColumns.last)
        return pkTable != nullptr;
    const KvUI_TableCtrl& t = *pkTable;
    // Deliberately coarse: a selection or hover outside the visible range also answers false,
    // which costs a full draw but loses nothing.
    if (t.m_ucHasSelection || t.m_ucHoverShown)
        return false;
    if ((t.m_iMarkedRow >= kRows.first && t.m_iMarkedRow <= kRows.last) ||
        (t.m_iMarkedColumn >= kColumns.first && t.m_iMarkedColumn <= kColumns.last))
        return false;
    for (int r = kRows.first; r <= kRows.last; ++r)
        for (int c = kColumns.first; c <= kColumns.last; ++c) {
            // An empty position falls through to the base class's drawing in DrawCellItem, so it
            // may paint something.
            const SimpleTableItemBase* pkItem = GetItem(pkTable, c, r);
            if (!pkItem || !pkItem->GetChildCtrl())
                return false;
        }
    return true;
}

// Lays mark, selection and hover over one another in that order. Images replace the fills for
// selection and hover once a skin is loaded; the mark is a fill in both cases.
void KvUI_TableAccess::PaintCellBackground(KvUI_TableCtrl* pkTable, GDrawContext& kContext, int32_t iRow,
                                           int32_t iColumn, const GRect& kCell)
{
    const KvUI_TableCtrl& t = *pkTable;
    if (iRow == t.m_iMarkedRow || iColumn == t.m_iMarkedColumn)
        FillCell(kContext, kCell, MARK_COLOR);
    const bool bSkins = m_ucImagesLoaded != 0;
    // A row selection matches across the row, a column selection down the column, and a cell
    // selection needs both. A cleared index of -1 matches no cell.
    const bool bSelected =
        t.m_ucHasSelection &&
        ((t.m_ucRowSelect && iRow == t.m_iSelectedRow) || (t.m_ucColumnSelect && iColumn == t.m_iSelectedColumn) ||
         (t.m_ucCellSelect && iRow == t.m_iSelectedRow && iColumn == t.m_iSelectedColumn));
    const bool bRowMode = t.m_ucRowSelect != 0;
    if (bSelected) {
        // The images are made for rows and cells. With a skin loaded, a selection by column alone
        // draws nothing here.
        if (!bSkins)
            FillCell(kContext, kCell, SELECTION_COLOR);
        else if (bRowMode || t.m_ucCellSelect)
            DrawThreePieces(pkTable, kContext, m_apkSelection, kCell, kCell.top, bRowMode);
    }
    // Leaving a cell sets the hover indexes to -1, so nothing matches here even while
    // m_ucHoverShown is still set.
    const bool bHovered =
        t.m_ucHoverShown &&
        ((t.m_ucHoverRow && iRow == t.m_iHoverRow) || (t.m_ucHoverColumn && iColumn == t.m_iHoverColumn) ||
         (t.m_ucHoverCell && iRow == t.m_iHoverRow && iColumn == t.m_iHoverColumn));
    if (bHovered) {
        if (!bSkins)
            FillCell(kContext, kCell, HOVER_COLOR);
        else if (t.m_ucHoverRow || t.m_ucHoverCell)
            DrawThreePieces(pkTable, kContext, m_apkHover, kCell, kCell.top, t.m_ucHoverRow != 0);
    }
}

// ---- table ------------------------------------------------------------------------------------------
namespace {
// The table holds a reference to its access: the caller's own stays the caller's.
SimpleTableAccess* HeldAccess(KvUI_TableAccess* pkAccess)
{
    // Both paths hand one reference to the table: the one from creation, or one added to the
    // caller's.
    if (!pkAccess)
        return new KvUI_TableAccess();
    pkAccess->AddRef();
    return pkAccess;
}
} // namespace

KvUI_TableCtrl::KvUI_TableCtrl(int32_t iTableType, int32_t iColumns, uint32_t uiStyle1, uint32_t uiStyle2,
                               KvUI_TableAccess* pkAccess)
    : SimpleTableCtrl(HeldAccess(pkAccess), uiStyle1 | 0x20000040u, uiStyle2 | 0x40u), KvUI_Base(GCD_KIND)
{
    // The base constructor has already taken the access, so GetAccess() can be used from here on.
    // iColumns must not be 0, because the access divides by it to find rows and cell widths.
    Selectable().SetOwner(this);
    GetAccess()->SetOwner(this);
    GetAccess()->SetTableType(iTableType);
    GetAccess()->SetColumnCount(iColumns);
    // Cells keep the sizes they ask for: lines are sized from their content.
    rowSizeMode = SIZE_CONTENT;
    columnSizeMode = SIZE_CONTENT;
    SetCtrlFlags(GetFlagWord1() | 0x40000u, GetFlagWord2());
}

KvUI_TableCtrl::KvUI_TableCtrl(const KvUI_TableCtrl& kOther)
    : SimpleTableCtrl(kOther), KvUI_Base(kOther), m_ucRowSelect(kOther.m_ucRowSelect),
      m_ucColumnSelect(kOther.m_ucColumnSelect), m_ucCellSelect(kOther.m_ucCellSelect),
      m_iSelectedRow(kOther.m_iSelectedRow), m_iSelectedColumn(kOther.m_iSelectedColumn),
      m_iMarkedRow(kOther.m_iMarkedRow),
      m_iMarkedColumn(kOther.m_iMarkedColumn), m_aiPair{kOther.m_aiPair[0], kOther.m_aiPair[1]},
      m_ucHasSelection(kOther.m_ucHasSelection), m_ucHoverRow(kOther.m_ucHoverRow),
      m_ucHoverColumn(kOther.m_ucHoverColumn), m_ucHoverCell(kOther.m_ucHoverCell),
      m_ucHoverShown(kOther.m_ucHoverShown), m_iHoverRow(kOther.m_iHoverRow), m_iHoverColumn(kOther.m_iHoverColumn),
      m_uiBackgroundColor(kOther.m_uiBackgroundColor), m_iSelectionGroup(kOther.m_iSelectionGroup),
      m_ucSoundOn(kOther.m_ucSoundOn), m_ucCloseOnClick(kOther.m_ucCloseOnClick)
{
    Selectable().SetOwner(this);
    // The copy gets an access of the same kind without the template's cells (a cell has one table).
    KvUI_TableAccess* pkAccess = new KvUI_TableAccess();
    pkAccess->SetTableType(kOther.GetAccess()->GetTableType());
    pkAccess->SetColumnCount(kOther.GetAccess()->GetColumnCount());
    pkAccess->SetOwner(this);
    // Puts the new access in place of what the base copy took over. The records are cleared
    // because the new access has no rows yet, and the reference from creation is given up once the
    // table has the access.
    Init(pkAccess, GetTableFlags(), GetTableFlags2());
    ClearRecords();
    pkAccess->Release();
}

KvUI_TableCtrl::~KvUI_TableCtrl()
{
    // The access is reference counted and can outlive the table, so its pointer back is cleared.
    // If another table has become its owner meanwhile, that one is left alone.
    if (GetAccess()->GetOwner() == this)
        GetAccess()->SetOwner(nullptr);
}

// An index out of range clears the selected row, which is how callers deselect with -2. A valid
// row with neither row nor cell selection switched on answers false and leaves the old value.
bool KvUI_TableCtrl::SetSelectedRow(int32_t iRow)
{
    if (iRow < 0 || iRow >= GetAccess()->GetRowCount()) {
        m_iSelectedRow = -1;
        return false;
    }
    if (!m_ucRowSelect && !m_ucCellSelect)
        return false;
    m_iSelectedRow = iRow;
    return true;
}

bool KvUI_TableCtrl::SetSelectedColumn(int32_t iColumn)
{
    // Row 0 sets the range: if it holds 3 cells, columns 0 to 2 can be selected.
    if (iColumn < 0 || iColumn >= GetAccess()->GetRowCellCount(this, 0)) {
        m_iSelectedColumn = -1;
        return false;
    }
    if (!m_ucColumnSelect && !m_ucCellSelect)
        return false;
    m_iSelectedColumn = iColumn;
    return true;
}

// Selects a cell, where -1 means the last row or column, and tells the owner window. A position
// without a cell, or with one that is not selectable, clears the selection instead. The answer is
// true in both cases.
bool KvUI_TableCtrl::SelectCell(int32_t iRow, int32_t iColumn)
{
    GCtrl* pkCell = GetCellControl(iRow, iColumn);
    const KvUI_Base* pkBase = KvUI_Base::Of(pkCell);
    const bool bFound = pkCell && (!pkBase || pkBase->Selectable().IsSelectable());
    if (bFound) {
        // -1 must become a real index here, because SetSelectedRow and SetSelectedColumn treat it
        // as out of range.
        if (iRow == -1)
            iRow = GetAccess()->GetRowCount() - 1;
        if (iColumn == -1)
            iColumn = GetAccess()->GetRowCellCount(this, iRow) - 1;
    } else {
        iRow = -1;
        iColumn = -1;
    }
    // Both calls must run for their effect on the stored indexes, so their results are kept and
    // joined afterwards. One success is enough: with row selection alone, the column call answers
    // false.
    const bool bRowOk = SetSelectedRow(iRow);
    const bool bColumnOk = SetSelectedColumn(iColumn);
    m_ucHasSelection = (bRowOk ? bFound : (bFound && bColumnOk)) ? 1 : 0;
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetOwnerWindow(this)) {
        // The window keeps one selection per group, so a table's deselect has to clear the group
        // there as well.
        if (m_ucHasSelection)
            pkWindow->Select(pkCell, true, m_iSelectionGroup, true);
        else
            pkWindow->ClearSelectionGroup(m_iSelectionGroup);
    }
    Invalidate();
    return true;
}

// Drops the table's selection if the window has one of its cells, or an icon inside a cell,
// registered as selected. The first hit ends the search, since one SelectCell clears the table's
// selection as a whole.
void KvUI_TableCtrl::DeselectIfRegisteredInWindow()
{
    KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetOwnerWindow(this);
    if (!pkWindow)
        return;
    const int32_t iCells = GetItemCount(0);
    for (int32_t j = 0; j < iCells; ++j) {
        GCtrl* pkCell = GetCellByIndex(j);
        bool bRegistered = pkCell && pkWindow->IsSelectionRegistered(pkCell);
        for (int32_t n = 0; !bRegistered && n < CountIconsInCell(pkCell); ++n)
            bRegistered = pkWindow->IsSelectionRegistered(FindIconInCell(pkCell, n));
        if (bRegistered) {
            SelectCell(-2, -2);
            Invalidate();
            return;
        }
    }
}

bool KvUI_TableCtrl::UpdateLayout()
{
    // The simple table's update over all lines: re-measured, then the cells placed.
    return NotifyTableChange(GTableChange{5, 0, GetColumnCount()}, GTableChange{5, 0, GetRowCount()}, true) != 0;
}

// Needed after edits made without renumbering: until then a cell's GCD names its old place, and
// its input is taken for that place.
void KvUI_TableCtrl::RenumberCells()
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetOwnerWindow(this))
        pkWindow->UpdateDimOverlayPlacement();
    GetAccess()->UpdateGCDMainAndSubIndexOfCellControl(this);
}

// Edit cell sizes come from the window's width and are not followed automatically, so this is to
// be called when that width changes. The types listed are the ones whose cells CreateCellControl
// makes as edits.
void KvUI_TableCtrl::RelayoutEditCells()
{
    const int32_t iType = GetAccess()->GetTableType();
    if (iType != 1 && iType != 2 && iType != 6)
        return;
    for (int32_t r = 0; r < GetAccess()->GetRowCount(); ++r)
        for (int32_t c = 0; c < GetAccess()->GetColumnCount(); ++c)
            if (GCtrl* pkCell = GetCellControl(r, c); pkCell && pkCell->IsKindOf(GEditCtrl::StaticType()->classId))
                GetAccess()->LayoutEditCell(this, pkCell);
    // One layout after the loop picks up the new preferred sizes of the cells together.
    UpdateLayout();
}

void KvUI_TableCtrl::ResetCursor()
{
    m_iHoverRow = -1;
    m_iHoverColumn = -1;
    SelectCell(-2, -2);
}

void KvUI_TableCtrl::PostCellNotification(int32_t iKind)
{
    PostCellNotification(iKind, m_iHoverRow, m_iHoverColumn);
}

// Builds the GCD under which listeners hear of a cell. With running numbers and 4 columns, row 1,
// column 2 becomes main index 6.
GCD KvUI_TableCtrl::GetCellNotificationGCD(int32_t iRow, int32_t iColumn) const
{
    GCD kGCD = GetGCD();
    kGCD.m_iKind = KvUI_TableCellCtrl::GCD_KIND;
    if (GetAccess()->GetGCDMainAndSubIndexType() == 2) {
        kGCD.m_iMainIndex = iRow * GetAccess()->GetColumnCount() + iColumn;
    } else if (GetAccess()->GetTableType() == 6) {
        // Type 6 reports the column as main index and keeps the table's sub index. This differs
        // from the cell's own GCD, which has the row there, so GetCellRowColumn cannot read such a
        // notification GCD back.
        kGCD.m_iMainIndex = iColumn;
    } else {
        kGCD.m_iMainIndex = iRow;
        kGCD.m_iSubIndex = iColumn;
    }
    return kGCD;
}

void KvUI_TableCtrl::PostCellNotification(int32_t iKind, int32_t iRow, int32_t iColumn)
{
    KvUI_GFCManager::PostEventMessage(new KvUI_ValueEvent(4, GetCellNotificationGCD(iRow, iColumn), iKind), false);
}

// Looks two levels up, enough for a cell or for a part placed directly in a cell. A control nested
// deeper finds no table.
KvUI_TableCtrl* KvUI_TableCtrl::FindOwningTable(GCtrl* pkControl)
{
    GCtrl* pkParent = pkControl ? pkControl->GetParentCtrl() : nullptr;
    if (KvUI_TableCtrl* pkTable = KvUI_Cast<KvUI_TableCtrl>(pkParent))
        return pkTable;
    return KvUI_Cast<KvUI_TableCtrl>(pkParent ? pkParent->GetParentCtrl() : nullptr);
}

// Unlike FindOwningTable, this starts with the control itself and climbs to the top.
KvUI_TableCellCtrl* KvUI_TableCtrl::FindOwningCell(GCtrl* pkControl)
{
    for (GCtrl* pkAt = pkControl; pkAt; pkAt = pkAt->GetParentCtrl())
        if (KvUI_TableCellCtrl* pkCell = KvUI_Cast<KvUI_TableCellCtrl>(pkAt))
            return pkCell;
    return nullptr;
}

// Reverse of the numbering: with 4 columns, main index 6 gives row 1, column 2. Failure leaves
// both outputs at -1.
void KvUI_TableCtrl::GetCellRowColumn(const KvUI_TableCtrl* pkTable, const GCD& kGCD, int32_t& iRow, int32_t& iColumn)
{
    iRow = -1;
    iColumn = -1;
    if (!pkTable)
        return;
    const KvUI_TableAccess* pkAccess = pkTable->GetAccess();
    if (pkAccess->GetGCDMainAndSubIndexType() == 2) {
        if (kGCD.m_iMainIndex < 0)
            return;
        iRow = kGCD.m_iMainIndex / pkAccess->GetColumnCount();
        iColumn = kGCD.m_iMainIndex % pkAccess->GetColumnCount();
    } else {
        if (kGCD.m_iMainIndex < 0 || kGCD.m_iSubIndex < 0)
            return;
        iRow = kGCD.m_iMainIndex;
        iColumn = kGCD.m_iSubIndex;
    }
    // A number can be out of date after cells were removed, so the place counts only if a cell
    // stands there now.
    if (!pkAccess->GetCellControl(pkTable, iRow, iColumn)) {
        iRow = -1;
        iColumn = -1;
    }
}

void KvUI_TableCtrl::OnCellPartMouseMessage(GCtrl* pkPart, const GInputMessage& kMessage)
{
    KvUI_TableCtrl* pkTable = FindOwningTable(pkPart);
    const KvUI_Base* pkBase = KvUI_Base::Of(pkPart);
    if (!pkTable || !pkBase)
        return;
    if (kMessage.id == GFC_Input_Mouse_Message_OnEnter) {
        // The hover cell is stored before the message goes out, because HandleMessage works from
        // these fields.
        GetCellRowColumn(pkTable, pkBase->GetGCD(), pkTable->m_iHoverRow, pkTable->m_iHoverColumn);
        pkTable->NotePaintChange();
        SendTableMessage(pkTable, MID_MouseEnterTableCell, 0);
    } else if (kMessage.id == GFC_Input_Mouse_Message_OnLeave) {
        GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop();
        GCtrlManager* pkManager = pkDesktop ? pkDesktop->GetOwnManager() : nullptr;
        GCtrl* pkUnder =
            pkManager ? pkManager->GetControlAt(pkManager->GetPointer().x, pkManager->GetPointer().y) : nullptr;
        // Moving between a cell and its parts also produces a leave. If the pointer is still over
        // a cell or a direct part of one, the hover is kept, and the enter of a newly reached cell
        // replaces it.
        const bool bStillInCell = pkUnder && (KvUI_IsKindOf<KvUI_TableCellCtrl>(pkUnder) ||
                                              KvUI_IsKindOf<KvUI_TableCellCtrl>(pkUnder->GetParentCtrl()));
        if (bStillInCell)
            return;
        pkTable->m_iHoverRow = -1;
        pkTable->m_iHoverColumn = -1;
        pkTable->NotePaintChange();
        SendTableMessage(pkTable, MID_MouseLeaveTableCell, 0);
    } else if (kMessage.id == GFC_Input_Mouse_Message_OnUp) {
        // In spite of its name, this message goes out when the button is released.
        SendTableMessage(pkTable, MID_MouseDownTableCell, kMessage.button);
    } else if (kMessage.id == GFC_Input_Mouse_Message_OnDblClick) {
        // A double click is reported as an ordinary press first, so the cell is selected before
        // the double click is handled.
        SendTableMessage(pkTable, MID_MouseDownTableCell, kMessage.button);
        SendTableMessage(pkTable, MID_DoubleClickTableCell, kMessage.button);
    }
}

void KvUI_TableCtrl::OnCellMouse(GCtrl* pkPart, uint16_t uiMessageId, int iButton, uint32_t uiKeys, int iX, int iY)
{
    GInputMessage kMessage;
    kMessage.id = uiMessageId;
    kMessage.button = iButton;
    kMessage.keys = uiKeys;
    kMessage.x = iX;
    kMessage.y = iY;
    OnCellPartMouseMessage(pkPart, kMessage);
}

void KvUI_TableCtrl::SendCellClick(GCtrl* pkPart, int iButton)
{
    KvUI_TableCtrl* pkTable = FindOwningTable(pkPart);
    if (!pkTable)
        return;
    // The click names its own cell: the hover cell may be another one, or none, by the time it arrives.
    GMessage kMessage;
    kMessage.id = MID_ClickTableCell;
    kMessage.param[0] = iButton;
    int32_t iRow = -1;
    int32_t iColumn = -1;
    if (const KvUI_Base* pkBase = KvUI_Base::Of(pkPart))
        GetCellRowColumn(pkTable, pkBase->GetGCD(), iRow, iColumn);
    if (iRow >= 0 && iColumn >= 0) {
        // The marker is needed because row 0, column 0 is a valid cell and could not be told from
        // unset parameters. Without it, HandleMessage falls back to the hover cell.
        kMessage.param[1] = CLICK_NAMES_CELL;
        kMessage.param[2] = iRow;
        kMessage.param[3] = iColumn;
    }
    pkTable->SendMessage(kMessage);
}

// Deactivating a cell takes hover and selection away from it. Row and column are compared
// separately, so in a row-selecting table one deactivated cell is enough to clear the selected
// row.
void KvUI_TableCtrl::OnCellPartActiveChanged(GCtrl* pkPart, bool bActive)
{
    KvUI_TableCtrl* pkTable = FindOwningTable(pkPart);
    const KvUI_Base* pkBase = KvUI_Base::Of(pkPart);
    if (!pkTable || !pkBase)
        return;
    int32_t iRow = -1;
    int32_t iColumn = -1;
    GetCellRowColumn(pkTable, pkBase->GetGCD(), iRow, iColumn);
    if (!bActive) {
        if (iRow == pkTable->m_iHoverRow)
            pkTable->m_iHoverRow = -1;
        // -2 is out of range for both setters, which then store -1.
        if (iRow == pkTable->m_iSelectedRow)
            pkTable->SetSelectedRow(-2);
        if (iColumn == pkTable->m_iHoverColumn)
            pkTable->m_iHoverColumn = -1;
        if (iColumn == pkTable->m_iSelectedColumn)
            pkTable->SetSelectedColumn(-2);
    }
    pkPart->Invalidate();
    pkTable->Invalidate();
}

// Finds the icon number iIndex, counting icon parts only. A cell that is itself an icon answers
// itself whatever the index.
GCtrl* KvUI_TableCtrl::FindIconInCell(GCtrl* pkCell, int iIndex)
{
    if (KvUI_IsKindOf<KvUI_IconCtrl>(pkCell))
        return pkCell;
    KvUI_TableCellCtrl* pkComposite = KvUI_Cast<KvUI_TableCellCtrl>(pkCell);
    if (!pkComposite)
        return nullptr;
    int iFound = 0;
    for (int i = 0;; ++i) {
        GCtrl* pkPart = pkComposite->GetCellPart(i);
        if (!pkPart)
            return nullptr;
        // The counter moves on only for icons, as && stops before it for other parts. With parts
        // text, icon, icon and iIndex 1, the first icon compares 0 and the second compares 1 and
        // is returned.
        if (KvUI_IsKindOf<KvUI_IconCtrl>(pkPart) && iFound++ == iIndex)
            return pkPart;
    }
}

// Gives the bound for FindIconInCell: indexes from 0 up to this count less one find an icon.
int32_t KvUI_TableCtrl::CountIconsInCell(GCtrl* pkCell)
{
    if (KvUI_IsKindOf<KvUI_IconCtrl>(pkCell))
        return 1;
    KvUI_TableCellCtrl* pkComposite = KvUI_Cast<KvUI_TableCellCtrl>(pkCell);
    if (!pkComposite)
        return 0;
    int32_t iCount = 0;
    for (int i = 0;; ++i) {
        GCtrl* pkPart = pkComposite->GetCellPart(i);
        if (!pkPart)
            return iCount;
        iCount += KvUI_IsKindOf<KvUI_IconCtrl>(pkPart) ? 1 : 0;
    }
}

bool KvUI_TableCtrl::HandleMessage(const GMessage& kMessage)
{
    // Parameter 0 is the mouse button; other buttons neither notify nor select here.
    if ((kMessage.id == MID_MouseDownTableCell || kMessage.id == MID_DoubleClickTableCell) && kMessage.param[0] == 0) {
        // Notification kinds sent from this function: 1 press, 2 double click, 3 click with button
        // 0, 4 click with button 1.
        PostCellNotification(kMessage.id == MID_MouseDownTableCell ? 1 : 2);
        // The selection sound belongs to tables that can select something. It is left out when the
        // pointer is on an icon with clicking enabled.
        if (m_ucSoundOn && (m_ucRowSelect || m_ucColumnSelect || m_ucCellSelect)) {
            GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop();
            GCtrlManager* pkManager = pkDesktop ? pkDesktop->GetOwnManager() : nullptr;
            GCtrl* pkUnder =
                pkManager ? pkManager->GetControlAt(pkManager->GetPointer().x, pkManager->GetPointer().y) : nullptr;
            KvUI_IconCtrl* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkUnder);
            if (!pkIcon || !pkIcon->IsClickEnable())
                KvUI_GFCManager::RequestSound(1011, this);
        }
        // Selects the hover cell; if the pointer has left meanwhile, the indexes are -1, which
        // SelectCell reads as last row and last column.
        SelectCell(m_iHoverRow, m_iHoverColumn);
    } else if (kMessage.id == MID_ClickTableCell) {
        const bool bNamesCell = kMessage.param[1] == CLICK_NAMES_CELL;
        const int32_t iRow = bNamesCell ? static_cast<int32_t>(kMessage.param[2]) : m_iHoverRow;
        const int32_t iColumn = bNamesCell ? static_cast<int32_t>(kMessage.param[3]) : m_iHoverColumn;
        if (kMessage.param[0] == 0) {
            PostCellNotification(3, iRow, iColumn);
            // The answer is the clicked cell as the notification names it: the column of a one-row answer
            // table (type 6), the row of a list, the running index of a grid. 0 decides, 1 cancels.
            const int32_t iAnswer = iRow < 0 || iColumn < 0 ? -1 : GetCellNotificationGCD(iRow, iColumn).m_iMainIndex;
            // An unknown cell gives -1 and so neither sounds nor closes. Closing also depends on
            // the sound switch, as both sit under one condition.
            if (m_ucSoundOn && m_ucCloseOnClick && (iAnswer == 0 || iAnswer == 1)) {
                KvUI_GFCManager::RequestSound(iAnswer == 0 ? 1014 : 1015, this);
                if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetOwnerWindow(this))
                    pkWindow->Close(nullptr);
            }
        } else if (kMessage.param[0] == 1) {
            PostCellNotification(4, iRow, iColumn);
        }
    } else if (kMessage.id == MID_MouseEnterTableCell) {
        // Hover is shown from the first enter on, and only if a hover mode is switched on.
        if (m_ucHoverRow || m_ucHoverColumn || m_ucHoverCell)
            m_ucHoverShown = 1;
        Invalidate();
    } else if (kMessage.id == MID_MouseLeaveTableCell) {
        Invalidate();
    }
    return SimpleTableCtrl::HandleMessage(kMessage);
}

void KvUI_TableCtrl::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    // A zero top byte means a fully transparent background, so the fill is skipped. The rectangle
    // includes its right and bottom edge, hence the - 1.
    if (m_uiBackgroundColor >> 24)
        FillCell(kContext, GRect{0, 0, GetWidth() - 1, GetHeight() - 1}, m_uiBackgroundColor);
    // The kit's table draws every visible cell through the access: background first, then the item. Where no
    // cell would draw anything (cell controls paint themselves as children), only the children are painted.
    if (KvUI_TableAccess* pkAccess = GetAccess()) {
        const GRange kRows = GetVisibleRows(), kColumns = GetVisibleColumns();
        // Runs before the check below, which reads the same visible cells.
        pkAccess->PrefetchCells(this, kRows, kColumns);
        if (pkAccess->CellsDrawNothing(this, kRows, kColumns)) {
            // Goes past SimpleTableCtrl to the control base on purpose: its per-cell drawing is
            // the work being saved.
            GCtrl::OnPaint(kContext, kArea);
            return;
        }
    }
    SimpleTableCtrl::OnPaint(kContext, kArea);
}

bool KvUI_TableCtrl::HandleInput(GInputMessage& kInput)
{
    return SimpleTableCtrl::HandleInput(kInput);
}

void KvUI_TableCtrl::OnShowChanged(bool bShown)
{
    SimpleTableCtrl::OnShowChanged(bShown);
    // As with a single cell, hiding the table moves no pointer, so the leave is sent by hand after
    // the base class has handled the change.
    if (!bShown)
        KvUI_SendMouseLeave(this);
}
