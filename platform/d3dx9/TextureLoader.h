#pragma once
// Textures of every kind made from a read image on a device, as the D3DX texture functions
// describe (d3dx9tex.h): choosing format, size and levels from the image, the request and what
// the device has, converting the pixels and writing every level.

#include "platform/d3dx9/Image.h"

#include <string>

namespace plat::d3dx9 {

struct TextureRequest
{
    UINT width = D3DX_DEFAULT;
    UINT height = D3DX_DEFAULT;
    UINT depth = D3DX_DEFAULT;
    UINT levels = D3DX_DEFAULT;
    DWORD usage = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    D3DPOOL pool = D3DPOOL_MANAGED;
    DWORD filter = D3DX_DEFAULT;
    DWORD mipFilter = D3DX_DEFAULT;
    D3DCOLOR colorKey = 0;
};

// The image in a file (path empty: in memory), after the steering's failing loads are asked.
HRESULT LoadImageBytes(const std::string& path, const void* data, size_t size, bool pixels, Image& image);

HRESULT MakeTexture(IDirect3DDevice9* device, const Image& image, const TextureRequest& request,
                    IDirect3DTexture9** texture);
HRESULT MakeCubeTexture(IDirect3DDevice9* device, const Image& image, const TextureRequest& request,
                        IDirect3DCubeTexture9** texture);
HRESULT MakeVolumeTexture(IDirect3DDevice9* device, const Image& image, const TextureRequest& request,
                          IDirect3DVolumeTexture9** texture);

} // namespace plat::d3dx9
