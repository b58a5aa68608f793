#pragma once
// Targa files: true-colour (15, 16, 24, 32 bits), greyscale (8, 16) and colour-mapped (8-bit
// indices) images, raw or run-length encoded, from either origin. A colour map becomes the
// image's palette, placed at the file's first index; an index outside the map refuses the file.

#include "engine/system/NiImageReaders.h"

class NiTGAReader : public NiImageReader
{
public:
    bool CanReadExtension(const char* pcExtension) const override;
    NiPixelDataPtr ReadImage(const unsigned char* pucData, size_t stSize) const override;
};
