// DDS images: a 4-byte magic, a 124-byte header with a 32-byte pixel format, then for each face
// (cube maps: +X, -X, +Y, -Y, +Z, -Z) each mip level, each level's slices packed.

#include "platform/d3dx9/ByteReader.h"
#include "platform/d3dx9/Image.h"
#include "platform/d3dx9/PixelFormats.h"

namespace plat::d3dx9 {

namespace {

// The first letter is in the lowest byte, which matches the reader's little-endian U32: the bytes
// "DDS " read as 0x20534444.
constexpr DWORD kDdsMagic = MAKEFOURCC('D', 'D', 'S', ' ');
constexpr DWORD kHeaderSize = 124;
constexpr DWORD kPixelFormatSize = 32;

// Bits of the header's flags that say whether its mip count and depth fields are to be used.
constexpr DWORD kDdsdMipMapCount = 0x20000;
constexpr DWORD kDdsdDepth = 0x800000;

// Bits of the pixel format's flags. The first only says that the alpha mask counts; the others
// name the kind of format.
constexpr DWORD kDdpfAlphaPixels = 0x1;
constexpr DWORD kDdpfAlpha = 0x2;
constexpr DWORD kDdpfFourCC = 0x4;
constexpr DWORD kDdpfRgb = 0x40;
constexpr DWORD kDdpfLuminance = 0x20000;
constexpr DWORD kDdpfBumpLuminance = 0x40000;
constexpr DWORD kDdpfBumpDuDv = 0x80000;

constexpr DWORD kCaps2CubeMap = 0x200;
// Six bits, one for each cube face.
constexpr DWORD kCaps2AllFaces = 0xFC00;
constexpr DWORD kCaps2Volume = 0x200000;

// The masks and the bit count matter only when the flags do not announce a four-character code.
struct DdsPixelFormat
{
    DWORD flags = 0;
    DWORD fourCC = 0;
    DWORD bits = 0;
    DWORD red = 0, green = 0, blue = 0, alpha = 0;
};

// One row ties a kind, a pixel size and a set of masks to a format. An alpha of 0 stands for a
// format without alpha.
struct MaskedFormat
{
    DWORD kind; // kDdpfRgb, kDdpfLuminance, kDdpfAlpha, kDdpfBumpDuDv or kDdpfBumpLuminance
    DWORD bits;
    DWORD red, green, blue, alpha;
    D3DFORMAT format;
};

// Rows may differ in alpha alone, as the first two do, so FormatOf has to compare it for every
// kind.
const MaskedFormat kMaskedFormats[] = {
    {kDdpfRgb, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, D3DFMT_A8R8G8B8},
    {kDdpfRgb, 32, 0xFF0000, 0xFF00, 0xFF, 0, D3DFMT_X8R8G8B8},
    {kDdpfRgb, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, D3DFMT_A8B8G8R8},
    {kDdpfRgb, 32, 0xFF, 0xFF00, 0xFF0000, 0, D3DFMT_X8B8G8R8},
    {kDdpfRgb, 32, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000, D3DFMT_A2R10G10B10},
    {kDdpfRgb, 32, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000, D3DFMT_A2B10G10R10},
    {kDdpfRgb, 32, 0xFFFF, 0xFFFF0000, 0, 0, D3DFMT_G16R16},
    {kDdpfRgb, 24, 0xFF0000, 0xFF00, 0xFF, 0, D3DFMT_R8G8B8},
    {kDdpfRgb, 16, 0xF800, 0x7E0, 0x1F, 0, D3DFMT_R5G6B5},
    {kDdpfRgb, 16, 0x7C00, 0x3E0, 0x1F, 0x8000, D3DFMT_A1R5G5B5},
    {kDdpfRgb, 16, 0x7C00, 0x3E0, 0x1F, 0, D3DFMT_X1R5G5B5},
    {kDdpfRgb, 16, 0xF00, 0xF0, 0xF, 0xF000, D3DFMT_A4R4G4B4},
    {kDdpfRgb, 16, 0xF00, 0xF0, 0xF, 0, D3DFMT_X4R4G4B4},
    {kDdpfRgb, 16, 0xE0, 0x1C, 0x3, 0xFF00, D3DFMT_A8R3G3B2},
    {kDdpfRgb, 8, 0xE0, 0x1C, 0x3, 0, D3DFMT_R3G3B2},
    {kDdpfLuminance, 8, 0xFF, 0, 0, 0, D3DFMT_L8},
    {kDdpfLuminance, 16, 0xFF, 0, 0, 0xFF00, D3DFMT_A8L8},
    {kDdpfLuminance, 16, 0xFFFF, 0, 0, 0, D3DFMT_L16},
    {kDdpfLuminance, 8, 0xF, 0, 0, 0xF0, D3DFMT_A4L4},
    {kDdpfAlpha, 8, 0, 0, 0, 0xFF, D3DFMT_A8},
    {kDdpfBumpDuDv, 16, 0xFF, 0xFF00, 0, 0, D3DFMT_V8U8},
    {kDdpfBumpDuDv, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, D3DFMT_Q8W8V8U8},
    {kDdpfBumpDuDv, 32, 0xFFFF, 0xFFFF0000, 0, 0, D3DFMT_V16U16},
    {kDdpfBumpDuDv, 32, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000, D3DFMT_A2W10V10U10},
    {kDdpfBumpLuminance, 16, 0x1F, 0x3E0, 0xFC00, 0, D3DFMT_L6V5U5},
    {kDdpfBumpLuminance, 32, 0xFF, 0xFF00, 0xFF0000, 0, D3DFMT_X8L8V8U8},
};

// Four-character codes, and the D3DFORMAT numbers some writers put in their place.
const D3DFORMAT kCodedFormats[] = {
    D3DFMT_DXT1,         D3DFMT_DXT2,         D3DFMT_DXT3,          D3DFMT_DXT4,    D3DFMT_DXT5,
    D3DFMT_A16B16G16R16, D3DFMT_Q16W16V16U16, D3DFMT_R16F,          D3DFMT_G16R16F, D3DFMT_A16B16G16R16F,
    D3DFMT_R32F,         D3DFMT_G32R32F,      D3DFMT_A32B32G32R32F, D3DFMT_CxV8U8,
};

// Gives D3DFMT_UNKNOWN when no row fits. A four-character code decides alone, and the masks are
// then not looked at.
D3DFORMAT FormatOf(const DdsPixelFormat& pf)
{
    if (pf.flags & kDdpfFourCC) {
        for (D3DFORMAT format : kCodedFormats) {
            // One comparison serves both sorts: D3DFMT_DXT1 has its four letters as its value,
            // while D3DFMT_A16B16G16R16F is the plain number 113.
            if (pf.fourCC == static_cast<DWORD>(format))
                return format;
        }
        return D3DFMT_UNKNOWN;
    }
    // The first kind whose flag is set decides. Alpha comes last, so a colour or luminance format
    // that also carries the alpha flag is not taken for an alpha-only one.
    DWORD kinds[] = {kDdpfRgb, kDdpfLuminance, kDdpfBumpDuDv, kDdpfBumpLuminance, kDdpfAlpha};
    for (DWORD kind : kinds) {
        if (!(pf.flags & kind))
            continue;
        bool alphaBits = (pf.flags & (kDdpfAlphaPixels | kDdpfAlpha)) != 0;
        // An alpha mask without its flag is ignored: 32-bit colour with 0xFF000000 in that field
        // but no alpha flag is X8R8G8B8.
        DWORD alpha = alphaBits ? pf.alpha : 0;
        for (const MaskedFormat& masked : kMaskedFormats) {
            if (masked.kind != kind || masked.bits != pf.bits || masked.alpha != alpha)
                continue;
            // Luminance compares the red mask alone, so it does not matter what the file has in
            // green and blue. Alpha-only formats compare no colour mask.
            bool colours = kind == kDdpfAlpha ||
                           (masked.red == pf.red &&
                            (kind == kDdpfLuminance || (masked.green == pf.green && masked.blue == pf.blue)));
            if (colours)
                return masked.format;
        }
        return D3DFMT_UNKNOWN;
    }
    return D3DFMT_UNKNOWN;
}

// The length of a full mip chain, down to 1x1x1. For 256x64 the longer side takes 8 halvings, so
// the limit is 9; odd sides round down, so 5x3 goes to 2x1 and 1x1, which makes 3.
UINT DdsLevelLimit(UINT width, UINT height, UINT depth)
{
    UINT levels = 1;
    while (width > 1 || height > 1 || depth > 1) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        depth = depth > 1 ? depth / 2 : 1;
        ++levels;
    }
    return levels;
}

} // namespace

// Checks the header, measures the pixel data, then copies it if pixels is set. The image is not
// touched until the header has passed its checks.
HRESULT ReadDds(const BYTE* data, size_t size, bool pixels, Image& image)
{
    ByteReader reader(data, size);
    DWORD magic = 0, headerSize = 0, flags = 0, height = 0, width = 0, pitch = 0, depth = 0, mipCount = 0;
    if (!reader.U32(magic) || magic != kDdsMagic || !reader.U32(headerSize) || headerSize != kHeaderSize)
        return D3DXERR_INVALIDDATA;
    // The pitch is read only to move past it; sizes are worked out from the format and the
    // dimensions.
    if (!reader.U32(flags) || !reader.U32(height) || !reader.U32(width) || !reader.U32(pitch) || !reader.U32(depth) ||
        !reader.U32(mipCount) || !reader.Skip(11 * 4))
        return D3DXERR_INVALIDDATA;
    DWORD pfSize = 0;
    DdsPixelFormat pf;
    if (!reader.U32(pfSize) || pfSize != kPixelFormatSize || !reader.U32(pf.flags) || !reader.U32(pf.fourCC) ||
        !reader.U32(pf.bits) || !reader.U32(pf.red) || !reader.U32(pf.green) || !reader.U32(pf.blue) ||
        !reader.U32(pf.alpha))
        return D3DXERR_INVALIDDATA;
    DWORD caps = 0, caps2 = 0;
    // With these five words the 124 header bytes are used up, and the reader stands at byte 128,
    // where the pixel data begins.
    if (!reader.U32(caps) || !reader.U32(caps2) || !reader.Skip(3 * 4))
        return D3DXERR_INVALIDDATA;

    D3DFORMAT format = FormatOf(pf);
    if (format == D3DFMT_UNKNOWN || !FindFormat(format))
        return D3DXERR_INVALIDDATA;
    // Both the volume bit and the depth flag are needed; without either one the image is read as
    // flat.
    bool volume = (caps2 & kCaps2Volume) && (flags & kDdsdDepth);
    bool cube = (caps2 & kCaps2CubeMap) != 0;
    if (volume && cube)
        return D3DXERR_INVALIDDATA;
    // A cube map must have all six faces and be square.
    if (cube && ((caps2 & kCaps2AllFaces) != kCaps2AllFaces || width != height))
        return D3DXERR_INVALIDDATA;
    // The depth field means nothing for other images, so whatever the file has there is replaced.
    if (!volume)
        depth = 1;
    if (width == 0 || height == 0 || depth == 0 || width > kLargestImageSide || height > kLargestImageSide ||
        depth > kLargestImageSide)
        return D3DXERR_INVALIDDATA;
    // A count without its flag, or a count of 0, means the top level alone.
    UINT levels = (flags & kDdsdMipMapCount) && mipCount > 0 ? mipCount : 1;
    // This also keeps the shifts by level below 32, the width of a UINT.
    if (levels > DdsLevelLimit(width, height, depth))
        return D3DXERR_INVALIDDATA;

    image = Image{};
    image.info.Width = width;
    image.info.Height = height;
    image.info.Depth = depth;
    image.info.MipLevels = levels;
    image.info.Format = format;
    image.info.ResourceType = cube ? D3DRTYPE_CUBETEXTURE : (volume ? D3DRTYPE_VOLUMETEXTURE : D3DRTYPE_TEXTURE);
    image.info.ImageFileFormat = D3DXIFF_DDS;
    image.format = format;
    image.faces = cube ? 6 : 1;

    // The whole file is measured before anything is kept, so a short file is refused at once.
    uint64_t needed = 0;
    for (UINT level = 0; level < levels; ++level) {
        // A side that shifts down to 0 stays at 1: level 7 of a 256x64 image is 2x1.
        uint64_t w = width >> level ? width >> level : 1, h = height >> level ? height >> level : 1;
        uint64_t d = depth >> level ? depth >> level : 1;
        needed += ImageBytes(format, w, h) * d;
    }
    needed *= image.faces;
    if (needed > reader.Remaining())
        return D3DXERR_INVALIDDATA;
    // The caller wanted only the description, so levels stays empty; the file's length has been
    // checked all the same.
    if (!pixels)
        return D3D_OK;

    image.levels.resize(static_cast<size_t>(image.faces) * levels);
    // The reader moves straight through the data, so the loops must follow the file's order: all
    // levels of one face, then the next face.
    for (UINT face = 0; face < image.faces; ++face) {
        for (UINT level = 0; level < levels; ++level) {
            ImageLevel& out = image.Level(face, level);
            out.width = width >> level ? width >> level : 1;
            out.height = height >> level ? height >> level : 1;
            out.depth = depth >> level ? depth >> level : 1;
            const BYTE* bytes = nullptr;
            uint64_t count = ImageBytes(format, out.width, out.height) * out.depth;
            if (!reader.Bytes(count, bytes))
                return D3DXERR_INVALIDDATA;
            // The reader gave a view into the caller's data, so the level takes its own copy.
            out.bytes.assign(bytes, bytes + count);
        }
    }
    return D3D_OK;
}

} // namespace plat::d3dx9
