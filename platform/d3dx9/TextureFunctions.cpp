// The D3DX image-information and texture-creation entry points.

#include "platform/d3dx9/FileBytes.h"
#include "platform/d3dx9/TextureLoader.h"

#include <d3dx9tex.h>

#include <optional>
#include <string>

using plat::d3dx9::Image;
using plat::d3dx9::LoadImageBytes;
using plat::d3dx9::TextureRequest;

namespace {

// The path of a wide file name; nothing when it is null or not valid UTF-16.
std::optional<std::string> WidePath(LPCWSTR path)
{
    // Keeps a failed conversion apart from an empty result, so each caller decides: the
    // image-information function refuses both itself, while the texture functions turn the failure
    // into an empty path and leave the refusal to LoadTexture.
    return plat::d3dx9::NarrowPath(path);
}

// Shared by the three image-information functions. It reads with pixels set to false, since only
// image.info is wanted, and takes either a path or, when the path is empty, a block of memory.
HRESULT ImageInfo(const std::string& path, LPCVOID data, UINT size, D3DXIMAGE_INFO* info)
{
    // Tested before the read, so a call with nowhere to put the answer doesn't open the file.
    if (!info)
        return D3DERR_INVALIDCALL;
    Image image;
    HRESULT result = LoadImageBytes(path, data, size, false, image);
    // The caller's structure is written only on success; after a failed read it keeps what it held
    // before.
    if (SUCCEEDED(result))
        *info = image.info;
    return result;
}

// Packs the loose D3DX arguments into one request without interpreting them; D3DX_DEFAULT and the
// other special values are resolved later, in MakePlan. The first four parameters are all UINT, so
// the compiler will not notice two of them swapped at a call: the order is width, height, depth,
// levels.
TextureRequest RequestOf(UINT width, UINT height, UINT depth, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                         DWORD filter, DWORD mipFilter, D3DCOLOR colorKey)
{
    TextureRequest request;
    request.width = width;
    request.height = height;
    request.depth = depth;
    request.levels = levels;
    request.usage = usage;
    request.format = format;
    request.pool = pool;
    request.filter = filter;
    request.mipFilter = mipFilter;
    request.colorKey = colorKey;
    return request;
}

// The common path of the texture-creating functions: check the arguments, read the image with its
// pixels, report its information, then hand over to make. Texture is deduced from the output
// pointer, so make has to be the maker for that same interface, for example MakeCubeTexture for an
// IDirect3DCubeTexture9.
template <class Texture, class Make>
HRESULT LoadTexture(LPDIRECT3DDEVICE9 device, const std::string& path, LPCVOID data, UINT size,
                    const TextureRequest& request, D3DXIMAGE_INFO* info, Texture** texture, Make make)
{
    // Comes first because the next statement writes through the pointer. From then on each failure
    // leaves null in the caller's variable and not a stale pointer.
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    // An empty path means that the source is memory, which then needs both a pointer and a size.
    // The file functions pass null and 0 for these, so a null, empty or unconvertible file name
    // also ends here: "" with null data gives D3DERR_INVALIDCALL.
    if (!device || (path.empty() && (!data || size == 0)))
        return D3DERR_INVALIDCALL;
    Image image;
    // Pixels are asked for here, unlike in ImageInfo, because the makers copy or convert the level
    // bytes.
    HRESULT result = LoadImageBytes(path, data, size, true, image);
    if (FAILED(result))
        return result;
    // Filled before the texture is made, so the caller has the information even when make fails.
    // It describes the file and not the texture, whose size and format may differ.
    if (info)
        *info = image.info;
    return make(device, image, request, texture);
}

// The request behind the functions without an Ex form. Sizes come from the file, the managed pool
// lets the texture be locked and filled directly, and a colour key of 0 switches keying off. Depth
// is left at the default too, so that a volume keeps the depth of its file.
const TextureRequest kShortFormRequest = RequestOf(D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                   D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0);

} // namespace

HRESULT WINAPI D3DXGetImageInfoFromFileA(LPCSTR pSrcFile, D3DXIMAGE_INFO* pSrcInfo)
{
    // An empty path would be taken for an in-memory load further down, so it is refused here
    // together with null.
    if (!pSrcFile || !*pSrcFile)
        return D3DERR_INVALIDCALL;
    return ImageInfo(pSrcFile, nullptr, 0, pSrcInfo);
}

HRESULT WINAPI D3DXGetImageInfoFromFileW(LPCWSTR pSrcFile, D3DXIMAGE_INFO* pSrcInfo)
{
    std::optional<std::string> path = WidePath(pSrcFile);
    // The optional is tested before it is dereferenced; a failed conversion and an empty name give
    // the same error.
    if (!path || path->empty())
        return D3DERR_INVALIDCALL;
    return ImageInfo(*path, nullptr, 0, pSrcInfo);
}

HRESULT WINAPI D3DXGetImageInfoFromFileInMemory(LPCVOID pSrcData, UINT SrcDataSize, D3DXIMAGE_INFO* pSrcInfo)
{
    // Both are required, because the empty path passed on below makes this block the only source.
    if (!pSrcData || SrcDataSize == 0)
        return D3DERR_INVALIDCALL;
    return ImageInfo(std::string(), pSrcData, SrcDataSize, pSrcInfo);
}

HRESULT WINAPI D3DXCreateTextureFromFileA(LPDIRECT3DDEVICE9 pDevice, LPCSTR pSrcFile, LPDIRECT3DTEXTURE9* ppTexture)
{
    // A null name becomes "" because a std::string must not be built from a null pointer.
    // LoadTexture refuses the empty path, but only after it has set the output to null.
    return LoadTexture(pDevice, pSrcFile ? pSrcFile : "", nullptr, 0, kShortFormRequest, nullptr, ppTexture,
                       plat::d3dx9::MakeTexture);
}

HRESULT WINAPI D3DXCreateTextureFromFileW(LPDIRECT3DDEVICE9 pDevice, LPCWSTR pSrcFile, LPDIRECT3DTEXTURE9* ppTexture)
{
    std::optional<std::string> path = WidePath(pSrcFile);
    // A name that could not be converted is passed as "", which LoadTexture answers with
    // D3DERR_INVALIDCALL.
    return LoadTexture(pDevice, path ? *path : "", nullptr, 0, kShortFormRequest, nullptr, ppTexture,
                       plat::d3dx9::MakeTexture);
}

HRESULT WINAPI D3DXCreateTextureFromFileExA(LPDIRECT3DDEVICE9 pDevice, LPCSTR pSrcFile, UINT Width, UINT Height,
                                            UINT MipLevels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, DWORD Filter,
                                            DWORD MipFilter, D3DCOLOR ColorKey, D3DXIMAGE_INFO* pSrcInfo, PALETTEENTRY*,
                                            LPDIRECT3DTEXTURE9* ppTexture)
{
    // The depth of 1 only fills the slot: MakePlan looks at the requested depth for volume
    // textures alone.
    TextureRequest request = RequestOf(Width, Height, 1, MipLevels, Usage, Format, Pool, Filter, MipFilter, ColorKey);
    return LoadTexture(pDevice, pSrcFile ? pSrcFile : "", nullptr, 0, request, pSrcInfo, ppTexture,
                       plat::d3dx9::MakeTexture);
}

HRESULT WINAPI D3DXCreateTextureFromFileExW(LPDIRECT3DDEVICE9 pDevice, LPCWSTR pSrcFile, UINT Width, UINT Height,
                                            UINT MipLevels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, DWORD Filter,
                                            DWORD MipFilter, D3DCOLOR ColorKey, D3DXIMAGE_INFO* pSrcInfo, PALETTEENTRY*,
                                            LPDIRECT3DTEXTURE9* ppTexture)
{
    std::optional<std::string> path = WidePath(pSrcFile);
    TextureRequest request = RequestOf(Width, Height, 1, MipLevels, Usage, Format, Pool, Filter, MipFilter, ColorKey);
    // The request is built even when the name did not convert; LoadTexture stops on the empty path
    // before using it.
    return LoadTexture(pDevice, path ? *path : "", nullptr, 0, request, pSrcInfo, ppTexture, plat::d3dx9::MakeTexture);
}

HRESULT WINAPI D3DXCreateTextureFromFileInMemory(LPDIRECT3DDEVICE9 pDevice, LPCVOID pSrcData, UINT SrcDataSize,
                                                 LPDIRECT3DTEXTURE9* ppTexture)
{
    // The empty string selects the memory branch in LoadImageBytes, so data and size are what gets
    // read.
    return LoadTexture(pDevice, std::string(), pSrcData, SrcDataSize, kShortFormRequest, nullptr, ppTexture,
                       plat::d3dx9::MakeTexture);
}

HRESULT WINAPI D3DXCreateTextureFromFileInMemoryEx(LPDIRECT3DDEVICE9 pDevice, LPCVOID pSrcData, UINT SrcDataSize,
                                                   UINT Width, UINT Height, UINT MipLevels, DWORD Usage,
                                                   D3DFORMAT Format, D3DPOOL Pool, DWORD Filter, DWORD MipFilter,
                                                   D3DCOLOR ColorKey, D3DXIMAGE_INFO* pSrcInfo, PALETTEENTRY*,
                                                   LPDIRECT3DTEXTURE9* ppTexture)
{
    TextureRequest request = RequestOf(Width, Height, 1, MipLevels, Usage, Format, Pool, Filter, MipFilter, ColorKey);
    return LoadTexture(pDevice, std::string(), pSrcData, SrcDataSize, request, pSrcInfo, ppTexture,
                       plat::d3dx9::MakeTexture);
}

HRESULT WINAPI D3DXCreateCubeTextureFromFileA(LPDIRECT3DDEVICE9 pDevice, LPCSTR pSrcFile,
                                              LPDIRECT3DCUBETEXTURE9* ppCubeTexture)
{
    // The image must itself be a cube map. MakeCubeTexture answers a flat picture with
    // D3DXERR_INVALIDDATA, after the file has been read.
    return LoadTexture(pDevice, pSrcFile ? pSrcFile : "", nullptr, 0, kShortFormRequest, nullptr, ppCubeTexture,
                       plat::d3dx9::MakeCubeTexture);
}

HRESULT WINAPI D3DXCreateCubeTextureFromFileW(LPDIRECT3DDEVICE9 pDevice, LPCWSTR pSrcFile,
                                              LPDIRECT3DCUBETEXTURE9* ppCubeTexture)
{
    std::optional<std::string> path = WidePath(pSrcFile);
    return LoadTexture(pDevice, path ? *path : "", nullptr, 0, kShortFormRequest, nullptr, ppCubeTexture,
                       plat::d3dx9::MakeCubeTexture);
}

HRESULT WINAPI D3DXCreateCubeTextureFromFileInMemory(LPDIRECT3DDEVICE9 pDevice, LPCVOID pSrcData, UINT SrcDataSize,
                                                     LPDIRECT3DCUBETEXTURE9* ppCubeTexture)
{
    return LoadTexture(pDevice, std::string(), pSrcData, SrcDataSize, kShortFormRequest, nullptr, ppCubeTexture,
                       plat::d3dx9::MakeCubeTexture);
}

HRESULT WINAPI D3DXCreateCubeTextureFromFileInMemoryEx(LPDIRECT3DDEVICE9 pDevice, LPCVOID pSrcData, UINT SrcDataSize,
                                                       UINT Size, UINT MipLevels, DWORD Usage, D3DFORMAT Format,
                                                       D3DPOOL Pool, DWORD Filter, DWORD MipFilter, D3DCOLOR ColorKey,
                                                       D3DXIMAGE_INFO* pSrcInfo, PALETTEENTRY*,
                                                       LPDIRECT3DCUBETEXTURE9* ppCubeTexture)
{
    // Faces are square, so Size serves as both width and height; MakePlan also sets the height to
    // the width for cubes.
    TextureRequest request = RequestOf(Size, Size, 1, MipLevels, Usage, Format, Pool, Filter, MipFilter, ColorKey);
    return LoadTexture(pDevice, std::string(), pSrcData, SrcDataSize, request, pSrcInfo, ppCubeTexture,
                       plat::d3dx9::MakeCubeTexture);
}

HRESULT WINAPI D3DXCreateVolumeTextureFromFileA(LPDIRECT3DDEVICE9 pDevice, LPCSTR pSrcFile,
                                                LPDIRECT3DVOLUMETEXTURE9* ppVolumeTexture)
{
    // A flat picture is accepted here as well and gives a volume with the depth of the image; only
    // a cube map is refused by MakeVolumeTexture.
    return LoadTexture(pDevice, pSrcFile ? pSrcFile : "", nullptr, 0, kShortFormRequest, nullptr, ppVolumeTexture,
                       plat::d3dx9::MakeVolumeTexture);
}

HRESULT WINAPI D3DXCreateVolumeTextureFromFileW(LPDIRECT3DDEVICE9 pDevice, LPCWSTR pSrcFile,
                                                LPDIRECT3DVOLUMETEXTURE9* ppVolumeTexture)
{
    std::optional<std::string> path = WidePath(pSrcFile);
    return LoadTexture(pDevice, path ? *path : "", nullptr, 0, kShortFormRequest, nullptr, ppVolumeTexture,
                       plat::d3dx9::MakeVolumeTexture);
}

HRESULT WINAPI D3DXCreateVolumeTextureFromFileInMemory(LPDIRECT3DDEVICE9 pDevice, LPCVOID pSrcData, UINT SrcDataSize,
                                                       LPDIRECT3DVOLUMETEXTURE9* ppVolumeTexture)
{
    return LoadTexture(pDevice, std::string(), pSrcData, SrcDataSize, kShortFormRequest, nullptr, ppVolumeTexture,
                       plat::d3dx9::MakeVolumeTexture);
}

HRESULT WINAPI D3DXCreateVolumeTextureFromFileInMemoryEx(LPDIRECT3DDEVICE9 pDevice, LPCVOID pSrcData, UINT SrcDataSize,
                                                         UINT Width, UINT Height, UINT Depth, UINT MipLevels,
                                                         DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, DWORD Filter,
                                                         DWORD MipFilter, D3DCOLOR ColorKey, D3DXIMAGE_INFO* pSrcInfo,
                                                         PALETTEENTRY*, LPDIRECT3DVOLUMETEXTURE9* ppVolumeTexture)
{
    // The one request in which the caller's depth counts. Volumes are not resized, so a Width,
    // Height or Depth that differs from the file's size after skipped levels ends in
    // D3DERR_NOTAVAILABLE; 0 or D3DX_DEFAULT takes the file's value.
    TextureRequest request =
        RequestOf(Width, Height, Depth, MipLevels, Usage, Format, Pool, Filter, MipFilter, ColorKey);
    return LoadTexture(pDevice, std::string(), pSrcData, SrcDataSize, request, pSrcInfo, ppVolumeTexture,
                       plat::d3dx9::MakeVolumeTexture);
}
