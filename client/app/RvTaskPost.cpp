/*
 * Hands over ownership of the message, which must come from new and not be used after the call.
 */
#include "client/app/RvTaskPost.h"

#include "client/app/RvTask.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"

void RvPostFromTask(const RvTask& kTask, RvTaskMessage* pkMessage)
{
    if (RvTaskManager* pkManager = kTask.GetManager())
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}
