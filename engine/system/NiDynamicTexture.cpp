/*
 * Ties a texture with changeable pixels to the current renderer, which makes its data, locks it
 * and unlocks it. The renderer is looked up afresh in Create, Lock and UnLock; nothing here
 * remembers which one made the data.
 */
#include "engine/system/NiDynamicTexture.h"

#include "engine/system/NiRenderer.h"

NI_DEFINE_CLASS(NiDynamicTexture, NiTexture)

NiDynamicTexture::NiDynamicTexture(unsigned int uiWidth, unsigned int uiHeight, const FormatPrefs& kPrefs)
    : m_uiWidth(uiWidth), m_uiHeight(uiHeight)
{
    m_kFormatPrefs = kPrefs;
}

NiDynamicTexture::~NiDynamicTexture()
{
    DestroyRendererData();
}

NiDynamicTexturePtr NiDynamicTexture::Create(unsigned int uiWidth, unsigned int uiHeight, const FormatPrefs& kPrefs)
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer || uiWidth == 0 || uiHeight == 0)
        return nullptr;
    NiDynamicTexturePtr spTexture = new NiDynamicTexture(uiWidth, uiHeight, kPrefs);
    // The renderer stores its data in the texture; when that fails, the smart pointer drops the
    // half-made texture.
    if (!pkRenderer->CreateDynamicTextureRendererData(spTexture) || !spTexture->GetRendererData())
        return nullptr;
    return spTexture;
}

void* NiDynamicTexture::Lock(int& iPitch)
{
    // Set first, so that the pitch is 0 when there is no renderer.
    iPitch = 0;
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    return pkRenderer ? pkRenderer->LockDynamicTexture(this, iPitch) : nullptr;
}

bool NiDynamicTexture::UnLock()
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    return pkRenderer && pkRenderer->UnLockDynamicTexture(this);
}

NiObject* NiDynamicTexture::CreateCopy(NiCopyContext&)
{
    return nullptr;
}
