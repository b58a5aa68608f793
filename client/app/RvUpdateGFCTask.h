#pragma once
// "UpdateGFC" (type 6, run order 4): the UI's frame step, before every task that reads and empties the UI
// event queue (the scenes at run order 5, the interface-event task at 159), so that no event is deleted
// before it was applied. It runs the toolkit's frame update and the UI manager's update with the
// application time, and the key input state's focus flag follows whether a UI control holds the focus.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvUpdateGFCTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_UPDATE_GFC;
    static constexpr const char* TASK_NAME = "UpdateGFC";
    static constexpr int32_t RUN_ORDER = 4;

    RvUpdateGFCTask();
    bool Update() override;
};
