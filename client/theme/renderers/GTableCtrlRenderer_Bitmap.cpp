// The bitmap theme's table renderer.

#include "client/theme/renderers/GTableCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GTableCellRenderer_Bitmap.h"
#include "client/theme/renderers/GTableDragPanelCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTableInsertIndicatorCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/TableRendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GHeaderCtrl.h>
#include <gfc/GPanelCtrl.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GTableDragPanelCtrl.h>

#include <algorithm>
#include <vector>

// Paints a whole table and installs the table's default parts into a theme style. Paint turns the
// visible range into a TableAreaPaint, and PaintTableArea works through it from back to front:
// inner background, grid, column skins, then each row's skin followed by its cells. The cells are
// painted through the table's access object, with a flag word computed here that carries
// alignment, selection, edges, rollover and what to skip. Skin lookups step down from the exact
// state to simpler ones, and a missing line skin leaves the background to the cells. Effects are
// pushed once around the area and refreshed only when a cell's class changes.
THEME_IMPLEMENT_CLASS(GTableCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

GCtrlBitmapSkin* TableSkin(const GCtrl* control, uint16_t id)
{
    // A zero id, a null control and a property of another class all yield null, which lets the
    // lookups below move on to their next candidate.
    GObject* object = id && control ? control->GetPropertyObject(id) : nullptr;
    return object && object->IsKindOf(GCtrlBitmapSkin::ClassId()) ? static_cast<GCtrlBitmapSkin*>(object) : nullptr;
}

const GFont* TableFont(const GCtrl* control, uint16_t id)
{
    GObject* object = control->GetPropertyObject(id);
    // A missing property, or one that is not a font, falls back to the default font.
    GFont* font = object ? static_cast<GFont*>(object->CastToClass(GFont::StaticType()->classId)) : nullptr;
    return font ? font : GDefaultFont();
}

uint32_t CellFlagWord(GTableAccess* access, GTableCtrl* table, int column, int row)
{
    // Note the swapped order: this helper takes column then row, while GetInfo takes row then
    // column.
    return static_cast<uint32_t>(access->GetInfo(table, kGTableQueryCellFlags, row, column, nullptr));
}

// The four effects of one selection class.
void SetClassEffects(GDrawContext& context, const GTableClassColors& colors, const GFont* font)
{
    // Overwrites the current effects in place, so it must run between PushAllEffects and
    // PopAllEffects.
    GFillFx& fill = context.GetFillFx();
    fill.color = colors.inner;
    fill.combine = colors.innerCombine;
    GLineFx& line = context.GetLineFx();
    line.color = colors.border;
    line.combine = colors.borderCombine;
    line.pattern = -1;
    GBlitFx& blit = context.GetBlitFx();
    blit.factorColor = colors.image;
    blit.destCombine = colors.imageDest;
    blit.factorCombine = colors.imageFactor;
    blit.flags = GFC_BFX_FILTER_BILINEAR;
    blit.key = 0;
    blit.mask = 0xFFFFFF;
    GTextFx& text = context.GetTextFx();
    text.color = colors.text;
    text.combine = colors.textDest;
    text.font = font;
}

void PushAllEffects(GDrawContext& context)
{
    // Each call needs a matching PopAllEffects on every way out, including the early return for an
    // empty table.
    for (int kind : {GFx_Line, GFx_Fill, GFx_Blit, GFx_Text})
        context.PushEffect(kind);
}

void PopAllEffects(GDrawContext& context)
{
    for (int kind : {GFx_Line, GFx_Fill, GFx_Blit, GFx_Text})
        context.PopEffect(kind);
}

} // namespace

GTableCtrl* GTableCtrlRenderer_Bitmap::AsTable(GCtrl* control)
{
    return control ? static_cast<GTableCtrl*>(control->CastToClass(GTableCtrl::StaticType()->classId)) : nullptr;
}

bool GTableCtrlRenderer_Bitmap::IsMultiSelect(const GTableCtrl* table)
{
    return table && (table->GetTableFlags() & (GFC_CF_TABLE_VMULTISELECT | GFC_CF_TABLE_HMULTISELECT)) != 0;
}

int GTableCtrlRenderer_Bitmap::LineSkinClass(uint32_t flags, bool multiSelect)
{
    // 0x10 marks focus and 0x80 selection. Focus alone means selected in a single-select table,
    // but in a multi-select one it is a focused cell outside the selection, which has a class of
    // its own.
    switch (flags & 0x90) {
    case 0x10:
        return multiSelect ? kGTableOffselect : kGTableSelect;
    case 0x80:
        return kGTableMultiselect;
    case 0x90:
        return kGTableSelect;
    default:
        return kGTablePlain;
    }
}

GCtrlBitmapSkin* GTableCtrlRenderer_Bitmap::FindStateSkin(const GCtrl* control, int table, int selectionClass,
                                                          bool inactive, bool disabled, bool rollover)
{
    // Each class owns eight slots: inactive adds 4, disabled 2 and rollover 1. The fallbacks all
    // count from i, not from the previous try, and stay within the class. For class 1 with all
    // three states, i is 15 and the order is 15, 14, 11, 13, 9, which fills the five entries.
    const int i = 8 * selectionClass + 4 * inactive + 2 * disabled + rollover;
    int tries[5];
    int count = 0;
    tries[count++] = i;
    if (rollover)
        tries[count++] = i - 1;
    if (inactive)
        tries[count++] = i - 4;
    if (disabled) {
        tries[count++] = i - 2;
        if (inactive)
            tries[count++] = i - 6;
    }
    for (int n = 0; n < count; ++n)
        if (GCtrlBitmapSkin* skin = TableSkin(control, ThemeTableSkinId(table, tries[n])))
            return skin;
    return nullptr;
}

GCtrlBitmapSkin* GTableCtrlRenderer_Bitmap::FindInnerSkin(const GTableCtrl* table)
{
    if (!table)
        return nullptr;
    const bool active = table->IsActive(), disabled = !table->IsEnabled();
    const uint16_t inactiveDisable = GFC_CtrlTheme_Bitmap_Control_Table_Skin_Inner_InactiveDisable,
                   inactiveOnly = GFC_CtrlTheme_Bitmap_Control_Table_Skin_Inner_Inactive,
                   disable = GFC_CtrlTheme_Bitmap_Control_Table_Skin_Inner_Disable,
                   plain = GFC_CtrlTheme_Bitmap_Control_Table_Skin_Inner_Default;
    std::vector<uint16_t> order;
    // Disabled outranks inactive: a table that is both falls back to the disabled skin and then
    // the default, without trying the inactive one.
    if (!active && disabled)
        order = {inactiveDisable, disable, plain};
    else if (!active)
        order = {inactiveOnly, plain};
    else if (disabled)
        order = {disable, plain};
    else
        order = {plain};
    for (uint16_t id : order)
        if (GCtrlBitmapSkin* skin = TableSkin(table, id))
            return skin;
    return nullptr;
}

bool GTableCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    GTableCtrl* table = AsTable(control);
    if (!table)
        return true;
    const GRect R = LocalRect(control);
    GTableAccess* access = table->GetAccess();
    const intptr_t tableFlags = access ? access->GetInfo(table, kGTableQueryCapabilities, 0, 0, nullptr) : 0;
    // The same two conditions suppress the background in PaintTableArea, so no region is reported
    // for a background that is not painted.
    if ((tableFlags & 0x100000) || (table->GetTableFlags() & GFC_CF_TABLE_NOINNERFILL))
        return true;
    if (GCtrlBitmapSkin* skin = FindInnerSkin(table))
        skin->GetRegion(control, regions, backCapsMode, R);
    return true;
}

bool GTableCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass)
{
    GTableCtrl* table = AsTable(control);
    if (!table)
        return true;
    const GRange rows = table->GetVisibleRows(), columns = table->GetVisibleColumns();
    TableAreaPaint request;
    request.context = &context;
    request.table = table;
    GRect first;
    // The first visible cell's corner is the origin from which PaintTableArea adds up widths and
    // heights. If the lookup fails, the request keeps its initial coordinates.
    if (table->GetCellRect(rows.first, columns.first, first)) {
        request.columnX = first.left;
        request.rowY = first.top;
    }
    request.firstColumn = columns.first;
    request.firstRow = rows.first;
    request.lastColumn = columns.last;
    request.lastRow = rows.last;
    request.clip = area;
    // Mode 0 leaves kTablePaintPlainBackground off, so the inner skin is used when there is one.
    request.mode = 0;
    PaintTableArea(request, pass);
    return true;
}

bool GTableCtrlRenderer_Bitmap::PaintTableLineSkin(const TableAreaPaint& request, const GRect& rect, uint32_t flags,
                                                   int table, const GDrawPass& pass)
{
    GTableCtrl* T = request.table;
    // The flag lets a caller show one line as disabled while the table itself is enabled.
    const bool disabled = !T->IsEnabled() || (flags & 0x10000000);
    GCtrlBitmapSkin* skin = FindStateSkin(T, table, LineSkinClass(flags, IsMultiSelect(T)), !T->IsActive(), disabled,
                                          (flags & 0x800000) != 0);
    // The false result is recorded by the caller, whose cells then paint their own backgrounds.
    if (!skin)
        return false;
    GDrawContext& context = *request.context;
    for (int kind : {GFx_Blit, GFx_Line, GFx_Fill})
        context.PushEffect(kind);
    skin->Draw(T, context, rect, pass, nullptr);
    for (int kind : {GFx_Blit, GFx_Line, GFx_Fill})
        context.PopEffect(kind);
    return true;
}

void GTableCtrlRenderer_Bitmap::PaintTableArea(const TableAreaPaint& Q, const GDrawPass& pass)
{
    GTableCtrl* T = Q.table;
    GTableAccess* access = T ? T->GetAccess() : nullptr;
    if (!access || !Q.context)
        return;
    GDrawContext& context = *Q.context;
    const uint64_t tableFlags = T->GetTableFlags();
    GTableColorSet colors;
    T->BuildColorSet(colors);
    const GFont* fontDefault = TableFont(T, GFC_Control_Table_Font_Text_Default);
    const GFont* fontSelect = TableFont(T, GFC_Control_Table_Font_Text_Select);
    PushAllEffects(context);
    // The background fill below runs before any cell has set its class effects, so the plain class
    // is loaded here.
    context.GetFillFx().color = colors.classes[kGTablePlain].inner;
    context.GetFillFx().combine = colors.classes[kGTablePlain].innerCombine;

    const intptr_t AF = access->GetInfo(T, kGTableQueryCapabilities, 0, 0, nullptr);
    GPoint pointer{-1, -1};
    const bool hasPointer = T->GetPointerPosition(pointer);
    const GSize data = T->GetDataSize();
    const int C = T->GetColumnCount(), R = T->GetRowCount();
    const GTableCell focus = T->GetCurrentCell();
    const int fc = focus.column, fr = focus.row;
    const int W = T->GetWidth(), H = T->GetHeight();

    // Background.
    if (!(AF & 0x100000) && !(tableFlags & GFC_CF_TABLE_NOINNERFILL)) {
        GCtrlBitmapSkin* skin = (Q.mode & kTablePaintPlainBackground) ? nullptr : FindInnerSkin(T);
        if (skin)
            skin->Draw(T, context, LocalRect(T), pass, nullptr);
        else
            context.FillRect(Q.clip);
    }

    // Grid.
    uint32_t gridBits = 0;
    if (tableFlags & (GFC_CF_TABLE_DRAW_HGRID | GFC_CF_TABLE_DRAW_VGRID)) {
        // An access with this capability takes over the grid: no lines are drawn here, and the two
        // bits reach every cell through the base flags instead.
        if (AF & 0x200000) {
            gridBits = ((tableFlags & GFC_CF_TABLE_DRAW_HGRID) ? 0x4000000u : 0u) |
                       ((tableFlags & GFC_CF_TABLE_DRAW_VGRID) ? 0x8000000u : 0u);
        } else {
            context.PushEffect(GFx_Line);
            GLineFx& line = context.GetLineFx();
            line.color = colors.grid;
            line.combine = colors.gridCombine;
            line.pattern = -1;
            if (tableFlags & GFC_CF_TABLE_DRAW_HGRID) {
                int y = Q.rowY;
                for (int r = Q.firstRow; r <= Q.lastRow; ++r) {
                    // The line lies on the row's last pixel: a row at y = 0 with height 20 gets
                    // its line at 19, and the next row starts at 20. Rows only go down, so the
                    // first line past the clip ends the loop.
                    const int bottom = GSaturatedAdd(y, T->GetRowHeight(r) - 1);
                    if (bottom > Q.clip.bottom)
                        break;
                    context.DrawRect(GRect{Q.clip.left, bottom, std::min(data.width - 2, Q.clip.right), bottom});
                    y = GSaturatedAdd(bottom, 1);
                }
            }
            if (tableFlags & GFC_CF_TABLE_DRAW_VGRID) {
                int x = Q.columnX;
                for (int c = Q.firstColumn; c <= Q.lastColumn; ++c) {
                    // Columns work the same way, with the line on each column's last pixel.
                    const int right = GSaturatedAdd(x, T->GetColumnWidth(c) - 1);
                    if (right > Q.clip.right)
                        break;
                    context.DrawRect(GRect{right, Q.clip.top, right, std::min(data.height - 2, Q.clip.bottom)});
                    x = GSaturatedAdd(right, 1);
                }
            }
            context.PopEffect(GFx_Line);
        }
    }

    // With no rows or no columns there are no cells to query, but the background and grid are
    // already painted and the effects still have to be popped.
    if (C == 0 || R == 0) {
        PopAllEffects(context);
        return;
    }
    const GRect savedClip = context.GetClip();

    GTableCell hot;
    // The table is asked for a cell only when the pointer lies within its bounds; otherwise hot
    // keeps its initial value and marks no real hit.
    if (hasPointer && pointer.x >= 0 && pointer.x < W && pointer.y >= 0 && pointer.y < H)
        hot = T->CellAt(pointer.x, pointer.y);
    const uint32_t base = Q.mode | gridBits;
    const bool multi = IsMultiSelect(T);
    // Vertical selection alone highlights whole rows, horizontal alone whole columns, and both
    // together a single cell. With neither, the current cell adds no highlight.
    const bool rowMode = (tableFlags & GFC_CF_TABLE_VSELECT) && !(tableFlags & GFC_CF_TABLE_HSELECT);
    const bool columnMode = (tableFlags & GFC_CF_TABLE_HSELECT) && !(tableFlags & GFC_CF_TABLE_VSELECT);
    const bool cellMode = (tableFlags & GFC_CF_TABLE_HSELECT) && (tableFlags & GFC_CF_TABLE_VSELECT);
    const bool hideSelect = (tableFlags & GFC_CF_TABLE_HIDESELECT) != 0;

    // Line flags of a row or column: focus, selection of its first cell, rollover.
    auto lineFlags = [&](bool focused, int column, int row, bool isHot) {
        uint32_t flags = base;
        if (focused)
            flags |= 0x10;
        if (multi && T->IsCellSelected(row, column))
            flags |= 0x80;
        // Clearing both bits makes LineSkinClass answer plain. Rollover is added afterwards, so it
        // still shows while selection is hidden.
        if (hideSelect)
            flags &= ~0x90u;
        // A line lights up only if its first cell reports 0x1000.
        if (isHot && (CellFlagWord(access, T, column, row) & 0x1000))
            flags |= 0x800000;
        return flags;
    };

    // Indexed by column number, not by offset from firstColumn, hence the size of lastColumn + 1.
    // The max keeps a negative last column from becoming a huge size.
    std::vector<bool> columnSkin(static_cast<size_t>(std::max(Q.lastColumn + 1, 0)), false);
    if (columnMode) {
        // Column skins run the full data height and must come before the cells, which would
        // otherwise be covered. Each result is kept so that cells above a skinned column leave out
        // their background.
        int x = Q.columnX;
        for (int c = Q.firstColumn; x <= Q.clip.right && c <= Q.lastColumn; ++c) {
            const int w = T->GetColumnWidth(c);
            if (GSaturatedAdd(x, w - 1) >= Q.clip.left && c >= 0) {
                const uint32_t flags = lineFlags(c == fc, c, 0, c == hot.column);
                columnSkin[static_cast<size_t>(c)] =
                    PaintTableLineSkin(Q, GRect{x, 0, GSaturatedAdd(x, w - 1), data.height - 2}, flags,
                                       (c & 1) ? kThemeColAltSkins : kThemeColSkins, pass);
            }
            x = GSaturatedAdd(x, w);
        }
    }

    bool paintedAny = false;
    uint32_t previousFlags = 0;
    int previousChanged = 1;
    int y = Q.rowY;
    for (int r = Q.firstRow; y <= Q.clip.bottom && r <= Q.lastRow; ++r) {
        const int h = T->GetRowHeight(r);
        const int bottom = GSaturatedAdd(y, h - 1);
        // A row above the clip only advances y; its records, skin and cells are not touched.
        if (bottom < Q.clip.top) {
            y = GSaturatedAdd(y, h);
            continue;
        }
        GTableHeaderRecord rowRecord;
        T->GetRowRecord(r, rowRecord);
        bool rowSkin = false;
        if (rowMode) {
            // The row skin spans the data width and goes down just before the row's own cells. Odd
            // rows use the alternate set.
            const uint32_t flags = lineFlags(r == fr, 0, r, r == hot.row);
            rowSkin = PaintTableLineSkin(Q, GRect{0, y, data.width - 1, bottom}, flags,
                                         (r & 1) ? kThemeRowAltSkins : kThemeRowSkins, pass);
        }
        int x = Q.columnX;
        for (int c = Q.firstColumn; x <= Q.clip.right && c <= Q.lastColumn; ++c) {
            const int w = T->GetColumnWidth(c);
            const int right = GSaturatedAdd(x, w - 1);
            const int cellX = x;
            // The position moves on before the skips below, so a cell that is passed over still
            // takes up its width.
            x = GSaturatedAdd(x, w);
            GTableHeaderRecord columnRecord;
            T->GetColumnRecord(c, columnRecord);
            // The mapped indices go only into the paint request. Flag, selection and merge queries
            // keep using the visible c and r.
            const int dataColumn = T->MapColumn(c), dataRow = T->MapRow(r);
            const uint32_t k = CellFlagWord(access, T, c, r);
            uint32_t flags = base;
            // Within a merged area, a cell with 0x200 but not 0x100 is skipped altogether, one
            // with neither paints its background without content, and one with 0x100 paints in
            // full.
            if ((AF & 0x1000000) && (k & 0x10) && access->IsMergedCell(T, c, r)) {
                if ((k & 0x200) && !(k & 0x100))
                    continue;
                if (!(k & 0x100))
                    flags |= 0x2000000;
            }
            // A cell's own alignment wins; a zero field is taken from the row record for vertical
            // and the column record for horizontal. Cell flags 0x8 with a column value of 0x2 give
            // 0xA, whatever the row says.
            flags |= (k & 0xC) ? (k & 0xC) : (rowRecord.flags & 0xC);
            flags |= (k & 0x3) ? (k & 0x3) : (columnRecord.flags & 0x3);
            // In single-select mode the current line counts as selected, so the mask carries 0x80
            // as well as the focus marker 0x20. In multi-select mode only the marker is added, and
            // 0x80 depends on the cell's real selection.
            uint32_t m = 0xA0;
            if (multi) {
                m = 0x20;
                if (T->IsCellSelected(r, c))
                    flags |= 0x80;
            }
            // The edge bits build one outline around the whole highlighted unit. In row mode with
            // five columns, the first cell gets top, bottom and left (0xB00), the middle ones top
            // and bottom (0xA00) and the last top, bottom and right (0xE00).
            if (cellMode && c == fc && r == fr)
                flags |= m | 0xF00;
            else if (columnMode && c == fc)
                flags |= m | 0x500 | (r == 0 ? 0x200u : r == R - 1 ? 0x800u : 0u);
            else if (rowMode && r == fr)
                flags |= m | 0xA00 | (c == 0 ? 0x100u : c == C - 1 ? 0x400u : 0u);
            // The 0x20 marker turns into focus (0x10) only when selection is shown. Hiding it
            // makes the class plain but leaves the edge bits set.
            if (hideSelect)
                flags &= ~0x90u;
            else if (flags & 0x20)
                flags |= 0x10;
            if (k & 0x10000)
                flags |= 0x10000000;
            // A skin from either direction is enough to suppress the cell's background. The index
            // check covers columns outside the recorded range.
            const bool lineSkin = rowSkin || (c >= 0 && c < static_cast<int>(columnSkin.size()) && columnSkin[c]);
            if (lineSkin)
                flags |= 0x1000000;
            if (c == hot.column && r == hot.row && (k & 0x1000))
                flags |= 0x800000;
            if (right < Q.clip.left || cellX > Q.clip.right)
                continue;
            // Effects are reloaded for the first cell, after a cell that reported changing them,
            // or when the focus, selection or disabled bits differ. A run of alike cells painted
            // by the bitmap cell part therefore loads them once.
            if (!paintedAny || previousChanged || ((previousFlags ^ flags) & (0x90 | 0x10000000))) {
                const int selectionClass = GTableClassOfFlags(flags);
                SetClassEffects(context, colors.classes[selectionClass],
                                selectionClass == kGTablePlain ? fontDefault : fontSelect);
            }
            GTableCellPaint cell;
            cell.row = dataRow;
            cell.column = dataColumn;
            cell.flags = flags;
            cell.rect = GRect{cellX, y, right, bottom};
            cell.rect2 = cell.rect;
            cell.colors = &colors;
            // Starts as changed, so a cell painter that never clears it makes the next cell reload
            // its effects.
            cell.effectsChanged = 1;
            access->PaintCell(T, context, cell, Q.clip, pass);
            paintedAny = true;
            previousFlags = flags;
            previousChanged = cell.effectsChanged;
        }
        y = GSaturatedAdd(y, h);
    }
    // Undoes whatever clip the cell painters may have left behind.
    context.SetClip(savedClip);
    PopAllEffects(context);
}

bool GTableCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultTable_Style) : nullptr;
    // Without a theme or its table style, nothing has been stored yet and the install reports
    // failure.
    if (!style)
        return false;
    GPropertyMap& map = style->Properties();
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Table_Renderer_Control, this);
    // Each part is held while it is stored, so an install that runs out of memory leaves nothing behind.
    GRef<GBorderCtrl> border;
    border.Adopt(new GBorderCtrl(0x1100, GRect(), 0x4000018, 8, GFC_Control_StandardBorder_Style));
    // One border object serves as both the outer and the inner border, so a change to it shows in
    // both roles.
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Table_Child_OuterBorder, border.Get());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Table_Child_InnerBorder, border.Get());
    GRef<GHeaderCtrl> header;
    header.Adopt(new GHeaderCtrl(0));
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Table_Child_HHeader, header.Get());
    header.Adopt(new GHeaderCtrl(1));
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Table_Child_VHeader, header.Get());
    for (bool vertical : {true, false}) {
        GRef<GScrollCtrl> bar;
        bar.Adopt(new GScrollCtrl(GRange{0, 99}, 50, 0, GFC_Control_StandardScroll_Style,
                                  vertical ? 0u : static_cast<uint32_t>(GFC_CF_SCROLL_HORIZONTAL)));
        // Clears the three bits of 0xE0, then sets 0x10, leaving the other flags as the
        // constructor made them. The corner panel's flag expression below works out the same way,
        // to 0x10.
        bar->SetCtrlFlags((bar->GetFlagWord1() & ~0xE0u) | 0x10u, bar->GetFlagWord2());
        map.SetObject(vertical ? GFC_CtrlTheme_Bitmap_Control_Table_Child_VScroll
                               : GFC_CtrlTheme_Bitmap_Control_Table_Child_HScroll,
                      bar.Get());
    }
    GRef<GPanelCtrl> corner;
    corner.Adopt(new GPanelCtrl(0x1100, GRect(), (0xC0u & ~0xE0u) | 0x10u, 0,
                                GPropertyId::FindByName("GFC_Control_StandardPanel_Style")));
    // All four corners share one panel object.
    for (uint16_t id : {static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Table_Child_LTCorner),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Table_Child_RTCorner),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Table_Child_LBCorner),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Table_Child_RBCorner)})
        map.SetObject(id, corner.Get());
    GRef<GTableDragPanelCtrl> dragPanel;
    dragPanel.Adopt(new GTableDragPanelCtrl(0x5000010));
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Table_Child_DragPanel, dragPanel.Get());
    GRef<GTableDragPanelCtrlRenderer_Bitmap> dragRenderer;
    dragRenderer.Adopt(new GTableDragPanelCtrlRenderer_Bitmap());
    // This renderer installs its own properties into the same style, and the single instance is
    // then registered for the table and both headers.
    dragRenderer->Install(style, 0);
    for (uint16_t id : {static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Table_Renderer_DragPanel),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Table_Renderer_HHeader_DragPanel),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Table_Renderer_VHeader_DragPanel)})
        map.SetObject(id, dragRenderer.Get());
    GRef<GTableInsertIndicatorCtrl> indicator;
    indicator.Adopt(new GTableInsertIndicatorCtrl(0x4000010));
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Table_Child_InsertIndicator, indicator.Get());
    GRef<GTableInsertIndicatorCtrlRenderer_Bitmap> indicatorRenderer;
    indicatorRenderer.Adopt(new GTableInsertIndicatorCtrlRenderer_Bitmap());
    indicatorRenderer->Install(style, 0);
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Table_Renderer_InsertIndicator, indicatorRenderer.Get());
    GRef<GTableCellRenderer_Bitmap> cell;
    cell.Adopt(new GTableCellRenderer_Bitmap());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Table_Renderer_Cell, cell.Get());
    map.SetInt(GFC_Control_Table_MultiSelect_NeighborReportMode, 1);
    map.SetFunction(GFC_Control_Table_Update_ChildLayout, nullptr);
    // The kit keeps no default input bindings for tables: there are none to apply.
    return true;
}
