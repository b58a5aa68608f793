// Trees and their access.

#include <gfc/GTreeCtrl.h>

#include <gfc/GBitmap.h>

#include "platform/gfc/KitTables.h"

#include <algorithm>
#include <climits>

// Stores a tree of nodes and presents it to the table code as a table with one column. GTreeAccess
// owns the nodes, and a row number is a node's position in a depth-first walk of the expanded
// branches, so expanding a node renumbers the rows after it. Cell queries turn their row into a
// node by that walk. PaintCell then hands one indent cell per level, followed by the item area, to
// the renderers it finds as property objects on the GTreeCtrl.
GFC_IMPLEMENT_TYPE(GTreeIndentRenderer)
GFC_IMPLEMENT_TYPE(GTreeItemRenderer)
GFC_IMPLEMENT_TYPE(GTreeAccess)
GFC_IMPLEMENT_TYPE(GTreeCtrl)

GPropertyIdDecl GFC_Control_Tree_Renderer_Indent = {0, "p<c GTreeIndentRenderer>", nullptr,
                                                    "GFC_Control_Tree_Renderer_Indent", nullptr};
GPropertyIdDecl GFC_Control_Tree_Renderer_Item = {0, "p<c GTreeItemRenderer>", nullptr,
                                                  "GFC_Control_Tree_Renderer_Item", nullptr};

namespace {

bool PushTreeDeclarations()
{
    // Each declaration is put in front of the list, so the item declaration ends up as the head
    // with the indent one behind it.
    for (GPropertyIdDecl* declaration : {&GFC_Control_Tree_Renderer_Indent, &GFC_Control_Tree_Renderer_Item}) {
        declaration->next = GPropertyIdDecl::ListHead();
        GPropertyIdDecl::ListHead() = declaration;
    }
    return true;
}
// Initialising this constant runs the push during static initialisation. It has to stay below the
// two declarations, because objects in one file are initialised in the order they are defined.
const bool g_bTreeDeclarationsPushed = PushTreeDeclarations();

// Copies a whole branch by recursion. Each child gets the new node as its parent, so no pointer in
// the copy leads back into the source tree.
std::unique_ptr<GTreeNode> CopyNode(const GTreeNode& source, GTreeNode* parent)
{
    auto node = std::make_unique<GTreeNode>();
    node->text = source.text;
    node->image = source.image;
    node->parent = parent;
    node->expanded = source.expanded;
    for (const auto& child : source.children)
        node->children.push_back(CopyNode(*child, node.get()));
    return node;
}

// Walks the shown nodes depth first; visit returns false to stop.
template <class Visit> bool WalkShown(const std::vector<std::unique_ptr<GTreeNode>>& nodes, Visit&& visit)
{
    for (const auto& node : nodes) {
        if (!visit(node.get()))
            return false;
        // A stop inside a branch has to travel up through every level, otherwise the walk would go
        // on with the parent's next sibling.
        if (node->expanded && !WalkShown(node->children, visit))
            return false;
    }
    return true;
}

// Gives null for a null table, for a property without an object and for an object of another
// class, so callers need one test only.
template <class T> T* PartOf(GTableCtrl* table, uint16_t id)
{
    GObject* object = table ? table->GetPropertyObject(id) : nullptr;
    return object ? static_cast<T*>(object->CastToClass(T::StaticType()->classId)) : nullptr;
}

} // namespace

bool GTreeIndentRenderer::PaintItem(GDrawContext&, GTreeCtrl*, GTreeCellPaint&, const GRect&, const GDrawPass&)
{
    return false;
}

bool GTreeItemRenderer::PaintItem(GDrawContext&, GTreeCtrl*, GTreeCellPaint&, const GRect&, const GDrawPass&)
{
    return false;
}

// ---- access -----------------------------------------------------------------------------------------
GTreeAccess::GTreeAccess(const GTreeAccess& other) : GTableAccess(other)
{
    for (const auto& root : other.m_kRoots)
        m_kRoots.push_back(CopyNode(*root, nullptr));
}

GTreeNode* GTreeAccess::AddNode(GTreeNode* parent, const char16_t* text, GBitmap* image)
{
    // The node is appended after its siblings, or after the last root when parent is null. The
    // vectors hold unique_ptr, so the returned pointer stays good when they grow; the tree keeps
    // ownership.
    auto node = std::make_unique<GTreeNode>();
    node->text = GString(text ? text : u"");
    node->image = image;
    node->parent = parent;
    GTreeNode* added = node.get();
    (parent ? parent->children : m_kRoots).push_back(std::move(node));
    return added;
}

// Walks from the first root on each call. With A expanded over B and C, and D as the next root,
// row 3 is D; once A is collapsed, D is row 1. Negative rows and rows past the end give null.
GTreeNode* GTreeAccess::GetRowNode(int row) const
{
    GTreeNode* found = nullptr;
    int at = 0;
    if (row >= 0)
        WalkShown(m_kRoots, [&](GTreeNode* node) {
            if (at++ != row)
                return true;
            found = node;
            return false;
        });
    return found;
}

int GTreeAccess::GetShownCount() const
{
    int count = 0;
    // Stops at INT_MAX, so the count cannot overflow.
    WalkShown(m_kRoots, [&](GTreeNode*) { return ++count < INT_MAX; });
    return count;
}

// Counts the parents above a node: a root has depth 0, and null also gives 0.
int GTreeAccess::GetDepth(const GTreeNode* node)
{
    int depth = 0;
    for (const GTreeNode* at = node ? node->parent : nullptr; at; at = at->parent)
        ++depth;
    return depth;
}

intptr_t GTreeAccess::GetNodeInfo(GTreeCtrl*, const GTreeNode* node, int query)
{
    return node && query == kGTreeQueryChildren ? static_cast<intptr_t>(node->children.size()) : 0;
}

// Needs a node that is not null; a node without a parent is looked up among the roots.
const std::vector<std::unique_ptr<GTreeNode>>& GTreeAccess::Siblings(const GTreeNode* node) const
{
    return node->parent ? node->parent->children : m_kRoots;
}

uint32_t GTreeAccess::GetIndentFlags(const GTreeNode* node, int level) const
{
    if (!node)
        return 0;
    const int depth = GetDepth(node);
    if (level < 0 || level > depth)
        return 0;
    auto hasNextSibling = [this](const GTreeNode* n) {
        const auto& siblings = Siblings(n);
        return !siblings.empty() && siblings.back().get() != n;
    };
    if (level == depth) {
        const auto& siblings = Siblings(node);
        // Only the first root has nothing above it to connect to. A first child still gets the up
        // line, which joins it to its parent.
        const bool first = !node->parent && !siblings.empty() && siblings.front().get() == node;
        return kGTreeIndentOwn | (first ? 0 : kGTreeIndentUp) | (hasNextSibling(node) ? kGTreeIndentDown : 0);
    }
    // The ancestor at this level: a line passes through when it has a sibling below it.
    const GTreeNode* ancestor = node;
    // Climbs depth - level parents in total, the last of them after the loop. For depth 3 and
    // level 1 the loop climbs once to depth 2, and the step below reaches depth 1.
    for (int d = depth; d > level + 1; --d)
        ancestor = ancestor->parent;
    ancestor = ancestor->parent;
    return hasNextSibling(ancestor) ? (kGTreeIndentUp | kGTreeIndentDown) : 0;
}

intptr_t GTreeAccess::GetInfo(GTableCtrl* table, int query, intptr_t a, intptr_t b, void* out)
{
    switch (query) {
    case kGTableQueryColumns:
        return 1;
    case kGTableQueryRows:
        return GetShownCount();
    default:
        return GTableAccess::GetInfo(table, query, a, b, out);
    }
}

bool GTreeAccess::GetCellText(GTableCtrl*, const GTableCell& cell, GString& out)
{
    GTreeNode* node = cell.column == 0 ? GetRowNode(cell.row) : nullptr;
    if (!node)
        return false;
    out = node->text;
    return true;
}

GBitmap* GTreeAccess::GetCellImageRef(GTableCtrl*, const GTableCell& cell)
{
    GTreeNode* node = cell.column == 0 ? GetRowNode(cell.row) : nullptr;
    GBitmap* image = node ? node->image.Get() : nullptr;
    // The caller receives a reference of its own and has to release it.
    if (image)
        image->AddRef();
    return image;
}

bool GTreeAccess::DrawCellItem(GTableCtrl*, GDrawContext&, GTableCellState&)
{
    return false;
}

bool GTreeAccess::PaintCell(GTableCtrl* table, GDrawContext& context, GTableCellPaint& cell, const GRect& clip,
                            const GDrawPass& pass)
{
    auto* tree = table ? static_cast<GTreeCtrl*>(table->CastToClass(GTreeCtrl::StaticType()->classId)) : nullptr;
    GTreeNode* node = tree && cell.column == 0 ? GetRowNode(cell.row) : nullptr;
    if (!node)
        return GTableAccess::PaintCell(table, context, cell, clip, pass);
    GTreeCellPaint paint;
    paint.node = node;
    paint.cell = cell;
    const int depth = GetDepth(node);
    const int width = tree->GetIndentWidth();
    int x = cell.rect.left;
    // With left 10, width 16 and depth 2 the indent cells span 10 to 25, 26 to 41 and 42 to 57,
    // and the item starts at 58. The right edge is inclusive, hence the - 1.
    if (auto* indent = PartOf<GTreeIndentRenderer>(tree, GFC_Control_Tree_Renderer_Indent))
        for (int level = 0; level <= depth; ++level) {
            paint.indentFlags = GetIndentFlags(node, level);
            paint.indent = GRect{GSaturatedAdd(x, level * width), cell.rect.top,
                                 GSaturatedAdd(x, (level + 1) * width - 1), cell.rect.bottom};
            indent->PaintItem(context, tree, paint, clip, pass);
        }
    paint.indentFlags = 0;
    paint.item = GRect{GSaturatedAdd(x, (depth + 1) * width), cell.rect.top, cell.rect.right, cell.rect.bottom};
    bool painted = false;
    if (auto* item = PartOf<GTreeItemRenderer>(tree, GFC_Control_Tree_Renderer_Item))
        painted = item->PaintItem(context, tree, paint, clip, pass);
    // The renderers worked on a copy of the cell, so this flag is carried back by hand; their
    // other changes to the copy are dropped.
    cell.effectsChanged = paint.cell.effectsChanged;
    return painted;
}

// ---- tree -------------------------------------------------------------------------------------------
GTreeCtrl::GTreeCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId,
                     uint32_t treeFlags)
    : GTableCtrl(placement, rect, flags, flags2, styleId), m_uiTreeFlags(treeFlags)
{
}

GTreeAccess* GTreeCtrl::GetTreeAccess() const
{
    GTableAccess* access = GetAccess();
    return access ? static_cast<GTreeAccess*>(access->CastToClass(GTreeAccess::StaticType()->classId)) : nullptr;
}

uint16_t GTreeCtrl::GetDefaultStyleId() const
{
    return GPropertyId::FindByName("GFC_Control_DefaultTreeTable_Style");
}
