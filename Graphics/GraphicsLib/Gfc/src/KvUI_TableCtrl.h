#pragma once
// The list and grid control of the client's windows, on the simple table. The table's access object keeps
// rows of items, each holding one cell control (or none), creates the cells by table type and paints their
// mark, selection and hover backgrounds; the kit table lays the cells out as the table's children. Every cell and cell
// part carries a GCD copied from the table's (kind 5) numbered by row and column or by running index, so tasks address
// them by record. The table reports mouse actions on its cells as UI events of type 4.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include "Graphics/GraphicsLib/Gfc/src/SimpleTableAccess.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableCtrl.h"

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>

class KvUI_TableCtrl;

// A composite cell: parts (icons, texts, gauges) that the window's cell class returns in a fixed order.
class KvUI_TableCellCtrl : public GCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_TableCellCtrl)
    KVUI_FORWARD_TO_KIT(GCtrl)
    static constexpr int32_t GCD_KIND = 5;

    KvUI_TableCellCtrl();
    KvUI_TableCellCtrl(const KvUI_TableCellCtrl& kOther);
    ~KvUI_TableCellCtrl() override;

    // The part of that index, none past the last.
    virtual GCtrl* GetCellPart(int iIndex);
    // The parts take the GCD's address with their own position as part index.
    void SetGCDToCellParts(const GCD& kGCD);

    bool HandleInput(GInputMessage& kInput) override;
    void OnShowChanged(bool bShown) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

protected:
    // For a cell class of one size: that size for the layout's size kinds 1 and 2, the base's answer otherwise.
    bool FixedPreferredSize(GSize& kOut, int iSizeKind, GSize kSize);
};

// The table's data access: the simple table's grid of items, each holding one cell control or none, with C
// positions per row. Cells flow row-major in the cell modes; the controls live among the table's children.
class KvUI_TableAccess : public SimpleTableAccess
{
public:
    KVUI_DECLARE_CLASS(KvUI_TableAccess)

    KvUI_TableAccess() = default;
    KvUI_TableAccess(const KvUI_TableAccess& kOther);
    ~KvUI_TableAccess() override;

    using SimpleTableAccess::GetCellControl;
    // Mode 1 rows, mode 0 cells; -1 (logged) for any other mode.
    int32_t GetItemCount(const KvUI_TableCtrl* pkTable, int32_t iMode) const;
    // The items of the row that hold a control; 0 outside the rows.
    int32_t GetRowCellCount(const KvUI_TableCtrl* pkTable, int32_t iRow) const;
    // -1 is the last row or cell; any other negative value and anything past the grid give none.
    GCtrl* GetCellControl(const KvUI_TableCtrl* pkTable, int32_t iRow, int32_t iColumn) const;
    GCtrl* GetCellByIndex(const KvUI_TableCtrl* pkTable, int32_t iIndex) const;
    // 1: main index = row, sub index = column; 2: main index = running index; 0 (logged) for no numbering.
    virtual int32_t GetGCDMainAndSubIndexType() const;
    // The cell factory; a new cell with one reference for the caller, or null. Window accesses replace this
    // one; CreateCell and CreateCellCtrl are its other names for callers.
    virtual GCtrl* CreateCellControl(KvUI_TableCtrl* pkTable, int32_t iColumn);
    GCtrl* CreateCell(KvUI_TableCtrl* pkTable, int32_t iColumn = 0) { return CreateCellControl(pkTable, iColumn); }
    GCtrl* CreateCellCtrl(KvUI_TableCtrl* pkTable, int32_t iColumn = 0) { return CreateCellControl(pkTable, iColumn); }
    // Mark, selection and hover of one cell, before the cell paints.
    virtual void PaintCellBackground(KvUI_TableCtrl* pkTable, GDrawContext& kContext, int32_t iRow, int32_t iColumn,
                                     const GRect& kCell);
    // The cell's background of a client table first, then the simple table's drawing of the item.
    bool DrawCellItem(GTableCtrl* pkTable, GDrawContext& kContext, GTableCellState& kState) override;
    // True when no cell of the ranges would draw anything in the table's cell loop: no mark, selection or hover
    // shows there, and every position holds a cell control (which paints itself as the table's child). An access
    // that draws more in PaintCellBackground or DrawCellItem answers for it here as well.
    virtual bool CellsDrawNothing(KvUI_TableCtrl* pkTable, const GRange& kRows, const GRange& kColumns) const;
    bool InsertItem(KvUI_TableCtrl* pkTable, int32_t iIndex, int32_t iMode, bool bRedraw, bool bRenumber);
    bool RemoveItem(KvUI_TableCtrl* pkTable, int32_t iIndex, int32_t iMode, bool bRedraw, bool bRenumber);
    void InsertRows(KvUI_TableCtrl* pkTable, int32_t iIndex, int32_t iCells, bool bInsert, bool bRedraw);
    void LoadSkinImages(int32_t iSkin);
    bool InheritGCDToCellCtrl(KvUI_TableCtrl* pkTable, GCtrl* pkCell);
    bool UpdateGCDMainAndSubIndexOfCellControl(KvUI_TableCtrl* pkTable);
    bool UpdateGCDCellPartsIndexOfCellControl(GCtrl* pkCell, int32_t iMain, int32_t iSub);
    // A window's new cell made ready for the table: it takes the table's address and hands it on to its parts, and
    // the skin images of hover and selection are loaded on the first cell. Returns the cell.
    GCtrl* ReadyCell(KvUI_TableCtrl* pkTable, KvUI_TableCellCtrl* pkCell);
    // Sizes an edit cell to its column of the owning window's width and gives it the type's view margin.
    void LayoutEditCell(KvUI_TableCtrl* pkTable, GCtrl* pkEdit);

    int32_t GetTableType() const { return m_iTableType; }
    void SetTableType(int32_t iType) { m_iTableType = iType; }
    // The table's column count C (the grid's rows hold C positions once there are rows).
    int32_t GetColumnCount() const { return m_iColumnCount; }
    // At least 1, so running indexes never divide by zero.
    void SetColumnCount(int32_t iColumns) { m_iColumnCount = iColumns < 1 ? 1 : iColumns; }
    GBitmap* GetHoverImage(int iIndex) const { return iIndex >= 0 && iIndex < 3 ? m_apkHover[iIndex] : nullptr; }
    GBitmap* GetSelectionImage(int iIndex) const
    {
        return iIndex >= 0 && iIndex < 3 ? m_apkSelection[iIndex] : nullptr;
    }
    bool AreImagesLoaded() const { return m_ucImagesLoaded != 0; }
    void SetImagesLoaded(uint8_t ucLoaded) { m_ucImagesLoaded = ucLoaded; }
    // The table that made this access its own (not referenced), so painting needs no kind test.
    KvUI_TableCtrl* GetOwner() const { return m_pkOwner; }
    void SetOwner(KvUI_TableCtrl* pkTable) { m_pkOwner = pkTable; }

private:
    // Puts a control (or none: an empty item) at a position of the grid; a control that no position holds any
    // more leaves the table's children.
    void PutCell(KvUI_TableCtrl* pkTable, int32_t iRow, int32_t iColumn, GCtrl* pkCell);
    // A new row of C empty items at the index (the end when out of range).
    void AddEmptyRow(KvUI_TableCtrl* pkTable, int32_t iRow);
    void RemoveRow(KvUI_TableCtrl* pkTable, int32_t iRow);
    bool HoldsControl(const GCtrl* pkCell) const;
    // The grid changed: the table re-reads its lines and places its cells.
    void Changed(KvUI_TableCtrl* pkTable);
    void DrawThreePieces(KvUI_TableCtrl* pkTable, GDrawContext& kContext, GBitmap* const* apkImages, const GRect& kCell,
                         int iTop, bool bRowMode);

    int32_t m_iTableType = 0;
    int32_t m_iColumnCount = 1;
    GBitmap* m_apkHover[3] = {};     // referenced
    GBitmap* m_apkSelection[3] = {}; // referenced
    uint8_t m_ucImagesLoaded = 0;
    KvUI_TableCtrl* m_pkOwner = nullptr; // not referenced
};

class KvUI_TableCtrl : public SimpleTableCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_TableCtrl)
    KVUI_FORWARD_TO_KIT(SimpleTableCtrl)
    static constexpr int32_t GCD_KIND = 4;
    static constexpr const char* SOURCE_FILE = "KvUI_TableCtrl";
    // The second parameter of a cell click that carries its cell's row and column in the third and fourth.
    static constexpr intptr_t CLICK_NAMES_CELL = 1;

    KvUI_TableCtrl(int32_t iTableType = 0, int32_t iColumns = 1, uint32_t uiStyle1 = 0, uint32_t uiStyle2 = 0,
                   KvUI_TableAccess* pkAccess = nullptr);
    KvUI_TableCtrl(const KvUI_TableCtrl& kOther);
    ~KvUI_TableCtrl() override;

    // The access the constructor attached (always a table access).
    KvUI_TableAccess* GetAccess() const { return static_cast<KvUI_TableAccess*>(SimpleTableCtrl::GetAccess()); }
    int32_t GetItemCount(int32_t iMode) const { return GetAccess()->GetItemCount(this, iMode); }
    bool InsertItem(int32_t iIndex, int32_t iMode, bool bRedraw, bool bRenumber)
    {
        return GetAccess()->InsertItem(this, iIndex, iMode, bRedraw, bRenumber);
    }
    bool RemoveItem(int32_t iIndex, int32_t iMode, bool bRedraw, bool bRenumber)
    {
        return GetAccess()->RemoveItem(this, iIndex, iMode, bRedraw, bRenumber);
    }
    GCtrl* GetCellControl(int32_t iRow, int32_t iColumn) const
    {
        return GetAccess()->GetCellControl(this, iRow, iColumn);
    }
    GCtrl* GetCell(int32_t iRow, int32_t iColumn) const { return GetCellControl(iRow, iColumn); }
    GCtrl* GetCellByIndex(int32_t iIndex) const { return GetAccess()->GetCellByIndex(this, iIndex); }
    bool IsValidRow(int32_t iRow) const { return iRow >= 0 && iRow < GetAccess()->GetRowCount(); }
    bool IsValidColumn(int32_t iColumn) const
    {
        return iColumn >= 0 && iColumn < GetAccess()->GetRowCellCount(this, 0);
    }
    bool SetSelectedRow(int32_t iRow);
    bool SetSelectedColumn(int32_t iColumn);
    bool SelectCell(int32_t iRow, int32_t iColumn);
    void DeselectIfRegisteredInWindow();
    bool UpdateLayout();
    void RenumberCells();
    void RelayoutEditCells();
    void FitCellsToWidth() { RelayoutEditCells(); }
    // The notification of the hover cell, or of the cell given.
    void PostCellNotification(int32_t iKind);
    void PostCellNotification(int32_t iKind, int32_t iRow, int32_t iColumn);
    // The address a notification gives a cell: kind 5 with the cell's index words as the table numbers them.
    GCD GetCellNotificationGCD(int32_t iRow, int32_t iColumn) const;
    void OnWindowDeactivated() {}
    void ResetCursor();

    // ---- what the cells' mouse handling calls
    static KvUI_TableCtrl* FindOwningTable(GCtrl* pkControl);
    static KvUI_TableCellCtrl* FindOwningCell(GCtrl* pkControl);
    // Row and column of a cell address; (-1, -1) for a negative index or one past the grid.
    static void GetCellRowColumn(const KvUI_TableCtrl* pkTable, const GCD& kGCD, int32_t& iRow, int32_t& iColumn);
    static void OnCellPartMouseMessage(GCtrl* pkPart, const GInputMessage& kMessage);
    static void OnCellMouse(GCtrl* pkPart, uint16_t uiMessageId, int iButton, uint32_t uiKeys, int iX, int iY);
    static void SendCellClick(GCtrl* pkPart, int iButton);
    static void OnCellClick(GCtrl* pkPart, int iButton) { SendCellClick(pkPart, iButton); }
    static void OnCellPartActiveChanged(GCtrl* pkPart, bool bActive);
    static GCtrl* FindIconInCell(GCtrl* pkCell, int iIndex);
    static int32_t CountIconsInCell(GCtrl* pkCell);

    bool HandleMessage(const GMessage& kMessage) override;
    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;
    bool HandleInput(GInputMessage& kInput) override;
    void OnShowChanged(bool bShown) override;

    uint8_t m_ucRowSelect = 0;
    uint8_t m_ucColumnSelect = 0;
    uint8_t m_ucCellSelect = 0;
    int32_t m_iSelectedRow = -1;
    int32_t m_iSelectedColumn = -1;
    int32_t m_iMarkedRow = -1;
    int32_t m_iMarkedColumn = -1;
    int32_t m_aiPair[2] = {-1, -1};
    uint8_t m_ucHasSelection = 0;
    uint8_t m_ucHoverRow = 0;
    uint8_t m_ucHoverColumn = 0;
    uint8_t m_ucHoverCell = 0;
    uint8_t m_ucHoverShown = 0;
    int32_t m_iHoverRow = -1;
    int32_t m_iHoverColumn = -1;
    uint32_t m_uiBackgroundColor = 0;
    int32_t m_iSelectionGroup = 0;
    uint8_t m_ucSoundOn = 1;
    uint8_t m_ucCloseOnClick = 0;

    void SetRowSelectMode(uint8_t ucOn)
    {
        m_ucRowSelect = ucOn;
        NotePaintChange();
    }
    // The selected row shown marked (painted with the selection look): the row-select mode.
    void SetRowSelectionMark(bool bOn) { SetRowSelectMode(bOn ? 1 : 0); }
    void SetRowSelectable(bool bOn) { SetRowSelectMode(bOn ? 1 : 0); }
    // The warehouse list sets it beside the row-highlight byte, as other lists pair the row highlight with
    // SetRowSelectable: the same row-select mode.
    void SetByteOption652(uint8_t ucOn) { SetRowSelectMode(ucOn != 0 ? 1 : 0); }
    void SetCellSelect(bool bOn)
    {
        m_ucCellSelect = bOn ? 1 : 0;
        NotePaintChange();
    }
    // The column under the pointer highlighted: the hover-column mode.
    void SetColumnHighlight(bool bOn)
    {
        m_ucHoverColumn = bOn ? 1 : 0;
        NotePaintChange();
    }
    void SetCloseOnClick(bool bOn) { m_ucCloseOnClick = bOn ? 1 : 0; }
    bool SetMarkedRow(int32_t iRow)
    {
        m_iMarkedRow = iRow;
        return true;
    }
    bool SetMarkedColumn(int32_t iColumn)
    {
        m_iMarkedColumn = iColumn;
        return true;
    }
    bool SetPair(int32_t iFirst, int32_t iSecond)
    {
        m_aiPair[0] = iFirst;
        m_aiPair[1] = iSecond;
        return true;
    }
};
