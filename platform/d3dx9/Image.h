#pragma once
// An image as a reader made it: the file's description and the pixels of every face and
// level, rows packed (a row of a block format is a row of 4x4 blocks).

#include <d3dx9tex.h>

#include <vector>

namespace plat::d3dx9 {

struct ImageLevel
{
    UINT width = 0;
    UINT height = 0;
    UINT depth = 1;
    std::vector<BYTE> bytes; // slices one after the other
};

struct Image
{
    D3DXIMAGE_INFO info{}; // Format: the file's own pixel format
    // The format of the bytes: the file's for DDS; A8R8G8B8 for what TGA and BMP readers decode.
    D3DFORMAT format = D3DFMT_UNKNOWN;
    UINT faces = 1;
    std::vector<ImageLevel> levels; // [face * info.MipLevels + level]

    ImageLevel& Level(UINT face, UINT level) { return levels[face * info.MipLevels + level]; }
    const ImageLevel& Level(UINT face, UINT level) const { return levels[face * info.MipLevels + level]; }
};

// The largest width, height or depth the readers take.
inline constexpr UINT kLargestImageSide = 16384;

// The image in the bytes, or D3DXERR_INVALIDDATA for anything the readers do not take whole.
// With pixels false only the description is filled in.
HRESULT ReadImage(const BYTE* data, size_t size, bool pixels, Image& image);

// The readers behind ReadImage, each for its own format.
HRESULT ReadDds(const BYTE* data, size_t size, bool pixels, Image& image);
HRESULT ReadTga(const BYTE* data, size_t size, bool pixels, Image& image);
HRESULT ReadBmp(const BYTE* data, size_t size, bool pixels, Image& image);

} // namespace plat::d3dx9
