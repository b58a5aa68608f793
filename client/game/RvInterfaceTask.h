#pragma once
// The interface-event task (type 42): once a run it walks the UI queue, turns every window
// notification of a kind it knows into the task message its window's routing rows name, posts it
// to the interface task that owns the window, and empties the queue. It keeps no state.

#include "client/app/RvTask.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class KvUI_UIEvent;

class RvInterfaceTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE;
    static constexpr const char* TASK_NAME = "RvInterfaceTask";
    static constexpr uint32_t CODE_CHAT_RESET = RV_TMES_INTERFACE_STARTED;
    static constexpr uint32_t CODE_CHAT_INPUT = RV_TMES_CHAT_INPUT;

    RvInterfaceTask();

    // Posts 811 (payload 0) to every task.
    bool Initialize() override;
    // The dispatch pass; always true.
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The messages of one notification, posted by task type; events of other kinds post nothing.
    static void Dispatch(const KvUI_UIEvent& kEvent);
};

// Adds the constructors of the interface-event, skip-nonvisual and chat tasks to the task factory.
void RegisterInterfaceEventTasks();
