/*
 * Converts stored pixel rows to 0xAARRGGBB images and back, and resizes, shrinks and colour-keys
 * images in that one form. A caller decodes first, works on the ArgbImage and encodes last.
 * ApplyColourKey edits its image in place, while resizing and mip reduction return new images and
 * leave the source alone.
 */
#include "platform/d3dx9/ImageOps.h"

#include "platform/d3dx9/PixelFormats.h"

namespace plat::d3dx9 {

// The format must be one that FindFormat knows and that takes whole bytes per pixel, since offsets
// are counted in bytes. Rows are read without padding between them.
ArgbImage DecodeRows(const BYTE* bytes, UINT width, UINT height, D3DFORMAT format)
{
    ArgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    size_t pixelBytes = FindFormat(format)->bitsPerPixel / 8;
    size_t rowBytes = pixelBytes * width;
    for (UINT y = 0; y < height; ++y) {
        for (UINT x = 0; x < width; ++x)
            image.At(x, y) = ToArgb(format, bytes + y * rowBytes + x * pixelBytes);
    }
    return image;
}

std::vector<BYTE> EncodeRows(const ArgbImage& image, D3DFORMAT format)
{
    size_t pixelBytes = FindFormat(format)->bitsPerPixel / 8;
    std::vector<BYTE> bytes(pixelBytes * image.pixels.size());
    for (size_t i = 0; i < image.pixels.size(); ++i)
        FromArgb(format, image.pixels[i], &bytes[i * pixelBytes]);
    return bytes;
}

ArgbImage Resized(const ArgbImage& image, UINT width, UINT height, bool crop)
{
    ArgbImage out;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<size_t>(width) * height, 0);
    for (UINT y = 0; y < height; ++y) {
        for (UINT x = 0; x < width; ++x) {
            if (crop) {
                if (x < image.width && y < image.height)
                    out.At(x, y) = image.At(x, y);
                continue;
            }
            // The product is taken in 64 bits so that large sides cannot wrap. Going from width 4
            // to 2, x = 1 reads source column 2.
            UINT sx = static_cast<UINT>(static_cast<uint64_t>(x) * image.width / width);
            UINT sy = static_cast<UINT>(static_cast<uint64_t>(y) * image.height / height);
            out.At(x, y) = image.At(sx, sy);
        }
    }
    return out;
}

ArgbImage NextLevel(const ArgbImage& image)
{
    ArgbImage out;
    // A side halves rounding down but stops at 1, so 5 gives 2 and 1 stays 1.
    out.width = image.width > 1 ? image.width / 2 : 1;
    out.height = image.height > 1 ? image.height / 2 : 1;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (UINT y = 0; y < out.height; ++y) {
        for (UINT x = 0; x < out.width; ++x) {
            DWORD sums[4] = {0, 0, 0, 0};
            DWORD count = 0;
            for (UINT dy = 0; dy < 2; ++dy) {
                for (UINT dx = 0; dx < 2; ++dx) {
                    UINT sx = x * 2 + dx, sy = y * 2 + dy;
                    // Happens only when a source side is 1; count is then 2 or 1 instead of 4.
                    if (sx >= image.width || sy >= image.height)
                        continue;
                    DWORD pixel = image.At(sx, sy);
                    for (int c = 0; c < 4; ++c)
                        sums[c] += (pixel >> (8 * c)) & 0xFF;
                    ++count;
                }
            }
            DWORD pixel = 0;
            // Adding half the count rounds to nearest: a channel sum of 7 over 4 pixels gives 9 /
            // 4 = 2.
            for (int c = 0; c < 4; ++c)
                pixel |= ((sums[c] + count / 2) / count) << (8 * c);
            out.At(x, y) = pixel;
        }
    }
    return out;
}

void ApplyColourKey(ArgbImage& image, D3DCOLOR key)
{
    if (key == 0)
        return;
    for (DWORD& pixel : image.pixels) {
        if (pixel == key)
            pixel = 0;
    }
}

bool HasTransparency(const ArgbImage& image)
{
    for (DWORD pixel : image.pixels) {
        if ((pixel >> 24) != 0xFF)
            return true;
    }
    return false;
}

} // namespace plat::d3dx9
