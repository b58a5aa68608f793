/*
 * Declares the cube texture as a thin layer: ComObject gives it IUnknown, and TextureCore holds
 * the levels and does the work. The interface methods forward to TextureCore's "Of" methods, and
 * those that name a face pass it along with the level.
 */
#pragma once
// A cube texture: six faces of levels, each a surface that counts on the cube.

#include "platform/d3d9/ComObject.h"
#include "platform/d3d9/TextureCore.h"

namespace plat::d3d9 {

class CubeTexture9 final : public ComObject<IDirect3DCubeTexture9, TextureCore>
{
public:
    // The arguments reach TextureCore through the constructors ComObject inherits; the kind is
    // what code walking live objects switches on.
    explicit CubeTexture9(Device9* device) : ComObject(ObjectKind::CubeTexture, device) {}

    STDMETHODIMP GetDevice(IDirect3DDevice9** ppDevice) override { return GetDeviceOf(ppDevice); }
    STDMETHODIMP_(D3DRESOURCETYPE) GetType() override { return GetTypeOf(); }
    STDMETHODIMP_(DWORD) GetLevelCount() override { return GetLevelCountOf(); }
    STDMETHODIMP GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override { return GetLevelDescOf(Level, pDesc); }
    STDMETHODIMP GetCubeMapSurface(D3DCUBEMAP_FACES FaceType, UINT Level,
                                   IDirect3DSurface9** ppCubeMapSurface) override;
    STDMETHODIMP LockRect(D3DCUBEMAP_FACES FaceType, UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect,
                          DWORD Flags) override;
    STDMETHODIMP UnlockRect(D3DCUBEMAP_FACES FaceType, UINT Level) override;

    bool Answers(REFIID iid) const override;
};

} // namespace plat::d3d9
