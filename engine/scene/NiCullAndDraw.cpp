/*
 * Takes a scene from culling to drawing in two steps that share the caller's visible array:
 * culling fills it, and drawing hands the camera to the current renderer before passing the array
 * on.
 */
#include "engine/scene/NiCullAndDraw.h"

#include "engine/scene/NiCamera.h"
#include "engine/scene/NiCuller.h"
#include "engine/system/NiDrawVisibleArray.h"
#include "engine/system/NiRenderer.h"
#include "engine/system/NiVisibleArray.h"

unsigned int NiCullScene(const NiCamera* pkCamera, NiAVObject* pkScene, NiCuller& kCuller, NiVisibleArray& kVisible,
                         bool bResetArray)
{
    if (bResetArray)
        kVisible.RemoveAll();
    // Remembered so that only new entries are counted: an array holding 10 that grows to 15
    // answers 5.
    unsigned int uiBefore = kVisible.GetCount();
    kCuller.Process(pkCamera, pkScene, &kVisible);
    return kVisible.GetCount() - uiBefore;
}

void NiSetCameraData(NiRenderer* pkRenderer, const NiCamera* pkCamera)
{
    if (!pkRenderer || !pkCamera)
        return;
    pkRenderer->SetCameraData(pkCamera->GetWorldLocation(), pkCamera->GetWorldDirection(), pkCamera->GetWorldUpVector(),
                              pkCamera->GetWorldRightVector(), pkCamera->GetViewFrustum(), pkCamera->GetViewPort());
}

unsigned int NiDrawScene(const NiCamera* pkCamera, NiVisibleArray& kVisible)
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer || !pkCamera)
        return 0;
    // The camera has to be in place before the sorter starts and anything is drawn.
    NiSetCameraData(pkRenderer, pkCamera);
    // Held: drawing may replace the renderer's sorter.
    NiAccumulatorPtr spSorter = pkRenderer->GetSorter();
    if (spSorter)
        spSorter->StartAccumulating(pkCamera);
    unsigned int uiDrawn = NiDrawVisibleArray(kVisible);
    // Closes the same sorter that was started, even if the renderer has another by now.
    if (spSorter)
        spSorter->EndAccumulating();
    return uiDrawn;
}

unsigned int NiCullAndDraw(const NiCamera* pkCamera, NiAVObject* pkScene, NiCuller& kCuller, NiVisibleArray& kVisible,
                           bool bResetArray)
{
    // The culled count is dropped. With bResetArray false, entries left from earlier calls are
    // drawn again too.
    NiCullScene(pkCamera, pkScene, kCuller, kVisible, bResetArray);
    return NiDrawScene(pkCamera, kVisible);
}
