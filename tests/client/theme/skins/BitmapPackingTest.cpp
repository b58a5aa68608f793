// Packing: the effective settings, the placement rules, the texture size search and the rewrite of the skins.

#include "tests/client/theme/skins/ThemeSkinFixture.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/skins/BitmapPacking.h"

namespace talveri::test {
namespace {

// Tests bitmap packing from the inside out: first the placement of bare sizes in one texture, then
// the merging of load and theme settings, then the search for a texture size with real bitmaps,
// and last the rewriting of skins. The early tests need only sizes and flags, which this helper
// puts into otherwise default settings. The later ones paint each pixel with its own coordinates,
// so a moved piece can be traced back to its source. Packing changes the skins in place, so
// anything to be compared with the earlier state must be read before the call.
BitmapPackSettings At(int w, int h, uint32_t flags)
{
    BitmapPackSettings s;
    s.preferredWidth = w;
    s.preferredHeight = h;
    s.packFlags = flags;
    return s;
}

// Turns the result of PackOneTexture into one rectangle for each item, in the order of the input,
// so that a test can compare plain lists. An item without a place becomes a rectangle of -1s.
std::vector<GRect> Places(const BitmapPackSettings& s, const std::vector<GSize>& items, GSize* extent = nullptr)
{
    std::vector<BitmapPlacement> placed;
    std::vector<size_t> notPlaced;
    GSize e = PackOneTexture(s, items, placed, notPlaced);
    if (extent)
        *extent = e;
    std::vector<GRect> out;
    // A negative texture index marks an item that found no place; its rectangle is then not used.
    for (const BitmapPlacement& p : placed)
        out.push_back(p.texture >= 0 ? p.rect : GRect{-1, -1, -1, -1});
    return out;
}

TEST(BitmapPackingTest, ShelfRulesPlaceItemsAsDescribed)
{
    const uint32_t rows = GFC_BITMAPTHEME_PACK_SORT_HEIGHT;
    // The heights already fall from 50 to 30, so the sort by height keeps this order. In a width
    // of 128, 100 + 60 does not fit and the second item opens a row at y = 50; the third follows
    // it at x = 60.
    std::vector<GSize> items = {{100, 50}, {60, 40}, {30, 30}};
    GSize extent;
    EXPECT_EQ(Places(At(128, 128, 1 | rows), items, &extent),
              (std::vector<GRect>{{0, 0, 99, 49}, {0, 50, 59, 89}, {60, 50, 89, 79}}));
    // The extent is that of the used area and not of the texture: the wider row has 100 columns,
    // and the rows are 50 + 40 high.
    EXPECT_EQ(extent, (GSize{100, 90}));
    EXPECT_EQ(Places(At(128, 128, 2 | rows), items),
              (std::vector<GRect>{{0, 0, 99, 49}, {0, 50, 59, 89}, {60, 50, 89, 79}}));
    items.push_back({20, 20});
    // The second row is used up to column 89, and 90 + 20 still fits into 128. The next line gives
    // the other rule the same item: it goes back to the first row, which has 28 columns left.
    EXPECT_EQ(Places(At(128, 128, 1 | rows), items)[3], (GRect{90, 50, 109, 69})); // LFN: right of the last
    EXPECT_EQ(Places(At(128, 128, 2 | rows), items)[3], (GRect{100, 0, 119, 19})); // LFF: back in row 1
    // TR: every place lies in the free space and no two overlap.
    auto tr = Places(At(128, 128, 4 | rows), items);
    for (size_t i = 0; i < tr.size(); ++i) {
        EXPECT_GE(tr[i].left, 0) << i;
        EXPECT_LT(tr[i].right, 128) << i;
        for (size_t k = 0; k < i; ++k)
            EXPECT_TRUE(tr[i].Intersect(tr[k]).IsEmpty()) << i << " " << k;
    }
    // Leading items that fit nowhere are not placed; TTL places nothing.
    EXPECT_EQ(Places(At(64, 64, 1 | rows), {{100, 10}, {10, 10}}),
              (std::vector<GRect>{{-1, -1, -1, -1}, {0, 0, 9, 9}}));
    // Either item would fit easily into 64 x 64, so the -1s come from the rule itself and not from
    // lack of room.
    EXPECT_EQ(Places(At(64, 64, GFC_BITMAPTHEME_PACK_TTL | rows), {{10, 10}, {10, 10}}),
              (std::vector<GRect>{{-1, -1, -1, -1}, {-1, -1, -1, -1}}));
}

TEST(BitmapPackingTest, EffectiveSettings)
{
    plat::testing::GfcTestHost host(64, 64, false);
    GfcStartKit();
    GRef<GPropertyInterface> theme;
    theme.Adopt(new GPropertyInterface());
    theme->Properties().SetInt(GFC_CtrlTheme_Bitmap_Pack_PackFlags, 0x201 | 0x10); // LFN, single, width sort
    BitmapPackSettings info;
    BitmapPackSettings s = EffectiveBitmapPackSettings(info, theme.Get());
    // 0x201 | 0x10 is 0x211, and the default adds 0x1000. The load settings were empty, so every
    // field that the theme sets comes through.
    EXPECT_EQ(s.packFlags, 0x211u | 0x1000u); // the theme's fields, the empty-centre default
    info.packFlags = 0x100;                  // the load's sort field wins
    // Settings are merged field by field: the mask 0x300 picks out the sort field, where the
    // theme's 0x200 gives way to the load's 0x100.
    EXPECT_EQ(EffectiveBitmapPackSettings(info, theme.Get()).packFlags & 0x300, 0x100u);
    info.packFlags = GFC_BITMAPTHEME_PACK_IGNORETHEME; // the theme is not read
    // The placement field falls back to the default 4, although the theme still holds 1.
    EXPECT_EQ(EffectiveBitmapPackSettings(info, theme.Get()).packFlags & 0xF, 4u);
    BitmapPackSettings big;
    big.preferredWidth = 1024;
    big.preferredHeight = 64;
    // A preferred width of 1024 is over the limit of 512. Without the clamp flag it is dropped to
    // 0, which leaves the size to the search; with the flag it becomes 512.
    EXPECT_EQ(EffectiveBitmapPackSettings(big, nullptr).preferredWidth, 0); // larger than the maximum: search
    big.packFlags = GFC_BITMAPTHEME_PACK_CLAMPTOMAX;
    EXPECT_EQ(EffectiveBitmapPackSettings(big, nullptr).preferredWidth, 512);
    // Zero stays zero, so an unset width is not turned into a real size, and 129 rises to the next
    // power, 256.
    EXPECT_EQ(NextPowerOfTwo(GSize{0, 129}), (GSize{0, 256}));
}

TEST(BitmapPackingTest, SearchKeepsTheSmallestResultAndLeavesLoneOrHugeBitmaps)
{
    plat::testing::GfcTestHost host(64, 64, false);
    GfcStartKit();
    auto make = [](int w, int h) {
        GRef<GBitmap> b;
        b.Adopt(GBitmap::Create(w, h));
        return b;
    };
    BitmapPackSettings base = EffectiveBitmapPackSettings(BitmapPackSettings(), nullptr);
    struct Case
    {
        std::vector<GSize> sizes;
        uint32_t texture; // texture field
        bool packed;
        GSize size; // the texture size chosen
    };
    // In the first case 32 x 32 is too small, since the two need 50 columns side by side or 40
    // rows stacked. 64 x 32 and 32 x 64 both hold them and have the same area, and the second is
    // kept. In the last case two squares of 300 need 600 in one direction, more than the limit of
    // 512.
    const Case cases[] = {
        {{{30, 20}, {20, 20}}, 0x20, true, {32, 64}},        // of equal areas the later (smaller) size
        {{{30, 20}}, 0x20, false, {0, 0}},                   // a single bitmap is never packed
        {{{600, 10}, {10, 10}}, 0x20, false, {0, 0}},        // wider than the maximum: no size tried
        {{{300, 300}, {300, 300}}, 0x10, false, {0, 0}},     // one texture cannot hold both
    };
    for (const Case& c : cases) {
        // The list for the packer holds plain pointers, so these references keep the bitmaps alive
        // until the call has returned.
        std::vector<GRef<GBitmap>> owned;
        std::vector<GBitmap*> list;
        for (GSize s : c.sizes) {
            owned.push_back(make(s.width, s.height));
            list.push_back(owned.back().Get());
        }
        // A copy for each case, because the packer writes the chosen size into the settings it is
        // given. A shared one would carry that size into the next case.
        BitmapPackSettings s = base;
        // Clears the two bits of the texture field before setting the case's choice, and leaves
        // the other defaults alone.
        s.packFlags = (s.packFlags & ~0x30u) | c.texture;
        std::vector<BitmapPlacement> placements;
        std::vector<GRef<GBitmap>> textures;
        EXPECT_EQ(PackIntoTextures(s, list, placements, textures), c.packed) << c.sizes.size();
        if (c.packed) {
            EXPECT_EQ((GSize{s.preferredWidth, s.preferredHeight}), c.size);
            ASSERT_EQ(textures.size(), 1u);
            // With the 30 x 20 bitmap on top and the 20 x 20 one below it at the left, column 25
            // of row 30 is covered by neither.
            EXPECT_EQ(textures[0]->GetPixel(25, 30), 0xFF00FF00u); // the background colour where nothing lies
        }
    }
}

class PackedThemeTest : public ThemeSkinFixture
{
};

TEST_F(PackedThemeTest, SectionsPointIntoTheTextureAndSplitImagesLoseTheirCentre)
{
    // The three files differ in the third byte (00, 10, 20), and the lower two bytes hold x and y,
    // so one pixel names both the file and the position.
    files["a.tga"] = MakeTga(40, 8, [](int x, int y) { return 0xFF000000u | (x << 8) | y; });
    files["b.tga"] = MakeTga(8, 8, [](int x, int y) { return 0xFF100000u | (x << 8) | y; });
    files["frame.tga"] = MakeTga(12, 12, [](int x, int y) { return 0xFF200000u | (x << 8) | y; });
    // The skins cover three uses: a whole bitmap, a part of one, and a frame with an empty centre
    // that can be cut into its border pieces.
    auto log = Parse("skin PackTest_A { layer { Center = GBitmap(\"a.tga\"); Top = GBitmap(\"b.tga\", GRect(2, 2, 5, 5)); } }\n"
                     "skin PackTest_Frame { layer { Image = GBitmap(\"frame.tga\"); Margin = GRectMargin(3);"
                     " LayerFlags = GFlags(GCtrlBitmapSkin, GFC_BITMAPSKIN_CENTER_EMPTY); } }\n");
    ASSERT_TRUE(log.empty()) << log[0];
    GRef<GBitmapCtrlTheme> packed;
    packed.Adopt(new GBitmapCtrlTheme(GString()));
    // The theme holds the skins; the load info asks for the packed-bitmap record.
    theme->Properties().ForEach([&](uint16_t id, const GPropertyValue& v) { packed->Properties().Set(id, v); });
    auto* info = new GBitmapCtrlThemeLoadInfo();
    // These two flags ask the theme to keep the packed bitmaps and the names of the used files,
    // which the last checks read.
    info->settings.loadFlags = GFC_BITMAPTHEME_LOAD_STORE_PACKEDBITMAPS | GFC_BITMAPTHEME_LOAD_STORE_USEDFILES;
    packed->SetLoadInfo(info);
    // The load info has to be set before this call, which takes its settings from there. Both
    // themes hold the same skin objects, so the fixture's lookup below returns the rewritten
    // sections.
    PackBitmaps(packed.Get(), *parser);

    GCtrlBitmapSkinLayer& a = *Skin("PackTest_A")->Layers()[0];
    GBitmap* texture = a.sections[kSectionCenter].bitmap.Get();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(a.sections[kSectionTop].bitmap.Get(), texture); // one texture for all
    // The moved sub-rectangle shows the same pixels as before.
    const GRect& top = a.sections[kSectionTop].rect;
    EXPECT_EQ(top.Width(), 4);
    // The part began at (2, 2) in b.tga, so its first pixel must still read 0202 after the move.
    EXPECT_EQ(texture->GetPixel(top.left, top.top), 0xFF100202u);
    const GRect& center = a.sections[kSectionCenter].rect;
    // The last pixel of a.tga is (39, 7), and 39 is 0x27. Reading the far corner shows that the
    // whole image was moved.
    EXPECT_EQ(texture->GetPixel(center.left + 39, center.top + 7), 0xFF002707u);
    // The frame lost its Image; its corners come from a piece in the texture.
    GCtrlBitmapSkinLayer& frame = *Skin("PackTest_Frame")->Layers()[0];
    EXPECT_EQ(frame.sections[kSectionImage].bitmap.Get(), nullptr);
    const GRect& corner = frame.sections[kSectionBottomRight].rect;
    EXPECT_EQ(corner.Width(), 3);
    // With a margin of 3 the bottom right corner of a 12 x 12 image starts at 12 - 3 = 9, so its
    // first pixel is (9, 9).
    EXPECT_EQ(frame.sections[kSectionBottomRight].bitmap->GetPixel(corner.left, corner.top), 0xFF200909u);
    EXPECT_EQ(packed->GetUsedFiles().size(), 3u);
    EXPECT_FALSE(packed->PackedBitmaps().empty());
    EXPECT_NE(packed->GetLoadInfo()->settings.preferredWidth, 0); // the chosen size written back
}

TEST_F(PackedThemeTest, AnImageUsedWithTwoMarginsIsNotSplitAndPackModeNoneLeavesAll)
{
    files["frame.tga"] = MakeTga(12, 12, [](int x, int y) { return 0xFF200000u | (x << 8) | y; });
    // A second bitmap is needed because a single one is never packed, and the case that expects
    // packing would then fail.
    files["other.tga"] = MakeTga(6, 6, [](int, int) { return 0xFF00FFFFu; });
    const char* text = "skin PackTest_M1 { layer { Image = GBitmap(\"frame.tga\"); Margin = GRectMargin(3);"
                       " LayerFlags = GFlags(GCtrlBitmapSkin, GFC_BITMAPSKIN_CENTER_EMPTY); } }\n"
                       "skin PackTest_M2 { layer { Image = GBitmap(\"frame.tga\"); Margin = GRectMargin(2);"
                       " LayerFlags = GFlags(GCtrlBitmapSkin, GFC_BITMAPSKIN_CENTER_EMPTY); } }\n"
                       "skin PackTest_O { layer { Center = GBitmap(\"other.tga\"); } }\n";
    struct Case
    {
        uint32_t packFlags;
        bool packed;
    };
    for (Case c : {Case{0, true}, Case{GFC_BITMAPTHEME_PACK_NONE, false}}) {
        // The text is parsed again in each round, because packing in the round before may have
        // changed the sections of these skins.
        auto log = Parse(text);
        ASSERT_TRUE(log.empty()) << log[0];
        // Taken before packing, as the section may point to another bitmap afterwards.
        GBitmap* before = Skin("PackTest_M1")->Layers()[0]->sections[kSectionImage].bitmap.Get();
        GRef<GBitmapCtrlTheme> packed;
        packed.Adopt(new GBitmapCtrlTheme(GString()));
        auto* info = new GBitmapCtrlThemeLoadInfo();
        info->settings.packFlags = c.packFlags;
        packed->SetLoadInfo(info);
        PackBitmaps(packed.Get(), *parser);
        GCtrlBitmapSkinLayer& m1 = *Skin("PackTest_M1")->Layers()[0];
        GCtrlBitmapSkinLayer& m2 = *Skin("PackTest_M2")->Layers()[0];
        // Two margins: the image stays whole (packed or not), the same for both skins.
        ASSERT_NE(m1.sections[kSectionImage].bitmap.Get(), nullptr);
        EXPECT_EQ(m1.sections[kSectionImage].bitmap.Get(), m2.sections[kSectionImage].bitmap.Get());
        // When packing took place the section must point to a new bitmap, and when it was switched
        // off it must still point to the old one. One comparison covers both cases.
        EXPECT_EQ(m1.sections[kSectionImage].bitmap.Get() != before, c.packed) << c.packFlags;
    }
}

} // namespace
} // namespace talveri::test
