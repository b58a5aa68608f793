#pragma once
// A surface: a level of a texture or cube map, a back buffer, the automatic depth/stencil
// surface, or one made on its own (render target, depth/stencil, offscreen plain).

#include "platform/d3d9/ComObject.h"
#include "platform/d3d9/ImageStorage.h"

namespace plat::d3d9 {

class CallScope;

enum class SurfaceRole
{
    Plain,        // CreateOffscreenPlainSurface
    RenderTarget, // CreateRenderTarget
    DepthStencil, // CreateDepthStencilSurface
    TextureLevel, // a level of a texture or a face level of a cube map (shares its count)
    BackBuffer,   // of a swap chain
    AutoDepth,    // the device's automatic depth/stencil surface
};

class Surface9 final : public ComObject<IDirect3DSurface9>
{
public:
    // container: the texture whose count a texture level shares, or the swap chain of a back
    // buffer (which keeps its own count).
    Surface9(Device9* device, SurfaceRole role, const D3DSURFACE_DESC& desc, bool lockable, ObjectCore* container);

    bool Allocate(UINT padding, BYTE fill);

    STDMETHODIMP GetDevice(IDirect3DDevice9** ppDevice) override;
    STDMETHODIMP_(D3DRESOURCETYPE) GetType() override;
    STDMETHODIMP GetContainer(REFIID riid, void** ppContainer) override;
    STDMETHODIMP GetDesc(D3DSURFACE_DESC* pDesc) override;
    STDMETHODIMP LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
    STDMETHODIMP UnlockRect() override;

    bool Answers(REFIID iid) const override;
    void Describe(ObjectInfo& info) override;

    // The work of a lock or unlock, for this surface and for its texture's LockRect.
    HRESULT LockWithin(CallScope& call, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockWithin(CallScope& call);

    const D3DSURFACE_DESC& Desc() const { return m_desc; }
    SurfaceRole Role() const { return m_role; }
    ImageStorage& Storage() { return m_storage; }
    bool IsRenderTarget() const;
    bool IsDepthStencil() const;
    bool Multisampled() const { return m_desc.MultiSampleType != D3DMULTISAMPLE_NONE; }
    ObjectCore* Container() const { return m_container; }
    // Back buffers of a flipping swap chain trade their bytes at Present.
    void SwapStorage(Surface9& other);

protected:
    void OnDestroy() override;

private:
    bool CanLock() const;

    SurfaceRole m_role;
    D3DSURFACE_DESC m_desc;
    bool m_lockable;
    ObjectCore* m_container;
    ImageStorage m_storage;
};

} // namespace plat::d3d9
