// The BMP image reader on arbitrary bytes: read as they are and, when they make an image,
// converted to 32-bit colour with a full mipmap chain and to 16-bit colour without; then read
// once more with one allocation failing part way. Every outcome must be a clean one: no crash,
// no overrun, and nothing left behind.

#include "engine/system/NiBMPReader.h"
#include "engine/system/NiMemory.h"

#include <cstdint>
#include <cstdlib>
#include <new>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const NiBMPReader s_kReader;
    int64_t llStart = NiMemoryLiveBlocks();
    {
        NiPixelDataPtr spData = s_kReader.ReadImage(data, size);
        if (spData) {
            NiImageReaders* pkReaders = NiImageReaders::GetInstance();
            pkReaders->ConvertPixelData(spData, NiPixelLayout::RGBA32, true);
            pkReaders->ConvertPixelData(spData, NiPixelLayout::R5G6B5, false);
        }
    }
    NiMemorySetFailAfter(static_cast<long>(size % 8));
    try {
        NiPixelDataPtr spData = s_kReader.ReadImage(data, size);
    } catch (const std::bad_alloc&) {
    }
    NiMemorySetFailAfter(-1);
    if (NiMemoryLiveBlocks() != llStart)
        std::abort();
    return 0;
}
