/*
 * Describes the D3D9 formats in one table and derives names, bit counts, row sizes and format
 * classes from it. The lookups go through FindFormat, which returns null for an unlisted value,
 * and the functions built on it turn that into a neutral answer such as 0 or false. The remaining
 * functions are plain arithmetic on mip levels, vertex formats and primitives. There is no
 * changing state, so calls may come in any order.
 */
#include "platform/d3d9/Formats.h"

namespace plat::d3d9 {

namespace {

// The columns follow the order of FormatInfo. A row has either bits per pixel or bytes per block,
// and RowBytes decides by which is set; VERTEXDATA has neither, so its size comes out as 0. A new
// row reaches the table-driven functions by itself, but IsImageFormat and DisplayFormatOf name
// formats one by one and may need a change too.
const FormatInfo kFormats[] = {
    {D3DFMT_R8G8B8, "D3DFMT_R8G8B8", 24, 0, 0, 0, false, false},
    {D3DFMT_A8R8G8B8, "D3DFMT_A8R8G8B8", 32, 0, 0, 0, false, false},
    {D3DFMT_X8R8G8B8, "D3DFMT_X8R8G8B8", 32, 0, 0, 0, false, false},
    {D3DFMT_R5G6B5, "D3DFMT_R5G6B5", 16, 0, 0, 0, false, false},
    {D3DFMT_X1R5G5B5, "D3DFMT_X1R5G5B5", 16, 0, 0, 0, false, false},
    {D3DFMT_A1R5G5B5, "D3DFMT_A1R5G5B5", 16, 0, 0, 0, false, false},
    {D3DFMT_A4R4G4B4, "D3DFMT_A4R4G4B4", 16, 0, 0, 0, false, false},
    {D3DFMT_R3G3B2, "D3DFMT_R3G3B2", 8, 0, 0, 0, false, false},
    {D3DFMT_A8, "D3DFMT_A8", 8, 0, 0, 0, false, false},
    {D3DFMT_A8R3G3B2, "D3DFMT_A8R3G3B2", 16, 0, 0, 0, false, false},
    {D3DFMT_X4R4G4B4, "D3DFMT_X4R4G4B4", 16, 0, 0, 0, false, false},
    {D3DFMT_A2B10G10R10, "D3DFMT_A2B10G10R10", 32, 0, 0, 0, false, false},
    {D3DFMT_A8B8G8R8, "D3DFMT_A8B8G8R8", 32, 0, 0, 0, false, false},
    {D3DFMT_X8B8G8R8, "D3DFMT_X8B8G8R8", 32, 0, 0, 0, false, false},
    {D3DFMT_G16R16, "D3DFMT_G16R16", 32, 0, 0, 0, false, false},
    {D3DFMT_A2R10G10B10, "D3DFMT_A2R10G10B10", 32, 0, 0, 0, false, false},
    {D3DFMT_A16B16G16R16, "D3DFMT_A16B16G16R16", 64, 0, 0, 0, false, false},
    {D3DFMT_A8P8, "D3DFMT_A8P8", 16, 0, 0, 0, false, false},
    {D3DFMT_P8, "D3DFMT_P8", 8, 0, 0, 0, false, false},
    {D3DFMT_L8, "D3DFMT_L8", 8, 0, 0, 0, false, false},
    {D3DFMT_A8L8, "D3DFMT_A8L8", 16, 0, 0, 0, false, false},
    {D3DFMT_A4L4, "D3DFMT_A4L4", 8, 0, 0, 0, false, false},
    {D3DFMT_V8U8, "D3DFMT_V8U8", 16, 0, 0, 0, false, false},
    {D3DFMT_L6V5U5, "D3DFMT_L6V5U5", 16, 0, 0, 0, false, false},
    {D3DFMT_X8L8V8U8, "D3DFMT_X8L8V8U8", 32, 0, 0, 0, false, false},
    {D3DFMT_Q8W8V8U8, "D3DFMT_Q8W8V8U8", 32, 0, 0, 0, false, false},
    {D3DFMT_V16U16, "D3DFMT_V16U16", 32, 0, 0, 0, false, false},
    {D3DFMT_A2W10V10U10, "D3DFMT_A2W10V10U10", 32, 0, 0, 0, false, false},
    {D3DFMT_UYVY, "D3DFMT_UYVY", 16, 0, 0, 0, false, false},
    {D3DFMT_R8G8_B8G8, "D3DFMT_R8G8_B8G8", 16, 0, 0, 0, false, false},
    {D3DFMT_YUY2, "D3DFMT_YUY2", 16, 0, 0, 0, false, false},
    {D3DFMT_G8R8_G8B8, "D3DFMT_G8R8_G8B8", 16, 0, 0, 0, false, false},
    {D3DFMT_DXT1, "D3DFMT_DXT1", 0, 8, 0, 0, false, false},
    {D3DFMT_DXT2, "D3DFMT_DXT2", 0, 16, 0, 0, false, false},
    {D3DFMT_DXT3, "D3DFMT_DXT3", 0, 16, 0, 0, false, false},
    {D3DFMT_DXT4, "D3DFMT_DXT4", 0, 16, 0, 0, false, false},
    {D3DFMT_DXT5, "D3DFMT_DXT5", 0, 16, 0, 0, false, false},
    {D3DFMT_D16_LOCKABLE, "D3DFMT_D16_LOCKABLE", 16, 0, 16, 0, true, true},
    {D3DFMT_D32, "D3DFMT_D32", 32, 0, 32, 0, true, false},
    {D3DFMT_D15S1, "D3DFMT_D15S1", 16, 0, 15, 1, true, false},
    {D3DFMT_D24S8, "D3DFMT_D24S8", 32, 0, 24, 8, true, false},
    {D3DFMT_D24X8, "D3DFMT_D24X8", 32, 0, 24, 0, true, false},
    {D3DFMT_D24X4S4, "D3DFMT_D24X4S4", 32, 0, 24, 4, true, false},
    {D3DFMT_D16, "D3DFMT_D16", 16, 0, 16, 0, true, false},
    {D3DFMT_D32F_LOCKABLE, "D3DFMT_D32F_LOCKABLE", 32, 0, 32, 0, true, true},
    {D3DFMT_D24FS8, "D3DFMT_D24FS8", 32, 0, 24, 8, true, false},
    {D3DFMT_L16, "D3DFMT_L16", 16, 0, 0, 0, false, false},
    {D3DFMT_VERTEXDATA, "D3DFMT_VERTEXDATA", 0, 0, 0, 0, false, false},
    {D3DFMT_INDEX16, "D3DFMT_INDEX16", 16, 0, 0, 0, false, false},
    {D3DFMT_INDEX32, "D3DFMT_INDEX32", 32, 0, 0, 0, false, false},
    {D3DFMT_Q16W16V16U16, "D3DFMT_Q16W16V16U16", 64, 0, 0, 0, false, false},
    {D3DFMT_MULTI2_ARGB8, "D3DFMT_MULTI2_ARGB8", 32, 0, 0, 0, false, false},
    {D3DFMT_R16F, "D3DFMT_R16F", 16, 0, 0, 0, false, false},
    {D3DFMT_G16R16F, "D3DFMT_G16R16F", 32, 0, 0, 0, false, false},
    {D3DFMT_A16B16G16R16F, "D3DFMT_A16B16G16R16F", 64, 0, 0, 0, false, false},
    {D3DFMT_R32F, "D3DFMT_R32F", 32, 0, 0, 0, false, false},
    {D3DFMT_G32R32F, "D3DFMT_G32R32F", 64, 0, 0, 0, false, false},
    {D3DFMT_A32B32G32R32F, "D3DFMT_A32B32G32R32F", 128, 0, 0, 0, false, false},
    {D3DFMT_CxV8U8, "D3DFMT_CxV8U8", 16, 0, 0, 0, false, false},
};

} // namespace

// A linear search over the constant table. The pointer stays valid for the life of the program, so
// callers may keep it.
const FormatInfo* FindFormat(D3DFORMAT format)
{
    for (const FormatInfo& info : kFormats) {
        if (info.format == format)
            return &info;
    }
    return nullptr;
}

const char* FormatName(D3DFORMAT format)
{
    const FormatInfo* info = FindFormat(format);
    // Falls back to a fixed name, so the result is never null and can go straight into a message.
    return info ? info->name : "D3DFMT_UNKNOWN";
}

bool IsBlockFormat(D3DFORMAT format)
{
    const FormatInfo* info = FindFormat(format);
    return info && info->blockBytes != 0;
}

bool IsDepthFormat(D3DFORMAT format)
{
    const FormatInfo* info = FindFormat(format);
    return info && info->depth;
}

bool IsImageFormat(D3DFORMAT format)
{
    const FormatInfo* info = FindFormat(format);
    if (!info)
        return false;
    // Anything in the table counts as an image unless it is named here, depth formats included.
    // MULTI2_ARGB8 is left out along with the vertex and index formats.
    return format != D3DFMT_VERTEXDATA && format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32 &&
           format != D3DFMT_MULTI2_ARGB8;
}

UINT DepthBits(D3DFORMAT format)
{
    const FormatInfo* info = FindFormat(format);
    // 0 covers both an unknown format and a known one without depth, so use IsDepthFormat to test
    // for a depth format.
    return info ? info->depthBits : 0;
}

UINT StencilBits(D3DFORMAT format)
{
    const FormatInfo* info = FindFormat(format);
    return info ? info->stencilBits : 0;
}

size_t RowBytes(D3DFORMAT format, UINT width)
{
    const FormatInfo* info = FindFormat(format);
    if (!info)
        return 0;
    // Widths are rounded up to whole 4-pixel blocks: DXT1 at width 5 gives (5 + 3) / 4 = 2 blocks
    // of 8 bytes, 16 in all, where X8R8G8B8 takes 5 * 4 = 20. The result is a tight row without
    // padding.
    if (info->blockBytes)
        return (static_cast<size_t>(width) + 3) / 4 * info->blockBytes;
    return static_cast<size_t>(width) * (info->bits / 8);
}

UINT RowCount(D3DFORMAT format, UINT height)
{
    // Must round as RowBytes does, since the two multiplied give the size of a level: a DXT height
    // of 5 is 2 block rows. An unknown format returns the height unchanged, but its RowBytes is 0.
    return IsBlockFormat(format) ? (height + 3) / 4 : height;
}

D3DFORMAT DisplayFormatOf(D3DFORMAT backBuffer)
{
    // Formats with alpha share the case of their X counterpart, because a display has no use for
    // alpha. A2R10G10B10 is the exception and stands for itself.
    switch (backBuffer) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return D3DFMT_X8R8G8B8;
    case D3DFMT_A1R5G5B5:
    case D3DFMT_X1R5G5B5:
        return D3DFMT_X1R5G5B5;
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
        return D3DFMT_X4R4G4B4;
    case D3DFMT_R5G6B5:
    case D3DFMT_R8G8B8:
    case D3DFMT_R3G3B2:
    case D3DFMT_A2R10G10B10:
        return backBuffer;
    default:
        return D3DFMT_UNKNOWN;
    }
}

UINT FullChainLevels(UINT width, UINT height, UINT depth)
{
    UINT largest = width;
    if (height > largest)
        largest = height;
    if (depth > largest)
        largest = depth;
    // The largest dimension decides, as the smaller ones stay at 1 once they get there. 256x64x1
    // halves eight times and has 9 levels; 300 goes 150, 75, 37 and on down to 1, also 9. A size
    // of 0 gives 1 level.
    UINT levels = 1;
    while (largest > 1) {
        largest >>= 1;
        ++levels;
    }
    return levels;
}

UINT LevelSize(UINT size, UINT level)
{
    // Shifting a 32-bit value by 32 or more is undefined in C++, hence the test first. A size that
    // shifts down to 0 is held at 1: 5 at level 2 is 1, and at level 3 still 1.
    UINT value = level >= 32 ? 0 : size >> level;
    return value ? value : 1;
}

bool IsPowerOfTwo(UINT value)
{
    // Clearing the lowest set bit leaves 0 only if there was just one: 8 & 7 is 0, but 12 & 11 is
    // 8. Zero would pass that test and is excluded separately.
    return value != 0 && (value & (value - 1)) == 0;
}

// Adds up the position, the optional parts and the texture coordinates. XYZ with a normal and one
// default texture set is 12 + 12 + 8 = 32 bytes.
UINT FvfVertexSize(DWORD fvf)
{
    UINT size = 0;
    switch (fvf & D3DFVF_POSITION_MASK) {
    // No position bits is accepted and adds nothing, so a code holding only a diffuse color comes
    // to 4 bytes.
    case 0:
        break;
    case D3DFVF_XYZ:
        size = 12;
        break;
    case D3DFVF_XYZRHW:
    case D3DFVF_XYZW:
        size = 16;
        break;
    case D3DFVF_XYZB1:
    case D3DFVF_XYZB2:
    case D3DFVF_XYZB3:
    case D3DFVF_XYZB4:
    case D3DFVF_XYZB5:
        // XYZB1 (0x6) carries one blend weight, each step of 2 one more.
        size = 12 + 4 * (((fvf & D3DFVF_POSITION_MASK) - D3DFVF_XYZRHW) / 2);
        break;
    default:
        return 0;
    }
    if (fvf & D3DFVF_NORMAL)
        size += 12;
    if (fvf & D3DFVF_PSIZE)
        size += 4;
    if (fvf & D3DFVF_DIFFUSE)
        size += 4;
    if (fvf & D3DFVF_SPECULAR)
        size += 4;
    UINT sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    // The size bits for the sets start at bit 16 with two per set, which leaves room for eight in
    // a DWORD. A higher count is rejected before the loop could shift past the end.
    if (sets > 8)
        return 0;
    for (UINT i = 0; i < sets; ++i) {
        // The codes do not follow the number of floats: two floats is code 0, so a set without
        // size bits takes 8 bytes, and one float is code 3. The default case is the four-float
        // format.
        switch ((fvf >> (16 + 2 * i)) & 3) {
        case D3DFVF_TEXTUREFORMAT1:
            size += 4;
            break;
        case D3DFVF_TEXTUREFORMAT2:
            size += 8;
            break;
        case D3DFVF_TEXTUREFORMAT3:
            size += 12;
            break;
        default:
            size += 16;
            break;
        }
    }
    return size;
}

UINT DeclTypeSize(BYTE type)
{
    // Indexed by the D3DDECLTYPE value, so the order must match that enumeration: FLOAT3 is 2 and
    // gives 12. UNUSED is 17, one past the last entry, and so falls to 0.
    static const UINT kSizes[] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 4, 8, 4, 8, 4, 4, 4, 8};
    return type < sizeof(kSizes) / sizeof(kSizes[0]) ? kSizes[type] : 0;
}

UINT PrimitiveVertexCount(D3DPRIMITIVETYPE type, UINT primitives)
{
    // Lists need a fixed number per primitive, while strips and fans share vertices: two triangles
    // take 6 in a list and 4 in a strip. The strip and fan formulas hold from one primitive
    // upwards.
    switch (type) {
    case D3DPT_POINTLIST:
        return primitives;
    case D3DPT_LINELIST:
        return primitives * 2;
    case D3DPT_LINESTRIP:
        return primitives + 1;
    case D3DPT_TRIANGLELIST:
        return primitives * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return primitives + 2;
    default:
        return 0;
    }
}

} // namespace plat::d3d9
