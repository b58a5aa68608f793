#include "client/app/RvCameraTask.h"

#include "client/app/RvTaskFactory.h"

namespace {

RvTask* CreateCameraTask(const RvTaskMessage*)
{
    return new RvCameraTask;
}

} // namespace

RvCameraTask::RvCameraTask() : m_pkController(nullptr)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvCameraTask::~RvCameraTask() = default;

NiCamera* RvCameraTask::GetCamera() const
{
    return m_spCutSceneCamera ? m_spCutSceneCamera : m_spControllerCamera;
}

void RegisterCameraTask()
{
    RvTaskFactory::Register(RvCameraTask::TYPE_ID, &CreateCameraTask);
}
