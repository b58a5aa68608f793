/*
 * Hands visible geometry to the current renderer's sorter, or draws it at once through the scene
 * hook.
 */
#include "engine/system/NiDrawVisibleArray.h"

#include "engine/system/NiRenderer.h"
#include "engine/system/NiVisibleArray.h"

unsigned int NiDrawVisibleArray(NiVisibleArray& kArray)
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer)
        return 0;
    if (NiAccumulator* pkSorter = pkRenderer->GetSorter()) {
        // With a sorter the count returned is that of objects registered; this function draws none
        // of them itself.
        pkSorter->RegisterObjects(kArray);
        return kArray.GetCount();
    }
    const NiSceneHooks& kHooks = NiRenderer::GetSceneHooks();
    if (!kHooks.m_pfnRenderImmediate)
        return 0;
    for (unsigned int i = 0; i < kArray.GetCount(); ++i)
        kHooks.m_pfnRenderImmediate(kArray.GetAt(i), pkRenderer);
    return kArray.GetCount();
}
