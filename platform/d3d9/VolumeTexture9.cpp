/*
 * Answers level queries for a volume texture and passes box locks on to the level concerned. The
 * methods open the call record on the texture and look the level up, where null means out of
 * range; locking and unlocking then hand that same record to the volume.
 */
#include "platform/d3d9/VolumeTexture9.h"

#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/Volume9.h"

namespace plat::d3d9 {

using testing::d3d9::Method;

HRESULT VolumeTexture9::GetLevelDesc(UINT Level, D3DVOLUME_DESC* pDesc)
{
    CallScope call(Method::GetLevelDesc, this, {Level, Word(pDesc)});
    if (!pDesc)
        return call.Refuse("null description");
    if (call.Stopped())
        return call.Result();
    Volume9* volume = VolumeLevel(Level);
    if (!volume)
        return call.Refuse("level out of range");
    *pDesc = volume->Desc();
    return call.Return(D3D_OK);
}

HRESULT VolumeTexture9::GetVolumeLevel(UINT Level, IDirect3DVolume9** ppVolumeLevel)
{
    CallScope call(Method::GetVolumeLevel, this, {Level, Word(ppVolumeLevel)});
    if (!ppVolumeLevel)
        return call.Refuse("null out-pointer");
    *ppVolumeLevel = nullptr;
    if (call.Stopped())
        return call.Result();
    Volume9* volume = VolumeLevel(Level);
    if (!volume)
        return call.Refuse("level out of range");
    // The level goes out with a reference that the caller must release.
    volume->AddRefExternal();
    *ppVolumeLevel = volume;
    return call.Return(D3D_OK);
}

HRESULT VolumeTexture9::LockBox(UINT Level, D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags)
{
    CallScope call(Method::LockBox, this, {Level, Word(pLockedVolume), Word(pBox), Flags});
    if (pBox) {
        for (UINT edge : {pBox->Left, pBox->Top, pBox->Right, pBox->Bottom, pBox->Front, pBox->Back})
            call.AddArg(edge);
    }
    Volume9* volume = VolumeLevel(Level);
    if (!volume) {
        // LockWithin clears this struct for a level that exists; with no level to ask, it is
        // cleared here.
        if (pLockedVolume)
            *pLockedVolume = D3DLOCKED_BOX{0, 0, nullptr};
        return call.Refuse("level out of range");
    }
    // The null check on the struct and the stop check are left to LockWithin.
    return volume->LockWithin(call, pLockedVolume, pBox, Flags);
}

HRESULT VolumeTexture9::UnlockBox(UINT Level)
{
    CallScope call(Method::UnlockBox, this, {Level});
    Volume9* volume = VolumeLevel(Level);
    if (!volume)
        return call.Refuse("level out of range");
    return volume->UnlockWithin(call);
}

// The base interfaces are listed as well, since a query may name them.
bool VolumeTexture9::Answers(REFIID iid) const
{
    return iid == IID_IDirect3DVolumeTexture9 || iid == IID_IDirect3DBaseTexture9 || iid == IID_IDirect3DResource9;
}

} // namespace plat::d3d9
