/*
 * Declares the buffer data behind depth/stencil surfaces: a common base that can be bound as the
 * device's depth/stencil target and asked about its depth and stencil bits, and three kinds that
 * differ in where the surface comes from. One has a surface created for itself, one stands for the
 * device's automatic surface, and one goes with a swap chain's colour buffer. Constructors are
 * protected, so callers get each concrete kind from its static Create, and each kind has its own
 * Recreate that takes the device to work with.
 */
#pragma once
// Depth/stencil surfaces as buffer data (see NiDX92DBufferData.h).

#include "engine/dx9/NiDX92DBufferData.h"
#include "engine/system/NiDepthStencilBuffer.h"

class NiDX9SwapChainBufferData;

NI_DECLARE_HANDLE(NiDX9DepthStencilBufferData);

class NiDX9DepthStencilBufferData : public NiDX92DBufferData
{
    NI_DECLARE_CLASS(NiDX9DepthStencilBufferData);

public:
    bool BindAsDepthStencil(IDirect3DDevice9* pkDevice) override;
    bool HasDepthBits() const;
    bool HasStencilBits() const;

protected:
    NiDX9DepthStencilBufferData() = default;
};

NI_DECLARE_HANDLE(NiDX9AdditionalDepthStencilBufferData);

// A depth/stencil surface of its own, kept in a process-wide list so that the renderer can let
// all of them go before a device reset and make them again afterwards.
class NiDX9AdditionalDepthStencilBufferData : public NiDX9DepthStencilBufferData
{
    NI_DECLARE_CLASS(NiDX9AdditionalDepthStencilBufferData);

public:
    static NiDX9AdditionalDepthStencilBufferDataPtr Create(IDirect3DDevice9* pkDevice, NiDepthStencilBuffer* pkBuffer,
                                                           const NiPixelLayout* pkLayout);
    ~NiDX9AdditionalDepthStencilBufferData() override;

    bool Recreate(IDirect3DDevice9* pkDevice) override;
    D3DFORMAT GetD3DFormat() const { return m_eFormat; }

    static void ReleaseAllAdditionalDepth();
    static void RecreateAllAdditionalDepth(IDirect3DDevice9* pkDevice);

protected:
    NiDX9AdditionalDepthStencilBufferData();
    bool MakeSurface(IDirect3DDevice9* pkDevice, const char* pcFailure);

    D3DFORMAT m_eFormat;
};

NI_DECLARE_HANDLE(NiDX9ImplicitDepthStencilBufferData);

class NiDX9ImplicitDepthStencilBufferData : public NiDX9DepthStencilBufferData
{
    NI_DECLARE_CLASS(NiDX9ImplicitDepthStencilBufferData);

public:
    // Null when the device has no automatic depth/stencil surface.
    static NiDX9ImplicitDepthStencilBufferDataPtr Create(IDirect3DDevice9* pkDevice, NiDepthStencilBufferPtr& spBuffer);
    bool Recreate(IDirect3DDevice9* pkDevice) override;

protected:
    NiDX9ImplicitDepthStencilBufferData() = default;
};

NI_DECLARE_HANDLE(NiDX9SwapChainDepthStencilBufferData);

class NiDX9SwapChainDepthStencilBufferData : public NiDX9DepthStencilBufferData
{
    NI_DECLARE_CLASS(NiDX9SwapChainDepthStencilBufferData);

public:
    // spBuffer is a handle passed by non-const reference, so the call can replace what the
    // caller's handle holds.
    static NiDX9SwapChainDepthStencilBufferDataPtr
    Create(IDirect3DDevice9* pkDevice, NiDX9SwapChainBufferData* pkColour, NiDepthStencilBufferPtr& spBuffer);
    bool Recreate(IDirect3DDevice9* pkDevice) override;

protected:
    NiDX9SwapChainDepthStencilBufferData() : m_pkColour(nullptr) {}
    HRESULT MakeSurface(IDirect3DDevice9* pkDevice);

    // A raw pointer, not a handle, so this object holds no reference on the colour data and cannot
    // keep it alive. The constructor leaves it null.
    NiDX9SwapChainBufferData* m_pkColour;
};
