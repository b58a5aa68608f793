#pragma once
// Pixel work on images held as 0xAARRGGBB values: conversion from and to stored rows, size
// changes, mip levels and colour keys.

#include "platform/d3dx9/Image.h"

#include <vector>

namespace plat::d3dx9 {

struct ArgbImage
{
    UINT width = 0;
    UINT height = 0;
    std::vector<DWORD> pixels; // row by row

    DWORD& At(UINT x, UINT y) { return pixels[static_cast<size_t>(y) * width + x]; }
    DWORD At(UINT x, UINT y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Packed rows of a convertible format to pixels, and back.
ArgbImage DecodeRows(const BYTE* bytes, UINT width, UINT height, D3DFORMAT format);
std::vector<BYTE> EncodeRows(const ArgbImage& image, D3DFORMAT format);

// A new size: point sampling, or (crop) the overlap kept and the rest transparent black.
ArgbImage Resized(const ArgbImage& image, UINT width, UINT height, bool crop);
// The next mip level: each pixel the mean of the 2x2 (or fewer, at an odd edge) it covers.
ArgbImage NextLevel(const ArgbImage& image);
// Pixels equal to the key become transparent black; a key of 0 changes nothing.
void ApplyColourKey(ArgbImage& image, D3DCOLOR key);
bool HasTransparency(const ArgbImage& image);

} // namespace plat::d3dx9
