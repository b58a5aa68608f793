#include "client/game/RvUnitInfoUpdateTask.h"

bool UnitInfoUpdateTask::HandleLife(RvUnitInfo&, RvTaskMessage&)
{
    return false;
}
void UnitInfoUpdateTask::ShowUnit(int32_t, float) {}
void UnitInfoUpdateTask::ProcessCorpses() {}
void UnitInfoUpdateTask::ProcessAppearTimers() {}
