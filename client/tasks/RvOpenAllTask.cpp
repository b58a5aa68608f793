/*
 * Keeps one window on screen and closes it while a key action is held down. Initialize samples
 * once whether an event is playing and opens the window according to the answer; Update then polls
 * the key, with hidden remembering the state it last acted on. A press on the window's button
 * becomes an end request to the game process manager, and the destructor closes the window and
 * drops the skip id.
 */
#include "client/tasks/RvOpenAllTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvSkipNonvisualTask.h"

RV_INTERFACE_TASK(RvOpenAllTask);

namespace {
constexpr uint32_t OPENALL_END_TASK = RV_TMES_END_PROCESS;

} // namespace

RvOpenAllTask::RvOpenAllTask()
{
    SetName("OpenAll");
    SetTypeId(TYPE_ID);
}

RvOpenAllTask::~RvOpenAllTask()
{
    RegisterSkipId(false);
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window))
        pkWindow->Close(nullptr);
    window = 0;
}

// Without a key configuration the action counts as not held, so the window stays up.
bool RvOpenAllTask::IsHideHeld() const
{
    const RvKeyConfig* pkKeys = RvKeyConfig::GetInstance();
    return pkKeys && pkKeys->IsActionDown(HIDE_ACTION, false);
}

bool RvOpenAllTask::IsEventPlaying() const
{
    const RvEventPlayAccess* pkEvents = RvFindTask<RvEventPlayAccess>(RvEventPlayAccess::TYPE_ID);
    return pkEvents && pkEvents->IsPlaying();
}

void RvOpenAllTask::RegisterSkipId(bool bOpen) const
{
    RvSkipNonvisualTask* pkSkip = RvFindTask<RvSkipNonvisualTask>(RvSkipNonvisualTask::TYPE_ID);
    if (!pkSkip)
        return;
    if (bOpen)
        pkSkip->OpenWindowId(SKIP_ID);
    else
        pkSkip->CloseWindowId(SKIP_ID);
}

bool RvOpenAllTask::Initialize()
{
    eventPlaying = IsEventPlaying() ? 1 : 0;
    hidden = 0;
    OpenWindow();
    return true;
}

void RvOpenAllTask::OpenWindow()
{
    // A window that already exists under this id is reused instead of creating a second one.
    window = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!window)
        window = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window);
    if (!pkWindow)
        return;
    // During an event the window stays closed and the skip id is not registered. A reused window
    // may still be open, hence the Close in the other branch.
    if (eventPlaying == 0) {
        pkWindow->OnRestore(nullptr, nullptr);
        RegisterSkipId(true);
    } else if (pkWindow->IsOpen()) {
        pkWindow->Close(nullptr);
    }
}

// Acts on changes of the key, not on its level. With the key down for three updates, the first
// closes the window and sets hidden to 1, the next two do nothing, and the first update after the
// release restores the window.
bool RvOpenAllTask::Update()
{
    const bool bHeld = IsHideHeld();
    KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window);
    // With eventPlaying set the key is only tracked; the window is left alone.
    if (eventPlaying) {
        hidden = bHeld ? 1 : 0;
    } else if (hidden == 0 && bHeld) {
        if (pkWindow)
            pkWindow->Close(nullptr);
        hidden = 1;
    } else if (hidden == 1 && !bHeld) {
        if (pkWindow)
            pkWindow->OnRestore(nullptr, nullptr);
        hidden = 0;
    }
    return true;
}

bool RvOpenAllTask::RecvMsg(RvTaskMessage* pkMessage)
{
    const auto* pkButton = dynamic_cast<const RvTaskMessage957*>(pkMessage);
    // The test on window keeps a zero handle from matching a message whose handle is zero too.
    if (pkButton && window && pkButton->GetWindowHandle() == window && pkButton->GetMainIndex() == 0) {
        RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
        if (pkManager)
            pkManager->PostMessageToType(new RvTaskMessage(OPENALL_END_TASK, TYPE_ID, 0),
                                         RV_TASK_TYPE_GAME_PROC_MANAGER, 0.0f, GetSerial());
    }
    return true;
}
