/*
 * Holds the details of one pending use until the player answers. The constructor copies them from
 * the request, Initialize opens the question, and RecvMsg turns the answer into a message for the
 * skill task. Each way of finishing goes through EndSelf, which asks the process manager to end
 * the task.
 */
#include "client/tasks/RvInterfaceItemUseTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvClientMessageTable.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"

RV_INTERFACE_TASK(RvInterfaceItemUseTask);

namespace {
constexpr uint32_t USE_END_PROCESS = RV_TMES_END_PROCESS;
constexpr int32_t USE_WIDE_DIALOG = RV_INTERFACE_YES_NO_WIDE;
constexpr int32_t USE_QUESTION = 31070;

} // namespace

RvInterfaceItemUseTask::RvInterfaceItemUseTask(uint8_t ucUseFlag, int32_t iSkillId, uint8_t ucUseKey, uint8_t ucUseKind,
                                               int32_t iTargetUnitId, uint16_t usAskMode)
    : useFlag(ucUseFlag), skillId(iSkillId), useKey(ucUseKey), useKind(ucUseKind), targetUnitId(iTargetUnitId),
      askMode(usAskMode)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceItemUseTask");
}

RvInterfaceItemUseTask::RvInterfaceItemUseTask(const RvTaskMessage* pkRequest)
    : RvInterfaceItemUseTask(0, 0, 0, 0, -1, 0)
{
    if (const RvProcRequest29Message* pkUse = dynamic_cast<const RvProcRequest29Message*>(pkRequest)) {
        useFlag = pkUse->Get<0>();
        skillId = pkUse->Get<1>();
        useKey = pkUse->Get<2>();
        useKind = pkUse->Get<3>();
        targetUnitId = pkUse->Get<4>();
        askMode = pkUse->Get<5>();
    }
}

RvInterfaceItemUseTask::~RvInterfaceItemUseTask()
{
    // When the task ends without an answer, the dialog may still be open; it is told to end so
    // that no question without a receiver remains.
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (pkManager && pkManager->TaskExists(WIDE_DIALOG_TASK))
        PostToTaskType(new RvTaskMessage(USE_END_PROCESS, WIDE_DIALOG_TASK, static_cast<int32_t>(REPLY)),
                       WIDE_DIALOG_TASK);
}

bool RvInterfaceItemUseTask::Initialize()
{
    // Other ask modes open no dialog, and the task then just waits for a reply or a matching skill
    // report.
    if (askMode == ASK_AT_START)
        PostToTaskType(new RvDialogRequestMessage({.interfaceNumber = USE_WIDE_DIALOG,
                                                   .secondValue = static_cast<int32_t>(REPLY),
                                                   .text1 = GetMessage(USE_QUESTION)}),
                       RV_TASK_TYPE_GAME_PROC_MANAGER);
    return true;
}

void RvInterfaceItemUseTask::EndSelf()
{
    PostToTaskType(new RvTaskMessage(USE_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceItemUseTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    if (uiCode == REPLY) {
        // Parameter 0 is yes; any other value is taken as no.
        if (pkMessage->GetParam1() == 0) {
            // The kind selects the message: 0, 1 and 3 use a skill on the stored target, while 2
            // uses an item, with skillId passed as its first value and no target. Any other kind
            // sends nothing, but the task still ends.
            if (useKind == 0 || useKind == 1 || useKind == 3)
                PostToTaskType(new RvUseSkillMessage(skillId, useFlag, targetUnitId, 0), SKILL_TASK);
            else if (useKind == 2)
                PostToTaskType(new RvUseItemMessage(skillId, 0, 0, 0, -1, -1), SKILL_TASK);
        } else {
            // The cancel identifies the use by its flag alone.
            PostToTaskType(new RvTaskMessage85(useFlag), SKILL_TASK);
        }
        EndSelf();
        return true;
    }
    if (uiCode == RvTaskMessage304::CODE || uiCode == RvTaskMessage307::CODE) {
        RvTaskManager* pkManager = RvTaskManager::GetInstance();
        const RvPlayerInfo* pkPlayer =
            pkManager ? dynamic_cast<const RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
        if (!pkPlayer)
            return true;
        int32_t iUnit = 0;
        uint32_t uiSkill = 0;
        int8_t cKey = 0;
        // Both reports carry unit, skill and key in the same order but are separate types, so each
        // needs its own cast.
        if (const RvTaskMessage304* pk304 = dynamic_cast<const RvTaskMessage304*>(pkMessage)) {
            iUnit = pk304->Get<0>();
            uiSkill = pk304->Get<1>();
            cKey = pk304->Get<2>();
        } else if (const RvTaskMessage307* pk307 = dynamic_cast<const RvTaskMessage307*>(pkMessage)) {
            iUnit = pk307->Get<0>();
            uiSkill = pk307->Get<1>();
            cKey = pk307->Get<2>();
        } else {
            return true;
        }
        // All three values must match, so a report about another unit or another use leaves the
        // question open. The key arrives signed: 200 comes as -56 and equals useKey only after the
        // cast to uint8_t.
        if (iUnit == pkPlayer->GetPlayerUnitId() && static_cast<int32_t>(uiSkill) == skillId &&
            static_cast<uint8_t>(cKey) == useKey)
            EndSelf();
    }
    return true;
}
