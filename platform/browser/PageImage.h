#pragma once
// An image of a web page as the web-browser stand-in decodes it: PNG (libpng) and JPEG (libjpeg), at most
// PageDocument::MOST_IMAGE_SIDE pixels on a side and at most the pixels the caller still allows (a page's images
// share one budget). Anything else, or a broken file, decodes to no image.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace plat {

struct PageImage
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB, top row first

    // False (and an empty image) when the bytes are not a PNG or JPEG image this can read, or one of more than
    // `mostPixels` pixels.
    bool Decode(std::string_view bytes, size_t mostPixels);
};

} // namespace plat
