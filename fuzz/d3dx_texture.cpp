// The D3DX stand-in's image readers with full pixel decoding: textures made from arbitrary
// file bytes (DDS, TGA, BMP), not only their image information. The input's first byte picks
// the kind (2D, cube or volume texture), the format asked for (the file's own, 32-bit,
// 16-bit, luminance), the levels (the file's, one, a full chain), the filter, the pool and a
// colour key; the rest is the file. A texture that is made has every level locked and read
// whole, and is released; the device must then hold no object of it.
//
// No allocation failure is injected here: texture creation allocates in the Direct3D device
// stand-in, which stands for the driver, and a failure there is not the readers' to handle.
// The readers' own decode and pixel conversion under allocation failure are the image reader
// targets' (dds_reader, tga_reader, bmp_reader, sgi_reader).

#include "fuzz/FuzzSupport.h"
#include "platform/testing/d3d9.h"

#include <d3dx9.h>

#include <cstdint>

namespace {

IDirect3DDevice9* FuzzDevice()
{
    namespace sim = plat::testing::d3d9;
    HWND hWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7100));
    sim::Reset();
    sim::SetLogCapacity(0);
    sim::SetClientSize(hWindow, 64, 32);
    IDirect3D9* pkDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!pkDirect3D)
        return nullptr;
    D3DPRESENT_PARAMETERS kParameters{};
    kParameters.BackBufferWidth = 64;
    kParameters.BackBufferHeight = 32;
    kParameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    kParameters.BackBufferCount = 1;
    kParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    kParameters.hDeviceWindow = hWindow;
    kParameters.Windowed = TRUE;
    IDirect3DDevice9* pkDevice = nullptr;
    if (FAILED(pkDirect3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWindow,
                                        D3DCREATE_HARDWARE_VERTEXPROCESSING, &kParameters, &pkDevice)))
        return nullptr;
    return pkDevice;
}

void FuzzReadLevels(IUnknown* pkTexture, UINT uiLevels, UINT uiFaces)
{
    for (UINT uiFace = 0; uiFace < uiFaces; ++uiFace) {
        for (UINT uiLevel = 0; uiLevel < uiLevels; ++uiLevel) {
            std::vector<BYTE> kBytes = plat::testing::d3d9::Bytes(pkTexture, uiLevel, uiFace);
            volatile BYTE ucSum = 0;
            for (BYTE ucByte : kBytes)
                ucSum = static_cast<BYTE>(ucSum + ucByte);
        }
    }
}

void FuzzMakeTexture(IDirect3DDevice9* pkDevice, uint8_t ucMode, const uint8_t* pucFile, UINT uiSize)
{
    static const D3DFORMAT s_aeFormats[4] = {D3DFMT_UNKNOWN, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_L8};
    static const UINT s_auiLevels[4] = {D3DX_DEFAULT, 1, 0, 3};
    static const DWORD s_adwFilters[2] = {D3DX_DEFAULT, D3DX_FILTER_NONE};
    D3DFORMAT eFormat = s_aeFormats[(ucMode >> 2) & 3];
    UINT uiLevels = s_auiLevels[(ucMode >> 4) & 3];
    DWORD dwFilter = s_adwFilters[(ucMode >> 6) & 1];
    D3DPOOL ePool = (ucMode & 0x80) ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
    D3DCOLOR kKey = (ucMode & 0x40) ? 0xFF000000 : 0;
    D3DXIMAGE_INFO kInfo = {};
    switch (ucMode & 3) {
    case 1: {
        FuzzReference<IDirect3DCubeTexture9> kCube;
        if (SUCCEEDED(D3DXCreateCubeTextureFromFileInMemoryEx(pkDevice, pucFile, uiSize, D3DX_DEFAULT, uiLevels, 0,
                                                              eFormat, ePool, dwFilter, D3DX_DEFAULT, kKey, &kInfo,
                                                              nullptr, kCube.Out())))
            FuzzReadLevels(kCube.Get(), kCube->GetLevelCount(), 6);
        break;
    }
    case 2: {
        FuzzReference<IDirect3DVolumeTexture9> kVolume;
        if (SUCCEEDED(D3DXCreateVolumeTextureFromFileInMemoryEx(pkDevice, pucFile, uiSize, D3DX_DEFAULT, D3DX_DEFAULT,
                                                                D3DX_DEFAULT, uiLevels, 0, eFormat, ePool, dwFilter,
                                                                D3DX_DEFAULT, kKey, &kInfo, nullptr, kVolume.Out())))
            FuzzReadLevels(kVolume.Get(), kVolume->GetLevelCount(), 1);
        break;
    }
    default: {
        FuzzReference<IDirect3DTexture9> kTexture;
        if (SUCCEEDED(D3DXCreateTextureFromFileInMemoryEx(pkDevice, pucFile, uiSize, D3DX_DEFAULT, D3DX_DEFAULT,
                                                          uiLevels, 0, eFormat, ePool, dwFilter, D3DX_DEFAULT, kKey,
                                                          &kInfo, nullptr, kTexture.Out()))) {
            if (kInfo.Width == 0 || kInfo.Height == 0)
                __builtin_trap(); // a texture from an image without a size
            FuzzReadLevels(kTexture.Get(), kTexture->GetLevelCount(), 1);
        }
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static IDirect3DDevice9* s_pkDevice = FuzzDevice();
    static const size_t s_stBaseline = plat::testing::d3d9::LiveObjects().size();
    if (!s_pkDevice)
        __builtin_trap();
    if (stSize < 1 || stSize > (4u << 20))
        return 0;
    FuzzMakeTexture(s_pkDevice, pucData[0], pucData + 1, static_cast<UINT>(stSize - 1));
    if (plat::testing::d3d9::LiveObjects().size() != s_stBaseline)
        __builtin_trap(); // a texture or level left behind
    // The device keeps the shells of what was released; let go, every input ends with the
    // blocks it began with, and the per-input leak check stays on.
    plat::testing::d3d9::DropReleasedObjects();
    return 0;
}
