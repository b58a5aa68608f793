// Which reader takes an image: DDS and BMP by their magic, TGA (which has none) otherwise.

#include "platform/d3dx9/Image.h"

#include <cstring>

namespace plat::d3dx9 {

namespace {

struct ImageReader
{
    const char* magic; // null: tried when no magic matched
    HRESULT (*read)(const BYTE* data, size_t size, bool pixels, Image& image);
};

const ImageReader kImageReaders[] = {
    {"DDS ", ReadDds},
    {"BM", ReadBmp},
    {nullptr, ReadTga},
};

} // namespace

HRESULT ReadImage(const BYTE* data, size_t size, bool pixels, Image& image)
{
    if (!data || size == 0)
        return D3DXERR_INVALIDDATA;
    for (const ImageReader& reader : kImageReaders) {
        if (reader.magic) {
            size_t length = std::strlen(reader.magic);
            if (size >= length && std::memcmp(data, reader.magic, length) == 0)
                return reader.read(data, size, pixels, image);
        }
    }
    for (const ImageReader& reader : kImageReaders) {
        if (!reader.magic)
            return reader.read(data, size, pixels, image);
    }
    return D3DXERR_INVALIDDATA;
}

} // namespace plat::d3dx9
