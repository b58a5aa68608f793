#pragma once
// DirectDraw surface files: uncompressed colour, luminance, alpha and bump formats described
// by their masks, the float formats, DXT1/3/5 blocks (kept compressed), mipmap chains and full
// cube maps (six faces, each with its chain). Rows are read tightly packed.

#include "engine/system/NiImageReaders.h"

class NiDDSReader : public NiImageReader
{
public:
    bool CanReadExtension(const char* pcExtension) const override;
    NiPixelDataPtr ReadImage(const unsigned char* pucData, size_t stSize) const override;
};
