#pragma once
// What 2D, cube and volume textures share: format, usage, pool, levels, and the level objects
// (surfaces or volumes) that count on the texture.

#include "platform/d3d9/ObjectCore.h"

#include <vector>

namespace plat::d3d9 {

class Surface9;
class Volume9;

class TextureCore : public ObjectCore
{
public:
    TextureCore(ObjectKind kind, Device9* device);

    // Makes the level objects and their memory; false when it cannot be kept.
    bool Build(UINT width, UINT height, UINT depth, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool);

    D3DFORMAT Format() const { return m_format; }
    DWORD Usage() const { return m_usage; }
    D3DPOOL Pool() const { return m_pool; }
    UINT Levels() const { return m_levels; }
    UINT Faces() const { return Kind() == ObjectKind::CubeTexture ? 6 : 1; }
    UINT Width() const { return m_width; }
    UINT Height() const { return m_height; }
    UINT Depth() const { return m_depth; }
    D3DRESOURCETYPE ResourceType() const;
    // Null when out of range or for the other kind of level.
    Surface9* Level(UINT face, UINT level) const;
    Volume9* VolumeLevel(UINT level) const;

    void Describe(ObjectInfo& info) override;

    // The methods every texture interface has, recorded against this texture.
    HRESULT GetDeviceOf(IDirect3DDevice9** device);
    D3DRESOURCETYPE GetTypeOf();
    DWORD GetLevelCountOf();
    HRESULT GetLevelDescOf(UINT level, D3DSURFACE_DESC* desc);
    HRESULT GetLevelSurfaceOf(testing::d3d9::Method method, UINT face, UINT level, IDirect3DSurface9** surface);
    HRESULT LockLevelOf(UINT face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockLevelOf(UINT face, UINT level);

protected:
    void OnDestroy() override;

private:
    D3DFORMAT m_format = D3DFMT_UNKNOWN;
    DWORD m_usage = 0;
    D3DPOOL m_pool = D3DPOOL_DEFAULT;
    UINT m_levels = 0;
    UINT m_width = 0, m_height = 0, m_depth = 0;
    std::vector<Surface9*> m_surfaces; // [face * levels + level]
    std::vector<Volume9*> m_volumes;
};

// The texture behind a base-texture pointer of this layer, or null.
TextureCore* TextureOf(IDirect3DBaseTexture9* texture);

} // namespace plat::d3d9
