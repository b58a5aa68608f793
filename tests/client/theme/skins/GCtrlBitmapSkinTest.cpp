// Compiled skins: section flags, a layer's layout, the pieces drawn by tiling and clipping, the pixels of a
// drawn skin, which layers a pass draws, the order of sections, the skin region and the layer compile.

#include "tests/client/theme/skins/ThemeSkinFixture.h"

#include <gfc/GDraw.h>

namespace talveri::test {
namespace {

namespace SF = GBitmapSkinSectionFlag;
namespace LF = GBitmapSkinFlag;

TEST(SkinSectionFlagsTest, DerivedAndMerged)
{
    struct Case
    {
        int kind;
        uint32_t layer;
        uint32_t derived;
    };
    const Case derive[] = {
        {0, 0, 0xBB | 0x1100},                                     // a fixed centre, cut clip
        {0, LF::CenterEmpty, SF::Empty},                           // an empty centre is nothing else
        {0, LF::CenterTile | LF::ClipScale | LF::HitTestSolidCenter, 0x11 | 0x2200 | SF::SolidHitTest},
        {1, 0, 0x99 | 0x1100},                                     // corners fixed
        {1, LF::SidesStretched, 0xCC | 0x1100},
        {1, LF::SidesFill | LF::SidesNotVisible, SF::Fill | SF::NotVisible | 0x1100},
        {2, LF::SidesTile | LF::ClipOverlap | LF::ColorKey, 0x11 | 0x4400 | SF::ColorKey},
        {2, LF::SidesEmpty, SF::Empty},
        {2, LF::RegionPartial | LF::EmptyRegion, 0xCC | 0x1100 | SF::RegionPartial | SF::EmptyRegion},
    };
    for (const Case& c : derive)
        EXPECT_EQ(DeriveSectionFlags(c.kind, c.layer), c.derived) << c.kind << " " << std::hex << c.layer;
    struct Merge
    {
        uint32_t explicitFlags, derived, merged;
    };
    const Merge merge[] = {
        {0, 0xBB, 0xBB | SF::SolidRegion},                          // no colour key: a solid region
        {0, 0xBB | SF::ColorKey, 0xBB | SF::ColorKey},              // a keyed section keeps its pixels
        {SF::Empty | 0x1, 0xBB, SF::Empty},                         // an empty section is nothing else
        {0x1 | 0x2000, 0xBB | 0x1100, 0xB1 | 0x2100 | SF::SolidRegion}, // H mode and V clip taken
        {SF::NotEmptyRegion, 0xBB | SF::EmptyRegion, 0xBB | SF::NotEmptyRegion | SF::SolidRegion},
    };
    for (const Merge& m : merge)
        EXPECT_EQ(MergeSectionFlags(m.explicitFlags, m.derived), m.merged) << std::hex << m.explicitFlags;
}

class SkinLayoutTest : public ThemeSkinFixture
{
protected:
    void SetUp() override
    {
        ThemeSkinFixture::SetUp();
        // Each 4x4 cell of the 12x12 image has its own colour: cell (cx, cy) -> 0xFF000000 | cx << 16 | cy << 8,
        // plus the pixel's place inside the cell in the low byte.
        files["cells12.tga"] = MakeTga(12, 12, [](int x, int y) { return Cell(x, y); });
        files["cells8.tga"] = MakeTga(8, 8, [](int x, int y) { return Cell(x, y); });
        files["tile10.tga"] = MakeTga(10, 2, [](int x, int) { return 0xFF000000u | static_cast<GColor>(x); });
    }
    static GColor Cell(int x, int y) { return 0xFF000000u | (x / 4) << 16 | (y / 4) << 8 | (x % 4) << 4 | (y % 4); }

    // Lays out the first layer of a skin in a w x h rectangle.
    std::vector<GCtrlBitmapSkinSectionLayout> Layout(GCtrlBitmapSkin* skin, int w, int h)
    {
        std::vector<GCtrlBitmapSkinSectionLayout> out(9);
        GCtrlBitmapSkin::LayoutLayer(nullptr, *skin->Layers()[0], GRect{0, 0, w - 1, h - 1}, GRectMargin(),
                                     out.data(), nullptr, nullptr, nullptr, nullptr, nullptr);
        return out;
    }
    // Draws the skin into a cleared w x h bitmap.
    GRef<GBitmap> DrawInto(GCtrlBitmapSkin* skin, int w, int h, GDrawPass pass = GDrawPass())
    {
        GDrawContext context;
        context.Begin(GRect{0, 0, w - 1, h - 1});
        skin->Draw(nullptr, context, GRect{0, 0, w - 1, h - 1}, pass, nullptr);
        ops = context.Operations();
        GRef<GBitmap> target;
        target.Adopt(GBitmap::Create(w, h));
        GRasterise(ops, *target.Get(), true);
        return target;
    }
    std::vector<GDrawOp> ops;
};

TEST_F(SkinLayoutTest, AnImageCutByMarginsInALargerRectangle)
{
    auto log = Parse("skin SkinTest_Cut { layer { Image = GBitmap(\"cells12.tga\"); Margin = GRectMargin(4); } }");
    ASSERT_TRUE(log.empty()) << log[0];
    GCtrlBitmapSkin* skin = Skin("SkinTest_Cut");
    ASSERT_NE(skin, nullptr);
    auto out = Layout(skin, 20, 10);
    struct Expect
    {
        int section;
        GRect dest, source;
    };
    const Expect expected[] = {
        {kSectionCenter, {4, 4, 15, 5}, {4, 4, 7, 7}},       {kSectionTopLeft, {0, 0, 3, 3}, {0, 0, 3, 3}},
        {kSectionTopRight, {16, 0, 19, 3}, {8, 0, 11, 3}},   {kSectionBottomLeft, {0, 6, 3, 9}, {0, 8, 3, 11}},
        {kSectionBottomRight, {16, 6, 19, 9}, {8, 8, 11, 11}}, {kSectionTop, {4, 0, 15, 3}, {4, 0, 7, 3}},
        {kSectionLeft, {0, 4, 3, 5}, {0, 4, 3, 7}},          {kSectionRight, {16, 4, 19, 5}, {8, 4, 11, 7}},
        {kSectionBottom, {4, 6, 15, 9}, {4, 8, 7, 11}},
    };
    for (const Expect& e : expected) {
        EXPECT_EQ(out[e.section - 1].dest, e.dest) << e.section;
        EXPECT_EQ(out[e.section - 1].source, e.source) << e.section;
    }
    // The drawn pixels: corners as they are, edges and centre scaled from their 4x4 cells (the centre fixed and
    // centred, cut to its 12x2 place: its rows 1 and 2 at x 8-11, top-aligned by the cut of the centre's V field).
    GRef<GBitmap> drawn = DrawInto(skin, 20, 10);
    EXPECT_EQ(drawn->GetPixel(0, 0), Cell(0, 0));
    EXPECT_EQ(drawn->GetPixel(19, 9), Cell(11, 11));
    EXPECT_EQ(drawn->GetPixel(18, 1), Cell(10, 1));
    EXPECT_EQ(drawn->GetPixel(4, 0), Cell(4, 0));   // the top edge scaled 4 -> 12 wide by nearest sample
    EXPECT_EQ(drawn->GetPixel(15, 3), Cell(7, 3));
    EXPECT_EQ(drawn->GetPixel(0, 4), Cell(0, 4));   // the left edge squeezed 4 -> 2 high
    EXPECT_EQ(drawn->GetPixel(0, 5), Cell(0, 6));

    // With an 8x8 image the edges and the centre have no pixels: nothing drawn there.
    log = Parse("skin SkinTest_Cut8 { layer { Image = GBitmap(\"cells8.tga\"); Margin = GRectMargin(4); } }");
    auto small = Layout(Skin("SkinTest_Cut8"), 20, 10);
    EXPECT_EQ(small[kSectionTop - 1].source.Width(), 0);
    EXPECT_EQ(small[kSectionCenter - 1].source.Width(), 0);
}

TEST_F(SkinLayoutTest, CornersThatDoNotFitAreCutOrScaled)
{
    Parse("skin SkinTest_Small { layer { Image = GBitmap(\"cells12.tga\"); Margin = GRectMargin(4); } }\n"
          "skin SkinTest_Scale { layer { Image = GBitmap(\"cells12.tga\"); Margin = GRectMargin(4);"
          " LayerFlags = GFlags(GCtrlBitmapSkin, GFC_BITMAPSKIN_CLIP_SCALE); } }");
    auto cut = Layout(Skin("SkinTest_Small"), 6, 6);
    EXPECT_EQ(cut[kSectionTopLeft - 1].dest, (GRect{0, 0, 2, 2}));
    EXPECT_EQ(cut[kSectionTopLeft - 1].clippedSource, (GRect{0, 0, 2, 2})); // cut on the side of the middle
    EXPECT_EQ(cut[kSectionTopRight - 1].dest, (GRect{3, 0, 5, 2}));
    EXPECT_EQ(cut[kSectionTopRight - 1].clippedSource, (GRect{9, 0, 11, 2}));
    EXPECT_TRUE(cut[kSectionTop - 1].dest.IsEmpty()); // the middle is 0 wide
    auto scaled = Layout(Skin("SkinTest_Scale"), 6, 6);
    EXPECT_EQ(scaled[kSectionTopLeft - 1].dest, (GRect{0, 0, 2, 2}));
    EXPECT_EQ(scaled[kSectionTopLeft - 1].clippedSource, (GRect{0, 0, 3, 3})); // the whole corner, scaled
    EXPECT_EQ(scaled[kSectionTopLeft - 1].flags & 0xFF, 0xCCu);
}

TEST_F(SkinLayoutTest, StretchedSidesShareWhatTheCentreLeaves)
{
    files["c10.tga"] = MakeTga(10, 10, [](int, int) { return 0xFF00FF00u; });
    files["b4.tga"] = MakeTga(4, 4, [](int, int) { return 0xFFFF0000u; });
    Parse("skin SkinTest_Stretch { layer { Center = GBitmap(\"c10.tga\"); TopLeft = GBitmap(\"b4.tga\");"
          " Left = GBitmap(\"b4.tga\"); Right = GBitmap(\"b4.tga\"); Top = GBitmap(\"b4.tga\");"
          " Bottom = GBitmap(\"b4.tga\"); LayerFlags = GFlags(GCtrlBitmapSkin, GFC_BITMAPSKIN_SIDES_STRETCHED); } }");
    auto out = Layout(Skin("SkinTest_Stretch"), 30, 20);
    EXPECT_EQ(out[kSectionLeft - 1].dest.Width(), 10);
    EXPECT_EQ(out[kSectionRight - 1].dest.Width(), 10);
    EXPECT_EQ(out[kSectionTop - 1].dest.Height(), 5);
    EXPECT_EQ(out[kSectionBottom - 1].dest.Height(), 5);
    EXPECT_EQ(out[kSectionCenter - 1].dest, (GRect{10, 5, 19, 14}));
}

// The pieces one section draws: a 10-pixel tile in bands of several widths (section flags set as compiled).
TEST_F(SkinLayoutTest, TilingPlacesPiecesAsTheModesSay)
{
    struct Case
    {
        uint32_t flags; // with VFIXED
        int width;
        std::vector<GRect> targets; // the blits' target rectangles, in order
        std::vector<int> sourceLefts;
    };
    const uint32_t cut = 0x100, overlap = 0x400, centered = SF::TileOutCentered;
    const Case cases[] = {
        {SF::Tile | cut, 25, {{0, 0, 9, 1}, {10, 0, 19, 1}, {20, 0, 24, 1}}, {0, 0, 0}}, // 5 columns of a third
        {SF::Tile, 25, {{0, 0, 9, 1}, {10, 0, 19, 1}}, {0, 0}},                          // no clip: whole tiles
        {SF::Tile, 30, {{0, 0, 9, 1}, {10, 0, 19, 1}, {20, 0, 29, 1}}, {0, 0, 0}},        // a tile that fits exactly
        {SF::Tile | overlap, 25, {{0, 0, 9, 1}, {10, 0, 19, 1}, {20, 0, 29, 1}}, {0, 0, 0}}, // past the edge
        {SF::TileRight | cut, 25, {{15, 0, 24, 1}, {5, 0, 14, 1}, {0, 0, 4, 1}}, {0, 0, 5}}, // the last 5 columns
        {SF::TileIn | cut, 11, {{0, 0, 5, 1}, {6, 0, 10, 1}}, {0, 5}},                    // halves of 6 and 5
        {SF::TileOut | centered | cut, 6, {{0, 0, 5, 1}}, {2}},                           // the middle of the tile
        {SF::FixedCenter, 30, {{10, 0, 19, 1}}, {0}},
    };
    auto log = Parse("skin SkinTest_Tile { layer { Center = GBitmap(\"tile10.tga\"); } }");
    ASSERT_TRUE(log.empty()) << log[0];
    GCtrlBitmapSkin* skin = Skin("SkinTest_Tile");
    for (const Case& c : cases) {
        skin->Layers()[0]->sections[kSectionCenter].flags = c.flags | (SF::Fixed << 4);
        DrawInto(skin, c.width, 2);
        std::vector<GRect> targets;
        std::vector<int> lefts;
        for (const GDrawOp& op : ops) {
            targets.push_back(op.rect);
            lefts.push_back(op.source.left);
        }
        EXPECT_EQ(targets, c.targets) << std::hex << c.flags;
        EXPECT_EQ(lefts, c.sourceLefts) << std::hex << c.flags;
    }
    // TILE_OUTCENTERED, a 4-pixel tile in 10: the centred tile at 3; with HIDDEN the centre stays empty.
    files["tile4.tga"] = MakeTga(4, 2, [](int x, int) { return 0xFF000000u | static_cast<GColor>(x); });
    Parse("skin SkinTest_Tile4 { layer { Center = GBitmap(\"tile4.tga\"); } }");
    GCtrlBitmapSkin* four = Skin("SkinTest_Tile4");
    four->Layers()[0]->sections[kSectionCenter].flags = SF::TileOut | centered | (SF::Fixed << 4);
    DrawInto(four, 10, 2);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].rect, (GRect{3, 0, 6, 1}));
    four->Layers()[0]->sections[kSectionCenter].flags |= SF::TileOutCenteredHidden;
    DrawInto(four, 10, 2);
    EXPECT_TRUE(ops.empty());
}

TEST_F(SkinLayoutTest, PassesSizesAndOrder)
{
    files["one.tga"] = MakeTga(2, 2, [](int, int) { return 0xFFFFFFFFu; });
    Parse("skin SkinTest_Pass { layer { Center = GBitmap(\"one.tga\");"
          " LayerFlags = GFlags(GCtrlBitmapSkin, GFC_BITMAPSKIN_TOPLAYER); }"
          " layer { Center = GBitmap(\"one.tga\"); LayerFlags = GFlags(GCtrlBitmapSkin, GFC_BITMAPSKIN_NOTVISIBLE); }"
          " layer { Center = GBitmap(\"one.tga\"); MinSize = GSize(50, 0); } }");
    GCtrlBitmapSkin* skin = Skin("SkinTest_Pass");
    struct Case
    {
        int pass, width;
        size_t ops;
    };
    const Case cases[] = {
        {0, 40, 1}, // the top layer in the normal pass; the hidden one not; the third is too narrow
        {1, 40, 1}, // the top layer again
        {2, 40, 2}, // the hit-test pass draws the hidden layer too
        {0, 50, 2}, // from 50 pixels on, the third layer
    };
    for (const Case& c : cases) {
        DrawInto(skin, c.width, 4, GDrawPass{c.pass, 0});
        EXPECT_EQ(ops.size(), c.ops) << c.pass << " " << c.width;
    }
    // Order indexes: Center 2, Top 1, the rest 0: the fixed order for index 0, then Top, then Center.
    files["parts.tga"] = MakeTga(12, 12, [](int x, int y) { return Cell(x, y); });
    Parse("skin SkinTest_Order { layer { Image = GBitmap(\"parts.tga\"); Margin = GRectMargin(4);"
          " CenterIndex = 2; TopIndex = 1; } }");
    DrawInto(Skin("SkinTest_Order"), 12, 12);
    std::vector<GRect> sources;
    for (const GDrawOp& op : ops)
        sources.push_back(op.source);
    std::vector<GRect> expected = {{0, 0, 3, 3}, {8, 0, 11, 3}, {0, 8, 3, 11}, {8, 8, 11, 11}, {0, 4, 3, 7},
                                   {8, 4, 11, 7}, {4, 8, 7, 11}, {4, 0, 7, 3}, {4, 4, 7, 7}};
    EXPECT_EQ(sources, expected);
}

TEST_F(SkinLayoutTest, ColourKeysHitTestFillsAndTheClip)
{
    // A keyed blit leaves the key colour's pixels out; the hit-test pass fills SOLIDHITTEST sections.
    files["key2.tga"] = MakeTga(2, 1, [](int x, int) { return x == 0 ? 0xFFFF00FFu : 0xFF00FF00u; });
    Parse("skin SkinTest_Key { layer { Center = GBitmap(\"key2.tga\"); ColorKey = GColor(0xFFFF00FF);"
          " ColorKeyMask = GColor(0x00FFFFFF);"
          " LayerFlags = GFlags(GCtrlBitmapSkin, GFC_BITMAPSKIN_COLORKEY, GFC_BITMAPSKIN_CENTER_FIXED); } }\n"
          "skin SkinTest_Hit { layer { CenterColor = GColor(0xFF0000FF); CenterFlags ="
          " GFlags(GCtrlBitmapSkinSection, GFC_BITMAPSKIN_SECTION_SOLIDHITTEST, GFC_BITMAPSKIN_SECTION_HSCALE); } }");
    GRef<GBitmap> keyed = DrawInto(Skin("SkinTest_Key"), 2, 1);
    EXPECT_EQ(keyed->GetPixel(0, 0), 0xFF000000u); // the cleared target shows through
    EXPECT_EQ(keyed->GetPixel(1, 0), 0xFF00FF00u);
    DrawInto(Skin("SkinTest_Hit"), 4, 4, GDrawPass{2, 0});
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].type, GDrawOpType::Fill);
    EXPECT_EQ(ops[0].rect, (GRect{0, 0, 3, 3}));
    // A clip rectangle keeps the drawing inside it and is given back afterwards.
    files["full4.tga"] = MakeTga(4, 4, [](int, int) { return 0xFFFFFFFFu; });
    Parse("skin SkinTest_Clip { layer { Center = GBitmap(\"full4.tga\"); } }");
    GDrawContext context;
    context.Begin(GRect{0, 0, 9, 9});
    GRect clip{1, 1, 2, 2};
    Skin("SkinTest_Clip")->Draw(nullptr, context, GRect{0, 0, 3, 3}, GDrawPass(), &clip);
    ASSERT_EQ(context.Operations().size(), 1u);
    EXPECT_EQ(context.Operations()[0].clip, clip);
    EXPECT_EQ(context.GetClip(), (GRect{0, 0, 9, 9}));
}

TEST_F(SkinLayoutTest, RegionsFollowTheColourKeyOrTheWholeSection)
{
    // A 4x4 image whose left column is the key colour.
    files["keyed.tga"] = MakeTga(4, 4, [](int x, int) { return x == 0 ? 0xFFFF00FFu : 0xFF0000FFu; });
    Parse("skin SkinTest_Region { layer { Center = GBitmap(\"keyed.tga\"); ColorKey = GColor(0xFFFF00FF);"
          " LayerFlags = GFlags(GCtrlBitmapSkin, GFC_BITMAPSKIN_COLORKEY, GFC_BITMAPSKIN_REGION_SOLID,"
          " GFC_BITMAPSKIN_CENTER_TILE); } }\n"
          "skin SkinTest_Solid { layer { Center = GBitmap(\"keyed.tga\");"
          " LayerFlags = GFlags(GCtrlBitmapSkin, GFC_BITMAPSKIN_REGION_SOLID, GFC_BITMAPSKIN_CENTER_TILE); } }");
    GRegionSet keyed;
    Skin("SkinTest_Region")->GetRegion(nullptr, keyed, 0, GRect{0, 0, 7, 3});
    // Two tiles, each without its first column.
    EXPECT_EQ(keyed.regions[0].Area(), 2 * 3 * 4);
    EXPECT_FALSE(keyed.regions[0].Contains(0, 0));
    EXPECT_TRUE(keyed.regions[0].Contains(1, 0));
    EXPECT_FALSE(keyed.regions[0].Contains(4, 2));
    GRegionSet solid;
    Skin("SkinTest_Solid")->GetRegion(nullptr, solid, 0, GRect{0, 0, 7, 3});
    EXPECT_EQ(solid.regions[0].Area(), 8 * 4); // no colour key: the whole section, whatever its pixels
    EXPECT_TRUE(solid.regions[1].IsEmpty());
}

TEST_F(SkinLayoutTest, LayerTagsFillTheLayer)
{
    struct Case
    {
        const char* layer;
        const char* message;
    };
    const Case cases[] = {
        {"FactorCombine = GColorCombine(Modulate, Modulate);",
         "Error   : Layer - (Ln:1, Col:48) 'FactorColor' tag not found in layer, required if using 'FactorCombine'"},
        {"Inherit = SkinTest_NoSuchSkin;", "Assignment source propertyId 'SkinTest_NoSuchSkin' not found"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "SkinTest_Tags_" + std::to_string(n++);
        auto log = Parse("skin " + name + " { layer { " + c.layer + " } }");
        ASSERT_EQ(log.size(), 1u) << c.layer;
        EXPECT_NE(log[0].find(c.message), std::string::npos) << log[0];
    }
    // A centre colour without a centre makes the centre a fill; a factor colour is the centre's too.
    Parse("skin SkinTest_Fill { layer { CenterColor = GColor(1, 2, 3); } layer { FactorColor = GColor(4, 5, 6); } }");
    GCtrlBitmapSkin* fill = Skin("SkinTest_Fill");
    ASSERT_EQ(fill->Layers().size(), 2u);
    EXPECT_EQ(fill->Layers()[0]->flags & LF::CenterField, LF::CenterFill);
    EXPECT_EQ(fill->Layers()[0]->centerColor, 0x010203u);
    EXPECT_EQ(fill->Layers()[1]->centerColor, 0x040506u);
    DrawInto(fill, 6, 4);
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0].type, GDrawOpType::Fill);
    EXPECT_EQ(ops[0].color, 0x010203u);

    // Inherit copies the layers; the next block modifies the first copy, the one after adds a layer.
    auto log = Parse("skin SkinTest_Base { layer { Margin = GRectMargin(1); } layer { Margin = GRectMargin(2); } }\n"
                     "skin SkinTest_Derived { layer { Inherit = SkinTest_Base; } layer { Indent = GRectMargin(7); }"
                     " layer { } layer { Margin = GRectMargin(9); } }");
    ASSERT_TRUE(log.empty()) << log[0];
    GCtrlBitmapSkin* derived = Skin("SkinTest_Derived");
    ASSERT_EQ(derived->Layers().size(), 3u);
    EXPECT_EQ(derived->Layers()[0]->margin.left, 1);
    EXPECT_EQ(derived->Layers()[0]->indent.left, 7);
    EXPECT_EQ(derived->Layers()[1]->margin.left, 2);
    EXPECT_EQ(derived->Layers()[2]->margin.left, 9);
    log = Parse("skin SkinTest_Orphan { layer { Inherit = GFC_CtrlTheme_Bitmap_Control_Border_Skin_Full_Default; } }");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Skin - (Ln:1, Col:42) Skin failed to inherit from "
                          "GFC_CtrlTheme_Bitmap_Control_Border_Skin_Full_Default"),
              std::string::npos)
        << log[0];
}

} // namespace
} // namespace talveri::test
