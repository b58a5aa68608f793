// The SGI image reader on arbitrary bytes: read as they are and, when they make an image,
// converted to 32-bit colour with a full mipmap chain and to 16-bit colour without. The whole
// operation (decode and pixel conversion together) runs again with one allocation failing and
// with all from one on failing, engine hooks and heap alike. Every outcome must be a clean
// one: no crash, no overrun, and nothing left behind.

#include "engine/system/NiSGIReader.h"
#include "fuzz/FuzzEngine.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const NiSGIReader s_kReader;
    int64_t llStart = NiMemoryLiveBlocks();
    FuzzEngineSweep(FuzzHash(data, size), [&](bool) {
        NiPixelDataPtr spData = s_kReader.ReadImage(data, size);
        if (spData) {
            NiImageReaders* pkReaders = NiImageReaders::GetInstance();
            pkReaders->ConvertPixelData(spData, NiPixelLayout::RGBA32, true);
            pkReaders->ConvertPixelData(spData, NiPixelLayout::R5G6B5, false);
        }
    });
    if (NiMemoryLiveBlocks() != llStart)
        __builtin_trap();
    return 0;
}
