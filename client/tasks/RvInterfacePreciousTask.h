#pragma once
// The HUD's key-item task (type 146, "RvInterfaceKeyItem"): the held key items in window 337, rebuilt on the
// key-item packet; the window's close button (message 957 with parameter 1 = 0) ends it.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/tasks/RvKeyItemListTask.h"

class RvInterfacePreciousTask : public RvKeyItemListTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_PRECIOUS;
    static constexpr const char* TASK_NAME = "RvInterfaceKeyItem";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PRECIOUS_1;
    static constexpr uint32_t MSG_BUTTON = RvTaskMessage957::CODE;

    RvInterfacePreciousTask();
    bool RecvMsg(RvTaskMessage* pkMessage) override;
};
