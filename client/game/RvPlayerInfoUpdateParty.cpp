#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/app/RvTaskMessage.h"
#include "engine/system/NiLog.h"

#include <string>

bool RvPlayerInfoUpdateTask::OnPartnerAppeared(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnPartnerAppeared> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnDevilList(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnDevilList> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnDevilRecord(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnDevilRecord> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnPartnerSkillLearning(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnPartnerSkillLearning> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnPartnerSkillSlots(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnPartnerSkillSlots> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnPartyMember(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnPartyMember> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnPartyMemberLeft(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnPartyMemberLeft> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnPartyDissolved(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnPartyDissolved> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnPartyLeader(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnPartyLeader> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnPartyMemberStatus(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnPartyMemberStatus> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnPartyMemberPartner(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnPartyMemberPartner> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnPartyMemberZone(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnPartyMemberZone> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnPartyMemberPartnerValues(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnPartyMemberPartnerValues> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

void RvPlayerInfoUpdateTask::DissolveParty(bool)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::DissolveParty> not built yet\n");
}

void RvPlayerInfoUpdateTask::RebuildFusionSkills(RvPlayerInfo&)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::RebuildFusionSkills> not built yet\n");
}

void RvPlayerInfoUpdateTask::EvaluateFusionSkills(RvPlayerInfo&)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::EvaluateFusionSkills> not built yet\n");
}

void RvPlayerInfoUpdateTask::EvaluateDevils(RvPlayerInfo&)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::EvaluateDevils> not built yet\n");
}
