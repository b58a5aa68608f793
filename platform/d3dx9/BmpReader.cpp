// BMP images: a 14-byte file header, an information header (12 bytes in the oldest form, 40 or
// more in the others), bit masks and a palette, then rows padded to 4 bytes, bottom row first
// unless the height is negative. Decoded to A8R8G8B8.

#include "platform/d3dx9/ByteReader.h"
#include "platform/d3dx9/Image.h"
#include "platform/d3dx9/PixelFormats.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

namespace plat::d3dx9 {

namespace {

constexpr DWORD kBiRgb = 0;
constexpr DWORD kBiBitFields = 3;
constexpr DWORD kBiAlphaBitFields = 6;

struct ChannelMask
{
    DWORD mask = 0;
    UINT shift = 0;
    UINT bits = 0;
};

// Splits a mask into shift and width, so 0x7E0 gives shift 5 and 6 bits. A zero mask skips the
// count and keeps 0 bits, which marks the channel as absent.
ChannelMask MaskOf(DWORD mask)
{
    ChannelMask channel;
    channel.mask = mask;
    if (mask != 0) {
        channel.shift = static_cast<UINT>(std::countr_zero(mask));
        channel.bits = static_cast<UINT>(std::popcount(mask >> channel.shift));
    }
    return channel;
}

// Brings one channel to 8 bits. Wider channels keep their top 8 bits (10-bit 0x3FF is shifted
// right by 2 to 0xFF) and narrower ones go through WidenChannel. An absent channel gives 0, so the
// caller must handle missing alpha itself.
DWORD ChannelValue(DWORD pixel, const ChannelMask& channel)
{
    if (channel.bits == 0)
        return 0;
    DWORD value = (pixel & channel.mask) >> channel.shift;
    if (channel.bits > 8)
        return (value >> (channel.bits - 8)) & 0xFF;
    return WidenChannel(value, channel.bits);
}

// Picks only the format reported in the image info. The decoded pixels are A8R8G8B8 whatever is
// returned here.
D3DFORMAT FileFormatOf(UINT bits, DWORD red, DWORD green, DWORD blue, DWORD alpha)
{
    if (bits <= 8)
        return D3DFMT_P8;
    if (bits == 24)
        return D3DFMT_R8G8B8;
    if (bits == 16) {
        if (red == 0xF800 && green == 0x7E0 && blue == 0x1F)
            return D3DFMT_R5G6B5;
        if (red == 0xF00 && green == 0xF0 && blue == 0xF)
            return alpha == 0xF000 ? D3DFMT_A4R4G4B4 : D3DFMT_X4R4G4B4;
        return alpha == 0x8000 ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
    }
    if (red == 0xFF && green == 0xFF00 && blue == 0xFF0000)
        return alpha ? D3DFMT_A8B8G8R8 : D3DFMT_X8B8G8R8;
    return alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
}

// Bit-field masks as the engine's reader takes them: each within the pixel, one run of bits,
// none sharing a bit with another, and at least one colour mask set.
bool MasksUsable(UINT bits, const DWORD (&masks)[4])
{
    // Needs 64 bits, since for 32-bit pixels the 1 is shifted by 32.
    const uint64_t pixelMask = (uint64_t{1} << bits) - 1;
    DWORD seen = 0;
    for (DWORD mask : masks) {
        if (mask == 0)
            continue;
        // With the low zeros gone, an unbroken run plus one shares no bit with itself: 0x3F & 0x40
        // is 0. A mask with a gap, such as 5, leaves 5 & 6 = 4 and is refused.
        const DWORD run = mask >> std::countr_zero(mask);
        if ((mask & ~pixelMask) != 0 || (mask & seen) != 0 || (run & (run + 1)) != 0)
            return false;
        seen |= mask;
    }
    return (masks[0] | masks[1] | masks[2]) != 0;
}

} // namespace

// Checks the headers, then the palette, then decodes each row. The palette is read from where the
// header checks leave the reader, so that order matters. `image` is untouched until the headers
// and palette have passed; a later failure leaves its info filled in but no level added.
HRESULT ReadBmp(const BYTE* data, size_t size, bool pixels, Image& image)
{
    ByteReader reader(data, size);
    WORD magic = 0, reserved1 = 0, reserved2 = 0;
    DWORD fileSize = 0, dataOffset = 0, infoSize = 0;
    if (!reader.U16(magic) || magic != ('B' | ('M' << 8)) || !reader.U32(fileSize) || !reader.U16(reserved1) ||
        !reader.U16(reserved2) || !reader.U32(dataOffset) || !reader.U32(infoSize))
        return D3DXERR_INVALIDDATA;

    LONG width = 0, height = 0;
    WORD planes = 0, bits = 0;
    DWORD compression = kBiRgb, colours = 0;
    DWORD red = 0, green = 0, blue = 0, alpha = 0;
    bool core = infoSize == 12;
    // Where the headers and masks end: the pixels cannot start before it.
    uint64_t headerEnd = 14 + 12;
    if (core) {
        WORD w = 0, h = 0;
        if (!reader.U16(w) || !reader.U16(h) || !reader.U16(planes) || !reader.U16(bits))
            return D3DXERR_INVALIDDATA;
        width = w;
        height = h;
    } else {
        if (infoSize < 40 || infoSize > 0x1000)
            return D3DXERR_INVALIDDATA;
        DWORD imageSize = 0, important = 0;
        LONG xResolution = 0, yResolution = 0;
        if (!reader.I32(width) || !reader.I32(height) || !reader.U16(planes) || !reader.U16(bits) ||
            !reader.U32(compression) || !reader.U32(imageSize) || !reader.I32(xResolution) ||
            !reader.I32(yResolution) || !reader.U32(colours) || !reader.U32(important))
            return D3DXERR_INVALIDDATA;
        // Masks sit in the header from its 52-byte form on, else right after a 40-byte one.
        bool masks = compression == kBiBitFields || compression == kBiAlphaBitFields;
        // Headers of 52 bytes or more hold mask fields whatever the compression, so they are read
        // here and cleared below when the compression does not call for them.
        if (masks || infoSize >= 52) {
            if (!reader.U32(red) || !reader.U32(green) || !reader.U32(blue))
                return D3DXERR_INVALIDDATA;
            if ((infoSize >= 56 || compression == kBiAlphaBitFields) && !reader.U32(alpha))
                return D3DXERR_INVALIDDATA;
        }
        // Masks behind a 40-byte header are not counted in infoSize. Three of them make 40 + 12 =
        // 52, so the headers end at 14 + 52 = 66.
        uint64_t consumed = 40 + (masks && infoSize == 40 ? (compression == kBiAlphaBitFields ? 16 : 12) : 0);
        headerEnd = 14 + std::max<uint64_t>(infoSize, consumed);
        // Skips the header fields not read here, leaving the reader at the start of any palette.
        if (!reader.Seek(headerEnd))
            return D3DXERR_INVALIDDATA;
        if (!masks) {
            red = green = blue = alpha = 0;
        }
    }
    // INT32_MIN is refused because its magnitude does not fit a LONG. Other negative heights are
    // valid and mean top row first.
    if (planes != 1 || width <= 0 || height == 0 || height == INT32_MIN)
        return D3DXERR_INVALIDDATA;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return D3DXERR_INVALIDDATA;
    bool masked = compression == kBiBitFields || compression == kBiAlphaBitFields;
    if (compression != kBiRgb && !(masked && (bits == 16 || bits == 32)))
        return D3DXERR_INVALIDDATA;
    if (masked && !MasksUsable(bits, {red, green, blue, alpha}))
        return D3DXERR_INVALIDDATA;
    bool topDown = height < 0;
    uint64_t rows = static_cast<uint64_t>(std::llabs(height));
    // Limits both sides before they are multiplied into sizes below.
    if (static_cast<uint64_t>(width) > kLargestImageSide || rows > kLargestImageSide)
        return D3DXERR_INVALIDDATA;
    // Without bit fields the layout is fixed: 5 bits a channel for 16-bit pixels, 8 for 24 and 32.
    // Alpha stays 0, so the fourth byte of a 32-bit pixel is ignored and the pixel comes out
    // opaque.
    if (!masked) {
        if (bits == 16) {
            red = 0x7C00, green = 0x3E0, blue = 0x1F;
        } else if (bits >= 24) {
            red = 0xFF0000, green = 0xFF00, blue = 0xFF;
        }
        alpha = 0;
    }

    std::vector<DWORD> palette;
    if (bits <= 8) {
        DWORD most = 1u << bits;
        // A count of 0 means a full palette, such as 16 entries at 4 bits. A smaller count is
        // allowed, so pixel indices must be checked later.
        DWORD entries = colours == 0 ? most : colours;
        if (entries > most)
            return D3DXERR_INVALIDDATA;
        UINT entryBytes = core ? 3 : 4;
        palette.resize(entries);
        for (DWORD i = 0; i < entries; ++i) {
            const BYTE* entry = nullptr;
            if (!reader.Bytes(entryBytes, entry))
                return D3DXERR_INVALIDDATA;
            // Entries are stored blue, green, red. The fourth byte of the longer form is skipped
            // and each colour is made opaque.
            palette[i] = 0xFF000000u | (entry[2] << 16) | (entry[1] << 8) | entry[0];
        }
    }

    image = Image{};
    image.info.Width = static_cast<UINT>(width);
    image.info.Height = static_cast<UINT>(rows);
    image.info.Depth = 1;
    image.info.MipLevels = 1;
    image.info.Format = FileFormatOf(bits, red, green, blue, alpha);
    image.info.ResourceType = D3DRTYPE_TEXTURE;
    image.info.ImageFileFormat = D3DXIFF_BMP;
    image.format = D3DFMT_A8R8G8B8;

    // Rounds the row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
    // 4 words, so 16 bytes.
    uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    // Proving that all rows are present comes before the level is allocated, so a short file
    // cannot ask for a large buffer.
    if (dataOffset < headerEnd || !reader.Seek(dataOffset) || stride * rows > reader.Remaining())
        return D3DXERR_INVALIDDATA;

    ChannelMask channels[4] = {MaskOf(red), MaskOf(green), MaskOf(blue), MaskOf(alpha)};
    ImageLevel level;
    level.width = static_cast<UINT>(width);
    level.height = static_cast<UINT>(rows);
    level.bytes.resize(static_cast<size_t>(width) * rows * 4);
    for (uint64_t y = 0; y < rows; ++y) {
        const BYTE* row = nullptr;
        if (!reader.Bytes(stride, row))
            return D3DXERR_INVALIDDATA;
        // Bottom-up files are flipped here: with 4 rows, the first one read goes to row 3.
        uint64_t target = topDown ? y : rows - 1 - y;
        for (LONG x = 0; x < width; ++x) {
            DWORD argb = 0;
            if (bits <= 8) {
                uint64_t bit = static_cast<uint64_t>(x) * bits;
                // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 2 starts
                // at bit 8, so byte 1 is shifted by 4; x = 3 starts at bit 12 and takes the low
                // half with shift 0.
                DWORD index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (index >= palette.size())
                    return D3DXERR_INVALIDDATA;
                argb = palette[index];
            } else {
                const BYTE* p = row + static_cast<uint64_t>(x) * (bits / 8);
                DWORD value = p[0] | (p[1] << 8);
                if (bits >= 24)
                    value |= p[2] << 16;
                // The cast keeps a top byte of 0x80 or more from being shifted into the sign of an
                // int.
                if (bits == 32)
                    value |= static_cast<DWORD>(p[3]) << 24;
                // No alpha mask means opaque, not the 0 that ChannelValue would give.
                DWORD a = channels[3].bits ? ChannelValue(value, channels[3]) : 0xFF;
                argb = (a << 24) | (ChannelValue(value, channels[0]) << 16) | (ChannelValue(value, channels[1]) << 8) |
                       ChannelValue(value, channels[2]);
            }
            FromArgb(D3DFMT_A8R8G8B8, argb, &level.bytes[(target * static_cast<uint64_t>(width) + x) * 4]);
        }
    }
    // Rows are decoded even when only the info is wanted, so a bad palette index fails the call
    // either way.
    if (pixels)
        image.levels.push_back(std::move(level));
    return D3D_OK;
}

} // namespace plat::d3dx9
