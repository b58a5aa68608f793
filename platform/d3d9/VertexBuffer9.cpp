/*
 * Passes vertex buffer locks to the shared buffer code and fills in descriptions from the values
 * that the buffer core holds.
 */
#include "platform/d3d9/VertexBuffer9.h"

#include "platform/d3d9/CallScope.h"

namespace plat::d3d9 {

HRESULT VertexBuffer9::Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags)
{
    return LockOf(OffsetToLock, SizeToLock, ppbData, Flags);
}

HRESULT VertexBuffer9::GetDesc(D3DVERTEXBUFFER_DESC* pDesc)
{
    CallScope call(testing::d3d9::Method::GetDesc, this, {Word(pDesc)});
    if (!pDesc)
        return call.Refuse("null description");
    // A stopped call leaves the caller's description as it was.
    if (call.Stopped())
        return call.Result();
    *pDesc = D3DVERTEXBUFFER_DESC{D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, Usage(), Pool(), Length(), Fvf()};
    return call.Return(D3D_OK);
}

} // namespace plat::d3d9
