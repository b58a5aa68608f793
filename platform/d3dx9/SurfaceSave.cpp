// D3DXSaveSurfaceToFileA and D3DXSaveSurfaceToFileInMemory: BMP, TGA and DDS writers.

#include "platform/d3dx9/Buffer.h"
#include "platform/d3dx9/FileBytes.h"
#include "platform/d3dx9/ImageOps.h"
#include "platform/d3dx9/PixelFormats.h"

#include <d3dx9tex.h>

#include <cstring>
#include <vector>

using plat::d3dx9::ArgbImage;

namespace {

// Bytes go out low first whatever the machine's own order: 0x1234 becomes 34 12. BMP, TGA and DDS
// all expect this.
void Put16(std::vector<BYTE>& out, DWORD value)
{
    out.push_back(static_cast<BYTE>(value));
    out.push_back(static_cast<BYTE>(value >> 8));
}

void Put32(std::vector<BYTE>& out, DWORD value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

struct SurfacePixels
{
    D3DFORMAT format = D3DFMT_UNKNOWN;
    UINT width = 0;
    UINT height = 0;
    std::vector<BYTE> rows; // packed, the rectangle only (block rows for block formats)
};

// Copies the rectangle, or the whole surface when rect is null, into packed rows without the pitch
// padding. The description and rectangle are checked before the lock, so these early returns have
// nothing to unlock.
HRESULT ReadSurface(IDirect3DSurface9* surface, const RECT* rect, SurfacePixels& pixels)
{
    D3DSURFACE_DESC desc{};
    HRESULT result = surface->GetDesc(&desc);
    if (FAILED(result))
        return result;
    const plat::d3dx9::FormatInfo* info = plat::d3dx9::FindFormat(desc.Format);
    if (!info)
        return D3DERR_NOTAVAILABLE;
    RECT area = rect ? *rect : RECT{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    if (area.left < 0 || area.top < 0 || area.left >= area.right || area.top >= area.bottom ||
        static_cast<UINT>(area.right) > desc.Width || static_cast<UINT>(area.bottom) > desc.Height)
        return D3DERR_INVALIDCALL;
    // A block cannot be split, so the copy has to begin at a block's corner.
    if (info->block && (area.left % 4 || area.top % 4))
        return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT locked{};
    // The lock takes the same rectangle, so pBits is already at its top left corner and the loop
    // needs no offset of its own.
    result = surface->LockRect(&locked, rect, D3DLOCK_READONLY);
    if (FAILED(result))
        return result;
    pixels.format = desc.Format;
    pixels.width = static_cast<UINT>(area.right - area.left);
    pixels.height = static_cast<UINT>(area.bottom - area.top);
    uint64_t rowBytes = plat::d3dx9::RowBytes(desc.Format, pixels.width);
    uint64_t rows = plat::d3dx9::RowCount(desc.Format, pixels.height);
    pixels.rows.resize(static_cast<size_t>(rowBytes * rows));
    // Source rows are Pitch bytes apart but packed rows only rowBytes, so one large copy would
    // bring the padding along.
    for (uint64_t row = 0; row < rows; ++row)
        std::memcpy(&pixels.rows[row * rowBytes], static_cast<const BYTE*>(locked.pBits) + row * locked.Pitch,
                    rowBytes);
    return surface->UnlockRect();
}

// Writes a 24-bit file: 54 bytes of headers, then the pixels as blue, green, red. Alpha is
// dropped.
std::vector<BYTE> BmpFile(const ArgbImage& image)
{
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3
    // gives 16. With 2 rows dataSize is 32 and the file is 54 + 32 = 86 bytes long.
    DWORD stride = (image.width * 3 + 3) & ~3u;
    DWORD dataSize = stride * image.height;
    std::vector<BYTE> out;
    Put16(out, 'B' | ('M' << 8));
    Put32(out, 14 + 40 + dataSize);
    Put32(out, 0);
    Put32(out, 14 + 40);
    Put32(out, 40);
    Put32(out, image.width);
    Put32(out, image.height); // bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0); // BI_RGB
    Put32(out, dataSize);
    Put32(out, 2835); // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // A positive height in the header means that the bottom row comes first. The decrement inside
    // the test lets the unsigned y reach row 0 and stop there.
    for (UINT y = image.height; y-- > 0;) {
        size_t start = out.size();
        for (UINT x = 0; x < image.width; ++x) {
            DWORD pixel = image.At(x, y);
            out.push_back(static_cast<BYTE>(pixel));
            out.push_back(static_cast<BYTE>(pixel >> 8));
            out.push_back(static_cast<BYTE>(pixel >> 16));
        }
        // Measured from the start of the row, this adds just the missing padding as zeros: one
        // byte for the 15-byte row above.
        out.resize(start + stride, 0);
    }
    return out;
}

// Writes an uncompressed file behind an 18-byte header. TGA rows have no padding, so the pixels
// follow each other without a break.
std::vector<BYTE> TgaFile(const ArgbImage& image, bool alpha)
{
    std::vector<BYTE> out{0, 0, 2};         // no identification, no colour map, true colour
    out.insert(out.end(), {0, 0, 0, 0, 0}); // colour map description
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, image.width);
    Put16(out, image.height);
    out.push_back(alpha ? 32 : 24);
    // The low four bits give the number of alpha bits and 0x20 puts the origin at the top, making
    // 0x28 with alpha and 0x20 without. That lets the pixels go out in stored order, with no flip
    // as in BmpFile.
    out.push_back(static_cast<BYTE>(0x20 | (alpha ? 8 : 0))); // top row first
    for (DWORD pixel : image.pixels) {
        out.push_back(static_cast<BYTE>(pixel));
        out.push_back(static_cast<BYTE>(pixel >> 8));
        out.push_back(static_cast<BYTE>(pixel >> 16));
        if (alpha)
            out.push_back(static_cast<BYTE>(pixel >> 24));
    }
    return out;
}

// How a DDS header describes an uncompressed format: its flags, the bits per pixel and the mask
// that picks each channel out of a pixel.
struct DdsMasks
{
    D3DFORMAT format;
    DWORD flags, bits, red, green, blue, alpha;
};

// In the flags 0x40 means RGB, 0x20000 luminance, 0x2 alpha alone and 0x1 alpha beside colour, so
// A8L8 has 0x20000 + 0x1. Luminance uses the red mask. An uncompressed format must have a row here
// to be saved as DDS.
const DdsMasks kDdsMasks[] = {
    {D3DFMT_A8R8G8B8, 0x41, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
    {D3DFMT_X8R8G8B8, 0x40, 32, 0xFF0000, 0xFF00, 0xFF, 0},
    {D3DFMT_A8B8G8R8, 0x41, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000},
    {D3DFMT_X8B8G8R8, 0x40, 32, 0xFF, 0xFF00, 0xFF0000, 0},
    {D3DFMT_R8G8B8, 0x40, 24, 0xFF0000, 0xFF00, 0xFF, 0},
    {D3DFMT_R5G6B5, 0x40, 16, 0xF800, 0x7E0, 0x1F, 0},
    {D3DFMT_A1R5G5B5, 0x41, 16, 0x7C00, 0x3E0, 0x1F, 0x8000},
    {D3DFMT_X1R5G5B5, 0x40, 16, 0x7C00, 0x3E0, 0x1F, 0},
    {D3DFMT_A4R4G4B4, 0x41, 16, 0xF00, 0xF0, 0xF, 0xF000},
    {D3DFMT_X4R4G4B4, 0x40, 16, 0xF00, 0xF0, 0xF, 0},
    {D3DFMT_L8, 0x20000, 8, 0xFF, 0, 0, 0},
    {D3DFMT_A8L8, 0x20001, 16, 0xFF, 0, 0, 0xFF00},
    {D3DFMT_A8, 0x2, 8, 0, 0, 0, 0xFF},
};

// Writes the 4-byte magic, a 124-byte header and then the packed rows unchanged, so the pixel data
// starts at byte 128. The format is checked before anything is appended, so out is untouched on
// failure.
HRESULT DdsFile(const SurfacePixels& pixels, std::vector<BYTE>& out)
{
    const DdsMasks* masks = nullptr;
    for (const DdsMasks& candidate : kDdsMasks) {
        if (candidate.format == pixels.format)
            masks = &candidate;
    }
    bool block = plat::d3dx9::IsBlockFormat(pixels.format);
    if (!masks && !block)
        return D3DERR_NOTAVAILABLE;
    Put32(out, MAKEFOURCC('D', 'D', 'S', ' '));
    Put32(out, 124);
    // The last flag tells readers how to take the size field written after the width: 0x80000 as
    // the bytes of the whole image for block formats, 0x8 as the bytes of one row for the rest.
    Put32(out, 0x1007 | (block ? 0x80000 : 0x8)); // caps, size, pixel format, and linear size or pitch
    Put32(out, pixels.height);
    Put32(out, pixels.width);
    Put32(out, static_cast<DWORD>(block ? pixels.rows.size() : plat::d3dx9::RowBytes(pixels.format, pixels.width)));
    Put32(out, 0);
    // One mip level, since a single surface is saved.
    Put32(out, 1);
    for (int i = 0; i < 11; ++i)
        Put32(out, 0);
    Put32(out, 32);
    // Both branches must write seven values to fill the 32-byte pixel format; one more or fewer
    // would shift everything after it.
    if (block) {
        Put32(out, 0x4);
        // The D3DFORMAT value of a DXT format is its four-character code, so it can be written as
        // it is.
        Put32(out, static_cast<DWORD>(pixels.format));
        for (int i = 0; i < 5; ++i)
            Put32(out, 0);
    } else {
        Put32(out, masks->flags);
        Put32(out, 0);
        Put32(out, masks->bits);
        Put32(out, masks->red);
        Put32(out, masks->green);
        Put32(out, masks->blue);
        Put32(out, masks->alpha);
    }
    Put32(out, 0x1000); // a texture
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    out.insert(out.end(), pixels.rows.begin(), pixels.rows.end());
    return D3D_OK;
}

HRESULT SaveSurface(D3DXIMAGE_FILEFORMAT format, IDirect3DSurface9* surface, const RECT* rect, std::vector<BYTE>& out)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    // The file type is checked before the surface is read, so an unsupported one costs no lock.
    if (format != D3DXIFF_BMP && format != D3DXIFF_TGA && format != D3DXIFF_DDS)
        return D3DERR_NOTAVAILABLE;
    SurfacePixels pixels;
    HRESULT result = ReadSurface(surface, rect, pixels);
    if (FAILED(result))
        return result;
    // DDS keeps the surface's own bits and so can hold block formats. BMP and TGA go through ARGB
    // and need a format that can be converted.
    if (format == D3DXIFF_DDS)
        return DdsFile(pixels, out);
    if (!plat::d3dx9::IsConvertible(pixels.format))
        return D3DERR_NOTAVAILABLE;
    ArgbImage image = plat::d3dx9::DecodeRows(pixels.rows.data(), pixels.width, pixels.height, pixels.format);
    // ReadSurface has already refused formats that FindFormat does not know, so the result can be
    // used directly. Its alpha flag chooses between 32 and 24 bits for TGA.
    out = format == D3DXIFF_BMP ? BmpFile(image) : TgaFile(image, plat::d3dx9::FindFormat(pixels.format)->alpha);
    return D3D_OK;
}

} // namespace

// The file is written only after the whole image has been built in memory, so a surface that
// cannot be saved leaves an existing file as it was. A failed write is reported as
// D3DERR_INVALIDCALL.
HRESULT WINAPI D3DXSaveSurfaceToFileA(LPCSTR pDestFile, D3DXIMAGE_FILEFORMAT DestFormat, LPDIRECT3DSURFACE9 pSrcSurface,
                                      const PALETTEENTRY*, const RECT* pSrcRect)
{
    if (!pDestFile || !*pDestFile)
        return D3DERR_INVALIDCALL;
    std::vector<BYTE> bytes;
    HRESULT result = SaveSurface(DestFormat, pSrcSurface, pSrcRect, bytes);
    if (FAILED(result))
        return result;
    return plat::d3dx9::WriteWholeFile(pDestFile, bytes) ? D3D_OK : D3DERR_INVALIDCALL;
}

// The output pointer is cleared before any work, so after a later failure the caller finds null
// there and not an old value. On success the caller owns the buffer and must release it.
HRESULT WINAPI D3DXSaveSurfaceToFileInMemory(LPD3DXBUFFER* ppDestBuf, D3DXIMAGE_FILEFORMAT DestFormat,
                                             LPDIRECT3DSURFACE9 pSrcSurface, const PALETTEENTRY*, const RECT* pSrcRect)
{
    if (!ppDestBuf)
        return D3DERR_INVALIDCALL;
    *ppDestBuf = nullptr;
    std::vector<BYTE> bytes;
    HRESULT result = SaveSurface(DestFormat, pSrcSurface, pSrcRect, bytes);
    if (FAILED(result))
        return result;
    *ppDestBuf = plat::d3dx9::Buffer::Make(std::move(bytes));
    return *ppDestBuf ? D3D_OK : E_OUTOFMEMORY;
}
