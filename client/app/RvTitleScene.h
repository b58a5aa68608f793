#pragma once
// The title scene (type 87, "Title Scene"): registers the network task ("Network", 178,
// running at once), the account holder ("UserInfo", 6, running at once) and the title
// screen's task ("InterfaceTitle", 155). Message 5 addressed to it ends the title screen
// and changes to the character selection.

#include "client/app/RvSceneTask.h"
#include "client/app/RvTaskTypes.h"

class RvTitleScene : public RvSceneTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_TITLE_SCENE;
    static constexpr const char* SCENE_NAME = "Title Scene";
    static constexpr uint32_t TO_CHARACTER_SCENE_CODE = 5;

    static constexpr int32_t START_AGAIN_FADE_MS = 2000;

    RvTitleScene();
    bool BeginScene() override;
    // The login starts again: the login's tasks (the account holder, the lobby and the network) end behind a
    // fade-out, and the scene changes from the given one to a new title scene.
    static bool StartAgain(RvSceneTask& kFrom);
    bool RecvMsg(RvTaskMessage* pkMessage) override;
};
