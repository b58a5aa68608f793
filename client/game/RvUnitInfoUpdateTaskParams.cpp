#include "client/game/RvUnitInfoUpdateTask.h"

bool UnitInfoUpdateTask::HandleParams(RvUnitInfo&, RvTaskMessage&)
{
    return false;
}

void UnitInfoUpdateTask::ProcessPendingRides()
{
}
