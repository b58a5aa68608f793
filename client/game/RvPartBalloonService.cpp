/*
 * Passes balloon calls on to the chat task, which is looked up anew for each call, so no pointer
 * outlives the task.
 */
#include "client/game/RvPartBalloonService.h"

#include "client/app/RvTask.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"
#include "engine/system/NiLog.h"

namespace {

constexpr int BALLOON_LOG_CHANNEL = 12;

RvPartBalloonService* BalloonServiceFor(const char* pcOperation)
{
    RvPartBalloonService* pkService = FindPartBalloonService();
    if (!pkService)
        NiLogMessage(BALLOON_LOG_CHANNEL, "%s: no chat task\n", pcOperation);
    return pkService;
}

} // namespace

RvPartBalloonService* FindPartBalloonService()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    RvTask* pkTask = pkManager ? pkManager->FindTask(RV_TASK_TYPE_INTERFACE_CHAT) : nullptr;
    // Null without a manager, without the task, or when the task does not implement the service.
    return dynamic_cast<RvPartBalloonService*>(pkTask);
}

bool SetPartBalloon(int32_t iUnitId, int32_t iPart, const char* pcText)
{
    RvPartBalloonService* pkService = BalloonServiceFor("SetPartBalloon");
    // A null text is replaced, so the service never receives a null pointer.
    return pkService && pkService->SetPartBalloon(iUnitId, iPart, pcText ? pcText : "");
}

bool RemoveBalloon(int32_t iUnitId, int32_t iPart)
{
    RvPartBalloonService* pkService = BalloonServiceFor("RemoveBalloon");
    if (!pkService)
        return false;
    // The service reports nothing back; true means only that it was asked.
    pkService->RemoveBalloon(iUnitId, iPart);
    return true;
}
