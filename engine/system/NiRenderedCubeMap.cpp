/*
 * Makes a square rendered texture whose six faces are separate counted buffers, with face indices
 * from 6 upwards refused.
 */
#include "engine/system/NiRenderedCubeMap.h"

#include "engine/system/NiRenderer.h"

NI_DEFINE_CLASS(NiRenderedCubeMap, NiRenderedTexture)

NiRenderedCubeMap::NiRenderedCubeMap(unsigned int uiEdge, const FormatPrefs& kPrefs)
    : NiRenderedTexture(uiEdge, uiEdge, kPrefs)
{
}

NiRenderedCubeMap::~NiRenderedCubeMap()
{
    // The face buffers still exist here, since members are destroyed after this body. The base
    // destructor then makes the same call again, so a repeat must stay harmless.
    DestroyRendererData();
}

NiRenderedCubeMapPtr NiRenderedCubeMap::Create(unsigned int uiEdge, NiRenderer* pkRenderer, const FormatPrefs& kPrefs)
{
    if (!pkRenderer || uiEdge == 0)
        return nullptr;
    NiRenderedCubeMapPtr spCubeMap = new NiRenderedCubeMap(uiEdge, kPrefs);
    if (!pkRenderer->CreateRenderedCubeMapRendererData(spCubeMap) || !spCubeMap->GetRendererData())
        return nullptr;
    return spCubeMap;
}

Ni2DBuffer* NiRenderedCubeMap::GetFaceBuffer(unsigned int uiFace) const
{
    return uiFace < FACE_COUNT ? m_aspFaceBuffers[uiFace].Get() : nullptr;
}

bool NiRenderedCubeMap::SetFaceBuffer(unsigned int uiFace, Ni2DBuffer* pkBuffer)
{
    if (uiFace >= FACE_COUNT)
        return false;
    m_aspFaceBuffers[uiFace] = pkBuffer;
    return true;
}
