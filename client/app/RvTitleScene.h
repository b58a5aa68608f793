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

    RvTitleScene();
    bool BeginScene() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;
};
