#pragma once
// What the device knows of each format: sizes, blocks, depth and stencil bits, names; and the
// sizes of vertex formats and primitives.

#include <d3d9.h>

#include <cstddef>

namespace plat::d3d9 {

struct FormatInfo
{
    D3DFORMAT format;
    const char* name;
    UINT bits;       // per pixel; 0 for block formats
    UINT blockBytes; // per 4x4 block (DXT); 0 otherwise
    UINT depthBits;
    UINT stencilBits;
    bool depth;
    bool lockableDepth;
};

// Null for a value the device does not know.
const FormatInfo* FindFormat(D3DFORMAT format);
const char* FormatName(D3DFORMAT format);

bool IsBlockFormat(D3DFORMAT format);
bool IsDepthFormat(D3DFORMAT format);
// A format a surface or texture can be made of (not UNKNOWN, VERTEXDATA or the index formats).
bool IsImageFormat(D3DFORMAT format);
UINT DepthBits(D3DFORMAT format);
UINT StencilBits(D3DFORMAT format);

// Bytes of one row of pixels, or of one row of blocks for DXT; rows of a level (block rows for DXT).
size_t RowBytes(D3DFORMAT format, UINT width);
UINT RowCount(D3DFORMAT format, UINT height);

// The display format a back-buffer format is shown in (A8R8G8B8 on X8R8G8B8, A1R5G5B5 on
// X1R5G5B5); UNKNOWN for a format that cannot be shown.
D3DFORMAT DisplayFormatOf(D3DFORMAT backBuffer);

// Number of levels of a full mip chain down to 1x1x1.
UINT FullChainLevels(UINT width, UINT height, UINT depth);
UINT LevelSize(UINT size, UINT level);
bool IsPowerOfTwo(UINT value);

// Bytes of one vertex of a flexible vertex format; 0 when the position bits are invalid.
UINT FvfVertexSize(DWORD fvf);
// Bytes of one declaration element type; 0 for UNUSED or an unknown type.
UINT DeclTypeSize(BYTE type);
// Vertices (or indices) a draw of this many primitives reads; 0 for an unknown type.
UINT PrimitiveVertexCount(D3DPRIMITIVETYPE type, UINT primitives);

} // namespace plat::d3d9
