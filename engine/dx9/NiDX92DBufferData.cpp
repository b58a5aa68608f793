/*
 * Wraps one Direct3D 9 surface as the renderer data of a 2D buffer and binds it to the device
 * through a static cache of the surfaces last set. The cache holds bare pointers without
 * references, so an object strikes its surface from the cache before releasing it. The two Finish
 * functions expect m_pkSurface to be filled already; they read its description and tie this object
 * to a buffer, given or newly made. The texture class takes that surface from level 0 of a texture
 * or cube face and keeps a reference on the texture too.
 */
#include "engine/dx9/NiDX92DBufferData.h"

#include "engine/dx9/NiDX9AdapterCatalog.h"
#include "engine/dx9/NiDX9TextureFormats.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiDepthStencilBuffer.h"
#include "engine/system/NiPixelLayout.h"

NI_DEFINE_CLASS(NiDX92DBufferData, Ni2DBufferData)
NI_DEFINE_CLASS(NiDX9TextureBufferData, NiDX92DBufferData)

IDirect3DSurface9* NiDX92DBufferData::ms_apkCurrentRenderTarget[MAX_RENDER_TARGETS + 1] = {};
IDirect3DSurface9* NiDX92DBufferData::ms_pkCurrentDepthStencil = nullptr;
unsigned int NiDX92DBufferData::ms_uiMaxBuffersPerGroup = 0;

NiDX92DBufferData::NiDX92DBufferData() : m_pkSurface(nullptr)
{
}

NiDX92DBufferData::~NiDX92DBufferData()
{
    // The derived classes have let go of their own objects already; this is the surface's.
    NiDX92DBufferData::ReleaseHeldObjects();
}

// The pointer is nulled after its release, so ReleaseDeviceObjects followed by the destructor
// releases the surface just once.
void NiDX92DBufferData::ReleaseHeldObjects()
{
    if (m_pkSurface) {
        // A pointer left behind here could equal the address of a surface created later;
        // BindAsRenderTarget would then take that one as already set and skip the device call.
        for (IDirect3DSurface9*& pkBound : ms_apkCurrentRenderTarget) {
            if (pkBound == m_pkSurface)
                pkBound = nullptr;
        }
        if (ms_pkCurrentDepthStencil == m_pkSurface)
            ms_pkCurrentDepthStencil = nullptr;
        m_pkSurface->Release();
        m_pkSurface = nullptr;
    }
    SetPixelLayout(nullptr);
}

bool NiDX92DBufferData::ReleaseDeviceObjects()
{
    // This call is virtual, so a texture buffer gives up its texture here as well as the surface.
    ReleaseHeldObjects();
    return true;
}

bool NiDX92DBufferData::Recreate(IDirect3DDevice9*)
{
    return false;
}

bool NiDX92DBufferData::BindAsRenderTarget(IDirect3DDevice9* pkDevice, unsigned int uiIndex)
{
    if (!m_pkSurface || !pkDevice || uiIndex > ms_uiMaxBuffersPerGroup || uiIndex > MAX_RENDER_TARGETS)
        return false;
    if (ms_apkCurrentRenderTarget[uiIndex] != m_pkSurface) {
        if (FAILED(pkDevice->SetRenderTarget(uiIndex, m_pkSurface)))
            return false;
        // Written only after the device has accepted the surface, so a failed call leaves the
        // cache as it was and the next attempt reaches the device again.
        ms_apkCurrentRenderTarget[uiIndex] = m_pkSurface;
    }
    return true;
}

bool NiDX92DBufferData::BindAsDepthStencil(IDirect3DDevice9*)
{
    return false;
}

void NiDX92DBufferData::UnbindRenderTarget(IDirect3DDevice9* pkDevice, unsigned int uiIndex)
{
    if (uiIndex == 0 || uiIndex > MAX_RENDER_TARGETS || !ms_apkCurrentRenderTarget[uiIndex] || !pkDevice)
        return;
    pkDevice->SetRenderTarget(uiIndex, nullptr);
    ms_apkCurrentRenderTarget[uiIndex] = nullptr;
}

bool NiDX92DBufferData::UnbindDepthStencil(IDirect3DDevice9* pkDevice)
{
    // With nothing cached this succeeds even for a null device, as no device call is needed.
    if (!ms_pkCurrentDepthStencil)
        return true;
    if (!pkDevice || FAILED(pkDevice->SetDepthStencilSurface(nullptr)))
        return false;
    ms_pkCurrentDepthStencil = nullptr;
    return true;
}

void NiDX92DBufferData::ClearBindingCache()
{
    for (IDirect3DSurface9*& pkBound : ms_apkCurrentRenderTarget)
        pkBound = nullptr;
    ms_pkCurrentDepthStencil = nullptr;
}

IDirect3DSurface9* NiDX92DBufferData::GetBoundRenderTarget(unsigned int uiIndex)
{
    return uiIndex <= MAX_RENDER_TARGETS ? ms_apkCurrentRenderTarget[uiIndex] : nullptr;
}

bool NiDX92DBufferData::ReadSurface(D3DSURFACE_DESC& kDesc)
{
    if (!m_pkSurface || FAILED(m_pkSurface->GetDesc(&kDesc)))
        return false;
    SetPixelLayout(NiDX9TextureFormats::CreatePixelLayout(kDesc.Format));
    if (m_pkBuffer)
        m_pkBuffer->Resize(kDesc.Width, kDesc.Height);
    return true;
}

bool NiDX92DBufferData::FinishColourCreate(Ni2DBufferPtr& spBuffer, const char* pcDescFailure)
{
    D3DSURFACE_DESC kDesc{};
    // A missing surface is turned into E_FAIL, so it takes the same trace and failure path as a
    // refused GetDesc.
    HRESULT hr = m_pkSurface ? m_pkSurface->GetDesc(&kDesc) : E_FAIL;
    if (FAILED(hr)) {
        if (pcDescFailure)
            NiDebugTraceAlt(pcDescFailure, NiDX9ResultName(hr));
        return false;
    }
    SetPixelLayout(NiDX9TextureFormats::CreatePixelLayout(kDesc.Format));
    if (spBuffer) {
        spBuffer->SetRendererData(this);
        spBuffer->Resize(kDesc.Width, kDesc.Height);
        return true;
    }
    spBuffer = Ni2DBuffer::Create(kDesc.Width, kDesc.Height, this);
    return spBuffer != nullptr;
}

bool NiDX92DBufferData::FinishDepthCreate(NiDepthStencilBufferPtr& spBuffer)
{
    D3DSURFACE_DESC kDesc{};
    if (!m_pkSurface || FAILED(m_pkSurface->GetDesc(&kDesc)))
        return false;
    SetPixelLayout(NiDX9TextureFormats::CreatePixelLayout(kDesc.Format));
    if (spBuffer) {
        spBuffer->SetRendererData(this);
        spBuffer->Resize(kDesc.Width, kDesc.Height);
        return true;
    }
    spBuffer = NiDepthStencilBuffer::Create(kDesc.Width, kDesc.Height, this);
    return spBuffer != nullptr;
}

// ---------------------------------------------------------------------------------------------

NiDX9TextureBufferData::~NiDX9TextureBufferData()
{
    // This lets go of both surface and texture; the base destructor then finds no surface and just
    // clears the layout again.
    NiDX9TextureBufferData::ReleaseHeldObjects();
}

void NiDX9TextureBufferData::ReleaseHeldObjects()
{
    // The base goes first, so the surface leaves the binding cache and is released before the
    // texture it belongs to.
    NiDX92DBufferData::ReleaseHeldObjects();
    if (m_pkTexture) {
        m_pkTexture->Release();
        m_pkTexture = nullptr;
    }
}

NiDX9TextureBufferDataPtr NiDX9TextureBufferData::Create(IDirect3DTexture9* pkTexture, Ni2DBufferPtr& spBuffer)
{
    if (!pkTexture)
        return nullptr;
    NiDX9TextureBufferDataPtr spData = new NiDX9TextureBufferData;
    // The object takes a reference of its own and the caller keeps the one it came with. On a
    // failure below, the handle drops the object, whose destructor gives back whatever was
    // obtained so far.
    pkTexture->AddRef();
    spData->m_pkTexture = pkTexture;
    HRESULT hr = pkTexture->GetSurfaceLevel(0, &spData->m_pkSurface);
    if (FAILED(hr)) {
        NiDebugTraceAlt("NiDX9TextureBufferData::Create> FAILED- GetSurfaceLevel - %s", NiDX9ResultName(hr));
        return nullptr;
    }
    if (!spData->FinishColourCreate(spBuffer, "NiDX9TextureBufferData::Create> FAILED- m_pkSurface::GetDesc - %s"))
        return nullptr;
    return spData;
}

NiDX9TextureBufferDataPtr NiDX9TextureBufferData::CreateCubeFace(IDirect3DCubeTexture9* pkTexture,
                                                                 D3DCUBEMAP_FACES eFace, Ni2DBufferPtr& spBuffer)
{
    if (!pkTexture)
        return nullptr;
    NiDX9TextureBufferDataPtr spData = new NiDX9TextureBufferData;
    pkTexture->AddRef();
    spData->m_pkTexture = pkTexture;
    // GetCubeMapSurface adds a reference to the surface it hands out; ReleaseHeldObjects is its
    // counterpart.
    HRESULT hr = pkTexture->GetCubeMapSurface(eFace, 0, &spData->m_pkSurface);
    if (FAILED(hr)) {
        NiDebugTraceAlt("NiDX9TextureBufferData::Create> FAILED- GetSurfaceLevel - %s", NiDX9ResultName(hr));
        return nullptr;
    }
    if (!spData->FinishColourCreate(spBuffer, "NiDX9TextureBufferData::Create> FAILED- m_pkSurface::GetDesc - %s"))
        return nullptr;
    return spData;
}
