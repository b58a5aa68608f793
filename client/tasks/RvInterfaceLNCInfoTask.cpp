/*
 * Opens the alignment window in the constructor and keeps only its handle, so each later use finds
 * the control again through Window(). Update compares the player's alignment with the last value
 * pushed and calls the window on a difference, while RecvMsg turns two kinds of window message
 * into CloseAndEnd. That method closes the window at once but leaves the end of the task to the
 * process manager when it can be reached.
 */
#include "client/tasks/RvInterfaceLNCInfoTask.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_LNC.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"

RV_INTERFACE_TASK(RvInterfaceLNCInfoTask);

namespace {
constexpr int LNC_LOG_CHANNEL = 11;

} // namespace

RvInterfaceLNCInfoTask::RvInterfaceLNCInfoTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    RvUI_InterfaceManager::CreateWindow(RvUI_Window_LNC::WINDOW_ID, nullptr, nullptr, true);
    windowHandle = RvUI_InterfaceManager::GetWindow(RvUI_Window_LNC::WINDOW_ID);
    if (RvUI_Window_LNC* pkWindow = Window())
        pkWindow->OnRestore(nullptr, nullptr);
}

RvInterfaceLNCInfoTask::~RvInterfaceLNCInfoTask()
{
    if (RvUI_Window_LNC* pkWindow = Window())
        pkWindow->Close(nullptr);
}

RvUI_Window_LNC* RvInterfaceLNCInfoTask::Window() const
{
    // The result can be null, for example with a zero handle, so callers test it before use.
    return windowHandle ? KvUI_Cast<RvUI_Window_LNC>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

bool RvInterfaceLNCInfoTask::Update()
{
    const RvPlayerInfoAccess* pkPlayer = RvFindTask<RvPlayerInfoAccess>(RV_TASK_TYPE_PLAYER_INFO);
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkStatus) {
        NiLogMessage(LNC_LOG_CHANNEL, "RvInterfaceLNCInfoTask> no own player status\n");
        return false;
    }
    const int32_t iValue = pkStatus->m_alignment;
    // shownValue starts at 15000, so an alignment of 250 is pushed on the first update; later
    // frames find 250 equal to 250 and leave the window alone.
    if (iValue != shownValue) {
        // Without a window the value is not pushed and is tried again next frame.
        if (RvUI_Window_LNC* pkWindow = Window()) {
            pkWindow->SetAlignment(iValue);
            shownValue = iValue;
        }
    }
    return true;
}

bool RvInterfaceLNCInfoTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    if ((uiCode == RvTaskMessage956::CODE && pkMessage->GetParam1() == GCD::SUB_CLOSE && pkMessage->GetParam2() == 4) ||
        (uiCode == RvTaskMessage957::CODE && pkMessage->GetParam1() == 0))
        CloseAndEnd();
    return true;
}

void RvInterfaceLNCInfoTask::CloseAndEnd()
{
    if (RvUI_Window_LNC* pkWindow = Window())
        pkWindow->Close(nullptr);
    // A repeated close message still closes the window but must not post a second end request.
    if (endAsked)
        return;
    endAsked = true;
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    // Without a manager, or when the post reports failure, no end request is under way, so the
    // task ends itself directly.
    if (!pkManager || !pkManager->PostMessageToType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0),
                                                    RV_TASK_TYPE_GAME_PROC_MANAGER))
        End();
}
