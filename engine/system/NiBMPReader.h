#pragma once
// Windows bitmap files: 8-bit palettised, 16-, 24- and 32-bit images (masked 16 and 32 bits
// too), stored bottom-up or top-down. 32-bit pixels without masks carry no alpha.

#include "engine/system/NiImageReaders.h"

class NiBMPReader : public NiImageReader
{
public:
    bool CanReadExtension(const char* pcExtension) const override;
    NiPixelDataPtr ReadImage(const unsigned char* pucData, size_t stSize) const override;
};
