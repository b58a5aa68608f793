/*
 * Wraps the scene drawing in three messages; the drawer is one pointer shared by the whole program
 * and read anew in each update.
 */
#include "client/app/RvGraphics3DDrawTask.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "engine/system/NiRenderer.h"

namespace {

RvGraphics3DDrawTask::SceneDrawer g_pfnSceneDrawer = nullptr;

} // namespace

RvGraphics3DDrawTask::RvGraphics3DDrawTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

void RvGraphics3DDrawTask::SetSceneDrawer(SceneDrawer pfnDrawer)
{
    g_pfnSceneDrawer = pfnDrawer;
}

bool RvGraphics3DDrawTask::Update()
{
    RvTaskManager* pkManager = GetManager();
    if (!pkManager)
        return true;
    pkManager->SendMessage(new RvTaskMessage(RV_TMES_DRAW_3D_BEGIN));
    // Goes out before the drawer runs, so what tasks draw off screen is ready for the scene.
    pkManager->SendMessage(new RvTaskMessage(RV_TMES_DRAW_OFFSCREEN));

    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (pkRenderer && pkRenderer->GetFrameState() == NiRenderer::FRAME_INSIDE) {
        // A group already in use is kept, without a second begin or clear.
        if (pkRenderer->IsRenderTargetGroupActive() ||
            pkRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL)) {
            if (g_pfnSceneDrawer)
                g_pfnSceneDrawer(pkRenderer);
        }
    }

    // Sent even when nothing was drawn, so each begin message has its end.
    pkManager->SendMessage(new RvTaskMessage(RV_TMES_DRAW_3D_END));
    return true;
}
