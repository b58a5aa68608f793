/*
 * Asks the player for a number and posts the answer to all tasks under a reply code chosen by the
 * requester. The request message becomes a task whose constructor finds or creates the keypad
 * window and fills it, while the first Update opens it over the owner's window. RecvMsg forwards
 * the first answer and asks for the task's end; if none was forwarded, the destructor posts zeros,
 * so a waiting requester still hears back.
 */
#include "client/tasks/RvInterfaceCalculatorTask.h"

#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Calculator.h"
#include "client/app/RvDialogRequestMessage.h"

[[maybe_unused]] static const bool g_bCalculatorTaskListed = RvInterfaceTaskList::Add(
    RvInterfaceCalculatorTask::TYPE_ID, "RvInterfaceCalculatorTask", &RvInterfaceCalculatorTask::Create);

RvInterfaceCalculatorTask::RvInterfaceCalculatorTask(const char* pcTitle, int32_t iReplyCode, int32_t iImageId,
                                                     int32_t iCount, int32_t iOwnerWindow, int32_t iMaximum)
{
    SetTypeId(TYPE_ID);
    Utf8ToWide(messageText, pcTitle);
    iconIds[0] = static_cast<uint16_t>(iImageId);
    replyCode = iReplyCode;
    awaitingAnswer = true;
    iconNumber = iCount;
    // A count of 10 with a maximum of -1 allows up to 9; any other maximum is taken as given.
    maxValue = iMaximum == -1 ? iCount - 1 : iMaximum;
    ownerWindow = iOwnerWindow;

    dialogWindow = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (dialogWindow) {
        // A window already in state 1 is left as it is: neither refilled nor opened again over the
        // new owner.
        if (WindowState(dialogWindow) != 1) {
            FillWindow();
            restorePending = true;
        }
    } else {
        WindowRestoreParam kParam;
        kParam.m_iOwnerHandle = ownerWindow;
        dialogWindow = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, &kParam, true);
        if (KvUI_GFCManager::GetCtrl(dialogWindow)) {
            FillWindow();
            restorePending = true;
        }
    }
    answered = false;
}

RvInterfaceCalculatorTask::~RvInterfaceCalculatorTask()
{
    CloseWindowOf(RvUI_InterfaceManager::GetWindow(WINDOW_ID));
    // The flag is set only where a real answer is forwarded, so the requester does not get a
    // second, zeroed reply.
    if (!answered)
        PostToAll(new RvTaskMessage(static_cast<uint32_t>(replyCode), 0, 0));
}

RvTask* RvInterfaceCalculatorTask::Create(const RvTaskMessage* pkRequest)
{
    const RvDialogRequestMessage* pkDialog = dynamic_cast<const RvDialogRequestMessage*>(pkRequest);
    if (!pkDialog)
        return nullptr;
    // Only the low 16 bits of the image number are kept, matching the 16-bit icon id they end up
    // in.
    return new RvInterfaceCalculatorTask(pkDialog->GetText(0), pkDialog->GetSecondValue(),
                                         pkDialog->GetNumber(0) & 0xFFFF, pkDialog->GetParam2(),
                                         static_cast<int32_t>(pkDialog->GetObjectValue()), pkDialog->GetLastValue());
}

void RvInterfaceCalculatorTask::FillWindow()
{
    SetDialogFormattedText(dialogWindow, 0, messageText, 0, 0);
    if (RvUI_Window_Calculator* pkWindow = KvUI_Cast<RvUI_Window_Calculator>(KvUI_GFCManager::GetCtrl(dialogWindow)))
        pkWindow->SetMaximum(maxValue);
    SetCalculatorNumberText(dialogWindow, 0);
    SetDialogIcon(dialogWindow, 0, iconIds[0], iconNumber, false);
}

bool RvInterfaceCalculatorTask::Update()
{
    if (restorePending) {
        restorePending = false;
        OpenWindowOverOwner(dialogWindow, ownerWindow);
    }
    return true;
}

bool RvInterfaceCalculatorTask::RecvMsg(RvTaskMessage* pkMessage)
{
    // awaitingAnswer drops with the first answer, so further ones arriving before the task ends
    // are ignored.
    if (pkMessage && pkMessage->GetCode() == ANSWER && awaitingAnswer) {
        PostToAll(new RvTaskMessage(static_cast<uint32_t>(replyCode), pkMessage->GetParam1(), pkMessage->GetParam2()));
        answered = true;
        awaitingAnswer = false;
        EndSelf();
    }
    return true;
}
