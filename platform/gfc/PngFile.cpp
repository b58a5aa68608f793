// PNG writing and reading through libpng.

#include "platform/testing/png.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace plat::testing {

bool WritePng(const char* path, int width, int height, const uint32_t* pixels)
{
    if (!path || width <= 0 || height <= 0 || !pixels)
        return false;
    FILE* file = fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        // Screens are written often while a run waits on them: the quickest compression and one filter (about a
        // seventh of the default's time for a third more bytes), the same pixels.
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // A pixel 0xAARRGGBB lies in memory as B, G, R, A: libpng swaps each row's red and blue in its own copy.
        png_set_bgr(png);
        for (int y = 0; y < height; ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(pixels + static_cast<size_t>(y) * width));
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return fclose(file) == 0 && ok;
}

bool ReadPng(const char* path, int& width, int& height, std::vector<uint32_t>& pixels)
{
    FILE* file = path ? fopen(path, "rb") : nullptr;
    if (!file)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    std::vector<png_byte> row;
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_read_info(png, info);
        if (png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB_ALPHA &&
            png_get_image_width(png, info) <= 16384 && png_get_image_height(png, info) <= 16384) {
            width = static_cast<int>(png_get_image_width(png, info));
            height = static_cast<int>(png_get_image_height(png, info));
            pixels.assign(static_cast<size_t>(width) * height, 0);
            row.resize(static_cast<size_t>(width) * 4);
            for (int y = 0; y < height; ++y) {
                png_read_row(png, row.data(), nullptr);
                for (int x = 0; x < width; ++x)
                    pixels[static_cast<size_t>(y) * width + x] =
                        (static_cast<uint32_t>(row[x * 4 + 3]) << 24) | (static_cast<uint32_t>(row[x * 4]) << 16) |
                        (static_cast<uint32_t>(row[x * 4 + 1]) << 8) | row[x * 4 + 2];
            }
            ok = true;
        }
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    fclose(file);
    return ok;
}

} // namespace plat::testing
