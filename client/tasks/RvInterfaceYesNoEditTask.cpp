/*
 * Asks the player for a typed text and reports which button was pressed. The constructor finds or
 * creates the window and fills in the question, the next Update opens it over its owner, and
 * RecvMsg turns the first answer into a message under the requester's reply code. The task keeps
 * running after that answer.
 */
#include "client/tasks/RvInterfaceYesNoEditTask.h"

#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_Edit.h"
#include "client/app/RvDialogRequestMessage.h"

[[maybe_unused]] static const bool g_bYesNoEditTaskListed = RvInterfaceTaskList::Add(
    RvInterfaceYesNoEditTask::TYPE_ID, "RvInterfaceYesNoEditTask", &RvInterfaceYesNoEditTask::Create);

RvInterfaceYesNoEditTask::RvInterfaceYesNoEditTask(int32_t, int32_t iReplyCode, const char* pcQuestion)
{
    SetTypeId(TYPE_ID);
    Utf8ToWide(messageText, pcQuestion);
    replyCode = iReplyCode;
    awaitingAnswer = true;

    dialogWindow = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    // A window in any state but 4 keeps its present question and input. The constructor then
    // leaves before filling it or asking for an opening, yet the task still waits for an answer.
    if (dialogWindow) {
        // Shown, minimised or maximised: left as it is.
        if (WindowState(dialogWindow) != 4)
            return;
    } else {
        dialogWindow = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
        if (!KvUI_GFCManager::GetCtrl(dialogWindow))
            return;
        // The new window is closed here and opened by the first Update, after the question has
        // been filled in.
        CloseWindowOf(dialogWindow);
    }
    FillWindow();
    restorePending = true;
}

RvInterfaceYesNoEditTask::~RvInterfaceYesNoEditTask()
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    const int32_t iState = WindowState(iHandle);
    if (iState == 1 || iState == 4)
        CloseWindowOf(iHandle);
}

RvTask* RvInterfaceYesNoEditTask::Create(const RvTaskMessage* pkRequest)
{
    const RvDialogRequestMessage* pkDialog = dynamic_cast<const RvDialogRequestMessage*>(pkRequest);
    return pkDialog ? new RvInterfaceYesNoEditTask(pkDialog->GetFirstValue(), pkDialog->GetSecondValue(),
                                                   pkDialog->GetText(0))
                    : nullptr;
}

void RvInterfaceYesNoEditTask::FillWindow()
{
    KvUI_GameEvent* pkEvent = new KvUI_GameEvent(QUESTION_EVENT, 0);
    pkEvent->m_kText = GString(messageText);
    // At once: see the dialog base's fill events.
    KvUI_GFCManager::PostEventMessage(pkEvent, true);
    if (RvUI_Window_YesNo_Edit* pkWindow = KvUI_Cast<RvUI_Window_YesNo_Edit>(KvUI_GFCManager::GetCtrl(dialogWindow)))
        pkWindow->SetInputText("");
}

bool RvInterfaceYesNoEditTask::Update()
{
    // Clearing the flag first makes this a single opening per request.
    if (restorePending) {
        restorePending = false;
        OpenWindowOverOwner(dialogWindow, 0);
    }
    return true;
}

bool RvInterfaceYesNoEditTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (pkMessage && pkMessage->GetCode() == ANSWER && awaitingAnswer) {
        // Only the pressed answer travels in the reply, not the typed text. Clearing
        // awaitingAnswer afterwards means a second press posts nothing.
        PostToAll(new RvTaskMessage(static_cast<uint32_t>(replyCode), pkMessage->GetParam1(), 0));
        awaitingAnswer = false;
    }
    return true;
}
