// The stand-in's image parsers (DDS, TGA, BMP) on arbitrary bytes: asking for the image
// information must either describe an image or refuse the bytes, never read past them.

#include <d3dx9.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    D3DXIMAGE_INFO kInfo = {};
    HRESULT hr = D3DXGetImageInfoFromFileInMemory(data, static_cast<UINT>(size), &kInfo);
    if (SUCCEEDED(hr) && (kInfo.Width == 0 || kInfo.Height == 0))
        __builtin_trap(); // an image that was accepted has a size
    return 0;
}
