/*
 * Creates depth and stencil buffers, either around surface data that already exists or with data
 * made by a renderer. Both ways check their arguments before allocating.
 */
#include "engine/system/NiDepthStencilBuffer.h"

#include "engine/system/NiRenderer.h"

NI_DEFINE_CLASS(NiDepthStencilBuffer, Ni2DBuffer)

NiDepthStencilBufferPtr NiDepthStencilBuffer::Create(unsigned int uiWidth, unsigned int uiHeight,
                                                     Ni2DBufferData* pkData)
{
    if (!pkData || !pkData->GetPixelLayout())
        return nullptr;
    NiDepthStencilBufferPtr spBuffer = new NiDepthStencilBuffer(uiWidth, uiHeight);
    spBuffer->SetRendererData(pkData);
    return spBuffer;
}

NiDepthStencilBufferPtr NiDepthStencilBuffer::Create(unsigned int uiWidth, unsigned int uiHeight,
                                                     NiRenderer* pkRenderer, const NiPixelLayout* pkLayout)
{
    if (!pkRenderer || !pkLayout)
        return nullptr;
    NiDepthStencilBufferPtr spBuffer = new NiDepthStencilBuffer(uiWidth, uiHeight);
    // The renderer attaches its data to the buffer it is given, so its answer and the attached
    // data are both checked. On failure spBuffer releases the buffer.
    if (!pkRenderer->CreateDepthStencilRendererData(spBuffer, pkLayout) || !spBuffer->GetRendererData())
        return nullptr;
    return spBuffer;
}
