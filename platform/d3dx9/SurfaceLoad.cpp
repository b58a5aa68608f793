// D3DXLoadSurfaceFromMemory and D3DXLoadSurfaceFromSurface.

#include "platform/d3dx9/ImageOps.h"
#include "platform/d3dx9/PixelFormats.h"

#include <d3dx9tex.h>

#include <cstring>
#include <vector>

using plat::d3dx9::ArgbImage;

namespace {

bool IsPalette(D3DFORMAT format)
{
    return format == D3DFMT_P8 || format == D3DFMT_A8P8;
}

// Empty and reversed rectangles are refused. The sign checks come first, so right and bottom are
// positive by the time they are cast to UINT.
bool ValidRect(const RECT& rect, UINT width, UINT height)
{
    return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
           static_cast<UINT>(rect.right) <= width && static_cast<UINT>(rect.bottom) <= height;
}

// Blocks are 4 by 4 pixels, so edges must fall on multiples of 4. The right and bottom edges may
// instead lie on the surface's own edge: at width 10, right = 10 passes and right = 6 does not.
bool BlockAligned(const RECT& rect, UINT width, UINT height)
{
    auto aligned = [](LONG edge, UINT size) { return edge % 4 == 0 || static_cast<UINT>(edge) == size; };
    return rect.left % 4 == 0 && rect.top % 4 == 0 && aligned(rect.right, width) && aligned(rect.bottom, height);
}

// The source rectangle's pixels as 0xAARRGGBB.
ArgbImage ReadArgb(const BYTE* memory, D3DFORMAT format, UINT pitch, const RECT& rect)
{
    ArgbImage image;
    image.width = static_cast<UINT>(rect.right - rect.left);
    image.height = static_cast<UINT>(rect.bottom - rect.top);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    // FindFormat cannot return null here, since LoadIntoSurface has checked the format. Block
    // formats do not get this far either: they must take the raw copy, so a pixel's address can be
    // worked out from its size in bytes.
    size_t pixelBytes = plat::d3dx9::FindFormat(format)->bitsPerPixel / 8;
    for (UINT y = 0; y < image.height; ++y) {
        const BYTE* row = memory + static_cast<size_t>(rect.top + y) * pitch + rect.left * pixelBytes;
        for (UINT x = 0; x < image.width; ++x)
            image.At(x, y) = plat::d3dx9::ToArgb(format, row + x * pixelBytes);
    }
    return image;
}

// Builds the finished destination rows in a buffer first and locks the surface last, so a refused
// format or rectangle leaves the destination untouched. Expects srcRect to have been checked by
// the caller.
HRESULT LoadIntoSurface(IDirect3DSurface9* dest, const RECT* destRect, const BYTE* memory, D3DFORMAT srcFormat,
                        UINT srcPitch, const RECT& srcRect, DWORD filter, D3DCOLOR colorKey)
{
    D3DSURFACE_DESC desc{};
    HRESULT result = dest->GetDesc(&desc);
    if (FAILED(result))
        return result;
    RECT target = destRect ? *destRect : RECT{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    if (!ValidRect(target, desc.Width, desc.Height))
        return D3DERR_INVALIDCALL;
    if (IsPalette(srcFormat) || IsPalette(desc.Format))
        return D3DERR_NOTAVAILABLE;
    const plat::d3dx9::FormatInfo* source = plat::d3dx9::FindFormat(srcFormat);
    const plat::d3dx9::FormatInfo* destination = plat::d3dx9::FindFormat(desc.Format);
    if (!source || !destination)
        return D3DERR_NOTAVAILABLE;
    UINT width = static_cast<UINT>(srcRect.right - srcRect.left),
         height = static_cast<UINT>(srcRect.bottom - srcRect.top);
    UINT targetWidth = static_cast<UINT>(target.right - target.left);
    UINT targetHeight = static_cast<UINT>(target.bottom - target.top);
    // A colour key has to alter pixels, so a nonzero key rules out the raw copy even when format
    // and size agree.
    bool sameShape = srcFormat == desc.Format && width == targetWidth && height == targetHeight && colorKey == 0;
    if (!sameShape && !(source->convertible && destination->convertible))
        return D3DERR_NOTAVAILABLE;
    // Block data is copied as whole blocks and never decoded here, so it can be neither scaled nor
    // converted, and both rectangles must start on a block border.
    if (source->block &&
        (!sameShape || srcRect.left % 4 || srcRect.top % 4 || !BlockAligned(target, desc.Width, desc.Height)))
        return D3DERR_NOTAVAILABLE;

    std::vector<BYTE> rows;
    // Both values describe the destination format and are used for filling the buffer and for the
    // final copy, so the two loops agree on the layout. For block formats a row is a row of
    // blocks.
    uint64_t rowBytes = plat::d3dx9::RowBytes(desc.Format, targetWidth);
    uint64_t rowCount = plat::d3dx9::RowCount(desc.Format, targetHeight);
    if (sameShape) {
        // A block row covers 4 pixel rows: top = 8 starts at block row 2, while in other formats
        // it starts at row 8. The byte offset of the left edge is the size of a row that many
        // pixels wide.
        uint64_t firstRow = static_cast<uint64_t>(srcRect.top) / (source->block ? 4 : 1);
        uint64_t firstByte = plat::d3dx9::RowBytes(srcFormat, static_cast<uint64_t>(srcRect.left));
        rows.resize(rowBytes * rowCount);
        for (uint64_t row = 0; row < rowCount; ++row)
            std::memcpy(&rows[row * rowBytes], memory + (firstRow + row) * srcPitch + firstByte, rowBytes);
    } else {
        ArgbImage image = ReadArgb(memory, srcFormat, srcPitch, srcRect);
        // The key is applied before resizing, so it is compared with the source's own colours and
        // not with scaled ones.
        plat::d3dx9::ApplyColourKey(image, colorKey);
        // The filter type sits in the low byte and option flags above it, so D3DX_FILTER_NONE
        // combined with D3DX_FILTER_DITHER still counts as none.
        if (image.width != targetWidth || image.height != targetHeight)
            image = plat::d3dx9::Resized(image, targetWidth, targetHeight, (filter & 0xFF) == D3DX_FILTER_NONE);
        rows = plat::d3dx9::EncodeRows(image, desc.Format);
    }

    D3DLOCKED_RECT locked{};
    // Locking just the target makes pBits point at its top left corner, so the copy below adds no
    // offset.
    result = dest->LockRect(&locked, &target, 0);
    if (FAILED(result))
        return result;
    BYTE* bits = static_cast<BYTE*>(locked.pBits);
    // Pitch can be larger than rowBytes, so the rows are copied one at a time.
    for (uint64_t row = 0; row < rowCount; ++row)
        std::memcpy(bits + row * locked.Pitch, &rows[row * rowBytes], rowBytes);
    return dest->UnlockRect();
}

} // namespace

HRESULT WINAPI D3DXLoadSurfaceFromMemory(LPDIRECT3DSURFACE9 pDestSurface, const PALETTEENTRY*, const RECT* pDestRect,
                                         LPCVOID pSrcMemory, D3DFORMAT SrcFormat, UINT SrcPitch, const PALETTEENTRY*,
                                         const RECT* pSrcRect, DWORD Filter, D3DCOLOR ColorKey)
{
    // Plain memory has no size of its own to fall back on, so the source rectangle is required
    // here, unlike in D3DXLoadSurfaceFromSurface. The caller must supply all rows down to its
    // bottom edge.
    if (!pDestSurface || !pSrcMemory || !pSrcRect || pSrcRect->left < 0 || pSrcRect->top < 0 ||
        pSrcRect->left >= pSrcRect->right || pSrcRect->top >= pSrcRect->bottom)
        return D3DERR_INVALIDCALL;
    const plat::d3dx9::FormatInfo* source = plat::d3dx9::FindFormat(SrcFormat);
    // A row must hold everything up to the right edge: at 4 bytes a pixel, right = 100 needs a
    // pitch of at least 400. An unknown format skips this test and is turned down in
    // LoadIntoSurface.
    if (source && plat::d3dx9::RowBytes(SrcFormat, static_cast<uint64_t>(pSrcRect->right)) > SrcPitch)
        return D3DERR_INVALIDCALL;
    return LoadIntoSurface(pDestSurface, pDestRect, static_cast<const BYTE*>(pSrcMemory), SrcFormat, SrcPitch,
                           *pSrcRect, Filter, ColorKey);
}

HRESULT WINAPI D3DXLoadSurfaceFromSurface(LPDIRECT3DSURFACE9 pDestSurface, const PALETTEENTRY*, const RECT* pDestRect,
                                          LPDIRECT3DSURFACE9 pSrcSurface, const PALETTEENTRY*, const RECT* pSrcRect,
                                          DWORD Filter, D3DCOLOR ColorKey)
{
    if (!pDestSurface || !pSrcSurface)
        return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc{};
    HRESULT result = pSrcSurface->GetDesc(&desc);
    if (FAILED(result))
        return result;
    RECT whole{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    RECT source = pSrcRect ? *pSrcRect : whole;
    if (!ValidRect(source, desc.Width, desc.Height))
        return D3DERR_INVALIDCALL;
    // The source is copied out first, so a surface can be loaded from itself.
    D3DLOCKED_RECT locked{};
    // The whole surface is locked, not just the source rectangle, so the rectangle's coordinates
    // stay valid as offsets into the copy.
    result = pSrcSurface->LockRect(&locked, nullptr, D3DLOCK_READONLY);
    if (FAILED(result))
        return result;
    uint64_t rows = plat::d3dx9::RowCount(desc.Format, desc.Height);
    // The copy keeps the surface's pitch, padding included, which is why the same pitch is passed
    // on below.
    std::vector<BYTE> copy(static_cast<size_t>(rows * static_cast<uint64_t>(locked.Pitch)));
    std::memcpy(copy.data(), locked.pBits, copy.size());
    UINT pitch = static_cast<UINT>(locked.Pitch);
    // This must come before LoadIntoSurface, which locks the destination; a surface that is still
    // locked refuses a second lock.
    pSrcSurface->UnlockRect();
    return LoadIntoSurface(pDestSurface, pDestRect, copy.data(), desc.Format, pitch, source, Filter, ColorKey);
}
