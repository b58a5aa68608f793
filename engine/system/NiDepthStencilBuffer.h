#pragma once
// A 2D buffer that holds depth and stencil values rather than colours.

#include "engine/system/Ni2DBuffer.h"

class NiRenderer;

NI_DECLARE_HANDLE(NiDepthStencilBuffer);

class NiDepthStencilBuffer : public Ni2DBuffer
{
    NI_DECLARE_CLASS(NiDepthStencilBuffer);

public:
    // As Ni2DBuffer::Create: null for no data or data without a pixel layout.
    static NiDepthStencilBufferPtr Create(unsigned int uiWidth, unsigned int uiHeight, Ni2DBufferData* pkData);
    // A buffer of that size for which the renderer makes a surface of the layout; null when
    // the renderer or the layout is missing or the renderer cannot make the surface.
    static NiDepthStencilBufferPtr Create(unsigned int uiWidth, unsigned int uiHeight, NiRenderer* pkRenderer,
                                          const NiPixelLayout* pkLayout);

protected:
    NiDepthStencilBuffer(unsigned int uiWidth, unsigned int uiHeight) : Ni2DBuffer(uiWidth, uiHeight) {}
};
