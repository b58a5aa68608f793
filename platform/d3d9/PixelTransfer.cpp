#include "platform/d3d9/PixelTransfer.h"

#include "platform/d3d9/Formats.h"
#include "platform/d3d9/PixelCodec.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace plat::d3d9 {

namespace {

UINT PixelBytes(D3DFORMAT format)
{
    const FormatInfo* info = FindFormat(format);
    return info ? info->bits / 8 : 0;
}

} // namespace

void FillColour(ImageStorage& image, const RECT& rect, D3DCOLOR colour)
{
    D3DFORMAT format = image.Format();
    if (!CanConvertPixels(format))
        return;
    UINT bytes = PixelBytes(format);
    BYTE pixel[16];
    EncodePixel(format, ColourToRgba(colour), pixel);
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        BYTE* row = image.Address(static_cast<UINT>(rect.left), static_cast<UINT>(y), 0);
        for (LONG x = rect.left; x < rect.right; ++x, row += bytes)
            std::memcpy(row, pixel, bytes);
    }
}

void FillDepthStencil(ImageStorage& image, const RECT& rect, DWORD flags, float depth, DWORD stencil)
{
    D3DFORMAT format = image.Format();
    UINT bytes = PixelBytes(format);
    if (!IsDepthFormat(format) || bytes == 0)
        return;
    bool writeDepth = (flags & D3DCLEAR_ZBUFFER) != 0;
    bool writeStencil = (flags & D3DCLEAR_STENCIL) != 0;
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        BYTE* row = image.Address(static_cast<UINT>(rect.left), static_cast<UINT>(y), 0);
        for (LONG x = rect.left; x < rect.right; ++x, row += bytes)
            EncodeDepthStencil(format, writeDepth, depth, writeStencil, stencil, row);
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
