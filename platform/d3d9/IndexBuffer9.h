/*
 * Joins the IDirect3DIndexBuffer9 interface to the buffer code shared through BufferCore, to which
 * most calls are passed on; only the index format and the interface identifiers are particular to
 * it.
 */
#pragma once
// An index buffer of 16- or 32-bit indices.

#include "platform/d3d9/BufferCore.h"
#include "platform/d3d9/ComObject.h"

namespace plat::d3d9 {

class IndexBuffer9 final : public ComObject<IDirect3DIndexBuffer9, BufferCore>
{
public:
    IndexBuffer9(Device9* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool)
        : ComObject(ObjectKind::IndexBuffer, device, length, usage, pool, format, 0)
    {
    }

    STDMETHODIMP GetDevice(IDirect3DDevice9** ppDevice) override { return GetDeviceOf(ppDevice); }
    STDMETHODIMP_(D3DRESOURCETYPE) GetType() override { return GetTypeOf(); }
    STDMETHODIMP Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) override;
    STDMETHODIMP Unlock() override { return UnlockOf(); }
    STDMETHODIMP GetDesc(D3DINDEXBUFFER_DESC* pDesc) override;

    bool Answers(REFIID iid) const override
    {
        return iid == IID_IDirect3DIndexBuffer9 || iid == IID_IDirect3DResource9;
    }

    // Any format other than D3DFMT_INDEX32 counts as 16-bit, so 6 indices take 24 bytes with it
    // and 12 otherwise.
    UINT IndexSize() const { return Format() == D3DFMT_INDEX32 ? 4 : 2; }
};

} // namespace plat::d3d9
