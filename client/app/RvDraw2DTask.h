#pragma once
// "Draw2D": sends message 6 at once to every running task once a frame, after the 3D stage:
// the moment at which tasks add their 2D elements.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvDraw2DTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_DRAW2D;
    static constexpr const char* TASK_NAME = "Draw2D";
    static constexpr int32_t RUN_ORDER = 183;

    RvDraw2DTask();
    bool Update() override;
};
