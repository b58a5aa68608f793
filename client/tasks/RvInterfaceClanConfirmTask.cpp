/*
 * A dialog request becomes a question window, and a press in it is broadcast under the code that
 * the request supplied. The constructor keeps the code and value, and RecvMsg answers from those
 * two fields alone, so it needs no window. Initialize finds or creates the window and the
 * destructor closes it.
 */
#include "client/tasks/RvInterfaceClanConfirmTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanConfirm.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/RvInterfaceMessages.h"
#include "engine/system/NiLog.h"

[[maybe_unused]] static const bool g_bClanConfirmTaskListed = RvInterfaceTaskList::Add(
    RvInterfaceClanConfirmTask::TYPE_ID, "RvInterfaceClanConfirm", &RvInterfaceClanConfirmTask::Create);

RvInterfaceClanConfirmTask::RvInterfaceClanConfirmTask(const RvTaskMessage* pkRequest)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceClanConfirm");
    // A null request or one of another class leaves answerCode at 0, which keeps RecvMsg silent.
    if (const RvDialogRequestMessage* pkDialog = dynamic_cast<const RvDialogRequestMessage*>(pkRequest)) {
        mode = pkDialog->GetFirstValue();
        answerCode = pkDialog->GetSecondValue();
        text = pkDialog->GetText(0);
        if (text.size() > TEXT_BYTES)
            text.resize(TEXT_BYTES);
        answerValue = pkDialog->GetNumber(0);
    } else {
        NiLogMessage(12, "RvInterfaceClanConfirm> started without a dialog request\n");
    }
}

RvInterfaceClanConfirmTask::~RvInterfaceClanConfirmTask()
{
    // The window is closed even if Initialize found it already open and did not create it.
    if (RvUI_Window_ClanConfirm* pkWindow = Window())
        pkWindow->Close(nullptr);
}

RvTask* RvInterfaceClanConfirmTask::Create(const RvTaskMessage* pkRequest)
{
    return new RvInterfaceClanConfirmTask(pkRequest);
}

RvUI_Window_ClanConfirm* RvInterfaceClanConfirmTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_ClanConfirm>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

bool RvInterfaceClanConfirmTask::Initialize()
{
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    RvUI_Window_ClanConfirm* pkWindow = Window();
    if (!pkWindow) {
        // A zero handle makes Window() return null without a lookup, so the destructor has nothing
        // to close.
        windowHandle = 0;
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        return true;
    }
    pkWindow->OnRestore(nullptr, nullptr);
    pkWindow->SetMessage(text.c_str(), 0);
    return true;
}

bool RvInterfaceClanConfirmTask::RecvMsg(RvTaskMessage* pkMessage)
{
    // A code of 0 or less means no answer is wanted. With code 500 and value 7, a press whose
    // first parameter is 1 is sent as message 500 with parameters 1 and 7.
    if (pkMessage && pkMessage->GetCode() == RvTaskMessage957::CODE && answerCode > 0)
        PostToAllTasks(new RvTaskMessage(static_cast<uint32_t>(answerCode), pkMessage->GetParam1(), answerValue));
    return true;
}
