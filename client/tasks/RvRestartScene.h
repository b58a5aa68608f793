#pragma once
// The restart scene (type 10, "Restart Scene"): the way back from the field to the character list once the game
// server has finished a logout of mode 0. Beginning it ends the game-server task and registers the lobby task
// again, at the outside options' "ip" and "port" (this machine and port 5555 when they are missing). Connected,
// it logs the account in with the name and password the account holder kept; the accepted login changes to the
// character scene, whose selection task asks for the lists. A lobby that cannot be reached, refuses the login or
// is lost starts the login again at the title.
//
// Messages: takes 138 (lobby connection result), 152 (login result) and 139 (lobby lost); posts 142.

#include "client/app/RvSceneTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvRestartScene : public RvSceneTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_RESTART_SCENE;
    static constexpr const char* SCENE_NAME = "Restart Scene";
    static constexpr const char* DEFAULT_HOST = "localhost";
    static constexpr int DEFAULT_PORT = 5555;
    static constexpr int LOG_CHANNEL = 13;

    RvRestartScene();

    bool BeginScene() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

private:
    void LogIn();
    void BackToTitle(const char* pcWhy, int32_t iResult);

    bool m_bLeft = false;
};
