#pragma once
// SGI image files: one to four channels of 8 bits (luminance, luminance and alpha, RGB, RGBA),
// verbatim or run-length encoded, rows stored from the bottom up.

#include "engine/system/NiImageReaders.h"

class NiSGIReader : public NiImageReader
{
public:
    bool CanReadExtension(const char* pcExtension) const override;
    NiPixelDataPtr ReadImage(const unsigned char* pucData, size_t stSize) const override;
};
