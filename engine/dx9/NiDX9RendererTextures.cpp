// NiDX9Renderer: the renderer data of textures (made, listed, dropped and made again around a
// device reset), and the locking of dynamic textures.

#include "engine/dx9/NiDX92DBufferData.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9TextureData.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiDynamicTexture.h"
#include "engine/system/NiRenderedCubeMap.h"
#include "engine/system/NiSourceCubeMap.h"

namespace {

// The entry's data leaves the texture only when it is the data the texture holds.
template <class TKey, class TData> bool RemoveListedTexture(NiHashMap<TKey*, TData*>& kMap, TKey* pkTexture)
{
    TData* pkData = nullptr;
    if (!pkTexture || !kMap.GetAt(pkTexture, pkData))
        return false;
    if (pkTexture->GetRendererData() == pkData)
        pkTexture->SetRendererData(nullptr);
    kMap.Remove(pkTexture);
    return true;
}

template <class TKey, class TData>
void CollectListedTextures(NiHashMap<TKey*, TData*>& kMap, std::vector<NiTexturePtr>& kTextures)
{
    for (NiHashMapPos kPos = kMap.GetFirstPos(); kPos;) {
        TKey* pkTexture = nullptr;
        TData* pkData = nullptr;
        kMap.GetNext(kPos, pkTexture, pkData);
        if (pkTexture)
            kTextures.push_back(pkTexture);
    }
}

// A render-target texture's buffers let go of their surfaces.
void DropTextureBuffers(NiTexture* pkTexture)
{
    if (auto* pkCube = NiDynamicCast<NiRenderedCubeMap>(pkTexture)) {
        for (unsigned int i = 0; i < NiRenderedCubeMap::FACE_COUNT; ++i) {
            if (Ni2DBuffer* pkFace = pkCube->GetFaceBuffer(i))
                pkFace->SetRendererData(nullptr);
        }
    } else if (auto* pkRendered = NiDynamicCast<NiRenderedTexture>(pkTexture)) {
        if (Ni2DBuffer* pkBuffer = pkRendered->GetBuffer())
            pkBuffer->SetRendererData(nullptr);
    }
}

NiDX9DynamicTextureData* DynamicDataOf(NiDynamicTexture* pkTexture)
{
    auto* pkData = pkTexture ? static_cast<NiDX9BaseTextureData*>(pkTexture->GetRendererData()) : nullptr;
    return pkData ? pkData->GetAsDynamicTexture() : nullptr;
}

} // namespace

bool NiDX9Renderer::CreateSourceTextureRendererData(NiSourceTexture* pkTexture)
{
    if (!pkTexture)
        return false;
    NiRecursiveLockScope kScope(GetTextureLock());
    if (!pkTexture->GetRendererData())
        NiDX9SourceTextureData::Create(pkTexture, this);
    return pkTexture->GetRendererData() != nullptr;
}

bool NiDX9Renderer::CreateSourceCubeMapRendererData(NiSourceCubeMap* pkCubeMap)
{
    if (!pkCubeMap)
        return false;
    NiRecursiveLockScope kScope(GetTextureLock());
    if (!pkCubeMap->GetRendererData())
        NiDX9SourceCubeMapData::Create(pkCubeMap, this);
    return pkCubeMap->GetRendererData() != nullptr;
}

bool NiDX9Renderer::CreateRenderedTextureRendererData(NiRenderedTexture* pkTexture)
{
    if (!pkTexture)
        return false;
    if (pkTexture->GetRendererData())
        return true;
    NiDX9RenderedTextureData* pkData = NiDX9RenderedTextureData::Create(pkTexture, this);
    if (!pkData)
        return false;
    m_kRenderedTextures.SetAt(pkTexture, pkData);
    return true;
}

bool NiDX9Renderer::CreateRenderedCubeMapRendererData(NiRenderedCubeMap* pkCubeMap)
{
    if (!pkCubeMap)
        return false;
    if (pkCubeMap->GetRendererData())
        return true;
    NiDX9RenderedCubeMapData* pkData = NiDX9RenderedCubeMapData::Create(pkCubeMap, this);
    if (!pkData)
        return false;
    m_kRenderedCubeMaps.SetAt(pkCubeMap, pkData);
    return true;
}

bool NiDX9Renderer::CreateDynamicTextureRendererData(NiDynamicTexture* pkTexture)
{
    if (!pkTexture)
        return false;
    if (DynamicDataOf(pkTexture))
        return true;
    NiDX9DynamicTextureData* pkData = NiDX9DynamicTextureData::Create(pkTexture);
    if (!pkData)
        return false;
    m_kDynamicTextures.SetAt(pkTexture, pkData);
    return true;
}

bool NiDX9Renderer::RemoveRenderedTextureData(NiRenderedTexture* pkTexture)
{
    return RemoveListedTexture(m_kRenderedTextures, pkTexture);
}

bool NiDX9Renderer::RemoveRenderedCubeMapData(NiRenderedCubeMap* pkCubeMap)
{
    return RemoveListedTexture(m_kRenderedCubeMaps, pkCubeMap);
}

bool NiDX9Renderer::RemoveDynamicTextureData(NiDynamicTexture* pkTexture)
{
    return RemoveListedTexture(m_kDynamicTextures, pkTexture);
}

bool NiDX9Renderer::PurgeTexture(NiTexture* pkTexture)
{
    if (!pkTexture)
        return true;
    auto* pkData = static_cast<NiDX9BaseTextureData*>(pkTexture->GetRendererData());
    if (!pkData)
        return true;
    if (pkData->GetAsRenderedTexture())
        DropTextureBuffers(pkTexture);
    pkTexture->SetRendererData(nullptr);
    delete pkData;
    return true;
}

bool NiDX9Renderer::PurgeAllTextures()
{
    NiDX9BaseTextureData::PurgeAllTextureData();
    return true;
}

void* NiDX9Renderer::LockDynamicTexture(NiDynamicTexture* pkTexture, int& iPitch)
{
    iPitch = 0;
    NiDX9DynamicTextureData* pkData = DynamicDataOf(pkTexture);
    if (!pkData || pkData->IsLocked())
        return nullptr;
    IDirect3DTexture9* pkSurface = m_bDynamicTextures ? static_cast<IDirect3DTexture9*>(pkData->GetD3DTexture())
                                                      : pkData->GetSysMemTexture();
    if (!pkSurface)
        return nullptr;
    D3DLOCKED_RECT kLocked{};
    HRESULT hr = pkSurface->LockRect(0, &kLocked, nullptr, m_bDynamicTextures ? D3DLOCK_DISCARD : 0);
    if (FAILED(hr)) {
        NiDebugTrace("NiDX9Renderer::LockDynamicTexture Failed> LockRect - %s", NiDX9ResultName(hr));
        return nullptr;
    }
    pkData->SetLocked(true);
    iPitch = kLocked.Pitch;
    return kLocked.pBits;
}

bool NiDX9Renderer::UnLockDynamicTexture(NiDynamicTexture* pkTexture)
{
    NiDX9DynamicTextureData* pkData = DynamicDataOf(pkTexture);
    if (!pkData || !pkData->IsLocked())
        return false;
    IDirect3DTexture9* pkSurface = m_bDynamicTextures ? static_cast<IDirect3DTexture9*>(pkData->GetD3DTexture())
                                                      : pkData->GetSysMemTexture();
    if (!pkSurface)
        return false;
    HRESULT hr = pkSurface->UnlockRect(0);
    if (FAILED(hr)) {
        NiDebugTrace("NiDX9Renderer::UnLockDynamicTexture Failed> UnlockRect - %s", NiDX9ResultName(hr));
        return false;
    }
    pkData->SetLocked(false);
    if (!m_bDynamicTextures) {
        hr = m_pkDevice->UpdateTexture(pkSurface, pkData->GetD3DTexture());
        if (FAILED(hr)) {
            NiDebugTrace("NiDX9Renderer::UnLockDynamicTexture Failed> UpdateTexture - %s", NiDX9ResultName(hr));
            return false;
        }
    }
    return true;
}

NiRefHandle<NiDX9Direct3DTexture> NiDX9Renderer::CreateTextureFromD3DTexture(IDirect3DBaseTexture9* pkD3DTexture)
{
    if (!pkD3DTexture)
        return nullptr;
    NiDX9Direct3DTexturePtr spTexture = NiDX9Direct3DTexture::Create(this);
    if (!spTexture || !NiDX9BaseTextureData::CreateDirect3DTextureData(spTexture, this, pkD3DTexture))
        return nullptr;
    return spTexture;
}

bool NiDX9Renderer::RecreateTextureFromD3DTexture(NiTexture* pkTexture, IDirect3DBaseTexture9* pkD3DTexture)
{
    auto* pkWrapper = NiDynamicCast<NiDX9Direct3DTexture>(pkTexture);
    if (!pkWrapper || !pkD3DTexture)
        return false;
    NiTextureRendererData* pkOld = pkWrapper->GetRendererData();
    pkWrapper->SetRendererData(nullptr);
    delete pkOld;
    return NiDX9BaseTextureData::CreateDirect3DTextureData(pkWrapper, this, pkD3DTexture) != nullptr;
}

void NiDX9Renderer::ReleaseDefaultPoolTextures()
{
    const size_t stFirst = m_kTexturesToRecreate.size();
    CollectListedTextures(m_kRenderedTextures, m_kTexturesToRecreate);
    CollectListedTextures(m_kRenderedCubeMaps, m_kTexturesToRecreate);
    CollectListedTextures(m_kDynamicTextures, m_kTexturesToRecreate);
    for (size_t i = stFirst; i < m_kTexturesToRecreate.size(); ++i)
        PurgeTexture(m_kTexturesToRecreate[i]);
}

void NiDX9Renderer::RecreateDefaultPoolTextures()
{
    std::vector<NiTexturePtr> kTextures;
    kTextures.swap(m_kTexturesToRecreate);
    for (NiTexture* pkTexture : kTextures) {
        if (auto* pkCube = NiDynamicCast<NiRenderedCubeMap>(pkTexture))
            CreateRenderedCubeMapRendererData(pkCube);
        else if (auto* pkRendered = NiDynamicCast<NiRenderedTexture>(pkTexture))
            CreateRenderedTextureRendererData(pkRendered);
        else if (auto* pkDynamic = NiDynamicCast<NiDynamicTexture>(pkTexture))
            CreateDynamicTextureRendererData(pkDynamic);
    }
}
