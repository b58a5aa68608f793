#include "client/app/RvTitleScene.h"

#include "client/app/RvCharacterScene.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvUserInfoTask.h"

RvTitleScene::RvTitleScene() : RvSceneTask(TYPE_ID, SCENE_NAME)
{
}

bool RvTitleScene::BeginScene()
{
    OpenSceneTask(RV_TASK_TYPE_NETWORK, "Network", 178, true);
    if (!GetManager()->TaskExists(RvUserInfoTask::TYPE_ID))
        RegisterSceneTask(new RvUserInfoTask, RvUserInfoTask::TASK_NAME, RvUserInfoTask::RUN_ORDER, true);
    OpenSceneTask(RV_TASK_TYPE_INTERFACE_TITLE, "InterfaceTitle", 155, false);
    return true;
}

bool RvTitleScene::StartAgain(RvSceneTask& kFrom)
{
    RvTaskManager* pkManager = kFrom.GetManager();
    if (!pkManager)
        return false;
    pkManager->EndTaskByType(RV_TASK_TYPE_USER_INFO);
    pkManager->EndTaskByType(RV_TASK_TYPE_LOBBY_NETWORK);
    pkManager->PostMessage(new RvTaskMessage(RV_TMES_FADE_OUT, START_AGAIN_FADE_MS, 0));
    pkManager->EndTaskByType(RV_TASK_TYPE_NETWORK);
    return kFrom.ChangeScene(new RvTitleScene);
}

bool RvTitleScene::RecvMsg(RvTaskMessage* pkMessage)
{
    if (pkMessage && pkMessage->GetCode() == TO_CHARACTER_SCENE_CODE && pkMessage->GetTargetType() == TYPE_ID) {
        GetManager()->EndTaskByType(RV_TASK_TYPE_INTERFACE_TITLE);
        ChangeScene(new RvCharacterScene);
    }
    return true;
}
