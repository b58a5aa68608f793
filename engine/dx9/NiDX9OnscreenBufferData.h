/*
 * Declares an abstract base that keeps the presentation parameters and two concrete kinds of
 * presentable buffer. Objects come from the static Create functions, since the constructors are
 * protected. PresentBuffer shows the current contents, and Recreate refills the same object with
 * new Direct3D objects.
 */
#pragma once
// Buffers that can be presented: the device's own back buffer and the back buffers of
// additional swap chains (see NiDX92DBufferData.h).

#include "engine/dx9/NiDX92DBufferData.h"

NI_DECLARE_HANDLE(NiDX9OnscreenBufferData);

class NiDX9OnscreenBufferData : public NiDX92DBufferData
{
    NI_DECLARE_CLASS(NiDX9OnscreenBufferData);

public:
    bool CanPresentBuffer() const override { return true; }
    bool Recreate(IDirect3DDevice9* pkDevice) override = 0;
    const D3DPRESENT_PARAMETERS& GetPresentParams() const { return m_kPresentParams; }
    // What the next Recreate (or device reset) uses.
    D3DPRESENT_PARAMETERS& GetPresentParams() { return m_kPresentParams; }

protected:
    NiDX9OnscreenBufferData() : m_kPresentParams{} {}

    // Kept as the caller gave them; the swap chain's Recreate builds the new chain from these, so
    // edits made through GetPresentParams take effect there.
    D3DPRESENT_PARAMETERS m_kPresentParams;
};

NI_DECLARE_HANDLE(NiDX9ImplicitBufferData);

class NiDX9ImplicitBufferData : public NiDX9OnscreenBufferData
{
    NI_DECLARE_CLASS(NiDX9ImplicitBufferData);

public:
    static NiDX9ImplicitBufferDataPtr Create(IDirect3DDevice9* pkDevice, const D3DPRESENT_PARAMETERS& kParams,
                                             Ni2DBufferPtr& spBuffer);
    ~NiDX9ImplicitBufferData() override;

    bool PresentBuffer() override;
    bool Recreate(IDirect3DDevice9* pkDevice) override;

protected:
    NiDX9ImplicitBufferData() : m_pkDevice(nullptr) {}
    void ReleaseHeldObjects() override;

    // Holds one reference, added in Create and Recreate and released in ReleaseHeldObjects.
    IDirect3DDevice9* m_pkDevice;
};

NI_DECLARE_HANDLE(NiDX9SwapChainBufferData);

class NiDX9SwapChainBufferData : public NiDX9OnscreenBufferData
{
    NI_DECLARE_CLASS(NiDX9SwapChainBufferData);

public:
    static NiDX9SwapChainBufferDataPtr Create(IDirect3DDevice9* pkDevice, const D3DPRESENT_PARAMETERS& kParams,
                                              Ni2DBufferPtr& spBuffer);
    ~NiDX9SwapChainBufferData() override;

    bool PresentBuffer() override;
    bool Recreate(IDirect3DDevice9* pkDevice) override;
    // Adds no reference for the caller; null after a Recreate that could not make the chain.
    IDirect3DSwapChain9* GetSwapChain() const { return m_pkSwapChain; }

protected:
    NiDX9SwapChainBufferData() : m_pkSwapChain(nullptr) {}
    void ReleaseHeldObjects() override;

    // Owns the reference that CreateAdditionalSwapChain returned.
    IDirect3DSwapChain9* m_pkSwapChain;
};
