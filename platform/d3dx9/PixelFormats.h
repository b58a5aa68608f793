#pragma once
// The pixel formats D3DX reads, writes and converts: their sizes, and the conversion of the
// uncompressed colour formats to and from 0xAARRGGBB.

#include <d3d9types.h>

#include <cstdint>

namespace plat::d3dx9 {

struct FormatInfo
{
    D3DFORMAT format;
    UINT bitsPerPixel; // of a pixel; for block formats, of a 4x4 block divided by 16
    bool block;        // stored in 4x4 blocks
    bool convertible;  // ToArgb / FromArgb know it
    bool alpha;        // has an alpha channel
};

// Null for a format the layer does not know the size of.
const FormatInfo* FindFormat(D3DFORMAT format);
bool IsBlockFormat(D3DFORMAT format);
bool IsConvertible(D3DFORMAT format);

// Bytes of one row (a row of blocks for block formats), number of rows (block rows), and bytes
// of one width x height image, all for a known format; 0 for an unknown one. 64-bit so that
// sizes read from a file cannot wrap.
uint64_t RowBytes(D3DFORMAT format, uint64_t width);
uint64_t RowCount(D3DFORMAT format, uint64_t height);
uint64_t ImageBytes(D3DFORMAT format, uint64_t width, uint64_t height);

// One pixel of a convertible format at `pixel` (bitsPerPixel / 8 bytes).
DWORD ToArgb(D3DFORMAT format, const BYTE* pixel);
void FromArgb(D3DFORMAT format, DWORD argb, BYTE* pixel);

// A channel of `bits` bits (1 to 8) widened to 8 bits and back, rounding to the nearest.
DWORD WidenChannel(DWORD value, UINT bits);
DWORD NarrowChannel(DWORD value, UINT bits);

} // namespace plat::d3dx9
