#include "client/TalveriClient/TalveriClientTasks.h"

#include "client/app/RvLoginTask.h"
#include "client/app/RvTaskFactory.h"
#include "client/data/RvGameInfoTask.h"
#include "client/net/RvNetworkTask.h"

namespace {

RvTask* CreateGameInfoTask(const RvTaskMessage*)
{
    return new RvGameInfoTask;
}

} // namespace

void RegisterClientTasks()
{
    // One line per subsystem, as each one comes.
    RvTaskFactory::Register(RvGameInfoTask::TYPE_ID, &CreateGameInfoTask);
    RegisterNetworkTasks(); // "Network" (188); the lobby and game-server tasks are opened with their address
    RegisterLoginTasks();   // "Login" (14) and "Logout" (173)
    //     RegisterInterfaceTasks();    // the interface tasks opened by message 846
}
