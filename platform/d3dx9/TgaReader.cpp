// TGA images: an 18-byte header, an identification field, an optional colour map, then pixels
// raw or run-length encoded, bottom row first unless the descriptor says otherwise. Decoded to
// A8R8G8B8.

#include "platform/d3dx9/ByteReader.h"
#include "platform/d3dx9/Image.h"
#include "platform/d3dx9/PixelFormats.h"

#include <cstring>
#include <vector>

namespace plat::d3dx9 {

namespace {

constexpr BYTE kTgaColourMapped = 1;
constexpr BYTE kTgaTrueColour = 2;
constexpr BYTE kTgaGrey = 3;
// A single bit, so types 9, 10 and 11 are the run-length forms of 1, 2 and 3.
constexpr BYTE kTgaRunLength = 8; // added to the three kinds above

// One stored value (a colour-map entry or a true-colour or grey pixel) as 0xAARRGGBB.
DWORD TgaColour(const BYTE* value, UINT bits, bool grey)
{
    // The low byte is the brightness and, in 16 bits, the high byte is alpha. Multiplying by
    // 0x010101 repeats the brightness in red, green and blue: 0x80 becomes 0x808080.
    if (grey)
        return bits == 16 ? (static_cast<DWORD>(value[1]) << 24) | (value[0] * 0x010101u)
                          : 0xFF000000u | (value[0] * 0x010101u);
    switch (bits) {
    case 15:
    case 16: {
        DWORD v = value[0] | (value[1] << 8);
        // Only a 16-bit value has an alpha bit, giving 0 or 255; a 15-bit one is opaque.
        DWORD a = bits == 16 ? ((v & 0x8000) ? 0xFF : 0) : 0xFF;
        return (a << 24) | (WidenChannel(v >> 10, 5) << 16) | (WidenChannel(v >> 5, 5) << 8) | WidenChannel(v, 5);
    }
    case 24:
        return 0xFF000000u | (value[2] << 16) | (value[1] << 8) | value[0];
    // Stands for 32 bits, the one size left once ReadTga has checked the pixel and map entry
    // depths. Four bytes must be readable.
    default:
        return (static_cast<DWORD>(value[3]) << 24) | (value[2] << 16) | (value[1] << 8) | value[0];
    }
}

} // namespace

// Checks the header, loads the colour map, fills in the information and then decodes by one of two
// routes: a direct row copy for plain true colour, or a pixel-by-pixel decode for the rest. A
// failure up to the colour map leaves the caller's image untouched; a later one leaves the
// information set but no levels.
HRESULT ReadTga(const BYTE* data, size_t size, bool pixels, Image& image)
{
    ByteReader reader(data, size);
    BYTE idLength = 0, mapType = 0, imageType = 0, mapEntryBits = 0, depth = 0, descriptor = 0;
    WORD mapFirst = 0, mapLength = 0, xOrigin = 0, yOrigin = 0, width = 0, height = 0;
    // The order of the reads is the order of the fields in the file, 18 bytes together. The two
    // origins are read only to move past them.
    if (!reader.U8(idLength) || !reader.U8(mapType) || !reader.U8(imageType) || !reader.U16(mapFirst) ||
        !reader.U16(mapLength) || !reader.U8(mapEntryBits) || !reader.U16(xOrigin) || !reader.U16(yOrigin) ||
        !reader.U16(width) || !reader.U16(height) || !reader.U8(depth) || !reader.U8(descriptor))
        return D3DXERR_INVALIDDATA;
    // Type 10 splits into kind 2 with runLength set.
    BYTE kind = imageType & ~kTgaRunLength;
    bool runLength = (imageType & kTgaRunLength) != 0;
    if (mapType > 1 || (kind != kTgaColourMapped && kind != kTgaTrueColour && kind != kTgaGrey) || imageType > 11)
        return D3DXERR_INVALIDDATA;
    if (width == 0 || height == 0 || width > kLargestImageSide || height > kLargestImageSide)
        return D3DXERR_INVALIDDATA;
    // A colour-mapped image also needs a map to be present, as its pixels are only indices into
    // it.
    bool validDepth = (kind == kTgaColourMapped && (depth == 8 || depth == 16) && mapType == 1) ||
                      (kind == kTgaTrueColour && (depth == 15 || depth == 16 || depth == 24 || depth == 32)) ||
                      (kind == kTgaGrey && (depth == 8 || depth == 16));
    if (!validDepth)
        return D3DXERR_INVALIDDATA;
    if (mapType == 1 && mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32)
        return D3DXERR_INVALIDDATA;
    UINT alphaBits = descriptor & 0x0F;

    // The format reported in info.Format, describing the file. The decoded bytes are A8R8G8B8 in
    // all cases, which image.format states separately: a 24-bit file reports R8G8B8.
    D3DFORMAT fileFormat = D3DFMT_UNKNOWN;
    if (kind == kTgaColourMapped)
        fileFormat = D3DFMT_P8;
    else if (kind == kTgaGrey)
        fileFormat = depth == 16 ? D3DFMT_A8L8 : D3DFMT_L8;
    else if (depth == 32)
        fileFormat = D3DFMT_A8R8G8B8;
    else if (depth == 24)
        fileFormat = D3DFMT_R8G8B8;
    else
        fileFormat = depth == 16 && alphaBits > 0 ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;

    if (!reader.Skip(idLength))
        return D3DXERR_INVALIDDATA;
    std::vector<DWORD> map;
    // Read even when the pixels do not use it, since the pixel data starts behind it. Entry sizes
    // round up to whole bytes, so 15 bits take 2.
    if (mapType == 1) {
        UINT entryBytes = (mapEntryBits + 7) / 8;
        map.resize(mapLength);
        for (WORD i = 0; i < mapLength; ++i) {
            const BYTE* entry = nullptr;
            if (!reader.Bytes(entryBytes, entry))
                return D3DXERR_INVALIDDATA;
            map[i] = TgaColour(entry, mapEntryBits == 15 ? 15 : mapEntryBits, false);
        }
    }

    image = Image{};
    image.info.Width = width;
    image.info.Height = height;
    image.info.Depth = 1;
    image.info.MipLevels = 1;
    image.info.Format = fileFormat;
    image.info.ResourceType = D3DRTYPE_TEXTURE;
    image.info.ImageFileFormat = D3DXIFF_TGA;
    image.format = D3DFMT_A8R8G8B8;

    UINT pixelBytes = (depth + 7) / 8;
    uint64_t count = static_cast<uint64_t>(width) * height;
    // Without run-length encoding the size is known at once. With it, every packet takes its
    // header byte and at least one value and gives at most 128 pixels: a file that cannot hold
    // the pixels is refused before the decode buffer is made.
    if (!runLength && count * pixelBytes > reader.Remaining())
        return D3DXERR_INVALIDDATA;
    // Adding pixelBytes before dividing rounds the packet count up. With 4-byte pixels and 101
    // bytes left, 105 / 5 gives 21 packets, so at most 2688 pixels are accepted.
    if (runLength && count > (reader.Remaining() + pixelBytes) / (1u + pixelBytes) * 128u)
        return D3DXERR_INVALIDDATA;

    bool topDown = (descriptor & 0x20) != 0;
    bool rightToLeft = (descriptor & 0x10) != 0;
    // Uncompressed true colour of 24 or 32 bits (what the interface pictures are) goes row by row
    // into the A8R8G8B8 bytes: a 32-bit pixel is stored as those bytes already (blue, green, red,
    // alpha), a 24-bit one takes an opaque alpha.
    if (kind == kTgaTrueColour && !runLength && (depth == 24 || depth == 32) && !rightToLeft) {
        // The length check above has already shown that the pixels are there, so the information
        // can be returned without touching them.
        if (!pixels)
            return D3D_OK;
        const BYTE* source = nullptr;
        if (!reader.Bytes(count * pixelBytes, source))
            return D3DXERR_INVALIDDATA;
        ImageLevel level;
        level.width = width;
        level.height = height;
        level.bytes.resize(static_cast<size_t>(count) * 4);
        const size_t rowBytes = static_cast<size_t>(width) * pixelBytes;
        for (UINT y = 0; y < height; ++y) {
            const BYTE* from = source + static_cast<size_t>(y) * rowBytes;
            // Rows in the file run from the bottom unless topDown is set: with a height of 4, file
            // row 0 lands in image row 3.
            BYTE* to = &level.bytes[static_cast<size_t>(topDown ? y : height - 1 - y) * width * 4];
            if (depth == 32) {
                std::memcpy(to, from, rowBytes);
                continue;
            }
            for (UINT x = 0; x < width; ++x, from += 3, to += 4) {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
                to[3] = 0xFF;
            }
        }
        image.levels.push_back(std::move(level));
        return D3D_OK;
    }

    // Holds the pixels in file order; both flips are left to the final copy, so that runs can be
    // expanded without regard to rows.
    std::vector<DWORD> decoded(static_cast<size_t>(count));
    auto colourOf = [&](const BYTE* value, DWORD& argb) {
        if (kind == kTgaColourMapped) {
            DWORD index = depth == 16 ? static_cast<DWORD>(value[0] | (value[1] << 8)) : value[0];
            // Map entries are numbered from mapFirst. With mapFirst 16 and 240 entries, index 16
            // is map[0], 255 is map[239] and 10 is an error. The lower bound is tested first
            // because the unsigned subtraction would wrap.
            if (index < mapFirst || index - mapFirst >= map.size())
                return false;
            argb = map[index - mapFirst];
            return true;
        }
        argb = TgaColour(value, depth, kind == kTgaGrey);
        return true;
    };
    size_t done = 0;
    while (done < decoded.size()) {
        BYTE header = 0;
        // Without run-length encoding each pixel passes through the loop as a packet of one value
        // with no header byte.
        size_t run = 1;
        bool repeat = false;
        if (runLength) {
            if (!reader.U8(header))
                return D3DXERR_INVALIDDATA;
            // The low seven bits hold the count less one and the top bit marks a repeated value:
            // 0x83 is one value used 4 times, 0x03 is 4 separate values.
            run = (header & 0x7F) + 1u;
            repeat = (header & 0x80) != 0;
            // A packet may run across the end of a row, but not past the end of the image, where
            // it would write outside decoded.
            if (run > decoded.size() - done)
                return D3DXERR_INVALIDDATA;
        }
        for (size_t i = 0; i < run; ++i) {
            const BYTE* value = nullptr;
            // A repeat packet reads a value only for its first pixel. For the others value stays
            // null, and they copy decoded[done], which is that first pixel because done moves on
            // only after the packet.
            if ((i == 0 || !repeat) && !reader.Bytes(pixelBytes, value))
                return D3DXERR_INVALIDDATA;
            if (value) {
                DWORD argb = 0;
                if (!colourOf(value, argb))
                    return D3DXERR_INVALIDDATA;
                decoded[done + i] = argb;
            } else {
                decoded[done + i] = decoded[done];
            }
        }
        done += run;
    }
    // Comes after the decode on this route, so broken packets or bad map indices are reported even
    // when only the information was asked for.
    if (!pixels)
        return D3D_OK;

    ImageLevel level;
    level.width = width;
    level.height = height;
    level.bytes.resize(static_cast<size_t>(count) * 4);
    for (UINT y = 0; y < height; ++y) {
        // The two flips are independent: the descriptor can turn rows, columns, both or neither.
        // In a row 8 wide stored from right to left, the first stored pixel goes to column 7.
        UINT row = topDown ? y : height - 1 - y;
        for (UINT x = 0; x < width; ++x) {
            UINT column = rightToLeft ? width - 1 - x : x;
            DWORD argb = decoded[static_cast<size_t>(y) * width + x];
            FromArgb(D3DFMT_A8R8G8B8, argb, &level.bytes[(static_cast<size_t>(row) * width + column) * 4]);
        }
    }
    image.levels.push_back(std::move(level));
    return D3D_OK;
}

} // namespace plat::d3dx9
