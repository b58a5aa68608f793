#include "client/app/RvGameScene.h"

#include "client/app/RvGameProcManager.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskFactory.h"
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
constexpr int32_t GAME_LEAVE_FADE_MS = 2000;
constexpr float GAME_LEAVE_FADE_SPARE = 1.0f;
constexpr int GAME_LOG_CHANNEL = 0;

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
    if (pkMessage && pkMessage->GetCode() == RV_TMES_FADE_OUT_ENDED && m_fRestartAt >= 0.0f) {
        Restart();
        return true;
    }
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
    RvTaskManager* pkManager = GetManager();
    if (m_fRestartAt >= 0.0f && GetTaskTime() >= m_fRestartAt)
        Restart();
    if (m_bLeaving || !pkManager->TaskExists(RV_TASK_TYPE_LOGOUT))
        return true;
    const RvGameProcManager* pkProcManager =
        dynamic_cast<const RvGameProcManager*>(pkManager->FindTask(RvGameProcManager::TYPE_ID));
    const int32_t iLogout = pkProcManager ? pkProcManager->GetFinishedLogout() : -1;
    if (m_bServerLost)
        BackToTitle();
    else if (iLogout == 0)
        BackToCharacterList();
    else if (iLogout == 1)
        EndProgram();
    return true;
}

// The server has finished the logout to the character list: the field fades out, then the restart scene logs in to
// the lobby again.
void RvGameScene::BackToCharacterList()
{
    m_bLeaving = true;
    GetManager()->PostMessage(new RvTaskMessage(RV_TMES_FADE_OUT, GAME_LEAVE_FADE_MS, 0));
    // Should the fade's end not be told, the scene goes on a little after its length.
    m_fRestartAt = GetTaskTime() + GAME_LEAVE_FADE_MS * 0.001f + GAME_LEAVE_FADE_SPARE;
}

void RvGameScene::Restart()
{
    m_fRestartAt = -1.0f;
    RvTask* pkTask = RvTaskFactory::Create(RV_TASK_TYPE_RESTART_SCENE, nullptr);
    RvSceneTask* pkRestart = dynamic_cast<RvSceneTask*>(pkTask);
    if (!pkRestart) {
        delete pkTask;
        NiLogMessage(GAME_LOG_CHANNEL, "RvGameScene> no restart scene: back to the title\n");
        BackToTitle();
        return;
    }
    ChangeScene(pkRestart);
}

// The server has finished the logout that leaves the game: the program closes.
void RvGameScene::EndProgram()
{
    m_bLeaving = true;
    NiLogMessage(GAME_LOG_CHANNEL, "RvGameScene> the player left the game\n");
    GetManager()->SendMessage(new RvTaskMessage(RV_TMES_CLOSE_APPLICATION));
}

// The player acknowledged the lost connection: the login starts again from the title.
void RvGameScene::BackToTitle()
{
    m_bServerLost = false;
    m_bLeaving = true;
    RvTitleScene::StartAgain(*this);
}
