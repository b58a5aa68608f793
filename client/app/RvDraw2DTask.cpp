/*
 * Sends the 2D draw message from Update, so the tasks have added their elements before the later
 * drawing tasks of the same frame run.
 */
#include "client/app/RvDraw2DTask.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"

RvDraw2DTask::RvDraw2DTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

bool RvDraw2DTask::Update()
{
    if (RvTaskManager* pkManager = GetManager())
        pkManager->SendMessage(new RvTaskMessage(RV_TMES_DRAW_2D));
    return true;
}
