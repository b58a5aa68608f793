/*
 * Sends the level calls of a 2D texture to TextureCore with the face fixed at 0, and names the
 * interfaces that such a texture answers to.
 */
#include "platform/d3d9/Texture9.h"

namespace plat::d3d9 {

HRESULT Texture9::GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel)
{
    return GetLevelSurfaceOf(testing::d3d9::Method::GetSurfaceLevel, 0, Level, ppSurfaceLevel);
}

HRESULT Texture9::LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags)
{
    return LockLevelOf(0, Level, pLockedRect, pRect, Flags);
}

bool Texture9::Answers(REFIID iid) const
{
    return iid == IID_IDirect3DTexture9 || iid == IID_IDirect3DBaseTexture9 || iid == IID_IDirect3DResource9;
}

} // namespace plat::d3d9
