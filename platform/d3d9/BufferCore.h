#pragma once
// What vertex and index buffers share: their bytes (kept between locks), usage, pool and the
// lock rules (nested locks are counted, as the runtime allows for buffers).

#include "platform/d3d9/ObjectCore.h"

#include <vector>

namespace plat::d3d9 {

class BufferCore : public ObjectCore
{
public:
    BufferCore(ObjectKind kind, Device9* device, UINT length, DWORD usage, D3DPOOL pool, D3DFORMAT format, DWORD fvf);

    bool Allocate(BYTE fill);

    UINT Length() const { return m_length; }
    DWORD Usage() const { return m_usage; }
    D3DPOOL Pool() const { return m_pool; }
    D3DFORMAT Format() const { return m_format; }
    DWORD Fvf() const { return m_fvf; }
    bool Locked() const { return m_locks > 0; }
    bool Dynamic() const { return (m_usage & D3DUSAGE_DYNAMIC) != 0; }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }

    // What the locks since the rasteriser last took the bytes may have written: a range of bytes, whether a
    // discard came first (the rest of the buffer is undefined), and whether every lock promised not to overwrite
    // what draws already read (D3DLOCK_NOOVERWRITE of a dynamic buffer).
    struct Changes
    {
        UINT begin = 0;
        UINT end = 0;
        bool discarded = false;
        bool appended = true;
        bool Empty() const { return begin >= end && !discarded; }
    };
    Changes TakeChanges();

    void Describe(ObjectInfo& info) override;

    HRESULT LockOf(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT UnlockOf();
    HRESULT GetDeviceOf(IDirect3DDevice9** device);
    D3DRESOURCETYPE GetTypeOf();

protected:
    void OnDestroy() override;

private:
    UINT m_length;
    DWORD m_usage;
    D3DPOOL m_pool;
    D3DFORMAT m_format;
    DWORD m_fvf;
    std::vector<BYTE> m_bytes;
    UINT m_locks = 0;
    Changes m_changes;
};

BufferCore* BufferOf(IUnknown* buffer);

} // namespace plat::d3d9
