/*
 * Produces single-colour pictures as encoded bytes for decoding tests: the PNG is written to a
 * file in the caller's scratch folder and read back, while the JPEG is compressed straight into
 * memory.
 */
#pragma once
// Images for the browser stand-in's tests, written by the project's PNG writer and by libjpeg: one colour all over.

#include "platform/testing/png.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace page_images {

// Each call reuses the name image.png in the folder, so a later PNG replaces the file but not the
// bytes already returned.
inline std::string PngOf(int width, int height, uint32_t colour, const talveri::test::ScratchFolder& folder)
{
    const std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, colour);
    EXPECT_TRUE(plat::testing::WritePng((folder / "image.png").c_str(), width, height, pixels.data()));
    return folder.Read("image.png");
}

inline std::string JpegOf(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    jpeg_compress_struct encoder{};
    jpeg_error_mgr error{};
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    encoder.err = jpeg_std_error(&error);
    jpeg_create_compress(&encoder);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 libjpeg allocates the memory itself; pointer and size are
    // final only after jpeg_finish_compress.
    jpeg_mem_dest(&encoder, &bytes, &size);
    encoder.image_width = static_cast<JDIMENSION>(width);
    encoder.image_height = static_cast<JDIMENSION>(height);
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 95, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    std::vector<unsigned char> row;
    for (int x = 0; x < width; ++x)
        row.insert(row.end(), {r, g, b});
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    std::string out(reinterpret_cast<const char*>(bytes), size);
    // Destroying the encoder does not release the output buffer, hence the separate free.
    jpeg_destroy_compress(&encoder);
    std::free(bytes);
    return out;
}

} // namespace page_images
