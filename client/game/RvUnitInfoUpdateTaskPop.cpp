#include "client/game/RvUnitInfoUpdateTask.h"

bool UnitInfoUpdateTask::HandlePop(RvUnitInfo&, RvTaskMessage&)
{
    return false;
}
