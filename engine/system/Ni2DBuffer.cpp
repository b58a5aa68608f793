/*
 * Ties a sized buffer to the renderer's data: the buffer holds the data by counted reference, and
 * SetRendererData keeps the data's plain pointer back in step.
 */
#include "engine/system/Ni2DBuffer.h"

NI_DEFINE_CLASS(Ni2DBuffer, NiObject)

Ni2DBuffer::Ni2DBuffer(unsigned int uiWidth, unsigned int uiHeight) : m_uiWidth(uiWidth), m_uiHeight(uiHeight)
{
}

Ni2DBuffer::~Ni2DBuffer()
{
    // The data may outlive this buffer, so its pointer back must be cleared.
    SetRendererData(nullptr);
}

Ni2DBufferPtr Ni2DBuffer::Create(unsigned int uiWidth, unsigned int uiHeight, Ni2DBufferData* pkData)
{
    if (!pkData || !pkData->GetPixelLayout())
        return nullptr;
    Ni2DBufferPtr spBuffer = new Ni2DBuffer(uiWidth, uiHeight);
    spBuffer->SetRendererData(pkData);
    return spBuffer;
}

void Ni2DBuffer::Resize(unsigned int uiWidth, unsigned int uiHeight)
{
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
}

void Ni2DBuffer::SetRendererData(Ni2DBufferData* pkData)
{
    // Without this exit, setting the same data again would end by clearing its pointer back to
    // this buffer.
    if (pkData == m_spRendererData)
        return;
    // Keeps the old data alive past the assignment; its pointer is then cleared only if it has not
    // moved on to another buffer.
    Ni2DBufferDataPtr spOld = m_spRendererData;
    m_spRendererData = pkData;
    if (pkData)
        pkData->SetBuffer(this);
    if (spOld && spOld->GetBuffer() == this)
        spOld->SetBuffer(nullptr);
}

const NiPixelLayout* Ni2DBuffer::GetPixelLayout() const
{
    return m_spRendererData ? m_spRendererData->GetPixelLayout() : nullptr;
}

NiObject* Ni2DBuffer::CreateCopy(NiCopyContext&)
{
    return nullptr;
}
