#pragma once
// Pixels of the colour formats as four floats (r, g, b, a in 0..1), so that Clear can write a
// colour into any of them and StretchRect can convert between them. Depth and stencil values
// have their own encoding.

#include <d3d9.h>

namespace plat::d3d9 {

struct Rgba
{
    float r, g, b, a;
};

// Formats the two functions below handle (the RGB, alpha, luminance and float formats).
bool CanConvertPixels(D3DFORMAT format);
Rgba DecodePixel(D3DFORMAT format, const BYTE* pixel);
void EncodePixel(D3DFORMAT format, const Rgba& colour, BYTE* pixel);
Rgba ColourToRgba(D3DCOLOR colour);

// The 32-bit BGRA formats, whose bytes are GL's BGRA bytes and hold a D3DCOLOR as it stands (the unused byte of
// X8R8G8B8 reads as opaque): what EncodePixel(format, ColourToRgba(colour)) writes and DecodePixel reads for them,
// without the trip through floats. A frame's clears go through here.
inline bool IsColour8888(D3DFORMAT format)
{
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
}
inline D3DCOLOR Colour8888(D3DFORMAT format, D3DCOLOR colour)
{
    return format == D3DFMT_X8R8G8B8 ? colour | 0xFF000000u : colour;
}

// Writes depth and/or stencil into one pixel of a depth format, keeping the other part.
void EncodeDepthStencil(D3DFORMAT format, bool writeDepth, float depth, bool writeStencil, DWORD stencil, BYTE* pixel);

} // namespace plat::d3d9
