#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/app/RvTaskMessage.h"
#include "engine/system/NiLog.h"

bool RvPlayerInfoUpdateTask::OnItemContainer(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnItemContainer> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnEquipmentObjects(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnEquipmentObjects> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnOwnLootResult(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnOwnLootResult> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnBankTimes(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnBankTimes> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnBazaarClosed(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnBazaarClosed> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnBazaarStockSet(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnBazaarStockSet> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnBazaarStockWithdrawn(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnBazaarStockWithdrawn> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnBazaarStockAmount(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnBazaarStockAmount> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnBazaarStockSold(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnBazaarStockSold> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnBazaarProceeds(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnBazaarProceeds> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnBazaarSettings(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnBazaarSettings> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnTankContents(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnTankContents> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnTankCounts(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnTankCounts> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

bool RvPlayerInfoUpdateTask::OnLootResult(const RvTaskMessage& kMessage)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::OnLootResult> not built yet (%u)\n", kMessage.GetCode());
    return false;
}

void RvPlayerInfoUpdateTask::MergeLootStack(const RvItemRecord&)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::MergeLootStack> not built yet\n");
}

void RvPlayerInfoUpdateTask::AddPendingLoot(int32_t)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::AddPendingLoot> not built yet\n");
}

void RvPlayerInfoUpdateTask::EvaluateItems(RvPlayerInfo&)
{
    NiLogMessage(12, "RvPlayerInfoUpdateTask::EvaluateItems> not built yet\n");
}
