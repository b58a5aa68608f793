// The table family's renderers through a compiled theme: installation into the table, header and tree styles,
// the area painting (background, grid, line skins, the paint flags of every cell), the cell part (skins by
// state, edge lines and fill, image and text placement), the insert indicator and the drag panel.

#include "client/theme/renderers/GHeaderCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTableCellRenderer_Bitmap.h"
#include "client/theme/renderers/GTableCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTableDragPanelCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTableInsertIndicatorCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTreeCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/TableRendererIds.h"
#include "client/theme/language/ThemeIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GHeaderCtrl.h>
#include <gfc/GPanelCtrl.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GTableDragPanelCtrl.h>

#include "tests/client/theme/renderers/RendererFixture.h"

#include <map>
#include <set>

namespace talveri::test {
namespace {

// A grid of columns x rows whose cell flag words come from a table; it records every cell handed to it.
struct RecordingAccess : GTableAccess
{
    intptr_t GetInfo(GTableCtrl* table, int query, intptr_t a, intptr_t b, void* out) override
    {
        switch (query) {
        case kGTableQueryCapabilities:
            return tableFlags;
        case kGTableQueryColumns:
            return columns;
        case kGTableQueryRows:
            return rows;
        case kGTableQueryCellFlags: {
            auto it = cellFlags.find({static_cast<int>(a), static_cast<int>(b)});
            return it == cellFlags.end() ? 0 : it->second;
        }
        default:
            return GTableAccess::GetInfo(table, query, a, b, out);
        }
    }
    bool PaintCell(GTableCtrl* table, GDrawContext& context, GTableCellPaint& cell, const GRect& clip,
                   const GDrawPass& pass) override
    {
        painted.push_back(cell);
        return forward ? GTableAccess::PaintCell(table, context, cell, clip, pass) : true;
    }
    bool IsMergedCell(GTableCtrl*, int column, int row) override { return merged.count({row, column}) > 0; }
    bool GetCellText(GTableCtrl*, const GTableCell&, GString& out) override
    {
        out = text;
        return true;
    }
    GBitmap* GetCellImageRef(GTableCtrl*, const GTableCell&) override
    {
        if (image)
            image->AddRef();
        return image;
    }
    bool DrawCellItem(GTableCtrl*, GDrawContext&, GTableCellState&) override { return false; }
    const GTableCellPaint* Find(int row, int column) const
    {
        for (const GTableCellPaint& cell : painted)
            if (cell.row == row && cell.column == column)
                return &cell;
        return nullptr;
    }

    int columns = 3, rows = 2;
    intptr_t tableFlags = 0;
    std::map<std::pair<int, int>, uint32_t> cellFlags; // (row, column)
    std::set<std::pair<int, int>> merged;
    std::vector<GTableCellPaint> painted;
    bool forward = false;
    GString text;
    GBitmap* image = nullptr;
};

// A table whose kit-kept active bit a test sets.
struct TestTable : GTableCtrl
{
    TestTable() : GTableCtrl(0x1100, GRectFromSize(0, 0, 150, 40)) {}
    void SetActive(bool active) { SetKitFlags(GFC_CF_ACTIVE, active); }
    void SetDisabled(bool disabled)
    {
        SetCtrlFlags(disabled ? GetFlagWord1() | 0x2u : GetFlagWord1() & ~0x2u, GetFlagWord2());
    }
};

constexpr GColor kGrid = 0xFF101010, kInner = 0xFF202020, kBorder = 0xFF303030;

class TableRendererTest : public RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        access = new RecordingAccess();
    }
    void TearDown() override
    {
        access->Release();
        RendererFixture::TearDown();
    }
    // The theme: the default table style takes the bitmap table renderer; the colours the cells use.
    void LoadTable(const std::string& skins = "", const std::string& style = "")
    {
        Load(skins +
             "style GFC_Control_DefaultTable_Style { GFC_Control_Renderer_Control = "
             "GFC_CtrlTheme_Bitmap_Control_Table_Renderer_Control; GFC_Control_Table_Renderer_Cell = "
             "GFC_CtrlTheme_Bitmap_Control_Table_Renderer_Cell;"
             " GFC_Control_Table_Color_Grid_Default = GColor(0xFF101010);"
             " GFC_Control_Table_Color_Grid_Inactive = GColor(0xFF101010);"
             " GFC_Control_Table_Combine_Grid_Inactive = GColorCombine(Source, Source);"
             " GFC_Control_Table_Color_Inner_Inactive = GColor(0xFF202020);"
             " GFC_Control_Table_Combine_Inner_Inactive = GColorCombine(Source, Source);"
             " GFC_Control_Table_Color_Border_InactiveSelect = GColor(0xFF303030);"
             " GFC_Control_Table_Combine_Border_InactiveSelect = GColorCombine(Source, Source);"
             " GFC_Control_Table_Color_Inner_InactiveSelect = GColor(0xFF404040);"
             " GFC_Control_Table_Combine_Inner_InactiveSelect = GColorCombine(Source, Source);"
             " GFC_Control_Table_Color_Border_DisableSelect = GColor(0xFF303030);"
             " GFC_Control_Table_Combine_Border_DisableSelect = GColorCombine(Source, Source);"
             " GFC_Control_Table_Color_Inner_DisableSelect = GColor(0xFF404040);"
             " GFC_Control_Table_Combine_Inner_DisableSelect = GColorCombine(Source, Source);" +
             style +
             " }\n"
             "style GFC_Control_DefaultHeaderTable_Style { }\n"
             "style GFC_Control_DefaultTreeTable_Style { }\n");
    }
    TestTable* NewTable(uint32_t tableFlags, uint32_t tableFlags2 = 0)
    {
        auto* table = Add(new TestTable());
        table->Init(access, tableFlags, tableFlags2);
        GTableHeaderRecord record;
        record.size = 50;
        for (int c = 0; c < table->GetColumnCount(); ++c)
            table->SetColumnRecord(c, record);
        record.size = 20;
        for (int r = 0; r < table->GetRowCount(); ++r)
            table->SetRowRecord(r, record);
        table->RelayoutCells();
        return table;
    }
    GDrawContext PaintTable(GTableCtrl* table, const GDrawPass& pass = GDrawPass())
    {
        access->painted.clear();
        GDrawContext context = NewContext();
        EXPECT_TRUE(table->GetRenderer()->Paint(context, table, table->GetLocalRect(), pass));
        return context;
    }
    static std::vector<GRect> Outlines(const GDrawContext& context, GColor color)
    {
        std::vector<GRect> out;
        for (const GDrawOp& op : context.Operations())
            if (op.type == GDrawOpType::Outline && op.color == color)
                out.push_back(op.rect);
        return out;
    }

    RecordingAccess* access = nullptr;
};

TEST_F(TableRendererTest, InstallFillsTheTableHeaderAndTreeStyles)
{
    LoadTable();
    GPropertyInterface* style = theme->GetStyle(GFC_Control_DefaultTable_Style);
    ASSERT_NE(style, nullptr);
    auto object = [](GPropertyInterface* in, uint16_t id) {
        const GPropertyValue* value = in->FindProperty(id);
        return value ? value->object : nullptr;
    };
    EXPECT_TRUE(object(style, GFC_CtrlTheme_Bitmap_Control_Table_Renderer_Control)
                    ->IsKindOf(GTableCtrlRenderer_Bitmap::ClassId()));
    // One border serves both border entries, one panel all four corners, one drag renderer all three ids.
    GObject* border = object(style, GFC_CtrlTheme_Bitmap_Control_Table_Child_OuterBorder);
    ASSERT_TRUE(border && border->IsKindOf(GBorderCtrl::StaticType()->classId));
    EXPECT_EQ(border, object(style, GFC_CtrlTheme_Bitmap_Control_Table_Child_InnerBorder));
    EXPECT_EQ(static_cast<GCtrl*>(border)->GetFlagWord1() & 0x4000018u, 0x4000018u);
    EXPECT_EQ(static_cast<GCtrl*>(border)->GetStyleId(), GFC_Control_StandardBorder_Style);
    auto* hHeader = static_cast<GHeaderCtrl*>(object(style, GFC_CtrlTheme_Bitmap_Control_Table_Child_HHeader));
    auto* vHeader = static_cast<GHeaderCtrl*>(object(style, GFC_CtrlTheme_Bitmap_Control_Table_Child_VHeader));
    ASSERT_TRUE(hHeader && vHeader);
    EXPECT_EQ(hHeader->GetOrientation(), 0);
    EXPECT_EQ(vHeader->GetOrientation(), 1);
    auto* vBar = static_cast<GScrollCtrl*>(object(style, GFC_CtrlTheme_Bitmap_Control_Table_Child_VScroll));
    auto* hBar = static_cast<GScrollCtrl*>(object(style, GFC_CtrlTheme_Bitmap_Control_Table_Child_HScroll));
    ASSERT_TRUE(vBar && hBar);
    EXPECT_TRUE(vBar->IsVertical());
    EXPECT_FALSE(hBar->IsVertical());
    EXPECT_EQ(vBar->GetFlagWord1() & 0xF0u, 0x10u);
    GObject* corner = object(style, GFC_CtrlTheme_Bitmap_Control_Table_Child_LTCorner);
    ASSERT_TRUE(corner && corner->IsKindOf(GPanelCtrl::StaticType()->classId));
    EXPECT_EQ(static_cast<GCtrl*>(corner)->GetFlagWord1() & 0xF0u, 0x10u);
    for (uint16_t id : {static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Table_Child_RTCorner),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Table_Child_LBCorner),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Table_Child_RBCorner)})
        EXPECT_EQ(object(style, id), corner);
    auto* dragPanel =
        static_cast<GTableDragPanelCtrl*>(object(style, GFC_CtrlTheme_Bitmap_Control_Table_Child_DragPanel));
    ASSERT_TRUE(dragPanel);
    EXPECT_EQ(dragPanel->GetFlagWord1(), 0x5000010u);
    GObject* drag = object(style, GFC_CtrlTheme_Bitmap_Control_Table_Renderer_DragPanel);
    ASSERT_TRUE(drag && drag->IsKindOf(GTableDragPanelCtrlRenderer_Bitmap::ClassId()));
    EXPECT_EQ(drag, object(style, GFC_CtrlTheme_Bitmap_Control_Table_Renderer_HHeader_DragPanel));
    EXPECT_EQ(drag, object(style, GFC_CtrlTheme_Bitmap_Control_Table_Renderer_VHeader_DragPanel));
    auto* indicator = static_cast<GCtrl*>(object(style, GFC_CtrlTheme_Bitmap_Control_Table_Child_InsertIndicator));
    ASSERT_TRUE(indicator && indicator->IsKindOf(GTableInsertIndicatorCtrl::StaticType()->classId));
    EXPECT_EQ(indicator->GetFlagWord1(), 0x4000010u);
    EXPECT_TRUE(object(style, GFC_CtrlTheme_Bitmap_Control_Table_Renderer_InsertIndicator)
                    ->IsKindOf(GTableInsertIndicatorCtrlRenderer_Bitmap::ClassId()));
    EXPECT_TRUE(object(style, GFC_CtrlTheme_Bitmap_Control_Table_Renderer_Cell)
                    ->IsKindOf(GTableCellRenderer_Bitmap::ClassId()));
    const GPropertyValue* report = style->FindProperty(GFC_Control_Table_MultiSelect_NeighborReportMode);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->number, 1);

    // The header's own style, and the tree's: an alias of the table renderer's entry and its two parts.
    GPropertyInterface* headerStyle = theme->GetStyle(GFC_Control_DefaultHeaderTable_Style);
    EXPECT_TRUE(object(headerStyle, GFC_CtrlTheme_Bitmap_Control_Header_Renderer_Control)
                    ->IsKindOf(GHeaderCtrlRenderer_Bitmap::ClassId()));
    GObject* hButton = object(headerStyle, GFC_CtrlTheme_Bitmap_Control_Header_Child_HButton);
    GObject* vButton = object(headerStyle, GFC_CtrlTheme_Bitmap_Control_Header_Child_VButton);
    ASSERT_TRUE(hButton && vButton);
    EXPECT_NE(hButton, vButton);
    EXPECT_TRUE(hButton->IsKindOf(GHeaderButtonCtrl::StaticType()->classId));
    GPropertyInterface* treeStyle = theme->GetStyle(GFC_Control_DefaultTreeTable_Style);
    const GPropertyValue* alias = treeStyle->FindProperty(GFC_CtrlTheme_Bitmap_Control_Tree_Renderer_Control);
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->kind, GPropertyValue::Mapping);
    EXPECT_EQ(alias->sourceId, GFC_CtrlTheme_Bitmap_Control_Table_Renderer_Control);
    EXPECT_TRUE(object(treeStyle, GFC_CtrlTheme_Bitmap_Control_Tree_Renderer_Item)
                    ->IsKindOf(GTreeItemRenderer_Bitmap::ClassId()));
    EXPECT_TRUE(object(treeStyle, GFC_CtrlTheme_Bitmap_Control_Tree_Renderer_Indent)
                    ->IsKindOf(GTreeIndentRenderer_Bitmap::ClassId()));

    // Without the styles: the table and tree installs fail, the header's writes into the theme's own map.
    GRef<GPropertyInterface> bare;
    bare.Adopt(new GPropertyInterface());
    GRef<GTableCtrlRenderer_Bitmap> table;
    table.Adopt(new GTableCtrlRenderer_Bitmap());
    EXPECT_FALSE(table->Install(bare.Get(), 0));
    GRef<GTreeCtrlRenderer_Bitmap> tree;
    tree.Adopt(new GTreeCtrlRenderer_Bitmap());
    EXPECT_FALSE(tree->Install(bare.Get(), 0));
    EXPECT_EQ(bare->Properties().Count(), 0u);
    GRef<GHeaderCtrlRenderer_Bitmap> header;
    header.Adopt(new GHeaderCtrlRenderer_Bitmap());
    EXPECT_TRUE(header->Install(bare.Get(), 0));
    EXPECT_TRUE(object(bare.Get(), GFC_CtrlTheme_Bitmap_Control_Header_Child_VButton));
}

TEST_F(TableRendererTest, GridLinesStopShortOfTheDataRectanglesLastPixels)
{
    LoadTable();
    struct Case
    {
        intptr_t accessFlags;
        size_t lines;          // grid outlines drawn by the area
        uint32_t cellGridBits; // what every cell receives instead
    };
    const Case cases[] = {
        {0, 5, 0},                // two row lines and three column lines
        {0x200000, 0, 0xC000000}, // the cells draw the grid: the bits go to them
    };
    for (const Case& c : cases) {
        access->tableFlags = c.accessFlags;
        TestTable* table = NewTable(static_cast<uint32_t>(GFC_CF_TABLE_DRAW_HGRID | GFC_CF_TABLE_DRAW_VGRID));
        const GDrawContext context = PaintTable(table);
        const std::vector<GRect> grid = Outlines(context, kGrid);
        ASSERT_EQ(grid.size(), c.lines);
        if (c.lines) {
            // Data 150 x 40: row lines end at x = 148, column lines at y = 38.
            EXPECT_EQ(grid[0], (GRect{0, 19, 148, 19}));
            EXPECT_EQ(grid[1], (GRect{0, 39, 148, 39}));
            EXPECT_EQ(grid[2], (GRect{49, 0, 49, 38}));
            EXPECT_EQ(grid[4], (GRect{149, 0, 149, 38}));
        }
        ASSERT_EQ(access->painted.size(), 6u);
        for (const GTableCellPaint& cell : access->painted)
            EXPECT_EQ(cell.flags & 0xC000000u, c.cellGridBits);
        EXPECT_EQ(access->painted[4].rect, (GRect{50, 20, 99, 39}));
        host->Desktop()->RemoveChild(table);
    }
    // No rows: the background and the grid only, no cell.
    access->rows = 0;
    access->tableFlags = 0;
    TestTable* empty = NewTable(static_cast<uint32_t>(GFC_CF_TABLE_DRAW_VGRID));
    const GDrawContext context = PaintTable(empty);
    EXPECT_EQ(Outlines(context, kGrid).size(), 3u); // the column lines
    EXPECT_TRUE(access->painted.empty());
}

TEST_F(TableRendererTest, PaintFlagsOfFocusSelectionHotAndMergedCells)
{
    LoadTable();
    struct Case
    {
        const char* what;
        uint32_t tableFlags;
        int row, column;  // the current cell
        bool selectFocus; // the current cell is also selected
        int atRow, atColumn;
        uint32_t expected; // the cell's flags under the mask 0xFF0
    };
    const uint32_t cellMode = GFC_CF_TABLE_VSELECT | GFC_CF_TABLE_HSELECT;
    const uint32_t multi = GFC_CF_TABLE_VMULTISELECT;
    const Case cases[] = {
        {"cell mode, single selection: Select class and the whole frame", cellMode, 1, 1, false, 1, 1, 0xFB0},
        {"cell mode, multi-selection: Offselect", cellMode | multi, 1, 1, false, 1, 1, 0xF30},
        {"cell mode, multi-selection, selected: Select", cellMode | multi, 1, 1, true, 1, 1, 0xFB0},
        {"column mode, first of two rows: top edge", GFC_CF_TABLE_HSELECT, 0, 2, false, 0, 2, 0x7B0},
        {"column mode, last row: bottom edge", GFC_CF_TABLE_HSELECT, 0, 2, false, 1, 2, 0xDB0},
        {"row mode, first column: left edge", GFC_CF_TABLE_VSELECT, 1, 0, false, 1, 0, 0xBB0},
        {"row mode, middle column: no side", GFC_CF_TABLE_VSELECT, 1, 0, false, 1, 1, 0xAB0},
        {"row mode, last column: right edge", GFC_CF_TABLE_VSELECT, 1, 0, false, 1, 2, 0xEB0},
        {"hidden selection keeps the frame lines", cellMode | GFC_CF_TABLE_HIDESELECT, 1, 1, false, 1, 1, 0xF20},
        {"another cell in cell mode: plain", cellMode, 1, 1, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TestTable* table = NewTable(c.tableFlags);
        table->SetCurrentCell(c.row, c.column);
        if (c.selectFocus)
            table->SetCellSelected(c.row, c.column, true);
        PaintTable(table);
        const GTableCellPaint* cell = access->Find(c.atRow, c.atColumn);
        ASSERT_TRUE(cell) << c.what;
        EXPECT_EQ(cell->flags & 0xFF0u, c.expected) << c.what;
        host->Desktop()->RemoveChild(table);
    }
    // A single row in column mode: top edge, no bottom one; a single column in row mode: left, no right.
    access->rows = 1;
    TestTable* oneRow = NewTable(static_cast<uint32_t>(GFC_CF_TABLE_HSELECT));
    oneRow->SetCurrentCell(0, 1);
    PaintTable(oneRow);
    EXPECT_EQ(access->Find(0, 1)->flags & 0xF00u, 0x700u);
    host->Desktop()->RemoveChild(oneRow);
    access->rows = 2;
    access->columns = 1;
    TestTable* oneColumn = NewTable(static_cast<uint32_t>(GFC_CF_TABLE_VSELECT));
    oneColumn->SetCurrentCell(0, 0);
    PaintTable(oneColumn);
    EXPECT_EQ(access->Find(0, 0)->flags & 0xF00u, 0xB00u);
    host->Desktop()->RemoveChild(oneColumn);

    // Merged cells: (0, 1) is covered and not painted, (1, 0) lies in the area without content, (0, 0) anchors.
    access->columns = 3;
    access->tableFlags = 0x1000000;
    access->cellFlags = {{{0, 0}, 0x110}, {{0, 1}, 0x210}, {{1, 0}, 0x10}, {{1, 2}, 0x10000 | 0x6}};
    access->merged = {{0, 0}, {0, 1}, {1, 0}};
    TestTable* merged = NewTable(0);
    PaintTable(merged);
    EXPECT_EQ(access->Find(0, 1), nullptr);
    ASSERT_TRUE(access->Find(1, 0) && access->Find(0, 0));
    EXPECT_EQ(access->Find(1, 0)->flags & 0x2000000u, 0x2000000u);
    EXPECT_EQ(access->Find(0, 0)->flags & 0x2000000u, 0u);
    // The cell's own alignment fields and disabled bit.
    EXPECT_EQ(access->Find(1, 2)->flags & 0x1000000Fu, 0x10000006u);
    host->Desktop()->RemoveChild(merged);

    // The pointer over a cell whose flag word shows rollover (0x1000) marks that cell only.
    access->tableFlags = 0;
    access->merged.clear();
    access->cellFlags = {{{1, 1}, 0x1000}, {{0, 0}, 0x1000}};
    TestTable* hot = NewTable(0);
    host->Move(75, 30);
    PaintTable(hot);
    EXPECT_EQ(access->Find(1, 1)->flags & 0x800000u, 0x800000u);
    EXPECT_EQ(access->Find(0, 0)->flags & 0x800000u, 0u);
    EXPECT_EQ(access->Find(1, 2)->flags & 0x800000u, 0u);
    host->Move(190, 150); // outside the table: no hot cell
    PaintTable(hot);
    EXPECT_EQ(access->Find(1, 1)->flags & 0x800000u, 0u);
    host->Desktop()->RemoveChild(hot);

    // The column and row maps give the data indices; a visual index past the map's end is -1.
    access->cellFlags.clear();
    TestTable* mapped = NewTable(0, static_cast<uint32_t>(GFC_CF_TABLE_COLUMNMAP >> 32));
    mapped->SetColumnMap({2, 0});
    PaintTable(mapped);
    ASSERT_EQ(access->painted.size(), 6u);
    EXPECT_EQ(access->painted[0].column, 2);
    EXPECT_EQ(access->painted[1].column, 0);
    EXPECT_EQ(access->painted[2].column, -1);
}

TEST_F(TableRendererTest, LineSkinsByParityAndStateLeaveTheCellsTheirOwnBackground)
{
    const GColor kCol = 0xFF00A000, kColAlt = 0xFF0000A0, kRow = 0xFFA00000;
    LoadTable(Skin("GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Default", kCol) +
              Skin("GFC_CtrlTheme_Bitmap_Control_Table_Skin_Col_Alt_Default", kColAlt) +
              Skin("GFC_CtrlTheme_Bitmap_Control_Table_Skin_Row_Default", kRow));
    // Column mode: visual column 0 takes Col, 1 Col_Alt; the column skin reaches down to Hd - 2 = 38.
    TestTable* columns = NewTable(static_cast<uint32_t>(GFC_CF_TABLE_HSELECT));
    columns->SetActive(true);
    GBitmap* screen = Rasterise(PaintTable(columns));
    EXPECT_EQ(screen->GetPixel(10, 38), kCol);
    EXPECT_EQ(screen->GetPixel(60, 38), kColAlt);
    EXPECT_NE(screen->GetPixel(60, 39), kColAlt);
    EXPECT_EQ(screen->GetPixel(110, 5), kCol);
    for (const GTableCellPaint& cell : access->painted)
        EXPECT_EQ(cell.flags & 0x1000000u, 0x1000000u); // the column skins are their background
    host->Desktop()->RemoveChild(columns);

    // Row mode, disabled and inactive: only Row_Default is set, so plain rows find it (InactiveDisable,
    // Disable, Inactive, Default); the focused row (Select class) finds none and its cells draw their own.
    TestTable* rows = NewTable(static_cast<uint32_t>(GFC_CF_TABLE_VSELECT));
    rows->SetDisabled(true);
    rows->SetCurrentCell(1, 0);
    screen = Rasterise(PaintTable(rows));
    EXPECT_EQ(screen->GetPixel(149, 5), kRow); // the row skin reaches right to Wd - 1
    EXPECT_NE(screen->GetPixel(10, 30), kRow);
    EXPECT_EQ(access->Find(0, 0)->flags & 0x1000000u, 0x1000000u);
    EXPECT_EQ(access->Find(1, 0)->flags & 0x1000000u, 0u);
    host->Desktop()->RemoveChild(rows);

    // The state look-up order of the skin tables.
    struct Lookup
    {
        std::vector<int> set; // Cell entries present
        int selectionClass;
        bool inactive, disabled, rollover;
        int expected; // -1: none
    };
    const Lookup lookups[] = {
        {{0}, 0, true, true, true, -1},    // with rollover, inactive and disabled Default is never tried
        {{2, 0}, 0, true, true, false, 2}, // InactiveDisable -> Disable first
        {{4, 2}, 0, true, true, false, 2}, // Disable (i - 4) comes before Inactive (i - 2)
        {{5, 6}, 0, true, true, true, 6},  // i - 1 (InactiveDisable) before i - 4 (DisableRollover)
        {{0}, 1, false, false, false, -1}, // a Select cell never reaches the plain entries
        {{8}, 1, false, false, true, 8},   // SelectRollover -> Select
        {{0}, 0, false, true, false, 0},   // Disable -> Default (i - 2)
    };
    static const char* const kNames[32] = {"Default",  "Rollover",         "Disable",         "DisableRollover",
                                           "Inactive", "InactiveRollover", "InactiveDisable", "InactiveDisableRollover",
                                           "Select",   "SelectRollover",   "DisableSelect"};
    for (const Lookup& l : lookups) {
        std::string skins;
        for (int e : l.set)
            skins +=
                Skin(std::string("GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_") + kNames[e], 0xFF000000u | (e + 1));
        LoadTable(skins);
        TestTable* table = NewTable(0);
        GCtrlBitmapSkin* skin = GTableCtrlRenderer_Bitmap::FindStateSkin(table, kThemeCellSkins, l.selectionClass,
                                                                         l.inactive, l.disabled, l.rollover);
        GCtrlBitmapSkin* expected = l.expected < 0 ? nullptr
                                                   : static_cast<GCtrlBitmapSkin*>(table->GetPropertyObject(
                                                         ThemeTableSkinId(kThemeCellSkins, l.expected)));
        EXPECT_EQ(skin, expected) << l.expected;
        host->Desktop()->RemoveChild(table);
    }
}

TEST_F(TableRendererTest, BackgroundSkinFallbacksFillsAndRegion)
{
    const GColor kInnerDefault = 0xFF0000C0, kInnerDisable = 0xFF00C000;
    struct Case
    {
        bool defaultSkin, disableSkin;
        bool active, disabled;
        uint32_t tableFlags;
        intptr_t accessFlags;
        GColor expected; // at (5, 5); 0: the screen stays black
        long long region;
    };
    const Case cases[] = {
        {true, true, false, true, 0, 0, kInnerDisable, 150 * 40},     // inactive disabled: Disable before Default
        {true, true, true, false, 0, 0, kInnerDefault, 150 * 40},     // active enabled: Default only
        {true, false, false, false, 0, 0, kInnerDefault, 150 * 40},   // inactive: Inactive missing, Default
        {false, false, false, false, 0, 0, kInner, 0},                // no skin: the plain Inner fill
        {true, true, true, false, GFC_CF_TABLE_NOINNERFILL, 0, 0, 0}, // no inner fill at all
        {true, true, true, false, 0, 0x100000, 0, 0},                 // the access says no background
    };
    for (const Case& c : cases) {
        LoadTable((c.defaultSkin ? Skin("GFC_CtrlTheme_Bitmap_Control_Table_Skin_Inner_Default", kInnerDefault) : "") +
                  (c.disableSkin ? Skin("GFC_CtrlTheme_Bitmap_Control_Table_Skin_Inner_Disable", kInnerDisable) : ""));
        access->tableFlags = c.accessFlags;
        TestTable* table = NewTable(c.tableFlags);
        table->SetActive(c.active);
        table->SetDisabled(c.disabled);
        access->forward = false;
        GBitmap* screen = Rasterise(PaintTable(table));
        EXPECT_EQ(screen->GetPixel(5, 5), c.expected ? c.expected : 0xFF000000u) << c.expected;
        GRegionSet regions;
        EXPECT_TRUE(table->GetRenderer()->GetRegion(regions, 0, table));
        EXPECT_EQ(regions.regions[0].Area(), c.region);
        // The hit test goes through the region, or where the region is empty through what the hit-test pass
        // draws: a table with no background at all lets the pointer through.
        EXPECT_EQ(host->Desktop()->HitTest(5, 5) == table, c.expected != 0) << c.expected;
        host->Desktop()->RemoveChild(table);
    }
}

TEST_F(TableRendererTest, CellPartDrawsItsSkinOrEdgeLinesAndPlacesImageAndText)
{
    const GColor kCellDefault = 0xFFC0C000;
    LoadTable(Skin("GFC_CtrlTheme_Bitmap_Control_Table_Skin_Cell_Default", kCellDefault),
              "GFC_Control_Table_Size_CellContentMargin = GRectMargin(2, 1, 2, 1);"
              " GFC_Control_Table_Size_CellItemSpace = 3;");
    access->forward = true;
    // A disabled table: plain cells show the Default skin (Disable, then Default); the focused cell (Select)
    // finds none and draws its four frame lines in the Border colour, filling only the inside.
    TestTable* table = NewTable(static_cast<uint32_t>(GFC_CF_TABLE_VSELECT | GFC_CF_TABLE_HSELECT));
    table->SetDisabled(true);
    table->SetCurrentCell(1, 1);
    GDrawContext context = PaintTable(table);
    GBitmap* screen = Rasterise(context);
    EXPECT_EQ(screen->GetPixel(10, 10), kCellDefault);
    const std::vector<GRect> frame = Outlines(context, kBorder);
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[0], (GRect{50, 20, 50, 39})); // left
    EXPECT_EQ(frame[1], (GRect{99, 20, 99, 39})); // right
    EXPECT_EQ(frame[2], (GRect{51, 20, 98, 20})); // top, between the sides
    EXPECT_EQ(frame[3], (GRect{51, 39, 98, 39})); // bottom
    EXPECT_EQ(screen->GetPixel(75, 30), 0xFF404040u);
    host->Desktop()->RemoveChild(table);

    // Images: with empty text placed by the alignment bits inside the content rectangle, with text at its
    // left edge, centred vertically; a larger image is cut at the cell, not at the clip.
    GRef<GBitmap> image;
    image.Adopt(GBitmap::Create(6, 4));
    access->image = image.Get();
    struct Case
    {
        const char16_t* text;
        uint32_t cellFlags;
        GRect expected; // the blit's target
    };
    const Case cases[] = {
        {u"", 0x1 | 0x4, GRect{2, 1, 7, 4}},     // left, top
        {u"", 0x2 | 0x8, GRect{42, 15, 47, 18}}, // right, bottom: 50 - 2 - 6, 20 - 1 - 4
        {u"", 0, GRect{22, 8, 27, 11}},          // centred: 2 + 46 / 2 - 3, 1 + 18 / 2 - 2
        {u"ab", 0x2 | 0x8, GRect{2, 8, 7, 11}},  // beside text: the content's left, centred
    };
    for (const Case& c : cases) {
        access->text = GString(c.text);
        access->cellFlags = {{{0, 0}, c.cellFlags}};
        TestTable* t = NewTable(0);
        t->SetActive(true);
        const GDrawContext drawn = PaintTable(t);
        const GDrawOp* blit = nullptr;
        for (const GDrawOp& op : drawn.Operations())
            if (op.type == GDrawOpType::Blit && op.bitmap == image.Get() && op.rect.left < 50 && op.rect.top < 20)
                blit = &op;
        ASSERT_TRUE(blit) << c.cellFlags;
        EXPECT_EQ(blit->rect, c.expected) << c.cellFlags;
        host->Desktop()->RemoveChild(t);
    }
    image.Adopt(GBitmap::Create(80, 30));
    access->image = image.Get();
    access->text = GString(u"");
    access->cellFlags = {{{0, 0}, 0x1 | 0x4}};
    TestTable* big = NewTable(0);
    GDrawContext cut = NewContext();
    access->painted.clear();
    big->GetRenderer()->Paint(cut, big, GRect{0, 0, 10, 10}, GDrawPass());
    const GDrawOp* blit = nullptr;
    for (const GDrawOp& op : cut.Operations())
        if (op.type == GDrawOpType::Blit && op.bitmap == image.Get())
            blit = &op;
    ASSERT_TRUE(blit);
    EXPECT_EQ(blit->source, (GRect{0, 0, 47, 18})); // the cell (0,0)-(49,19) less the margin's start
    // The hit-test pass draws backgrounds and no content.
    GDrawPass hitTest;
    hitTest.kind = 2;
    const GDrawContext hit = PaintTable(big, hitTest);
    for (const GDrawOp& op : hit.Operations())
        EXPECT_NE(op.bitmap, image.Get());
    EXPECT_FALSE(hit.Operations().empty());
    access->image = nullptr;
}

TEST_F(TableRendererTest, InsertIndicatorDrawsItsSkinOrTheDoubleBar)
{
    LoadTable("", "GFC_Control_Table_Color_InsertIndicator = GColor(0xFFFFFFFF);"
                  " GFC_Control_Table_Combine_InsertIndicator = GColorCombine(Source, Source);");
    TestTable* table = NewTable(0);
    auto* indicator = new GTableInsertIndicatorCtrl(0);
    table->AddChild(indicator);
    indicator->Release();
    indicator->SetPlacement(0x1100, GRectFromSize(0, 0, 8, 10));
    GRef<GTableInsertIndicatorCtrlRenderer_Bitmap> renderer;
    renderer.Adopt(new GTableInsertIndicatorCtrlRenderer_Bitmap());
    auto lit = [&](int orientation) {
        indicator->SetOrientation(orientation);
        GDrawContext context = NewContext();
        EXPECT_TRUE(renderer->Paint(context, indicator, indicator->GetLocalRect(), GDrawPass()));
        GBitmap* screen = Rasterise(context);
        std::string rows;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 8; ++x)
                rows += screen->GetPixel(x, y) == 0xFFFFFFFFu ? '#' : '.';
            rows += '\n';
        }
        return rows;
    };
    // m = 4: the bar at x = 3, 4, heads at 2 and 5 over two rows, points at 1 and 6 on the end rows.
    EXPECT_EQ(lit(kGInsertIndicatorColumns), ".######.\n"
                                             "..####..\n"
                                             "...##...\n"
                                             "...##...\n"
                                             "...##...\n"
                                             "...##...\n"
                                             "...##...\n"
                                             "...##...\n"
                                             "..####..\n"
                                             ".######.\n");
    // m = 5 turned: rows 4 and 5, heads on rows 3 and 6 over two columns, points on rows 2 and 7.
    EXPECT_EQ(lit(kGInsertIndicatorRows), "........\n"
                                          "........\n"
                                          "#......#\n"
                                          "##....##\n"
                                          "########\n"
                                          "########\n"
                                          "##....##\n"
                                          "#......#\n"
                                          "........\n"
                                          "........\n");
    // Any other orientation and no skin: nothing; a skin replaces the bar; no parent: not painted.
    GDrawContext none = NewContext();
    indicator->SetOrientation(1);
    renderer->Paint(none, indicator, indicator->GetLocalRect(), GDrawPass());
    EXPECT_TRUE(none.Operations().empty());
    LoadTable(Skin("GFC_CtrlTheme_Bitmap_Control_Table_Skin_HInsertIndicator_Default", 0xFF00FF00));
    indicator->SetOrientation(kGInsertIndicatorColumns);
    GDrawContext skinned = NewContext();
    renderer->Paint(skinned, indicator, indicator->GetLocalRect(), GDrawPass());
    EXPECT_EQ(Rasterise(skinned)->GetPixel(0, 9), 0xFF00FF00u);
    GRef<GTableInsertIndicatorCtrl> orphan;
    orphan.Adopt(new GTableInsertIndicatorCtrl(0));
    GDrawContext context = NewContext();
    EXPECT_FALSE(renderer->Paint(context, orphan.Get(), GRect{0, 0, 7, 9}, GDrawPass()));
}

TEST_F(TableRendererTest, DragPanelPaintsTheDraggedBlockOfItsSourceTable)
{
    LoadTable();
    TestTable* table = NewTable(0);
    GRef<GTableDragPanelCtrl> panel;
    panel.Adopt(new GTableDragPanelCtrl(0x5000010));
    GRef<GTableDragPanelCtrlRenderer_Bitmap> renderer;
    renderer.Adopt(new GTableDragPanelCtrlRenderer_Bitmap());
    GDrawContext context = NewContext();
    EXPECT_FALSE(renderer->Paint(context, panel.Get(), GRect{0, 0, 99, 19}, GDrawPass()));
    panel->SetSource(table, 1, 1, 2, 1);
    access->painted.clear();
    EXPECT_TRUE(renderer->Paint(context, panel.Get(), GRect{0, 0, 99, 19}, GDrawPass()));
    ASSERT_EQ(access->painted.size(), 2u);
    EXPECT_EQ(access->painted[0].column, 1);
    EXPECT_EQ(access->painted[0].row, 1);
    EXPECT_EQ(access->painted[0].rect, (GRect{0, 0, 49, 19}));
    EXPECT_EQ(access->painted[1].rect, (GRect{50, 0, 99, 19}));
    EXPECT_EQ(access->painted[0].flags & kTablePaintPlainBackground, kTablePaintPlainBackground);
}

} // namespace
} // namespace talveri::test
