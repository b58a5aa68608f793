/*
 * Owns the pixel layout, deleting it on replacement or destruction, but does not own the buffer it
 * points back at.
 */
#include "engine/system/Ni2DBufferData.h"

#include "engine/system/NiPixelLayout.h"

NI_DEFINE_ROOT_CLASS(Ni2DBufferData)

Ni2DBufferData::Ni2DBufferData() : m_pkBuffer(nullptr), m_pkPixelLayout(nullptr)
{
}

Ni2DBufferData::~Ni2DBufferData()
{
    delete m_pkPixelLayout;
}

void Ni2DBufferData::SetPixelLayout(NiPixelLayout* pkLayout)
{
    // Without this test, setting the held layout again would delete it and keep a dangling
    // pointer.
    if (pkLayout == m_pkPixelLayout)
        return;
    delete m_pkPixelLayout;
    m_pkPixelLayout = pkLayout;
}
