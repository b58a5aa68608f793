#include "client/game/RvCursorPickTask.h"

#include "client/app/RvTaskFactory.h"
#include "engine/system/NiLog.h"

bool RvCursorPickTask::Initialize()
{
    m_iPickedUnit = -1;
    m_iPickKind = 0;
    NiLogMessage(12, "RvCursorPickTask::Initialize> units under the cursor are not picked yet; clicks only move\n");
    return true;
}

namespace {

RvTask* CreateCursorPickTask(const RvTaskMessage*)
{
    return new RvCursorPickTask;
}

} // namespace

void RegisterCursorPickTask()
{
    RvTaskFactory::Register(RvCursorPickTask::TYPE_ID, &CreateCursorPickTask);
}
