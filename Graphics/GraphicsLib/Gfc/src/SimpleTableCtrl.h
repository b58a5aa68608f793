#pragma once
// The client's grid control on the kit's table: its own access of items, size modes that decide how rows
// and columns get their sizes (and content-driven sizing when the kit asks for a size recalculation), a
// toggle mode in which each cell carries an on/off state and reports its changes, a switch that hides every
// cell text, one image size for all cells, the scroll bars counted in its size, and a tool-tip provider.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableAccess.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableSizeCache.h"

#include <gfc/GTableCtrl.h>

#include <vector>

// Answers the table's tool-tip timers while it is set.
class SimpleTableToolTipProvider : public GObject
{
public:
    // True when it handled the timer.
    virtual bool OnToolTipTimer(GTableCtrl* pkTable, uint16_t usTimerId) = 0;
    virtual bool IsFinished() const = 0;
    virtual void End() = 0;
};

class SimpleTableCtrl : public GTableCtrl
{
public:
    KVUI_DECLARE_CLASS(SimpleTableCtrl)
    // Size modes of a line and, table-wide, of all rows or columns (6: the lines differ).
    enum { SIZE_CONTENT = 0, SIZE_CONTENT_ONCE = 1, SIZE_THEME = 2, SIZE_FIXED = 3, SIZE_WEIGHT = 4,
           SIZE_WEIGHT2 = 5, SIZE_MIXED = 6 };
    static constexpr uint32_t TABLE_FLAGS = 0x4801000;
    static constexpr uint32_t TABLE_FLAGS_WITH_ACCESS = 0x4001000;
    static constexpr uint32_t TABLE_FLAGS2 = 0x30000;

    explicit SimpleTableCtrl(uint32_t uiFlags = 0, uint32_t uiFlags2 = 0);
    // Takes over the caller's reference to the access.
    SimpleTableCtrl(SimpleTableAccess* pkAccess, uint32_t uiFlags, uint32_t uiFlags2);
    SimpleTableCtrl(const SimpleTableCtrl& kOther);
    ~SimpleTableCtrl() override;

    // The access as a simple table access, or null.
    SimpleTableAccess* GetSimpleAccess() const;
    // The two set-up flag words given to the kit table.
    uint32_t GetTableFlags() const { return m_uiSetupFlags; }
    uint32_t GetTableFlags2() const { return m_uiSetupFlags2; }
    void SetSortFlag() { m_uiSetupFlags2 |= 0x400; }

    // ---- the grid (forwarded to the access)
    void SetItemTemplate(SimpleTableItemBase* pkItem);
    SimpleTableItemBase* CreateItem(const SimpleTableItemBase* pkItem);
    void SortByColumn(int iColumn, int iOrder) { SortColumn(iColumn, iOrder); }
    // The sort the kit's header asks for: the access's, by one key column.
    virtual void SortColumn(int iColumn, int iOrder);
    // The column the sort compares after column (the simple table compares one key column).
    virtual int NextSortColumn(int iColumn, int iPrimary) { (void)iPrimary; return iColumn; }
    void AssignItem(int iColumn, int iRow, const SimpleTableItemBase* pkItem);
    void SetItem(int iColumn, int iRow, SimpleTableItemBase* pkItem);
    SimpleTableItemBase* GetItem(int iColumn, int iRow) const;
    void SetRowItems(int iRow, const std::vector<SimpleTableItemBase*>& kItems, int iFirstColumn = 0);
    void SetColumnItems(int iColumn, const std::vector<SimpleTableItemBase*>& kItems, int iFirstRow = 0);
    void SetRowTexts(int iRow, const std::vector<GString>& kTexts, int iFirstColumn = 0);
    void SetColumnTexts(int iColumn, const std::vector<GString>& kTexts, int iFirstRow = 0);
    void SetRowFormattedTexts(int iRow, const std::vector<GFormattedString*>& kTexts, int iFirstColumn = 0);
    void SetColumnFormattedTexts(int iColumn, const std::vector<GFormattedString*>& kTexts, int iFirstRow = 0);
    const SimpleTableAccess::Row* GetRow(int iRow) const;
    void InsertRow(int iRow, const std::vector<SimpleTableItemBase*>& kItems = {});
    void InsertColumn(int iColumn, const std::vector<SimpleTableItemBase*>& kItems = {});
    void RemoveRows(int iFirst, int iCount);
    void RemoveColumns(int iFirst, int iCount);
    void Clear();
    void SetDimensions(int iColumns, int iRows);
    void InsertRowOfTexts(int iRow, const std::vector<GString>& kTexts);
    void InsertRowOfFormattedTexts(int iRow, const std::vector<GFormattedString*>& kTexts);
    void InsertRowOfControls(int iRow, const std::vector<GCtrl*>& kControls);
    void InsertColumnOfTexts(int iColumn, const std::vector<GString>& kTexts);
    void InsertColumnOfFormattedTexts(int iColumn, const std::vector<GFormattedString*>& kTexts);
    void InsertColumnOfControls(int iColumn, const std::vector<GCtrl*>& kControls);

    // ---- settings
    void SetToggleMode(bool bOn);
    bool GetToggleMode() const { return toggleMode != 0; }
    void SetItemToggle(int iColumn, int iRow, uint32_t uiState, bool bUI);
    uint32_t GetItemToggle(int iColumn, int iRow) const;
    void ClearItemToggles();
    // Adds every toggled cell as (column, row).
    void GetToggledCells(std::vector<GTableCell>& kCells) const;
    void SetShowTexts(bool bOn);
    bool GetShowTexts() const { return showTexts != 0; }
    void SetCellImageSize(int iWidth, int iHeight);
    GSize GetCellImageSize() const { return cellImageSize; }
    void SetMeasureRowCount(int iCount);
    int GetMeasureRowCount() const { return measureRowCount; }
    void SetColumnSizeMode(int iMode);
    void SetRowSizeMode(int iMode);
    int GetColumnSizeMode() const { return columnSizeMode; }
    int GetRowSizeMode() const { return rowSizeMode; }
    void SetFixedColumnWidth(int iWidth);
    void SetFixedRowHeight(int iHeight);
    void SetFixedCellSize(int iWidth, int iHeight);
    GSize GetFixedCellSize() const { return GSize{fixedColumnWidth, fixedRowHeight}; }
    int GetFixedColumnWidth() const { return fixedColumnWidth; }
    int GetFixedRowHeight() const { return fixedRowHeight; }
    void SetColumnSize(int iIndex, int iMode, int iSize, int iValue);
    void SetRowSize(int iIndex, int iMode, int iSize, int iValue);
    using GTableCtrl::SetColumnRecord;
    using GTableCtrl::SetRowRecord;
    void SetColumnRecord(int iIndex, uint32_t uiFlags, int iSize, int iValue);
    void SetRowRecord(int iIndex, uint32_t uiFlags, int iSize, int iValue);
    void SetColumnHeaderRecord(int iIndex, const GTableHeaderRecord& kRecord);
    void SetRowHeaderRecord(int iIndex, const GTableHeaderRecord& kRecord);
    bool GetColumnHeaderRecord(int iIndex, GTableHeaderRecord& kOut) const;
    void SetColumnCaption(int iIndex, const char16_t* pcText);
    void SetRowCaption(int iIndex, const char16_t* pcText);
    void SetColumnCaptions(const std::vector<GString>& kTexts);
    void SetRowCaptions(const std::vector<GString>& kTexts);
    void SetColumnCaptionImage(int iIndex, GBitmap* pkImage);
    void SetRowCaptionImage(int iIndex, GBitmap* pkImage);
    void SetColumnAlignment(int iIndex, uint32_t uiBits);
    void SetRowAlignment(int iIndex, uint32_t uiBits);
    void SetColumnFlag100(int iIndex, bool bOn);
    void SetToolTipProvider(SimpleTableToolTipProvider* pkProvider);
    SimpleTableToolTipProvider* GetToolTipProvider() const { return toolTipProvider; }

    // A line's mode read back from its record's flags.
    static int ModeOfRecord(const GTableHeaderRecord& kRecord);

    bool HandleMessage(const GMessage& kMessage) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;
    void OnTimer(uint16_t usTimerId) override;
    int NotifyTableChange(const GTableChange& kColumns, const GTableChange& kRows, bool bForce) override;

    int32_t rowSizeMode = SIZE_THEME;
    int32_t columnSizeMode = SIZE_CONTENT;
    int32_t fixedRowHeight = 0;
    int32_t fixedColumnWidth = 0;
    int32_t measureRowCount = 0;
    GSize cellImageSize;
    uint8_t showTexts = 1;
    GTableCell m_kKeptCell{-1, -1};
    uint8_t m_aucUnused[2] = {0, 0};
    int32_t m_aiUnused[3] = {0, 0, 0};
    int32_t m_aiUnused10[2] = {10, 10};
    int32_t m_aiUnused2[2] = {0, 0};
    uint8_t toggleMode = 0;

private:
    // Applies a size mode to one record (the given size and second value); the table-wide mode becomes 6 when
    // the line's mode then differs from it.
    void ApplyMode(bool bRow, int iIndex, int iMode, int iSize, int iValue);
    void ConfigureNewRecord(bool bRow, GTableHeaderRecord& kRecord);
    void BringRecords(bool bRow, const GTableChange& kChange);
    void RelayoutAll();
    bool MeasureLines(bool bRow);
    // A content-sized line's size, from the sizes kept since the last change.
    int MeasuredSize(SimpleTableAccess& kAccess, bool bRow, int iIndex);

    SimpleTableToolTipProvider* toolTipProvider = nullptr; // referenced
    uint32_t m_uiSetupFlags = 0;
    uint32_t m_uiSetupFlags2 = 0;
    SimpleTableSizeCache m_kSizes;
    // The size modes the rows' (1) and the columns' (0) records have, while their shapes stay.
    struct LineModes
    {
        uint32_t version = 0;
        bool known = false;
        int common = -1;
        bool alike = true;
    };
    LineModes m_akModes[2];
    int m_iLastOnceRowHeight = -1; // the size the content-once rows were last given
};
