#pragma once
// The byte moves behind Clear, StretchRect, UpdateSurface, UpdateTexture and
// GetRenderTargetData. Rectangles are already checked against the images.

#include "platform/d3d9/ImageStorage.h"

namespace plat::d3d9 {

// Colour of every pixel of the rectangle (colour formats the codec knows; others are left).
void FillColour(ImageStorage& image, const RECT& rect, D3DCOLOR colour);
// Depth and/or stencil of every pixel of the rectangle (D3DCLEAR_ZBUFFER / D3DCLEAR_STENCIL).
void FillDepthStencil(ImageStorage& image, const RECT& rect, DWORD flags, float depth, DWORD stencil);
// Point-sampled copy from one rectangle to another, converting the pixel format when the two
// differ. False when a format cannot be converted (then nothing is written), or when block
// formats would have to be stretched.
bool StretchPixels(const ImageStorage& source, const RECT& sourceRect, ImageStorage& destination,
                   const RECT& destinationRect);
// Byte copy of a rectangle between two images of one format to (x, y); for DXT the rectangle
// and point lie on block edges.
void CopyPixels(const ImageStorage& source, const RECT& sourceRect, ImageStorage& destination, UINT x, UINT y);

} // namespace plat::d3d9
