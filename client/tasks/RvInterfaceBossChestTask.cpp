/*
 * Asks for a boss chest to be opened and shows its items once two separate things are known: that
 * the opening was granted and that the contents have arrived. Initialize either finds the items
 * already present and sets both flags, or sends the request and starts a deadline. RecvMsg then
 * sets the flags as messages come in, and Update opens the window when both are set, or ends the
 * task when the deadline passes. Once the window is open, Update hands over to the base loot task.
 */
#include "client/tasks/RvInterfaceBossChestTask.h"

#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Treasure.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"

RV_INTERFACE_TASK(RvInterfaceBossChestTask);

namespace {

// Both open answers carry the opener, the chest and the result.
template <class Answer>
bool ReadChestAnswer(const RvTaskMessage& kMessage, int32_t& iOwn, int32_t& iChest, int32_t& iResult)
{
    // A message of another type leaves the outputs untouched, so the caller can try one answer
    // type after the other with the same variables.
    const Answer* pkAnswer = dynamic_cast<const Answer*>(&kMessage);
    if (!pkAnswer)
        return false;
    iOwn = pkAnswer->template Get<0>();
    iChest = pkAnswer->template Get<1>();
    iResult = pkAnswer->template Get<2>();
    return true;
}

} // namespace

RvInterfaceBossChestTask::RvInterfaceBossChestTask(const RvTaskMessage* pkRequest)
    : RvInterfaceLootTask(pkRequest, TYPE_ID, TASK_NAME)
{
}

bool RvInterfaceBossChestTask::Initialize()
{
    selectedSlot = NO_SELECTION;
    refreshRequest = 0;
    timeLimit = 0.0f;
    replyDeadline = -1.0f;
    windowOpened = granted = contentsArrived = 0;
    RvUnitInfo* pkUnits = Units();
    const RvUnitStatus* pkStatus = UnitStatus();
    const RvUnitNpcInfo* pkChest = pkUnits ? pkUnits->GetUnitBlock40(unitId) : nullptr;
    if (!pkStatus || !pkChest) {
        EndTask();
        return true;
    }
    chestKind = pkChest->m_npcType;
    if (!pkStatus->m_items.empty()) {
        granted = contentsArrived = 1;
        OpenWindow();
    } else if (PlayerInfo() && GetManager()) {
        GetManager()->SendMessage(
            new RvTaskMessage(chestKind == KIND_SEALED ? MSG_OPEN_SEALED : MSG_OPEN, OwnUnitId(), unitId));
        replyDeadline = Now() + REPLY_SECONDS;
    } else {
        EndTask();
        return true;
    }
    checkTimer.Start(CHECK_INTERVAL_MS);
    return true;
}

bool RvInterfaceBossChestTask::Update()
{
    if (ending)
        return true;
    if (granted && contentsArrived) {
        if (windowOpened)
            return RvInterfaceLootTask::Update();
        // Also the retry path: windowOpened stays 0 when OpenWindow fails, so the next Update
        // tries again.
        OpenWindow();
    } else if (replyDeadline >= 0.0f && Now() > replyDeadline) {
        EndTask();
    }
    return true;
}

bool RvInterfaceBossChestTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || ending)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_SEALED_ANSWER:
    case MSG_ANSWER: {
        int32_t iOwn = 0;
        int32_t iChest = 0;
        int32_t iResult = 0;
        if (!ReadChestAnswer<RvTaskMessage269>(*pkMessage, iOwn, iChest, iResult) &&
            !ReadChestAnswer<RvTaskMessage270>(*pkMessage, iOwn, iChest, iResult))
            break;
        // A negative deadline means no answer is awaited, so a repeated answer after the grant is
        // dropped here, as are answers for another opener or chest.
        if (replyDeadline < 0.0f || iOwn != OwnUnitId() || iChest != unitId)
            break;
        if (iResult != 0) {
            EndTask();
            break;
        }
        // Ends the timeout check in Update, so the contents may arrive later than the 10 s allowed
        // for the answer.
        replyDeadline = -1.0f;
        granted = 1;
        break;
    }
    case MSG_CONTENTS:
        if (const RvTaskMessage266* pkContents = dynamic_cast<const RvTaskMessage266*>(pkMessage))
            if (pkContents->m_openerId == OwnUnitId() && pkContents->m_chestId == unitId)
                contentsArrived = 1;
        break;
    default:
        return RvInterfaceLootTask::RecvMsg(pkMessage);
    }
    return true;
}

bool RvInterfaceBossChestTask::OpenWindow()
{
    RvUI_Window_Treasure* pkWindow = BindWindow(WINDOW_ID);
    if (!pkWindow || !LoadContents())
        return false;
    SetButtonEnabled(0, BUTTON_TAKE, false);
    SetButtonEnabled(0, BUTTON_CLOSE, true);
    SetButtonEnabled(0, BUTTON_TAKE_ALL, true);
    pkWindow->OnRestore(nullptr, nullptr);
    windowOpened = 1;
    return true;
}

bool RvInterfaceBossChestTask::IsStillValid()
{
    return UnitStillValid(false, false);
}
