/*
 * Wraps the static KvNetwork manager calls in a task, which the factory can build once
 * RegisterNetworkTasks has handed it CreateNetworkTask.
 */
#include "client/net/RvNetworkTask.h"

#include "client/app/RvTaskFactory.h"
#include "client/net/KvNetwork.h"
#include "client/net/KvNetworkManager.h"

namespace {

RvTask* CreateNetworkTask(const RvTaskMessage*)
{
    return new RvNetworkTask;
}

} // namespace

RvNetworkTask::RvNetworkTask()
{
    SetName("NetworkTask");
    SetTypeId(TYPE_ID);
}

RvNetworkTask::~RvNetworkTask()
{
    // Ends the manager only if this task was initialised, so a task deleted earlier leaves it
    // alone.
    if (IsInitialized())
        KvNetwork::FinalizeManager();
}

bool RvNetworkTask::Initialize()
{
    KvNetwork::InitializeManager(-1, -1, -1, -1, -1, -1, -1);
    return true;
}

bool RvNetworkTask::Update()
{
    KvNetwork::Poll();
    return true;
}

bool RvNetworkTask::RecvMsg(RvTaskMessage*)
{
    return true;
}

void RegisterNetworkTasks()
{
    RvTaskFactory::Register(RvNetworkTask::TYPE_ID, &CreateNetworkTask);
}
