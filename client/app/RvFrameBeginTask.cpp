/*
 * Begins the renderer's frame when none is open, so a frame that is already running is not begun a
 * second time.
 */
#include "client/app/RvFrameBeginTask.h"

#include "engine/system/NiRenderer.h"

RvFrameBeginTask::RvFrameBeginTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

bool RvFrameBeginTask::Update()
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (pkRenderer && pkRenderer->GetFrameState() == NiRenderer::FRAME_OUTSIDE)
        pkRenderer->BeginFrame();
    return true;
}
