/*
 * Obtains, presents and rebuilds colour surfaces that can be shown in a window. Create takes the
 * surface either from the device's render target 0 or from a new additional swap chain, then
 * passes the caller's buffer to FinishColourCreate. Recreate drops the old Direct3D objects and
 * fetches new ones into the same data object. Both classes write the static record of current
 * render targets and depth stencil, which Recreate clears before fetching so that a failure leaves
 * null there.
 */
#include "engine/dx9/NiDX9OnscreenBufferData.h"

#include "engine/dx9/NiDX9AdapterCatalog.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/system/NiDebug.h"

NI_DEFINE_CLASS(NiDX9OnscreenBufferData, NiDX92DBufferData)
NI_DEFINE_CLASS(NiDX9ImplicitBufferData, NiDX9OnscreenBufferData)
NI_DEFINE_CLASS(NiDX9SwapChainBufferData, NiDX9OnscreenBufferData)

namespace {

void ReadMaxBuffersOnce()
{
    // Zero stands for not read yet. Without a renderer the value stays zero, so the next call
    // tries again.
    if (NiDX92DBufferData::GetMaxBuffersPerGroup() != 0)
        return;
    if (NiDX9Renderer* pkRenderer = NiDX9Renderer::GetDX9Renderer())
        NiDX92DBufferData::SetMaxBuffersPerGroup(pkRenderer->GetMaxBuffersPerRenderTargetGroup());
}

} // namespace

NiDX9ImplicitBufferData::~NiDX9ImplicitBufferData()
{
    // The base destructor can't reach this override, since the derived part is gone by then, so
    // the device reference must be let go here.
    NiDX9ImplicitBufferData::ReleaseHeldObjects();
}

void NiDX9ImplicitBufferData::ReleaseHeldObjects()
{
    NiDX92DBufferData::ReleaseHeldObjects();
    if (m_pkDevice) {
        m_pkDevice->Release();
        m_pkDevice = nullptr;
    }
}

NiDX9ImplicitBufferDataPtr NiDX9ImplicitBufferData::Create(IDirect3DDevice9* pkDevice,
                                                           const D3DPRESENT_PARAMETERS& kParams,
                                                           Ni2DBufferPtr& spBuffer)
{
    if (!pkDevice)
        return nullptr;
    // The smart pointer owns the half-built object, so an early return destroys it and the
    // destructor releases what was already obtained.
    NiDX9ImplicitBufferDataPtr spData = new NiDX9ImplicitBufferData;
    spData->m_kPresentParams = kParams;
    pkDevice->AddRef();
    spData->m_pkDevice = pkDevice;
    // Target 0 is the back buffer only while no other target is bound, so this must run before one
    // is set. The call adds the surface reference that the data then holds.
    if (FAILED(pkDevice->GetRenderTarget(0, &spData->m_pkSurface))) {
        spData->m_pkSurface = nullptr;
        return nullptr;
    }
    D3DSURFACE_DESC kDesc{};
    if (FAILED(spData->m_pkSurface->GetDesc(&kDesc)))
        return nullptr;
    NiDebugOutput("NiDX9Renderer::Create> Using %s backbuffer format\n", NiDX9FormatName(kDesc.Format));
    ReadMaxBuffersOnce();
    if (!spData->FinishColourCreate(spBuffer, nullptr))
        return nullptr;
    // The device's back buffer is its render target 0 already.
    ms_apkCurrentRenderTarget[0] = spData->m_pkSurface;
    return spData;
}

bool NiDX9ImplicitBufferData::PresentBuffer()
{
    // Null arguments present the whole back buffer to the device's own window. A lost device
    // returns a failure code, so the result is false.
    return m_pkDevice && SUCCEEDED(m_pkDevice->Present(nullptr, nullptr, nullptr, nullptr));
}

bool NiDX9ImplicitBufferData::Recreate(IDirect3DDevice9* pkDevice)
{
    if (m_pkSurface || m_pkDevice)
        ReleaseDeviceObjects();
    ms_apkCurrentRenderTarget[0] = nullptr;
    ms_pkCurrentDepthStencil = nullptr;
    // With a null device the old objects are already released and the record cleared, so the call
    // acts as a plain release that returns false.
    if (!pkDevice)
        return false;
    pkDevice->AddRef();
    m_pkDevice = pkDevice;
    if (FAILED(pkDevice->GetRenderTarget(0, &m_pkSurface))) {
        m_pkSurface = nullptr;
        ReleaseDeviceObjects();
        return false;
    }
    D3DSURFACE_DESC kDesc{};
    // A failure releases everything fetched above, the device reference included, so no
    // half-filled object remains.
    if (!ReadSurface(kDesc)) {
        ReleaseDeviceObjects();
        return false;
    }
    ms_apkCurrentRenderTarget[0] = m_pkSurface;
    NiDebugOutput("NiDX9Renderer::Recreate> Using %s backbuffer format\n", NiDX9FormatName(kDesc.Format));
    return true;
}

// ---------------------------------------------------------------------------------------------

NiDX9SwapChainBufferData::~NiDX9SwapChainBufferData()
{
    NiDX9SwapChainBufferData::ReleaseHeldObjects();
}

void NiDX9SwapChainBufferData::ReleaseHeldObjects()
{
    NiDX92DBufferData::ReleaseHeldObjects();
    if (m_pkSwapChain) {
        m_pkSwapChain->Release();
        m_pkSwapChain = nullptr;
    }
}

NiDX9SwapChainBufferDataPtr NiDX9SwapChainBufferData::Create(IDirect3DDevice9* pkDevice,
                                                             const D3DPRESENT_PARAMETERS& kParams,
                                                             Ni2DBufferPtr& spBuffer)
{
    if (!pkDevice)
        return nullptr;
    NiDX9SwapChainBufferDataPtr spData = new NiDX9SwapChainBufferData;
    spData->m_kPresentParams = kParams;
    // Direct3D may write into the parameters it is given, so it gets a copy. A windowed width of 0
    // thus stays 0 in m_kPresentParams, and a later Recreate takes the size from the window again.
    D3DPRESENT_PARAMETERS kCopy = kParams;
    if (FAILED(pkDevice->CreateAdditionalSwapChain(&kCopy, &spData->m_pkSwapChain))) {
        spData->m_pkSwapChain = nullptr;
        return nullptr;
    }
    if (FAILED(spData->m_pkSwapChain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &spData->m_pkSurface))) {
        spData->m_pkSurface = nullptr;
        return nullptr;
    }
    D3DSURFACE_DESC kDesc{};
    if (FAILED(spData->m_pkSurface->GetDesc(&kDesc)))
        return nullptr;
    NiDebugOutput("NiDX9Renderer::Create> Using %s backbuffer format\n", NiDX9FormatName(kDesc.Format));
    if (!spData->FinishColourCreate(spBuffer, nullptr))
        return nullptr;
    return spData;
}

bool NiDX9SwapChainBufferData::PresentBuffer()
{
    return m_pkSwapChain && SUCCEEDED(m_pkSwapChain->Present(nullptr, nullptr, nullptr, nullptr, 0));
}

bool NiDX9SwapChainBufferData::Recreate(IDirect3DDevice9* pkDevice)
{
    if (m_pkSurface || m_pkSwapChain)
        ReleaseDeviceObjects();
    // Cleared but not set again below: a new swap chain's back buffer is not bound to the device
    // until it is set as a render target.
    ms_apkCurrentRenderTarget[0] = nullptr;
    ms_pkCurrentDepthStencil = nullptr;
    D3DPRESENT_PARAMETERS kCopy = m_kPresentParams;
    if (!pkDevice || pkDevice->CreateAdditionalSwapChain(&kCopy, &m_pkSwapChain) != S_OK) {
        m_pkSwapChain = nullptr;
        return false;
    }
    if (FAILED(m_pkSwapChain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &m_pkSurface))) {
        m_pkSurface = nullptr;
        ReleaseDeviceObjects();
        return false;
    }
    D3DSURFACE_DESC kDesc{};
    if (m_pkSurface->GetDesc(&kDesc) != S_OK) {
        ReleaseDeviceObjects();
        return false;
    }
    NiDebugOutput("NiDX9Renderer::Recreate> Using %s backbuffer format\n", NiDX9FormatName(kDesc.Format));
    return ReadSurface(kDesc);
}
