#pragma once
// The tree's renderers: the control renderer only installs (a tree is painted by the table renderer, whose
// entry the tree's maps to); the indent part draws one indent column (a shape skin, else the connector lines
// and the expander box in colours); the item part draws the item's image, highlight and text.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

#include <gfc/GTreeCtrl.h>

class GTreeCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GTreeCtrlRenderer_Bitmap)
    GTreeCtrlRenderer_Bitmap() = default;
    GTreeCtrlRenderer_Bitmap(const GTreeCtrlRenderer_Bitmap& other) = default;

    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;
};

class GTreeIndentRenderer_Bitmap : public GTreeIndentRenderer
{
public:
    THEME_DECLARE_CLASS(GTreeIndentRenderer_Bitmap)
    GTreeIndentRenderer_Bitmap() = default;
    GTreeIndentRenderer_Bitmap(const GTreeIndentRenderer_Bitmap& other) = default;

    bool PaintItem(GDrawContext& context, GTreeCtrl* tree, GTreeCellPaint& cell, const GRect& clip,
                   const GDrawPass& pass) override;

    // The shape index (0 None .. 12 OpenBoxUpDown, plus 13 for a selected cell in the cell-highlight mode).
    static int ShapeIndex(GTreeCtrl* tree, const GTreeCellPaint& cell, int selectionState);
    // The selection state: 1 for 0x10, 2 for 0x80, 3 for 0x90, only in the cell-highlight mode; else 0.
    static int SelectionState(const GTreeCtrl* tree, uint32_t flags);
};

class GTreeItemRenderer_Bitmap : public GTreeItemRenderer
{
public:
    THEME_DECLARE_CLASS(GTreeItemRenderer_Bitmap)
    GTreeItemRenderer_Bitmap() = default;
    GTreeItemRenderer_Bitmap(const GTreeItemRenderer_Bitmap& other) = default;

    bool PaintItem(GDrawContext& context, GTreeCtrl* tree, GTreeCellPaint& cell, const GRect& clip,
                   const GDrawPass& pass) override;
};
