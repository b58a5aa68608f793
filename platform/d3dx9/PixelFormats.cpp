/*
 * Describes Direct3D 9 pixel formats and converts single pixels between them and 32-bit ARGB. One
 * constant table answers the questions about size, block compression and convertibility, and the
 * size functions build on it. Converting between two formats goes through ARGB: ToArgb reads a
 * source pixel and widens its channels to 8 bits, then FromArgb narrows them and stores the target
 * pixel. Callers should check IsConvertible first, since the two converters report no error for
 * other formats.
 */
#include "platform/d3dx9/PixelFormats.h"

#include <cstring>

namespace plat::d3dx9 {

namespace {

// Each row gives the format, its bits per pixel, whether it is stored in 4x4 blocks, whether
// ToArgb and FromArgb handle it, and whether it carries alpha. The fourth column must agree with
// the cases in both switches: a format marked true without a case would read as 0 and never be
// written.
const FormatInfo kFormats[] = {
    {D3DFMT_A8R8G8B8, 32, false, true, true},
    {D3DFMT_X8R8G8B8, 32, false, true, false},
    {D3DFMT_R8G8B8, 24, false, true, false},
    {D3DFMT_R5G6B5, 16, false, true, false},
    {D3DFMT_X1R5G5B5, 16, false, true, false},
    {D3DFMT_A1R5G5B5, 16, false, true, true},
    {D3DFMT_A4R4G4B4, 16, false, true, true},
    {D3DFMT_X4R4G4B4, 16, false, true, false},
    {D3DFMT_A8, 8, false, true, true},
    {D3DFMT_L8, 8, false, true, false},
    {D3DFMT_A8L8, 16, false, true, true},
    {D3DFMT_A8B8G8R8, 32, false, true, true},
    {D3DFMT_X8B8G8R8, 32, false, true, false},
    {D3DFMT_R3G3B2, 8, false, false, false},
    {D3DFMT_A8R3G3B2, 16, false, false, true},
    {D3DFMT_A4L4, 8, false, false, true},
    {D3DFMT_A2B10G10R10, 32, false, false, true},
    {D3DFMT_A2R10G10B10, 32, false, false, true},
    {D3DFMT_G16R16, 32, false, false, false},
    {D3DFMT_A16B16G16R16, 64, false, false, true},
    {D3DFMT_L16, 16, false, false, false},
    {D3DFMT_P8, 8, false, false, false},
    {D3DFMT_A8P8, 16, false, false, true},
    {D3DFMT_V8U8, 16, false, false, false},
    {D3DFMT_L6V5U5, 16, false, false, false},
    {D3DFMT_X8L8V8U8, 32, false, false, false},
    {D3DFMT_Q8W8V8U8, 32, false, false, false},
    {D3DFMT_V16U16, 32, false, false, false},
    {D3DFMT_A2W10V10U10, 32, false, false, true},
    {D3DFMT_Q16W16V16U16, 64, false, false, false},
    {D3DFMT_CxV8U8, 16, false, false, false},
    {D3DFMT_R16F, 16, false, false, false},
    {D3DFMT_G16R16F, 32, false, false, false},
    {D3DFMT_A16B16G16R16F, 64, false, false, true},
    {D3DFMT_R32F, 32, false, false, false},
    {D3DFMT_G32R32F, 64, false, false, false},
    {D3DFMT_A32B32G32R32F, 128, false, false, true},
    {D3DFMT_DXT1, 4, true, false, true},
    {D3DFMT_DXT2, 8, true, false, true},
    {D3DFMT_DXT3, 8, true, false, true},
    {D3DFMT_DXT4, 8, true, false, true},
    {D3DFMT_DXT5, 8, true, false, true},
};

// Puts the lowest byte first whatever the host's byte order, and reads byby byte so the pixel
// needs no alignment. The bytes 11 22 33 (hex) give 0x332211. At most 4 bytes fit.
DWORD LoadWord(const BYTE* pixel, UINT bytes)
{
    DWORD value = 0;
    for (UINT i = 0; i < bytes; ++i)
        value |= static_cast<DWORD>(pixel[i]) << (8 * i);
    return value;
}

void StoreWord(BYTE* pixel, UINT bytes, DWORD value)
{
    for (UINT i = 0; i < bytes; ++i)
        pixel[i] = static_cast<BYTE>(value >> (8 * i));
}

DWORD Argb(DWORD a, DWORD r, DWORD g, DWORD b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

DWORD Luminance(DWORD argb)
{
    DWORD r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    // The weights add up to 256, so the shift by 8 divides by their sum and greys keep their
    // value: white gives (255 * 256 + 128) >> 8 = 255. The 128 rounds to nearest.
    return (r * 77 + g * 150 + b * 29 + 128) >> 8;
}

} // namespace

// The pointer refers to the constant table, so it stays valid and must not be freed. An unlisted
// format gives null, which the callers here turn into false or 0.
const FormatInfo* FindFormat(D3DFORMAT format)
{
    for (const FormatInfo& info : kFormats) {
        if (info.format == format)
            return &info;
    }
    return nullptr;
}

bool IsBlockFormat(D3DFORMAT format)
{
    const FormatInfo* info = FindFormat(format);
    return info && info->block;
}

bool IsConvertible(D3DFORMAT format)
{
    const FormatInfo* info = FindFormat(format);
    return info && info->convertible;
}

// Counts tightly packed bytes, with no padding between rows. Partial blocks are rounded up: a DXT1
// row 5 pixels wide needs 2 blocks of 8 bytes, 16 in all. An unknown format gives 0.
uint64_t RowBytes(D3DFORMAT format, uint64_t width)
{
    const FormatInfo* info = FindFormat(format);
    if (!info)
        return 0;
    if (info->block)
        return ((width + 3) / 4) * (info->bitsPerPixel * 2); // 16 pixels of bitsPerPixel bits
    return width * (info->bitsPerPixel / 8);
}

// Counts rows of blocks for compressed formats, so a height of 5 gives 2. An unknown format
// returns the height itself, but ImageBytes still comes to 0 because RowBytes does.
uint64_t RowCount(D3DFORMAT format, uint64_t height)
{
    return IsBlockFormat(format) ? (height + 3) / 4 : height;
}

uint64_t ImageBytes(D3DFORMAT format, uint64_t width, uint64_t height)
{
    return RowBytes(format, width) * RowCount(format, height);
}

// Scales to 0..255 with rounding, so full scale maps to 255 exactly: the 5-bit value 16 becomes
// (16 * 255 + 15) / 31 = 132. Higher bits are masked off, which lets ToArgb pass a shifted word
// without isolating the field.
DWORD WidenChannel(DWORD value, UINT bits)
{
    if (bits == 0)
        return 0;
    if (bits >= 8)
        return value & 0xFF;
    DWORD top = (1u << bits) - 1;
    return ((value & top) * 255 + top / 2) / top;
}

// The rounded reverse of WidenChannel: 132 in 5 bits gives (132 * 31 + 127) / 255 = 16 again.
DWORD NarrowChannel(DWORD value, UINT bits)
{
    if (bits >= 8)
        return value & 0xFF;
    DWORD top = (1u << bits) - 1;
    return ((value & 0xFF) * top + 127) / 255;
}

// Formats without alpha come out opaque, with their unused bits ignored. A format that has no case
// gives 0, which can't be told apart from a transparent black pixel.
DWORD ToArgb(D3DFORMAT format, const BYTE* pixel)
{
    switch (format) {
    case D3DFMT_A8R8G8B8:
        return LoadWord(pixel, 4);
    case D3DFMT_X8R8G8B8:
        return LoadWord(pixel, 4) | 0xFF000000u;
    case D3DFMT_R8G8B8:
        return LoadWord(pixel, 3) | 0xFF000000u;
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8: {
        DWORD v = LoadWord(pixel, 4);
        DWORD a = format == D3DFMT_A8B8G8R8 ? v >> 24 : 0xFF;
        return Argb(a, v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
    }
    case D3DFMT_R5G6B5: {
        DWORD v = LoadWord(pixel, 2);
        return Argb(0xFF, WidenChannel(v >> 11, 5), WidenChannel(v >> 5, 6), WidenChannel(v, 5));
    }
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: {
        DWORD v = LoadWord(pixel, 2);
        DWORD a = format == D3DFMT_A1R5G5B5 ? ((v & 0x8000) ? 0xFF : 0) : 0xFF;
        return Argb(a, WidenChannel(v >> 10, 5), WidenChannel(v >> 5, 5), WidenChannel(v, 5));
    }
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4: {
        DWORD v = LoadWord(pixel, 2);
        DWORD a = format == D3DFMT_A4R4G4B4 ? WidenChannel(v >> 12, 4) : 0xFF;
        return Argb(a, WidenChannel(v >> 8, 4), WidenChannel(v >> 4, 4), WidenChannel(v, 4));
    }
    // Only alpha is stored, so the colour reads as black.
    case D3DFMT_A8:
        return static_cast<DWORD>(pixel[0]) << 24;
    case D3DFMT_L8:
        return Argb(0xFF, pixel[0], pixel[0], pixel[0]);
    case D3DFMT_A8L8:
        return Argb(pixel[1], pixel[0], pixel[0], pixel[0]);
    default:
        return 0;
    }
}

// Writes exactly as many bytes as the format's pixel takes. A format that has no case leaves the
// pixel untouched.
void FromArgb(D3DFORMAT format, DWORD argb, BYTE* pixel)
{
    DWORD a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    switch (format) {
    case D3DFMT_A8R8G8B8:
        StoreWord(pixel, 4, argb);
        break;
    case D3DFMT_X8R8G8B8:
        // The unused byte is filled with ones, so the pixel still reads as opaque if it is taken
        // for A8R8G8B8.
        StoreWord(pixel, 4, argb | 0xFF000000u);
        break;
    case D3DFMT_R8G8B8:
        StoreWord(pixel, 3, argb);
        break;
    case D3DFMT_A8B8G8R8:
        StoreWord(pixel, 4, (a << 24) | (b << 16) | (g << 8) | r);
        break;
    case D3DFMT_X8B8G8R8:
        StoreWord(pixel, 4, 0xFF000000u | (b << 16) | (g << 8) | r);
        break;
    case D3DFMT_R5G6B5:
        StoreWord(pixel, 2, (NarrowChannel(r, 5) << 11) | (NarrowChannel(g, 6) << 5) | NarrowChannel(b, 5));
        break;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: {
        // One bit of alpha is left, so the cut is at the middle: 0x80 sets it and 0x7F clears it.
        // X1R5G5B5 has the bit set regardless of alpha.
        DWORD top = format == D3DFMT_X1R5G5B5 || a >= 0x80 ? 0x8000 : 0;
        StoreWord(pixel, 2, top | (NarrowChannel(r, 5) << 10) | (NarrowChannel(g, 5) << 5) | NarrowChannel(b, 5));
        break;
    }
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4: {
        DWORD alpha = format == D3DFMT_A4R4G4B4 ? NarrowChannel(a, 4) : 0xF;
        StoreWord(pixel, 2,
                  (alpha << 12) | (NarrowChannel(r, 4) << 8) | (NarrowChannel(g, 4) << 4) | NarrowChannel(b, 4));
        break;
    }
    case D3DFMT_A8:
        pixel[0] = static_cast<BYTE>(a);
        break;
    // Colour collapses to a weighted grey and alpha is lost, so a coloured pixel doesn't survive a
    // round trip through this format.
    case D3DFMT_L8:
        pixel[0] = static_cast<BYTE>(Luminance(argb));
        break;
    case D3DFMT_A8L8:
        pixel[0] = static_cast<BYTE>(Luminance(argb));
        pixel[1] = static_cast<BYTE>(a);
        break;
    default:
        break;
    }
}

} // namespace plat::d3dx9
