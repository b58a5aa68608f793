#pragma once
// The table's cell part: the cell skin of the cell's selection class and state (or its edge lines and fill in
// the current effects), then the access's image and text inside the cell's content margins.

#include <gfc/GTableCtrl.h>

#include "client/theme/language/ThemeClassRecord.h"

class GTextLayout;

class GTableCellRenderer_Bitmap : public GTableCellRenderer
{
public:
    THEME_DECLARE_CLASS(GTableCellRenderer_Bitmap)
    GTableCellRenderer_Bitmap() = default;
    GTableCellRenderer_Bitmap(const GTableCellRenderer_Bitmap& other) = default;

    bool PaintItem(GDrawContext& context, GTableCtrl* table, GTableCellPaint& cell, const GRect& clip,
                   const GDrawPass& pass) override;

    // Draws the edge lines of the flags (left, right, top, bottom; each edge then moves one pixel in) with the
    // current line effect and returns what remains inside them.
    static GRect DrawEdgeLines(GDrawContext& context, const GRect& rect, uint32_t flags);
    // The rectangle less a margin on each side.
    static GRect InsetRect(const GRect& rect, const GRectMargin& margin);
    // The text layout's alignment word of a cell's alignment fields.
    static uint32_t TextAlignment(uint32_t flags);
    // Draws a layout twice when the shadow combines are both set: the shadow in its colour, then the text in the
    // current effect, each within the clip.
    static void DrawTextWithShadow(GDrawContext& context, GTextLayout& layout, const GTableClassColors* colors,
                                   const GRect& clip);
};
