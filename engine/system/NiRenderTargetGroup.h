#pragma once
// What the renderer draws into between BeginUsingRenderTargetGroup and
// EndUsingRenderTargetGroup: up to four colour buffers and an optional depth/stencil buffer.

#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiDepthStencilBuffer.h"
#include "engine/system/NiObject.h"

class NiRenderer;

NI_DECLARE_HANDLE(NiRenderTargetGroup);

class NiRenderTargetGroup : public NiObject
{
    NI_DECLARE_CLASS(NiRenderTargetGroup);

public:
    static constexpr unsigned int MAX_BUFFERS = 4;

    // A group with that many empty buffer slots; null without a renderer, or for more slots
    // than the renderer allows in one group or than MAX_BUFFERS.
    static NiRenderTargetGroupPtr CreateEmpty(unsigned int uiBuffers, NiRenderer* pkRenderer);
    // A group of one buffer. With bUseDefaultDepth the renderer's default depth/stencil buffer
    // is attached when it suits the buffer; with bCreateDepth (and no default one attached) a
    // depth/stencil buffer of the buffer's size is made in the renderer's closest format. Null
    // for no buffer, or when a depth/stencil buffer was asked to be made and could not be.
    static NiRenderTargetGroupPtr Create(Ni2DBuffer* pkBuffer, NiRenderer* pkRenderer, bool bUseDefaultDepth,
                                         bool bCreateDepth = false);

    ~NiRenderTargetGroup() override;

    unsigned int GetBufferCount() const { return m_uiBuffers; }
    // Null past the slot count or for an empty slot.
    Ni2DBuffer* GetBuffer(unsigned int uiIndex) const;
    Ni2DBufferData* GetBufferRendererData(unsigned int uiIndex) const;
    // False past the slot count; null empties the slot.
    bool AttachBuffer(Ni2DBuffer* pkBuffer, unsigned int uiIndex);

    NiDepthStencilBuffer* GetDepthStencilBuffer() const { return m_spDepthStencil; }
    Ni2DBufferData* GetDepthStencilBufferRendererData() const;
    // Null detaches it.
    void AttachDepthStencilBuffer(NiDepthStencilBuffer* pkBuffer) { m_spDepthStencil = pkBuffer; }

    // Of the buffer at the index; 0 (null) when there is none.
    unsigned int GetWidth(unsigned int uiIndex) const;
    unsigned int GetHeight(unsigned int uiIndex) const;
    const NiPixelLayout* GetPixelLayout(unsigned int uiIndex) const;

    // A group is tied to its renderer's surfaces: it is not copied.
    NiObject* CreateCopy(NiCopyContext& kContext) override;

protected:
    explicit NiRenderTargetGroup(unsigned int uiBuffers);

    Ni2DBufferPtr m_aspBuffers[MAX_BUFFERS];
    unsigned int m_uiBuffers;
    NiDepthStencilBufferPtr m_spDepthStencil;
};
