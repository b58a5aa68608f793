#include "client/TalveriClient/TalveriClientTasks.h"

#include "client/app/RvTaskFactory.h"

void RegisterClientTasks()
{
    // One line per subsystem, as each one comes:
    //     RegisterGameInfoTasks();     // the data tables' "GameInfo" (182)
    //     RegisterNetworkTasks();      // "Network" (188), the lobby and game-server tasks
    //     RegisterInterfaceTasks();    // the interface tasks opened by message 846
}
