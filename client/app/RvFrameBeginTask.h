#pragma once
// "FrameBegin": opens the renderer's frame once a frame, after the game tasks have run and
// before anything is drawn. Without a renderer it does nothing.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvFrameBeginTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_FRAME_BEGIN;
    static constexpr const char* TASK_NAME = "FrameBegin";
    static constexpr int32_t RUN_ORDER = 181;

    RvFrameBeginTask();
    bool Update() override;
};
