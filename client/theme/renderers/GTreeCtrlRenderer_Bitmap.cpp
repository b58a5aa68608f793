// The bitmap theme's tree renderers.

#include "client/theme/renderers/GTreeCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GTableCellRenderer_Bitmap.h"
#include "client/theme/renderers/TableRendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GBitmap.h>
#include <gfc/GDraw.h>
#include <gfc/GTextLayout.h>

#include <algorithm>

// Paints a tree's cells in two parts: the indent with its expand box and connector lines, and the
// item with its image, highlight and text. The indent part turns the cell's flags into a selection
// state and a shape index, looks for a skin under that index, and draws by hand from the colour
// tables only when none is found. Install puts a renderer for each part into the default tree
// style and routes the control's own renderer to the table's. The parts work on the caller's cell
// record and drawing context.
THEME_IMPLEMENT_CLASS(GTreeCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)
THEME_IMPLEMENT_CLASS(GTreeIndentRenderer_Bitmap, GTreeIndentRenderer)
THEME_IMPLEMENT_CLASS(GTreeItemRenderer_Bitmap, GTreeItemRenderer)

namespace {

// The nine entries of the indent colour tables.
#define THEME_TREE_NINE(X, Prefix)                                                                                     \
    {                                                                                                                  \
        X(Prefix##Default), X(Prefix##Offselect), X(Prefix##Multiselect), X(Prefix##Select),                           \
            X(Prefix##InactiveSelect), X(Prefix##Disable), X(Prefix##DisableOffselect), X(Prefix##DisableMultiselect), \
            X(Prefix##DisableSelect)                                                                                   \
    }
// The tables hold addresses, so the ids are read when PaintItem dereferences an entry and not
// while these statics are initialised.
#define THEME_TREE_ADDRESS(name) &name
// All six tables share one order, which PaintItem's index relies on: 0 to 3 are the selection
// states of an enabled tree, 4 is InactiveSelect, and 5 to 8 are the same states disabled. A
// disabled tree with state 2 uses 5 + 2 = 7, DisableMultiselect.
const GPropertyIdDecl* const kInnerColors[9] = THEME_TREE_NINE(THEME_TREE_ADDRESS, GFC_Control_Table_Color_Inner_);
const GPropertyIdDecl* const kInnerCombines[9] = THEME_TREE_NINE(THEME_TREE_ADDRESS, GFC_Control_Table_Combine_Inner_);
const GPropertyIdDecl* const kConnectorColors[9] =
    THEME_TREE_NINE(THEME_TREE_ADDRESS, GFC_Control_Tree_Color_Indent_Connector_);
const GPropertyIdDecl* const kConnectorCombines[9] =
    THEME_TREE_NINE(THEME_TREE_ADDRESS, GFC_Control_Tree_Combine_Indent_Connector_);
const GPropertyIdDecl* const kSignColors[9] =
    THEME_TREE_NINE(THEME_TREE_ADDRESS, GFC_Control_Tree_Color_Indent_ExpandImage_);
const GPropertyIdDecl* const kSignCombines[9] =
    THEME_TREE_NINE(THEME_TREE_ADDRESS, GFC_Control_Tree_Combine_Indent_ExpandImage_);
#undef THEME_TREE_ADDRESS
#undef THEME_TREE_NINE

// The property ids for drawing an item's image in one state: blend colour, destination combine and
// factor combine.
struct ItemImageIds
{
    const GPropertyIdDecl* color;
    const GPropertyIdDecl* dest;
    const GPropertyIdDecl* factor;
};
// Indexed by 2 for disabled plus 1 for selected, so a selected item in a disabled tree takes row
// 3. The row order must follow that sum.
const ItemImageIds kItemImage[4] = {
    {&GFC_Control_Tree_Color_ItemImage_Default, &GFC_Control_Tree_Combine_ItemImage_Default_Dest,
     &GFC_Control_Tree_Combine_ItemImage_Default_Factor},
    {&GFC_Control_Tree_Color_ItemImage_Select, &GFC_Control_Tree_Combine_ItemImage_Select_Dest,
     &GFC_Control_Tree_Combine_ItemImage_Select_Factor},
    {&GFC_Control_Tree_Color_ItemImage_Disable, &GFC_Control_Tree_Combine_ItemImage_Disable_Dest,
     &GFC_Control_Tree_Combine_ItemImage_Disable_Factor},
    {&GFC_Control_Tree_Color_ItemImage_DisableSelect, &GFC_Control_Tree_Combine_ItemImage_DisableSelect_Dest,
     &GFC_Control_Tree_Combine_ItemImage_DisableSelect_Factor},
};

// Table 0 is the general set and table 1 the one tried first for a disabled tree. Null, for a
// missing object or one of another class, is what sends PaintItem on to its next fallback.
GCtrlBitmapSkin* IndentSkin(const GCtrl* control, int table, int entry)
{
    GObject* object = control->GetPropertyObject(ThemeTreeIndentSkinId(table, entry));
    return object && object->IsKindOf(GCtrlBitmapSkin::ClassId()) ? static_cast<GCtrlBitmapSkin*>(object) : nullptr;
}

// A null node or a tree without tree access counts as childless, so callers may read the node's
// fields once this has returned true.
bool NodeHasChildren(GTreeCtrl* tree, const GTreeNode* node)
{
    GTreeAccess* access = tree->GetTreeAccess();
    return access && node && access->GetNodeInfo(tree, node, kGTreeQueryChildren) > 0;
}

// The ends may come in either order: they are sorted, so a connector drawn upwards still gives a
// rect that is not inverted.
void Line(GDrawContext& context, int x1, int y1, int x2, int y2)
{
    context.DrawRect(GRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

// An empty rect is passed over so that its coordinates cannot stretch the result; with both empty,
// the result is the second one.
GRect Union(const GRect& a, const GRect& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return GRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom)};
}

} // namespace

// ---- control renderer ----------------------------------------------------------------------------------
bool GTreeCtrlRenderer_Bitmap::Paint(GDrawContext&, GCtrl*, const GRect&, const GDrawPass&)
{
    // Nothing is drawn at control level here, and success is reported.
    return true;
}

bool GTreeCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultTreeTable_Style) : nullptr;
    if (!style)
        return false;
    GPropertyMap& map = style->Properties();
    // The tree's control renderer entry is mapped to the table's property instead of holding an
    // object, so the tree follows whatever renderer that property supplies.
    map.SetMapping(GFC_CtrlTheme_Bitmap_Control_Tree_Renderer_Control,
                   GPropertyId::FindByName("GFC_CtrlTheme_Bitmap_Control_Table_Renderer_Control"));
    GRef<GTreeItemRenderer_Bitmap> item;
    item.Adopt(new GTreeItemRenderer_Bitmap());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Tree_Renderer_Item, item.Get());
    GRef<GTreeIndentRenderer_Bitmap> indent;
    indent.Adopt(new GTreeIndentRenderer_Bitmap());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Tree_Renderer_Indent, indent.Get());
    // The kit keeps no default input bindings for trees: there are none to apply.
    return true;
}

// ---- indent part -----------------------------------------------------------------------------------------
int GTreeIndentRenderer_Bitmap::SelectionState(const GTreeCtrl* tree, uint32_t flags)
{
    // Only the cell selection mode marks the indent; in the other modes it is painted as
    // unselected whatever the cell's flags say.
    if (!tree || (tree->GetTreeFlags() & GFC_CF_TREE_DRAWSEL) != GFC_CF_TREE_DRAWSEL_CELL)
        return 0;
    // Bit 0x10 alone gives 1, 0x80 alone gives 2 and both give 3, matching Offselect, Multiselect
    // and Select in the colour tables.
    switch (flags & 0x90) {
    case 0x10:
        return 1;
    case 0x80:
        return 2;
    case 0x90:
        return 3;
    default:
        return 0;
    }
}

// Gives the skin index for the indent's shape. A node's own indent takes 1 to 12: 1, plus 4 for a
// collapsed or 8 for an expanded parent, plus 1 for a line up and 2 for a line down. Other indents
// take 0 or 1. Any selection adds 13, so an expanded parent with both lines is 1 + 8 + 1 + 2 = 12,
// or 25 when selected.
int GTreeIndentRenderer_Bitmap::ShapeIndex(GTreeCtrl* tree, const GTreeCellPaint& cell, int selectionState)
{
    const uint32_t f = cell.indentFlags;
    int i = 0;
    if (f & kGTreeIndentOwn) {
        const int box = NodeHasChildren(tree, cell.node) ? (cell.node->expanded ? 8 : 4) : 0;
        i = 1 + box + ((f & kGTreeIndentUp) ? 1 : 0) + ((f & kGTreeIndentDown) ? 2 : 0);
    } else {
        i = (f & (kGTreeIndentUp | kGTreeIndentDown)) ? 1 : 0;
    }
    return selectionState ? i + 13 : i;
}

bool GTreeIndentRenderer_Bitmap::PaintItem(GDrawContext& context, GTreeCtrl* tree, GTreeCellPaint& cell,
                                           const GRect& clip, const GDrawPass& pass)
{
    if (!tree || !tree->GetAccess())
        return false;
    const GRect& A = cell.cell.rect2;
    const GRect& B = cell.indent;
    // The indent starts beyond the cell's right edge, so there is nothing to draw and this is no
    // failure.
    if (A.right < B.left)
        return true;
    const int s = SelectionState(tree, cell.cell.flags);
    const int i = ShapeIndex(tree, cell, s);
    const bool disabled = !tree->IsEnabled();
    // The search goes from the disabled table to the general one at the same index, then to the
    // general unselected shape. A disabled, selected shape 25 tries table 1 entry 25, table 0
    // entry 25, then table 0 entry 12.
    GCtrlBitmapSkin* skin = disabled ? IndentSkin(tree, 1, i) : nullptr;
    if (!skin)
        skin = IndentSkin(tree, 0, i);
    if (!skin && s != 0)
        skin = IndentSkin(tree, 0, i - 13);
    // A skin replaces the whole hand-drawn indent, background fill included.
    if (skin) {
        skin->Draw(tree, context, B, pass, nullptr);
        return true;
    }
    // An enabled inactive tree has one inactive entry, InactiveSelect, for both selected classes.
    const int m = disabled ? 5 + s : s < 2 ? s : tree->IsActive() ? s : 4;
    const uint32_t flags = cell.cell.flags;
    if (!(flags & 0x1000000)) {
        context.PushEffect(GFx_Fill);
        GFillFx& fill = context.GetFillFx();
        tree->GetPropertyColor(*kInnerColors[m], fill.color);
        tree->GetPropertyCombine(*kInnerCombines[m], fill.combine);
        context.FillRect(B.Intersect(A).Intersect(clip));
        context.PopEffect(GFx_Fill);
    }
    context.PushEffect(GFx_Line);
    // Connector and sign are copies of the pushed line effect, so each can be put back into the
    // context as a whole when the drawing switches between them.
    GLineFx connector = context.GetLineFx();
    connector.pattern = -1;
    tree->GetPropertyColor(*kConnectorColors[m], connector.color);
    tree->GetPropertyCombine(*kConnectorCombines[m], connector.combine);
    GLineFx sign = context.GetLineFx();
    sign.pattern = -1;
    tree->GetPropertyColor(*kSignColors[m], sign.color);
    tree->GetPropertyCombine(*kSignCombines[m], sign.combine);
    // The right and bottom edges count as part of the rect, hence the + 1: an indent from 0 to 15
    // has its centre at 8.
    const int x0 = B.left + (B.right - B.left + 1) / 2;
    const int y0 = B.top + (B.bottom - B.top + 1) / 2;
    // Without a box, the upward line includes the centre point while the downward and rightward
    // lines start one past it, so no point is drawn twice.
    int upEnd = y0, downStart = y0 + 1, rightStart = x0 + 1;
    const bool own = (cell.indentFlags & kGTreeIndentOwn) != 0;
    const bool children = own && NodeHasChildren(tree, cell.node);
    if (children) {
        context.GetLineFx() = connector;
        context.DrawRect(GRect{x0 - 4, y0 - 4, x0 + 4, y0 + 4});
        context.GetLineFx() = sign;
        Line(context, x0 - 2, y0, x0 + 2, y0);
        // The horizontal stroke alone reads as a minus; a collapsed node gets the vertical one
        // too, making a plus.
        if (!cell.node->expanded)
            Line(context, x0, y0 - 2, x0, y0 + 2);
        // The box reaches 4 out from the centre, so the upward line ends on its edge and the other
        // two start just outside: with the centre at 8, the rightward line begins at 13.
        upEnd = y0 - 4;
        downStart = y0 + 5;
        rightStart = x0 + 5;
    }
    // Without lines the expand box still stays; the pushed line effect must be popped on this
    // early way out too.
    if ((tree->GetTreeFlags() & 0x30) == GFC_CF_TREE_NOLINES) {
        context.PopEffect(GFx_Line);
        return true;
    }
    context.GetLineFx() = connector;
    const uint32_t f = cell.indentFlags;
    if (own && (children || (f & (kGTreeIndentUp | kGTreeIndentDown)))) {
        int start = std::max(rightStart, B.left);
        // With only a downward line, nothing else covers the centre point, so the rightward line
        // starts one earlier and closes the corner.
        if (!children && (f & 0x3) == kGTreeIndentDown)
            start = std::max(rightStart - 1, B.left);
        const int end = std::min(B.right, A.right);
        if (start <= end)
            Line(context, start, y0, end, y0);
    }
    // The vertical lines run to the cell's edges rather than the indent's, so they meet those of
    // the rows above and below; a start already past the edge draws nothing.
    if (f & kGTreeIndentUp) {
        const int start = std::min(upEnd, A.bottom);
        if (start > A.top)
            Line(context, x0, start, x0, A.top);
    }
    if (f & kGTreeIndentDown) {
        const int start = std::max(downStart, A.top);
        if (start < A.bottom)
            Line(context, x0, start, x0, A.bottom);
    }
    context.PopEffect(GFx_Line);
    return true;
}

// ---- item part -------------------------------------------------------------------------------------------
bool GTreeItemRenderer_Bitmap::PaintItem(GDrawContext& context, GTreeCtrl* tree, GTreeCellPaint& cell,
                                         const GRect& clip, const GDrawPass&)
{
    GTableAccess* access = tree ? tree->GetAccess() : nullptr;
    if (!access)
        return false;
    const GTableCell at{cell.cell.row, cell.cell.column};
    GString text;
    const bool hasText = access->GetCellText(tree, at, text) && text.GetLength() > 0;
    GRef<GBitmap> image;
    // Adopt takes over the reference that the call returns, so the image is released when this
    // method ends.
    image.Adopt(access->GetCellImageRef(tree, at));
    if (!hasText && !image)
        return true;
    const uint32_t flags = cell.cell.flags;
    const bool disabled = !tree->IsEnabled();
    const bool selected = (flags & 0x90) != 0;
    GRectMargin margin;
    tree->GetPropertyMargin(GFC_Control_Tree_Size_ItemContentMargin, margin);
    GRect C = GTableCellRenderer_Bitmap::InsetRect(cell.item, margin);
    GRect bounds;
    GPoint imageAt{C.left, C.top};
    if (image) {
        const GSize size = image->GetSize();
        // Centres the image vertically: in a content rect from 0 to 19, an image 16 high moves
        // down by 10 - 8 = 2. One taller than the rect gets a negative shift and starts above it.
        if (size.height > 2 && !C.IsEmpty())
            imageAt.y += (C.bottom - C.top + 1) / 2 - size.height / 2;
        bounds = GRectFromSize(C.left, C.top, size.width, size.height);
        // The content's left edge moves past the image, and then past the item space, so both the
        // text and the cell highlight begin there. The saturated sums keep a huge width from
        // wrapping round.
        C.left = GSaturatedAdd(C.left, size.width);
    }
    int32_t space = 0;
    if (tree->GetPropertyInt(GFC_Control_Tree_Size_ItemSpace, space))
        C.left = GSaturatedAdd(C.left, space);
    // One line at the content's top left, in the context's font.
    GTextLayout layout(hasText ? text.GetBuffer() : u"", hasText ? static_cast<size_t>(text.GetLength()) : 0,
                       context.GetTextFx().font, GRect{C.left, C.top, 0x7FFFFFFE, 0x7FFFFFFE}, kGTextOneLine);
    GRect textBox;
    if (hasText) {
        // The layout rect is practically unbounded, so this is the line's natural size, not one
        // cut to the cell.
        const GSize measured = layout.Measure();
        const GRect T = GRectFromSize(C.left, C.top, measured.width, measured.height);
        GRectMargin textMargin;
        tree->GetPropertyMargin(GFC_Control_Tree_Size_ItemTextMargin, textMargin);
        // The left edge stays at the text and both side margins widen the box to the right: text
        // at 20,4,80,18 with margins of 2 at the sides and 1 above and below gives 20,3,84,19.
        textBox = GRect{T.left, T.top - textMargin.top, T.right + textMargin.left + textMargin.right,
                        T.bottom + textMargin.bottom};
        bounds = Union(bounds, textBox);
    }
    const GRect savedClip = context.GetClip();
    const GRect& cellRect = cell.cell.rect;
    // The clip is changed only when the image or text box sticks out of the cell. The cell rect is
    // shifted by the context's origin before it is handed to SetClip.
    if (bounds.left < cellRect.left || bounds.top < cellRect.top || bounds.right > cellRect.right ||
        bounds.bottom > cellRect.bottom) {
        const GPoint origin = context.GetOrigin();
        context.SetClip(cellRect.Offset(origin.x, origin.y), true);
    }
    if (image) {
        const ItemImageIds& ids = kItemImage[(disabled ? 2 : 0) + (selected ? 1 : 0)];
        context.PushEffect(GFx_Blit);
        GBlitFx& blit = context.GetBlitFx();
        tree->GetPropertyColor(*ids.color, blit.factorColor);
        tree->GetPropertyCombine(*ids.dest, blit.destCombine);
        tree->GetPropertyCombine(*ids.factor, blit.factorCombine);
        blit.mask = 0xFFFFFF;
        context.Blit(imageAt.x, imageAt.y, image.Get(), kGBlitPlain, nullptr);
        context.PopEffect(GFx_Blit);
    }
    GRect highlight;
    // Item mode marks just the text box, so the image stays outside it; both cell modes mark the
    // content right of the image and item space.
    switch (tree->GetTreeFlags() & GFC_CF_TREE_DRAWSEL) {
    case GFC_CF_TREE_DRAWSEL_ITEM:
        highlight = textBox;
        break;
    case GFC_CF_TREE_DRAWSEL_CELL:
    case GFC_CF_TREE_DRAWSEL_CELL_NOINDENTS:
        highlight = C;
        break;
    default:
        break;
    }
    if (!highlight.IsEmpty()) {
        // Bit 0x10 alone draws an outline, while 0x80, with or without 0x10, fills unless
        // 0x1000000 is set. No line or fill effect is set up here, so the caller's current ones
        // apply. This must precede the text, which the fill would cover.
        if ((flags & 0x90) == 0x10)
            context.DrawRect(highlight);
        else if ((flags & 0x80) && !(flags & 0x1000000))
            context.FillRect(highlight);
    }
    if (hasText) {
        // Drawn where it was measured: the text box around it carries the text margins.
        GTableCellRenderer_Bitmap::DrawTextWithShadow(
            context, layout, cell.cell.colors ? &cell.cell.colors->classes[GTableClassOfFlags(flags)] : nullptr, clip);
    }
    // Puts the caller's clip back, whether or not it was changed above.
    context.SetClip(savedClip);
    cell.cell.effectsChanged = 0;
    return true;
}
