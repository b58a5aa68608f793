/*
 * Sets up the shared key-item list with this task's window and text size; its message handler
 * flags a refresh on the key-item packet or closes and ends the task.
 */
#include "client/tasks/RvInterfacePreciousListTask.h"

#include "client/app/RvTaskMessage.h"
#include "client/tasks/RvInterfaceTaskList.h"

RV_INTERFACE_TASK(RvInterfacePreciousListTask);

RvInterfacePreciousListTask::RvInterfacePreciousListTask()
    : RvKeyItemListTask(Kind{TYPE_ID, TASK_NAME, WINDOW_ID, true, TEXT_SIZE})
{
}

bool RvInterfacePreciousListTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    if (pkMessage->GetCode() == MSG_KEY_ITEMS)
        refresh = true;
    else if (pkMessage->GetCode() == MSG_WINDOW && pkMessage->GetParam1() == 0)
        CloseAndEnd();
    return true;
}
