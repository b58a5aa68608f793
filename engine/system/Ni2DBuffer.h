#pragma once
// A rectangle of pixels the renderer can draw into: a colour buffer of a render-target group,
// the surface of a rendered texture or, as NiDepthStencilBuffer, a depth/stencil surface. The
// engine keeps only its size and a counted reference to the renderer's data, which holds the
// surface and its pixel layout.

#include "engine/system/Ni2DBufferData.h"
#include "engine/system/NiObject.h"

class NiPixelLayout;

NI_DECLARE_HANDLE(Ni2DBuffer);

class Ni2DBuffer : public NiObject
{
    NI_DECLARE_CLASS(Ni2DBuffer);

public:
    // A buffer of that size backed by the data; null for no data or data without a pixel
    // layout. The data then points back at the new buffer.
    static Ni2DBufferPtr Create(unsigned int uiWidth, unsigned int uiHeight, Ni2DBufferData* pkData);

    ~Ni2DBuffer() override;

    unsigned int GetWidth() const { return m_uiWidth; }
    unsigned int GetHeight() const { return m_uiHeight; }
    // The size follows the surface when the renderer re-creates it.
    void Resize(unsigned int uiWidth, unsigned int uiHeight);

    Ni2DBufferData* GetRendererData() const { return m_spRendererData; }
    // Holds the new data (which then points back here) and releases the old one, which stops
    // pointing here. Null drops the data.
    void SetRendererData(Ni2DBufferData* pkData);
    // The layout of the renderer's surface; null without data.
    const NiPixelLayout* GetPixelLayout() const;

    // A buffer is tied to its surface on one device: it is not copied.
    NiObject* CreateCopy(NiCopyContext& kContext) override;

protected:
    Ni2DBuffer(unsigned int uiWidth, unsigned int uiHeight);

    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    Ni2DBufferDataPtr m_spRendererData;
};
