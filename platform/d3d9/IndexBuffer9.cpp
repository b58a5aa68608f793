/*
 * Hands Lock to the shared buffer code and answers GetDesc from the buffer's stored properties.
 */
#include "platform/d3d9/IndexBuffer9.h"

#include "platform/d3d9/CallScope.h"

namespace plat::d3d9 {

HRESULT IndexBuffer9::Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags)
{
    return LockOf(OffsetToLock, SizeToLock, ppbData, Flags);
}

HRESULT IndexBuffer9::GetDesc(D3DINDEXBUFFER_DESC* pDesc)
{
    CallScope call(testing::d3d9::Method::GetDesc, this, {Word(pDesc)});
    if (!pDesc)
        return call.Refuse("null description");
    // Asked before the description is written, so a stopped call leaves the caller's structure
    // untouched.
    if (call.Stopped())
        return call.Result();
    *pDesc = D3DINDEXBUFFER_DESC{Format(), D3DRTYPE_INDEXBUFFER, Usage(), Pool(), Length()};
    return call.Return(D3D_OK);
}

} // namespace plat::d3d9
