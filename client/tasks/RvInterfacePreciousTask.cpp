/*
 * Sets up the shared key-item list with name-sized texts; its message handler flags a refresh on
 * the key-item packet or closes and ends the task on button 0.
 */
#include "client/tasks/RvInterfacePreciousTask.h"

#include "client/app/RvTaskMessage.h"
#include "client/tasks/RvInterfaceTaskList.h"

RV_INTERFACE_TASK(RvInterfacePreciousTask);

RvInterfacePreciousTask::RvInterfacePreciousTask()
    : RvKeyItemListTask(Kind{TYPE_ID, TASK_NAME, WINDOW_ID, false, KeyItemEntry::NAME_SIZE})
{
}

bool RvInterfacePreciousTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    if (pkMessage->GetCode() == MSG_KEY_ITEMS)
        refresh = true;
    else if (pkMessage->GetCode() == MSG_BUTTON && pkMessage->GetParam1() == 0)
        CloseAndEnd();
    return true;
}
