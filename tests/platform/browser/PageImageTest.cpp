// The web-browser stand-in's image decoding: PNG and JPEG to pixels, within the sides and the page's budget of
// pixels; anything else, or a broken image, decodes to nothing.

#include "platform/browser/PageImage.h"

#include "tests/platform/browser/PageImages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace page_image_test {
namespace {

TEST(PageImage, PngAndJpegWithinTheirBoundsAndNothingElse)
{
    talveri::test::ScratchFolder folder;
    const std::string png = page_images::PngOf(6, 4, 0x80102030u, folder);
    const std::string jpeg = page_images::JpegOf(5, 3, 200, 40, 10);
    const std::string tall = page_images::PngOf(1, 4097, 0xFF000000u, folder);
    const struct
    {
        const char* what;
        std::string bytes;
        size_t budget;
        int width, height; // 0: none
    } cases[] = {
        {"a PNG", png, 24, 6, 4},
        {"a PNG beyond the budget left", png, 23, 0, 0},
        {"a JPEG", jpeg, 1000, 5, 3},
        {"a JPEG beyond the budget left", jpeg, 14, 0, 0},
        {"a PNG taller than the sides allow", tall, size_t{1} << 30, 0, 0},
        {"a PNG cut short", png.substr(0, png.size() - 20), 1000, 0, 0},
        {"a JPEG cut in its header", jpeg.substr(0, 40), 1000, 0, 0},
        {"a GIF", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13), 1000, 0, 0},
        {"nothing", "", 1000, 0, 0},
    };
    for (const auto& c : cases) {
        plat::PageImage image;
        EXPECT_EQ(image.Decode(c.bytes, c.budget), c.width > 0) << c.what;
        EXPECT_EQ(image.width, c.width) << c.what;
        EXPECT_EQ(image.height, c.height) << c.what;
        EXPECT_EQ(image.pixels.size(), static_cast<size_t>(c.width * c.height)) << c.what;
    }
    // The pixels as 0xAARRGGBB: the PNG's exactly (its alpha kept), the JPEG's within its coding's error.
    plat::PageImage image;
    ASSERT_TRUE(image.Decode(png, 24));
    EXPECT_EQ(image.pixels[0], 0x80102030u);
    ASSERT_TRUE(image.Decode(jpeg, 15));
    const uint32_t p = image.pixels[7];
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_LE(std::abs(static_cast<int>(p >> 16 & 0xFF) - 200), 6);
    EXPECT_LE(std::abs(static_cast<int>(p >> 8 & 0xFF) - 40), 6);
    EXPECT_LE(std::abs(static_cast<int>(p & 0xFF) - 10), 6);
}

} // namespace
} // namespace page_image_test
