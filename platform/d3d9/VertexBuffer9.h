/*
 * Joins the Direct3D vertex buffer interface to the shared buffer core: most COM methods go
 * straight to the core, and what this type adds is its description, its vertex format and its
 * interface check.
 */
#pragma once
// A vertex buffer.

#include "platform/d3d9/BufferCore.h"
#include "platform/d3d9/ComObject.h"

namespace plat::d3d9 {

class VertexBuffer9 final : public ComObject<IDirect3DVertexBuffer9, BufferCore>
{
public:
    VertexBuffer9(Device9* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
        : ComObject(ObjectKind::VertexBuffer, device, length, usage, pool, D3DFMT_VERTEXDATA, fvf)
    {
    }

    STDMETHODIMP GetDevice(IDirect3DDevice9** ppDevice) override { return GetDeviceOf(ppDevice); }
    STDMETHODIMP_(D3DRESOURCETYPE) GetType() override { return GetTypeOf(); }
    STDMETHODIMP Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) override;
    STDMETHODIMP Unlock() override { return UnlockOf(); }
    STDMETHODIMP GetDesc(D3DVERTEXBUFFER_DESC* pDesc) override;

    // True for the interface itself and its resource base; IUnknown is not covered.
    bool Answers(REFIID iid) const override
    {
        return iid == IID_IDirect3DVertexBuffer9 || iid == IID_IDirect3DResource9;
    }
};

} // namespace plat::d3d9
