/*
 * Finds or makes the renderer data behind an engine texture and hands out its Direct3D texture for
 * binding. The three public calls share one lookup, which creates data only for source textures
 * and does so under the renderer's texture lock. Source textures are also brought up to date when
 * they are bound, while render-target and dynamic textures are handed out as they stand.
 */
#include "engine/dx9/NiDX9TexturePreparer.h"

#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9TextureData.h"
#include "engine/system/NiRecursiveLock.h"
#include "engine/system/NiSourceTexture.h"

namespace {

bool IsPowerOfTwo(unsigned int uiValue)
{
    // Clearing the lowest set bit leaves 0 for a power of two: 8 & 7 is 0, 12 & 11 is 8. Zero
    // needs its own test.
    return uiValue != 0 && (uiValue & (uiValue - 1)) == 0;
}

} // namespace

NiDX9TexturePreparer::NiDX9TexturePreparer(NiDX9Renderer* pkRenderer)
    : m_pkRenderer(pkRenderer), m_pkDevice(pkRenderer ? pkRenderer->GetD3DDevice() : nullptr)
{
    // The device is kept alive by this reference; the renderer is held as a plain pointer and must
    // outlive the preparer.
    if (m_pkDevice)
        m_pkDevice->AddRef();
}

NiDX9TexturePreparer::~NiDX9TexturePreparer()
{
    if (m_pkDevice)
        m_pkDevice->Release();
}

NiDX9BaseTextureData* NiDX9TexturePreparer::GetTextureData(NiTexture* pkTexture, bool& bCreated)
{
    auto* pkData = static_cast<NiDX9BaseTextureData*>(pkTexture->GetRendererData());
    if (pkData || !m_pkRenderer)
        return pkData;
    auto* pkSource = NiDynamicCast<NiSourceTexture>(pkTexture);
    if (!pkSource)
        return nullptr;
    NiRecursiveLockScope kScope(m_pkRenderer->GetTextureLock());
    // Looks again under the lock, since another thread may have made the data after the first
    // look. Without this the texture could get two sets of data.
    pkData = static_cast<NiDX9BaseTextureData*>(pkTexture->GetRendererData());
    if (!pkData) {
        pkData = NiDX9SourceTextureData::Create(pkTexture, m_pkRenderer);
        bCreated = pkData != nullptr;
    }
    return pkData;
}

IDirect3DBaseTexture9* NiDX9TexturePreparer::GetD3DTexture(NiTexture* pkTexture, bool& bCreated, bool& bMipmapped,
                                                           bool& bNonPow2)
{
    bCreated = bMipmapped = bNonPow2 = false;
    if (!pkTexture)
        return nullptr;
    NiDX9BaseTextureData* pkData = GetTextureData(pkTexture, bCreated);
    if (!pkData)
        return nullptr;
    bNonPow2 = !IsPowerOfTwo(pkData->GetWidth()) || !IsPowerOfTwo(pkData->GetHeight());
    if (pkData->GetAsRenderedTexture() || pkData->GetAsDynamicTexture())
        return pkData->GetD3DTexture();
    // Missing Direct3D textures are made through Update and reported as created. Existing ones are
    // updated at each bind unless pixel data is declared static.
    if (NiDX9SourceTextureData* pkSource = pkData->GetAsSourceTexture()) {
        if (!pkSource->GetD3DTexture()) {
            pkSource->Update();
            bCreated = true;
        } else if (!NiSourceTexture::GetStaticPixelData()) {
            pkSource->Update();
        }
    }
    bMipmapped = pkData->GetLevels() > 1;
    return pkData->GetD3DTexture();
}

bool NiDX9TexturePreparer::PrepareTexture(NiTexture* pkTexture)
{
    if (!pkTexture)
        return false;
    bool bCreated = false;
    NiDX9BaseTextureData* pkData = GetTextureData(pkTexture, bCreated);
    if (!pkData)
        return false;
    if (pkData->GetAsRenderedTexture() || pkData->GetAsDynamicTexture())
        return pkData->GetD3DTexture() != nullptr;
    // Source data counts as prepared even before it has a Direct3D texture, because GetD3DTexture
    // fills that in when binding.
    return true;
}

unsigned int NiDX9TexturePreparer::GetTextureFormatSlot(NiTexture* pkTexture)
{
    if (!pkTexture)
        return NO_SLOT;
    bool bCreated = false;
    const NiDX9BaseTextureData* pkData = GetTextureData(pkTexture, bCreated);
    const NiPixelLayout* pkLayout = pkData ? pkData->GetPixelLayout() : nullptr;
    return pkLayout ? pkLayout->GetRendererSlot() : NO_SLOT;
}
