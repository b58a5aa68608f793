#pragma once
// The boss chest task (type 81, "InterfaceBossChest"): a boss chest's items in treasure window 341. A chest whose
// contents the unit already holds opens at once; otherwise the task asks the server to open it (194 for a chest
// of kind 8, 195 for the others), waits up to 10 s for the answer (269, 270) and then for the contents (266). The
// contents stay while the player is near; the chest has no time limit.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceLootTask.h"

class RvInterfaceBossChestTask : public RvInterfaceLootTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_BOSS_CHEST;
    static constexpr const char* TASK_NAME = "InterfaceBossChest";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TREASURE_1;
    static constexpr uint8_t KIND_SEALED = 8;
    static constexpr uint32_t MSG_OPEN_SEALED = 194;
    static constexpr uint32_t MSG_OPEN = 195;
    static constexpr uint32_t MSG_CONTENTS = 266;
    static constexpr uint32_t MSG_SEALED_ANSWER = 269;
    static constexpr uint32_t MSG_ANSWER = 270;
    static constexpr float REPLY_SECONDS = 10.0f;

    explicit RvInterfaceBossChestTask(const RvTaskMessage* pkRequest = nullptr);

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;
    bool OpenWindow() override;
    bool IsStillValid() override;

    int32_t GetChestKind() const { return chestKind; }
    float GetReplyDeadline() const { return replyDeadline; }
    bool IsGranted() const { return granted != 0; }

private:
    int32_t chestKind = 0;
    float replyDeadline = -1.0f;
    uint8_t windowOpened = 0;
    uint8_t granted = 0;
    uint8_t contentsArrived = 0;
};
