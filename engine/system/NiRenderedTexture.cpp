/*
 * Creates a texture together with its renderer data, or not at all.
 */
#include "engine/system/NiRenderedTexture.h"

#include "engine/system/NiRenderer.h"

NI_DEFINE_CLASS(NiRenderedTexture, NiTexture)

NiRenderedTexture::NiRenderedTexture(unsigned int uiWidth, unsigned int uiHeight, const FormatPrefs& kPrefs)
    : m_uiWidth(uiWidth), m_uiHeight(uiHeight)
{
    // An inherited member, so it is assigned here and not in the initialiser list.
    m_kFormatPrefs = kPrefs;
}

NiRenderedTexture::~NiRenderedTexture()
{
    DestroyRendererData();
}

NiRenderedTexturePtr NiRenderedTexture::Create(unsigned int uiWidth, unsigned int uiHeight, NiRenderer* pkRenderer,
                                               const FormatPrefs& kPrefs)
{
    if (!pkRenderer || uiWidth == 0 || uiHeight == 0)
        return nullptr;
    NiRenderedTexturePtr spTexture = new NiRenderedTexture(uiWidth, uiHeight, kPrefs);
    // Success needs both a true result and data actually set; otherwise the handle's release
    // deletes the new texture.
    if (!pkRenderer->CreateRenderedTextureRendererData(spTexture) || !spTexture->GetRendererData())
        return nullptr;
    return spTexture;
}

NiObject* NiRenderedTexture::CreateCopy(NiCopyContext&)
{
    return nullptr;
}
