/*
 * Joins the volume texture interface to the shared texture code: device, type and level count come
 * from there, while the methods that deal in volumes instead of surfaces are written for this
 * class.
 */
#pragma once
// A volume texture: its levels are volumes that count on it.

#include "platform/d3d9/ComObject.h"
#include "platform/d3d9/TextureCore.h"

namespace plat::d3d9 {

class VolumeTexture9 final : public ComObject<IDirect3DVolumeTexture9, TextureCore>
{
public:
    // The texture starts with no levels; TextureCore::Build makes them.
    explicit VolumeTexture9(Device9* device) : ComObject(ObjectKind::VolumeTexture, device) {}

    STDMETHODIMP GetDevice(IDirect3DDevice9** ppDevice) override { return GetDeviceOf(ppDevice); }
    STDMETHODIMP_(D3DRESOURCETYPE) GetType() override { return GetTypeOf(); }
    STDMETHODIMP_(DWORD) GetLevelCount() override { return GetLevelCountOf(); }
    STDMETHODIMP GetLevelDesc(UINT Level, D3DVOLUME_DESC* pDesc) override;
    STDMETHODIMP GetVolumeLevel(UINT Level, IDirect3DVolume9** ppVolumeLevel) override;
    STDMETHODIMP LockBox(UINT Level, D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags) override;
    STDMETHODIMP UnlockBox(UINT Level) override;

    bool Answers(REFIID iid) const override;
};

} // namespace plat::d3d9
