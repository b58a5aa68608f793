// The web-browser stand-in's image decoding.

#include "platform/browser/PageImage.h"

#include "platform/browser/PageDocument.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace plat {

namespace {

// Decodes PNG through libpng and JPEG through libjpeg into one layout of 0xAARRGGBB pixels. Decode
// picks the decoder by the leading bytes, and each decoder puts the header's size through Fits
// before it makes room for pixels. Both libraries report a fatal error through a callback that
// must not return, so the callbacks jump back to a setjmp in the decoder, which then frees the
// library's state on the same path as after success. Decode empties the image unless the decoder
// returned true.
bool Fits(uint32_t width, uint32_t height, size_t mostPixels)
{
    return width >= 1 && height >= 1 && width <= static_cast<uint32_t>(PageDocument::MOST_IMAGE_SIDE) &&
           height <= static_cast<uint32_t>(PageDocument::MOST_IMAGE_SIDE) && size_t{width} * height <= mostPixels;
}

struct PngSource
{
    std::string_view bytes;
    size_t at = 0;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // `at` does not pass the size, so the subtraction cannot wrap. png_error does not return, so
    // the copy below runs only when enough bytes are left.
    if (count > source->bytes.size() - source->at)
        png_error(png, "the image ends early");
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
}

void IgnorePngWarning(png_structp, png_const_charp) {}

[[noreturn]] void PngFailed(png_structp png, png_const_charp)
{
    png_longjmp(png, 1); // (quietly: a broken image only shows as none)
}

bool DecodePng(std::string_view bytes, size_t mostPixels, PageImage& image)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, IgnorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngSource source{bytes, 0};
    std::vector<png_byte> row;
    bool ok = false;
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_set_read_fn(png, &source, ReadPngBytes);
        png_set_user_limits(png, static_cast<png_uint_32>(PageDocument::MOST_IMAGE_SIDE),
                            static_cast<png_uint_32>(PageDocument::MOST_IMAGE_SIDE));
        png_read_info(png, info);
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        if (Fits(width, height, mostPixels)) {
            // These steps bring the different kinds of PNG to four bytes a pixel: palettes,
            // shallow greys and transparency are expanded, 16-bit samples cut to 8, grey spread
            // over three channels, and opaque alpha added where there is none. Blue first and
            // alpha last reads as 0xAARRGGBB in a little-endian uint32_t.
            png_set_expand(png);
            png_set_strip_16(png);
            png_set_gray_to_rgb(png);
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
            png_set_bgr(png);
            const int passes = png_set_interlace_handling(png);
            png_read_update_info(png, info);
            // png_read_row writes a full row without knowing the buffer's size, so a row of
            // another length must not get that far.
            if (png_get_rowbytes(png, info) == width * 4) {
                image.width = static_cast<int>(width);
                image.height = static_cast<int>(height);
                image.pixels.assign(static_cast<size_t>(width) * height, 0);
                // An interlaced image comes in several passes over the same rows, each adding
                // pixels, so the rows must keep their contents from pass to pass.
                for (int pass = 0; pass < passes; ++pass)
                    for (png_uint_32 y = 0; y < height; ++y)
                        png_read_row(png, reinterpret_cast<png_bytep>(image.pixels.data() + size_t{y} * width),
                                     nullptr);
                // Set after the last call that can jump back, so a jump still finds it false.
                ok = true;
            }
        }
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    return ok;
}

// `manager` has to stay the first member: libjpeg hands back a pointer to it, and JpegFailed casts
// that to the whole struct.
struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegFailed(j_common_ptr common)
{
    std::longjmp(reinterpret_cast<JpegError*>(common->err)->jump, 1);
}

void JpegMessage(j_common_ptr) {}

bool DecodeJpeg(std::string_view bytes, size_t mostPixels, PageImage& image)
{
    jpeg_decompress_struct decoder{};
    JpegError error{};
    decoder.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFailed;
    error.manager.output_message = JpegMessage;
    std::vector<unsigned char> row;
    // (Kept in a volatile: the jump back may not keep what a register held.)
    volatile bool ok = false;
    if (!setjmp(error.jump)) {
        // Inside the setjmp because it can fail as well. `decoder` starts zeroed, so
        // jpeg_destroy_decompress below also works when nothing was created.
        jpeg_create_decompress(&decoder);
        jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<unsigned long>(bytes.size()));
        if (jpeg_read_header(&decoder, TRUE) == JPEG_HEADER_OK && Fits(decoder.image_width, decoder.image_height, mostPixels)) {
            decoder.out_color_space = JCS_RGB;
            jpeg_start_decompress(&decoder);
            // The row buffer and the loop rely on three bytes a pixel and on the output size, so
            // both are checked once libjpeg has settled them.
            if (decoder.output_components == 3 && Fits(decoder.output_width, decoder.output_height, mostPixels)) {
                image.width = static_cast<int>(decoder.output_width);
                image.height = static_cast<int>(decoder.output_height);
                image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 0);
                row.resize(static_cast<size_t>(image.width) * 3);
                while (decoder.output_scanline < decoder.output_height) {
                    const size_t y = decoder.output_scanline;
                    JSAMPROW rows[1] = {row.data()};
                    if (jpeg_read_scanlines(&decoder, rows, 1) != 1)
                        break;
                    uint32_t* out = image.pixels.data() + y * static_cast<size_t>(image.width);
                    // Row bytes 10 20 30 (hex) become 0xFF102030; a JPEG has no alpha, so each
                    // pixel is opaque.
                    for (int x = 0; x < image.width; ++x)
                        out[x] = 0xFF000000u | uint32_t{row[size_t(x) * 3]} << 16 | uint32_t{row[size_t(x) * 3 + 1]} << 8 |
                                 row[size_t(x) * 3 + 2];
                }
                jpeg_finish_decompress(&decoder);
                ok = true;
            }
        }
    }
    jpeg_destroy_decompress(&decoder);
    return ok;
}

} // namespace

bool PageImage::Decode(std::string_view bytes, size_t mostPixels)
{
    width = height = 0;
    pixels.clear();
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    bool ok = false;
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0)
        ok = DecodePng(bytes, mostPixels, *this);
    else if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
             static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
        ok = DecodeJpeg(bytes, mostPixels, *this);
    // A decoder may have set the size and some rows before it failed.
    if (!ok) {
        width = height = 0;
        pixels.clear();
    }
    return ok;
}

} // namespace plat
