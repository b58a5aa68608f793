/*
 * Builds and holds a set of drawing surfaces: colour buffers in fixed slots plus one depth/stencil
 * buffer. Both factories hand back a counted handle, and Create goes through CreateEmpty so that
 * the slot limits are checked in one place. The per-index getters go through GetBuffer, whose
 * range check lets them answer null or 0 for a bad index or an empty slot.
 */
#include "engine/system/NiRenderTargetGroup.h"

#include "engine/system/NiPixelLayout.h"
#include "engine/system/NiRenderer.h"

#include <memory>

NI_DEFINE_CLASS(NiRenderTargetGroup, NiObject)

NiRenderTargetGroup::NiRenderTargetGroup(unsigned int uiBuffers) : m_uiBuffers(uiBuffers)
{
}

NiRenderTargetGroup::~NiRenderTargetGroup() = default;

NiRenderTargetGroupPtr NiRenderTargetGroup::CreateEmpty(unsigned int uiBuffers, NiRenderer* pkRenderer)
{
    // Both limits hold: 3 slots on a renderer that allows 2 give null, and so do 5 on a renderer
    // that allows 8, because the slot array has MAX_BUFFERS entries.
    if (!pkRenderer || uiBuffers > MAX_BUFFERS || uiBuffers > pkRenderer->GetMaxBuffersPerRenderTargetGroup())
        return nullptr;
    return new NiRenderTargetGroup(uiBuffers);
}

NiRenderTargetGroupPtr NiRenderTargetGroup::Create(Ni2DBuffer* pkBuffer, NiRenderer* pkRenderer, bool bUseDefaultDepth,
                                                   bool bCreateDepth)
{
    if (!pkBuffer)
        return nullptr;
    NiRenderTargetGroupPtr spGroup = CreateEmpty(1, pkRenderer);
    if (!spGroup)
        return nullptr;
    spGroup->AttachBuffer(pkBuffer, 0);

    if (bUseDefaultDepth) {
        NiDepthStencilBuffer* pkDefault = pkRenderer->GetDefaultDepthStencilBuffer();
        if (pkDefault && pkRenderer->IsDepthBufferCompatible(pkBuffer, pkDefault))
            spGroup->AttachDepthStencilBuffer(pkDefault);
    }
    // Reached with an empty depth slot when no default was wanted, none existed or it did not suit
    // the buffer; an attached default suppresses the new one.
    if (bCreateDepth && !spGroup->GetDepthStencilBuffer()) {
        // The renderer hands out a layout of its own making, which the caller deletes.
        const std::unique_ptr<NiPixelLayout> pkLayout(
            pkRenderer->FindClosestDepthStencilFormat(pkBuffer->GetPixelLayout()));
        NiDepthStencilBufferPtr spDepth =
            NiDepthStencilBuffer::Create(pkBuffer->GetWidth(), pkBuffer->GetHeight(), pkRenderer, pkLayout.get());
        // Returning here drops the last handle to the group, which deletes it and releases its
        // reference to pkBuffer.
        if (!spDepth)
            return nullptr;
        spGroup->AttachDepthStencilBuffer(spDepth);
    }
    return spGroup;
}

Ni2DBuffer* NiRenderTargetGroup::GetBuffer(unsigned int uiIndex) const
{
    return uiIndex < m_uiBuffers ? m_aspBuffers[uiIndex].Get() : nullptr;
}

Ni2DBufferData* NiRenderTargetGroup::GetBufferRendererData(unsigned int uiIndex) const
{
    Ni2DBuffer* pkBuffer = GetBuffer(uiIndex);
    return pkBuffer ? pkBuffer->GetRendererData() : nullptr;
}

bool NiRenderTargetGroup::AttachBuffer(Ni2DBuffer* pkBuffer, unsigned int uiIndex)
{
    if (uiIndex >= m_uiBuffers)
        return false;
    // The slot holds a counted reference, so the buffer lives at least as long as it stays
    // attached.
    m_aspBuffers[uiIndex] = pkBuffer;
    return true;
}

Ni2DBufferData* NiRenderTargetGroup::GetDepthStencilBufferRendererData() const
{
    return m_spDepthStencil ? m_spDepthStencil->GetRendererData() : nullptr;
}

unsigned int NiRenderTargetGroup::GetWidth(unsigned int uiIndex) const
{
    Ni2DBuffer* pkBuffer = GetBuffer(uiIndex);
    return pkBuffer ? pkBuffer->GetWidth() : 0;
}

unsigned int NiRenderTargetGroup::GetHeight(unsigned int uiIndex) const
{
    Ni2DBuffer* pkBuffer = GetBuffer(uiIndex);
    return pkBuffer ? pkBuffer->GetHeight() : 0;
}

const NiPixelLayout* NiRenderTargetGroup::GetPixelLayout(unsigned int uiIndex) const
{
    Ni2DBuffer* pkBuffer = GetBuffer(uiIndex);
    return pkBuffer ? pkBuffer->GetPixelLayout() : nullptr;
}

NiObject* NiRenderTargetGroup::CreateCopy(NiCopyContext&)
{
    return nullptr;
}
