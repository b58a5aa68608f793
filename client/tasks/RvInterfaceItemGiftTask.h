#pragma once
// The item gift task (type 79, "InterfaceItemGift"): the items a gift unit offers, in treasure window 342. The
// loot task's behaviour, except that the unit need not be down and the window shows no corpse mark.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceLootTask.h"

class RvInterfaceItemGiftTask : public RvInterfaceLootTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_ITEM_GIFT;
    static constexpr const char* TASK_NAME = "InterfaceItemGift";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TREASURE_2;

    explicit RvInterfaceItemGiftTask(const RvTaskMessage* pkRequest = nullptr);

    bool OpenWindow() override;
    bool IsStillValid() override;
};
