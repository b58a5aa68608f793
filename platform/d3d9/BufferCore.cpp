/*
 * Keeps the contents of a vertex or index buffer in system memory and gives callers pointers into
 * it. Each writable lock widens a record of the bytes that may have changed, and TakeChanges hands
 * that record over and starts a new one. The COM-style methods open a CallScope first, which can
 * stop a call and through which its result is returned.
 */
#include "platform/d3d9/BufferCore.h"

#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/World.h"

#include <cstring>

namespace plat::d3d9 {

using testing::d3d9::Method;

BufferCore::BufferCore(ObjectKind kind, Device9* device, UINT length, DWORD usage, D3DPOOL pool, D3DFORMAT format,
                       DWORD fvf)
    : ObjectCore(kind, device), m_length(length), m_usage(usage), m_pool(pool), m_format(format), m_fvf(fvf)
{
}

// Must run before the first lock: a buffer without bytes refuses to be locked, and so does one of
// length 0.
bool BufferCore::Allocate(BYTE fill)
{
    m_bytes.assign(m_length, fill);
    return true;
}

void BufferCore::Describe(ObjectInfo& info)
{
    ObjectCore::Describe(info);
    info.pool = m_pool;
    info.usage = m_usage;
    info.format = m_format;
    info.size = m_length;
    // A buffer is described as a single row whose width is its length in bytes.
    info.width = m_length;
    info.height = 1;
    info.depth = 1;
    info.levels = 1;
}

HRESULT BufferCore::LockOf(UINT offset, UINT size, void** data, DWORD flags)
{
    CallScope call(Method::Lock, this, {offset, size, Word(data), flags});
    if (!data)
        return call.Refuse("null out-pointer");
    *data = nullptr;
    if (call.Stopped())
        return call.Result();
    if (m_bytes.empty())
        return call.Refuse("the buffer has no memory");
    // Size 0 locks from the offset to the end.
    uint64_t end = size == 0 ? uint64_t(m_length) : uint64_t(offset) + size;
    // The sum is made in 64 bits, so a large offset plus size cannot wrap to a small end. The
    // offset needs its own test because size 0 sets end to the length: offset 200 in a buffer of
    // 100 would otherwise pass.
    if (offset > m_length || end > m_length)
        return call.Refuse("lock range past the end of the buffer");
    bool dynamic = (m_usage & D3DUSAGE_DYNAMIC) != 0;
    if ((flags & (D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE)) && !dynamic)
        call.Note("D3DLOCK_DISCARD or D3DLOCK_NOOVERWRITE on a buffer without D3DUSAGE_DYNAMIC (ignored)");
    if ((flags & D3DLOCK_READONLY) && (m_usage & D3DUSAGE_WRITEONLY) &&
        call.Reject("D3DLOCK_READONLY on a D3DUSAGE_WRITEONLY buffer"))
        return call.Result();
    // A discard counts only if no other lock is open, since the refill would overwrite what the
    // holder of an earlier pointer has written.
    const bool discard = (flags & D3DLOCK_DISCARD) && dynamic && m_locks == 0;
    if (discard)
        std::memset(m_bytes.data(), World::Instance().Options().fillByte, m_bytes.size());
    if (!(flags & D3DLOCK_READONLY)) {
        const UINT lockEnd = static_cast<UINT>(end);
        if (discard) {
            // The refill wiped all earlier writes, so the old range is dropped instead of
            // extended.
            m_changes = Changes{offset, lockEnd, true, true};
        } else {
            // The record is one span covering all locks: 0 to 16 and then 32 to 48 become 0 to 48,
            // gap included. The Empty test keeps the initial begin of 0 from counting as a lock at
            // 0.
            m_changes.begin = m_changes.Empty() || offset < m_changes.begin ? offset : m_changes.begin;
            m_changes.end = lockEnd > m_changes.end ? lockEnd : m_changes.end;
            // One lock without the no-overwrite promise clears this until the changes are taken or
            // a discard starts afresh.
            m_changes.appended = m_changes.appended && dynamic && (flags & D3DLOCK_NOOVERWRITE);
        }
    }
    ++m_locks;
    *data = m_bytes.data() + offset;
    return call.Return(D3D_OK);
}

BufferCore::Changes BufferCore::TakeChanges()
{
    Changes taken = m_changes;
    m_changes = Changes{};
    return taken;
}

void BufferCore::OnDestroy()
{
    // Swapping with an empty vector releases the memory, which clear() would not have to do.
    std::vector<BYTE>().swap(m_bytes);
    if (Device())
        Device()->ForgetGlCopy(this);
}

HRESULT BufferCore::UnlockOf()
{
    CallScope call(Method::Unlock, this, {});
    if (call.Stopped())
        return call.Result();
    if (m_locks == 0)
        return call.Refuse("the buffer is not locked");
    --m_locks;
    return call.Return(D3D_OK);
}

HRESULT BufferCore::GetDeviceOf(IDirect3DDevice9** device)
{
    CallScope call(Method::GetDevice, this, {Word(device)});
    if (!device)
        return call.Refuse("null out-pointer");
    *device = nullptr;
    if (call.Stopped())
        return call.Result();
    *device = Device()->HandOut();
    return call.Return(D3D_OK);
}

D3DRESOURCETYPE BufferCore::GetTypeOf()
{
    CallScope call(Method::GetType, this, {});
    // This method returns a type and not an HRESULT, so a stopped call has no error to pass on and
    // the answer is the same.
    call.Stopped();
    return call.ReturnValue(Kind() == ObjectKind::VertexBuffer ? D3DRTYPE_VERTEXBUFFER : D3DRTYPE_INDEXBUFFER);
}

// Gives null for a null pointer and for an object that is not a BufferCore.
BufferCore* BufferOf(IUnknown* buffer)
{
    return buffer ? dynamic_cast<BufferCore*>(buffer) : nullptr;
}

} // namespace plat::d3d9
