/*
 * Couples plain data structs, which a caller fills, with a window class that holds members of the
 * same types next to the controls that show them. Header values, source devils and result cells
 * come in through three separate Set functions, while the Refresh functions and HighlightSelection
 * can be called on their own. Scroll position and selection are state of the window and can be
 * read from outside. The getters that hand out indexed controls test the index and give null
 * outside the range, whereas GetResult indexes its array directly.
 */
#pragma once
// The two-way fusion window (window 270): the player's fusable devils set against each other in a table of 10 rows
// by 10 columns; the cell where row i and column j cross shows what fusing the two gives. The player scrolls the
// two headers, selects a devil or a cell and presses one of three mode buttons; the fusion task reacts to each
// (task messages 959 and 957 through the interface-event task) and fills the window through its three operations.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GRangeCtrl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct UnionHeaderInfo
{
    int32_t firstAmount = 0; // the money
    int32_t secondAmount = 0;
    int32_t level = 0;
    int32_t expert17Class = 0;
    int32_t expert17Rank = 0;
};

struct UnionSourceDevil
{
    // Counts bytes, not characters, and includes the terminator: a terminated text has room for 95
    // bytes, and fewer characters when some take several bytes. It sizes both text arrays below.
    static constexpr size_t TEXT_SIZE = 96;
    int32_t iconImageId = 0;
    // The empty initializer zeroes the whole array, so a devil that was never filled in reads as
    // an empty text.
    char name[TEXT_SIZE] = {};
    char secondLine[TEXT_SIZE] = {};
    int32_t level = 0;
};

// What the window shows of one result cell.
struct UnionResultCell
{
    // The array is part of the struct, so this size is paid for every cell. With 4-byte alignment
    // a cell takes 784 bytes, and the 100 cells in the window take 78,400 bytes whether they are
    // filled or not.
    static constexpr size_t TEXT_SIZE = 768;
    // The range 0 to 2 matches the three entries of IMAGE_LOOKS; a fourth look would need a fourth
    // image there.
    int32_t look = 2; // 0, 1 or 2
    int32_t resultKind = -1;
    int32_t iconImageId = 0;
    // A cell left at its defaults is neither selectable nor shown, so both flags have to be set
    // explicitly when the cell is filled.
    uint8_t selectable = 0;
    char text[TEXT_SIZE] = {};
    uint8_t shown = 0;
};

class RvUI_Window_Union : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Union)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_UNION;
    static constexpr int WIDTH = 604;
    static constexpr int HEIGHT = 596;
    // Used for both directions: the row headers, the column headers and both dimensions of the
    // cell and result arrays take their size from it, and InTable tests both indices against it.
    // The table therefore has to stay square unless a separate column count is brought in.
    static constexpr int ROWS = 10;
    // This code and the next lie above the table indices 0 to 9, so neither can be confused with a
    // row or column number.
    static constexpr int32_t ROW_HEADER = 100;
    static constexpr int32_t COLUMN_HEADER = 101;
    static constexpr int32_t TEXT_TITLE = 75100;
    static constexpr int32_t TEXT_MODES[3] = {75000, 75001, 75002};
    static constexpr int32_t IMAGE_MINIMIZED = 61029;
    static constexpr int32_t IMAGE_TITLE_BAR = 62019;
    static constexpr int32_t IMAGE_CLOSE = 62021;
    static constexpr int32_t IMAGE_HEADER_BAND = 62024;
    static constexpr int32_t IMAGE_AMOUNT_BACK = 62032;
    static constexpr int32_t IMAGE_AMOUNT_ICONS[2] = {62035, 62036};
    static constexpr int32_t IMAGE_CORNER = 62172;
    static constexpr int32_t IMAGE_NAME_ENTRY = 62171;
    static constexpr int32_t IMAGE_FRAME = 62030;
    static constexpr int32_t IMAGE_LOOKS[3] = {62173, 62174, 62175};
    static constexpr int32_t IMAGE_DECORATION = 62062;
    static constexpr int32_t IMAGE_BOTTOM_BAR = 62031;
    static constexpr uint32_t DIM_TINT = 0xFF4B7A93u;

    RvUI_Window_Union();
    RvUI_Window_Union(const RvUI_Window_Union& kOther);
    ~RvUI_Window_Union() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    bool HandleMessage(const GMessage& kMessage) override;

    void SetHeaderInfo(const UnionHeaderInfo& kHeader);
    void SetSourceDevils(const std::vector<UnionSourceDevil>& kDevils);
    // Needs at least 100 cells, row by row.
    void SetResultTable(const std::vector<UnionResultCell>& kCells);

    void RefreshHeaders();
    void RefreshResultGrid();
    // 0 a cell, 1 a row header, 2 a column header.
    void HighlightSelection(int iMode);
    void UncheckModeButtons();

    // The pointer carries no reference, so holding on to it does not keep the window alive.
    static RvUI_Window_Union* GetLast() { return ms_pkLast; }
    int GetFirstRow() const { return firstRow; }
    int GetFirstColumn() const { return firstColumn; }
    int GetSelectedRow() const { return selectedRow; }
    int GetSelectedColumn() const { return selectedColumn; }
    // Unlike the control getters, this one has no range test, because it returns a reference and
    // has no null to give back. Both i and j must be 0 to 9.
    const UnionResultCell& GetResult(int i, int j) const { return results[i][j]; }
    GLabelCtrl* GetLevelLabel() const { return levelLabel; }
    // Get() turns the reference into a plain pointer; the window keeps the reference, so a caller
    // should not hold the pointer beyond the life of the control.
    KvUI_BitmapFontCtrl* GetAmountText(int i) const { return i == 0 || i == 1 ? amountTexts[i].Get() : nullptr; }
    KvUI_ButtonCtrl* GetModeButton(int k) const { return k >= 0 && k < 3 ? modeButtons[k].Get() : nullptr; }
    GScrollCtrl* GetRowBar() const { return rowBar; }
    GScrollCtrl* GetColumnBar() const { return columnBar; }
    KvUI_ListBase* GetRowEntry(int i, int k) const
    {
        // The index test comes first and && stops at the first failure, so the arrays are never
        // read with a bad index. Row 9 with k 2 is the last valid pair; row 10 or k 3 gives null.
        return InTable(i) && k >= 0 && k < 3 ? rowHeaders[i].entries[k].Get() : nullptr;
    }
    KvUI_ListBase* GetColumnEntry(int j, int k) const
    {
        // A column header has two entries where a row header has three, so k 2 is valid for
        // GetRowEntry but gives null here.
        return InTable(j) && (k == 0 || k == 1) ? columnHeaders[j].entries[k].Get() : nullptr;
    }
    KvUI_ListBase* GetCell(int i, int j) const { return InTable(i) && InTable(j) ? cells[i][j].entry.Get() : nullptr; }
    GImageCtrl* GetCellPicture(int i, int j) const
    {
        return InTable(i) && InTable(j) ? cells[i][j].picture.Get() : nullptr;
    }
    GLabelCtrl* GetRowName(int i) const { return InTable(i) ? rowHeaders[i].name.Get() : nullptr; }
    GLabelCtrl* GetRowSecondLine(int i) const { return InTable(i) ? rowHeaders[i].secondLine.Get() : nullptr; }
    KvUI_BitmapFontCtrl* GetRowNumber(int i) const { return InTable(i) ? rowHeaders[i].number.Get() : nullptr; }
    KvUI_BitmapFontCtrl* GetRowLevel(int i) const { return InTable(i) ? rowHeaders[i].level.Get() : nullptr; }
    KvUI_BitmapFontCtrl* GetColumnNumber(int j) const { return InTable(j) ? columnHeaders[j].number.Get() : nullptr; }
    GImageCtrl* GetRowIcon(int i) const { return InTable(i) ? rowHeaders[i].icon.Get() : nullptr; }
    GImageCtrl* GetColumnIcon(int j) const { return InTable(j) ? columnHeaders[j].icon.Get() : nullptr; }
    const std::vector<UnionSourceDevil>& GetSourceDevils() const { return devils; }

private:
    struct RowHeader
    {
        GRef<KvUI_ListBase> entries[3];
        GRef<KvUI_BitmapFontCtrl> number;
        GRef<GImageCtrl> icon;
        GRef<GLabelCtrl> name;
        GRef<GLabelCtrl> secondLine;
        GRef<KvUI_BitmapFontCtrl> level;
    };
    // Has controls for a number and an icon only. The name, second line and level of a source
    // devil have a place in the row header alone.
    struct ColumnHeader
    {
        GRef<KvUI_ListBase> entries[2];
        GRef<KvUI_BitmapFontCtrl> number;
        GRef<GImageCtrl> icon;
    };
    struct Cell
    {
        GRef<KvUI_ListBase> entry;
        GRef<GImageCtrl> picture;
    };

    // Serves rows and columns alike, as both count ROWS: 0 and 9 pass, -1 and 10 do not.
    static bool InTable(int i) { return i >= 0 && i < ROWS; }
    void ReleaseControls();
    void MarkColumn(int c);
    void MarkRow(int r);
    void SetScrollDisabled(bool bDisabled);

    // One pointer shared by all instances, not a member of each window.
    static RvUI_Window_Union* ms_pkLast;

    GRef<GLabelCtrl> levelLabel;
    GRef<KvUI_ButtonCtrl> modeButtons[3];
    GRef<GScrollCtrl> rowBar;
    GRef<GScrollCtrl> columnBar;
    int firstRow = 0;
    int firstColumn = 0;
    int selectedRow = 0;
    int selectedColumn = 0;
    UnionHeaderInfo header;
    std::vector<UnionSourceDevil> devils;
    GRef<KvUI_BitmapFontCtrl> amountTexts[2];
    RowHeader rowHeaders[ROWS];
    ColumnHeader columnHeaders[ROWS];
    Cell cells[ROWS][ROWS];
    // The first index is the row, the second the column. In the flat list that SetResultTable
    // takes row by row, the cell at row 2, column 3 is element 2 * 10 + 3 = 23.
    UnionResultCell results[ROWS][ROWS];
};
