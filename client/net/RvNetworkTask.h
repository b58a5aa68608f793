#pragma once
// The network task (type 188, registered "Network", run order 178): starts the transport,
// polls it once a frame after the lobby and game-server tasks, and ends it when deleted.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvNetworkTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_NETWORK;
    static constexpr const char* TASK_NAME = "Network";
    static constexpr int32_t RUN_ORDER = 178;

    RvNetworkTask();
    ~RvNetworkTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;
};

// Registers the network task's constructor with the task factory.
void RegisterNetworkTasks();
