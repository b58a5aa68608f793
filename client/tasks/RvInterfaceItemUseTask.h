#pragma once
// The item use confirmation task (type 58): asks with the wide yes/no dialog whether a skill or an item is to be
// used, and on yes hands the use to the skill execution task (type 28); no sends the cancel. It ends on the
// answer, or when the skill execution reports the use it asked about (304, 307).

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvInterfaceItemUseTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_ITEM_USE;
    static constexpr int32_t SKILL_TASK = RV_TASK_TYPE_SKILL_EXECUTE;
    static constexpr int32_t WIDE_DIALOG_TASK = RV_TASK_TYPE_INTERFACE_YES_NO_WIDE;
    static constexpr uint32_t REPLY = 921;
    static constexpr uint16_t ASK_AT_START = 101;

    RvInterfaceItemUseTask(uint8_t ucUseFlag, int32_t iSkillId, uint8_t ucUseKey, uint8_t ucUseKind,
                           int32_t iTargetUnitId, uint16_t usAskMode);
    // From the 846 request (RvProcRequest29Message); another message gives a task that asks nothing.
    explicit RvInterfaceItemUseTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceItemUseTask() override;

    bool Initialize() override;
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

private:
    void EndSelf();

    uint8_t useFlag = 0;
    int32_t skillId = 0;
    uint8_t useKey = 0;
    uint8_t useKind = 0;
    int32_t targetUnitId = -1;
    uint16_t askMode = 0;
};
