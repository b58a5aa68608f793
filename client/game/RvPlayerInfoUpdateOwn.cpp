#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/app/RvTaskMessage.h"
#include "engine/system/NiLog.h"

bool RvPlayerInfoUpdateTask::OnLootMode(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnLootMode> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnActionItem(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnActionItem> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnMapMarker(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnMapMarker> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnDevilListFailed(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnDevilListFailed> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnShortcutPage(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnShortcutPage> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnRecordA(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnRecordA> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnBankTime(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnBankTime> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnDevilCapacity(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnDevilCapacity> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnDevilBook(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnDevilBook> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnDevilBookEntry(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnDevilBookEntry> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnFusionGauge(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnFusionGauge> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnDevilPresent(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnDevilPresent> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnItemValueNotice(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnItemValueNotice> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnPartyItemRule(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnPartyItemRule> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnFlags5000(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnFlags5000> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnResultNotice(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnResultNotice> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnBazaarOpened(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnBazaarOpened> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnClanInvitationAccepted(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnClanInvitationAccepted> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnClanIdCheck(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnClanIdCheck> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnDungeonTimerStarted(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnDungeonTimerStarted> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnTimeLimitNotice(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnTimeLimitNotice> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::CheckUnitCanAct(int32_t)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::CheckUnitCanAct> not built yet\n");
    return false;
}

float RvPlayerInfoUpdateTask::GetAttackConeWidth(int32_t)
{
    return -1.0f;
}

float RvPlayerInfoUpdateTask::ConeRangeTest(float, float, float, const NiPoint3&, const NiPoint3&)
{
    return -1.0f;
}

bool RvPlayerInfoUpdateTask::RefreshUnitByName(const char*)
{
    return false;
}
