/*
 * Collects a frame's objects and draws them farthest first when the frame ends. RegisterObjects
 * only appends to the held list; EndAccumulating computes depths, sorts and draws through the
 * scene hooks, then empties the list for the next frame. The camera given to StartAccumulating
 * must still be set at that point.
 */
#include "engine/system/NiBackToFrontAccumulator.h"

#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiRenderer.h"

#include <algorithm>

NI_DEFINE_CLASS(NiBackToFrontAccumulator, NiAccumulator)

namespace {

// Sort key for one held object. Sorting these small records leaves the held list itself in place,
// and m_uiOrder is the index back into it.
struct BackToFrontEntry
{
    float m_fDepth;
    unsigned int m_uiOrder;
};

} // namespace

NiBackToFrontAccumulator::NiBackToFrontAccumulator() : m_kItems(0, 256)
{
}

NiBackToFrontAccumulator::~NiBackToFrontAccumulator() = default;

NiObject* NiBackToFrontAccumulator::CreateCopy(NiCopyContext& kContext)
{
    NiBackToFrontAccumulator* pkCopy = new NiBackToFrontAccumulator;
    // Held objects are not carried over: the copy starts with an empty list.
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiBackToFrontAccumulator::RegisterObjects(NiVisibleArray& kArray)
{
    for (unsigned int i = 0; i < kArray.GetCount(); ++i)
        m_kItems.Add(kArray.GetAt(i));
}

void NiBackToFrontAccumulator::EndAccumulating()
{
    // Must come before the base call, which forgets the camera that the depths are measured from.
    DrawHeldObjects();
    NiAccumulator::EndAccumulating();
}

void NiBackToFrontAccumulator::DrawHeldObjects()
{
    const NiSceneHooks& kHooks = NiRenderer::GetSceneHooks();
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    unsigned int uiCount = m_kItems.GetCount();

    NiPoint3 kLocation;
    NiPoint3 kDirection;
    bool bView =
        m_pkCamera && kHooks.m_pfnGetCameraView && kHooks.m_pfnGetCameraView(m_pkCamera, kLocation, kDirection);

    // Without room to sort, the objects are still drawn, in the order they came in.
    BackToFrontEntry* pkEntries =
        uiCount > 0 ? static_cast<BackToFrontEntry*>(NiAllocBytes(uiCount * sizeof(BackToFrontEntry))) : nullptr;
    for (unsigned int i = 0; pkEntries && i < uiCount; ++i) {
        float fDepth = 0.0f;
        NiBoundSphere kBound;
        // Distance along the viewing direction, not straight-line distance. With the camera at the
        // origin looking along +x, centres at x = 10 and x = 4 get depths 10 and 4, so the first
        // is drawn first; a centre behind the camera gets a negative depth.
        if (bView && kHooks.m_pfnGetWorldBound && kHooks.m_pfnGetWorldBound(m_kItems.GetAt(i), kBound))
            fDepth = (kBound.m_kCenter - kLocation).Dot(kDirection);
        pkEntries[i] = {fDepth, i};
    }
    if (pkEntries) {
        std::sort(pkEntries, pkEntries + uiCount, [](const BackToFrontEntry& kA, const BackToFrontEntry& kB) {
            // std::sort is not stable, so equal depths are ordered by arrival index explicitly.
            return kA.m_fDepth != kB.m_fDepth ? kA.m_fDepth > kB.m_fDepth : kA.m_uiOrder < kB.m_uiOrder;
        });
    }

    if (pkRenderer && kHooks.m_pfnRenderImmediate) {
        for (unsigned int i = 0; i < uiCount; ++i) {
            unsigned int uiIndex = pkEntries ? pkEntries[i].m_uiOrder : i;
            kHooks.m_pfnRenderImmediate(m_kItems.GetAt(uiIndex), pkRenderer);
        }
    }
    NiFreeBytes(pkEntries);
    // The list is emptied even when there was no renderer or draw hook, so undrawn objects do not
    // carry over into the next frame.
    m_kItems.RemoveAll();
}
