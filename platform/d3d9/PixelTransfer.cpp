#include "platform/d3d9/PixelTransfer.h"

#include "platform/d3d9/Formats.h"
#include "platform/d3d9/HotLoop.h"
#include "platform/d3d9/PixelCodec.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <vector>

namespace plat::d3d9 {

namespace {

UINT PixelBytes(D3DFORMAT format)
{
    const FormatInfo* info = FindFormat(format);
    return info ? info->bits / 8 : 0;
}

bool CoversAll(const ImageStorage& image, const RECT& rect)
{
    return rect.left == 0 && rect.top == 0 && static_cast<UINT>(rect.right) == image.Width() &&
           static_cast<UINT>(rect.bottom) == image.Height();
}

// The pixel's bytes repeated over 32 bits, for pixels of 1, 2 or 4 bytes (little-endian).
bool RepeatedPixel(const BYTE* pixel, UINT bytes, uint32_t& repeated)
{
    if (bytes != 1 && bytes != 2 && bytes != 4)
        return false;
    BYTE word[4];
    for (UINT i = 0; i < 4; ++i)
        word[i] = pixel[i % bytes];
    repeated = static_cast<uint32_t>(word[0]) | static_cast<uint32_t>(word[1]) << 8 |
               static_cast<uint32_t>(word[2]) << 16 | static_cast<uint32_t>(word[3]) << 24;
    return true;
}

// Writes the pixel over `count` bytes of pixels. A pixel of 1, 2 or 4 bytes repeats over 32
// bits, which wmemset writes as fast as memset writes bytes (on Linux wchar_t is 32 bits);
// wider or 3-byte pixels go by doubling copies of themselves.
void FillPattern(BYTE* out, size_t count, const BYTE* pixel, UINT bytes)
{
    static_assert(sizeof(wchar_t) == 4 && std::endian::native == std::endian::little);
    uint32_t repeated;
    if (RepeatedPixel(pixel, bytes, repeated) && count % 4 == 0 &&
        reinterpret_cast<uintptr_t>(out) % alignof(wchar_t) == 0) {
        std::wmemset(reinterpret_cast<wchar_t*>(out), static_cast<wchar_t>(repeated), count / 4);
        return;
    }
    std::memcpy(out, pixel, bytes);
    for (size_t done = bytes; done < count;) {
        size_t step = std::min(done, count - done);
        std::memcpy(out + done, out, step);
        done += step;
    }
}

// Writes the pixel's bytes over every pixel of the rectangle: rows without padding between
// them as one run, others the first row as a pattern and the rest as copies of it.
void FillRows(ImageStorage& image, const RECT& rect, const BYTE* pixel, UINT bytes)
{
    size_t rowBytes = static_cast<size_t>(rect.right - rect.left) * bytes;
    bool uniform = std::all_of(pixel, pixel + bytes, [&](BYTE b) { return b == pixel[0]; });
    BYTE* first = image.Address(static_cast<UINT>(rect.left), static_cast<UINT>(rect.top), 0);
    if (uniform) {
        for (LONG y = rect.top; y < rect.bottom; ++y, first += image.Pitch())
            std::memset(first, pixel[0], rowBytes);
        return;
    }
    if (rowBytes == image.Pitch()) {
        FillPattern(first, rowBytes * static_cast<size_t>(rect.bottom - rect.top), pixel, bytes);
        return;
    }
    FillPattern(first, rowBytes, pixel, bytes);
    BYTE* row = first;
    for (LONG y = rect.top + 1; y < rect.bottom; ++y) {
        row += image.Pitch();
        std::memcpy(row, first, rowBytes);
    }
}

// FillRows, and what the image knows after a fill of all of it.
void FillPixels(ImageStorage& image, const RECT& rect, const BYTE* pixel, UINT bytes)
{
    if (rect.left >= rect.right || rect.top >= rect.bottom || bytes == 0)
        return;
    const bool whole = CoversAll(image, rect);
    uint32_t repeated;
    if (whole && image.RowsCoverAll() && RepeatedPixel(pixel, bytes, repeated) && image.Size() % 4 == 0) {
        // Written when looked at: a frame's clear of a target GL draws into is never written here.
        image.FillRepeated(repeated);
        return;
    }
    if (whole && image.RowsCoverAll())
        image.Overwriting();
    FillRows(image, rect, pixel, bytes);
    if (whole && RepeatedPixel(pixel, bytes, repeated))
        image.KnowPixel(repeated);
}

// Pixels of `bytes` bytes (2 or 4, little-endian) keep the bits of `keep` and take the others
// from `value`, a 64-bit word (several pixels, the mask and value repeated across it) at a time.
// A part of a frame's depth clear that keeps the stencil runs through here, so the loop is built
// vectorised (O3: twice as fast as O2) and unchecked even in checked builds: the caller gives a
// row inside the image.
TALVERI_HOT_LOOP
void KeepAndWrite(BYTE* row, size_t count, UINT bytes, uint32_t keep, uint32_t value)
{
    uint64_t keepWord = 0;
    uint64_t valueWord = 0;
    for (UINT shift = 0; shift < 64; shift += 8 * bytes) {
        keepWord |= static_cast<uint64_t>(keep) << shift;
        valueWord |= static_cast<uint64_t>(value) << shift;
    }
    const size_t rowBytes = count * bytes;
    size_t done = 0;
    for (; done + 8 <= rowBytes; done += 8) {
        uint64_t word;
        std::memcpy(&word, row + done, 8);
        word = (word & keepWord) | valueWord;
        std::memcpy(row + done, &word, 8);
    }
    for (; done < rowBytes; ++done) {
        const UINT shift = static_cast<UINT>(done % 8) * 8;
        row[done] = static_cast<BYTE>((row[done] & (keepWord >> shift)) | (valueWord >> shift));
    }
}

} // namespace

void FillColour(ImageStorage& image, const RECT& rect, D3DCOLOR colour)
{
    D3DFORMAT format = image.Format();
    if (!CanConvertPixels(format))
        return;
    UINT bytes = PixelBytes(format);
    BYTE pixel[16];
    if (IsColour8888(format)) {
        const D3DCOLOR raw = Colour8888(format, colour);
        std::memcpy(pixel, &raw, sizeof(raw));
    } else {
        EncodePixel(format, ColourToRgba(colour), pixel);
    }
    FillPixels(image, rect, pixel, bytes);
}

void FillDepthStencil(ImageStorage& image, const RECT& rect, DWORD flags, float depth, DWORD stencil)
{
    D3DFORMAT format = image.Format();
    UINT bytes = PixelBytes(format);
    if (!IsDepthFormat(format) || bytes == 0 || bytes > 4)
        return;
    bool writeDepth = (flags & D3DCLEAR_ZBUFFER) != 0;
    bool writeStencil = (flags & D3DCLEAR_STENCIL) != 0;
    // The value is encoded once, into a pixel of zeros and one of ones: a bit both agree on is
    // written, a bit that differs is kept from what the pixel held.
    BYTE zeros[4] = {0, 0, 0, 0};
    BYTE ones[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    EncodeDepthStencil(format, writeDepth, depth, writeStencil, stencil, zeros);
    EncodeDepthStencil(format, writeDepth, depth, writeStencil, stencil, ones);
    uint32_t value = 0;
    uint32_t keep = 0;
    for (UINT i = 0; i < bytes; ++i) {
        value |= static_cast<uint32_t>(zeros[i]) << (8 * i);
        keep |= static_cast<uint32_t>(zeros[i] ^ ones[i]) << (8 * i);
    }
    if (keep == 0) {
        FillPixels(image, rect, zeros, bytes);
        return;
    }
    uint32_t all = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
    if (keep == all)
        return;
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return;
    // Every pixel holding one known value: the kept bits are the same everywhere, so the
    // result is one pixel written like any fill.
    uint32_t known;
    if (CoversAll(image, rect) && image.KnownPixel(known)) {
        const uint32_t result = (known & keep) | value;
        BYTE pixel[4];
        for (UINT i = 0; i < bytes; ++i)
            pixel[i] = static_cast<BYTE>(result >> (8 * i));
        FillPixels(image, rect, pixel, bytes);
        return;
    }
    BYTE* row = image.Address(static_cast<UINT>(rect.left), static_cast<UINT>(rect.top), 0);
    const size_t count = static_cast<size_t>(rect.right - rect.left);
    for (LONG y = rect.top; y < rect.bottom; ++y, row += image.Pitch()) {
        if (bytes == 2 || bytes == 4) {
            KeepAndWrite(row, count, bytes, keep, value);
        } else {
            BYTE* pixel = row;
            for (size_t x = 0; x < count; ++x, pixel += bytes)
                EncodeDepthStencil(format, writeDepth, depth, writeStencil, stencil, pixel);
        }
    }
}

bool StretchPixels(const ImageStorage& source, const RECT& sourceRect, ImageStorage& destination,
                   const RECT& destinationRect)
{
    D3DFORMAT from = source.Format();
    D3DFORMAT to = destination.Format();
    LONG sourceWidth = sourceRect.right - sourceRect.left;
    LONG sourceHeight = sourceRect.bottom - sourceRect.top;
    LONG width = destinationRect.right - destinationRect.left;
    LONG height = destinationRect.bottom - destinationRect.top;
    if (from == to && sourceWidth == width && sourceHeight == height) {
        CopyPixels(source, sourceRect, destination, static_cast<UINT>(destinationRect.left),
                   static_cast<UINT>(destinationRect.top));
        return true;
    }
    if (IsBlockFormat(from) || IsBlockFormat(to))
        return false;
    bool convert = from != to;
    if (convert && (!CanConvertPixels(from) || !CanConvertPixels(to)))
        return false;
    UINT fromBytes = PixelBytes(from);
    UINT toBytes = PixelBytes(to);
    if (fromBytes == 0 || toBytes == 0)
        return false;
    for (LONG y = 0; y < height; ++y) {
        LONG sy = sourceRect.top + static_cast<LONG>((static_cast<int64_t>(y) * sourceHeight) / height);
        BYTE* out =
            destination.Address(static_cast<UINT>(destinationRect.left), static_cast<UINT>(destinationRect.top + y), 0);
        for (LONG x = 0; x < width; ++x, out += toBytes) {
            LONG sx = sourceRect.left + static_cast<LONG>((static_cast<int64_t>(x) * sourceWidth) / width);
            const BYTE* in = source.Address(static_cast<UINT>(sx), static_cast<UINT>(sy), 0);
            if (convert)
                EncodePixel(to, DecodePixel(from, in), out);
            else
                std::memcpy(out, in, toBytes);
        }
    }
    return true;
}

void CopyPixels(const ImageStorage& source, const RECT& sourceRect, ImageStorage& destination, UINT x, UINT y)
{
    D3DFORMAT format = source.Format();
    size_t rowBytes =
        RowBytes(format, static_cast<UINT>(sourceRect.right)) - RowBytes(format, static_cast<UINT>(sourceRect.left));
    UINT firstRow = IsBlockFormat(format) ? static_cast<UINT>(sourceRect.top) / 4 : static_cast<UINT>(sourceRect.top);
    UINT rows = RowCount(format, static_cast<UINT>(sourceRect.bottom)) - firstRow;
    UINT step = IsBlockFormat(format) ? 4 : 1;
    // Source and destination may be the same image (UpdateSurface within one surface is refused,
    // but keep the copy safe for overlapping rows anyway).
    std::vector<BYTE> row(rowBytes);
    for (UINT i = 0; i < rows; ++i) {
        const BYTE* in =
            source.Address(static_cast<UINT>(sourceRect.left), static_cast<UINT>(sourceRect.top) + i * step, 0);
        BYTE* out = destination.Address(x, y + i * step, 0);
        std::memcpy(row.data(), in, rowBytes);
        std::memcpy(out, row.data(), rowBytes);
    }
}

} // namespace plat::d3d9
