#pragma once
// "Graphics3DDraw": the 3D stage of the frame. It sends, at once to every running task,
// message 7 (the 3D scene is about to be drawn) and message 9 (draw into your own render
// targets now); then it begins the default render target of the renderer's open frame and
// has the scene drawn; then it sends message 8 (the scene is drawn). The group stays in use
// for the 2D stage and is closed by "FrameEnd".
//
// The world renderer installs the scene drawing with SetSceneDrawer; without one, and without
// a renderer, only the three messages go out.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class NiRenderer;

class RvGraphics3DDrawTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_GRAPHICS3D;
    static constexpr const char* TASK_NAME = "Graphics3DDraw";
    static constexpr int32_t RUN_ORDER = 182;

    typedef void (*SceneDrawer)(NiRenderer* pkRenderer);

    RvGraphics3DDrawTask();
    bool Update() override;

    // Null removes the drawer.
    static void SetSceneDrawer(SceneDrawer pfnDrawer);
};
