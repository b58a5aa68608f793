/*
 * Swaps the server connection and leads either to the character scene or back to the title.
 * BeginScene ends the old network tasks and registers a new lobby task; from then on RecvMsg
 * drives everything, with a connection result leading to the login and a login result to the next
 * scene. The failures handled here go through BackToTitle. m_bLeft marks that a way out has been
 * chosen, and after that no message is acted on.
 */
#include "client/tasks/RvRestartScene.h"

#include "client/app/OptionFiles.h"
#include "client/app/OptionStore.h"
#include "client/app/RvCharacterScene.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessage142.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTitleScene.h"
#include "client/app/RvUserInfoTask.h"
#include "client/net/RvLobbyServerNetworkTask.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"

#include <cstdio>

namespace {

constexpr uint32_t RESTART_LOBBY_CONNECTED = 138;
constexpr uint32_t RESTART_LOGIN_RESULT = 152;
constexpr uint32_t RESTART_LOBBY_LOST = RV_TMES_LOBBY_CONNECTION_LOST;

} // namespace

RV_INTERFACE_TASK(RvRestartScene);

RvRestartScene::RvRestartScene() : RvSceneTask(TYPE_ID, SCENE_NAME)
{
}

bool RvRestartScene::BeginScene()
{
    RvTaskManager* pkManager = GetManager();
    // The game server has finished with this login; its connection closes with its task.
    pkManager->EndTaskByType(RV_TASK_TYPE_GAMESV_NETWORK);
    // The old lobby task has to go before the new one is registered below under the same role.
    pkManager->EndTaskByType(RV_TASK_TYPE_LOBBY_NETWORK);

    char acHost[384] = {};
    int iPort = DEFAULT_PORT;
    const OptionStore& kOptions = GetOutsideOptions();
    // An "ip" option that is present but empty counts as missing and gives the default host.
    if (!kOptions.GetString("ip", acHost, sizeof(acHost)) || !acHost[0])
        snprintf(acHost, sizeof(acHost), "%s", DEFAULT_HOST);
    // The default is assigned again so that the port does not depend on what a failed GetInt
    // leaves in iPort.
    if (!kOptions.GetInt("port", iPort))
        iPort = DEFAULT_PORT;
    NiLogMessage(LOG_CHANNEL, "Connect Lobby Server. IP:[%s] Port:[%d]\n", acHost, iPort);
    // The lobby task outlives this scene: the character scene goes on with it.
    if (pkManager->RegisterTask(new RvLobbyServerNetworkTask(acHost, static_cast<uint16_t>(iPort)),
                                RvLobbyServerNetworkTask::TASK_NAME, RvLobbyServerNetworkTask::RUN_ORDER, 0.0f, true,
                                false) == 0) {
        BackToTitle("the lobby task was refused", 0);
    }
    return true;
}

bool RvRestartScene::RecvMsg(RvTaskMessage* pkMessage)
{
    // Once the scene has been left, late messages are dropped: a lobby loss that arrives after an
    // accepted login does not send the player to the title.
    if (!pkMessage || m_bLeft)
        return true;
    const int32_t iResult = pkMessage->GetParam1();
    switch (pkMessage->GetCode()) {
    case RESTART_LOBBY_CONNECTED:
        // Zero and positive results mean success, here and for the login; a negative one is passed
        // on to the log.
        if (iResult >= 0)
            LogIn();
        else
            BackToTitle("no lobby connection", iResult);
        break;
    case RESTART_LOGIN_RESULT:
        if (iResult >= 0) {
            // Set before the change of scene, so a message handled after this point can't start a
            // second one.
            m_bLeft = true;
            ChangeScene(new RvCharacterScene);
        } else {
            BackToTitle("the lobby refused the login", iResult);
        }
        break;
    case RESTART_LOBBY_LOST:
        BackToTitle("the lobby connection was lost", 0);
        break;
    default:
        break;
    }
    return true;
}

// Needs the user info task with a non-empty account name; the cast of a null task gives null, so a
// missing task and an empty name end the same way.
void RvRestartScene::LogIn()
{
    const RvUserInfoTask* pkUser = dynamic_cast<const RvUserInfoTask*>(GetManager()->FindTask(RvUserInfoTask::TYPE_ID));
    if (!pkUser || !pkUser->GetAccountName()[0]) {
        BackToTitle("no account to log in", 0);
        return;
    }
    GetManager()->PostMessage(new RvTaskMessage142(pkUser->GetAccountName(), pkUser->GetPassword()));
}

// The first call wins. Callers without a result code of their own pass 0, which only shows in the
// log line.
void RvRestartScene::BackToTitle(const char* pcWhy, int32_t iResult)
{
    if (m_bLeft)
        return;
    m_bLeft = true;
    NiLogMessage(LOG_CHANNEL, "RvRestartScene> %s (%d): back to the title\n", pcWhy, iResult);
    RvTitleScene::StartAgain(*this);
}
