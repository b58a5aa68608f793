#pragma once
// "FrameBegin": opens the renderer's frame once a frame, after the game tasks have run and
// before anything is drawn. Without a renderer it does nothing.

#include "client/app/RvTask.h"

#include <cstdint>

class RvFrameBeginTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = 2;
    static constexpr const char* TASK_NAME = "FrameBegin";
    static constexpr int32_t RUN_ORDER = 181;

    RvFrameBeginTask();
    bool Update() override;
};
