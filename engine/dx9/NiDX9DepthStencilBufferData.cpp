/*
 * Wraps Direct3D 9 depth/stencil surfaces for the renderer and binds them, skipping the device
 * call when the surface is already the current one. A surface comes from one of three places:
 * created to fit a buffer, fetched from the device, or created to match a swap chain's colour
 * buffer. Each Create gets its surface first and then hands over to FinishDepthCreate; each
 * Recreate drops a surface still held, gets a new one and reads its description back. The
 * additional kind also registers itself in a locked list, so that its surfaces can be released and
 * rebuilt together around a device reset.
 */
#include "engine/dx9/NiDX9DepthStencilBufferData.h"

#include "engine/dx9/NiDX9AdapterCatalog.h"
#include "engine/dx9/NiDX9OnscreenBufferData.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9TextureFormats.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiList.h"
#include "engine/system/NiPixelLayout.h"
#include "engine/system/NiRecursiveLock.h"

NI_DEFINE_CLASS(NiDX9DepthStencilBufferData, NiDX92DBufferData)
NI_DEFINE_CLASS(NiDX9AdditionalDepthStencilBufferData, NiDX9DepthStencilBufferData)
NI_DEFINE_CLASS(NiDX9ImplicitDepthStencilBufferData, NiDX9DepthStencilBufferData)
NI_DEFINE_CLASS(NiDX9SwapChainDepthStencilBufferData, NiDX9DepthStencilBufferData)

namespace {

// Holds plain pointers without owning them: the constructor and destructor of the additional data
// add and remove each entry, and the lock guards every walk and change.
struct AdditionalDepthList
{
    NiRecursiveLock m_kLock;
    NiList<NiDX9AdditionalDepthStencilBufferData*> m_kBuffers;
};

AdditionalDepthList& AdditionalDepthBuffers()
{
    // Built on the first call, so the list exists before the first buffer data registers, whatever
    // the order in which other statics are initialised.
    static AdditionalDepthList s_kList;
    return s_kList;
}

} // namespace

// Compares against the shared ms_pkCurrentDepthStencil, so binding the same surface twice in a row
// makes one device call. Returns false without touching the device when there is no surface.
bool NiDX9DepthStencilBufferData::BindAsDepthStencil(IDirect3DDevice9* pkDevice)
{
    if (!m_pkSurface || !pkDevice)
        return false;
    if (ms_pkCurrentDepthStencil != m_pkSurface) {
        if (FAILED(pkDevice->SetDepthStencilSurface(m_pkSurface)))
            return false;
        // Recorded only after the device accepted the surface; after a failure the old value stays
        // and the next bind tries again.
        ms_pkCurrentDepthStencil = m_pkSurface;
    }
    return true;
}

// A missing pixel layout counts as no depth. A layout with 24 depth bits and 0 stencil bits gives
// true here and false from HasStencilBits.
bool NiDX9DepthStencilBufferData::HasDepthBits() const
{
    return m_pkPixelLayout && m_pkPixelLayout->GetBits(NiPixelLayout::COMP_DEPTH) > 0;
}

bool NiDX9DepthStencilBufferData::HasStencilBits() const
{
    return m_pkPixelLayout && m_pkPixelLayout->GetBits(NiPixelLayout::COMP_STENCIL) > 0;
}

// ---------------------------------------------------------------------------------------------

NiDX9AdditionalDepthStencilBufferData::NiDX9AdditionalDepthStencilBufferData() : m_eFormat(D3DFMT_UNKNOWN)
{
    // Registration happens before a format or surface is set, so the list can hold entries that
    // are still D3DFMT_UNKNOWN; Recreate returns false for those.
    AdditionalDepthList& kList = AdditionalDepthBuffers();
    kList.m_kLock.Lock();
    kList.m_kBuffers.AddTail(this);
    kList.m_kLock.Unlock();
}

NiDX9AdditionalDepthStencilBufferData::~NiDX9AdditionalDepthStencilBufferData()
{
    AdditionalDepthList& kList = AdditionalDepthBuffers();
    kList.m_kLock.Lock();
    kList.m_kBuffers.Remove(this);
    kList.m_kLock.Unlock();
}

// Needs m_eFormat and m_pkBuffer set beforehand, the latter for the size. pcFailure is a format
// string whose one %s receives the name of the result code.
bool NiDX9AdditionalDepthStencilBufferData::MakeSurface(IDirect3DDevice9* pkDevice, const char* pcFailure)
{
    NiDX9Renderer* pkRenderer = NiDX9Renderer::GetDX9Renderer();
    IDirect3D9* pkD3D = NiDX9Renderer::GetDirect3D();
    if (!pkRenderer || !pkD3D || !pkDevice || !m_pkBuffer)
        return false;
    // The format is checked against the adapter first; a refusal skips the creation and reaches
    // the same failure trace through hr.
    HRESULT hr =
        pkD3D->CheckDeviceFormat(pkRenderer->GetAdapter(), pkRenderer->GetDeviceType(), pkRenderer->GetAdapterFormat(),
                                 D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, m_eFormat);
    if (SUCCEEDED(hr))
        hr = pkDevice->CreateDepthStencilSurface(m_pkBuffer->GetWidth(), m_pkBuffer->GetHeight(), m_eFormat,
                                                 D3DMULTISAMPLE_NONE, 0, TRUE, &m_pkSurface, nullptr);
    if (FAILED(hr)) {
        m_pkSurface = nullptr;
        NiDebugTraceAlt(pcFailure, NiDX9ResultName(hr));
        return false;
    }
    return true;
}

NiDX9AdditionalDepthStencilBufferDataPtr NiDX9AdditionalDepthStencilBufferData::Create(IDirect3DDevice9* pkDevice,
                                                                                       NiDepthStencilBuffer* pkBuffer,
                                                                                       const NiPixelLayout* pkLayout)
{
    D3DFORMAT eFormat = NiDX9TextureFormats::GetD3DFormat(pkLayout);
    if (!pkLayout || eFormat == D3DFMT_UNKNOWN || !pkBuffer)
        return nullptr;
    NiDX9AdditionalDepthStencilBufferDataPtr spData = new NiDX9AdditionalDepthStencilBufferData;
    spData->m_eFormat = eFormat;
    // Sized by the buffer it is made for; the buffer takes the data once the surface exists.
    spData->m_pkBuffer = pkBuffer;
    if (!spData->MakeSurface(pkDevice, "NiDX9AdditionalDepthStencilBufferData::Create> FAILED %s")) {
        // The buffer was lent only for its size, so the pointer is cleared on this path as well as
        // on success, before the data is destroyed or attached.
        spData->m_pkBuffer = nullptr;
        return nullptr;
    }
    spData->m_pkBuffer = nullptr;
    NiDepthStencilBufferPtr spSlot = pkBuffer;
    if (!spData->FinishDepthCreate(spSlot))
        return nullptr;
    return spData;
}

bool NiDX9AdditionalDepthStencilBufferData::Recreate(IDirect3DDevice9* pkDevice)
{
    // MakeSurface writes over m_pkSurface, so a surface still held has to be let go first. The new
    // one takes the buffer's size at this moment.
    if (m_pkSurface)
        ReleaseDeviceObjects();
    if (m_eFormat == D3DFMT_UNKNOWN)
        return false;
    if (!MakeSurface(pkDevice, "NiDX9AdditionalDepthStencilBufferData::Recreate> FAILED %s"))
        return false;
    D3DSURFACE_DESC kDesc{};
    return ReadSurface(kDesc);
}

// Surfaces made by CreateDepthStencilSurface live in the default pool, and a device reset fails
// while any of them is still held, so this belongs before the reset and RecreateAllAdditionalDepth
// after it.
void NiDX9AdditionalDepthStencilBufferData::ReleaseAllAdditionalDepth()
{
    AdditionalDepthList& kList = AdditionalDepthBuffers();
    kList.m_kLock.Lock();
    // GetNext moves kPos on as it returns the entry, which is what ends the loop.
    for (NiListPos kPos = kList.m_kBuffers.GetHeadPos(); kPos;)
        kList.m_kBuffers.GetNext(kPos)->ReleaseDeviceObjects();
    kList.m_kLock.Unlock();
}

void NiDX9AdditionalDepthStencilBufferData::RecreateAllAdditionalDepth(IDirect3DDevice9* pkDevice)
{
    AdditionalDepthList& kList = AdditionalDepthBuffers();
    kList.m_kLock.Lock();
    // Results are not collected: an entry that fails does not stop the ones after it.
    for (NiListPos kPos = kList.m_kBuffers.GetHeadPos(); kPos;)
        kList.m_kBuffers.GetNext(kPos)->Recreate(pkDevice);
    kList.m_kLock.Unlock();
}

// ---------------------------------------------------------------------------------------------

NiDX9ImplicitDepthStencilBufferDataPtr NiDX9ImplicitDepthStencilBufferData::Create(IDirect3DDevice9* pkDevice,
                                                                                   NiDepthStencilBufferPtr& spBuffer)
{
    if (!pkDevice)
        return nullptr;
    NiDX9ImplicitDepthStencilBufferDataPtr spData = new NiDX9ImplicitDepthStencilBufferData;
    // Picks up whichever depth surface the device has bound at this moment, so it must run before
    // another one is set. The call adds a reference that this object then holds, and it fails when
    // the device has no depth surface.
    if (FAILED(pkDevice->GetDepthStencilSurface(&spData->m_pkSurface))) {
        spData->m_pkSurface = nullptr;
        return nullptr;
    }
    if (!spData->FinishDepthCreate(spBuffer))
        return nullptr;
    // The device uses it already.
    ms_pkCurrentDepthStencil = spData->m_pkSurface;
    return spData;
}

bool NiDX9ImplicitDepthStencilBufferData::Recreate(IDirect3DDevice9* pkDevice)
{
    if (m_pkSurface)
        ReleaseDeviceObjects();
    if (!pkDevice || FAILED(pkDevice->GetDepthStencilSurface(&m_pkSurface))) {
        m_pkSurface = nullptr;
        return false;
    }
    D3DSURFACE_DESC kDesc{};
    // A surface that can't be described is released again, so a false result leaves no reference
    // behind from this call.
    if (!ReadSurface(kDesc)) {
        ReleaseDeviceObjects();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

HRESULT NiDX9SwapChainDepthStencilBufferData::MakeSurface(IDirect3DDevice9* pkDevice)
{
    // Size comes from the colour buffer, format and multisampling from the swap chain's present
    // parameters, because Direct3D 9 needs depth and colour surfaces to agree on multisampling.
    Ni2DBuffer* pkColourBuffer = m_pkColour ? m_pkColour->GetBuffer() : nullptr;
    if (!pkDevice || !pkColourBuffer)
        return E_FAIL;
    const D3DPRESENT_PARAMETERS& kParams = m_pkColour->GetPresentParams();
    HRESULT hr = pkDevice->CreateDepthStencilSurface(pkColourBuffer->GetWidth(), pkColourBuffer->GetHeight(),
                                                     kParams.AutoDepthStencilFormat, kParams.MultiSampleType,
                                                     kParams.MultiSampleQuality, TRUE, &m_pkSurface, nullptr);
    if (hr != S_OK)
        m_pkSurface = nullptr;
    // Any result other than S_OK is turned into a failure: an error code passes through unchanged,
    // while a success code such as S_FALSE (1) becomes E_FAIL. Callers can therefore compare with
    // S_OK alone.
    return hr == S_OK ? S_OK : (FAILED(hr) ? hr : E_FAIL);
}

NiDX9SwapChainDepthStencilBufferDataPtr NiDX9SwapChainDepthStencilBufferData::Create(IDirect3DDevice9* pkDevice,
                                                                                     NiDX9SwapChainBufferData* pkColour,
                                                                                     NiDepthStencilBufferPtr& spBuffer)
{
    if (!pkColour)
        return nullptr;
    NiDX9SwapChainDepthStencilBufferDataPtr spData = new NiDX9SwapChainDepthStencilBufferData;
    // Set before MakeSurface, which reads both the size and the present parameters through it.
    spData->m_pkColour = pkColour;
    if (spData->MakeSurface(pkDevice) != S_OK || !spData->FinishDepthCreate(spBuffer))
        return nullptr;
    NiDebugOutput("NiDX9SwapChainDepthStencilBufferData::Create> Using %s depth/stencil format\n",
                  NiDX9FormatName(pkColour->GetPresentParams().AutoDepthStencilFormat));
    return spData;
}

bool NiDX9SwapChainDepthStencilBufferData::Recreate(IDirect3DDevice9* pkDevice)
{
    if (m_pkSurface)
        ReleaseDeviceObjects();
    // The present parameters are read afresh here, so a changed format or size of the swap chain
    // carries over to the new surface.
    if (MakeSurface(pkDevice) != S_OK)
        return false;
    NiDebugOutput("NiDX9Renderer::Recreate> Using %s depth/stencil format\n",
                  NiDX9FormatName(m_pkColour->GetPresentParams().AutoDepthStencilFormat));
    D3DSURFACE_DESC kDesc{};
    if (!ReadSurface(kDesc)) {
        ReleaseDeviceObjects();
        return false;
    }
    return true;
}
