/*
 * Finds the switch by a cross-cast from the running task, so a task of that type without the
 * interface also gives null.
 */
#include "client/app/RvHeadInfoSwitch.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"

RvHeadInfoSwitch* FindHeadInfoSwitch()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    RvTask* pkTask = pkManager ? pkManager->FindTask(RV_TASK_TYPE_LOW_LEVEL_LIBRARY) : nullptr;
    return dynamic_cast<RvHeadInfoSwitch*>(pkTask);
}
