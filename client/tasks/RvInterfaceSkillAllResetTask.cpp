/*
 * Configures the status reset confirmation of the base class for the skill reset: the constructors
 * only hand over a Kind and a slot, and all behaviour of its own sits in OnSkillReport. That
 * override sorts the incoming report by its record type and prints the matching system message;
 * one result is also broadcast to the other tasks.
 */
#include "client/tasks/RvInterfaceSkillAllResetTask.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskManager.h"
#include "client/game/RvCoomon.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/tasks/RvInterfaceTaskList.h"

RV_INTERFACE_TASK(RvInterfaceSkillAllResetTask);

namespace {

// The yes/no dialog's answer to the skill reset question.
constexpr uint32_t SKILL_RESET_ANSWER = 929;
constexpr int32_t SKILL_RESET_PERFORMED_TEXT = 931;
constexpr int32_t SKILL_RESET_DONE_TEXT = 932;
constexpr uint8_t SKILL_RESET_DONE_RESULT = 34;

} // namespace

RvInterfaceSkillAllResetTask::RvInterfaceSkillAllResetTask(int8_t cSlot)
    : RvInterfaceStatusResetTask(Kind{TYPE_ID, RV_INTERFACE_YES_NO, RvUI_Window_YesNo::LAYOUT_ITEM_MESSAGE,
                                      SKILL_RESET_ANSWER, 26160, 255, false, 308},
                                 cSlot)
{
}

// A null request falls back to slot 0.
RvInterfaceSkillAllResetTask::RvInterfaceSkillAllResetTask(const RvTaskMessage* pkRequest)
    : RvInterfaceSkillAllResetTask(static_cast<int8_t>(pkRequest ? pkRequest->GetParam2() : 0))
{
}

RvInterfaceSkillAllResetTask::~RvInterfaceSkillAllResetTask() = default;

void RvInterfaceSkillAllResetTask::OnSkillReport(const RvTaskMessage& kMessage)
{
    if (const auto* pk304 = dynamic_cast<const RvTaskMessage304*>(&kMessage)) {
        // Only a zero in this field prints the text; other values pass silently.
        if (pk304->Get<6>() == 0)
            RvCoomon::OutputSystemMessage(SKILL_RESET_PERFORMED_TEXT, "", "", 0);
    } else if (const auto* pk307 = dynamic_cast<const RvTaskMessage307*>(&kMessage)) {
        // Results other than 34 print nothing and broadcast nothing.
        if (pk307->Get<4>() == SKILL_RESET_DONE_RESULT) {
            RvCoomon::OutputSystemMessage(SKILL_RESET_DONE_TEXT, "", "", 0);
            PostToAllTasks(new RvTaskMessage85(1));
        }
    }
}
