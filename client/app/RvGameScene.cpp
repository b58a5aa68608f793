#include "client/app/RvGameScene.h"

#include "client/app/RvGameProcManager.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"

namespace {

struct RvGameSceneTask
{
    int32_t m_iTypeId;
    const char* m_pcName;
    int32_t m_iRunOrder;
};

// The game-system tasks of later subsystems, in the order the scene opens them.
constexpr RvGameSceneTask g_akGameSceneTasks[] = {
    {RV_TASK_TYPE_CAMERA_MANAGER, "CameraManager", 28},
    {RV_TASK_TYPE_UNIT_INFO, "UnitInfo", 7},
    {RV_TASK_TYPE_PLAYER_INFO, "PlayerInfo", 8},
    {RV_TASK_TYPE_FIELD_INFO, "FieldInfo", 9},
    {RV_TASK_TYPE_UNIT_INFO_UPDATE, "UnitInfoUpdate", 175},
    {RV_TASK_TYPE_PLAYER_INFO_UPDATE, "PlayerInfoUpdate", 16},
};

} // namespace

RvGameScene::RvGameScene() : RvSceneTask(TYPE_ID, SCENE_NAME)
{
}

bool RvGameScene::BeginScene()
{
    RvTaskManager* pkManager = GetManager();
    if (!pkManager->TaskExists(RvGameSystem::TYPE_ID))
        RegisterSceneTask(new RvGameSystem, RvGameSystem::TASK_NAME, 1, false);
    OpenSceneTask(RV_TASK_TYPE_LOW_LEVEL_LIBRARY, "LowLevelLibrary", 179, false);
    RvGameProcManager* pkProcManager = nullptr;
    if (!pkManager->TaskExists(RvGameProcManager::TYPE_ID)) {
        pkProcManager = new RvGameProcManager;
        if (!RegisterSceneTask(pkProcManager, RvGameProcManager::TASK_NAME, 4, false))
            pkProcManager = nullptr;
    }
    for (const RvGameSceneTask& kTask : g_akGameSceneTasks)
        OpenSceneTask(kTask.m_iTypeId, kTask.m_pcName, kTask.m_iRunOrder, false);
    if (pkProcManager)
        pkProcManager->StartDefaultProc();
    return true;
}

void RvGameScene::EndScene()
{
    RvTaskManager* pkManager = GetManager();
    if (RvGameProcManager* pkProcManager =
            dynamic_cast<RvGameProcManager*>(pkManager->FindTask(RvGameProcManager::TYPE_ID)))
        pkProcManager->EndAllProcesses();
    EndSceneTasks();
}
