#include "client/app/RvCharacterScene.h"

#include "client/app/RvGameScene.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"

#include <windows.h>

namespace {

constexpr uint32_t CHARA_BACK_TO_SELECT = 4;
constexpr uint32_t CHARA_OPEN_MAKE = 5;
constexpr uint32_t CHARA_OPEN_WORLD_SELECT = 6;
constexpr uint32_t CHARA_ENTER_GAME = 7;
constexpr uint32_t CHARA_LOBBY_LOST = 139;
constexpr uint32_t CHARA_GAMESV_LOST = 161;
constexpr uint32_t MOVIE_PLAY = 50;
constexpr uint32_t MOVIE_ENDED = 51;

} // namespace

RvCharacterScene::RvCharacterScene() : RvSceneTask(TYPE_ID, SCENE_NAME), m_bWaitingForOpening(false)
{
}

bool RvCharacterScene::BeginScene()
{
    OpenSceneTask(RV_TASK_TYPE_CHARA_SELECT, "RvInterfaceCharaSelect", 156, false);
    OpenSceneTask(RV_TASK_TYPE_CHARA_MAKE, "RvInterfaceCharaMake", 157, false);
    return true;
}

bool RvCharacterScene::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    RvTaskManager* pkManager = GetManager();
    const uint32_t uiCode = pkMessage->GetCode();
    if (uiCode == MOVIE_ENDED && m_bWaitingForOpening) {
        m_bWaitingForOpening = false;
        ChangeScene(new RvGameScene);
        return true;
    }
    if (uiCode == CHARA_GAMESV_LOST)
        OutputDebugStringA("ServerDisconnect (CharacterScene)\n");
    if (uiCode == CHARA_LOBBY_LOST || uiCode == CHARA_GAMESV_LOST || pkMessage->GetTargetType() != TYPE_ID)
        return true;

    switch (uiCode) {
    case CHARA_BACK_TO_SELECT:
        pkManager->SendMessageToType(new RvTaskMessage(CHARA_BACK_TO_SELECT), RV_TASK_TYPE_CHARA_SELECT);
        break;
    case CHARA_OPEN_MAKE:
        pkManager->SendMessageToType(new RvTaskMessage(CHARA_OPEN_MAKE, pkMessage->GetParam1()),
                                     RV_TASK_TYPE_CHARA_MAKE);
        break;
    case CHARA_OPEN_WORLD_SELECT:
        pkManager->SendMessageToType(new RvTaskMessage(CHARA_OPEN_WORLD_SELECT), RV_TASK_TYPE_CHARA_MAKE);
        break;
    case CHARA_ENTER_GAME:
        pkManager->EndTaskByType(RV_TASK_TYPE_CHARA_SELECT);
        pkManager->EndTaskByType(RV_TASK_TYPE_CHARA_MAKE);
        pkManager->EndTaskByType(RV_TASK_TYPE_LOBBY_NETWORK);
        EnterGame(pkMessage->GetParam1() == 1);
        break;
    default:
        break;
    }
    return true;
}

void RvCharacterScene::EnterGame(bool bWithOpening)
{
    RvTaskManager* pkManager = GetManager();
    if (bWithOpening && pkManager->TaskExists(RV_TASK_TYPE_POLYGON_MOVIE)) {
        pkManager->PostMessage(new RvTaskMessage(RV_TMES_FADE_IN, 1000, 0));
        pkManager->PostMessageToType(new RvTaskMessage(MOVIE_PLAY, OPENING_DIRECTION), RV_TASK_TYPE_POLYGON_MOVIE);
        m_bWaitingForOpening = true;
        return;
    }
    ChangeScene(new RvGameScene);
}
