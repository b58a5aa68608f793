// The tree's indent and item parts through a compiled theme: the indent shapes and their skins with the
// selected and disabled fallbacks, the connector lines and expander box drawn in colours, and the item's image,
// highlight and text box.

#include "client/theme/renderers/GTableCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GTreeCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/TableRendererIds.h"

#include <gfc/GTextLayout.h>

#include "tests/client/theme/renderers/RendererFixture.h"

namespace talveri::test {
namespace {

// Three distinct opaque colours let a test tell the operations apart by colour alone. They repeat
// the GColor literals in LoadTree's style text, so a change to one side needs the same change on
// the other.
constexpr GColor kConnector = 0xFFFFFFFF, kSign = 0xFF00FFFF, kTreeFill = 0xFF202020;

struct TestTree : GTreeCtrl
{
    TestTree() : GTreeCtrl(0x1100, GRectFromSize(0, 0, 120, 60)) {}
    // Changes only bit 0x2 of the first flag word and hands the second word back unchanged, so a
    // test can switch the state both ways on one tree.
    void SetDisabled(bool disabled)
    {
        SetCtrlFlags(disabled ? GetFlagWord1() | 0x2u : GetFlagWord1() & ~0x2u, GetFlagWord2());
    }
};

// Holds a two-node tree, P with its child L. The nodes exist after SetUp, but tree stays null
// until a test calls LoadTree, so that call must come before any painting.
class TreeRendererTest : public RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        access = new GTreeAccess();
        parent = access->AddNode(nullptr, u"P");
        leaf = access->AddNode(parent, u"L");
    }
    void TearDown() override
    {
        // Gives up the reference taken by new in SetUp; the object is released, not deleted
        // directly.
        access->Release();
        RendererFixture::TearDown();
    }
    // The skins text goes in front of the style block, while the style text is added inside its
    // braces after the colours. Only Default entries are defined here, so a test of another state
    // sees a fallback or no colour at all.
    void LoadTree(const std::string& skins = "", const std::string& style = "")
    {
        Load(skins +
             "style GFC_Control_DefaultTreeTable_Style {"
             " GFC_Control_Tree_Color_Indent_Connector_Default = GColor(0xFFFFFFFF);"
             " GFC_Control_Tree_Combine_Indent_Connector_Default = GColorCombine(Source, Source);"
             " GFC_Control_Tree_Color_Indent_ExpandImage_Default = GColor(0xFF00FFFF);"
             " GFC_Control_Tree_Combine_Indent_ExpandImage_Default = GColorCombine(Source, Source);"
             " GFC_Control_Table_Color_Inner_Default = GColor(0xFF202020);"
             " GFC_Control_Table_Combine_Inner_Default = GColorCombine(Source, Source);" +
             style + " }\n");
        tree = Add(new TestTree());
        tree->Init(access, 0, 0);
    }
    // One indent column {0, 0, 15, 19} of a cell {0, 0, 99, 19}.
    GDrawContext PaintIndent(GTreeNode* node, uint32_t indentFlags, uint32_t cellFlags = 0)
    {
        // The cell is filled in by hand, so the result depends on the arguments and the tree's
        // flags and theme, not on a laid-out row. Rectangles include their right and bottom edges:
        // {0, 0, 15, 19} is 16 wide and 20 high.
        GTreeCellPaint cell;
        cell.node = node;
        cell.cell.flags = cellFlags;
        cell.cell.rect = GRect{0, 0, 99, 19};
        cell.cell.rect2 = cell.cell.rect;
        cell.indentFlags = indentFlags;
        cell.indent = GRect{0, 0, 15, 19};
        GDrawContext context = NewContext();
        GTreeIndentRenderer_Bitmap indent;
        EXPECT_TRUE(indent.PaintItem(context, tree, cell, GRect{0, 0, 199, 159}, GDrawPass()));
        return context;
    }
    // Keeps painting order, so comparing with an expected list also checks the order of drawing.
    // Connector lines arrive as outlines one pixel thick, such as {8, 0, 8, 6}.
    static std::vector<GRect> Outlines(const GDrawContext& context, GColor color)
    {
        std::vector<GRect> out;
        for (const GDrawOp& op : context.Operations())
            if (op.type == GDrawOpType::Outline && op.color == color)
                out.push_back(op.rect);
        return out;
    }

    GTreeAccess* access = nullptr;
    GTreeNode* parent = nullptr;
    GTreeNode* leaf = nullptr;
    TestTree* tree = nullptr;
};

TEST_F(TreeRendererTest, IndentLinesAndExpanderBoxWithoutSkins)
{
    LoadTree();
    // The centre of {0, 0, 15, 19} is (8, 10).
    struct Case
    {
        const char* what;
        GTreeNode* node;
        // Applied to the parent in every row, also where the node painted is the leaf.
        bool expanded;
        uint32_t indentFlags;
        uint32_t treeFlags;
        // In painting order: box, right line, upper line, lower line. The box shares the connector
        // colour, which is why it stays in this list when the tree draws no lines.
        std::vector<GRect> connector;
        std::vector<GRect> sign;
    };
    // The flags go straight to the renderer and need not match the node's real position: P has no
    // sibling here, yet rows give it lines both up and down.
    const uint32_t own = kGTreeIndentOwn, up = kGTreeIndentUp, down = kGTreeIndentDown;
    // The box reaches 4 pixels from the centre (8, 10) on each side, giving {4, 6, 12, 14}, and
    // the sign's strokes reach 2. The right and lower lines start one pixel past the box, at 13
    // and 15. On a leaf the upper line includes the centre, so the right line starts at 9 when
    // there is one and at 8 otherwise.
    const Case cases[] = {
        {"collapsed expander: box, plus, lines from its edges",
         parent,
         false,
         own | up | down,
         0,
         {{4, 6, 12, 14}, {13, 10, 15, 10}, {8, 0, 8, 6}, {8, 15, 8, 19}},
         {{6, 10, 10, 10}, {8, 8, 8, 12}}},
        {"expanded expander: minus only",
         parent,
         true,
         own | down,
         0,
         {{4, 6, 12, 14}, {13, 10, 15, 10}, {8, 15, 8, 19}},
         {{6, 10, 10, 10}}},
        {"no lines: the box and its sign only",
         parent,
         false,
         own | up | down,
         GFC_CF_TREE_NOLINES,
         {{4, 6, 12, 14}},
         {{6, 10, 10, 10}, {8, 8, 8, 12}}},
        {"a first leaf going down: the right line starts at the centre",
         leaf,
         false,
         own | down,
         0,
         {{8, 10, 15, 10}, {8, 11, 8, 19}},
         {}},
        {"a leaf with a line above: right line right of the centre",
         leaf,
         false,
         own | up,
         0,
         {{9, 10, 15, 10}, {8, 0, 8, 10}},
         {}},
        {"another level's column: the through line, no right line",
         leaf,
         false,
         up | down,
         0,
         {{8, 0, 8, 10}, {8, 11, 8, 19}},
         {}},
        {"another level's column without lines", leaf, false, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        // Expansion and tree flags are set again for each row, because all rows share one tree and
        // would otherwise inherit the state of the row before.
        access->SetExpanded(parent, c.expanded);
        tree->SetTreeFlags(c.treeFlags);
        const GDrawContext context = PaintIndent(c.node, c.indentFlags);
        EXPECT_EQ(Outlines(context, kConnector), c.connector) << c.what;
        EXPECT_EQ(Outlines(context, kSign), c.sign) << c.what;
        // The column is filled with the Inner colour first, unless the cell draws no background.
        ASSERT_FALSE(context.Operations().empty());
        // The fill has to be the first operation, or it would cover the lines and the box.
        EXPECT_EQ(context.Operations()[0].type, GDrawOpType::Fill);
        EXPECT_EQ(context.Operations()[0].color, kTreeFill);
        EXPECT_EQ(context.Operations()[0].rect, (GRect{0, 0, 15, 19}));
    }
    // Indent flags of 0 on a leaf give no lines, so once cell flag 0x1000000 drops the fill, no
    // operation is left.
    const GDrawContext noBackground = PaintIndent(leaf, 0, 0x1000000);
    EXPECT_TRUE(noBackground.Operations().empty());
}

TEST_F(TreeRendererTest, IndentShapesAndSkinFallbacks)
{
    // Both differ from kTreeFill, so one pixel shows whether a skin or the plain fill was used.
    const GColor kOpen = 0xFF00C000, kEmpty = 0xFF0000C0;
    LoadTree(Skin("GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_OpenBoxUpDown_Default", kOpen) +
             Skin("GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_Empty_Default", kEmpty));
    struct Case
    {
        GTreeNode* node;
        bool expanded;
        uint32_t indentFlags;
        uint32_t treeFlags;
        uint32_t cellFlags;
        bool disabled;
        // Selected shapes lie 13 above their unselected ones: OpenBoxUpDown is 12, and 12 + 13 =
        // 25. Being disabled does not change the index, as the third row shows.
        int shape;    // the index the renderer computes
        // The point (1, 1) is clear of the box, which starts at (4, 6), and of the lines through x
        // = 8 and y = 10, so it shows only the background or skin.
        GColor drawn; // at (1, 1): the skin found, else 0 for the Default fill colour
    };
    const uint32_t own = kGTreeIndentOwn, up = kGTreeIndentUp, down = kGTreeIndentDown, cell = GFC_CF_TREE_DRAWSEL_CELL;
    const Case cases[] = {
        {parent, true, own | up | down, 0, 0, false, 12, kOpen},       // OpenBoxUpDown
        {parent, true, own | up | down, cell, 0x90, false, 25, kOpen}, // Select missing: the unselected shape
        {parent, true, own | up | down, cell, 0x10, true, 25, kOpen},  // DisableSelect, Default Select, Default
        {parent, true, own | up | down, 0, 0x90, false, 12, kOpen},    // other modes ignore the class
        {parent, false, own | up, 0, 0, false, 6, 0},                  // ClosedBoxUp: not in the theme
        {leaf, false, own | down, 0, 0, false, 3, 0},                  // EmptyDown
        {leaf, false, up, 0, 0, false, 1, kEmpty},                     // a line through: Empty
        {leaf, false, 0, 0, 0, true, 0, 0xFFFFFFFF}, // None; no Disable colour: the context's own fill stays
    };
    for (const Case& c : cases) {
        access->SetExpanded(parent, c.expanded);
        tree->SetTreeFlags(c.treeFlags);
        tree->SetDisabled(c.disabled);
        GTreeCellPaint paint;
        paint.node = c.node;
        paint.indentFlags = c.indentFlags;
        // The index is checked apart from the pixel, since a fallback can draw the same skin for
        // different indices: 12 and 25 both end in kOpen.
        const int s = GTreeIndentRenderer_Bitmap::SelectionState(tree, c.cellFlags);
        EXPECT_EQ(GTreeIndentRenderer_Bitmap::ShapeIndex(tree, paint, s), c.shape) << c.shape;
        GBitmap* screen = Rasterise(PaintIndent(c.node, c.indentFlags, c.cellFlags));
        EXPECT_EQ(screen->GetPixel(1, 1), c.drawn ? c.drawn : kTreeFill) << c.shape;
    }
}

TEST_F(TreeRendererTest, ItemImageHighlightAndTextBox)
{
    // Margins read left, top, right, bottom. The content margin moves the item's corner from (32,
    // 0) to (33, 2) and leaves its right and bottom edges alone.
    LoadTree("",
             "GFC_Control_Tree_Size_ItemContentMargin = GRectMargin(1, 2, 0, 0); GFC_Control_Tree_Size_ItemSpace = 3;"
             " GFC_Control_Tree_Size_ItemTextMargin = GRectMargin(2, 1, 4, 1);");
    GRef<GBitmap> image;
    // The unequal sides make a swap of width and height show: from (33, 2) the picture must cover
    // 33..37 by 2..3.
    image.Adopt(GBitmap::Create(5, 2));
    leaf->image = image.Get();
    // The leaf has a row of its own, row 1 below its parent, only while the parent is expanded.
    access->SetExpanded(parent, true);
    GTreeItemRenderer_Bitmap item;
    auto paint = [&](uint32_t treeFlags, uint32_t cellFlags) {
        tree->SetTreeFlags(treeFlags);
        GTreeCellPaint cell;
        cell.node = leaf;
        cell.cell.row = 1;
        cell.cell.flags = cellFlags;
        cell.cell.rect = GRect{0, 0, 99, 19};
        cell.cell.rect2 = cell.cell.rect;
        cell.item = GRect{32, 0, 99, 19};
        GDrawContext context = NewContext();
        EXPECT_TRUE(item.PaintItem(context, tree, cell, GRect{0, 0, 199, 159}, GDrawPass()));
        EXPECT_EQ(cell.cell.effectsChanged, 0);
        return context;
    };
    // Content {33, 2, 99, 19}; the image (height 2) at its top without centring; text from x = 33 + 5 + 3.
    const GDrawContext cellMode = paint(GFC_CF_TREE_DRAWSEL_CELL, 0x90);
    // These point into cellMode's own operation list, so they hold only as long as that context
    // does. If there were several operations of a kind, the last would be kept.
    const GDrawOp* blit = nullptr;
    const GDrawOp* fill = nullptr;
    for (const GDrawOp& op : cellMode.Operations()) {
        if (op.type == GDrawOpType::Blit)
            blit = &op;
        if (op.type == GDrawOpType::Fill)
            fill = &op;
    }
    ASSERT_TRUE(blit && fill);
    EXPECT_EQ(blit->rect, (GRect{33, 2, 37, 3}));
    EXPECT_EQ(fill->rect, (GRect{41, 2, 99, 19})); // the highlight starts after the image and the space
    // The item mode's outline of the text box: widened by both side margins on its right only.
    GTextLayout measure(u"L", 1, nullptr, GRect{41, 2, 0x7FFFFFFE, 0x7FFFFFFE}, kGTextOneLine);
    const GSize text = measure.Measure();
    const GDrawContext itemMode = paint(GFC_CF_TREE_DRAWSEL_ITEM, 0x10);
    std::vector<GRect> outlines;
    for (const GDrawOp& op : itemMode.Operations())
        if (op.type == GDrawOpType::Outline)
            outlines.push_back(op.rect);
    ASSERT_EQ(outlines.size(), 1u);
    // With a text 6 wide and 10 high, the right edge would be 41 + 5 + 2 + 4 = 52 and the bottom 2
    // + 9 + 1 = 12. The left edge stays at 41 although the left margin is 2.
    EXPECT_EQ(outlines[0], (GRect{41, 2 - 1, 41 + text.width - 1 + 2 + 4, 2 + text.height - 1 + 1}));
    // No highlight mode: neither; a node without text and image draws nothing.
    const GDrawContext none = paint(0, 0x90);
    for (const GDrawOp& op : none.Operations())
        EXPECT_NE(op.type, GDrawOpType::Fill);
    GTreeNode* empty = access->AddNode(nullptr, u"");
    (void)empty;
    // Run again after the node is added; with P at row 0 and L at row 1, the new top-level node is
    // row 2.
    tree->Init(access, 0, 0);
    GTreeCellPaint blank;
    blank.cell.row = 2;
    blank.item = GRect{0, 0, 50, 19};
    GDrawContext context = NewContext();
    EXPECT_TRUE(item.PaintItem(context, tree, blank, GRect{0, 0, 199, 159}, GDrawPass()));
    EXPECT_TRUE(context.Operations().empty());
}

TEST_F(TreeRendererTest, TheTableRendererPaintsATreeThroughItsParts)
{
    // The indent and item renderers are named in the style because the table renderer reaches them
    // through the tree's properties.
    LoadTree("", "GFC_Control_Tree_Renderer_Indent = GFC_CtrlTheme_Bitmap_Control_Tree_Renderer_Indent;"
                 " GFC_Control_Tree_Renderer_Item = GFC_CtrlTheme_Bitmap_Control_Tree_Renderer_Item;");
    // One record serves twice, first as a column 100 wide, then as a row 20 high. This gives the
    // cell {0, 0, 99, 19} used by the other tests, so the same box {4, 6, 12, 14} is expected.
    GTableHeaderRecord record;
    record.size = 100;
    tree->SetColumnRecord(0, record);
    record.size = 20;
    tree->SetRowRecord(0, record);
    tree->RelayoutCells();
    // What the tree's renderer entry aliases: the table renderer.
    GRef<GTableCtrlRenderer_Bitmap> table;
    table.Adopt(new GTableCtrlRenderer_Bitmap());
    tree->Properties().SetObject(GFC_Control_Renderer_Control, table.Get());
    GCtrlRenderer* renderer = tree->GetRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(static_cast<GObject*>(renderer)->IsKindOf(GTableCtrlRenderer_Bitmap::ClassId()));
    GDrawContext context = NewContext();
    EXPECT_TRUE(renderer->Paint(context, tree, tree->GetLocalRect(), GDrawPass()));
    // The root's expander box (a collapsed parent) in its own column {0, 0, 15, 19}.
    EXPECT_EQ(Outlines(context, kConnector).front(), (GRect{4, 6, 12, 14}));
    // The tree's own control renderer paints nothing and reports painted.
    GTreeCtrlRenderer_Bitmap own;
    // A fresh context, since the one above already holds the table renderer's operations and could
    // not show that nothing was added.
    GDrawContext nothing = NewContext();
    EXPECT_TRUE(own.Paint(nothing, tree, tree->GetLocalRect(), GDrawPass()));
    EXPECT_TRUE(nothing.Operations().empty());
}

} // namespace
} // namespace talveri::test
