#pragma once
// The social menu's key-item list (type 98, "InterfacePrecious"): the held key items but the hidden ones in
// window 273, rebuilt on the key-item packet; message 886 with parameter 0 (the close button, the toggles)
// ends it.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvKeyItemListTask.h"

class RvInterfacePreciousListTask : public RvKeyItemListTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_PRECIOUS_LIST;
    static constexpr const char* TASK_NAME = "InterfacePrecious";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PRECIOUS_0;
    static constexpr uint32_t MSG_WINDOW = 886;
    static constexpr size_t TEXT_SIZE = 6144;

    RvInterfacePreciousListTask();
    bool RecvMsg(RvTaskMessage* pkMessage) override;
};
