#pragma once
// The game scene (type 13, "Game Scene"). Beginning it registers the game-system tasks: the
// game clock ("GameSystem", 1), the low-level library (9, 179), the game process manager
// ("GameProcManager", 4), the camera manager (177, 28), the unit manager (179, 7), the player
// information (180, 8), the field information (181, 9), the unit update (184, 175) and the
// player information update (185, 16); then the process manager starts the standing
// processes. Ending the scene ends all of them and the processes.

#include "client/app/RvSceneTask.h"

class RvGameScene : public RvSceneTask
{
public:
    static constexpr int32_t TYPE_ID = 13;
    static constexpr const char* SCENE_NAME = "Game Scene";

    RvGameScene();
    bool BeginScene() override;
    void EndScene() override;
};
