/*
 * Holds the description and pixel memory of one volume level, which can be locked directly or
 * through its texture.
 */
#pragma once
// A level of a volume texture; it counts on its texture.

#include "platform/d3d9/ComObject.h"
#include "platform/d3d9/ImageStorage.h"

namespace plat::d3d9 {

class CallScope;

class Volume9 final : public ComObject<IDirect3DVolume9>
{
public:
    Volume9(Device9* device, const D3DVOLUME_DESC& desc, ObjectCore* container);

    // Until memory is allocated the storage is empty and LockWithin refuses.
    bool Allocate(UINT padding, BYTE fill);

    STDMETHODIMP GetDevice(IDirect3DDevice9** ppDevice) override;
    STDMETHODIMP GetContainer(REFIID riid, void** ppContainer) override;
    STDMETHODIMP GetDesc(D3DVOLUME_DESC* pDesc) override;
    STDMETHODIMP LockBox(D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags) override;
    STDMETHODIMP UnlockBox() override;

    bool Answers(REFIID iid) const override { return iid == IID_IDirect3DVolume9; }
    void Describe(ObjectInfo& info) override;

    // Both work on a record the caller has already opened, so they open none themselves.
    HRESULT LockWithin(CallScope& call, D3DLOCKED_BOX* locked, const D3DBOX* box, DWORD flags);
    HRESULT UnlockWithin(CallScope& call);

    const D3DVOLUME_DESC& Desc() const { return m_desc; }
    ImageStorage& Storage() { return m_storage; }

protected:
    void OnDestroy() override { m_storage.Free(); }

private:
    D3DVOLUME_DESC m_desc;
    // Not owned, and used without a null check, so it must be valid for as long as the level is in
    // use.
    ObjectCore* m_container;
    ImageStorage m_storage;
};

} // namespace plat::d3d9
