#pragma once
// The table's renderer, also the header's and the tree's: the background skin (or fill), the grid, the row or
// column skins of the selection mode, and every visible cell handed to the table's access with its paint
// flags, after the draw context got the effects of the cell's selection class. Its install fills the default
// table style with the table's parts, children and sub-renderers.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

#include <gfc/GTableCtrl.h>

class GCtrlBitmapSkin;

// One painting of a block of cells: the context, the table whose cells are painted, the y of the first row
// and the x of the first column (the painted control's coordinates), the visual range of columns and rows
// (inclusive), the clip and the mode flags (0x100000: the background is the plain fill, never the skin).
struct TableAreaPaint
{
    GDrawContext* context = nullptr;
    GTableCtrl* table = nullptr;
    int rowY = 0;
    int columnX = 0;
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = -1;
    int lastRow = -1;
    GRect clip;
    uint32_t mode = 0;
};

inline constexpr uint32_t kTablePaintPlainBackground = 0x100000;

class GTableCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GTableCtrlRenderer_Bitmap)
    GTableCtrlRenderer_Bitmap() = default;
    GTableCtrlRenderer_Bitmap(const GTableCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;

    static void PaintTableArea(const TableAreaPaint& request, const GDrawPass& pass);
    // One row or column background from a skin table (ThemeTableSkinTable); false when no entry is set.
    static bool PaintTableLineSkin(const TableAreaPaint& request, const GRect& rect, uint32_t flags, int table,
                                   const GDrawPass& pass);
    // The background skin of the table's state, falling back towards Inner_Default; null when none is set.
    static GCtrlBitmapSkin* FindInnerSkin(const GTableCtrl* table);
    // The first entry that is set of a row, column or cell table: i, then i - 1 with rollover, i - 4 when
    // inactive, and only when disabled i - 2 and, inactive, i - 6.
    static GCtrlBitmapSkin* FindStateSkin(const GCtrl* control, int table, int selectionClass, bool inactive,
                                          bool disabled, bool rollover);
    // The skin table class of a paint flag word: 0x10 is Offselect in a multi-select table, else Select.
    static int LineSkinClass(uint32_t flags, bool multiSelect);
    static bool IsMultiSelect(const GTableCtrl* table);
    // The table as a table (null for other controls).
    static GTableCtrl* AsTable(GCtrl* control);
};
