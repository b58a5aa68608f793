#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/app/RvTaskMessage.h"
#include "engine/system/NiLog.h"

#include <string>

bool RvPlayerInfoUpdateTask::OnStatusRefreshed(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnStatusRefreshed> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

void RvPlayerInfoUpdateTask::EvaluateCanAct(RvPlayerInfo&)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::EvaluateCanAct> not built yet\n");
}

void RvPlayerInfoUpdateTask::CheckStaleEffects(int32_t)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::CheckStaleEffects> not built yet\n");
}

void RvPlayerInfoUpdateTask::RunReachScan(RvPlayerInfo&)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::RunReachScan> not built yet\n");
}
