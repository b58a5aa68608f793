#pragma once
// Tables: a grid drawn and measured through a data access (GTableAccess), with one header record per row and
// per column, a current cell, a sort state, a scroll origin with "HScroll" and "VScroll" made when the cells
// do not fit, hosted controls placed at their cells, change notifications that re-lay the cells out, and
// the tool-tip timers. Cells are given in the kit's order (row, column). Sizes are summed in 64 bits and
// clipped to int; an index past the grid answers nothing.

#include <gfc/GCtrl.h>
#include <gfc/GString.h>
#include <gfc/GTableColorSet.h>

#include <vector>

class GBitmap;
class GTableCtrl;

struct GTableCell
{
    int row = -2;
    int column = -2;
    bool operator==(const GTableCell&) const = default;
};

inline constexpr int kGTableNone = -2; // no current row or column

struct GTableHeaderRecord
{
    uint32_t flags = 0;        // 0x10 sized from content, 0x20/0x40 weighted, 0x100, 0x200 not sortable, low 4 bits alignment
    GString caption;
    GBitmap* image = nullptr;  // referenced by the table while the record is stored
    uint16_t themeSizeId = 0;  // a size property read from the table's style chain
    int32_t size = 0;
    int32_t value2 = 0;
    int32_t maximum = 2147483647;
    int32_t minimum = 0;
    int32_t fixedSize = -1;    // -1: none
};

// One side of a change: kind 0 untouched, 1 reset, 2 inserted, 3 removed, 5 changed; first and count.
struct GTableChange
{
    int kind = 0;
    int first = 0;
    int count = 0;
};

// The table style's text effects of its cells: five values for each state set (flags & 0x90 of 0, 0x80, 0x90
// and 0x10). An item draws its text once more under a text effect made of them when the first or the third is
// not 0: the first is the effect's colour, the second its outline colour, the third its shadow colour, the
// fourth and fifth its colour and alpha combine.
struct GTableCellStyle
{
    int32_t textEffects[4][5] = {};
};

// What a cell is drawn or measured with.
struct GTableCellState
{
    GTableCell cell;
    GRect rect;         // measuring: right and bottom at 2147483646
    GRect clip;
    uint32_t flags = 0; // bits 0-3 alignment, 0x10 current, 0x80 selected, 0x2000000, 0x20000000
    const GTableCellStyle* style = nullptr; // the table's, while drawing
};

// GetInfo queries.
enum GTableQuery {
    kGTableQueryCapabilities = 0,
    kGTableQueryColumns = 1,
    kGTableQueryRows = 2,
    kGTableQueryColumnWidth = 3, // a = column
    kGTableQueryRowHeight = 4,   // a = row
    kGTableQueryContentSize = 5, // a = size kind, out = GSize
    kGTableQueryCellFlags = 12,  // (a, b) = (row, column); + 0x30 when the cell hosts a control
};

// One cell as the theme's area painting hands it to the access and on to the cell part: the data row and
// column, the paint flags, the cell rectangle twice, the colour set in use and whether the effects changed
// (set before the call; a painter that leaves the context's effects as it found them clears it).
struct GTableCellPaint
{
    int row = 0;
    int column = 0;
    uint32_t flags = 0;
    GRect rect;
    GRect rect2;
    const GTableColorSet* colors = nullptr;
    int effectsChanged = 1;
};

class GTableAccess : public GObject
{
public:
    GFC_DECLARE_TYPE(GTableAccess)
    GTableAccess() = default;
    GTableAccess(const GTableAccess& other) = default;

    virtual intptr_t GetInfo(GTableCtrl* table, int query, intptr_t a, intptr_t b, void* out);
    virtual int MoveLine(GTableCtrl* table, int what, int target, const std::vector<int>& indices);
    // The control a cell hosts (null when none).
    virtual GCtrl* GetCellControl(GTableCtrl* table, const GTableCell& cell);
    virtual bool DrawCellItem(GTableCtrl* table, GDrawContext& context, GTableCellState& state);
    virtual bool MeasureCellAt(GSize& out, GTableCtrl* table, const GTableCell& cell, int kind);
    virtual bool GetCellText(GTableCtrl* table, const GTableCell& cell, GString& out);
    virtual GBitmap* GetCellImageRef(GTableCtrl* table, const GTableCell& cell);
    // Places a hosted control at its cell (the base: placement 0x8800 at the rectangle).
    virtual void PlaceCellControl(GTableCtrl* table, GCtrl* control, const GRect& rect);
    // The theme's cell painting: the base hands the cell to the PaintItem of the table's cell part
    // (GFC_Control_Table_Renderer_Cell); false when there is none.
    virtual bool PaintCell(GTableCtrl* table, GDrawContext& context, GTableCellPaint& cell, const GRect& clip,
                           const GDrawPass& pass);
    // Whether the cell (visual column and row) lies in a merged area; the base has none.
    virtual bool IsMergedCell(GTableCtrl* table, int column, int row);
    // Called before the table paints these cells (rows and columns visual, inclusive): an access may ask the
    // cache for what painting them reads. The base does nothing.
    virtual void PrefetchCells(GTableCtrl* table, const GRange& rows, const GRange& columns) const;
};

// The cell background part (GFC_Control_Table_Renderer_Cell): draws a cell's background for its state and
// hands back a value the item keeps with the cell (0 when it has none). False when it drew nothing.
class GTableCellRenderer : public GCtrlRenderer
{
public:
    GFC_DECLARE_TYPE(GTableCellRenderer)
    virtual bool DrawCell(GDrawContext& context, GTableCtrl* table, const GTableCellState& state, uint32_t& value);
    // One whole cell as the theme paints it (background and content); the base paints nothing (false).
    virtual bool PaintItem(GDrawContext& context, GTableCtrl* table, GTableCellPaint& cell, const GRect& clip,
                           const GDrawPass& pass);
};

// Bits of the 64-bit table flags (first word low) that the theme's table painting reads.
inline constexpr uint64_t GFC_CF_TABLE_NOINNERFILL = 0x10;
inline constexpr uint64_t GFC_CF_TABLE_DRAW_HGRID = 0x100;
inline constexpr uint64_t GFC_CF_TABLE_DRAW_VGRID = 0x400;
inline constexpr uint64_t GFC_CF_TABLE_VSELECT = 0x1000;
inline constexpr uint64_t GFC_CF_TABLE_HSELECT = 0x2000;
inline constexpr uint64_t GFC_CF_TABLE_HIDESELECT = 0x40000;
inline constexpr uint64_t GFC_CF_TABLE_VMULTISELECT = 0x100000;
inline constexpr uint64_t GFC_CF_TABLE_HMULTISELECT = 0x200000;
inline constexpr uint64_t GFC_CF_TABLE_COLUMNMAP = 0x100000000000000ull;
inline constexpr uint64_t GFC_CF_TABLE_ROWMAP = 0x200000000000000ull;

class GTableCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GTableCtrl)
    GTableCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = GFC_CF_FOCUSABLE,
               uint32_t flags2 = 0, uint16_t styleId = 0);
    GTableCtrl(const GTableCtrl& other);
    ~GTableCtrl() override;

    // Set-up: the access (referenced; also the child object "TableAccess") and the two flag words.
    bool Init(GTableAccess* access, uint32_t flags, uint32_t flags2);
    GTableAccess* GetAccess() const { return m_pkAccess; }

    // ---- header records (an index past the end is the last line; none: false)
    int GetRowCount() const { return static_cast<int>(m_kRows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_kColumns.size()); }
    bool GetRowRecord(int index, GTableHeaderRecord& out) const;
    bool GetColumnRecord(int index, GTableHeaderRecord& out) const;
    bool SetRowRecord(int index, const GTableHeaderRecord& record);
    bool SetColumnRecord(int index, const GTableHeaderRecord& record);
    void SetRecordCounts(int columns, int rows);
    void ClearRecords();
    // Moves on whenever a row's (or a column's) flags or theme size id change, or the count of rows (columns).
    uint32_t GetRecordShapeVersion(bool rows) const { return rows ? m_uiRowShapes : m_uiColumnShapes; }

    // ---- sort, current cell, settings
    void SetSortState(int column, int order) { m_iSortColumn = column; m_iSortOrder = order; }
    int GetSortColumn() const { return m_iSortColumn; }
    int GetSortOrder() const { return m_iSortOrder; }
    // -2 is none; false for a cell past the grid.
    bool SetCurrentCell(int row, int column);
    GTableCell GetCurrentCell() const { return m_kCurrent; }
    void SetSetting(int number, int32_t value);
    int32_t GetSetting(int number) const;
    // The cell style every drawn cell state carries.
    void SetCellStyle(const GTableCellStyle& style) { m_kCellStyle = style; Invalidate(); }
    const GTableCellStyle& GetCellStyle() const { return m_kCellStyle; }

    // ---- geometry (local coordinates, after the scroll origin)
    // Sizes of every line, as laid out last.
    int GetRowHeight(int row) const;
    int GetColumnWidth(int column) const;
    // The grid's whole size, clipped to int.
    GSize GetContentSize() const;
    // False past the grid.
    bool GetCellRect(int row, int column, GRect& out) const;
    GTableCell CellAt(int x, int y) const;
    void SetScrollOrigin(int x, int y);
    GPoint GetScrollOrigin() const { return m_kScroll; }
    // The rows and columns that are at least partly in view.
    GRange GetVisibleRows() const;
    GRange GetVisibleColumns() const;
    // Re-reads the line sizes from the records and the access, places hosted controls and scroll bars.
    void RelayoutCells();
    // The same for a change of the data in these rows (from the row on, when the count is negative): the other rows
    // keep their sizes, and their places unless a size above them changed (a record set or a count changed since
    // the last layout counts as a change there, and a property change that reaches the table, GetPropertyStamp, as
    // a change of every row); hosted controls of rows that stayed stay unless the columns or the scroll origin
    // moved.
    void RelayoutCellsFrom(int row, int count = -1);

    // ---- what the theme's table painting reads
    // The two set-up words as one 64-bit value (first word low).
    uint64_t GetTableFlags() const { return m_uiTableFlags | static_cast<uint64_t>(m_uiTableFlags2) << 32; }
    // Visual-to-data maps, used while GFC_CF_TABLE_COLUMNMAP / GFC_CF_TABLE_ROWMAP are set; a visual index past
    // the map's end maps to -1. Without the flag an index maps to itself.
    void SetColumnMap(const std::vector<int>& map) { m_kColumnMap = map; }
    void SetRowMap(const std::vector<int>& map) { m_kRowMap = map; }
    int MapColumn(int column) const;
    int MapRow(int row) const;
    // A selection of cells beside the current one (row, column).
    void SetCellSelected(int row, int column, bool selected);
    bool IsCellSelected(int row, int column) const;
    // The table's active state (GFC_CF_ACTIVE), as the theme's Inactive states read it.
    bool IsActive() const { return (GetCtrlFlags() & GFC_CF_ACTIVE) != 0; }
    // The pointer in local coordinates; false when the table is not in a managed tree.
    bool GetPointerPosition(GPoint& out) const;
    // The size of the area the cells are shown in: the control less the scroll bars shown.
    GSize GetDataSize() const;
    // The colour set for the table's state: Disable when disabled, else Default when active, else Inactive.
    void BuildColorSet(GTableColorSet& out) const;

    // ---- slots
    // A change of the access's data: brings the records to the access's counts, sends OnCalcSizeChange
    // (the place where owners re-measure) and re-lays the cells out. Answers 1.
    virtual int NotifyTableChange(const GTableChange& columns, const GTableChange& rows, bool force);
    // The base size: the content plus the counted scroll bars and the extra controls.
    bool BaseCalcSize(GSize& out, int sizeKind, GCtrl* const* extra, int extraCount);

    bool HandleMessage(const GMessage& message) override;
    bool HandleInput(GInputMessage& input) override;
    // Its visible cells take the pointer, whatever the theme draws under them.
    bool HitByPass(int x, int y) override;
    bool CalcPreferredSize(GSize& out, int sizeKind) override;
    void OnTimer(uint16_t timerId) override;
    void OnPaint(GDrawContext& context, const GRect& area) override;
    void HandleResize(int width, int height) override;
    void PrefetchPaintData() const override;
    uint16_t GetDefaultStyleId() const override;

    static constexpr uint32_t kToolTipShowDelay = 500; // pointer at rest
    static constexpr uint32_t kToolTipHideDelay = 100; // pointer gone

private:
    struct Line
    {
        GTableHeaderRecord record;
        int64_t start = 0; // laid out
        int size = 0;
    };
    void SetRecordImage(GTableHeaderRecord& record, GBitmap* image);
    void ResizeLines(std::vector<Line>& lines, int count);
    int LineSize(const Line& line, bool row, int index);
    static int LineAt(const std::vector<Line>& lines, int64_t at);
    GCtrl* EnsureBar(const char* name, bool vertical);
    void ScrollLines(int rows);

    GTableAccess* m_pkAccess = nullptr;
    uint32_t m_uiTableFlags = 0;
    uint32_t m_uiTableFlags2 = 0;
    std::vector<Line> m_kRows;
    std::vector<Line> m_kColumns;
    int m_iSortColumn = 0;
    int m_iSortOrder = 0;
    GTableCell m_kCurrent;
    std::vector<std::pair<int, int32_t>> m_kSettings;
    GPoint m_kScroll;
    int64_t m_iContentWidth = 0;
    int64_t m_iContentHeight = 0;
    GTableCellStyle m_kCellStyle;
    std::vector<int> m_kColumnMap;
    std::vector<int> m_kRowMap;
    std::vector<GTableCell> m_kSelected;
    // Rows from the first to before the end may have another record than at the last layout.
    size_t m_uiFirstStaleRow = 0;
    size_t m_uiEndStaleRow = SIZE_MAX;
    uint32_t m_uiRowShapes = 0;
    uint32_t m_uiColumnShapes = 0;
    // The property generation last looked at, and the table's property stamp at the last layout.
    uint32_t m_uiLayoutGeneration = 0;
    uint64_t m_uiLayoutStamp = 0;
};
