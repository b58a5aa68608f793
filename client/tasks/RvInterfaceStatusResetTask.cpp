/*
 * Asks the player to confirm a skill that resets the character and turns the answer into a message
 * about that pending use. Initialize requests the dialog through the game process manager, the
 * answer returns to RecvMsg under the code held in kind, and Answer broadcasts message 295 or 296
 * with the slot. Skill reports 304 and 307 also end the task when they concern the own unit and a
 * skill of the matching effect. The values in Kind let a second task type share this flow.
 */
#include "client/tasks/RvInterfaceStatusResetTask.h"

#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include <string>

RV_INTERFACE_TASK(RvInterfaceStatusResetTask);

namespace {

// The wide dialog's answer to the status reset question.
constexpr uint32_t STATUS_RESET_ANSWER = 926;

} // namespace

RvInterfaceStatusResetTask::RvInterfaceStatusResetTask(int8_t cSlot)
    : RvInterfaceStatusResetTask(Kind{TYPE_ID, RV_INTERFACE_YES_NO_WIDE, 0, STATUS_RESET_ANSWER, 26180, 127, true, 305},
                                 cSlot)
{
}

// The slot travels in the request's second parameter and is narrowed to 8 bits; without a request
// it is 0.
RvInterfaceStatusResetTask::RvInterfaceStatusResetTask(const RvTaskMessage* pkRequest)
    : RvInterfaceStatusResetTask(static_cast<int8_t>(pkRequest ? pkRequest->GetParam2() : 0))
{
}

RvInterfaceStatusResetTask::RvInterfaceStatusResetTask(const Kind& kKind, int8_t cSlot) : kind(kKind), slot(cSlot)
{
    SetName(kKind.iTypeId == TYPE_ID ? TASK_NAME : "RvInterfaceSkillAllResetTask");
    SetTypeId(kKind.iTypeId);
}

// The two dialogs are ended by different routes: the wide one is told directly, with the answer
// code naming the question, while the plain one is ended through the game process manager.
RvInterfaceStatusResetTask::~RvInterfaceStatusResetTask()
{
    // An unanswered question goes with its task.
    if (kind.iDialogInterface == RV_INTERFACE_YES_NO_WIDE)
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_YES_NO_WIDE,
                                         static_cast<int32_t>(kind.uiAnswerCode)),
                       RV_TASK_TYPE_INTERFACE_YES_NO_WIDE);
    else
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_YES_NO, 0),
                       RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceStatusResetTask::Initialize()
{
    // A missing text becomes an empty string, since a std::string must not be built from null. The
    // cut limits the length to the kind's character count, 127 for the status reset.
    const std::string kText =
        RvCoomon::CutUtf8(GetMessage(kind.iTextId) ? GetMessage(kind.iTextId) : "", kind.stTextChars);
    PostToTaskType(new RvDialogRequestMessage({.interfaceNumber = kind.iDialogInterface,
                                               .firstValue = kind.iStyle,
                                               .secondValue = static_cast<int32_t>(kind.uiAnswerCode),
                                               .text1 = kText.c_str()}),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
    return true;
}

// Both an answer and a later skill report can lead here before the task is gone; endAsked keeps
// the end request to one.
void RvInterfaceStatusResetTask::EndSelf()
{
    if (endAsked)
        return;
    endAsked = true;
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, kind.iTypeId, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Button 0 posts 295, any other value 296. Without the player info task nothing is posted, yet the
// task still ends if its kind says so.
void RvInterfaceStatusResetTask::Answer(int32_t iButton)
{
    if (RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RV_TASK_TYPE_PLAYER_INFO)) {
        const int32_t iOwn = pkPlayer->GetPlayerUnitId();
        if (iButton == 0)
            PostToAllTasks(new RvTaskMessage295(iOwn, slot, iOwn));
        else
            PostToAllTasks(new RvTaskMessage296(iOwn, slot));
    }
    if (kind.bEndOnAnswer)
        EndSelf();
}

// True only for a positive id equal to the own unit's and a skill whose function code equals the
// kind's effect type, so another player's reset, or an own skill of another effect, leaves the
// question open.
bool RvInterfaceStatusResetTask::IsOwnResetSkill(int32_t iUnitId, uint32_t uiSkillId) const
{
    if (iUnitId <= 0)
        return false;
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RV_TASK_TYPE_PLAYER_INFO);
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RV_TASK_TYPE_GAME_INFO);
    if (!pkPlayer || !pkInfo || iUnitId != pkPlayer->GetPlayerUnitId())
        return false;
    const RvSkillDataRecord* pkSkill = pkInfo->GetSkillData(static_cast<int32_t>(uiSkillId));
    return pkSkill && RvRecordValue<uint16_t>(*pkSkill, RvSkillField::FUNCTION_CODE) == kind.iEffectType;
}

bool RvInterfaceStatusResetTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    if (uiCode == kind.uiAnswerCode) {
        Answer(pkMessage->GetParam1());
    } else if (uiCode == RvTaskMessage304::CODE) {
        const auto* pk304 = dynamic_cast<const RvTaskMessage304*>(pkMessage);
        if (pk304 && IsOwnResetSkill(pk304->Get<0>(), pk304->Get<1>())) {
            // The hook runs before the end is requested, so a derived task can still act on the
            // report.
            OnSkillReport(*pkMessage);
            EndSelf();
        }
    } else if (uiCode == RvTaskMessage307::CODE) {
        const auto* pk307 = dynamic_cast<const RvTaskMessage307*>(pkMessage);
        if (pk307 && IsOwnResetSkill(pk307->Get<0>(), pk307->Get<1>())) {
            OnSkillReport(*pkMessage);
            EndSelf();
        }
    }
    return true;
}
