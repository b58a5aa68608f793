// The tree's shown rows and indent flags, and its cell painting through the indent and item parts.

#include <gfc/GTreeCtrl.h>

#include "tests/platform/gfc/GfcFixture.h"

namespace talveri::test {
namespace {

// Checks which rows a small tree shows, which indent lines each node gets and how a cell is
// divided for painting. The fixture builds the nodes in a GTreeAccess and hands it to a GTreeCtrl
// on the desktop. Two recording renderers, set as properties of the tree, note what PaintCell
// passes them instead of drawing.
struct IndentLog : GTreeIndentRenderer
{
    bool PaintItem(GDrawContext&, GTreeCtrl*, GTreeCellPaint& cell, const GRect&, const GDrawPass&) override
    {
        // Flags and rectangle are copied on each call, so every level keeps its own pair even if
        // the caller reuses the cell.
        calls.push_back({cell.indentFlags, cell.indent});
        return true;
    }
    std::vector<std::pair<uint32_t, GRect>> calls;
};

struct ItemLog : GTreeItemRenderer
{
    bool PaintItem(GDrawContext&, GTreeCtrl*, GTreeCellPaint& cell, const GRect&, const GDrawPass&) override
    {
        items.push_back(cell.item);
        // Written to the table cell nested in the tree cell; the paint test reads it back from its
        // own cell after PaintCell.
        cell.cell.effectsChanged = 0;
        return true;
    }
    std::vector<GRect> items;
};

class GTreeCtrlTest : public GfcFixture
{
protected:
    void SetUp() override
    {
        GfcFixture::SetUp();
        access = new GTreeAccess();
        // A (expanded: B, C), D.
        a = access->AddNode(nullptr, u"A");
        b = access->AddNode(a, u"B");
        c = access->AddNode(a, u"C");
        d = access->AddNode(nullptr, u"D");
        // Gives D a child that must not become a row: five nodes, four rows.
        access->AddNode(d, u"E"); // D stays collapsed
        access->SetExpanded(a, true);
        tree = new GTreeCtrl(0x1100, GRectFromSize(0, 0, 200, 100));
        Desktop()->AddChild(tree);
        // Drops the reference that came with new; from here the desktop keeps the tree alive and
        // the member is a plain pointer.
        tree->Release();
        tree->Init(access, 0, 0);
    }
    void TearDown() override
    {
        // The base goes first, so the access still exists for whatever that teardown does with the
        // tree.
        GfcFixture::TearDown();
        access->Release();
    }
    GTreeAccess* access = nullptr;
    GTreeCtrl* tree = nullptr;
    GTreeNode *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

TEST_F(GTreeCtrlTest, ShownRowsAndIndentFlags)
{
    EXPECT_EQ(tree->GetRowCount(), 4);
    EXPECT_EQ(tree->GetColumnCount(), 1);
    EXPECT_EQ(access->GetRowNode(0), a);
    EXPECT_EQ(access->GetRowNode(2), c);
    EXPECT_EQ(access->GetRowNode(3), d);
    EXPECT_EQ(access->GetRowNode(4), nullptr);
    EXPECT_EQ(access->GetNodeInfo(tree, a, kGTreeQueryChildren), 2);
    EXPECT_EQ(access->GetNodeInfo(tree, b, kGTreeQueryChildren), 0);
    struct Case
    {
        GTreeNode* node;
        int level;
        uint32_t flags;
    };
    // Own appears only at the node's own level; a lower level shows the line of an ancestor
    // passing by. B has Up although it is a first child, because its parent is above it.
    const Case cases[] = {
        {a, 0, kGTreeIndentOwn | kGTreeIndentDown},                  // the first root: nothing above it
        {b, 0, kGTreeIndentUp | kGTreeIndentDown},                   // A has D below it: a line passes
        {b, 1, kGTreeIndentOwn | kGTreeIndentUp | kGTreeIndentDown}, // C follows B
        {c, 1, kGTreeIndentOwn | kGTreeIndentUp},                    // the last child
        {d, 0, kGTreeIndentOwn | kGTreeIndentUp},                    // the last root
        {d, 1, 0},                                                   // deeper than the node: none
    };
    // The failure message prints depth and level with no gap: 10 means depth 1, level 0.
    for (const Case& k : cases)
        EXPECT_EQ(access->GetIndentFlags(k.node, k.level), k.flags) << GTreeAccess::GetDepth(k.node) << k.level;
}

TEST_F(GTreeCtrlTest, PaintCellCallsOneIndentPerLevelThenTheItem)
{
    GRef<IndentLog> indent;
    indent.Adopt(new IndentLog());
    GRef<ItemLog> item;
    item.Adopt(new ItemLog());
    tree->Properties().SetObject(GFC_Control_Tree_Renderer_Indent, indent.Get());
    tree->Properties().SetObject(GFC_Control_Tree_Renderer_Item, item.Get());
    tree->SetIndentWidth(12);
    GDrawContext context;
    context.Begin(GRect{0, 0, 199, 99});
    GTableCellPaint cell;
    // B has depth 1, so levels 0 and 1 give two indent calls.
    cell.row = 1; // B
    cell.column = 0;
    cell.rect = GRect{10, 20, 109, 37};
    cell.rect2 = cell.rect;
    EXPECT_TRUE(access->PaintCell(tree, context, cell, cell.rect, GDrawPass()));
    ASSERT_EQ(indent->calls.size(), 2u);
    // With width 12 and inclusive edges, level 0 covers 10 to 21 and level 1 covers 22 to 33. The
    // item gets the rest, 34 to 109.
    EXPECT_EQ(indent->calls[0].second, (GRect{10, 20, 21, 37}));
    EXPECT_EQ(indent->calls[1].first, kGTreeIndentOwn | kGTreeIndentUp | kGTreeIndentDown);
    EXPECT_EQ(indent->calls[1].second, (GRect{22, 20, 33, 37}));
    ASSERT_EQ(item->items.size(), 1u);
    EXPECT_EQ(item->items[0], (GRect{34, 20, 109, 37}));
    EXPECT_EQ(cell.effectsChanged, 0); // handed back from the item part
    // The node's text and image come from the access.
    GString text;
    EXPECT_TRUE(access->GetCellText(tree, GTableCell{3, 0}, text));
    EXPECT_EQ(text, GString(u"D"));
}

} // namespace
} // namespace talveri::test
