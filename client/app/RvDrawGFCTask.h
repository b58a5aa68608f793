#pragma once
// "DrawGFC" (type 8, run order 185): draws the toolkit after the 2D stage. Its task messages switch the UI
// sounds on (32) and off (30), and 42 posts the one-byte UI event of type 35 with param1's low byte.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvDrawGFCTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_DRAW_GFC;
    static constexpr const char* TASK_NAME = "DrawGFC";
    static constexpr int32_t RUN_ORDER = 185;
    static constexpr uint32_t MESSAGE_SOUNDS_OFF = RV_TMES_FADE_OUT_ENDED;
    static constexpr uint32_t MESSAGE_SOUNDS_ON = RV_TMES_FADE_IN_ENDED;
    static constexpr uint32_t MESSAGE_BYTE_EVENT = 42;

    RvDrawGFCTask();
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;
};
