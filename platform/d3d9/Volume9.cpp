/*
 * Implements one level of a volume texture, with its description, its pixels and a reference count
 * shared with its container. LockBox and UnlockBox open a call record and pass it to LockWithin
 * and UnlockWithin, which hold the checks and also serve the volume texture with a record of its
 * own. A lock stays open in the storage until it is unlocked, and a second one is refused
 * meanwhile.
 */
#include "platform/d3d9/Volume9.h"

#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/World.h"

namespace plat::d3d9 {

using testing::d3d9::Method;

Volume9::Volume9(Device9* device, const D3DVOLUME_DESC& desc, ObjectCore* container)
    : ComObject(ObjectKind::Volume, device), m_desc(desc), m_container(container)
{
    // From here on, references to the level count on the container.
    ShareCountOf(m_container);
}

bool Volume9::Allocate(UINT padding, BYTE fill)
{
    return m_storage.Allocate(m_desc.Format, m_desc.Width, m_desc.Height, m_desc.Depth, padding, fill);
}

void Volume9::Describe(ObjectInfo& info)
{
    ObjectCore::Describe(info);
    info.container = m_container->Unknown();
    info.pool = m_desc.Pool;
    info.usage = m_desc.Usage;
    info.format = m_desc.Format;
    info.width = m_desc.Width;
    info.height = m_desc.Height;
    info.depth = m_desc.Depth;
    info.levels = 1;
    info.size = static_cast<UINT>(m_storage.Size());
}

HRESULT Volume9::GetDevice(IDirect3DDevice9** ppDevice)
{
    CallScope call(Method::GetDevice, this, {Word(ppDevice)});
    if (!ppDevice)
        return call.Refuse("null out-pointer");
    *ppDevice = nullptr;
    if (call.Stopped())
        return call.Result();
    *ppDevice = Device()->HandOut();
    return call.Return(D3D_OK);
}

HRESULT Volume9::GetContainer(REFIID riid, void** ppContainer)
{
    CallScope call(Method::GetContainer, this, {riid.Data1, Word(ppContainer)});
    if (!ppContainer)
        return call.Refuse("null out-pointer");
    *ppContainer = nullptr;
    if (call.Stopped())
        return call.Result();
    // IUnknown is tested apart because the container's Answers need not list it.
    if (riid != IID_IUnknown && !m_container->Answers(riid))
        return call.Return(E_NOINTERFACE);
    // The caller receives a reference of its own and has to release it.
    m_container->AddRefExternal();
    *ppContainer = m_container->Unknown();
    return call.Return(D3D_OK);
}

HRESULT Volume9::GetDesc(D3DVOLUME_DESC* pDesc)
{
    CallScope call(Method::GetDesc, this, {Word(pDesc)});
    if (!pDesc)
        return call.Refuse("null description");
    if (call.Stopped())
        return call.Result();
    *pDesc = m_desc;
    return call.Return(D3D_OK);
}

HRESULT Volume9::LockBox(D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags)
{
    CallScope call(Method::LockBox, this, {Word(pLockedVolume), Word(pBox), Flags});
    if (pBox) {
        for (UINT edge : {pBox->Left, pBox->Top, pBox->Right, pBox->Bottom, pBox->Front, pBox->Back})
            call.AddArg(edge);
    }
    return LockWithin(call, pLockedVolume, pBox, Flags);
}

HRESULT Volume9::UnlockBox()
{
    CallScope call(Method::UnlockBox, this, {});
    return UnlockWithin(call);
}

HRESULT Volume9::LockWithin(CallScope& call, D3DLOCKED_BOX* locked, const D3DBOX* box, DWORD flags)
{
    if (!locked)
        return call.Refuse("null D3DLOCKED_BOX");
    // Cleared ahead of the checks below, so that a lock that fails leaves no stale pointer or
    // pitch with the caller.
    locked->pBits = nullptr;
    locked->RowPitch = 0;
    locked->SlicePitch = 0;
    if (call.Stopped())
        return call.Result();
    if (m_storage.Empty())
        return call.Refuse("the volume has no memory");
    if (m_storage.Locked())
        return call.Refuse("the volume is already locked");
    if (m_desc.Pool == D3DPOOL_DEFAULT && !(m_desc.Usage & D3DUSAGE_DYNAMIC))
        return call.Refuse("a default-pool volume without D3DUSAGE_DYNAMIC cannot be locked");
    // Unlike Refuse, Reject may let the call go on: the lock is given up only when it returns
    // true.
    if ((flags & D3DLOCK_DISCARD) && !(m_desc.Usage & D3DUSAGE_DYNAMIC) &&
        call.Reject("D3DLOCK_DISCARD on a volume without D3DUSAGE_DYNAMIC"))
        return call.Result();
    // Without a box the whole volume is locked.
    D3DBOX region = m_storage.Whole();
    if (box) {
        region = *box;
        // The box is checked before the storage is locked, so a refused box leaves the volume
        // unlocked.
        if (!m_storage.BoxInside(region))
            return call.Refuse("lock box outside the volume, empty, or off the 4x4 blocks");
    }
    locked->pBits = m_storage.Lock(region, flags, World::Instance().Options().fillByte);
    locked->RowPitch = static_cast<INT>(m_storage.Pitch());
    locked->SlicePitch = static_cast<INT>(m_storage.SlicePitch());
    return call.Return(D3D_OK);
}

HRESULT Volume9::UnlockWithin(CallScope& call)
{
    if (call.Stopped())
        return call.Result();
    if (!m_storage.Locked())
        return call.Refuse("the volume is not locked");
    // A false result means that a read-only lock was written through. That is noted on the record,
    // and the unlock still succeeds.
    if (!m_storage.Unlock())
        call.Note("bytes were written through a D3DLOCK_READONLY lock");
    return call.Return(D3D_OK);
}

} // namespace plat::d3d9
