#pragma once
// The game scene (type 13, "Game Scene"). Beginning it registers the game-system tasks: the
// game clock ("GameSystem", 1), the low-level library (9, 179), the game process manager
// ("GameProcManager", 4), the camera manager (177, 28), the unit manager (179, 7), the player
// information (180, 8), the field information (181, 9), the unit update (184, 175) and the
// player information update (185, 16); then the process manager starts the standing
// processes. Ending the scene ends all of them and the processes.
//
// A lost game-server connection (161) is told by the game process manager's system message;
// once its acknowledgement has started the logout task (which saves the window layout when it
// goes), the scene brings the login back to the title.
//
// A logout the server has finished takes one of two roads once the process manager has started
// the logout task: mode 0 fades the field out and, when the fade has ended (30), changes to the
// restart scene (type 10, opened through RvTaskFactory), which logs the account in to the lobby
// again and shows the character list; mode 1 closes the program (message 1), and the end of
// the tasks saves the layout.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvSceneTask.h"
#include "client/app/RvTaskTypes.h"

class RvGameScene : public RvSceneTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_GAME_SCENE;
    static constexpr const char* SCENE_NAME = "Game Scene";

    RvGameScene();

    bool BeginScene() override;
    void EndScene() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;
    bool IsServerLost() const { return m_bServerLost; }

private:
    void BackToTitle();
    void BackToCharacterList();
    void Restart();
    void EndProgram();

    bool m_bServerLost = false;
    bool m_bLeaving = false;
    float m_fRestartAt = -1.0f; // the task time by which the restart scene comes, -1 when none is due
};
