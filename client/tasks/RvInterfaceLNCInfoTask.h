#pragma once
// The alignment task (type 163, "RvInterfaceLNCInfo"): keeps window 365 showing the own character's alignment,
// pushing the value whenever it changes, and ends when the window's close box or its button is pressed.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvUI_Window_LNC;

class RvInterfaceLNCInfoTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_LNC_INFO;
    static constexpr const char* TASK_NAME = "RvInterfaceLNCInfoTask";
    // Outside the scale of -10000 to 10000, so that the first update pushes any value.
    static constexpr int32_t NOT_SHOWN = 15000;

    RvInterfaceLNCInfoTask();
    ~RvInterfaceLNCInfoTask() override;

    bool Initialize() override { return true; }
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetShownValue() const { return shownValue; }

private:
    RvUI_Window_LNC* Window() const;
    void CloseAndEnd();

    int32_t windowHandle = 0;
    int32_t shownValue = NOT_SHOWN;
    bool endAsked = false;
};
