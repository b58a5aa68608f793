/*
 * Closes and presents the renderer's frame, and does nothing unless one is open.
 */
#include "client/app/RvFrameEndTask.h"

#include "engine/system/NiRenderer.h"

namespace {

RvFrameEndTask::LastDrawing g_pfnLastDrawing = nullptr;

} // namespace

RvFrameEndTask::RvFrameEndTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

void RvFrameEndTask::SetLastDrawing(LastDrawing pfnDrawing)
{
    g_pfnLastDrawing = pfnDrawing;
}

bool RvFrameEndTask::Update()
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer || pkRenderer->GetFrameState() != NiRenderer::FRAME_INSIDE)
        return true;
    // Comes first because the drawing needs the frame, and any active render target group, still
    // open.
    if (g_pfnLastDrawing)
        g_pfnLastDrawing();
    if (pkRenderer->IsRenderTargetGroupActive())
        pkRenderer->EndUsingRenderTargetGroup();
    // A frame that failed to end is not presented.
    if (pkRenderer->EndFrame())
        pkRenderer->PresentFrame();
    return true;
}
