// Font faces: a glyph's box is bounded before it is rendered, so a face whose outline is far larger than its line
// costs no more than its missing-glyph box.

#include <fonts/FontFace.h>

#include "platform/testing/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(FontFaceTest, AGlyphLargerThanAFewLineHeightsIsTheMissingGlyphBox)
{
    struct Case
    {
        const char* what;
        uint16_t unitsPerEm;
        int16_t width, height; // the triangle's, in units
        int pixels;
        bool drawn;     // rendered as it is; else the missing-glyph box
        int16_t ascent; // the face's ascent in units, 0: 80% of the em
    };
    const Case cases[] = {
        {"an ordinary glyph", 1000, 600, 700, 12, true, 0},
        {"a tall one within four lines", 1000, 500, 3500, 12, true, 0},
        {"a wide triangle of 125 ems", 16, 2000, 8, 12, false, 0},
        {"a tall one of 125 ems", 16, 8, 2000, 12, false, 0},
        {"the largest a 16-unit em takes, at 200 pixels", 16, 32000, 32000, 200, false, 0},
        // A face that declares an ascent of 1,875 ems widens neither the bound nor its missing box.
        {"a 125-em glyph under a huge ascent", 16, 2000, 2000, 12, false, 30000},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(plat::testing::WriteTriangleFont("triangle.ttf", c.unitsPerEm, c.width, c.height, c.ascent)) << c.what;
        std::string error;
        std::unique_ptr<plat::fonts::Face> face = plat::fonts::Face::Open("triangle.ttf", c.pixels, true, &error);
        ASSERT_NE(face, nullptr) << c.what << ": " << error;
        ASSERT_TRUE(face->HasGlyph(U'A')) << c.what;
        const int limit = face->GetMaxGlyphExtent();
        EXPECT_EQ(limit, 4 * c.pixels) << c.what;
        const plat::fonts::Glyph& glyph = face->GetGlyph(U'A');
        const plat::fonts::Glyph& missing = face->GetGlyph(U'Z');
        EXPECT_LE(glyph.width, limit) << c.what;
        EXPECT_LE(glyph.height, limit) << c.what;
        EXPECT_LE(missing.height, limit) << c.what;
        if (c.drawn) {
            // The triangle's box at the size: width x pixels / em, give or take the rasteriser's pixel.
            EXPECT_NEAR(glyph.width, c.width * c.pixels / c.unitsPerEm, 2) << c.what;
            EXPECT_NEAR(glyph.height, c.height * c.pixels / c.unitsPerEm, 2) << c.what;
        } else {
            EXPECT_EQ(glyph.width, missing.width) << c.what;
            EXPECT_EQ(glyph.height, missing.height) << c.what;
            EXPECT_EQ(glyph.coverage, missing.coverage) << c.what;
        }
    }
}

} // namespace
