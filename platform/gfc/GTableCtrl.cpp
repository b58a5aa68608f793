// Tables and their data access.

#include <gfc/GBitmap.h>
#include <gfc/GProperty.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GTableCtrl.h>

#include "platform/gfc/KitTables.h"

#include <algorithm>
#include <climits>

// Lays out, scrolls and paints a grid of cells whose content comes from a GTableAccess.
// NotifyTableChange asks the access for the line counts, resizes the records and starts the
// layout, which gives lines their start and size in content coordinates, sets up the scroll bars,
// limits the scroll origin and places hosted controls. Cell rectangles, hit tests and painting
// read those starts less the scroll origin, so they rely on a finished layout. Setting a record
// only stores it; for rows it also widens a stale range that the next layout reads again.
GFC_IMPLEMENT_TYPE(GTableAccess)
GFC_IMPLEMENT_TYPE(GTableCtrl)
GFC_IMPLEMENT_TYPE(GTableCellRenderer)

bool GTableCellRenderer::DrawCell(GDrawContext&, GTableCtrl*, const GTableCellState&, uint32_t& value)
{
    value = 0;
    return false;
}

bool GTableCellRenderer::PaintItem(GDrawContext&, GTableCtrl*, GTableCellPaint&, const GRect&, const GDrawPass&)
{
    return false;
}

namespace {
constexpr int kTableBarThickness = 11;

// Content positions are summed in 64 bits, since many tall rows can pass INT_MAX. They are limited
// here on the way to the int coordinates of rectangles and bars.
int ClipInt(int64_t value)
{
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

GCtrl* MakeTableVScroll()
{
    return new GScrollCtrl(GRange{0, 0}, 0, 0, 0, 0);
}

GCtrl* MakeTableHScroll()
{
    return new GScrollCtrl(GRange{0, 0}, 0, 0, 0, GFC_CF_SCROLL_HORIZONTAL);
}
} // namespace

// ---- the access's base answers ---------------------------------------------------------------------
// The base knows nothing: the table then sums its own line sizes.
intptr_t GTableAccess::GetInfo(GTableCtrl*, int, intptr_t, intptr_t, void*)
{
    return 0;
}

int GTableAccess::MoveLine(GTableCtrl*, int, int, const std::vector<int>&)
{
    return 0;
}

GCtrl* GTableAccess::GetCellControl(GTableCtrl*, const GTableCell&)
{
    return nullptr;
}

// The fallback OnPaint uses when PaintCell reports that it painted nothing. The effect pushed here
// must be popped again, so that the line colour does not reach later drawing.
bool GTableAccess::DrawCellItem(GTableCtrl*, GDrawContext& context, GTableCellState& state)
{
    // An empty cell: its frame.
    context.PushEffect(GFx_Line);
    context.GetLineFx().color = 0xFF404040;
    context.DrawRect(state.rect);
    context.PopEffect(GFx_Line);
    return true;
}

bool GTableAccess::MeasureCellAt(GSize& out, GTableCtrl*, const GTableCell&, int)
{
    out = GSize{0, 0};
    return false;
}

bool GTableAccess::GetCellText(GTableCtrl*, const GTableCell&, GString&)
{
    return false;
}

GBitmap* GTableAccess::GetCellImageRef(GTableCtrl*, const GTableCell&)
{
    return nullptr;
}

void GTableAccess::PlaceCellControl(GTableCtrl*, GCtrl* control, const GRect& rect)
{
    if (control)
        control->SetPlacement(0x8800, rect);
}

// Hands the cell to the renderer object set as a property of the table. With no table, no such
// object or one of another class the answer is false, and OnPaint then calls DrawCellItem.
bool GTableAccess::PaintCell(GTableCtrl* table, GDrawContext& context, GTableCellPaint& cell, const GRect& clip,
                             const GDrawPass& pass)
{
    GObject* object = table ? table->GetPropertyObject(GFC_Control_Table_Renderer_Cell) : nullptr;
    auto* part =
        object ? static_cast<GTableCellRenderer*>(object->CastToClass(GTableCellRenderer::StaticType()->classId)) : nullptr;
    return part && part->PaintItem(context, table, cell, clip, pass);
}

bool GTableAccess::IsMergedCell(GTableCtrl*, int, int)
{
    return false;
}

void GTableAccess::PrefetchCells(GTableCtrl*, const GRange&, const GRange&) const {}

// ---- table ----------------------------------------------------------------------------------------
GTableCtrl::GTableCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId)
    : GCtrl(placement, rect, flags, flags2, styleId ? styleId : static_cast<uint16_t>(GFC_Control_StandardTable_Style))
{
}

// Shares the access and the header images with the source, taking a reference for each. The
// selection, the current cell and the scroll origin are not taken over from it.
GTableCtrl::GTableCtrl(const GTableCtrl& other)
    : GCtrl(other), m_uiTableFlags(other.m_uiTableFlags), m_uiTableFlags2(other.m_uiTableFlags2),
      m_iSortColumn(other.m_iSortColumn), m_iSortOrder(other.m_iSortOrder), m_kSettings(other.m_kSettings),
      m_kCellStyle(other.m_kCellStyle), m_kColumnMap(other.m_kColumnMap), m_kRowMap(other.m_kRowMap)
{
    if (other.m_pkAccess) {
        m_pkAccess = other.m_pkAccess;
        m_pkAccess->AddRef();
    }
    for (const Line& line : other.m_kRows) {
        m_kRows.push_back(line);
        // The copied line holds the image pointer without a reference of its own. Without the
        // null, SetRecordImage would release a reference that belongs to the source.
        m_kRows.back().record.image = nullptr;
        SetRecordImage(m_kRows.back().record, line.record.image);
    }
    for (const Line& line : other.m_kColumns) {
        m_kColumns.push_back(line);
        m_kColumns.back().record.image = nullptr;
        SetRecordImage(m_kColumns.back().record, line.record.image);
    }
}

GTableCtrl::~GTableCtrl()
{
    // Shrinking the records to zero releases the header images, which a plain destruction of the
    // vectors is not relied on to do.
    ClearRecords();
    if (m_pkAccess)
        m_pkAccess->Release();
}

bool GTableCtrl::Init(GTableAccess* access, uint32_t flags, uint32_t flags2)
{
    // The new access gets its reference before the old one loses its own, so calling Init again
    // with the same access cannot destroy it in between. Null is allowed and leaves the table
    // without data.
    if (access)
        access->AddRef();
    if (m_pkAccess)
        m_pkAccess->Release();
    m_pkAccess = access;
    m_uiTableFlags = flags;
    m_uiTableFlags2 = flags2;
    // Kind 1 for both columns and rows reads the counts anew and lays out everything.
    NotifyTableChange(GTableChange{1, 0, 0}, GTableChange{1, 0, 0}, false);
    return true;
}

// The one place where a record's image changes hands. The record owns one reference to its image;
// adding before releasing keeps an image alive when it is set again. Null just drops the old one.
void GTableCtrl::SetRecordImage(GTableHeaderRecord& record, GBitmap* image)
{
    if (image)
        image->AddRef();
    if (record.image)
        record.image->Release();
    record.image = image;
}

namespace {
template <class Lines>
int RecordIndex(const Lines& lines, int index)
{
    if (lines.empty())
        return -1;
    return index < 0 ? -1 : std::min(index, static_cast<int>(lines.size()) - 1);
}
} // namespace

bool GTableCtrl::GetRowRecord(int index, GTableHeaderRecord& out) const
{
    int i = RecordIndex(m_kRows, index);
    if (i < 0)
        return false;
    // The image pointer goes out without an added reference, so a caller that keeps it longer than
    // the record does needs its own.
    out = m_kRows[static_cast<size_t>(i)].record;
    return true;
}

bool GTableCtrl::GetColumnRecord(int index, GTableHeaderRecord& out) const
{
    int i = RecordIndex(m_kColumns, index);
    if (i < 0)
        return false;
    out = m_kColumns[static_cast<size_t>(i)].record;
    return true;
}

// Stores the record without a layout: the new size shows after the next RelayoutCellsFrom, which
// reads the stale range again whatever rows it is asked for.
bool GTableCtrl::SetRowRecord(int index, const GTableHeaderRecord& record)
{
    int i = RecordIndex(m_kRows, index);
    if (i < 0)
        return false;
    GTableHeaderRecord& stored = m_kRows[static_cast<size_t>(i)].record;
    if (stored.flags != record.flags || stored.themeSizeId != record.themeSizeId)
        ++m_uiRowShapes;
    // The stale rows form one half-open range, and an end of 0 means there are none. Setting rows
    // 3 and 7 gives first 3 and end 8, so the rows between them are read again too.
    m_uiFirstStaleRow = std::min(m_uiFirstStaleRow, static_cast<size_t>(i));
    m_uiEndStaleRow = m_uiEndStaleRow == 0 ? static_cast<size_t>(i) + 1
                                           : std::max(m_uiEndStaleRow, static_cast<size_t>(i) + 1);
    // The assignment would overwrite the owned image pointer. The old one is put back so that
    // SetRecordImage releases it and takes a reference to the new one.
    GBitmap* old = stored.image;
    stored = record;
    stored.image = old;
    SetRecordImage(stored, record.image);
    return true;
}

// Columns need no stale range, because each layout measures them all again.
bool GTableCtrl::SetColumnRecord(int index, const GTableHeaderRecord& record)
{
    int i = RecordIndex(m_kColumns, index);
    if (i < 0)
        return false;
    GTableHeaderRecord& stored = m_kColumns[static_cast<size_t>(i)].record;
    if (stored.flags != record.flags || stored.themeSizeId != record.themeSizeId)
        ++m_uiColumnShapes;
    GBitmap* old = stored.image;
    stored = record;
    stored.image = old;
    SetRecordImage(stored, record.image);
    return true;
}

void GTableCtrl::ResizeLines(std::vector<Line>& lines, int count)
{
    count = std::max(count, 0);
    // Images are released line by line before the lines go, since the final resize knows nothing
    // of their references. That resize then only adds lines.
    while (static_cast<int>(lines.size()) > count) {
        SetRecordImage(lines.back().record, nullptr);
        lines.pop_back();
    }
    lines.resize(static_cast<size_t>(count));
}

void GTableCtrl::SetRecordCounts(int columns, int rows)
{
    if (m_kColumns.size() != static_cast<size_t>(std::max(columns, 0)))
        ++m_uiColumnShapes;
    ResizeLines(m_kColumns, columns);
    if (m_kRows.size() != static_cast<size_t>(std::max(rows, 0))) {
        // Stale from the smaller of the old and new count: going from 10 rows to 6, or from 6 to
        // 10, marks row 6 on. This must run before ResizeLines, while the old count can still be
        // read.
        m_uiFirstStaleRow = std::min({m_uiFirstStaleRow, m_kRows.size(), static_cast<size_t>(std::max(rows, 0))});
        m_uiEndStaleRow = SIZE_MAX;
        ++m_uiRowShapes;
    }
    ResizeLines(m_kRows, rows);
}

void GTableCtrl::ClearRecords()
{
    SetRecordCounts(0, 0);
}

// Row and column may each be kGTableNone on their own. If either is out of range, nothing changes,
// not even the valid one.
bool GTableCtrl::SetCurrentCell(int row, int column)
{
    bool rowOk = row == kGTableNone || (row >= 0 && row < GetRowCount());
    bool columnOk = column == kGTableNone || (column >= 0 && column < GetColumnCount());
    if (!rowOk || !columnOk)
        return false;
    m_kCurrent = GTableCell{row, column};
    Invalidate();
    return true;
}

void GTableCtrl::SetSetting(int number, int32_t value)
{
    for (auto& setting : m_kSettings)
        if (setting.first == number) {
            setting.second = value;
            return;
        }
    m_kSettings.emplace_back(number, value);
}

// An unknown number gives 0, the same as a setting stored as 0.
int32_t GTableCtrl::GetSetting(int number) const
{
    for (const auto& setting : m_kSettings)
        if (setting.first == number)
            return setting.second;
    return 0;
}

namespace {
// A position outside the map gives -1 rather than the unmapped index.
int MapIndex(const std::vector<int>& map, int index)
{
    return index >= 0 && index < static_cast<int>(map.size()) ? map[static_cast<size_t>(index)] : -1;
}
} // namespace

// Without the map flag the column comes back as it is, with no range check.
int GTableCtrl::MapColumn(int column) const
{
    return (GetTableFlags() & GFC_CF_TABLE_COLUMNMAP) ? MapIndex(m_kColumnMap, column) : column;
}

int GTableCtrl::MapRow(int row) const
{
    return (GetTableFlags() & GFC_CF_TABLE_ROWMAP) ? MapIndex(m_kRowMap, row) : row;
}

// The selection is a list without duplicates: selecting a selected cell or clearing an unselected
// one leaves it as it is. The cell is not checked against the counts.
void GTableCtrl::SetCellSelected(int row, int column, bool selected)
{
    const GTableCell cell{row, column};
    auto it = std::find(m_kSelected.begin(), m_kSelected.end(), cell);
    if (selected && it == m_kSelected.end())
        m_kSelected.push_back(cell);
    else if (!selected && it != m_kSelected.end())
        m_kSelected.erase(it);
    Invalidate();
}

bool GTableCtrl::IsCellSelected(int row, int column) const
{
    return std::find(m_kSelected.begin(), m_kSelected.end(), GTableCell{row, column}) != m_kSelected.end();
}

// Gives the pointer relative to the control's own origin, or false while the control has no
// manager.
bool GTableCtrl::GetPointerPosition(GPoint& out) const
{
    GCtrlManager* manager = GetCtrlManager();
    if (!manager)
        return false;
    GCtrl::NotePaintReadsPointer();
    const GPoint origin = GetScreenOrigin();
    out = GPoint{manager->GetPointer().x - origin.x, manager->GetPointer().y - origin.y};
    return true;
}

GSize GTableCtrl::GetDataSize() const
{
    int width = GetWidth(), height = GetHeight();
    if (GCtrl* v = FindChildByName("VScroll", false); v && v->IsVisible())
        width = std::max(width - v->GetWidth(), 0);
    if (GCtrl* h = FindChildByName("HScroll", false); h && h->IsVisible())
        height = std::max(height - h->GetHeight(), 0);
    return GSize{width, height};
}

// ---- layout ---------------------------------------------------------------------------------------
int GTableCtrl::LineSize(const Line& line, bool row, int index)
{
    const GTableHeaderRecord& record = line.record;
    int64_t size = record.size;
    if (record.fixedSize >= 0)
        size = record.fixedSize;
    else if (record.themeSizeId) {
        int32_t theme = 0;
        if (GetPropertyInt(record.themeSizeId, theme))
            size = theme;
    }
    if (size <= 0 && (record.flags & 0x10) && m_pkAccess)
        size = m_pkAccess->GetInfo(this, row ? kGTableQueryRowHeight : kGTableQueryColumnWidth, index, 0, nullptr);
    int64_t low = std::max<int64_t>(record.minimum, 0);
    // The upper limit is raised to the lower one because std::clamp needs them in order. Size 50
    // with minimum 20 and maximum 10 gives 20.
    int64_t high = std::max<int64_t>(record.maximum, low);
    return ClipInt(std::clamp<int64_t>(size, low, high));
}

void GTableCtrl::RelayoutCells()
{
    RelayoutCellsFrom(0);
}

// Measures rows from fromRow on, count of them or all for a negative count, and moves the rows
// below as needed. Columns, bars, scroll origin and hosted controls follow in that order, as each
// step uses the results of the one before.
void GTableCtrl::RelayoutCellsFrom(int fromRow, int count)
{
    // The rows whose size is read again: the changed ones and those with a new record.
    size_t first = std::min(static_cast<size_t>(std::max(fromRow, 0)), m_uiFirstStaleRow);
    size_t end = count < 0 ? SIZE_MAX : static_cast<size_t>(std::max(fromRow, 0)) + static_cast<size_t>(count);
    if (m_uiEndStaleRow != 0)
        end = std::max(end, m_uiEndStaleRow);
    // Theme sizes may have changed, so every row is measured again. The generation is compared
    // first, and the control's stamp only when it differs.
    if (m_uiLayoutGeneration != GPropertyGeneration() && m_uiLayoutStamp != GetPropertyStamp()) {
        first = 0;
        end = SIZE_MAX;
    }
    first = std::min(first, m_kRows.size());
    end = std::min(end, m_kRows.size());
    // The layout resumes at the end of the row above the first changed one, so the rows before it
    // must already have valid places.
    int64_t at = first > 0 ? m_kRows[first - 1].start + m_kRows[first - 1].size : 0;
    size_t last = m_kRows.size(); // one past the last row whose place or size may have changed
    for (size_t i = first; i < m_kRows.size(); ++i) {
        // With rows 20 high and only row 3 measured again, row 4 starts at 80. If row 3 is still
        // 20, that matches and the loop stops; if it is now 30, row 4 moves to 90 and the rest
        // follow.
        if (i >= end && m_kRows[i].start == at) {
            last = i; // this row and every one below keep their places
            break;
        }
        m_kRows[i].start = at;
        if (i < end)
            m_kRows[i].size = LineSize(m_kRows[i], true, static_cast<int>(i));
        at += m_kRows[i].size;
    }
    // After an early stop, at is only the start of the first unmoved row, so the full height is
    // taken from the last row.
    if (!m_kRows.empty())
        at = m_kRows.back().start + m_kRows.back().size;
    m_iContentHeight = at;
    at = 0;
    bool columnsMoved = false;
    for (size_t i = 0; i < m_kColumns.size(); ++i) {
        const int size = LineSize(m_kColumns[i], false, static_cast<int>(i));
        columnsMoved = columnsMoved || m_kColumns[i].start != at || m_kColumns[i].size != size;
        m_kColumns[i].start = at;
        m_kColumns[i].size = size;
        at += size;
    }
    m_iContentWidth = at;
    // Nothing is stale from here on: first lies past the last row and end is 0.
    m_uiFirstStaleRow = m_kRows.size();
    m_uiEndStaleRow = 0;
    m_uiLayoutGeneration = GPropertyGeneration();
    m_uiLayoutStamp = GetPropertyStamp();

    // Bars when the cells do not fit; one narrows the view for the other.
    GRect local = GetLocalRect();
    bool needV = m_iContentHeight > local.Height();
    bool needH = m_iContentWidth > local.Width() - (needV ? kTableBarThickness : 0);
    // The second look at needV matters when only the horizontal bar was needed at first. In a 100
    // by 100 view, content 105 wide and 95 high needs that bar, which leaves 89 in height, so the
    // vertical bar is needed as well.
    needV = m_iContentHeight > local.Height() - (needH ? kTableBarThickness : 0);
    int viewW = local.Width() - (needV ? kTableBarThickness : 0);
    int viewH = local.Height() - (needH ? kTableBarThickness : 0);
    // A bar is created when first needed. Later it is only hidden, so one that exists must be
    // updated here even when it is not needed.
    GCtrl* v = needV ? EnsureBar("VScroll", true) : FindChildByName("VScroll", false);
    GCtrl* h = needH ? EnsureBar("HScroll", false) : FindChildByName("HScroll", false);
    if (v) {
        v->Show(needV);
        v->SetPlacement(kGPlaceKeepZOrder, GRectFromSize(viewW, 0, kTableBarThickness, viewH));
        static_cast<GScrollCtrl*>(v)->SetRange(GRange{0, ClipInt(m_iContentHeight - viewH)}, viewH);
    }
    if (h) {
        h->Show(needH);
        h->SetPlacement(kGPlaceKeepZOrder, GRectFromSize(0, viewH, viewW, kTableBarThickness));
        static_cast<GScrollCtrl*>(h)->SetRange(GRange{0, ClipInt(m_iContentWidth - viewW)}, viewW);
    }
    const GPoint scroll = m_kScroll;
    // Content that shrank or a view that grew can leave the origin past the end. It is pulled back
    // before the hosted controls are placed, because GetCellRect subtracts it.
    m_kScroll.x = ClipInt(std::clamp<int64_t>(m_kScroll.x, 0, std::max<int64_t>(0, m_iContentWidth - viewW)));
    m_kScroll.y = ClipInt(std::clamp<int64_t>(m_kScroll.y, 0, std::max<int64_t>(0, m_iContentHeight - viewH)));

    // Hosted controls at their cells: those of the rows that changed or moved, or every one when the columns or the
    // view moved.
    if (columnsMoved || !(scroll == m_kScroll)) {
        first = 0;
        last = m_kRows.size();
    }
    if (m_pkAccess)
        for (int r = static_cast<int>(first); r < static_cast<int>(last); ++r)
            for (int c = 0; c < GetColumnCount(); ++c) {
                intptr_t flags = m_pkAccess->GetInfo(this, kGTableQueryCellFlags, r, c, nullptr);
                // Both bits of 0x30 must be set before the access is asked for a control.
                if ((flags & 0x30) != 0x30)
                    continue;
                GCtrl* control = m_pkAccess->GetCellControl(this, GTableCell{r, c});
                GRect rect;
                if (control && GetCellRect(r, c, rect))
                    m_pkAccess->PlaceCellControl(this, control, rect);
            }
    Invalidate();
}

GCtrl* GTableCtrl::EnsureBar(const char* name, bool vertical)
{
    if (GCtrl* bar = FindChildByName(name, false))
        return bar;
    return CreatePart(vertical ? GFC_Control_Table_Child_VScroll : GFC_Control_Table_Child_HScroll, name,
                      vertical ? &MakeTableVScroll : &MakeTableHScroll);
}

int GTableCtrl::GetRowHeight(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_kRows[static_cast<size_t>(row)].size : 0;
}

int GTableCtrl::GetColumnWidth(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_kColumns[static_cast<size_t>(column)].size : 0;
}

GSize GTableCtrl::GetContentSize() const
{
    return GSize{ClipInt(m_iContentWidth), ClipInt(m_iContentHeight)};
}

// The rectangle is in the control's own coordinates, so it can lie partly or wholly outside the
// view. An index out of range gives false and leaves out unchanged.
bool GTableCtrl::GetCellRect(int row, int column, GRect& out) const
{
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= GetColumnCount())
        return false;
    const Line& r = m_kRows[static_cast<size_t>(row)];
    const Line& c = m_kColumns[static_cast<size_t>(column)];
    int x = ClipInt(c.start - m_kScroll.x), y = ClipInt(r.start - m_kScroll.y);
    out = GRectFromSize(x, y, c.size, r.size);
    return true;
}

int GTableCtrl::LineAt(const std::vector<Line>& lines, int64_t at)
{
    auto it = std::upper_bound(lines.begin(), lines.end(), at, [](int64_t v, const Line& l) { return v < l.start; });
    if (it == lines.begin())
        return -1;
    --it;
    return at < it->start + it->size ? static_cast<int>(it - lines.begin()) : -1;
}

// The sum is made in 64 bits, so a large scroll origin cannot overflow. A point beside the cells
// gives a default GTableCell.
GTableCell GTableCtrl::CellAt(int x, int y) const
{
    int row = LineAt(m_kRows, static_cast<int64_t>(y) + m_kScroll.y);
    int column = LineAt(m_kColumns, static_cast<int64_t>(x) + m_kScroll.x);
    return row < 0 || column < 0 ? GTableCell{} : GTableCell{row, column};
}

void GTableCtrl::SetScrollOrigin(int x, int y)
{
    m_kScroll = GPoint{x, y};
    // The layout limits the origin first, so the bars below receive the limited value and not the
    // one asked for.
    RelayoutCells();
    if (GScrollCtrl* v = static_cast<GScrollCtrl*>(FindChildByName("VScroll", false)))
        v->SetValue(m_kScroll.y);
    if (GScrollCtrl* h = static_cast<GScrollCtrl*>(FindChildByName("HScroll", false)))
        h->SetValue(m_kScroll.x);
}

namespace {
// Both ends are inclusive. The range {0, -1} for no lines or no view makes a loop over it run zero
// times. Three rows of 20 in a view of 100 end before position 99, so last falls back to 2.
GRange VisibleLines(int64_t scroll, int view, int count, int (*at)(int64_t, const void*), const void* lines)
{
    if (count == 0 || view <= 0)
        return GRange{0, -1};
    int first = at(scroll, lines);
    int last = at(scroll + view - 1, lines);
    return GRange{first < 0 ? 0 : first, last < 0 ? count - 1 : last};
}
} // namespace

GRange GTableCtrl::GetVisibleRows() const
{
    auto at = [](int64_t v, const void* l) { return LineAt(*static_cast<const std::vector<Line>*>(l), v); };
    return VisibleLines(m_kScroll.y, GetHeight(), GetRowCount(), at, &m_kRows);
}

GRange GTableCtrl::GetVisibleColumns() const
{
    auto at = [](int64_t v, const void* l) { return LineAt(*static_cast<const std::vector<Line>*>(l), v); };
    return VisibleLines(m_kScroll.x, GetWidth(), GetColumnCount(), at, &m_kColumns);
}

// ---- slots ----------------------------------------------------------------------------------------
int GTableCtrl::NotifyTableChange(const GTableChange& columns, const GTableChange& rows, bool force)
{
    if (columns.kind == 0 && rows.kind == 0 && !force)
        return 1;
    if (m_pkAccess) {
        intptr_t columnCount = m_pkAccess->GetInfo(this, kGTableQueryColumns, 0, 0, nullptr);
        intptr_t rowCount = m_pkAccess->GetInfo(this, kGTableQueryRows, 0, 0, nullptr);
        SetRecordCounts(static_cast<int>(std::clamp<intptr_t>(columnCount, 0, INT_MAX)),
                        static_cast<int>(std::clamp<intptr_t>(rowCount, 0, INT_MAX)));
    }
    GMessage message;
    message.id = GFC_Control_Message_OnCalcSizeChange;
    message.param[1] = reinterpret_cast<intptr_t>(this);
    SendMessage(message);
    // Rows above the first one changed keep their places; a reset, a forced change or one of whole columns
    // lays every row out again.
    const bool rowRange = rows.kind == 2 || rows.kind == 3 || rows.kind == 5;
    if (!rowRange || columns.kind == 1 || columns.kind == 2 || columns.kind == 3 || force)
        RelayoutCellsFrom(0);
    else
        RelayoutCellsFrom(rows.first, rows.kind == 5 ? std::max(rows.count, 0) : -1);
    return 1;
}

// Kinds 4 and 2 have fixed answers, the largest int and zero. Otherwise the content size is used,
// with room added for the bars passed in extra, where null entries are skipped.
bool GTableCtrl::BaseCalcSize(GSize& out, int sizeKind, GCtrl* const* extra, int extraCount)
{
    if (sizeKind == 4) {
        out = GSize{INT_MAX, INT_MAX};
        return true;
    }
    if (sizeKind == 2) {
        out = GSize{0, 0};
        return true;
    }
    GSize content = GetContentSize();
    if (m_pkAccess) {
        // The -1 shows whether the access filled the size in: its answer counts only if it is
        // nonzero and the width is no longer negative.
        GSize measured{-1, -1};
        if (m_pkAccess->GetInfo(this, kGTableQueryContentSize, sizeKind, 0, &measured) && measured.width >= 0)
            content = measured;
    }
    int64_t width = content.width, height = content.height;
    for (int i = 0; i < extraCount; ++i) {
        GCtrl* control = extra[i];
        if (!control)
            continue;
        // A bar that has no size yet counts with the standard 11.
        if (control->GetName() == "VScroll")
            width += control->GetWidth() > 0 ? control->GetWidth() : kTableBarThickness;
        else if (control->GetName() == "HScroll")
            height += control->GetHeight() > 0 ? control->GetHeight() : kTableBarThickness;
    }
    out = GSize{ClipInt(width), ClipInt(height)};
    return true;
}

bool GTableCtrl::CalcPreferredSize(GSize& out, int sizeKind)
{
    GCtrl* bars[2];
    int count = 0;
    if (GCtrl* h = FindChildByName("HScroll", false); h && !(GetFlagWord1() & 0x10000000))
        bars[count++] = h;
    if (GCtrl* v = FindChildByName("VScroll", false); v && !(GetFlagWord2() & 0x1))
        bars[count++] = v;
    return BaseCalcSize(out, sizeKind, bars, count);
}

// A step is the height of row 0, at least 1, or 16 without rows. From 30, three rows of 20 lead to
// 90. Only the lower limit is applied here; the layout in SetScrollOrigin applies the upper one.
void GTableCtrl::ScrollLines(int rows)
{
    int step = GetRowCount() ? std::max(GetRowHeight(0), 1) : 16;
    int64_t y = static_cast<int64_t>(m_kScroll.y) + static_cast<int64_t>(rows) * step;
    SetScrollOrigin(m_kScroll.x, ClipInt(std::max<int64_t>(y, 0)));
}

bool GTableCtrl::HandleMessage(const GMessage& message)
{
    if (message.id == GFC_Input_Mouse_Message_OnWheel) {
        // One row per 128, with the sign turned so that positive values scroll up. The division
        // drops the remainder: 256 moves two rows, 64 none.
        ScrollLines(-static_cast<int>(message.param[0] / 128));
        return true;
    }
    if (message.id == GFC_Control_Range_Message_OnPosChange) {
        GCtrl* from = reinterpret_cast<GCtrl*>(message.param[1]);
        // A position equal to the current origin is ignored, so a bar that reports the value
        // SetScrollOrigin has just given it does not start another round.
        if (from && from == FindChildByName("VScroll", false) && message.param[0] != m_kScroll.y)
            SetScrollOrigin(m_kScroll.x, static_cast<int>(message.param[0]));
        else if (from && from == FindChildByName("HScroll", false) && message.param[0] != m_kScroll.x)
            SetScrollOrigin(static_cast<int>(message.param[0]), m_kScroll.y);
        return from && from->GetParentCtrl() == this;
    }
    return GCtrl::HandleMessage(message);
}

bool GTableCtrl::HandleInput(GInputMessage& input)
{
    if (input.id == GFC_Input_Mouse_Message_OnEnter || input.id == GFC_Input_Mouse_Message_OnMove) {
        // The tip shows once the pointer rests.
        KillTimer(GFC_Control_Timer_ToolTip_Hide);
        // Each move stops the hide timer and sets the show timer again.
        SetTimer(GFC_Control_Timer_ToolTip_Show, kToolTipShowDelay, false);
        return input.id == GFC_Input_Mouse_Message_OnMove;
    }
    if (input.id == GFC_Input_Mouse_Message_OnLeave) {
        KillTimer(GFC_Control_Timer_ToolTip_Show);
        SetTimer(GFC_Control_Timer_ToolTip_Hide, kToolTipHideDelay, false);
        return false;
    }
    if (input.id == GFC_Input_Mouse_Message_OnWheel) {
        ScrollLines(-input.button / 128);
        return true;
    }
    return false;
}

// The cells form one block from the first visible cell to the last, cut to the control. Without
// rows or columns GetCellRect fails for the last cell, and the base class decides.
bool GTableCtrl::HitByPass(int x, int y)
{
    const GRange rows = GetVisibleRows(), columns = GetVisibleColumns();
    GRect first, last;
    if (GetCellRect(rows.first, columns.first, first) && GetCellRect(rows.last, columns.last, last) &&
        GRect{first.left, first.top, last.right, last.bottom}.Intersect(GetLocalRect()).Contains(x, y))
        return true;
    return GCtrl::HitByPass(x, y);
}

void GTableCtrl::OnTimer(uint16_t) {}

void GTableCtrl::OnPaint(GDrawContext& context, const GRect& area)
{
    GCtrlRenderer* renderer = GetRenderer();
    const GDrawPass pass;
    if (renderer)
        renderer->Paint(context, this, area, pass);
    // Each cell is painted once: by the renderer when it paints cells, else here, through the access's
    // PaintCell and, when that paints nothing, its DrawCellItem.
    if (m_pkAccess && !(renderer && renderer->PaintsTableCells())) {
        GRange rows = GetVisibleRows(), columns = GetVisibleColumns();
        m_pkAccess->PrefetchCells(this, rows, columns);
        for (int r = rows.first; r <= rows.last; ++r)
            for (int c = columns.first; c <= columns.last; ++c) {
                GTableCellState state;
                state.cell = GTableCell{r, c};
                if (!GetCellRect(r, c, state.rect))
                    continue;
                state.clip = state.rect.Intersect(GetLocalRect());
                // The current cell is marked with 0x10, and the paint record gets the same flags.
                state.flags = (m_kCurrent == state.cell) ? 0x10 : 0;
                state.style = &m_kCellStyle;
                GTableCellPaint cell;
                cell.row = r;
                cell.column = c;
                cell.flags = state.flags;
                cell.rect = state.rect;
                cell.rect2 = state.rect;
                if (!m_pkAccess->PaintCell(this, context, cell, state.clip, pass))
                    m_pkAccess->DrawCellItem(this, context, state);
            }
    }
    // Children come last, so that bars and hosted controls lie over the cells.
    PaintChildren(context);
}

void GTableCtrl::PrefetchPaintData() const
{
#if defined(__GNUC__) || defined(__clang__)
    // The cell loop reads the line tables, the scroll origin, the current cell and the cell style.
    GCtrl::PrefetchPaintData();
    __builtin_prefetch(&m_pkAccess);
    __builtin_prefetch(&m_kColumns);
    __builtin_prefetch(&m_kScroll);
    __builtin_prefetch(&m_kCellStyle);
    // A prefetch is only a hint and does not fault, so a null access or the data of an empty
    // vector does no harm here.
    __builtin_prefetch(m_pkAccess);
    __builtin_prefetch(m_kRows.data());
    __builtin_prefetch(m_kColumns.data());
#endif
}

void GTableCtrl::HandleResize(int width, int height)
{
    GCtrl::HandleResize(width, height);
    // The base class goes first, because the layout reads the local rectangle to decide on the
    // bars.
    RelayoutCells();
}

uint16_t GTableCtrl::GetDefaultStyleId() const
{
    return GFC_Control_DefaultTable_Style;
}
