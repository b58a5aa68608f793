#pragma once
// The pick item task (type 157, "InterfacePickItem"): the items of one pick point of a gathering unit, in
// treasure window 343. A point not opened yet is asked for (775) and answered within 10 s (781); takes go out as
// 776 and are answered by 782. The point must stay usable, near and within its time.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceLootTask.h"

struct RvPickEntry;

class RvInterfacePickItemTask : public RvInterfaceLootTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_PICK_ITEM;
    static constexpr const char* TASK_NAME = "InterfacePickItem";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TREASURE_3;
    static constexpr int32_t STATE_USABLE = 3;
    static constexpr uint32_t MSG_OPEN = 775;
    static constexpr uint32_t MSG_TAKE_PICK = 776;
    static constexpr uint32_t MSG_CONTENTS = 781;
    static constexpr uint32_t MSG_PICK_TAKEN = 782;
    static constexpr float REPLY_SECONDS = 10.0f;

    // The unit id is the request's second parameter, the pick index its first further value.
    explicit RvInterfacePickItemTask(const RvTaskMessage* pkRequest = nullptr);

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;
    bool OpenWindow() override;
    bool LoadContents() override;
    bool IsStillValid() override;
    void RefreshItemList(bool bEnabled) override;
    void TakeItem(int32_t iSlot, int32_t iDestination) override;
    void TakeAll() override;
    void SelectItem(int32_t iSlot) override;

    int32_t GetPickIndex() const { return pickIndex; }
    float GetReplyDeadline() const { return replyDeadline; }

private:
    const RvPickEntry* PickEntry() const;
    SlotItems PickItems() const;

    int32_t pickIndex = 0;
    float replyDeadline = -1.0f;
    uint8_t windowOpened = 0;
    uint8_t contentsReady = 0;
};
