/*
 * Turns the cube interface's face and level arguments into calls of the shared texture code in
 * TextureCore. The face travels as a plain index, and checks and logging are left to the shared
 * methods.
 */
#include "platform/d3d9/CubeTexture9.h"

namespace plat::d3d9 {

HRESULT CubeTexture9::GetCubeMapSurface(D3DCUBEMAP_FACES FaceType, UINT Level, IDirect3DSurface9** ppCubeMapSurface)
{
    return GetLevelSurfaceOf(testing::d3d9::Method::GetCubeMapSurface, static_cast<UINT>(FaceType), Level,
                             ppCubeMapSurface);
}

HRESULT CubeTexture9::LockRect(D3DCUBEMAP_FACES FaceType, UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect,
                               DWORD Flags)
{
    return LockLevelOf(static_cast<UINT>(FaceType), Level, pLockedRect, pRect, Flags);
}

HRESULT CubeTexture9::UnlockRect(D3DCUBEMAP_FACES FaceType, UINT Level)
{
    return UnlockLevelOf(static_cast<UINT>(FaceType), Level);
}

// Covers the cube's own interface and the two it derives from; ComQueryInterface answers IUnknown
// before asking here.
bool CubeTexture9::Answers(REFIID iid) const
{
    return iid == IID_IDirect3DCubeTexture9 || iid == IID_IDirect3DBaseTexture9 || iid == IID_IDirect3DResource9;
}

} // namespace plat::d3d9
