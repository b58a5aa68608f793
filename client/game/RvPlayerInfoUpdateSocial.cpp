#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/app/RvTaskMessage.h"
#include "engine/system/NiLog.h"

#include <string>

bool RvPlayerInfoUpdateTask::OnFriendCard(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnFriendCard> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnFriendAdded(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnFriendAdded> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnFriendRemoved(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnFriendRemoved> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnFriendDetails(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnFriendDetails> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnClanLeft(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnClanLeft> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnClanMemberJoined(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnClanMemberJoined> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnClanMemberLeft(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnClanMemberLeft> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnClanMaster(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnClanMaster> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnClanMemberRole(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnClanMemberRole> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnClanInformation(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnClanInformation> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnClanMemberDetails(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnClanMemberDetails> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnClanMemberStatus(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnClanMemberStatus> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnClanEmblem(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnClanEmblem> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

void RvPlayerInfoUpdateTask::ShowLoginNotice(const std::string&)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::ShowLoginNotice> not built yet\n");
}

void RvPlayerInfoUpdateTask::ResetClan()
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::ResetClan> not built yet\n");
}
