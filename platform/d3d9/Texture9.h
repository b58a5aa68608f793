/*
 * Joins the IDirect3DTexture9 interface to the level handling of TextureCore, whose methods open
 * the call scope and check the arguments. Construction makes no levels; TextureCore::Build does
 * that.
 */
#pragma once
// A 2D texture: its levels are surfaces that count on it.

#include "platform/d3d9/ComObject.h"
#include "platform/d3d9/TextureCore.h"

namespace plat::d3d9 {

class Texture9 final : public ComObject<IDirect3DTexture9, TextureCore>
{
public:
    explicit Texture9(Device9* device) : ComObject(ObjectKind::Texture, device) {}

    STDMETHODIMP GetDevice(IDirect3DDevice9** ppDevice) override { return GetDeviceOf(ppDevice); }
    STDMETHODIMP_(D3DRESOURCETYPE) GetType() override { return GetTypeOf(); }
    STDMETHODIMP_(DWORD) GetLevelCount() override { return GetLevelCountOf(); }
    STDMETHODIMP GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override { return GetLevelDescOf(Level, pDesc); }
    STDMETHODIMP GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel) override;
    STDMETHODIMP LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
    // The face must be the one LockRect passes, or the unlock would look up a different surface.
    STDMETHODIMP UnlockRect(UINT Level) override { return UnlockLevelOf(0, Level); }

    bool Answers(REFIID iid) const override;
};

} // namespace plat::d3d9
