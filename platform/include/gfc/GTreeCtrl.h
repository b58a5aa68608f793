#pragma once
// Trees: a table of one column whose rows are the shown nodes of a tree (the roots and the children of
// expanded nodes, depth first). The tree's access (GTreeAccess) holds the nodes; the theme paints each row as
// a run of indent columns, one per level, followed by the item (image and text), through the indent and item
// parts of the tree's style.

#include <gfc/GTableCtrl.h>

#include <memory>

class GTreeCtrl;

// Tree flags (the tree's own word).
inline constexpr uint32_t GFC_CF_TREE_NOLINES = 0x10;  // in the field 0x30
inline constexpr uint32_t GFC_CF_TREE_DRAWSEL = 0x300; // the field
inline constexpr uint32_t GFC_CF_TREE_DRAWSEL_ITEM = 0x100;
inline constexpr uint32_t GFC_CF_TREE_DRAWSEL_CELL = 0x200;
inline constexpr uint32_t GFC_CF_TREE_DRAWSEL_CELL_NOINDENTS = 0x300;

// Indent flags of one indent column: a connector leaves upwards, downwards; the node's own column.
inline constexpr uint32_t kGTreeIndentUp = 0x1;
inline constexpr uint32_t kGTreeIndentDown = 0x2;
inline constexpr uint32_t kGTreeIndentOwn = 0x4;

struct GTreeNode
{
    GString text;
    GRef<GBitmap> image;
    GTreeNode* parent = nullptr;
    std::vector<std::unique_ptr<GTreeNode>> children;
    bool expanded = false;
};

// What the tree's parts paint: the node, the table's cell record, then the item rectangle (item part) or the
// indent flags and the indent column's rectangle (indent part).
struct GTreeCellPaint
{
    GTreeNode* node = nullptr;
    GTableCellPaint cell;
    GRect item;
    uint32_t indentFlags = 0;
    GRect indent;
};

// The indent part (GFC_Control_Tree_Renderer_Indent) and the item part (GFC_Control_Tree_Renderer_Item); the
// bases paint nothing (false).
class GTreeIndentRenderer : public GCtrlRenderer
{
public:
    GFC_DECLARE_TYPE(GTreeIndentRenderer)
    virtual bool PaintItem(GDrawContext& context, GTreeCtrl* tree, GTreeCellPaint& cell, const GRect& clip,
                           const GDrawPass& pass);
};

class GTreeItemRenderer : public GCtrlRenderer
{
public:
    GFC_DECLARE_TYPE(GTreeItemRenderer)
    virtual bool PaintItem(GDrawContext& context, GTreeCtrl* tree, GTreeCellPaint& cell, const GRect& clip,
                           const GDrawPass& pass);
};

// Count queries of GetNodeInfo.
inline constexpr int kGTreeQueryChildren = 2;

class GTreeAccess : public GTableAccess
{
public:
    GFC_DECLARE_TYPE(GTreeAccess)
    GTreeAccess() = default;
    GTreeAccess(const GTreeAccess& other);

    // Adds a node under parent (null: a root) at the end; the access owns it.
    GTreeNode* AddNode(GTreeNode* parent, const char16_t* text, GBitmap* image = nullptr);
    void SetExpanded(GTreeNode* node, bool expanded)
    {
        if (node)
            node->expanded = expanded;
    }
    // The node shown in a row, or null.
    GTreeNode* GetRowNode(int row) const;
    int GetShownCount() const;
    static int GetDepth(const GTreeNode* node);
    // kGTreeQueryChildren: the number of children.
    virtual intptr_t GetNodeInfo(GTreeCtrl* tree, const GTreeNode* node, int query);
    // The indent flags of indent column level (0 the roots' level) of a node at depth level or deeper.
    uint32_t GetIndentFlags(const GTreeNode* node, int level) const;

    intptr_t GetInfo(GTableCtrl* table, int query, intptr_t a, intptr_t b, void* out) override;
    bool GetCellText(GTableCtrl* table, const GTableCell& cell, GString& out) override;
    GBitmap* GetCellImageRef(GTableCtrl* table, const GTableCell& cell) override;
    // The kit paints no tree cell of its own: the theme's parts do (PaintCell).
    bool DrawCellItem(GTableCtrl* table, GDrawContext& context, GTableCellState& state) override;
    // One indent part call per level, then the item part for the rest of the cell.
    bool PaintCell(GTableCtrl* table, GDrawContext& context, GTableCellPaint& cell, const GRect& clip,
                   const GDrawPass& pass) override;

private:
    const std::vector<std::unique_ptr<GTreeNode>>& Siblings(const GTreeNode* node) const;
    std::vector<std::unique_ptr<GTreeNode>> m_kRoots;
};

class GTreeCtrl : public GTableCtrl
{
public:
    GFC_DECLARE_TYPE(GTreeCtrl)
    GTreeCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = GFC_CF_FOCUSABLE,
              uint32_t flags2 = 0, uint16_t styleId = 0, uint32_t treeFlags = 0);
    GTreeCtrl(const GTreeCtrl& other) = default;

    GTreeAccess* GetTreeAccess() const;
    uint32_t GetTreeFlags() const { return m_uiTreeFlags; }
    void SetTreeFlags(uint32_t flags)
    {
        m_uiTreeFlags = flags;
        Invalidate();
    }
    // The width of one indent column (16 unless set).
    int GetIndentWidth() const { return m_iIndentWidth; }
    void SetIndentWidth(int width) { m_iIndentWidth = width > 0 ? width : 1; }
    // The theme's "GFC_Control_DefaultTreeTable_Style", found by name.
    uint16_t GetDefaultStyleId() const override;

private:
    uint32_t m_uiTreeFlags;
    int m_iIndentWidth = 16;
};

extern GPropertyIdDecl GFC_Control_Tree_Renderer_Indent;
extern GPropertyIdDecl GFC_Control_Tree_Renderer_Item;
