#include "client/app/RvGameScene.h"

#include "client/app/RvGameProcManager.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvTitleScene.h"
#include "engine/system/NiLog.h"

#include <windows.h>

#include <vector>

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

constexpr uint32_t GAME_GAMESV_LOST = 161;
constexpr int32_t GAME_BACK_TO_TITLE_FADE_MS = 2000;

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

bool RvGameScene::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || pkMessage->GetCode() != GAME_GAMESV_LOST || m_bServerLost)
        return RvSceneTask::RecvMsg(pkMessage);
    // The game process manager tells the player (its system message); the acknowledgement starts the logout task,
    // and the scene then goes back to the title.
    OutputDebugStringA("ServerDisconnect (GameScene)\n");
    m_bServerLost = true;
    return true;
}

bool RvGameScene::Update()
{
    if (m_bServerLost && GetManager()->TaskExists(RV_TASK_TYPE_LOGOUT))
        BackToTitle();
    return true;
}

// The player acknowledged the lost connection: the login starts again from the title.
void RvGameScene::BackToTitle()
{
    m_bServerLost = false;
    RvTaskManager* pkManager = GetManager();
    pkManager->EndTaskByType(RV_TASK_TYPE_USER_INFO);
    pkManager->EndTaskByType(RV_TASK_TYPE_LOBBY_NETWORK);
    pkManager->PostMessage(new RvTaskMessage(RV_TMES_FADE_OUT, GAME_BACK_TO_TITLE_FADE_MS, 0));
    pkManager->EndTaskByType(RV_TASK_TYPE_NETWORK);
    ChangeScene(new RvTitleScene);
}
