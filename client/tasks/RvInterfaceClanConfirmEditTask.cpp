/*
 * A dialog request becomes a text input window, and a press in that window becomes a broadcast
 * answer carrying the typed text. The constructor only stores the request's values. Initialize
 * binds the window and fills it from them, so it has to run before Update or RecvMsg can find a
 * window. The window is held by handle and looked up again through Window(), so callers test for
 * null instead of keeping a pointer.
 */
#include "client/tasks/RvInterfaceClanConfirmEditTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanConfirmEdit.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvInterfaceMessages.h"
#include "engine/system/NiLog.h"

#include <cstring>

// The constant exists for its initialiser, which lists the type id, name and factory during static
// initialisation; its value is not read here.
[[maybe_unused]] static const bool g_bClanConfirmEditTaskListed = RvInterfaceTaskList::Add(
    RvInterfaceClanConfirmEditTask::TYPE_ID, "RvInterfaceClanConfirmEdit", &RvInterfaceClanConfirmEditTask::Create);

RvInterfaceClanConfirmEditTask::RvInterfaceClanConfirmEditTask(const RvTaskMessage* pkRequest)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceClanConfirmEdit");
    // A null request or one of another class leaves the field defaults, mode 0 and an empty
    // prompt.
    if (const RvDialogRequestMessage* pkDialog = dynamic_cast<const RvDialogRequestMessage*>(pkRequest)) {
        mode = pkDialog->GetFirstValue();
        answerCode = pkDialog->GetSecondValue();
        prompt = pkDialog->GetText(0);
        if (prompt.size() > TEXT_BYTES)
            prompt.resize(TEXT_BYTES);
    } else {
        NiLogMessage(12, "RvInterfaceClanConfirmEdit> started without a dialog request\n");
    }
}

RvInterfaceClanConfirmEditTask::~RvInterfaceClanConfirmEditTask()
{
    if (RvUI_Window_ClanConfirmEdit* pkWindow = Window())
        pkWindow->Close(nullptr);
}

RvTask* RvInterfaceClanConfirmEditTask::Create(const RvTaskMessage* pkRequest)
{
    return new RvInterfaceClanConfirmEditTask(pkRequest);
}

RvUI_Window_ClanConfirmEdit* RvInterfaceClanConfirmEditTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_ClanConfirmEdit>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

bool RvInterfaceClanConfirmEditTask::IsAcceptable(const char* pcText)
{
    if (!pcText || !*pcText)
        return false;
    // One leading space is allowed when other text follows: " a" passes, while " " and "  a" are
    // refused.
    if (std::strcmp(pcText, " ") == 0 || std::strncmp(pcText, "  ", 2) == 0)
        return false;
    // These three bytes are the UTF-8 form of the full-width space. strncmp stops at the
    // terminator, so a shorter text is not read past its end.
    return std::strncmp(pcText, "\xE3\x80\x80", 3) != 0;
}

bool RvInterfaceClanConfirmEditTask::Initialize()
{
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    RvUI_Window_ClanConfirmEdit* pkWindow = Window();
    if (!pkWindow) {
        // Initialize returns true here as well; the task is ended by the message it posts, not by
        // its result.
        windowHandle = 0;
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        return true;
    }
    pkWindow->OnRestore(nullptr, nullptr);
    pkWindow->SetInputMode(mode);
    pkWindow->SetPrompt(prompt.c_str());
    pkWindow->SetMessageText("");
    pkWindow->SetInputLimit(INPUT_LIMIT, false);
    return true;
}

bool RvInterfaceClanConfirmEditTask::Update()
{
    if (RvUI_Window_ClanConfirmEdit* pkWindow = Window())
        pkWindow->SetOkEnabled(IsAcceptable(pkWindow->GetInputText()));
    return true;
}

bool RvInterfaceClanConfirmEditTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || pkMessage->GetCode() != RvTaskMessage957::CODE)
        return true;
    RvUI_Window_ClanConfirmEdit* pkWindow = Window();
    // Without a window the answer still goes out, with an empty text.
    const char* pcText = pkWindow ? pkWindow->GetInputText() : "";
    PostToAllTasks(new RvTwoTextTaskMessage(ANSWER, pkMessage->GetParam1(), pcText, ""));
    return true;
}
