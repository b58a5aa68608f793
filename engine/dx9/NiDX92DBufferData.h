#pragma once
// The renderer's data of a 2D buffer: one Direct3D surface and its pixel layout. The family
// below differs in where the surface comes from and whether it can be let go before a device
// reset and had again afterwards (Recreate):
//
//   NiDX92DBufferData                        a plain surface
//     NiDX9TextureBufferData                 level 0 of a render-target texture (or cube face)
//     NiDX9DepthStencilBufferData            binds as depth/stencil surface
//       NiDX9AdditionalDepthStencilBufferData  a surface of its own, made again after a reset
//       NiDX9ImplicitDepthStencilBufferData    the device's automatic one
//       NiDX9SwapChainDepthStencilBufferData   one made to match a swap chain
//     NiDX9OnscreenBufferData                can be presented
//       NiDX9ImplicitBufferData                the device's back buffer
//       NiDX9SwapChainBufferData               an additional swap chain's back buffer
//
// Binding goes through one process-wide cache of what is set on the device, so that setting
// the same surface again costs no device call.

#include "engine/system/Ni2DBuffer.h"
#include "engine/system/Ni2DBufferData.h"

#include <d3d9.h>

class NiDepthStencilBuffer;
class NiPixelLayout;

NI_DECLARE_HANDLE(NiDX92DBufferData);

class NiDX92DBufferData : public Ni2DBufferData
{
    NI_DECLARE_CLASS(NiDX92DBufferData);

public:
    static constexpr unsigned int MAX_RENDER_TARGETS = 4;

    ~NiDX92DBufferData() override;

    IDirect3DSurface9* GetSurface() const { return m_pkSurface; }

    virtual bool CanPresentBuffer() const { return false; }
    virtual bool PresentBuffer() { return false; }
    // Lets go of the device objects; the object and its buffer stay.
    virtual bool ReleaseDeviceObjects();
    virtual bool Recreate(IDirect3DDevice9* pkDevice);
    // False without a surface or for an index past the renderer's buffers per group.
    virtual bool BindAsRenderTarget(IDirect3DDevice9* pkDevice, unsigned int uiIndex);
    virtual bool BindAsDepthStencil(IDirect3DDevice9* pkDevice);

    // Index 0 is never unbound (a device always has a render target 0).
    static void UnbindRenderTarget(IDirect3DDevice9* pkDevice, unsigned int uiIndex);
    static bool UnbindDepthStencil(IDirect3DDevice9* pkDevice);
    // Forgets what the cache says is bound (after a device reset or a new device).
    static void ClearBindingCache();
    static IDirect3DSurface9* GetBoundRenderTarget(unsigned int uiIndex);
    static IDirect3DSurface9* GetBoundDepthStencil() { return ms_pkCurrentDepthStencil; }
    static unsigned int GetMaxBuffersPerGroup() { return ms_uiMaxBuffersPerGroup; }
    static void SetMaxBuffersPerGroup(unsigned int uiMax) { ms_uiMaxBuffersPerGroup = uiMax; }

protected:
    NiDX92DBufferData();

    virtual void ReleaseHeldObjects();
    // The layout from the surface's format, and the buffer (given, or made of the surface's
    // size). False when the surface cannot be described or no buffer can be made.
    bool FinishColourCreate(Ni2DBufferPtr& spBuffer, const char* pcDescFailure);
    bool FinishDepthCreate(NiRefHandle<NiDepthStencilBuffer>& spBuffer);
    // The layout from the surface; the buffer follows the surface's size. False when the
    // surface cannot be described.
    bool ReadSurface(D3DSURFACE_DESC& kDesc);

    IDirect3DSurface9* m_pkSurface;

    static IDirect3DSurface9* ms_apkCurrentRenderTarget[MAX_RENDER_TARGETS + 1];
    static IDirect3DSurface9* ms_pkCurrentDepthStencil;
    static unsigned int ms_uiMaxBuffersPerGroup;
};

NI_DECLARE_HANDLE(NiDX9TextureBufferData);

class NiDX9TextureBufferData : public NiDX92DBufferData
{
    NI_DECLARE_CLASS(NiDX9TextureBufferData);

public:
    // The buffer slot: a buffer given gets this data; an empty one receives a new buffer of
    // the surface's size.
    static NiDX9TextureBufferDataPtr Create(IDirect3DTexture9* pkTexture, Ni2DBufferPtr& spBuffer);
    static NiDX9TextureBufferDataPtr CreateCubeFace(IDirect3DCubeTexture9* pkTexture, D3DCUBEMAP_FACES eFace,
                                                    Ni2DBufferPtr& spBuffer);
    ~NiDX9TextureBufferData() override;

    IDirect3DBaseTexture9* GetTexture() const { return m_pkTexture; }

protected:
    NiDX9TextureBufferData() : m_pkTexture(nullptr) {}
    void ReleaseHeldObjects() override;

    IDirect3DBaseTexture9* m_pkTexture;
};
