#pragma once
// The game scene (type 13, "Game Scene"). Beginning it registers the game-system tasks: the
// game clock ("GameSystem", 1), the low-level library (9, 179), the game process manager
// ("GameProcManager", 4), the camera manager (177, 28), the unit manager (179, 7), the player
// information (180, 8), the field information (181, 9), the unit update (184, 175) and the
// player information update (185, 16); then the process manager starts the standing
// processes. Ending the scene ends all of them and the processes.
//
// A lost game-server connection (161) opens the system-message window (455) with the
// lost-connection text; the player's OK there brings the login back to the title, as the
// character scene does for a lost lobby.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvSceneTask.h"
#include "client/app/RvTaskTypes.h"

class RvGameScene : public RvSceneTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_GAME_SCENE;
    static constexpr const char* SCENE_NAME = "Game Scene";

    RvGameScene();
    static constexpr int32_t MESSAGE_WINDOW = RV_WINDOW_SYSTEM_MSG_0;
    static constexpr int32_t TEXT_CONNECTION_LOST = 22001;

    bool BeginScene() override;
    void EndScene() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;
    bool IsServerLost() const { return m_bServerLost; }

private:
    void BackToTitle();

    bool m_bServerLost = false;
};
