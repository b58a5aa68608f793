/*
 * Keeps the bytes of one image together with its Direct3D description, and answers the surface
 * calls on it. Construction takes no memory: Allocate has to succeed before a lock can. A COM
 * method opens a CallScope with its arguments, and that scope decides what the call returns.
 * LockRect and UnlockRect leave the work to LockWithin and UnlockWithin, which take an open scope,
 * so a texture can lock its level under its own call. One lock at a time is held in the storage,
 * and it must be ended before the next.
 */
#include "platform/d3d9/Surface9.h"

#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Formats.h"
#include "platform/d3d9/World.h"

namespace plat::d3d9 {

using testing::d3d9::Method;

namespace {

// LockWithin reports bits outside this set as unknown. Being listed here means that a flag is
// accepted, not that this class acts on it.
constexpr DWORD kKnownLockFlags = D3DLOCK_READONLY | D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE | D3DLOCK_NOSYSLOCK |
                                  D3DLOCK_DONOTWAIT | D3DLOCK_NO_DIRTY_UPDATE;

} // namespace

Surface9::Surface9(Device9* device, SurfaceRole role, const D3DSURFACE_DESC& desc, bool lockable, ObjectCore* container)
    : ComObject(ObjectKind::Surface, device), m_role(role), m_desc(desc), m_lockable(lockable), m_container(container)
{
    // The role is tested and not the container, because a back buffer has a container too, its
    // swap chain, and must keep a separate count.
    if (m_role == SurfaceRole::TextureLevel)
        ShareCountOf(m_container);
}

bool Surface9::Allocate(UINT padding, BYTE fill)
{
    // The depth of 1 matches the 0 to 1 depth range of the box that LockWithin builds.
    return m_storage.Allocate(m_desc.Format, m_desc.Width, m_desc.Height, 1, padding, fill);
}

bool Surface9::Answers(REFIID iid) const
{
    return iid == IID_IDirect3DSurface9 || iid == IID_IDirect3DResource9;
}

void Surface9::Describe(ObjectInfo& info)
{
    ObjectCore::Describe(info);
    info.container = m_container ? m_container->Unknown() : nullptr;
    info.pool = m_desc.Pool;
    info.usage = m_desc.Usage;
    info.format = m_desc.Format;
    info.width = m_desc.Width;
    info.height = m_desc.Height;
    info.depth = 1;
    info.levels = 1;
    info.size = static_cast<UINT>(m_storage.Size());
}

bool Surface9::IsRenderTarget() const
{
    return (m_desc.Usage & D3DUSAGE_RENDERTARGET) != 0 || m_role == SurfaceRole::BackBuffer;
}

bool Surface9::IsDepthStencil() const
{
    return (m_desc.Usage & D3DUSAGE_DEPTHSTENCIL) != 0;
}

// Trades the bytes alone; role, description and container stay. Both surfaces must therefore have
// the same format and size, as the back buffers of one chain do. An interface pointer held by a
// caller stays good but shows other bytes.
void Surface9::SwapStorage(Surface9& other)
{
    std::swap(m_storage, other.m_storage);
}

// The order of the tests matters. Multisampling rules a lock out in whatever pool, then a pool
// other than D3DPOOL_DEFAULT or dynamic usage allows it, and only then does the role decide. A
// default-pool texture level is lockable with D3DUSAGE_DYNAMIC and not without it.
bool Surface9::CanLock() const
{
    if (Multisampled())
        return false;
    if (m_desc.Pool != D3DPOOL_DEFAULT)
        return true;
    if (m_desc.Usage & D3DUSAGE_DYNAMIC)
        return true;
    switch (m_role) {
    case SurfaceRole::Plain:
        return true;
    case SurfaceRole::RenderTarget:
    case SurfaceRole::BackBuffer:
        return m_lockable;
    case SurfaceRole::DepthStencil:
    case SurfaceRole::AutoDepth:
        // The first lookup guards the second against a format that is not in the table.
        return FindFormat(m_desc.Format) && FindFormat(m_desc.Format)->lockableDepth;
    case SurfaceRole::TextureLevel:
        return false;
    }
    return false;
}

HRESULT Surface9::GetDevice(IDirect3DDevice9** ppDevice)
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

D3DRESOURCETYPE Surface9::GetType()
{
    CallScope call(Method::GetType, this, {});
    // A D3DRESOURCETYPE has no room for an error, so a stopped call reports the same type.
    if (call.Stopped())
        return D3DRTYPE_SURFACE;
    return call.ReturnValue(D3DRTYPE_SURFACE);
}

HRESULT Surface9::GetContainer(REFIID riid, void** ppContainer)
{
    CallScope call(Method::GetContainer, this, {riid.Data1, Word(ppContainer)});
    if (!ppContainer)
        return call.Refuse("null out-pointer");
    *ppContainer = nullptr;
    if (call.Stopped())
        return call.Result();
    // A surface made on its own answers with its device.
    ObjectCore* container = m_container ? m_container : static_cast<ObjectCore*>(Device());
    // IID_IUnknown is let through by name because Answers lists just the specific interfaces. A
    // texture level asked for IID_IDirect3DTexture9 gives its texture; asked for
    // IID_IDirect3DSurface9 it gives E_NOINTERFACE.
    if (riid != IID_IUnknown && !container->Answers(riid))
        return call.Return(E_NOINTERFACE);
    // This reference belongs to the caller, who has to release it.
    container->AddRefExternal();
    *ppContainer = container->Unknown();
    return call.Return(D3D_OK);
}

HRESULT Surface9::GetDesc(D3DSURFACE_DESC* pDesc)
{
    CallScope call(Method::GetDesc, this, {Word(pDesc)});
    if (!pDesc)
        return call.Refuse("null description");
    if (call.Stopped())
        return call.Result();
    *pDesc = m_desc;
    return call.Return(D3D_OK);
}

HRESULT Surface9::LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags)
{
    CallScope call(Method::LockRect, this, {Word(pLockedRect), Word(pRect), Flags});
    if (pRect) {
        // The cast to 32 bits keeps a negative coordinate from being sign-extended to 64: -1 is
        // passed on as 4294967295.
        call.AddArg(static_cast<uint32_t>(pRect->left));
        call.AddArg(static_cast<uint32_t>(pRect->top));
        call.AddArg(static_cast<uint32_t>(pRect->right));
        call.AddArg(static_cast<uint32_t>(pRect->bottom));
    }
    return LockWithin(call, pLockedRect, pRect, Flags);
}

HRESULT Surface9::UnlockRect()
{
    CallScope call(Method::UnlockRect, this, {});
    return UnlockWithin(call);
}

HRESULT Surface9::LockWithin(CallScope& call, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    if (!locked)
        return call.Refuse("null D3DLOCKED_RECT");
    // The result is cleared before the first exit that follows, so a failed lock leaves a null
    // pointer and not a stale one.
    locked->pBits = nullptr;
    locked->Pitch = 0;
    if (call.Stopped())
        return call.Result();
    if (m_storage.Empty())
        return call.Refuse("the surface has no memory");
    if (m_storage.Locked())
        return call.Refuse("the surface is already locked");
    if (!CanLock())
        return call.Refuse("the surface cannot be locked (pool, usage, lockable flag or multisampling)");
    // Refuse ends the call, while Reject ends it only when it returns true. Otherwise the lock
    // goes on with the odd flags.
    if ((flags & ~kKnownLockFlags) != 0 && call.Reject("unknown lock flags"))
        return call.Result();
    if ((flags & D3DLOCK_DISCARD) && !(m_desc.Usage & D3DUSAGE_DYNAMIC) &&
        call.Reject("D3DLOCK_DISCARD on a surface without D3DUSAGE_DYNAMIC"))
        return call.Result();
    if ((flags & D3DLOCK_READONLY) && (flags & D3DLOCK_DISCARD) &&
        call.Reject("D3DLOCK_READONLY together with D3DLOCK_DISCARD"))
        return call.Result();
    D3DBOX box = m_storage.Whole();
    if (rect) {
        // Negative edges are caught before the casts below, where -1 would turn into 4294967295.
        if (rect->left < 0 || rect->top < 0 || rect->right < 0 || rect->bottom < 0)
            return call.Refuse("lock rectangle outside the surface");
        box = D3DBOX{static_cast<UINT>(rect->left),
                     static_cast<UINT>(rect->top),
                     static_cast<UINT>(rect->right),
                     static_cast<UINT>(rect->bottom),
                     0,
                     1};
        if (!m_storage.BoxInside(box))
            return call.Refuse("lock rectangle outside the surface, empty, or off the 4x4 blocks");
    }
    // A discarding lock replaces the whole surface, whatever rectangle it names.
    locked->pBits = m_storage.Lock(box, flags, World::Instance().Options().fillByte);
    // This is the row pitch of the whole surface even when a rectangle is locked, so rows are
    // stepped by it and not by the width of the rectangle.
    locked->Pitch = static_cast<INT>(m_storage.Pitch());
    return call.Return(D3D_OK);
}

HRESULT Surface9::UnlockWithin(CallScope& call)
{
    if (call.Stopped())
        return call.Result();
    if (!m_storage.Locked())
        return call.Refuse("the surface is not locked");
    // A false answer means that a read-only lock was written through. That is noted, and the
    // unlock still succeeds.
    if (!m_storage.Unlock())
        call.Note("bytes were written through a D3DLOCK_READONLY lock");
    return call.Return(D3D_OK);
}

void Surface9::OnDestroy()
{
    m_storage.Free();
    // The device drops its GL copy for this surface, so that no entry outlives the object it is
    // filed under.
    if (Device())
        Device()->ForgetGlCopy(this);
}

} // namespace plat::d3d9
