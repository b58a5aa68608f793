#pragma once
// A texture the renderer draws into: its size, its format wishes and the 2D buffer of its
// surface, which the renderer makes together with the texture's data.

#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiTexture.h"

class NiRenderer;

NI_DECLARE_HANDLE(NiRenderedTexture);

class NiRenderedTexture : public NiTexture
{
    NI_DECLARE_CLASS(NiRenderedTexture);

public:
    // A texture of that size with the renderer's data; null without a renderer, for a zero
    // size or when the renderer cannot make the data.
    static NiRenderedTexturePtr Create(unsigned int uiWidth, unsigned int uiHeight, NiRenderer* pkRenderer,
                                       const FormatPrefs& kPrefs = FormatPrefs());

    ~NiRenderedTexture() override;

    unsigned int GetWidth() const override { return m_uiWidth; }
    unsigned int GetHeight() const override { return m_uiHeight; }

    // The surface's buffer; null until the renderer made it.
    Ni2DBuffer* GetBuffer() const { return m_spBuffer; }
    void SetBuffer(Ni2DBuffer* pkBuffer) { m_spBuffer = pkBuffer; }

    // A texture tied to one device's surface is not copied.
    NiObject* CreateCopy(NiCopyContext& kContext) override;

protected:
    NiRenderedTexture(unsigned int uiWidth, unsigned int uiHeight, const FormatPrefs& kPrefs);

    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    Ni2DBufferPtr m_spBuffer;
};
