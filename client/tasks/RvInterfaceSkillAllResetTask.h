#pragma once
// The skill reset task (type 141): the confirmation of a skill of effect type 308 (all skills reset). Its
// answer does not end it; the server's report of the skill does, with the texts of a reset.

#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceStatusResetTask.h"

class RvInterfaceSkillAllResetTask : public RvInterfaceStatusResetTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_SKILL_ALL_RESET;
    static constexpr const char* TASK_NAME = "RvInterfaceSkillAllResetTask";

    explicit RvInterfaceSkillAllResetTask(int8_t cSlot);
    explicit RvInterfaceSkillAllResetTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceSkillAllResetTask() override;

protected:
    void OnSkillReport(const RvTaskMessage& kMessage) override;
};
