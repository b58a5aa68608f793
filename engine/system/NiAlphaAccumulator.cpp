/*
 * Splits each visible array by the scene's blending hook: blended objects join the inherited list,
 * which the base class sorts and draws at EndAccumulating, and the others go straight to the
 * renderer.
 */
#include "engine/system/NiAlphaAccumulator.h"

#include "engine/system/NiRenderer.h"

NI_DEFINE_CLASS(NiAlphaAccumulator, NiBackToFrontAccumulator)

NiAlphaAccumulator::NiAlphaAccumulator() = default;

NiAlphaAccumulator::~NiAlphaAccumulator() = default;

NiObject* NiAlphaAccumulator::CreateCopy(NiCopyContext& kContext)
{
    NiAlphaAccumulator* pkCopy = new NiAlphaAccumulator;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiAlphaAccumulator::RegisterObjects(NiVisibleArray& kArray)
{
    const NiSceneHooks& kHooks = NiRenderer::GetSceneHooks();
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    for (unsigned int i = 0; i < kArray.GetCount(); ++i) {
        NiGeometry* pkGeometry = kArray.GetAt(i);
        // Without the blending hook every object counts as opaque; opaque objects are skipped when
        // there is no renderer or draw hook.
        if (kHooks.m_pfnIsAlphaBlended && kHooks.m_pfnIsAlphaBlended(pkGeometry))
            m_kItems.Add(pkGeometry);
        else if (pkRenderer && kHooks.m_pfnRenderImmediate)
            kHooks.m_pfnRenderImmediate(pkGeometry, pkRenderer);
    }
}
