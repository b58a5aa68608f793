// Texture data in the default pool: render targets, cube render targets and dynamic textures;
// and the engine texture that wraps a Direct3D texture made elsewhere.

#include "engine/dx9/NiDX92DBufferData.h"
#include "engine/dx9/NiDX9AdapterCatalog.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9TextureData.h"
#include "engine/dx9/NiDX9TextureFormats.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiDynamicTexture.h"
#include "engine/system/NiRenderedCubeMap.h"

#include <memory>
#include <new>

// ---------------------------------------------------------------------------------------------
// Render-target textures

NiDX9RenderedTextureData::NiDX9RenderedTextureData(NiTexture* pkTexture, NiDX9Renderer* pkRenderer)
    : NiDX9BaseTextureData(pkTexture, pkRenderer)
{
    m_uiLevels = 1;
}

NiDX9RenderedTextureData::~NiDX9RenderedTextureData()
{
    // Also reached from Create's failure paths, so it can run for data that was never handed to a
    // caller.
    if (m_pkRenderer && m_pkTexture)
        m_pkRenderer->RemoveRenderedTextureData(static_cast<NiRenderedTexture*>(m_pkTexture));
}

// Picks the supported layout that suits the texture's preferences and makes a one-level render
// target in it. Returns the layout kept in this object, or null with m_pkD3DTexture left unset.
const NiPixelLayout* NiDX9RenderedTextureData::CreateSurf(NiRenderedTexture* pkTexture)
{
    IDirect3DDevice9* pkDevice = m_pkRenderer->GetD3DDevice();
    m_uiWidth = pkTexture->GetWidth();
    m_uiHeight = pkTexture->GetHeight();
    m_uiLevels = 1;
    const NiPixelLayout* pkChosen = NiDX9TextureFormats::SelectForPrefs(
        pkTexture->GetFormatPreferences(), m_pkRenderer->GetTextureFormatTable(NiDX9Renderer::TEXUSE_RENDERED_TEX));
    if (!pkChosen || !pkDevice)
        return nullptr;
    m_kLayout = *pkChosen;
    IDirect3DTexture9* pkD3DTexture = nullptr;
    // Direct3D allows render-target textures only in the default pool. Such textures are lost on a
    // device reset and must be released before it.
    HRESULT hr =
        pkDevice->CreateTexture(m_uiWidth, m_uiHeight, 1, D3DUSAGE_RENDERTARGET,
                                NiDX9TextureFormats::GetD3DFormat(&m_kLayout), D3DPOOL_DEFAULT, &pkD3DTexture, nullptr);
    if (FAILED(hr) || !pkD3DTexture) {
        NiDebugTraceAlt("NiDX9RenderedTextureData::CreateSurf> Failed CreateImageSurface - %s", NiDX9ResultName(hr));
        return nullptr;
    }
    m_pkD3DTexture = pkD3DTexture;
    return &m_kLayout;
}

// Builds the data in two steps: the device texture first, then the buffer data that makes its
// surface usable as a render target. A failure after linking must undo the link as well as delete
// the data.
NiDX9RenderedTextureData* NiDX9RenderedTextureData::Create(NiRenderedTexture* pkTexture, NiDX9Renderer* pkRenderer)
{
    if (!pkTexture || !pkRenderer)
        return nullptr;
    // Owned here until the texture holds it: the device can run out of memory making the surface.
    std::unique_ptr<NiDX9RenderedTextureData> spData(new NiDX9RenderedTextureData(pkTexture, pkRenderer));
    if (!spData->CreateSurf(pkTexture))
        return nullptr;
    NiDX9RenderedTextureData* const pkData = spData.get();
    pkData->LinkToTexture();
    spData.release();
    IDirect3DTexture9* pkD3DTexture = nullptr;
    // Gets the 2D interface from the base texture pointer and adds a reference, which has to be
    // released on each path below.
    HRESULT hr = pkData->m_pkD3DTexture->QueryInterface(IID_IDirect3DTexture9, reinterpret_cast<void**>(&pkD3DTexture));
    if (FAILED(hr) || !pkD3DTexture) {
        NiDebugTraceAlt("NiDX9RenderedTextureData::Create> Failed QueryInterface IID_IDirect3DTexture9 - %s",
                        NiDX9ResultName(hr));
        // Unlinked before the delete, so that the texture does not keep a pointer to freed data.
        pkTexture->SetRendererData(nullptr);
        delete pkData;
        return nullptr;
    }
    // Passed by reference below, so Create can put another buffer in it; the texture gets the
    // result only on success.
    Ni2DBufferPtr spBuffer = pkTexture->GetBuffer();
    NiDX9TextureBufferDataPtr spBufferData;
    try {
        spBufferData = NiDX9TextureBufferData::Create(pkD3DTexture, spBuffer);
    } catch (const std::bad_alloc&) {
        // No room for the buffer's data: the device texture goes with this data, as on the failures below.
        pkD3DTexture->Release();
        pkTexture->SetRendererData(nullptr);
        delete pkData;
        throw;
    }
    // Gives back the QueryInterface reference, whether or not the buffer data was made;
    // m_pkD3DTexture still holds its own.
    pkD3DTexture->Release();
    if (!spBufferData) {
        NiDebugTraceAlt("NiDX9RenderedTextureData::Create> Failed NiDX92DBufferData::Create - %s", NiDX9ResultName(hr));
        pkTexture->SetRendererData(nullptr);
        delete pkData;
        return nullptr;
    }
    pkTexture->SetBuffer(spBuffer);
    return pkData;
}

// ---------------------------------------------------------------------------------------------
// Render-target cube maps

NiDX9RenderedCubeMapData::NiDX9RenderedCubeMapData(NiTexture* pkTexture, NiDX9Renderer* pkRenderer)
    : NiDX9RenderedTextureData(pkTexture, pkRenderer)
{
}

NiDX9RenderedCubeMapData::~NiDX9RenderedCubeMapData()
{
    // The render-target list is left by the base class's destructor.
    if (m_pkRenderer && m_pkTexture)
        m_pkRenderer->RemoveRenderedCubeMapData(static_cast<NiRenderedCubeMap*>(m_pkTexture));
}

// Works like the 2D version but consults the format table for cube targets, since a device may
// support a format for one and not the other. A single edge length serves as both width and height
// because cube faces are square.
const NiPixelLayout* NiDX9RenderedCubeMapData::CreateSurf(NiRenderedCubeMap* pkCubeMap)
{
    IDirect3DDevice9* pkDevice = m_pkRenderer->GetD3DDevice();
    m_uiWidth = m_uiHeight = pkCubeMap->GetEdgeLength();
    m_uiLevels = 1;
    const NiPixelLayout* pkChosen = NiDX9TextureFormats::SelectForPrefs(
        pkCubeMap->GetFormatPreferences(), m_pkRenderer->GetTextureFormatTable(NiDX9Renderer::TEXUSE_RENDERED_CUBE));
    if (!pkChosen || !pkDevice)
        return nullptr;
    m_kLayout = *pkChosen;
    IDirect3DCubeTexture9* pkCube = nullptr;
    HRESULT hr =
        pkDevice->CreateCubeTexture(m_uiWidth, 1, D3DUSAGE_RENDERTARGET, NiDX9TextureFormats::GetD3DFormat(&m_kLayout),
                                    D3DPOOL_DEFAULT, &pkCube, nullptr);
    if (FAILED(hr) || !pkCube) {
        NiDebugTraceAlt("NiDX9RenderedCubeMapData::CreateSurf> Failed CreateImageSurface - %s", NiDX9ResultName(hr));
        return nullptr;
    }
    m_pkD3DTexture = pkCube;
    return &m_kLayout;
}

// Links the data to the cube map, then makes buffer data for one face after another. The cube
// map's face buffers are set only after every face has succeeded, so a failure halfway never
// installs a partial set.
NiDX9RenderedCubeMapData* NiDX9RenderedCubeMapData::Create(NiRenderedCubeMap* pkCubeMap, NiDX9Renderer* pkRenderer)
{
    if (!pkCubeMap || !pkRenderer)
        return nullptr;
    auto* pkData = new NiDX9RenderedCubeMapData(pkCubeMap, pkRenderer);
    if (!pkData->CreateSurf(pkCubeMap)) {
        delete pkData;
        return nullptr;
    }
    pkData->LinkToTexture();
    // The cast holds because this class's CreateSurf stored a cube texture there.
    auto* pkCube = static_cast<IDirect3DCubeTexture9*>(pkData->m_pkD3DTexture);
    Ni2DBufferPtr aspFaces[NiRenderedCubeMap::FACE_COUNT];
    for (unsigned int uiFace = 0; uiFace < NiRenderedCubeMap::FACE_COUNT; ++uiFace) {
        aspFaces[uiFace] = pkCubeMap->GetFaceBuffer(uiFace);
        // Direct3D numbers the faces from 0, the positive x face, to 5, the negative z face, so
        // the loop counter converts directly.
        NiDX9TextureBufferDataPtr spFace =
            NiDX9TextureBufferData::CreateCubeFace(pkCube, static_cast<D3DCUBEMAP_FACES>(uiFace), aspFaces[uiFace]);
        if (!spFace) {
            NiDebugTraceAlt("NiDX9RenderedCubeMapData::Create> NiDX9TextureBufferData::CreateCubeFace - %s",
                            NiDX9ResultName(E_FAIL));
            // The faces made so far let go of the cube texture with the data.
            for (unsigned int i = 0; i < uiFace; ++i) {
                if (aspFaces[i])
                    aspFaces[i]->SetRendererData(nullptr);
            }
            // The link goes before the data is deleted, as in the 2D version.
            pkCubeMap->SetRendererData(nullptr);
            delete pkData;
            return nullptr;
        }
    }
    for (unsigned int uiFace = 0; uiFace < NiRenderedCubeMap::FACE_COUNT; ++uiFace)
        pkCubeMap->SetFaceBuffer(uiFace, aspFaces[uiFace]);
    return pkData;
}

// ---------------------------------------------------------------------------------------------
// Dynamic textures

NiDX9DynamicTextureData::NiDX9DynamicTextureData(NiTexture* pkTexture, NiDX9Renderer* pkRenderer)
    : NiDX9BaseTextureData(pkTexture, pkRenderer), m_pkSysMemTexture(nullptr), m_bLocked(false)
{
    m_uiLevels = 1;
}

NiDX9DynamicTextureData::~NiDX9DynamicTextureData()
{
    if (m_pkRenderer && m_pkTexture)
        m_pkRenderer->RemoveDynamicTextureData(static_cast<NiDynamicTexture*>(m_pkTexture));
    // Present only when the device texture was made without dynamic usage.
    if (m_pkSysMemTexture) {
        m_pkSysMemTexture->Release();
        m_pkSysMemTexture = nullptr;
    }
}

// Makes the texture in one of two ways. With dynamic usage a single default-pool texture is
// enough, as it can be locked directly. Without it a default-pool texture can't be locked, so a
// system-memory texture of the same size and format is made beside it for the processor to write
// to.
const NiPixelLayout* NiDX9DynamicTextureData::CreateSurf(NiDynamicTexture* pkTexture, bool bDynamicUsage)
{
    IDirect3DDevice9* pkDevice = m_pkRenderer->GetD3DDevice();
    m_uiWidth = pkTexture->GetWidth();
    m_uiHeight = pkTexture->GetHeight();
    m_uiLevels = 1;
    const NiPixelLayout* pkChosen = NiDX9TextureFormats::SelectForPrefs(
        pkTexture->GetFormatPreferences(), m_pkRenderer->GetTextureFormatTable(NiDX9Renderer::TEXUSE_TEXTURE));
    if (!pkChosen || !pkDevice)
        return nullptr;
    m_kLayout = *pkChosen;
    const D3DFORMAT eFormat = NiDX9TextureFormats::GetD3DFormat(&m_kLayout);
    IDirect3DTexture9* pkD3DTexture = nullptr;
    HRESULT hr = pkDevice->CreateTexture(m_uiWidth, m_uiHeight, 1, bDynamicUsage ? D3DUSAGE_DYNAMIC : 0, eFormat,
                                         D3DPOOL_DEFAULT, &pkD3DTexture, nullptr);
    // Reuses hr, so the one check below covers both textures.
    if (SUCCEEDED(hr) && pkD3DTexture && !bDynamicUsage) {
        hr = pkDevice->CreateTexture(m_uiWidth, m_uiHeight, 1, 0, eFormat, D3DPOOL_SYSTEMMEM, &m_pkSysMemTexture,
                                     nullptr);
        if (FAILED(hr))
            m_pkSysMemTexture = nullptr;
    }
    if (FAILED(hr) || !pkD3DTexture) {
        NiDebugTraceAlt("NiDX9DynamicTextureData::CreateSurf> Failed CreateImageSurface - %s", NiDX9ResultName(hr));
        // Reached when the system-memory copy failed after the device texture was made. That
        // texture is not yet stored in m_pkD3DTexture, so the destructor would not release it.
        if (pkD3DTexture)
            pkD3DTexture->Release();
        return nullptr;
    }
    m_pkD3DTexture = pkD3DTexture;
    return &m_kLayout;
}

NiDX9DynamicTextureData* NiDX9DynamicTextureData::Create(NiDynamicTexture* pkTexture)
{
    NiDX9Renderer* pkRenderer = NiDX9Renderer::GetDX9Renderer();
    if (!pkTexture || !pkRenderer)
        return nullptr;
    auto* pkData = new NiDX9DynamicTextureData(pkTexture, pkRenderer);
    // The device's capability decides between the two ways. Nothing is linked yet at this point,
    // so deleting the data is enough on failure.
    if (!pkData->CreateSurf(pkTexture, pkRenderer->GetDynamicTexturesCapable())) {
        delete pkData;
        return nullptr;
    }
    pkData->LinkToTexture();
    return pkData;
}

// ---------------------------------------------------------------------------------------------
// Wrapped Direct3D textures

NI_DEFINE_CLASS(NiDX9Direct3DTexture, NiTexture)

NiDX9Direct3DTexture::NiDX9Direct3DTexture() : m_uiWidth(0), m_uiHeight(0)
{
    m_kFormatPrefs = FormatPrefs(FormatPrefs::PIX_DEFAULT, FormatPrefs::ALPHA_DEFAULT, FormatPrefs::MIP_DEFAULT);
    // A new wrapper starts without renderer data and with a size of 0 by 0.
    m_pkRendererData = nullptr;
}

NiDX9Direct3DTexture::~NiDX9Direct3DTexture()
{
    // The wrapper ends its renderer data itself when it goes.
    DestroyRendererData();
}

NiDX9Direct3DTexturePtr NiDX9Direct3DTexture::Create(NiDX9Renderer* pkRenderer)
{
    // The renderer is only checked for null here; it is not passed on to the new object.
    if (!pkRenderer)
        return nullptr;
    return new NiDX9Direct3DTexture;
}

NiObject* NiDX9Direct3DTexture::CreateCopy(NiCopyContext&)
{
    // Copying is not supported, so a caller that clones objects must expect null from this
    // texture.
    return nullptr;
}
