#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/app/RvTaskMessage.h"
#include "engine/system/NiLog.h"

#include <string>

bool RvPlayerInfoUpdateTask::OnExpertPoints(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnExpertPoints> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnExpertFlag(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnExpertFlag> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnSkillLearned(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnSkillLearned> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnExpertPointsOne(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnExpertPointsOne> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnSkillList(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnSkillList> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnSkillCostModifiers(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnSkillCostModifiers> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

void RvPlayerInfoUpdateTask::EvaluatePlayerSkills(RvPlayerInfo&)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::EvaluatePlayerSkills> not built yet\n");
}

void RvPlayerInfoUpdateTask::EvaluatePartnerSkills(RvPlayerInfo&)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::EvaluatePartnerSkills> not built yet\n");
}
