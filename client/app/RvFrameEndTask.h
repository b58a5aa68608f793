#pragma once
// "FrameEnd", the last task of a frame: runs the last drawing of the frame (the software
// cursor installs itself with SetLastDrawing), closes the render target group the 3D stage
// opened, ends the renderer's frame and presents it.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvFrameEndTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_FRAME_END;
    static constexpr const char* TASK_NAME = "FrameEnd";
    static constexpr int32_t RUN_ORDER = 199;

    typedef void (*LastDrawing)();

    RvFrameEndTask();
    bool Update() override;

    // Null removes it.
    static void SetLastDrawing(LastDrawing pfnDrawing);
};
